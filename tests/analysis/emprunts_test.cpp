#include "analysis/emprunts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::analysis {
namespace {

std::vector<std::string> Textes(const Total_Accord& total) {
    std::vector<std::string> r;
    for (int i = 0; i < total.Nombre_Tonalites; ++i)
        r.push_back(total.Tonalites[static_cast<std::size_t>(i)].Texte());
    return r;
}

std::vector<std::string> Textes(const Origines_Note& slots) {
    std::vector<std::string> r;
    for (const auto& t : slots)
        r.push_back(t.Texte());
    return r;
}

TEST(Emprunts, TonalitesCandidates) {
    struct Cas {
        std::string_view racine;
        std::string_view suffixe;
        std::string_view clef;
        Familles_Prises familles;
        std::vector<std::string> tonalites;
    };
    const Cas cas[] = {
        {"D", "m7", "#", Toutes_Familles, {"C Maj", "A# Maj", "F Maj", "A MinH", "C MinM"}},
        {"D", "m7", "b", Toutes_Familles, {"C Maj", "Bb Maj", "F Maj", "A MinH", "C MinM"}},
        {"C",
         "",
         "#",
         Toutes_Familles,
         {"C Maj", "G Maj", "F Maj", "E MinH", "F MinH", "F MinM", "G MinM"}},
        // Only "Maj" checked: "MinM" keys are still searched, "MinH" ones are not.
        {"G", "7", "#", {true, false, false, false}, {"C Maj", "C MinM", "D MinM"}},
        // "MinM" always, "MajH" never, whatever the boxes say.
        {"C", "", "#", {false, false, false, true}, {"F MinM", "G MinM"}},
        {"B", "7dim", "#", Toutes_Familles, {"C MinH"}},
        {"Eb", "5#", "#", Toutes_Familles, {"C MinH", "C MinM"}},
        {"d", "m7", "#", Toutes_Familles, {"C Maj", "A# Maj", "F Maj", "A MinH", "C MinM"}},
        // In the table without any degree, outside the table, unknown root.
        {"C", "mb11", "#", Toutes_Familles, {}},
        {"C", "9sus", "#", Toutes_Familles, {}},
        {"H", "m7", "#", Toutes_Familles, {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Textes(Calcul_Total(c.racine, c.suffixe, c.clef, c.familles)), c.tonalites)
            << c.racine << " " << c.suffixe;
}

TEST(Emprunts, NotesDesTonalitesCandidates) {
    const Total_Accord t = Calcul_Total("D", "m7", "#", Toutes_Familles);
    // C, Bb and F major, A harmonic minor, C melodic minor: every pitch class but c# and f#.
    EXPECT_EQ(t.Notes_Tonalites_Accord, 0x0FFF & ~(1 << 1) & ~(1 << 6));
    EXPECT_EQ(Notes_Par_Classe(t.Notes_Tonalites_Accord, "b"),
              (std::array<std::string_view, 12>{"c", "", "d", "eb", "e", "f", "", "g", "ab", "a",
                                                "bb", "b"}));
    EXPECT_EQ(Textes(t.Origines[3]), (std::vector<std::string>{"A# Maj", "C MinM", "", "", ""}));
    EXPECT_EQ(Textes(t.Origines[8]), (std::vector<std::string>{"A MinH", "", "", "", ""}));
    EXPECT_EQ(Textes(t.Origines[1]), (std::vector<std::string>(5)));
}

TEST(Emprunts, SixiemeOrigineEcraseLaCinquieme) {
    // c belongs to all seven candidate keys of C: the fifth, sixth and seventh share slot 4.
    const Total_Accord t = Calcul_Total("C", "", "#", Toutes_Familles);
    EXPECT_EQ(Textes(t.Origines[0]),
              (std::vector<std::string>{"C Maj", "G Maj", "F Maj", "E MinH", "G MinM"}));
}

TEST(Emprunts, NotesEmpruntees) {
    struct Cas {
        std::string_view tonalite;
        std::string_view racine;
        std::string_view suffixe;
        Familles_Prises familles;
        std::array<std::string_view, 12> emprunts;
    };
    const Cas cas[] = {
        {"C Maj", "D", "m7", Toutes_Familles, {"d#", "g#", "a#"}},
        {"C Maj", "G", "7", {true, false, false, false}, {"c#", "d#"}},
        {"C Maj", "G", "7", Toutes_Familles, {"c#", "d#", "g#"}},
        {"C Maj", "G", "9sus", Toutes_Familles, {}},
    };
    for (const auto& c : cas) {
        Total_Accord total;
        EXPECT_EQ(Calcul_Emprunts(c.tonalite, c.racine, c.suffixe, "#", c.familles, total),
                  c.emprunts)
            << c.racine << " " << c.suffixe;
    }
}

// Columns are given on first borrowing and kept for the window's life, across lines.
class ColonnesEmprunts : public ::testing::Test {
  protected:
    Colonnes_Emprunts_Etat colonnes;
    Analyse_Emprunts Ligne(std::string_view tonalite, std::string_view accord,
                           std::string_view degre) {
        return AEmprunts(tonalite, accord, degre, "#", Toutes_Familles, colonnes);
    }
};

TEST_F(ColonnesEmprunts, UneNoteGardeSaColonneSurToutesLesLignes) {
    const Analyse_Emprunts l1 = Ligne("C Maj", "D m7", "II");
    EXPECT_EQ(l1.Textes_Emprunts, (std::array<std::string_view, 12>{"d#", "g#", "a#", "", "", "",
                                                                    "", "", "", "", "", ""}));
    EXPECT_EQ(l1.Occurrences_Emprunts,
              (std::array<std::int16_t, 12>{2, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}));

    // G 7 borrows c#, d#, g#: d# and g# stay where they were, c# takes the next column.
    const Analyse_Emprunts l2 = Ligne("C Maj", "G 7", "V");
    EXPECT_EQ(l2.Textes_Emprunts, (std::array<std::string_view, 12>{"d#", "g#", "", "c#", "", "",
                                                                    "", "", "", "", "", ""}));
    EXPECT_EQ(colonnes.Derniere_Colonne_Emprunts, 3);
    EXPECT_EQ(colonnes.Colonnes_Emprunts[1], 3);
    EXPECT_EQ(colonnes.Colonnes_Emprunts[10], 2);

    // Recomputing the first line changes nothing in the assignment.
    EXPECT_EQ(Ligne("C Maj", "D m7", "II").Textes_Emprunts, l1.Textes_Emprunts);
    EXPECT_EQ(colonnes.Derniere_Colonne_Emprunts, 3);
}

TEST_F(ColonnesEmprunts, AccordSansDegreOuSansAccord) {
    // E 7 does not fit C major: its origins are kept, nothing is shown and no column is taken.
    const Analyse_Emprunts sans_degre = Ligne("C Maj", "E 7", "");
    EXPECT_EQ(sans_degre.Textes_Emprunts, (std::array<std::string_view, 12>{}));
    for (const auto n : sans_degre.Occurrences_Emprunts)
        EXPECT_EQ(n, -1);
    EXPECT_EQ(Textes(sans_degre.Origines_Emprunts[8]),
              (std::vector<std::string>{"A Maj", "A MinH", "A MinM", "B MinM", ""}));
    EXPECT_EQ(colonnes.Derniere_Colonne_Emprunts, -1);

    const Analyse_Emprunts vide = Ligne("C Maj", "", "");
    for (const auto& slots : vide.Origines_Emprunts)
        EXPECT_EQ(Textes(slots), (std::vector<std::string>(5)));
}

TEST_F(ColonnesEmprunts, NoteDeSixOriginesCompteQuatre) {
    // A m in E harmonic minor borrows d from G, F and C major, A harmonic minor, A and G melodic
    // minor: the first four fill slots 0..3, the last one found sits in slot 4.
    const Analyse_Emprunts l = Ligne("E MinH", "A m", "IV");
    const std::size_t colonne = static_cast<std::size_t>(colonnes.Colonnes_Emprunts[2]);
    ASSERT_LT(colonne, 12u);
    EXPECT_EQ(l.Textes_Emprunts[colonne], "d");
    EXPECT_EQ(Textes(l.Origines_Emprunts[2]),
              (std::vector<std::string>{"G Maj", "F Maj", "C Maj", "A MinH", "G MinM"}));
    EXPECT_EQ(l.Occurrences_Emprunts[colonne], 4);
}

TEST(Emprunts, AffichageDesComptes) {
    Colonnes_Emprunts_Etat colonnes;
    const Analyse_Emprunts l = AEmprunts("C Maj", "D m7", "II", "#", Toutes_Familles, colonnes);
    const auto noms = Cellules_Emprunts(l, false);
    const auto comptes = Cellules_Emprunts(l, true);
    EXPECT_EQ(noms[0], (Cellule_Emprunt{"d#", 0xFFFFC0, 0x008080}));
    EXPECT_EQ(noms[5], (Cellule_Emprunt{"", 0xFFFFC0, 0x008080}));
    EXPECT_EQ(comptes[0], (Cellule_Emprunt{"2", 0xFF0000, 0xC0FFC0}));
    EXPECT_EQ(comptes[1], (Cellule_Emprunt{"1", 0xFF0000, 0xC0FFC0}));
    EXPECT_EQ(comptes[5], (Cellule_Emprunt{"", 0xFFFFC0, 0x008080}));
}

TEST(Emprunts, NotesEnHauteursPourLExport) {
    struct Cas {
        std::vector<std::string_view> cellules;
        bool enrichissements;
        int nombre;
        std::array<std::string_view, 4> notes;
        std::array<int, 4> intervalles;
    };
    const Cas cas[] = {
        {{"d#", "g#", "", "a#", "", "", "", "", "", "", "", ""},
         false,
         3,
         {"d#", "g#", "a#", ""},
         {3, 5, 7, 0}},
        // Interval from the first note, wrapped into the octave.
        {{"a#", "", "c#", "d#"}, false, 3, {"a#", "c#", "d#", ""}, {10, 3, 5, 0}},
        {{"", "e", "g", "b"}, true, 3, {"e", "g", "b", ""}, {4, 3, 7, 0}},
        {{"F", "a", "c", "e"}, true, 4, {"f", "a", "c", "e"}, {5, 4, 7, 11}},
        {std::vector<std::string_view>(12), false, 0, {}, {}},
    };
    for (const auto& c : cas) {
        const Notes_Jeu r =
            c.enrichissements ? Det_Enrichissements(c.cellules) : Det_Emprunts(c.cellules);
        EXPECT_EQ(r.Nb_Notes_Accord_Jeu, c.nombre);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(r.Notes_Accord_Jeu[k], c.notes[k]) << k;
            EXPECT_EQ(r.Intervalles_Accord_Jeu[k], c.intervalles[k]) << k;
        }
    }
    // The document's own cells (std::string) are read the same way.
    const std::array<std::string, 4> enrichissements = {"", "e", "g", "b"};
    EXPECT_EQ(Det_Enrichissements(enrichissements).Nb_Notes_Accord_Jeu, 3);
}

} // namespace
} // namespace quarnel::analysis

