/*
 * Tests the grid document: a new grid's defaults, its reset in a chosen metre, the line count and
 * what shrinking drops, the key in force on a line, the save question before closing, position
 * entry in the reference column and in the other columns, the one-level position undo, the
 * coherence check, position recalculation, and the marks for recomputation. Each TEST_F gets its
 * own grid, and tables that reuse it call Nouvelle_Grille before each case so that no case
 * inherits the previous one's cells, cursor or undo record.
 */
#include "grid/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::grid {
namespace {

// Refusal texts compared character for character with the message an entry returns; Superieure
// compares against the line above, Inferieure against the line below.
const std::string Superieure =
    "Désolé !!!\nLa Position entrée doit être supérieure à la position qui la précède";
const std::string Inferieure =
    "Désolé !!!\nLa Position entrée doit être inférieure à la position qui la suit";
const std::string Syntaxe = "Désolé !!!\nErreur de syntaxe sur le numéro de mesure";

// Fixture holding one default-constructed grid per test, with a helper to lay out reference
// positions.
class GrilleTest : public ::testing::Test {
  protected:
    // Fills the reference column from line 0 down ("" leaves a blank line).
    void References(const std::vector<std::string>& positions) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            g.Table_Positions[Colonne_Reference][i] = positions[i];
    }
    Grille g;
};

TEST_F(GrilleTest, NouvelleGrille) {
    // 48 lines are in use out of 128 stored; the in-use numbers carry a leading space, and lines
    // past the last in use have an empty number.
    EXPECT_EQ(g.Nombre_Lignes, 48);
    EXPECT_EQ(g.Lignes.size(), 128u);
    EXPECT_EQ(g.Metrique_Courante, "4/4");
    EXPECT_EQ(g.Clef, "#");
    EXPECT_EQ(g.Caption, "Sans titre");
    EXPECT_FALSE(g.DDirty());
    EXPECT_EQ(g.Ligne_Courante(), 0);
    EXPECT_EQ(g.Lignes[0].Numero, " 1");
    EXPECT_EQ(g.Lignes[47].Numero, " 48");
    EXPECT_EQ(g.Lignes[48].Numero, "");
    for (int c = 0; c < Colonnes_Positions; ++c)
        for (int l = 0; l < Lignes_Max; ++l)
            EXPECT_EQ(g.Position(l, c), (c == 1 && l == 0) ? "1.1.1" : "") << c << "," << l;
    for (const Ligne_Grille& ligne : g.Lignes) {
        EXPECT_TRUE(ligne.Tonalite.empty() && ligne.Accord.empty() && ligne.Gamme.empty());
        // Every stored line, in use or not, starts with all four voices enabled.
        EXPECT_EQ(ligne.Filtre_Voiceur, (Filtre_Voix{true, true, true, true}));
    }
}

