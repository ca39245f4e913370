#include "grid/annulation.h"

#include "analysis/analyse.h"
#include "grid/document.h"
#include "grid/edition.h"
#include "grid/input.h"

#include "etat_grille.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarnel::grid {
namespace {

using test::Etat_Grille;

struct Ligne_Test {
    const char* position;
    const char* tonalite;
    const char* accord;
    const char* gamme;
};

// A ten-line grid with keys, chords, scales and a few further positions, fully analysed.
class AnnulationTest : public ::testing::Test {
  protected:
    void SetUp() override { Remplir(); }
    // A new grid filled afresh, for each row of a table: nothing a row did reaches the next.
    void Recommencer() {
        g = std::make_unique<Grille>();
        Remplir();
    }
    void Remplir() {
        g->FixerNombreLignes(10);
        const Ligne_Test lignes[] = {
            {"1.1.1", "C Maj", "C", "C Majeur"},
            {"2.1.1", "", "D m7", ""},
            {"3.1.1", "", "G 7", ""},
            {"4.1.1", "A MinH", "E 7", "A Mineur harmonique"},
            {"5.1.1", "", "A m", ""},
            {"6.1.1", "F Maj", "F 7M", "F Lydien"},
            {"", "", "", ""},
            {"8.1.1", "", "", ""},
            {"9.1.1", "D MinM", "D m7M", ""},
            {"10.1.1", "", "B m7b5", ""},
        };
        for (std::size_t i = 0; i < std::size(lignes); ++i) {
            g->Table_Positions[Colonne_Reference][i] = lignes[i].position;
            g->Lignes[i].Tonalite = lignes[i].tonalite;
            g->Lignes[i].Accord = lignes[i].accord;
            g->Lignes[i].Gamme = lignes[i].gamme;
        }
        g->Table_Positions[2][3] = "12.1.1";
        g->Table_Positions[5][4] = "20.2.1";
        g->Lignes[3].Filtre_Voiceur = {true, false, true, true};
        analysis::Analyser_Tout(*g);
        g->Marquer_Enregistre();
    }
    std::vector<int> Lignes_Marquees() const {
        std::vector<int> lignes;
        for (int i = 0; i < Lignes_Max; ++i)
            if (g->Lignes_A_Calculer[static_cast<std::size_t>(i)]) lignes.push_back(i);
        return lignes;
    }

