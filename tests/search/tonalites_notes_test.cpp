// The key search by notes: the 48-key table, the matches in table order, the family boxes, the
// preselection and the write-back into the grid.
#include "search/tonalites_notes.h"

#include "analysis/analyse.h"
#include "theory/modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarnel;
using namespace quarnel::search;

namespace {

// All four family boxes are on. The cases below show the first flag is Maj and the second MinH,
// the same order as the table's families.
constexpr Familles_Recherche Toutes = {true, true, true, true};

// Ticks the slot of each named note at its theory::Index_Tonique index. Naming a note twice ticks
// the same slot once, and an empty list ticks nothing.
Notes_Recherche_Choisies Notes(const std::vector<std::string>& noms) {
    Notes_Recherche_Choisies n{};
    for (const auto& nom : noms)
        n[static_cast<std::size_t>(theory::Index_Tonique(nom))] = true;
    return n;
}

// Collects the key text of every result line in order, so a blank string marks a line that was
// kept with its key cleared.
std::vector<std::string> Cles(const Resultat_Tonalites& r) {
    std::vector<std::string> c;
    for (const auto& l : r.Lignes)
        c.push_back(l.Tonalite);
    return c;
}

// There are twelve tonics per family, starting from C. Index 0 is C Maj, 13 is the second MinH key
// and 47 the last MajH key, so the families run Maj, MinH, MinM, MajH. The clef changes only the
// spelling: with b, index 10 is Bb Maj.
TEST(TableGammesTonalites, QuaranteHuitClesDansLOrdreDesFamilles) {
    const auto t = Table_Gammes_Tonalites("#");
    EXPECT_EQ(t[0].Nom, "C Maj");
    EXPECT_EQ(t[13].Nom, "C# MinH");
    EXPECT_EQ(t[13].Notes, (std::array<std::string, 7>{"c#", "d#", "e", "f#", "g#", "a", "c"}));
    EXPECT_EQ(t[47].Nom, "B MajH");
    const auto b = Table_Gammes_Tonalites("b");
    EXPECT_EQ(b[10].Nom, "Bb Maj");
    EXPECT_EQ(b[10].Notes, (std::array<std::string, 7>{"bb", "c", "d", "eb", "f", "g", "a"}));
}

// One search: the ticked notes, the spelling clef, the family boxes, the keys expected in table
// order, and the key expected as the preselection (Label4).
struct Cas_Cles {
    const char* nom;
    std::vector<std::string> notes;
    std::string clef;
    Familles_Recherche familles;
    std::vector<std::string> cles; // "" for a matching key whose family box is off
    std::string choisie;
};

class RechercheTonalites : public ::testing::TestWithParam<Cas_Cles> {};

// The table is built with the same clef as the search, so names and notes are spelled alike.
TEST_P(RechercheTonalites, ClesTrouvees) {
    const Cas_Cles& c = GetParam();
    const Resultat_Tonalites r =
        Rechercher_Tonalites(Notes(c.notes), c.clef, Table_Gammes_Tonalites(c.clef), c.familles);
    EXPECT_EQ(Cles(r), c.cles);
    EXPECT_EQ(r.Label4, c.choisie);
}

// c e g fits ten keys. With boxes off the list keeps the same ten lines, only with their key text
// blanked, and the preselection is the first line's key.
INSTANTIATE_TEST_SUITE_P(
    Cas, RechercheTonalites,
    ::testing::Values(
        Cas_Cles{"accord_parfait",
                 {"c", "e", "g"},
                 "#",
                 Toutes,
                 {"C Maj", "F Maj", "G Maj", "E MinH", "F MinH", "F MinM", "G MinM", "C MajH",
                  "F MajH", "G# MajH"},
                 "C Maj"},
        Cas_Cles{
            "gamme_entiere", {"c", "d", "e", "f", "g", "a", "b"}, "#", Toutes, {"C Maj"}, "C Maj"},
        // Keys of the families left out keep their lines, notes without a key.
        Cas_Cles{"majeur_seul",
                 {"c", "e", "g"},
                 "#",
                 {true, false, false, false},
                 {"C Maj", "F Maj", "G Maj", "", "", "", "", "", "", ""},
                 "C Maj"},
        // The first line's key is empty: nothing is preselected.
        Cas_Cles{"premiere_famille_absente",
                 {"c", "e", "g"},
                 "#",
                 {false, true, false, false},
                 {"", "", "", "E MinH", "F MinH", "", "", "", "", ""},
                 ""},
        Cas_Cles{"bemols",
                 {"bb", "d", "f", "ab"},
                 "b",
                 Toutes,
                 {"Eb Maj", "Eb MinH", "Eb MinM", "F MinM", "Eb MajH", "Gb MajH"},
                 "Eb Maj"},
        Cas_Cles{"aucune", {"c", "c#", "d"}, "#", Toutes, {}, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RechercheTonalites, SansNoteToutesLesClesConviennent) {
    const Resultat_Tonalites r = Rechercher_Tonalites({}, "#", Table_Gammes_Tonalites("#"), Toutes);
    ASSERT_EQ(r.Lignes.size(), 48u);
    EXPECT_EQ(r.Lignes[12].Tonalite, "C MinH");
}

TEST(RechercheTonalites, ColonneDesNotes) {
    const Resultat_Tonalites r = Rechercher_Tonalites(Notes({"c", "d", "e", "f", "g", "a", "b"}),
                                                      "#", Table_Gammes_Tonalites("#"), Toutes);
    ASSERT_EQ(r.Lignes.size(), 1u);
    // Each one-letter note takes four characters in the notes column, padded on the left.
    EXPECT_EQ(r.Lignes[0].Texte_Notes(), "   c   d   e   f   g   a   b");
}

TEST(RechercheTonalitesEtat, HuitiemeNoteEtChoix) {
    Recherche_Tonalites r("#", {true, false, false, false});
    EXPECT_EQ(r.Entete(), "Tonalité(s)");
    for (int c : {0, 2, 4, 5, 7, 9, 11})
        r.Cliquer_Note(1, c);
    ASSERT_EQ(r.Nb_Notes(), 7);
    EXPECT_EQ(r.Entete(), ""); // a click clears the header line with the list
    // An eighth note is refused: the count stays 7 and c# stays unticked.
    r.Cliquer_Note(1, 1);
    EXPECT_EQ(r.Nb_Notes(), 7);
    EXPECT_FALSE(r.Notes_Choisies()[1]);
    EXPECT_EQ(Cles(r.Resultat()), (std::vector<std::string>{"C Maj"}));

    // Down to c e g: a line without a key chooses nothing.
    for (int c : {2, 5, 9, 11})
        r.Cliquer_Note(1, c);
    r.Cliquer_Resultat(3);
    EXPECT_EQ(r.Label4(), "G Maj");
    r.Cliquer_Resultat(5);
    EXPECT_EQ(r.Label4(), "G Maj");
    // Unticking the last note lists every key.
    for (int c : {0, 4, 7})
        r.Cliquer_Note(1, c);
    // All 48 lines return, but with only Maj on, lines past the first twelve carry no key; the
    // first line's C Maj is preselected again.
    EXPECT_EQ(r.Resultat().Lignes.size(), 48u);
    EXPECT_EQ(r.Label4(), "C Maj");
}

TEST(RechercheTonalitesGrille, EcrireEtAnnuler) {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[2].Tonalite = "C Maj";
    g.Lignes[2].Accord = "A m7";
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(2);

    Recherche_Tonalites r("#", Toutes);
    for (int c : {0, 4, 7, 9})
        r.Cliquer_Note(1, c);
    r.Cliquer_Resultat(3); // G Maj
    r.Ecrire();
    // The answer goes to the grid's current line, 2. A m7 becomes degree II in G, and one undo
    // restores C Maj.
    const grid::Resultat_Saisie s = Ecrire_Reponse_Tonalite(g, r.Reponse(), suite);
    EXPECT_TRUE(s.Accepte);
    EXPECT_EQ(g.Lignes[2].Tonalite, "G Maj");
    EXPECT_EQ(g.Analyse.Lignes[2].Degre, "II");
    EXPECT_TRUE(grid::Restaurer_Annulation(g).Effectuee);
    EXPECT_EQ(g.Lignes[2].Tonalite, "C Maj");

    // Without "Ecrire", or with nothing chosen, nothing is written.
    Recherche_Tonalites vide("#", Toutes);
    // c c# d matches no key, so even after Ecrire the answer holds no choice.
    vide.Cliquer_Note(1, 0);
    vide.Cliquer_Note(1, 1);
    vide.Cliquer_Note(1, 2);
    vide.Ecrire();
    EXPECT_FALSE(Ecrire_Reponse_Tonalite(g, vide.Reponse(), suite).Accepte);
    // A key whose Ecrire flag is not set is refused as well.
    EXPECT_FALSE(Ecrire_Reponse_Tonalite(g, {"F Maj", false}, suite).Accepte);
    EXPECT_EQ(g.Lignes[2].Tonalite, "C Maj");
}

} // namespace
