/*
 * Tests the entries that write the key, chord and scale cells of a grid line. Typed text goes
 * through CTRL_Syntaxe and Saisie_Texte, dialog answers through the Entrer_* functions, search
 * answers through Ecrire_Recherche_*, and whole-grid respelling through Uniformiser_Alterations.
 * Most cases build a fresh Grille and pass a Suite_Temoin, which records the analysis runs,
 * default-scale requests and alteration displays an entry asks for, so a test can check both the
 * written cell and the follow-up it triggered. Undo is checked by calling Annuler or
 * Restaurer_Annulation right after an entry and comparing the cells with their values before it.
 */
#include "grid/input.h"

#include "grid/edition.h"

#include "grid/annulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace quarnel::grid;

namespace {

// Records what the entries ask of the analysis, and writes a recognisable default scale so that
// the entry's handling of the scale cell shows.
class Suite_Temoin : public Suite_Entree {
  public:
    // Number of Executer_Analyse calls; the tests expect 1 after an accepted dialog or key-search
    // entry and 0 after a refused entry or one that does not run the analysis.
    int Analyses = 0;
    // Lines passed to Maj_Gam2, in call order.
    std::vector<int> Gammes_Defaut;
    // Lines passed to Aff_Alt_ds_Gam, in call order; the dialog tests compare them with the lines
    // actually written.
    std::vector<int> Alterations;

    // Leaves the grid untouched and reports no analysed line, so only the counter shows that a run
    // was asked for.
    std::vector<int> Executer_Analyse(Grille&) override {
        ++Analyses;
        return {};
    }
    // Writing "defaut" into the scale cell lets a test tell a default scale set by this hook from
    // one the entry wrote or kept.
    void Maj_Gam2(Grille& grille, int ligne) override {
        Gammes_Defaut.push_back(ligne);
        grille.Lignes[static_cast<std::size_t>(ligne)].Gamme = "defaut";
    }
    void Aff_Alt_ds_Gam(Grille&, int ligne) override { Alterations.push_back(ligne); }
};

// Any column other than keys and chords reads the scale cell, so Grille_Positions would read the
// scale too.
std::string Texte_Colonne(const Grille& g, int ligne, int colonne) {
    const Ligne_Grille& l = g.Lignes[static_cast<std::size_t>(ligne)];
    return colonne == Grille_Tonalites ? l.Tonalite
           : colonne == Grille_Accords ? l.Accord
                                       : l.Gamme;
}

} // namespace

// Expected normalised text per column, or nullopt for a refusal. For example, "a m" becomes "A
// MinH" and a lone chord root "C" becomes "C " with a trailing space. The positions column refuses
// any text.
TEST(CTRLSyntaxe, AcceptsAndNormalisesOrRefuses) {
    struct Cas {
        int colonne;
        const char* texte;
        std::optional<std::string> attendu;
    } cas[] = {
        {Grille_Tonalites, "d maj", "D Maj"},
        {Grille_Tonalites, "  c#  ", "C# Maj"},
        {Grille_Tonalites, "a m", "A MinH"},
        {Grille_Tonalites, "G MINH", "G MinH"},
        {Grille_Tonalites, "D MinM", std::nullopt}, // melodic minor comes from the dialogs only
        {Grille_Tonalites, "C MajH", std::nullopt},
        {Grille_Tonalites, "Db Maj", std::nullopt}, // flat tonic
        {Grille_Tonalites, "Cm", std::nullopt},
        {Grille_Tonalites, "H", std::nullopt},
        {Grille_Accords, "a m7", "A m7"},
        {Grille_Accords, "C", "C "},
        {Grille_Accords, "f# mb5b11", "F# mb5b11"},
        {Grille_Accords, "C maj", std::nullopt},
        {Grille_Accords, "C 6", std::nullopt},
        {Grille_Accords, "C 13", std::nullopt},
        {Grille_Accords, "C 7m", std::nullopt},
        {Grille_Accords, "Bb 7", std::nullopt},
        {Grille_Gammes, "C Pmin", "C Pmin"},
        {Grille_Gammes, "e Demi diminué", "E Demi diminué"},
        {Grille_Gammes, "C", std::nullopt},
        {Grille_Gammes, "C Dorien", std::nullopt}, // a mode name, not a scale of the column
        {Grille_Positions, "C", std::nullopt},
    };
    // The failure message prints the column number and the typed text.
    for (const auto& c : cas)
        EXPECT_EQ(CTRL_Syntaxe(c.colonne, c.texte), c.attendu) << c.colonne << " " << c.texte;
}

