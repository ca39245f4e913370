// The MIDI messages the program writes into its files, their values and channels, and the time
// units shared by every file: 384 ticks per quarter note, counted in eighth-note slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "midi/midi_file_writer.h"

namespace quarnel::midi {

// Status bytes, before the channel index 0..15 is added.
inline constexpr int Statut_Note_Off = 0x80;
inline constexpr int Statut_Note_On = 0x90;
inline constexpr int Statut_Controle = 0xB0;
inline constexpr int Statut_Programme = 0xC0;

// Controllers.
inline constexpr int Controle_Banque_Grossier = 0;
inline constexpr int Controle_Volume = 7;
inline constexpr int Controle_Banque_Fin = 32;

// Meta events.
inline constexpr int Meta_Texte = 0x01;
inline constexpr int Meta_Nom_Piste = 0x03;

// What the writer is handed as the second data byte of a program change, which carries one.
inline constexpr int Donnee_Programme_Ignoree = 127;

// Channels, as indexes 0..15 (shown 1..16).
inline constexpr int Canal_Metronome = 9;

// Velocities and volumes.
inline constexpr int Velocite_Tramel = 64;
inline constexpr int Volume_Tramel = 0; // layer tracks are to be muted
inline constexpr int Velocite_Clic_Fort = 100;
inline constexpr int Velocite_Clic_Faible = 75;

// Time.
inline constexpr int Ticks_Par_Noire = 384;
inline constexpr int Ticks_Par_Slot = 192; // an eighth note
inline constexpr long Tempo_120 = 500000;  // microseconds per quarter note
inline constexpr int Note_Max = 127;

// The status byte of a message kind on a channel index; the index is kept within 0..15.
constexpr int Statut(int message, int canal) {
    return message + (canal & 0x0F);
}

// A value 0..127 as a data byte: velocities, volumes and programs beyond the range are brought
// back into it (grid files may hold any byte).
constexpr int Donnee(int valeur) {
    return valeur < 0 ? 0 : (valeur > 127 ? 127 : valeur);
}

// The program number sent for an entry of the instrument list: entry k (1..96) sends k - 1;
// "off" (0), an inactive program or an entry beyond the list sends nothing.
std::optional<int> Numero_Programme(bool programme_actif, int programme);

// Bank select coarse and fine 0, then the program change, all at delta 0, when a program is sent.
void Ecrire_Programme(MidiFileWriter& fichier, int canal, bool programme_actif, int programme);

// Control change 7 on a channel.
void Ecrire_Volume(MidiFileWriter& fichier, int canal, int volume, std::uint32_t delta = 0);

// The time signature of a grid's metre ("6/8" -> 6, 8) into the file's settings; anything other
// than the eight metres of the grid gives 4/4.
void Fixer_Metrique(MidiFileWriter& fichier, std::string_view metrique);

// The eighth-note slot of a position (m.b.s, or m.e in the metres in eighths), counting the
// first eighth of measure `premiere_mesure` as slot 1:
//   N/4: (m - premiere) * 2N + 2 (b - 1) + s;  N/8: (m - premiere) * N + s;
// s being the position's last character read as a digit (0 when it is not one). Another metre
// gives 0. The one rule of every file the program writes.
long Slot_Position(std::string_view position, std::string_view metrique, long premiere_mesure = 1);

} // namespace quarnel::midi
