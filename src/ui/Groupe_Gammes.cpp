/*
 * Builds the scale group. `Grid18` has a first column sized for the longest scale name, eight
 * note-width columns and a filler, with contiguous selection, under the caption "Gammes".
 * `Afficher_Ligne` paints all ten columns. The first gets the scale text given by the caller, and
 * the rest get the line's analysed texts, each with its analysed colours.
 */
#include "ui/Groupe_Gammes.h"

#include <QGridLayout>
#include <QLabel>

#include "analysis/gammes.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Gammes::Groupe_Gammes(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Gammes"));
    // The scale text, whole for the longest scale name; its notes; a filler.
    std::vector<int> largeurs(Colonnes - 1, Largeur_Notes());
    largeurs.front() = Largeur(Sorte_Texte::Gammes);
    largeurs.push_back(Largeur_Notes()); // the filler
    Grid18_ = Ajouter_Grille(grid::Code_Colonne::Gammes, "Grid18", largeurs, {}, 0);
    Grid18_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Palette_Grille(Grid18_, analysis::Couleur_Texte_Gamme, analysis::Couleur_Fond_Gamme);
    auto* label29 = Legende(QStringLiteral("      Gammes"), "Label29", QStringLiteral("#C6E1DC"),
                            QStringLiteral("#000000"), this);
    Ajuster_Legende(Grid18_, label29);
    disposition()->addWidget(label29, 0, 0);
}

void Groupe_Gammes::Afficher_Ligne(int ligne, const QString& gamme, const grid::Resultat_Ligne& r) {
    for (int c = 0; c < Colonnes; ++c) {
        const grid::Cellule_Analyse& cellule = r.Cellules_Gamme[static_cast<std::size_t>(c)];
        // Column 0 shows the caller's text but still takes the colours of `Cellules_Gamme[0]`.
        Peindre(Grid18_, ligne, c, c == 0 ? gamme : qs(cellule.Texte),
                Couleur(cellule.Couleur_Texte), Couleur(cellule.Couleur_Fond));
    }
}

} // namespace quarnel::ui
