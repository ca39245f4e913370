/*
 * Checks the grid's editing operations: reading and writing clipboard text, copy, cut, clear,
 * paste, typed entry, line insertion, deletion and clearing, single-level undo and the edit menu
 * state. The EditionTest fixture fills a fresh grid with keys, chords, scales and positions,
 * analyses it and marks it saved, so each check starts with nothing unsaved and nothing to undo.
 * Most checks are tables: each row rebuilds the grid with Recommencer, snapshots it with
 * Etat_Grille, runs one edit with the shared analyser and, when the edit took effect, expects
 * Annuler to bring back the snapshot with an empty Difference. ModeleTest ends with long runs of
 * seeded, replayable random edits, each undone and compared, with one in two then kept so the
 * document keeps changing.
 */
#include "grid/edition.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"
#include "grid/input.h"

#include "etat_grille.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quarnel::grid {
namespace {

using test::Etat_Grille;

// Turns an int index into size_t for indexing Lignes and Table_Positions; every caller here passes
// a non-negative value, since a negative one would wrap to a huge index.
std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

// A grid with a key, chords and scales on its first lines and further positions, analysed.
class EditionTest : public ::testing::Test {
  public:
    // The grid is already built by the member initializer, so SetUp only fills it.
    void SetUp() override { Remplir(); }
    // A new grid filled afresh, for each row of a table: nothing a row did reaches the next.
    void Recommencer() {
        // Replacing the whole grid drops the previous row's cells, undo record, copy buffer and
        // copy source, which all live in Grille.
        g = std::make_unique<Grille>();
        Remplir();
    }
    // Writes six lines of reference position, key, chord and scale, adds three more positions,
    // analyses everything, then marks the grid saved so that DDirty starts false.
    void Remplir() {
        struct L {
            const char *position, *tonalite, *accord, *gamme;
        };
        const L lignes[] = {
            {"1.1.1", "C Maj", "C", "C Majeur"},
            {"2.1.1", "", "D m7", ""},
            {"3.1.1", "", "G 7", ""},
            {"4.1.1", "A MinH", "E 7", "A Mineur harmonique"},
            {"5.1.1", "", "A m", ""},
            {"6.1.1", "F Maj", "F 7M", ""},
        };
        for (std::size_t i = 0; i < std::size(lignes); ++i) {
            // Table_Positions is indexed column first, then line: the reverse of P's argument
            // order.
            g->Table_Positions[Colonne_Reference][i] = lignes[i].position;
            g->Lignes[i].Tonalite = lignes[i].tonalite;
            g->Lignes[i].Accord = lignes[i].accord;
            g->Lignes[i].Gamme = lignes[i].gamme;
        }
        g->Table_Positions[2][1] = "9.1.1";
        g->Table_Positions[3][1] = "9.3.1";
        g->Table_Positions[2][2] = "10.1.1";
        analysis::Analyser_Tout(*g);
        // Marking saved after the analysis makes the analysed state the clean one, which
        // CopierRempliLeTamponEtDesactiveAnnuler relies on when it expects DDirty to stay false.
        g->Marquer_Enregistre();
    }
    Ligne_Grille& L(int i) { return g->Lignes[I(i)]; }
    // Takes (line, column) and swaps them for the column-first table.
    const std::string& P(int ligne, int colonne) {
        return g->Table_Positions[I(colonne)][I(ligne)];
    }

