// Sizes of the grid's tables and the per-line types that both the document and its undo record
// hold.
#pragma once

#include <array>
#include <string>

namespace quarnel::grid {

inline constexpr int Lignes_Max = 128;            // rows the tables hold
inline constexpr int Lignes_Insertion_Max = 126;  // insertion is refused at this many lines
inline constexpr int Lignes_Nouvelle_Grille = 48; // lines of a new grid
inline constexpr int Colonnes_Positions = 32;     // table columns; 0 unused, 1 the reference
inline constexpr int Colonne_Reference = 1;
inline constexpr int Voix_Voicing = 4;

// Per voice of a line's voicing: true when the voice sounds.
using Filtre_Voix = std::array<bool, Voix_Voicing>;

// A cell of the position table: [position column 0..31][line 0..127].
using Table_Positions_Grille = std::array<std::array<std::string, Lignes_Max>, Colonnes_Positions>;

// The position cells of one line, [position column 0..31].
using Positions_Ligne = std::array<std::string, Colonnes_Positions>;

} // namespace quarnel::grid
