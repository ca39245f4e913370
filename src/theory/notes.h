// Note names, pitch classes and spellings.
//
// A note is its name; a pitch class is the index of that name in one of four fixed tables that
// hold their 12 names four times over, so that adding any interval up to 36 semitones to a first
// match stays inside the table. Lower-case names are for theory operations, upper-case names for
// display and typing. `clef` is the spelling choice: "#" for sharps, anything else for flats
// (Position_Note alone reads "b" as flats and anything else as sharps).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quarnel::theory {

using Table_Notes = std::array<std::string_view, 48>;

extern const Table_Notes Dieses_Majuscules;
extern const Table_Notes Bemols_Majuscules;
extern const Table_Notes Dieses_Minuscules;
extern const Table_Notes Bemols_Minuscules;

// The lower-case table of a spelling: sharps for "#", flats otherwise.
const Table_Notes& Table_Minuscules(std::string_view clef);
const Table_Notes& Table_Majuscules(std::string_view clef);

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

// Shared text helpers: trimming of blanks, the text before and after the first blank.
std::string_view Trim(std::string_view text);
std::string Trim_Copy(std::string_view text);

} // namespace quarnel::theory
