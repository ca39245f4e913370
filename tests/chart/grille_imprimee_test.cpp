// The chord chart's layout: which chord goes in which square and corner, what a square holds when
// nothing new sounds, the passages a further position column plays again, the key changes above
// the rows, the rows and page breaks, and the analysis table's rows and colours.
#include "chart/grille_imprimee.h"

#include "analysis/analyse.h"
#include "grid/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarnel;
using namespace quarnel::chart;

namespace {

// One test line: the position for column 1, the key, the chord and the scale, plus (column,
// position) pairs for further position columns.
struct Ligne {
    std::string position, tonalite, accord, gamme;
    std::vector<std::pair<int, std::string>> autres = {}; // further position columns
};

// Starts a new grid in the given metre and adds lines only when there are more than it holds. It
// writes each line's cells and positions, then analyses everything so the layout sees computed
// data.
grid::Grille Grille(std::string_view metrique, const std::vector<Ligne>& lignes) {
    grid::Grille g;
    g.InitNouveau(metrique);
    if (static_cast<int>(lignes.size()) > g.Nombre_Lignes)
        g.FixerNombreLignes(static_cast<int>(lignes.size()));
    for (std::size_t j = 0; j < lignes.size(); ++j) {
        const int l = static_cast<int>(j);
        g.Lignes[j].Tonalite = lignes[j].tonalite;
        g.Lignes[j].Accord = lignes[j].accord;
        g.Lignes[j].Gamme = lignes[j].gamme;
        g.Ecrire_Position(l, 1, lignes[j].position);
        for (const auto& [c, p] : lignes[j].autres)
            g.Ecrire_Position(l, c, p);
    }
    analysis::Analyser_Tout(g);
    return g;
}

// "numero:accord@place accord@place" for each measure, "%" for a repeat.
std::vector<std::string> Resume(const Mesures_Grille& m) {
    std::vector<std::string> r;
    for (const auto& x : m.Mesures) {
        std::string s = std::to_string(x.Numero) + ":";
        if (x.Repetition) s += "%";
        // The first chord follows the colon directly and later ones a space. "(tenu)" marks a
        // chord carried into the measure from before it.
        for (const auto& a : x.Accords)
            s += (s.back() == ':' ? "" : " ") + a.Accord + "@" + std::string(Nom_Place(a.Place)) +
                 (a.Tenu ? "(tenu)" : "");
        r.push_back(s);
    }
    return r;
}

// Joins the measures of every page in page order, so geometry can be checked across page breaks.
std::vector<Mesure_Imprimee> Toutes_Mesures(const Grille_Imprimee& g) {
    std::vector<Mesure_Imprimee> r;
    for (const auto& p : g.Pages)
        r.insert(r.end(), p.Mesures.begin(), p.Mesures.end());
    return r;
}

} // namespace

// In 4/4, the split of a square follows where its chords start. One chord fills it. Two on beats 1
// and 3 split it on the diagonal. Three or four take corners by beat. Measure 6 has no line and
// prints as a repeat.
TEST(Grille_Imprimee, UnADeuxTroisQuatreAccordsDansUneMesureEn44) {
    const auto g = Grille("4/4", {{"1.1.1", "C Maj", "C", ""},
                                  {"2.1.1", "", "D m7", ""},
                                  {"2.3.1", "", "G 7", ""},
                                  // 2 + 1 + 1 beats: the second corner stays empty.
                                  {"3.1.1", "", "C 7M", ""},
                                  {"3.3.1", "", "A m7", ""},
                                  {"3.4.1", "", "D m7", ""},
                                  {"4.1.1", "", "E m7", ""},
                                  {"4.2.1", "", "A 7", ""},
                                  {"4.3.1", "", "D m7", ""},
                                  {"4.4.1", "", "G 7", ""},
                                  // Three chords squeezed into the first half still read in order.
                                  {"5.1.1", "", "C", ""},
                                  {"5.1.2", "", "F", ""},
                                  {"5.2.1", "", "G", ""},
                                  {"7.1.1", "", "C", ""}});
    const auto m = Calcul_Mesures(g, false);
    EXPECT_EQ(Resume(m), (std::vector<std::string>{
                             "1:C@plein",
                             "2:D m7@diagonale-haut G 7@diagonale-bas",
                             "3:C 7M@haut-gauche A m7@bas-gauche D m7@bas-droite",
                             "4:E m7@haut-gauche A 7@haut-droite D m7@bas-gauche G 7@bas-droite",
                             "5:C@haut-gauche F@haut-droite G@bas-gauche",
                             "6:%",
                             "7:C@plein",
                         }));
    // One entry per measure. The single-chord measures and the repeat have no separation.
    const std::vector<Type_Separation> separations = {
        Type_Separation::Aucune, Type_Separation::Diagonale, Type_Separation::Croix,
        Type_Separation::Croix,  Type_Separation::Croix,     Type_Separation::Aucune,
        Type_Separation::Aucune};
    for (std::size_t i = 0; i < separations.size(); ++i)
        EXPECT_EQ(m.Mesures[i].Separation, separations[i]) << "measure " << i + 1;
}

