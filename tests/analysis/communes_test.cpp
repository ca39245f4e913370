/*
 * Tests the common-notes and common-keys strip. Det_Bloc picks the block of lines that ends at the
 * clicked line. Candidats_Ligne and Notes_Partagees give each chord's candidate keys and the count
 * of notes two keys share. Det_Communes_Ligne merges these into twelve note cells and a list of
 * proposals, and the Aff_*, Clic_* and Calcul_* entry points write that result into
 * g.Analyse.Communes. Every grid is analysed before the call under test, because results depend on
 * per-line degrees. Later tests cover the family filter, writing a chosen proposal into each line
 * of a block under one undo record, and the one-to-seven-line limit on blocks.
 */
#include "analysis/communes.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace quarnel;
using analysis::Affichage_Communes;
using analysis::Bloc_Selection;
using analysis::Communes_Ligne;
using analysis::Proposition_Communes;
using grid::Grille;

namespace {

// One grid line as entered text: the key cell and the chord cell.
struct Ligne_Texte {
    const char* tonalite;
    const char* accord;
};

// A grid on the heap (it is large) with its first lines filled and analysed.
std::unique_ptr<Grille> Grille_Analysee(std::initializer_list<Ligne_Texte> lignes) {
    auto g = std::make_unique<Grille>();
    int i = 0;
    // Lines are filled from row 0 in list order; rows past the list keep empty key and chord
    // cells.
    for (const Ligne_Texte& l : lignes) {
        g->Lignes[std::size_t(i)].Tonalite = l.tonalite;
        g->Lignes[std::size_t(i)].Accord = l.accord;
        ++i;
    }
    // The functions under test read the per-line analysis, such as degrees, so it must run after
    // the cells are filled.
    analysis::Analyser_Tout(*g);
    return g;
}

// The 12 common-note cells as one text ("c . d ..."), '.' for an empty cell, '*' after a cell
// on the borrowing colour.
std::string Notes(const Communes_Ligne& c) {
    std::string s;
    // pc runs over the 12 pitch classes starting at c, so cell 6 is f# and cell 8 is g#.
    for (std::size_t pc = 0; pc < 12; ++pc) {
        if (!s.empty()) s += ' ';
        s += c.Notes[pc].empty() ? "." : c.Notes[pc];
        if (c.Marquees[pc]) s += '*';
    }
    return s;
}

// Returns a reference, so assertions made after a later call see the updated strip.
Affichage_Communes& C(Grille& g) {
    return g.Analyse.Communes;
}

} // namespace

namespace quarnel::analysis {
// gtest looks up PrintTo in the type's own namespace when printing a failed comparison of proposal
// lists; Rouge shows only when it is set.
void PrintTo(const Proposition_Communes& p, std::ostream* os) {
    *os << "{" << p.Tonalite << ", \"" << p.Compte << "\"" << (p.Rouge ? ", red" : "") << "}";
}
} // namespace quarnel::analysis

namespace {

// Lets expected lists be written inline, with P({}) for an empty list.
std::vector<Proposition_Communes> P(std::initializer_list<Proposition_Communes> l) {
    return l;
}

} // namespace

