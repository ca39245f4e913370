/*
 * Reads per-user preferences from a store of text values addressed by section and key. A key that
 * is absent or holds Marqueur_Absent gets its default, which is also written back. A folder key
 * whose folder no longer exists falls back the same way. Magasin_Memoire is the map-backed store.
 * Lire_Reglages_Demarrage reads the start-up keys in a fixed order, so each missing key is created
 * as it is read, and Entier_Borne keeps each number inside its range.
 */
#include "io/settings.h"

#include "base/nombres.h"
#include <filesystem>
#include <system_error>

namespace quarnel::io {

namespace {

constexpr std::string_view Marqueur_Absent = "25";

// Stored numbers are read leniently, as the store may hold anything; out-of-range values fall
// back to the default so that they can never index past a list.
int Entier_Borne(std::string_view texte, int min, int max, int defaut) {
    // Text the parser rejects gives `defaut`, and so does a number outside [min, max]. For
    // example, a channel stored as "16" with range 0..15 comes back as 0.
    const auto valeur = base::Nombre_Entier<int>(texte);
    if (!valeur) return defaut;
    return (*valeur < min || *valeur > max) ? defaut : *valeur;
}

bool Dossier_Existe(std::string_view chemin) {
    std::error_code ec;
    // An empty path is refused before the filesystem is asked. The error_code overload makes an
    // unreadable path count as "not a directory" instead of throwing.
    return !chemin.empty() && std::filesystem::is_directory(std::filesystem::path(chemin), ec);
}

} // namespace

std::optional<std::string> Magasin_Memoire::Lire(std::string_view section,
                                                 std::string_view cle) const {
    const auto it = valeurs_.find({std::string(section), std::string(cle)});
    if (it == valeurs_.end()) return std::nullopt;
    return it->second;
}

void Magasin_Memoire::Ecrire(std::string_view section, std::string_view cle,
                             std::string_view valeur) {
    // operator[] creates or overwrites the entry, so writing the same section and key twice keeps
    // only the last value.
    valeurs_[{std::string(section), std::string(cle)}] = std::string(valeur);
}

std::string Lire_Reglage(Magasin_Reglages& magasin, std::string_view section, std::string_view cle,
                         std::string_view defaut) {
    const auto lu = magasin.Lire(section, cle);
    // An absent key and a stored marker are handled alike: the default is stored, so the next read
    // finds a real value.
    if (!lu || *lu == Marqueur_Absent) {
        magasin.Ecrire(section, cle, defaut);
        return std::string(defaut);
    }
    return *lu;
}

std::string Lire_Reglage_Dossier(Magasin_Reglages& magasin, std::string_view section,
                                 std::string_view cle, std::string_view defaut) {
    std::string valeur = Lire_Reglage(magasin, section, cle, defaut);
    // Only a value that differs from the default is checked, so a default folder is returned even
    // if it does not exist.
    if (valeur != defaut && !Dossier_Existe(valeur)) {
        magasin.Ecrire(section, cle, defaut);
        valeur = std::string(defaut);
    }
    return valeur;
}

void Ecrire_Reglage(Magasin_Reglages& magasin, std::string_view section, std::string_view cle,
                    std::string_view valeur) {
    magasin.Ecrire(section, cle, valeur);
}

Reglages_Demarrage Lire_Reglages_Demarrage(Magasin_Reglages& magasin,
                                           std::string_view dossier_defaut) {
    Reglages_Demarrage r;
    r.Repert_Croquelin = Lire_Reglage_Dossier(magasin, "Croquelin", "Repert", dossier_defaut);
    // An out-of-range stored value such as "20" yields 0 here, but the store keeps "20", because
    // Lire_Reglage writes only when the key is missing.
    r.Canal_MIDI = Entier_Borne(Lire_Reglage(magasin, "Canal_MIDI", "Canal", "0"), 0, 15, 0);
    r.Silencieux =
        Entier_Borne(Lire_Reglage(magasin, "Silencieux_MIDI", "Silencieux", "0"), 0, 1, 0);
    r.Octave = Entier_Borne(Lire_Reglage(magasin, "Octave_MIDI", "Octave", "1"), 0, 2, 1);
    // Any stored text other than "0", such as "1" or "x", counts as true.
    r.Type_Notation = Lire_Reglage(magasin, "Type_de_Notation", "TypeNotation", "0") != "0";
    return r;
}

} // namespace quarnel::io
