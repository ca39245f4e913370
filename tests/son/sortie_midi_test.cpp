// MIDI out: the player hands its events to another instrument's port at their times.
#include "midi/sortie_midi.h"

#include "midi/lecteur.h"
#include "midi/ports.h"
#include "midi/sortie_rtmidi.h"

#include <RtMidi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace quarnel::midi;
using Horloge = std::chrono::steady_clock;

namespace {

// 384 ticks a quarter note at 120 bpm: a tick is 1.302 ms. Events on channels 1, 2 and 10, the
// last at 1.75 s.
struct Attendu {
    // Absolute tick from the start of the file; Fichier turns it into the gap since the previous
    // event.
    long tick;
    std::vector<std::uint8_t> octets;
};
// Built once and shared by Fichier and every check, so the bytes sent and the bytes expected
// always match; ticks must not decrease, since Fichier writes each gap as a difference.
const std::vector<Attendu>& Attendus() {
    static const std::vector<Attendu> a = {
        {0, {0xC0, 32}},           {0, {0x90, 60, 100}},    {192, {0x80, 60, 0}},
        {384, {0x91, 64, 90}},     {576, {0xB1, 7, 80}},    {768, {0x81, 64, 0}},
        {960, {0xE0, 0x00, 0x50}}, {1152, {0x99, 36, 110}}, {1344, {0x89, 36, 0}},
    };
    return a;
}

// Writes v in MIDI variable-length form, seven bits a byte, the high bit set on every byte but the
// last. Example: 192 gives 0x40 first, then v becomes 1 and 0x81 goes in front, so {0x81, 0x40}; 0
// gives {0x00}.
std::vector<std::uint8_t> Vlq(long v) {
    std::vector<std::uint8_t> o{static_cast<std::uint8_t>(v & 0x7F)};
    while ((v >>= 7) > 0)
        o.insert(o.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return o;
}

// Tempo meta event of 500000 µs a quarter note, the 120 bpm the tick length assumes.
std::vector<std::uint8_t> Fichier() {
    std::vector<std::uint8_t> piste = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    // The previous event's absolute tick, so each delta is the gap between neighbours.
    long avant = 0;
    for (const Attendu& a : Attendus()) {
        const auto d = Vlq(a.tick - avant);
        piste.insert(piste.end(), d.begin(), d.end());
        piste.insert(piste.end(), a.octets.begin(), a.octets.end());
        avant = a.tick;
    }
    piste.insert(piste.end(), {0x00, 0xFF, 0x2F, 0x00});
    // Format 0, one track, division 0x0180 (384 ticks a quarter note); the track length is written
    // in its lowest byte only, so the track must stay under 256 bytes (it is 54 now).
    std::vector<std::uint8_t> o = {
        'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0x01, 0x80, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(piste.size())};
    o.insert(o.end(), piste.begin(), piste.end());
    return o;
}

// Half a second a quarter note at 120 bpm, over 384 ticks; the last event, at tick 1344, comes at
// 1.75 s.
constexpr double Secondes_Tick = 0.5 / 384;

// Records what it receives and when. It can fail after a number of messages, or go away.
class Port_Enregistreur final : public Port_Sortie {
  public:
    struct Recu {
        Horloge::time_point quand;
        std::vector<std::uint8_t> octets;
    };

    // Once Echouer_Apres(n) is set and n messages are recorded, every later send is refused,
    // counted and left unrecorded. The lock matters because the player sends from its own thread
    // while the test reads.
    bool Envoyer(const std::uint8_t* octets, std::size_t taille) override {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (echoue_apres_ >= 0 && static_cast<long>(recus_.size()) >= echoue_apres_) {
            ++refus_;
            return false;
        }
        recus_.push_back({Horloge::now(), std::vector<std::uint8_t>(octets, octets + taille)});
        return true;
    }
    // Read without the lock: present_ is atomic, so the test can clear it while the player looks.
    bool Present() override { return present_; }
    std::string Nom() const override { return "Synth externe"; }

    // A copy taken under the lock, so the test can go through it while sends go on.
    std::vector<Recu> Recus() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return recus_;
    }
    int Refus() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return refus_;
    }
    // A negative n, the starting -1, means the port never fails.
    void Echouer_Apres(long n) { echoue_apres_ = n; }
    void Disparaitre() { present_ = false; }

  private:
    std::mutex verrou_;
    std::vector<Recu> recus_;
    int refus_ = 0;
    std::atomic<long> echoue_apres_{-1};
    std::atomic<bool> present_{true};
};

// Control change 123, all notes off, on a 0-based channel: channel 9 gives 0xB9, the drum channel
// 10.
const std::vector<std::uint8_t> Notes_Coupees(int canal) {
    return {static_cast<std::uint8_t>(0xB0 | canal), 123, 0};
}

// Polls as the windows do, a few times a second at most; false on a hang.
bool Attendre_Arret(Lecteur& lecteur, std::chrono::milliseconds limite) {
    // Checks the state every 20 ms until the player reports Arrete or the limit passes.
    const auto fin = Horloge::now() + limite;
    while (Horloge::now() < fin) {
        if (lecteur.Etat() == Etat_Lecteur::Arrete) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A sequencer as RtMidi's ALSA side reports it, every error through the one callback: a port of
// the list that vanishes as it is named, an opening that fails, sends that warn or fail.
struct Sequenceur_Factice {
    // Names by index, as getPortCount and getPortName hand them out; clearing it makes every port
    // leave the list.
    std::vector<std::string> ports;
    // Indices whose naming raises a WARNING and gives an empty name, as a port leaving mid-listing
    // would.
    std::set<unsigned int> disparus_au_nommage;
    std::optional<RtMidiError::Type> erreur_ouverture;
    std::optional<RtMidiError::Type> erreur_envoi;
    std::mutex verrou; // the player sends from its own thread
    // Every message the fake accepted, guarded by verrou.
    std::vector<std::vector<std::uint8_t>> envoyes;
};

// Stands in for RtMidi's backend; each fault goes through the base class's error() with the type
// the case chose, the path the real ALSA side takes.
class Api_Factice final : public MidiOutApi {
  public:
    explicit Api_Factice(std::shared_ptr<Sequenceur_Factice> s) : s_(std::move(s)) {}
    RtMidi::Api getCurrentApi() override { return RtMidi::LINUX_ALSA; }
    // connected_ is set only when no opening error is configured.
    void openPort(unsigned int, const std::string&) override {
        if (s_->erreur_ouverture)
            error(*s_->erreur_ouverture,
                  "MidiOutAlsa::openPort: ALSA error making port connection.");
        else
            connected_ = true;
    }
    void openVirtualPort(const std::string&) override {
        if (s_->erreur_ouverture)
            error(*s_->erreur_ouverture,
                  "MidiOutAlsa::openVirtualPort: ALSA error creating virtual port.");
    }
    void closePort() override { connected_ = false; }
    void setClientName(const std::string&) override {}
    void setPortName(const std::string&) override {}
    unsigned int getPortCount() override { return static_cast<unsigned int>(s_->ports.size()); }
    // Indices outside the list throw through at(); only indices in disparus_au_nommage warn.
    std::string getPortName(unsigned int i) override {
        if (s_->disparus_au_nommage.count(i) != 0) {
            error(RtMidiError::WARNING, "MidiOutAlsa::getPortName: error looking for port name!");
            return {};
        }
        return s_->ports.at(i);
    }
    // A send that errors returns before recording, so envoyes counts only delivered messages.
    void sendMessage(const unsigned char* octets, size_t taille) override {
        const std::lock_guard<std::mutex> garde(s_->verrou);
        if (s_->erreur_envoi) {
            error(*s_->erreur_envoi,
                  "MidiOutAlsa::sendMessage: error sending MIDI message to port.");
            return;
        }
        s_->envoyes.emplace_back(octets, octets + taille);
    }

  protected:
    void initialize(const std::string&) override {}

  private:
    std::shared_ptr<Sequenceur_Factice> s_;
};

// An RtMidiOut whose insides are the fake. RtMidi makes a real one first: JACK's, which needs no
// server to be built (ALSA's needs a sequencer, which containers lack).
class RtMidiOut_Factice final : public RtMidiOut {
  public:
    // The JACK backend built by the base constructor is deleted and its rtapi_ replaced, so every
    // later call reaches the fake.
    explicit RtMidiOut_Factice(std::shared_ptr<Sequenceur_Factice> s)
        : RtMidiOut(RtMidi::UNIX_JACK, "Quarnel test") {
        delete rtapi_;
        rtapi_ = new Api_Factice(std::move(s));
    }
};

// JACK's complaints are captured and dropped; if the JACK backend cannot be built the RtMidiError
// is swallowed and a null output returned, which callers turn into a skipped test.
std::unique_ptr<RtMidiOut> Sortie_Factice(std::shared_ptr<Sequenceur_Factice> s) {
    testing::internal::CaptureStderr(); // JACK says there is no server
    std::unique_ptr<RtMidiOut> sortie;
    try {
        sortie = std::make_unique<RtMidiOut_Factice>(std::move(s));
    } catch (const RtMidiError&) {
    }
    testing::internal::GetCapturedStderr();
    return sortie;
}

} // namespace

TEST(SortieMidi, EveryEventReachesThePortAtItsTimeAndTheFilesEndAddsNothing) {
    auto port = std::make_shared<Port_Enregistreur>();
    // No SoundFont and no audio output: another instrument sounds the events.
    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    // Set before playing, so every event of the file goes to the port.
    lecteur.Fixer_Port(port);
    const auto ouverture = lecteur.Jouer_Octets(Fichier(), "port.mid");
    ASSERT_TRUE(ouverture.ok) << ouverture.erreur;
    // Playing to a port opens no audio output.
    EXPECT_FALSE(lecteur.Sortie_Ouverte());
    // Five seconds, well past the file's end at 1.75 s.
    ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::seconds(5)));

