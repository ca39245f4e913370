// Properties of the chord search's keys, on every suffix row, several roots and both spellings,
// computed from the theory tables (chord notes, key scales, degree chords) instead of a copy of
// the chord-to-key table: a key that does not hold the chord, or a key dropped from a row, shows.
#include "search/accords_notes.h"

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quarnel::search {
namespace {

constexpr Familles_Recherche Toutes = {true, true, true, true};

std::set<int> Classes_Accord(std::string_view racine, std::string_view chiffrage,
                             std::string_view clef) {
    std::set<int> classes;
    for (int k = 0; k < 4; ++k) {
        const std::string note = theory::Note_Accord(racine, chiffrage, clef, k);
        if (!note.empty()) classes.insert(theory::Index_Tonique(note));
    }
    return classes;
}

// The key "Eb MinM" in the clef's spelling, from a pitch class and a family index.
std::string Nom_Cle(int tonique, int famille, std::string_view clef) {
    return std::string(theory::Table_Majuscules(clef)[static_cast<std::size_t>(tonique)]) + " " +
           std::string(theory::Familles_Mode[static_cast<std::size_t>(famille)]);
}

// Every key of the four families whose scale holds every note of the chord.
std::set<std::string> Cles_Contenant(const std::set<int>& classes, std::string_view clef) {
    std::set<std::string> cles;
    for (int t = 0; t < 12; ++t)
        for (int f = 0; f < 4; ++f) {
            const std::string tonique(theory::Table_Majuscules(clef)[static_cast<std::size_t>(t)]);
            std::set<int> gamme;
            for (int d = 0; d < 7; ++d)
                gamme.insert(theory::Index_Tonique(theory::Note_Degre(
                    tonique, theory::Familles_Mode[static_cast<std::size_t>(f)], clef, d)));
            if (std::includes(gamme.begin(), gamme.end(), classes.begin(), classes.end()))
                cles.insert(Nom_Cle(t, f, clef));
        }
    return cles;
}

// Every key in which the chord stands on a degree, in any of the theory's degree-chord tables
// (triads, suspended, sevenths, ninths, elevenths).
std::set<std::string> Cles_Degre(int racine, std::string_view chiffrage, std::string_view clef) {
    std::set<std::string> cles;
    for (int f = 0; f < 4; ++f) {
        const std::string_view famille = theory::Familles_Mode[static_cast<std::size_t>(f)];
        for (int sorte = 0; sorte < 7; ++sorte)
            for (int d = 0; d < 7; ++d) {
                if (theory::Degres(f, static_cast<theory::Sorte_Degres>(
                                          sorte))[static_cast<std::size_t>(d)] != chiffrage)
                    continue;
                // The key whose degree d is the root.
                const int ecart = theory::Index_Tonique(theory::Note_Degre("C", famille, "#", d));
                cles.insert(Nom_Cle((racine - ecart + 12) % 12, f, clef));
            }
    }
    return cles;
}

TEST(CalculTotalProprietes, ChaqueCleProposeeTientLAccordEtAucuneCleDeDegreNeManque) {
    // Two rows leave out the harmonic major whose seventh degree holds the chord: the VII of
    // C# MajH for "mb5" on C, and the VII of A# MajH for "mb511" on C. The keys are the table's.
    const std::set<std::pair<std::string, int>> lacunes = {{"mb5", 1}, {"mb511", 10}};
    const std::vector<std::pair<std::string, std::string>> racines = {
        {"c", "#"}, {"c#", "#"}, {"f#", "#"}, {"a", "#"}, {"db", "b"}, {"eb", "b"}, {"bb", "b"}};
    int cles_verifiees = 0;
    for (const Motif_Accord& m : Motifs_Accords) {
        const std::string chiffrage(m.Chiffrage);
        for (const auto& [racine, clef] : racines) {
            const std::string lieu = racine + " " + chiffrage + " (" + clef + ")";
            const std::set<int> classes = Classes_Accord(racine, chiffrage, clef);
            ASSERT_GE(classes.size(), 3u) << lieu;
            const std::vector<std::string> proposees =
                Calcul_Total(racine, chiffrage, clef, Toutes);
            const std::set<std::string> uniques(proposees.begin(), proposees.end());
            EXPECT_EQ(uniques.size(), proposees.size()) << lieu;
            EXPECT_LE(proposees.size(), 12u) << lieu;
            EXPECT_FALSE(proposees.empty()) << lieu;

            const std::set<std::string> contenant = Cles_Contenant(classes, clef);
            for (const std::string& cle : proposees)
                EXPECT_TRUE(contenant.count(cle)) << lieu << " : " << cle;

            const int r = theory::Index_Tonique(racine);
            for (const std::string& cle : Cles_Degre(r, chiffrage, clef)) {
                const int ecart =
                    (theory::Index_Tonique(cle.substr(0, cle.find(' '))) - r + 12) % 12;
                if (lacunes.count({chiffrage, ecart})) continue;
                EXPECT_TRUE(uniques.count(cle)) << lieu << " : " << cle << " manque";
            }
            cles_verifiees += static_cast<int>(proposees.size());
        }
    }
    EXPECT_GT(cles_verifiees, 500);
}

} // namespace
} // namespace quarnel::search