TEST_F(GrilleTest, InitNouveauEffaceToutDansLaMetriqueChoisie) {
    struct Cas {
        const char* metrique;
        const char* attendue;
        const char* premiere;
    };
    // A metre the grid does not know, such as 9/9, falls back to 4/4; a 6/8 grid writes two-part
    // positions ("1.1") where 3/4 writes three.
    for (const Cas& c :
         {Cas{"6/8", "6/8", "1.1"}, Cas{"3/4", "3/4", "1.1.1"}, Cas{"9/9", "4/4", "1.1.1"}}) {
        // Dirties everything the reset must clear: extra lines, a line's content, a far position,
        // a recompute mark, analysis, listening settings, the modified flag, the cursor and an
        // undo record.
        g.FixerNombreLignes(70);
        g.Lignes[5] = Ligne_Grille{"6", "D MinH", "D m7", "D Dorien", {false, true, true, true}};
        g.Table_Positions[7][60] = "40.1.1";
        g.Lignes_A_Calculer[5] = true;
        g.Analyse.Lignes[5].Degre = "II";
        g.Reglages_Ecoute.Tempo = "90";
        g.Caption = "/tmp/a.zic2";
        g.Marquer_Modifie();
        g.Choisir_Ligne_Courante(9);
        g.Sauv_Positions_Ref();

        g.InitNouveau(c.metrique);
        EXPECT_EQ(g.Metrique_Courante, c.attendue);
        EXPECT_EQ(g.Position(0, 1), c.premiere);
        EXPECT_EQ(g.Position(60, 7), "");
        EXPECT_EQ(g.Nombre_Lignes, 48);
        EXPECT_TRUE(g.Lignes[5].Tonalite.empty());
        EXPECT_EQ(g.Lignes[5].Filtre_Voiceur, (Filtre_Voix{true, true, true, true}));
        EXPECT_FALSE(g.Lignes_A_Calculer[5]);
        EXPECT_EQ(g.Analyse.Lignes[5].Degre, "");
        EXPECT_EQ(g.Reglages_Ecoute, Reglages_Ecoute{});
        EXPECT_FALSE(g.DDirty());
        EXPECT_EQ(g.Ligne_Courante(), 0);
        EXPECT_FALSE(g.Annulation.Active);
        EXPECT_EQ(g.Caption, "/tmp/a.zic2"); // opening a file sets the caption first
    }
    // Unlike InitNouveau, Nouvelle_Grille also gives the caption back its default.
    g.Nouvelle_Grille("7/8");
    EXPECT_EQ(g.Caption, "Sans titre");
    EXPECT_EQ(g.Position(0, 1), "1.1");
}

TEST_F(GrilleTest, FixerNombreLignes) {
    struct Cas {
        int demande, obtenu;
    };
    // The count is clamped to 1..128: 500 gives 128 and 0 gives 1; the last line in use is
    // numbered " N" with a leading space.
    for (const Cas& c : {Cas{60, 60}, Cas{128, 128}, Cas{500, 128}, Cas{0, 1}, Cas{48, 48}}) {
        g.FixerNombreLignes(c.demande);
        EXPECT_EQ(g.Nombre_Lignes, c.obtenu);
        EXPECT_EQ(g.Lignes[static_cast<std::size_t>(c.obtenu - 1)].Numero,
                  std::string(" ").append(std::to_string(c.obtenu)));
    }
    // Shrinking drops the content of the lines left out.
    g.FixerNombreLignes(60);
    g.Lignes[55].Accord = "C";
    g.Analyse.Lignes[55].Degre = "I";
    g.Table_Positions[3][55] = "9.1.1";
    g.Choisir_Ligne_Courante(57);
    g.FixerNombreLignes(50);
    EXPECT_EQ(g.Ligne_Courante(), 49);
    g.FixerNombreLignes(60);
    EXPECT_EQ(g.Lignes[55].Accord, "");
    EXPECT_EQ(g.Analyse.Lignes[55].Degre, "");
    EXPECT_EQ(g.Position(55, 3), "");

    // Without padding the numbers lose their leading space; lines past the count stay unnumbered.
    g.Numeroter_Lignes(false);
    EXPECT_EQ(g.Lignes[0].Numero, "1");
    EXPECT_EQ(g.Lignes[59].Numero, "60");
    EXPECT_EQ(g.Lignes[60].Numero, "");
}