    std::unique_ptr<Grille> g = std::make_unique<Grille>();
    // The analyser handed to every edit that recomputes lines, and to Annuler.
    analysis::Analyseur suite;
};

// Lire_Clip splits text into rows on line breaks and rows into cells on tabs. With du_programme
// set, a trailing \r stays as a last empty row ("C Maj\r" gives two rows). Without it, one
// trailing \r, \r\n or \n is dropped, so "a\r\r" keeps one empty row and "\r" becomes a single
// empty cell. Empty text still gives one row holding one empty cell.
TEST(Clip, LectureDuTexte) {
    using Cellules = std::vector<std::vector<std::string>>;
    struct Cas {
        const char* texte;
        Cellules attendu;
        // Defaults to false, so rows that leave it out read the text as coming from another
        // program.
        bool du_programme = false;
    };
    const Cas cas[] = {
        {"", {{""}}},
        {"C Maj\r", {{"C Maj"}, {""}}, true},
        {"\r", {{""}, {""}}, true},
        {"C Maj", {{"C Maj"}}},
        {"a\tb\rc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\r\rb", {{"a"}, {""}, {"b"}}},
        {"a\t\t", {{"a", "", ""}}},
        // Other programs end lines with line feeds, or end the text with a line break.
        {"a\r\nb\r\n", {{"a"}, {"b"}}},
        {"a\nb\n", {{"a"}, {"b"}}},
        {"a\r", {{"a"}}},
        {"\r", {{""}}},
        {"a\r\r", {{"a"}, {""}}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Lire_Clip(c.texte, c.du_programme), c.attendu) << c.texte;
}

TEST_F(EditionTest, TexteDuBloc) {
    struct Cas {
        int colonne;
        Bloc bloc;
        const char* attendu;
    };
    const Cas cas[] = {
        {Grille_Positions, {1, 2, 1, 3}, "2.1.1\t9.1.1\t9.3.1\r3.1.1\t10.1.1\t"},
        {Grille_Positions, {2, 1, 3, 1}, "2.1.1\t9.1.1\t9.3.1\r3.1.1\t10.1.1\t"}, // turned around
        {Grille_Tonalites, {0, 3}, "C Maj\r\r\rA MinH"},
        {Grille_Accords, {4, 4}, "A m"},
        {Grille_Gammes, {2, 3}, "\rA Mineur harmonique"},
        {Grille_Accords, {46, 60}, "\r"}, // lines beyond the grid are left out
        {Grille_Notes_Accord, {0, 3}, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Texte_Clip(*g, c.colonne, c.bloc), c.attendu) << c.colonne;
}

// Sauv_Col_Accords is called first so there is an undo state for Copier to switch off, which the
// Annulation.Active check then confirms.
TEST_F(EditionTest, CopierRempliLeTamponEtDesactiveAnnuler) {
    Sauv_Col_Accords(*g, 0, 0);
    const Resultat_Edition r = Copier(*g, Grille_Accords, {1, 2});
    EXPECT_TRUE(r.Effectue);
    EXPECT_EQ(r.Presse_Papiers, "D m7\rG 7");
    EXPECT_EQ(g->Tampon_Copie, "D m7\rG 7");
    EXPECT_EQ(g->Source_Copie, Grille_Accords);
    EXPECT_FALSE(r.Annuler);
    EXPECT_FALSE(g->Annulation.Active);
    // Copying changes no document content, so the grid stays saved.
    EXPECT_FALSE(g->DDirty());

    // A degree chord of the panel is copied as a chord.
    const Resultat_Edition p = Copier_Texte(*g, "E m7", Grille_Accords);
    EXPECT_EQ(p.Presse_Papiers, "E m7");
    EXPECT_EQ(g->Source_Copie, Grille_Accords);

    // Analysis grids are copied from the window's cells; nothing is copied from elsewhere.
    EXPECT_FALSE(Copier(*g, Grille_Notes_Accord, {0, 0}).Effectue);
    EXPECT_EQ(g->Tampon_Copie, "E m7");
}

// Cutting and clearing empty the block (never the first line's reference position), record it
// for undo, recompute the lines; only cutting fills the clipboard.
TEST_F(EditionTest, CouperEtEffacer) {
    struct Cas {
        bool couper;
        int colonne;
        Bloc bloc;
        const char* texte; // the clipboard text, cutting only
        const char* reste; // the block's text afterwards
        std::vector<int> lignes;
        bool analyse; // the lines are recomputed
    };
    const Cas cas[] = {
        {true, Grille_Positions, {0, 1, 1, 2}, "1.1.1\t\r2.1.1\t9.1.1", "1.1.1\t\r\t", {1}, false},
        {false, Grille_Positions, {2, 1, 2, 3}, "", "\t\r\t", {1, 2}, false},
        {true, Grille_Tonalites, {3, 0}, "C Maj\r\r\rA MinH", "\r\r\r", {0, 3}, true},
        {false, Grille_Accords, {1, 2}, "", "\r", {1, 2}, true},
        {true, Grille_Gammes, {3, 3}, "A Mineur harmonique", "", {3}, true},
    };
    for (const Cas& c : cas) {
        Recommencer();
        // Zeroing the copy source lets the clearing rows check that Effacer_Cellule leaves it
        // untouched.
        g->Source_Copie = 0;
        const Etat_Grille avant(*g);
        const Resultat_Edition r = c.couper ? Couper(*g, c.colonne, c.bloc, suite)
                                            : Effacer_Cellule(*g, c.colonne, c.bloc, suite);
        EXPECT_TRUE(r.Effectue);
        EXPECT_EQ(r.Lignes, c.lignes) << c.colonne;
        EXPECT_TRUE(r.Annuler);
        EXPECT_TRUE(g->DDirty());
        EXPECT_EQ(!r.Lignes_Analysees.empty(), c.analyse) << c.colonne;
        EXPECT_EQ(P(0, 1), "1.1.1");
        EXPECT_EQ(Texte_Clip(*g, c.colonne, c.bloc), c.reste) << c.colonne;
        if (c.couper) {
            EXPECT_EQ(r.Presse_Papiers, c.texte);
            EXPECT_EQ(g->Tampon_Copie, c.texte);
            EXPECT_EQ(g->Source_Copie, c.colonne);
        } else {
            EXPECT_FALSE(r.Presse_Papiers);
            EXPECT_EQ(g->Source_Copie, 0);
        }
        Annuler(*g, suite);
        // An empty Difference means undo also brought back the analysis and the saved state, not
        // just the cells.
        EXPECT_EQ(Etat_Grille(*g).Difference(avant), "") << c.colonne;
    }
    // A cleared scale cell's group goes back to black on the scale background.
    Recommencer();
    Effacer_Cellule(*g, Grille_Gammes, {0, 0}, suite);
    for (const Cellule_Analyse& cellule : g->Analyse.Lignes[0].Cellules_Gamme)
        EXPECT_EQ(cellule, Cellule_Analyse{});
    // Nothing is cut from a column the user does not write into.
    EXPECT_FALSE(Couper(*g, Grille_Emprunts, {0, 2}, suite).Effectue);
}

// The paste rules: which source each column takes, where the block lands and how it is clipped.
TEST_F(EditionTest, ReglesDuCollage) {
    struct Cas {
        const char* nom;
        int source;
        int colonne;
        int ligne, col; // the current cell
        const char* texte;
        bool effectue;
        // Runs against the fixture after the paste, so each row can read cells and analysis
        // results.
        std::function<void(EditionTest&)> verifier;
    };
    const Cas cas[] = {
        {"accords dans les tonalités: rien", Grille_Accords, Grille_Tonalites, 1, 1, "D m7", false,
         [](EditionTest& t) { EXPECT_EQ(t.L(1).Tonalite, ""); }},
        {"rien de copié dans cette fenêtre: rien", 0, Grille_Accords, 1, 1, "D m7", false,
         [](EditionTest& t) { EXPECT_EQ(t.L(1).Accord, "D m7"); }},
        {"accords dans les positions: collés tels quels", Grille_Accords, Grille_Positions, 2, 2,
         "D m7\rG 7", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.P(2, 2), "D m7");
             EXPECT_EQ(t.P(3, 2), "G 7");
             EXPECT_EQ(t.P(2, 1), "3.1.1");
         }},
        {"positions: bloc coupé à la dernière colonne", Grille_Positions, Grille_Positions, 4, 30,
         "a\tb\tc\rd", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.P(4, 30), "a");
             EXPECT_EQ(t.P(4, 31), "b");
             EXPECT_EQ(t.P(5, 30), "d");
             EXPECT_EQ(t.P(5, 31), "");
         }},
        {"positions: la première position reste", Grille_Positions, Grille_Positions, 0, 1,
         "7.1.1\t8.1.1\r9.1.1", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.P(0, 1), "1.1.1");
             EXPECT_EQ(t.P(0, 2), "8.1.1");
             EXPECT_EQ(t.P(1, 1), "9.1.1");
         }},
        {"accords: bloc coupé à la dernière ligne", Grille_Accords, Grille_Accords, 46, 1,
         "C\rD\rE\rF", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.L(46).Accord, "C");
             EXPECT_EQ(t.L(47).Accord, "D");
             EXPECT_EQ(t.L(48).Accord, "");
             // The pasted line was analysed: its first chord note is the root of "D".
             EXPECT_EQ(t.g->Analyse.Lignes[47].Notes_Accord[0], "d");
         }},
        {"accords: une seule colonne reçoit le bloc", Grille_Accords, Grille_Accords, 1, 1,
         "B 7\tX\rE m", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.L(1).Accord, "B 7");
             EXPECT_EQ(t.L(2).Accord, "E m");
             // The tab-separated "X" was dropped, so only the first cell of each row reached the
             // chord column.
             EXPECT_EQ(t.g->Analyse.Lignes[1].Degre, "");
         }},
        {"tonalités: chaque ligne reçoit la gamme de sa tonalité", Grille_Tonalites,
         Grille_Tonalites, 1, 1, "F Maj\rE MinH", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.L(1).Tonalite, "F Maj");
             EXPECT_EQ(t.L(1).Gamme, "F Majeur");
             EXPECT_EQ(t.L(2).Gamme, "E Mineur harmonique");
             EXPECT_EQ(t.g->Analyse.Lignes[1].Degre, "VI"); // D m7 in F major
         }},
        {"gammes: les notes de la gamme", Grille_Gammes, Grille_Gammes, 4, 1, "A Dorien", true,
         [](EditionTest& t) {
             EXPECT_EQ(t.L(4).Gamme, "A Dorien");
             EXPECT_EQ(t.g->Analyse.Lignes[4].Cellules_Gamme[1].Texte, "a");
             // Cell 1 holds the scale's first note and cell 6 its sixth, f# in A Dorian.
             EXPECT_EQ(t.g->Analyse.Lignes[4].Cellules_Gamme[6].Texte, "f#");
         }},
    };
    for (const Cas& c : cas) {
        Recommencer();
        g->Source_Copie = c.source;
        const Etat_Grille avant(*g);
        const Resultat_Edition r = Coller(*g, c.colonne, c.ligne, c.col, c.texte, suite);
        EXPECT_EQ(r.Effectue, c.effectue) << c.nom;
        // The undo flag and the unsaved state follow whether the paste took effect.
        EXPECT_EQ(r.Annuler, c.effectue) << c.nom;
        EXPECT_EQ(g->DDirty(), c.effectue) << c.nom;
        c.verifier(*this);
        if (c.effectue) {
            Annuler(*g, suite);
            EXPECT_EQ(Etat_Grille(*g).Difference(avant), "") << c.nom;
        } else {
            // A refused paste must leave the document exactly as it was.
            EXPECT_EQ(Etat_Grille(*g).Difference(avant), "") << c.nom;
        }
    }
}

