#include "editors/pave_positions.h"

#include "analysis/analyse.h"
#include "grid/edition.h"

#include "../grid/etat_grille.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarnel::editors {
namespace {

std::vector<int> Boutons(const Pave_Positions& p) {
    std::vector<int> n;
    for (int i = 0; i < Boutons_Mesures; ++i)
        n.push_back(p.Bouton_Actif(i) ? p.Numero_Bouton(i) : 0);
    return n;
}

// Ten lines: 1.1.1, then 2.1.1 on line 2, 2.3.1 on line 5, 8.1.1 on line 8, the others empty.
class PavePositions : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<grid::Grille>();
        g->FixerNombreLignes(10);
        g->Table_Positions[1][1] = "2.1.1";
        g->Table_Positions[1][4] = "2.3.1";
        g->Table_Positions[1][7] = "8.1.1";
        g->Lignes[0].Tonalite = "C Maj";
        analysis::Analyser_Tout(*g);
        g->Marquer_Enregistre();
    }
    std::unique_ptr<grid::Grille> g = std::make_unique<grid::Grille>();
    Pave_Positions p;
    analysis::Analyseur suite;
};

// The user clicks line 7's empty reference cell, picks measure 5 and beat 1, and applies.
TEST_F(PavePositions, SuivreUnClicPuisAppliquer) {
    p.Ouvrir(*g, 0, false);
    EXPECT_EQ(p.Label5(), "1.1.1");
    EXPECT_EQ(p.Mode_Positions(), "Ecrire");
    EXPECT_EQ(Boutons(p), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    p.Pression_Grille(1);
    p.Relachement_Grille(*g, 6);
    EXPECT_EQ(p.Position_Proposee, "2.3.1");
    EXPECT_TRUE(p.Tick_Dialogue());
    EXPECT_EQ(p.Label5(), "2.3.1");
    EXPECT_EQ(Boutons(p), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(p.Boutons_A_Renumeroter);

    p.Appuyer(3); // "5"
    EXPECT_EQ(p.Label5(), "5.3.1");
    p.Appuyer(Premier_Bouton_Temps); // beat "1"
    EXPECT_EQ(p.Label5(), "5.1.1");
    p.Appuyer(Premier_Bouton_Subdivision + 1);
    p.Appuyer(Premier_Bouton_Subdivision);
    EXPECT_EQ(p.Label5(), "5.1.1");
    p.Appliquer();
    EXPECT_TRUE(p.Ecriture_Demandee());

    const grid::test::Etat_Grille avant(*g);
    const Tick_Ecriture t = p.Tick_Ecriture_Grille(*g, 6, 1, 6);
    EXPECT_TRUE(t.Ecrit);
    EXPECT_FALSE(t.message);
    EXPECT_EQ(g->Position(6), "5.1.1");
    EXPECT_FALSE(p.Ecriture_Demandee());
    EXPECT_TRUE(p.Ouvert());
    EXPECT_TRUE(g->DDirty());
    // Nothing more is written until the next request.
    EXPECT_FALSE(p.Tick_Ecriture_Grille(*g, 6, 1, 6).Ecrit);

    grid::Annuler(*g, suite);
    EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "");
}

TEST_F(PavePositions, CurseurEtLimiteDesMesures) {
    g->Table_Positions[1][2] = "3.1.1";
    p.Ouvrir(*g, 2, false);
    p.Deplacer_Curseur(2);
    EXPECT_EQ(Boutons(p), (std::vector<int>{23, 24, 25, 26, 27, 28, 29, 30, 31, 32}));
    p.Appuyer(9);
    EXPECT_EQ(p.Label5(), "32.1.1");
    // The slider stops at 12; no button goes above measure 127.
    p.Deplacer_Curseur(40);
    EXPECT_EQ(p.Curseur(), Curseur_Max);
    EXPECT_EQ(Boutons(p), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    g->Table_Positions[1][2] = "120.1.1";
    p.Ouvrir(*g, 2, false);
    EXPECT_EQ(Boutons(p), (std::vector<int>{120, 121, 122, 123, 124, 125, 126, 127, 0, 0}));
    p.Appuyer(8); // 128: nothing
    EXPECT_EQ(p.Label5(), "120.1.1");
    p.Deplacer_Curseur(-3);
    EXPECT_EQ(p.Curseur(), 0);
}

// Where the keypad writes, what the checks refuse, and what stays of the cell.
TEST_F(PavePositions, EcrituresEtRefus) {
    struct Cas {
        const char* nom;
        const char* metrique;
        const char* depart;      // the reference position the keypad starts from (line 5)
        std::vector<int> appuis; // buttons pressed
        int ligne, colonne;
        const char* attendu; // the cell after the tick
        bool message;
        bool fermer;
    } cas[] = {
        {"première ligne", "4/4", "2.3.1", {4}, 0, 1, "1.1.1", false, false},
        {"première ligne, autre colonne", "4/4", "2.3.1", {4}, 0, 3, "", false, false},
        {"temps 4 en 3/4", "3/4", "2.3.1", {Premier_Bouton_Temps + 3}, 5, 1, "", true, false},
        {"en 6/8, trois parties", "6/8", "2.3", {4}, 5, 1, "", true, false},
        // Rewritten on its own line, the starting position passes both checks.
        {"en 6/8, position de départ", "6/8", "2.3", {}, 4, 1, "2.3", false, false},
        {"pas après la suivante", "4/4", "2.3.1", {7}, 5, 1, "", true, true},
        {"pas avant la précédente", "4/4", "2.3.1", {0}, 5, 1, "", true, true},
        {"autre colonne", "4/4", "2.3.1", {5}, 5, 4, "7.3.1", false, false},
    };
    for (const Cas& c : cas) {
        SetUp();
        g->Metrique_Courante = c.metrique;
        g->Table_Positions[1][4] = c.depart;
        if (grid::Metrique_En_Huit(c.metrique)) g->Table_Positions[1][1] = "1.2";
        p = Pave_Positions();
        p.Ouvrir(*g, 5, false);
        for (int b : c.appuis)
            p.Appuyer(b);
        p.Appliquer();
        const bool annulation = g->Annulation.Active;
        const Tick_Ecriture t = p.Tick_Ecriture_Grille(*g, c.ligne, c.colonne, c.ligne);
        EXPECT_EQ(g->Position(c.ligne, c.colonne), c.attendu) << c.nom;
        EXPECT_EQ(t.message.has_value(), c.message) << c.nom;
        EXPECT_EQ(t.Fermer_Dialogue, c.fermer) << c.nom;
        EXPECT_EQ(p.Ouvert(), !c.fermer) << c.nom;
        // A refusal leaves the former undo record alone.
        if (!t.Ecrit) {
            EXPECT_EQ(g->Annulation.Active, annulation) << c.nom;
        }
    }
}

TEST_F(PavePositions, UnClicDansUneAutreColonneNeChangeRien) {
    p.Ouvrir(*g, 4, false);
    p.Pression_Grille(3);
    p.Relachement_Grille(*g, 8);
    EXPECT_FALSE(p.Tick_Dialogue());
    EXPECT_EQ(p.Label5(), "2.3.1");
    // Back in the reference column, from the first two lines: "1.1.1".
    p.Pression_Grille(1);
    p.Relachement_Grille(*g, 1);
    EXPECT_TRUE(p.Tick_Dialogue());
    EXPECT_EQ(p.Label5(), "1.1.1");
}

// The timer and the listening bar after each way of closing the dialog.
TEST_F(PavePositions, FermetureEtBarreDEcoute) {
    struct Cas {
        const char* nom;
        void (Pave_Positions::*fermer)();
        bool barre;
        bool ecrit;
        int tick_arret; // the tick (1 or 2) that stops the timer
        bool rouvrir;
    } cas[] = {
        {"Annuler, barre ouverte", &Pave_Positions::Annuler, true, false, 1, true},
        {"Annuler sans barre", &Pave_Positions::Annuler, false, false, 1, false},
        {"OK, barre ouverte", &Pave_Positions::OK, true, true, 1, true},
        {"OK sans barre", &Pave_Positions::OK, false, true, 1, false},
        // The command's dialog guard takes the bar over: the keypad's timer must never show it
        // over that dialog.
        {"autre commande", &Pave_Positions::Fermer_Par_Commande, true, false, 1, false},
    };
    for (const Cas& c : cas) {
        SetUp();
        p = Pave_Positions();
        p.Ouvrir(*g, 5, c.barre);
        p.Appuyer(5); // 7.3.1, between 2.3.1 and 8.1.1
        (p.*c.fermer)();
        EXPECT_FALSE(p.Ouvert()) << c.nom;
        const Tick_Ecriture t1 = p.Tick_Ecriture_Grille(*g, 5, 1, 5);
        EXPECT_EQ(t1.Ecrit, c.ecrit) << c.nom;
        EXPECT_EQ(g->Position(5), c.ecrit ? "7.3.1" : "") << c.nom;
        const Tick_Ecriture t2 = p.Tick_Ecriture_Grille(*g, 5, 1, 5);
        EXPECT_FALSE(t2.Ecrit) << c.nom;
        EXPECT_EQ(c.tick_arret == 1 ? t1.Arreter_Minuterie : t2.Arreter_Minuterie, true) << c.nom;
        EXPECT_EQ(t1.Rouvrir_Barre || t2.Rouvrir_Barre, c.rouvrir) << c.nom;
        EXPECT_FALSE(p.Minuterie_Active()) << c.nom;
        EXPECT_EQ(p.Rend_Barre(), c.barre && !c.rouvrir) << c.nom;
        EXPECT_FALSE(p.Barre_A_Rouvrir()) << c.nom;
    }
}

// Every (state, event) pair of the keypad: the outcome never depends on which timer ticks first.
TEST(TransitionPave, TableDesEtats) {
    using E = Etat_Pave;
    using V = Evenement_Pave;
    const V evenements[] = {V::Ouvrir, V::Appliquer, V::OK,          V::Annuler,
                            V::Commande, V::Ecrit,   V::Refus_Ordre, V::Tick};
    struct Ligne {
        E depuis;
        E vers[8]; // in the order of `evenements`
    } table[] = {
        {E::Ferme, {E::Ouvert, E::Ferme, E::Ferme, E::Ferme, E::Ferme, E::Ferme, E::Ferme, E::Ferme}},
        {E::Ouvert,
         {E::Ouvert, E::Ecriture, E::Ferme_OK, E::Ferme_Annuler, E::Ferme, E::Ouvert,
          E::Ferme_Annuler, E::Ouvert}},
        {E::Ecriture,
         {E::Ouvert, E::Ecriture, E::Ferme_OK, E::Ferme_Annuler, E::Ferme, E::Ouvert,
          E::Ferme_Annuler, E::Ouvert}},
        // "OK" still writes when a command or the close box follows before the tick.
        {E::Ferme_OK,
         {E::Ouvert, E::Ferme_OK, E::Ferme_OK, E::Ferme_OK, E::Ferme_OK, E::Ferme, E::Ferme,
          E::Ferme}},
        {E::Ferme_Annuler,
         {E::Ouvert, E::Ferme_Annuler, E::Ferme_Annuler, E::Ferme_Annuler, E::Ferme_Annuler,
          E::Ferme, E::Ferme_Annuler, E::Ferme}},
    };
    for (const Ligne& l : table)
        for (std::size_t k = 0; k < std::size(evenements); ++k)
            EXPECT_EQ(Transition_Pave(l.depuis, evenements[k]), l.vers[k])
                << "état " << static_cast<int>(l.depuis) << ", événement " << k;
}

// F1 again while the keypad holds the bar: the bar still comes back once, when it closes.
TEST_F(PavePositions, RouvrirGardeLaBarre) {
    p.Ouvrir(*g, 5, true);
    p.Ouvrir(*g, 5, false); // the bar is already away: the caller did not close it
    p.Annuler();
    const Tick_Ecriture t = p.Tick_Ecriture_Grille(*g, 5, 1, 5);
    EXPECT_TRUE(t.Arreter_Minuterie);
    EXPECT_TRUE(t.Rouvrir_Barre);
}

} // namespace
} // namespace quarnel::editors
