#include "midi/lecteur.h"

#include "analysis/analyse.h"
#include "midi/ecoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using namespace quarnel::midi;
namespace fs = std::filesystem;

namespace {

// A two-track file at 384 ticks per quarter note and 120 bpm: the chord c e g starts after a
// pre-roll of 1536 ticks (2 s) and lasts 744 ticks. `fin_tardive`: the track ends 192 ticks after
// its last note, as files of other programs may.
std::vector<std::uint8_t> Fichier_Accord(bool fin_tardive = false) {
    std::vector<std::uint8_t> o = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0x80};
    const auto piste = [&o](std::vector<std::uint8_t> ev) {
        o.insert(o.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(ev.size())});
        o.insert(o.end(), ev.begin(), ev.end());
    };
    piste({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo 500000
           0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> accord = {0x8C, 0x00, 0x90, 60,  100, // delta 1536
                                        0x00, 0x90, 64,   100, 0x00, 0x90, 67, 100,
                                        0x85, 0x68, 0x80, 60,  100, // delta 744
                                        0x00, 0x80, 64,   100, 0x00, 0x80, 67, 100};
    if (fin_tardive)
        accord.insert(accord.end(), {0x81, 0x40, 0xFF, 0x2F, 0x00}); // delta 192
    else
        accord.insert(accord.end(), {0x00, 0xFF, 0x2F, 0x00});
    piste(accord);
    return o;
}

class LecteurMidi : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("quarnel-lecteur-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
        chemin_ = (dossier_ / "voicing.mid").string();
        const auto o = Fichier_Accord();
        std::ofstream(chemin_, std::ios::binary)
            .write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
        soundfont_ = SoundFont_Par_Defaut();
        ASSERT_FALSE(soundfont_.empty()) << "no General MIDI SoundFont installed";
    }
    void TearDown() override { fs::remove_all(dossier_); }

    fs::path dossier_;
    std::string chemin_;
    std::string soundfont_;
};

int Crete(const std::vector<std::int16_t>& s, std::size_t de, std::size_t a) {
    int m = 0;
    for (std::size_t i = de; i < std::min(a, s.size()); ++i)
        m = std::max(m, std::abs(int{s[i]}));
    return m;
}

} // namespace

TEST(EnteteMidi, ReadsDivisionTempoAndLastTickAndRefusesWhatIsNotAMidiFile) {
    const auto e = Lire_Entete_Midi(Fichier_Accord());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->division, 384);
    EXPECT_EQ(e->tempo_initial, 500000);
    EXPECT_EQ(e->dernier_tick, 1536 + 744);

    auto tronque = Fichier_Accord();
    tronque.resize(tronque.size() - 5);
    for (const auto& faux :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(40, 'x'), tronque})
        EXPECT_FALSE(Lire_Entete_Midi(faux));
}

TEST(EnteteMidi, PositionTexts) {
    const std::pair<double, const char*> cas[] = {
        {0, "00:00"}, {59.99, "00:59"}, {60, "01:00"}, {754.5, "12:34"}, {-3, "00:00"}};
    for (const auto& [s, texte] : cas)
        EXPECT_EQ(Texte_Position(s), texte) << s;
}

