// Borrowed notes ("emprunts"): the other keys a chord belongs to (its candidate keys), the notes
// of those keys that the line's key lacks, the column each borrowed pitch class keeps in the
// "Altérations" grid, the origin keys of every borrowed note and their counts.
//
// The column assignment is shared by every line for the grid window's whole life: it lives in a
// small state object that the document owns and hands in by reference.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/gammes.h"

namespace quarnel::analysis {

// ---- Candidate keys -------------------------------------------------------------------------

// A key found for a chord, kept compact: tonic pitch class, family (order "Maj", "MinH", "MinM",
// "MajH") and the spelling it was found in. Empty when Tonique < 0.
struct Tonalite_Candidate {
    std::int8_t Tonique = -1;
    std::int8_t Famille = -1;
    bool Bemols = false;

    bool Vide() const { return Tonique < 0; }
    // "A# Maj", "Bb Maj" (tonic upper-case in its spelling, one blank, family code); "" if empty.
    std::string Texte() const;
    friend bool operator==(const Tonalite_Candidate&, const Tonalite_Candidate&) = default;
};

// Origin keys of one pitch class: five slots, filled in the order the keys are found; a sixth
// and later key overwrite slot 4.
using Origines_Note = std::array<Tonalite_Candidate, 5>;
// `Origines_Emprunts` of one line, indexed by pitch class.
using Origines_Ligne = std::array<Origines_Note, 12>;

// Family flags in the order of the family boxes: "Maj", "MinH", "MinM", "MajH".
using Familles_Prises = std::array<bool, 4>;
inline constexpr Familles_Prises Toutes_Familles = {true, true, true, true};

// The candidate keys of a chord and what they bring.
struct Total_Accord {
    std::array<Tonalite_Candidate, 12> Tonalites{}; // in the order found
    int Nombre_Tonalites = 0;
    // `Notes_Tonalites_Accord`: the pitch classes some candidate key holds (as texts by pitch
    // class: Notes_Par_Classe).
    Masque_Notes Notes_Tonalites_Accord = 0;
    Origines_Ligne Origines{};
};

// For each family taken into account ("Maj" and "MinH" when their flag is set, "MinM" always,
// "MajH" never) and each degree on which the suffix is a degree chord of that family, the key
// whose degree falls on the root; each key's seven notes record it among their origins. A suffix
// outside the table, or an unknown root, gives no key. The root may be in either spelling and
// either case; key tonics are spelt in the clef's spelling.
Total_Accord Calcul_Total(std::string_view racine, std::string_view suffixe, std::string_view clef,
                          const Familles_Prises& familles);

// `Calcul_Emprunts`: `Emprunts_Ligne`, the notes the candidate keys hold and the line's key lacks,
// in pitch-class order, then "". `total` receives the candidate keys.
std::array<std::string_view, 12> Calcul_Emprunts(std::string_view tonalite, std::string_view racine,
                                                 std::string_view suffixe, std::string_view clef,
                                                 const Familles_Prises& familles,
                                                 Total_Accord& total);

// ---- The column of the grid -----------------------------------------------------------------

// `Colonnes_Emprunts` and `Derniere_Colonne_Emprunts`: the column (0..11) each pitch class got
// when it was first borrowed, -1 before. Kept for the grid window's whole life.
struct Colonnes_Emprunts_Etat {
    std::array<std::int16_t, 12> Colonnes_Emprunts{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int16_t Derniere_Colonne_Emprunts = -1;
};

// The borrowings of one line as the analysis leaves them.
struct Analyse_Emprunts {
    // `Textes_Emprunts`: the names shown in the 12 cells, "" where none.
    std::array<std::string_view, 12> Textes_Emprunts{};
    // `Occurrences_Emprunts`: per cell, how many origin keys (slots 0..3) offer the note; -1 for
    // an empty cell.
    std::array<std::int16_t, 12> Occurrences_Emprunts{-1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1};
    // `Origines_Emprunts` of the line.
    Origines_Ligne Origines_Emprunts{};
};

// `AEmprunts`: the borrowings of a line from its key, chord and degree ("" when the chord has no
// degree in the key). With a degree: each borrowed note goes to the column of its pitch class, a
// pitch class without one getting the next free column. With a chord but no degree: origins
// only. Without a chord: nothing.
Analyse_Emprunts AEmprunts(std::string_view tonalite, std::string_view accord,
                           std::string_view degre, std::string_view clef,
                           const Familles_Prises& familles, Colonnes_Emprunts_Etat& colonnes);

// Counts of the line's non-empty cells: the non-empty slots 0..3 of the note's origins.
void Calcul_Occurence(Analyse_Emprunts& emprunts);

// ---- Counts display ("Mode_Statistique") ----------------------------------------------------

inline constexpr int Couleur_Texte_Compte = 0xFF0000;
inline constexpr int Couleur_Fond_Compte = 0xC0FFC0;
inline constexpr int Couleur_Texte_Emprunt = 0xFFFFC0; // the window's background colour
inline constexpr int Couleur_Fond_Emprunt = 0x008080;

struct Cellule_Emprunt {
    std::string Texte;
    int Couleur_Texte = Couleur_Texte_Emprunt;
    int Couleur_Fond = Couleur_Fond_Emprunt;
    friend bool operator==(const Cellule_Emprunt&, const Cellule_Emprunt&) = default;
};
// The 12 cells as shown: the names, or with `statistique` each cell's count in red on pale green.
std::array<Cellule_Emprunt, 12> Cellules_Emprunts(const Analyse_Emprunts& emprunts,
                                                  bool statistique);

// ---- Origins window ("Origine(s) de l'emprunt") ------------------------------------------------

inline constexpr std::string_view Titre_Origines = "Origine(s) de l'emprunt";
inline constexpr std::string_view Cadre_Situation = "Situation Courante";
inline constexpr std::string_view Cadre_Origine = "Origine de l'emprûnt";
inline constexpr std::string_view Texte_Sur_Accord = "Vous ètes sur l'accord";
inline constexpr std::string_view Texte_Dans_Mode = "dans le Mode";
inline constexpr std::string_view Texte_L_Accord = "L'accord ";
inline constexpr std::string_view Texte_Permet = "vous permet d'emprûnter la note";
inline constexpr std::string_view Bouton_Quitter = "Quitter";

inline constexpr int Couleur_Texte_Marque = 0xFF0000;
inline constexpr int Couleur_Fond_Accord_Marque = 0xE0E0E0; // the line's chord in a key
inline constexpr int Couleur_Fond_Note_Marquee = 0xFFFFC0;  // the borrowed note in an origin

// One key of the window: its caption, its seven notes (row 0) and degree chords (row 1).
struct Grille_Origine {
    std::string Tonalite;                    // "A# Maj"; "" for an unused slot
    bool Affichee = false;                   // the window shows this grid
    std::array<std::string_view, 7> Notes{}; // lower-case, degree I first
    std::array<std::string, 7> Accords{};    // "D# 7M"; the major triad is the root alone
    int Colonne_Accord = -1; // the degree chord that is the line's chord (red on #E0E0E0)
    int Colonne_Note = -1;   // in an origin key, the borrowed note (red on #FFFFC0)
};

// `Origine_Emprunt`: what the main window hands to the origins window.
struct Origine_Emprunt {
    std::int16_t Nombre = 0; // origins shown beyond the first one
    // Slots 0..3 the origin keys of the note, slot 4 the line's own key.
    std::array<Grille_Origine, 5> Tonalites{};
    std::string Tonalite; // the line's key
    std::string Accord;   // the line's chord
    std::string Note;     // the borrowed note

