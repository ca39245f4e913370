/*
 * Checks theory/modes.h: the four scale families with their degree offsets, two index orders and
 * long names; splitting a key text into tonic and family; normalising the family part; tonic
 * indexes; degree notes; and the tables of chord suffixes per degree. The chord tables are checked
 * against Note_Accord from chords.h. Each stack is rebuilt from the key's own degree notes, so a
 * wrong suffix shows up as a tone that does not belong to the key.
 */
#include "theory/modes.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "theory/chords.h"

using namespace quarnel::theory;

// The offsets are semitones from the tonic for degrees 0 to 6, taken from the row Index_Famille
// gives for the code.
TEST(Familles, OffsetsFollowFromTheSteps) {
    struct Cas {
        std::string_view code;
        std::string_view nom;
        std::array<int, 7> decalages;
    } cas[] = {
        {"Maj", "Majeur", {0, 2, 4, 5, 7, 9, 11}},
        {"MinH", "Mineur Harmonique", {0, 2, 3, 5, 7, 8, 11}},
        {"MinM", "Mineur Mélodique", {0, 2, 3, 5, 7, 9, 11}},
        {"MajH", "Majeur Harmonique", {0, 2, 4, 5, 7, 8, 11}},
    };
    for (const auto& c : cas) {
        const int f = Index_Famille(c.code);
        ASSERT_GE(f, 0) << c.code;
        for (std::size_t d = 0; d < 7; ++d)
            EXPECT_EQ(Decalages_Degres[static_cast<std::size_t>(f)][d], c.decalages[d])
                << c.code << " degree " << d;
        EXPECT_EQ(Trad_Nom_Gam(c.code), c.nom);
    }
}

// The two orders agree only on Maj: MinH is slot 1 in order A and slot 2 in order B, and MajH is
// slot 3 in order A and slot 1 in order B. Both orders match codes exactly, so "maj" and "" give
// -1.
TEST(Familles, TwoIndexOrdersDiffer) {
    struct Cas {
        std::string_view code;
        int ordre_a;
        int ordre_b;
    } cas[] = {
        {"Maj", 0, 0},  {"MinH", 1, 2},  {"MinM", 2, 3},
        {"MajH", 3, 1}, {"maj", -1, -1}, {"", -1, -1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Index_Famille(c.code), c.ordre_a) << c.code;
        EXPECT_EQ(Index_Famille_B(c.code), c.ordre_b) << c.code;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        std::string bas(Codes_Familles[i]);
        for (char& ch : bas)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Codes_Familles_Minuscules[i], bas);
    }
}

// Only exact codes have a long name. For a full key, the tonic stays in front of the long name,
// and an unknown family gives an empty result.
TEST(Familles, LongNameOfAnyOtherCodeIsEmpty) {
    EXPECT_EQ(Trad_Nom_Gam("Min"), "");
    EXPECT_EQ(Trad_Nom_Gam("maj"), "");
    EXPECT_EQ(Trad_Nom_Gam(""), "");
    // A whole key keeps its tonic in front.
    EXPECT_EQ(Trad_Nom_Gam("F# MinM"), "F# Mineur Mélodique");
    EXPECT_EQ(Trad_Nom_Gam("F# Dorien"), "");
}

// Splits at the first blank. The tonic part is capped at 20 characters: in the alphabet row the
// blank comes after 26 letters, the tonic keeps the first 20, and the family still reads "Maj".
TEST(Tonalite, SplitsAtTheFirstBlank) {
    struct Cas {
        std::string_view texte;
        std::string_view tonal;
        std::string_view modal;
    } cas[] = {
        {"C Maj", "C", "Maj"},
        {"F# MinH", "F#", "MinH"},
        {"C", "C", ""},
        {"", "", ""},
        {"A Pentatonique mineur", "A", "Pentatonique mineur"},
        {"abcdefghijklmnopqrstuvwxyz Maj", "abcdefghijklmnopqrst", "Maj"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Tonal(c.texte), c.tonal) << c.texte;
        EXPECT_EQ(Modal(c.texte), c.modal) << c.texte;
    }
}