TEST_F(LecteurMidi, OfflineRenderSoundsTheChordAfterThePreRollAndIsSilentBefore) {
    const Rendu_Audio r = Rendre_Fichier_Midi(chemin_, soundfont_, 100);
    ASSERT_TRUE(r.ok) << r.erreur;
    const auto premier = std::find_if(r.evenements.begin(), r.evenements.end(),
                                      [](const auto& e) { return e.type == 0x90; });
    ASSERT_NE(premier, r.evenements.end());
    // 1536 ticks at 120 bpm and 384 ticks per quarter note: 2.0 s, within one audio block.
    EXPECT_NEAR(static_cast<double>(premier->trame), 2.0 * Lecteur_FluidSynth::Frequence, 64);
    const auto note_ons = std::count_if(r.evenements.begin(), r.evenements.end(),
                                        [](const auto& e) { return e.type == 0x90; });
    EXPECT_EQ(note_ons, 3);

    const std::size_t deux_secondes = 2 * 2 * Lecteur_FluidSynth::Frequence; // stereo samples
    EXPECT_LT(Crete(r.echantillons, 0, deux_secondes - 2 * 64), 16);         // dither at most
    EXPECT_GT(Crete(r.echantillons, deux_secondes, deux_secondes + 2 * 22050), 1000);
    // The render stops at the file's end plus one second of release, not FluidSynth's late "done".
    const double duree =
        static_cast<double>(r.echantillons.size()) / 2 / Lecteur_FluidSynth::Frequence;
    EXPECT_NEAR(duree, (1536 + 744) / 384.0 * 0.5 + 1.0, 0.05);
}

TEST_F(LecteurMidi, LoopingPlaysTheNotesAgainAndStopEndsIt) {
    Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
    lecteur.Fixer_Boucle(true);
    ASSERT_TRUE(lecteur.Ouvrir_Et_Jouer(chemin_).ok);
    std::vector<std::int16_t> audio;
    // Two passes of 2.97 s each, and a little more.
    for (int k = 0; k < 2 * 44100 * 3 / 64 + 200; ++k)
        lecteur.Rendre(64, audio);
    EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Lecture);
    const auto& ev = lecteur.Evenements();
    EXPECT_EQ(std::count_if(ev.begin(), ev.end(),
                            [](const auto& e) { return e.type == 0x90 && e.note == 60; }),
              2);
    lecteur.Arreter();
    EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Arrete);
    EXPECT_EQ(lecteur.Position(), "00:00");
}

TEST_F(LecteurMidi, ThePlayStateEndsAtTheLastEventAndThePositionFollowsTheFile) {
    Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
    ASSERT_TRUE(lecteur.Ouvrir_Et_Jouer(chemin_).ok);
    std::vector<std::int16_t> audio;
    for (int k = 0; k < 44100 * 21 / 10 / 64; ++k) // 2.1 s
        lecteur.Rendre(64, audio);
    EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Lecture);
    EXPECT_EQ(lecteur.Position(), "00:02");
    int blocs = 0;
    while (lecteur.Etat() == Etat_Lecteur::Lecture && blocs < 44100 * 10 / 64) {
        lecteur.Rendre(64, audio);
        ++blocs;
    }
    // The last event is at 2.97 s: stopped within a block of it, long before FluidSynth's "done".
    const double fin = static_cast<double>(audio.size()) / 2 / Lecteur_FluidSynth::Frequence;
    EXPECT_NEAR(fin, 2.97, 0.01);
}

TEST_F(LecteurMidi, ATempoChangedWhilePlayingMovesTheNextChordAtOnce) {
    // The chord is at tick 1536, 2 s at the file's 120 bpm; the tempo changes at 1 s.
    for (const int bpm : {60, 240}) {
        Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
        ASSERT_TRUE(lecteur.Ouvrir_Et_Jouer(chemin_).ok);
        std::vector<std::int16_t> audio;
        while (audio.size() / 2 < Lecteur_FluidSynth::Frequence)
            lecteur.Rendre(64, audio);
        const long tick = lecteur.Tick();
        EXPECT_NEAR(tick, 768, 3) << bpm;
        const double changement =
            static_cast<double>(audio.size() / 2) / Lecteur_FluidSynth::Frequence;
        lecteur.Fixer_Tempo(bpm);
        const auto premier = [&] {
            const auto& ev = lecteur.Evenements();
            return std::find_if(ev.begin(), ev.end(), [](const auto& e) { return e.type == 0x90; });
        };
        while (premier() == lecteur.Evenements().end() && audio.size() / 2 < 44100u * 6)
            lecteur.Rendre(64, audio);
        ASSERT_NE(premier(), lecteur.Evenements().end()) << bpm;
        // The ticks left, at the new tempo: 3 s at 60 bpm, 1.5 s at 240.
        const double attendu = changement + (1536.0 - static_cast<double>(tick)) / 384 * 60 / bpm;
        EXPECT_NEAR(static_cast<double>(premier()->trame) / Lecteur_FluidSynth::Frequence, attendu,
                    2 * 64.0 / Lecteur_FluidSynth::Frequence)
            << bpm;
        // The position counts the second played at 120, then the time at the new tempo.
        EXPECT_EQ(lecteur.Position(), bpm == 60 ? "00:03" : "00:01") << bpm;
    }
}