TEST_F(GrilleTest, TonaliteEnVigueur) {
    g.Lignes[4].Tonalite = "D MinH";
    g.Lignes[12].Tonalite = "G Maj";
    g.Lignes[7].Tonalite = "   "; // blank cells do not count
    struct Cas {
        int ligne;
        int ligne_tonalite;
        const char* tonalite;
        const char* tonique;
    };
    const Cas cas[] = {
        {10, 4, "D MinH", "D"}, {2, -1, "C Maj", ""},    {4, 4, "D MinH", "D"},
        {12, 12, "G Maj", "G"}, {47, 12, "G Maj", "G"},  {0, -1, "C Maj", ""},
        {-1, -1, "C Maj", ""},  {200, 12, "G Maj", "G"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(g.Ligne_Tonalite(c.ligne), c.ligne_tonalite) << c.ligne;
        EXPECT_EQ(g.Tonalite_En_Vigueur(c.ligne), c.tonalite) << c.ligne;
        EXPECT_EQ(g.Tonique_En_Vigueur(c.ligne), c.tonique) << c.ligne;
    }
}

TEST_F(GrilleTest, VerifDirty) {
    // Not modified: no question, and nothing to do whatever the caller passes.
    EXPECT_FALSE(g.VerifDirty_Question().has_value());
    EXPECT_EQ(g.VerifDirty_Suite(Reponse_Question::Oui, "x.zic2").Reponse,
              Reponse_VerifDirty::Non_Modifie);
    EXPECT_TRUE(g.VerifDirty_Suite(Reponse_Question::Annuler, "").Continuer());

    // Once modified, the question appears, titled with the caption.
    g.Marquer_Modifie();
    const auto question = g.VerifDirty_Question();
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->titre, "Sans titre");
    EXPECT_EQ(question->texte,
              "Le fichier [Sans titre] a été modifié.\nEnregistrer les modifications ?");

    struct Cas {
        const char* caption;
        Reponse_Question reponse;
        const char* nom_choisi;
        Reponse_VerifDirty attendu;
        bool ecrire;
        const char* chemin;
    };
    // An untitled grid answered Oui writes to the chosen name, or cancels when none was chosen; a
    // titled grid writes to its own caption and ignores the name chosen. Non continues without
    // writing; only Annuler stops the caller.
    const Cas cas[] = {
        {"Sans titre", Reponse_Question::Oui, "/tmp/neuf.zic2", Reponse_VerifDirty::Oui, true,
         "/tmp/neuf.zic2"},
        {"Sans titre", Reponse_Question::Oui, "", Reponse_VerifDirty::Annuler, false, ""},
        {"/home/a/b.zic2", Reponse_Question::Oui, "", Reponse_VerifDirty::Oui, true,
         "/home/a/b.zic2"},
        {"/home/a/b.zic2", Reponse_Question::Oui, "/autre", Reponse_VerifDirty::Oui, true,
         "/home/a/b.zic2"},
        {"Sans titre", Reponse_Question::Non, "", Reponse_VerifDirty::Non, false, ""},
        {"/home/a/b.zic2", Reponse_Question::Annuler, "", Reponse_VerifDirty::Annuler, false, ""},
    };
    for (const Cas& c : cas) {
        g.Caption = c.caption;
        const Suite_VerifDirty s = g.VerifDirty_Suite(c.reponse, c.nom_choisi);
        EXPECT_EQ(s.Reponse, c.attendu) << c.caption;
        EXPECT_EQ(s.Ecrire, c.ecrire) << c.caption;
        EXPECT_EQ(s.Chemin, c.chemin) << c.caption;
        EXPECT_EQ(s.Continuer(), c.attendu != Reponse_VerifDirty::Annuler);
    }
    g.Caption = "/home/a/b.zic2";
    EXPECT_EQ(g.VerifDirty_Question()->titre, "/home/a/b.zic2");
}

// One entry in the reference column, on a grid holding 2.1.1 on line 1 and 4.1.1 on line 3.
struct CasEntree {
    // The line typed into, 0-based.
    int ligne;
    // The text typed, before completion to measure.beat.sub-beat.
    const char* tape;
    bool accepte;
    const char* cellule;        // the cell afterwards
    const std::string* message; // the refusal shown, if any
    // Where the cursor should be afterwards: one line down when accepted, unchanged when refused
    // or on the last line.
    int ligne_suivante;
};

