/*
 * Checks the neighbour-chord search. Calcul_Table_Voisins builds nine rows from a key, three chord
 * sizes and family flags. The first three rows are the key's own degrees, started from I, VI and
 * III. The next six are its related keys, with any chord the key also holds blanked.
 * Recherche_Voisins keeps two selections over that table: the current chord in row 1 and a
 * neighbour in another row, each cell addressed as column then row, with column 0 holding the key
 * and row 0 the degree names. Loquet ties the two selections to one column and the three sizes to
 * one value. Preparer_Voisins picks the key and chord from a grid line, and Ecrire_Voisin writes
 * the chosen chord back as one undo step.
 */
#include "search/voisins.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quarnel;
using search::Recherche_Voisins;

namespace {

// A row's chords as one text, "." for a removed chord.
std::string Texte(const search::Rangee_Voisins& r) {
    std::string t = r.Tonalite + ":";
    for (const std::string& a : r.Accords)
        t += " " + (a.empty() ? std::string(".") : a);
    return t;
}

// Size 0 in all three size slots, so every row reads triads.
constexpr std::array<int, 3> Triades = {0, 0, 0};

} // namespace

TEST(Voisins, RowsOfCMajorWithTheirRemovedChords) {
    const search::Table_Voisins t =
        search::Calcul_Table_Voisins("C", "Maj", Triades, search::Familles_Substitution);
    const char* attendues[] = {
        "C Maj: C D m E m F G A m B mb5",
        "C Maj: A m B mb5 C D m E m F G",
        "C Maj: E m F G A m B mb5 C D m",
        "F Maj: . . E mb5 . G m . A#",
        "G Maj: . D . F# mb5 . . B m",
        "A MinH: C 5# . E . G# mb5 . .",
        ":", // the rows that need MinM and MajH stay empty
        ":",
        ":",
    };
    // A bare ":" expects an empty row: no key and seven blanked chords. In F Maj's row, F, A m, C
    // and D m are blanked because C major holds them too.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(Texte(t[i]), std::string(":") == attendues[i] ? ": . . . . . . ." : attendues[i])
            << "row " << i + 1;
}

// Flags run Maj, MinH, MinM, MajH. A family whose flag is off drops its keys, and the keys left
// fill rows 4 to 9 from the top, with blanks after. The A MinH and D MinM cases show
// Familles_Substitution keeps Maj and MinH and drops the other two; E MajH has no key left once
// both of these are off.
TEST(Voisins, RelatedKeysOfEachFamilyFollowTheFlags) {
    const search::Familles_Voisins toutes = {true, true, true, true};
    struct Cas {
        const char* tonique;
        const char* famille;
        search::Familles_Voisins familles;
        std::array<const char*, 6> cles;
    } cas[] = {
        {"C", "Maj", toutes, {"F Maj", "G Maj", "A MinH", "C MinM", "D MinM", "C MajH"}},
        {"A", "MinH", toutes, {"C Maj", "A MinM", "C MajH", "A MajH", "", ""}},
        {"A", "MinH", search::Familles_Substitution, {"C Maj", "", "", "", "", ""}},
        {"D", "MinM", search::Familles_Substitution, {"C Maj", "D Maj", "D MinH", "", "", ""}},
        {"E", "MajH", search::Familles_Substitution, {"E Maj", "E MinH", "C# MinH", "", "", ""}},
        {"E", "MajH", {false, false, true, true}, {"", "", "", "", "", ""}},
    };
    for (const Cas& c : cas) {
        const auto t = search::Calcul_Table_Voisins(c.tonique, c.famille, Triades, c.familles);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(t[3 + i].Tonalite, c.cles[i]) << c.tonique << " " << c.famille << " " << i;
    }
    // D MinM's row 4 is C major read from its second degree: D m under I.
    const auto m =
        search::Calcul_Table_Voisins("D", "MinM", Triades, search::Familles_Substitution);
    EXPECT_EQ(Texte(m[3]), "C Maj: . . F . A m . C");
    EXPECT_EQ(Texte(m[0]), "D MinM: D m E m F 5# G A B mb5 C# mb5");
}