// A code written exactly, all lower-case or all upper-case becomes that code. An empty or blank
// input becomes "Maj", and anything else, including mixed case such as "Minh", gives "Faux".
TEST(Tonalite, FamilyPartIsNormalisedOrRefused) {
    struct Cas {
        std::string_view saisie;
        std::string_view attendu;
    } cas[] = {
        {"Maj", "Maj"},   {"maj", "Maj"},   {"MAJ", "Maj"},     {"", "Maj"},      {" ", "Maj"},
        {"MinH", "MinH"}, {"minh", "MinH"}, {"MINH", "MinH"},   {"MinM", "MinM"}, {"minm", "MinM"},
        {"MINM", "MinM"}, {"MajH", "MajH"}, {"majh", "MajH"},   {"MAJH", "MajH"}, {"Minh", "Faux"},
        {"mAJ", "Faux"},  {"m", "Faux"},    {"Dorien", "Faux"}, {"Maj7", "Faux"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Normaliser_Famille(c.saisie), c.attendu) << '"' << c.saisie << '"';
}

// Semitones above C, from 0 to 11, for the 17 spellings in any case, with blanks trimmed ("DB"
// gives 1, " g " gives 7). Any other text gives -1.
TEST(IndexTonique, KnowsTheSeventeenSpellingsInBothCases) {
    struct Cas {
        std::string_view note;
        int index;
    } cas[] = {
        {"c", 0},   {"C", 0},   {"c#", 1}, {"Db", 1},  {"DB", 1},   {"d#", 3},
        {"eb", 3},  {"e", 4},   {"f", 5},  {"F#", 6},  {"gb", 6},   {"ab", 8},
        {"a#", 10}, {"Bb", 10}, {"b", 11}, {" g ", 7}, {"cb", -1},  {"e#", -1},
        {"fb", -1}, {"B#", -1}, {"h", -1}, {"", -1},   {"c##", -1}, {"cx", -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Index_Tonique(c.note), c.index) << '"' << c.note << '"';
}

// Note_Degre spells degree d of the key in the given clef. Db major in sharps starts on "c#", and
// E harmonic major in flats writes its second degree as "gb".
TEST(NoteDegre, GivesEachFamilysDegreesOnSeveralTonics) {
    struct Cas {
        std::string_view tonique;
        std::string_view famille;
        std::string_view clef;
        std::array<std::string_view, 7> degres;
    } cas[] = {
        {"C", "Maj", "#", {"c", "d", "e", "f", "g", "a", "b"}},
        {"C", "MinH", "#", {"c", "d", "d#", "f", "g", "g#", "b"}},
        {"C", "MinH", "b", {"c", "d", "eb", "f", "g", "ab", "b"}},
        {"C", "MinM", "#", {"c", "d", "d#", "f", "g", "a", "b"}},
        {"C", "MajH", "#", {"c", "d", "e", "f", "g", "g#", "b"}},
        {"Db", "Maj", "#", {"c#", "d#", "f", "f#", "g#", "a#", "c"}},
        {"Bb", "Maj", "b", {"bb", "c", "d", "eb", "f", "g", "a"}},
        {"F#", "MinH", "#", {"f#", "g#", "a", "b", "c#", "d", "f"}},
        {"a", "MinM", "#", {"a", "b", "c", "d", "e", "f#", "g#"}},
        {"E", "MajH", "b", {"e", "gb", "ab", "a", "b", "c", "eb"}},
        {"B", "Maj", "#", {"b", "c#", "d#", "e", "f#", "g#", "a#"}},
    };
    for (const auto& c : cas)
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(Note_Degre(c.tonique, c.famille, c.clef, d),
                      c.degres[static_cast<std::size_t>(d)])
                << c.tonique << ' ' << c.famille << ' ' << c.clef << " degree " << d;
}

// An unknown or lower-case family, an unknown tonic, and degrees outside 0..6 each give "".
TEST(NoteDegre, UnknownFamilyTonicOrDegreeGivesEmpty) {
    EXPECT_EQ(Note_Degre("C", "Min", "#", 0), "");
    EXPECT_EQ(Note_Degre("C", "maj", "#", 0), "");
    EXPECT_EQ(Note_Degre("H", "Maj", "#", 0), "");
    EXPECT_EQ(Note_Degre("C", "Maj", "#", 7), "");
    EXPECT_EQ(Note_Degre("C", "Maj", "#", -1), "");
}

// Every degree chord of the tables with notes is the stack the kind names, on the key's own
// notes: a mistyped suffix or a swapped degree brings a note the stack does not hold.
TEST(DegreeChords, AreStacksOnTheKeysDegrees) {
    // The steps are counted in scale degrees, not semitones: the ninth is the degree 1 step above
    // the root (wrapped) and the eleventh is 3 steps above.
    struct Sorte {
        Sorte_Degres sorte;
        std::array<int, 4> pas; // degrees above the root, -1 when the chord has three notes
    } sortes[] = {
        {Sorte_Degres::Triades, {0, 2, 4, -1}},  {Sorte_Degres::Triades_Sus, {0, 2, 4, -1}},
        {Sorte_Degres::Septiemes, {0, 2, 4, 6}}, {Sorte_Degres::Septiemes_Sus, {0, 2, 4, 6}},
        {Sorte_Degres::Neuviemes, {0, 2, 4, 1}}, {Sorte_Degres::Onziemes, {0, 2, 4, 3}},
    };
    // Familles_Mode[f] is the family code handed to Note_Degre for table f.
    for (int f = 0; f < Nombre_Familles; ++f) {
        const std::string_view famille = Familles_Mode[static_cast<std::size_t>(f)];
        for (const auto& s : sortes) {
            for (int d = 0; d < 7; ++d) {
                const std::string_view suffixe = Degres(f, s.sorte)[static_cast<std::size_t>(d)];
                std::array<int, 4> pas = s.pas;
                // A sus4 suffix moves tone 1 from the third (2 degrees up) to the fourth (3
                // degrees up).
                if (suffixe.find("sus4") != std::string_view::npos) pas[1] = 3; // third -> fourth
                const std::string racine = Note_Degre("C", famille, "#", d);
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::string attendu =
                        pas[k] < 0 ? "" : Note_Degre("C", famille, "#", (d + pas[k]) % 7);
                    EXPECT_EQ(Note_Accord(racine, suffixe, "#", static_cast<int>(k)), attendu)
                        << famille << " kind " << static_cast<int>(s.sorte) << " degree " << d
                        << " suffix " << suffixe << " tone " << k;
                }
            }
        }
    }
}

// In every family, both suspended tables suspend degree 4. Family 0 alone also suspends its triad
// on degree 0, and every other entry must stay unsuspended.
TEST(DegreeChords, SuspendedTablesSuspendTheRightDegrees) {
    for (int f = 0; f < Nombre_Familles; ++f)
        for (std::size_t d = 0; d < 7; ++d) {
            const bool sus3 = Degres(f, Sorte_Degres::Triades_Sus)[d] == "sus4";
            const bool sus7 = Degres(f, Sorte_Degres::Septiemes_Sus)[d] == "7sus4";
            EXPECT_EQ(sus3, d == 4 || (f == 0 && d == 0)) << f << ' ' << d;
            EXPECT_EQ(sus7, d == 4) << f << ' ' << d;
        }
}

// Looks a table up by family code and by kind name ("3", "3s", "7", "7s", "9", "11", "6"). The
// case must match exactly: "7S", an unknown kind or an unknown family gives nullptr.
TEST(DegreeChords, LookupByCodeAndKindName) {
    struct Cas {
        std::string_view famille;
        std::string_view sorte;
        std::size_t degre;
        std::string_view suffixe;
    } cas[] = {
        {"Maj", "3s", 0, "sus4"},  {"MinH", "7", 6, "7dim"}, {"MajH", "11", 2, "mb11"},
        {"MinM", "6", 2, "m5#6"},  {"MinH", "6", 4, "b6"},   {"MajH", "9", 5, "5#9#"},
        {"Maj", "7s", 4, "7sus4"}, {"MinM", "9", 5, "mb59"}, {"Maj", "3", 6, "mb5"},
        {"MajH", "6", 0, "b6"},    {"MinH", "3", 2, "5#"},   {"Maj", "11", 3, "11#"},
    };
    for (const auto& c : cas) {
        const Table_Degres* t = Degres(c.famille, c.sorte);
        ASSERT_NE(t, nullptr) << c.famille << ' ' << c.sorte;
        EXPECT_EQ((*t)[c.degre], c.suffixe) << c.famille << ' ' << c.sorte << ' ' << c.degre;
    }
    EXPECT_EQ(Degres("Min", "7"), nullptr);
    EXPECT_EQ(Degres("Maj", "13"), nullptr);
    EXPECT_EQ(Degres("Maj", "7S"), nullptr);
}

// Entry [d][size][f] is the stack of that size on degree d of family f: a swapped index or a
// size taken from the wrong kind (a suspended seventh, a ninth for an eleventh) shows as a tone
// the stack does not hold.
TEST(DegreeChords, AccordsDegresHoldsTheStackOfEachSize) {
    // Degrees above the root per size: triad, seventh, ninth, eleventh; -1 for no fourth tone.
    constexpr std::array<std::array<int, 4>, 4> pas = {{
        {0, 2, 4, -1},
        {0, 2, 4, 6},
        {0, 2, 4, 1},
        {0, 2, 4, 3},
    }};
    // Accords_Degres is indexed [degree][size][family], with families in order A. The loop
    // rebuilds each stack from the size's steps.
    for (std::size_t f = 0; f < 4; ++f) {
        const std::string_view famille = Familles_Mode[f];
        for (std::size_t d = 0; d < 7; ++d)
            for (std::size_t s = 0; s < 4; ++s) {
                const std::string_view suffixe = Accords_Degres[d][s][f];
                const int degre = static_cast<int>(d);
                const std::string racine = Note_Degre("C", famille, "#", degre);
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::string attendu =
                        pas[s][k] < 0 ? "" : Note_Degre("C", famille, "#", (degre + pas[s][k]) % 7);
                    EXPECT_EQ(Note_Accord(racine, suffixe, "#", static_cast<int>(k)), attendu)
                        << famille << " degree " << d << " size " << s << " suffix " << suffixe
                        << " tone " << k;
                }
            }
    }
    // Order A: the dominant seventh of the harmonic minor is family slot 1.
    EXPECT_EQ(Accords_Degres[4][1][1], "7");
    // In order A, family slot 1 is the harmonic minor, whose degree 6 carries the diminished
    // seventh. Family 2 has an augmented major seventh on degree 2, and family 3 has a diminished
    // triad on degree 1.
    EXPECT_EQ(Accords_Degres[6][1][1], "7dim");
    EXPECT_EQ(Accords_Degres[2][1][2], "7M5#");
    EXPECT_EQ(Accords_Degres[1][0][3], "mb5");
}

// Noms_Modes_Grecs is indexed [degree][family]. The spellings are checked exactly as stored, mixed
// capitals included, and every degree of families 1 and 3 must hold "Mode Non Usité".
TEST(NomsModesGrecs, KeepTheirDisplayedSpellings) {
    EXPECT_EQ(Noms_Modes_Grecs[0][0], "Ionien");
    EXPECT_EQ(Noms_Modes_Grecs[4][0], "MixoLydien");
    EXPECT_EQ(Noms_Modes_Grecs[5][0], "Eolien");
    EXPECT_EQ(Noms_Modes_Grecs[0][2], "Mineur Mélodique");
    EXPECT_EQ(Noms_Modes_Grecs[4][2], "MixoLydien b6");
    EXPECT_EQ(Noms_Modes_Grecs[6][2], "LOcrien b4");
    for (std::size_t d = 0; d < 7; ++d) {
        EXPECT_EQ(Noms_Modes_Grecs[d][1], "Mode Non Usité");
        EXPECT_EQ(Noms_Modes_Grecs[d][3], "Mode Non Usité");
    }
}
