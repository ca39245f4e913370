// The chords of a piece of notes, and the grid that holds them.
//
// The music is cut at the grid's places (downbeats, middles of measures, beats, half beats: the
// finest the chosen cut allows) and, inside, at every note start and end: each cut interval gets
// the weight of each pitch class (how long it sounds, more for a note that starts on a strong
// place) and of each lowest note. A span of consecutive intervals is scored against every chord
// of the catalogue's plain kinds on every root; dynamic programming over the places then picks the
// run of spans and chords with the best total, each new chord paying a cost that grows as its
// place weakens, at most four new chords in a measure. The weights are scaled so that one beat of
// the piece's usual texture weighs one, which keeps the costs meaningful for a solo line and for
// an orchestra alike.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

#include "exchange/notes.h"
#include "grid/positions.h"
#include "theory/chords.h"
#include "theory/notes.h"

namespace quarnel::exchange {

namespace {

// ---- The model ------------------------------------------------------------------------------

// The chord kinds tried, from the catalogue, each with the cost of choosing it (per beat of its
// span): the plain triads and sevenths first, the rarer kinds dearer so that a passing note does
// not make a chord of them.
struct Genre_Accord {
    std::string_view Chiffrage;
    double Cout;
};
constexpr std::array<Genre_Accord, 12> Genres = {{
    {"", 0.05}, // a major triad costs a little more than a minor one: a bare fifth reads minor
    {"m", 0.0},
    {"7", 0.03},
    {"mb5", 0.06},
    {"m7", 0.2},
    {"7M", 0.3},
    {"m7b5", 0.18},
    {"7dim", 0.08},
    {"5#", 1.6},
    {"m7M", 0.8},
    {"sus4", 1.05},
    {"7sus4", 0.8},
}};
constexpr int Nombre_Genres = static_cast<int>(Genres.size());
constexpr int Nombre_Accords = 12 * Nombre_Genres;

// The weights, measured on the expert analyses of the development set (bench/
// accords_notes_bench.cpp): a note outside the chord costs twice what a note inside gains, a
// missing root or third costs more than a missing fifth or seventh, and a chord change costs
// least in the middle of a measure and most between beats.
struct Modele {
    double Hors = 2.1;            // per unit of weight outside the chord
    double Basse_Racine = 0.2;    // per unit of the lowest note's time on the root
    double Basse_Hors = 0.5;      // per unit of the lowest note's time outside the chord
    double Seuil_Absente = 0.08;  // a chord note with less than this share of its beat is missing
    double Seuil_Septieme = 0.12; // the same share for a seventh
    double Absente_Racine = 1.2;  // per unit of weight of the beat, for a missing root
    double Absente_Tierce = 1.0;
    double Absente_Quinte = 0.4;
    double Absente_Septieme = 0.4;
    // The cost of a new chord by the strength of its place: downbeat, middle, beat, half beat.
    std::array<double, 4> Changement = {0.4, 0.2, 0.35, 0.8};
    // Weight of a note by the strength of the place it starts on (downbeat, middle, beat, half
    // beat, finer).
    std::array<double, 5> Attaque = {1.0, 1.0, 1.0, 0.3, 0.3};
};

// A chord kind's notes relative to its root, and which of them are third, fifth and seventh.
struct Gabarit {
    theory::Masque_Notes Masque = 0;
    std::array<int, 3> Tons{-1, -1, -1}; // semitones of tones 1..3 above the root, -1 if none
};

std::array<Gabarit, Nombre_Genres> Gabarits() {
    std::array<Gabarit, Nombre_Genres> g{};
    for (int k = 0; k < Nombre_Genres; ++k) {
        const auto* type =
            theory::Chercher_Chiffrage(Genres[static_cast<std::size_t>(k)].Chiffrage);
        auto& x = g[static_cast<std::size_t>(k)];
        x.Masque = 1;
        for (int t = 0; t < 3; ++t) {
            x.Tons[static_cast<std::size_t>(t)] = type->tons[static_cast<std::size_t>(t)];
            if (type->tons[static_cast<std::size_t>(t)] >= 0)
                x.Masque |= static_cast<theory::Masque_Notes>(
                    1u << type->tons[static_cast<std::size_t>(t)]);
        }
    }
    return g;
}

// ---- Places in the measures -------------------------------------------------------------------

// Where a measure's places fall, in quarter notes of the file from the start of its frame (the
// full measure of its metre; a pickup fills the end of it).
struct Cadre {
    double Temps = 1; // a beat
    double Demi_Temps = 0.5;
    std::vector<double> Temps_Forts; // beats of level 1 (the middle), besides the downbeat
    std::vector<double> Battues;     // every beat
};

Cadre Cadre_Mesure(int numerateur, int denominateur) {
    const Metre_Grille g = Metre_Pour_Grille(numerateur, denominateur);
    const double metre = 4.0 * numerateur / denominateur;
    Cadre c;
    const bool huit = grid::Metrique_En_Huit(g.Metrique);
    const int n = grid::Numerateur_Metrique(g.Metrique);
    const double croche = 1.0 / g.Croches_Par_Noire; // a grid eighth in file quarters
    if (huit) {
        // 6/8 in two dotted beats; 5/8 as 3+2, 7/8 as 2+2+3.
        std::vector<int> groupes = n == 6   ? std::vector<int>{0, 3}
                                   : n == 5 ? std::vector<int>{0, 3}
                                            : std::vector<int>{0, 2, 4};
        for (const int k : groupes)
            c.Battues.push_back(k * croche);
        c.Temps_Forts.push_back(groupes.size() > 1 ? groupes[1] * croche : metre);
        c.Temps = 3 * croche;
        c.Demi_Temps = croche;
    } else {
        c.Temps = 2 * croche;
        c.Demi_Temps = croche;
        for (int k = 0; k < n; ++k)
            c.Battues.push_back(k * c.Temps);
        c.Temps_Forts.push_back(((n + 1) / 2) * c.Temps);
    }
    return c;
}

// The offset of a measure's start in its frame: a pickup (a first measure shorter than its
// metre) is the end of a full measure.
double Decalage_Mesure(const Piece_Notes& piece, std::size_t i) {
    if (i != 0) return 0;
    const auto& m = piece.Mesures[0];
    const double metre = 4.0 * m.Numerateur / m.Denominateur;
    return m.Longueur < metre - 1e-6 ? metre - m.Longueur : 0;
}

struct Place {
    double Temps; // quarter notes
    int Niveau;   // 0 downbeat, 1 middle, 2 beat, 3 half beat
    std::size_t Mesure;
};

// The places where a chord may start, in time order, ending with the end of the piece: the
// grid's eighths of each measure that the cut allows. A measure longer than its metre has no
// place past the metre's end, as the grid has none (a chord there could not be written).
std::vector<Place> Places(const Piece_Notes& piece, Decoupe decoupe, double fin) {
    const int niveau_max = decoupe == Decoupe::Mesure        ? 0
                           : decoupe == Decoupe::Demi_Mesure ? 1
                           : decoupe == Decoupe::Temps       ? 2
                                                             : 3;
    std::vector<Place> p;
    for (std::size_t i = 0; i < piece.Mesures.size(); ++i) {
        const auto& m = piece.Mesures[i];
        if (m.Debut >= fin - 1e-9) break;
        const Metre_Grille g = Metre_Pour_Grille(m.Numerateur, m.Denominateur);
        const Cadre c = Cadre_Mesure(m.Numerateur, m.Denominateur);
        const double decalage = Decalage_Mesure(piece, i);
        const double croche = 1.0 / g.Croches_Par_Noire;
        const auto proche = [](const std::vector<double>& v, double t) {
            return std::any_of(v.begin(), v.end(),
                               [&](double x) { return std::abs(x - t) < 1e-6; });
        };
        // The measure's start is a place even when it is not the frame's (a pickup).
        p.push_back({m.Debut, 0, i});
        for (int k = 1; k < Croches_Mesure(g.Metrique); ++k) {
            const double t = k * croche;
            if (t < decalage + 1e-9 || t >= decalage + m.Longueur - 1e-9) continue;
            const int niveau = proche(c.Temps_Forts, t) ? 1 : proche(c.Battues, t) ? 2 : 3;
            if (niveau <= niveau_max) p.push_back({m.Debut + t - decalage, niveau, i});
        }
    }
    p.push_back({fin, 0, piece.Mesures.empty() ? 0 : piece.Mesures.size() - 1});
    return p;
}

// The strength of the place a time falls on: 0 downbeat .. 3 half beat, 4 anything finer.
class Metrique_Piece {
  public:
    explicit Metrique_Piece(const Piece_Notes& piece) : piece_(piece) {
        for (const auto& m : piece.Mesures)
            debuts_.push_back(m.Debut);
    }
    int Niveau(double t) const {
        if (debuts_.empty()) return 4;
        auto it = std::upper_bound(debuts_.begin(), debuts_.end(), t + 1e-6);
        const std::size_t i =
            it == debuts_.begin() ? 0 : static_cast<std::size_t>(it - debuts_.begin()) - 1;
        const auto& m = piece_.Mesures[i];
        const double x = t - m.Debut + Decalage_Mesure(piece_, i);
        if (std::abs(t - m.Debut) < 1e-6) return 0;
        const Cadre c = Cadre_Mesure(m.Numerateur, m.Denominateur);
        const auto sur = [&](double v) { return std::abs(x - v) < 1e-6; };
        for (const double v : c.Temps_Forts)
            if (sur(v)) return 1;
        for (const double v : c.Battues)
            if (sur(v)) return 2;
        const double q = x / c.Demi_Temps;
        if (std::abs(q - std::round(q)) < 1e-6) return 3;
        return 4;
    }