// G 7 starts on beat 3 of measure 2, so the first half of that measure shows D m7, marked as held.
TEST(Grille_Imprimee, UnAccordQuiCommenceEnCoursDeMesureLaisseSonnerLePrecedent) {
    const auto g = Grille("4/4", {{"1.1.1", "C Maj", "D m7", ""}, {"2.3.1", "", "G 7", ""}});
    EXPECT_EQ(Resume(Calcul_Mesures(g, false)),
              (std::vector<std::string>{"1:D m7@plein",
                                        "2:D m7@diagonale-haut(tenu) G 7@diagonale-bas"}));
}

// 6/8 is counted in eighths, so 1.4 is half a measure and gives a diagonal. Measure 4's chord
// starts at eighth 4, so E 7, still sounding from measure 2, fills its first half as held.
TEST(Grille_Imprimee, MesuresEn68ParCroches) {
    const auto g = Grille("6/8", {{"1.1", "A MinH", "A m", ""},
                                  {"1.4", "", "E 7", ""},
                                  {"2.1", "", "A m", ""},
                                  {"2.3", "", "D m", ""},
                                  {"2.5", "", "E 7", ""},
                                  {"4.4", "", "A m", ""}});
    EXPECT_EQ(Resume(Calcul_Mesures(g, false)),
              (std::vector<std::string>{"1:A m@diagonale-haut E 7@diagonale-bas",
                                        "2:A m@haut-gauche D m@haut-droite E 7@bas-gauche", "3:%",
                                        "4:E 7@diagonale-haut(tenu) A m@diagonale-bas"}));
}

TEST(Grille_Imprimee, UneColonneDePositionsRejoueLePassageOuIlSonne) {
    // Lines 1 and 2 sound again at measures 5 and 6; the chart reads from start to end.
    const auto g = Grille("4/4", {{"1.1.1", "C Maj", "D m7", "D Dorien", {{2, "5.1.1"}}},
                                  {"2.1.1", "", "G 7", "G Mixolydien", {{2, "6.1.1"}}},
                                  {"3.1.1", "A MinH", "E 7", ""},
                                  {"4.1.1", "", "A m", ""}});
    // The second argument asks for scales; with false the Gamme below comes out empty.
    const auto m = Calcul_Mesures(g, true);
    EXPECT_EQ(Resume(m), (std::vector<std::string>{"1:D m7@plein", "2:G 7@plein", "3:E 7@plein",
                                                   "4:A m@plein", "5:D m7@plein", "6:G 7@plein"}));
    // The key is written where it changes, and again where the replayed passage brings it back.
    std::vector<std::string> tonalites;
    for (const auto& x : m.Mesures)
        tonalites.push_back(x.Tonalite);
    // The key is printed at measure 1, at measure 3 where A MinH starts, and at measure 5 where
    // the replayed C Maj line returns. It is empty elsewhere.
    EXPECT_EQ(tonalites, (std::vector<std::string>{"C Maj", "", "A MinH", "", "C Maj", ""}));
    EXPECT_EQ(m.Mesures[4].Accords[0].Colonne, 2);
    EXPECT_EQ(m.Mesures[4].Accords[0].Ligne, 0);
    // Scales in small type under the chord, when asked.
    EXPECT_EQ(m.Mesures[4].Accords[0].Gamme, "D Dorien");
    EXPECT_EQ(Calcul_Mesures(g, false).Mesures[4].Accords[0].Gamme, "");
}

TEST(Grille_Imprimee, LesPositionsIllisiblesOuTropLointainesRestentHorsDeLaGrille) {
    auto g = Grille("4/4", {{"1.1.1", "C Maj", "C", ""}, {"2.1.1", "", "G", ""}});
    // Measure 0 cannot be read as a position, and measure 5000 is too far. Neither creates
    // measures; both are counted as ignored.
    g.Ecrire_Position(1, 2, "0.1.1");
    g.Ecrire_Position(1, 3, "5000.1.1");
    const auto m = Calcul_Mesures(g, false);
    EXPECT_EQ(m.Mesures.size(), 2u);
    EXPECT_EQ(m.Positions_Ignorees, 2);
}

