/*
 * Tests the degree-chord table. Ecriture_Gammes_Acc3 builds the seven chords of a key for a chosen
 * size (triads up to elevenths), degree cycle, suspension switch and sharp or flat spelling. The
 * result is a record whose Liste can be read back in any cycle order. Affichage_Gammes_Acc turns a
 * record into cells, with the line's own degree in red. The overload that fills an
 * Accords_Degres_Ligne reuses one record from line to line, so each call must replace everything
 * the line before left. The last tests cover reading degree, size and cycle texts, and the notes
 * and octave of a clicked chord.
 */
#include "analysis/degres.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace quarnel::analysis {
namespace {

using Sept = std::array<std::string_view, 7>;

// The views point into the entries passed in, so the result is only valid while that array lives;
// each call here is used within one assertion.
Sept Textes(const std::array<Accord_Degre, 7>& liste) {
    Sept r;
    for (std::size_t i = 0; i < 7; ++i)
        r[i] = liste[i].Accord;
    return r;
}

Sept Degres(const std::array<Accord_Degre, 7>& liste) {
    Sept r;
    for (std::size_t i = 0; i < 7; ++i)
        r[i] = liste[i].Degre;
    return r;
}

// Suspension replaces the dominant's third in every family, and also the tonic's in Maj and MajH,
// never in MinH or MinM. The clef argument picks the spelling: "Bb Maj" with "#" gives "A#" and
// "D#". An empty or unknown key gives seven empty chords.
TEST(Degres, AccordsDesDegresParTailleFamilleEtSuspension) {
    struct Cas {
        std::string_view tonalite;
        Taille_Degres taille;
        bool suspension;
        std::string_view clef;
        Sept accords; // I..VII
    };
    using T = Taille_Degres;
    const Cas cas[] = {
        {"C Maj", T::Trois_Notes, false, "#", {"C", "D m", "E m", "F", "G", "A m", "B mb5"}},
        {"C Maj",
         T::Septiemes,
         false,
         "#",
         {"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}},
        {"C Maj",
         T::Neuviemes,
         false,
         "#",
         {"C 9", "D m9", "E mb9", "F 9", "G 9", "A m9", "B mb5b9"}},
        {"C Maj",
         T::Onziemes,
         false,
         "#",
         {"C 11", "D m11", "E m11", "F 11#", "G 11", "A m11", "B mb511"}},
        {"A MinH", T::Trois_Notes, false, "#", {"A m", "B mb5", "C 5#", "D m", "E", "F", "G# mb5"}},
        {"Bb Maj",
         T::Septiemes,
         false,
         "b",
         {"Bb 7M", "C m7", "D m7", "Eb 7M", "F 7", "G m7", "A m7b5"}},
        {"Bb Maj", T::Trois_Notes, false, "#", {"A#", "C m", "D m", "D#", "F", "G m", "A mb5"}},
        // The switch: the dominant's third, and the tonic's in major and harmonic major keys.
        {"A MinH",
         T::Trois_Notes,
         true,
         "#",
         {"A m", "B mb5", "C 5#", "D m", "E sus4", "F", "G# mb5"}},
        {"C Maj",
         T::Trois_Notes,
         true,
         "#",
         {"C sus4", "D m", "E m", "F", "G sus4", "A m", "B mb5"}},
        {"C MajH",
         T::Trois_Notes,
         true,
         "#",
         {"C sus4", "D mb5", "E m", "F m", "G sus4", "G# 5#", "B mb5"}},
        {"C MinM",
         T::Trois_Notes,
         true,
         "#",
         {"C m", "D m", "D# 5#", "F", "G sus4", "A mb5", "B mb5"}},
        {"C Maj",
         T::Septiemes,
         true,
         "#",
         {"C 7M", "D m7", "E m7", "F 7M", "G 7sus4", "A m7", "B m7b5"}},
        // Ninths and elevenths are never suspended.
        {"C Maj",
         T::Neuviemes,
         true,
         "#",
         {"C 9", "D m9", "E mb9", "F 9", "G 9", "A m9", "B mb5b9"}},
        {"C Maj",
         T::Onziemes,
         true,
         "#",
         {"C 11", "D m11", "E m11", "F 11#", "G 11", "A m11", "B mb511"}},
        // No key, no chords.
        {"", T::Septiemes, false, "#", {}},
        {"X Maj", T::Septiemes, false, "#", {}},
    };
    for (const auto& c : cas) {
        // The line chord and degree are empty, so no cell is exempt from suspension, and Secondes
        // keeps the I..VII order.
        const auto r = Ecriture_Gammes_Acc3(c.tonalite, "", "", c.taille, Cycle_Degres::Secondes,
                                            c.suspension, c.clef);
        EXPECT_EQ(Textes(r.Liste()), c.accords) << c.tonalite << " " << int(c.taille);
    }
}

TEST(Degres, OrdresDesCycles) {
    // The record is built in fifths order, but Liste(cycle) can read it back in any order: in
    // thirds it starts at III and goes III, V, VII, II, IV, VI, I.
    const auto r = Ecriture_Gammes_Acc3("C Maj", "", "", Taille_Degres::Septiemes,
                                        Cycle_Degres::Quintes, false, "#");
    struct Cas {
        Cycle_Degres cycle;
        Sept degres;
        Sept accords;
    };
    const Cas cas[] = {
        {Cycle_Degres::Secondes,
         {"I", "II", "III", "IV", "V", "VI", "VII"},
         {"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}},
        {Cycle_Degres::Tierces,
         {"III", "V", "VII", "II", "IV", "VI", "I"},
         {"E m7", "G 7", "B m7b5", "D m7", "F 7M", "A m7", "C 7M"}},
        {Cycle_Degres::Quartes,
         {"IV", "VII", "III", "VI", "II", "V", "I"},
         {"F 7M", "B m7b5", "E m7", "A m7", "D m7", "G 7", "C 7M"}},
        {Cycle_Degres::Quintes,
         {"V", "II", "VI", "III", "VII", "IV", "I"},
         {"G 7", "D m7", "A m7", "E m7", "B m7b5", "F 7M", "C 7M"}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Degres(r.Liste(c.cycle)), c.degres);
        EXPECT_EQ(Textes(r.Liste(c.cycle)), c.accords);
    }
    // The record's own cycle is the one it was computed with.
    EXPECT_EQ(Textes(r.Liste()), cas[3].accords);
    EXPECT_EQ(r.Texte_Taille(), "3 notes+7e");
    EXPECT_EQ(r.Texte_Cycle(), "Cycle des Quintes");
}

TEST(Degres, AccordDeLaLigneEnRouge) {
    struct Cas {
        std::string_view tonalite;
        std::string_view accord;
        std::string_view degre;
        Taille_Degres taille;
        Cycle_Degres cycle;
        bool suspension;
        int rouge;
        std::string_view texte_rouge;
    };
    using T = Taille_Degres;
    using C = Cycle_Degres;
    const Cas cas[] = {
        {"C Maj", "A m7", "VI", T::Septiemes, C::Quintes, false, 2, "A m7"},
        {"C Maj", "A m7", "VI", T::Septiemes, C::Secondes, false, 5, "A m7"},
        // The degree's chord in the panel's size is red, even when the line's chord is smaller.
        {"C Maj", "A m", "VI", T::Septiemes, C::Tierces, false, 5, "A m7"},
        {"C MinM", "D# 5#", "IIIb", T::Trois_Notes, C::Secondes, false, 2, "D# 5#"},
        {"C MajH", "G# 5#", "VIb", T::Trois_Notes, C::Secondes, false, 5, "G# 5#"},
        // With the switch on, the line's own chord is kept in its column and stays red.
        {"C Maj", "G", "V", T::Trois_Notes, C::Secondes, true, 4, "G"},
        {"C Maj", "G 7", "V", T::Septiemes, C::Quartes, true, 5, "G 7"},
        {"C Maj", "C", "I", T::Trois_Notes, C::Quintes, true, 6, "C"},
        // No degree, no chord, no key: nothing is red.
        {"C Maj", "E 7", "", T::Septiemes, C::Secondes, false, -1, ""},
        {"C Maj", "", "", T::Septiemes, C::Secondes, false, -1, ""},
        {"", "A m7", "", T::Septiemes, C::Secondes, false, -1, ""},
    };
    for (const auto& c : cas) {
        const auto r = Ecriture_Gammes_Acc3(c.tonalite, c.accord, c.degre, c.taille, c.cycle,
                                            c.suspension, "#");
        const Affichage_Degres a = Affichage_Gammes_Acc(r);
        EXPECT_EQ(a.Colonne_Rouge, c.rouge) << c.tonalite << " " << c.accord;
        for (std::size_t i = 0; i < 7; ++i) {
            // Only the red column changes text colour; every cell shares one background, and each
            // header is that entry's degree label.
            const bool rouge = static_cast<int>(i) == c.rouge;
            EXPECT_EQ(a.Cellules[i].Couleur_Texte, rouge ? 0xFF0000 : 0x000000);
            EXPECT_EQ(a.Cellules[i].Couleur_Fond, 0xDBE8BB);
            EXPECT_EQ(a.Cellules[i].Texte, r.Liste()[i].Accord);
            EXPECT_EQ(a.Entetes[i], r.Liste()[i].Degre);
        }
        if (c.rouge >= 0) {
            EXPECT_EQ(a.Cellules[static_cast<std::size_t>(c.rouge)].Texte, c.texte_rouge);
        }
    }
}

TEST(Degres, SuspensionGardeLAccordDeLaLigne) {
    // Only the cell equal to the line's chord escapes the switch; the others are suspended.
    const auto r = Ecriture_Gammes_Acc3("C Maj", "G", "V", Taille_Degres::Trois_Notes,
                                        Cycle_Degres::Secondes, true, "#");
    // The switch suspends the tonic, but the line's own G stays plain in its column.
    EXPECT_EQ(r.Accords[0], "C sus4");
    EXPECT_EQ(r.Accords[4], "G");
    // Switching off gives back the plain table, whatever the line's chord.
    const auto off = Ecriture_Gammes_Acc3("C Maj", "G sus4", "V", Taille_Degres::Trois_Notes,
                                          Cycle_Degres::Secondes, false, "#");
    // With the switch off the plain table comes back, even though the line's chord is "G sus4".
    EXPECT_EQ(off.Accords[4], "G");
}

TEST(Degres, RecalculDansLeMemeEnregistrement) {
    Accords_Degres_Ligne r;
    Ecriture_Gammes_Acc3("C Maj", "D m7", "II", Taille_Degres::Septiemes, Cycle_Degres::Secondes,
                         false, "#", r);
    // Degre is the zero-based index of "II".
    EXPECT_EQ(r.Degre, 1);
    // A call with no key must clear the seven chords, the degree index and the A_Degre flag, while
    // keeping the line's chord text.
    Ecriture_Gammes_Acc3("", "D m7", "", Taille_Degres::Septiemes, Cycle_Degres::Secondes, false,
                         "#", r);
    EXPECT_EQ(r.Accords, (std::array<std::string, 7>{}));
    EXPECT_EQ(r.Degre, 0);
    EXPECT_FALSE(r.A_Degre);
    EXPECT_EQ(r.Accord, "D m7");
}

TEST(Degres, EnregistrementReutiliseDeLigneEnLigne) {
    // The run reuses one record for every line: each line must get its own key's chords,
    // whatever the line before it had.
    struct Etape {
        std::string_view tonalite;
        std::string_view accord;
        Taille_Degres taille;
        bool suspension;
        std::string_view clef;
        Sept accords;
    };
    using T = Taille_Degres;
    const Etape etapes[] = {
        {"C Maj",
         "D m7",
         T::Septiemes,
         false,
         "#",
         {"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}},
        {"C Maj",
         "G 7",
         T::Septiemes,
         false,
         "#",
         {"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}},
        {"C MinH",
         "G 7",
         T::Septiemes,
         false,
         "#",
         {"C m7M", "D m7b5", "D# 7M5#", "F m7", "G 7", "G# 7M", "B 7dim"}},
        {"C MinH",
         "G 7",
         T::Septiemes,
         false,
         "b",
         {"C m7M", "D m7b5", "Eb 7M5#", "F m7", "G 7", "Ab 7M", "B 7dim"}},
        {"C MinH",
         "G",
         T::Trois_Notes,
         false,
         "b",
         {"C m", "D mb5", "Eb 5#", "F m", "G", "Ab", "B mb5"}},
        {"C MinH",
         "C m",
         T::Trois_Notes,
         true,
         "b",
         {"C m", "D mb5", "Eb 5#", "F m", "G sus4", "Ab", "B mb5"}},
        {"C MinH",
         "C m",
         T::Trois_Notes,
         false,
         "b",
         {"C m", "D mb5", "Eb 5#", "F m", "G", "Ab", "B mb5"}},
        {"", "C m", T::Trois_Notes, false, "b", {}},
        {"D Maj", "", T::Trois_Notes, false, "#", {"D", "E m", "F# m", "G", "A", "B m", "C# mb5"}},
    };
    Accords_Degres_Ligne r;
    for (const auto& e : etapes) {
        // The same record goes through every step. The spelling changes with the clef (D# becomes
        // Eb), and suspension on then off gives the plain G back, so nothing from the step before
        // may carry over.
        Ecriture_Gammes_Acc3(e.tonalite, e.accord, "", e.taille, Cycle_Degres::Secondes,
                             e.suspension, e.clef, r);
        EXPECT_EQ(Textes(r.Liste()), e.accords) << e.tonalite << " " << e.accord;
        EXPECT_EQ(r.Accord, e.accord);
    }
}

TEST(Degres, LectureDesTextes) {
    // The flat labels IIIb and VIb give the same index as III and VI. Empty, unknown and "IIb"
    // give 0, the same as I.
    const std::pair<std::string_view, int> degres[] = {
        {"I", 0},  {"II", 1},  {"III", 2}, {"IIIb", 2}, {"IV", 3},   {"V", 4},
        {"VI", 5}, {"VIb", 5}, {"VII", 6}, {"", 0},     {"VIII", 0}, {"IIb", 0}};
    for (const auto& [texte, indice] : degres)
        EXPECT_EQ(Index_Degre(texte), indice) << texte;

    EXPECT_EQ(Lire_Taille("3 notes+9e"), Taille_Degres::Neuviemes);
    EXPECT_EQ(Lire_Taille("3 notes+11e"), Taille_Degres::Onziemes);
    // An unknown size text gives Trois_Notes, and an unknown cycle gives Secondes.
    EXPECT_EQ(Lire_Taille("5 notes"), Taille_Degres::Trois_Notes);
    EXPECT_EQ(Lire_Cycle("Cycle des Tierces"), Cycle_Degres::Tierces);
    EXPECT_EQ(Lire_Cycle("?"), Cycle_Degres::Secondes);

    // The switch is offered only for triads and sevenths, which fits the table above, where ninths
    // and elevenths are never suspended.
    EXPECT_TRUE(Suspension_Proposee(Taille_Degres::Trois_Notes));
    EXPECT_TRUE(Suspension_Proposee(Taille_Degres::Septiemes));
    EXPECT_FALSE(Suspension_Proposee(Taille_Degres::Neuviemes));
    EXPECT_FALSE(Suspension_Proposee(Taille_Degres::Onziemes));
    EXPECT_EQ(Couleur_Suspension(true), 0x008000);
    EXPECT_EQ(Couleur_Suspension(false), 0xC0C0C0);
}

TEST(Degres, ClicSurUnAccord) {
    // Up to four lowercase notes with sharp spelling, with unused slots left empty: C# gives c#,
    // f, g#.
    EXPECT_EQ(Notes_Accord_Degre("A m7", "#"), (std::array<std::string, 4>{"a", "c", "e", "g"}));
    EXPECT_EQ(Notes_Accord_Degre("C#", "#"), (std::array<std::string, 4>{"c#", "f", "g#", ""}));
    EXPECT_EQ(Notes_Accord_Degre("", "#"), (std::array<std::string, 4>{}));

    // A major in seconds: from c# on, the roots lie below a and are played an octave up.
    const auto r = Ecriture_Gammes_Acc3("A Maj", "", "", Taille_Degres::Trois_Notes,
                                        Cycle_Degres::Secondes, false, "#");
    // Index 2 is c#, the first root below a in seconds order; it and every later root are flagged
    // true.
    const std::array<bool, 7> octave = {false, false, true, true, true, true, true};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Octave_Superieure(r, i), octave[static_cast<std::size_t>(i)]) << i;
    const auto quintes = Ecriture_Gammes_Acc3("A Maj", "", "", Taille_Degres::Trois_Notes,
                                              Cycle_Degres::Quintes, false, "#");
    // Read in fifths order, no root of A major is flagged, so the flag depends on the cycle order.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(Octave_Superieure(quintes, i));
}

} // namespace
} // namespace quarnel::analysis
