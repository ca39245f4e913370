#include "theory/notes.h"

#include <algorithm>
#include <utility>

namespace quarnel::theory {

namespace {

// The 12 names repeated four times, so that a first match plus up to 36 semitones stays inside.
constexpr Table_Notes Repeter(const std::array<std::string_view, 12>& douze) {
    Table_Notes t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = douze[i % 12];
    return t;
}

constexpr std::array<std::string_view, 12> Dieses_Maj12 = {"C",  "C#", "D",  "D#", "E",  "F",
                                                           "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<std::string_view, 12> Bemols_Maj12 = {"C",  "Db", "D",  "Eb", "E",  "F",
                                                           "Gb", "G",  "Ab", "A",  "Bb", "B"};
constexpr std::array<std::string_view, 12> Dieses_Min12 = {"c",  "c#", "d",  "d#", "e",  "f",
                                                           "f#", "g",  "g#", "a",  "a#", "b"};
constexpr std::array<std::string_view, 12> Bemols_Min12 = {"c",  "db", "d",  "eb", "e",  "f",
                                                           "gb", "g",  "ab", "a",  "bb", "b"};

bool Est_Diese(std::string_view clef) {
    return clef == "#";
}

// First index 0..11 of `note` among 12 names; -1 when absent.
int Index12(const std::array<std::string_view, 12>& douze, std::string_view note) {
    for (int i = 0; i < 12; ++i)
        if (douze[i] == note) return i;
    return -1;
}

// Pitch class of a name in either spelling, for one case; -1 when unknown.
int Classe(std::string_view note, const std::array<std::string_view, 12>& dieses,
           const std::array<std::string_view, 12>& bemols) {
    int i = Index12(dieses, note);
    return i >= 0 ? i : Index12(bemols, note);
}

int Classe_Toute_Casse(std::string_view note) {
    int i = Classe(note, Dieses_Min12, Bemols_Min12);
    return i >= 0 ? i : Classe(note, Dieses_Maj12, Bemols_Maj12);
}

struct Latin {
    std::string_view lettre;
    std::string_view latin;
};

constexpr std::array<Latin, 34> Table_Latine = {{
    {"c", "do "},   {"C", "Do "},   {"c#", "do# "},  {"C#", "Do# "},  {"db", "réb "},
    {"Db", "Réb "}, {"d", "ré "},   {"D", "Ré "},    {"d#", "ré# "},  {"D#", "Ré# "},
    {"eb", "mib "}, {"Eb", "Mib "}, {"e", "mi "},    {"E", "Mi "},    {"f", "fa "},
    {"F", "Fa "},   {"f#", "fa# "}, {"F#", "Fa# "},  {"gb", "solb "}, {"Gb", "Solb "},
    {"g", "sol "},  {"G", "Sol "},  {"g#", "sol# "}, {"G#", "Sol# "}, {"ab", "lab "},
    {"Ab", "Lab "}, {"a", "la "},   {"A", "La "},    {"a#", "la# "},  {"A#", "La# "},
    {"bb", "sib "}, {"Bb", "Sib "}, {"b", "si "},    {"B", "Si "},
}};

struct Entree_Latine {
    std::string_view tape;
    std::string_view lettre;
};

// "Sol#" and "Lab" give the flat name "Ab"; the other accidentals give sharp names.
constexpr std::array<Entree_Latine, 20> Entrees_Latines = {{
    {"Do", "C"},   {"Do#", "C#"}, {"Réb", "C#"},  {"Reb", "C#"}, {"Ré", "D"},
    {"Re", "D"},   {"Ré#", "D#"}, {"Re#", "D#"},  {"Mib", "D#"}, {"Mi", "E"},
    {"Fa", "F"},   {"Fa#", "F#"}, {"Solb", "F#"}, {"Sol", "G"},  {"Sol#", "Ab"},
    {"Lab", "Ab"}, {"La", "A"},   {"La#", "A#"},  {"Sib", "A#"}, {"Si", "B"},
}};

char Min(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char Maj(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Minuscules(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), Min);
    return r;
}

} // namespace

const Table_Notes Dieses_Majuscules = Repeter(Dieses_Maj12);
const Table_Notes Bemols_Majuscules = Repeter(Bemols_Maj12);
const Table_Notes Dieses_Minuscules = Repeter(Dieses_Min12);
const Table_Notes Bemols_Minuscules = Repeter(Bemols_Min12);

const Table_Notes& Table_Minuscules(std::string_view clef) {
    return Est_Diese(clef) ? Dieses_Minuscules : Bemols_Minuscules;
}

const Table_Notes& Table_Majuscules(std::string_view clef) {
    return Est_Diese(clef) ? Dieses_Majuscules : Bemols_Majuscules;
}

std::string_view Trim(std::string_view text) {
    const auto debut = text.find_first_not_of(" \t\r\n");
    if (debut == std::string_view::npos) return {};
    const auto fin = text.find_last_not_of(" \t\r\n");
    return text.substr(debut, fin - debut + 1);
}

std::string Trim_Copy(std::string_view text) {
    return std::string(Trim(text));
}

int Valeur_Note(std::string_view note, std::string_view clef) {
    const int i = Index12(Est_Diese(clef) ? Dieses_Min12 : Bemols_Min12, note);
    return i >= 0 ? i : 0;
}

int Valeur_Note_Majuscule(std::string_view note) {
    const int i = Classe(note, Dieses_Maj12, Bemols_Maj12);
    return i >= 0 ? i : 0;
}

int Valeur_Note_Minuscule(std::string_view note) {
    const int i = Classe(note, Dieses_Min12, Bemols_Min12);
    return i >= 0 ? i : 0;
}

int Rang_Note(std::string_view clef, std::string_view note) {
    const int i = Index12(Est_Diese(clef) ? Dieses_Min12 : Bemols_Min12, Trim(note));
    return i >= 0 ? i : 12;
}

int Position_Note(std::string_view note, std::string_view clef) {
    const int i = Index12(clef == "b" ? Bemols_Maj12 : Dieses_Maj12, Trim(note));
    return i >= 0 ? i : 48;
}

std::string Conversion_Alteration(std::string_view note, std::string_view clef) {
    std::string n = Minuscules(note);
    if (n.size() == 2) {
        if (n[1] == '#' && clef == "b") {
            const int i = Index12(Dieses_Min12, n);
            if (i >= 0) return std::string(Bemols_Min12[i]);
        } else if (n[1] == 'b' && clef == "#") {
            const int i = Index12(Bemols_Min12, n);
            if (i >= 0) return std::string(Dieses_Min12[i]);
        }
    }
    return n;
}

std::string Note_Majusc(std::string_view note) {
    std::string n(Trim(note));
    if (n.size() == 2) {
        n[0] = Maj(n[0]);
        return n;
    }
    std::transform(n.begin(), n.end(), n.begin(), Maj);
    return n;
}

std::string Note_Minusc(std::string_view note) {
    std::string n(note);
    if (!n.empty()) n[0] = Min(n[0]);
    return n;
}

std::string Transposer_Note(std::string_view note, int n, std::string_view clef) {
    if (n < 0 || n > 36) return {};
    const int i = Classe_Toute_Casse(note);
    if (i < 0) return {};
    return std::string(Table_Minuscules(clef)[static_cast<std::size_t>(i + n)]);
}

int Intervalle(std::string_view a, std::string_view b) {
    const int ia = Classe_Toute_Casse(a);
    const int ib = Classe_Toute_Casse(b);
    if (ia < 0 || ib < 0) return -1;
    // Walk forward from a's first match to the next occurrence of b.
    for (int k = 0; k < 12; ++k)
        if (Dieses_Minuscules[static_cast<std::size_t>(ia + k)] == Dieses_Min12[ib]) return k;
    return -1;
}

int Numero_Midi(std::string_view note) {
    const int i = Index12(Dieses_Min12, note);
    return i >= 0 ? 48 + i : 0;
}

std::string Translation(std::string_view text) {
    const auto blanc = text.find(' ');
    std::string_view note;
    std::string_view reste;
    if (blanc != std::string_view::npos && blanc < 6) {
        note = Trim(text.substr(0, blanc));
        reste = Trim(text.substr(blanc + 1));
    } else {
        note = text.substr(0, std::min<std::size_t>(5, text.size()));
        reste = text.size() > 5 ? Trim(text.substr(5)) : std::string_view{};
    }
    for (const auto& l : Table_Latine) {
        if (l.lettre == note) {
            std::string r(l.latin);
            r += reste;
            return r;
        }
    }
    return {};
}

std::string Conversion_Latine(std::string_view text) {
    if (Index12(Dieses_Maj12, text) >= 0 || Index12(Bemols_Maj12, text) >= 0)
        return std::string(text);
    for (const auto& e : Entrees_Latines)
        if (e.tape == text) return std::string(e.lettre);
    return "Faux";
}

std::string Uniformiser_Alterations(std::string_view cell, std::string_view clef) {
    const auto blanc = cell.find(' ');
    const std::string_view racine = cell.substr(0, blanc);
    if (racine.size() != 2) return std::string(cell);
    const char alteration = racine[1];
    const bool a_changer = (alteration == '#' && clef == "b") || (alteration == 'b' && clef == "#");
    if (!a_changer) return std::string(cell);
    const int i = Classe(Minuscules(racine), Dieses_Min12, Bemols_Min12);
    if (i < 0) return std::string(cell);
    std::string r(Table_Majuscules(clef)[static_cast<std::size_t>(i)]);
    if (blanc != std::string_view::npos) {
        r += ' ';
        r += cell.substr(blanc + 1);
    }
    return r;
}

} // namespace quarnel::theory
