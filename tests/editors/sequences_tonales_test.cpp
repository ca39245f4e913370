#include "editors/sequences_tonales.h"

#include "analysis/analyse.h"
#include "grid/edition.h"
#include "theory/notes.h"

#include "../grid/etat_grille.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarnel::editors {
namespace {

using Accords = std::vector<std::string>;

int Ligne_De(std::string_view nom) {
    Onglet onglet{};
    const Ligne_Catalogue* l = Chercher_Progression(nom, &onglet);
    const auto catalogue = Catalogue_Progressions(onglet);
    return l == nullptr ? -1 : static_cast<int>(l - catalogue.data());
}

Contexte_Sequence Contexte(const char* tonique, const char* famille, int ligne = 0) {
    Contexte_Sequence c;
    c.Tonique_Majeure = tonique;
    c.Famille_Courante = famille;
    c.Ligne_Debut = ligne;
    return c;
}

// The listing of a catalogue line in the key handed by the grid, with the key box's tonic.
TEST(SequencesTonales, ListeDesAccords) {
    struct Cas {
        const char* tonique;
        const char* famille;
        const char* nom;
        int debut, fin; // catalogue columns; 0 is the name
        const char* cle;
        Accords attendus;
    } cas[] = {
        {"C", "Maj", "Deux_Cinq_Un", 0, 0, "C", {"D m", "G", "C"}},
        // A minor key is listed from its relative major.
        {"A", "Min", "Cadence_Parfaite_Mineure", 0, 0, "C", {"B m", "E 7", "A m"}},
        {"D", "Min", "Cadence_Hispanique", 0, 0, "F", {"D m", "C", "Bb", "A 7"}},
        // Sharp tonics are shown in flats, and every chord is spelled in flats.
        {"F#", "Maj", "Deux_Cinq_Un_II", 0, 0, "Gb", {"Ab m", "G 7", "Gb"}},
        {"E", "Maj", "Cadence_Sixte_Napolitaine", 0, 0, "E", {"Db m", "D 7M", "Db m"}},
        {"", "", "Cadence_Plagale_Chromatique", 0, 0, "C", {"C", "C 7", "F", "F m", "C"}},
        // A run of cells, in either direction.
        {"C", "Maj", "Anatole", 2, 3, "C", {"A m", "D m"}},
        {"C", "Maj", "Anatole", 3, 2, "C", {"A m", "D m"}},
        // Pop/Rock stops at the first empty cell.
        {"C", "Maj", "Cadence_Parfaite", 2, 8, "C", {"G 7", "C"}},
        {"C",
         "Maj",
         "Blues Basique",
         0,
         0,
         "C",
         {"C 7", "%", "%", "%", "F 7", "%", "C 7", "%", "G 7", "F 7", "C 7", "G 7"}},
        // The lowered fifth counts as the tonic: C 7dim has the notes of Gb 7dim.
        {"C",
         "Maj",
         "Blues Basique++",
         0,
         0,
         "C",
         {"C 7", "F 7", "C 7", "%", "F 7", "C 7dim", "C 7", "%", "G 7", "F 7", "C 7", "G 7"}},
        {"A",
         "Min",
         "Blues Mineur",
         0,
         0,
         "C",
         {"A m7", "%", "%", "%", "D m7", "%", "A m7", "%", "E m7", "D m7", "A m7", "E 7"}},
        {"Bb", "Maj", "Blues Basique+++", 7, 9, "Bb", {"Bb 7", "G 7", "C 7"}},
        // A run that starts on "%" takes the bar before it, outside the run.
        {"C", "Maj", "Blues Basique", 2, 4, "C", {"C 7", "%", "%"}},
    };
    for (const Cas& c : cas) {
        Sequences_Tonales s(Contexte(c.tonique, c.famille));
        Onglet onglet{};
        ASSERT_NE(Chercher_Progression(c.nom, &onglet), nullptr) << c.nom;
        s.Choisir(onglet, Ligne_De(c.nom), c.debut, c.fin);
        EXPECT_EQ(s.Tonique_Majeure(), c.cle) << c.nom;
        EXPECT_EQ(s.Clef_Sequence(), "b");
        EXPECT_EQ(s.Accords(), c.attendus) << c.nom << " en " << c.tonique;
    }
}

TEST(SequencesTonales, CatalogueSeparateursEtCellulesHorsTonalite) {
    const auto pop = Catalogue_Progressions(Onglet::Pop_Rock);
    const auto blues = Catalogue_Progressions(Onglet::Blues);
    ASSERT_EQ(pop.size(), 25u);
    ASSERT_EQ(blues.size(), 8u);
    std::vector<std::size_t> separateurs;
    for (std::size_t i = 0; i < pop.size(); ++i)
        if (pop[i].Separateur) separateurs.push_back(i);
    EXPECT_EQ(separateurs, (std::vector<std::size_t>{0, 12, 15, 24}));
    EXPECT_EQ(pop[11].Nom, "Cadence_Plagale_Chromatique");
    EXPECT_EQ(pop[14].Nom, "Anatole_MajeurMineur_II");
    EXPECT_EQ(pop[23].Nom, "Cadence_Hispanique");
    EXPECT_TRUE(blues[0].Separateur && blues[5].Separateur && blues[7].Separateur);
    EXPECT_EQ(blues[4].Nom, "Blues Basique+++");
    EXPECT_EQ(Couleur_Separateur(Onglet::Pop_Rock), 0xFFFF80);
    EXPECT_EQ(Couleur_Separateur(Onglet::Blues), 0xC0C0FF);

    // Every cell shown in blue, by line and bar.
    std::vector<std::pair<std::string_view, int>> bleues;
    for (const auto& l : pop)
        for (int c = 0; c < Mesures_Catalogue; ++c)
            if (l.Cellules[static_cast<std::size_t>(c)].Hors_Tonalite)
                bleues.emplace_back(l.Nom, c + 1);
    const std::vector<std::pair<std::string_view, int>> attendues = {
        {"Deux_Cinq_Un_II", 2},
        {"Cadence_Plagale_II", 2},
        {"Cadence_Modale", 2},
        {"Cadence_Plagale_Chromatique", 2},
        {"Cadence_Plagale_Chromatique", 4},
        {"Anatole_MajeurMineur_I", 4},
        {"Anatole_MajeurMineur_II", 7},
        {"Cadence_Plagale_Mineure", 2},
        {"Cadence_Sixte_Napolitaine", 2},
        {"Cadence_Modale_Mineure", 2}};
    EXPECT_EQ(bleues, attendues);
    // A separator lists nothing.
    EXPECT_TRUE(Lister_Progression(Onglet::Blues, blues[0], "C", 1, 12).empty());
}

TEST(SequencesTonales, ChangerDeTonaliteRelisteLesMesuresChoisies) {
    Sequences_Tonales s(Contexte("C", "Maj"));
    const auto toniques = s.Toniques();
    EXPECT_EQ(toniques[0], "C");
    EXPECT_EQ(toniques[1], "Db");
    EXPECT_EQ(toniques[6], "Gb");
    EXPECT_EQ(toniques[10], "Bb");
    s.Choisir(Onglet::Pop_Rock, Ligne_De("Anatole"), 2, 4);
    s.Afficher_Onglet(Onglet::Blues); // showing the other tab keeps the choice
    s.Choisir_Tonique(2);             // D
    EXPECT_EQ(s.Index_Tonique(), 2);
    EXPECT_EQ(s.Accords(), (Accords{"B m", "E m", "A 7"}));
    EXPECT_EQ(s.Tonique_Mineure(), "B");
}

TEST(SequencesTonales, NumeroDeDepart) {
    Sequences_Tonales s(Contexte("C", "Maj", 6));
    s.Choisir(Onglet::Pop_Rock, Ligne_De("Deux_Cinq_Un"), 0, 0);
    ASSERT_EQ(s.Liste_Accords().size(), 128u);
    EXPECT_EQ(s.Liste_Accords()[0], (Rangee_Sequence{" 7", "D m"}));
    EXPECT_EQ(s.Liste_Accords()[127].Mesure, " 134");
    EXPECT_EQ(s.Ecrire().Ligne_Debut, 6);

    for (const char* refuse : {"", "0", "abc", "2x", "129", "-3"}) {
        EXPECT_FALSE(s.Fixer_Numero_Depart(refuse)) << refuse;
        EXPECT_EQ(s.Numero_Depart(), 7);
    }
    EXPECT_TRUE(s.Fixer_Numero_Depart(" 1 "));
    EXPECT_EQ(s.Liste_Accords()[2], (Rangee_Sequence{" 3", "C"}));
    const Sequence_Tonale e = s.Ecrire();
    EXPECT_TRUE(e.Ecrire_Sequence);
    EXPECT_EQ(e.Ligne_Debut, 0);
    EXPECT_EQ(e.Colonne_Mesures, 4);
    ASSERT_EQ(e.Sequence_A_Ecrire.size(), 128u);
    EXPECT_EQ(e.Sequence_A_Ecrire[1], (Rangee_Sequence{"2", "G"}));
    EXPECT_FALSE(Sequences_Tonales::Annuler().Ecrire_Sequence);
}

TEST(SequencesTonales, ContexteDeLaGrille) {
    grid::Grille g;
    g.Lignes[0].Tonalite = "F# Maj";
    g.Lignes[3].Tonalite = "A MinM";
    g.Lignes[3].Accord = "B m7";
    analysis::Analyser_Tout(g);
    const Contexte_Sequence a = Contexte_Grille(g, 2);
    EXPECT_EQ(a.Tonique_Majeure, "F#");
    EXPECT_EQ(a.Famille_Courante, "Maj");
    EXPECT_EQ(a.Ligne_Debut, 2);
    const Contexte_Sequence b = Contexte_Grille(g, 5);
    EXPECT_EQ(b.Tonique_Majeure, "A");
    EXPECT_EQ(b.Famille_Courante, "Min");
    const Contexte_Sequence c = Contexte_Grille(g, 3);
    EXPECT_EQ(c.Accord_Courant, "B m7");
    EXPECT_EQ(c.Degre_Courant, "II");
    EXPECT_EQ(Sequences_Tonales(b).Tonique_Majeure(), "C");
}

// The key box shows a bare tonic; beside it the editor says what it is, and on a minor line that
// it is the relative major of the line's key.
TEST(SequencesTonales, LegendeDeLaTonalite) {
    grid::Grille g;
    g.Lignes[0].Tonalite = "A MinH";
    g.Lignes[3].Tonalite = "F# Maj";
    g.Lignes[5].Tonalite = "C# MinM";
    Sequences_Tonales mineur(Contexte_Grille(g, 1));
    EXPECT_EQ(mineur.Legende_Tonalite(), "C (relative de A MinH)");
    mineur.Choisir_Tonique(2);
    EXPECT_EQ(mineur.Legende_Tonalite(), "D (relative de B MinH)");
    EXPECT_EQ(Sequences_Tonales(Contexte_Grille(g, 4)).Legende_Tonalite(), "Gb Maj");
    EXPECT_EQ(Sequences_Tonales(Contexte_Grille(g, 5)).Legende_Tonalite(),
              "E (relative de C# MinM)");
    EXPECT_EQ(Sequences_Tonales(Contexte_Grille(g, 5)).Ecrire().Tonalite, "E Maj");
}

// A grid with keys, chords, scales and further positions, analysed; the writes below are undone
// with one "Annuler".
class EcritureTonale : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<grid::Grille>();
        g->FixerNombreLignes(16);
        for (int i = 0; i < 16; ++i)
            g->Table_Positions[1][static_cast<std::size_t>(i)] = std::to_string(i + 1) + ".1.1";
        g->Lignes[0].Tonalite = "C Maj";
        g->Lignes[0].Gamme = "C Majeur";
        g->Lignes[4].Accord = "A m";
        g->Lignes[6].Tonalite = "F Maj";
        g->Lignes[7].Accord = "D 7";
        g->Table_Positions[4][5] = "30.1.1";
        g->Table_Positions[2][9] = "x";
        analysis::Analyser_Tout(*g);
        g->Marquer_Enregistre();
    }
    Sequence_Tonale Sequence(int ligne, std::vector<Rangee_Sequence> rangees) {
        Sequence_Tonale s;
        s.Ecrire_Sequence = true;
        s.Ligne_Debut = ligne;
        s.Sequence_A_Ecrire = std::move(rangees);
        return s;
    }
    std::vector<std::string> Accords_Lignes(int debut, int fin) const {
        std::vector<std::string> a;
        for (int i = debut; i <= fin; ++i)
            a.push_back(g->Lignes[static_cast<std::size_t>(i)].Accord);
        return a;
    }
    std::vector<std::string> Colonne(int colonne, int debut, int fin) const {
        std::vector<std::string> a;
        for (int i = debut; i <= fin; ++i)
            a.push_back(
                g->Table_Positions[static_cast<std::size_t>(colonne)][static_cast<std::size_t>(i)]);
        return a;
    }
    void Verifier_Annulation(const grid::test::Etat_Grille& avant) {
        grid::Annuler(*g, suite);
        EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "");
    }

    std::unique_ptr<grid::Grille> g = std::make_unique<grid::Grille>();
    analysis::Analyseur suite;
};

