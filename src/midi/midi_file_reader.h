// A reader of Standard MIDI Files (format 0 and 1), for files from elsewhere: a song's MIDI file,
// a sequencer's export. It answers the notes (start and end in ticks, key, channel, track), the
// tempo changes and the time signatures; what a chord finder needs, nothing to play.
//
// Written here rather than taken from a library: the kept Debian libraries for this read a whole
// file into their own structures with no bound on tracks, events or lengths, and stop the program
// or print on damage, where a file from a stranger must meet a plain refusal. This reader checks
// every declared length against the bytes left before reading, caps the tracks, the events and the
// notes before storing them, runs once over the bytes (time and memory linear in the file), and
// never lets an exception out. What it leaves aside it counts in its answer: the drum channel's
// notes, notes still sounding at the end of their track (ended there), running status never set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::midi {

// Limits on what is read: a bigger or busier file is refused before the work, by name.
inline constexpr std::size_t Taille_Max_Fichier_Midi = 16u * 1024u * 1024u;
inline constexpr int Pistes_Max_Midi = 256;
inline constexpr std::size_t Evenements_Max_Midi = 4'000'000;
inline constexpr std::size_t Notes_Max_Midi = 200'000;

// The channel General MIDI keeps for drums (channel 10 counted from 1).
inline constexpr int Canal_Batterie = 9;

struct Note_Midi {
    std::int64_t Debut = 0; // ticks from the start of the file
    std::int64_t Fin = 0;
    int Hauteur = 60; // MIDI key number, 60 the middle C
    int Canal = 0;    // 0..15
    int Piste = 0;    // 0-based track
    int Velocite = 64;
};

struct Tempo_Midi {
    std::int64_t Tick = 0;
    long Microsecondes = 500000; // per quarter note
};

struct Signature_Midi {
    std::int64_t Tick = 0;
    int Numerateur = 4;
    int Denominateur = 4; // a power of two
};

struct Fichier_Midi_Lu {
    std::string erreur; // "" when read; otherwise the French refusal naming the file
    int Format = 0;
    int Division = 480;           // ticks per quarter note
    int Pistes = 0;               // track chunks read
    std::vector<Note_Midi> Notes; // by start, then key; drums left out
    std::vector<Tempo_Midi> Tempos;
    std::vector<Signature_Midi> Signatures;
    // Key signature of the first key signature event: fifths (flats negative) and minor; none
    // when the file has no such event.
    bool Armure_Lue = false;
    int Armure_Quintes = 0;
    bool Armure_Mineure = false;
    std::size_t Notes_Batterie = 0; // notes on the drum channel, left out
    std::size_t Notes_Sans_Fin = 0; // notes still on at their track's end, ended there
    std::int64_t Fin = 0;           // tick of the last event of any track
};

// Reads the bytes of a file; `nom` names it in the refusal. Never throws.
Fichier_Midi_Lu Lire_Fichier_Midi(std::string_view octets, std::string_view nom);

// Whether the bytes open like a Standard MIDI File (the header chunk's name).
bool Est_Fichier_Midi(std::string_view octets);

} // namespace quarnel::midi