// A block copied here whose last cell is empty is pasted whole: its last line is emptied too.
TEST_F(EditionTest, CollerUnBlocTermineParUneCelluleVide) {
    Copier(*g, Grille_Tonalites, {3, 4});
    ASSERT_EQ(g->Tampon_Copie, "A MinH\r");
    L(1).Tonalite = "G Maj";
    Coller(*g, Grille_Tonalites, 0, 1, g->Tampon_Copie, suite);
    EXPECT_EQ(L(0).Tonalite, "A MinH");
    EXPECT_EQ(L(1).Tonalite, "");
}

// Passes the work on to the analysis, noting the pending-analysis flag when the run starts.
class Suite_Espion : public Suite_Entree {
  public:
    // One entry per call to Executer_Analyse, in call order.
    std::vector<bool> En_Attente;
    std::vector<int> Executer_Analyse(Grille& grille) override {
        En_Attente.push_back(grille.Analyse.Analyse_En_Attente);
        return analyseur.Executer_Analyse(grille);
    }
    void Maj_Gam2(Grille& grille, int ligne) override { analyseur.Maj_Gam2(grille, ligne); }
    void Aff_Alt_ds_Gam(Grille& grille, int ligne) override {
        analyseur.Aff_Alt_ds_Gam(grille, ligne);
    }

