// What the listening bar shows beside its voicing: the note colours, the colour stripe of the
// keys, the measure counter while playing, and the settings the bar hands back to the grid.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "midi/ecoute.h"

namespace quarnel::midi {

// `Couleurs_Notes`: the colour of a voicing note of pitch class k, and of the key stripe.
inline constexpr std::array<std::uint32_t, 16> Couleurs_Notes = {
    0xFF0000, 0xFFFF00, 0x0000FF, 0xFF00FF, 0xC00000, 0x00FFFF, 0xFF8000, 0x00FF00,
    0x404040, 0x808080, 0x800080, 0x000080, 0x808000, 0xE0E0E0, 0x804000, 0x008080};
// White text on c, d, e, g# a# and b; black on the others.
bool Texte_Blanc(int classe);

// The key stripe (row 2): consecutive columns with the same key share a colour index, which
// advances at each change of key and wraps from 15 to 0; -1 for a column without key.
std::vector<int> Bande_Tonalites(const Barre_Ecoute& barre);

// Seconds of a player position "mm:ss" (0 for anything else).
int Secondes_Position(std::string_view texte);

// The measure counter while playing: the measure of the start column's position, plus the
// whole measures played at the file's tempo, less the silent measure when the pre-roll or the
// metronome is on, and less the count-in's measures.
int Mesure_Affichee(const Barre_Ecoute& barre, int secondes);

// The same from the player's tick in the voicing file, which stays right when the tempo changes
// while playing: the start measure from the first chord on, one less before it.
int Mesure_Affichee_Tick(const Barre_Ecoute& barre, long tick);

// The bar hands its settings back to the grid as the user changes them: tessitura, octave,
// tempo, cursors, the accompaniment, and each line's voice flags.
void Ecrire_Reglages_Grille(const Barre_Ecoute& barre, grid::Grille& grille);

} // namespace quarnel::midi
