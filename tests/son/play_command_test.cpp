// `play` and `render --soundfont`: refusals with their messages and no file behind, then the
// program heard through a private PulseAudio server: chords at their times, Ctrl+C cutting the
// sound at once with status 130, and nothing after the end.
#include "../cli/cli_runner.h"

#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../support/serveur_pulse.h"
#include "io/grid_file.h"
#include "midi/lecteur.h"

using namespace quarnel_cli_test;
using quarnel::test::Serveur_Pulse;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int Hz = Serveur_Pulse::Frequence;

class PlayCommand : public Dossier_Commandes {
  protected:
    // A grid of one chord per position at tempo 120: one measure apart, 2.0 s.
    std::string Grille(const std::vector<std::string>& positions,
                       const std::string& nom = "grille.zic2") {
        quarnel::grid::Grille g;
        const char* accords[] = {"C", "A m", "D m", "G 7"};
        for (std::size_t j = 0; j < positions.size(); ++j) {
            g.Ecrire_Position(static_cast<int>(j), 1, positions[j]);
            g.Lignes[j].Accord = accords[j % 4];
        }
        g.Lignes[0].Tonalite = "C Maj";
        g.Reglages_Ecoute.Tempo = "120";
        const std::string chemin = Chemin(nom);
        EXPECT_TRUE(quarnel::io::Ecrire_Fichier_Grille(g, chemin).ok);
        return chemin;
    }
    std::string Quatre_Mesures() { return Grille({"1.1.1", "2.1.1", "3.1.1", "4.1.1"}); }
};

// The program started in the background, its pid known, so that the test can interrupt it.
struct Processus {
    pid_t pid = -1;
    int Attendre() const {
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    }
};

Processus Demarrer(const std::vector<std::string>& args) {
    Processus p;
    p.pid = ::fork();
    if (p.pid == 0) {
        std::vector<char*> argv{const_cast<char*>(QUARNEL_CLI)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        ::execv(QUARNEL_CLI, argv.data());
        ::_exit(127);
    }
    return p;
}

} // namespace

TEST_F(PlayCommand, RefusesWithAMessageAndLeavesNoWavBehind) {
    const std::string grille = Quatre_Mesures();
    const std::string pas_une_banque = grille; // a grid file, not a SoundFont
    const std::string wav = Chemin("sortie.wav");
    Verifier_Refus(std::vector<std::string>{"render", grille, wav, "--soundfont", pas_une_banque},
                   1, pas_une_banque);
    EXPECT_FALSE(fs::exists(wav));
    Verifier_Refus(std::vector<std::string>{"play", grille, "--soundfont", pas_une_banque}, 1,
                   pas_une_banque);
    // export-voicing sounds nothing: it takes no SoundFont.
    Verifier_Refus(std::vector<std::string>{"export-voicing", grille, Chemin("v.mid"),
                                            "--soundfont", pas_une_banque},
                   2, "--soundfont");

    // A wait no MIDI file can note: refused rather than a note that never stops.
    const std::string loin = Grille({"1.1.1", "999999.1.1"}, "loin.zic2");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export-voicing", loin, Chemin("v.mid")},
          std::vector<std::string>{"render", loin, wav}, std::vector<std::string>{"play", loin}})
        Verifier_Refus(args, 1, "trop éloignées");
    EXPECT_FALSE(fs::exists(Chemin("v.mid")));
    EXPECT_FALSE(fs::exists(wav));

    const auto j = Json_De({"render", grille, wav, "--soundfont",
                            quarnel::midi::SoundFont_Par_Defaut(), "--end", "2"});
    EXPECT_EQ(j["notes"], 6); // two chords of three notes
}

TEST_F(PlayCommand, WithoutAnAudioOutputExitsOneWithTheProgramsMessageAndNoAlsaNoise) {
    const Sortie s = Lancer_Shell("PULSE_SERVER=unix:" + Chemin("aucun-serveur") + " " +
                                  Ligne_Commande({"play", Quatre_Mesures()}));
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_NE(s.err.find("Aucune sortie audio"), std::string::npos) << s.err;
    EXPECT_EQ(s.err.find("ALSA"), std::string::npos) << s.err;
}

TEST_F(PlayCommand, SoundsTheChordsTwoSecondsApartAndNothingAfterTheEnd) {
    Serveur_Pulse pulse;
    ASSERT_TRUE(pulse.Pret()) << pulse.Erreur();
    const std::int64_t depart = pulse.Images_Lues();
    const Sortie s = Lancer({"play", Quatre_Mesures()});
    const auto fin = std::chrono::steady_clock::now();
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(json::parse(s.out)["interrupted"], false);
    ASSERT_TRUE(pulse.Attendre_Image(pulse.Image_A(fin) + Hz));
    int coupures = 0;
    const auto attaques = pulse.Attaques(depart, 1000, true, &coupures);
    RecordProperty("server_dropouts", coupures);
    ASSERT_EQ(attaques.size(), 4u);
    for (std::size_t k = 1; k < attaques.size(); ++k)
        EXPECT_NEAR(static_cast<double>(attaques[k] - attaques[k - 1]) / Hz, 2.0, 0.02) << k;
    // Returned once the last note had sounded, and nothing after.
    EXPECT_GT(pulse.Image_A(fin), pulse.Dernier_Son() - Hz / 10);
    EXPECT_LT(pulse.Crete(pulse.Image_A(fin + 100ms), pulse.Images_Lues()), 300);
}

TEST_F(PlayCommand, CtrlCCutsTheSoundAtOnceAndExitsWith130) {
    Serveur_Pulse pulse;
    ASSERT_TRUE(pulse.Pret()) << pulse.Erreur();
    const std::int64_t depart = pulse.Images_Lues();
    const Processus p = Demarrer({"play", Quatre_Mesures()});
    // Into the second chord once the first has sounded.
    const auto limite = std::chrono::steady_clock::now() + 10s;
    while (pulse.Attaques(depart).empty() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(2500ms);
    ::kill(p.pid, SIGINT);
    const auto interruption = std::chrono::steady_clock::now();
    EXPECT_EQ(p.Attendre(), 130);
    const std::int64_t image = pulse.Image_A(interruption);
    ASSERT_TRUE(pulse.Attendre_Image(image + Hz));
    EXPECT_EQ(pulse.Attaques(depart).size(), 2u);
    EXPECT_GT(pulse.Crete(image - Hz / 4, image), 500) << "it was sounding";
    EXPECT_LT(pulse.Crete(pulse.Image_A(interruption + 100ms), image + Hz), 300);
}
