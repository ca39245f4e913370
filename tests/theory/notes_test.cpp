/*
 * Checks the note-name tables and the functions that read, respell, transpose and translate a
 * single note name. Most tests run a table of cases through one function, with the input streamed
 * after each expectation so that a failure names its case. The cases pin the fallback values each
 * function gives for an unknown or wrongly spelled name: 0, 12, 48, -1, "", "Faux" or the text
 * unchanged.
 */
#include "theory/notes.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarnel::theory;

TEST(NoteTables, RepeatTheirTwelveNamesFourTimes) {
    // Each of the four tables holds 48 names, and entries 12 to 47 repeat the first twelve by
    // pitch class: entry 25 must equal entry 1, "C#" in the sharp capital table.
    for (const Table_Notes* t :
         {&Dieses_Majuscules, &Bemols_Majuscules, &Dieses_Minuscules, &Bemols_Minuscules})
        for (std::size_t i = 12; i < 48; ++i)
            EXPECT_EQ((*t)[i], (*t)[i % 12]) << i;
    EXPECT_EQ(Dieses_Majuscules[1], "C#");
    EXPECT_EQ(Bemols_Minuscules[10], "bb");
}

// Valeur_Note gives a pitch class only for a lowercase name spelled with the clef's own
// accidental. Anything else gives 0, the same value as "c": "db" under "#", "c#" under "b", any
// sharp under clef "x", capital "C" and "".
TEST(ValeurNote, ReadsOnlyTheClefsOwnSpelling) {
    struct Cas {
        const char* note;
        const char* clef;
        int attendu;
    } cas[] = {
        {"c", "#", 0},  {"c#", "#", 1},  {"db", "#", 0}, {"db", "b", 1}, {"c#", "b", 0},
        {"b", "#", 11}, {"bb", "b", 10}, {"a#", "x", 0}, {"e", "b", 4},  {"C", "#", 0},
        {"f#", "#", 6}, {"gb", "b", 6},  {"", "#", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Valeur_Note(c.note, c.clef), c.attendu) << c.note << c.clef;
}

// The capital reader accepts only capitalised names and the lowercase reader only lowercase ones,
// but both take sharps and flats. Each answers 0 for the other case and for the unknown "H".
TEST(ValeurNote, TwinsAcceptBothSpellingsOfTheirCase) {
    struct Cas {
        const char* note;
        int majuscule;
        int minuscule;
    } cas[] = {
        {"C#", 1, 0},  {"Db", 1, 0},  {"c#", 0, 1}, {"db", 0, 1}, {"B", 11, 0},
        {"bb", 0, 10}, {"Bb", 10, 0}, {"H", 0, 0},  {"e", 0, 4},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Valeur_Note_Majuscule(c.note), c.majuscule) << c.note;
        EXPECT_EQ(Valeur_Note_Minuscule(c.note), c.minuscule) << c.note;
    }
}

// Rang_Note takes the clef first, trims surrounding blanks and answers 12 for a name outside the
// clef's table. Position_Note takes the note first and answers 48, so "Bb" is found only under the
// flat clef.
TEST(RangEtPosition, AnswerTheirSentinelWhenAbsent) {
    EXPECT_EQ(Rang_Note("#", "x"), 12);
    EXPECT_EQ(Rang_Note("#", " d# "), 3);
    EXPECT_EQ(Rang_Note("b", "eb"), 3);
    EXPECT_EQ(Rang_Note("b", "d#"), 12);
    EXPECT_EQ(Position_Note("H", "#"), 48);
    EXPECT_EQ(Position_Note("A#", "#"), 10);
    EXPECT_EQ(Position_Note("Bb", "b"), 10);
    EXPECT_EQ(Position_Note("Bb", "#"), 48);
    EXPECT_EQ(Position_Note("A#", "x"), 10); // any clef but "b" reads sharps
}