// The size is a selection index: the block runs from line minus size to the line, clamped at row
// 0. So (9, 2) gives 7..9, (10, 6) gives 4..10, (2, 6) gives 0..2, and a negative size gives the
// line alone.
TEST(DetBloc, EndsAtTheLineAndNeverReachesAboveTheFirstLine) {
    const struct {
        int ligne, taille;
        Bloc_Selection attendu;
    } cas[] = {
        {0, 0, {0, 0}},   {5, 0, {5, 5}}, {9, 2, {7, 9}},  {2, 6, {0, 2}}, // "7 lignes" on line 3
        {10, 6, {4, 10}}, {3, 9, {0, 3}}, {3, -1, {3, 3}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Det_Bloc(c.ligne, c.taille), c.attendu) << c.ligne << "/" << c.taille;
}

TEST(CandidatsLigne, DistinctKeysByPitchClassThenSlot) {
    const auto g = Grille_Analysee({{"C Maj", "C"}, {"C Maj", "D m7"}, {"", ""}});
    // Copies only the first Nombre entries; slots after them are not part of the list.
    const auto texte = [](const analysis::Liste_Tonalites& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.Nombre; ++i)
            v.emplace_back(l.Tonalites[std::size_t(i)]);
        return v;
    };
    // For the chord C in C major, seven keys are listed; for D m7, five. A line with no chord, and
    // rows -1 and 200, give an empty list rather than failing.
    EXPECT_EQ(texte(analysis::Candidats_Ligne(*g, 0)),
              (std::vector<std::string>{"C Maj", "G Maj", "F Maj", "E MinH", "G MinM", "F MinH",
                                        "F MinM"}));
    EXPECT_EQ(texte(analysis::Candidats_Ligne(*g, 1)),
              (std::vector<std::string>{"C Maj", "A# Maj", "F Maj", "A MinH", "C MinM"}));
    EXPECT_EQ(analysis::Candidats_Ligne(*g, 2).Nombre, 0);
    EXPECT_EQ(analysis::Candidats_Ligne(*g, -1).Nombre, 0);
    EXPECT_EQ(analysis::Candidats_Ligne(*g, 200).Nombre, 0);
}

// Equal keys share 7 notes, keys a fifth apart share 6, C and F# major share 2, and an empty key
// shares none. "A MinH" against "C MajH" also gives 6.
TEST(NotesPartagees, CountsTheNotesTwoKeysShare) {
    const struct {
        const char *a, *b;
        int n;
    } cas[] = {{"C Maj", "C Maj", 7},  {"C Maj", "G Maj", 6},  {"C Maj", "E MinH", 5},
               {"C Maj", "F MinH", 4}, {"C Maj", "F# Maj", 2}, {"C Maj", "", 0},
               {"A MinH", "C MajH", 6}};
    for (const auto& c : cas)
        EXPECT_EQ(analysis::Notes_Partagees(c.a, c.b), c.n) << c.a << " / " << c.b;
}

// The chord-cell click on a line: what the strip shows.
TEST(DetCommunesLigne, SingleLineAndBlocks) {
    // Each case gives the lines, the clicked line, the selection size, the expected twelve cells
    // and the expected proposals. Counts appear only when the block is one line; a count of 7, the
    // line's own key, comes in red. With a two-line block, a note outside either key is starred,
    // as f is for C over G. A chord outside its key gets its own candidate keys, counted against
    // the line's key. A line with no key empties the notes, and a line with no chord empties
    // everything.
    const struct {
        const char* nom;
        std::initializer_list<Ligne_Texte> lignes;
        int ligne, taille;
        const char* notes;
        std::vector<Proposition_Communes> propositions;
    } cas[] = {
        {"one line C: key notes, the notes only borrowings bring, keys by family, 7 in red",
         {{"C Maj", "C"}},
         0,
         0,
         "c c#* d d#* e f f#* g g#* a a#* b",
         P({{"C Maj", "7", true},
            {"G Maj", "6", false},
            {"F Maj", "6", false},
            {"E MinH", "5", false},
            {"F MinH", "4", false},
            {"G MinM", "5", false},
            {"F MinM", "5", false}})},
        {"two lines C over G: the six shared key notes, keys of both chords, no counts",
         {{"C Maj", "C"}, {"G Maj", "G"}},
         1,
         1,
         "c c#* d d#* e f* f#* g g#* a a#* b",
         P({{"G Maj", "", false}, {"C Maj", "", false}})},
        {"the block size is read from the line: on the first line a block is one line",
         {{"C Maj", "C"}, {"G Maj", "G"}},
         0,
         3,
         "c c#* d d#* e f f#* g g#* a a#* b",
         P({{"C Maj", "7", true},
            {"G Maj", "6", false},
            {"F Maj", "6", false},
            {"E MinH", "5", false},
            {"F MinH", "4", false},
            {"G MinM", "5", false},
            {"F MinM", "5", false}})},
        {"a chord outside its key: the key's notes, no borrowing, its own candidate keys",
         {{"C Maj", "E 7"}},
         0,
         0,
         "c . d . e f . g . a . b",
         P({{"A Maj", "4", false},
            {"A MinH", "6", false},
            {"A MinM", "5", false},
            {"B MinM", "3", false}})},
        {"a chord without a key: no notes, the keys without counts",
         {{"", "D m7"}},
         0,
         0,
         ". . . . . . . . . . . .",
         P({{"C Maj", "", false},
            {"A# Maj", "", false},
            {"F Maj", "", false},
            {"A MinH", "", false},
            {"C MinM", "", false}})},
        {"a block in which one line has a chord and no key: no notes",
         {{"C Maj", "C"}, {"", "G"}},
         1,
         1,
         ". . . . . . . . . . . .",
         P({{"G Maj", "", false}, {"C Maj", "", false}})},
        {"a block in which one line has no chord: nothing at all",
         {{"C Maj", ""}, {"C Maj", "G"}},
         1,
         1,
         ". . . . . . . . . . . .",
         P({})},
        {"a wholly empty block: an empty display",
         {{"", ""}, {"", ""}},
         1,
         1,
         ". . . . . . . . . . . .",
         P({})},
        {"a key without a chord: nothing", {{"C Maj", ""}}, 0, 0, ". . . . . . . . . . . .", P({})},
        {"a line outside the grid: nothing",
         {{"C Maj", "C"}},
         60,
         0,
         ". . . . . . . . . . . .",
         P({})},
    };
    for (const auto& c : cas) {
        // A fresh grid per case, so no display state carries over between cases.
        auto g = Grille_Analysee(c.lignes);
        const Communes_Ligne r = analysis::Det_Communes_Ligne(*g, c.ligne, c.taille);
        EXPECT_EQ(Notes(r), c.notes) << c.nom;
        EXPECT_EQ(r.Propositions, c.propositions) << c.nom;
    }
}