    std::unique_ptr<Grille> g = std::make_unique<Grille>();
    analysis::Analyseur suite;
};

// Each kind of record: what is recorded, what the command then changes, and which lines the
// restoration marks for recomputation. Writing the record back and re-running the analysis gives
// the document as it was, analysis included.
TEST_F(AnnulationTest, ChaqueTypeRemetLeDocumentEnEtat) {
    struct Cas {
        const char* nom;
        std::function<void(Grille&)> preparer; // before the recording
        std::function<void(Grille&)> sauver;
        std::function<void(Grille&)> modifier;
        int type;
        std::vector<int> marquees;
    };
    const auto rien = [](Grille&) {};
    const Cas cas[] = {
        {"positions, colonne de référence",
         rien,
         [](Grille& x) { Sauv_Positions_Ref(x); },
         [](Grille& x) {
             x.Table_Positions[1][3] = "9.1.1";
             x.Table_Positions[1][60] = "70.1.1";
         },
         Annulation_Positions,
         {}},
        {"positions, plage de lignes",
         rien,
         [](Grille& x) { Sauv_Positions(x, 4, 2); },
         [](Grille& x) {
             x.Table_Positions[5][4].clear();
             x.Table_Positions[1][2] = "x";
             x.Table_Positions[31][3] = "y";
         },
         Annulation_Positions,
         {}},
        {"tonalités",
         rien,
         [](Grille& x) { Sauv_Col_Tonalites(x, 2, 3); },
         [](Grille& x) {
             x.Lignes[2].Tonalite = "E Maj";
             x.Lignes[2].Gamme = "E Majeur";
             x.Lignes[3].Tonalite.clear();
         },
         Annulation_Tonalites,
         {2, 3}},
        {"accords",
         rien,
         [](Grille& x) { Sauv_Col_Accords(x, 1, 1); },
         [](Grille& x) {
             x.Lignes[1].Accord = "C# 7";
             x.Lignes[1].Gamme = "C# Mixolydien";
         },
         Annulation_Accords,
         {1}},
        {"gammes",
         rien,
         [](Grille& x) { Sauv_Col_Gammes(x, 0, 1); },
         [](Grille& x) {
             x.Lignes[0].Gamme.clear();
             x.Lignes[1].Gamme = "D Dorien";
         },
         Annulation_Gammes,
         {0, 1}},
        {"ligne supprimée, numéros sans blanc",
         [](Grille& x) {
             x.Numeroter_Lignes(false);
             x.Choisir_Ligne_Courante(3); // the line deleted is the current one
         },
         [](Grille& x) { Sauv_Ligne_Supprimee(x, 3); },
         [](Grille& x) {
             x.Supprimer_Rangee(3);
             x.Numeroter_Lignes(true);
         },
         Annulation_Ligne_Supprimee,
         {3}},
        {"tonalité et accord d'une ligne",
         rien,
         [](Grille& x) { Sauv_TonAcc(x, 4); },
         [](Grille& x) {
             x.Lignes[4].Tonalite = "B Maj";
             x.Lignes[4].Accord = "B";
         },
         Annulation_Ton_Acc,
         {4}},
        // A line that comes back empty is recomputed too, or it would keep the edit's analysis.
        {"plage de lignes",
         rien,
         [](Grille& x) { Sauv_Ton_Acc_Gam(x, 7, 5); },
         [](Grille& x) {
             for (std::size_t i : {5u, 6u, 7u})
                 x.Lignes[i] = Ligne_Grille{x.Lignes[i].Numero, "G Maj", "G", "G Majeur"};
         },
         Annulation_Plage,
         {5, 6, 7}},
        {"toutes les lignes",
         rien,
         [](Grille& x) { Sauv_Ton_Acc_Gam_Toutes(x); },
         [](Grille& x) {
             x.Lignes[0].Tonalite = "A Maj";
             x.Lignes[9].Accord.clear();
             x.Lignes[6].Gamme = "C Blues";
         },
         Annulation_Toutes_Lignes,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // The line had a key and a chord but no scale: it comes back without one.
        {"ligne effacée",
         rien,
         [](Grille& x) { Sauv_Ligne_Effacee(x, 8); },
         [](Grille& x) {
             x.Lignes[8].Tonalite.clear();
             x.Lignes[8].Accord.clear();
         },
         Annulation_Ligne_Effacee,
         {8}},
    };
    for (const Cas& c : cas) {
        Recommencer();
        c.preparer(*g);
        const Etat_Grille avant(*g);
        c.sauver(*g);
        ASSERT_TRUE(g->Annulation.Active) << c.nom;
        EXPECT_EQ(g->Annulation.Type_Annulation, c.type) << c.nom;
        c.modifier(*g);

        const Restauration r = Restaurer_Annulation(*g);
        EXPECT_TRUE(r.Effectuee) << c.nom;
        EXPECT_EQ(r.Type_Annulation, c.type) << c.nom;
        EXPECT_EQ(Lignes_Marquees(), c.marquees) << c.nom;
        EXPECT_EQ(r.Analyser, !c.marquees.empty()) << c.nom;
        EXPECT_FALSE(g->Annulation.Active) << c.nom;
        EXPECT_TRUE(g->DDirty()) << c.nom;
        // One level only: the record is used up.
        EXPECT_FALSE(Restaurer_Annulation(*g).Effectuee) << c.nom;

        analysis::Executer(*g);
        EXPECT_EQ(Etat_Grille(*g).Difference(avant), "") << c.nom;
    }
}

// A column record keeps every line, but only its range comes back.
TEST_F(AnnulationTest, SeuleLaPlageEnregistreeRevient) {
    Sauv_Col_Accords(*g, 1, 2);
    g->Lignes[1].Accord = "C";
    g->Lignes[4].Accord = "C";
    const Restauration r = Restaurer_Annulation(*g);
    EXPECT_EQ(r.Lignes, (std::vector<int>{1}));
    EXPECT_EQ(g->Lignes[1].Accord, "D m7");
    EXPECT_EQ(g->Lignes[4].Accord, "C");
}

// The chord entry re-spells the whole grid in sharps after writing its cell; undoing it puts back
// the flat spellings it changed elsewhere (a pasted key, here), and only those.
TEST_F(AnnulationTest, AnnulerUneEntreeRemetLesOrthographes) {
    g->Lignes[6].Tonalite = "Eb Maj";
    g->Lignes[7].Gamme = "Bb Majeur";
    analysis::Analyser_Tout(*g);
    const Etat_Grille avant(*g);
    ASSERT_TRUE(Entrer_Accord(*g, "D 7", 2, suite).Accepte);
    ASSERT_EQ(g->Lignes[6].Tonalite, "D# Maj");
    ASSERT_EQ(g->Lignes[7].Gamme, "A# Majeur");

    const Resultat_Edition r = Annuler(*g, suite);
    EXPECT_EQ(Etat_Grille(*g).Difference(avant), "");
    EXPECT_EQ(r.Lignes, (std::vector<int>{2, 6, 7}));
}

// Each recording replaces the last: two edits in a row, the undo brings back the second only.
TEST_F(AnnulationTest, UnSeulNiveau) {
    Sauv_Col_Tonalites(*g, 0, 0);
    g->Lignes[0].Tonalite = "D Maj";
    Sauv_Col_Accords(*g, 0, 0);
    g->Lignes[0].Accord = "D";
    Restaurer_Annulation(*g);
    EXPECT_EQ(g->Lignes[0].Accord, "C");
    EXPECT_EQ(g->Lignes[0].Tonalite, "D Maj");

    // A disabled record writes nothing back.
    Sauv_Col_Accords(*g, 0, 0);
    g->Lignes[0].Accord = "E";
    Desactiver_Annulation(*g);
    EXPECT_FALSE(Restaurer_Annulation(*g).Effectuee);
    EXPECT_EQ(g->Lignes[0].Accord, "E");
}

// The position undo of the document acts on position records only.
TEST_F(AnnulationTest, AnnulerPositionsNeDefaitQueLesPositions) {
    Sauv_Col_Accords(*g, 0, 0);
    g->Lignes[0].Accord = "E";
    EXPECT_FALSE(g->Annuler_Positions());
    EXPECT_TRUE(g->Annulation.Active);

    g->Sauv_Positions(2, 2);
    g->Table_Positions[1][2] = "99.1.1";
    EXPECT_TRUE(g->Annuler_Positions());
    EXPECT_EQ(g->Position(2), "3.1.1");
}

// A deleted line cannot come back into full tables; the record then stays for later.
TEST_F(AnnulationTest, LigneSupprimeeTablesPleines) {
    Sauv_Ligne_Supprimee(*g, 3);
    g->FixerNombreLignes(Lignes_Max);
    EXPECT_FALSE(Restaurer_Annulation(*g).Effectuee);
    EXPECT_TRUE(g->Annulation.Active);
    EXPECT_EQ(g->Nombre_Lignes, Lignes_Max);
}

// A new grid has nothing to undo.
TEST_F(AnnulationTest, NouvelleGrilleSansAnnulation) {
    Sauv_Col_Gammes(*g, 0, 3);
    g->Nouvelle_Grille();
    EXPECT_FALSE(g->Annulation.Active);
    EXPECT_FALSE(Restaurer_Annulation(*g).Effectuee);
}

} // namespace
} // namespace quarnel::grid
