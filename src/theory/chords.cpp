/*
 * Chord suffixes and the queries built on them. A suffix maps through the interval table to up to
 * three semitone offsets above the root, and a per-length index narrows each lookup. Chord texts
 * split into root and suffix at the first space inside a 20-character root field. Naming runs the
 * other way: stacked notes become interval labels, which are matched against pattern tables worked
 * out at compile time for every three- and four-note interval sequence.
 */
#include "theory/chords.h"

#include "theory/notes.h"

#include <algorithm>

namespace quarnel::theory {

namespace {

// Note_Accord returns an empty string for tone 3 of such a chord.
constexpr std::int8_t Sans = -1; // no tone 3: a three-note chord

// Each entry holds the offsets of tones 1 to 3 above the root, with extensions folded into the
// octave: a ninth is 2 and an eleventh is 5. The first 33 entries are the valid suffixes, in this
// order.
constexpr std::array<Intervalles_Accord, 36> Table_Intervalles = {{
    {"7M", {4, 7, 11}},
    {"m7", {3, 7, 10}},
    {"7", {4, 7, 10}},
    {"m7b5", {3, 6, 10}},
    {"m7M", {3, 7, 11}},
    {"7M5#", {4, 8, 11}},
    {"7dim", {3, 6, 9}},
    {"m9", {3, 7, 2}},
    {"9", {4, 7, 2}},
    {"m", {3, 7, Sans}},
    {"", {4, 7, Sans}},
    {"5#", {4, 8, Sans}},
    {"mb5", {3, 6, Sans}},
    {"11", {4, 7, 5}},
    {"m11", {3, 7, 5}},
    {"sus4", {5, 7, Sans}},
    {"7sus4", {5, 7, 10}},
    {"b9", {4, 7, 1}},
    {"mb9", {3, 7, 1}},
    {"mb5b9", {3, 6, 1}},
    {"5#9", {4, 8, 2}},
    {"9#", {4, 7, 3}},
    {"mb59", {3, 6, 2}},
    {"5#9#", {4, 8, 3}},
    {"11#", {4, 7, 6}},
    {"mb511", {3, 6, 5}},
    {"5#11", {4, 8, 5}},
    {"m11#", {3, 7, 6}},
    {"mb5b11", {3, 6, 4}},
    {"5#11#", {4, 8, 6}},
    {"mb11", {3, 7, 4}},
    {"m5#", {3, 8, Sans}},
    {"b11", {4, 7, 4}},
    // Notes without a place in the chord column.
    {"6", {4, 7, 9}},
    {"m6", {3, 7, 9}},
    {"mb59#", {3, 6, 3}},
}};

// Chiffrages_Valides is the head of the interval table, so the two can never disagree.
constexpr std::array<std::string_view, 33> Suffixes_Valides() {
    std::array<std::string_view, 33> suffixes{};
    // The first 33 suffixes are copied, which leaves out "6", "m6" and "mb59#".
    for (std::size_t i = 0; i < suffixes.size(); ++i)
        suffixes[i] = Table_Intervalles[i].chiffrage;
    return suffixes;
}

// This pins the table's order: the major triad's empty suffix must sit at index 10 and "b11" last.
static_assert(Suffixes_Valides()[10].empty() && Suffixes_Valides()[32] == "b11");

} // namespace

const std::array<Intervalles_Accord, 36> Intervalles_Chiffrages = Table_Intervalles;

const std::array<std::string_view, 33> Chiffrages_Valides = Suffixes_Valides();

// These match Chiffrages_Valides index by index: "7M" becomes "7m", and the empty suffix becomes
// "maj".
const std::array<std::string_view, 33> Chiffrages_Valides_Minuscules = {
    "7m",   "m7",   "7",   "m7b5",  "m7m",  "7m5#",  "7dim",   "m9",    "9",     "m",   "maj",
    "5#",   "mb5",  "11",  "m11",   "sus4", "7sus4", "b9",     "mb9",   "mb5b9", "5#9", "9#",
    "mb59", "5#9#", "11#", "mb511", "5#11", "m11#",  "mb5b11", "5#11#", "mb11",  "m5#", "b11"};

// "b5", "13" and "m13" are not in the interval table, so Chercher_Chiffrage finds nothing for
// them.
const std::array<std::string_view, 36> Chiffrages_Entree = {
    "",   "m",     "7M",  "m7",  "6",     "mb5",   "m7b5", "m6",     "7dim",  "b5",   "m7M", "7M5#",
    "5#", "11",    "m11", "11#", "mb511", "5#11",  "m11#", "mb5b11", "5#11#", "mb11", "b11", "sus4",
    "7",  "7sus4", "9",   "mb9", "m9",    "mb5b9", "5#9",  "b9",     "9#",    "mb59", "13",  "m13"};

namespace {

constexpr std::size_t Longueur_Max_Chiffrage = 6;

// Indexes into the interval table grouped by suffix length, so that a lookup compares a few
// candidates of the right length only.
struct Index_Longueurs {
    // The suffixes of length L sit at indexes[debut[L]] up to indexes[debut[L + 1]].
    std::array<std::uint8_t, Longueur_Max_Chiffrage + 2> debut{};
    std::array<std::uint8_t, 36> indexes{};
};

// Each length group keeps table order. The empty suffix alone has length 0, so debut[0] is 0,
// debut[1] is 1 and indexes[0] is 10.
constexpr Index_Longueurs Par_Longueur = [] {
    Index_Longueurs t{};
    std::size_t n = 0;
    for (std::size_t longueur = 0; longueur <= Longueur_Max_Chiffrage; ++longueur) {
        t.debut[longueur] = static_cast<std::uint8_t>(n);
        for (std::size_t i = 0; i < Table_Intervalles.size(); ++i)
            if (Table_Intervalles[i].chiffrage.size() == longueur)
                t.indexes[n++] = static_cast<std::uint8_t>(i);
    }
    t.debut[Longueur_Max_Chiffrage + 1] = static_cast<std::uint8_t>(n);
    return t;
}();
// This fails if any suffix were longer than Longueur_Max_Chiffrage.
static_assert(Par_Longueur.debut.back() == Table_Intervalles.size(),
              "every suffix fits the length index");

} // namespace

// The suffix is trimmed, and only the candidates of its length are compared. "7M" checks only the
// two-character suffixes. The pointer returned refers to the static table.
const Intervalles_Accord* Chercher_Chiffrage(std::string_view suffix) {
    suffix = Trim(suffix);
    if (suffix.size() > Longueur_Max_Chiffrage) return nullptr;
    const std::size_t fin = Par_Longueur.debut[suffix.size() + 1];
    for (std::size_t j = Par_Longueur.debut[suffix.size()]; j < fin; ++j) {
        const Intervalles_Accord& entree = Intervalles_Chiffrages[Par_Longueur.indexes[j]];
        if (entree.chiffrage == suffix) return &entree;
    }
    return nullptr;
}

namespace {

constexpr std::size_t Zone_Tonique = 20;

bool Est_Blanc(char c) {
    return c == ' ';
}

} // namespace

// The root runs up to the first space within the first 20 characters. "C# m7" gives "C#". With no
// space there, the first 19 characters are returned.
std::string Tonique(std::string_view accord) {
    const std::string_view zone = accord.substr(0, std::min(accord.size(), Zone_Tonique));
    const auto blanc = std::find_if(zone.begin(), zone.end(), Est_Blanc);
    if (blanc != zone.end()) return std::string(zone.begin(), blanc);
    return std::string(accord.substr(0, std::min(accord.size(), Zone_Tonique - 1)));
}

std::string Tonique_Trim(std::string_view accord) {
    return Trim_Copy(Tonique(accord));
}

// The suffix is everything after that first space, not trimmed: "C# m7" gives "m7". With no space,
// texts of up to 20 characters have no suffix.
std::string Chiffrage(std::string_view accord) {
    const std::string_view zone = accord.substr(0, std::min(accord.size(), Zone_Tonique));
    const auto blanc = zone.find(' ');
    if (blanc != std::string_view::npos) return std::string(accord.substr(blanc + 1));
    if (accord.size() <= Zone_Tonique) return {};
    return std::string(accord.substr(Zone_Tonique));
}

std::string Chiffrage_Trim(std::string_view accord) {
    return Trim_Copy(Chiffrage(accord));
}

std::string Note_Accord(std::string_view root, std::string_view suffix, std::string_view clef,
                        int k) {
    // k is 0 for the root and 1 to 3 for the table's tones. An unknown suffix, an unknown root or
    // an absent tone gives an empty string.
    if (k < 0 || k > 3) return {};
    const Intervalles_Accord* type = Chercher_Chiffrage(suffix);
    if (type == nullptr) return {};
    const int i = Classe_Note(root);
    if (i < 0) return {};
    const int intervalle = k == 0 ? 0 : type->tons[static_cast<std::size_t>(k - 1)];
    if (intervalle < 0) return {};
    // Root class plus offset can exceed 11, for example class 9 with "m7" and k 3 gives 19. The
    // note table is read past the octave without wrapping.
    return std::string(Table_Minuscules(clef)[static_cast<std::size_t>(i + intervalle)]);
}

bool CTRL_ChiffrageAccord(std::string_view suffix) {
    suffix = Trim(suffix);
    // Only the 33 valid suffixes pass, so "6", "m6" and "13" are refused.
    return suffix.empty() || std::find(Chiffrages_Valides.begin(), Chiffrages_Valides.end(),
                                       suffix) != Chiffrages_Valides.end();
}

bool CTRL_Note(std::string_view note) {
    note = Trim(note);
    // Only the first 24 names of the table are accepted, after trimming.
    return std::find(Dieses_Majuscules.begin(), Dieses_Majuscules.begin() + 24, note) !=
           Dieses_Majuscules.begin() + 24;
}

namespace {

// The size class as a number 0..5 ("", "6", "7", "9", "11", "13"): the first of the four
// significant digits, scanning from the left, decides.
int Classe_Taille(std::string_view accord) {
    for (std::size_t i = 0; i < accord.size(); ++i) {
        switch (accord[i]) {
        case '6':
            return 1;
        case '7':
            return 2;
        case '9':
            return 3;
        case '1':
            // A '1' names an eleventh only when another '1' follows it: "mb11" gives 4 and "13"
            // gives 5. "mb5b9" gives 3, because '5' does not count.
            return (i + 1 < accord.size() && accord[i + 1] == '1') ? 4 : 5;
        default:
            break;
        }
    }
    return 0;
}

constexpr std::array<std::string_view, 6> Noms_Tailles = {"", "6", "7", "9", "11", "13"};

} // namespace

std::string Taille_Accord(std::string_view accord) {
    return std::string(Noms_Tailles[static_cast<std::size_t>(Classe_Taille(accord))]);
}

int Numero_Taille_Accord(std::string_view accord) {
    return Classe_Taille(accord);
}

int Nb_Slash(std::string_view text) {
    const auto n = std::count(text.begin(), text.end(), '/');
    // The count is capped at 3.
    return static_cast<int>(std::min<std::ptrdiff_t>(n, 3));
}

namespace {

struct Motif_Accord {
    std::string_view motif;
    std::string_view chiffrage;
};

// Patterns of the non-root labels, in stacking order, and the suffix each one names.
constexpr std::array<Motif_Accord, 45> Motifs_Accords = {{
    {"M5", ""},         {"m5", "m"},       {"mb5", "mb5"},     {"M5#", "5#"},    {"M57M", "7M"},
    {"m57M", "m7M"},    {"m57", "m7"},     {"M5#7M", "7M5#"},  {"mb57", "m7b5"}, {"M57", "7"},
    {"45", "sus4"},     {"457", "7sus4"},  {"mb56", "7dim"},   {"9M5", "9"},     {"M59", "9"},
    {"9m5", "m9"},      {"m59", "m9"},     {"b9m5", "mb9"},    {"m5b9", "mb9"},  {"b9mb5", "mb5b9"},
    {"mb5b9", "mb5b9"}, {"9M5#", "5#9"},   {"M5#9", "5#9"},    {"mM5", "9#"},    {"M5m", "9#"},
    {"b9M5", "b9"},     {"M5b9", "b9"},    {"M45", "11"},      {"M54", "11"},    {"m45", "m11"},
    {"m54", "m11"},     {"Mb55", "11#"},   {"M5b5", "11#"},    {"mb55", "m11#"}, {"m5b5", "m11#"},
    {"M45#", "5#11"},   {"m4b5", "mb511"}, {"mb54", "mb511"},  {"Mb5", "b5"},    {"Mb57", "b57"},
    {"Mb5b9", "b5b9"},  {"Mb54", "b511"},  {"mMb5", "mb5b11"},
}};

// The pattern index matched by a sequence of intervals (in semitones above the root, two for
// three notes, three for four notes), or -1: the labels concatenated and looked up as written.
constexpr int Motif_Des_Ecarts(const int* ecarts, std::size_t nombre) {
    char motif[6] = {};
    std::size_t longueur = 0;
    for (std::size_t j = 0; j < nombre; ++j)
        for (const char c : Etiquettes_Intervalles[static_cast<std::size_t>(ecarts[j])])
            motif[longueur++] = c;
    // The patterns are searched in order, and the first exact match wins.
    const std::string_view cle(motif, longueur);
    for (std::size_t m = 0; m < Motifs_Accords.size(); ++m)
        if (Motifs_Accords[m].motif == cle) return static_cast<int>(m);
    return -1;
}

// The patterns of every interval sequence, worked out once: [e1 * 12 + e2] for three notes and
// [(e1 * 12 + e2) * 12 + e3] for four.
constexpr std::array<std::int8_t, 144> Motifs_Trois = [] {
    std::array<std::int8_t, 144> t{};
    // -1 marks an interval pair that no pattern matches; 45 patterns fit in int8.
    for (int i = 0; i < 144; ++i) {
        const int ecarts[2] = {i / 12, i % 12};
        t[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(Motif_Des_Ecarts(ecarts, 2));
    }
    return t;
}();

constexpr std::array<std::int8_t, 1728> Motifs_Quatre = [] {
    std::array<std::int8_t, 1728> t{};
    for (int i = 0; i < 1728; ++i) {
        const int ecarts[3] = {i / 144, (i / 12) % 12, i % 12};
        t[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(Motif_Des_Ecarts(ecarts, 3));
    }
    return t;
}();

// Intervals 4, 7 and 11 give key 576 + 84 + 11 = 671, which maps to pattern 4.
static_assert(Motifs_Quatre[4 * 144 + 7 * 12 + 11] == 4, "\"M57M\" names 7M");
static_assert(Motifs_Trois[4 * 12 + 7] == 0, "\"M5\" names the major triad");

} // namespace

std::string Nommer_Accord_Empile(std::string_view p1, std::string_view p2, std::string_view p3,
                                 std::string_view p4, int count) {
    // Any other count, or any unknown note, gives an empty name.
    if (count != 3 && count != 4) return {};
    const std::size_t n = static_cast<std::size_t>(count);
    std::array<int, 4> classes{};
    const std::array<std::string_view, 4> notes = {p1, p2, p3, p4};
    for (std::size_t i = 0; i < n; ++i) {
        classes[i] = Classe_Note(notes[i]);
        if (classes[i] < 0) return {};
    }
    // Each note in turn is tried as the root, with the others taken cyclically after it. The first
    // match wins, so the order of the arguments decides between readings.
    for (std::size_t r = 0; r < n; ++r) {
        const int racine = classes[r];
        int cle = 0;
        for (std::size_t j = 1; j < n; ++j) {
            // Walking the table up from the root: the next occurrence of the note.
            const int note = classes[(r + j) % n];
            // The offset is measured upward from the root: a root of class 9 and a note of class 2
            // give 2 + 12 - 9 = 5.
            cle = cle * 12 + (note >= racine ? note - racine : note + 12 - racine);
        }
        const int m = n == 3 ? Motifs_Trois[static_cast<std::size_t>(cle)]
                             : Motifs_Quatre[static_cast<std::size_t>(cle)];
        if (m < 0) continue;
        std::string nom(Dieses_Majuscules[static_cast<std::size_t>(racine)]);
        const std::string_view chiffrage = Motifs_Accords[static_cast<std::size_t>(m)].chiffrage;
        // A major triad has an empty suffix, so its name is the root alone, with no trailing
        // space.
        if (!chiffrage.empty()) {
            nom += ' ';
            nom += chiffrage;
        }
        return nom;
    }
    return {};
}

} // namespace quarnel::theory