TEST_F(LecteurMidi, WithoutAnAudioOutputPlaybackDoesNotStartAndSaysWhy) {
    Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Audio, {"aucun-pilote"});
    const auto ouverture = lecteur.Ouvrir_Et_Jouer(chemin_);
    EXPECT_FALSE(ouverture.ok);
    EXPECT_TRUE(ouverture.sans_sortie_audio);
    EXPECT_EQ(ouverture.erreur, Message_Pas_De_Sortie_Audio);
    EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Arrete);
}

TEST_F(LecteurMidi, AFileThatIsNotMidiIsRefusedBeforeAnySoundIsLoaded) {
    std::ofstream(chemin_, std::ios::trunc) << "pas du MIDI";
    Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
    EXPECT_FALSE(lecteur.Ouvrir_Et_Jouer(chemin_).ok);
    EXPECT_FALSE(Rendre_Fichier_Midi((dossier_ / "absent.mid").string(), soundfont_, 50).ok);
}

TEST(Wav, HeaderIsPlainPcmStereoSixteenBit) {
    const std::string o = Octets_Wav({1, -1, 256, -256});
    ASSERT_EQ(o.size(), 44u + 8u);
    EXPECT_EQ(o.substr(0, 4), "RIFF");
    EXPECT_EQ(o.substr(8, 8), "WAVEfmt ");
    const auto u16 = [&o](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(o[i])) |
               static_cast<unsigned>(static_cast<unsigned char>(o[i + 1])) << 8;
    };
    EXPECT_EQ(u16(20), 1u);     // PCM
    EXPECT_EQ(u16(22), 2u);     // channels
    EXPECT_EQ(u16(24), 44100u); // low half of the rate
    EXPECT_EQ(u16(34), 16u);    // bits
    EXPECT_EQ(o.substr(36, 4), "data");
    EXPECT_EQ(u16(40), 8u);
    EXPECT_EQ(u16(44), 1u);
    EXPECT_EQ(u16(46), 0xFFFFu);
}

namespace {

// Two chords of the listening bar, C at 1.1.1 and G at 2.1.1, with the pre-roll on.
Barre_Ecoute Barre_Deux_Accords() {
    quarnel::grid::Grille g;
    g.Ecrire_Position(0, 1, "1.1.1");
    g.Ecrire_Position(1, 1, "2.1.1");
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[0].Accord = "C";
    g.Lignes[1].Accord = "G";
    quarnel::analysis::Analyser_Tout(g);
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
    b.Son.PreRoll_Actif = true;
    return b;
}

Rendu_Audio Rendre_Barre(const Barre_Ecoute& b) {
    const std::string o = Fichier_Voicing(b).bytes();
    return Rendre_Octets_Midi(std::vector<std::uint8_t>(o.begin(), o.end()), SoundFont_Par_Defaut(),
                              50);
}

std::vector<Lecteur_FluidSynth::Evenement> Notes_Jouees(const Rendu_Audio& r) {
    std::vector<Lecteur_FluidSynth::Evenement> notes;
    for (const auto& e : r.evenements)
        if (e.type == 0x90) notes.push_back(e);
    return notes;
}

} // namespace

