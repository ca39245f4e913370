// The accompaniment of the voicing file: how the voicing is struck ("Accompagnement"), a bass
// line ("Basse"), a drum kit ("Batterie") and a count-in ("Décompte"). The defaults play the file
// the bar always played: each chord held as one block, nothing else.
//
// Every pattern is laid on the measures, not on the chords: a chord sounds the strokes of the
// pattern that fall within its positions (a chord lasting half a measure gets half of it), and
// a chord starting between two of the pattern's strokes is struck at its start all the same.
//
// Each metre is read as pulses (the quarter in N/4, the eighth in N/8) gathered in groups:
// 2/4 = 2, 3/4 = 3, 4/4 = 2+2, 5/4 = 3+2, 7/4 = 2+2+3 quarters (a 4/4 then a 3/4); 5/8 = 3+2,
// 6/8 = 3+3, 7/8 = 3+2+2 eighths (the long group first). The beats are the pulses in N/4 and the
// groups in N/8: "Noires" strikes the dotted quarters of 6/8.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "midi/midi_file_writer.h"

namespace quarnel::midi {

class Barre_Ecoute;
struct Liste_Accords_Ecoute;

enum class Motif_Accompagnement {
    Accords_Tenus = 0, // each chord held from its position to the next
    Noires,            // the voicing struck on every beat
    Basse_Et_Accords,  // the root on each group's first pulse, the voicing on the others
    Arpege,            // the voicing's notes one after the other on eighths, lowest first
    Valse,             // 3/4: root, chord, chord, the chords short; other metres: Basse_Et_Accords
};
inline constexpr int Nombre_Motifs = 5;
// The "Accompagnement" list, and the names the command line takes, in the order of the enum.
inline constexpr std::array<std::string_view, Nombre_Motifs> Noms_Motifs = {
    "Accords tenus", "Noires", "Basse et accords", "Arpège", "Valse"};
inline constexpr std::array<std::string_view, Nombre_Motifs> Noms_Motifs_Cli = {
    "held", "quarters", "bass-chords", "arpeggio", "waltz"};

inline constexpr int Decompte_Max = 2; // measures of count-in

struct Reglages_Accompagnement {
    Motif_Accompagnement Motif = Motif_Accompagnement::Accords_Tenus;
    bool Basse = false;
    bool Batterie = false;
    int Decompte = 0; // 0..Decompte_Max
    friend bool operator==(const Reglages_Accompagnement&,
                           const Reglages_Accompagnement&) = default;
};
// From the grid's listening settings (values beyond the lists give the defaults) and back.
Reglages_Accompagnement Reglages_Accompagnement_Grille(const grid::Reglages_Ecoute& reglages);
void Ecrire_Reglages_Accompagnement(const Reglages_Accompagnement& a, grid::Reglages_Ecoute& r);

// The pattern a metre plays: "Valse" is a 3/4 pattern and plays as "Basse et accords" elsewhere.
Motif_Accompagnement Motif_Joue(Motif_Accompagnement motif, std::string_view metrique);

// The bass line, measure by measure within each chord: the root on the chord's first beat, the
// chord's own fifth (flat or sharp included) half-way through the beats, and on the last beat a
// semitone into the next chord's root when that root differs (from below when the line climbs to
// it, from above otherwise). Roots sound in C2..B2, as do the patterns' own bass notes, which the
// bass line takes over when it is on.
//
// The bass line sounds on the channel after the voicing's, skipping the drums' channel 10
// (index 9), and wrapping from 16 to 1: never the voicing's nor the drums'.
int Canal_Basse(int canal_voicing);
// "Basse électrique 1" of the instrument list: General MIDI program 34 (Electric Bass, finger),
// sent as the program byte 33.
inline constexpr int Programme_Basse = 34;
// The bass line's notes stay within E1..G3.
inline constexpr int Basse_Min = 28;
inline constexpr int Basse_Max = 55;

// Notes of the kit, entries of the metronome's percussion list (Liste_Percussions).
inline constexpr int Percussion_Grosse_Caisse = 1; // 36 Bass Drum 1
inline constexpr int Percussion_Caisse_Claire = 3; // 38 Snare Drum 1
inline constexpr int Percussion_Charleston = 7;    // 42 Closed Hi-hat
// The kick strikes as the metronome's accented click; the snare and the hi-hat below it.
inline constexpr int Velocite_Caisse_Claire = 90;
inline constexpr int Velocite_Charleston = 70;

// Ticks of one measure of the metre (an unknown metre counts as 4/4).
long Ticks_Mesure(std::string_view metrique);
// The count-in's length in ticks, between the pre-roll and the first chord.
long Ticks_Decompte(const Barre_Ecoute& barre);

// The tracks the accompaniment adds after the metronome's: the bass line's, then the drums',
// each when switched on.
int Pistes_Accompagnement(const Barre_Ecoute& barre);

// The voicing track's notes for a pattern other than "Accords tenus", the first chord at tick
// `depart`, on the current track.
void Ecrire_Motif_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                          const Liste_Accords_Ecoute& liste, long depart);
// The beats of one measure, as ticks from its start: the count-in clicks on them.
std::vector<long> Temps_Mesure(std::string_view metrique);
// The bass line's and the drums' tracks, those switched on, after the metronome's.
void Ecrire_Pistes_Accompagnement(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                                  const Liste_Accords_Ecoute& liste, long depart);

} // namespace quarnel::midi
