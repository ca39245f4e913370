/*
 * Checks how pitch names become MIDI note numbers, and how long the MIDI file built from a list of
 * pitches runs, measured by the last tick the header reader finds.
 */
#include "midi/jeu_notes.h"

#include <gtest/gtest.h>

#include "midi/lecteur.h"

namespace quarnel::midi {
namespace {

TEST(JeuNotes, PitchNamesBecomeMidiNumbers) {
    const std::pair<const char*, int> cas[] = {
        {"C4", 60},
        {"C#4", 61},
        {"Db4", 61},
        {"B3", 59},
        {"Bb3", 58},
        {"E2", 40},
        {"E1", 28},
        {"A0", 21},
        {"C-1", 0},
        {"G9", 127},
        {" D3 ", 50},
        // Not a pitch: no octave, an unknown name, trailing text, beyond the MIDI range.
        {"C", -1},
        {"H4", -1},
        {"C#", -1},
        {"C4x", -1},
        {"G#9", -1},
        {"", -1},
        {"Cb4", -1},
    };
    // Octaves are counted so that C4 is 60, which puts C-1 at 0 and G9 at 127; G#9 would be 128
    // and is refused, as are Cb4 and H4, while surrounding blanks are ignored.
    for (const auto& [texte, numero] : cas)
        EXPECT_EQ(Numero_Midi_Hauteur(texte), numero) << texte;
}

TEST(JeuNotes, TheFileLastsAsLongAsWhatItPlays) {
    struct Cas {
        std::vector<std::string> hauteurs;
        Jeu_Notes jeu;
        std::int64_t dernier_tick;
    };
    const Cas cas[] = {
        {{"C4"}, Jeu_Notes::Ensemble, Duree_Note_Seule},
        {{"D3", "F3", "A3", "C4"}, Jeu_Notes::Ensemble, Duree_Accord_Rapide},
        {{"D3", "E3", "F3"}, Jeu_Notes::Successif, 3 * Duree_Note_Gamme},
        // An unreadable pitch is left out.
        {{"D3", "?", "F3"}, Jeu_Notes::Successif, 2 * Duree_Note_Gamme},
    };
    for (const auto& c : cas) {
        const auto f = Fichier_Notes(c.hauteurs, c.jeu, "4/4", Reglages_Son{});
        ASSERT_TRUE(f.has_value());
        const std::string& o = f->bytes();
        const auto entete = Lire_Entete_Midi(std::vector<std::uint8_t>(o.begin(), o.end()));
        ASSERT_TRUE(entete.has_value());
        // The last tick is one note's length for a lone note, one short chord's length for several
        // notes together, and one scale note's length for each readable pitch played in turn.
        EXPECT_EQ(entete->dernier_tick, c.dernier_tick) << c.hauteurs.size();
    }
    // A list with no readable pitch, or an empty list, produces no file at all.
    EXPECT_FALSE(Fichier_Notes({"x"}, Jeu_Notes::Ensemble, "4/4", Reglages_Son{}).has_value());
    EXPECT_FALSE(Fichier_Notes({}, Jeu_Notes::Successif, "4/4", Reglages_Son{}).has_value());
}

} // namespace
} // namespace quarnel::midi
