/*
 * Tests the line analysis: degree numerals, chord notes, enrichments, intervals, notes outside the
 * key, colours and playback pitches. They also check which lines a run recomputes and the road
 * from typed text through grid::Saisie_Texte to the results. Most cases fill a fresh grid, mark
 * the line, run the analysis and compare Resultat_Ligne fields with expected arrays. In those
 * arrays an empty string, or a default-built array, stands for a cell that shows nothing.
 */
#include "analysis/analyse.h"
#include "analysis/communes.h"

#include "grid/input.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace quarnel;
using analysis::Analyseur;
using grid::Grille;
using grid::Resultat_Ligne;

namespace {

using Quatre = std::array<std::string_view, 4>;

// A grid on the heap (it is large) with one line filled and analysed.
std::unique_ptr<Grille> Grille_Analysee(const std::string& tonalite, const std::string& accord,
                                        const std::string& gamme = "") {
    auto g = std::make_unique<Grille>();
    g->Lignes[0].Tonalite = tonalite;
    g->Lignes[0].Accord = accord;
    g->Lignes[0].Gamme = gamme;
    g->Marquer_Ligne(0);
    analysis::Executer(*g);
    return g;
}

} // namespace

TEST(DetDegre, NamesEveryDegreeChordOfTheFourFamilies) {
    // Numerals by family (order Maj, MinH, MinM, MajH) and degree.
    const std::array<std::array<const char*, 7>, 4> numeraux = {{
        {"I", "II", "III", "IV", "V", "VI", "VII"},
        {"I", "II", "III", "IV", "V", "VI", "VII"},
        {"I", "II", "IIIb", "IV", "V", "VI", "VII"},
        {"I", "II", "III", "IV", "V", "VIb", "VII"},
    }};
    // There are 3 tonics × 4 families × 3 chord sorts × 7 degrees, which makes 252 chords. Each
    // one is built from the theory tables exactly as a user would type it.
    for (const char* tonique : {"C", "F#", "A#"})
        for (int f = 0; f < 4; ++f)
            for (auto sorte : {theory::Sorte_Degres::Triades, theory::Sorte_Degres::Septiemes,
                               theory::Sorte_Degres::Onziemes})
                for (int d = 0; d < 7; ++d) {
                    const std::string_view famille = theory::Familles_Mode[std::size_t(f)];
                    const std::string racine =
                        theory::Note_Majusc(theory::Note_Degre(tonique, famille, "#", d));
                    // The chord text is the degree's root, a space, then the family's suffix for
                    // that degree and sort.
                    const std::string accord =
                        std::string(racine) + " " +
                        std::string(theory::Degres(f, sorte)[std::size_t(d)]);
                    const std::string tonalite = std::string(tonique) + " " + std::string(famille);
                    EXPECT_EQ(analysis::Det_Degre(tonalite, accord),
                              numeraux[std::size_t(f)][std::size_t(d)])
                        << tonalite << " / " << accord;
                }
}

// E 7 in C Maj has no degree because its g# is not in that key. D# 5# is IIIb in MinM but III in
// MinH, so the numeral depends on the family. C# 7M in Db Maj is still I, so an enharmonic root
// matches. An unknown family, tonic H, suffix "6/9" or root "Cb" each gives no degree.
TEST(DetDegre, ChordsOutsideTheKeyOrUnreadableHaveNone) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        const char* degre;
    } cas[] = {
        {"C Maj", "D m7", "II"},    {"C Maj", "E 7", ""},       {"C MinM", "D# 5#", "IIIb"},
        {"C MajH", "G# 5#", "VIb"}, {"C MinH", "D# 5#", "III"}, {"Db Maj", "C# 7M", "I"},
        {"C Maj", "G 9", "V"},      {"C Maj", "G b9", ""},      {"", "D m7", ""},
        {"C Maj", "", ""},          {"C Foo", "C", ""},         {"C Maj", "C 6/9", ""},
        {"H Maj", "C", ""},         {"C Maj", "Cb", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Det_Degre(c.tonalite, c.accord), c.degre)
            << c.tonalite << " / " << c.accord;
}