TEST(SaisieTexte, WritesTheCellOrShowsTheColumnsRefusal) {
    struct Cas {
        int colonne;
        const char* texte;
        const char* cellule; // the cell afterwards
        const char* refus;   // "" when accepted
    } cas[] = {
        {Grille_Tonalites, "d maj", "D Maj", ""},
        {Grille_Tonalites, "D MinM", "E Maj", "Désolé !!!\nErreur de syntaxe sur la Tonalité"},
        // A flat root: the refusal names the sharp spelling to type.
        {Grille_Tonalites, "Db Maj", "E Maj",
         "Désolé !!!\nErreur de syntaxe sur la Tonalité\nLes bémols s'écrivent en dièses : C# Maj"},
        {Grille_Accords, "a m7", "A m7", ""},
        {Grille_Accords, "C", "C", ""},
        {Grille_Accords, "C maj", "E 7", "Désolé !!!\nErreur de syntaxe sur l'Accord"},
        {Grille_Accords, "C 6", "E 7", "Désolé !!!\nErreur de syntaxe sur l'Accord"},
        {Grille_Accords, "Db 7", "E 7",
         "Désolé !!!\nErreur de syntaxe sur l'Accord\nLes bémols s'écrivent en dièses : C# 7"},
        {Grille_Gammes, "Eb Blues", "E Blues",
         "Désolé !!!\nErreur de syntaxe sur la Gamme\nLes bémols s'écrivent en dièses : D# Blues"},
        {Grille_Gammes, "C Pmin", "C Pentatonique mineur", ""},
        {Grille_Gammes, "C Mixolydien", "E Blues", "Désolé !!!\nErreur de syntaxe sur la Gamme"},
    };
    for (const auto& c : cas) {
        Grille g;
        g.Lignes[2] = {" 3", "E Maj", "E 7", "E Blues", {true, true, true, true}};
        // Marking the grid as saved makes DDirty report only what this entry changed.
        g.Marquer_Enregistre();
        Suite_Temoin suite;
        const Resultat_Saisie r = Saisie_Texte(g, c.colonne, 2, c.texte, suite);
        // A non-empty refusal text marks a case that must be refused.
        const bool refuse = std::string(c.refus).size() > 0;
        EXPECT_EQ(Texte_Colonne(g, 2, c.colonne), c.cellule) << c.texte;
        EXPECT_EQ(r.Accepte, !refuse) << c.texte;
        if (refuse) {
            ASSERT_TRUE(r.message) << c.texte;
            EXPECT_EQ(r.message->texte, c.refus);
            EXPECT_EQ(r.message->boutons, Boutons_OK);
            EXPECT_FALSE(g.DDirty()) << c.texte;
            EXPECT_FALSE(g.Lignes_A_Calculer[2]) << c.texte;
            EXPECT_EQ(r.Sauvegarde, 0) << c.texte;
        } else {
            EXPECT_FALSE(r.message) << c.texte;
            EXPECT_TRUE(g.DDirty()) << c.texte;
            EXPECT_TRUE(g.Lignes_A_Calculer[2]) << c.texte;
            EXPECT_EQ(r.Sauvegarde, c.colonne) << c.texte;
        }
    }
}

// Every flat root, Cb and Fb included, whatever its letter case and however the suffix is glued
// to it; the root alone when the rest is wrong too; nothing for texts without a flat root.
TEST(SaisieTexte, FlatRootsGetTheirSharpSpelling) {
    // Conseil_Bemols is the fixed start of every hint, so the table only holds the spelling that
    // follows it.
    const std::string debut(Conseil_Bemols);
    struct Cas {
        int colonne;
        const char* texte;
        std::optional<std::string> conseil; // after "Les bémols s'écrivent en dièses : "
    } cas[] = {
        {Grille_Accords, "Db 7", "C# 7"},
        {Grille_Accords, "Eb m7", "D# m7"},
        {Grille_Accords, "Gb", "F#"},
        {Grille_Accords, "Ab 7M", "G# 7M"},
        {Grille_Accords, "Bb m7b5", "A# m7b5"},
        {Grille_Accords, "Cb 7", "B 7"},
        {Grille_Accords, "Fb", "E"},
        {Grille_Accords, "db7", "C# 7"},
        {Grille_Accords, " bb  m ", "A# m"},
        {Grille_Accords, "Db xyz", "C#"},
        {Grille_Tonalites, "Eb", "D#"},
        {Grille_Tonalites, "Ab m", "G# m"},
        {Grille_Accords, "C 6", std::nullopt},
        {Grille_Accords, "b 7", std::nullopt},
        {Grille_Accords, "H 7", std::nullopt},
        {Grille_Accords, "D", std::nullopt},
    };
    for (const Cas& c : cas) {
        // Gives nullopt when there is no flat root. "b 7" is a lowercase B natural, and "H 7" has
        // no note at all.
        const auto conseil = Conseil_Bemol(c.colonne, c.texte);
        if (!c.conseil) {
            EXPECT_FALSE(conseil) << c.texte;
            continue;
        }
        ASSERT_TRUE(conseil) << c.texte;
        EXPECT_EQ(*conseil, debut + *c.conseil) << c.texte;
        // What the hint says to type is taken.
        if (*c.conseil != "C#") {
            EXPECT_TRUE(CTRL_Syntaxe(c.colonne, *c.conseil)) << c.texte;
        }
    }
}

