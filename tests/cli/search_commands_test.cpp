// The searches of the headless program: chords and keys by notes, the advanced scale search over
// a grid file written to a temporary folder.
#include "cli_runner.h"

#include "grid/document.h"
#include "io/grid_file.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

// An example grid from the source tree, used here only in the bad-argument cases.
const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

// Each case runs the command line through the shell and compares the whole answer; parsing and
// then dumping the output makes the comparison independent of the program's spacing.
TEST(SearchChord, DirectAndCompletionResults) {
    struct Cas {
        std::vector<std::string> args;
        std::string reponse;
    } cas[] = {
        {{"search-chord", "c", "e", "g"},
         R"j({"header":"Accord(s)","yellow":false,"lines":[{"chord":"C","key":""}],"chosen":"C"})j"},
        // The notes are a set: their order does not matter.
        {{"search-chord", "g#", "c", "e"},
         R"j({"header":"Accord(s)","yellow":false,"lines":[{"chord":"C 5#","key":""},)j"
         R"j({"chord":"E 5#","key":""},{"chord":"G# 5#","key":""}],"chosen":"C 5#"})j"},
        {{"search-chord", "--key", "G Maj", "c", "e", "b"},
         R"j({"header":"Triade(s) de","yellow":true,"lines":[{"chord":"C 7M","key":"G Maj"},)j"
         R"j({"chord":"C 7M5#","key":""},{"chord":"A m9","key":"G Maj"}],"chosen":"C 7M"})j"},
        // Either spelling is read; the answer is in the --clef spelling.
        {{"--clef", "b", "search-chord", "C#", "f", "g#"},
         R"j({"header":"Accord(s)","yellow":false,"lines":[{"chord":"Db","key":""}],"chosen":"Db"})j"},
        // "mb59" is a chord of the melodic minor and harmonic major only.
        {{"search-chord", "c", "d", "d#", "f#"},
         R"j({"header":"","yellow":false,"lines":[],"chosen":""})j"},
        {{"search-chord", "--families", "0010", "c", "d", "d#", "f#"},
         R"j({"header":"Accord(s)","yellow":false,"lines":[{"chord":"C mb59","key":""}],)j"
         R"j("chosen":"C mb59"})j"},
    };
    // Each case must exit with 0; on failure the command line and the program's error output are
    // printed beside the mismatch.
    for (const auto& c : cas) {
        const std::string ligne = Ligne_Commande(c.args);
        const Sortie s = Lancer_Shell(ligne);
        EXPECT_EQ(s.code, 0) << ligne << "\n" << s.err;
        EXPECT_EQ(json::parse(s.out).dump(), c.reponse) << ligne;
    }
}

// The keys come in the table's family order (Maj, then MinH, MinM and MajH), and each row carries
// the key's seven notes from its tonic.
TEST(SearchKey, KeysInTableOrderWithTheFamilyBoxes) {
    const auto j = Json_De({"search-key", "c", "e", "g"});
    std::vector<std::string> cles;
    for (const auto& l : j["lines"])
        cles.push_back(l["key"]);
    EXPECT_EQ(cles, (std::vector<std::string>{"C Maj", "F Maj", "G Maj", "E MinH", "F MinH",
                                              "F MinM", "G MinM", "C MajH", "F MajH", "G# MajH"}));
    EXPECT_EQ(j["lines"][0]["notes"].dump(), R"j(["c","d","e","f","g","a","b"])j");
    EXPECT_EQ(j["chosen"], "C Maj");

    // With "0100" only the second family box (MinH) is ticked: the table keeps its ten rows, but
    // the rows of unticked families have an empty key and nothing is chosen.
    const auto m = Json_De({"search-key", "--families", "0100", "e", "c", "g"});
    EXPECT_EQ(m["lines"].size(), 10u);
    EXPECT_EQ(m["lines"][0]["key"], "");
    EXPECT_EQ(m["lines"][3]["key"], "E MinH");
    EXPECT_EQ(m["chosen"], "");

    // With no notes given, every key is listed: 48 lines.
    EXPECT_EQ(Json_De({"search-key"})["lines"].size(), 48u);
    // The notes are given with sharps, but --clef b makes both the chosen key and its notes come
    // back in flats.
    const auto b = Json_De({"--clef", "b", "search-key", "a#", "d", "f", "g#"});
    EXPECT_EQ(b["chosen"], "Eb Maj");
    EXPECT_EQ(b["lines"][0]["notes"].dump(), R"j(["eb","f","g","ab","bb","c","d"])j");
}

// Each test gets its own temporary folder, named after the process id and the test name so that
// concurrent runs do not share a grid file; TearDown removes the folder and everything in it.
class SearchScales : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("quarnel_cli_search_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // Fills the first lignes.size() grid lines with a key and a chord, writes the grid to the same
    // grille.zic2 on every call and returns its path. The list is used to index Lignes directly,
    // so it must not be longer than the grid.
    std::string Grille(const std::vector<std::pair<std::string, std::string>>& lignes) {
        quarnel::grid::Grille g;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            g.Lignes[i].Tonalite = lignes[i].first;
            g.Lignes[i].Accord = lignes[i].second;
        }
        const std::string chemin = (dossier_ / "grille.zic2").string();
        EXPECT_TRUE(quarnel::io::Ecrire_Fichier_Grille(g, chemin).ok);
        return chemin;
    }

    fs::path dossier_;
};

TEST_F(SearchScales, UsualAndPlainOptions) {
    const std::string f = Grille({{"C Maj", "C"}, {"C Maj", "G 7"}});
    const auto u = Json_De({"search-scales", f, "2", "--size", "2"});
    ASSERT_FALSE(u["lines"].empty());
    EXPECT_EQ(u["lines"][0].dump(), R"j({"header":"MAJEURES"})j");
    EXPECT_EQ(u["lines"][1].dump(),
              R"j({"scale":"C Majeur","notes":["c","d","e","f","g","a","b"],)j"
              R"j("marked":[false,false,false,false,false,false,false]})j");
    // Only the headers are gathered here, to check that the four families appear in this order.
    std::vector<std::string> entetes;
    for (const auto& l : u["lines"])
        if (l.contains("header")) entetes.push_back(l["header"]);
    EXPECT_EQ(entetes, (std::vector<std::string>{"MAJEURES", "MINEURES  HARMONIQUES",
                                                 "MINEURES MELODIQUES", "MAJEURES  HARMONIQUES"}));

    // The "--size=2" form is read like "--size 2"; the plain option lists other scales, beginning
    // with the blues ones.
    const auto p = Json_De({"search-scales", f, "2", "--size=2", "--option", "plain"});
    EXPECT_EQ(p["lines"][0].dump(), R"j({"header":"BLUES"})j");
    EXPECT_EQ(p["lines"].size(), 10u);
}

// Each refusal exits with 1 and returns the dialog text under "refusal" in the JSON output.
TEST_F(SearchScales, RefusalsExitOneWithTheBoxText) {
    const std::string f = Grille({{"C Maj", "C"}, {"C Maj", "E 7"}, {"C Maj", ""}});
    struct Cas {
        std::vector<std::string> args;
        std::string refus;
    } cas[] = {
        {{"search-scales", f, "2", "--size", "2"},
         "Attention!\n\nLigne 2 : un Accord n'appartient au Mode correspondant."},
        {{"search-scales", f, "3"},
         " Désolé !...\n\n Je ne peux pas trouver de gammes dans cette sélection. \n\n Chaque "
         "ligne de la sélection doit possèder une tonalité et un accord.\n\n Si c'est bien le "
         "cas, alors vous ètes sur une limitation de la recherche avancée."},
    };
    for (const auto& c : cas) {
        const std::string ligne = Ligne_Commande(c.args);
        const Sortie s = Lancer_Shell(ligne);
        EXPECT_EQ(s.code, 1) << ligne;
        EXPECT_EQ(json::parse(s.out)["refusal"], c.refus) << ligne;
    }
}

// Each case must exit with 2, with the quoted fragment in the refusal; "db" and "c#" count as the
// same note, and --families takes four characters that are each 0 or 1.
TEST(SearchCommands, BadArgumentsExitTwo) {
    struct Cas {
        std::vector<std::string> args;
        std::string_view erreur;
    } cas[] = {
        {{"search-chord", "c", "e"}, "expected 3 or 4 arguments"},
        {{"search-chord", "c", "e", "g", "a", "b"}, "expected 3 or 4 arguments"},
        {{"search-chord", "c", "e", "h"}, "unknown note"},
        {{"search-chord", "c", "db", "c#"}, "given twice"},
        {{"search-chord", "--families", "11", "c", "e", "g"}, "--families"},
        {{"search-chord", "--key", "Z Maj", "c", "e", "g"}, "--key"},
        {{"search-key", "c", "d", "e", "f", "g", "a", "b", "c#"}, "expected 0 or 7 arguments"},
        {{"search-key", "c", "c"}, "given twice"},
        {{"search-key", "--families", "1121", "c"}, "--families"},
        {{"search-scales", Exemple.string(), "0"}, "LINE"},
        {{"search-scales", Exemple.string(), "49"}, "LINE"},
        {{"search-scales", Exemple.string(), "1", "--size", "8"}, "--size"},
        {{"search-scales", Exemple.string(), "1", "--size", "0"}, "--size"},
        {{"search-scales", Exemple.string(), "1", "--option", "all"}, "--option"},
        {{"search-scales", Exemple.string()}, "expected 2 arguments"},
    };
    for (const auto& c : cas)
        Verifier_Refus(c.args, 2, c.erreur);
}

} // namespace