TEST(AffNotesCom, ColoursOfTheCommonAndBorrowedNotes) {
    auto g = Grille_Analysee({{"C Maj", "C"}});
    analysis::Aff_Notes_Com(*g, 0);
    const Affichage_Communes& a = C(*g);
    // True where the pitch class belongs to C major (c d e f g a b). Those cells take one colour
    // pair, and the borrowed pitch classes take the other.
    const std::array<bool, 12> cle = {true,  false, true,  false, true,  true,
                                      false, true,  false, true,  false, true};
    for (std::size_t pc = 0; pc < 12; ++pc) {
        const grid::Cellule_Communes& c = a.Notes_Communes[pc];
        if (cle[pc]) {
            EXPECT_EQ(c.Couleur_Fond, 0xC6E1DC) << pc;
            EXPECT_EQ(c.Couleur_Texte, 0x000000) << pc;
        } else {
            EXPECT_EQ(c.Couleur_Fond, 0x669987) << pc;
            EXPECT_EQ(c.Couleur_Texte, 0xFFFF00) << pc;
        }
    }
}

TEST(AffNotesCom, TheRightButtonOrABrokenBlockLeavesTheNotesEmpty) {
    auto g = Grille_Analysee({{"C Maj", "C"}, {"", "G"}, {"G Maj", "G"}});
    // Counts the strip as empty only if every cell has no text and has the window's background
    // colour.
    const auto vide = [&] {
        for (const auto& c : C(*g).Notes_Communes) {
            if (!c.Texte.empty()) return false;
            if (c.Couleur_Fond != analysis::Couleur_Fond_Fenetre) return false;
        }
        return true;
    };
    analysis::Aff_Notes_Com(*g, 0);
    ASSERT_FALSE(vide());
    // A right click clears the notes but leaves the current line where it was.
    analysis::Aff_Notes_Com(*g, 0, /*bouton_droit=*/true);
    EXPECT_TRUE(vide());
    EXPECT_EQ(g->Ligne_Courante(), 0);

    // Line 1 has no key: a block over it shows nothing and does not move the current line.
    g->Taille_Selection = 1;
    analysis::Aff_Notes_Com(*g, 2);
    EXPECT_TRUE(vide());
    EXPECT_EQ(g->Ligne_Courante(), 0);
    analysis::Aff_Notes_Com(*g, 1);
    EXPECT_TRUE(vide());

    g->Taille_Selection = 0;
    analysis::Aff_Notes_Com(*g, 2);
    EXPECT_FALSE(vide());
    EXPECT_EQ(g->Ligne_Courante(), 2);
}

