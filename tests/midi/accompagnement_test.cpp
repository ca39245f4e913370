// The accompaniment's settings between the grid and the bar, and the channels it takes. What it
// plays is read back note for note by check_accompaniment.py.
#include "midi/accompagnement.h"
#include "midi/ecoute.h"
#include "midi/ecoute_affichage.h"
#include "midi/messages.h"

#include "grid/document.h"

#include <gtest/gtest.h>

using namespace quarnel;
using namespace quarnel::midi;

TEST(Accompagnement, TheBassLineNeverTakesTheVoicingsChannelNorTheDrums) {
    const struct {
        int voicing, basse;
    } cas[] = {{0, 1}, {7, 8}, {8, 10}, {9, 10}, {14, 15}, {15, 0}};
    // Each channel maps to the next one up, except that 8 and 9 both give 10, and 15 wraps round
    // to 0.
    for (const auto& c : cas)
        EXPECT_EQ(Canal_Basse(c.voicing), c.basse) << c.voicing;
    // The mapping is checked over all 16 channels: the result never equals the voicing's own
    // channel or Canal_Metronome.
    for (int canal = 0; canal < 16; ++canal) {
        EXPECT_NE(Canal_Basse(canal), canal);
        EXPECT_NE(Canal_Basse(canal), Canal_Metronome);
    }
}

TEST(Accompagnement, TheBarTakesTheGridsSettingsAndHandsThemBack) {
    const struct {
        std::string_view nom;
        grid::Reglages_Ecoute fichier;
        Reglages_Accompagnement barre;
    } cas[] = {
        {"defaults", {}, {}},
        {"arpeggio, bass, drums, two measures",
         [] {
             grid::Reglages_Ecoute r;
             // The grid keeps these settings as plain integers: 3 is expected back as the Arpege
             // pattern, the flags 1 as true, and Decompte 2 as two count-in measures.
             r.Accompagnement = 3;
             r.Basse_Active = 1;
             r.Batterie_Active = 1;
             r.Decompte = 2;
             return r;
         }(),
         {Motif_Accompagnement::Arpege, true, true, 2}},
        // Values no version writes, from a damaged or hand-edited file: the defaults.
        {"beyond the lists",
         [] {
             grid::Reglages_Ecoute r;
             // Pattern 5 falls back to Accords_Tenus and Decompte 3 falls back to 0, while a
             // non-zero Basse_Active of 7 still reads as true.
             r.Accompagnement = 5;
             r.Basse_Active = 7;
             r.Decompte = 3;
             return r;
         }(),
         {Motif_Accompagnement::Accords_Tenus, true, false, 0}},
    };
    for (const auto& c : cas) {
        grid::Grille g;
        g.Reglages_Ecoute = c.fichier;
        // The settings make a round trip: the bar opened from the grid, then written into a fresh
        // grid, must read back unchanged, so reading and writing agree both ways.
        const Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
        EXPECT_EQ(b.Accompagnement, c.barre) << c.nom;
        grid::Grille retour;
        Ecrire_Reglages_Grille(b, retour);
        EXPECT_EQ(Reglages_Accompagnement_Grille(retour.Reglages_Ecoute), c.barre) << c.nom;
    }
}

TEST(Accompagnement, TheWaltzIsA34Pattern) {
    const struct {
        std::string_view metrique;
        Motif_Accompagnement joue;
    } cas[] = {{"3/4", Motif_Accompagnement::Valse},
               {"4/4", Motif_Accompagnement::Basse_Et_Accords},
               {"6/8", Motif_Accompagnement::Basse_Et_Accords}};
    // Valse only plays as itself in 3/4; in 4/4 and 6/8, Motif_Joue substitutes Basse_Et_Accords,
    // while Arpege passes through in 6/8 unchanged.
    for (const auto& c : cas)
        EXPECT_EQ(Motif_Joue(Motif_Accompagnement::Valse, c.metrique), c.joue) << c.metrique;
    EXPECT_EQ(Motif_Joue(Motif_Accompagnement::Arpege, "6/8"), Motif_Accompagnement::Arpege);
}

TEST(Accompagnement, CountInBeatsFollowTheMetre) {
    const struct {
        std::string_view metrique;
        std::vector<long> temps;
        long mesure;
    } cas[] = {
        {"4/4", {0, 384, 768, 1152}, 1536},
        {"3/4", {0, 384, 768}, 1152},
        {"6/8", {0, 576}, 1152},
        {"7/8", {0, 576, 960}, 1344},
        {"5/4", {0, 384, 768, 1152, 1536}, 1920},
    };
    // A quarter note is 384 ticks (1536 for a 4/4 measure), so in 6/8 the beats are two groups of
    // three eighths, 576 ticks each, and in 7/8 they are 3+2+2 eighths, at 0, 576 and 960, within
    // 1344 ticks.
    for (const auto& c : cas) {
        EXPECT_EQ(Temps_Mesure(c.metrique), c.temps) << c.metrique;
        EXPECT_EQ(Ticks_Mesure(c.metrique), c.mesure) << c.metrique;
    }
}
