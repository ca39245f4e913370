// The main window's side of a recovered grid: shown as a file just opened, but modified and with
// the voicing filter it had, since it is the grid as it was, not as a file would give it.
#include "ui/frmNotePad.h"

#include "analysis/analyse.h"

namespace quarnel::ui {

void frmNotePad::Afficher_Grille_Recuperee(grid::Grille grille) {
    grille.Analyse.Reprendre_Etat_Fenetre(document_.Analyse);
    document_ = std::move(grille);
    analysis::Executer(document_);
    Aff_Grille();
    Aff_Legende();
    Ligne_Suivante(0, 1);
}

} // namespace quarnel::ui