TEST(AffNotesCom, RunsTheAnalysisALineInsertionLeftPending) {
    auto g = Grille_Analysee({{"C Maj", "C"}});
    g->Lignes[1].Tonalite = "G Maj";
    g->Lignes[1].Accord = "G";
    g->Marquer_Ligne(1);
    g->Analyse.Analyse_En_Attente = true;
    analysis::Aff_Notes_Com(*g, 1);
    EXPECT_FALSE(g->Analyse.Analyse_En_Attente);
    EXPECT_EQ(g->Analyse.Lignes[1].Degre, "I");
    EXPECT_EQ(C(*g).Notes_Communes[6].Texte, "f#");
    EXPECT_EQ(C(*g).Notes_Communes[6].Couleur_Fond, 0xC6E1DC);
}

TEST(AffTonaCom, HandOverFieldsAndStripColours) {
    auto g = Grille_Analysee({{"C Maj", "C"}});
    // A click in the key column fills the fields handed to the key dialog, as well as the strip.
    analysis::Clic_Cellule_Communes(*g, 0, grid::Grille_Tonalites);
    const Affichage_Communes& a = C(*g);

    // The list before the filter, in the order found.
    const std::array<std::string, 10> liste = {"C Maj",  "G Maj",  "F Maj", "E MinH", "G MinM",
                                               "F MinH", "F MinM", "",      "",       ""};
    // Ten slots, filled in the order found, with unused slots empty.
    EXPECT_EQ(a.Tonalites_Communes_Ligne, liste);
    EXPECT_EQ(a.Gammes_Tonalites_Communes[0], "C Majeur");
    EXPECT_EQ(a.Gammes_Tonalites_Communes[3], "E Mineur Harmonique");
    EXPECT_EQ(a.Gammes_Tonalites_Communes[4], "G Mineur Mélodique");
    EXPECT_EQ(a.Gammes_Tonalites_Communes[7], "");
    // Seven keys cover every pitch class.
    const std::array<std::string, 12> toutes = {"c",  "c#", "d",  "d#", "e",  "f",
                                                "f#", "g",  "g#", "a",  "a#", "b"};
    EXPECT_EQ(a.Notes_Tonalites_Communes, toutes);
    // These are the pitch classes the listed keys add that C major lacks.
    const std::array<std::string, 12> empruntees = {"",   "c#", "",   "d#", "",   "",
                                                    "f#", "",   "g#", "",   "a#", ""};
    EXPECT_EQ(a.Notes_Emprunts, empruntees);

    EXPECT_EQ(a.Type_Propositions, "Modes");
    EXPECT_EQ(a.Colonne_Propositions, grid::Grille_Tonalites);
    for (const auto& c : a.Propositions) {
        EXPECT_EQ(c.Couleur_Fond, 0xDCDEF1);
        EXPECT_EQ(c.Couleur_Texte, 0x0000FF);
    }
    // The count for C major (7) is red. Other counts, including empty slots, use the normal
    // colour.
    EXPECT_EQ(a.Comptes[0].Couleur_Texte, 0xFF0000);
    EXPECT_EQ(a.Comptes[1].Couleur_Texte, 0x0000FF);
    EXPECT_EQ(a.Comptes[9].Texte, "");
    EXPECT_EQ(a.Comptes[9].Couleur_Texte, 0x0000FF);
}

