/*
 * Checks transposition. Each menu item maps to a semitone shift, from +11 down to -11.
 * Transposer_Texte moves the leading note name of a key, chord or scale text, wraps it round the
 * twelve names and spells it with the given sign. Transposer_Lignes shifts the filled cells of a
 * range of lines, flags those lines for recalculation and marks the grid dirty.
 */
#include "analysis/transposition.h"

#include <gtest/gtest.h>

using namespace quarnel;

// The items run in order from +11 down to -11. Any text outside the list, "+12" included, reads as
// no shift.
TEST(Transposition, ReadsTheShiftOfEveryItem) {
    const int attendus[] = {11, 10, 9,  8,  7,  6,  5,  4,  3,  2,   1,  0,
                            -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    for (std::size_t i = 0; i < analysis::Items_Transposition.size(); ++i)
        EXPECT_EQ(analysis::Decalage_Transposition(analysis::Items_Transposition[i]), attendus[i]);
    EXPECT_EQ(analysis::Decalage_Transposition("0"), 0);
    EXPECT_EQ(analysis::Decalage_Transposition("abc"), 0);
    EXPECT_EQ(analysis::Decalage_Transposition("+12"), 0);
}

// Example: "C Maj" shifted by -11 gives 0 - 11 = -11, which wraps to 1, so C#. A name the code
// does not move, such as Cb, is left as written. Only the tonic changes: the chord figure and the
// scale name stay.
TEST(Transposition, MovesTonicsAndWrapsTheTwelveNames) {
    struct Cas {
        const char* texte;
        int decalage;
        const char* clef;
        const char* attendu;
    } cas[] = {
        {"C Maj", 2, "#", "D Maj"},       {"D m7", 2, "#", "E m7"},
        {"C Majeur", 2, "#", "D Majeur"}, {"B Maj", 1, "#", "C Maj"},
        {"C Maj", -1, "#", "B Maj"},      {"C", 7, "#", "G"},
        {"A# 7", 3, "#", "C# 7"},         {"C Maj", 0, "#", "C Maj"},
        {"C Maj", -11, "#", "C# Maj"},    {"C# m7b5", 11, "#", "C m7b5"},
        {"Db Maj", 1, "b", "D Maj"},      {"F# Maj", 0, "#", "F# Maj"},
        {"Cb Maj", 1, "#", "Cb Maj"},     {"G Mineur mélodique", 5, "#", "C Mineur mélodique"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Transposer_Texte(c.texte, c.decalage, c.clef), c.attendu)
            << c.texte << " " << c.decalage;
}

TEST(Transposition, TouchesOnlyTheSelectedLinesAndTheirFilledCells) {
    grid::Grille g;
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[1].Accord = "D m7";
    g.Lignes[1].Gamme = "C Majeur";
    g.Lignes[3].Accord = "G 7";
    // Clearing the recalculation flags first means the flags checked below were set by the
    // transposition alone.
    g.RAZ_Lignes_A_Calculer();
    EXPECT_TRUE(analysis::Transposer_Lignes(g, 1, 2, 2));
    EXPECT_EQ(g.Lignes[0].Tonalite, "C Maj"); // outside, even though its key rules line 1
    EXPECT_EQ(g.Lignes[1].Accord, "E m7");
    EXPECT_EQ(g.Lignes[1].Gamme, "D Majeur");
    EXPECT_EQ(g.Lignes[1].Tonalite, "");
    EXPECT_EQ(g.Lignes[3].Accord, "G 7");
    EXPECT_TRUE(g.Lignes_A_Calculer[1]);
    EXPECT_FALSE(g.Lignes_A_Calculer[2]); // an empty line is not touched
    EXPECT_TRUE(g.DDirty());

    grid::Grille vide;
    // When nothing in the range is filled, the call returns false and the grid stays clean.
    EXPECT_FALSE(analysis::Transposer_Lignes(vide, 5, 2, 3));
    EXPECT_FALSE(vide.DDirty());
}
