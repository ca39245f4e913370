// What the grid window shows on a click, asked from the headless program: the playable scales of a
// chord, the strip of a block of lines, the origins of a line's borrowed notes.
#include "cli_runner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

class AnalysisCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("quarnel_cli_analysis_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // A grid file whose TABLES1 holds the given lines ("key;chord"), numbered from 1.
    std::string Grille(std::string_view nom, const std::vector<std::string>& lignes) const {
        std::string texte = "DIVERS\r\n;4/4;\r\nTABLES1\r\n";
        for (std::size_t i = 0; i < lignes.size(); ++i)
            texte += "; " + std::to_string(i + 1) + ";" + std::to_string(i + 1) + ".1.1;" +
                     lignes[i] + ";;\r\n";
        texte += "FILTRE_VOICEUR\r\nTABLES2\r\n";
        const fs::path chemin = dossier_ / nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        return chemin.string();
    }

    fs::path dossier_;
};

// The list as short texts: a header as its title in brackets, a scale as its name.
std::vector<std::string> Entrees(const json& lignes) {
    std::vector<std::string> r;
    for (const auto& l : lignes) {
        if (l.contains("header")) {
            std::string t = l["header"];
            const auto debut = t.find_first_not_of("- ");
            const auto fin = t.find_last_not_of("- ");
            r.push_back("[" + t.substr(debut, fin - debut + 1) + "]");
            // Rows of dashes on both sides, as the list shows them.
            EXPECT_EQ(t.rfind("----", 0), 0u) << t;
        } else {
            r.push_back(l["scale"]);
        }
    }
    return r;
}

} // namespace

TEST_F(AnalysisCommands, ScalesForAChordListsItsPlayableScalesUnderTheirHeaders) {
    const json j = Json_De({"scales-for", "G 7"});
    EXPECT_EQ(j["chord"], "G 7");
    EXPECT_EQ(j["absent"], false);
    EXPECT_EQ(Entrees(j["lines"]),
              (std::vector<std::string>{
                  "[Gammes usuelles]", "C Majeur", "G Penta mineur", "E Penta mineure",
                  "[Modes Grecs]", "G Mixolydien", "[Modes mineurs H.]", "G Superphrygien",
                  "[Modes mineurs M.]", "G Bartok", "G Mixolydien b13", "[Modes synthétiques]",
                  "G Majeur Hongrois", "G Harmonique double", "G Demi Diminué", "G Par tons"}));

    struct Cas {
        std::vector<std::string> args;
        std::size_t indice; // an entry of the list
        std::string entree;
    } cas[] = {
        // A flat root is read in the flat spelling; the list names roots in upper-case sharps.
        {{"--clef", "b", "scales-for", "Db 7"}, 5, "C# Mixolydien"},
        {{"--clef", "b", "scales-for", "Db 7"}, 1, "F# Majeur"},
        // A minor seventh: its major key a tone below.
        {{"scales-for", " D m7 "}, 1, "C Majeur"},
    };
    for (const auto& c : cas) {
        const Sortie s = Lancer_Shell(Ligne_Commande(c.args));
        ASSERT_EQ(s.code, 0) << s.err;
        const auto e = Entrees(json::parse(s.out)["lines"]);
        ASSERT_GT(e.size(), c.indice);
        EXPECT_EQ(e[c.indice], c.entree) << c.args.back();
    }
}

TEST_F(AnalysisCommands, ScalesForASuffixWithoutListAndUnreadableChords) {
    // Sixths are accepted in the grid but have no list.
    EXPECT_EQ(Json_De({"scales-for", "G 6"}).dump(), R"({"chord":"G 6","absent":true})");
    EXPECT_EQ(Json_De({"scales-for", "A m6"}).dump(), R"({"chord":"A m6","absent":true})");

    for (const auto& args :
         std::vector<std::vector<std::string>>{{"scales-for", "H 7"},
                                               {"scales-for", "G xx"},
                                               {"scales-for", ""},
                                               {"scales-for"},
                                               {"scales-for", "G 7", "C 7"},
                                               {"scales-for", "G 7", "--block", "2"}}) {
        Verifier_Refus(args, 2, "scales-for");
    }
}