TEST(Grille_Imprimee, CasesCoinsEtZonesSurLaPage) {
    const auto g = Grille("4/4", {{"1.1.1", "Bb Maj", "Bb 7M", "Bb Lydien"},
                                  {"2.1.1", "", "C m7", ""},
                                  {"2.3.1", "", "F 7", ""},
                                  {"3.1.1", "", "E m7b5", ""},
                                  {"3.2.1", "", "A 7", ""},
                                  {"3.3.1", "", "D m7", ""},
                                  {"3.4.1", "", "G 7", ""}});
    Options_Impression o;
    o.Titre = "essai.zic2";
    o.Gammes = true;
    const auto r = Mise_En_Page(g, o);
    ASSERT_FALSE(r.Refus);
    ASSERT_EQ(r.Pages.size(), 1u);
    const auto mesures = Toutes_Mesures(r);
    ASSERT_EQ(mesures.size(), 3u);
    for (const auto& m : mesures) {
        EXPECT_GE(m.Case.x, o.Marge);
        // The 1e-9 allows for floating-point rounding in the page geometry.
        EXPECT_LE(m.Case.droite(), o.Largeur_Page - o.Marge + 1e-9);
        EXPECT_DOUBLE_EQ(m.Case.y, mesures[0].Case.y);   // one row
        EXPECT_LE(m.Zone_Numero.bas(), m.Case.y + 1e-9); // the number above the square
        for (const auto& a : m.Accords) {
            EXPECT_TRUE(m.Case.Contient(a.Zone_Accord)) << a.Accord;
            EXPECT_TRUE(m.Case.Contient(a.Zone_Gamme)) << a.Accord;
        }
    }
    // Squares in a row touch: each starts where the previous one ends.
    EXPECT_DOUBLE_EQ(mesures[1].Case.x, mesures[0].Case.droite());

    // Printed with the signs of sharps and flats.
    EXPECT_EQ(mesures[0].Accords[0].Racine, "B\u266D");
    EXPECT_EQ(mesures[0].Accords[0].Chiffrage, "7M");
    EXPECT_EQ(mesures[0].Accords[0].Gamme, "B\u266D Lydien");
    EXPECT_EQ(mesures[0].Tonalite, "B\u266D Maj");
    EXPECT_EQ(mesures[2].Accords[0].Chiffrage, "m7\u266D5");
    // The scale under its chord.
    EXPECT_LE(mesures[0].Accords[0].Zone_Accord.bas(), mesures[0].Accords[0].Zone_Gamme.y + 1e-9);

    // Diagonal: the first chord in the upper-left half, the second in the lower-right one.
    const auto centre = [](const Rect& z) {
        return std::pair{z.x + z.largeur / 2, z.y + z.hauteur / 2};
    };
    const Rect c2 = mesures[1].Case;
    const auto [x1, y1] = centre(mesures[1].Accords[0].Zone_Accord);
    const auto [x2, y2] = centre(mesures[1].Accords[1].Zone_Accord);
    EXPECT_LT(x1, c2.x + c2.largeur / 2);
    EXPECT_LT(y1, c2.y + c2.hauteur / 2);
    EXPECT_GT(x2, c2.x + c2.largeur / 2);
    EXPECT_GT(y2, c2.y + c2.hauteur / 2);
    // Corners: four quarters of the square, none overlapping.
    const Rect c3 = mesures[2].Case;
    // Expected corner order for beats 1 to 4: upper-left, upper-right, lower-left, lower-right.
    // This matches the order in the first test.
    const std::vector<std::pair<bool, bool>> coins = {
        {false, false}, {true, false}, {false, true}, {true, true}}; // right?, bottom?
    for (std::size_t i = 0; i < 4; ++i) {
        const Rect z = mesures[2].Accords[i].Zone_Accord;
        EXPECT_EQ(z.x >= c3.x + c3.largeur / 2, coins[i].first) << i;
        EXPECT_EQ(z.y >= c3.y + c3.hauteur / 2, coins[i].second) << i;
    }

    // Heading: the title, then the metre, the tempo and the advised key signature.
    ASSERT_GE(r.Pages[0].Textes.size(), 3u);
    EXPECT_EQ(r.Pages[0].Textes[0].Texte, "essai.zic2");
    // The advised key signature follows from the Bb Maj key: two flats, named with its relative
    // minor.
    EXPECT_EQ(
        r.Pages[0].Textes[1].Texte,
        "4/4   \u2669 = 120   Armure conseillée : B\u266D Majeur / G Mineur, 2 bémols : bb,eb");
    EXPECT_EQ(r.Pages[0].Textes.back().Texte, "Page 1/1");
}

