// The chord search by notes (window `Form4`): the chord that three or four ticked notes form,
// or, when three notes form none, the four-note chords that contain them (the completion
// search). Everything works on note names of one spelling (`Clef_Recherche`), as the window
// shows them; the window only paints what the state below holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::search {

// Family flags in the order of the family boxes: "Maj", "MinH", "MinM", "MajH".
using Familles_Recherche = std::array<bool, 4>;

// Ticked notes by pitch class C..B (`Notes_Choisies`).
using Notes_Recherche_Choisies = std::array<bool, 12>;

// The label of each interval above a root, by semitones.
inline constexpr std::array<std::string_view, 12> Etiquettes_Intervalles = {
    "T", "b9", "9", "m", "M", "4", "b5", "5", "5#", "6", "7", "7M"};

// A pattern (the labels of the notes above the root, ascending, without separators) and the
// chord suffix it names ("" is the major triad).
struct Motif_Accord {
    std::string_view Motif;
    std::string_view Chiffrage;
};
inline constexpr std::array<Motif_Accord, 27> Motifs_Accords = {{
    {"M5", ""},         {"m5", "m"},        {"mb5", "mb5"},   {"M5#", "5#"},     {"45", "sus4"},
    {"M57M", "7M"},     {"m57M", "m7M"},    {"m57", "m7"},    {"M5#7M", "7M5#"}, {"M57", "7"},
    {"457", "7sus4"},   {"mb56", "7dim"},   {"9M5", "9"},     {"9m5", "m9"},     {"b9m5", "mb9"},
    {"b9mb5", "mb5b9"}, {"9mb5", "mb59"},   {"mb57", "m7b5"}, {"9M5#", "5#9"},   {"mM5", "9#"},
    {"b9M5", "b9"},     {"M45", "11"},      {"m45", "m11"},   {"Mb55", "11#"},   {"mb55", "m11#"},
    {"m4b5", "mb511"},  {"mMb5", "mb5b11"},
}};

// The suffix a pattern names; nullptr when the pattern is in no row.
const std::string_view* Chercher_Motif(std::string_view motif);

inline constexpr int Lignes_Resultat_Recherche = 63; // result lines 1..63 under the header

// `Calcul_Total`: the keys ("G MinM") a chord on that root (a name of the clef's lower-case
// table) with that suffix belongs to, in the order of the chord-to-key table; up to 12. Only the
// "mb59" row reads the caller's family boxes (MinM, then MajH). Nothing for an unknown suffix.
std::vector<std::string> Calcul_Total(std::string_view racine, std::string_view chiffrage,
                                      std::string_view clef, const Familles_Recherche& familles);

// `PriseEnCompte_Modes`: true when the suffix is a degree chord (triad, seventh, ninth or
// eleventh) of one of the families whose flag is on.
bool PriseEnCompte_Modes(std::string_view chiffrage, const Familles_Recherche& filtre);

// What the search hands the window: the list `Grid2` and the chosen chord `Label4`.
struct Ligne_Resultat_Accord {
    std::string Accord;   // column 1: "C 7M", or "" for an empty line
    std::string Tonalite; // column 2: the current key beside a completion result, or ""
    friend bool operator==(const Ligne_Resultat_Accord&, const Ligne_Resultat_Accord&) = default;
};

inline constexpr std::string_view Entete_Accords = "Accord(s)";
inline constexpr std::string_view Entete_Triades = "Triade(s) de";
inline constexpr std::string_view Entete_Tonalite_Courante = "Tonalité Courante";
inline constexpr int Couleur_Liste_Blanche = 0xFFFFFF;
inline constexpr int Couleur_Liste_Jaune = 0xFFFF00; // the list holds completion results
inline constexpr int Couleur_Texte_Label4_Accord = 0xFF0000;
inline constexpr int Couleur_Fond_Label4_Accord = 0xCACAAE;

struct Resultat_Accords {
    std::string Entete; // header of column 1: Entete_Accords, Entete_Triades or ""
    bool Jaune = false; // the list background: yellow, or white
    std::array<Ligne_Resultat_Accord, Lignes_Resultat_Recherche> Lignes{}; // lines 1..63
    std::string Label4; // the chosen chord, "" when none

    // Lines up to the last one with a chord or a key (the empty ones before it kept).
    int Nombre_Lignes() const;
};

// What the search reads besides the notes.
struct Parametres_Recherche_Accord {
    std::string Clef_Recherche = "#";
    std::string Tonalite_Courante; // the key in force at the caller's line, or ""
    Familles_Recherche Familles{}; // the caller's family boxes: the filter and the "mb59" row
};

// The search run after every click on the note row: fewer than three notes give an empty white
// list; otherwise the direct search on every rotation, the family filter on the last chord
// found, the completion search when three notes form no chord, and the first result chosen.
// More than four ticked notes give nothing (the row never allows it).
Resultat_Accords Rechercher_Accords(const Notes_Recherche_Choisies& notes,
                                    const Parametres_Recherche_Accord& parametres);

// The answer handed back to the caller.
struct Reponse_Recherche_Accord {
    std::string Resultat_Recherche; // the chosen chord
    bool Ecrire_Resultat = false;
    std::string Tonalite_Choisie; // the key chosen beside it
    bool Ecrire_Tonalite = false;
};

// The window's state: the note row, the list and the chosen answer.
class Recherche_Accords {
  public:
    explicit Recherche_Accords(Parametres_Recherche_Accord parametres);

    // A click on the note row (line 0 names, line 1 ticks; columns 0..11). Only line 1 changes
    // the selection, and never beyond four notes; every click runs the search again.
    void Cliquer_Note(int ligne, int colonne);
    // A click on the list (lines 1..63, columns 1 chord, 2 key).
    void Cliquer_Resultat(int ligne, int colonne);
    // "Ecrire": the flags of what was chosen.
    void Ecrire();

    const Parametres_Recherche_Accord& Parametres() const { return parametres_; }
    const Notes_Recherche_Choisies& Notes_Choisies() const { return notes_; }
    int Nb_Notes() const { return nb_notes_; }
    const Resultat_Accords& Resultat() const { return resultat_; }
    const std::string& Label4() const { return resultat_.Label4; }
    const Reponse_Recherche_Accord& Reponse() const { return reponse_; }
    // The 12 note names of the row, C first, in the window's spelling.
    std::array<std::string_view, 12> Noms_Notes() const;

  private:
    Parametres_Recherche_Accord parametres_;
    Notes_Recherche_Choisies notes_{};
    int nb_notes_ = 0;
    Resultat_Accords resultat_;
    Reponse_Recherche_Accord reponse_;
};

// ---- The grid's chord-by-notes command ------------------------------------------------------

// Before opening: the window's values for the current line (spelling "#", the key in force
// from the nearest key cell at or above the line, the caller's family boxes), and the chord
// column recorded for undo.
Parametres_Recherche_Accord Preparer_Recherche_Accord(grid::Grille& grille,
                                                      const Familles_Recherche& familles);

// After closing: the chosen chord (and key) written into the current line, the analysis run and
// the common notes and keys of the line refreshed. Nothing is written without "Ecrire" or with
// a blank chord.
grid::Resultat_Saisie Ecrire_Reponse_Accord(grid::Grille& grille,
                                            const Reponse_Recherche_Accord& reponse,
                                            grid::Suite_Entree& suite);

} // namespace quarnel::search
