// Start-up of the window program: command line, start-up picture, main window.
#pragma once

#include <QStringList>
#include <string>

class QApplication;

namespace quarnel::ui {

// The grid file named on the command line, or "Non". The arguments after the program's name
// form the command line; quotes around it are dropped.
std::string Fichier_Ligne_Commande(const QStringList& arguments);

// Loads the French texts of Qt's own buttons and dialogs; false when they are not installed.
bool Charger_Traduction_Qt(QApplication& application);

// Runs the program: start-up picture, main window, event loop. Any failure on the way shows the
// start-up failure message and ends the program with a non-zero status.
int Main(QApplication& application);

} // namespace quarnel::ui