    const auto recus = port->Recus();
    const auto& attendus = Attendus();
    // The file ends its own notes: no all-notes-off that would cut another player's.
    ASSERT_EQ(recus.size(), attendus.size());
    // Times are taken from the first event: the clock starts with it.
    const Horloge::time_point zero = recus.front().quand;
    // Expected time is tick times Secondes_Tick: the drum note at tick 1152 should arrive 1500 ms
    // after the first event, within 5 ms, about four ticks.
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(recus[i].octets, attendus[i].octets) << i;
        const double ms = std::chrono::duration<double, std::milli>(recus[i].quand - zero).count();
        EXPECT_NEAR(ms, static_cast<double>(attendus[i].tick) * Secondes_Tick * 1000, 5.0)
            << "event " << i;
    }
    // An empty message means no failure of the port was recorded.
    EXPECT_EQ(lecteur.Panne_Sortie(), "");
    // Nor does the Stop the windows press after the end.
    lecteur.Arreter();
    // The Stop after the end must send no all-notes-off either.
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
    // Each point is checked twice, once ending with a stop and once with a change of port.
    for (const auto& p : points)
        for (const bool par_arret : {true, false}) {
            auto port = std::make_shared<Port_Enregistreur>();
            // Memory output: time moves only as Rendre is called, so the cut comes at an exact
            // point. At 0.4 s the program change, note-on and note-off at tick 192 (0.25 s) are
            // out, the note at 0.5 s is not: 3 messages on channel 0; at 1.6 s all events to tick
            // 1152 (1.5 s), 8 messages on channels 0, 1 and 9.
            Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Memoire);
            lecteur.Fixer_Port(port);
            ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok);
            std::vector<std::int16_t> audio;
            // Half the sample count is compared with frames at Frequence, rendering 64 at a time
            // until p.secondes is reached.
            while (static_cast<double>(audio.size() / 2) <
                   Lecteur_FluidSynth::Frequence * p.secondes)
                lecteur.Rendre(64, audio);
            ASSERT_EQ(port->Recus().size(), p.envoyes) << p.secondes;
            if (par_arret)
                lecteur.Arreter();
            else
                lecteur.Fixer_Port(nullptr); // back to the built-in synthesizer
            const auto recus = port->Recus();
            // One all-notes-off per channel used so far, after what was sent, in ascending channel
            // order and none for unused channels.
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
    // Captureless lambdas convert to this plain function pointer.
    struct Cas {
        const char* nom;
        void (*panne)(Port_Enregistreur&);
    };
    const Cas cas[] = {
        {"fails", [](Port_Enregistreur& p) { p.Echouer_Apres(3); }},
        {"goes away", [](Port_Enregistreur& p) { p.Disparaitre(); }},
    };
    for (const Cas& c : cas) {
        // A fresh port and player for each case, so one fault cannot carry into the next.
        auto port = std::make_shared<Port_Enregistreur>();
        Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
        lecteur.Fixer_Port(port);
        ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok) << c.nom;
        // Mid-play: after the first note's end at 0.25 s.
        while (port->Recus().size() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Taken before the fault, so the measured delay covers the player noticing it.
        const auto arret = Horloge::now();
        c.panne(*port);
        // Long before the file's own end at 1.75 s.
        ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::milliseconds(600))) << c.nom;
        EXPECT_LT(Horloge::now() - arret, std::chrono::milliseconds(600)) << c.nom;
        // A refusing port and an absent one give the same words.
        EXPECT_EQ(lecteur.Panne_Sortie(),
                  "La sortie MIDI « Synth externe » a disparu : la lecture est arrêtée.")
            << c.nom;
        // Reading the message consumes it.
        EXPECT_EQ(lecteur.Panne_Sortie(), "") << c.nom; // said once
        // Nothing more reaches the port in the 100 ms after the stop.
        const std::size_t apres = port->Recus().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(port->Recus().size(), apres) << c.nom;
        lecteur.Arreter(); // returns: nothing hangs
        // A new Play on a port still gone is refused with the same words.
        if (std::string(c.nom) == "goes away") {
            // Only here is the port still absent, so a new play is refused.
            const auto encore = lecteur.Jouer_Octets(Fichier(), "port.mid");
            EXPECT_FALSE(encore.ok);
            EXPECT_EQ(encore.erreur, Message_Port_Perdu("Synth externe"));
        }
    }
}

