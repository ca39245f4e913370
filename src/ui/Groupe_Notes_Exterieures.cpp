/*
 * Builds the outside-note group: `Grid9` with five note columns plus a filler, under the "Notes
 * Extérieures" caption. `Afficher_Ligne` writes the line's five texts and leaves the filler empty.
 */
#include "ui/Groupe_Notes_Exterieures.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Notes_Exterieures::Groupe_Notes_Exterieures(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Notes_Exterieures"));
    std::vector<int> largeurs(Colonnes, Largeur_Notes());
    largeurs.push_back(Largeur_Notes()); // the filler
    Grid9_ = Ajouter_Grille(grid::Code_Colonne::Notes_Exterieures, "Grid9", largeurs, {}, 0);
    auto* legende = Legende(QStringLiteral("Notes Extérieures"), "Label_Notes_Exterieures",
                            QStringLiteral("#E0E0E0"), QStringLiteral("#000000"), this);
    Ajuster_Legende(Grid9_, legende);
    disposition()->addWidget(legende, 0, 0);
}

void Groupe_Notes_Exterieures::Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r) {
    // `r.Notes_Exterieures` must hold at least five texts.
    for (int c = 0; c < Colonnes; ++c)
        Peindre(Grid9_, ligne, c, qs(r.Notes_Exterieures[static_cast<std::size_t>(c)]));
}

} // namespace quarnel::ui
