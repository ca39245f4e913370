// The commands that open the entry dialogs, the substitution windows and the neighbour window
// for a grid line, and enter their answer through the core. The main window calls them from its
// menu entries and gestures, then repaints what the result names and opens any follow-up.
#pragma once

#include "analysis/gammes.h"
#include "grid/document.h"
#include "grid/input.h"
#include "search/voisins.h"

class QWidget;

namespace quarnel::ui {

// What a command did and what the main window must do next.
struct Suite_Dialogue {
    grid::Resultat_Saisie Saisie;   // cells written, lines analysed; Accepte false: nothing
    bool Sequence_Tonale = false;   // open the tonal sequence editor (F5) now
    bool Sequence_Modale = false;   // open the modal sequence editor (F6) now
    bool Recherche_Avancee = false; // choose the one-line selection and open the advanced search
};

// "Entrer une Tonalité" (F2), Ctrl + click on a key cell: the key on the chosen number of lines.
Suite_Dialogue Commande_Entrer_Tonalite(QWidget* parent, grid::Grille& grille, int ligne,
                                        grid::Suite_Entree& suite);
// "Entrer un Accord" (F3), Ctrl + click on a chord cell.
Suite_Dialogue Commande_Entrer_Accord(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite);
// "Entrer une Gamme" (F4): the scales playable on the line's chord are prepared in `gammes`
// (the main window's own state); the dialog opens, or the warning box says why not.
Suite_Dialogue Commande_Entrer_Gamme(QWidget* parent, grid::Grille& grille, int ligne,
                                     grid::Suite_Entree& suite, analysis::Gammes_Accord& gammes);
// Ctrl + Alt + click on a chord cell (or its right-click menu entry): the chooser, then method 1
// (the substitutes of the chord's degree) or method 2 (the neighbour window). `cases_familles`:
// the main window's family boxes "Maj", "MinH", "MinM", "MajH".
Suite_Dialogue Commande_Substitution(QWidget* parent, grid::Grille& grille, int ligne,
                                     grid::Suite_Entree& suite,
                                     const search::Familles_Voisins& cases_familles);
// Method 1 and method 2 on their own.
Suite_Dialogue Substitution_Methode_1(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite);
Suite_Dialogue Substitution_Methode_2(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite,
                                      const search::Familles_Voisins& cases_familles);

} // namespace quarnel::ui