  private:
    analysis::Analyseur analyseur;
};

TEST_F(EditionTest, InsererUneLigne) {
    g->Choisir_Ligne_Courante(1);
    // Arms an undo state so that the false Annuler below shows insertion dropping it.
    Sauv_Col_Accords(*g, 0, 0);
    Suite_Espion espion;
    const Resultat_Edition r = Inserer_Ligne(*g, espion);
    EXPECT_EQ(espion.En_Attente, std::vector<bool>{true});
    EXPECT_TRUE(r.Effectue);
    EXPECT_TRUE(r.Rangees_Deplacees);
    EXPECT_FALSE(r.Annuler); // cannot be undone
    EXPECT_EQ(g->Nombre_Lignes, 49);
    EXPECT_EQ(g->Ligne_Courante(), 1);
    EXPECT_EQ(L(2).Accord, "");
    EXPECT_EQ(P(2, 1), "");
    EXPECT_EQ(P(2, 2), "");
    EXPECT_EQ(L(3).Accord, "G 7");
    EXPECT_EQ(P(3, 1), "3.1.1");
    EXPECT_EQ(P(3, 2), "10.1.1");
    EXPECT_EQ(g->Analyse.Lignes[3].Notes_Accord[0], "g");
    EXPECT_EQ(L(0).Numero, "1"); // renumbered without the leading blank
    EXPECT_EQ(L(48).Numero, "49");
    EXPECT_EQ(r.Lignes_Analysees.size(), 49u);
    EXPECT_TRUE(g->DDirty());

    // Refused at 126 lines, allowed just below.
    g->FixerNombreLignes(Lignes_Insertion_Max);
    EXPECT_FALSE(Inserer_Ligne(*g, suite).Effectue);
    EXPECT_EQ(g->Nombre_Lignes, Lignes_Insertion_Max);
    g->FixerNombreLignes(Lignes_Insertion_Max - 1);
    g->Choisir_Ligne_Courante(Lignes_Insertion_Max - 2); // below the last line
    EXPECT_TRUE(Inserer_Ligne(*g, suite).Effectue);
    EXPECT_EQ(g->Nombre_Lignes, Lignes_Insertion_Max);
}

