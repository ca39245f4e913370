/*
 * Checks the mode catalogue: each mode's name, note count and notes on C; agreement with the scale
 * notes Notes_Gamme gives for the same name on D; notes from other tonics; refusal of indexes out
 * of range; the chord rows Calcul_Accords_Mode stacks on each degree; and the Catalogue_Modes
 * object, which keeps a current mode and its results. Notes come as 12-slot tables with empty
 * trailing slots. Joindre flattens such a table into one upper-case line so that a whole scale is
 * checked in one comparison.
 */
#include "theory/mode_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "theory/notes.h"
#include "theory/scales.h"

using namespace quarnel::theory;

namespace {

// Skips empty slots, puts one blank between notes and upper-cases each note: {"c", "d#", "", ...}
// gives "C D#", and a table of empty slots gives "".
std::string Joindre(const Notes_Mode_Table& notes) {
    std::string r;
    for (const std::string& n : notes) {
        if (n.empty()) continue;
        if (!r.empty()) r += ' ';
        r += Note_Majusc(n);
    }
    return r;
}

} // namespace

// Groups are numbered from 1 and modes from 0 within a group. The cases list 7 modes for each of
// groups 1 to 3 and 12 for group 4, 33 in all.
TEST(ModeCatalogue, EveryModeOnC) {
    struct Cas {
        int groupe;
        int mode;
        std::string_view nom;
        int nombre;
        std::string_view sur_do;
    } cas[] = {
        {1, 0, "Ionien", 7, "C D E F G A B"},
        {1, 1, "Dorien", 7, "C D D# F G A A#"},
        {1, 2, "Phrygien", 7, "C C# D# F G G# A#"},
        {1, 3, "Lydien", 7, "C D E F# G A B"},
        {1, 4, "Mixolydien", 7, "C D E F G A A#"},
        {1, 5, "Aéolien", 7, "C D D# F G G# A#"},
        {1, 6, "Locrien", 7, "C C# D# F F# G# A#"},
        {2, 0, "Mineur harmonique", 7, "C D D# F G G# B"},
        {2, 1, "Locrien b6", 7, "C C# D# F F# A A#"},
        {2, 2, "Ionien 5#", 7, "C D E F G# A B"},
        {2, 3, "Dorien 4#", 7, "C D D# F# G A A#"},
        {2, 4, "Superphrygien", 7, "C C# E F G G# A#"},
        {2, 5, "Lydien 2#", 7, "C D# E F# G A B"},
        {2, 6, "Altéré", 7, "C C# D# E F# G# A"},
        {3, 0, "Mineur mélodique", 7, "C D D# F G A B"},
        {3, 1, "Dorien b2", 7, "C C# D# F G A A#"},
        {3, 2, "Lydien 5#", 7, "C D E F# G# A B"},
        {3, 3, "Bartok", 7, "C D E F# G A A#"},
        {3, 4, "Mixolydien b13", 7, "C D E F G G# A#"},
        {3, 5, "Aéolien b5", 7, "C D D# F F# G# A#"},
        {3, 6, "Superlocrien", 7, "C C# D# E F# G# A#"},
        {4, 0, "Majeur harmonique", 7, "C D E F G G# B"},
        {4, 1, "Majeur Hongrois", 7, "C D# E F# G A A#"},
        {4, 2, "Mineur Hongrois", 7, "C D D# F# G G# B"},
        {4, 3, "Napolitain Majeur", 7, "C C# D# F G A B"},
        {4, 4, "Napolitain Mineur", 7, "C C# D# F G G# B"},
        {4, 5, "Harmonique Double", 7, "C C# E F G G# B"},
        {4, 6, "Diminué", 8, "C D D# F F# G# A B"},
        {4, 7, "Demi Diminué", 8, "C C# D# E F# G A A#"},
        {4, 8, "Augmenté", 6, "C D# E G G# B"},
        {4, 9, "Par Tons", 6, "C D E F# G# A#"},
        {4, 10, "Blues", 6, "C D# F F# G A#"},
        {4, 11, "Pentatonique mineur", 5, "C D# F G A#"},
    };
    // The catalogue's own size must equal the number of cases, so a mode added without a case
    // fails here.
    std::size_t total = 0;
    for (int g = 1; g <= Nombre_Groupes_Modes; ++g)
        total += Modes_Du_Groupe(g).size();
    EXPECT_EQ(total, std::size(cas));

    for (const auto& c : cas) {
        const Mode_Construit* m = Mode_Du_Catalogue(c.groupe, c.mode);
        ASSERT_NE(m, nullptr) << c.nom;
        EXPECT_EQ(m->Nom, c.nom);
        EXPECT_EQ(m->Nombre_Notes, c.nombre) << c.nom;
        // The first offset is 0, so every mode begins on its tonic.
        EXPECT_EQ(m->Ecarts[0], 0) << c.nom;
        EXPECT_EQ(Joindre(Calcul_Notes_Mode("c", c.mode, c.groupe)), c.sur_do) << c.nom;
        // The modal editor writes these names as scales: the scale notes must agree.
        EXPECT_EQ(Joindre(Calcul_Notes_Mode("d", c.mode, c.groupe)), [&] {
            std::string r;
            for (const std::string& n : Notes_Gamme(std::string("D ").append(c.nom))) {
                if (n.empty()) continue;
                if (!r.empty()) r += ' ';
                r += Note_Majusc(n);
            }
            return r;
        }()) << c.nom;
    }
}

