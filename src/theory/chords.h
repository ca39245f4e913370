// Chord symbols: a root, one blank and a suffix (`Chiffrage`); the major triad is the root alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel::theory {

// The 33 suffixes the chord column accepts, in their fixed index order.
extern const std::array<std::string_view, 33> Chiffrages_Valides;
// The same in lower case, with "maj" in place of the empty suffix (index 10).
extern const std::array<std::string_view, 33> Chiffrages_Valides_Minuscules;
// The 36 suffixes the chord entry accepts.
extern const std::array<std::string_view, 36> Chiffrages_Entree;

// A suffix with the semitones of tones 1, 2 and 3 above the root; tone 3 is -1 for a triad.
struct Intervalles_Accord {
    std::string_view chiffrage;
    std::array<std::int8_t, 3> tons;
};

// Every suffix that has notes: the 33 of Chiffrages_Valides, in their order, then "6", "m6" and
// "mb59#", which have notes but are not accepted by the chord column.
extern const std::array<Intervalles_Accord, 36> Intervalles_Chiffrages;

// The entry of Intervalles_Chiffrages for a suffix (compared exactly, blanks around it ignored);
// nullptr for a suffix that has no notes.
const Intervalles_Accord* Chercher_Chiffrage(std::string_view suffix);

// The root part of a chord text: characters before the first blank among the first 20; the first
// 19 characters when there is none. Tonique_Trim is the trimmed twin.
std::string Tonique(std::string_view accord);
std::string Tonique_Trim(std::string_view accord);
// The suffix part: characters after the first blank among the first 20; from position 21 on
// otherwise. Chiffrage_Trim is the trimmed twin.
std::string Chiffrage(std::string_view accord);
std::string Chiffrage_Trim(std::string_view accord);

// Lower-case name of tone k (0 root .. 3 added tone) of a chord, in the clef's spelling ("#"
// sharps, anything else flats); "" for tone 3 of a triad, for k outside 0..3, and for every k
// when the suffix or the root is unknown. The root may be any of the 17 spellings in either
// case; blanks around the root and the suffix are ignored; the suffix is compared exactly.
std::string Note_Accord(std::string_view root, std::string_view suffix, std::string_view clef,
                        int k);

// True when the trimmed suffix is empty or one of Chiffrages_Valides (case counts).
bool CTRL_ChiffrageAccord(std::string_view suffix);
// True when the trimmed note is one of the 12 upper-case sharp names.
bool CTRL_Note(std::string_view note);

// Size class of a chord text: "", "6", "7", "9", "11" or "13"; and its number 0..5.
std::string Taille_Accord(std::string_view accord);
int Numero_Taille_Accord(std::string_view accord);

// Number of "/" in a text, at most 3.
int Nb_Slash(std::string_view text);

// Label of each interval above the root, by semitones: the names of stacked notes, also shown
// on the instrument pictures.
inline constexpr std::array<std::string_view, 12> Etiquettes_Intervalles = {
    "T", "b9", "9", "m", "M", "4", "b5", "5", "5#", "6", "7", "7M"};

// Names the chord formed by three or four stacked lower-case sharp notes (first matching
// rotation): "C 7M", "C" for a major triad, "" when no rotation matches, when a note is unknown
// or when count is not 3 or 4. p4 is ignored for three notes. Flat or upper-case names are read
// too; the root is always answered in sharps.
std::string Nommer_Accord_Empile(std::string_view p1, std::string_view p2, std::string_view p3,
                                 std::string_view p4, int count);

} // namespace quarnel::theory
