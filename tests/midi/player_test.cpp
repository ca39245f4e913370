// The player: the time played as text, the volume, and the offline rendering that stands for a
// sound card: when the first chord sounds, looping, silenced notes, what is heard.
#include "midi/player.h"

#include "analysis/analyse.h"
#include "midi/ecoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace quarnel;
using namespace quarnel::midi;

namespace {

Barre_Ecoute Barre_Deux_Accords() {
    grid::Grille g;
    g.Ecrire_Position(0, 1, "1.1.1");
    g.Ecrire_Position(1, 1, "2.1.1");
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[0].Accord = "C";
    g.Lignes[1].Accord = "G";
    analysis::Analyser_Tout(g);
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
    b.Son.PreRoll_Actif = true;
    return b;
}

// Keeps only events whose type is 0x90, the note-on status of the MIDI standard, in the order the
// render logged them. The tests count these notes and read their frame and key.
std::vector<Evenement_Rendu> Notes_Jouees(const Rendu& r) {
    std::vector<Evenement_Rendu> notes;
    std::copy_if(r.evenements.begin(), r.evenements.end(), std::back_inserter(notes),
                 [](const Evenement_Rendu& e) { return e.type == 0x90; });
    return notes;
}

// Returns the largest absolute sample from frame de up to, but not including, frame a. Each frame
// takes two entries of echantillons, so frame i starts at index 2*i. The loop stops at the
// buffer's end, so an empty range, or one past the end, gives 0.
int Crete(const Rendu& r, long de, long a) {
    int crete = 0;
    for (long i = 2 * de; i < 2 * a && i < static_cast<long>(r.echantillons.size()); ++i)
        crete = std::max(crete,
                         std::abs(static_cast<int>(r.echantillons[static_cast<std::size_t>(i)])));
    return crete;
}

} // namespace

TEST(Texte_Position, MinutesAndSeconds) {
    EXPECT_EQ(Texte_Position(0), "00:00");
    // 61.9 seconds shows as 01:01, so the fraction is dropped, not rounded. 6000 seconds gives 100
    // minutes, so minutes are not capped at two digits, and a negative time shows as zero.
    EXPECT_EQ(Texte_Position(61.9), "01:01");
    EXPECT_EQ(Texte_Position(6000), "100:00");
    EXPECT_EQ(Texte_Position(-3), "00:00");
    EXPECT_DOUBLE_EQ(Gain_Volume(50), 0.2);
    EXPECT_DOUBLE_EQ(Gain_Volume(150), 0.4);
}

TEST(Rendu, ThePreRollIsSilentThenTheFirstChordSounds) {
    const struct {
        bool doubler;
        long trame; // one measure of 4/4 at 120, or at 240
    } cas[] = {{false, 88200}, {true, 44100}};
    for (const auto& c : cas) {
        Barre_Ecoute b = Barre_Deux_Accords();
        b.Doubler_Tempo = c.doubler;
        const Rendu r = Rendre_Fichier(Fichier_Voicing(b).bytes(), SoundFont_Defaut(), 50);
        ASSERT_EQ(r.erreur, "");
        const auto notes = Notes_Jouees(r);
        ASSERT_EQ(notes.size(), 6u);
        // At 44100 frames a second, four beats at 120 last 2 s, which is 88200 frames. Doubling
        // the tempo halves this to 44100. The first note may differ by up to 64 frames.
        EXPECT_NEAR(notes[0].trame, c.trame, 64) << c.doubler;
        EXPECT_LE(Crete(r, 0, notes[0].trame), 2); // the dither of 16-bit output alone
        // The half second after the first note, 22050 frames, must peak above 1000, so the chord
        // really sounds rather than staying at dither level.
        EXPECT_GT(Crete(r, notes[0].trame, notes[0].trame + 22050), 1000);
    }
}

TEST(Rendu, LoopingPlaysTheNotesTwiceAndSilencedNotesAreAbsent) {
    Barre_Ecoute b = Barre_Deux_Accords();
    const MidiFileWriter fichier = Fichier_Voicing(b);
    // The last argument 2 plays the file twice, so the six notes of the two chords become twelve.
    EXPECT_EQ(Notes_Jouees(Rendre_Fichier(fichier.bytes(), SoundFont_Defaut(), 50, 2)).size(), 12u);

    ASSERT_TRUE(b.Basculer_Note(1, 16)); // the c of the first chord
    const auto notes =
        Notes_Jouees(Rendre_Fichier(Fichier_Voicing(b).bytes(), SoundFont_Defaut(), 50));
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_TRUE(std::none_of(notes.begin(), notes.end(),
                             [](const Evenement_Rendu& e) { return e.cle == 60; }));
}

TEST(Rendu, AFileThatIsNotMidiIsRefused) {
    const Rendu r = Rendre_Fichier("pas un fichier MIDI", SoundFont_Defaut(), 50);
    EXPECT_NE(r.erreur, "");
    EXPECT_TRUE(r.echantillons.empty());
}

TEST(Lecteur_FluidSynth, PlaysOrSaysThereIsNoAudioOutput) {
    // The process id in the name keeps concurrent test runs from writing the same file.
    const std::string chemin = (std::filesystem::temp_directory_path() /
                                ("quarnel_lecteur_" + std::to_string(::getpid()) + ".mid"))
                                   .string();
    ASSERT_EQ(Fichier_Voicing(Barre_Deux_Accords()).save(chemin), "");
    Lecteur_FluidSynth lecteur;
    EXPECT_TRUE(lecteur.Arrete()); // nothing opened yet
    EXPECT_EQ(lecteur.Position(), "00:00");
    // Ouvrir fails where no audio output exists, so both branches are accepted and the test passes
    // with or without sound.
    if (lecteur.Ouvrir(chemin)) {
        EXPECT_FALSE(lecteur.Arrete());
        lecteur.Arreter();
    } else {
        // A machine without sound (such as a build server): said once, nothing plays.
        EXPECT_TRUE(lecteur.Sans_Sortie_Audio());
        EXPECT_NE(lecteur.Erreur(), "");
    }
    EXPECT_TRUE(lecteur.Arrete());
    std::filesystem::remove(chemin);
}