TEST(SortieMidi, TheBuiltInSynthesizerOpensNoPortAndAMissingPortSaysSo) {
    // An empty name and the built-in synthesizer's name both mean no port and no error.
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
    // Skipped, not failed, where the machine has no sequencer device.
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq): no MIDI port can be made";
    const Ouverture_Port o = Ouvrir_Port_Sortie(std::string(Nom_Port_Virtuel));
    ASSERT_NE(o.port, nullptr) << o.erreur;
    // A second client of the sequencer that reads what the virtual port sends.
    RtMidiIn entree(RtMidi::LINUX_ALSA, "Quarnel test");
    int trouve = -1;
    // Matched by prefix; the last matching index wins.
    for (unsigned int i = 0; i < entree.getPortCount(); ++i)
        if (entree.getPortName(i).rfind("Quarnel:Quarnel", 0) == 0) trouve = static_cast<int>(i);
    ASSERT_GE(trouve, 0) << "the virtual port is not listed by the sequencer";
    // Connected before playing, so every message is queued for reading.
    entree.openPort(static_cast<unsigned int>(trouve));

    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    lecteur.Fixer_Port(o.port);
    ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok);
    ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::seconds(5)));
    std::vector<std::vector<unsigned char>> lus;
    std::vector<unsigned char> message;
    // Up to a second after the stop to drain the queue; getMessage empties the vector when nothing
    // is waiting, hence the short sleep.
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