TEST(Analyse, ChordNotesEnrichmentsAndIntervals) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        Quatre notes;
        // The enrichments fill seventh, ninth, eleventh, thirteenth in that order. A slot stays
        // empty when the chord already holds that note: C 11 leaves the eleventh empty.
        Quatre enrichissements;
        // In these cases slots 0 to 3 name the chord's own notes from the root, and slot 5 holds a
        // seventh offered to a chord with none in slot 3. Slots 6 to 8 hold the offered ninth,
        // eleventh (or third, for sus4) and thirteenth. Slot 4 stays empty throughout.
        std::array<std::string_view, 9> intervalles;
    } cas[] = {
        {"C Maj",
         "D m7",
         {"d", "f", "a", "c"},
         {"", "e", "g", "b"},
         {"T", "3m", "5", "b7", "", "", "9e", "11", "13"}},
        // The seventh of a 7sus4 is its fourth note; the third is offered instead of the 11th.
        {"C Maj",
         "G 7sus4",
         {"g", "c", "d", "f"},
         {"", "a", "b", "e"},
         {"T", "4", "5", "b7", "", "", "9e", "10e", "13"}},
        {"C Maj",
         "G sus4",
         {"g", "c", "d", ""},
         {"f", "a", "b", "e"},
         {"T", "4", "5", "", "", "b7", "9e", "10e", "13"}},
        // The added fourth of an eleventh chord is named as the eleventh.
        {"C Maj",
         "C 11",
         {"c", "e", "g", "f"},
         {"b", "d", "", "a"},
         {"T", "3", "5", "11", "", "7M", "9e", "", "13"}},
        // Harmonic major: III 7 takes the sharp ninth, I 5# the natural fifth.
        {"C MajH",
         "E 7",
         {"e", "g#", "b", "d"},
         {"", "f", "g", "c"},
         {"T", "3", "5", "b7", "", "", "b9", "9#", "b13"}},
        {"C MajH",
         "C 5#",
         {"c", "e", "g#", ""},
         {"b", "d", "f", "g"},
         {"T", "3", "5#", "", "", "7M", "9e", "11", "5"}},
        // No degree: notes and their intervals only.
        {"C Maj",
         "E 7",
         {"e", "g#", "b", "d"},
         {"", "", "", ""},
         {"T", "3", "5", "b7", "", "", "", "", ""}},
        {"",
         "A m7",
         {"a", "c", "e", "g"},
         {"", "", "", ""},
         {"T", "3m", "5", "b7", "", "", "", "", ""}},
        {"C Maj", "", {"", "", "", ""}, {"", "", "", ""}, {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cas) {
        // Each case gets a fresh grid, so one case's results cannot leak into the next.
        const auto g = Grille_Analysee(c.tonalite, c.accord);
        const Resultat_Ligne& r = g->Analyse.Lignes[0];
        EXPECT_EQ(r.Notes_Accord, c.notes) << c.tonalite << " / " << c.accord;
        EXPECT_EQ(r.Enrichissements, c.enrichissements) << c.tonalite << " / " << c.accord;
        EXPECT_EQ(r.Intervalles_Ligne, c.intervalles) << c.tonalite << " / " << c.accord;
    }
}

TEST(Analyse, NotesOutsideAndColours) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        // Up to five notes outside the key, filled from the front with the rest empty.
        std::array<std::string_view, 5> exterieures;
        // In these cases Couleur_Degre is 0xC0C0C0 when a degree is found or the line is empty,
        // and 0xF0F98A when text is typed but yields no degree.
        int couleur_degre;
        // Couleur_Tonalite is 0xFFFFFF without a key; otherwise it is the tonic's colour, as
        // tested below.
        int couleur_tonalite;
    } cas[] = {
        // Chord d f a c, enrichments e g b, borrowed d# g# a#: only c# and f# stay outside.
        {"C Maj", "D m7", {"c#", "f#", "", "", ""}, 0xC0C0C0, 0x0000FF},
        // Nothing but the chord: no list.
        {"C Maj", "E 7", {"", "", "", "", ""}, 0xF0F98A, 0x0000FF},
        {"", "D m7", {"", "", "", "", ""}, 0xF0F98A, 0xFFFFFF},
        {"G# MinH", "", {"", "", "", "", ""}, 0xF0F98A, 0xC00000},
        {"", "", {"", "", "", "", ""}, 0xC0C0C0, 0xFFFFFF},
    };
    for (const auto& c : cas) {
        const auto g = Grille_Analysee(c.tonalite, c.accord);
        const Resultat_Ligne& r = g->Analyse.Lignes[0];
        EXPECT_EQ(r.Notes_Exterieures, c.exterieures) << c.tonalite << " / " << c.accord;
        EXPECT_EQ(r.Couleur_Degre, c.couleur_degre) << c.tonalite << " / " << c.accord;
        EXPECT_EQ(r.Couleur_Tonalite, c.couleur_tonalite) << c.tonalite << " / " << c.accord;
    }
}