// Slots past a mode's last note stay empty, and the notes wrap past B back to C.
TEST(ModeCatalogue, NotesFromOtherTonicsWrapRoundTheOctave) {
    const Notes_Mode_Table ionien_la = Calcul_Notes_Mode("a", 0, 1);
    // Only seven of the twelve entries are written; the other five are empty views, so this checks
    // that slots 7 to 11 are empty.
    const std::array<std::string_view, 12> attendu = {"a", "b", "c#", "d", "e", "f#", "g#"};
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(ionien_la[k], attendu[k]) << k;

    const Notes_Mode_Table blues = Calcul_Notes_Mode("c", 10, 4);
    EXPECT_EQ(blues[5], "a#");
    for (std::size_t k = 6; k < 12; ++k)
        EXPECT_EQ(blues[k], "") << k;

    // The Diminué mode on b runs past the octave. The "Bb" tonic is read and its notes come back
    // in sharps, starting on A#.
    EXPECT_EQ(Joindre(Calcul_Notes_Mode("b", 6, 4)), "B C# D E F G G# A#");
    EXPECT_EQ(Joindre(Calcul_Notes_Mode("Bb", 0, 3)), "A# C C# D# F G A");
}

// Groups 0 and 5, mode 7 of group 1 (which has modes 0 to 6), mode 12 of group 4 (which has modes
// 0 to 11), mode -1 and tonic "h" each give a table of empty slots.
TEST(ModeCatalogue, GroupModeOrTonicOutOfRangeGivesNoNotes) {
    struct Cas {
        std::string_view tonique;
        int mode;
        int groupe;
    } cas[] = {{"c", 0, 0}, {"c", 0, 5}, {"c", 7, 1}, {"c", 12, 4}, {"c", -1, 2}, {"h", 0, 1}};
    for (const auto& c : cas)
        for (const std::string& n : Calcul_Notes_Mode(c.tonique, c.mode, c.groupe))
            EXPECT_EQ(n, "") << c.tonique << ' ' << c.mode << ' ' << c.groupe;
    EXPECT_TRUE(Modes_Du_Groupe(0).empty());
    EXPECT_EQ(Mode_Du_Catalogue(1, 7), nullptr);
}

// The table is indexed [degree][row]. On Ionien, row 0 holds triads, row 1 sevenths, row 2 ninths
// and row 3 elevenths. Rows 4 to 6 stay empty, and so do degrees 7 to 11 of a seven-note mode.
TEST(ModeChords, RowsOfIonienOnC) {
    // The second argument is the mode's note count. The degree steps depend on it, as the tests
    // below show.
    const Accords_Mode_Table a = Calcul_Accords_Mode(Calcul_Notes_Mode("c", 0, 1), 7);
    const std::array<std::array<std::string_view, 7>, 2> attendu = {{
        {"C", "D m", "E m", "F", "G", "A m", "B mb5"},
        {"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"},
    }};
    for (std::size_t ligne = 0; ligne < 2; ++ligne)
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(a[i][ligne], attendu[ligne][i]) << "row " << ligne << " degree " << i;
    EXPECT_EQ(a[0][2], "C 9");  // c e g d: pattern "M59"
    EXPECT_EQ(a[0][3], "C 11"); // c e g f
    for (std::size_t i = 0; i < 12; ++i)
        for (std::size_t ligne = 4; ligne < 7; ++ligne)
            EXPECT_EQ(a[i][ligne], "");
    for (std::size_t i = 7; i < 12; ++i)
        EXPECT_EQ(a[i][0], "");
}

