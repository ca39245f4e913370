// The grid-file commands of the headless program, on real files in a temporary folder.
#include "cli_runner.h"

#include <cerrno>
#include <cstring>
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

class GridCommands : public Dossier_Commandes {};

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
    EXPECT_EQ(csv.rfind("MESURES;TONALITES;ACCORDS;GAMMES;\r1.1.1;C Maj;D m7;D Dorien;\r", 0), 0u);
    EXPECT_NE(csv.find("8.3.1;C MinH;G 7;G Superphrygien;\r"), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 49);
    EXPECT_EQ(csv.find('\n'), std::string::npos);
}

TEST_F(GridCommands, TransposeMovesEveryKeyChordAndScale) {
    Json_De({"transpose", Exemple.string(), "+2", Chemin("haut.zic2")});
    const std::string texte = Octets(Chemin("haut.zic2"));
    EXPECT_NE(texte.find("; 1;1.1.1;D Maj;E m7;E Dorien;"), std::string::npos);
    EXPECT_NE(texte.find("; 9;8.3.1;D MinH;A 7;A Superphrygien;"), std::string::npos);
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
    // A missing file is reported with the system's own description of ENOENT.
    const std::string absent = std::string(": ") + std::strerror(ENOENT);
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
        {{"convert", Chemin("absent.zic2"), Chemin("x.zic2")}, 1, absent},
        {{"convert", Chemin("abime.zic2"), Chemin("x.zic2")}, 1, "Ligne 3 du fichier"},
        {{"export-csv", Exemple.string(), Chemin("absent/x.csv")}, 1, absent},
    };
    for (const auto& c : cas)
        Verifier_Refus(c.args, c.code, c.erreur);
    EXPECT_FALSE(fs::exists(Chemin("x.zic2")));
}

TEST_F(GridCommands, AnalyseAnswersEveryLineAsTheWindowShowsIt) {
    const auto j = Json_De({"analyse", Exemple.string()});
    EXPECT_EQ(j["metre"], "4/4");
    // Keys C Maj on most lines, A MinH and C MinH on the others: C major wins.
    EXPECT_EQ(j["signature"].dump(),
              R"({"tonalite":"C Majeur","relative":"A Mineur","armure":""})");
    ASSERT_EQ(j["lines"].size(), 48u);
    const auto& l = j["lines"][0];
    EXPECT_EQ(l["line"], 1);
    EXPECT_EQ(l["position"], "1.1.1");
    EXPECT_EQ(l["key"], "C Maj");
    EXPECT_EQ(l["chord"], "D m7");
    EXPECT_EQ(l["scale"], "D Dorien");
    EXPECT_EQ(l["degree"], "II");
    EXPECT_EQ(l["chord_notes"].dump(), R"(["d","f","a","c"])");
    EXPECT_EQ(l["scale_notes"].dump(), R"(["d","e","f","g","a","b","c",""])");
    EXPECT_EQ(l["degree_chords"].dump(), R"(["C","D m","E m","F","G","A m","B mb5"])");
    EXPECT_EQ(l["key_colour"], "#0000FF");
    EXPECT_EQ(l["degree_colour"], "#C0C0C0");
    // D m7 in C major: the key's seventh, ninth, eleventh and thirteenth above d, the fourth tone c
    // left out; C major, A# major and F major (II, III, VI), A harmonic minor (IV) and C melodic
    // minor (II) hold the chord, so it borrows d#, g# and a#; c# and f# alone stay outside.
    EXPECT_EQ(l["enrichments"].dump(), R"(["","e","g","b"])");
    EXPECT_EQ(l["borrowed"].dump(), R"(["d#","g#","a#","","","","","","","","",""])");
    EXPECT_EQ(l["outside"].dump(), R"(["c#","f#","","",""])");
    EXPECT_EQ(l["intervals"].dump(), R"(["T","3m","5","b7","","","9e","11","13"])");
    // D Dorien over C Maj has no note outside the key, nor G Superphrygien over C MinH (line 9).
    EXPECT_EQ(l["scale_marked"].dump(), R"([false,false,false,false,false,false,false,false])");
    EXPECT_EQ(j["lines"][8]["scale_marked"].dump(),
              R"([false,false,false,false,false,false,false,false])");
    // The strip: the key's notes by pitch class, the borrowed ones marked; the five keys that hold
    // the chord, major first, with the notes each shares with C major.
    EXPECT_EQ(l["common_notes"].dump(), R"(["c","","d","d#","e","f","","g","g#","a","a#","b"])");
    EXPECT_EQ(l["common_marked"].dump(),
              R"([false,false,false,true,false,false,false,false,true,false,true,false])");
    EXPECT_EQ(l["proposals"].dump(), R"([{"key":"C Maj","count":"7"},{"key":"A# Maj","count":"5"},)"
                                     R"({"key":"F Maj","count":"6"},{"key":"A MinH","count":"6"},)"
                                     R"({"key":"C MinM","count":"6"}])");
    EXPECT_EQ(j["lines"][47]["chord"], "");

    // Sevenths in the cycle of fifths: V II VI III VII IV I.
    const auto q = Json_De({"analyse", "--size", "1", "--cycle", "3", Exemple.string()});
    EXPECT_EQ(q["lines"][0]["degree_chords"].dump(),
              R"(["G 7","D m7","A m7","E m7","B m7b5","F 7M","C 7M"])");

    for (const auto& mauvais :
         {std::vector<std::string>{"analyse", "--size", "4", Exemple.string()},
          {"analyse", "--cycle"}}) {
        const std::string ligne = Ligne_Commande(mauvais);
        EXPECT_EQ(Lancer_Shell(ligne).code, 2) << ligne;
    }
    EXPECT_EQ(Lancer({"analyse", Chemin("absent.zic2")}).code, 1);
}