TEST_F(GrilleTest, EntreeDansLaColonneDeReference) {
    const CasEntree cas[] = {
        {2, "3.2.2", true, "3.2.2", nullptr, 3},
        {2, "3.2", true, "3.2.1", nullptr, 3},
        {2, "4.1.1", false, "", &Inferieure, 2},
        {2, "4", false, "", &Inferieure, 2},
        {2, "2.1.1", false, "", &Superieure, 2},
        {2, "3.5.1", false, "", &Syntaxe, 2},
        {4, "5", true, "5.1.1", nullptr, 5},
        {4, "012.02.1", true, "12.2.1", nullptr, 5},
        {1, "1.4.2", true, "1.4.2", nullptr, 2},      // above 1.1.1, below 4.1.1
        {1, "", true, "", nullptr, 1},                // an empty entry clears, the cursor stays
        {47, "30", true, "30.1.1", nullptr, 47},      // the last line keeps the cursor
        {3, "2.1.1", false, "4.1.1", &Superieure, 3}, // refused: the former text is back
    };
    // A fresh grid for each case, so accepted entries do not pile up.
    for (const CasEntree& c : cas) {
        g.Nouvelle_Grille();
        References({"1.1.1", "2.1.1", "", "4.1.1"});
        const Resultat_Entree_Position r = g.Entrer_Position(c.ligne, Colonne_Reference, c.tape);
        EXPECT_EQ(r.Accepte, c.accepte) << c.ligne << " " << c.tape;
        EXPECT_EQ(g.Position(c.ligne, 1), c.cellule) << c.tape;
        EXPECT_EQ(r.Ligne_Suivante, c.ligne_suivante) << c.tape;
        EXPECT_EQ(g.Ligne_Courante(), c.ligne_suivante) << c.tape;
        // The modified flag is raised exactly when the entry is accepted.
        EXPECT_EQ(r.Modifie, g.DDirty()) << c.tape;
        EXPECT_EQ(r.Modifie, c.accepte) << c.tape;
        if (c.message) {
            ASSERT_TRUE(r.message.has_value()) << c.tape;
            EXPECT_EQ(r.message->texte, *c.message);
            EXPECT_EQ(r.message->boutons, Boutons_OK);
        } else {
            EXPECT_FALSE(r.message.has_value()) << c.tape;
        }
    }
}

TEST_F(GrilleTest, LaPremierePositionNeSeModifiePas) {
    for (const char* tape : {"2", "", "1.1.1"}) {
        const Resultat_Entree_Position r = g.Entrer_Position(0, Colonne_Reference, tape);
        EXPECT_FALSE(r.Accepte);
        EXPECT_FALSE(r.message.has_value());
        EXPECT_EQ(r.Ligne_Suivante, 0);
        EXPECT_EQ(g.Position(0, 1), "1.1.1");
        EXPECT_FALSE(g.DDirty());
    }
}

TEST_F(GrilleTest, EntreeEnSixHuit) {
    g.Nouvelle_Grille("6/8");
    struct Cas {
        const char* tape;
        bool accepte;
        const char* cellule;
    };
    for (const Cas& c : {Cas{"7", true, "7.1"}, Cas{"7.6", true, "7.6"}, Cas{"7.6.1", false, ""},
                         Cas{"1.1", false, ""}}) {
        g.Table_Positions[1][1].clear();
        const auto r = g.Entrer_Position(1, Colonne_Reference, c.tape);
        EXPECT_EQ(r.Accepte, c.accepte) << c.tape;
        EXPECT_EQ(g.Position(1, 1), c.cellule) << c.tape;
    }
}

