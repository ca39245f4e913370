// The overwrite question of the save dialogs whose file is not the name the user typed (an
// extension or a suffix added): asked about the file that will really be written.
#pragma once

#include <QString>

class QWidget;

namespace quarnel::ui {

// True when `chemin` does not exist, or the user agrees to replace it.
bool Confirmer_Remplacement(QWidget* parent, const QString& chemin);

// The name with ".mid" added unless it ends so already, in any case.
QString Avec_Extension_Mid(const QString& chemin);

} // namespace quarnel::ui
