/*
 * Tests the modal sequences editor and the writing of its result into the grid. The editor shows
 * the notes of a mode on a chosen tonic, with a triad row and a seventh row of chords under them.
 * Each chord click fills the next row of a 24-row list, whose row 0 holds the headers, and then
 * moves to the row after it. Supprimer clears a range of rows without moving the others, and
 * Ecrire packs the filled rows into a Sequence_Modale. Ecrire_Sequence_Modale then writes each
 * pair, chord and scale, from the current line on, one bar apart, and stops at the grid's last
 * line. The whole write can be taken back with a single Annuler.
 */
#include "editors/sequences_modales.h"

#include "analysis/analyse.h"
#include "grid/edition.h"

#include "../grid/etat_grille.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarnel::editors {
namespace {

using Textes = std::vector<std::string>;

// A rang of -1 reads the row of scale notes, and any other value reads that chord row, across all
// the displayed degree columns.
Textes Rang(const Sequences_Modales& s, int rang) {
    Textes t;
    for (int k = 0; k < Degres_Affiches; ++k)
        t.push_back(rang < 0 ? s.Cellule_Gamme(k) : s.Cellule_Accord(rang, k));
    return t;
}

// Returns the mode's index in its group's name list, or -1 when the name is not there.
int Index_Mode(int groupe, std::string_view nom) {
    const auto noms = Sequences_Modales::Noms_Modes(groupe);
    for (std::size_t i = 0; i < noms.size(); ++i)
        if (noms[i] == nom) return static_cast<int>(i);
    return -1;
}

TEST(SequencesModales, Ouverture) {
    const Sequences_Modales s;
    EXPECT_EQ(s.NomduMode(), "C Ionien");
    EXPECT_EQ(s.Groupe_Courant(), 1);
    EXPECT_EQ(s.Ligne_Suivante(), 1);
    // At opening the mode is C Ionien: seven notes and an empty eighth column.
    EXPECT_EQ(Rang(s, -1), (Textes{"c", "d", "e", "f", "g", "a", "b", ""}));
    EXPECT_EQ(Rang(s, 1), (Textes{"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5", ""}));
    EXPECT_EQ(s.Cellule_Accord(0, 0), "C");
    // Row 0 holds the list's headers, while the clickable rows 1 to 24 start empty.
    EXPECT_EQ(s.Rangee(0), (Paire_Modale{"Accords", "Gammes"}));
    for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(s.Rangee(r), Paire_Modale{});
    EXPECT_EQ(Sequences_Modales::Noms_Modes(4).size(), 12u);
    EXPECT_EQ(Sequences_Modales::Noms_Modes(2).front(), "Mineur harmonique");
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(s.Mode_Selectionne(g), 0);
}

// How many degree columns each mode fills, and the whole-tone scale's empty seventh row.
TEST(SequencesModales, ColonnesRemplies) {
    // One case per mode: its group, its name, how many note columns it fills, and whether its
    // seventh row holds any chord.
    struct Cas {
        int groupe;
        const char* nom;
        int colonnes;
        bool septiemes;
    } cas[] = {
        {4, "Diminué", 8, true},  {4, "Demi Diminué", 8, true},
        {4, "Augmenté", 6, true}, {4, "Par Tons", 6, false},
        {4, "Blues", 6, true},    {4, "Pentatonique mineur", 5, true},
        {2, "Altéré", 7, true},   {3, "Mineur mélodique", 7, true},
    };
    for (const Cas& c : cas) {
        Sequences_Modales s;
        s.Choisir_Mode(c.groupe, Index_Mode(c.groupe, c.nom));
        EXPECT_EQ(s.NomduMode(), std::string("C ") + c.nom);
        EXPECT_EQ(s.Groupe_Courant(), c.groupe);
        int notes = 0, triades = 0, septiemes = 0;
        for (int k = 0; k < Degres_Affiches; ++k) {
            // Each non-empty cell adds one, since the bool converts to 0 or 1.
            notes += !s.Cellule_Gamme(k).empty();
            triades += !s.Cellule_Accord(0, k).empty();
            septiemes += !s.Cellule_Accord(1, k).empty();
        }
        EXPECT_EQ(notes, c.colonnes) << c.nom;
        EXPECT_GT(triades, 0) << c.nom;
        EXPECT_EQ(septiemes > 0, c.septiemes) << c.nom;
    }
}

TEST(SequencesModales, ClicsSurLesAccords) {
    Sequences_Modales s;
    s.Choisir_Mode(1, Index_Mode(1, "Dorien"));
    ASSERT_EQ(s.Cellule_Accord(1, 1), "D m7");
    // The click fills row 1, which was Ligne_Suivante, and moves the next row on to 2.
    s.Cliquer_Accord(1, 1);
    // The scale names the mode on the chosen tonic, not a mode on the chord's root.
    EXPECT_EQ(s.Rangee(1), (Paire_Modale{"D m7", "C Dorien"}));
    EXPECT_EQ(s.Ligne_Suivante(), 2);

    // Tonic 6 is F#. The notes are written in lower case and the mode name is capitalised.
    s.Choisir_Tonique(6); // f#
    EXPECT_EQ(s.NomduMode(), "F# Dorien");
    EXPECT_EQ(s.Cellule_Gamme(0), "f#");
    s.Cliquer_Accord(0, 0);
    EXPECT_EQ(s.Rangee(2), (Paire_Modale{"F# m", "F# Dorien"}));

    // An empty cell: an empty chord beside the scale, and the next row.
    s.Cliquer_Accord(0, 7);
    EXPECT_EQ(s.Rangee(3), (Paire_Modale{"", "F# Dorien"}));
    EXPECT_EQ(s.Ligne_Suivante(), 4);

    // A click in the list chooses the next row.
    s.Cliquer_Liste(2);
    s.Cliquer_Accord(2, 0);
    EXPECT_EQ(s.Rangee(2).Accord, s.Cellule_Accord(2, 0));
    EXPECT_EQ(s.Ligne_Suivante(), 3);

    // Ecrire leaves out row 3, whose chord is empty even though it has a scale.
    const Sequence_Modale e = s.Ecrire();
    EXPECT_EQ(e[0], (Paire_Modale{"D m7", "C Dorien"}));
    EXPECT_EQ(e[1].Gamme, "F# Dorien");
    EXPECT_EQ(e[2], Paire_Modale{}); // row 3 is skipped
}

TEST(SequencesModales, LaRangee24PrendLesClicsSuivants) {
    Sequences_Modales s;
    for (int i = 0; i < 24; ++i)
        s.Cliquer_Accord(1, i % 7);
    EXPECT_EQ(s.Ligne_Suivante(), 24);
    EXPECT_EQ(s.Rangee(24).Accord, "E m7"); // the 24th click, degree 2
    s.Cliquer_Accord(1, 0);
    s.Cliquer_Accord(1, 4);
    // Once row 24 is reached the next row stays there, so each further click overwrites row 24.
    EXPECT_EQ(s.Ligne_Suivante(), 24);
    EXPECT_EQ(s.Rangee(24).Accord, "G 7");
    // Row 23 still holds click i = 22, degree 1.
    EXPECT_EQ(s.Rangee(23).Accord, "D m7");
    // All 24 rows are filled, so the packed index 23 is row 24.
    EXPECT_EQ(s.Ecrire()[23].Accord, "G 7");
}

TEST(SequencesModales, Supprimer) {
    struct Cas {
        const char* nom;
        int rangee, colonne, rangee_fin, colonne_fin;
        // The six clicks fill rows 1 to 6 with the triads of degrees 0 to 5.
        std::vector<int> restantes; // rows 1..6 still filled
    } cas[] = {
        {"deux rangées", 2, 1, 3, 2, {1, 4, 5, 6}},
        {"une cellule", 5, 2, 5, 2, {1, 2, 3, 4, 6}},
        {"vers le haut", 4, 1, 2, 1, {1, 2, 3, 4, 5, 6}},
        {"vers la gauche", 2, 2, 4, 1, {1, 2, 3, 4, 5, 6}},
        {"jusqu'au bout", 3, 0, 30, 2, {1, 2}},
    };
    for (const Cas& c : cas) {
        Sequences_Modales s;
        for (int i = 0; i < 6; ++i)
            s.Cliquer_Accord(0, i);
        // In these cases, a range whose end row or end column comes before its start deletes
        // nothing. A range running past row 24 stops at the last row.
        s.Supprimer(c.rangee, c.colonne, c.rangee_fin, c.colonne_fin);
        std::vector<int> restantes;
        for (int r = 1; r <= 24; ++r)
            if (!s.Rangee(r).Accord.empty()) restantes.push_back(r);
        EXPECT_EQ(restantes, c.restantes) << c.nom;
        // The rows stay in place; "Ecrire" packs what is left.
        if (c.restantes.size() == 4) {
            // Row 4 holds the fourth click, degree 3, "F". With rows 2 and 3 gone it becomes the
            // second packed pair.
            EXPECT_EQ(s.Rangee(4).Accord, "F");
            EXPECT_EQ(s.Ecrire()[1].Accord, "F");
        }
        // The header row is never cleared.
        EXPECT_EQ(s.Rangee(0).Accord, "Accords") << c.nom;
    }
}

class EcritureModale : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<grid::Grille>();
        g->FixerNombreLignes(12);
        g->Lignes[0].Tonalite = "C Maj";
        g->Lignes[0].Gamme = "C Majeur";
        g->Lignes[2].Accord = "E m";
        g->Lignes[10].Tonalite = "A MinH";
        g->Lignes[11].Accord = "E 7";
        analysis::Analyser_Tout(*g);
        g->Marquer_Enregistre();
    }
    // Copies the pairs to the front of a default sequence, and the slots after them stay default
    // pairs.
    Sequence_Modale Sequence(std::vector<Paire_Modale> paires) {
        Sequence_Modale s;
        std::copy(paires.begin(), paires.end(), s.begin());
        return s;
    }
    std::unique_ptr<grid::Grille> g = std::make_unique<grid::Grille>();
    analysis::Analyseur suite;
};