TEST_F(EditionTest, SupprimerUneLigne) {
    struct Cas {
        int lignes, courante;
        bool effectue;
        int lignes_apres, courante_apres;
    };
    const Cas cas[] = {
        {48, 0, false, 48, 0},  // never the first line
        {1, 0, false, 1, 0},    // nor the only one
        {48, 47, true, 47, 46}, // the last line: the current line follows the end
        {48, 2, true, 47, 2},
    };
    for (const Cas& c : cas) {
        Recommencer();
        g->FixerNombreLignes(c.lignes);
        // The grid is analysed and numbered again after its size changes, so the snapshot holds a
        // consistent state for undo to match.
        analysis::Analyser_Tout(*g);
        g->Numeroter_Lignes(false);
        g->Choisir_Ligne_Courante(c.courante);
        const Etat_Grille avant(*g);
        const Resultat_Edition r = Supprimer_Ligne(*g, suite);
        EXPECT_EQ(r.Effectue, c.effectue) << c.courante;
        EXPECT_EQ(g->Nombre_Lignes, c.lignes_apres) << c.courante;
        EXPECT_EQ(g->Ligne_Courante(), c.courante_apres) << c.courante;
        if (!c.effectue) continue;
        // Deletion renumbers with a leading blank, while the snapshot was numbered without; the
        // empty Difference after undo shows that undo restores the numbering too.
        EXPECT_EQ(L(0).Numero, " 1"); // renumbered with the leading blank
        EXPECT_TRUE(r.Annuler);
        Annuler(*g, suite);
        EXPECT_EQ(Etat_Grille(*g).Difference(avant), "") << c.courante;
    }
    // The lines below move up with their positions and analysis.
    Recommencer();
    g->Choisir_Ligne_Courante(1);
    Supprimer_Ligne(*g, suite);
    EXPECT_EQ(L(1).Accord, "G 7");
    EXPECT_EQ(P(1, 2), "10.1.1");
    EXPECT_EQ(g->Analyse.Lignes[1].Notes_Accord[0], "g");
    // The line that moved up leaves the old last line, 47, without a number.
    EXPECT_EQ(L(47).Numero, "");
}

