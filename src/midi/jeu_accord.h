// The short file that sounds one chord of the degree-chord panel when it is clicked.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "midi/ecoute.h"
#include "midi/midi_file_writer.h"

namespace quarnel::midi {

// The MIDI numbers of a chord with its root between 48 (c) and 59 (b), each further note its
// interval above the root; raised an octave when `monter` is asked. Empty when the chord cannot
// be read.
std::vector<int> Notes_Accord_Midi(std::string_view accord);

// In the cycle of seconds the panel's row climbs from its first chord: a chord whose root lies
// below that chord's root is played an octave higher.
bool Monter_Accord_Degre(std::string_view accord, std::string_view premier_accord,
                         bool cycle_des_secondes);

// One track on the settings' channel, with their program and volume, the chord held for 2304
// ticks at 120 bpm. Nothing when the chord cannot be read.
std::optional<MidiFileWriter>
Fichier_Accord_Degre(std::string_view accord, std::string_view premier_accord,
                     bool cycle_des_secondes, std::string_view metrique, const Reglages_Son& son);

} // namespace quarnel::midi
