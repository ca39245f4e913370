/*
 * Builds the degree-chord panel. `Grid14` holds seven chord columns plus a filler. `Grid16`, a
 * one-row table in the header slot, shows the seven degree numerals in bold on the degree
 * background. `Afficher_Ligne` paints each line's seven cells with their own text and colours, and
 * `Afficher_Entetes` writes the numerals into `Grid16`'s first seven cells. `Grid16` copies its
 * column widths and width from `Grid14`, so `Grid14` has to be built first.
 */
#include "ui/Groupe_Accords_Degres.h"

#include <QGridLayout>
#include <QHeaderView>

#include "analysis/degres.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Accords_Degres::Groupe_Accords_Degres(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Accords_Degres"));
    // Seven equal columns wide enough for any degree-chord text; the eighth, pushed next, is as
    // wide as a note name.
    std::vector<int> largeurs(Colonnes, Largeur(Sorte_Texte::Accords_Degres));
    largeurs.push_back(Largeur_Notes()); // the filler
    Grid14_ = Ajouter_Grille(grid::Code_Colonne::Accords_Degres, "Grid14", largeurs, {}, 0);
    Palette_Grille(Grid14_, analysis::Couleur_Texte_Degres, analysis::Couleur_Fond_Degres);
    // The chord last clicked shows on its own colour, which a selection would paint over.
    Grid14_->setSelectionMode(QAbstractItemView::NoSelection);

    // Eight columns, one over each `Grid14` column including the filler, so each numeral sits
    // straight above its chords.
    Grid16_ = new QTableWidget(1, 8, this);
    Grid16_->setObjectName(QStringLiteral("Grid16"));
    Grid16_->horizontalHeader()->hide();
    Grid16_->verticalHeader()->hide();
    Grid16_->verticalHeader()->setDefaultSectionSize(Hauteur_Legende - 2);
    Grid16_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid16_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid16_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid16_->setSelectionMode(QAbstractItemView::NoSelection);
    Grid16_->setFocusPolicy(Qt::NoFocus);
    // Each width is copied column by column, then the whole table width, so the numerals line up
    // exactly with `Grid14`.
    for (int c = 0; c < 8; ++c)
        Grid16_->setColumnWidth(c, Grid14_->columnWidth(c));
    Grid16_->setFixedSize(Grid14_->width(), Hauteur_Legende);
    const QColor fond = Couleur(analysis::Couleur_Fond_Degres);
    // All eight cells, filler included, get the background and bold font; only the first seven
    // ever receive text.
    for (int c = 0; c < 8; ++c) {
        QTableWidgetItem* it = Cellule(Grid16_, 0, c);
        it->setBackground(fond);
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
    }
    // `Grid16` takes the header slot (row 0, column 0) where other groups put a caption.
    disposition()->addWidget(Grid16_, 0, 0);
}

void Groupe_Accords_Degres::Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r) {
    // `r.Accords_Degres.Cellules` must hold at least seven cells; the filler column is never
    // painted here.
    for (int c = 0; c < Colonnes; ++c) {
        const grid::Cellule_Accord& cellule =
            r.Accords_Degres.Cellules[static_cast<std::size_t>(c)];
        Peindre(Grid14_, ligne, c, qs(cellule.Texte), Couleur(cellule.Couleur_Texte),
                Couleur(cellule.Couleur_Fond));
    }
}

void Groupe_Accords_Degres::Afficher_Entetes(const std::array<std::string_view, 7>& chiffres) {
    for (int c = 0; c < Colonnes; ++c)
        Ecrire_Texte(Grid16_, 0, c, qs(chiffres[static_cast<std::size_t>(c)]));
}

} // namespace quarnel::ui