TEST(EntrerAccord, DialogAnswersAreConvertedRespelledOrSilentlyIgnored) {
    struct Cas {
        const char* texte;
        const char* cellule; // "" when the entry is ignored
    } cas[] = {
        {"C 6", "A m7"},       {"C 13", "A m7"},       {"C m6", "A m7b5"},   {"Eb 6", "C m7"},
        {"Db m13", "A# m7b5"}, {"Bb 7", "A# 7"},       {"Sol# m7", "G# m7"}, {"Do", "C"},
        {"  d   ", "D"},       {"bb sus4", "A# sus4"}, {"C b5", "C b5"},     {"H 7", ""},
        {"C 6/9", ""},         {"si 7", "B 7"},        {"C  m7", "C m7"},
    };
    for (const auto& c : cas) {
        Grille g;
        Suite_Temoin suite;
        // Here the text comes before the line index, unlike Saisie_Texte.
        const Resultat_Saisie r = Entrer_Accord(g, c.texte, 4, suite);
        EXPECT_EQ(g.Lignes[4].Accord, c.cellule) << c.texte;
        const bool accepte = std::string(c.cellule).size() > 0;
        EXPECT_EQ(r.Accepte, accepte) << c.texte;
        EXPECT_FALSE(r.message) << c.texte;
        EXPECT_EQ(suite.Analyses, accepte ? 1 : 0) << c.texte;
        EXPECT_EQ(g.Lignes_A_Calculer[4], accepte) << c.texte;
    }
}

// Dialog keys accept French tonics, flats and melodic minor ("Ré MinM"), which typed text refuses.
// A lone tonic gets "Maj". On an empty line an accepted key asks Maj_Gam2 once for that line and
// reports both the key and scale cells as changed.
TEST(EntrerMode, DialogKeysAndTheDefaultScale) {
    struct Cas {
        const char* texte;
        const char* cellule;
    } cas[] = {
        {"Ré MinM", "D MinM"}, {"Sib majh", "A# MajH"}, {"c#", "C# Maj"},
        {"Fa MINH", "F MinH"}, {"C Dorien", ""},        {"X Maj", ""},
    };
    for (const auto& c : cas) {
        Grille g;
        Suite_Temoin suite;
        const Resultat_Saisie r = Entrer_Mode(g, c.texte, 3, suite);
        EXPECT_EQ(g.Lignes[3].Tonalite, c.cellule) << c.texte;
        const bool accepte = std::string(c.cellule).size() > 0;
        EXPECT_EQ(r.Accepte, accepte) << c.texte;
        EXPECT_EQ(suite.Analyses, accepte ? 1 : 0) << c.texte;
        EXPECT_EQ(suite.Gammes_Defaut, accepte ? std::vector<int>{3} : std::vector<int>{});
        if (accepte) {
            EXPECT_EQ(r.Cellules,
                      (std::vector<Cellule_Modifiee>{{3, Grille_Tonalites}, {3, Grille_Gammes}}));
        }
    }
}

// The line already has a scale, so Maj_Gam2 must not be called and the scale stays.
TEST(EntrerMode, KeepsAScaleTheLineAlreadyHas) {
    Grille g;
    g.Lignes[0].Gamme = "E Blues";
    Suite_Temoin suite;
    Entrer_Mode(g, "E Maj", 0, suite);
    EXPECT_EQ(g.Lignes[0].Gamme, "E Blues");
    EXPECT_TRUE(suite.Gammes_Defaut.empty());
}

