// The player on the real audio driver, through a private PulseAudio server: thousands of opens,
// plays, stops and SoundFont changes at random moments while FluidSynth's audio thread renders,
// the output closing and opening again between them; and the same for MIDI out, where the
// player's own clock thread sends to a port. Built in the ordinary test build
// (AddressSanitizer) and alone in a ThreadSanitizer build of its own.
#include "midi/lecteur.h"
#include "midi/sortie_midi.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "../support/serveur_pulse.h"

using namespace quarnel::midi;
using quarnel::test::Serveur_Pulse;

namespace {

// Chords of 120 ms at 1000 quarter notes a minute: a file short enough to end, loop or be
// stopped anywhere within a few cycles.
std::vector<std::uint8_t> Fichier_Court(int accords) {
    std::vector<std::uint8_t> ev = {0x00, 0xFF, 0x51, 0x03, 0x00, 0xEA, 0x60}; // 60000 us
    for (int k = 0; k < accords; ++k)
        for (int n : {60 + k % 12, 64 + k % 12, 67 + k % 12}) {
            ev.insert(ev.end(), {0x00, 0x90, static_cast<std::uint8_t>(n), 100});
            ev.insert(ev.end(), {0x81, 0x00, 0x80, static_cast<std::uint8_t>(n), 0}); // 128 ticks
        }
    ev.insert(ev.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> o = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0x40};
    const auto n = ev.size();
    o.insert(o.end(), {'M', 'T', 'r', 'k', 0, 0, static_cast<std::uint8_t>(n >> 8),
                       static_cast<std::uint8_t>(n & 0xFF)});
    o.insert(o.end(), ev.begin(), ev.end());
    return o;
}

int Cycles() {
    const char* v = std::getenv("QUARNEL_STRESS_CYCLES");
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : 3000;
}

// Keeps, per channel, the notes a receiver would hold: a note-on holds, its note-off or an
// all-notes-off on the channel lets go.
class Port_Compteur final : public Port_Sortie {
  public:
    bool Envoyer(const std::uint8_t* o, std::size_t n) override {
        const std::lock_guard<std::mutex> garde(verrou_);
        ++messages_;
        const int canal = o[0] & 0x0F;
        const int type = o[0] & 0xF0;
        if (type == 0x90 && n == 3 && o[2] > 0) tenues_[canal][o[1]] = true;
        if ((type == 0x80 || (type == 0x90 && o[2] == 0)) && n == 3) tenues_[canal][o[1]] = false;
        if (type == 0xB0 && n == 3 && o[1] == 123) tenues_[canal].fill(false);
        return true;
    }
    std::string Nom() const override { return "Compteur"; }
    int Tenues() {
        const std::lock_guard<std::mutex> garde(verrou_);
        int n = 0;
        for (const auto& canal : tenues_)
            for (bool t : canal)
                n += t ? 1 : 0;
        return n;
    }
    long Messages() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return messages_;
    }

  private:
    std::mutex verrou_;
    std::array<std::array<bool, 128>, 16> tenues_{};
    long messages_ = 0;
};

} // namespace

TEST(LecteurSurPortMidi, ThousandsOfPlaysStopsTempoAndPortChangesLeaveNoNoteHanging) {
    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    auto a = std::make_shared<Port_Compteur>();
    auto b = std::make_shared<Port_Compteur>();
    lecteur.Fixer_Port(a);
    std::mt19937 hasard(20261214);
    const auto fichier = Fichier_Court(6);
    for (int cycle = 0, n = Cycles() / 2; cycle < n; ++cycle) {
        const unsigned tirage = hasard() % 100;
        if (tirage < 40) {
            lecteur.Fixer_Boucle(hasard() % 2 == 0);
            const auto r = lecteur.Jouer_Octets(fichier, "stress.mid");
            ASSERT_TRUE(r.ok) << r.erreur;
        } else if (tirage < 60) {
            lecteur.Arreter();
        } else if (tirage < 64) {
            lecteur.Fixer_Port(hasard() % 2 == 0 ? a : b);
        } else if (tirage < 80) {
            lecteur.Fixer_Tempo(40 + static_cast<int>(hasard() % 200));
        } else {
            (void)lecteur.Etat();
            (void)lecteur.Position();
            (void)lecteur.Tick();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 3000));
    }
    lecteur.Arreter();
    EXPECT_GT(a->Messages() + b->Messages(), 0);
    EXPECT_EQ(a->Tenues(), 0);
    EXPECT_EQ(b->Tenues(), 0);
}

TEST(LecteurSurSortieAudio, SurvivesThousandsOfPlaysStopsAndSoundFontChangesAtRandomMoments) {
    Serveur_Pulse pulse;
    ASSERT_TRUE(pulse.Pret()) << pulse.Erreur();
    const std::string systeme = SoundFont_Par_Defaut();
    ASSERT_FALSE(systeme.empty());
    // The same bank under two names: each change unloads one and loads the other.
    const std::string autre = "/usr/share/sounds/sf2/TimGM6mb.sf2" == systeme
                                  ? "/usr/share/sounds/sf2/default-GM.sf2"
                                  : "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // An idle delay of 20 ms: the output closes and opens again many times over the run.
    Lecteur_FluidSynth lecteur(systeme, Lecteur_FluidSynth::Sortie::Audio, {"pulseaudio"}, 0.02);
    std::mt19937 hasard(20261213);
    const auto fichier = Fichier_Court(6);
    int joues = 0, ouvertures_sortie = 0;
    bool ouverte = false;
    for (int cycle = 0, n = Cycles(); cycle < n; ++cycle) {
        const unsigned tirage = hasard() % 100;
        if (tirage < 40) {
            lecteur.Fixer_Boucle(hasard() % 2 == 0);
            const auto r = lecteur.Jouer_Octets(fichier, "stress.mid");
            ASSERT_TRUE(r.ok) << r.erreur;
            ++joues;
        } else if (tirage < 60) {
            lecteur.Arreter();
        } else if (tirage < 61) {
            lecteur.Fixer_SoundFont(hasard() % 2 == 0 ? systeme : autre);
        } else if (tirage < 62) {
            lecteur.Precharger(); // the background load, racing whatever comes next
        } else if (tirage < 64) {
            // Silence long enough for the output to close; the next play opens it again.
            lecteur.Arreter();
            for (int k = 0; k < 200 && lecteur.Sortie_Ouverte(); ++k) {
                lecteur.Entretenir();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else if (tirage < 80) {
            lecteur.Entretenir();
        } else {
            (void)lecteur.Etat();
            (void)lecteur.Position();
            lecteur.Fixer_Volume(static_cast<int>(hasard() % 101));
        }
        if (lecteur.Sortie_Ouverte() && !ouverte) ++ouvertures_sortie;
        ouverte = lecteur.Sortie_Ouverte();
        std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 3000));
    }
    EXPECT_GT(joues, 0);
    EXPECT_GT(ouvertures_sortie, Cycles() / 300)
        << "the output should have closed and opened again";
}