  private:
    const Piece_Notes& piece_;
    std::vector<double> debuts_;
};

// ---- Weights of the intervals between places ----------------------------------------------------

struct Poids {
    std::array<double, 12> Classe{}; // weighted sounding time of each pitch class
    std::array<double, 12> Brut{};   // plain sounding time
    std::array<double, 12> Basse{};  // time each pitch class is the lowest note
    double Total = 0, Total_Brut = 0, Total_Basse = 0;
    void Ajouter(const Poids& o, double signe) {
        for (std::size_t k = 0; k < 12; ++k) {
            Classe[k] += signe * o.Classe[k];
            Brut[k] += signe * o.Brut[k];
            Basse[k] += signe * o.Basse[k];
        }
        Total += signe * o.Total;
        Total_Brut += signe * o.Total_Brut;
        Total_Basse += signe * o.Total_Basse;
    }
};

// Cumulated weights: entry i holds everything before place i.
std::vector<Poids> Poids_Cumules(const Piece_Notes& piece, const std::vector<Place>& places,
                                 const Modele& modele) {
    const Metrique_Piece metrique(piece);
    struct Evenement {
        double t;
        int hauteur;
        double poids; // > 0 starts, < 0 ends
    };
    std::vector<Evenement> ev;
    ev.reserve(piece.Notes.size() * 2);
    for (const auto& n : piece.Notes) {
        if (n.Fin <= n.Debut) continue;
        const double f =
            modele.Attaque[static_cast<std::size_t>(std::clamp(metrique.Niveau(n.Debut), 0, 4))];
        ev.push_back({n.Debut, n.Hauteur, f});
        ev.push_back({n.Fin, n.Hauteur, -f});
    }
    std::sort(ev.begin(), ev.end(), [](const Evenement& a, const Evenement& b) {
        return a.t < b.t || (a.t == b.t && a.poids < b.poids); // ends before starts
    });
    std::array<double, 12> actif{};
    std::array<int, 128> nombre{};
    std::array<int, 12> nombre_classe{};
    std::vector<Poids> cumul(places.size());
    Poids courant;
    double t = places.empty() ? 0 : places.front().Temps;
    std::size_t e = 0;
    // Advances the sweep to time u, adding what sounds in between.
    const auto avancer = [&](double u) {
        const double dt = u - t;
        if (dt <= 0) return;
        int basse = -1;
        for (int h = 0; h < 128; ++h)
            if (nombre[static_cast<std::size_t>(h)] > 0) {
                basse = h;
                break;
            }
        for (std::size_t k = 0; k < 12; ++k) {
            courant.Classe[k] += actif[k] * dt;
            courant.Total += actif[k] * dt;
            courant.Brut[k] += nombre_classe[k] * dt;
            courant.Total_Brut += nombre_classe[k] * dt;
        }
        if (basse >= 0) {
            courant.Basse[theory::Classe12(basse)] += dt;
            courant.Total_Basse += dt;
        }
        t = u;
    };
    for (std::size_t i = 0; i < places.size(); ++i) {
        const double u = places[i].Temps;
        while (e < ev.size() && ev[e].t <= u) {
            avancer(ev[e].t);
            const auto c = theory::Classe12(ev[e].hauteur);
            const auto h = static_cast<std::size_t>(ev[e].hauteur);
            actif[c] = std::max(0.0, actif[c] + ev[e].poids);
            const int d = ev[e].poids > 0 ? 1 : -1;
            nombre[h] = std::max(0, nombre[h] + d);
            nombre_classe[c] = std::max(0, nombre_classe[c] + d);
            ++e;
        }
        avancer(u);
        cumul[i] = courant;
    }
    return cumul;
}

// ---- Scoring a span -------------------------------------------------------------------------

// What a chord misses, counted beat by beat: a chord's notes must sound together, so that two
// chords in a row (C then E minor) do not make one seventh chord (C 7M) of their union. A place
// finer than a beat is judged with its whole beat, so that broken chords are chords.
// Cumulated like the weights: entry i holds the cost of each chord for the intervals before i.
std::vector<std::vector<float>>
Absences_Cumulees(const std::vector<Place>& places, const std::vector<Poids>& cumul,
                  const Modele& m, const std::array<Gabarit, Nombre_Genres>& gabarits) {
    const std::array<double, 4> absente = {m.Absente_Racine, m.Absente_Tierce, m.Absente_Quinte,
                                           m.Absente_Septieme};
    std::vector<std::vector<float>> r(places.size(), std::vector<float>(Nombre_Accords, 0.0f));
    std::vector<double> courant(Nombre_Accords, 0.0);
    std::size_t a = 0; // the beat's first place
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        if (places[i].Niveau <= 2) a = i;
        std::size_t b = i + 1;
        while (b + 1 < places.size() && places[b].Niveau > 2)
            ++b;
        Poids w = cumul[b];
        w.Ajouter(cumul[a], -1);
        const double part = w.Total > 0 ? (cumul[i + 1].Total - cumul[i].Total) / w.Total : 0;
        const double seuil = m.Seuil_Absente * w.Total;
        for (int racine = 0; racine < 12; ++racine)
            for (int k = 0; k < Nombre_Genres; ++k) {
                const auto& g = gabarits[static_cast<std::size_t>(k)];
                double manque = 0;
                const auto ton = [&](int demi_tons, double cout, double s) {
                    const double x = w.Classe[theory::Classe12(racine + demi_tons)];
                    if (x < s) manque += cout * (s - x) / m.Seuil_Absente;
                };
                ton(0, absente[0], seuil);
                for (std::size_t t = 0; t < 3; ++t)
                    if (g.Tons[t] >= 0)
                        ton(g.Tons[t], absente[t + 1], t == 2 ? m.Seuil_Septieme * w.Total : seuil);
                courant[static_cast<std::size_t>(racine * Nombre_Genres + k)] += manque * part;
            }
        for (int c = 0; c < Nombre_Accords; ++c)
            r[i + 1][static_cast<std::size_t>(c)] =
                static_cast<float>(courant[static_cast<std::size_t>(c)]);
    }
    return r;
}

// Every chord's score on one span's weights, into `scores` (Nombre_Accords of them).
void Scorer(const Poids& w, double duree, const std::vector<float>& absences_fin,
            const std::vector<float>& absences_debut, const Modele& m,
            const std::array<Gabarit, Nombre_Genres>& gabarits, std::vector<double>& scores) {
    for (int racine = 0; racine < 12; ++racine) {
        for (int k = 0; k < Nombre_Genres; ++k) {
            const auto& g = gabarits[static_cast<std::size_t>(k)];
            double dedans = 0, basse_dedans = 0;
            const auto ton = [&](int demi_tons) {
                const auto c = theory::Classe12(racine + demi_tons);
                dedans += w.Classe[c];
                basse_dedans += w.Basse[c];
            };
            ton(0);
            for (std::size_t t = 0; t < 3; ++t)
                if (g.Tons[t] >= 0) ton(g.Tons[t]);
            const auto c = static_cast<std::size_t>(racine * Nombre_Genres + k);
            const double manque = absences_fin[c] - absences_debut[c];
            const double basse_racine = w.Basse[theory::Classe12(racine)];
            scores[c] = dedans - m.Hors * (w.Total - dedans) - manque +
                        m.Basse_Racine * basse_racine -
                        m.Basse_Hors * (w.Total_Basse - basse_dedans) -
                        Genres[static_cast<std::size_t>(k)].Cout * duree;
        }
    }
}

// ---- The best run over the places ---------------------------------------------------------------

constexpr int Accords_Par_Mesure = 4;
constexpr int Comptes = Accords_Par_Mesure + 1; // chords started so far in the measure: 0..4

// A chord's score over a run of intervals is the sum of its scores on each (what a chord misses
// is counted beat by beat), so the best run of chords is a Viterbi over the intervals: the state
// is the chord sounding and how many chords the measure has started; a new chord pays the cost
// of its place and needs room in its measure, the same chord going on pays nothing.
//
// The chords of the intervals places[debut..fin), as (place index, chord) at each new chord.
std::vector<std::pair<std::size_t, int>>
Meilleure_Suite(const std::vector<Place>& places, const std::vector<Poids>& cumul,
                const std::vector<std::vector<float>>& absences, std::size_t debut, std::size_t fin,
                double unite, const Modele& m, const std::array<Gabarit, Nombre_Genres>& gabarits) {
    constexpr double Moins_Infini = -std::numeric_limits<double>::infinity();
    const std::size_t n = fin - debut;
    // Per interval, state (chord, count): the best score of a run ending there, and where it
    // came from: the chord and count before (the same chord when it goes on).
    struct Retour {
        std::int16_t Accord = -1;
        std::int8_t Compte = 0;
    };
    std::vector<Retour> retours(n * Nombre_Accords * Comptes);
    std::vector<double> score(Nombre_Accords * Comptes, Moins_Infini);
    std::vector<double> suivant(Nombre_Accords * Comptes);
    std::vector<double> scores(Nombre_Accords);
    Poids w;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = debut + i;
        w = cumul[j + 1];
        w.Ajouter(cumul[j], -1);
        Scorer(w, (places[j + 1].Temps - places[j].Temps) / unite, absences[j + 1], absences[j], m,
               gabarits, scores);
        const bool nouvelle_mesure = i == 0 || places[j].Mesure != places[j - 1].Mesure;
        const double changement = m.Changement[static_cast<std::size_t>(places[j].Niveau)];
        // The best state before this interval per count, and the best with another chord.
        struct Meilleurs {
            double s1 = Moins_Infini, s2 = Moins_Infini;
            int c1 = -1, c2 = -1;
        };
        std::array<Meilleurs, Comptes> meilleurs{};
        if (i > 0)
            for (int c = 0; c < Nombre_Accords; ++c)
                for (int k = 0; k < Comptes; ++k) {
                    const double x = score[static_cast<std::size_t>(c * Comptes + k)];
                    auto& b = meilleurs[static_cast<std::size_t>(k)];
                    if (x > b.s1)
                        b.s2 = b.s1, b.c2 = b.c1, b.s1 = x, b.c1 = c;
                    else if (x > b.s2)
                        b.s2 = x, b.c2 = c;
                }
        std::fill(suivant.begin(), suivant.end(), Moins_Infini);
        auto* retour = &retours[i * Nombre_Accords * Comptes];
        const auto garder = [&](int c, int k, double x, int c_avant, int k_avant) {
            const auto e = static_cast<std::size_t>(c * Comptes + k);
            if (x > suivant[e]) {
                suivant[e] = x;
                retour[e] = {static_cast<std::int16_t>(c_avant), static_cast<std::int8_t>(k_avant)};
            }
        };
        for (int c = 0; c < Nombre_Accords; ++c) {
            const double s = scores[static_cast<std::size_t>(c)];
            if (i == 0) {
                garder(c, 1, s, -1, 0);
                continue;
            }
            for (int k = 0; k < Comptes; ++k) {
                // The count at this interval's start: a new measure has started none.
                const int k_ici = nouvelle_mesure ? 0 : k;
                // The same chord going on.
                const double meme = score[static_cast<std::size_t>(c * Comptes + k)];
                if (meme > Moins_Infini) garder(c, k_ici, meme + s, c, k);
                // A new chord, when the measure has room.
                if (k_ici >= Accords_Par_Mesure) continue;
                const auto& b = meilleurs[static_cast<std::size_t>(k)];
                const int autre = b.c1 != c ? b.c1 : b.c2;
                const double avant = b.c1 != c ? b.s1 : b.s2;
                if (autre >= 0 && avant > Moins_Infini)
                    garder(c, k_ici + 1, avant - changement + s, autre, k);
            }
        }
        std::swap(score, suivant);
    }
    // Back from the best end.
    int c = -1, k = 0;
    double meilleur = Moins_Infini;
    for (int cc = 0; cc < Nombre_Accords; ++cc)
        for (int kk = 0; kk < Comptes; ++kk)
            if (score[static_cast<std::size_t>(cc * Comptes + kk)] > meilleur)
                meilleur = score[static_cast<std::size_t>(cc * Comptes + kk)], c = cc, k = kk;
    std::vector<std::pair<std::size_t, int>> suite;
    for (std::size_t i = n; i-- > 0 && c >= 0;) {
        const Retour r = retours[(i * Nombre_Accords + static_cast<std::size_t>(c)) * Comptes +
                                 static_cast<std::size_t>(k)];
        if (r.Accord != c) suite.emplace_back(debut + i, c);
        c = r.Accord;
        k = r.Compte;
    }
    std::reverse(suite.begin(), suite.end());
    return suite;
}

} // namespace

