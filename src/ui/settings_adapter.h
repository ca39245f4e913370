// Per-user settings as the windows read them today: a small store interface over QSettings, and
// the values the main window needs when it loads. The full settings layer can replace the store
// without touching the windows.
#pragma once

#include <memory>
#include <string>

namespace quarnel::ui {

// Text values addressed by section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored value, or `fallback` when the key is absent; an absent key is written back with
    // `fallback` so that the store always shows what the program uses.
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& fallback) = 0;
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

// The per-user store of organisation and application "Quarnel".
std::unique_ptr<SettingsStore> makeUserSettingsStore();

// What the main window reads when it loads.
struct Reglages_Demarrage {
    std::string Repert;     // shared folder of the sibling program
    std::string Canal;      // MIDI channel
    std::string Silencieux; // MIDI muted
    std::string Octave;     // MIDI octave
    bool Type_Notation = false;
};

Reglages_Demarrage Lire_Reglages_Demarrage(SettingsStore& store);

// Addresses of the web pages of the "?" menu and the tutorials button.
struct Liens_Web {
    std::string Aide;
    std::string Don;
    std::string Site;
};

Liens_Web Lire_Liens_Web(SettingsStore& store);

} // namespace quarnel::ui