// Harmonic minor on C gives the augmented triad d# g b on degree 2, read as "D# 5#". Degree 6 gets
// the diminished seventh.
TEST(ModeChords, TriadsOfHarmonicMinorOnC) {
    const Accords_Mode_Table a = Calcul_Accords_Mode(Calcul_Notes_Mode("c", 0, 2), 7);
    const std::array<std::string_view, 7> attendu = {"C m", "D mb5", "D# 5#", "F m",
                                                     "G",   "G#",    "B mb5"};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(a[i][0], attendu[i]) << i;
    EXPECT_EQ(a[6][1], "B 7dim");
}

// In a six-note mode the stack on degree i reaches other degrees than in a seven-note mode, so the
// same row can read other intervals.
TEST(ModeChords, SixAndEightNoteModesStackOnTheirOwnDegrees) {
    // Augmenté on c: c d# e g g# b. Degree 0 stacks c e g#, then b (i+5), d# (i+7), g (i+10).
    const Accords_Mode_Table aug = Calcul_Accords_Mode(Calcul_Notes_Mode("c", 8, 4), 6);
    EXPECT_EQ(aug[0][0], "C 5#");
    EXPECT_EQ(aug[0][1], "C 7M5#");
    // Diminué on c: degree 0 stacks c d# f#, then a (i+6).
    const Accords_Mode_Table dim = Calcul_Accords_Mode(Calcul_Notes_Mode("c", 6, 4), 8);
    EXPECT_EQ(dim[0][0], "C mb5");
    EXPECT_EQ(dim[0][1], "C 7dim");
    // Degree 7 of eight stacks b, d and f by wrapping past the end of the note list.
    EXPECT_EQ(dim[7][0], "B mb5"); // b d f wraps round the octave
    // An eight-note mode uses degrees 0 to 7, so degree 8 stays empty in every row.
    for (std::size_t ligne = 0; ligne < 7; ++ligne)
        EXPECT_EQ(dim[8][ligne], "");
}

// A five-note mode only gets triads and sevenths. Rows 2 and 3 stay empty on all twelve degrees.
TEST(ModeChords, PentatonicFillsRowsZeroAndOneOnly) {
    // c d# f g a#: degree 0 stacks c d# g (i, i+1, i+3), then a# (i+4).
    const Accords_Mode_Table a = Calcul_Accords_Mode(Calcul_Notes_Mode("c", 11, 4), 5);
    EXPECT_EQ(a[0][0], "C m");
    EXPECT_EQ(a[0][1], "C m7");
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(a[i][2], "") << i;
        EXPECT_EQ(a[i][3], "") << i;
    }
}

// Note counts of 0, 4 and 9 are refused: every cell of the result is empty, even with valid notes.
TEST(ModeChords, BadNoteCountBuildsNothing) {
    const Notes_Mode_Table notes = Calcul_Notes_Mode("c", 0, 1);
    for (int n : {0, 4, 9})
        for (const auto& degre : Calcul_Accords_Mode(notes, n))
            for (const std::string& accord : degre)
                EXPECT_EQ(accord, "") << n;
}

// A new Catalogue_Modes starts on group 1, mode 0. A refused Choisir_Mode keeps the current
// choice. Det_Notes_Mode fills the notes from a tonic, and Det_Accords_Mode must come after it
// because it stacks on those notes.
TEST(CatalogueModes, BuildsTheCurrentMode) {
    Catalogue_Modes cat;
    EXPECT_EQ(cat.Groupe_Courant(), 1);
    EXPECT_EQ(cat.Mode_Courant(), 0);
    EXPECT_FALSE(cat.Choisir_Mode(5, 0));
    EXPECT_FALSE(cat.Choisir_Mode(1, 7));
    EXPECT_EQ(cat.Groupe_Courant(), 1);

    ASSERT_TRUE(cat.Choisir_Mode(4, 9)); // Par Tons
    ASSERT_NE(cat.Mode_Choisi(), nullptr);
    EXPECT_EQ(cat.Mode_Choisi()->Nom, "Par Tons");
    cat.Det_Notes_Mode("d");
    EXPECT_EQ(Joindre(cat.Notes_Mode()), "D E F# G# A# C");
    cat.Det_Accords_Mode();
    // Par Tons has six notes, so degree 6 holds no chord.
    EXPECT_EQ(cat.Accords_Mode()[0][0], "D 5#");
    EXPECT_EQ(cat.Accords_Mode()[6][0], "");

    // A new construction clears the previous results.
    ASSERT_TRUE(cat.Choisir_Mode(1, 0));
    cat.Det_Notes_Mode("c");
    cat.Det_Accords_Mode();
    EXPECT_EQ(cat.Accords_Mode()[6][1], "B m7b5");
    // An unknown tonic leaves the notes empty instead of keeping the C notes from before.
    cat.Det_Notes_Mode("h");
    EXPECT_EQ(Joindre(cat.Notes_Mode()), "");
}