// The result is always lowercase and spelled with the clef's accidental. A name in neither
// spelling, such as "cb" or "x", comes back exactly as given.
TEST(ConversionAlteration, RespellsBlackKeysIntoTheClef) {
    struct Cas {
        const char* note;
        const char* clef;
        const char* attendu;
    } cas[] = {
        {"C#", "b", "db"}, {"E", "b", "e"},   {"eb", "b", "eb"},
        {"eb", "#", "d#"}, {"Bb", "#", "a#"}, {"a#", "#", "a#"},
        {"G#", "b", "ab"}, {"cb", "#", "cb"}, {"x", "#", "x"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Conversion_Alteration(c.note, c.clef), c.attendu) << c.note << c.clef;
}

// Surrounding blanks are dropped. The two-character cases change only the first letter, while
// "abc" is upper-cased whole.
TEST(NoteMajusc, CapitalisesTheFirstLetterOfTwoCharacterNames) {
    EXPECT_EQ(Note_Majusc("db"), "Db");
    EXPECT_EQ(Note_Majusc(" c "), "C");
    EXPECT_EQ(Note_Majusc("abc"), "ABC");
    EXPECT_EQ(Note_Minusc("Db"), "db");
    EXPECT_EQ(Note_Minusc("C#"), "c#");
}

// The note is moved n semitones and spelled in the clef: a# + 3 gives c# and b + 36 wraps back to
// b. Both n = 37 and the unknown "h" give "". Intervalle gives the upward distance 0 to 11 (g to c
// is 12 - 7 = 5, enharmonics give 0), reads either case, and gives -1 for an unknown name.
TEST(Transposition, ReadsForwardInTheTable) {
    struct Cas {
        const char* note;
        int n;
        const char* clef;
        const char* attendu;
    } cas[] = {
        {"a#", 3, "#", "c#"}, {"c", 0, "#", "c"},  {"b", 36, "#", "b"}, {"b", 1, "b", "c"},
        {"Bb", 2, "b", "c"},  {"db", 1, "#", "d"}, {"c", 37, "#", ""},  {"h", 1, "#", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Transposer_Note(c.note, c.n, c.clef), c.attendu) << c.note << "+" << c.n;
    EXPECT_EQ(Intervalle("c", "g"), 7);
    EXPECT_EQ(Intervalle("g", "c"), 5);
    EXPECT_EQ(Intervalle("a#", "bb"), 0);
    EXPECT_EQ(Intervalle("B", "c#"), 2);
    EXPECT_EQ(Intervalle("x", "c"), -1);
}

// Only the lowercase sharp names are numbered, c = 48 up to b = 59. A flat such as "gb" or a
// capital name gives 0.
TEST(NumeroMidi, CoversTheSharpOctaveFromC48) {
    EXPECT_EQ(Numero_Midi("c"), 48);
    EXPECT_EQ(Numero_Midi("b"), 59);
    EXPECT_EQ(Numero_Midi("f#"), 54);
    EXPECT_EQ(Numero_Midi("gb"), 0);
    EXPECT_EQ(Numero_Midi("C"), 0);
}

// The root becomes its Latin name in the input's own case ("d" gives "ré ") and the suffix is
// kept. A bare root gains a trailing blank, while doubled and trailing blanks around a suffix are
// dropped. "Cb 7", non-note text and "" give "".
TEST(Translation, GivesTheLatinNameAndKeepsTheRest) {
    struct Cas {
        const char* texte;
        const char* attendu;
    } cas[] = {
        {"C m7", "Do m7"}, {"F# Maj", "Fa# Maj"}, {"d", "ré "},
        {"Bb 7", "Sib 7"}, {"Cb 7", ""},          {"db", "réb "},
        {"Gb", "Solb "},   {"1.1.1", ""},         {"A  m7b5 ", "La m7b5"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Translation(c.texte), c.attendu) << c.texte;
}

// Only capitalised Latin names are accepted, with or without the accent on Ré. Sharps and flats
// land on fixed spellings: Sol# and Lab both give "Ab", while Réb gives "C#". Capital letter names
// such as "Db" pass through unchanged, and anything else gives "Faux".
TEST(ConversionLatine, AcceptsTheInputTableExactly) {
    struct Cas {
        const char* tape;
        const char* attendu;
    } cas[] = {
        {"Si", "B"},   {"si", "Faux"}, {"Sol#", "Ab"}, {"Lab", "Ab"},  {"Réb", "C#"},
        {"Reb", "C#"}, {"Mib", "D#"},  {"Solb", "F#"}, {"Sib", "A#"},  {"Do", "C"},
        {"Db", "Db"},  {"C#", "C#"},   {"c", "Faux"},  {"Cb", "Faux"}, {"", "Faux"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Conversion_Latine(c.tape), c.attendu) << c.tape;
}

// Only the root of the cell is respelled into the clef, and the suffix after it is kept whole.
// "Cb", which neither spelling table holds, is left as written, and an empty cell stays empty.
TEST(UniformiserAlterations, RespellsRootsIntoTheGridsClef) {
    struct Cas {
        const char* cellule;
        const char* clef;
        const char* attendu;
    } cas[] = {
        {"Bb m7", "#", "A# m7"},
        {"Bb", "#", "A#"},
        {"Eb Maj", "#", "D# Maj"},
        {"C# 7", "b", "Db 7"},
        {"C# 7", "#", "C# 7"},
        {"D m7", "#", "D m7"},
        {"Cb 7", "#", "Cb 7"},
        {"Db Majeur", "#", "C# Majeur"},
        {"", "#", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Uniformiser_Alterations(c.cellule, c.clef), c.attendu) << c.cellule;
}