// Enharmonic tonics share a colour (C# and Db both give 0xE0EFC9). The family plays no part, a
// lower-case tonic reads as upper case, and an empty or unknown tonic gives 0xFFFFFF.
TEST(CouleurPereCastel, FollowsTheTonicInBothSpellings) {
    struct Cas {
        const char* tonalite;
        int couleur;
    } cas[] = {
        {"C Maj", 0x0000FF},   {"C# MinH", 0xE0EFC9}, {"Db Maj", 0xE0EFC9}, {"D Maj", 0x00FF00},
        {"Eb MinM", 0x008000}, {"E Maj", 0xFFFF00},   {"F Maj", 0xFF8000},  {"Gb Maj", 0xFFE0C0},
        {"G MajH", 0xFF0000},  {"Ab Maj", 0xC00000},  {"A Maj", 0x800080},  {"A# Maj", 0xEBEBEB},
        {"B Maj", 0x808080},   {"", 0xFFFFFF},        {"H Maj", 0xFFFFFF},  {"c Maj", 0x0000FF},
    };
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Couleur_Pere_Castel(c.tonalite), c.couleur) << c.tonalite;
}

TEST(DetAccord, PlaybackPitchesOfASuffix) {
    struct Cas {
        const char* tonique;
        const char* chiffrage;
        std::array<std::string, 4> notes;
        // The first interval is the tonic's pitch class counted from C (A is 9, G# is 8); the
        // others are semitones above the root. For example, C 9 gives 0, 4, 7, 14, its ninth an
        // octave up.
        std::array<std::string, 4> intervalles;
        int nombre;
    } cas[] = {
        {"C", "9", {"c", "e", "g", "d"}, {"0", "4", "7", "14"}, 4},
        {"A", "m7b5", {"a", "c", "d#", "g"}, {"9", "3", "6", "10"}, 4},
        {"D", "", {"d", "f#", "a", ""}, {"2", "4", "7", ""}, 3},
        {"D", "Aucun", {"d", "f#", "a", ""}, {"2", "4", "7", ""}, 3},
        {"G#", "mb5b11", {"g#", "b", "d", "c"}, {"8", "3", "6", "16"}, 4},
        {"Bb", "7", {"bb", "d", "f", "g#"}, {"10", "4", "7", "10"}, 4},
    };
    for (const auto& c : cas) {
        analysis::Accord_Jeu jeu;
        EXPECT_TRUE(analysis::Det_Accord(c.tonique, c.chiffrage, jeu)) << c.chiffrage;
        EXPECT_EQ(jeu.Notes_Accord_Jeu, c.notes) << c.tonique << " " << c.chiffrage;
        EXPECT_EQ(jeu.Intervalles_Accord_Jeu, c.intervalles) << c.tonique << " " << c.chiffrage;
        EXPECT_EQ(jeu.Nb_Notes_Accord_Jeu, c.nombre);
    }
    // Suffixes without a playback row, and unknown tonics, keep the former results.
    analysis::Accord_Jeu jeu;
    ASSERT_TRUE(analysis::Det_Accord("C", "7", jeu));
    // This copy taken after C 7 is what every failing call below must leave untouched, field by
    // field.
    const analysis::Accord_Jeu avant = jeu;
    for (const char* chiffrage : {"5#9", "mb11", "b11", "maj"})
        EXPECT_FALSE(analysis::Det_Accord("C", chiffrage, jeu)) << chiffrage;
    EXPECT_FALSE(analysis::Det_Accord("H", "7", jeu));
    EXPECT_EQ(jeu, avant);
}