// For an opening or a send, warnings leave the port up and each of the nine other types marks it
// failed; during listing nothing does.
TEST(SortieMidi, OnlyAnErrorOfTheOpenPortMarksItFailed) {
    using T = RtMidiError;
    const RtMidiError::Type erreurs[] = {
        T::UNSPECIFIED,  T::NO_DEVICES_FOUND,  T::INVALID_DEVICE,
        T::MEMORY_ERROR, T::INVALID_PARAMETER, T::INVALID_USE,
        T::DRIVER_ERROR, T::SYSTEM_ERROR,      T::THREAD_ERROR,
    };
    for (const Appel_RtMidi appel : {Appel_RtMidi::Ouverture, Appel_RtMidi::Envoi}) {
        EXPECT_FALSE(Erreur_Ferme_Port(T::WARNING, appel));
        EXPECT_FALSE(Erreur_Ferme_Port(T::DEBUG_WARNING, appel));
        for (const RtMidiError::Type e : erreurs)
            EXPECT_TRUE(Erreur_Ferme_Port(e, appel)) << e;
    }
    // While the ports are listed, whatever is said is about the list.
    for (const RtMidiError::Type e : erreurs)
        EXPECT_FALSE(Erreur_Ferme_Port(e, Appel_RtMidi::Liste)) << e;
    EXPECT_FALSE(Erreur_Ferme_Port(T::WARNING, Appel_RtMidi::Liste));
}

