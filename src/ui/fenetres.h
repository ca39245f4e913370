// The windows that write the grid, each as one command: it opens its window for a line, applies
// the answer through the session, and returns what changed and which window the user asked for
// next. The main window calls them from its menus, tool bar and cell gestures under its dialog
// guard, shows the change and opens what follows; a new window is one such function (in the
// window's own file), one gesture row and one menu line.
#pragma once

#include "analysis/gammes.h"
#include "search/accords_notes.h"
#include "search/voisins.h"
#include "session/session.h"
#include "ui/entrees_dialogues.h"

class QWidget;

namespace quarnel::ui {

struct Retour_Fenetre {
    session::Changement Changement;
    bool Sequence_Tonale = false;   // the tonal sequence editor (F5) next
    bool Sequence_Modale = false;   // the modal sequence editor (F6) next
    bool Recherche_Avancee = false; // the one-line selection, then the advanced scale search
};

// A window's writing as one session command. `ecrire` writes into the grid with the entry
// continuation and answers what the window asks for next.
template <typename Ecrire> Retour_Fenetre Appliquer_Fenetre(session::Session& s, Ecrire&& ecrire) {
    Retour_Fenetre r;
    r.Changement = s.Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        const Suite_Dialogue d = ecrire(g, suite);
        r.Sequence_Tonale = d.Sequence_Tonale;
        r.Sequence_Modale = d.Sequence_Modale;
        r.Recherche_Avancee = d.Recherche_Avancee;
        return session::Retour_Commande{};
    });
    return r;
}

// "Entrer une Tonalité" (F2), EntrerMode.cpp.
Retour_Fenetre Fenetre_Tonalite(QWidget* parent, session::Session& s, int ligne);
// "Entrer un Accord" (F3), EntrerAccord.cpp.
Retour_Fenetre Fenetre_Accord(QWidget* parent, session::Session& s, int ligne);
// "Entrer une Gamme" (F4), Dialog2.cpp; `gammes` is the main window's scale state.
Retour_Fenetre Fenetre_Gamme(QWidget* parent, session::Session& s, int ligne,
                             analysis::Gammes_Accord& gammes);
// The substitution chooser and its two methods, Substitutions.cpp.
Retour_Fenetre Fenetre_Substitution(QWidget* parent, session::Session& s, int ligne,
                                    const search::Familles_Voisins& familles);
// The tonal sequence editor (F5) from a line, Cadences.cpp.
Retour_Fenetre Fenetre_Sequence_Tonale(QWidget* parent, session::Session& s, int ligne);
// The modal sequence editor (F6), ConstructModes.cpp.
Retour_Fenetre Fenetre_Sequence_Modale(QWidget* parent, session::Session& s);
// The chord and key searches by notes, Form4.cpp and Form5.cpp.
Retour_Fenetre Fenetre_Recherche_Accord(QWidget* parent, session::Session& s,
                                        const search::Familles_Recherche& familles);
Retour_Fenetre Fenetre_Recherche_Tonalite(QWidget* parent, session::Session& s,
                                          const search::Familles_Recherche& familles);
// The advanced scale search, Form7.cpp.
Retour_Fenetre Fenetre_Recherche_Avancee(QWidget* parent, session::Session& s);

} // namespace quarnel::ui