TEST(Executer, RecomputesOnlyMarkedLinesAndClearsEmptiedOnes) {
    auto g = std::make_unique<Grille>();
    for (int i : {0, 1, 2}) {
        g->Lignes[std::size_t(i)].Tonalite = "C Maj";
        g->Lignes[std::size_t(i)].Accord = "D m7";
    }
    g->Marquer_Toutes_Lignes();
    // Executer answers the indices of the lines it recomputed and clears their marks. With every
    // line marked, all 48 lines come back.
    EXPECT_EQ(analysis::Executer(*g).size(), 48u);
    for (bool marque : g->Lignes_A_Calculer)
        EXPECT_FALSE(marque);

    // Line 1 emptied and marked, line 2 changed but not marked.
    g->Lignes[1].Tonalite.clear();
    g->Lignes[1].Accord.clear();
    g->Lignes[2].Accord = "E 7";
    g->Marquer_Ligne(1);
    EXPECT_EQ(analysis::Executer(*g), std::vector<int>{1});

    const Resultat_Ligne& vide = g->Analyse.Lignes[1];
    EXPECT_EQ(vide.Degre, "");
    EXPECT_EQ(vide.Notes_Accord, Quatre{});
    EXPECT_EQ(vide.Enrichissements, Quatre{});
    for (std::size_t c = 0; c < 12; ++c) {
        EXPECT_EQ(vide.Textes_Emprunts[c], "");
        // An emptied line expects -1 as the occurrence count of every borrowed column, not 0.
        EXPECT_EQ(vide.Occurrences_Emprunts[c], -1);
    }
    EXPECT_EQ(vide.Notes_Exterieures, (std::array<std::string_view, 5>{}));
    EXPECT_EQ(vide.Couleur_Tonalite, 0xFFFFFF);
    EXPECT_EQ(g->Analyse.Lignes[2].Degre, "II"); // not marked: still the D m7 results
}

TEST(AnalyserGrille, HeadlessResultsEqualTheWindowsRun) {
    Grille g;
    g.Lignes[0] = {" 1", "C Maj", "D m7", "C Majeur", {true, true, true, true}};
    g.Lignes[5] = {" 6", "A MinH", "E 7", "", {true, true, true, true}};
    g.Lignes[9] = {"10", "", "F# m7b5", "D Dorien", {true, true, true, true}};
    // Analyser_Grille needs no marks and writes nothing into g, as the Degre check just after
    // shows.
    const std::vector<Resultat_Ligne> resultats = analysis::Analyser_Grille(g);
    ASSERT_EQ(resultats.size(), 48u);
    EXPECT_EQ(g.Analyse.Lignes[0].Degre, ""); // the document handed in is left alone

    Analyseur suite;
    g.Marquer_Toutes_Lignes();
    // The same grid, marked in full and run through an Analyseur, must give the same results line
    // by line.
    suite.Executer_Analyse(g);
    for (std::size_t i = 0; i < resultats.size(); ++i)
        EXPECT_EQ(resultats[i], g.Analyse.Lignes[i]) << i;
    // E 7 in A MinH: E is the fifth degree of A.
    EXPECT_EQ(resultats[5].Degre, "V");
}

