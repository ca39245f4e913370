// The main window's side of a recovered grid: shown as a file just opened, but modified and with
// the voicing filter it had, since it is the grid as it was, not as a file would give it.
#include "ui/frmNotePad.h"

namespace quarnel::ui {

void frmNotePad::Afficher_Grille_Recuperee(grid::Grille grille) {
    Montrer_Changement(session_.Remplacer(std::move(grille)));
    Ligne_Suivante(0, 1);
}

} // namespace quarnel::ui