TEST_F(AnalysisCommands, AnalyseBlockGivesTheStripOfTheLinesEndingAtEachLine) {
    // A II-V-I in C, a line with a key and no chord, then one more chord.
    const std::string grille = Grille(
        "deux_cinq_un.zic2", {"C Maj;D m7", "C Maj;G 7", "C Maj;C 7M", "C Maj;", "C Maj;F 7M"});
    const json trois = Json_De({"analyse", "--block", "3", grille});
    const json& un_cinq = trois["lines"][2];
    // Every line is in C major; d# is borrowed on every line (from A# Maj or C MinM, from
    // C MinH or C MinM, from E MinH), g# and f# not on all three.
    EXPECT_EQ(un_cinq["common_notes"].dump(), R"(["c","","d","d#","e","f","","g","","a","","b"])");
    EXPECT_EQ(un_cinq["common_marked"].dump(),
              R"([false,false,false,true,false,false,false,false,false,false,false,false])");
    // The one key every chord belongs to, without counts for a block; the one scale all three
    // lists hold.
    EXPECT_EQ(un_cinq["proposals"].dump(), R"([{"key":"C Maj","count":""}])");
    EXPECT_EQ(un_cinq["common_scales"].dump(), R"(["C Maj"])");

    // Lines 3 to 5: line 4 has no chord, so the block check clears every display.
    const json& bloc_troue = trois["lines"][4];
    EXPECT_EQ(bloc_troue["common_notes"].dump(), R"(["","","","","","","","","","","",""])");
    EXPECT_EQ(bloc_troue["proposals"].dump(), "[]");
    EXPECT_EQ(bloc_troue["common_scales"].dump(), "[]");

    // The default block is the line alone: counts appear, C major sharing all seven notes.
    const json seul = Json_De({"analyse", grille});
    EXPECT_EQ(seul["lines"][2]["proposals"][0].dump(), R"({"key":"C Maj","count":"7"})");
    EXPECT_EQ(seul["lines"][4]["proposals"][0].dump(), R"({"key":"F Maj","count":"6"})");
    EXPECT_EQ(seul["lines"][2]["common_scales"][0], "C Maj");
    EXPECT_EQ(seul["lines"][3]["common_scales"].dump(), "[]");
    // The same as --block 1.
    EXPECT_EQ(Json_De({"analyse", "--block", "1", grille}).dump(), seul.dump());

    for (const std::string_view taille : {"0", "8", "deux"}) {
        const Sortie s = Lancer({"analyse", "--block", taille, grille});
        EXPECT_EQ(s.code, 2) << taille;
        EXPECT_NE(s.err.find("--block"), std::string::npos) << s.err;
    }
}

TEST_F(AnalysisCommands, OriginsOfTheBorrowedNotesOfALine) {
    const std::string grille = Grille("origines.zic2", {"C Maj;D m7", "A MinH;F"});
    const json j = Json_De({"origins", grille, "2"});
    EXPECT_EQ(j["line"], 2);
    // Columns 0..2 were given on line 1 (d#, g#, a#) and keep their pitch class.
    EXPECT_EQ(j["counts"].dump(), "[4,-1,4,2,1,4,-1,-1,-1,-1,-1,-1]");
    ASSERT_EQ(j["borrowed"].size(), 5u);
    // g belongs to five keys that hold F: F Maj, C Maj, A# Maj, A# MinM and C MinM. The window
    // shows the first four, then the line's own key, and counts four.
    EXPECT_EQ(
        j["borrowed"][4].dump(),
        R"({"note":"g","column":5,"keys":["F Maj","C Maj","A# Maj","A# MinM","A MinH"],"count":4})");
    std::vector<std::string> notes;
    for (const auto& b : j["borrowed"])
        notes.push_back(b["note"]);
    EXPECT_EQ(notes, (std::vector<std::string>{"d#", "a#", "c#", "f#", "g"}));

    // Fewer origins than slots: empty texts between them and the line's key.
    EXPECT_EQ(Json_De({"origins", grille, "1"})["borrowed"][0].dump(),
              R"({"note":"d#","column":0,"keys":["A# Maj","C MinM","","","C Maj"],"count":2})");
    // A line without a chord borrows nothing.
    EXPECT_EQ(Json_De({"origins", grille, "3"}).dump(),
              R"({"line":3,"counts":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],"borrowed":[]})");

    std::ofstream(dossier_ / "abime.zic2", std::ios::binary) << "DIVERS\r\n;4/4;\r\nTABLES2\r\n";
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"origins", grille, "49"}, 2, "from 1 to 48"},
        {{"origins", grille, "0"}, 2, "LINE"},
        {{"origins", grille, "deux"}, 2, "LINE"},
        {{"origins", grille}, 2, "expected 2 arguments"},
        {{"origins", (dossier_ / "absent.zic2").string(), "1"}, 1, "No such file"},
        {{"origins", (dossier_ / "abime.zic2").string(), "1"}, 1, "Ligne 3 du fichier"},
    };
    for (const auto& c : cas)
        Verifier_Refus(c.args, c.code, c.erreur);
}
