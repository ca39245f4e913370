// The chord search by notes: direct results, the completion search, the family filter, the
// choice rules and the write-back into the grid.
#include "search/accords_notes.h"

#include "analysis/analyse.h"
#include "theory/modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarnel;
using namespace quarnel::search;

namespace {

// Turns on the first two family flags only; the mb59 cases below show that the third flag brings
// the MinM keys and the fourth the MajH keys.
constexpr Familles_Recherche Maj_MinH = {true, true, false, false};
constexpr Familles_Recherche Toutes = {true, true, true, true};

// Ticks one of the twelve slots per name, by the pitch class from Index_Tonique, so "c#" and "db"
// tick the same slot and a repeated name changes nothing.
Notes_Recherche_Choisies Notes(const std::vector<std::string>& noms) {
    Notes_Recherche_Choisies n{};
    for (const auto& nom : noms)
        n[static_cast<std::size_t>(theory::Index_Tonique(nom))] = true;
    return n;
}

// A result row cut down to its chord and key, so that whole result lists can be compared with one
// EXPECT_EQ.
struct Ligne {
    std::string accord;
    std::string tonalite;
};

// Reads only the first Nombre_Lignes() rows, so slots past that count never take part in the
// comparison.
std::vector<Ligne> Lignes(const Resultat_Accords& r) {
    std::vector<Ligne> l;
    for (int i = 0; i < r.Nombre_Lignes(); ++i)
        l.push_back({r.Lignes[static_cast<std::size_t>(i)].Accord,
                     r.Lignes[static_cast<std::size_t>(i)].Tonalite});
    return l;
}

bool operator==(const Ligne& a, const Ligne& b) {
    return a.accord == b.accord && a.tonalite == b.tonalite;
}
// Found by googletest through argument lookup in this namespace, so a failing list comparison
// prints each row as {chord | key} instead of raw bytes.
void PrintTo(const Ligne& l, std::ostream* os) {
    *os << "{" << l.accord << " | " << l.tonalite << "}";
}

// One search case: the ticked notes, the clef's spelling, the grid's current key and the families
// go in; the header, the yellow flag, the rows and the chosen label (Label4) are expected out.
struct Cas_Recherche {
    const char* nom;
    std::vector<std::string> notes;
    std::string clef;
    std::string tonalite_courante;
    Familles_Recherche familles;
    std::string entete;
    bool jaune;
    std::vector<Ligne> lignes;
    std::string choisi;
};

class RechercheAccords : public ::testing::TestWithParam<Cas_Recherche> {};

// Each case runs one search and checks all four outputs, so a change to one rule shows in every
// case it touches.
TEST_P(RechercheAccords, ListeEnteteCouleurEtChoix) {
    const Cas_Recherche& c = GetParam();
    Parametres_Recherche_Accord p;
    p.Clef_Recherche = c.clef;
    p.Tonalite_Courante = c.tonalite_courante;
    p.Familles = c.familles;
    const Resultat_Accords r = Rechercher_Accords(Notes(c.notes), p);
    EXPECT_EQ(r.Entete, c.entete);
    EXPECT_EQ(r.Jaune, c.jaune);
    EXPECT_EQ(Lignes(r), c.lignes);
    EXPECT_EQ(r.Label4, c.choisi);
}

// Direct matches give the header "Accord(s)" without yellow; three notes that name no degree chord
// switch to completion, with "Triade(s) de" in yellow and the four-note chords that hold them.
// Rows with no key mean the current key is empty or not in that chord's key list.
INSTANTIATE_TEST_SUITE_P(
    Cas, RechercheAccords,
    ::testing::Values(
        Cas_Recherche{"accord_parfait",
                      {"c", "e", "g"},
                      "#",
                      "",
                      Maj_MinH,
                      "Accord(s)",
                      false,
                      {{"C", ""}},
                      "C"},
        Cas_Recherche{"chaque_renversement",
                      {"c", "e", "g#"},
                      "#",
                      "",
                      Maj_MinH,
                      "Accord(s)",
                      false,
                      {{"C 5#", ""}, {"E 5#", ""}, {"G# 5#", ""}},
                      "C 5#"},
        // The labels from c (M, 5, 6) form no pattern: only the rotation on a names it.
        Cas_Recherche{"quatre_notes",
                      {"c", "e", "g", "a"},
                      "#",
                      "",
                      Maj_MinH,
                      "Accord(s)",
                      false,
                      {{"A m7", ""}},
                      "A m7"},
        Cas_Recherche{"completion",
                      {"c", "e", "b"},
                      "#",
                      "",
                      Maj_MinH,
                      "Triade(s) de",
                      true,
                      {{"C 7M", ""}, {"C 7M5#", ""}, {"A m9", ""}},
                      "C 7M"},
        // The current key stands beside every completion chord whose key list holds it: G Maj
        // holds c e g b and a b c e, not c e g# b.
        Cas_Recherche{"completion_tonalite_courante",
                      {"c", "e", "b"},
                      "#",
                      "G Maj",
                      Maj_MinH,
                      "Triade(s) de",
                      true,
                      {{"C 7M", "G Maj"}, {"C 7M5#", ""}, {"A m9", "G Maj"}},
                      "C 7M"},
        Cas_Recherche{"completion_tonalite_mineure",
                      {"c", "e", "b"},
                      "#",
                      "A MinH",
                      Maj_MinH,
                      "Triade(s) de",
                      true,
                      {{"C 7M", ""}, {"C 7M5#", "A MinH"}, {"A m9", "A MinH"}},
                      "C 7M"},
        // E 7sus4 (e added) is no degree chord of any family; B m7b5 is found only from b,
        // the highest of the four notes.
        Cas_Recherche{"completion_filtree",
                      {"d", "a", "b"},
                      "#",
                      "",
                      Maj_MinH,
                      "Triade(s) de",
                      true,
                      {{"B m7b5", ""}, {"B m7", ""}, {"G 9", ""}, {"G# mb5b9", ""}},
                      "B m7b5"},
        Cas_Recherche{
            "bemols", {"db", "f", "ab"}, "b", "", Maj_MinH, "Accord(s)", false, {{"Db", ""}}, "Db"},
        Cas_Recherche{"bemols_completion",
                      {"c", "eb", "bb"},
                      "b",
                      "Ab Maj",
                      Maj_MinH,
                      "Triade(s) de",
                      true,
                      {{"C m7b5", ""}, {"C m7", "Ab Maj"}, {"Ab 9", "Ab Maj"}, {"A mb5b9", ""}},
                      "C m7b5"},
        // "sus4" is no degree chord: the only chord found is dropped and nothing is chosen.
        Cas_Recherche{
            "dernier_accord_rejete", {"c", "f", "g"}, "#", "", Maj_MinH, "", false, {}, ""},
        // "mb59" (c d d# f#) has keys only through the caller's MinM and MajH boxes, and is a
        // degree chord of those families only: without them nothing stays.
        Cas_Recherche{
            "mb59_sans_familles", {"c", "d", "d#", "f#"}, "#", "", Maj_MinH, "", false, {}, ""},
        Cas_Recherche{"mb59_avec_familles",
                      {"c", "d", "d#", "f#"},
                      "#",
                      "",
                      Toutes,
                      "Accord(s)",
                      false,
                      {{"C mb59", ""}},
                      "C mb59"},
        Cas_Recherche{"deux_notes", {"c", "e"}, "#", "", Maj_MinH, "", false, {}, ""},
        Cas_Recherche{"aucun_accord", {"c", "c#", "d"}, "#", "", Maj_MinH, "", false, {}, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// Keys come in the table's order, not sorted, and in the clef's spelling (Bb under "b"); a suffix
// such as "6" gives no key even with every family on.
TEST(CalculTotal, ClesDUnAccordDansLOrdreDeLaTable) {
    EXPECT_EQ(Calcul_Total("c", "", "#", Maj_MinH),
              (std::vector<std::string>{"C Maj", "G Maj", "F Maj", "E MinH", "F MinH", "F MinM",
                                        "G MinM", "C MajH", "F MajH", "G# MajH"}));
    EXPECT_EQ(
        Calcul_Total("d", "m7", "b", Maj_MinH),
        (std::vector<std::string>{"C Maj", "Bb Maj", "F Maj", "A MinH", "C MinM", "Bb MajH"}));
    EXPECT_EQ(Calcul_Total("c", "mb59", "#", {false, false, true, false}),
              (std::vector<std::string>{"D# MinM"}));
    EXPECT_EQ(Calcul_Total("c", "mb59", "#", {false, false, false, true}),
              (std::vector<std::string>{"A# MajH"}));
    EXPECT_TRUE(Calcul_Total("c", "6", "#", Toutes).empty());
}

// True only when the suffix is a degree chord of an enabled family: "7M5#" counts under the second
// flag alone, the sus chords never, and no family at all gives false.
TEST(PriseEnCompteModes, SuffixesDesAccordsDeDegres) {
    EXPECT_TRUE(PriseEnCompte_Modes("", {true, false, false, false}));
    EXPECT_TRUE(PriseEnCompte_Modes("7M5#", {false, true, false, false}));
    EXPECT_FALSE(PriseEnCompte_Modes("7M5#", {true, false, false, false}));
    EXPECT_FALSE(PriseEnCompte_Modes("7sus4", Toutes));
    EXPECT_FALSE(PriseEnCompte_Modes("sus4", Toutes));
    EXPECT_FALSE(PriseEnCompte_Modes("m7", {false, false, false, false}));
}

// ---- The window's state ---------------------------------------------------------------------

Parametres_Recherche_Accord Defaut() {
    // Major and harmonic minor only, with no current key and the default clef.
    Parametres_Recherche_Accord p;
    p.Familles = Maj_MinH;
    return p;
}

// c e g a (0, 4, 7, 9) gives A m7; a fifth tick (d, 2) is refused while four are held, then
// unticking a (9) and ticking b (11) gives c e g b, found directly as C 7M. The first argument
// picks the row: 1 the note boxes, 0 the names line.
TEST(RechercheAccordsEtat, UneCinquiemeNoteNeChangeRien) {
    Recherche_Accords r(Defaut());
    for (int c : {0, 4, 7, 9})
        r.Cliquer_Note(1, c);
    ASSERT_EQ(r.Nb_Notes(), 4);
    EXPECT_EQ(r.Label4(), "A m7");
    r.Cliquer_Note(1, 2);
    EXPECT_EQ(r.Nb_Notes(), 4);
    EXPECT_FALSE(r.Notes_Choisies()[2]);
    EXPECT_EQ(r.Label4(), "A m7");
    // Unticking one of the four allows a new tick.
    r.Cliquer_Note(1, 9);
    r.Cliquer_Note(1, 11);
    EXPECT_EQ(r.Nb_Notes(), 4);
    EXPECT_EQ(r.Label4(), "C 7M");
    // A click on the names line changes no note but runs the search.
    r.Cliquer_Note(0, 3);
    EXPECT_EQ(r.Nb_Notes(), 4);
}

// Dropping g leaves c e, below three notes, so the result, header and label are emptied and Ecrire
// then asks for no write-back.
TEST(RechercheAccordsEtat, DecocherJusquADeuxNotesEfface) {
    Recherche_Accords r(Defaut());
    for (int c : {0, 4, 7})
        r.Cliquer_Note(1, c);
    EXPECT_EQ(r.Label4(), "C");
    r.Cliquer_Note(1, 7);
    EXPECT_EQ(r.Label4(), "");
    EXPECT_EQ(r.Resultat().Nombre_Lignes(), 0);
    EXPECT_EQ(r.Resultat().Entete, "");
    r.Ecrire();
    EXPECT_FALSE(r.Reponse().Ecrire_Resultat);
}

// c e b gives the completion rows C 7M, C 7M5#, A m9, with G Maj beside the first and third; rows
// count from 1, so row 3 is A m9.
TEST(RechercheAccordsEtat, ChoixParColonne) {
    Parametres_Recherche_Accord p = Defaut();
    p.Tonalite_Courante = "G Maj";
    Recherche_Accords r(p);
    for (int c : {0, 4, 11})
        r.Cliquer_Note(1, c);
    // Column 2 chooses the line's chord and its key.
    r.Cliquer_Resultat(3, 2);
    EXPECT_EQ(r.Label4(), "A m9");
    EXPECT_EQ(r.Reponse().Tonalite_Choisie, "G Maj");
    // Column 1 afterwards chooses the chord alone.
    r.Cliquer_Resultat(1, 1);
    EXPECT_EQ(r.Label4(), "C 7M");
    EXPECT_EQ(r.Reponse().Tonalite_Choisie, "");
    r.Ecrire();
    EXPECT_TRUE(r.Reponse().Ecrire_Resultat);
    EXPECT_FALSE(r.Reponse().Ecrire_Tonalite);
    // A click on an empty chord cell or in column 0 changes nothing.
    r.Cliquer_Resultat(10, 1);
    r.Cliquer_Resultat(2, 0);
    EXPECT_EQ(r.Label4(), "C 7M");
}

// Any note click runs a new search, which drops the key chosen from the old list, so Ecrire
// afterwards writes the chord without the key.
TEST(RechercheAccordsEtat, UneNouvelleRechercheOublieLaTonaliteChoisie) {
    Parametres_Recherche_Accord p = Defaut();
    p.Tonalite_Courante = "G Maj";
    Recherche_Accords r(p);
    for (int c : {0, 4, 11})
        r.Cliquer_Note(1, c);
    r.Cliquer_Resultat(1, 2);
    ASSERT_EQ(r.Reponse().Tonalite_Choisie, "G Maj");
    r.Cliquer_Note(1, 7); // c e g b: C 7M found directly
    r.Ecrire();
    EXPECT_EQ(r.Reponse().Resultat_Recherche, "C 7M");
    EXPECT_FALSE(r.Reponse().Ecrire_Tonalite);
}

// ---- The grid's command ---------------------------------------------------------------------

TEST(RechercheAccordsGrille, EcrireEtAnnuler) {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[1].Tonalite = "G Maj";
    g.Lignes[3].Accord = "D m7";
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(3);

    const Parametres_Recherche_Accord p = Preparer_Recherche_Accord(g, Maj_MinH);
    EXPECT_EQ(p.Tonalite_Courante, "G Maj");
    EXPECT_EQ(p.Clef_Recherche, "#");
    Recherche_Accords r(p);
    for (int c : {0, 4, 11})
        r.Cliquer_Note(1, c);
    r.Cliquer_Resultat(3, 2); // A m9 beside G Maj
    r.Ecrire();
    const grid::Resultat_Saisie s = Ecrire_Reponse_Accord(g, r.Reponse(), suite);
    EXPECT_TRUE(s.Accepte);
    EXPECT_EQ(g.Lignes[3].Accord, "A m9");
    EXPECT_EQ(g.Lignes[3].Tonalite, "G Maj");
    // A is the second degree of G major, so the new analysis gives II.
    EXPECT_EQ(g.Analyse.Lignes[3].Degre, "II");
    EXPECT_TRUE(g.DDirty());

    // One undo step brings back the old chord, so the chord and key written together count as one
    // entry.
    const grid::Restauration u = grid::Restaurer_Annulation(g);
    EXPECT_TRUE(u.Effectuee);
    EXPECT_EQ(g.Lignes[3].Accord, "D m7");
}

// Without the Ecrire flag, or with a chord of spaces only, the write-back is refused and the grid
// keeps its chord and stays clean.
TEST(RechercheAccordsGrille, SansEcrireOuSansAccordRienNEstEcrit) {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[0].Accord = "D m7";
    Reponse_Recherche_Accord rep;
    rep.Resultat_Recherche = "C";
    EXPECT_FALSE(Ecrire_Reponse_Accord(g, rep, suite).Accepte); // no "Ecrire"
    rep.Resultat_Recherche = "  ";
    rep.Ecrire_Resultat = true;
    EXPECT_FALSE(Ecrire_Reponse_Accord(g, rep, suite).Accepte);
    EXPECT_EQ(g.Lignes[0].Accord, "D m7");
    EXPECT_FALSE(g.DDirty());
}

} // namespace
