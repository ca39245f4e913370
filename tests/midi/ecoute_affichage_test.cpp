#include "midi/ecoute_affichage.h"

#include <gtest/gtest.h>

using namespace quarnel::midi;

namespace {

Barre_Ecoute Barre(std::string metrique, std::string position_debut) {
    Barre_Ecoute b;
    b.Metrique_Courante = std::move(metrique);
    b.Colonnes.resize(3);
    b.Colonnes[0].Position = std::move(position_debut);
    b.Debut_Lecture = 1;
    return b;
}

} // namespace

TEST(MesureAffichee, WholeMeasuresPlayedFromTheStartMeasure) {
    struct Cas {
        const char* metrique;
        const char* debut;
        int tempo;
        bool doubler;
        bool compte; // pre-roll or metronome
        int secondes;
        int attendu;
        int decompte = 0; // measures of count-in
    };
    const Cas cas[] = {
        {"4/4", "1.1.1", 120, false, false, 0, 1},
        {"4/4", "1.1.1", 120, false, false, 7, 4}, // 14 quarters: 3 whole measures
        {"4/4", "5.3.1", 120, false, false, 2, 6}, // from measure 5
        {"3/4", "1.1.1", 90, false, false, 10, 6}, // 15 quarters / 3
        {"4/4", "1.1.1", 120, false, true, 2, 1},  // the count-in measure is not counted
        {"6/8", "1.1", 120, true, false, 30, 41},  // 240 bpm: 120 quarters, 2q/6 = 40 measures
        {"7/8", "1.1", 120, false, false, 7, 5},   // 14 quarters, 2q/7 = 4
        {"5/4", "1.1.1", 100, false, false, 6, 3}, // 10 quarters / 5 = 2
        // A doubled tempo above 298 plays at 300: the counter follows what is heard.
        {"4/4", "1.1.1", 200, true, false, 4, 6}, // 20 quarters
        // The count-in's measures are not counted either, after the pre-roll's.
        {"4/4", "1.1.1", 120, false, true, 8, 2, 2},  // 2 s of pre-roll, 4 of count-in
        {"3/4", "1.1.1", 120, false, false, 2, 1, 1}, // 1.5 s of count-in
    };
    for (const Cas& c : cas) {
        Barre_Ecoute b = Barre(c.metrique, c.debut);
        b.Tempo = c.tempo;
        b.Doubler_Tempo = c.doubler;
        b.Metronome = c.compte;
        b.Accompagnement.Decompte = c.decompte;
        EXPECT_EQ(Mesure_Affichee(b, c.secondes), c.attendu)
            << c.metrique << " " << c.tempo << " " << c.secondes;
    }
}

TEST(MesureAffichee, FromThePlayersTickWhateverTheTempo) {
    const struct {
        const char* metrique;
        const char* debut;
        bool compte; // pre-roll or metronome
        int decompte;
        long tick;
        int attendu;
    } cas[] = {
        {"4/4", "1.1.1", false, 0, 0, 1},
        {"4/4", "5.3.1", false, 0, 1535, 5},
        {"4/4", "5.3.1", false, 0, 1536, 6},
        {"3/4", "1.1.1", true, 0, 1535, 0}, // the silent measure is 1536 ticks in any metre
        {"3/4", "1.1.1", true, 0, 1536 + 1152, 2},
        {"6/8", "1.1", true, 2, 1536 + 2303, 0}, // two measures of 1152 ticks counted in
        {"6/8", "1.1", true, 2, 1536 + 2304, 1},
    };
    for (const auto& c : cas) {
        Barre_Ecoute b = Barre(c.metrique, c.debut);
        b.Metronome = c.compte;
        b.Accompagnement.Decompte = c.decompte;
        EXPECT_EQ(Mesure_Affichee_Tick(b, c.tick), c.attendu) << c.metrique << " " << c.tick;
    }
}

TEST(MesureAffichee, PlayerPositionText) {
    EXPECT_EQ(Secondes_Position("00:00"), 0);
    EXPECT_EQ(Secondes_Position("02:05"), 125);
    EXPECT_EQ(Secondes_Position("Play"), 0);
    EXPECT_EQ(Secondes_Position("1:x"), 0);
}

TEST(BandeTonalites, AdvancesAtEachChangeOfKeyAndWrapsAfterSixteen) {
    Barre_Ecoute b;
    b.Colonnes.resize(20);
    const char* cles[] = {"C Maj", "C Maj", "", "C Maj", "A MinH"};
    for (std::size_t k = 0; k < 5; ++k)
        b.Colonnes[k].Tonalite = cles[k];
    for (std::size_t k = 5; k < 20; ++k)
        b.Colonnes[k].Tonalite = (k % 2 ? "D Maj" : "E Maj");
    const auto bande = Bande_Tonalites(b);
    EXPECT_EQ(bande[0], 0);
    EXPECT_EQ(bande[1], 0);
    EXPECT_EQ(bande[2], -1); // no key, no colour
    EXPECT_EQ(bande[3], 0);  // the same key as before the gap
    EXPECT_EQ(bande[4], 1);
    EXPECT_EQ(bande[5], 2);
    EXPECT_EQ(bande[18], 15);
    EXPECT_EQ(bande[19], 0);
}

TEST(CouleursNotes, SpotValuesAndTextColour) {
    EXPECT_EQ(Couleurs_Notes[0], 0xFF0000u);
    EXPECT_EQ(Couleurs_Notes[6], 0xFF8000u);
    EXPECT_EQ(Couleurs_Notes[15], 0x008080u);
    const bool blanc[12] = {true, false, true, false, true, false, false, false, true, false, true, true};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(Texte_Blanc(k), blanc[k]) << k;
}
