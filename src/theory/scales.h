// The scale catalogue: codes and names, the notes each one stands for, name translations and
// scale recognition.
//
// A scale is written like a key: tonic, one blank, scale code or name ("D Dorien", "C Blues",
// "A Pentatonique mineur"). The code or name is everything after the first blank.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "theory/modes.h"

namespace quarnel::theory {

// One code or name of the catalogue and its notes as semitones above the tonic, ascending.
// Nombre_Notes is 5 to 8, or 0 for the names known without notes ("MinMeLy", "Pmaj", "Blues2").
struct Gamme {
    std::string_view Nom;
    std::uint8_t Nombre_Notes;
    std::array<std::uint8_t, 8> Demi_Tons;
};

// Every code and name known to the scale notes, each with its own row (synonyms repeat the row).
extern const std::array<Gamme, 65> Catalogue_Gammes;

// The 32 codes and names the scale column of the grid accepts when typed.
extern const std::array<std::string_view, 32> Gammes_Valides;

// True when the trimmed text is one of Gammes_Valides (exact, case counts).
bool CTRL_Gamme(std::string_view code);

// The catalogue row of a code or name (exact, surrounding blanks ignored); nullptr when unknown.
const Gamme* Chercher_Gamme(std::string_view nom);

// Notes of a scale text into `notes_gamme` (lower-case, clef's spelling: "#" sharps, anything
// else flats), in ascending order from the tonic; the entries no note fills are emptied.
// An empty text or one starting with "-" leaves `notes_gamme` untouched. An unknown tonic or
// code, and the codes known without notes, leave all eight entries empty. The tonic may be
// written in either case and either spelling.
void Det_Notes_Gammes(std::string_view scale, std::array<std::string, 8>& notes_gamme,
                      std::string_view clef = "#");
// The same, as a fresh value.
std::array<std::string, 8> Notes_Gamme(std::string_view scale, std::string_view clef = "#");

// ---- Name translations (the tonic is kept in front, one blank between) ---------------------

// Code to display name: "E Alter" -> "E Altéré". Any other text comes back trimmed, unchanged.
std::string Trad_GamNomMin_GamNomMax(std::string_view scale);

// Display name, French or English, to code: "C Minor harmonic" -> "C MinH",
// "C Aéolien b5" -> "C Eolb5". Any other name gives "".
std::string Trad_GamNomMax_GamNomMin(std::string_view scale);

// Long list name to code: "D Tzigane Mineure" -> "D TziganeMin". Any other name gives the tonic
// followed by one blank and no code ("D ").
std::string Det_Chiff_Gammes(std::string_view scale);

// (Trad_Nom_Gam, family code to long name, is declared in theory/modes.h.)

// ---- Recognition ---------------------------------------------------------------------------

// Names the scale formed by a tonic and the notes that follow it in ascending order (lower-case
// names, `count` notes in all, the tonic included). Answers tonic (upper-case first letter, in
// the clef's spelling), one blank and a name, or "Non trouvé":
//   5 notes: "Pentatonique Majeur" (2 4 7 9 above the tonic), else "Pentatonique Mineur"
//            (3 5 7 10);
//   6 notes: "Pentatonique Mineur Blues" (3 5 6 7 10: the minor pentatonic with its flat fifth);
//   7 notes: the first of "Maj", "MinH", "MinM", "MajH" whose degrees all match.
// Any other count, or fewer notes than the count asks for, gives "Non trouvé".
std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::span<const std::string> notes);
std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::span<const std::string_view> notes);
std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::initializer_list<std::string_view> notes);

} // namespace quarnel::theory