TEST(SortieMidi, APortOpensUnlessItsOwnOpeningFails) {
    // Index 1 in every case's list, after Synth A at index 0.
    const std::string synth = "Synth B 129:0";
    struct Cas {
        const char* quoi;
        std::string nom;
        std::set<unsigned int> disparus;
        std::optional<RtMidiError::Type> erreur_ouverture;
        bool ouvert;
    };
    const Cas cas[] = {
        {"another port vanishes while the list is read", synth, {0}, std::nullopt, true},
        {"the chosen port vanishes while the list is read", synth, {1}, std::nullopt, false},
        {"the connection fails", synth, {}, RtMidiError::DRIVER_ERROR, false},
        {"the virtual port, while another port vanishes",
         std::string(Nom_Port_Virtuel),
         {0},
         std::nullopt,
         true},
        {"the virtual port cannot be made",
         std::string(Nom_Port_Virtuel),
         {},
         RtMidiError::DRIVER_ERROR,
         false},
    };
    // A new fake for each case, since Ouvrir_Port_RtMidi takes the output.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        auto s = std::make_shared<Sequenceur_Factice>();
        s->ports = {"Synth A 128:0", synth};
        s->disparus_au_nommage = c.disparus;
        s->erreur_ouverture = c.erreur_ouverture;
        auto sortie = Sortie_Factice(s);
        // GTEST_SKIP returns from the whole test, so no later case runs either.
        if (!sortie) GTEST_SKIP() << "RtMidi is built without JACK here: no RtMidi output to fake";
        testing::internal::CaptureStderr();
        const Ouverture_Port o = Ouvrir_Port_RtMidi(std::move(sortie), c.nom);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.port != nullptr, c.ouvert);
        // A refused opening names the chosen port, whatever the cause.
        EXPECT_EQ(o.erreur, c.ouvert ? "" : Message_Port_Indisponible(c.nom));
    }
}

