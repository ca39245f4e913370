// The entry-dialog and substitution commands of the headless program.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarnel_cli_test;

// For a key the answer gives each degree's chord choices and a disabled flag per degree. For "Bb
// MinM" the tonic comes back as A#, and the third degree holds only "C# Néant" and is disabled. "D
// MinH" shows a dashes entry among the fifth degree's choices.
TEST(DialogCommands, ProposeChordsByDegreeAndByScale) {
    const json d = Json_De({"propose-chords", "Bb MinM"});
    ASSERT_EQ(d["degrees"].size(), 7u);
    EXPECT_EQ(d["degrees"][0].dump(), R"(["A# m","A# m9","A# m11"])");
    EXPECT_EQ(d["degrees"][2].dump(), R"(["C# Néant"])");
    EXPECT_EQ(d["disabled"].dump(), "[false,false,true,false,false,false,false]");

    const json h = Json_De({"propose-chords", "D MinH"});
    EXPECT_EQ(h["degrees"][4].dump(), R"(["A","A 7","------------------------","A b9","A 11"])");
    EXPECT_EQ(h["disabled"].dump(), "[false,false,false,false,false,false,false]");

    // With --scale (two words or the "=" form) the answer is one flat list. "C# HarmD" is answered
    // in flats ("Db"), and "C Lokrisch" gives an empty list rather than a refusal.
    EXPECT_EQ(Json_De({"propose-chords", "--scale", "E Pentatonique mineur"}).dump(),
              R"({"chords":["E m","E m7","G"]})");
    EXPECT_EQ(Json_De({"propose-chords", "--scale", "C# HarmD"}).dump(),
              R"({"chords":["Db","Db 7M","Db b9","Db 11"]})");
    EXPECT_EQ(Json_De({"propose-chords", "--scale=C Lokrisch"}).dump(), R"({"chords":[]})");
}

TEST(DialogCommands, SubstitutesAndTheirRefusals) {
    // "A# 7M" in F Maj is found as degree IV, with a single proposal.
    EXPECT_EQ(Json_De({"substitutes", "F Maj", "A# 7M"}).dump(),
              R"({"degree":"IV","proposals":[{"degree":"II m7","chord":"G m7"}]})");
    const json v = Json_De({"substitutes", "C Maj", "G 7"});
    EXPECT_EQ(v["proposals"][1].dump(), R"({"degree":"IIb 7","chord":"C# 7"})");
    EXPECT_EQ(v["proposals"].size(), 6u);

    // These refusals exit with status 1 and a JSON message: a key that is not Maj, a chord outside
    // the key, and an empty chord.
    struct Cas {
        std::vector<std::string> args;
        std::string message;
    } cas[] = {
        {{"substitutes", "A MinH", "E 7"},
         "L'application ne peut trouver une substitution à un accord que s'il appartient à une "
         "tonalité Majeur(Maj)."},
        {{"substitutes", "C Maj", "F# m7"},
         "L'accord n'appartient pas à la tonalité entrée. Il n'est pas possible de lui trouver "
         "un Accord de substitution"},
        {{"substitutes", "C Maj", ""}, "Il n'y a pas d'accord à substituer"},
    };
    for (const Cas& c : cas) {
        const Sortie s = Lancer_Shell(Ligne_Commande(c.args));
        // c.args[2] is the chord, printed to tell the cases apart.
        EXPECT_EQ(s.code, 1) << c.args[2];
        EXPECT_EQ(json::parse(s.out)["message"], c.message);
    }
}

// neighbours answers nine rows of seven chords, the first being the given key with its triads and
// the last an empty key with blanks. Other rows show only some columns, such as "F Maj" with three
// entries. current and neighbour are pairs of numbers; "D m" in C Maj gives [2,1].
TEST(DialogCommands, NeighbourTable) {
    const json t = Json_De({"neighbours", "C Maj", "D m"});
    ASSERT_EQ(t["rows"].size(), 9u);
    EXPECT_EQ(t["rows"][0].dump(),
              R"({"key":"C Maj","chords":["C","D m","E m","F","G","A m","B mb5"]})");
    EXPECT_EQ(t["rows"][3].dump(), R"({"key":"F Maj","chords":["","","E mb5","","G m","","A#"]})");
    EXPECT_EQ(t["rows"][8].dump(), R"({"key":"","chords":["","","","","","",""]})");
    EXPECT_EQ(t["current"].dump(), "[2,1]");
    EXPECT_EQ(t["neighbour"].dump(), "[2,2]");

    // Sizes in either form; the chord is found in the row of its size.
    for (const auto& tailles : {std::vector<std::string>{"--sizes", "1", "1", "1"},
                                std::vector<std::string>{"--sizes=1,1,1"}}) {
        std::vector<std::string> args = {"neighbours", "C Maj", "A m7"};
        args.insert(args.end(), tailles.begin(), tailles.end());
        const Sortie s = Lancer_Shell(Ligne_Commande(args));
        ASSERT_EQ(s.code, 0) << s.err;
        const json j = json::parse(s.out);
        EXPECT_EQ(j["rows"][1]["chords"][5], "F 7M");
        EXPECT_EQ(j["rows"][3]["chords"][0], "C 7");
        EXPECT_EQ(j["current"].dump(), "[6,1]");
    }

    // A MinM key whose family is off, and an empty key: built on C Maj.
    EXPECT_EQ(Json_De({"neighbours", "D MinM", "E m"})["rows"][0]["key"], "C Maj");
    // An empty key is built on C Maj like a MinM key.
    EXPECT_EQ(Json_De({"neighbours", "", "E m"})["current"].dump(), "[3,1]");
    // --families "0011" lets the MinM key stand as the first row; row 3 is then empty.
    const json m = Json_De({"neighbours", "D MinM", "E m", "--families", "0011"});
    EXPECT_EQ(m["rows"][0]["key"], "D MinM");
    EXPECT_EQ(m["rows"][3]["key"], "");
}

// Argument errors exit 2 with the quoted fragment in their message. --sizes refuses two values and
// the values 1 4 0, and --families refuses a two-character string while four characters pass
// above.
TEST(DialogCommands, Refusals) {
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"propose-chords", "C Dorien"}, 2, "unknown family"},
        {{"propose-chords", "H Maj"}, 2, "unknown tonic"},
        {{"substitutes", "C Maj"}, 2, "expected 2 arguments"},
        {{"neighbours", "C Maj", "D m", "--sizes", "1", "4", "0"}, 2, "--sizes"},
        {{"neighbours", "C Maj", "D m", "--sizes", "1", "1"}, 2, "--sizes"},
        {{"neighbours", "C Maj", "D m", "--families", "11"}, 2, "--families"},
        {{"neighbours", "C Foo", "D m"}, 2, "unknown family"},
    };
    for (const Cas& c : cas)
        Verifier_Refus(c.args, c.code, c.erreur);
    // A blank chord: the window does not open.
    const Sortie s = Lancer_Shell(Ligne_Commande({"neighbours", "C Maj", "  "}));
    // A blank chord is a refusal answered as JSON with status 1, unlike the argument errors above.
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(json::parse(s.out).contains("message"));
}
