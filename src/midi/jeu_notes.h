// The short files that sound notes picked on the instrument picture: one key or fret, the
// line's chord, or its scale. The picture names its pitches with their octave ("C#4", middle C
// being C4); they become MIDI numbers here, where every MIDI number of the program lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/ecoute.h"
#include "midi/midi_file_writer.h"

namespace quarnel::midi {

// "C4" -> 60, "C#4" and "Db4" -> 61, "A0" -> 21; -1 for a text that is not a note name followed
// by an octave, or a pitch outside 0..127.
int Numero_Midi_Hauteur(std::string_view hauteur);

// How the notes sound: all together (a chord, or one key), or one after another (a scale).
enum class Jeu_Notes { Ensemble, Successif };

inline constexpr int Duree_Note_Seule = 768; // one key or fret: half a measure of 4/4

// One track on the settings' channel with their program and volume, at 120 bpm: the notes held
// together (one note for `Duree_Note_Seule`, a chord for the quick play's chord length), or
// one after another like the quick play's scale. Nothing when no note can be read.
std::optional<MidiFileWriter> Fichier_Notes(const std::vector<std::string>& hauteurs, Jeu_Notes jeu,
                                            std::string_view metrique, const Reglages_Son& son);

} // namespace quarnel::midi
