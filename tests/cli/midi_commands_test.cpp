// The MIDI commands of the headless program: their answers, and their refusals, which leave no
// file behind. The files' contents are read back event for event by check_midi_files.py.
#include "cli_runner.h"

#include <filesystem>
#include <fstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

class MidiCommands : public Dossier_Commandes {};

} // namespace

TEST_F(MidiCommands, AnswersTheFileTracksAndEvents) {
    const std::string sortie = Chemin("piste.mid");
    // Chords of the example's nine lines: each a text and every octave of its notes, on and off.
    const auto j = Json_De({"export-layers", Exemple.string(), sortie, "--layers", "accords"});
    EXPECT_EQ(j["file"], sortie);
    EXPECT_EQ(j["tracks"], 2);
    EXPECT_TRUE(fs::exists(sortie));
    EXPECT_FALSE(fs::exists(Chemin("piste-mly.mid")));

    const auto v = Json_De({"export-voicing", Exemple.string(), Chemin("v.mid"), "--start", "2",
                            "--end", "3", "--tempo", "90"});
    // Conductor (2), track name, two chords of four notes on and off, the metronome's volume.
    EXPECT_EQ(v.dump(), R"({"file":")" + Chemin("v.mid") + R"(","tracks":3,"events":20})");

    // The bass line's track and the drums' follow the metronome's.
    const auto b = Json_De({"export-voicing", Exemple.string(), Chemin("b.mid"), "--bass",
                            "--drums", "--comping", "quarters", "--count-in", "1"});
    EXPECT_EQ(b["tracks"], 5);

    const auto q = Json_De({"quick-play", Exemple.string(), "1", Chemin("q.mid")});
    EXPECT_EQ(q["tracks"], 3);
}

TEST_F(MidiCommands, RefusalsLeaveNoFileBehind) {
    const std::string e = Exemple.string();
    const std::string s = Chemin("sortie.mid");
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string_view erreur;
    } cas[] = {
        {{"export-layers", e, s, "--layers", "accords,basses"}, 2, "unknown layer \"basses\""},
        {{"export-layers", e, s, "--layers", ""}, 2, "unknown layer"},
        {{"export-layers", e, s}, 2, "--layers LIST is required"},
        {{"export-layers", e, s, "--layers", "accords,alterations"}, 2, "need tonalites"},
        {{"export-voicing", e, s, "--tempo", "241"}, 2, "from 40 to 240"},
        {{"export-voicing", e, s, "--channel", "17"}, 2, "from 1 to 16"},
        {{"export-voicing", e, s, "--tessitura", "h"}, 2, "--tessitura"},
        {{"export-voicing", e, s, "--octave", "+2"}, 2, "--octave"},
        {{"export-voicing", e, s, "--filter", "sevenths"}, 2, "--filter"},
        {{"export-voicing", e, s, "--start", "5", "--end", "3"}, 2, "before"},
        {{"export-voicing", e, s, "--swing"}, 2, "unknown option --swing"},
        {{"export-voicing", e, s, "--comping", "swing"},
         2,
         "--comping: expected held, quarters, bass-chords, arpeggio or waltz, got \"swing\""},
        {{"export-voicing", e, s, "--comping", "waltz"},
         2,
         "--comping waltz needs a grid in 3/4, this one is in 4/4"},
        {{"export-voicing", e, s, "--count-in", "3"},
         2,
         "--count-in: expected a whole number from 0 to 2"},
        {{"render", e, s, "--count-in", "-1"},
         2,
         "--count-in: expected a whole number from 0 to 2"},
        {{"play", e, "--comping"}, 2, "--comping needs a value"},
        {{"play", e, "--output", "Synth absent"},
         1,
         "play: --output: no MIDI output named \"Synth absent\" here (quarnel-cli ports lists "
         "them)"},
        {{"play", e, "--output"}, 2, "--output needs a value"},
        {{"ports", "en trop"}, 2, ""},
        {{"export-voicing", e, s, "--start", "12"},
         1,
         "Il n'y a pas de N° de mesure à la position indiquée par le curseur 'Début'."},
        {{"export-voicing", Chemin("absent.zic2"), s}, 1, "absent.zic2"},
        {{"quick-play", e, "10", s}, 1, "needs both a chord and a scale"},
        {{"quick-play", e, "60", s}, 1, "48 lines"},
        {{"quick-play", e, "x", s}, 2, "LINE"},
        {{"quick-play", e, "1", s, "--channel", "0"}, 2, "from 1 to 16"},
    };
    for (const auto& c : cas) {
        Verifier_Refus(c.args, c.code, c.erreur);
        EXPECT_FALSE(fs::exists(s)) << Ligne_Commande(c.args);
    }
    EXPECT_TRUE(fs::is_empty(dossier_));
}

// Here the built-in synthesizer is listed where an audio output opens; ports where a sequencer
// runs. Whatever the machine, every name listed is one play --output takes.
TEST_F(MidiCommands, PortsListsTheOutputsPlayTakes) {
    const auto j = Json_De({"ports"});
    ASSERT_TRUE(j["outputs"].is_array());
    for (const auto& nom : j["outputs"])
        EXPECT_TRUE(nom.is_string() && !nom.get<std::string>().empty());
    if (!j["outputs"].empty()) {
        EXPECT_EQ(j["outputs"][0], "Synthétiseur interne");
    }
}

TEST_F(MidiCommands, LayersBeyondTheLastSlotAreRefused) {
    const std::string grille = Chemin("longue.zic2");
    std::ofstream f(grille, std::ios::binary);
    f << "DIVERS\r\n;4/4;\r\n;1;\r\n;1;\r\n;1;\r\n;1;\r\n;#;\r\n;0;\r\n;1;\r\n;120;\r\n;1;\r\n"
         ";24;\r\n;50;\r\n;100;\r\n;100;\r\n;0;\r\n;0;\r\n;0;\r\n;2;\r\n;100;\r\n;2;\r\n;0;\r\n"
         "TABLES1\r\n;1;1.1.1;C Maj;C;;\r\n;2;300.1.1;;F;;\r\nFILTRE_VOICEUR\r\nTABLES2\r\n"
         ";0;1;1.1.1;\r\n;1;1;300.1.1;\r\n";
    f.close();
    const Sortie r = Lancer({"export-layers", grille, Chemin("t.mid"), "--layers", "accords"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("La ligne 2 "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Chemin("t.mid")));
}

TEST_F(MidiCommands, RenderWritesAPlainWavOfTheVoicing) {
    const std::string sortie = Chemin("grille.wav");
    const auto j =
        Json_De({"render", Exemple.string(), sortie, "--start", "1", "--end", "2", "--preroll"});
    EXPECT_EQ(j["file"], sortie);
    EXPECT_EQ(j["notes"], 8); // two chords of four notes
    // At 120: the pre-roll (2 s), two measures less the 24 ticks before line 3 (3.969 s), then
    // one second of fading, in blocks of 64 frames.
    EXPECT_NEAR(j["seconds"].get<double>(), 6.969, 0.01);
    std::ifstream f(sortie, std::ios::binary);
    std::string entete(44, '\0');
    f.read(entete.data(), 44);
    EXPECT_EQ(entete.substr(0, 4), "RIFF");
    EXPECT_EQ(entete.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(entete.substr(20, 4), std::string("\x01\x00\x02\x00", 4)); // PCM, stereo
    EXPECT_EQ(entete.substr(24, 4), std::string("\x44\xAC\x00\x00", 4)); // 44100

    const Sortie r = Lancer({"render", Exemple.string(), Chemin("non.wav"), "--start", "12"});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(fs::exists(Chemin("non.wav")));
}
