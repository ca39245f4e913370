/*
 * Builds the chord-note group: two four-column grids side by side, each with its own column code
 * and caption. `Grid4` has headers T, 3, 5, --- and `Grid5` has 7, 9, 11, 13. `Afficher_Ligne`
 * fills a line's four cells in both grids from its note and enrichment texts.
 */
#include "ui/Groupe_Notes_Accord.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Notes_Accord::Groupe_Notes_Accord(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Notes_Accord"));
    // Note names, and the headings of the enrichments.
    const int n = Largeur_Notes({QStringLiteral("---"), QStringLiteral("13")});
    Grid4_ = Ajouter_Grille(
        grid::Code_Colonne::Notes_Accord, "Grid4", {n, n, n, n},
        {QStringLiteral("T"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("---")}, 0);
    Grid5_ = Ajouter_Grille(
        grid::Code_Colonne::Enrichissements, "Grid5", {n, n, n, n},
        {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("13")}, 1);
    auto* label9 = Legende(QStringLiteral("Accords"), "Label9", QStringLiteral("#66A5F2"),
                           QStringLiteral("#FFFFFF"), this);
    Ajuster_Legende(Grid4_, label9);
    disposition()->addWidget(label9, 0, 0);
    auto* label8 = Legende(QStringLiteral("Enrichissements"), "Label8", QStringLiteral("#9C6500"),
                           QStringLiteral("#FFFFFF"), this);
    Ajuster_Legende(Grid5_, label8);
    disposition()->addWidget(label8, 0, 1);
}

void Groupe_Notes_Accord::Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r) {
    for (int c = 0; c < 4; ++c) {
        // Column c of both grids is filled in the same pass, from the same index of the two
        // arrays, which must hold four texts each.
        Peindre(Grid4_, ligne, c, qs(r.Notes_Accord[static_cast<std::size_t>(c)]));
        Peindre(Grid5_, ligne, c, qs(r.Enrichissements[static_cast<std::size_t>(c)]));
    }
}

} // namespace quarnel::ui