TEST(AffTonaCom, TheKeyDialogGetsTheListWithoutTouchingTheStrip) {
    auto g = Grille_Analysee({{"C Maj", "C"}, {"G Maj", "D m7"}});
    analysis::Clic_Cellule_Communes(*g, 0, grid::Grille_Accords);
    const auto bandeau = C(*g).Propositions;
    const auto comptes = C(*g).Comptes;
    analysis::Aff_Tona_Com(*g, 1, /*remplir_bandeau=*/false);
    EXPECT_EQ(C(*g).Propositions, bandeau);
    EXPECT_EQ(C(*g).Comptes, comptes);
    EXPECT_EQ(C(*g).Tonalites_Communes_Ligne[1], "A# Maj");
}

// Keys are regrouped by family, and each family keeps its input order: A before D, B before C.
// Each count moves with its key. The MajH entries appear in none of the expected lists, even with
// all four flags set.
TEST(FiltrageAffMode, RegroupsByFamilyAndDropsUncheckedFamilies) {
    const struct {
        std::array<bool, 4> familles;
        std::vector<std::string> attendu; // "key:count"
    } cas[] = {
        {{true, true, true, true}, {"A Maj:3", "D Maj:", "B MinH:1", "C MinH:", "E MinM:2"}},
        {{true, false, true, true}, {"A Maj:3", "D Maj:", "E MinM:2"}},
        {{false, true, false, false}, {"B MinH:1", "C MinH:"}},
        {{false, false, false, true}, {}},
    };
    for (const auto& c : cas) {
        Affichage_Communes a;
        // Clears the display before the first seven slots are filled by hand; slots 7 to 9 stay
        // empty.
        analysis::RAZ_Communes(a);
        const std::array<const char*, 7> cles = {"B MinH", "A Maj",  "E MinM", "C MajH",
                                                 "D Maj",  "C MinH", "F MajH"};
        const std::array<const char*, 7> comptes = {"1", "3", "2", "4", "", "", "5"};
        for (std::size_t i = 0; i < cles.size(); ++i) {
            a.Propositions[i].Texte = cles[i];
            a.Comptes[i].Texte = comptes[i];
            // Every count starts red, so the test can see that a slot emptied by the filter has
            // its colour reset.
            a.Comptes[i].Couleur_Texte = 0xFF0000;
        }
        a.Familles_Propositions = c.familles;
        analysis::Filtrage_Aff_Mode(a);
        std::vector<std::string> obtenu;
        for (std::size_t i = 0; i < 10; ++i) {
            if (a.Propositions[i].Texte.empty()) {
                EXPECT_EQ(a.Comptes[i].Texte, "");
                EXPECT_EQ(a.Comptes[i].Couleur_Texte, 0x0000FF);
                continue;
            }
            obtenu.push_back(a.Propositions[i].Texte + ":" + a.Comptes[i].Texte);
        }
        EXPECT_EQ(obtenu, c.attendu);
    }
}

TEST(ModesCommuns, KeysOfTheCurrentLineFoundOnEveryLine) {
    auto g = Grille_Analysee({{"C Maj", "D m7"}, {"C Maj", "G 7"}, {"C Maj", "C 7M"}});
    const auto texte = [](const analysis::Liste_Tonalites& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.Nombre; ++i)
            v.emplace_back(l.Tonalites[std::size_t(i)]);
        return v;
    };
    // II-V-I: only C major holds all three; D m7 and G 7 share C Maj and C MinM.
    EXPECT_EQ(texte(analysis::Modes_Communs(*g, {0, 2})), std::vector<std::string>{"C Maj"});
    EXPECT_EQ(texte(analysis::Modes_Communs(*g, {0, 1})),
              (std::vector<std::string>{"C Maj", "C MinM"}));
    EXPECT_EQ(texte(analysis::Modes_Communs(*g, {2, 2})),
              (std::vector<std::string>{"C Maj", "G Maj", "E MinH"}));
}

