/*
 * Tests the key-signature advice built from a grid's key cells. Calcul_Armure counts the written
 * keys, picks one, and gives the major key, its relative minor and the accidentals text. Other
 * tests cover the five related keys offered for a tonic and family, and the line whose key
 * Tonalite_Adjacente_Source reads. The last test shows that Analyser_Tout and the incremental
 * Executer both refresh the advice stored in g.Analyse.
 */
#include "analysis/armure.h"

#include "analysis/analyse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quarnel;
using analysis::Armure_Conseillee;
using analysis::Calcul_Armure;

namespace {

// Casts each row number straight to an index into Lignes, so every row passed must be a real index
// of that array; the tests use rows up to 47.
grid::Grille Grille_Avec(const std::vector<std::pair<int, const char*>>& tonalites) {
    grid::Grille g;
    for (const auto& [ligne, tonalite] : tonalites)
        g.Lignes[static_cast<std::size_t>(ligne)].Tonalite = tonalite;
    return g;
}

} // namespace

// Minor and harmonic or melodic keys vote for their relative major: "G# MinM" and "B Maj" both
// count for B, which beats the single vote of "Ab Maj". With one vote each, "C Maj" on row 0 and
// "F Maj" on row 5 give F. Sharp-named keys with a flat signature come back with flat names, so
// "A# Maj" becomes "Bb Majeur".
TEST(CalculArmure, VotesOncePerWrittenKeyAndBreaksTiesByRowOrder) {
    struct Cas {
        std::vector<std::pair<int, const char*>> tonalites;
        Armure_Conseillee attendu;
    } cas[] = {
        {{}, {}},
        {{{0, "C Maj"}, {5, "F Maj"}}, {"F Majeur", "D Mineur", "1 bémol : bb"}},
        {{{0, "C Maj"}}, {"C Majeur", "A Mineur", ""}},
        {{{3, "A# Maj"}}, {"Bb Majeur", "G Mineur", "2 bémols : bb,eb"}},
        {{{3, "A# MinH"}}, {"C# Majeur", "A# Mineur", "7 dièses :  f#,c#,g#,d#,a#,e#,b#"}},
        {{{3, "F# MinH"}}, {"A Majeur", "F# Mineur", "3 dièses : f#,c#,g#"}},
        {{{3, "E MajH"}}, {"E Majeur", "C# Mineur", "4 dièses : f#,c#,g#,d#"}},
        {{{3, "D MinM"}}, {"F Majeur", "D Mineur", "1 bémol : bb"}},
        {{{0, "G Maj"}, {1, "G Maj"}, {2, "D Maj"}, {3, "C Maj"}},
         {"G Majeur", "E Mineur", "1 dièse : f#"}},
        {{{0, "G Maj"}, {47, "B Maj"}, {40, "B Maj"}},
         {"B Majeur", "G# Mineur", "5 dièses : f#,c#,g#,d#,a#"}},
        {{{2, "Cb Maj"}}, {"Cb Majeur", "Ab Mineur", "7 bémols : bb,eb,ab,db,gb,cb,fb"}},
        {{{2, "G# MinM"}, {3, "Ab Maj"}, {4, "B Maj"}},
         {"B Majeur", "G# Mineur", "5 dièses : f#,c#,g#,d#,a#"}},
        // Text that is no key of the four families does not vote.
        {{{0, "X Foo"}, {1, "D Maj"}}, {"D Majeur", "B Mineur", "2 dièses : f#,c#"}},
    };
    // Compares the whole Armure_Conseillee, so the key, its relative and the text must all match.
    for (const auto& c : cas)
        EXPECT_EQ(Calcul_Armure(Grille_Avec(c.tonalites)), c.attendu);
}

TEST(CalculArmure, IgnoresLinesBeyondTheGrid) {
    grid::Grille g = Grille_Avec({{0, "C Maj"}});
    // Lowers the grid's line count to 10, but row 20 still exists in Lignes, so it can be written;
    // Calcul_Armure must not count it.
    g.FixerNombreLignes(10);
    g.Lignes[20].Tonalite = "F Maj"; // not a line of the grid any more
    EXPECT_EQ(Calcul_Armure(g).Armure_Tonalite, "C Majeur");
}

// The five keys for C major are the relative, the subdominant and its relative, then the dominant
// and its relative. The clef argument picks the spelling: "Bb" with "#" gives "D# Maj", and "A#"
// with "b" gives "Eb Maj". The MinM and MajH families and the unknown tonic "H" give five empty
// strings.
TEST(DetAdjac, ProposesTheFiveRelatedKeys) {
    using A = std::array<std::string, 5>;
    struct Cas {
        const char* tonique;
        const char* famille;
        const char* clef;
        A attendu;
    } cas[] = {
        {"C", "Maj", "#", {"A MinH", "F Maj", "D MinH", "G Maj", "E MinH"}},
        {"A", "MinH", "#", {"C Maj", "D MinH", "F Maj", "E MinH", "G Maj"}},
        {"G", "Maj", "#", {"E MinH", "C Maj", "A MinH", "D Maj", "B MinH"}},
        {"Bb", "Maj", "#", {"G MinH", "D# Maj", "C MinH", "F Maj", "D MinH"}},
        {"A#", "Maj", "b", {"G MinH", "Eb Maj", "C MinH", "F Maj", "D MinH"}},
        {"B", "Maj", "#", {"G# MinH", "E Maj", "C# MinH", "F# Maj", "D# MinH"}},
        {"D", "MinM", "#", {"", "", "", "", ""}},
        {"A#", "MajH", "#", {"", "", "", "", ""}},
        {"H", "Maj", "#", {"", "", "", "", ""}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Tonalites_Adjacentes(c.tonique, c.famille, c.clef), c.attendu)
            << c.tonique << " " << c.famille;
    // For "C Maj", both index 0 and index 6 give empty text.
    EXPECT_EQ(analysis::Det_Adjac(0, "C", "Maj"), "");
    EXPECT_EQ(analysis::Det_Adjac(6, "C", "Maj"), "");
}

// Row 4 has no key, so it reads row 3. Row 5 is two rows below row 3 and gets nothing. Row 48 gets
// nothing because row 47 has no key.
TEST(DetAdjac, LooksAtTheLineOrTheOneDirectlyAbove) {
    grid::Grille g = Grille_Avec({{0, "C Maj"}, {3, "G Maj"}});
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 3), "G Maj");
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 4), "G Maj");
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 5), ""); // one line only
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 0), "C Maj");
    g.Lignes[0].Tonalite.clear();
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 0), "");
    EXPECT_EQ(analysis::Tonalite_Adjacente_Source(g, 48), "");
}

TEST(CalculArmure, EveryAnalysisRunBringsTheAdviceUpToDate) {
    grid::Grille g = Grille_Avec({{0, "C Maj"}, {5, "F Maj"}});
    analysis::Analyser_Tout(g);
    EXPECT_EQ(g.Analyse.Armure_Tonalite, "F Majeur");
    EXPECT_EQ(g.Analyse.Armure_Relative, "D Mineur");
    EXPECT_EQ(g.Analyse.Armure_Texte, "1 bémol : bb");
    g.Lignes[5].Tonalite.clear();
    g.Lignes[0].Tonalite.clear();
    g.Marquer_Ligne(0);
    analysis::Executer(g);
    EXPECT_EQ(g.Analyse.Armure_Tonalite, "");
    EXPECT_EQ(g.Analyse.Armure_Texte, "");
}