    // "à la tonalité suivante," / "aux tonalités suivantes," after the note, and the line that
    // follows it, singular when only one origin is shown.
    std::string_view Texte_Tonalites() const;
    std::string_view Texte_Appartenance() const;
};

// The hand-over for a Ctrl + click on a borrowed note: slot 0 takes the note's first origin;
// the origins of slots 1..3 that differ from the line's key follow it and are counted; slot 4 is
// the line's key. Each key gets its notes and its degree chords of the line's chord size ("",
// "6"/"13" sixths, "7", "9", "11"). Only "Maj" and "MinH" origins are shown. The line's chord is
// picked out in every grid (a "sus4" or "7sus4" chord matches the degree chord on its root), the
// borrowed note in the origin grids.
Origine_Emprunt Det_Origine_Emprunt(std::string_view note, std::string_view accord,
                                    std::string_view tonalite,
                                    std::span<const std::string> origines, std::string_view clef);
Origine_Emprunt Det_Origine_Emprunt(std::string_view note, std::string_view accord,
                                    std::string_view tonalite, const Origines_Note& origines,
                                    std::string_view clef);

// ---- Pitches for the MIDI layer export ------------------------------------------------------

// The non-empty cells, in column order, as notes with intervals from the first one. No cell gives
// no note (Nb_Notes_Accord_Jeu = 0).
Notes_Jeu Det_Emprunts(std::span<const std::string_view> cellules);
Notes_Jeu Det_Emprunts(std::span<const std::string> cellules);
// The same for the four enrichment cells.
Notes_Jeu Det_Enrichissements(std::span<const std::string_view> cellules);
Notes_Jeu Det_Enrichissements(std::span<const std::string> cellules);

} // namespace quarnel::analysis
