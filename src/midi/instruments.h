// The instrument and percussion vocabularies of the listening settings.
#pragma once

#include <array>
#include <string_view>

namespace quarnel::midi {

// Entry 0 is "off" (no program change); entry k (1..96) is General MIDI program k, sent as k - 1.
extern const std::array<std::string_view, 97> Liste_Programmes;

// Metronome sounds: each entry begins with its note number, then a blank or a non-breaking space.
extern const std::array<std::string_view, 46> Liste_Percussions;

// Default metronome sound (note 37).
inline constexpr int Son_Metronome_Defaut = 2;

// The note number an entry of Liste_Percussions begins with; 0 for an index out of range.
int Note_Percussion(int index);

} // namespace quarnel::midi
