// The player heard through a private PulseAudio server and its recording: chords at their times,
// silence soon after Stop, nothing after the end, and no audio stream left open once idle.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "../support/serveur_pulse.h"
#include "analysis/analyse.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"

using namespace quarnel::midi;
using quarnel::test::Serveur_Pulse;
using namespace std::chrono_literals;

namespace {

constexpr int Hz = Serveur_Pulse::Frequence;

// Four measures of 4/4 at tempo 120, one chord a measure: chords 2.0 s apart.
std::vector<std::uint8_t> Quatre_Mesures() {
    quarnel::grid::Grille g;
    const char* accords[] = {"C", "A m", "D m", "G 7"};
    for (int j = 0; j < 4; ++j) {
        g.Ecrire_Position(j, 1, std::to_string(j + 1) + ".1.1");
        g.Lignes[static_cast<std::size_t>(j)].Accord = accords[j];
    }
    g.Lignes[0].Tonalite = "C Maj";
    quarnel::analysis::Analyser_Tout(g);
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
    b.Tempo = 120;
    const std::string o = Fichier_Voicing(b).bytes();
    return {o.begin(), o.end()};
}

double Temps_Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Plays until the player says it stopped, polling as the bar does, with the output kept.
void Jouer_Jusqu_A_La_Fin(Lecteur_FluidSynth& lecteur, std::chrono::seconds limite) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (lecteur.Etat() == Etat_Lecteur::Lecture && std::chrono::steady_clock::now() < fin) {
        lecteur.Entretenir();
        std::this_thread::sleep_for(10ms);
    }
}

class LecteurPulse : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(pulse_.Pret()) << pulse_.Erreur(); }
    Serveur_Pulse pulse_;
};

} // namespace

TEST_F(LecteurPulse, ChordsSoundTwoSecondsApartAndNothingArrivesAfterTheEnd) {
    Lecteur_FluidSynth lecteur(SoundFont_Par_Defaut());
    const std::int64_t depart = pulse_.Images_Lues();
    const auto r = lecteur.Jouer_Octets(Quatre_Mesures(), "grille.mid");
    ASSERT_TRUE(r.ok) << r.erreur;
    EXPECT_EQ(pulse_.Flux_Ouverts(), 1);
    Jouer_Jusqu_A_La_Fin(lecteur, 15s);
    const auto fin_jeu = std::chrono::steady_clock::now();
    // Long enough for the release of the last chord and anything stray to arrive.
    ASSERT_TRUE(pulse_.Attendre_Image(pulse_.Image_A(fin_jeu) + 2 * Hz));
    int coupures = 0;
    const auto attaques = pulse_.Attaques(depart, 1000, true, &coupures);
    RecordProperty("server_dropouts", coupures);
    ASSERT_EQ(attaques.size(), 4u) << "onsets heard: " << attaques.size();
    for (std::size_t k = 1; k < attaques.size(); ++k)
        EXPECT_NEAR(static_cast<double>(attaques[k] - attaques[k - 1]) / Hz, 2.0, 0.02) << k;
    // The last chord lasts 3048 ticks (3.97 s); its release dies within a second after that, and
    // the player said "stopped" at its end.
    const auto brutes = pulse_.Attaques(depart);
    const std::int64_t dernier = pulse_.Dernier_Son();
    EXPECT_LT(static_cast<double>(dernier - brutes.back()) / Hz, 3.97 + 1.0);
    EXPECT_LT(pulse_.Image_A(fin_jeu) - brutes.back(), static_cast<std::int64_t>(4.2 * Hz));
}

TEST_F(LecteurPulse, StopLeavesSilenceWithinAHundredMilliseconds) {
    Lecteur_FluidSynth lecteur(SoundFont_Par_Defaut());
    const std::int64_t depart = pulse_.Images_Lues();
    ASSERT_TRUE(lecteur.Jouer_Octets(Quatre_Mesures(), "grille.mid").ok);
    std::this_thread::sleep_for(2500ms); // into the second chord
    lecteur.Arreter();
    const auto arret = std::chrono::steady_clock::now();
    const std::int64_t image_arret = pulse_.Image_A(arret);
    ASSERT_TRUE(pulse_.Attendre_Image(image_arret + Hz));
    ASSERT_EQ(pulse_.Attaques(depart).size(), 2u);
    // Frames the sink wrote 100 ms after the Stop (its own block of a few ms included) and later
    // are silent.
    EXPECT_LT(pulse_.Crete(pulse_.Image_A(arret + 100ms), image_arret + Hz), 300);
    EXPECT_GT(pulse_.Crete(image_arret - Hz / 4, image_arret), 500) << "it was sounding";
}

TEST_F(LecteurPulse, TheOutputClosesOnceIdleAndTheProcessThenUsesNoCpu) {
    Lecteur_FluidSynth lecteur(SoundFont_Par_Defaut());
    // A file of one short chord: quick play's length.
    auto octets = Quatre_Mesures();
    ASSERT_TRUE(lecteur.Jouer_Octets(octets, "grille.mid").ok);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(pulse_.Flux_Ouverts(), 1);
    lecteur.Arreter();
    const auto limite = std::chrono::steady_clock::now() + 5s;
    while (lecteur.Sortie_Ouverte() && std::chrono::steady_clock::now() < limite) {
        lecteur.Entretenir();
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(lecteur.Sortie_Ouverte());
    EXPECT_EQ(pulse_.Flux_Ouverts(), 0);
    const double avant = Temps_Cpu();
    std::this_thread::sleep_for(2s);
    // Only the recorder's reads remain: an audio thread rendering silence costs a fifth of a core.
    EXPECT_LT(Temps_Cpu() - avant, 0.1);

    // And the next sound opens it again.
    ASSERT_TRUE(lecteur.Jouer_Octets(octets, "grille.mid").ok);
    EXPECT_TRUE(lecteur.Sortie_Ouverte());
    EXPECT_EQ(pulse_.Flux_Ouverts(), 1);
}
