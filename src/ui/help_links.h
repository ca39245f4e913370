// Opens a page of the program's web site in the desktop's browser.
#pragma once

#include <string>

class QWidget;

namespace quarnel::ui {

// True when the desktop took the address. A bad address or no browser gives false.
bool ouvrirPageWeb(const std::string& adresse);

// Opens the page; when that fails, says so in the information box with the address, so that
// the user can copy it into a browser.
void ouvrirPageWeb(QWidget* parent, const std::string& adresse);

// On a desktop that opens web pages through xdg-open, that program starts whatever it finds and
// does not say when it finds no browser at all: the page would then silently not open. From this
// call on, web addresses are opened here, after a look for a browser, and the information box
// says so when there is none. Called once the application exists; a later handler of the
// program's (a test's) takes precedence.
void Installer_Ouverture_Pages();

} // namespace quarnel::ui
