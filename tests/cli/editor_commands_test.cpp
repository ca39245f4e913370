// The sequence editor commands of the headless program, on real files in a temporary folder.
#include "cli_runner.h"

#include <filesystem>
#include <vector>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

// QUARNEL_SOURCE_DIR must be defined by the build for the example grid to be found.
const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

// Chemin names files inside the fixture's folder, so each test writes its outputs there.
class EditorCommands : public Dossier_Commandes {};

} // namespace

// progression prints one exact line ending in a newline. "key" holds only the tonic, respelled:
// "F# Maj" gives "Gb" with flat chords, and the A MinH cadence answers key "C". --bars 1-5 keeps
// the "%" repeat marks. Options may precede the positional arguments, and the family "majh" is
// accepted in lower case.
TEST_F(EditorCommands, ProgressionListsTheEditorsChords) {
    struct Cas {
        std::vector<std::string_view> args;
        const char* attendu;
    } cas[] = {
        {{"progression", "Deux_Cinq_Un_II", "F# Maj"},
         R"({"key":"Gb","chords":["Ab m","G 7","Gb"]})"},
        {{"progression", "Cadence_Parfaite_Mineure", "A MinH"},
         R"({"key":"C","chords":["B m","E 7","A m"]})"},
        {{"progression", "Blues Basique", "C Maj", "--bars", "1-5"},
         R"({"key":"C","chords":["C 7","%","%","%","F 7"]})"},
        {{"progression", "--bars=2-3", "Anatole", "d majh"},
         R"({"key":"D","chords":["B m","E m"]})"},
    };
    for (const Cas& c : cas) {
        const std::string ligne = Ligne_Commande(c.args);
        const Sortie s = Lancer_Shell(ligne);
        EXPECT_EQ(s.code, 0) << ligne << "\n" << s.err;
        // Raw output is compared, so spacing and the final newline are pinned, not only the JSON
        // content.
        EXPECT_EQ(s.out, std::string(c.attendu) + "\n") << ligne;
    }
}

TEST_F(EditorCommands, WriteProgressionFromAGridLine) {
    // The blues in C from line 5: seven lines, the repeated bars taking none.
    const auto j = Json_De({"write-progression", Exemple.string(), "Blues Basique", "C Maj", "5",
                            Chemin("blues.zic2")});
    EXPECT_EQ(j["file"], Chemin("blues.zic2"));
    ASSERT_EQ(j["written"].size(), 7u);
    // The chords are written; each line keeps the scale it had.
    EXPECT_EQ(j["written"][0].dump(), R"({"line":5,"chord":"C 7","scale":"E Superphrygien"})");
    EXPECT_EQ(j["written"][6]["line"], 11);
    const auto a = Json_De({"analyse", Chemin("blues.zic2")});
    std::vector<std::string> accords;
    for (int i = 4; i < 12; ++i)
        accords.push_back(a["lines"][i]["chord"]);
    EXPECT_EQ(accords, (std::vector<std::string>{
                           "C 7", "F 7", "C 7", "G 7", "F 7", "C 7", "G 7",
                           Json_De({"analyse", Exemple.string()})["lines"][11]["chord"]}));

    // The start number moves the writing; the grid keeps its sharps.
    const auto k = Json_De({"write-progression", Exemple.string(), "Deux_Cinq_Un", "F# Maj", "5",
                            Chemin("debut.zic2"), "--start", "1"});
    EXPECT_EQ(
        k["written"].dump(),
        R"([{"line":1,"chord":"G# m","scale":"D Dorien"},{"line":2,"chord":"C#","scale":"G Mixolydien"},)"
        R"({"line":3,"chord":"F#","scale":"C Majeur"}])");
}

TEST_F(EditorCommands, WriteModalFromAGridLine) {
    const auto j = Json_De({"write-modal", Exemple.string(), "3", Chemin("modal.zic2"),
                            "D m7|C Dorien", "|C Ionien", "C 6|C Ionien"});
    EXPECT_EQ(j["written"].dump(), R"([{"line":3,"chord":"D m7","scale":"C Dorien"},)"
                                   R"({"line":4,"chord":"A m7","scale":"C Ionien"}])");
    const auto a = Json_De({"analyse", Chemin("modal.zic2")});
    EXPECT_EQ(a["lines"][2]["scale_notes"].dump(), R"(["c","d","d#","f","g","a","a#",""])");
}

// Usage errors exit 2: an unknown progression, a bad TONIC FAMILY, --bars out of 1 to 12 or
// reversed, --start where only write-progression takes it, a line outside 1 to 48, a modal
// argument without "|", or a wrong argument count. A missing input file exits 1.
TEST_F(EditorCommands, Refusals) {
    const std::string e = Exemple.string();
    const std::string out = Chemin("x.zic2");
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"progression", "Deux_Cinq_Trois", "C Maj"}, 2, "unknown progression"},
        {{"progression", "Anatole", "H Maj"}, 2, "TONIC FAMILY"},
        {{"progression", "Anatole", "C Dorien"}, 2, "TONIC FAMILY"},
        {{"progression", "Anatole", "C Maj", "--bars", "0-3"}, 2, "--bars"},
        {{"progression", "Anatole", "C Maj", "--bars", "5-2"}, 2, "--bars"},
        {{"progression", "Anatole", "C Maj", "--bars", "1-13"}, 2, "--bars"},
        {{"progression", "Anatole", "C Maj", "--start", "3"}, 2, "unknown option --start"},
        {{"write-progression", e, "Anatole", "C Maj", "0", out}, 2, "LINE"},
        {{"write-progression", e, "Anatole", "C Maj", "49", out}, 2, "LINE"},
        {{"write-progression", e, "Anatole", "C Maj", "3", out, "--start", "0"}, 2, "--start"},
        {{"write-progression", Chemin("absent.zic2"), "Anatole", "C Maj", "3", out},
         1,
         "No such file"},
        {{"write-modal", e, "3", out, "D m7 C Dorien"}, 2, "CHORD|SCALE"},
        {{"write-modal", e, "3", out}, 2, "expected 4 or 27 arguments"},
        {{"write-modal", e, "x", out, "C|C Ionien"}, 2, "LINE"},
    };
    for (const auto& c : cas)
        Verifier_Refus(c.args, c.code, c.erreur);
    // No refusal may leave the output file behind.
    EXPECT_FALSE(fs::exists(out));
}