// The Gammes mode lists scales that fit every chord of the block. A short code form such as "A
// Pmin" is used where one exists. For a two-line block, a scale is kept only if both chords' lists
// hold it. Keys are not needed, and lists with nothing in common give an empty strip. Counts are
// blank in this mode.
TEST(AffGamCom, ScalesPlayableOverEveryChordOfTheBlock) {
    const struct {
        const char* nom;
        std::initializer_list<Ligne_Texte> lignes;
        int ligne, taille;
        std::vector<std::string> attendu;
    } cas[] = {
        {"one line keeps its whole list, in code form where there is one",
         {{"C Maj", "A m7"}},
         0,
         0,
         {"G Maj", "C Maj", "A Pmin", "B Pmin", "E Pmin", "A Dorien", "A Phrygien", "A Aéolien",
          "A Dorien 4#"}},
        {"C over G: the scales of C's list that G's list holds too",
         {{"C Maj", "C"}, {"G Maj", "G"}},
         1,
         1,
         {"G Maj", "E Pmin", "A Pmin", "B Pmin"}},
        {"no line without a key is needed",
         {{"", "C"}, {"", "G"}},
         1,
         1,
         {"G Maj", "E Pmin", "A Pmin", "B Pmin"}},
        {"nothing in common", {{"C Maj", "C"}, {"C Maj", "C# 7dim"}}, 1, 1, {}},
    };
    for (const auto& c : cas) {
        auto g = Grille_Analysee(c.lignes);
        // Clic_Cellule_Communes reads the block size from the grid, so it is set before the click.
        g->Taille_Selection = c.taille;
        analysis::Clic_Cellule_Communes(*g, c.ligne, grid::Grille_Gammes);
        const Affichage_Communes& a = C(*g);
        std::vector<std::string> obtenu;
        for (const auto& p : a.Propositions) {
            EXPECT_EQ(p.Couleur_Fond, 0xC6E1DC - 15) << c.nom;
            EXPECT_EQ(p.Couleur_Texte, 0x000000) << c.nom;
            if (!p.Texte.empty()) obtenu.push_back(p.Texte);
        }
        EXPECT_EQ(obtenu, c.attendu) << c.nom;
        EXPECT_EQ(a.Type_Propositions, "Gammes") << c.nom;
        EXPECT_EQ(a.Colonne_Propositions, grid::Grille_Gammes) << c.nom;
        for (const auto& n : a.Comptes)
            EXPECT_EQ(n.Texte, "") << c.nom;
    }
}

TEST(AffGamCom, ALineWithoutAChordLeavesTheStripAlone) {
    auto g = Grille_Analysee({{"C Maj", ""}, {"C Maj", "C"}});
    // Puts the strip in Modes mode, so the test can see that the later scale call leaves it as it
    // was.
    analysis::Clic_Cellule_Communes(*g, 1, grid::Grille_Accords);
    const auto avant = C(*g).Propositions;
    g->Taille_Selection = 1;
    analysis::Aff_Gam_Com(*g, 1);
    EXPECT_EQ(C(*g).Propositions, avant);
    EXPECT_EQ(C(*g).Type_Propositions, "Modes");
}

TEST(ClicProposition, HighlightsTheCellAndAnswersItsText) {
    auto g = Grille_Analysee({{"C Maj", "C"}});
    analysis::Clic_Cellule_Communes(*g, 0, grid::Grille_Tonalites);
    Affichage_Communes& a = C(*g);
    // Index 2 is the third key found for C; that cell takes the highlight colour and the other
    // nine keep the proposal colour.
    EXPECT_EQ(analysis::Clic_Proposition(a, 2), "F Maj");
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(a.Propositions[i].Couleur_Fond, i == 2 ? 0xFFFF00 : 0xDCDEF1) << i;
    // Indexes outside 0..9 return empty text.
    EXPECT_EQ(analysis::Clic_Proposition(a, 10), "");
    EXPECT_EQ(analysis::Clic_Proposition(a, -1), "");

    analysis::Clic_Cellule_Communes(*g, 0, grid::Grille_Gammes);
    EXPECT_EQ(analysis::Clic_Proposition(a, 0), "C Maj");
    // After a highlight in scale mode, the other cells take this colour, not the background the
    // scale strip had before.
    EXPECT_EQ(a.Propositions[1].Couleur_Fond, 0xC6E1DC);
}

