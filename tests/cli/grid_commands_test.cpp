// The grid-file commands of the headless program, on real files in a temporary folder.
#include "cli_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

std::string Octets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class GridCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("quarnel_cli_grid_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }
    std::string Chemin(std::string_view nom) const { return (dossier_ / nom).string(); }

    fs::path dossier_;
};

} // namespace

TEST_F(GridCommands, ConvertWritesTheSameBytesBack) {
    const auto j = Json_De({"convert", Exemple.string(), Chemin("copie.zic2")});
    EXPECT_EQ(j["lines"], 48);
    EXPECT_EQ(Octets(Chemin("copie.zic2")), Octets(Exemple));
}

TEST_F(GridCommands, ExportCsvWritesOneRowPerLine) {
    const auto j = Json_De({"export-csv", Exemple.string(), Chemin("grille.csv")});
    EXPECT_EQ(j["rows"], 48);
    const std::string csv = Octets(Chemin("grille.csv"));
    EXPECT_EQ(csv.rfind("MESURES;TONALITES;ACCORDS;GAMMES;\r1.1.1;C Maj;D m7;C Majeur;\r", 0), 0u);
    EXPECT_NE(csv.find("8.3.1;;G 7;G Alt\xE9r\xE9;\r"), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 49);
    EXPECT_EQ(csv.find('\n'), std::string::npos);
}

TEST_F(GridCommands, TransposeMovesEveryKeyChordAndScale) {
    Json_De({"transpose", Exemple.string(), "+2", Chemin("haut.zic2")});
    const std::string texte = Octets(Chemin("haut.zic2"));
    EXPECT_NE(texte.find("; 1;1.1.1;D Maj;E m7;D Majeur;"), std::string::npos);
    EXPECT_NE(texte.find("; 9;8.3.1;;A 7;A Alt\xE9r\xE9;"), std::string::npos);
    // Moving back down gives the original file.
    Json_De({"transpose", Chemin("haut.zic2"), "-2", Chemin("retour.zic2")});
    EXPECT_EQ(Octets(Chemin("retour.zic2")), Octets(Exemple));
}

TEST_F(GridCommands, AdjacentKeysOfMajorAndMinorKeys) {
    EXPECT_EQ(Json_De({"adjacent", "C Maj"}).dump(),
              R"({"keys":["A MinH","F Maj","D MinH","G Maj","E MinH"]})");
    EXPECT_EQ(Json_De({"adjacent", "A MinH"}).dump(),
              R"({"keys":["C Maj","D MinH","F Maj","E MinH","G Maj"]})");
    EXPECT_EQ(Json_De({"--clef", "b", "adjacent", "A# Maj"}).dump(),
              R"({"keys":["G MinH","Eb Maj","C MinH","F Maj","D MinH"]})");
}

TEST_F(GridCommands, RefusalsAndUnreadableFiles) {
    std::ofstream(Chemin("abime.zic2"), std::ios::binary) << "DIVERS\r\n;4/4;\r\nTABLES2\r\n";
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"adjacent", "D MinM"}, 2, "only keys in Maj or MinH"},
        {{"adjacent", "A# MajH"}, 2, "only keys in Maj or MinH"},
        {{"adjacent", "H Maj"}, 2, "unknown tonic"},
        {{"transpose", Exemple.string(), "12", Chemin("x.zic2")}, 2, "SHIFT"},
        {{"transpose", Exemple.string(), "deux", Chemin("x.zic2")}, 2, "SHIFT"},
        {{"convert", Exemple.string()}, 2, "expected 2 arguments"},
        {{"convert", Chemin("absent.zic2"), Chemin("x.zic2")}, 1, "No such file"},
        {{"convert", Chemin("abime.zic2"), Chemin("x.zic2")}, 1, "Ligne 3 du fichier"},
        {{"export-csv", Exemple.string(), Chemin("absent/x.csv")}, 1, "No such file"},
    };
    for (const auto& c : cas) {
        std::string ligne = Citer(QUARNEL_CLI);
        for (const auto& a : c.args)
            ligne.append(" ").append(Citer(a));
        const Sortie s = Lancer_Shell(ligne);
        EXPECT_EQ(s.code, c.code) << ligne;
        EXPECT_EQ(s.out, "") << ligne;
        EXPECT_NE(s.err.find(c.erreur), std::string::npos) << ligne << "\n" << s.err;
    }
    EXPECT_FALSE(fs::exists(Chemin("x.zic2")));
}

TEST_F(GridCommands, AnalyseAnswersEveryLineAsTheWindowShowsIt) {
    const auto j = Json_De({"analyse", Exemple.string()});
    EXPECT_EQ(j["metre"], "4/4");
    // Keys C Maj (twice) and A MinH: C major wins.
    EXPECT_EQ(j["signature"].dump(),
              R"({"tonalite":"C Majeur","relative":"A Mineur","armure":""})");
    ASSERT_EQ(j["lines"].size(), 48u);
    const auto& l = j["lines"][0];
    EXPECT_EQ(l["line"], 1);
    EXPECT_EQ(l["position"], "1.1.1");
    EXPECT_EQ(l["key"], "C Maj");
    EXPECT_EQ(l["chord"], "D m7");
    EXPECT_EQ(l["scale"], "C Majeur");
    EXPECT_EQ(l["degree"], "II");
    EXPECT_EQ(l["chord_notes"].dump(), R"(["d","f","a","c"])");
    EXPECT_EQ(l["scale_notes"].dump(), R"(["c","d","e","f","g","a","b",""])");
    EXPECT_EQ(l["degree_chords"].dump(), R"(["C","D m","E m","F","G","A m","B mb5"])");
    EXPECT_EQ(l["key_colour"], "#0000FF");
    EXPECT_EQ(l["degree_colour"], "#C0C0C0");
    for (const char* cle : {"enrichments", "borrowed", "outside", "intervals", "scale_marked"})
        EXPECT_TRUE(l[cle].is_array()) << cle;
    EXPECT_EQ(l["borrowed"].size(), 12u);
    EXPECT_EQ(l["outside"].size(), 5u);
    EXPECT_EQ(l["intervals"].size(), 9u);
    EXPECT_EQ(j["lines"][47]["chord"], "");
    EXPECT_EQ(l["common_notes"].size(), 12u);
    EXPECT_EQ(l["common_marked"].size(), 12u);
    ASSERT_TRUE(l["proposals"].is_array());
    EXPECT_LE(l["proposals"].size(), 10u);
    for (const auto& p : l["proposals"]) {
        EXPECT_TRUE(p["key"].is_string());
        EXPECT_TRUE(p["count"].is_string());
    }

    // Sevenths in the cycle of fifths: V II VI III VII IV I.
    const auto q = Json_De({"analyse", "--size", "1", "--cycle", "3", Exemple.string()});
    EXPECT_EQ(q["lines"][0]["degree_chords"].dump(),
              R"(["G 7","D m7","A m7","E m7","B m7b5","F 7M","C 7M"])");

    for (const auto& mauvais :
         {std::vector<std::string>{"analyse", "--size", "4", Exemple.string()},
          {"analyse", "--cycle"}}) {
        std::string ligne = Citer(QUARNEL_CLI);
        for (const auto& a : mauvais)
            ligne.append(" ").append(Citer(a));
        EXPECT_EQ(Lancer_Shell(ligne).code, 2) << ligne;
    }
    EXPECT_EQ(Lancer({"analyse", Chemin("absent.zic2")}).code, 1);
}
