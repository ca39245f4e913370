/*
 * Builds the degree group: one column wide enough for the widest of four sample numerals, painted
 * black on the normal degree colour, under a centred "°" caption. `Afficher_Ligne` paints a line's
 * numeral on a background colour code chosen by the caller.
 */
#include "ui/Groupe_Degre.h"

#include <QGridLayout>
#include <QLabel>

#include "grid/resultats.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Degre::Groupe_Degre(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Degre"));
    // The widest degree numeral, whole.
    const QStringList chiffres = {QStringLiteral("III"), QStringLiteral("IIIb"),
                                  QStringLiteral("VIb"), QStringLiteral("VII")};
    Grid7_ = Ajouter_Grille(grid::Code_Colonne::Degre, "Grid7",
                            {Largeur_Cellule(this, Largeur_Texte(fontMetrics(), chiffres))}, {}, 0);
    Palette_Grille(Grid7_, grid::Couleur_Noire, grid::Couleur_Degre_Normale);
    auto* label2 = Legende(QStringLiteral("°"), "Label2", QStringLiteral("#E0E0E0"),
                           QStringLiteral("#000000"), this);
    label2->setAlignment(Qt::AlignCenter);
    Ajuster_Legende(Grid7_, label2);
    disposition()->addWidget(label2, 0, 0);
}

void Groupe_Degre::Afficher_Ligne(int ligne, const QString& degre, int couleur_fond) {
    // The ink is always black; only the background changes from line to line.
    Peindre(Grid7_, ligne, 0, degre, Couleur(grid::Couleur_Noire), Couleur(couleur_fond));
}

} // namespace quarnel::ui
