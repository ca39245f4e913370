// Opens a page of the program's web site in the desktop's browser.
#pragma once

#include <string>

namespace quarnel::ui {

// A failure (no browser, a bad address) is ignored: help pages are a convenience.
void ouvrirPageWeb(const std::string& adresse);

} // namespace quarnel::ui
