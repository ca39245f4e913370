// Text chord charts and ChordPro songs into a grid: where each chord lands, and how a repeated
// passage becomes a second position column of the same lines.
#include "exchange/echange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::exchange {
namespace {

// "line: chord @ column=position ..." for every line holding a chord.
std::vector<std::string> Vue(const grid::Grille& g) {
    // Vue prints one string per grid line that holds a chord, so comparing whole vectors checks
    // both the order of the chords and their count.
    std::vector<std::string> v;
    // Only lines below Nombre_Lignes are read, and lines with an empty chord are skipped. The
    // printed number is j + 1, so it counts from 1 like the measure part of a position such as
    // "2.1.1".
    for (int j = 0; j < g.Nombre_Lignes; ++j) {
        const auto& l = g.Lignes[static_cast<std::size_t>(j)];
        if (l.Accord.empty()) continue;
        std::string t = std::to_string(j + 1) + ": " + l.Accord + " @";
        // The scan starts at column 1, so column 0 never appears in the view. In the cases below,
        // column 1 holds the first pass through a passage and column 2 holds its repeated pass on
        // the same lines.
        for (int c = 1; c < grid::Colonnes_Positions; ++c)
            if (!g.Position(j, c).empty()) t += " " + std::to_string(c) + "=" + g.Position(j, c);
        v.push_back(t);
    }
    return v;
}

// A case gives the rule it checks, the text fed to the importer, the expected Vue lines and the
// metre the grid must end with. The metre defaults to 4/4 for texts that set none.
struct Cas_Grille {
    std::string_view regle;
    std::string_view texte;
    std::vector<std::string> lignes;
    std::string_view metrique = "4/4";
};

// Example: in "| Am |: Dm G7 | C :| E7 |", Dm and G7 share measure 2 on beats 1 and 3 (2.1.1,
// 2.3.1). The repeat plays measures 2 and 3 again as 4 and 5, written in column 2 of the same
// lines, so E7 falls on measure 6.
TEST(Grille_Texte, EveryChartRulePlacesTheChords) {
    const std::vector<Cas_Grille> cas = {
        {"one chord on beat 1, two on 1 and 3, three and four on the beats",
         "| C | Am F | Dm G7 C | Em A7 Dm G7 |",
         {"1: C @ 1=1.1.1", "2: A m @ 1=2.1.1", "3: F @ 1=2.3.1", "4: D m @ 1=3.1.1",
          "5: G 7 @ 1=3.2.1", "6: C @ 1=3.3.1", "7: E m @ 1=4.1.1", "8: A 7 @ 1=4.2.1",
          "9: D m @ 1=4.3.1", "10: G 7 @ 1=4.4.1"}},
        {"% repeats the bar before on new lines",
         "| Cmaj7 | % | F |",
         {"1: C 7M @ 1=1.1.1", "2: C 7M @ 1=2.1.1", "3: F @ 1=3.1.1"}},
        {"a repeated passage is a second column of its lines",
         "| Am |: Dm G7 | C :| E7 |",
         {"1: A m @ 1=1.1.1", "2: D m @ 1=2.1.1 2=4.1.1", "3: G 7 @ 1=2.3.1 2=4.3.1",
          "4: C @ 1=3.1.1 2=5.1.1", "5: E 7 @ 1=6.1.1"}},
        {"a repeat with no start mark goes back to the beginning",
         "| C | G :|",
         {"1: C @ 1=1.1.1 2=3.1.1", "2: G @ 1=2.1.1 2=4.1.1"}},
        {"titles, comments, labels and remarks are left out",
         "Les feuilles mortes\n(lent)\nA: | Bbmaj7 | Eb7 | x2\n\n| Ebm7 Ab7 ||",
         {"1: A# 7M @ 1=1.1.1", "2: D# 7 @ 1=2.1.1", "3: D# m7 @ 1=3.1.1", "4: G# 7 @ 1=3.3.1"}},
        {"other metres split the same way",
         "3/4\n| C G | Am Bm C | F G A B |",
         {"1: C @ 1=1.1.1", "2: G @ 1=1.2.2", "3: A m @ 1=2.1.1", "4: B m @ 1=2.2.1",
          "5: C @ 1=2.3.1", "6: F @ 1=3.1.1", "7: G @ 1=3.1.2", "8: A @ 1=3.2.2", "9: B @ 1=3.3.1"},
         "3/4"},
        {"metres in eighths count eighths",
         "{time: 6/8}\n{sog}\n| C G |\n{eog}",
         {"1: C @ 1=1.1", "2: G @ 1=1.4"},
         "6/8"},
        {"ChordPro grid cells are beats",
         "{title: Chanson}\n{start_of_grid}\nA | Am . . . | C . G7 . |\n"
         "{end_of_grid}\n[Am]Des paroles [C]ici",
         {"1: A m @ 1=1.1.1", "2: C @ 1=2.1.1", "3: G 7 @ 1=2.3.1"}},
        {"% after two different bars repeats the one just before",
         "| C | F | % |",
         {"1: C @ 1=1.1.1", "2: F @ 1=2.1.1", "3: F @ 1=3.1.1"}},
        {"chords after the last bar line are a bar with no closing line",
         "| C | Am | F | G7",
         {"1: C @ 1=1.1.1", "2: A m @ 1=2.1.1", "3: F @ 1=3.1.1", "4: G 7 @ 1=4.1.1"}},
        {"chords before the first bar line are a bar with no opening line",
         "C | Am | F | G7 |",
         {"1: C @ 1=1.1.1", "2: A m @ 1=2.1.1", "3: F @ 1=3.1.1", "4: G 7 @ 1=4.1.1"}},
        {"a label ends at its last word that is no chord; a remark at its first",
         "Intro: C G | Am F |\nPont 2 | Dm | G7 x2",
         {"1: C @ 1=1.1.1", "2: G @ 1=1.3.1", "3: A m @ 1=2.1.1", "4: F @ 1=2.3.1",
          "5: D m @ 1=3.1.1", "6: G 7 @ 1=4.1.1"}},
        {"a letter that is a chord is a chord; a section letter has a colon",
         "A | D | E |\nB: | F# |",
         {"1: A @ 1=1.1.1", "2: D @ 1=2.1.1", "3: E @ 1=3.1.1", "4: F# @ 1=4.1.1"}},
        {"ChordPro inline chords take one measure each",
         "{title: Chanson}\n[Am]Des [F]paroles\n[C]ici [*rit.]",
         {"1: A m @ 1=1.1.1", "2: F @ 1=2.1.1", "3: C @ 1=3.1.1"}},
    };
    // The ChordPro cases are imported under the name grille.txt too, so their braces and brackets
    // are recognised from the text itself, not from the file name.
    for (const auto& c : cas) {
        const Resultat_Import r = Importer_Texte(c.texte, "grille.txt");
        // ASSERT stops the test at the first failed import and prints the rule and the importer's
        // error; otherwise Vue would dereference an empty grid.
        ASSERT_TRUE(r.grille) << c.regle << ": " << r.erreur;
        EXPECT_EQ(Vue(*r.grille), c.lignes) << c.regle;
        // The metre is checked even for texts that set none, which pins the 4/4 default.
        EXPECT_EQ(r.grille->Metrique_Courante, c.metrique) << c.regle;
    }
}

TEST(Grille_Texte, InlineChordsAreAnnouncedAndApproximationsListed) {
    // A file holding only lyric chords still yields a grid. The remark, not an error, tells that
    // each chord was given one measure.
    const Resultat_Import inline_ = Importer_Texte("[Am]Des [F]paroles", "chanson.cho");
    ASSERT_TRUE(inline_.grille);
    EXPECT_EQ(inline_.remarque, "Les accords de « chanson.cho » n'ont pas de durée dans le fichier "
                                ": chacun occupe une mesure.");

    // C7b9 and F/A become the nearest chords a grid can hold and are reported with their line,
    // position, read form and written form. Bb6 is not reported: it is re-spelled as G m7, which
    // has the same notes.
    const Resultat_Import r = Importer_Texte("| C | C7b9 F/A | Bb6 |", "grille.txt");
    ASSERT_TRUE(r.grille) << r.erreur;
    ASSERT_EQ(r.approximations.size(), 2u);
    EXPECT_EQ(r.approximations[0].Ligne, 2);
    EXPECT_EQ(r.approximations[0].Position, "2.1.1");
    EXPECT_EQ(r.approximations[0].Lu, "C7b9");
    EXPECT_EQ(r.approximations[0].Ecrit, "C 7");
    EXPECT_EQ(r.approximations[1].Lu, "F/A");
    EXPECT_EQ(r.approximations[1].Ecrit, "F");
    // The sixth chord is no approximation: the entry rule keeps its notes.
    EXPECT_EQ(r.grille->Lignes[3].Accord, "G m7");
    // Lignes counts the lines written: C, C 7, F and G m7 make 4.
    EXPECT_EQ(r.Lignes, 4);
}

TEST(Grille_Texte, ChordProKeyAndTempoReachTheGrid) {
    // {key: Dm} becomes the first line's key as harmonic minor, "D MinH". The tempo reaches the
    // listening settings as the text "84".
    const Resultat_Import r =
        Importer_Texte("{key: Dm}\n{tempo: 84}\n{sog}\n| Dm | A7 |\n{eog}", "x.cho");
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(r.grille->Lignes[0].Tonalite, "D MinH");
    EXPECT_EQ(r.grille->Reglages_Ecoute.Tempo, "84");
}

TEST(Grille_Texte, ChordsOutsideTheBarsAreNamedWithTheirLine) {
    // Five chords: two placed, two left in a label and a remark, "N.C." no chord.
    const Resultat_Import r = Importer_Texte("Blues\nSolo C x | F |\n| G | N.C. x2 Am", "solo.txt");
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(Vue(*r.grille), (std::vector<std::string>{"1: F @ 1=1.1.1", "2: G @ 1=2.1.1"}));
    ASSERT_EQ(r.ecartes.size(), 2u);
    EXPECT_EQ(r.ecartes[0].Ou, "ligne 2 du fichier");
    EXPECT_EQ(r.ecartes[0].Lu, "C");
    EXPECT_EQ(r.ecartes[1].Ou, "ligne 3 du fichier");
    EXPECT_EQ(r.ecartes[1].Lu, "Am");

    // A ChordPro grid's margins are labels and remarks by the format; the lyrics' chords beside
    // grids are counted in the remark.
    const Resultat_Import c = Importer_Texte(
        "{sog}\nA | Am . . . | C . G7 . | D7\n{eog}\n[Am]Des [C]paroles [*rit.]", "x.cho");
    ASSERT_TRUE(c.grille) << c.erreur;
    // Only the grid's three chords become lines. "A" before the first bar is a label and D7 after
    // the last bar is a remark, so neither is reported as set aside. The two lyric chords only
    // raise the count in the remark.
    EXPECT_EQ(c.Lignes, 3);
    EXPECT_TRUE(c.ecartes.empty());
    EXPECT_EQ(c.remarque,
              "Le fichier « x.cho » a aussi 2 accords dans les paroles : seules ses grilles sont "
              "lues.");
}

TEST(Grille_Texte, LimitsAreRefusedWhereTheyArePassed) {
    // Fourteen chords in one 7/4 bar take one eighth each, so every bar, repeats included, needs
    // 14 lines. With 200 "%" bars the text asks for far more than a grid holds.
    std::string quatorze = "7/4\n| C D E F G A B C D E F G A B |";
    std::string repetes = quatorze;
    for (int i = 0; i < 200; ++i)
        repetes += " % |";
    // The 129 G chords after the remark mark "x" are one more than the 128 chords allowed outside
    // measures.
    std::string remarques = "| C | x";
    for (int i = 0; i < 129; ++i)
        remarques += " G";
    struct Cas {
        std::string texte;
        std::string message;
    };
    // Case two: 10 bars of 14 lines ask for 140 lines against 128. Case four puts 10 chords in a
    // 4/4 bar of 8 eighths. Unreadable chords and metres are quoted cut to 40 characters followed
    // by an ellipsis.
    const std::vector<Cas> cas = {
        // 143 lines are asked for by measure 11, yet the file is refused for its measures: the
        // lines past the grid's are only counted until then.
        {repetes, "Le fichier « f » va au-delà de la mesure 127, la dernière qu'une grille peut "
                  "tenir."},
        {quatorze + " % | % | % | % | % | % | % | % | % |",
         "Le fichier « f » demande 140 lignes ; une grille en tient 128 au plus."},
        {remarques, "Le fichier « f » a plus de 128 accords hors des mesures."},
        {"| C Dm E F G A B C D7 D7 |", "La mesure 1 de « f » tient 10 accords ; elle n'a que 8 "
                                       "croches."},
        {"| C | " + std::string(100, 'x') + " |",
         "Le fichier « f » contient un accord illisible : « " + std::string(40, 'x') + "… »."},
        // Forty characters, not bytes: "é" is the fortieth.
        {"| C | C" + std::string(38, '7') + "é" + std::string(100, '7') + " |",
         "Le fichier « f » contient un accord illisible : « C" + std::string(38, '7') + "é… »."},
        {"{time: " + std::string(100, '9') + "}\n{sog}\n| C |\n{eog}",
         "La métrique " + std::string(40, '9') + "… de « f » n'existe pas dans une grille"},
        {"| % | C |", "Le fichier « f » répète une mesure (%) avant d'en avoir écrit une."},
    };
    // Every case is imported under the name "f", so that name is what each expected message
    // quotes.
    for (const auto& c : cas) {
        const Resultat_Import r = Importer_Texte(c.texte, "f");
        EXPECT_FALSE(r.grille) << c.message;
        // The message is matched only as a prefix, so anything the importer adds after it does not
        // make the case fail.
        EXPECT_TRUE(r.erreur.starts_with(c.message)) << r.erreur;
    }
}

} // namespace
} // namespace quarnel::exchange