TEST_F(EcritureTonale, BluesDepuisLaLigneCinq) {
    Sequences_Tonales s(Contexte_Grille(*g, 4));
    s.Choisir(Onglet::Blues, Ligne_De("Blues Basique"), 0, 0);
    const grid::test::Etat_Grille avant(*g);
    const Resultat_Ecriture r = Ecrire_Sequence_Tonale(*g, s.Ecrire(), suite);
    ASSERT_TRUE(r.Ecrit);
    EXPECT_EQ(r.Lignes, (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Accords_Lignes(3, 11),
              (Accords{"", "C 7", "F 7", "C 7", "G 7", "F 7", "C 7", "G 7", ""}));
    // One chord per bar: no position written; what column 4 held stays.
    EXPECT_EQ(Colonne(4, 4, 10), (Accords{"", "30.1.1", "", "", "", "", ""}));
    EXPECT_TRUE(g->DDirty());
    // Every line has its reference position already: they are kept. The lines without a key
    // take the editor's; line 7 keeps its F.
    EXPECT_EQ(Colonne(1, 4, 10),
              (Accords{"5.1.1", "6.1.1", "7.1.1", "8.1.1", "9.1.1", "10.1.1", "11.1.1"}));
    std::vector<std::string> cles;
    for (int i = 4; i <= 10; ++i)
        cles.push_back(g->Lignes[static_cast<std::size_t>(i)].Tonalite);
    EXPECT_EQ(cles, (Accords{"C Maj", "C Maj", "F Maj", "C Maj", "C Maj", "C Maj", "C Maj"}));
    // The analysis ran: on line 7, in F, C 7 is the fifth degree; G 7 on line 8 is in C.
    EXPECT_EQ(g->Analyse.Lignes[6].Degre, "V");
    EXPECT_EQ(g->Analyse.Lignes[7].Degre, "V");
    Verifier_Annulation(avant);
}

// A twelve-bar blues written into a new grid keeps its time and its key: every line takes the
// measure where its bar sounds ("%" bars lengthen the chord before them) and the editor's key.
TEST(EcritureTonaleGrilleNeuve, LeBluesGardeSesMesuresEtSaTonalite) {
    struct Cas {
        const char* metrique;
        int ligne;           // the start line
        const char* tonique; // chosen in the key box
        const char* clef;    // the grid's spelling
        std::vector<std::string> positions;
        std::vector<std::string> accords;
        const char* cle;
    } cas[] = {
        // From line 10, after the first line's 1.1.1: measure 2 onward.
        {"4/4",
         9,
         "F",
         "#",
         {"2.1.1", "6.1.1", "8.1.1", "10.1.1", "11.1.1", "12.1.1", "13.1.1"},
         {"F 7", "A# 7", "F 7", "C 7", "A# 7", "F 7", "C 7"},
         "F Maj"},
        // From the first line, which keeps its own position; in eighths, in flats.
        {"6/8",
         0,
         "Eb",
         "b",
         {"1.1", "5.1", "7.1", "9.1", "10.1", "11.1", "12.1"},
         {"Eb 7", "Ab 7", "Eb 7", "Bb 7", "Ab 7", "Eb 7", "Bb 7"},
         "Eb Maj"},
    };
    for (const Cas& c : cas) {
        grid::Grille g;
        g.InitNouveau(c.metrique);
        g.Clef = c.clef;
        analysis::Analyser_Tout(g);
        analysis::Analyseur suite;
        Sequences_Tonales s(Contexte_Grille(g, c.ligne));
        s.Choisir_Tonique(theory::Valeur_Note_Majuscule(c.tonique));
        s.Choisir(Onglet::Blues, Ligne_De("Blues Basique"), 0, 0);
        const grid::test::Etat_Grille avant(g);
        const Resultat_Ecriture r = Ecrire_Sequence_Tonale(g, s.Ecrire(), suite);
        ASSERT_TRUE(r.Ecrit) << c.metrique;
        std::vector<std::string> positions, accords;
        for (int i = c.ligne; i < c.ligne + 7; ++i) {
            positions.push_back(g.Position(i));
            accords.push_back(g.Lignes[static_cast<std::size_t>(i)].Accord);
            EXPECT_EQ(g.Lignes[static_cast<std::size_t>(i)].Tonalite, c.cle) << i;
        }
        EXPECT_EQ(positions, c.positions) << c.metrique;
        EXPECT_EQ(accords, c.accords) << c.metrique;
        EXPECT_EQ(g.Position(c.ligne + 7), "") << c.metrique;
        EXPECT_EQ(g.Lignes[static_cast<std::size_t>(c.ligne + 7)].Tonalite, "") << c.metrique;
        // With its key the analysis finds the dominant.
        EXPECT_EQ(g.Analyse.Lignes[static_cast<std::size_t>(c.ligne + 3)].Degre, "V");
        grid::Annuler(g, suite);
        EXPECT_EQ(grid::test::Etat_Grille(g).Difference(avant), "") << c.metrique;
    }
}

TEST_F(EcritureTonale, AccordsSepares) {
    struct Cas {
        const char* nom;
        int ligne;
        std::vector<Rangee_Sequence> rangees;
        Accords accords;   // lines ligne.. onward
        Accords positions; // column 4 of the same lines
    } cas[] = {
        {"deux accords", 3, {{"9", "C/G 7"}}, {"C", "G 7", ""}, {"9.1", "9.3", "30.1.1"}},
        {"trois", 3, {{"3", "C/F/G"}}, {"C", "F", "G", ""}, {"3.1", "3.3", "3.4", ""}},
        {"quatre, le cinquième ignoré",
         3,
         {{"3", "C / D m / E m / F / G"}},
         {"C", "D m", "E m", "F", "D 7"},
         {"3.1", "3.2", "3.3", "3.4", ""}},
        {"% et vides sautés",
         2,
         {{"1", "D m"}, {"2", "%"}, {"3", ""}, {"", "E"}, {"5", "G/A"}},
         {"D m", "G", "A", ""},
         {"", "5.1", "5.3", "30.1.1"}},
        // The grid keeps its sharps.
        {"bémols",
         0,
         {{"1", "Gb/Bb m"}, {"2", "Eb 7"}},
         {"F#", "A# m", "D# 7"},
         {"1.1", "1.3", ""}},
        // The bar's further chords stop at the last line.
        {"fin de grille", 14, {{"15", "C/D/E"}, {"16", "F"}}, {"C", "D"}, {"15.1", "15.3"}},
    };
    for (const Cas& c : cas) {
        SetUp();
        const grid::test::Etat_Grille avant(*g);
        ASSERT_TRUE(Ecrire_Sequence_Tonale(*g, Sequence(c.ligne, c.rangees), suite).Ecrit) << c.nom;
        const int fin = c.ligne + static_cast<int>(c.accords.size()) - 1;
        EXPECT_EQ(Accords_Lignes(c.ligne, fin), c.accords) << c.nom;
        EXPECT_EQ(Colonne(4, c.ligne, fin), c.positions) << c.nom;
        Verifier_Annulation(avant);
    }
}

TEST_F(EcritureTonale, RienNEstEcrit) {
    struct Cas {
        const char* nom;
        Sequence_Tonale sequence;
    } cas[] = {
        {"Annuler", Sequences_Tonales::Annuler()},
        {"premier accord vide", Sequence(0, {{"1", ""}, {"2", "C"}})},
        {"après la dernière ligne", Sequence(16, {{"17", "C"}})},
        {"que des %", Sequence(0, {{"1", "%"}})},
    };
    const grid::test::Etat_Grille avant(*g);
    for (const Cas& c : cas) {
        EXPECT_FALSE(Ecrire_Sequence_Tonale(*g, c.sequence, suite).Ecrit) << c.nom;
        EXPECT_EQ(grid::test::Etat_Grille(*g).Difference(avant), "") << c.nom;
        EXPECT_FALSE(g->DDirty()) << c.nom;
    }
    // A negative start counts as the first line.
    EXPECT_TRUE(Ecrire_Sequence_Tonale(*g, Sequence(-4, {{"1", "E m"}}), suite).Ecrit);
    EXPECT_EQ(g->Lignes[0].Accord, "E m");
}

} // namespace
} // namespace quarnel::editors
