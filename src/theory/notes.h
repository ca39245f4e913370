// Note names, pitch classes and spellings.
//
// A note is its name; a pitch class is the index of that name in one of four fixed tables that
// hold their 12 names four times over, so that adding any interval up to 36 semitones to a first
// match stays inside the table. Lower-case names are for theory operations, upper-case names for
// display and typing. `clef` is the spelling choice: "#" for sharps, anything else for flats
// (Position_Note alone reads "b" as flats and anything else as sharps).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/blancs.h"

namespace quarnel::theory {

using Table_Notes = std::array<std::string_view, 48>;

namespace detail {
// The 12 names repeated four times, so that a first match plus up to 36 semitones stays inside.
constexpr Table_Notes Repeter(const std::array<std::string_view, 12>& douze) {
    Table_Notes t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = douze[i % 12];
    return t;
}
} // namespace detail

inline constexpr Table_Notes Dieses_Majuscules =
    detail::Repeter({"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
inline constexpr Table_Notes Bemols_Majuscules =
    detail::Repeter({"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"});
inline constexpr Table_Notes Dieses_Minuscules =
    detail::Repeter({"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"});
inline constexpr Table_Notes Bemols_Minuscules =
    detail::Repeter({"c", "db", "d", "eb", "e", "f", "gb", "g", "ab", "a", "bb", "b"});

// Surrounding blanks (spaces, tabs, line ends) removed.
constexpr std::string_view Trim(std::string_view text) {
    return base::Sans_Blancs(text);
}
std::string Trim_Copy(std::string_view text);

// THE reader of a note name, used by every layer: the pitch class 0..11 of one of the 17
// spellings C, C#, Db, D, D#, Eb, E, F, F#, Gb, G, G#, Ab, A, A#, Bb, B, surrounding blanks
// ignored; -1 for anything else (no Cb, E#, Fb, B#, no double accidental). Letter case is free,
// as every operation that reads a name lower-cases it first: "Db", "db" and "DB" are all D flat.
// The operations below that answer only for one case or one spelling (Valeur_Note, the two
// twins, Rang_Note, Position_Note, CTRL_Note) read the name here and then check its exact form.
constexpr int Classe_Note(std::string_view note) {
    note = Trim(note);
    if (note.empty() || note.size() > 2) return -1;
    const char l =
        note[0] >= 'A' && note[0] <= 'Z' ? static_cast<char>(note[0] - 'A' + 'a') : note[0];
    if (l < 'a' || l > 'g') return -1;
    constexpr std::array<int, 7> naturelles = {9, 11, 0, 2, 4, 5, 7}; // a..g
    const int base = naturelles[static_cast<std::size_t>(l - 'a')];
    if (note.size() == 1) return base;
    if (note[1] == '#') return (l == 'e' || l == 'b') ? -1 : base + 1;
    if (note[1] == 'b' || note[1] == 'B') return (l == 'c' || l == 'f') ? -1 : (base + 11) % 12;
    return -1;
}

// Any integer taken modulo 12, as an index into a 12-entry table.
constexpr std::size_t Classe12(int classe) {
    return static_cast<std::size_t>(((classe % 12) + 12) % 12);
}

// The lower-case table of a spelling: sharps for "#", flats otherwise.
constexpr const Table_Notes& Table_Minuscules(std::string_view clef) {
    return clef == "#" ? Dieses_Minuscules : Bemols_Minuscules;
}
constexpr const Table_Notes& Table_Majuscules(std::string_view clef) {
    return clef == "#" ? Dieses_Majuscules : Bemols_Majuscules;
}
// Name of a pitch class (any integer, taken modulo 12) in the spelling's lower-case table.
constexpr std::string_view Nom_Note(int classe, std::string_view clef) {
    return Table_Minuscules(clef)[Classe12(classe)];
}

// 0..11 for a lower-case name of the clef's own spelling (naturals in both); 0 otherwise.
int Valeur_Note(std::string_view note, std::string_view clef);
// 0..11 for an upper-case name in either spelling; 0 for anything else.
int Valeur_Note_Majuscule(std::string_view note);
// 0..11 for a lower-case name in either spelling; 0 for anything else.
int Valeur_Note_Minuscule(std::string_view note);

// Index of the trimmed lower-case note among the first 12 names of the clef's table; 12 if absent.
int Rang_Note(std::string_view clef, std::string_view note);
// First index of the trimmed upper-case note among all 48 entries (flats for "b", sharps
// otherwise); 48 if absent.
int Position_Note(std::string_view note, std::string_view clef);

// Lower-cases the note and respells a black key into the clef's spelling.
std::string Conversion_Alteration(std::string_view note, std::string_view clef);

// "db" -> "Db", "c" -> "C"; anything not two characters long is upper-cased whole.
std::string Note_Majusc(std::string_view note);
// "Db" -> "db": the first character lower-cased, the rest kept.
std::string Note_Minusc(std::string_view note);

// The note n semitones (0..36) above `note` (either case, either spelling), as a lower-case name
// of the clef's spelling; "" when the note is unknown or n is out of range.
std::string Transposer_Note(std::string_view note, int n, std::string_view clef);
// Semitones 0..11 from note a up to note b (either case, either spelling); -1 when one is unknown.
int Intervalle(std::string_view a, std::string_view b);

// MIDI note number 48..59 of a lower-case sharp name "c".."b"; 0 for any other text.
int Numero_Midi(std::string_view note);

// Latin form of a note name, or of a name followed by more text: "C m7" -> "Do m7", "d" -> "ré ".
// "" when the note part is not a known name.
std::string Translation(std::string_view text);

// Latin input ("Do", "Réb", "Sol#"...) or an upper-case letter name to an upper-case letter name;
// "Faux" for anything else.
std::string Conversion_Latine(std::string_view text);

// Re-spells the tonic/root of one grid cell (text before the first blank) into the clef's
// spelling, upper-case first letter, rest of the cell after one blank. Unknown roots and cells
// whose root has no accidental are returned unchanged.
std::string Uniformiser_Alterations(std::string_view cell, std::string_view clef);

} // namespace quarnel::theory