TEST(EntrerMode, ScaleSearchBarRespellsAndDoesNotRun) {
    Grille g;
    g.Lignes[7].Accord = "Eb m7"; // left by an older entry
    Suite_Temoin suite;
    const Resultat_Saisie r = Entrer_Mode_Barre_Gammes(g, "Bb Maj", 1, suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_EQ(g.Lignes[1].Tonalite, "A# Maj");
    EXPECT_EQ(g.Lignes[7].Accord, "D# m7");
    EXPECT_EQ(suite.Analyses, 0);
    EXPECT_TRUE(g.Lignes_A_Calculer[1]);
    EXPECT_NE(std::find(r.Cellules.begin(), r.Cellules.end(), Cellule_Modifiee{7, Grille_Accords}),
              r.Cellules.end());
}

TEST(EntrerGamme, WritesTheDisplayNameAndNotesWithoutRunning) {
    Grille g;
    Suite_Temoin suite;
    const Resultat_Saisie r = Entrer_Gamme(g, "E Alter", 5, suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_EQ(g.Lignes[5].Gamme, "E Altéré");
    const auto& cellules = g.Analyse.Lignes[5].Cellules_Gamme;
    const std::vector<std::string> attendues = {"e", "f", "g", "g#", "a#", "c", "c#", ""};
    // The cell at index 0 is not checked; the notes start at index 1.
    for (std::size_t k = 0; k < attendues.size(); ++k)
        EXPECT_EQ(cellules[k + 1].Texte, attendues[k]) << k;
    EXPECT_EQ(suite.Analyses, 0);
    EXPECT_EQ(suite.Alterations, std::vector<int>{5});
    EXPECT_TRUE(g.Lignes_A_Calculer[5]);
    EXPECT_TRUE(g.DDirty());

    // List headers and empty answers of the scale dialog write nothing.
    for (const char* ignore : {"", "   ", "----- Modes Grecs -----"}) {
        Grille vide;
        EXPECT_FALSE(Entrer_Gamme(vide, ignore, 0, suite).Accepte) << ignore;
        EXPECT_FALSE(vide.DDirty()) << ignore;
    }
}

// A default grid has 48 lines, so indices 48, 60 and -1 are all out of range. Lignes[48] still
// exists in storage and must stay empty.
TEST(Entrees, NeverWriteBeyondTheLastLine) {
    Grille g; // 48 lines
    Suite_Temoin suite;
    EXPECT_FALSE(Entrer_Mode(g, "C Maj", 48, suite).Accepte);
    EXPECT_FALSE(Entrer_Accord(g, "C", 48, suite).Accepte);
    EXPECT_FALSE(Entrer_Gamme(g, "C Pmin", -1, suite).Accepte);
    EXPECT_FALSE(Saisie_Texte(g, Grille_Accords, 60, "C", suite).Accepte);
    EXPECT_TRUE(g.Lignes[48].Tonalite.empty());
    EXPECT_FALSE(g.DDirty());
}

// Writes the key on `nombre` lines from `depart`, stopping at the grid's last line and never going
// past index 47. For example, 60 lines from 45 with 5 requested writes 45, 46 and 47. Each written
// line gets one alteration display.
TEST(EntrerTonaliteDialogue, StopsAtTheLastLineAndAfterLine48) {
    struct Cas {
        int lignes;
        int depart;
        int nombre;
        std::vector<int> ecrites;
    } cas[] = {
        {48, 46, 5, {46, 47}},
        {60, 45, 5, {45, 46, 47}},
        {60, 10, 3, {10, 11, 12}},
        {20, 19, 1, {19}},
    };
    for (const auto& c : cas) {
        Grille g;
        g.FixerNombreLignes(c.lignes);
        Suite_Temoin suite;
        const Resultat_Saisie r = Entrer_Tonalite_Dialogue(g, "G MinH", c.depart, c.nombre, suite);
        std::vector<int> ecrites;
        for (int i = 0; i < g.Nombre_Lignes; ++i)
            if (!g.Lignes[static_cast<std::size_t>(i)].Tonalite.empty()) ecrites.push_back(i);
        EXPECT_EQ(ecrites, c.ecrites) << c.lignes << " " << c.depart;
        EXPECT_EQ(suite.Alterations, c.ecrites);
        EXPECT_TRUE(r.Accepte);
    }
}

TEST(EntrerTonaliteDialogue, OneUndoGivesEveryWrittenLineBack) {
    Grille g;
    g.Lignes[11].Tonalite = "D Maj";
    g.Lignes[12].Gamme = "E Dorien";
    Suite_Temoin suite;
    ASSERT_TRUE(Entrer_Tonalite_Dialogue(g, "G MinH", 10, 3, suite).Accepte);
    EXPECT_EQ(g.Lignes[11].Tonalite, "G MinH");
    Annuler(g, suite);
    EXPECT_EQ(g.Lignes[10].Tonalite, "");
    EXPECT_EQ(g.Lignes[10].Gamme, "");
    EXPECT_EQ(g.Lignes[11].Tonalite, "D Maj");
    EXPECT_EQ(g.Lignes[12].Tonalite, "");
    EXPECT_EQ(g.Lignes[12].Gamme, "E Dorien");
}

TEST(UniformiserAlterations, RespellsEveryRootCellOfTheGrid) {
    Grille g;
    g.Lignes[0] = {" 1", "Db Maj", "Bb m7", "Eb Majeur", {true, true, true, true}};
    g.Lignes[1] = {" 2", "C# MinH", "C", "C Blues", {true, true, true, true}};
    std::vector<Cellule_Modifiee> modifiees;
    Uniformiser_Alterations(g, modifiees);
    EXPECT_EQ(g.Lignes[0].Tonalite, "C# Maj");
    EXPECT_EQ(g.Lignes[0].Accord, "A# m7");
    EXPECT_EQ(g.Lignes[0].Gamme, "D# Majeur");
    EXPECT_EQ(g.Lignes[1].Tonalite, "C# MinH");
    EXPECT_EQ(modifiees, (std::vector<Cellule_Modifiee>{
                             {0, Grille_Tonalites}, {0, Grille_Accords}, {0, Grille_Gammes}}));
}

TEST(Entrees, RecordTheColumnForUndoBeforeWriting) {
    struct Cas {
        int colonne;
        const char* texte;
    } cas[] = {
        {Grille_Tonalites, "d maj"},
        {Grille_Accords, "a m7"},
        {Grille_Gammes, "C Pmin"},
    };
    for (const auto& c : cas) {
        Grille g;
        g.Lignes[2] = {" 3", "E Maj", "E 7", "E Blues", {true, true, true, true}};
        Suite_Temoin suite;
        ASSERT_TRUE(Saisie_Texte(g, c.colonne, 2, c.texte, suite).Accepte) << c.texte;
        EXPECT_EQ(g.Annulation.Type_Annulation, c.colonne) << c.texte;
        ASSERT_TRUE(Restaurer_Annulation(g).Effectuee) << c.texte;
        EXPECT_EQ(g.Lignes[2].Tonalite, "E Maj") << c.texte;
        EXPECT_EQ(g.Lignes[2].Accord, "E 7") << c.texte;
        EXPECT_EQ(g.Lignes[2].Gamme, "E Blues") << c.texte;
    }
}

// The key search answer is respelled before writing, runs the analysis once and shows the
// alterations once. Undo restores the key the line had before the search.
TEST(EcrireRecherche, KeySearchAnswerIsRespelledEnteredAndUndoable) {
    Grille g;
    g.Lignes[3].Tonalite = "E Maj";
    g.Lignes[3].Gamme = "E Blues";
    Suite_Temoin suite;
    const Resultat_Saisie r = Ecrire_Recherche_Tonalite(g, "Bb MinH", 3, suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_EQ(g.Lignes[3].Tonalite, "A# MinH");
    EXPECT_EQ(suite.Analyses, 1);
    EXPECT_EQ(suite.Alterations, std::vector<int>{3});
    ASSERT_TRUE(Restaurer_Annulation(g).Effectuee);
    EXPECT_EQ(g.Lignes[3].Tonalite, "E Maj"); // the key before the search, not its raw answer

    Grille vide;
    EXPECT_FALSE(Ecrire_Recherche_Tonalite(vide, "  ", 0, suite).Accepte);
    EXPECT_FALSE(vide.DDirty());
}

TEST(EcrireRecherche, ChordSearchWritesTheChosenKeyBeforeTheRun) {
    // Records the key each run sees on the line.
    struct Suite_Cles : Suite_Temoin {
        std::vector<std::string> Cles;
        std::vector<int> Executer_Analyse(Grille& g) override {
            Cles.push_back(g.Lignes[6].Tonalite);
            return {6};
        }
    } suite;
    Grille g;
    const Resultat_Saisie r = Ecrire_Recherche_Accord(g, "Bb m7", "F Maj", 6, suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_EQ(g.Lignes[6].Accord, "A# m7");
    EXPECT_EQ(g.Lignes[6].Tonalite, "F Maj");
    EXPECT_EQ(suite.Cles, std::vector<std::string>{"F Maj"});
    EXPECT_EQ(r.Lignes_Analysees, std::vector<int>{6});

    Grille sans_cle;
    // With no key, only the chord is written and the key cell stays empty.
    Ecrire_Recherche_Accord(sans_cle, "G", std::nullopt, 0, suite);
    EXPECT_EQ(sans_cle.Lignes[0].Accord, "G");
    EXPECT_EQ(sans_cle.Lignes[0].Tonalite, "");
}