// Effacer_Ligne clears the current line's key, chord and scale and their analysis, but not its
// positions; undo restores them, including the degree "V" of E 7 in A minor.
TEST_F(EditionTest, EffacerLaLigneEtAnnuler) {
    g->Choisir_Ligne_Courante(3);
    const Etat_Grille avant(*g);
    const Resultat_Edition r = Effacer_Ligne(*g, suite);
    EXPECT_EQ(r.Lignes, (std::vector<int>{3}));
    EXPECT_EQ(L(3).Tonalite, "");
    EXPECT_EQ(L(3).Accord, "");
    EXPECT_EQ(L(3).Gamme, "");
    EXPECT_EQ(P(3, 1), "4.1.1"); // the positions stay
    EXPECT_EQ(g->Analyse.Lignes[3].Degre, "");
    EXPECT_EQ(g->Analyse.Lignes[3].Notes_Accord[0], "");

    const Resultat_Edition a = Annuler(*g, suite);
    EXPECT_TRUE(a.Effectue);
    EXPECT_FALSE(a.Annuler);
    EXPECT_EQ(L(3).Tonalite, "A MinH");
    EXPECT_EQ(g->Analyse.Lignes[3].Degre, "V");
    EXPECT_EQ(Etat_Grille(*g).Difference(avant), "");
    // Undo does not redo.
    EXPECT_FALSE(Annuler(*g, suite).Effectue);
    EXPECT_EQ(Etat_Grille(*g).Difference(avant), "");
}

// Undo holds only the latest edit: the cleared key is restored while the chord cleared first stays
// empty.
TEST_F(EditionTest, DeuxEditionsAnnulerDefaitLaSeconde) {
    Effacer_Cellule(*g, Grille_Accords, {1, 1}, suite);
    const Etat_Grille entre(*g);
    Effacer_Cellule(*g, Grille_Tonalites, {0, 0}, suite);
    Annuler(*g, suite);
    EXPECT_EQ(Etat_Grille(*g).Difference(entre), "");
    EXPECT_EQ(L(1).Accord, "");
}

