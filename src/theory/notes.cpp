/*
 * Maps note names to pitch classes and back, respells accidentals, and translates between letter
 * names and Latin names. Each reader takes the pitch class from Classe_Note; the exact-form
 * readers then also require the name, as written, to equal a table entry at that class. Writers
 * index a 48-entry table with the class plus an offset and rely on the four repetitions instead of
 * wrapping. A refused name gets a fixed answer: 0, 12, 48, "" or "Faux".
 */
#include "theory/notes.h"

#include <algorithm>
#include <initializer_list>

namespace quarnel::theory {

namespace {

// The pitch class of a name written exactly as in one of the tables given (first 12 entries);
// -1 otherwise. The one reader decides the pitch class, the tables the accepted forms.
int Classe_Exacte(std::string_view note, std::initializer_list<const Table_Notes*> tables) {
    // Classe_Note trims its input, but the exact comparison below does not, so " c" is refused
    // here.
    const int i = Classe_Note(note);
    if (i < 0) return -1;
    for (const Table_Notes* t : tables)
        if ((*t)[static_cast<std::size_t>(i)] == note) return i;
    return -1;
}

struct Latin {
    std::string_view lettre;
    std::string_view latin;
};

// Letter names in both cases, mapped to Latin names. Each Latin form ends in a blank, so appending
// the rest of a chord name gives "Do m7".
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

std::string Trim_Copy(std::string_view text) {
    return std::string(Trim(text));
}

int Valeur_Note(std::string_view note, std::string_view clef) {
    const int i = Classe_Exacte(note, {&Table_Minuscules(clef)});
    // 0 is both the value of "c" and the answer for any refused name, so the result cannot tell
    // them apart.
    return i >= 0 ? i : 0;
}

int Valeur_Note_Majuscule(std::string_view note) {
    const int i = Classe_Exacte(note, {&Dieses_Majuscules, &Bemols_Majuscules});
    return i >= 0 ? i : 0;
}

int Valeur_Note_Minuscule(std::string_view note) {
    const int i = Classe_Exacte(note, {&Dieses_Minuscules, &Bemols_Minuscules});
    return i >= 0 ? i : 0;
}

int Rang_Note(std::string_view clef, std::string_view note) {
    const int i = Classe_Exacte(Trim(note), {&Table_Minuscules(clef)});
    return i >= 0 ? i : 12;
}

int Position_Note(std::string_view note, std::string_view clef) {
    // Unlike Table_Minuscules, only "b" selects flats here; "#" and any other clef select sharps.
    const int i =
        Classe_Exacte(Trim(note), {clef == "b" ? &Bemols_Majuscules : &Dieses_Majuscules});
    return i >= 0 ? i : 48;
}

std::string Conversion_Alteration(std::string_view note, std::string_view clef) {
    std::string n = Minuscules(note);
    // Only a two-character name whose accidental is the opposite of the clef is respelled: "DB"
    // with "#" gives "c#". With a clef other than "#" or "b", or for an untrimmed " c#" (three
    // characters), the name is only lower-cased. A refused name such as "e#" comes back
    // lower-cased.
    if (n.size() == 2 && ((n[1] == '#' && clef == "b") || (n[1] == 'b' && clef == "#"))) {
        const int i = Classe_Note(n);
        if (i >= 0) return std::string(Table_Minuscules(clef)[static_cast<std::size_t>(i)]);
    }
    return n;
}

std::string Note_Majusc(std::string_view note) {
    std::string n(Trim(note));
    // For two characters only the letter is raised, so the flat sign stays "b". Any other length,
    // one-letter names included, is raised whole.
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
    // The class is at most 11 and n at most 36, so the index stays below 48. Example: "A", 5, "#"
    // gives 9 + 5 = 14, which is "d".
    if (n < 0 || n > 36) return {};
    const int i = Classe_Note(note);
    if (i < 0) return {};
    return std::string(Table_Minuscules(clef)[static_cast<std::size_t>(i + n)]);
}

int Intervalle(std::string_view a, std::string_view b) {
    const int ia = Classe_Note(a);
    const int ib = Classe_Note(b);
    if (ia < 0 || ib < 0) return -1;
    // The difference is taken modulo 12, so the answer always counts upward: "a" to "c" is 0 − 9 =
    // −9, which becomes 3.
    return static_cast<int>(Classe12(ib - ia));
}

int Numero_Midi(std::string_view note) {
    const int i = Classe_Exacte(note, {&Dieses_Minuscules});
    return i >= 0 ? 48 + i : 0;
}

std::string Translation(std::string_view text) {
    const auto blanc = text.find(' ');
    std::string_view note;
    std::string_view reste;
    // A blank within the first six characters splits the note from the rest, and both parts are
    // trimmed. A blank at position 0 leaves an empty note, which gives "".
    if (blanc != std::string_view::npos && blanc < 6) {
        note = Trim(text.substr(0, blanc));
        reste = Trim(text.substr(blanc + 1));
    } else {
        // Without such a blank, the first five characters are taken as the note. No table name is
        // longer than two characters, so this succeeds only when the whole text is a name: "C"
        // gives "Do ".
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
    // Upper-case letter names in either spelling pass unchanged. Nothing is trimmed, so "C " is
    // refused and gives "Faux".
    if (Classe_Exacte(text, {&Dieses_Majuscules, &Bemols_Majuscules}) >= 0)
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
    const int i = Classe_Note(racine);
    if (i < 0) return std::string(cell);
    // The upper-case table is used whatever the case of the cell: "db m7" with "#" gives "C# m7".
    // The text after the first blank is copied as it is.
    std::string r(Table_Majuscules(clef)[static_cast<std::size_t>(i)]);
    if (blanc != std::string_view::npos) {
        r += ' ';
        r += cell.substr(blanc + 1);
    }
    return r;
}

} // namespace quarnel::theory
