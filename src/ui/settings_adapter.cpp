/*
 * Builds the per-user settings store and reads the three help-link addresses from its "Liens_Web"
 * section. Each read passes io::Lire_Reglage a built-in default address.
 */
#include "ui/settings_adapter.h"

#include "ui/qt_settings.h"

namespace quarnel::ui {

std::unique_ptr<io::Magasin_Reglages> makeUserSettingsStore() {
    return std::make_unique<Magasin_QSettings>();
}

Liens_Web Lire_Liens_Web(io::Magasin_Reglages& magasin) {
    Liens_Web l;
    l.Aide = io::Lire_Reglage(magasin, "Liens_Web", "Aide", "https://quarnel.org/manuel.html");
    l.Don = io::Lire_Reglage(magasin, "Liens_Web", "Don", "https://quarnel.org/a-propos.html");
    l.Site = io::Lire_Reglage(magasin, "Liens_Web", "Site", "https://quarnel.org/");
    return l;
}

} // namespace quarnel::ui
