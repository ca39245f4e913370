/*
 * Builds the key group from two grids and a caption: Grid8 holds only colour cells in black and
 * white, and Grid2 holds the key text. Afficher_Ligne writes one line into both grids.
 */
#include "ui/Groupe_Tonalites.h"

#include <QGridLayout>
#include <QLabel>

#include "grid/resultats.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Tonalites::Groupe_Tonalites(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Tonalites"));
    Grid8_ = Ajouter_Grille(grid::Code_Colonne::Ligne, "Grid8", {14}, {}, 0);
    Palette_Grille(Grid8_, grid::Couleur_Noire, grid::Couleur_Blanche);
    Grid2_ = Ajouter_Grille(grid::Code_Colonne::Tonalites, "Grid2",
                            {Largeur(Sorte_Texte::Tonalites)}, {}, 1);
    // Only the key column lets a run of adjacent lines be selected at once.
    Grid2_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    auto* legende = Legende(QStringLiteral("Tonalités"), "Label_Tonalites",
                            QStringLiteral("#DCDEF1"), QStringLiteral("#0000FF"), this);
    Ajuster_Legende(Grid2_, legende);
    disposition()->addWidget(legende, 0, 1);
}

void Groupe_Tonalites::Afficher_Ligne(int ligne, const QString& tonalite, int couleur) {
    Ecrire_Texte(Grid2_, ligne, 0, tonalite);
    // The colour cell stays empty. Its background is the line's core colour and its text colour is
    // black.
    Peindre(Grid8_, ligne, 0, QString(), Couleur(grid::Couleur_Noire), Couleur(couleur));
}

} // namespace quarnel::ui
