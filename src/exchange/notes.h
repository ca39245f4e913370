// Scores and MIDI files without chord symbols: their notes, and the chords found in them.
//
// A reader turns a file into a piece of notes: each note's start and end in quarter notes from the
// start of the first measure and its pitch, and the measures with their metres as the file plays
// them (a pickup is shorter than its metre). The chord finder then cuts the music at every note
// start and end, weighs each pitch class by how long it sounds and how strong the beat it starts
// on is, and chooses the chord changes and the chords together: each span between two of the
// grid's places is scored against the chords of the program's catalogue (the chord's notes
// present, notes outside it penalised, the lowest note as evidence of the root), and dynamic
// programming picks the spans and chords of the best run, a change costing more on a weaker
// place, at most four chords in a measure. The import then writes the run as a grid: one line
// per chord, at its place, with the key of each line found from the chords.
//
// Everything here is plain data and pure functions; the readers bound what they read as the
// other readers of outside files do, and refuse with a French message naming the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/echange.h"
#include "theory/lecture.h"

namespace quarnel::exchange {

// ---- A piece of notes -----------------------------------------------------------------------

// Limits on what a piece may hold, checked as it is read.
inline constexpr std::size_t Notes_Max_Piece = 200'000;
inline constexpr std::size_t Mesures_Max_Piece = 20'000;

struct Note_Jouee {
    double Debut = 0; // quarter notes from the start of the first measure
    double Fin = 0;
    int Hauteur = 60; // semitones, 60 the middle C
};

struct Mesure_Jouee {
    double Debut = 0;    // quarter notes from the start of the first measure
    double Longueur = 4; // as played: a pickup or a measure cut by a repeat is shorter
    int Numerateur = 4;  // its metre
    int Denominateur = 4;
    std::string Numero; // as the file names it ("1", "12a"); for MIDI files the count from 1
};

struct Piece_Notes {
    std::vector<Note_Jouee> Notes; // by start
    std::vector<Mesure_Jouee> Mesures;
    int Tempo = 0;        // quarter notes per minute; 0 when the file gives none
    std::string Tonalite; // the key signature's key ("G Maj"), "" when the file gives none
    std::size_t Notes_Batterie = 0; // notes of a MIDI file's drum channel, left out
    // Anything else the reader left aside, for the answer ("3 notes sans hauteur (percussions)
    // ignorées").
    std::vector<std::string> Remarques;
};

struct Lecture_Notes {
    std::optional<Piece_Notes> piece;
    std::string erreur; // "" when read; otherwise the French refusal naming the file
};

// The notes of a MusicXML score (partwise or timewise): every part's pitched notes, ties joined,
// chords, backup and forward, voices, changes of divisions and transposing parts applied; grace
// and cue notes, rests and unpitched notes left out. Chord symbols are not read.
Lecture_Notes Lire_Notes_MusicXML(std::string_view xml, std::string_view nom);
// The notes of a Standard MIDI File (format 0 or 1), every track and channel but the drums'.
Lecture_Notes Lire_Notes_Midi(std::string_view octets, std::string_view nom);
// Finds the format from the bytes (MIDI, compressed MusicXML, MusicXML) and reads its notes.
Lecture_Notes Lire_Notes(std::string_view contenu, std::string_view nom);

// ---- The chords found -----------------------------------------------------------------------

// Where the chords may change: on the first beat of a measure only, also at its middle, on every
// beat, or on any beat or half beat as the music asks (at most four chords in a measure).
enum class Decoupe { Mesure, Demi_Mesure, Temps, Auto };
// "measure", "half", "beat", "auto"; none for another text.
std::optional<Decoupe> Lire_Decoupe(std::string_view texte);

struct Accord_Trouve {
    std::size_t Mesure = 0; // index in Piece_Notes::Mesures
    double Debut = 0;       // quarter notes, as the notes
    double Fin = 0;
    std::string Accord; // the grid's text ("D m7")
    int Racine = 0;     // pitch class of the root
    theory::Masque_Notes Notes = 0;
    // Share of the time the notes sound in the chord's span that belongs to its pitch classes.
    double Explique = 1;
    std::string Tonalite; // the key found for it ("G Maj"), "" before the key step
};

// The chords of a piece in time order, each from its start to the next one's; none for a piece
// without notes.
std::vector<Accord_Trouve> Trouver_Accords(const Piece_Notes& piece, Decoupe decoupe);

// The key of each chord, found from the chords around it (their places in beats of the grid's
// metre): the step that gives every line of the grid its key.
void Trouver_Tonalites_Accords(std::vector<Accord_Trouve>& accords, const Piece_Notes& piece);

// The grid's metre for a file's metre and the grid eighths one quarter note of the file takes:
// the metres of the grid as they are; 2/2 as 4/4; others with the same beats counted in quarters
// (3/2 and 9/8 as 3/4, 12/8 as 4/4, 3/8 as 3/4, 6/4 as 6/8).
struct Metre_Grille {
    std::string Metrique = "4/4";
    double Croches_Par_Noire = 2;
    bool Exact = true; // the grid holds the file's own metre (2/2 counts as 4/4)
};
Metre_Grille Metre_Pour_Grille(int numerateur, int denominateur);

// ---- Into a grid ----------------------------------------------------------------------------

// A chord found that explains less than half of what sounds in its span.
struct Accord_Incertain {
    int Ligne = 0;        // 1-based grid line
    std::string Position; // its place
    std::string Accord;
    int Pourcentage = 0; // share of the sounding notes it explains, in percent
};

struct Resultat_Import_Notes {
    Resultat_Import Import;
    std::vector<Accord_Incertain> Incertains;
    int Accords_Trouves = 0; // chords found before the grid's places merged any
};

// The grid of the chords found in a piece, with each line's key. `nom` names the file.
Resultat_Import_Notes Construire_Grille_Notes(const Piece_Notes& piece, Decoupe decoupe,
                                              std::string_view nom);
// Reads the bytes and builds the grid, or refuses (no notes, a damaged file).
Resultat_Import_Notes Importer_Notes_Texte(std::string_view contenu, std::string_view nom,
                                           Decoupe decoupe);
Resultat_Import_Notes Importer_Fichier_Notes(const std::string& chemin, Decoupe decoupe);

} // namespace quarnel::exchange
