// The headless program driven from outside, as a script would: arguments in, JSON out.
#include "cli_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

using namespace quarnel_cli_test;

namespace {

// Each case pairs an argument list with the whole JSON text the command must print. The key case
// alone checks all seven degree-chord kinds and the seven mode names of C MinH.
TEST(CliExamples, AnswerExactlyTheDocumentedJson) {
    struct Cas {
        std::vector<std::string_view> args;
        std::string_view attendu;
    } cas[] = {
        {{"chord", "D m7"},
         R"({"chord":"D m7","root":"D","suffix":"m7","valid":true,"size_class":"7","notes":["d","f","a","c"]})"},
        {{"name-chord", "c", "e", "g", "b"}, R"({"chord":"C 7M"})"},
        {{"scale", "C Pmin"},
         R"({"scale":"C Pmin","display_name":"C Pentatonique mineur","notes":["c","d#","f","g","a#","","",""]})"},
        {{"key", "C MinH"},
         R"({"key":"C MinH","tonic":"C","family":"MinH","long_name":"Mineur Harmonique",)"
         R"("notes":["c","d","d#","f","g","g#","b"],"degree_chords":{)"
         R"("3":["C m","D mb5","D# 5#","F m","G","G#","B mb5"],)"
         R"("3s":["C m","D mb5","D# 5#","F m","G sus4","G#","B mb5"],)"
         R"("6":["C mb6","D mb56","D# m5#6","F m6","G b6","G# 6","B mb5b6"],)"
         R"("7":["C m7M","D m7b5","D# 7M5#","F m7","G 7","G# 7M","B 7dim"],)"
         R"("7s":["C m7M","D m7b5","D# 7M5#","F m7","G 7sus4","G# 7M","B 7dim"],)"
         R"("9":["C m9","D mb5b9","D# 5#9","F m9","G b9","G# 9#","B mb5b9"],)"
         R"("11":["C m11","D mb511","D# 5#11","F m11#","G 11","G# 11#","B mb5b11"]},)"
         R"("mode_names":["Mode Non Usité","Mode Non Usité","Mode Non Usité","Mode Non Usité",)"
         R"("Mode Non Usité","Mode Non Usité","Mode Non Usité"]})"},
    };
    for (const auto& c : cas) {
        // The arguments are joined into one command line and run through the shell, so quoting of
        // values with spaces such as "D m7" is exercised as a script would see it.
        const std::string ligne = Ligne_Commande(c.args);
        const Sortie s = Lancer_Shell(ligne);
        // On a nonzero exit the message shows the command line and the error text, so the failing
        // case can be rerun by hand.
        EXPECT_EQ(s.code, 0) << ligne << "\n" << s.err;
        // Compared as parsed documents (key order kept), so the layout of the text is free.
        EXPECT_EQ(json::parse(s.out), json::parse(c.attendu)) << ligne;
        // The dumped texts are compared as well, so a failure shows both documents as one-line
        // JSON.
        EXPECT_EQ(json::parse(s.out).dump(), json::parse(c.attendu).dump()) << ligne;
    }
}

// The size class is the trailing number of the suffix: "m7" gives "7", "5#11#" gives "11", "mb5b9"
// gives "9". A triad such as "Bb" has empty suffix and size class and an empty fourth note. The
// root is echoed as written ("Bb", "Eb") while notes are spelled with sharps (a#, d#).
TEST(CliChord, AnswersRootSuffixSizeAndNotes) {
    struct Cas {
        std::string_view accord;
        std::string_view racine;
        std::string_view suffixe;
        std::string_view taille;
        std::array<std::string_view, 4> notes;
    } cas[] = {
        {"A m7", "A", "m7", "7", {"a", "c", "e", "g"}},
        {"Bb", "Bb", "", "", {"a#", "d", "f", ""}},
        {"C 9", "C", "9", "9", {"c", "e", "g", "d"}},
        {"C b11", "C", "b11", "11", {"c", "e", "g", "e"}},
        {"B 5#11#", "B", "5#11#", "11", {"b", "d#", "g", "f"}},
        {"F# 7sus4", "F#", "7sus4", "7", {"f#", "b", "c#", "e"}},
        {"Eb mb5b9", "Eb", "mb5b9", "9", {"d#", "f#", "a", "e"}},
        {"G# 5#9#", "G#", "5#9#", "9", {"g#", "c", "e", "b"}},
    };
    for (const auto& c : cas) {
        // Json_De runs the command and returns its parsed output, so each field is read by key
        // below.
        const json j = Json_De({"chord", c.accord});
        EXPECT_EQ(j["chord"], c.accord);
        EXPECT_EQ(j["root"], c.racine) << c.accord;
        EXPECT_EQ(j["suffix"], c.suffixe) << c.accord;
        EXPECT_EQ(j["valid"], true) << c.accord;
        EXPECT_EQ(j["size_class"], c.taille) << c.accord;
        // json(c.notes) turns the four-slot array into a JSON array, so a triad's empty fourth
        // slot must be present as "" and not dropped.
        EXPECT_EQ(j["notes"], json(c.notes)) << c.accord;
    }
}

// Three answers that are still not errors. An unknown suffix such as "13" keeps its size class but
// is invalid, with four empty notes.
TEST(CliChord, UnknownSuffixIsAnsweredAsInvalidWithoutNotes) {
    const json j = Json_De({"chord", "C 13"});
    EXPECT_EQ(j["valid"], false);
    EXPECT_EQ(j["size_class"], "13");
    EXPECT_EQ(j["notes"], json::parse(R"(["","","",""])"));

    // Spaces around the chord are trimmed before it is echoed, and a bare root is a valid triad
    // with empty suffix and size class.
    const json triade = Json_De({"chord", " C "});
    EXPECT_EQ(triade["chord"], "C");
    EXPECT_EQ(triade["suffix"], "");
    EXPECT_EQ(triade["valid"], true);
    EXPECT_EQ(triade["size_class"], "");
    EXPECT_EQ(triade["notes"], json::parse(R"(["c","e","g",""])"));

    // A byte that is not UTF-8 is echoed as a replacement character, never as broken JSON.
    const json brut = Json_De({"chord", "C m\xff"});
    // The single 0xFF byte becomes the three-byte replacement sequence after the "m", and the
    // suffix is then not recognised.
    EXPECT_EQ(brut["suffix"], "m\xEF\xBF\xBD");
    EXPECT_EQ(brut["valid"], false);

    // "6" has notes but is not a chord-column suffix.
    const json sixte = Json_De({"chord", "F 6"});
    // Validity and notes are decided separately: this suffix yields four notes yet is answered as
    // invalid.
    EXPECT_EQ(sixte["valid"], false);
    EXPECT_EQ(sixte["notes"], json::parse(R"(["f","a","c","d"])"));
}

// Notes may come in any order or case: "e g c" is named C, and "G B D F" is accepted in capitals.
// Input "bb" is answered with the sharp spelling "A#". A stack with no name ("c d e") answers ""
// with exit status 0, not a refusal.
TEST(CliNameChord, NamesStacksAndAnswersEmptyWhenNothingMatches) {
    struct Cas {
        std::vector<std::string_view> notes;
        std::string_view nom;
    } cas[] = {
        {{"e", "g", "c"}, "C"},        {{"c", "d#", "f#", "a"}, "C 7dim"}, {{"c", "d", "e"}, ""},
        {{"G", "B", "D", "F"}, "G 7"}, {{"bb", "d", "f"}, "A#"},
    };
    for (const auto& c : cas) {
        // Each note is quoted on its own and appended after a space, so the command receives one
        // argument per note.
        std::string ligne = Ligne_Commande({"name-chord"});
        for (const auto n : c.notes)
            ligne += " " + Citer(n);
        const Sortie s = Lancer_Shell(ligne);
        // ASSERT, not EXPECT: a failed run stops here because json::parse would throw on text that
        // is not JSON.
        ASSERT_EQ(s.code, 0) << ligne << "\n" << s.err;
        // The whole answer must be exactly one key, with nothing beside "chord".
        EXPECT_EQ(json::parse(s.out), json({{"chord", c.nom}})) << ligne;
    }
}

// --clef may stand before the command or after its argument, as two words or as "--clef=b". "b"
// respells sharps as flats in every answer, and "#" turns flat input such as "Db m7" back into
// sharps.
TEST(CliClef, FlatClefRespellsEveryAnswer) {
    EXPECT_EQ(Json_De({"--clef", "b", "chord", "C# m7"})["notes"],
              json::parse(R"(["db","e","ab","b"])"));
    EXPECT_EQ(Json_De({"chord", "C# m7", "--clef=b"})["notes"],
              json::parse(R"(["db","e","ab","b"])"));
    EXPECT_EQ(Json_De({"--clef", "#", "chord", "Db m7"})["notes"],
              json::parse(R"(["c#","e","g#","b"])"));
    // The flat clef also changes the names name-chord gives, not only note lists.
    EXPECT_EQ(Json_De({"--clef", "b", "name-chord", "c#", "f", "g#"})["chord"], "Db");
    EXPECT_EQ(Json_De({"--clef", "b", "name-chord", "d#", "f#", "a", "c"})["chord"], "Eb 7dim");

    const json cle = Json_De({"--clef", "b", "key", "C MinH"});
    EXPECT_EQ(cle["notes"], json::parse(R"(["c","d","eb","f","g","ab","b"])"));
    // Index 2 is the third degree; the degree chords of a key follow the clef too.
    EXPECT_EQ(cle["degree_chords"]["7"][2], "Eb 7M5#");
    EXPECT_EQ(cle["degree_chords"]["3"][5], "Ab");

    EXPECT_EQ(Json_De({"--clef", "b", "scale", "C Blues"})["notes"],
              json::parse(R"(["c","eb","f","gb","g","bb","",""])"));
}

// Per family the test checks the long name, the name of the second mode and the seventh chord on
// the fifth degree (index 4). For example, "D Maj" gives "A 7" there.
TEST(CliKey, EveryFamilyHasItsLongNameAndModeNames) {
    struct Cas {
        std::string_view cle;
        std::string_view long_name;
        std::string_view mode_2;
        std::string_view accord_7_5;
    } cas[] = {
        {"D Maj", "Majeur", "Dorien", "A 7"},
        {"A MinM", "Mineur Mélodique", "Dorien b2", "E 7"},
        {"Eb MajH", "Majeur Harmonique", "Mode Non Usité", "A# 7"},
        {"F# MinH", "Mineur Harmonique", "Mode Non Usité", "C# 7"},
    };
    for (const auto& c : cas) {
        const json j = Json_De({"key", c.cle});
        EXPECT_EQ(j["long_name"], c.long_name) << c.cle;
        EXPECT_EQ(j["mode_names"][1], c.mode_2) << c.cle;
        EXPECT_EQ(j["degree_chords"]["7"][4], c.accord_7_5) << c.cle;
        // These seven kinds are the keys of degree_chords, and each must hold one chord per
        // degree.
        for (const auto sorte : {"3", "3s", "6", "7", "7s", "9", "11"})
            EXPECT_EQ(j["degree_chords"][sorte].size(), 7u) << c.cle << " " << sorte;
    }
}

// Scale notes always come as eight slots: "C Dim" fills all eight, and a pentatonic fills five and
// pads with "". A scale may be named by its display name ("Pentatonique mineur") as well as by its
// short code.
TEST(CliScale, DisplayNamesAndEightNotes) {
    const json dim = Json_De({"scale", "C Dim"});
    EXPECT_EQ(dim["display_name"], "C Diminué");
    EXPECT_EQ(dim["notes"], json::parse(R"(["c","d","d#","f","f#","g#","a","b"])"));
    const json alter = Json_De({"scale", "E Alter"});
    EXPECT_EQ(alter["display_name"], "E Altéré");
    const json nommee = Json_De({"scale", "A Pentatonique mineur"});
    EXPECT_EQ(nommee["notes"], json::parse(R"(["a","c","d","e","g","","",""])"));
    // Known without notes: a valid answer with empty notes.
    EXPECT_EQ(Json_De({"scale", "C MinMeLy"})["notes"],
              json::parse(R"(["","","","","","","",""])"));
}

// mode takes two numbers and a tonic. The answer gives twelve note slots and one row of chords per
// note of the mode. "4 10" is a six-note Blues with four chords per row, and "4 6" gives eight
// rows.
TEST(CliMode, NotesAndOneRowOfChordsPerDegree) {
    const json blues = Json_De({"mode", "4", "10", "c"});
    EXPECT_EQ(blues["name"], "Blues");
    EXPECT_EQ(blues["notes"], json::parse(R"(["c","d#","f","f#","g","a#","","","","","",""])"));
    // ASSERT because the loop below walks the rows and would pass vacuously on an empty array.
    ASSERT_EQ(blues["chords"].size(), 6u);
    for (const auto& degre : blues["chords"])
        EXPECT_EQ(degre.size(), 4u);

    const json ionien = Json_De({"mode", "1", "0", "c"});
    EXPECT_EQ(ionien["name"], "Ionien");
    ASSERT_EQ(ionien["chords"].size(), 7u);
    // C Ionien's seventh chords degree by degree; within a row, [0] is the triad, [1] the seventh
    // and [2] the ninth, as the checks after the loop show.
    constexpr std::array<std::string_view, 7> septiemes = {"C 7M", "D m7", "E m7",  "F 7M",
                                                           "G 7",  "A m7", "B m7b5"};
    for (std::size_t d = 0; d < 7; ++d)
        EXPECT_EQ(ionien["chords"][d][1], septiemes[d]) << d;
    EXPECT_EQ(ionien["chords"][0][0], "C");
    EXPECT_EQ(ionien["chords"][0][2], "C 9");

    // The same two numbers on tonic a transpose the note list without changing its twelve-slot
    // shape.
    EXPECT_EQ(Json_De({"mode", "1", "0", "a"})["notes"],
              json::parse(R"(["a","b","c#","d","e","f#","g#","","","","",""])"));
    EXPECT_EQ(Json_De({"mode", "4", "6", "c"})["chords"].size(), 8u);

    // "1 5" on c under the flat clef spells eb, ab and bb, and the chords follow: the third row's
    // seventh is "Eb 7M".
    const json bemols = Json_De({"--clef", "b", "mode", "1", "5", "c"});
    EXPECT_EQ(bemols["notes"], json::parse(R"(["c","d","eb","f","g","ab","bb","","","","",""])"));
    EXPECT_EQ(bemols["chords"][2][1], "Eb 7M");
}

// Each list is a bad invocation that must exit with status 2, with the text "quarnel-cli" checked
// by Verifier_Refus. Cases cover no arguments, an unknown command, missing or extra arguments, an
// empty chord and root letters "H" and "Cb". name-chord refuses two or five notes while three and
// four pass. Key families are case-sensitive ("maj"). Mode numbers 0 and 5 first, 12 and -1
// second, and non-numeric or trailing characters are refused. A bad or missing --clef value and
// unknown options are refused too.
TEST(CliErrors, BadArgumentsExitTwoWithAMessage) {
    const std::vector<std::vector<std::string_view>> cas = {
        {},
        {"transmogrify"},
        {"chord"},
        {"chord", "D m7", "extra"},
        {"chord", ""},
        {"chord", "H m7"},
        {"chord", "Cb"},
        {"name-chord", "c", "e"},
        {"name-chord", "c", "e", "g", "b", "d"},
        {"name-chord", "c", "e", "x"},
        {"key", "C Foo"},
        {"key", "C maj"},
        {"key", "C"},
        {"key", "H Maj"},
        {"key"},
        {"scale", "C Foo"},
        {"scale", "H Maj"},
        {"scale", "C"},
        {"mode", "5", "0", "c"},
        {"mode", "0", "0", "c"},
        {"mode", "4", "12", "c"},
        {"mode", "1", "-1", "c"},
        {"mode", "1", "x", "c"},
        {"mode", "1", "2a", "c"},
        {"mode", "1", "0", "h"},
        {"mode", "1", "0"},
        {"--clef", "x", "chord", "C"},
        {"chord", "C", "--clef"},
        {"--frobnicate", "chord", "C"},
    };
    for (const auto& args : cas)
        Verifier_Refus(args, 2, "quarnel-cli");
}

// --help exits 0. Presence is checked only by substring, so "chord" would also be found inside
// "name-chord".
TEST(CliHelp, ListsEveryCommand) {
    const Sortie s = Lancer({"--help"});
    EXPECT_EQ(s.code, 0);
    for (const auto commande : {"chord", "key", "scale", "name-chord", "mode", "scales-for",
                                "origins", "--block", "--clef"})
        EXPECT_NE(s.out.find(commande), std::string::npos) << commande;
}

} // namespace
