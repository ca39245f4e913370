// Common notes and common keys: the strip above the grid that describes the current line, or the
// block of up to seven lines ending at it. It shows the notes the keys of those lines share (and
// those only their borrowed notes add), proposes the keys that could explain them (for a single
// line with the number of notes each shares with the line's key), or the scales playable over
// every chord of the block, and writes one proposal into every line of the block.
//
// Everything is rebuilt from the grid and its analysis results at each display; what the window
// paints and what the advanced scale search reads back stays in the document
// (`grid::Resultats_Analyse::Communes`).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"
#include "grid/resultats.h"

namespace quarnel::analysis {

using grid::Affichage_Communes;
using grid::Cellule_Communes;

// ---- Colours --------------------------------------------------------------------------------

inline constexpr int Couleur_Fond_Fenetre = grid::Couleur_Fond_Fenetre_Communes; // #FFFFC0
inline constexpr int Couleur_Fond_Note_Commune = 0xC6E1DC;
inline constexpr int Couleur_Texte_Note_Commune = 0x000000;
inline constexpr int Couleur_Fond_Note_Empruntee = 0x669987; // a note only borrowings bring
inline constexpr int Couleur_Texte_Note_Empruntee = 0xFFFF00;
inline constexpr int Couleur_Fond_Colonne_Tonalites = grid::Couleur_Fond_Propositions; // #DCDEF1
inline constexpr int Couleur_Fond_Colonne_Gammes = 0xC6E1DC;
inline constexpr int Couleur_Texte_Propositions = grid::Couleur_Texte_Propositions; // blue
// The common scales stand on a shade just off the scale column's colour.
inline constexpr int Couleur_Fond_Gammes_Communes = Couleur_Fond_Colonne_Gammes - 15;
inline constexpr int Couleur_Texte_Gammes_Communes = 0x000000;
inline constexpr int Couleur_Proposition_Choisie = 0xFFFF00;
inline constexpr int Couleur_Compte = grid::Couleur_Texte_Propositions; // blue
inline constexpr int Couleur_Compte_Sept = 0xFF0000; // every note shared: the key itself
// The marker bars of the block: under the current line, above the block's first line.
inline constexpr int Couleur_Barre_Ligne_Courante = 0x0000FF;
inline constexpr int Couleur_Barre_Debut_Bloc = 0xFF0000;

// ---- The selection --------------------------------------------------------------------------

inline constexpr int Taille_Selection_Max = 6; // lines above the current one
// The items of the popup menu "Sélection"; item n sets `Taille_Selection` to n.
inline constexpr std::array<std::string_view, 7> Items_Selection = {
    "1 ligne", "2 lignes", "3 lignes", "4 lignes", "5 lignes", "6 lignes", "7 lignes"};

// The block: lines Premiere..Derniere, Derniere being the current line. Line k of the block
// (k = 0 the current line, 1 the line above...) is Derniere - k.
struct Bloc_Selection {
    int Premiere = 0;
    int Derniere = 0;
    int Taille() const { return Derniere - Premiere + 1; }
    bool Une_Ligne() const { return Premiere == Derniere; }
    friend bool operator==(const Bloc_Selection&, const Bloc_Selection&) = default;
};
// The block ending at a line for a selection size (kept within 0..6): it never reaches above the
// first line.
Bloc_Selection Det_Bloc(int ligne, int taille_selection);

// ---- Key lists ------------------------------------------------------------------------------

// Up to 12 key texts ("Bb Maj"), views into the grid's analysis results: valid until the grid is
// analysed again.
struct Liste_Tonalites {
    std::array<std::string_view, 12> Tonalites{};
    int Nombre = 0;
    bool Contient(std::string_view tonalite) const;
};

// `Candidats_Ligne`: the distinct keys found among the origins of the line's borrowed notes,
// pitch classes 0..11 and within each its slots 0..4, each key kept the first time it is met.
// Nothing for a line outside the grid.
Liste_Tonalites Candidats_Ligne(const grid::Grille& grille, int ligne);

// `Modes_Communs`: the candidate keys of the block's current line, in their order, that are
// candidates of every other line of the block.
Liste_Tonalites Modes_Communs(const grid::Grille& grille, Bloc_Selection bloc);

// Number of notes two keys share (0..7); 0 when either is not a key.
int Notes_Partagees(std::string_view tonalite, std::string_view autre);

// `Filtrage_Aff_Mode`: the strip's keys and counts regrouped "Maj" first, then "MinH", then
// "MinM", each group in the strip's order, a group kept only when its family box (`Check2`, order
// "Maj", "MinH", "MinM", "MajH") is on; "MajH" keys are never kept. The kept keys refill the strip
// from its first cell, their counts following them; the counts above empty cells are emptied and
// set blue.
void Filtrage_Aff_Mode(Affichage_Communes& affichage);

// ---- The displays ---------------------------------------------------------------------------
//
// Each display reads the lines' key and chord cells and their analysis results. The ones that
// take a `Grille&` first run the analysis when a line insertion left it pending, and keep what
// they show in `grille.Analyse.Communes`; the `Calcul_` forms compute the same on a given value
// and leave the document alone (its analysis must be up to date).

// Empties every display: the proposed keys, the counts, the strip, and the common notes back to
// the window colour with black text.
void RAZ_Communes(Affichage_Communes& affichage);

// The common-note display (`Grid10`) of the block. A block with an empty key or chord cell that
// is not wholly empty clears the displays; otherwise the displays are cleared and, unless the last
// button pressed on the grid was the right one, a line with a chord gets the notes every line's
// key holds (#C6E1DC, black) and the notes the borrowings of every line add (yellow on #669987).
void Calcul_Notes_Com(const grid::Grille& grille, Bloc_Selection bloc, Affichage_Communes& a,
                      bool bouton_droit = false);
// The same on the document; the line becomes the current line when the block is complete.
void Aff_Notes_Com(grid::Grille& grille, int ligne, bool bouton_droit = false);

// The proposed keys of the block: a block where some but not all lines lack a chord clears the
// displays. A single line proposes its first ten candidate keys with, when it has a key, the
// number of notes each shares with it (red at 7); a block proposes the keys common to all its
// lines, without counts. Then the hand-over fields, the family filter, the strip's colours and
// `Type_Propositions` "Modes". With `remplir_bandeau` false (the key entry dialog asking for
// the list) the strip and counts are left as they are.
void Calcul_Tona_Com(const grid::Grille& grille, Bloc_Selection bloc, Affichage_Communes& a,
                     bool remplir_bandeau = true);
void Aff_Tona_Com(grid::Grille& grille, int ligne, bool remplir_bandeau = true);

// The common scales of the block (a click on a scale cell): when every line has a chord, the
// scales of the top line's list of playable scales (its first 12 entries) found in every other
// line's list, in code form ("C Majeur" gives "C Maj"), fill the strip in list order on the
// scale colour; `Type_Propositions` "Gammes". The counts are emptied.
void Calcul_Gam_Com(const grid::Grille& grille, Bloc_Selection bloc, Affichage_Communes& a);
void Aff_Gam_Com(grid::Grille& grille, int ligne);

// Both displays of a line as the chord-cell click shows them, computed on a fresh value.
Affichage_Communes Calcul_Affichage_Communes(const grid::Grille& grille, int ligne,
                                             int taille_selection);

// What follows every key, chord or scale entry and every grid edit: both displays for the
// current line.
void Aff_Communes(grid::Grille& grille);

// ---- What the grid's clicks refresh ---------------------------------------------------------

// A click on a key (2), chord (3) or scale (18) cell of a line: keys and chords refresh both
// displays, scales the common scales; keys and scales also choose where the strip writes
// (`Colonne_Propositions`).
void Clic_Cellule_Communes(grid::Grille& grille, int ligne, int colonne, bool bouton_droit = false);

// True when every line of the block ending at the line has a key, a chord and a degree.
bool Bloc_Analyse_Complet(const grid::Grille& grille, int ligne);
// A left click on an analysis column: the common notes. On the borrowed-note and degree-chord
// columns (`verifier_bloc`) an incomplete block only empties the common-note cells.
void Clic_Colonne_Analyse(grid::Grille& grille, int ligne, bool verifier_bloc);

// An item of "Sélection" (0 = "1 ligne" .. 6 = "7 lignes", kept within range): the new size,
// then the chord-cell click on the current line.
void Choisir_Taille_Selection(grid::Grille& grille, int item);

// ---- Using the strip ------------------------------------------------------------------------

// A click on strip cell 0..9: every cell takes the colour of the column the strip writes to, the
// clicked one yellow; answers its text, which becomes the copy buffer ("" outside the strip).
std::string Clic_Proposition(Affichage_Communes& affichage, int cellule);

// Enter on the strip: the text goes into every line of the block, from the top line down to the
// current one, as the line's key (`Colonne_Propositions` 2; the displays are then cleared and
// the analysis runs) or as its scale (18). A text that the entry refuses writes nothing.
grid::Resultat_Saisie Ecrire_Proposition(grid::Grille& grille, std::string_view texte,
                                         grid::Suite_Entree& suite);

// ---- For the headless program ---------------------------------------------------------------

struct Proposition_Communes {
    std::string Tonalite; // "C Maj"
    std::string Compte;   // "7", or "" where none is shown
    bool Rouge = false;   // the count is shown in red (7 notes shared)
    friend bool operator==(const Proposition_Communes&, const Proposition_Communes&) = default;
};

// What the strip shows for a line and a selection size after the chord-cell click.
struct Communes_Ligne {
    std::array<std::string, 12> Notes{};            // the common-note cells, C..B
    std::array<bool, 12> Marquees{};                // cells on #669987: notes only borrowings bring
    std::vector<Proposition_Communes> Propositions; // the filtered strip, non-empty cells
};
// The grid's analysis must be up to date.
Communes_Ligne Det_Communes_Ligne(const grid::Grille& grille, int ligne, int taille_selection);

} // namespace quarnel::analysis
