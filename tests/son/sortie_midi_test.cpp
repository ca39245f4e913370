// MIDI out: the player hands its events to another instrument's port at their times.
#include "midi/sortie_midi.h"

#include "midi/lecteur.h"
#include "midi/ports.h"

#include <RtMidi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace quarnel::midi;
using Horloge = std::chrono::steady_clock;

namespace {

// 384 ticks a quarter note at 120 bpm: a tick is 1.302 ms. Events on channels 1, 2 and 10, the
// last at 1.75 s.
struct Attendu {
    long tick;
    std::vector<std::uint8_t> octets;
};
const std::vector<Attendu>& Attendus() {
    static const std::vector<Attendu> a = {
        {0, {0xC0, 32}},           {0, {0x90, 60, 100}},    {192, {0x80, 60, 0}},
        {384, {0x91, 64, 90}},     {576, {0xB1, 7, 80}},    {768, {0x81, 64, 0}},
        {960, {0xE0, 0x00, 0x50}}, {1152, {0x99, 36, 110}}, {1344, {0x89, 36, 0}},
    };
    return a;
}

std::vector<std::uint8_t> Vlq(long v) {
    std::vector<std::uint8_t> o{static_cast<std::uint8_t>(v & 0x7F)};
    while ((v >>= 7) > 0)
        o.insert(o.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return o;
}

std::vector<std::uint8_t> Fichier() {
    std::vector<std::uint8_t> piste = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    long avant = 0;
    for (const Attendu& a : Attendus()) {
        const auto d = Vlq(a.tick - avant);
        piste.insert(piste.end(), d.begin(), d.end());
        piste.insert(piste.end(), a.octets.begin(), a.octets.end());
        avant = a.tick;
    }
    piste.insert(piste.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> o = {
        'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0x01, 0x80, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(piste.size())};
    o.insert(o.end(), piste.begin(), piste.end());
    return o;
}

constexpr double Secondes_Tick = 0.5 / 384;

// Records what it receives and when. It can fail after a number of messages, or go away.
class Port_Enregistreur final : public Port_Sortie {
  public:
    struct Recu {
        Horloge::time_point quand;
        std::vector<std::uint8_t> octets;
    };

    bool Envoyer(const std::uint8_t* octets, std::size_t taille) override {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (echoue_apres_ >= 0 && static_cast<long>(recus_.size()) >= echoue_apres_) {
            ++refus_;
            return false;
        }
        recus_.push_back({Horloge::now(), std::vector<std::uint8_t>(octets, octets + taille)});
        return true;
    }
    bool Present() override { return present_; }
    std::string Nom() const override { return "Synth externe"; }

    std::vector<Recu> Recus() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return recus_;
    }
    int Refus() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return refus_;
    }
    void Echouer_Apres(long n) { echoue_apres_ = n; }
    void Disparaitre() { present_ = false; }

  private:
    std::mutex verrou_;
    std::vector<Recu> recus_;
    int refus_ = 0;
    std::atomic<long> echoue_apres_{-1};
    std::atomic<bool> present_{true};
};

const std::vector<std::uint8_t> Notes_Coupees(int canal) {
    return {static_cast<std::uint8_t>(0xB0 | canal), 123, 0};
}

// Polls as the windows do, a few times a second at most; false on a hang.
bool Attendre_Arret(Lecteur& lecteur, std::chrono::milliseconds limite) {
    const auto fin = Horloge::now() + limite;
    while (Horloge::now() < fin) {
        if (lecteur.Etat() == Etat_Lecteur::Arrete) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST(SortieMidi, EveryEventReachesThePortAtItsTimeAndTheFilesEndAddsNothing) {
    auto port = std::make_shared<Port_Enregistreur>();
    // No SoundFont and no audio output: another instrument sounds the events.
    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    lecteur.Fixer_Port(port);
    const auto ouverture = lecteur.Jouer_Octets(Fichier(), "port.mid");
    ASSERT_TRUE(ouverture.ok) << ouverture.erreur;
    EXPECT_FALSE(lecteur.Sortie_Ouverte());
    ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::seconds(5)));

    const auto recus = port->Recus();
    const auto& attendus = Attendus();
    // The file ends its own notes: no all-notes-off that would cut another player's.
    ASSERT_EQ(recus.size(), attendus.size());
    // Times are taken from the first event: the clock starts with it.
    const Horloge::time_point zero = recus.front().quand;
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(recus[i].octets, attendus[i].octets) << i;
        const double ms = std::chrono::duration<double, std::milli>(recus[i].quand - zero).count();
        EXPECT_NEAR(ms, static_cast<double>(attendus[i].tick) * Secondes_Tick * 1000, 5.0)
            << "event " << i;
    }
    EXPECT_EQ(lecteur.Panne_Sortie(), "");
    // Nor does the Stop the windows press after the end.
    lecteur.Arreter();
    EXPECT_EQ(port->Recus().size(), attendus.size());
}

TEST(SortieMidi, StopAndAChangeOfOutputSilenceEveryChannelSentSoFarAndNoOther) {
    // Rendered by hand to a point: at 0.4 s channel 1 only has been sent; at 1.6 s channels 1, 2
    // and 10 (the drum note at 1.5 s).
    const struct {
        double secondes;
        std::size_t envoyes;
        std::vector<int> canaux;
    } points[] = {{0.4, 3, {0}}, {1.6, 8, {0, 1, 9}}};
    for (const auto& p : points)
        for (const bool par_arret : {true, false}) {
            auto port = std::make_shared<Port_Enregistreur>();
            Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Memoire);
            lecteur.Fixer_Port(port);
            ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok);
            std::vector<std::int16_t> audio;
            while (static_cast<double>(audio.size() / 2) <
                   Lecteur_FluidSynth::Frequence * p.secondes)
                lecteur.Rendre(64, audio);
            ASSERT_EQ(port->Recus().size(), p.envoyes) << p.secondes;
            if (par_arret)
                lecteur.Arreter();
            else
                lecteur.Fixer_Port(nullptr); // back to the built-in synthesizer
            const auto recus = port->Recus();
            ASSERT_EQ(recus.size(), p.envoyes + p.canaux.size()) << p.secondes << par_arret;
            for (std::size_t k = 0; k < p.canaux.size(); ++k)
                EXPECT_EQ(recus[p.envoyes + k].octets, Notes_Coupees(p.canaux[k]))
                    << p.secondes << par_arret;
            EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Arrete);
            // Nothing more goes out afterwards.
            lecteur.Rendre(Lecteur_FluidSynth::Frequence, audio);
            EXPECT_EQ(port->Recus().size(), recus.size());
        }
}