TEST(EcrireProposition, AKeyGoesIntoEveryLineOfTheBlock) {
    auto g = Grille_Analysee({});
    for (int l = 6; l <= 10; ++l)
        g->Lignes[std::size_t(l)].Accord = "C";
    analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(9);
    analysis::Choisir_Taille_Selection(*g, 2); // "3 lignes"
    analysis::Clic_Cellule_Communes(*g, 9, grid::Grille_Tonalites);
    ASSERT_EQ(analysis::Clic_Proposition(C(*g), 2), "F Maj");

    analysis::Analyseur suite;
    const grid::Resultat_Saisie r = analysis::Ecrire_Proposition(*g, "F Maj", suite);
    EXPECT_TRUE(r.Accepte);
    for (int l = 6; l <= 10; ++l) {
        const bool bloc = l >= 7 && l <= 9;
        EXPECT_EQ(g->Lignes[std::size_t(l)].Tonalite, bloc ? "F Maj" : "") << l;
        EXPECT_EQ(g->Analyse.Lignes[std::size_t(l)].Degre, bloc ? "V" : "") << l;
        EXPECT_EQ(g->Lignes[std::size_t(l)].Gamme, bloc ? "F Majeur" : "") << l;
    }
    // The displays are cleared afterwards.
    EXPECT_EQ(C(*g).Propositions[0].Texte, "");
    EXPECT_EQ(C(*g).Notes_Communes[0].Texte, "");
    EXPECT_EQ(g->Ligne_Courante(), 9);

    // One "Annuler" gives the whole block back.
    const grid::Restauration annulee = grid::Restaurer_Annulation(*g);
    EXPECT_TRUE(annulee.Effectuee);
    for (int l = 7; l <= 9; ++l) {
        EXPECT_EQ(g->Lignes[std::size_t(l)].Tonalite, "") << l;
        EXPECT_EQ(g->Lignes[std::size_t(l)].Gamme, "") << l;
    }
}

