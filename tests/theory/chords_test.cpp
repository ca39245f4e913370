/*
 * Checks the chord functions of theory/chords.h against hand-written tables: the tones each suffix
 * gives on a root and clef, the suffix catalogue and its twin tables, the checks on suffixes and
 * notes, splitting a chord text into root and suffix, the size class, slash counting, and naming a
 * stack of notes. Most tests loop over a constant array with EXPECT_EQ and stream the inputs, so a
 * failure names its row. Notes_Attendues feeds three tests: tone lookup, catalogue coverage and
 * the acceptance check. The last test ties naming back to Note_Accord by stacking each catalogue
 * chord's own tones on all twelve roots and naming them again.
 */
#include "theory/chords.h"
#include "theory/notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace quarnel::theory {
namespace {

// One expected chord: the root as typed, the suffix, the clef (only "#" means sharps, as the clef
// test shows), and the four tones in order.
struct Cas_Notes {
    std::string_view root;
    std::string_view suffix;
    std::string_view clef;
    // Tone k sits at index k. An empty string marks a missing fourth tone, and four empty strings
    // mark a suffix without notes ("13"). Extensions wrap into the octave: for C m9 the ninth is
    // 14 semitones, and 14 mod 12 = 2 gives "d".
    std::array<std::string_view, 4> notes;
};

// Every suffix that has notes, on C in sharps and on F# in flats: the whole interval table,
// including the wrap past the octave and the extensions written as pitch classes.
constexpr Cas_Notes Notes_Attendues[] = {
    {"C", "7M", "#", {"c", "e", "g", "b"}},
    {"C", "m7", "#", {"c", "d#", "g", "a#"}},
    {"C", "7", "#", {"c", "e", "g", "a#"}},
    {"C", "m7b5", "#", {"c", "d#", "f#", "a#"}},
    {"C", "m7M", "#", {"c", "d#", "g", "b"}},
    {"C", "7M5#", "#", {"c", "e", "g#", "b"}},
    {"C", "7dim", "#", {"c", "d#", "f#", "a"}},
    {"C", "m9", "#", {"c", "d#", "g", "d"}},
    {"C", "9", "#", {"c", "e", "g", "d"}},
    {"C", "m", "#", {"c", "d#", "g", ""}},
    {"C", "", "#", {"c", "e", "g", ""}},
    {"C", "5#", "#", {"c", "e", "g#", ""}},
    {"C", "mb5", "#", {"c", "d#", "f#", ""}},
    {"C", "11", "#", {"c", "e", "g", "f"}},
    {"C", "m11", "#", {"c", "d#", "g", "f"}},
    {"C", "sus4", "#", {"c", "f", "g", ""}},
    {"C", "7sus4", "#", {"c", "f", "g", "a#"}},
    {"C", "b9", "#", {"c", "e", "g", "c#"}},
    {"C", "mb9", "#", {"c", "d#", "g", "c#"}},
    {"C", "mb5b9", "#", {"c", "d#", "f#", "c#"}},
    {"C", "5#9", "#", {"c", "e", "g#", "d"}},
    {"C", "9#", "#", {"c", "e", "g", "d#"}},
    {"C", "mb59", "#", {"c", "d#", "f#", "d"}},
    {"C", "5#9#", "#", {"c", "e", "g#", "d#"}},
    {"C", "11#", "#", {"c", "e", "g", "f#"}},
    {"C", "mb511", "#", {"c", "d#", "f#", "f"}},
    {"C", "5#11", "#", {"c", "e", "g#", "f"}},
    {"C", "m11#", "#", {"c", "d#", "g", "f#"}},
    {"C", "mb5b11", "#", {"c", "d#", "f#", "e"}},
    {"C", "5#11#", "#", {"c", "e", "g#", "f#"}},
    {"C", "mb11", "#", {"c", "d#", "g", "e"}},
    {"C", "m5#", "#", {"c", "d#", "g#", ""}},
    {"C", "b11", "#", {"c", "e", "g", "e"}},
    {"C", "6", "#", {"c", "e", "g", "a"}},
    {"C", "m6", "#", {"c", "d#", "g", "a"}},
    {"C", "mb59#", "#", {"c", "d#", "f#", "d#"}},
    {"F#", "7M", "b", {"gb", "bb", "db", "f"}},
    {"F#", "m7", "b", {"gb", "a", "db", "e"}},
    {"F#", "7", "b", {"gb", "bb", "db", "e"}},
    {"F#", "m7b5", "b", {"gb", "a", "c", "e"}},
    {"F#", "m7M", "b", {"gb", "a", "db", "f"}},
    {"F#", "7M5#", "b", {"gb", "bb", "d", "f"}},
    {"F#", "7dim", "b", {"gb", "a", "c", "eb"}},
    {"F#", "m9", "b", {"gb", "a", "db", "ab"}},
    {"F#", "9", "b", {"gb", "bb", "db", "ab"}},
    {"F#", "m", "b", {"gb", "a", "db", ""}},
    {"F#", "", "b", {"gb", "bb", "db", ""}},
    {"F#", "5#", "b", {"gb", "bb", "d", ""}},
    {"F#", "mb5", "b", {"gb", "a", "c", ""}},
    {"F#", "11", "b", {"gb", "bb", "db", "b"}},
    {"F#", "m11", "b", {"gb", "a", "db", "b"}},
    {"F#", "sus4", "b", {"gb", "b", "db", ""}},
    {"F#", "7sus4", "b", {"gb", "b", "db", "e"}},
    {"F#", "b9", "b", {"gb", "bb", "db", "g"}},
    {"F#", "mb9", "b", {"gb", "a", "db", "g"}},
    {"F#", "mb5b9", "b", {"gb", "a", "c", "g"}},
    {"F#", "5#9", "b", {"gb", "bb", "d", "ab"}},
    {"F#", "9#", "b", {"gb", "bb", "db", "a"}},
    {"F#", "mb59", "b", {"gb", "a", "c", "ab"}},
    {"F#", "5#9#", "b", {"gb", "bb", "d", "a"}},
    {"F#", "11#", "b", {"gb", "bb", "db", "c"}},
    {"F#", "mb511", "b", {"gb", "a", "c", "b"}},
    {"F#", "5#11", "b", {"gb", "bb", "d", "b"}},
    {"F#", "m11#", "b", {"gb", "a", "db", "c"}},
    {"F#", "mb5b11", "b", {"gb", "a", "c", "bb"}},
    {"F#", "5#11#", "b", {"gb", "bb", "d", "c"}},
    {"F#", "mb11", "b", {"gb", "a", "db", "bb"}},
    {"F#", "m5#", "b", {"gb", "a", "d", ""}},
    {"F#", "b11", "b", {"gb", "bb", "db", "bb"}},
    {"F#", "6", "b", {"gb", "bb", "db", "eb"}},
    {"F#", "m6", "b", {"gb", "a", "db", "eb"}},
    {"F#", "mb59#", "b", {"gb", "a", "c", "a"}},
    // Roots typed in the other spelling, in lower case, or near the top of the octave.
    {"A", "m7", "#", {"a", "c", "e", "g"}},
    {"Bb", "", "#", {"a#", "d", "f", ""}},
    {"bb", "7", "#", {"a#", "d", "f", "g#"}},
    {"B", "13", "#", {"", "", "", ""}},
    {"B", "5#11#", "#", {"b", "d#", "g", "f"}},
    {"Db", "m7", "b", {"db", "e", "ab", "b"}},
    {"C#", "m7", "b", {"db", "e", "ab", "b"}},
};

// Asks for tones 0 to 3 of every row, so three-note chords also prove that tone 3 is empty. For F#
// m7 in flats the root is respelled "gb", and the minor third, nine semitones above c, comes out
// as "a".
TEST(NoteAccord, GivesEachToneOfEverySuffixWithNotes) {
    for (const auto& cas : Notes_Attendues) {
        for (int k = 0; k < 4; ++k) {
            // The returned string is compared with a string_view from the table. The streamed
            // message gives the root, suffix, clef and k of a failing row.
            EXPECT_EQ(Note_Accord(cas.root, cas.suffix, cas.clef, k),
                      cas.notes[static_cast<std::size_t>(k)])
                << cas.root << " '" << cas.suffix << "' clef " << cas.clef << " k=" << k;
        }
    }
}

// The reverse direction: every catalogue suffix must have at least one row in Notes_Attendues.
TEST(NoteAccord, CoversTheWholeCatalogue) {
    // Each suffix of the catalogue appears above, so a new entry without a test case shows here.
    for (const auto suffix : Chiffrages_Valides) {
        // Exact string comparison, so the empty suffix of the major triad counts only because a
        // row with suffix "" exists.
        const bool present = std::any_of(std::begin(Notes_Attendues), std::end(Notes_Attendues),
                                         [&](const Cas_Notes& c) { return c.suffix == suffix; });
        EXPECT_TRUE(present) << "'" << suffix << "'";
    }
}

// A root, suffix and tone index that must all give an empty answer.
struct Cas_Refus_Notes {
    std::string_view root;
    std::string_view suffix;
    int k;
};

// The refusals cover roots outside the 17 spellings (H, Cb, E#, C##, an empty root), suffixes with
// no notes (maj, 7m, M7, mb6, b5, 13), k outside 0..3, and k = 3 on three-note chords such as "m"
// and "sus4".
TEST(NoteAccord, AnswersNothingForUnknownRootsSuffixesAndTones) {
    constexpr Cas_Refus_Notes refus[] = {
        {"H", "m7", 0},  {"Cb", "", 0},  {"E#", "7", 1}, {"", "7", 0},   {"C##", "7", 0},
        {"C", "maj", 0}, {"C", "7m", 0}, {"C", "13", 1}, {"C", "M7", 2}, {"C", "mb6", 0},
        {"C", "b5", 0},  {"C", "7", -1}, {"C", "7", 4},  {"C", "m", 3},  {"G", "sus4", 3},
    };
    // Every refusal uses the sharp clef, so an empty result cannot come from the spelling.
    for (const auto& cas : refus)
        EXPECT_EQ(Note_Accord(cas.root, cas.suffix, "#", cas.k), "")
            << cas.root << " '" << cas.suffix << "' k=" << cas.k;
}

// Each spelling is tried three ways: as written, with only the letter lower-cased, and fully
// upper-cased.
TEST(NoteAccord, ReadsTheRootLikeTheNoteTables) {
    // Any of the 17 spellings in any case is the root; the root tone is that note respelled.
    constexpr std::string_view noms[] = {"C",  "C#", "Db", "D",  "D#", "Eb", "E",  "F", "F#",
                                         "Gb", "G",  "G#", "Ab", "A",  "A#", "Bb", "B"};
    for (const auto nom : noms) {
        // For "Db", bas becomes "db" and haut becomes "DB". Together they cover every case mix of
        // letter and accidental.
        std::string bas(nom), haut(nom);
        bas[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(bas[0])));
        std::transform(haut.begin(), haut.end(), haut.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (const auto clef : {"#", "b"}) {
            // Conversion_Alteration gives the root as the table spells it in that clef; for
            // example, F# in flats is "gb", as in the table above.
            const std::string attendu = Conversion_Alteration(nom, clef);
            EXPECT_EQ(Note_Accord(nom, "7", clef, 0), attendu) << nom;
            EXPECT_EQ(Note_Accord(bas, "7", clef, 0), attendu) << bas;
            EXPECT_EQ(Note_Accord(haut, "7", clef, 0), attendu) << haut;
        }
    }
    // Enharmonic spellings outside the 17, a double accidental, a bare accidental and H must all
    // give no root tone.
    for (const auto faux : {"Cb", "Fb", "E#", "B#", "cb", "H", "C#b", "#", "b#"})
        EXPECT_EQ(Note_Accord(faux, "7", "#", 0), "") << faux;
}

// Only the exact clef "#" gives sharps. The empty clef and "x" both spell C's minor third as "eb".
TEST(NoteAccord, AnyClefOtherThanSharpReadsFlats) {
    EXPECT_EQ(Note_Accord("C", "m", "", 1), "eb");
    EXPECT_EQ(Note_Accord("C", "m", "x", 1), "eb");
    EXPECT_EQ(Note_Accord("C", "m", "#", 1), "d#");
}

// Pins the fixed index order of Chiffrages_Valides and its relation to the lower-case and entry
// lists.
TEST(Catalogue, TablesAgree) {
    // A few places of the fixed index order.
    constexpr std::pair<std::size_t, std::string_view> places[] = {
        {0, "7M"}, {4, "m7M"}, {6, "7dim"}, {10, ""}, {15, "sus4"}, {23, "5#9#"}, {32, "b11"},
    };
    for (const auto& [index, suffix] : places)
        EXPECT_EQ(Chiffrages_Valides[index], suffix) << index;
    // The lower-case twin: the same suffixes lower-cased, "maj" standing for the empty one.
    for (std::size_t i = 0; i < Chiffrages_Valides.size(); ++i) {
        // Index 10 holds the empty suffix. Its lower-case twin is the word "maj", not an empty
        // string.
        if (i == 10) {
            EXPECT_EQ(Chiffrages_Valides_Minuscules[i], "maj");
            continue;
        }
        // Every other entry is the suffix lower-cased one byte at a time, so "7M" must have "7m"
        // as its twin.
        std::string bas(Chiffrages_Valides[i]);
        std::transform(bas.begin(), bas.end(), bas.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(Chiffrages_Valides_Minuscules[i], bas) << i;
    }
    // The entry list is the 33 without "5#9#" and "m5#", plus "6", "m6", "b5", "13" and "m13",
    // which the direct check refuses.
    const auto a_l_entree = [](std::string_view suffix) {
        // Linear search of the entry list for an exact match.
        return std::find(Chiffrages_Entree.begin(), Chiffrages_Entree.end(), suffix) !=
               Chiffrages_Entree.end();
    };
    // Every catalogue suffix must be on the entry list, except "5#9#" and "m5#", which must not be
    // on it.
    for (const auto suffix : Chiffrages_Valides)
        EXPECT_EQ(a_l_entree(suffix), suffix != "5#9#" && suffix != "m5#") << "'" << suffix << "'";
    // The five extras are on the entry list, yet the direct check still rejects each one.
    for (const auto extra : {"6", "m6", "b5", "13", "m13"}) {
        EXPECT_TRUE(a_l_entree(extra)) << extra;
        EXPECT_FALSE(CTRL_ChiffrageAccord(extra)) << extra;
    }
}

// Chercher_Chiffrage trims blanks and returns null for suffixes without notes. The two tons[2]
// values match the fourth tones in Notes_Attendues: d#, three semitones over c, for "mb59#", and
// no fourth tone (-1) for "m".
TEST(Catalogue, FindsSuffixesWithNotesOnly) {
    ASSERT_NE(Chercher_Chiffrage("mb59#"), nullptr);
    EXPECT_EQ(Chercher_Chiffrage("mb59#")->tons[2], 3);
    ASSERT_NE(Chercher_Chiffrage(" m7 "), nullptr);
    EXPECT_EQ(Chercher_Chiffrage(" m7 ")->chiffrage, "m7");
    EXPECT_EQ(Chercher_Chiffrage("m")->tons[2], -1);
    EXPECT_EQ(Chercher_Chiffrage("13"), nullptr);
    EXPECT_EQ(Chercher_Chiffrage("b5"), nullptr);
}

// A text and whether the check must accept it.
struct Cas_Controle {
    std::string_view texte;
    bool accepte;
};

// Blank-only and blank-padded texts are accepted, so the check trims before it compares. An inner
// blank ("m 7"), wrong case ("M7", "7m") and the word "maj" are refused, and so is "mb59#" even
// though it has notes.
TEST(CTRLChiffrageAccord, AcceptsTheCatalogueExactly) {
    constexpr Cas_Controle cas[] = {
        {"", true},    {"  ", true},   {"mb5b11", true}, {" m7 ", true}, {"b11", true},
        {"m5#", true}, {"maj", false}, {"6", false},     {"13", false},  {"M7", false},
        {"7m", false}, {"m6", false},  {"mb59#", false}, {"b5", false},  {"m 7", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CTRL_ChiffrageAccord(c.texte), c.accepte) << "'" << c.texte << "'";
    // Every suffix with notes in the table of chord notes above is accepted, except the three
    // that have notes but no place in the chord column.
    for (const auto& n : Notes_Attendues) {
        // Rows without notes are skipped; here that is only "13".
        if (n.notes[0].empty()) continue; // no notes: "13"
        // The three suffixes that have notes but are rejected by the check.
        const bool hors_colonne = n.suffix == "6" || n.suffix == "m6" || n.suffix == "mb59#";
        EXPECT_EQ(CTRL_ChiffrageAccord(n.suffix), !hors_colonne) << "'" << n.suffix << "'";
    }
}

// CTRL_Note accepts only upper-case letters with optional sharps, after trimming. Flats, lower
// case, H, E#, an empty text and trailing text such as "C#m" are refused.
TEST(CTRLNote, AcceptsTheTwelveSharpCapitals) {
    constexpr Cas_Controle cas[] = {
        {"C", true},   {"C#", true}, {"A#", true}, {" G ", true}, {"B", true},    {"Db", false},
        {"Bb", false}, {"c", false}, {"H", false}, {"", false},   {"C#m", false}, {"E#", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CTRL_Note(c.texte), c.accepte) << "'" << c.texte << "'";
}

// A chord text with its expected root and suffix.
struct Cas_Parties {
    std::string_view accord;
    std::string_view tonique;
    std::string_view chiffrage;
};

// Splits at the first blank, with a limit. With no blank, the root is the whole text and the
// suffix is empty. A leading blank gives an empty root, and blanks after the split stay in the
// suffix ("7 M").
TEST(ChordParts, SplitAtTheFirstBlankWithinTwentyCharacters) {
    // 25 letters and no blank. The expected root is 19 x's and the suffix starts at index 20, so
    // the character at index 19 belongs to neither part.
    const std::string long_sans_blanc(25, 'x');
    // The blank is at index 20, past the limit, so the split is the same as with no blank: 19 y's
    // and then " m7", which keeps its blank.
    const std::string blanc_tardif = std::string(20, 'y') + " m7";
    const Cas_Parties cas[] = {
        {"D m7", "D", "m7"},
        {"C", "C", ""},
        {"A# m7b5", "A#", "m7b5"},
        {"C 7 M", "C", "7 M"},
        {"", "", ""},
        {" m7", "", "m7"},
        {long_sans_blanc, std::string_view(long_sans_blanc).substr(0, 19),
         std::string_view(long_sans_blanc).substr(20)},
        {blanc_tardif, std::string_view(blanc_tardif).substr(0, 19),
         std::string_view(blanc_tardif).substr(20)},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Tonique(c.accord), c.tonique) << c.accord;
        EXPECT_EQ(Chiffrage(c.accord), c.chiffrage) << c.accord;
    }
    // Chiffrage keeps the extra blanks after the split blank, and Chiffrage_Trim strips them from
    // both ends.
    EXPECT_EQ(Chiffrage("D  m7 "), " m7 ");
    EXPECT_EQ(Chiffrage_Trim("D  m7 "), "m7");
    EXPECT_EQ(Tonique(" D m7"), "");
}

// A chord, its size digits and the size number: "" 0, "6" 1, "7" 2, "9" 3, "11" 4, "13" 5.
struct Cas_Taille {
    std::string_view accord;
    std::string_view taille;
    int numero;
};

// The size comes from the first digit that is not part of an alteration. The 5 in "b5" or "5#" and
// the 4 in "sus4" are skipped, so "C 5#9" gives 9, "C b5b9" gives 9 and "C sus4" has no size.
TEST(SizeClass, FirstSignificantDigitDecides) {
    constexpr Cas_Taille cas[] = {
        {"C 7sus4", "7", 2}, {"D m7b5", "7", 2},   {"C 5#9", "9", 3},  {"C mb511", "11", 4},
        {"C sus4", "", 0},   {"C", "", 0},         {"C m6", "6", 1},   {"C 13", "13", 5},
        {"C m13", "13", 5},  {"C 5#11#", "11", 4}, {"C 7M5#", "7", 2}, {"C mb5b6", "6", 1},
        {"C b5b9", "9", 3},  {"C 1", "13", 5},     {"", "", 0},        {"C 11", "11", 4},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Taille_Accord(c.accord), c.taille) << c.accord;
        EXPECT_EQ(Numero_Taille_Accord(c.accord), c.numero) << c.accord;
    }
}

// Counts '/' characters but stops at 3: "C/D/E/F/G/A" has five slashes and gives 3.
TEST(NbSlash, CountsAtMostThree) {
    EXPECT_EQ(Nb_Slash(""), 0);
    EXPECT_EQ(Nb_Slash("C 7M"), 0);
    EXPECT_EQ(Nb_Slash("C 7M/D m7"), 1);
    EXPECT_EQ(Nb_Slash("C/D/E/F"), 3);
    EXPECT_EQ(Nb_Slash("C/D/E/F/G/A"), 3);
}

// Up to four notes, how many of them to read, and the expected name ("" when no name is found).
struct Cas_Empile {
    std::array<std::string_view, 4> notes;
    int count;
    std::string_view nom;
};

// The rows show how naming works. Each rotation of the notes is read as a pattern of intervals
// from its first note, and the first known pattern names the chord on that note. For e g c, the
// third rotation c e g reads as a major triad and gives "C". Only counts 3 and 4 are accepted, an
// unreadable note gives "", and flat input comes back in sharps.
TEST(StackedNaming, FirstMatchingRotationNamesTheChord) {
    constexpr Cas_Empile cas[] = {
        {{"c", "e", "g", "b"}, 4, "C 7M"},
        {{"e", "g", "c", ""}, 3, "C"},          // first inversion: third rotation matches
        {{"c", "d#", "f#", "a"}, 4, "C 7dim"},  // "mb56"
        {{"d#", "f#", "a", "c"}, 4, "D# 7dim"}, // the first rotation wins
        {{"c", "e", "g", "d"}, 4, "C 9"},       // "M59"
        {{"c", "d", "e", "g"}, 4, "C 9"},       // "9M5"
        {{"a", "c", "e", "g"}, 4, "A m7"},
        {{"g", "b", "d", "f"}, 4, "G 7"},
        {{"b", "d", "f", "a"}, 4, "B m7b5"},
        {{"c", "f", "g", ""}, 3, "C sus4"},
        {{"c", "e", "f#", ""}, 3, "C b5"},
        {{"c", "e", "f#", "a#"}, 4, "C b57"},
        {{"c", "e", "f#", "c#"}, 4, "C b5b9"},
        {{"c", "e", "f#", "f"}, 4, "C b511"},
        {{"c", "d#", "e", "f#"}, 4, "C mb5b11"},
        {{"c", "d#", "f#", "e"}, 4, ""},        // mb5b11 in root position: "mb5M" is unknown
        {{"c", "d#", "f#", "d"}, 4, ""},        // mb59 in root position: "mb59" is unknown
        {{"c", "e", "g", "d#"}, 4, "C 9#"},     // "M5m"
        {{"c", "d#", "e", "g"}, 4, "C 9#"},     // "mM5"
        {{"c", "d#", "f#", "f"}, 4, "C mb511"}, // "mb54"
        {{"c", "e", "f", "g#"}, 4, "C 5#11"},   // "M45#"
        {{"c", "e", "g#", "f"}, 4, ""},         // "M5#4" is not a pattern, nor any rotation
        {{"a#", "d", "f", ""}, 3, "A#"},
        {{"bb", "d", "f", ""}, 3, "A#"}, // flat input is read in sharps
        {{"c", "d", "e", ""}, 3, ""},    // no rotation forms a pattern
        {{"c", "c", "e", "g"}, 4, ""},   // a doubled root labels "T"
        {{"c", "e", "x", ""}, 3, ""},
        {{"c", "e", "g", "b"}, 2, ""},
        {{"c", "e", "g", "b"}, 5, ""},
    };
    // All four slots are always passed. For count 3 the fourth slot is an empty string and must be
    // ignored.
    for (const auto& c : cas)
        EXPECT_EQ(Nommer_Accord_Empile(c.notes[0], c.notes[1], c.notes[2], c.notes[3], c.count),
                  c.nom)
            << c.notes[0] << " " << c.notes[1] << " " << c.notes[2] << " " << c.notes[3];
}

// 25 suffixes times 12 roots. A suffix whose own stack names differently ("mb5b11", "mb59") or not
// at all is left out of the list.
TEST(StackedNaming, NamesTheNotesOfCatalogueChordsBackOnEveryRoot) {
    // Stacking a chord's own notes in root position gives it back, for every suffix whose
    // root-position pattern is in the naming table.
    constexpr std::array<std::string_view, 12> racines = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // The suffixes whose root-position stack names back to the same suffix.
    constexpr std::string_view nommes_tels_quels[] = {
        "7M",  "m7",    "7",   "m7b5", "m7M", "7M5#",  "7dim", "m9",    "9",
        "m",   "",      "5#",  "mb5",  "11",  "m11",   "sus4", "7sus4", "b9",
        "mb9", "mb5b9", "5#9", "9#",   "11#", "mb511", "m11#"};
    for (const auto racine : racines) {
        for (const auto suffix : nommes_tels_quels) {
            std::array<std::string, 4> n;
            for (int k = 0; k < 4; ++k)
                n[static_cast<std::size_t>(k)] = Note_Accord(racine, suffix, "#", k);
            // A three-note suffix has an empty fourth tone, and that sets the count to 3.
            const int count = n[3].empty() ? 3 : 4;
            // The expected name is the root, then one blank and the suffix, or just the root for
            // the major triad's empty suffix.
            std::string attendu(racine);
            if (!suffix.empty()) attendu.append(" ").append(suffix);
            EXPECT_EQ(Nommer_Accord_Empile(n[0], n[1], n[2], n[3], count), attendu)
                << racine << " " << suffix;
        }
    }
}

} // namespace
} // namespace quarnel::theory
