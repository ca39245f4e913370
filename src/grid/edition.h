// The "Edition" menu of the grid window: insert, delete and clear lines, clear, cut, copy and
// paste blocks of cells, and undo the last change. Each command records what it is about to
// change (grid/annulation.h), marks the lines to recompute, sets the modified flag and runs the
// analysis through the window's `Suite_Entree`; it answers what the window must repaint and put
// on the system clipboard. The clipboard itself is the window's: it hands the text it read to
// "Coller" and puts the text a copy or cut answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::grid {

// Column codes the analysis grids and the proposal strip give `Grille_Active`: they can be
// copied from, never cut or pasted into.
inline constexpr int Grille_Notes_Accord = Valeur(Code_Colonne::Notes_Accord);
inline constexpr int Grille_Emprunts = Valeur(Code_Colonne::Emprunts);
inline constexpr int Grille_Notes_Exterieures = Valeur(Code_Colonne::Notes_Exterieures);
inline constexpr int Grille_Propositions = Valeur(Code_Colonne::Propositions);

// The clip format of the grid controls: a tab between cells, a carriage return between lines.
inline constexpr char Separateur_Cellules = '\t';
inline constexpr char Separateur_Lignes = '\r';

// A selected block: lines and, in the position grid, position columns (1..31). Either corner
// may come first. In the key, chord and scale columns only the lines count.
struct Bloc {
    int Ligne_Debut = 0;
    int Ligne_Fin = 0;
    int Colonne_Debut = Colonne_Reference;
    int Colonne_Fin = Colonne_Reference;
};

// Which entries of the "Edition" menu are enabled.
struct Menu_Edition {
    bool Annuler = false;
    bool Couper = false;
    bool Copier = false;
    bool Coller = false;

    friend bool operator==(const Menu_Edition&, const Menu_Edition&) = default;
};

// What an editing command did, for the window to show.
struct Resultat_Edition {
    bool Effectue = false;   // false: the command was refused or had nothing to do
    std::vector<int> Lignes; // lines whose cells changed, ascending
    // Rows were inserted or removed: every row from the first of `Lignes` down has moved.
    bool Rangees_Deplacees = false;
    std::vector<int> Lignes_Analysees; // lines the analysis recomputed
    // The text the window puts on the system clipboard (copy and cut only).
    std::optional<std::string> Presse_Papiers;
    bool Annuler = false;   // "Annuler" is enabled after the command
    int Ligne_Courante = 0; // the current line after the command
};

// --- The clip format.

// The clip text of a block of a column (1 positions, 2 keys, 3 chords, 18 scales): its cells
// joined by tabs, its lines by carriage returns. Lines outside the grid are left out; "" for
// any other column.
std::string Texte_Clip(const Grille& grille, int grille_active, const Bloc& bloc);

// The cells of a clip text, by line: one line per line break plus one (a carriage return, a line
// feed or both), one cell per tab plus one. A single line break ending a text from another program
// (as spreadsheets put one) closes the last line rather than opening an empty one; in the
// program's own text (`du_programme`) it stands before an empty last cell.
std::vector<std::vector<std::string>> Lire_Clip(std::string_view texte, bool du_programme = false);

// --- Commands. Those on blocks act on the given column code (`Grille_Active`).

// "Copier": the block's text becomes the copy buffer and the clipboard text; "Annuler" is
// disabled. Columns 1, 2, 3 and 18 only.
Resultat_Edition Copier(Grille& grille, int grille_active, const Bloc& bloc);
// "Copier" from a view whose cells the window holds (the degree-chord panel, the proposal strip,
// the analysis grids): `texte` is copied as coming from column `source` (3 for a degree chord;
// 2 or 18 for the strip as it shows keys or scales; 4, 6 or 9 for an analysis grid).
Resultat_Edition Copier_Texte(Grille& grille, std::string_view texte, int source);

// "Effacer Cellule" (Del): empties the block (never the first line's reference position),
// recording it for undo; the clipboard is left alone.
Resultat_Edition Effacer_Cellule(Grille& grille, int grille_active, const Bloc& bloc,
                                 Suite_Entree& suite);
// "Couper": "Effacer Cellule" after copying the block's text to the buffer and the clipboard.
Resultat_Edition Couper(Grille& grille, int grille_active, const Bloc& bloc, Suite_Entree& suite);

// "Coller" at a cell (`colonne` is the position column in the position grid), with the text the
// window read from the clipboard. Positions take any text; the key, chord and scale columns
// only what was copied from the same column. The block is clipped to the grid's last line and
// last column.
Resultat_Edition Coller(Grille& grille, int grille_active, int ligne, int colonne,
                        std::string_view texte, Suite_Entree& suite);

// "Effacer Ligne" (F7): empties the current line's key, chord and scale; its positions stay.
Resultat_Edition Effacer_Ligne(Grille& grille, Suite_Entree& suite);
// "Insérer une ligne en dessous" (F8): an empty line below the current one, refused at 126 lines;
// cannot be undone. Every line is recomputed.
Resultat_Edition Inserer_Ligne(Grille& grille, Suite_Entree& suite);
// "Supprimer une  ligne" (F9): deletes the current line, never the first line nor the only one.
// Every line is recomputed.
Resultat_Edition Supprimer_Ligne(Grille& grille, Suite_Entree& suite);

// "Annuler" (Ctrl+Z): puts back what the last command recorded, recomputes the lines that came
// back and disables itself; nothing when it is disabled.
Resultat_Edition Annuler(Grille& grille, Suite_Entree& suite);

// The menu after a click on a column (`colonne`: the position column clicked, in the position
// grid; `defilement_au_debut`: the position grid is scrolled to its first columns). Copying and
// pasting are off on the reference column at the start of the scroll, where the first line's
// position is; cutting and pasting only in the four columns the user writes into.
Menu_Edition Etat_Menu_Edition(const Grille& grille, int grille_active, int colonne,
                               bool defilement_au_debut);

} // namespace quarnel::grid