TEST_F(EcritureModale, DepuisLaLigneCourante) {
    g->Choisir_Ligne_Courante(1);
    const grid::test::Etat_Grille avant(*g);
    const Resultat_Ecriture r = Ecrire_Sequence_Modale(
        *g, Sequence({{"D m7", "C Dorien"}, {"C 6", "C Ionien"}, {"Gb 7", "F# Diminué"}}), suite);
    ASSERT_TRUE(r.Ecrit);
    // Lignes lists the grid lines that were written, in order.
    EXPECT_EQ(r.Lignes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g->Lignes[1].Accord, "D m7");
    EXPECT_EQ(g->Lignes[1].Gamme, "C Dorien");
    // The chord entry replaces the sixth chord by its equivalent; the scale stays as listed.
    EXPECT_EQ(g->Lignes[2].Accord, "A m7");
    EXPECT_EQ(g->Lignes[2].Gamme, "C Ionien");
    EXPECT_EQ(g->Lignes[3].Accord, "F# 7");
    EXPECT_EQ(g->Lignes[3].Gamme, "F# Diminué");
    EXPECT_EQ(g->Analyse.Lignes[1].Cellules_Gamme[2].Texte, "d");
    EXPECT_EQ(g->Analyse.Lignes[3].Cellules_Gamme[8].Texte, "f");
    // The current line stays where it was.
    EXPECT_EQ(g->Ligne_Courante(), 1);
    EXPECT_TRUE(g->DDirty());
    // The key column is not touched; each pair is a bar after line 1's 1.1.1.
    EXPECT_EQ(g->Lignes[1].Tonalite, "");
    for (const auto& [ligne, position] :
         std::vector<std::pair<int, std::string>>{{1, "2.1.1"}, {2, "3.1.1"}, {3, "4.1.1"}})
        EXPECT_EQ(g->Position(ligne), position);

    grid::Annuler(*g, suite);
    // A single Annuler restores every written cell and position.
    EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "");
}