std::optional<Decoupe> Lire_Decoupe(std::string_view texte) {
    if (texte == "measure") return Decoupe::Mesure;
    if (texte == "half") return Decoupe::Demi_Mesure;
    if (texte == "beat") return Decoupe::Temps;
    if (texte == "auto") return Decoupe::Auto;
    return std::nullopt;
}

Metre_Grille Metre_Pour_Grille(int numerateur, int denominateur) {
    const std::string texte = std::to_string(numerateur) + "/" + std::to_string(denominateur);
    if (std::find(grid::Metriques.begin(), grid::Metriques.end(), texte) != grid::Metriques.end())
        return {texte, 2, true};
    if (numerateur <= 0 || denominateur <= 0) return {"4/4", 2, false};
    const double noire = denominateur / 4.0; // the file's beat units in one quarter note
    if (texte == "2/2") return {"4/4", 2, true};
    // Compound metres: their dotted beats become quarters.
    if (numerateur % 3 == 0 && numerateur >= 6 && denominateur >= 8) {
        const int battues = numerateur / 3;
        const double croches = 2.0 * noire / 3.0; // a dotted beat (3 units) is two grid eighths
        if (battues == 2) return {"6/8", 2.0 * noire / 2.0, false};
        if (battues == 3 || battues == 4 || battues == 5 || battues == 7)
            return {std::to_string(battues) + "/4", croches, false};
    }
    // Simple metres: their beats become quarters (3/2, 3/8), or eighths for 5, 6 and 7 of them
    // counted in the smaller unit (6/4, 7/16).
    if (numerateur == 2 || numerateur == 3 || numerateur == 4 || numerateur == 5 || numerateur == 7)
        return {std::to_string(numerateur) + "/4", 2.0 * noire, false};
    if (numerateur == 6) return {"6/8", noire, false};
    return {"4/4", 2, false};
}