TEST(SortieMidi, WarningsOnAnOpenPortGoToTheLogAndOnlyItsFailureStopsIt) {
    auto s = std::make_shared<Sequenceur_Factice>();
    s->ports = {"Synth A 128:0", "Synth B 129:0"};
    auto sortie = Sortie_Factice(s);
    if (!sortie) GTEST_SKIP() << "RtMidi is built without JACK here: no RtMidi output to fake";
    const Ouverture_Port o = Ouvrir_Port_RtMidi(std::move(sortie), "Synth B 129:0");
    ASSERT_NE(o.port, nullptr) << o.erreur;
    const std::uint8_t note[] = {0x90, 60, 100};

    // Synth A goes while the list is read, at every look.
    s->disparus_au_nommage = {0};
    testing::internal::CaptureStderr();
    // Every look meets Synth A's warning, yet the expected log holds it once.
    EXPECT_TRUE(o.port->Present());
    EXPECT_TRUE(o.port->Present());
    EXPECT_TRUE(o.port->Envoyer(note, 3));
    // A message the sequencer could not take is lost, not the port.
    s->erreur_envoi = RtMidiError::WARNING;
    // The fake records nothing under a warning, yet Envoyer still reports success.
    EXPECT_TRUE(o.port->Envoyer(note, 3));
    EXPECT_TRUE(o.port->Present());
    s->erreur_envoi.reset();
    EXPECT_TRUE(o.port->Envoyer(note, 3));
    const std::string journal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(journal, "Quarnel, sortie MIDI « Synth B 129:0 » : MidiOutAlsa::getPortName: error "
                       "looking for port name!\n"
                       "Quarnel, sortie MIDI « Synth B 129:0 » : MidiOutAlsa::sendMessage: error "
                       "sending MIDI message to port.\n");
    // The sends before and after the warning; the warned one was lost.
    EXPECT_EQ(s->envoyes.size(), 2u);

    // The port's own failure stops it for good.
    s->erreur_envoi = RtMidiError::DRIVER_ERROR;
    EXPECT_FALSE(o.port->Envoyer(note, 3));
    s->erreur_envoi.reset();
    // The error is gone, but the port stays failed.
    EXPECT_FALSE(o.port->Envoyer(note, 3));
    EXPECT_FALSE(o.port->Present());
    // Nothing reached the sequencer once the port failed.
    EXPECT_EQ(s->envoyes.size(), 2u);

    // And a port that leaves the list is gone.
    auto s2 = std::make_shared<Sequenceur_Factice>();
    s2->ports = {"Synth B 129:0"};
    const Ouverture_Port o2 = Ouvrir_Port_RtMidi(Sortie_Factice(s2), "Synth B 129:0");
    ASSERT_NE(o2.port, nullptr);
    EXPECT_TRUE(o2.port->Present());
    // Emptying the list makes the next look find the port gone.
    s2->ports.clear();
    EXPECT_FALSE(o2.port->Present());
}

TEST(SortieMidi, APortOfTheListVanishingDuringPlaybackDoesNotStopIt) {
    auto s = std::make_shared<Sequenceur_Factice>();
    s->ports = {"Synth A 128:0", "Synth B 129:0"};
    auto sortie = Sortie_Factice(s);
    if (!sortie) GTEST_SKIP() << "RtMidi is built without JACK here: no RtMidi output to fake";
    const Ouverture_Port o = Ouvrir_Port_RtMidi(std::move(sortie), "Synth B 129:0");
    ASSERT_NE(o.port, nullptr) << o.erreur;
    // Every look the player takes at the port while it plays meets the warning.
    s->disparus_au_nommage = {0};
    // The warnings of every look during playback are captured and dropped.
    testing::internal::CaptureStderr();
    Lecteur_FluidSynth lecteur("", Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    lecteur.Fixer_Port(o.port);
    ASSERT_TRUE(lecteur.Jouer_Octets(Fichier(), "port.mid").ok);
    ASSERT_TRUE(Attendre_Arret(lecteur, std::chrono::seconds(5)));
    testing::internal::GetCapturedStderr();
    // Warnings about another port record no failure.
    EXPECT_EQ(lecteur.Panne_Sortie(), "");
    // envoyes is read under the lock sendMessage takes.
    const std::lock_guard<std::mutex> garde(s->verrou);
    ASSERT_EQ(s->envoyes.size(), Attendus().size());
    for (std::size_t i = 0; i < Attendus().size(); ++i)
        EXPECT_EQ(s->envoyes[i], Attendus()[i].octets) << i;
}
