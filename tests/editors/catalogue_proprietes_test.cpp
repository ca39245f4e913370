// Properties of the progression catalogue, checked on every progression of both tabs against the
// program's own analysis rather than against a copy of the table: a wrong cell (a major VI in a
// deceptive cadence, a numeral off by a semitone, a chord marked outside the key that is in it)
// breaks one of them.
#include "editors/sequences_tonales.h"

#include "analysis/analyse.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quarnel::editors {
namespace {

struct Cellule_Listee {
    int colonne;        // bar 1..12
    std::string accord; // as listed, "%" for a repeat
    bool hors_tonalite; // written in blue
};

// The bars of a whole catalogue line as the editor lists them, each beside its cell.
std::vector<Cellule_Listee> Lister(Onglet onglet, int ligne, const Contexte_Sequence& contexte) {
    Sequences_Tonales s(contexte);
    s.Choisir(onglet, ligne, 0, 0);
    const std::vector<std::string> accords = s.Accords();
    const Ligne_Catalogue& l = Catalogue_Progressions(onglet)[static_cast<std::size_t>(ligne)];
    std::vector<Cellule_Listee> cellules;
    std::size_t k = 0;
    for (int c = 1; c <= Mesures_Catalogue && k < accords.size(); ++c) {
        const Cellule_Degre& d = l.Cellules[static_cast<std::size_t>(c - 1)];
        if (theory::Trim(d.Texte).empty()) continue;
        cellules.push_back({c, accords[k++], d.Hors_Tonalite});
    }
    EXPECT_EQ(k, accords.size()) << l.Nom;
    return cellules;
}

Contexte_Sequence Contexte(const char* tonique, const char* famille, const char* tonalite) {
    Contexte_Sequence c;
    c.Tonique_Majeure = tonique;
    c.Famille_Courante = famille;
    c.Tonalite_Courante = tonalite;
    return c;
}

// The degree the analysis gives a listed chord in a key, the chord spelled as the grid keeps it.
bool A_Un_Degre(std::string_view tonalite, const std::string& accord) {
    return !analysis::Det_Degre(tonalite, theory::Uniformiser_Alterations(accord, "#")).empty();
}

// Whether the chord's root is one of the key's seven notes.
bool Racine_Dans(std::string_view tonique, std::string_view famille, const std::string& accord) {
    const int racine = theory::Index_Tonique(accord.substr(0, accord.find(' ')));
    for (int d = 0; d < 7; ++d)
        if (theory::Index_Tonique(theory::Note_Degre(tonique, famille, "#", d)) == racine)
            return true;
    return false;
}

bool Tient_Le_Premier_Degre(const Ligne_Catalogue& l) {
    for (const Cellule_Degre& d : l.Cellules) {
        const std::string_view t = theory::Trim(d.Texte);
        if (t == "I" || t.starts_with("I ")) return true;
    }
    return false;
}

// The progressions on the tonic I are in C major: the cells not marked get a degree in C Maj and
// the marked ones none. Those without it turn around the minor tonic (VI m, A minor): their
// unmarked chords come from A minor in one of its forms (natural: the notes of C major; harmonic;
// melodic), and their marked chords from none of the two altered forms. The blues on I puts
// dominant sevenths on the degrees of the key. A minor key is listed
// from its relative major, so C major and A minor list the same chords.
TEST(CatalogueProgressions, ChaqueCelluleSuitSaTonalite) {
    const Contexte_Sequence do_majeur = Contexte("C", "Maj", "C Maj");
    const Contexte_Sequence la_mineur = Contexte("A", "Min", "A MinH");
    int verifiees = 0;
    for (const Onglet onglet : {Onglet::Pop_Rock, Onglet::Blues}) {
        const auto catalogue = Catalogue_Progressions(onglet);
        for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
            const Ligne_Catalogue& l = catalogue[static_cast<std::size_t>(i)];
            if (l.Separateur) continue;
            const std::vector<Cellule_Listee> cellules = Lister(onglet, i, do_majeur);
            ASSERT_FALSE(cellules.empty()) << l.Nom;
            const std::vector<Cellule_Listee> mineur = Lister(onglet, i, la_mineur);
            ASSERT_EQ(mineur.size(), cellules.size()) << l.Nom;
            const bool majeur = Tient_Le_Premier_Degre(l);
            for (std::size_t k = 0; k < cellules.size(); ++k) {
                const Cellule_Listee& c = cellules[k];
                const std::string lieu =
                    std::string(l.Nom) + ", mesure " + std::to_string(c.colonne) + " : " + c.accord;
                EXPECT_EQ(mineur[k].accord, c.accord) << lieu;
                if (c.accord == "%") continue;
                if (onglet == Onglet::Blues && majeur) {
                    // The blues stands dominant sevenths, outside any key, on the key's degrees.
                    EXPECT_TRUE(Racine_Dans("C", "Maj", c.accord)) << lieu;
                } else if (majeur) {
                    EXPECT_EQ(A_Un_Degre("C Maj", c.accord), !c.hors_tonalite) << lieu;
                } else if (c.hors_tonalite) {
                    EXPECT_FALSE(A_Un_Degre("A MinH", c.accord) || A_Un_Degre("A MinM", c.accord))
                        << lieu;
                } else {
                    EXPECT_TRUE(A_Un_Degre("C Maj", c.accord) || A_Un_Degre("A MinH", c.accord) ||
                                A_Un_Degre("A MinM", c.accord))
                        << lieu;
                }
                ++verifiees;
            }
        }
    }
    EXPECT_GT(verifiees, 100);
}

} // namespace
} // namespace quarnel::editors