// With sizes {1,2,3}, row 1 reads sevenths, row 2 ninths and row 4 elevenths. Taille_Voisins maps
// a chord name to its size: a plain triad is 0; 6, m7 and 13 are 1; m9 is 2; 11# is 3.
TEST(Voisins, SizesSelectTheDegreeTables) {
    const auto t =
        search::Calcul_Table_Voisins("C", "Maj", {1, 2, 3}, search::Familles_Substitution);
    EXPECT_EQ(Texte(t[0]), "C Maj: C 7M D m7 E m7 F 7M G 7 A m7 B m7b5");
    EXPECT_EQ(Texte(t[1]), "C Maj: A m9 B mb5b9 C 9 D m9 E mb9 F 9 G 9");
    EXPECT_EQ(t[3].Accords[0], "C 11");
    EXPECT_EQ(search::Taille_Voisins("C"), 0);
    EXPECT_EQ(search::Taille_Voisins("C 6"), 1);
    EXPECT_EQ(search::Taille_Voisins("D m7"), 1);
    EXPECT_EQ(search::Taille_Voisins("D 13"), 1);
    EXPECT_EQ(search::Taille_Voisins("D m9"), 2);
    EXPECT_EQ(search::Taille_Voisins("D 11#"), 3);
}

// D m is degree II, so it sits at column 2, row 1, and the first neighbour is the cell below it, B
// mb5. Communes marks which neighbour notes the current chord shares: d and f of b d f.
TEST(Voisins, FirstDisplayAndChoosing) {
    Recherche_Voisins r({"C", "Maj", "D m"});
    EXPECT_EQ(r.Tailles(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(r.Position_Accord(), (search::Position_Table{2, 1}));
    EXPECT_EQ(r.Position_Voisin(), (search::Position_Table{2, 2}));
    EXPECT_EQ(r.Notes_Voisin().Nom, "B mb5");
    EXPECT_EQ(r.Cellule(2, 3), "F");
    EXPECT_EQ(r.Cellule(3, 0), "III");
    EXPECT_EQ(r.Notes_Accord().Notes, (std::array<std::string, 4>{"d", "f", "a", ""}));
    EXPECT_EQ(r.Notes_Voisin().Communes, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(r.Notes_Voisin().Couleur_Fond, search::Couleur_Fond_Tierces);
    EXPECT_TRUE(r.Barre_Voisin());

    // Without "Loquet" the two choices are independent.
    r.Cliquer(5, 4); // G m
    EXPECT_EQ(r.Position_Accord(), (search::Position_Table{2, 1}));
    EXPECT_EQ(r.Notes_Voisin().Nom, "G m");
    EXPECT_EQ(r.Notes_Voisin().Couleur_Fond, search::Couleur_Fond_Voisines);
    // A neighbour taken from a related key's row writes that row's key along with the chord.
    ASSERT_TRUE(r.Ecrire());
    EXPECT_EQ(r.Ecrire()->Ecrire_Acc, "G m");
    EXPECT_EQ(r.Ecrire()->Ecrire_Ton, "F Maj");

    // A removed chord clears the neighbour and writes nothing.
    r.Cliquer(1, 4);
    EXPECT_EQ(r.Notes_Voisin().Nom, "");
    EXPECT_FALSE(r.Barre_Voisin());
    EXPECT_EQ(r.Ecrire()->Ecrire_Acc, "");
    // The key column is never written.
    r.Cliquer(0, 5);
    EXPECT_FALSE(r.Ecrire());

    // With "Loquet" the other choice follows the column.
    r.Fixer_Loquet(true);
    // With Loquet, a click in another row moves the current chord to row 1 of the same column. A
    // click in row 1 moves the neighbour to the same column of the neighbour's row, so row 5,
    // column 4 gives F# mb5.
    r.Cliquer(7, 5); // B m in G Maj's row
    EXPECT_EQ(r.Position_Accord(), (search::Position_Table{7, 1}));
    EXPECT_EQ(r.Acc(), "B mb5");
    r.Cliquer(4, 1);
    EXPECT_EQ(r.Position_Voisin(), (search::Position_Table{4, 5}));
    EXPECT_EQ(r.Notes_Voisin().Nom, "F# mb5");
    EXPECT_EQ(r.Acc(), "F");
    // F# mb5 shares a and c with F.
    EXPECT_EQ(r.Notes_Voisin().Communes, (std::array<bool, 4>{false, true, true, false}));
}

TEST(Voisins, CommonNotesAndLockedSizes) {
    // C 7M is a seventh chord, so the first two sizes open at 1 and the third stays 0.
    Recherche_Voisins r({"C", "Maj", "C 7M"});
    EXPECT_EQ(r.Tailles(), (std::array<int, 3>{1, 1, 0}));
    r.Cliquer(3, 1); // current chord E m7, then back to C 7M with E m7 as neighbour
    r.Cliquer(1, 3);
    r.Cliquer(1, 1);
    EXPECT_EQ(r.Acc(), "C 7M");
    EXPECT_EQ(r.Notes_Voisin().Nom, "E m7");
    EXPECT_EQ(r.Notes_Voisin().Notes, (std::array<std::string, 4>{"e", "g", "b", "d"}));
    // E m7 shares e, g and b with C 7M, but not d.
    EXPECT_EQ(r.Notes_Voisin().Communes, (std::array<bool, 4>{true, true, true, false}));

    // Without Loquet one size slot changes alone; with it, setting slot 0 to 2 sets all three, and
    // C 7M becomes C 9.
    r.Choisir_Taille(2, 1);
    EXPECT_EQ(r.Tailles(), (std::array<int, 3>{1, 1, 1}));
    r.Fixer_Loquet(true);
    r.Choisir_Taille(0, 2);
    EXPECT_EQ(r.Tailles(), (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(r.Acc(), "C 9");
    EXPECT_EQ(r.Cellule(1, 3), "E mb9");
}

TEST(Voisins, OpeningFromTheGrid) {
    auto g = std::make_unique<grid::Grille>();
    g->Lignes[0].Tonalite = "E MinM";
    g->Lignes[0].Accord = "E m";
    g->Lignes[2].Accord = "A 7";
    g->Lignes[3].Tonalite = "D MinH";
    const search::Familles_Voisins toutes = {true, true, true, true};
    // The line index counts from 0, and the result is empty when there is nothing to open.
    auto o = search::Preparer_Voisins(*g, 0, toutes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Tonique + " " + o->Famille + " / " + o->Accord, "E MinM / E m");
    // The family's box off: C major.
    o = search::Preparer_Voisins(*g, 0, {true, true, false, false});
    EXPECT_EQ(o->Tonique + " " + o->Famille, "C Maj");
    // No key cell: the key in force.
    o = search::Preparer_Voisins(*g, 2, toutes);
    EXPECT_EQ(o->Tonique + " " + o->Famille + " / " + o->Accord, "E MinM / A 7");
    // A blank chord opens nothing.
    EXPECT_FALSE(search::Preparer_Voisins(*g, 3, toutes));
    // Neither key nor chord: the line holding the key in force lends its chord.
    o = search::Preparer_Voisins(*g, 1, toutes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Accord, "E m");

    // A chord outside the key: the current chord stays the line's own, at column I.
    Recherche_Voisins r({"C", "Maj", "F# m7"});
    EXPECT_EQ(r.Acc(), "F# m7");
    EXPECT_EQ(r.Position_Accord(), (search::Position_Table{1, 1}));
}

TEST(Voisins, TheAnswerIsEnteredAsOneUndoStep) {
    auto g = std::make_unique<grid::Grille>();
    g->Lignes[0].Tonalite = "C Maj";
    g->Lignes[0].Accord = "D m";
    analysis::Analyser_Tout(*g);
    analysis::Analyseur suite;
    // The grid is reanalysed at once, so B mb5 reads as degree VII of C major; a blank answer is
    // refused.
    EXPECT_TRUE(search::Ecrire_Voisin(*g, 0, "B mb5", suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Accord, "B mb5");
    EXPECT_EQ(g->Analyse.Lignes[0].Degre, "VII");
    ASSERT_TRUE(grid::Restaurer_Annulation(*g).Effectuee);
    EXPECT_EQ(g->Lignes[0].Accord, "D m");
    EXPECT_FALSE(search::Ecrire_Voisin(*g, 0, " ", suite).Accepte);
}
