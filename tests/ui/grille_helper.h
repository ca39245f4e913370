// Reaching the main window's grids from a test as a user would: find a grid, read a cell, press
// a cell, type into the input field and press Enter.
#pragma once

#include "modal_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmNotePad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

inline QTableWidget* grille(QWidget* w, const char* nom) {
    return w->findChild<QTableWidget*>(QLatin1String(nom));
}

inline QString texte(QTableWidget* g, int ligne, int colonne = 0) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    return it != nullptr ? it->text() : QString();
}

// The centre of a cell, scrolled into view.
inline QPoint centre(QTableWidget* g, int ligne, int colonne) {
    const QModelIndex cellule = g->model()->index(ligne, colonne);
    g->scrollTo(cellule);
    return g->visualRect(cellule).center();
}

// Presses and releases the mouse on a cell, as the user does.
inline void presser(QTableWidget* g, int ligne, int colonne = 0, Qt::KeyboardModifiers mod = {}) {
    const QPoint p = centre(g, ligne, colonne);
    QTest::mousePress(g->viewport(), Qt::LeftButton, mod, p);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, mod, p);
}

// An item view keeps the focus frame's margin plus one pixel on each side of a cell's text: the
// text shows whole when the column leaves that room around it.
inline bool entier(const QTableWidget* g, int colonne, const QString& t) {
    const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    return g->fontMetrics().horizontalAdvance(t) + 2 * marge <= g->columnWidth(colonne);
}

// Types into the input field and presses Enter; answers any warning box with "OK" and gives back
// its message ("" when none showed). The box, when there is one, shows within the key press.
inline QString taper(quarnel::ui::frmNotePad* w, const QString& saisie) {
    auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    text2->setText(saisie);
    QString message;
    const QPointer<QTimer> veille =
        quandModal<quarnel::ui::Avertissement2>([&message](quarnel::ui::Avertissement2* boite) {
            message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(boite->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                              Qt::LeftButton);
        });
    QTest::keyClick(text2, Qt::Key_Return);
    arreter(veille);
    return message;
}
