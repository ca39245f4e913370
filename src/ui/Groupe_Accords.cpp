/*
 * Builds the chord group: one grid, `Grid3`, in the grid row, with a single column wide enough for
 * the widest chord text and contiguous selection. Its caption sits in the header row at the grid's
 * width.
 */
#include "ui/Groupe_Accords.h"

#include <QGridLayout>
#include <QLabel>

namespace quarnel::ui {

Groupe_Accords::Groupe_Accords(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Accords"));
    Grid3_ = Ajouter_Grille(grid::Code_Colonne::Accords, "Grid3", {Largeur(Sorte_Texte::Accords)},
                            {}, 0);
    Grid3_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    auto* legende = Legende(QStringLiteral("Accords"), "Label10", QStringLiteral("#CACAAE"),
                            QStringLiteral("#FF0000"), this);
    // The caption takes the grid's width, and the column is widened first if the word "Accords"
    // needs more room.
    Ajuster_Legende(Grid3_, legende);
    disposition()->addWidget(legende, 0, 0);
}

} // namespace quarnel::ui
