/*
 * Converts the core's text and colours into Qt's and writes grid cells with as few changes as
 * possible. A cell's item is made only when its text or colours would differ from what the grid's
 * palette already shows, and each property is set only when it differs, so repainting a grid that
 * barely changed stays cheap. Redessin_Suspendu puts back the update state it found rather than
 * forcing updates on.
 */
#include "ui/outils_qt.h"

#include <QEvent>
#include <QPalette>
#include <QTableWidget>
#include <QWidget>

namespace quarnel::ui {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string En_Std(const QString& s) {
    return s.toStdString();
}

QColor Couleur(int rgb) {
    // The core colour has no alpha byte; OR-ing 0xFF000000 makes it opaque, so 0x123456 becomes
    // 0xFF123456.
    return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u);
}

Redessin_Suspendu::Redessin_Suspendu(QWidget* w) : w_(w), avant_(w->updatesEnabled()) {
    w_->setUpdatesEnabled(false);
}

Redessin_Suspendu::~Redessin_Suspendu() {
    w_->setUpdatesEnabled(avant_);
}

Filtre_Evenements::Filtre_Evenements(QObject* parent, Action action)
    : QObject(parent), action_(std::move(action)) {}

bool Filtre_Evenements::eventFilter(QObject* objet, QEvent* evenement) {
    // The action runs first; only when it returns false does the event reach the base filter,
    // which lets it through.
    return action_(objet, evenement) || QObject::eventFilter(objet, evenement);
}

QTableWidgetItem* Cellule(QTableWidget* g, int ligne, int colonne) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(ligne, colonne, it);
    }
    return it;
}

std::string Lire_Cellule(const QTableWidget* g, int ligne, int colonne) {
    const QTableWidgetItem* it = g->item(ligne, colonne);
    return it != nullptr ? it->text().toStdString() : std::string();
}

void Ecrire_Texte(QTableWidget* g, int ligne, int colonne, const QString& texte) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        // An empty text on a cell without an item changes nothing, so no item is made for it.
        if (texte.isEmpty()) return;
        it = Cellule(g, ligne, colonne);
    }
    if (it->text() != texte) it->setText(texte);
}

void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte, const QColor& encre,
             const QColor& fond) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        const QPalette& p = g->palette();
        // A missing item already shows an empty text in the palette's Text and Base colours, so
        // making one here would change nothing on screen.
        if (texte.isEmpty() && encre == p.color(QPalette::Text) && fond == p.color(QPalette::Base))
            return;
        it = Cellule(g, ligne, colonne);
    }
    if (it->text() != texte) it->setText(texte);
    const QBrush e(encre);
    if (it->foreground() != e) it->setForeground(e);
    const QBrush f(fond);
    if (it->background() != f) it->setBackground(f);
}

void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte) {
    const QPalette& p = g->palette();
    Peindre(g, ligne, colonne, texte, p.color(QPalette::Text), p.color(QPalette::Base));
}

void Palette_Grille(QTableWidget* g, int encre, int fond) {
    QPalette p = g->palette();
    p.setColor(QPalette::Base, Couleur(fond));
    p.setColor(QPalette::Text, Couleur(encre));
    g->setPalette(p);
}

} // namespace quarnel::ui