TEST_F(GrilleTest, LesAutresColonnesPrennentLeTexteTelQuel) {
    struct Cas {
        int colonne;
        const char* tape;
        const char* cellule;
    };
    // Other position columns get no ordering or syntax check, only trimming (" 5 " becomes "5"),
    // and the cursor moves down one line.
    for (const Cas& c : {Cas{2, " 5 ", "5"}, Cas{31, "n'importe quoi", "n'importe quoi"},
                         Cas{4, "0.9.9", "0.9.9"}}) {
        g.Nouvelle_Grille();
        const auto r = g.Entrer_Position(0, c.colonne, c.tape);
        EXPECT_TRUE(r.Accepte);
        EXPECT_FALSE(r.message.has_value());
        EXPECT_EQ(g.Position(0, c.colonne), c.cellule);
        EXPECT_EQ(g.Table_Positions[static_cast<std::size_t>(c.colonne)][0], c.cellule);
        EXPECT_EQ(r.Ligne_Suivante, 1);
        EXPECT_TRUE(g.DDirty());
    }
    // Outside the position columns or the lines in use nothing is written.
    g.Nouvelle_Grille();
    for (const auto& [ligne, colonne] : {std::pair{1, 0}, {1, 32}, {48, 2}, {-1, 2}}) {
        const auto r = g.Entrer_Position(ligne, colonne, "3.1.1");
        EXPECT_FALSE(r.Accepte);
        EXPECT_FALSE(g.DDirty());
    }
}

TEST_F(GrilleTest, AnnulerUneEntreeDePosition) {
    References({"1.1.1", "2.1.1"});
    g.Entrer_Position(1, Colonne_Reference, "3");
    ASSERT_EQ(g.Position(1, 1), "3.1.1");
    ASSERT_TRUE(g.Annulation.Active);
    EXPECT_TRUE(g.Annuler_Positions());
    EXPECT_EQ(g.Position(1, 1), "2.1.1");
    EXPECT_FALSE(g.Annuler_Positions()); // one level, used once

    g.Entrer_Position(5, 3, "9.9.9");
    g.Entrer_Position(6, 3, "10"); // each entry replaces the record
    EXPECT_TRUE(g.Annuler_Positions());
    EXPECT_EQ(g.Position(5, 3), "9.9.9");
    EXPECT_EQ(g.Position(6, 3), "");
}

TEST_F(GrilleTest, Coherence) {
    struct Cas {
        std::vector<std::string> references;
        bool incoherence;
        int ligne;
        const char* message;
    };
    const Cas cas[] = {
        {{"1.1.1", "2.1.1", "", "1.3.1"}, true, 3, "Il existe une incohérence à la ligne :  4."},
        {{"1.1.1", "2.1.1", "", "3.1.1"}, false, -1, "Pas d'incohérence trouvée."},
        {{"1.1.1", "1.1.1"}, true, 1, "Il existe une incohérence à la ligne :  2."},
        {{"", "", "5.1.1", "", "6.2.1"}, false, -1, "Pas d'incohérence trouvée."},
        {{"1.1.1", "1.4.2", "2.1.1", "12.2.1", "9.1.1"},
         true,
         4,
         "Il existe une incohérence à la ligne :  5."},
    };
    for (const Cas& c : cas) {
        g.Nouvelle_Grille();
        g.Table_Positions[1][0].clear();
        References(c.references);
        const Resultat_Coherence r = g.Coherence_Positions();
        EXPECT_EQ(r.Incoherence, c.incoherence) << c.message;
        EXPECT_EQ(r.Ligne, c.ligne) << c.message;
        const Message m = Grille::Message_Coherence(r);
        EXPECT_EQ(m.texte, c.message);
        EXPECT_EQ(m.boutons, Boutons_OK);
    }
    // A position past the last line in use is not part of the grid.
    g.Nouvelle_Grille();
    g.Table_Positions[1][60] = "0.1.1";
    EXPECT_FALSE(g.Coherence_Positions().Incoherence);
}

