// The instrument picture from the command line: the notes of each role, the SVG written (and
// well-formed to an independent XML checker), and the refusals, which leave no file behind.
#include "cli_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

class DiagramCommands : public Dossier_Commandes {};

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST_F(DiagramCommands, AnswersTheNotesOfEachRoleAndWritesThePicture) {
    const std::string svg = Chemin("d.svg");
    const auto j = Json_De({"diagram", Exemple.string(), "1", svg, "--instrument", "guitar"});
    EXPECT_EQ(j.dump(), R"({"file":")" + Exemple.string() +
                            R"(","line":1,"roles":{"root":["d"],"chord":["f","a","c"],)"
                            R"("enrichments":["e","g","b"],"scale":[],"borrowed":["d#","g#","a#"],)"
                            R"("outside":["c#","f#"]}})");
    EXPECT_EQ(Lancer_Shell("xmllint --nonet --noout " + Citer(svg)).code, 0);
    // The root D on the low E string at fret 10.
    EXPECT_NE(Lire(svg).find(R"(<g id="fret-6-10" class="fret root")"), std::string::npos);

    // The answer follows the spelling asked; the picture shows intervals on a piano.
    const auto b =
        Json_De({"--clef", "b", "diagram", Exemple.string(), "1", svg, "--labels", "intervals"});
    EXPECT_EQ(b["roles"]["borrowed"], json::parse(R"(["eb","ab","bb"])"));
    const std::string piano = Lire(svg);
    EXPECT_NE(piano.find(R"(<g id="key-D#3" class="key black borrowed")"), std::string::npos);
    EXPECT_NE(piano.find(">b9</text>"), std::string::npos);
}

TEST_F(DiagramCommands, RefusalsLeaveNoFileBehind) {
    const std::string e = Exemple.string();
    const std::string s = Chemin("sortie.svg");
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"diagram", e, "1", s, "--instrument", "ukulele"}, 2, "piano, guitar or bass"},
        {{"diagram", e, "1", s, "--labels", "degrees"}, 2, "notes or intervals"},
        {{"diagram", e, "60", s}, 2, "from 1 to 48"},
        {{"diagram", e, "0", s}, 2, "LINE"},
        {{"diagram", e, "1"}, 2, "diagram"},
        {{"diagram", Chemin("absent.zic2"), "1", s}, 1, "absent.zic2"},
    };
    for (const auto& c : cas) {
        Verifier_Refus(c.args, c.code, c.erreur);
        EXPECT_FALSE(fs::exists(s)) << Ligne_Commande(c.args);
    }
    // A line without chord or scale: the refusal is an answer, with exit status 1.
    const Sortie vide = Lancer({"diagram", e, "10", s});
    EXPECT_EQ(vide.code, 1);
    const auto r = json::parse(vide.out);
    EXPECT_EQ(r["line"], 10);
    EXPECT_NE(r["message"].get<std::string>().find("ni accord ni gamme"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dossier_));
}
