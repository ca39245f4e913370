#include "midi/instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

using namespace quarnel::midi;

namespace {

constexpr std::string_view Insecable = "\u00A0";

// The metronome sounds are notes 35 to 81 in order, without 74.
int Note_Attendue(std::size_t index) {
    return 35 + static_cast<int>(index) + (index >= 39 ? 1 : 0);
}

} // namespace

TEST(ListeProgrammes, OffThenOneFrenchNamePerProgram) {
    EXPECT_EQ(Liste_Programmes[0], "off");
    // A handful of names as the user reads them: accents, the ligature and the doubled blank are
    // part of them.
    const std::pair<std::size_t, std::string_view> noms[] = {
        {1, "Piano acoustique 1"},    {11, "Boîte à musique"}, {39, "Basse synthétiseur  1"},
        {53, "Chœurs Aahs"},          {75, "Flûte à bec"},     {96, "Pad(glissement)"},
        {64, "Cuivres synthétiseur"},
    };
    for (const auto& [programme, nom] : noms)
        EXPECT_EQ(Liste_Programmes[programme], nom) << programme;
    // Entries 63 and 64 share their name; every other program has its own, so a name pasted twice
    // or shifted onto its neighbour shows.
    for (std::size_t i = 1; i < Liste_Programmes.size(); ++i) {
        const auto n =
            std::count(Liste_Programmes.begin(), Liste_Programmes.end(), Liste_Programmes[i]);
        EXPECT_EQ(n, (i == 63 || i == 64) ? 2 : 1) << i << " " << Liste_Programmes[i];
    }
}

TEST(ListePercussions, NumberThenBlankOrNoBreakSpaceThenName) {
    // The entries whose number is followed by a non-breaking space rather than a blank.
    constexpr int insecables[] = {49, 51, 52, 54, 55, 56, 58, 69, 70, 75};
    for (std::size_t i = 0; i < Liste_Percussions.size(); ++i) {
        const std::string_view entree = Liste_Percussions[i];
        const int note = Note_Attendue(i);
        const std::string nombre = std::to_string(note);
        ASSERT_EQ(entree.substr(0, nombre.size()), nombre) << i;
        const bool insecable =
            std::find(std::begin(insecables), std::end(insecables), note) != std::end(insecables);
        const std::string_view separateur = insecable ? Insecable : " ";
        EXPECT_EQ(entree.substr(nombre.size(), separateur.size()), separateur) << entree;
    }
    EXPECT_EQ(Liste_Percussions[0], "35 Bass Drum 2");
    EXPECT_EQ(Liste_Percussions[6], "41 Low\u00A0Tom\u00A02");
    EXPECT_EQ(Liste_Percussions[14], "49\u00A0Crash Cymbal\u00A01");
    EXPECT_EQ(Liste_Percussions[38], "73 Short\u00A0Güiro");
    EXPECT_EQ(Liste_Percussions[45], "81 Open Triangle");
}

TEST(NotePercussion, ReadsTheLeadingNumber) {
    for (std::size_t i = 0; i < Liste_Percussions.size(); ++i)
        EXPECT_EQ(Note_Percussion(static_cast<int>(i)), Note_Attendue(i)) << i;
    EXPECT_EQ(Note_Percussion(Son_Metronome_Defaut), 37);
    EXPECT_EQ(Note_Percussion(-1), 0);
    EXPECT_EQ(Note_Percussion(46), 0);
}
