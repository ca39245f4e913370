// Scales of the grid: the key notes of a line, the scale column with its colours and the marking
// of the notes the key lacks, the default scale written after a key entry, the scales playable on
// a chord, and a scale turned into pitches for playback.
//
// Everything here is computed from short texts (key, chord, scale) handed in by the caller, so the
// analysis run, the windows and the tests call the same functions. Note names in results are views
// into the constant note tables: they stay valid for the program's whole life.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/message.h"
#include "theory/lecture.h"

namespace quarnel::analysis {

// ---- Colours of the scale column ------------------------------------------------------------

inline constexpr int Couleur_Fond_Gamme = 0xC6E1DC;       // every cell of the scale group
inline constexpr int Couleur_Texte_Gamme = 0x000000;      // black
inline constexpr int Couleur_Gamme_Tonalite = 0x0000FF;   // scale text equal to the line's key
inline constexpr int Couleur_Gamme_Autre = 0x004000;      // any other scale text
inline constexpr int Couleur_Texte_Alteration = 0xFFFF00; // a scale note the key lacks...
inline constexpr int Couleur_Fond_Alteration = 0x669987;  // ...on this background
inline constexpr int Couleur_Texte_Bouton = 0x000000;     // the button-text colour of the desktop

// ---- The theory's readers, under the names this layer has always used ------------------------

using theory::Classe12;
using theory::Classe_Note;
using theory::Cle_Courte;
using theory::Couper_Texte;
using theory::Lire_Tonalite;
using theory::Masque_Notes;
using theory::Masque_Tonalite;
using theory::Masques_Tonalites;
using theory::Nom_Note;
using theory::Notes_Par_Classe;
using theory::Texte_Coupe;
using theory::Tonalite_Lue;
// Surrounding blanks removed: theory::Trim.
constexpr std::string_view Rogner(std::string_view texte) {
    return theory::Trim(texte);
}

// ---- Key notes of a line --------------------------------------------------------------------

// The seven notes of the line's key, degree I first, lower-case in the clef's spelling; seven
// empty texts for an empty or unreadable key.
std::array<std::string_view, 7> Ecriture_Gammes(std::string_view tonalite, std::string_view clef);

// ---- Scale column of a line -----------------------------------------------------------------

struct Couleurs_Cellule {
    int Texte = Couleur_Texte_Gamme;
    int Fond = Couleur_Fond_Gamme;
    friend bool operator==(const Couleurs_Cellule&, const Couleurs_Cellule&) = default;
};

// The ten cells of a line's scale group: cell 0 the scale text (the line keeps that text itself),
// cells 1..8 its notes, cell 9 a filler.
struct Affichage_Gamme {
    std::array<std::string_view, 8> Notes{}; // cells 1..8, "" where no note
    std::array<Couleurs_Cellule, 10> Couleurs{};
};

// The notes of a scale text (tonic, one blank, code or name) in the clef's spelling, up to eight;
// all empty for an empty text, an unknown tonic or name, and the names known without notes.
std::array<std::string_view, 8> Notes_Gamme_Ligne(std::string_view gamme, std::string_view clef);

// Marks, in a scale group, the note cells the key lacks: cells 1..8 go back to the button-text
// colour on the scale background, and every non-empty note that is not one of the key's notes
// (the key read as a scale: "C Maj" gives C major) gets yellow on #669987. Without a key every
// non-empty note is marked.
void Aff_Alt_ds_Gam(Affichage_Gamme& affichage, std::string_view tonalite, std::string_view clef);

// The scale group of a line after the analysis: black on the scale background; for a scale text,
// its colour (blue when it equals the key text exactly, dark green otherwise), its notes and the
// marking above. An empty scale text gives empty note cells.
Affichage_Gamme Maj_Game(std::string_view gamme, std::string_view tonalite, std::string_view clef);

// The default scale written when a key is entered on a line without a scale.
struct Gamme_Par_Defaut {
    std::string Gamme; // "E Mineur harmonique", or "" for an empty key
    Affichage_Gamme Affichage;
};
// Tonic, one blank and "Majeur" for a "Maj" key, "Mineur harmonique" for any other family; its
// notes in cells 1..8. An empty key gives an empty scale and empty note cells.
Gamme_Par_Defaut Maj_Gam2(std::string_view tonalite, std::string_view clef);

// ---- Scales playable on a chord -------------------------------------------------------------

// Section headers of the list.
inline constexpr std::string_view Entete_GU =
    "----------------- Gammes usuelles ------------------------------------------------------";
inline constexpr std::string_view Entete_GU2 =
    "--------------- Gammes usuelles ------------------------------------------------------";
inline constexpr std::string_view Entete_MG =
    "-------------------- Modes Grecs --------------------------------------------------";
inline constexpr std::string_view Entete_MG2 =
    "------------------ Modes Grecs --------------------------------------------------";
inline constexpr std::string_view Entete_MH =
    "---------------- Modes mineurs H. -------------------------------------------------------";
inline constexpr std::string_view Entete_MM =
    "---------------- Modes mineurs M. -------------------------------------------------------";
inline constexpr std::string_view Entete_MS =
    "-------------- Modes synthétiques ---------------------------------------------------------";

// The playable scales of the main window's chord, handed with the chord to the scale entry
// dialog and read by the common-scale display.
struct Gammes_Accord {
    std::vector<std::string> Liste_Gammes_Accord; // headers and "G Majeur"-like entries
    bool Liste_Gammes_Absente = false;            // the chord's suffix has no list
    std::string Accord_Liste_Gammes;              // the chord the list was built for
};

// The list for a chord text, in the table order of its suffix: section headers, and entries made
// of an upper-case sharp note name and a scale name ("G Majeur"). The root may be written in
// either spelling; an unknown root counts as C. Empty for a suffix without a list.
std::vector<std::string> Liste_Gammes(std::string_view accord, std::string_view clef);
// True when the chord's suffix has a list.
bool Suffixe_A_Liste(std::string_view suffixe);

// Rebuilds `etat.Liste_Gammes_Accord` for the chord; a suffix without a list leaves it empty and
// sets `Liste_Gammes_Absente`. An empty chord text leaves the state as it was.
void Maj_ListeGammes(std::string_view accord, std::string_view clef, Gammes_Accord& etat);

// What Ctrl + click on a line's scale cell leads to.
struct Suite_Clic_Gamme {
    enum class Action {
        Dialogue_Gamme,    // open the scale entry dialog with the state's list
        Avertissement,     // show `message` (one "OK" button) and stop
        Recherche_Avancee, // ask `message` ("OK", "Non"); on "OK" start the advanced search
    };
    Action action = Action::Dialogue_Gamme;
    std::optional<grid::Message> message;
};
// Clears `Liste_Gammes_Absente`, builds the list of the line's chord (or forgets the chord when
// the line has none) and decides what follows.
Suite_Clic_Gamme Clic_Cellule_Gamme(std::string_view accord, std::string_view tonalite,
                                    std::string_view clef, Gammes_Accord& etat);

// ---- Pitches for playback -------------------------------------------------------------------

// Notes with their intervals, as chord and scale playback and the MIDI layer export use them.
// For a chord or a scale: interval 0 is the tonic's pitch class 0..11 and interval k (k >= 1) the
// semitones of note k above the tonic. For borrowed notes and enrichments: interval 0 is the first
// note's pitch class and interval k the semitones 0..11 from the first note up to note k.
struct Notes_Jeu {
    std::array<std::string, 12> Notes_Accord_Jeu{}; // lower-case names
    std::array<int, 12> Intervalles_Accord_Jeu{};
    int Nb_Notes_Accord_Jeu = 0;
    friend bool operator==(const Notes_Jeu&, const Notes_Jeu&) = default;
};

// A scale as pitches: tonic and scale name ("Lydien 2#", "Eolb5"), notes in sharp spelling.
// Nothing for the names that have no notes and for unknown names or tonics: the caller keeps what
// it had.
std::optional<Notes_Jeu> Det_Gamme11(std::string_view tonique, std::string_view nom);

} // namespace quarnel::analysis