// The typical road: a key, a chord and a scale typed into a new grid, every column checked.
TEST(SaisieEtAnalyse, KeyChordAndScaleTypedIntoANewGrid) {
    auto g = std::make_unique<Grille>();
    Analyseur suite;

    grid::Resultat_Saisie r = grid::Saisie_Texte(*g, grid::Grille_Tonalites, 0, "d maj", suite);
    EXPECT_EQ(r.Lignes_Analysees, std::vector<int>{0});
    EXPECT_EQ(g->Lignes[0].Tonalite, "D Maj");
    EXPECT_EQ(g->Lignes[0].Gamme, "D Majeur");

    r = grid::Saisie_Texte(*g, grid::Grille_Accords, 0, "a m7", suite);
    EXPECT_EQ(r.Lignes_Analysees, std::vector<int>{0});
    EXPECT_EQ(g->Lignes[0].Accord, "A m7");

    const Resultat_Ligne& l = g->Analyse.Lignes[0];
    // c is not in D major: no degree, no enrichments, nothing borrowed, nothing outside.
    EXPECT_EQ(l.Degre, "");
    // Text typed but no degree: 0xF0F98A, as for E 7 in C Maj above.
    EXPECT_EQ(l.Couleur_Degre, 0xF0F98A);
    EXPECT_EQ(l.Notes_Accord, (Quatre{"a", "c", "e", "g"}));
    EXPECT_EQ(l.Enrichissements, Quatre{});
    for (std::size_t c = 0; c < 12; ++c)
        EXPECT_EQ(l.Textes_Emprunts[c], "") << c;
    EXPECT_EQ(l.Notes_Exterieures, (std::array<std::string_view, 5>{}));
    EXPECT_EQ(l.Intervalles_Ligne,
              (std::array<std::string_view, 9>{"T", "3m", "5", "b7", "", "", "", "", ""}));
    EXPECT_EQ(l.Notes_Tonalite,
              (std::array<std::string_view, 7>{"d", "e", "f#", "g", "a", "b", "c#"}));
    EXPECT_EQ(l.Couleur_Tonalite, 0x00FF00);
    // The origins are kept all the same: G, F and C major, E harmonic and G melodic minor.
    EXPECT_EQ(l.Origines_Emprunts[6],
              (std::array<std::string_view, 5>{"G Maj", "E MinH", "G MinM"}));
    EXPECT_EQ(l.Origines_Emprunts[10], (std::array<std::string_view, 5>{"F Maj", "G MinM"}));
    EXPECT_EQ(l.Origines_Emprunts[1], (std::array<std::string_view, 5>{}));
    // Degree chords of D major, triads in the order of seconds, none in red.
    const std::array<std::string, 7> degres = {"D", "E m", "F# m", "G", "A", "B m", "C# mb5"};
    for (std::size_t k = 0; k < 7; ++k) {
        // The chord in column k is the triad on degree k + 1; its text colour stays 0x000000
        // because the line's chord has no degree to mark.
        EXPECT_EQ(l.Accords_Degres.Cellules[k].Texte, degres[k]);
        EXPECT_EQ(l.Accords_Degres.Cellules[k].Couleur_Texte, 0x000000);
        EXPECT_EQ(l.Accords_Degres.Cellules[k].Couleur_Fond, 0xDBE8BB);
    }
    // The default scale, dark green (it is not the key's own text), every note in the key.
    EXPECT_EQ(l.Cellules_Gamme[0], (grid::Cellule_Analyse{"", 0x004000, 0xC6E1DC}));
    const std::array<const char*, 8> majeur = {"d", "e", "f#", "g", "a", "b", "c#", ""};
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(l.Cellules_Gamme[k + 1], (grid::Cellule_Analyse{majeur[k], 0x000000, 0xC6E1DC}))
            << k;

    // The short name "C Pmin" is accepted and stored in full as "C Pentatonique mineur".
    r = grid::Saisie_Texte(*g, grid::Grille_Gammes, 0, "C Pmin", suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_TRUE(r.Lignes_Analysees.empty());
    EXPECT_EQ(g->Lignes[0].Gamme, "C Pentatonique mineur");
    // The notes of the scale that D major lacks are marked yellow on grey-green.
    const std::array<grid::Cellule_Analyse, 8> pentatonique = {{
        {"c", 0xFFFF00, 0x669987},
        {"d#", 0xFFFF00, 0x669987},
        {"f", 0xFFFF00, 0x669987},
        {"g", 0x000000, 0xC6E1DC},
        {"a#", 0xFFFF00, 0x669987},
        {"", 0x000000, 0xC6E1DC},
        {"", 0x000000, 0xC6E1DC},
        {"", 0x000000, 0xC6E1DC},
    }};
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(l.Cellules_Gamme[k + 1], pentatonique[k]) << k;
    EXPECT_TRUE(g->Lignes_A_Calculer[0]); // recomputed by the next run
    EXPECT_TRUE(g->DDirty());

    // Nothing leaked onto the other lines.
    EXPECT_EQ(g->Analyse.Lignes[1], Resultat_Ligne{});
}

// The road of one typical entry: D m7 typed on a line whose key is C Maj.
TEST(SaisieEtAnalyse, ChordThatFitsItsKey) {
    auto g = std::make_unique<Grille>();
    Analyseur suite;
    // The bare tonic "C" is enough for the key: the 0x0000FF key colour and degree II below both
    // follow from C Maj.
    grid::Saisie_Texte(*g, grid::Grille_Tonalites, 2, "C", suite);
    grid::Saisie_Texte(*g, grid::Grille_Accords, 2, "d m7", suite);
    const Resultat_Ligne& l = g->Analyse.Lignes[2];
    EXPECT_EQ(l.Degre, "II");
    EXPECT_EQ(l.Couleur_Degre, 0xC0C0C0);
    EXPECT_EQ(l.Notes_Accord, (Quatre{"d", "f", "a", "c"}));
    EXPECT_EQ(l.Enrichissements, (Quatre{"", "e", "g", "b"}));
    // The first borrowed pitch classes of the window take the first columns.
    EXPECT_EQ(l.Textes_Emprunts[0], "d#");
    EXPECT_EQ(l.Textes_Emprunts[1], "g#");
    EXPECT_EQ(l.Textes_Emprunts[2], "a#");
    EXPECT_EQ(l.Notes_Exterieures, (std::array<std::string_view, 5>{"c#", "f#"}));
    // Indice_Degre counts from zero, so degree II is index 1, and that cell's text is 0xFF0000.
    EXPECT_EQ(l.Accords_Degres.Indice_Degre, 1);
    EXPECT_EQ(l.Accords_Degres.Cellules[1].Couleur_Texte, 0xFF0000);
    EXPECT_EQ(l.Cellules_Gamme[0], (grid::Cellule_Analyse{"", 0x004000, 0xC6E1DC}));
    EXPECT_EQ(l.Couleur_Tonalite, 0x0000FF);
    EXPECT_FALSE(g->Lignes_A_Calculer[2]);
}

TEST(Executer, ClearsTheCommonNoteDisplaysOfTheLinesBefore) {
    quarnel::grid::Grille g;
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[0].Accord = "C";
    // Fills the common-note cells first, so that the later Executer run has something to empty.
    quarnel::analysis::Analyser_Tout(g);
    quarnel::analysis::Aff_Communes(g);
    // notes is a reference into the grid, so it sees what Executer does afterwards.
    const auto& notes = g.Analyse.Communes.Notes_Communes;
    ASSERT_FALSE(notes[0].Texte.empty());
    g.Marquer_Ligne(0);
    // Running even a single marked line empties every common-note cell.
    quarnel::analysis::Executer(g);
    for (const auto& cellule : notes)
        EXPECT_TRUE(cellule.Texte.empty());
}