// 128 lines, each starting a measure, alternating D m7 and G 7, with a key every eighth line.
TEST(Grille_Imprimee, GrilleDe128LignesRangeesEtSautsDePage) {
    std::vector<Ligne> lignes;
    for (int j = 0; j < 128; ++j)
        lignes.push_back({std::to_string(j + 1) + ".1.1", j % 8 == 0 ? "C Maj" : "",
                          j % 2 ? "G 7" : "D m7", ""});
    const auto g = Grille("4/4", lignes);
    Options_Impression o;
    o.Titre = "longue";
    o.Analyse = true;
    const auto r = Mise_En_Page(g, o);
    ASSERT_FALSE(r.Refus);
    EXPECT_EQ(r.Nombre_Mesures, 128);

    // 32 rows of four, seven to a page.
    std::vector<std::size_t> par_page;
    int numero = 0;
    for (const auto& p : r.Pages) {
        if (p.Mesures.empty()) continue;
        par_page.push_back(p.Mesures.size());
        for (std::size_t i = 0; i < p.Mesures.size(); ++i) {
            const auto& m = p.Mesures[i];
            EXPECT_EQ(m.Numero, ++numero);
            // A row starts at the left margin every fourth measure on a page.
            EXPECT_EQ(i % 4 == 0, m.Case.x == o.Marge) << m.Numero; // four to a row
            EXPECT_LE(m.Case.bas(), o.Hauteur_Page - o.Marge) << m.Numero;
            if (i >= 4) {
                // Each row sits strictly below the one above it.
                EXPECT_GT(m.Case.y, p.Mesures[i - 4].Case.bas()) << m.Numero;
            }
        }
    }
    // 128 measures at four to a row make 32 rows. At seven rows (28 measures) to a page, four
    // pages hold 112, leaving 16 for the fifth.
    EXPECT_EQ(par_page, (std::vector<std::size_t>{28, 28, 28, 28, 16}));

    // Then the analysis table on its own pages: one row per line, in order, headings repeated.
    std::vector<std::string> numeros;
    std::size_t pages_table = 0;
    for (const auto& p : r.Pages) {
        if (p.Cellules.empty()) continue;
        EXPECT_TRUE(p.Mesures.empty());
        ++pages_table;
        EXPECT_TRUE(p.Cellules[0].Entete);
        for (const auto& c : p.Cellules) {
            EXPECT_LE(c.Zone.bas(), o.Hauteur_Page - o.Marge);
            // In a non-heading row, the cell at the left margin holds the line number.
            if (!c.Entete && c.Zone.x == o.Marge) numeros.push_back(c.Texte);
        }
    }
    EXPECT_EQ(pages_table, 4u);
    ASSERT_EQ(numeros.size(), 128u);
    EXPECT_EQ(numeros.front(), "1");
    EXPECT_EQ(numeros.back(), "128");
    // Five chart pages plus four table pages make nine, as the last footer shows.
    EXPECT_EQ(r.Pages.back().Textes.back().Texte, "Page 9/9");
}

TEST(Grille_Imprimee, TableDAnalyseAvecLesCouleursQuiDisentQuelqueChose) {
    const auto g = Grille("4/4", {{"1.1.1", "C Maj", "D m7", "D Dorien", {{2, "3.1.1"}}},
                                  {"2.1.1", "", "E 7", "C Majeur"}});
    Options_Impression o;
    o.Analyse = true;
    const auto r = Mise_En_Page(g, o);
    ASSERT_EQ(r.Pages.size(), 2u);
    const auto& cellules = r.Pages[1].Cellules;
    ASSERT_EQ(cellules.size(), 27u); // headings and two rows of nine
    const auto texte = [&](std::size_t i) { return cellules[i].Texte; };
    EXPECT_EQ(texte(9), "1");
    // Every position of the line, across its columns, in one cell separated by spaces.
    EXPECT_EQ(texte(10), "1.1.1 3.1.1");
    EXPECT_EQ(texte(11), "C Maj");
    EXPECT_EQ(cellules[11].Pastille, 0x0000FF); // C's key colour, as a swatch
    EXPECT_EQ(texte(12), "D m7");
    EXPECT_EQ(texte(13), "II");
    // A chord that fits its key keeps a white background.
    EXPECT_EQ(cellules[13].Couleur_Fond, 0xFFFFFF);
    EXPECT_EQ(texte(14), "d f a c");
    EXPECT_EQ(texte(15), "e g b");
    EXPECT_EQ(texte(17), "D Dorien");
    EXPECT_EQ(cellules[17].Couleur_Texte, 0x004000); // a scale other than the key
    // Line 2 has no key of its own: no degree, the chord does not fit, in the window's yellow.
    EXPECT_EQ(texte(20), "");
    EXPECT_EQ(cellules[20].Pastille, -1);
    EXPECT_EQ(texte(22), "");
    EXPECT_EQ(cellules[22].Couleur_Fond, 0xF0F98A);
    // Headings in the window's colours, with a text colour that reads once printed in grey.
    EXPECT_EQ(cellules[5].Couleur_Fond, 0x66A5F2);
    EXPECT_EQ(cellules[5].Couleur_Texte, 0x000000);
    EXPECT_EQ(cellules[6].Couleur_Texte, 0xFFFFFF);
    EXPECT_EQ(cellules[7].Couleur_Texte, 0xFFFF00);
}

