/*
 * Checks that Session::Appliquer runs any grid command, from typed text to row edits,
 * transposition and dialog answers, and reports the lines it changed. Each command is a lambda
 * over the grid and an input suite that returns a Retour_Commande. The session must compare the
 * grid before and after, raise Version only when something changed, leave no line waiting for
 * analysis, and hold results equal to a fresh Analyser_Tout. When the command armed undo, one
 * Session::Annuler must restore the whole grid. Grille_Exemple gives each case the same saved
 * starting grid, and Lignes_Differentes is the reference line diff.
 */
#include "session/session.h"

#include "analysis/analyse.h"
#include "analysis/transposition.h"
#include "grid/annulation.h"
#include "grid/edition.h"
#include "grid/input.h"

#include "../grid/etat_grille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::session {
namespace {

using grid::test::Etat_Grille;

// A small grid with keys, chords, scales and further positions, analysed and saved.
grid::Grille Grille_Exemple() {
    grid::Grille g;
    struct L {
        const char *position, *tonalite, *accord, *gamme;
    };
    const L lignes[] = {
        {"1.1.1", "C Maj", "C", "C Majeur"}, {"2.1.1", "", "D m7", ""},
        {"3.1.1", "", "G 7", ""},            {"4.1.1", "A MinH", "E 7", "A Mineur harmonique"},
        {"5.1.1", "", "A m", ""},            {"6.1.1", "F Maj", "F 7M", ""},
    };
    for (std::size_t i = 0; i < std::size(lignes); ++i) {
        g.Table_Positions[grid::Colonne_Reference][i] = lignes[i].position;
        g.Lignes[i].Tonalite = lignes[i].tonalite;
        g.Lignes[i].Accord = lignes[i].accord;
        g.Lignes[i].Gamme = lignes[i].gamme;
    }
    g.Table_Positions[2][1] = "9.1.1";
    g.Table_Positions[3][2] = "10.1.1";
    // The grid is marked saved, so each case starts from the same unmodified state.
    g.Marquer_Enregistre();
    return g;
}

// Lines whose cells, positions or analysis differ between two states of the same grid size.
std::vector<int> Lignes_Differentes(const Etat_Grille& a, const Etat_Grille& b, int n) {
    // A line counts as different if its analysis result differs or any of its Etat_Grille::Champs
    // cells differ. Cells are stored flat, with field k of line l at l * Champs + k, and the inner
    // loop stops at the first difference. Only lines below n are compared, so both states must
    // share that size.
    std::vector<int> lignes;
    for (int l = 0; l < n; ++l) {
        bool differe = !(a.Resultats[static_cast<std::size_t>(l)] ==
                         b.Resultats[static_cast<std::size_t>(l)]);
        for (std::size_t k = 0; k < Etat_Grille::Champs && !differe; ++k) {
            const std::size_t i = static_cast<std::size_t>(l) * Etat_Grille::Champs + k;
            differe = a.Cellules[i] != b.Cellules[i];
        }
        if (differe) lignes.push_back(l);
    }
    return lignes;
}

Retour_Commande Saisie(grid::Grille& g, grid::Suite_Entree& s, int colonne, int ligne,
                       const char* texte) {
    Retour_Commande r;
    // Only the message of Saisie_Texte is passed on, leaving the session to find which lines
    // changed.
    const grid::Resultat_Saisie saisie = grid::Saisie_Texte(g, colonne, ligne, texte, s);
    r.message = saisie.message;
    return r;
}

// Carries the moved rows and the clipboard of an edit so the session can report them.
Retour_Commande Edition(const grid::Resultat_Edition& e) {
    Retour_Commande r;
    r.Rangees_Deplacees = e.Rangees_Deplacees;
    r.Presse_Papiers = e.Presse_Papiers;
    return r;
}

// A named command and whether it must change the grid.
struct Cas {
    const char* nom;
    Commande commande;
    bool change; // the grid differs afterwards
};

// Every kind of write the windows make, and commands that change nothing.
std::vector<Cas> Cas_Session() {
    using G = grid::Grille;
    using S = grid::Suite_Entree;
    // Two commands must leave the grid as it was: a refused chord and a copy.
    return {
        {"accord tapé", [](G& g, S& s) { return Saisie(g, s, grid::Grille_Accords, 2, "a m7"); },
         true},
        {"tonalité tapée: les lignes qui la suivent changent d'analyse",
         [](G& g, S& s) { return Saisie(g, s, grid::Grille_Tonalites, 0, "g maj"); }, true},
        {"gamme tapée", [](G& g, S& s) { return Saisie(g, s, grid::Grille_Gammes, 1, "C Pmin"); },
         true},
        {"accord refusé",
         [](G& g, S& s) { return Saisie(g, s, grid::Grille_Accords, 2, "zz"); }, false},
        {"effacer une cellule",
         [](G& g, S& s) {
             return Edition(grid::Effacer_Cellule(g, grid::Grille_Accords, {1, 2}, s));
         },
         true},
        {"couper des positions",
         [](G& g, S& s) {
             return Edition(grid::Couper(g, grid::Grille_Positions, {1, 2, 1, 3}, s));
         },
         true},
        {"coller des accords",
         [](G& g, S& s) {
             grid::Copier(g, grid::Grille_Accords, {0, 1});
             // Coller reads the range through g.Tampon_Copie, so Copier must run first.
             return Edition(grid::Coller(g, grid::Grille_Accords, 3, 1, g.Tampon_Copie, s));
         },
         true},
        {"copier ne change rien",
         [](G& g, S&) { return Edition(grid::Copier(g, grid::Grille_Accords, {0, 2})); }, false},
        {"effacer la ligne (F7)",
         [](G& g, S& s) {
             // Effacer_Ligne, Inserer_Ligne and Supprimer_Ligne act on the current line, which is
             // chosen first.
             g.Choisir_Ligne_Courante(1);
             return Edition(grid::Effacer_Ligne(g, s));
         },
         true},
        {"insérer une ligne (F8)",
         [](G& g, S& s) {
             g.Choisir_Ligne_Courante(2);
             return Edition(grid::Inserer_Ligne(g, s));
         },
         true},
        {"supprimer une ligne (F9)",
         [](G& g, S& s) {
             g.Choisir_Ligne_Courante(2);
             return Edition(grid::Supprimer_Ligne(g, s));
         },
         true},
        {"transposer d'un demi-ton",
         [](G& g, S&) {
             // The save call runs before the transposition, so the undo holds these lines as they
             // were.
             grid::Sauv_Ton_Acc_Gam(g, 0, 5);
             analysis::Transposer_Lignes(g, 0, 5, 1);
             return Retour_Commande{};
         },
         true},
        {"recherche d'accord avec sa tonalité",
         [](G& g, S& s) {
             // The chord search writes a chord and its key in the same call.
             grid::Ecrire_Recherche_Accord(g, "B m7b5", std::string_view("A MinH"), 1, s);
             return Retour_Commande{};
         },
         true},
        {"tonalité du dialogue sur trois lignes",
         [](G& g, S& s) {
             grid::Entrer_Tonalite_Dialogue(g, "D Maj", 1, 3, s);
             return Retour_Commande{};
         },
         true},
    };
}

TEST(Session, LeChangementListeChaqueLigneQuiDiffereEtLaVersionNeCroitQueSurUnChangement) {
    for (const Cas& cas : Cas_Session()) {
        SCOPED_TRACE(cas.nom);
        // Each case starts from a fresh session, so no version or undo carries over between cases.
        Session session;
        session.Remplacer(Grille_Exemple());
        const Etat_Grille avant(session.Document());
        const std::uint64_t version = session.Version();

        const Changement c = session.Appliquer(cas.commande);
        const grid::Grille& g = session.Document();
        const Etat_Grille apres(g);

        EXPECT_EQ(c.Effectue, cas.change);
        // Version rises by one exactly when the grid changed, and the change reports the new
        // value.
        EXPECT_EQ(session.Version(), version + (cas.change ? 1 : 0));
        EXPECT_EQ(c.Version, session.Version());
        // When Tout is set every line is listed; otherwise the list must match the reference diff
        // line for line.
        if (c.Tout) {
            EXPECT_EQ(static_cast<int>(c.Lignes.size()), g.Nombre_Lignes);
        } else {
            EXPECT_EQ(c.Lignes, Lignes_Differentes(avant, apres, g.Nombre_Lignes));
        }
        // Nothing is left for a later run, and what is held is what a fresh run gives.
        for (int l = 0; l < grid::Lignes_Max; ++l)
            EXPECT_FALSE(g.Lignes_A_Calculer[static_cast<std::size_t>(l)]) << "ligne " << l;
        // A copy reanalysed from scratch must match, so the session's own analysis left no line
        // out of date.
        grid::Grille fraiche = g;
        analysis::Analyser_Tout(fraiche);
        EXPECT_EQ(Etat_Grille(fraiche).Difference(apres), "");
        // Changement::Annuler mirrors whether the grid's undo is armed.
        EXPECT_EQ(c.Annuler, g.Annulation.Active);

        // One "Annuler" gives back the whole grid, whatever columns the command wrote.
        if (c.Annuler) {
            const Changement annule = session.Annuler();
            Etat_Grille restaure(session.Document());
            // The current line is copied from before, since some commands choose another current
            // line before editing.
            restaure.Ligne_Courante = avant.Ligne_Courante;
            EXPECT_EQ(restaure.Difference(avant), "");
            EXPECT_TRUE(annule.Effectue);
            // After the undo there is nothing left to undo.
            EXPECT_FALSE(annule.Annuler);
        }
    }
}

TEST(Session, UnAnnulerDesactiveNeChangeRienNiLaVersion) {
    Session session;
    session.Remplacer(Grille_Exemple());
    const std::uint64_t version = session.Version();
    // A newly opened grid has no armed undo, so Annuler reports no effect and no lines and keeps
    // the version.
    const Changement c = session.Annuler();
    EXPECT_FALSE(c.Effectue);
    EXPECT_TRUE(c.Lignes.empty());
    EXPECT_EQ(session.Version(), version);
}

TEST(Session, UneGrilleOuverteEstAnalyseeEtMontreeEnEntier) {
    Session session;
    session.Document().Analyse.Taille_Accords = "4 notes";
    const std::uint64_t version = session.Version();
    // Opening a grid analyses it and lists every line.
    const Changement c = session.Remplacer(Grille_Exemple());
    EXPECT_TRUE(c.Tout);
    EXPECT_GT(session.Version(), version);
    EXPECT_EQ(static_cast<int>(c.Lignes.size()), session.Document().Nombre_Lignes);
    // The panel's choice belongs to the window, not to the file.
    EXPECT_EQ(session.Document().Analyse.Taille_Accords, "4 notes");
    grid::Grille fraiche = Grille_Exemple();
    analysis::Analyser_Tout(fraiche);
    EXPECT_EQ(Etat_Grille(fraiche).Difference(Etat_Grille(session.Document())), "");
    EXPECT_FALSE(session.Document().Analyse.Lignes[2] == grid::Resultat_Ligne{});
}

} // namespace
} // namespace quarnel::session
