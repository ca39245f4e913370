// export-musicxml and import, driven as a script would: the JSON answers, the files written, and
// refusals that write nothing.
#include "cli_runner.h"

#include <filesystem>
#include <fstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

class ExchangeCommands : public Dossier_Commandes {};

} // namespace

// The example is exported to .mxl and imported back with no approximations. Every line that had a
// chord must return with the same chord and position. The import's line count must equal the
// number of such lines.
TEST_F(ExchangeCommands, ExportThenImportGivesTheExampleBack) {
    const auto e = Json_De({"export-musicxml", Exemple.string(), Chemin("exemple.mxl")});
    EXPECT_EQ(e["file"], Chemin("exemple.mxl"));
    ASSERT_TRUE(fs::exists(Chemin("exemple.mxl")));
    const auto i = Json_De({"import", Chemin("exemple.mxl"), Chemin("retour.zic2")});
    EXPECT_EQ(i["file"], Chemin("retour.zic2"));
    EXPECT_EQ(i["approximations"], json::array());
    // The example's chords come back, line for line, with their positions.
    const auto avant = Json_De({"analyse", Exemple.string()});
    const auto apres = Json_De({"analyse", Chemin("retour.zic2")});
    int avec_accord = 0;
    for (std::size_t k = 0; k < avant["lines"].size(); ++k) {
        // Lines without a chord are neither compared nor counted.
        if (avant["lines"][k]["chord"] == "") continue;
        ++avec_accord;
        EXPECT_EQ(apres["lines"][k]["chord"], avant["lines"][k]["chord"]) << k;
        EXPECT_EQ(apres["lines"][k]["position"], avant["lines"][k]["position"]) << k;
    }
    EXPECT_EQ(i["lines"], avec_accord);
}

TEST_F(ExchangeCommands, ImportListsApproximations) {
    // A plain-text grid with a title line and four bars imports as four lines. "C7b9" is written
    // as "C 7" and reported at position 4.1.1 with what was read and what was written.
    std::ofstream(Chemin("grille.txt")) << "Blues\n| C7 | F7 | C7 | C7b9 |\n";
    const auto j = Json_De({"import", Chemin("grille.txt"), Chemin("blues.zic2")});
    EXPECT_EQ(j["lines"], 4);
    EXPECT_EQ(j["approximations"],
              json::parse(R"([{"line":4,"position":"4.1.1","read":"C7b9","written":"C 7"}])"));
}

// Prose and a grid with an unreadable chord are both refused with status 1 and a JSON message
// naming the file. A missing input file is refused too, and no case creates the output.
TEST_F(ExchangeCommands, RefusalsNameTheFileAndWriteNothing) {
    std::ofstream(Chemin("prose.txt")) << "Rien que du texte.\n";
    std::ofstream(Chemin("faux.txt")) << "| C | Hm7 |\n";
    struct Cas {
        std::string entree;
        std::string message;
    };
    for (const auto& c :
         {Cas{"prose.txt",
              "Le fichier « prose.txt » n'est ni une partition MusicXML ni une grille d'accords."},
          Cas{"faux.txt", "Le fichier « faux.txt » contient un accord illisible : « Hm7 »."}}) {
        const Sortie s = Lancer({"import", Chemin(c.entree), Chemin("sortie.zic2")});
        EXPECT_EQ(s.code, 1) << s.err;
        EXPECT_EQ(json::parse(s.out), json({{"message", c.message}}));
        EXPECT_FALSE(fs::exists(Chemin("sortie.zic2")));
    }
    const Sortie absent = Lancer({"import", Chemin("absent.xml"), Chemin("sortie.zic2")});
    EXPECT_EQ(absent.code, 1);
    EXPECT_NE(absent.out.find("absent.xml"), std::string::npos);
    EXPECT_FALSE(fs::exists(Chemin("sortie.zic2")));
}
