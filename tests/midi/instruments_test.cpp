#include "midi/instruments.h"

#include <gtest/gtest.h>

using namespace quarnel::midi;

TEST(ListeProgrammes, FollowsGeneralMidiWithOffFirst) {
    EXPECT_EQ(Liste_Programmes[0], "off");
    EXPECT_EQ(Liste_Programmes[1], "Piano acoustique 1");
    EXPECT_EQ(Liste_Programmes[39], "Basse synthétiseur  1");
    EXPECT_EQ(Liste_Programmes[63], Liste_Programmes[64]);
    EXPECT_EQ(Liste_Programmes[96], "Pad(glissement)");
}

TEST(ListePercussions, KeepsItsNonBreakingSpaces) {
    EXPECT_EQ(Liste_Percussions[0], "35 Bass Drum 2");
    EXPECT_EQ(Liste_Percussions[14], "49\u00A0Crash Cymbal\u00A01");
    EXPECT_EQ(Liste_Percussions[6], "41 Low\u00A0Tom\u00A02");
    EXPECT_EQ(Liste_Percussions[45], "81 Open Triangle");
}

TEST(NotePercussion, ReadsTheLeadingNumber) {
    struct Cas {
        int index;
        int note;
    } cas[] = {{0, 35}, {Son_Metronome_Defaut, 37}, {14, 49}, {39, 75}, {38, 73}, {45, 81}, {-1, 0},
               {46, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(Note_Percussion(c.index), c.note) << c.index;
}