// Two refusals: a grid with no chord at all, and chords that have no position. Each returns its
// message and no pages.
TEST(Grille_Imprimee, UneGrilleSansAccordPlaceEstRefusee) {
    struct Cas {
        std::vector<Ligne> lignes;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {{{"1.1.1", "C Maj", "", ""}},
         "Désolé !!!\nLa grille ne contient aucun accord : il n'y a rien à imprimer."},
        {{{"", "C Maj", "D m7", ""}},
         "Désolé !!!\nAucun accord de la grille n'a de position : il n'y a rien à imprimer."},
    };
    for (const auto& c : cas) {
        auto g = Grille("4/4", c.lignes);
        g.Ecrire_Position(0, 1, c.lignes[0].position); // a new grid puts 1.1.1 there
        // Default options are enough, since refusal comes before any layout.
        const auto r = Mise_En_Page(g, {});
        ASSERT_TRUE(r.Refus);
        EXPECT_EQ(r.Refus->texte, c.message);
        EXPECT_TRUE(r.Pages.empty());
    }
}

TEST(Grille_Imprimee, SignesEtCouleursLisibles) {
    struct Cas {
        std::string texte;
        bool racine;
        std::string attendu;
    };
    // b and # become ♭ and ♯ after a root and inside chord figures and scale names. Letters such
    // as the d of dim are left alone.
    for (const auto& c : std::vector<Cas>{{"Bb", true, "B\u266D"},
                                          {"F#", true, "F\u266F"},
                                          {"Bb Lydien", true, "B\u266D Lydien"},
                                          {"B Locrien b6", true, "B Locrien \u266D6"},
                                          {"mb5b9", false, "m\u266D5\u266D9"},
                                          {"9#sus", false, "9\u266Fsus"},
                                          {"7dim", false, "7dim"}})
        EXPECT_EQ(Signes_Alteration(c.texte, c.racine), c.attendu) << c.texte;

    struct Couleurs {
        int fond, texte, attendu;
    };
    // Couleur_Texte_Lisible keeps the wanted colour when it reads on the background, and otherwise
    // gives black or white. Yellow on white becomes black and black on blue becomes white. Yellow
    // on dark green and dark green on white stay as asked.
    for (const auto& c : std::vector<Couleurs>{{0xFFFFFF, 0xFFFF00, 0x000000},
                                               {0x0000FF, 0x000000, 0xFFFFFF},
                                               {0x005900, 0xFFFF00, 0xFFFF00},
                                               {0xFFFFFF, 0x004000, 0x004000}})
        EXPECT_EQ(Couleur_Texte_Lisible(c.fond, c.texte), c.attendu) << std::hex << c.fond;
}

TEST(Grille_Imprimee, TitreDeLaGrille) {
    grid::Grille g;
    // A grid with no caption is titled "Sans titre".
    EXPECT_EQ(Titre_Grille(g), "Sans titre");
    // The grid's name, without the program's extension whatever its case; another stays.
    const struct {
        const char* caption;
        const char* titre;
    } cas[] = {{"/home/moi/grilles/blues.zic2", "blues"},
               {"C:\\Grilles\\Valse.ZIC2", "Valse"},
               {"/home/moi/essai.v2.zic2", "essai.v2"},
               {"/home/moi/notes.txt", "notes.txt"},
               {"/home/moi/.zic2", ".zic2"}};
    // The title is the last component of the path, split on / or \. A trailing .zic2 in any case
    // is dropped, unless nothing would remain: ".zic2" stays.
    for (const auto& c : cas) {
        g.Caption = c.caption;
        EXPECT_EQ(Titre_Grille(g), c.titre) << c.caption;
    }
}