std::vector<Accord_Trouve> Trouver_Accords(const Piece_Notes& piece, Decoupe decoupe) {
    std::vector<Accord_Trouve> r;
    if (piece.Notes.empty() || piece.Mesures.empty()) return r;
    const Modele m;
    static const auto gabarits = Gabarits();
    double fin = 0;
    for (const auto& n : piece.Notes)
        fin = std::max(fin, n.Fin);
    const std::vector<Place> places = Places(piece, decoupe, fin);
    if (places.size() < 2) return r;
    std::vector<Poids> cumul = Poids_Cumules(piece, places, m);
    // One beat of the usual texture weighs one.
    const auto& m0 = piece.Mesures.size() > 1 ? piece.Mesures[1] : piece.Mesures[0];
    const double unite = Cadre_Mesure(m0.Numerateur, m0.Denominateur).Temps;
    const double densite = cumul.back().Total / std::max(1e-9, fin - places.front().Temps) * unite;
    if (densite <= 0) return r;
    for (auto& p : cumul) {
        for (auto& x : p.Classe)
            x /= densite;
        p.Total /= densite;
        for (auto& x : p.Basse)
            x /= unite;
        p.Total_Basse /= unite;
    }

    const auto absences = Absences_Cumulees(places, cumul, m, gabarits);

    // Runs of about 32 measures, cut at a downbeat, keep the search's memory small whatever the
    // piece's length.
    std::vector<std::pair<std::size_t, int>> suite;
    std::size_t debut = 0;
    while (debut + 1 < places.size()) {
        std::size_t fin_run = places.size() - 1;
        for (std::size_t j = debut + 1; j < places.size() - 1; ++j)
            if (places[j].Niveau == 0 && places[j].Mesure >= places[debut].Mesure + 32) {
                fin_run = j;
                break;
            }
        const auto morceau =
            Meilleure_Suite(places, cumul, absences, debut, fin_run, unite, m, gabarits);
        for (const auto& x : morceau)
            if (suite.empty() || suite.back().second != x.second) suite.push_back(x);
        debut = fin_run;
    }

    for (std::size_t i = 0; i < suite.size(); ++i) {
        const auto [j, c] = suite[i];
        const std::size_t l = i + 1 < suite.size() ? suite[i + 1].first : places.size() - 1;
        Accord_Trouve a;
        a.Mesure = places[j].Mesure;
        a.Debut = places[j].Temps;
        a.Fin = places[l].Temps;
        a.Racine = c / Nombre_Genres;
        const auto& g = gabarits[static_cast<std::size_t>(c % Nombre_Genres)];
        for (int k = 0; k < 12; ++k)
            if ((g.Masque & (1u << k)) != 0)
                a.Notes |= static_cast<theory::Masque_Notes>(1u << theory::Classe12(a.Racine + k));
        Poids w = cumul[l];
        w.Ajouter(cumul[j], -1);
        double dedans = 0;
        for (int k = 0; k < 12; ++k)
            if ((a.Notes & (1u << k)) != 0) dedans += w.Brut[static_cast<std::size_t>(k)];
        a.Explique = w.Total_Brut > 0 ? dedans / w.Total_Brut : 1.0;
        r.push_back(std::move(a));
    }
    // A diminished seventh has four possible roots: the one a semitone under the next chord's
    // root, where it leads, else the lowest note's.
    for (std::size_t i = 0; i < r.size(); ++i) {
        auto& a = r[i];
        const std::string_view genre =
            Genres[static_cast<std::size_t>(suite[i].second % Nombre_Genres)].Chiffrage;
        if (genre == "7dim" && i + 1 < r.size())
            for (int k = 0; k < 4; ++k) {
                const int racine = static_cast<int>(theory::Classe12(a.Racine + 3 * k));
                if (theory::Classe12(racine + 1) == theory::Classe12(r[i + 1].Racine)) {
                    a.Racine = racine;
                    break;
                }
            }
        const auto lu = theory::Accord_Catalogue(
            a.Racine, a.Notes, false,
            gabarits[static_cast<std::size_t>(suite[i].second % Nombre_Genres)].Tons[0]);
        a.Accord = lu.Accord;
    }
    return r;
}

} // namespace quarnel::exchange
