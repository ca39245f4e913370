// The per-user settings store of the window program: QSettings behind the core's store
// interface, and the web addresses of the help links.
#pragma once

#include "io/settings.h"

#include <memory>
#include <string>

namespace quarnel::ui {

// The store of organisation and application "Quarnel".
std::unique_ptr<io::Magasin_Reglages> makeUserSettingsStore();

// Addresses of the web pages of the "?" menu and the tutorials button.
struct Liens_Web {
    std::string Aide;
    std::string Don;
    std::string Site;
};

Liens_Web Lire_Liens_Web(io::Magasin_Reglages& magasin);

} // namespace quarnel::ui
