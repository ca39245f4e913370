// Per-user preferences: text values addressed by section and key, read with a default that is
// written back when the key is missing. The store itself is the platform's (QSettings in the
// window program, a map in tests and the headless program).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quarnel::io {

class Magasin_Reglages {
  public:
    virtual ~Magasin_Reglages() = default;
    virtual std::optional<std::string> Lire(std::string_view section,
                                            std::string_view cle) const = 0;
    virtual void Ecrire(std::string_view section, std::string_view cle,
                        std::string_view valeur) = 0;
};

// A store held in memory.
class Magasin_Memoire final : public Magasin_Reglages {
  public:
    std::optional<std::string> Lire(std::string_view section, std::string_view cle) const override;
    void Ecrire(std::string_view section, std::string_view cle, std::string_view valeur) override;
    const std::map<std::pair<std::string, std::string>, std::string>& Valeurs() const {
        return valeurs_;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> valeurs_;
};

// A key is read with the marker "25" as its default: when the marker comes back (key absent, or a
// stored "25"), the default is written to the store and used.
std::string Lire_Reglage(Magasin_Reglages& magasin, std::string_view section, std::string_view cle,
                         std::string_view defaut);
// The same for a folder key: a folder that no longer exists counts as missing too.
std::string Lire_Reglage_Dossier(Magasin_Reglages& magasin, std::string_view section,
                                 std::string_view cle, std::string_view defaut);
void Ecrire_Reglage(Magasin_Reglages& magasin, std::string_view section, std::string_view cle,
                    std::string_view valeur);

// What start-up keeps from the store.
struct Reglages_Demarrage {
    std::string Repert_Croquelin;
    int Canal_MIDI = 0; // 0..15, shown as 1..16
    int Silencieux = 0; // 0 or 1
    int Octave = 1;     // 0..2: "C2", "C3", "C4"
    bool Type_Notation = false;
};

// Reads, in start-up order, the keys start-up needs, creating the missing ones with their defaults.
// `dossier_defaut` stands for the folder a missing or vanished folder key falls back to (the
// user's home folder on this platform).
Reglages_Demarrage Lire_Reglages_Demarrage(Magasin_Reglages& magasin,
                                           std::string_view dossier_defaut);

} // namespace quarnel::io