TEST(SortieMidi, APortThatFailsOrGoesAwayStopsPlaybackWithAMessageOnce) {
    struct Cas {
        const char* nom;
        void (*panne)(Port_Enregistreur&);
    };
    const Cas cas[] = {
        {"fails", [](Port_Enregistreur& p) { p.Echouer_Apres(3); }},
        {"goes away", [](Port_Enregistreur& p) { p.Disparaitre(); }},
    };
    for (const Cas& c : cas) {
        auto port = std::make_shared<Port_Enregistreur>();
        Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
        lecteur.Fixer_Port(port);
        ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok) << c.nom;
        // Mid-play: after the first note's end at 0.25 s.
        while (port->Recus().size() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto arret = Horloge::now();
        c.panne(*port);
        // Long before the file's own end at 1.75 s.
        ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::milliseconds(600))) << c.nom;
        EXPECT_LT(Horloge::now() - arret, std::chrono::milliseconds(600)) << c.nom;
        EXPECT_EQ(lecteur.Panne_Sortie(),
                  "La sortie MIDI « Synth externe » a disparu : la lecture est arrêtée.")
            << c.nom;
        EXPECT_EQ(lecteur.Panne_Sortie(), "") << c.nom; // said once
        const std::size_t apres = port->Recus().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(port->Recus().size(), apres) << c.nom;
        lecteur.Arreter(); // returns: nothing hangs
        // A new Play on a port still gone is refused with the same words.
        if (std::string(c.nom) == "goes away") {
            const auto encore = lecteur.Jouer_Octets(Fichier(), "port.mid");
            EXPECT_FALSE(encore.ok);
            EXPECT_EQ(encore.erreur, Message_Port_Perdu("Synth externe"));
        }
    }
}

TEST(SortieMidi, TheBuiltInSynthesizerOpensNoPortAndAMissingPortSaysSo) {
    for (const char* nom : {"", "Synthétiseur interne"}) {
        const Ouverture_Port o = Ouvrir_Port_Sortie(nom);
        EXPECT_EQ(o.port, nullptr);
        EXPECT_EQ(o.erreur, "");
    }
    const Ouverture_Port absent = Ouvrir_Port_Sortie("Pas de tel port:0 200:0");
    EXPECT_EQ(absent.port, nullptr);
    EXPECT_EQ(absent.erreur, "La sortie MIDI « Pas de tel port:0 200:0 » n'est pas disponible : "
                             "le synthétiseur interne la remplace.");
}

// The real thing where the machine has a sequencer: our virtual port, read by a second client.
TEST(SortieMidi, TheVirtualPortIsHeardByAnotherClient) {
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq): no MIDI port can be made";
    const Ouverture_Port o = Ouvrir_Port_Sortie(std::string(Nom_Port_Virtuel));
    ASSERT_NE(o.port, nullptr) << o.erreur;
    RtMidiIn entree(RtMidi::LINUX_ALSA, "Quarnel test");
    int trouve = -1;
    for (unsigned int i = 0; i < entree.getPortCount(); ++i)
        if (entree.getPortName(i).rfind("Quarnel:Quarnel", 0) == 0) trouve = static_cast<int>(i);
    ASSERT_GE(trouve, 0) << "the virtual port is not listed by the sequencer";
    entree.openPort(static_cast<unsigned int>(trouve));

    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    lecteur.Fixer_Port(o.port);
    ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok);
    ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::seconds(5)));
    std::vector<std::vector<unsigned char>> lus;
    std::vector<unsigned char> message;
    const auto fin = Horloge::now() + std::chrono::seconds(1);
    while (lus.size() < Attendus().size() && Horloge::now() < fin) {
        entree.getMessage(&message);
        if (message.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            lus.push_back(message);
    }
    ASSERT_EQ(lus.size(), Attendus().size());
    for (std::size_t i = 0; i < Attendus().size(); ++i)
        EXPECT_EQ(std::vector<std::uint8_t>(lus[i].begin(), lus[i].end()), Attendus()[i].octets)
            << i;
}