// Five pairs from two lines before the last: chords and scales there, the chord alone on the last
// line, and nothing after.
TEST_F(EcritureModale, SArreteALaDerniereLigne) {
    g->Choisir_Ligne_Courante(9);
    g->Table_Positions[1][10] = "20.1.1";
    const grid::test::Etat_Grille avant(*g);
    Ecrire_Sequence_Modale(*g,
                           Sequence({{"C", "C Ionien"},
                                     {"", "C Ionien"},
                                     {"D m", "D Dorien"},
                                     {"G 7", "G Mixolydien"},
                                     {"A m", "A Aéolien"},
                                     {"F 7M", "F Lydien"}}),
                           suite);
    EXPECT_EQ(g->Lignes[9].Accord, "C");
    EXPECT_EQ(g->Lignes[9].Gamme, "C Ionien");
    EXPECT_EQ(g->Lignes[10].Accord, "D m");
    EXPECT_EQ(g->Lignes[10].Gamme, "D Dorien");
    EXPECT_EQ(g->Lignes[11].Accord, "G 7");
    EXPECT_EQ(g->Lignes[11].Gamme, "");
    // A line with its own reference position keeps it, and the bars after it follow it.
    EXPECT_EQ(g->Position(9), "2.1.1");
    EXPECT_EQ(g->Position(10), "20.1.1");
    EXPECT_EQ(g->Position(11), "21.1.1");
    grid::Annuler(*g, suite);
    EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "");
}

TEST_F(EcritureModale, UneListeVideNEcritRien) {
    const grid::test::Etat_Grille avant(*g);
    // The undo flag is cleared first so the test can tell whether a write opened a new record.
    g->Annulation.Active = false;
    EXPECT_FALSE(Ecrire_Sequence_Modale(*g, Sequences_Modales().Ecrire(), suite).Ecrit);
    // A pair that has no scale or has no chord is not written, so this sequence writes nothing.
    EXPECT_FALSE(Ecrire_Sequence_Modale(*g, Sequence({{"C", ""}, {"", "C Ionien"}}), suite).Ecrit);
    EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "");
    EXPECT_FALSE(g->DDirty());
    EXPECT_FALSE(g->Annulation.Active);
}

} // namespace
} // namespace quarnel::editors