TEST_F(GrilleTest, RecalculDePositions) {
    struct Cas {
        std::vector<std::string> references;
        std::vector<std::string> colonne; // column 2 before
        int premiere, derniere;
        std::vector<std::string> attendu; // column 2 after
    };
    const Cas cas[] = {
        // The column follows the reference steps from the measure its first cell holds.
        {{"1.1.1", "2.1.1", "3.3.1", "5.1.2"},
         {"9.2.2", "", "x", ""},
         0,
         3,
         {"9.1.1", "10.1.1", "11.3.1", "13.1.2"}},
        // An empty first cell counts as measure 1.
        {{"1.1.1", "2.2.1", "4.1.1"}, {}, 0, 2, {"1.1.1", "2.2.1", "4.1.1"}},
        // A line without reference position stops it; lines outside the range stay.
        {{"1.1.1", "2.1.1", "", "4.1.1"},
         {"", "20.1.1", "", "", "k"},
         1,
         4,
         {"", "20.1.1", "", "", "k"}},
        {{"1.1.1", "2.1.1", "3.1.1", "4.1.1"},
         {"", "20.1.1", "", "", "k"},
         1,
         2,
         {"", "20.1.1", "21.1.1", "", "k"}},
        // A selection dragged upwards is the same selection.
        {{"1.1.1", "3.1.1"}, {"7.1.1"}, 1, 0, {"7.1.1", "9.1.1"}},
    };
    for (const Cas& c : cas) {
        g.Nouvelle_Grille();
        References(c.references);
        for (std::size_t i = 0; i < c.colonne.size(); ++i)
            g.Table_Positions[2][i] = c.colonne[i];
        // The recalculation records column 2 for undo before writing it.
        const Resultat_Recalcul r = g.Recalcul_Positions(2, c.premiere, c.derniere);
        EXPECT_TRUE(r.Effectue);
        for (std::size_t i = 0; i < c.attendu.size(); ++i)
            EXPECT_EQ(g.Position(static_cast<int>(i), 2), c.attendu[i]) << "ligne " << i;
        EXPECT_TRUE(g.DDirty());
        // The record brings the column back as it was.
        EXPECT_TRUE(g.Annuler_Positions());
        for (std::size_t i = 0; i < c.colonne.size(); ++i)
            EXPECT_EQ(g.Position(static_cast<int>(i), 2), c.colonne[i]);
    }
}

TEST_F(GrilleTest, RecalculSansEffet) {
    References({"1.1.1", "2.1.1"});
    g.Table_Positions[2][0] = "5.1.1";
    // Columns 0, 1 and 32 cannot be recalculated: the grid stays unmodified and no undo record is
    // made.
    for (int colonne : {0, 1, 32}) {
        EXPECT_FALSE(g.Recalcul_Positions(colonne, 0, 1).Effectue);
        EXPECT_FALSE(g.DDirty());
        EXPECT_FALSE(g.Annulation.Active);
    }
    // The last selected line is never beyond the grid.
    g.FixerNombreLignes(3);
    References({"1.1.1", "2.1.1", "3.1.1"});
    const Resultat_Recalcul r = g.Recalcul_Positions(2, 0, 127);
    EXPECT_EQ(r.Derniere, 2);
    EXPECT_EQ(g.Position(2, 2), "7.1.1");
    EXPECT_EQ(g.Position(3, 2), "");
    // The first line without a reference position: nothing written.
    g.Nouvelle_Grille();
    g.Table_Positions[1][0].clear();
    EXPECT_LT(g.Recalcul_Positions(3, 0, 5).Derniere, 0);
    EXPECT_FALSE(g.DDirty());
}

TEST_F(GrilleTest, LignesACalculer) {
    g.Marquer_Ligne(3);
    g.Marquer_Ligne(48); // beyond the grid
    g.Marquer_Ligne(-1);
    EXPECT_TRUE(g.Lignes_A_Calculer[3]);
    EXPECT_FALSE(g.Lignes_A_Calculer[48]);
    g.Marquer_Toutes_Lignes();
    EXPECT_TRUE(g.Lignes_A_Calculer[47]);
    EXPECT_FALSE(g.Lignes_A_Calculer[48]);
    g.RAZ_Lignes_A_Calculer();
    EXPECT_FALSE(g.Lignes_A_Calculer[3]);
    // Positions do not mark lines for recomputation.
    g.Entrer_Position(2, Colonne_Reference, "3");
    for (bool marque : g.Lignes_A_Calculer)
        EXPECT_FALSE(marque);
}

} // namespace
} // namespace quarnel::grid
