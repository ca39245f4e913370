/*
 * Checks chord substitution on a one-line grid. Proposer_Substituts reads the line's key and
 * chord. It returns either the chord's degree with the numerals that may replace it, or a refusal
 * message. Ecrire_Substitut writes a chosen numeral back as a chord spelled in that key. The write
 * marks the grid dirty, leaves the line analysed and can be reverted by Restaurer_Annulation. A
 * last test checks the numeral distances and the spelling the choices rest on.
 */
#include "analysis/substitutions.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quarnel;
using grid::Grille;

namespace {

// Builds a grid whose first line holds only a key and a chord. It analyses the whole grid, so the
// degree is already known when substitutes are asked for.
std::unique_ptr<Grille> Grille_Une_Ligne(const char* tonalite, const char* accord) {
    auto g = std::make_unique<Grille>();
    g->Lignes[0].Tonalite = tonalite;
    g->Lignes[0].Accord = accord;
    analysis::Analyser_Tout(*g);
    return g;
}

} // namespace

TEST(Substitutions, ChoicesBecomeChordsOfTheKey) {
    // One case per chord: the expected degree, the numerals offered in order, the one picked, and
    // the chord it must be written as.
    struct Cas {
        const char* tonalite;
        const char* accord;
        const char* degre;
        std::vector<std::string> proposees;
        const char* choix;
        const char* ecrit;
    } cas[] = {
        {"C Maj",
         "G 7",
         "V",
         {"VII m7b5", "IIb 7", "VIb 7dim", "IV m7b5", "IV 7", "VIIb 7"},
         "IIb 7",
         "C# 7"},
        {"C Maj", "C", "I", {"III m7", "VI m7"}, "VI m7", "A m7"},
        {"F Maj", "A# 7M", "IV", {"II m7"}, "II m7", "G m7"},
        {"C Maj", "B m7b5", "VII", {"V 7", "VII 7dim"}, "V 7", "G 7"},
        {"C Maj", "B m7b5", "VII", {"V 7", "VII 7dim"}, "VII 7dim", "B 7dim"},
        {"A# Maj",
         "F 7",
         "V",
         {"VII m7b5", "IIb 7", "VIb 7dim", "IV m7b5", "IV 7", "VIIb 7"},
         "VIb 7dim",
         "F# 7dim"},
    };
    // Example: in C Maj, G 7 is degree V. Picking "IIb 7" writes C# 7, because IIb lies one
    // semitone above C and is spelled with a sharp by default.
    for (const Cas& c : cas) {
        auto g = Grille_Une_Ligne(c.tonalite, c.accord);
        const analysis::Propositions_Substitution p = analysis::Proposer_Substituts(*g, 0);
        ASSERT_FALSE(p.message) << c.accord;
        EXPECT_EQ(p.Degre, c.degre) << c.accord;
        EXPECT_EQ(p.Substituts, c.proposees) << c.accord;

        analysis::Analyseur suite;
        // Marking the grid as saved first means the DDirty check below can only pass because of
        // the substitution.
        g->Marquer_Enregistre();
        EXPECT_TRUE(analysis::Ecrire_Substitut(*g, 0, c.choix, suite).Accepte);
        EXPECT_EQ(g->Lignes[0].Accord, c.ecrit) << c.choix;
        EXPECT_TRUE(g->DDirty());
        EXPECT_FALSE(g->Lignes_A_Calculer[0]); // analysed
        // Undo must bring back the original chord and the original key, so the write left exactly
        // one step that covers the line.
        ASSERT_TRUE(grid::Restaurer_Annulation(*g).Effectuee);
        EXPECT_EQ(g->Lignes[0].Accord, c.accord);
        EXPECT_EQ(g->Lignes[0].Tonalite, c.tonalite);
    }
}

// Each refusal carries an OK-only message and an empty list. The cases are a key that is not
// major, a chord outside the key, an empty chord, and a line with no key, which is refused as out
// of key.
TEST(Substitutions, RefusalsWriteNothing) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        std::string_view message;
    } cas[] = {
        {"A MinH", "E 7", analysis::Refus_Pas_Majeur},
        {"C Maj", "F# m7", analysis::Refus_Hors_Tonalite},
        {"C Maj", "", analysis::Refus_Pas_D_Accord},
        {"", "C", analysis::Refus_Hors_Tonalite},
    };
    for (const Cas& c : cas) {
        auto g = Grille_Une_Ligne(c.tonalite, c.accord);
        const analysis::Propositions_Substitution p = analysis::Proposer_Substituts(*g, 0);
        ASSERT_TRUE(p.message) << c.accord;
        EXPECT_EQ(p.message->texte, c.message);
        EXPECT_EQ(p.message->boutons, grid::Boutons_OK);
        EXPECT_TRUE(p.Substituts.empty());
    }
    EXPECT_EQ(analysis::Refus_Pas_Majeur, "L'application ne peut trouver une substitution à un "
                                          "accord que s'il appartient à une tonalité Majeur(Maj).");

    // "Annuler" in the proposal window leaves the line alone.
    auto g = Grille_Une_Ligne("C Maj", "C");
    analysis::Analyseur suite;
    // Cancelling, or an empty choice, is not accepted. The chord stays as it was and no undo step
    // is opened.
    EXPECT_FALSE(analysis::Ecrire_Substitut(*g, 0, "Annuler", suite).Accepte);
    EXPECT_FALSE(analysis::Ecrire_Substitut(*g, 0, "", suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Accord, "C");
    EXPECT_FALSE(g->Annulation.Active);
}

// Distance_Chiffre counts semitones above the tonic, and gives 0 for a numeral it does not know.
// Accord_Substitut spells with sharps unless "b" is passed. In B Maj, VIIb is 10 semitones above B
// (11 + 10 = 21, which wraps to 9), so it gives A.
TEST(Substitutions, NumeralDistancesAndSpelling) {
    EXPECT_EQ(analysis::Distance_Chiffre("VIIb"), 10);
    EXPECT_EQ(analysis::Distance_Chiffre("Vb"), 6);
    EXPECT_EQ(analysis::Distance_Chiffre("X"), 0);
    EXPECT_TRUE(analysis::Substituts_Degre("IIIb").empty());
    EXPECT_EQ(analysis::Accord_Substitut("C Maj", "IIb 7", "b"), "Db 7");
    EXPECT_EQ(analysis::Accord_Substitut("B Maj", "VIIb 7"), "A 7");
}
