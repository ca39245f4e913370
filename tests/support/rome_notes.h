// The measurement of the chords found from notes against the expert analyses of the "When in
// Rome" corpus (as converted for this project: one JSON file of chord events per piece, beside the
// score it analyses; see tests/data/when-in-rome/README.md). Each score is read from its notes,
// the chords are found, and at each event's time (its measure and beat) the chord the grid holds
// there is compared with the expert's: its root, its quality class, its key. Shared by the tests
// (on the copies in tests/data) and the benchmark (on the whole set beside the project).
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/notes.h"
#include "theory/lecture.h"

namespace rome_notes {

struct Evenement {
    int Mesure = 0;
    double Temps = 1;
    std::string Reprise; // "a" or "b" in a first or second ending
    int Racine = 0;
    std::string Qualite; // maj, min, dim, aug, dom7, maj7, min7, hdim7, dim7, ...
    int Tonique = 0;
    bool Majeur = true;
    bool Exclu = false;
};

struct Piece {
    std::string Nom;
    std::string Famille;   // "chorales", "textbooks", "variations"
    std::string Partition; // the score's file name beside the JSON, "" when none
    std::vector<Evenement> Evenements;
};

inline std::string Famille_De(std::string_view nom) {
    if (nom.starts_with("Early_Choral__")) return "chorales";
    if (nom.starts_with("Textbooks__")) return "textbooks";
    if (nom.starts_with("Variations_and_Grounds__")) return "variations";
    return "other";
}

inline std::optional<Piece> Lire_Piece(const std::filesystem::path& chemin) {
    std::ifstream f(chemin);
    if (!f) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.contains("events")) return std::nullopt;
    Piece p;
    p.Nom = chemin.stem().string();
    p.Famille = Famille_De(p.Nom);
    if (j.contains("score") && j["score"].is_string()) p.Partition = j["score"].get<std::string>();
    for (const auto& e : j["events"]) {
        Evenement ev;
        ev.Mesure = e.value("measure", 0);
        ev.Temps = e.value("beat", 1.0);
        if (e.contains("ending") && e["ending"].is_string())
            ev.Reprise = e["ending"].get<std::string>();
        // An event the conversion could not read has no root; it is excluded anyway.
        ev.Racine = e.contains("root") && e["root"].is_number() ? e["root"].get<int>() : -1;
        if (e.contains("quality") && e["quality"].is_string())
            ev.Qualite = e["quality"].get<std::string>();
        ev.Tonique = e["key"].value("tonic", 0);
        ev.Majeur = e["key"].value("mode", std::string("major")) == "major";
        ev.Exclu = e.value("exclude", false);
        p.Evenements.push_back(std::move(ev));
    }
    return p;
}

// The quality class of a grid chord, as the corpus names them; "other" for the rest.
inline std::string Qualite_Accord(std::string_view accord) {
    const auto lu = quarnel::theory::Lire_Accord(accord);
    if (!lu.Valide()) return "other";
    constexpr std::array<std::pair<std::string_view, std::string_view>, 10> table = {{
        {"", "maj"},
        {"m", "min"},
        {"mb5", "dim"},
        {"5#", "aug"},
        {"7", "dom7"},
        {"7M", "maj7"},
        {"m7", "min7"},
        {"m7b5", "hdim7"},
        {"7dim", "dim7"},
        {"m7M", "minmaj7"},
    }};
    for (const auto& [suffixe, qualite] : table)
        if (lu.Type->chiffrage == suffixe) return std::string(qualite);
    return "other";
}

// The time of an event in the piece read from the score, in quarter notes; none when the score
// has no such measure. Measure 0 is a pickup; compound metres (6/8, 9/8, 12/8, 3/8) count
// dotted-quarter beats.
inline std::optional<double> Temps_Evenement(const quarnel::exchange::Piece_Notes& piece,
                                             const Evenement& e) {
    const auto& mesures = piece.Mesures;
    if (mesures.empty()) return std::nullopt;
    const auto& m0 = mesures.front();
    const bool levee =
        m0.Longueur < 4.0 * m0.Numerateur / m0.Denominateur - 1e-6 || m0.Numero == "0";
    // The score's own number for the event's measure: a pickup the score numbers 1 shifts all.
    const int numero = levee && m0.Numero != "0" ? e.Mesure + 1 : e.Mesure;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < mesures.size(); ++i)
        if (mesures[i].Numero == std::to_string(numero)) candidates.push_back(i);
    std::size_t i;
    if (!candidates.empty()) {
        i = e.Reprise == "b" && candidates.size() > 1 ? candidates[1] : candidates[0];
    } else {
        const long sequentiel = levee ? e.Mesure : e.Mesure - 1;
        if (sequentiel < 0 || sequentiel >= static_cast<long>(mesures.size())) return std::nullopt;
        i = static_cast<std::size_t>(sequentiel);
    }
    const auto& m = mesures[i];
    const bool compose = m.Denominateur == 8 && m.Numerateur % 3 == 0;
    const double temps = compose ? 1.5 : 4.0 / m.Denominateur;
    const double pleine = 4.0 * m.Numerateur / m.Denominateur;
    const double decalage = i == 0 && m.Longueur < pleine - 1e-6 ? pleine - m.Longueur : 0;
    return m.Debut + (e.Temps - 1) * temps - decalage;
}

struct Compte {
    int Evenements = 0;
    int Racines = 0;
    int Qualites = 0; // root and quality class right
    int Tonalites = 0;
    int Sans_Place = 0; // events whose measure the score lacks (not counted)
    Compte& operator+=(const Compte& c) {
        Evenements += c.Evenements;
        Racines += c.Racines;
        Qualites += c.Qualites;
        Tonalites += c.Tonalites;
        Sans_Place += c.Sans_Place;
        return *this;
    }
    static double Pourcent(int n, int sur) { return sur > 0 ? 100.0 * n / sur : 0; }
};

// Compares the chords found with the expert's events.
inline Compte Comparer(const Piece& p, const quarnel::exchange::Piece_Notes& notes,
                       const std::vector<quarnel::exchange::Accord_Trouve>& accords) {
    Compte c;
    for (const auto& e : p.Evenements) {
        if (e.Exclu) continue;
        const auto t = Temps_Evenement(notes, e);
        if (!t) {
            ++c.Sans_Place;
            continue;
        }
        ++c.Evenements;
        const auto a = std::upper_bound(accords.begin(), accords.end(), *t + 1e-6,
                                        [](double x, const auto& y) { return x < y.Debut; });
        if (a == accords.begin()) continue;
        const auto& accord = *(a - 1);
        const bool racine = accord.Racine == e.Racine;
        c.Racines += racine ? 1 : 0;
        c.Qualites += racine && Qualite_Accord(accord.Accord) == e.Qualite ? 1 : 0;
        const auto cle = quarnel::theory::Lire_Tonalite(accord.Tonalite);
        const bool majeur = cle.Famille == 0 || cle.Famille == 3;
        c.Tonalites += cle.Valide() && cle.Tonique == e.Tonique && majeur == e.Majeur ? 1 : 0;
    }
    return c;
}

} // namespace rome_notes