TEST(RenduVoicing, ThePreRollIsSilentThenTheFirstChordSoundsAtTheFilesTempo) {
    const struct {
        bool doubler;
        double secondes; // one measure of 4/4 at 120, or at 240
    } cas[] = {{false, 2.0}, {true, 1.0}};
    for (const auto& c : cas) {
        Barre_Ecoute b = Barre_Deux_Accords();
        b.Doubler_Tempo = c.doubler;
        const Rendu_Audio r = Rendre_Barre(b);
        ASSERT_TRUE(r.ok) << r.erreur;
        const auto notes = Notes_Jouees(r);
        ASSERT_EQ(notes.size(), 6u);
        const auto debut = static_cast<std::size_t>(notes[0].trame);
        EXPECT_NEAR(static_cast<double>(notes[0].trame), c.secondes * Lecteur_FluidSynth::Frequence,
                    64)
            << c.doubler;
        EXPECT_LT(Crete(r.echantillons, 0, 2 * debut), 16);
        EXPECT_GT(Crete(r.echantillons, 2 * debut, 2 * debut + 44100), 1000);
    }
}

TEST(RenduVoicing, ASilencedNoteIsNeverHanded) {
    Barre_Ecoute b = Barre_Deux_Accords();
    ASSERT_TRUE(b.Basculer_Note(1, 16)); // the c of the first chord
    const auto notes = Notes_Jouees(Rendre_Barre(b));
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_TRUE(
        std::none_of(notes.begin(), notes.end(), [](const auto& e) { return e.note == 60; }));
}

// A bank chosen in the settings is the one the next playback loads, without a restart; one that
// does not load is named, and the system's bank plays instead of silence.
TEST_F(LecteurMidi, ANewSoundFontServesTheNextPlaybackAndABadOneFallsBackToTheSystemsBank) {
    Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
    ASSERT_TRUE(lecteur.Ouvrir_Et_Jouer(chemin_).ok);

    const std::string pas_une_banque = chemin_; // a MIDI file, not a SoundFont
    lecteur.Fixer_SoundFont(pas_une_banque);
    EXPECT_EQ(lecteur.Etat(), Etat_Lecteur::Arrete);
    const auto remplacee = lecteur.Ouvrir_Et_Jouer(chemin_);
    ASSERT_TRUE(remplacee.ok) << remplacee.erreur;
    EXPECT_EQ(remplacee.soundfont_remplacee, pas_une_banque);
    std::vector<std::int16_t> audio;
    for (int k = 0; k < 44100 * 25 / 10 / 64; ++k) // 2.5 s: the chord sounds from 2 s
        lecteur.Rendre(64, audio);
    EXPECT_GT(Crete(audio, 2 * 2 * 44100, audio.size()), 1000);
    // Said once: the next play of the same choice says nothing more.
    EXPECT_EQ(lecteur.Ouvrir_Et_Jouer(chemin_).soundfont_remplacee, "");

    lecteur.Fixer_SoundFont(soundfont_);
    const auto bonne = lecteur.Ouvrir_Et_Jouer(chemin_);
    ASSERT_TRUE(bonne.ok);
    EXPECT_EQ(bonne.soundfont_remplacee, "");
}

// The background load ahead of the first Play: what plays afterwards is what would have played
// without it, a bad chosen bank is still named on the first Play (and once), and a player
// destroyed while loading waits for its thread.
TEST_F(LecteurMidi, ABackgroundLoadChangesNothingOfWhatPlaysNorOfWhatIsSaid) {
    const auto rendu = [this](bool precharger, const std::string& banque) {
        Lecteur_FluidSynth lecteur(banque, Lecteur_FluidSynth::Sortie::Memoire);
        if (precharger) lecteur.Precharger();
        lecteur.Fixer_Volume(80); // waits for the load, then reaches the synth it made
        const auto ouverture = lecteur.Ouvrir_Et_Jouer(chemin_);
        std::vector<std::int16_t> audio;
        for (int k = 0; k < 44100 * 25 / 10 / 64; ++k)
            lecteur.Rendre(64, audio);
        const auto deuxieme = lecteur.Ouvrir_Et_Jouer(chemin_);
        return std::tuple(ouverture.ok, ouverture.soundfont_remplacee, deuxieme.soundfont_remplacee,
                          audio);
    };
    EXPECT_EQ(rendu(true, soundfont_), rendu(false, soundfont_));
    const auto [ok, dite, redite, audio] = rendu(true, chemin_); // a MIDI file, not a bank
    EXPECT_TRUE(ok);
    EXPECT_EQ(dite, chemin_);
    EXPECT_EQ(redite, "");
    EXPECT_GT(Crete(audio, 2 * 2 * 44100, audio.size()), 1000);

    for (int k = 0; k < 5; ++k) {
        Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
        lecteur.Precharger();
        lecteur.Precharger(); // a second request waits for the first, then has nothing to do
    }
}

