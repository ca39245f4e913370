// The chord-symbol reader: the spellings of lead sheets and notation programs, brought to the
// grid's catalogue, exactly where a catalogue chord has the same notes and as the closest chord
// (root kept, third and seventh first) where none has.
#include "theory/lecture.h"

#include <gtest/gtest.h>

#include <string_view>

#include "theory/chords.h"

namespace quarnel::theory {
namespace {

struct Cas_Symbole {
    std::string_view symbole;
    std::string_view accord; // the grid's chord
    bool approche;
};

TEST(Lire_Symbole_Accord, UsualSpellingsReachTheCatalogue) {
    constexpr Cas_Symbole cas[] = {
        {"Cmaj7", "C 7M", false},
        {"CM7", "C 7M", false},
        {"C^7", "C 7M", false},
        {"C\u0394", "C 7M", false},
        {"C\u03947", "C 7M", false},
        {"Dm7", "D m7", false},
        {"D-7", "D m7", false},
        {"Dmin7", "D m7", false},
        {"B\u00F8", "B m7b5", false},
        {"Bm7b5", "B m7b5", false},
        {"B-7b5", "B m7b5", false},
        {"Bdim7", "B 7dim", false},
        {"B\u00B07", "B 7dim", false},
        {"Bo7", "B 7dim", false},
        {"Bdim", "B mb5", false},
        {"B\u00B0", "B mb5", false},
        {"Caug", "C 5#", false},
        {"C+", "C 5#", false},
        {"Csus", "C sus4", false},
        {"Csus4", "C sus4", false},
        {"G7sus", "G 7sus4", false},
        {"G7sus4", "G 7sus4", false},
        {"Cadd9", "C 9", false},
        {"Cm(add9)", "C m9", false},
        {"Am", "A m", false},
        {"A", "A", false},
        {"G7", "G 7", false},
        {"CmMaj7", "C m7M", false},
        {"Cm(maj7)", "C m7M", false},
        // Sixth chords go through the entry rule: the same notes as a minor seventh chord.
        {"C6", "A m7", false},
        {"Cm6", "A m7b5", false},
        // Flats respelled as the grid spells.
        {"Bbmaj7", "A# 7M", false},
        {"Ebm7", "D# m7", false},
        {"Gb7", "F# 7", false},
        {"Cb", "B", false},
        // The grid's own suffixes, read as they mean.
        {"C 7M5#", "C 7M5#", false},
        {"C mb5b9", "C mb5b9", false},
        {"C 5#9", "C 5#9", false},
        {"C 9#", "C 9#", false},
        {"C mb511", "C mb511", false},
        {"C 5#11#", "C 5#11#", false},
        {"C m5#", "C m5#", false},
        {"C 7dim", "C 7dim", false},
        {"C mb59", "C mb59", false},
        // No catalogue chord: root kept, third and seventh first, then most notes.
        {"C7b9", "C 7", true},
        {"C13", "C 7", true},
        {"Cmaj9", "C 7M", true},
        {"C7#11", "C 7", true},
        {"C9", "C 7", true},
        {"Cm9", "C m7", true},
        {"C7alt", "C 7", true},
        {"C+7", "C 7", true},
        // A bass the grid cannot hold.
        {"C/E", "C", true},
        {"G7/B", "G 7", true},
        {"C/Bb", "C 7", true},
    };
    for (const auto& c : cas) {
        const Symbole_Lu s = Lire_Symbole_Accord(c.symbole);
        EXPECT_TRUE(s.Lu) << c.symbole;
        EXPECT_EQ(s.Accord, c.accord) << c.symbole;
        EXPECT_EQ(s.Approche, c.approche) << c.symbole;
    }
}

TEST(Lire_Symbole_Accord, RefusesWhatIsNoChord) {
    for (const std::string_view texte :
         {"", "Hm7", "Coda", "Chorus", "x2", "C7zz", "am", "C/", "Cadd", "C7#", "Csus3"})
        EXPECT_FALSE(Lire_Symbole_Accord(texte).Lu) << texte;
}

TEST(Lire_Symbole_Accord, EveryCatalogueChordReadsBackAsItself) {
    for (const auto suffixe : Chiffrages_Valides) {
        if (suffixe == "b11" || suffixe == "9" || suffixe == "m9" || suffixe == "11" ||
            suffixe == "m11")
            continue; // read as people mean them: covered above and by the export's own text
        const std::string accord = suffixe.empty() ? "F#" : "F# " + std::string(suffixe);
        const Symbole_Lu s = Lire_Symbole_Accord(accord);
        EXPECT_EQ(s.Accord, accord);
        EXPECT_FALSE(s.Approche) << accord;
    }
}

TEST(Accord_Catalogue, ExactNotesOnAnyRootAndClosestOtherwise) {
    // D F# A C E: a dominant ninth, which the catalogue holds as "7" (third and seventh kept).
    const Masque_Notes neuvieme = (1u << 2) | (1u << 6) | (1u << 9) | (1u << 0) | (1u << 4);
    const Symbole_Lu s = Accord_Catalogue(2, neuvieme);
    EXPECT_EQ(s.Accord, "D 7");
    EXPECT_TRUE(s.Approche);
    // D F# A E: the catalogue's ninth has no seventh.
    const Symbole_Lu n = Accord_Catalogue(2, (1u << 2) | (1u << 6) | (1u << 9) | (1u << 4));
    EXPECT_EQ(n.Accord, "D 9");
    EXPECT_FALSE(n.Approche);
    EXPECT_FALSE(Accord_Catalogue(-1, neuvieme).Lu);
}

} // namespace
} // namespace quarnel::theory
