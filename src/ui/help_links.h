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

} // namespace quarnel::ui
