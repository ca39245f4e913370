// Small pieces the entry dialogs, the substitution windows and the neighbour window share.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string_view>

#include "ui/outils_qt.h"

namespace quarnel::ui {

// A header label in the colours a dialog gives it.
inline QLabel* enteteDialogue(const QString& texte, int couleur_texte, int couleur_fond,
                              QWidget* parent, const char* nom = "Label1") {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; padding: 4px; }")
                         .arg(Couleur(couleur_texte).name(), Couleur(couleur_fond).name()));
    return l;
}

inline QPushButton* boutonDialogue(const QString& texte, const QString& nom, QWidget* parent,
                                   int couleur_fond = -1) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    if (couleur_fond >= 0)
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; }").arg(Couleur(couleur_fond).name()));
    return b;
}

} // namespace quarnel::ui