namespace quarnel::analysis {
namespace {

using Sept_Accords = std::array<std::string, 7>;
using Sept_Notes = std::array<std::string_view, 7>;

TEST(OrigineEmprunt, NoteEmprunteeADeuxTonalites) {
    const std::array<std::string, 5> origines = {"A# Maj", "C MinM", "", "", ""};
    const Origine_Emprunt o = Det_Origine_Emprunt("d#", "D m7", "C Maj", origines, "#");
    EXPECT_EQ(o.Nombre, 1);
    EXPECT_EQ(o.Texte_Tonalites(), "aux tonalités suivantes,");
    EXPECT_EQ(o.Texte_Appartenance(), "auxquelles il appartient aussi : ");
    EXPECT_EQ(o.Note, "d#");
    EXPECT_EQ(o.Accord, "D m7");
    EXPECT_EQ(o.Tonalite, "C Maj");

    const Grille_Origine& bb = o.Tonalites[0];
    EXPECT_EQ(bb.Tonalite, "A# Maj");
    EXPECT_TRUE(bb.Affichee);
    EXPECT_EQ(bb.Notes, (Sept_Notes{"a#", "c", "d", "d#", "f", "g", "a"}));
    EXPECT_EQ(bb.Accords,
              (Sept_Accords{"A# 7M", "C m7", "D m7", "D# 7M", "F 7", "G m7", "A m7b5"}));
    EXPECT_EQ(bb.Colonne_Accord, 2);
    EXPECT_EQ(bb.Colonne_Note, 3);

    // A melodic minor origin is counted but not shown.
    EXPECT_EQ(o.Tonalites[1].Tonalite, "C MinM");
    EXPECT_FALSE(o.Tonalites[1].Affichee);
    EXPECT_TRUE(o.Tonalites[2].Tonalite.empty());
    EXPECT_FALSE(o.Tonalites[2].Affichee);

    // The line's own key: its chord is marked, the note it lacks is not.
    const Grille_Origine& c = o.Tonalites[4];
    EXPECT_EQ(c.Tonalite, "C Maj");
    EXPECT_TRUE(c.Affichee);
    EXPECT_EQ(c.Accords, (Sept_Accords{"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}));
    EXPECT_EQ(c.Colonne_Accord, 1);
    EXPECT_EQ(c.Colonne_Note, -1);
}

TEST(OrigineEmprunt, UneSeuleOrigineEnMineurHarmonique) {
    const std::array<std::string, 5> origines = {"A MinH", "", "", "", ""};
    const Origine_Emprunt o = Det_Origine_Emprunt("g#", "D m7", "C Maj", origines, "#");
    EXPECT_EQ(o.Nombre, 0);
    EXPECT_EQ(o.Texte_Tonalites(), "à la tonalité suivante,");
    EXPECT_EQ(o.Texte_Appartenance(), "à laquelle il appartient aussi : ");
    const Grille_Origine& a = o.Tonalites[0];
    EXPECT_TRUE(a.Affichee);
    EXPECT_EQ(a.Accords,
              (Sept_Accords{"A m7M", "B m7b5", "C 7M5#", "D m7", "E 7", "F 7M", "G# 7dim"}));
    EXPECT_EQ(a.Colonne_Accord, 3);
    EXPECT_EQ(a.Colonne_Note, 6);
}

TEST(OrigineEmprunt, AccordSuspenduEtTriades) {
    const std::array<std::string, 5> origines = {"G Maj", "", "", "", ""};
    const Origine_Emprunt o = Det_Origine_Emprunt("f#", "G sus4", "C Maj", origines, "#");
    EXPECT_EQ(o.Tonalites[0].Accords, (Sept_Accords{"G", "A m", "B m", "C", "D", "E m", "F# mb5"}));
    // The suspended chord stands on the degree chord of its root.
    EXPECT_EQ(o.Tonalites[0].Colonne_Accord, 0);
    EXPECT_EQ(o.Tonalites[0].Colonne_Note, 6);
    EXPECT_EQ(o.Tonalites[4].Colonne_Accord, 4);
}

TEST(OrigineEmprunt, OriginesDeLaLigneAnalysee) {
    // The first four origins of d for A m in E harmonic minor; the fifth slot is not shown.
    Colonnes_Emprunts_Etat colonnes;
    const Analyse_Emprunts l = AEmprunts("E MinH", "A m", "IV", "#", Toutes_Familles, colonnes);
    const Origine_Emprunt o =
        Det_Origine_Emprunt("d", "A m", "E MinH", l.Origines_Emprunts[2], "#");
    EXPECT_EQ(o.Nombre, 3);
    const std::array<std::string_view, 5> cles = {"G Maj", "F Maj", "C Maj", "A MinH", "E MinH"};
    for (std::size_t s = 0; s < 5; ++s) {
        EXPECT_EQ(o.Tonalites[s].Tonalite, cles[s]);
        EXPECT_TRUE(o.Tonalites[s].Affichee) << s;
    }
    EXPECT_EQ(o.Tonalites[0].Colonne_Accord, 1); // A m is degree II of G major
    EXPECT_EQ(o.Tonalites[3].Colonne_Accord, 0); // and degree I of A harmonic minor
    EXPECT_EQ(o.Tonalites[4].Colonne_Accord, 3);
    EXPECT_EQ(o.Tonalites[4].Colonne_Note, -1);
}

} // namespace
} // namespace quarnel::analysis
