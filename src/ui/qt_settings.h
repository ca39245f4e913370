// The per-user settings store of the window program, over QSettings.
#pragma once

#include <QSettings>

#include "io/settings.h"

namespace quarnel::ui {

// Organisation and application "Quarnel", in the platform's usual per-user place (an INI-like
// file under ~/.config on this platform). Each setting is "section/key".
class Magasin_QSettings final : public io::Magasin_Reglages {
  public:
    Magasin_QSettings();
    std::optional<std::string> Lire(std::string_view section, std::string_view cle) const override;
    void Ecrire(std::string_view section, std::string_view cle, std::string_view valeur) override;

    // Writes pending changes to disk (QSettings also does so on its own, later).
    void Synchroniser();
    // Where the values live, for messages and tests.
    QString Fichier() const { return settings_.fileName(); }

  private:
    mutable QSettings settings_;
};

} // namespace quarnel::ui