TEST(EcrireProposition, AScaleGoesIntoTheScaleCellsAndARefusedTextNowhere) {
    auto g = Grille_Analysee({{"C Maj", "A m7"}, {"C Maj", "A m7"}});
    g->Choisir_Ligne_Courante(1);
    analysis::Choisir_Taille_Selection(*g, 1);
    analysis::Clic_Cellule_Communes(*g, 1, grid::Grille_Gammes);
    analysis::Analyseur suite;
    const std::string choisie = analysis::Clic_Proposition(C(*g), 2);
    ASSERT_EQ(choisie, "A Pmin");
    EXPECT_TRUE(analysis::Ecrire_Proposition(*g, choisie, suite).Accepte);
    // In scale mode the code form is stored as the full name, and key cells are left alone.
    EXPECT_EQ(g->Lignes[0].Gamme, "A Pentatonique mineur");
    EXPECT_EQ(g->Lignes[1].Gamme, "A Pentatonique mineur");
    EXPECT_EQ(g->Lignes[0].Tonalite, "C Maj");

    // The strip now writes keys: a scale name is not a key and nothing is written.
    analysis::Clic_Cellule_Communes(*g, 1, grid::Grille_Tonalites);
    // Once the strip is in key mode, a scale name is refused and nothing is written. The earlier
    // scales' undo record stays in place.
    EXPECT_FALSE(analysis::Ecrire_Proposition(*g, "A Dorien", suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Tonalite, "C Maj");
    // ...and the undo record still gives back the scales written before.
    EXPECT_EQ(g->Annulation.Type_Annulation, grid::Annulation_Gammes);
    grid::Restaurer_Annulation(*g);
    EXPECT_EQ(g->Lignes[0].Gamme, "");
    EXPECT_EQ(g->Lignes[1].Gamme, "");
    // Text made only of spaces is refused as well.
    EXPECT_FALSE(analysis::Ecrire_Proposition(*g, "  ", suite).Accepte);
}

TEST(ClicColonneAnalyse, AnIncompleteBlockEmptiesTheNoteCells) {
    // Line 1's chord has no degree in its key.
    auto g = Grille_Analysee({{"C Maj", "C"}, {"C Maj", "E 7"}, {"C Maj", "G"}});
    g->Taille_Selection = 1;
    EXPECT_FALSE(analysis::Bloc_Analyse_Complet(*g, 1));
    EXPECT_FALSE(analysis::Bloc_Analyse_Complet(*g, 2));
    EXPECT_TRUE(analysis::Bloc_Analyse_Complet(*g, 0));

    // When the check is on, an incomplete block empties all twelve note cells; when it is off, the
    // block's notes show and the current line moves.
    analysis::Clic_Colonne_Analyse(*g, 0, true);
    EXPECT_EQ(C(*g).Notes_Communes[0].Texte, "c");
    analysis::Clic_Colonne_Analyse(*g, 2, true);
    for (const auto& c : C(*g).Notes_Communes)
        EXPECT_EQ(c.Texte, "");
    // Without the check the notes of the block show: C and G keys are both C major here.
    analysis::Clic_Colonne_Analyse(*g, 2, false);
    EXPECT_EQ(C(*g).Notes_Communes[0].Texte, "c");
    EXPECT_EQ(g->Ligne_Courante(), 2);
}

TEST(AffCommunes, AfterAnEntryBothDisplaysShowTheCurrentLine) {
    auto g = Grille_Analysee({});
    analysis::Analyseur suite;
    // The key is typed as "a m" and the chord as "E 7"; both entries go through Saisie_Texte,
    // which runs the analysis suite.
    ASSERT_TRUE(grid::Saisie_Texte(*g, grid::Grille_Tonalites, 4, "a m", suite).Accepte);
    ASSERT_TRUE(grid::Saisie_Texte(*g, grid::Grille_Accords, 4, "E 7", suite).Accepte);
    g->Choisir_Ligne_Courante(4);
    analysis::Aff_Communes(*g);
    const Affichage_Communes& a = C(*g);
    // g# belongs to the line's key, so it has the key-note colour rather than the borrowed one.
    EXPECT_EQ(a.Notes_Communes[8].Texte, "g#");
    EXPECT_EQ(a.Notes_Communes[8].Couleur_Fond, 0xC6E1DC);
    // A MinH is the second proposal for E 7, and its count of 7 is red: it matches the key typed
    // on the line.
    EXPECT_EQ(a.Propositions[0].Texte, "A Maj");
    EXPECT_EQ(a.Propositions[1].Texte, "A MinH");
    EXPECT_EQ(a.Comptes[1].Texte, "7");
    EXPECT_EQ(a.Comptes[1].Couleur_Texte, 0xFF0000);
}

TEST(CalculCommunes, BlocksOutsideOneToSevenLinesShowNothing) {
    auto g = Grille_Analysee({});
    for (std::size_t l = 0; l < 12; ++l) {
        g->Lignes[l].Tonalite = "C Maj";
        g->Lignes[l].Accord = "C";
    }
    analysis::Analyser_Tout(*g);
    // Each block either holds more than seven lines, runs backwards, starts before row 0, or
    // starts at row 40 and holds eleven lines. All three Calcul_* functions and Modes_Communs give
    // nothing for these.
    for (const Bloc_Selection bloc : {Bloc_Selection{0, 10}, Bloc_Selection{3, 2},
                                      Bloc_Selection{-1, 2}, Bloc_Selection{40, 50}}) {
        Affichage_Communes a;
        analysis::Calcul_Notes_Com(*g, bloc, a);
        analysis::Calcul_Tona_Com(*g, bloc, a);
        analysis::Calcul_Gam_Com(*g, bloc, a);
        EXPECT_EQ(a.Notes_Communes[0].Texte, "") << bloc.Premiere << ".." << bloc.Derniere;
        EXPECT_EQ(a.Propositions[0].Texte, "") << bloc.Premiere << ".." << bloc.Derniere;
        EXPECT_EQ(analysis::Modes_Communs(*g, bloc).Nombre, 0);
    }
    // Seven lines are the most a block holds.
    Affichage_Communes a;
    analysis::Calcul_Tona_Com(*g, {0, 6}, a);
    EXPECT_EQ(a.Propositions[0].Texte, "C Maj");
}