TEST_F(LecteurMidi, SoundFontCheckRefusesWhatFluidSynthCannotLoad) {
    EXPECT_EQ(Verifier_SoundFont(soundfont_), "");
    const std::string tronquee = (dossier_ / "tronquee.sf2").string();
    {
        std::ifstream source(soundfont_, std::ios::binary);
        std::vector<char> debut(4096);
        source.read(debut.data(), static_cast<std::streamsize>(debut.size()));
        std::ofstream(tronquee, std::ios::binary).write(debut.data(), source.gcount());
    }
    for (const std::string& mauvaise : {chemin_, tronquee, (dossier_ / "absente.sf2").string(),
                                        dossier_.string(), std::string()}) {
        const std::string refus = Verifier_SoundFont(mauvaise);
        EXPECT_NE(refus.find("ne peut pas être chargée"), std::string::npos) << mauvaise;
        EXPECT_NE(refus.find(mauvaise), std::string::npos) << refus;
    }
}

// "Répéter la Lecture" across the file's end, with the state polled after every rendered block as
// the bar's timer polls it: the looped file keeps playing and sounds its chord again; the plain
// one stops within a block of its last event.
TEST_F(LecteurMidi, PolledAcrossTheEndALoopedFileKeepsPlayingAndAPlainOneStops) {
    constexpr int Bloc = 64;
    const double fin_fichier = (1536 + 744) / 384.0 * 0.5; // 2.97 s
    // The track ends a little after its last note: the player's position passes the last event
    // before FluidSynth starts the file again, which is where a loop can be lost.
    for (const bool boucle : {true, false}) {
        Lecteur_FluidSynth lecteur(soundfont_, Lecteur_FluidSynth::Sortie::Memoire);
        lecteur.Fixer_Boucle(boucle);
        ASSERT_TRUE(lecteur.Jouer_Octets(Fichier_Accord(true), "boucle.mid").ok);
        std::vector<std::int16_t> audio;
        std::int64_t trames = 0;
        std::int64_t arret = -1;
        while (trames < static_cast<std::int64_t>(2.4 * fin_fichier * 44100)) {
            lecteur.Rendre(Bloc, audio);
            trames += Bloc;
            if (lecteur.Etat() == Etat_Lecteur::Arrete) {
                arret = trames;
                break;
            }
        }
        const auto& ev = lecteur.Evenements();
        const auto accords = std::count_if(ev.begin(), ev.end(), [](const auto& e) {
            return e.type == 0x90 && e.note == 60 && e.velocite > 0;
        });
        if (boucle) {
            EXPECT_EQ(arret, -1) << "a looped play stopped at frame " << arret;
            EXPECT_EQ(accords, 2);
        } else {
            ASSERT_NE(arret, -1);
            // The file advances at block starts: the end is seen by the poll after the block
            // that starts past it.
            const double retard = static_cast<double>(arret) - fin_fichier * 44100;
            EXPECT_GE(retard, 0);
            EXPECT_LT(retard, 2 * Bloc);
            EXPECT_EQ(accords, 1);
        }
    }
}
