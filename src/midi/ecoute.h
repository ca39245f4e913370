// What the listening bar shows and plays, as a plain value: the grid lines it copied, the
// voicing table with its silenced notes, the filter, the cursors, the tempo and its doubling, the
// metronome and the sound settings. The bar's window drives it; the command line fills it from a
// grid file. Both then build the same chord list and the same voicing file from it.
//
// Also the one-line quick-play file of the main window and the folder where the files played
// are written.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/message.h"
#include "midi/accompagnement.h"
#include "midi/midi_file_writer.h"

namespace quarnel::midi {

// The "Racine" list of the bar: the tessitura named by its lowest note.
inline constexpr std::array<std::string_view, 12> Notes_Tessiture = {
    "c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
// The pitch class of a voicing note, as the bar's rows know it: one of the twelve sharp names in
// lower case, -1 for any other spelling (such a note has no row and does not sound).
constexpr int Classe_Tessiture(std::string_view note) {
    for (std::size_t i = 0; i < Notes_Tessiture.size(); ++i)
        if (Notes_Tessiture[i] == note) return static_cast<int>(i);
    return -1;
}
// The "Octave" list, and the shift of each item in semitones.
inline constexpr std::array<std::string_view, 3> Octaves_Ecoute = {"+1", "0", "-1"};
inline constexpr std::array<int, 3> Decalages_Octave = {12, 0, -12};

// `Valeur_Filtre`.
inline constexpr int Filtre_Aucun = 0;
inline constexpr int Filtre_Sans_Quintes = 8;
inline constexpr int Filtre_Sans_Tierces = 9;

// Rows of the voicing table holding notes: 5 (highest) to 16 (the tessitura note).
inline constexpr int Rang_Haut = 5;
inline constexpr int Rang_Bas = 16;
inline constexpr int Colonnes_Max = 127; // line columns of the table

// Ticks of the voicing file.
inline constexpr int Ecart_Accords = 24;          // silence between consecutive chords
inline constexpr int Duree_Dernier_Accord = 3072; // a last chord with nothing after it
inline constexpr int Duree_PreRoll = 1536;        // one measure of 4/4
inline constexpr int Duree_Clic = 360;            // a metronome click, then 24 ticks of silence
inline constexpr int Duree_Accord_Rapide = 2304;  // the quick play's chord
inline constexpr int Duree_Note_Gamme = 384;      // each note of the quick play's scale

inline constexpr int Tempo_Min = 40;
inline constexpr int Tempo_Max = 240;
inline constexpr int Tempo_Plafond = 300; // a doubled tempo above 298 plays at 300

// A cell of rows 5..16: its note name ("" blank) and whether it is white (silent). A cell sounds
// when it holds a note and is not white.
struct Cellule_Voicing {
    std::string Note;
    bool Blanche = true;
    friend bool operator==(const Cellule_Voicing&, const Cellule_Voicing&) = default;
};

// One line column of the bar: what it copied from the grid, and its voicing cells.
struct Colonne_Ecoute {
    std::string Tonalite;
    std::string Accord;
    std::string Gamme;
    std::string Position;                     // position column 1
    std::array<std::string, 4> Notes_Voicing; // root, third, fifth, fourth note (lower case)
    grid::Filtre_Voix Filtre_Voiceur{true, true, true, true};
    std::array<Cellule_Voicing, 12> Cellules; // rows 5..16, index row - 5
};

// The sound settings of "Réglages" that the files carry. The grid keeps most of them
// (`Reglages_Ecoute`); the channel comes from the user's settings store.
struct Reglages_Son {
    int Canal_MIDI = 0; // 0..15
    bool Programme_Actif = false;
    int Programme = 0; // entry of the instrument list, 0 "off"
    bool Volume_Actif = false;
    int Volume_Instrument = 100;
    int Dynamique = 100;
    int Volume_Metronome = 100;
    int Son_Metronome = 2; // entry of the percussion list
    bool PreRoll_Actif = false;
};
Reglages_Son Reglages_Son_Grille(const grid::Reglages_Ecoute& reglages, int canal_midi);

class Barre_Ecoute {
  public:
    std::vector<Colonne_Ecoute> Colonnes; // Colonnes[k] is column k + 1 (grid line k + 1)
    std::string Metrique_Courante = "4/4";
    int Tessiture = 0;     // 0..11, index in Notes_Tessiture
    int Octave_Ecoute = 1; // 0..2, index in Octaves_Ecoute
    int Tempo = 120;       // 40..240
    int Debut_Lecture = 1; // start cursor, a column 1..127
    int Fin_Lecture = 24;  // end cursor, a column 2..128
    int Volume_Lecteur = 50;
    bool Doubler_Tempo = false;
    bool Repeter_Lecture = false;
    bool Metronome = false;
    int Valeur_Filtre = Filtre_Aucun;
    Reglages_Son Son;
    Reglages_Accompagnement Accompagnement;

    // Column `numero` (1-based), or nothing outside the columns copied.
    const Colonne_Ecoute* Colonne(int numero) const;

    // Column 0 of rows 5..16: the tessitura's twelve names, highest row first.
    std::array<std::string_view, 12> Titres_Notes() const;
    // The row 5..16 of a pitch class 0..11 in the current tessitura (`Rangs_Notes`).
    int Rang_Note(int classe) const;
    // The MIDI number of a row before the octave shift: the tessitura note (c = 60 .. b = 71) in
    // row 16, a semitone more for each row above.
    int Numero_Rang(int rang) const;

    // Fills rows 5..16 of every column from its voicing notes: each note spelled with one of the
    // twelve sharp names goes into its row, coloured, or white when its voice is silenced (unless
    // `retablir`); then the filter in force whitens the fifths (8) or the thirds (9).
    void Placer_Voicing(bool retablir = false);
    // Each voice is kept unless the cell holding its note is white.
    void Recalculer_Filtre_Voiceur();
    // A new filter (0, 8 or 9): voicing placed again, flags recomputed.
    void Filtrer(int valeur);
    // "Rétablir": no filter, every note coloured, every voice kept.
    void Retablir();
    // Alt + click on a cell: a coloured note turns white, a white note gets its colour back;
    // flags recomputed. False when the cell holds no note.
    bool Basculer_Note(int colonne, int rang);
    // A new tessitura 0..11: the voicing is placed again.
    void Changer_Tessiture(int tessiture);

    // The notes of a column that sound, from row 5 downwards, as MIDI numbers before the octave
    // shift.
    std::vector<int> Notes_Sonnantes(int colonne) const;
};

// The bar as it opens on a grid (the analysis has run): every line's cells copied, the listening
// settings of the grid, the channel of the settings store, the filter kept from the last opening;
// the voicing placed.
Barre_Ecoute Ouvrir_Barre_Ecoute(const grid::Grille& grille, int canal_midi,
                                 int valeur_filtre = Filtre_Aucun);

// The player's volume the grid keeps, as the bar and the quick play read it: 1..100, 50 when
// the text is blank or garbled.
int Volume_Grille(const grid::Reglages_Ecoute& reglages);

// The start check of "Play": the message when the start column has no position or no chord.
std::optional<grid::Message> Verifier_Debut(const Barre_Ecoute& barre);

// A chord to play: up to four MIDI numbers (0: no note), before the octave shift, and its slot
// counted from the first measure played.
struct Accord_Ecoute {
    std::array<int, 4> Notes{};
    long Slot = 0;
    // Pitch classes 0..11 of the chord's root and fifth (-1 unknown), for the bass notes of the
    // accompaniment: a root or a fifth silenced in the voicing still leads the bass.
    int Racine = -1;
    int Quinte = -1;
    friend bool operator==(const Accord_Ecoute&, const Accord_Ecoute&) = default;
};
struct Liste_Accords_Ecoute {
    std::vector<Accord_Ecoute> Accords;
    std::optional<long> Slot_Fin; // the slot of the line after the range, which ends the last chord
};

// `Construire_Liste_Accords`: the columns from the start cursor to the end cursor, up to the
// first without a chord or a position; a start off the measure's first beat first plays, from
// that first beat, the chord of the column before it (or its own).
Liste_Accords_Ecoute Construire_Liste_Accords(const Barre_Ecoute& barre);

// The longest wait a MIDI file can note between two events of a track, in ticks.
inline constexpr long Attente_Max = 0x0FFFFFFF;
// Positions so far apart that a chord's length passes Attente_Max: the message that refuses the
// play and the export (a note-off that cannot be written would leave its note sounding for ever).
// Nothing when the file can be written whole.
std::optional<grid::Message> Verifier_Durees(const Barre_Ecoute& barre);

// The tempo of the file: doubled when asked, and 300 when the doubled value passes 298.
int Tempo_Fichier(int tempo, bool doubler);

// A new file for the bar: first track for the tempo and the time signature, then the voicing
// track and the metronome track, then the bass line's and the drums' when they are on; 384 ticks
// per quarter note.
void Preparer_Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre);
// `Ecrire_Fichier_Voicing`: the voicing track (track 2) and the metronome track (track 3), which
// also holds the count-in's clicks; then the accompaniment's tracks. The first chord sounds after
// the pre-roll (when on) and the count-in.
void Ecrire_Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                            const Liste_Accords_Ecoute& liste);
// The three steps at once: what "Play" and the chord export write, into the bar's own writer
// (reused from one play to the next), or into a new one.
void Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre);
MidiFileWriter Fichier_Voicing(const Barre_Ecoute& barre);

// The quick play of one line: the chord held, then the scale note by note. Nothing when the
// chord cannot be played (no chord, unknown root or suffix); a scale without notes leaves its
// track silent.
std::optional<MidiFileWriter> Fichier_Jeu_Rapide(std::string_view accord, std::string_view gamme,
                                                 std::string_view metrique,
                                                 const Reglages_Son& son);

// The files played are written into a per-user folder, the user being unable to write into the
// program's own: $XDG_CACHE_HOME/quarnel, else $HOME/.cache/quarnel, else the system's
// temporary folder. The arguments stand for those variables (null when unset).
inline constexpr std::string_view Nom_Fichier_Ecoute = "voicing.mid";
std::string Dossier_Ecoute(const char* xdg_cache_home, const char* home);
std::string Dossier_Ecoute();
// Writes the file as "voicing.mid" in that folder (created when missing); answers the path, or
// the system's description of the failure.
struct Fichier_Ecoute {
    std::string chemin;
    std::string erreur; // "" when written
};
Fichier_Ecoute Ecrire_Fichier_Ecoute(const MidiFileWriter& fichier, const std::string& dossier);
// Playback has stopped: the file goes.
void Supprimer_Fichier_Ecoute(const std::string& chemin);

} // namespace quarnel::midi