// Menu_Edition lists Annuler, Couper, Copier and Coller; the table covers the first line's
// reference cell, other position cells, chords and two analysis-fed columns. After Effacer_Ligne
// the undo entry becomes available.
TEST_F(EditionTest, EtatDuMenu) {
    struct Cas {
        int colonne, col;
        bool debut;
        Menu_Edition attendu; // Annuler, Couper, Copier, Coller
    };
    const Cas cas[] = {
        {Grille_Positions, 1, true, {false, true, false, false}}, // the first line's position
        {Grille_Positions, 1, false, {false, true, true, true}},
        {Grille_Positions, 3, true, {false, true, true, true}},
        {Grille_Accords, 1, true, {false, true, true, true}},
        {Grille_Propositions, 1, true, {false, false, true, false}},
        {Grille_Emprunts, 1, true, {false, false, true, false}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Etat_Menu_Edition(*g, c.colonne, c.col, c.debut), c.attendu) << c.colonne;
    Effacer_Ligne(*g, suite);
    EXPECT_TRUE(Etat_Menu_Edition(*g, Grille_Accords, 1, true).Annuler);
}

// Model test: from a document in a settled state, any edit followed by "Annuler" gives the same
// document back, analysis included. Edits that cannot be undone (insertion) and edits kept
// without undo move the document along between checks.
class ModeleTest : public EditionTest {
  protected:
    // A fixed seed makes every run produce the same sequence of edits, so a failing step can be
    // replayed.
    std::mt19937 alea{20261212};
    // Returns 0 to n - 1 by modulo; n must be positive.
    int Hasard(int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); }
    template <std::size_t N> const char* Parmi(const std::array<const char*, N>& t) {
        return t[I(Hasard(static_cast<int>(N)))];
    }
    Bloc Bloc_Hasard(int colonne) {
        // Start line anywhere in the grid, columns 1 to 31. The end line lies within four lines of
        // the start, clamped to the grid: start 10 with a draw of 0 gives end 6.
        Bloc b{Hasard(g->Nombre_Lignes), 0, 1 + Hasard(31), 1 + Hasard(31)};
        b.Ligne_Fin = std::clamp(b.Ligne_Debut + Hasard(9) - 4, 0, g->Nombre_Lignes - 1);
        // Non-position columns hold a single column, numbered 1.
        if (colonne != Grille_Positions) b.Colonne_Debut = b.Colonne_Fin = 1;
        return b;
    }
    // Builds clipboard text of one to five rows of one to three cells, drawn from the column's
    // list, which includes empty cells and invalid positions such as "x" and "10".
    std::string Clip_Hasard(int colonne) {
        static constexpr std::array<const char*, 7> tonalites{
            "C Maj", "D MinH", "F# Maj", "A MinM", "G MajH", "", "E Maj"};
        static constexpr std::array<const char*, 8> accords{"D m7",   "G 7",  "C", "A# 7M",
                                                            "E m7b5", "F# 9", "",  "B 7sus4"};
        static constexpr std::array<const char*, 6> gammes{
            "C Majeur",    "D Dorien", "A Pentatonique mineur", "", "E Mineur harmonique",
            "G Mixolydien"};
        static constexpr std::array<const char*, 6> positions{"1.1.1", "2.1.1", "3.2.1",
                                                              "x",     "",      "10"};
        std::string texte;
        const int lignes = 1 + Hasard(5), cellules = 1 + Hasard(3);
        for (int l = 0; l < lignes; ++l) {
            if (l > 0) texte += '\r';
            for (int k = 0; k < cellules; ++k) {
                if (k > 0) texte += '\t';
                texte += colonne == Grille_Tonalites ? Parmi(tonalites)
                         : colonne == Grille_Accords ? Parmi(accords)
                         : colonne == Grille_Gammes  ? Parmi(gammes)
                                                     : Parmi(positions);
            }
        }
        return texte;
    }
    int Colonne_Hasard() {
        static constexpr std::array<int, 4> colonnes{Grille_Positions, Grille_Tonalites,
                                                     Grille_Accords, Grille_Gammes};
        return colonnes[I(Hasard(4))];
    }

    // One random edit, replayable: the same seed gives the same edit on the same document.
    // `curseur`: the edit moves the cursor, which undo leaves where it is.
    std::function<void()> Edition_Hasard(bool& annulable, bool& curseur) {
        // Every random draw happens before the switch, so the returned lambda only holds captured
        // values and calling it twice replays the same edit.
        annulable = true;
        curseur = false;
        const int colonne = Colonne_Hasard();
        const Bloc bloc = Bloc_Hasard(colonne);
        const int ligne = Hasard(g->Nombre_Lignes);
        const int col = 1 + Hasard(31);
        const std::string clip = Clip_Hasard(colonne);
        // Ten kinds of edit; only the default, insertion, is flagged as not undoable.
        switch (Hasard(10)) {
        case 0:
            return [=, this] { Effacer_Cellule(*g, colonne, bloc, suite); };
        case 1:
            return [=, this] { Couper(*g, colonne, bloc, suite); };
        case 2:
            return [=, this] {
                // Setting the source to the target column gets the paste past the source rule, so
                // the paste itself is what gets checked.
                g->Source_Copie = colonne;
                Coller(*g, colonne, ligne, col, clip, suite);
            };
        case 3:
            return [this] { Effacer_Ligne(*g, suite); };
        case 4:
            return [this] { Supprimer_Ligne(*g, suite); };
        case 5:
            curseur = true;
            // Types the first cell of the first row into a position; this moves the cursor, hence
            // curseur.
            return [=, this] { g->Entrer_Position(ligne, col, Lire_Clip(clip)[0][0]); };
        case 6: {
            // Typed text, accepted or refused.
            static constexpr std::array<const char*, 12> saisies{
                "d maj", "a m",       "Db Maj", "C MajH",         "a m7",     "C",
                "C maj", "f# mb5b11", "C Pmin", "e Demi diminué", "C Dorien", "g maj"};
            const int colonne_saisie =
                std::array{Grille_Tonalites, Grille_Accords, Grille_Gammes}[I(Hasard(3))];
            const char* texte = Parmi(saisies);
            return [=, this] { Saisie_Texte(*g, colonne_saisie, ligne, texte, suite); };
        }
        case 7: {
            // Answers of the entry dialogs, which the syntax check does not see.
            static constexpr std::array<const char*, 5> accords{"C 6", "Bb 7", "D m13", "F# 7M",
                                                                "Db"};
            static constexpr std::array<const char*, 4> tonalites{"D MinM", "G MajH", "Eb Maj",
                                                                  "a minh"};
            static constexpr std::array<const char*, 4> gammes{"D Dorien", "C Maj", "F Blues",
                                                               "-- Gammes --"};
            const int quoi = Hasard(3);
            const char* texte = quoi == 0   ? Parmi(accords)
                                : quoi == 1 ? Parmi(tonalites)
                                            : Parmi(gammes);
            return [=, this] {
                if (quoi == 0) Entrer_Accord(*g, texte, ligne, suite);
                if (quoi == 1) Entrer_Mode(*g, texte, ligne, suite);
                if (quoi == 2) Entrer_Gamme(*g, texte, ligne, suite);
            };
        }
        case 8:
            return [=, this] {
                // Maps col 1 to 31 onto 2 to 31, then 1 for col 31, since 31 % 31 is 0.
                g->Recalcul_Positions(1 + col % 31, bloc.Ligne_Debut, bloc.Ligne_Fin);
            };
        default:
            annulable = false;
            return [this] {
                // Insertion is skipped from 24 lines up, keeping the grid short.
                if (g->Nombre_Lignes < 24) Inserer_Ligne(*g, suite);
            };
        }
    }

    void Executer(int pas) {
        // A short grid keeps the whole-grid recomputations of insertion and deletion quick.
        g->FixerNombreLignes(12);
        analysis::Analyser_Tout(*g);
        for (int n = 0; n < pas; ++n) {
            // The current line and selection size feed Effacer_Ligne, Supprimer_Ligne and the menu
            // logic, so they are drawn anew on each step.
            g->Choisir_Ligne_Courante(Hasard(g->Nombre_Lignes));
            g->Taille_Selection = Hasard(7);
            // Settled: analysed, and nothing left to undo from an edit that was kept.
            analysis::Executer(*g);
            // Without this, a refused edit would leave an older edit's undo record, and Annuler
            // would move the document away from the snapshot.
            Desactiver_Annulation(*g);
            const Etat_Grille avant(*g);
            bool annulable = false, curseur = false;
            const std::function<void()> edition = Edition_Hasard(annulable, curseur);
            edition();
            if (annulable) {
                Annuler(*g, suite);
                // Undo does not move the cursor back, so it is put back by hand before comparing.
                if (curseur) g->Choisir_Ligne_Courante(avant.Ligne_Courante);
                ASSERT_EQ(Etat_Grille(*g).Difference(avant), "") << "pas " << n;
                // After undo, nothing more may be undoable.
                ASSERT_FALSE(g->Annulation.Active);
            }
            // Keep one edit in two so that the document moves on.
            if (Hasard(2) == 0) {
                // The replay must start from the same current line as the undone run, since line
                // edits act on that line.
                g->Choisir_Ligne_Courante(avant.Ligne_Courante);
                edition();
            }
            // Keeps at least four lines after deletions, so later edits have lines to work on.
            if (g->Nombre_Lignes < 4) Inserer_Ligne(*g, suite);
        }
    }
};

TEST_F(ModeleTest, ChaqueEditionSuivieDAnnulerRendLeDocument) {
    // 2000 steps from the fixed seed, run on every build.
    Executer(2000);
}

TEST_F(ModeleTest, LongueSequence) {
    // The long run only happens when QUARNEL_LONG_TESTS is exactly "1"; otherwise it is reported
    // as skipped.
    const char* longs = std::getenv("QUARNEL_LONG_TESTS");
    if (longs == nullptr || std::string(longs) != "1")
        GTEST_SKIP() << "QUARNEL_LONG_TESTS=1 for the long run";
    // Another seed gives a different, still reproducible sequence from the short run's.
    alea.seed(7);
    Executer(100000);
}

} // namespace
} // namespace quarnel::grid
