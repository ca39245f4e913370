// Where the bars of a progression written by a sequence editor sound. A chord written on a line
// without a reference position has no time: the listening bar, the exports and the analysis skip
// it. So the editors give every line they write the position of its bar, counted on from the
// last reference position above the first written line, in the grammar of the grid's metre.
#pragma once

#include <string>
#include <string_view>

#include "grid/document.h"

namespace quarnel::editors {

// The measure a progression written from `ligne` starts on: the one after the measure of the
// nearest reference position above that line, 1 when there is none.
int Mesure_Depart_Sequence(const grid::Grille& grille, int ligne);

// The reference position of chord `rang` (0-based) of the `nombre` chords of a bar: a bar with
// one chord starts on its first beat; two chords fall on beats 1 and 3, three on 1, 3 and 4, four
// on 1 to 4, as the editors write them in their further position column. A metre too short for
// those beats spreads the chords evenly over its beats (and their halves in metres in quarters).
// "" for a measure the positions cannot hold (above 127).
std::string Position_Accord_Mesure(std::string_view metrique, int mesure, int rang, int nombre);

} // namespace quarnel::editors
