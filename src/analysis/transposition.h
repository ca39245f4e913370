// Moving the keys, chords and scales of selected lines by a number of semitones.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "grid/document.h"
#include "grid/message.h"

namespace quarnel::analysis {

// The items of the transposition box, in list order.
inline constexpr std::array<std::string_view, 23> Items_Transposition = {"+11",
                                                                         "+10",
                                                                         "+9",
                                                                         "+8",
                                                                         "+7 - Dominante",
                                                                         "+6",
                                                                         "+5 - Sous Dominante",
                                                                         "+4",
                                                                         "+3",
                                                                         "+2",
                                                                         "+1",
                                                                         "+0 - -Tonique",
                                                                         "-1",
                                                                         "-2",
                                                                         "-3",
                                                                         "-4",
                                                                         "-5",
                                                                         "-6",
                                                                         "-7",
                                                                         "-8",
                                                                         "-9",
                                                                         "-10",
                                                                         "-11"};

// The shift of an item: its first blank-separated word read as a signed number ("+7 - Dominante"
// gives 7); 0 for anything that is not one.
int Decalage_Transposition(std::string_view item);

// The question asked before transposing; only "OK" goes on.
grid::Message Question_Transposition();

// A key, chord or scale text with its tonic (any of the 17 spellings, letter case free) moved by
// `decalage` (-11..+11) semitones, spelled in `clef`. Texts whose tonic is not a note name are
// returned unchanged; a text without a rest
// (a major triad) stays the root alone.
std::string Transposer_Texte(std::string_view texte, int decalage, std::string_view clef);

// Transposes the key, chord and scale cells of lines premiere..derniere, marks each changed line
// for the next analysis run and the document modified. The operation cannot be undone: the
// caller disables "Annuler" and runs the analysis. Answers whether any cell changed.
bool Transposer_Lignes(grid::Grille& grille, int premiere, int derniere, int decalage);

} // namespace quarnel::analysis
