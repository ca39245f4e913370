// The listening bar as the main window's dialogs see it: closed for the time of a dialog and
// reopened at the same place afterwards.
#include "ui/frmNotePad.h"

namespace quarnel::ui {

bool frmNotePad::Fermer_Barre_Ecoute() {
    // The listening bar is not plugged into the window yet: there is nothing to close.
    return false;
}

void frmNotePad::Rouvrir_Barre_Ecoute() {
    // The listening bar is not plugged into the window yet: there is nothing to reopen.
}

} // namespace quarnel::ui
