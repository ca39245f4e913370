// Grids in and out of the formats other programs speak: MusicXML (plain or the compressed ".mxl"
// container) and text chord charts (bars between "|", ChordPro). Export writes what the grid
// sounds; import reads the chord symbols and their places in time into a new grid.
//
// Files from elsewhere are data: XML is read without DTDs, external entities or network access,
// the container with limits on entries, names and unpacked size, and every refusal is a French
// message naming the file. Nothing here shows anything or touches the grid on screen: the caller
// gets a whole new document or a refusal, never half a grid.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "theory/lecture.h"

namespace quarnel::exchange {

// Limits on what is read from outside, each checked before the work it bounds and named in the
// refusal. The XML parser keeps a node for every element and every text between two tags and a
// record for every attribute: counting '<' and '=' in the bytes bounds its memory before it runs.
inline constexpr std::size_t Taille_Max_Fichier = 32u * 1024u * 1024u;
inline constexpr std::size_t Entrees_Max_Archive = 256;
// A score unpacked from a container is no bigger than a plain one may be.
inline constexpr std::size_t Taille_Max_Decompressee = Taille_Max_Fichier;
inline constexpr std::size_t Elements_Max = 1'000'000;  // '<' in one score
inline constexpr std::size_t Attributs_Max = 2'000'000; // '=' in one score
inline constexpr std::size_t Parties_Max = 64;          // parts of one score
// Chords of the part a grid follows: a grid holds 127 measures of 8 eighths, so many more than
// that can only be piled on the same places.
inline constexpr std::size_t Accords_Max = 2048;
inline constexpr std::size_t Longueur_Max_Accord = 100; // bytes of one chord's text
inline constexpr int Mesures_Max = 127;                 // the highest measure a position can name

// ---- Export ---------------------------------------------------------------------------------

// The MusicXML 4.0 partwise text of a grid: one part named `nom_partie`, one harmony per sounding
// chord (every position column), rests filling the measures, the metre, the tempo, the advised key
// signature and each line's scale written under its chord.
std::string Texte_MusicXML(const grid::Grille& grille, std::string_view nom_partie);

// Writes the export to `chemin`: plain XML, or the compressed container when the name ends in
// ".mxl". The part is named after the grid's file. "" on success, else the French refusal.
std::string Exporter_MusicXML(const grid::Grille& grille, const std::string& chemin);

// ---- Import ---------------------------------------------------------------------------------

// A chord the grid holds in place of what the file said.
struct Approximation {
    int Ligne = 0;        // 1-based grid line
    std::string Position; // its position there
    std::string Lu;       // what the file said
    std::string Ecrit;    // what the grid holds
};

// Two chords the file puts on the same eighth: the grid's finest place. The grid keeps the first
// and the answer names the other.
struct Accord_Fusionne {
    int Ligne = 0;        // 1-based grid line of the chord kept
    std::string Position; // the place both share
    std::string Lu;       // what the file said and the grid does not hold
    std::string Garde;    // the chord the grid holds there
};

// A chord of the file with no place in the grid: outside any bar of a chart, in a measure the
// grid cannot reach, a root the grid cannot name. Named in the answer, never lost silently.
struct Accord_Ecarte {
    std::string Ou; // where the file had it ("mesure 3", "ligne 4 du fichier")
    std::string Lu; // what the file said, at most about 40 characters
};

struct Resultat_Import {
    std::optional<grid::Grille> grille; // a new grid, captioned "Sans titre", marked modified
    std::string erreur;                 // "" on success; otherwise the refusal, naming the file
    std::vector<Approximation> approximations;
    std::vector<Accord_Fusionne> fusionnes;
    std::vector<Accord_Ecarte> ecartes;
    std::string remarque; // something the user should know about a successful import
    int Lignes = 0;       // grid lines holding a chord
};

// One chord read from a file, at its place in time.
struct Accord_Place {
    int Mesure = 1; // 1-based
    int Croche = 0; // eighths from the start of the measure
    std::string Lu; // the symbol as the file wrote it
    theory::Symbole_Lu Symbole;
    std::string Gamme; // a scale written with it, when the file has one the grid knows
    int Ligne = -1;    // the grid line and position column the file asks for, when it says
    int Colonne = 1;
};

// What a reader found in a file.
struct Piece_Lue {
    std::string Metrique = "4/4";
    int Tempo = 0;        // 0: the file gives none
    std::string Tonalite; // the key of the first line, "" when the file gives none
    std::vector<Accord_Place> Accords;
    std::vector<Accord_Ecarte> Ecartes; // chords read but given no place, as the reader says
    std::string Remarque;
};

// Turns what a reader found into a grid, or refuses past the grid's limits. `nom` names the file
// in messages.
Resultat_Import Construire_Grille(Piece_Lue piece, std::string_view nom);

// The readers, on the file's bytes. Each answers the piece, or the refusal in `erreur`.
struct Lecture_Piece {
    std::optional<Piece_Lue> piece;
    std::string erreur;
};
Lecture_Piece Lire_MusicXML(std::string_view xml, std::string_view nom);
Lecture_Piece Lire_MXL(std::string_view zip, std::string_view nom);
Lecture_Piece Lire_Grille_Texte(std::string_view texte, std::string_view nom);

// Finds the format from the bytes (zip container, XML, chord chart or ChordPro), reads it and
// builds the grid.
Resultat_Import Importer_Texte(std::string_view contenu, std::string_view nom);
// The same from a file on disk; `nom` in messages is the file's name without its folder.
Resultat_Import Importer_Fichier(const std::string& chemin);

// ---- Shared by the readers and the writer ---------------------------------------------------

// Eighths in one measure of a metre ("4/4" 8, "6/8" 6).
int Croches_Mesure(std::string_view metrique);
// The grid's position text of a place in time: "3.2.2" (metres in 4) or "3.4" (metres in 8).
std::string Texte_Position(std::string_view metrique, int mesure, int croche);
// The place in time of a position text; none when the text is no position of the metre.
struct Instant {
    int Mesure = 1;
    int Croche = 0;
};
std::optional<Instant> Lire_Position(std::string_view metrique, std::string_view position);

// A file's name for messages: the last part of the path.
std::string Nom_Fichier(std::string_view chemin);

// What a message quotes of a text from a file: at most 40 characters, cut between two characters,
// "…" marking the cut. A file cannot make a message, a box or a list longer than that.
std::string Extrait(std::string_view texte);

// The refusal for an exception caught at a reader's or a writer's edge (memory that ran out, or
// anything else), naming the file. Nothing thrown inside reaches the window or the command line.
std::string Message_Exception(std::string_view nom, const std::exception* e);

// A text as XML 1.0 can hold it: characters the format forbids (controls other than tab, line
// feed and carriage return, U+FFFE, U+FFFF) are dropped, bytes that are no UTF-8 become U+FFFD.
std::string Texte_Xml(std::string_view texte);
// Whether a whole document holds only characters XML 1.0 allows, character references included.
bool Xml_Valide(std::string_view xml);

} // namespace quarnel::exchange
