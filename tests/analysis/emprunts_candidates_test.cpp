// The candidate-key table of the borrowings checked against the theory tables for every suffix
// and every root: one wrong degree in it gives keys that do not hold the chord.
#include "analysis/emprunts.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::analysis {
namespace {

constexpr std::array<std::string_view, 17> Racines = {
    "C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B"};

// The seven notes of a key, lower-case sharps, from the theory's degree notes.
std::set<std::string> Notes_Tonalite(std::string_view tonique, std::string_view famille) {
    std::set<std::string> notes;
    for (int d = 0; d < 7; ++d)
        notes.insert(theory::Note_Degre(tonique, famille, "#", d));
    return notes;
}

// True when the suffix is the degree chord of degree d of the family in one of the seven kinds
// of table.
bool Accord_De_Degre(int famille, int d, std::string_view suffixe) {
    for (const auto* table : theory::Tables_Degres[static_cast<std::size_t>(famille)])
        if ((*table)[static_cast<std::size_t>(d)] == suffixe) return true;
    return false;
}

TEST(Emprunts_Candidates, ChaqueTonaliteCandidateTientLAccordSurUnDegreDeSaFamille) {
    int tonalites_vues = 0;
    std::set<std::string> suffixes_avec_tonalites;
    for (const auto& type : theory::Intervalles_Chiffrages) {
        const std::string_view suffixe = type.chiffrage;
        for (const std::string_view racine : Racines) {
            for (const std::string_view clef : {"#", "b"}) {
                const Total_Accord total = Calcul_Total(racine, suffixe, clef, Toutes_Familles);
                std::set<std::string> accord;
                for (int k = 0; k < 4; ++k)
                    if (auto n = theory::Note_Accord(racine, suffixe, "#", k); !n.empty())
                        accord.insert(n);
                ASSERT_GE(accord.size(), 3u) << racine << " " << suffixe;
                for (int i = 0; i < total.Nombre_Tonalites; ++i) {
                    const Tonalite_Candidate& cle = total.Tonalites[static_cast<std::size_t>(i)];
                    const std::string texte = cle.Texte();
                    const std::string tonique = theory::Tonal(texte);
                    const std::string famille = theory::Modal(texte);
                    const auto notes = Notes_Tonalite(tonique, famille);
                    ASSERT_EQ(notes.size(), 7u) << texte;
                    for (const auto& n : accord)
                        EXPECT_TRUE(notes.count(n))
                            << texte << " lacks " << n << " of " << racine << " " << suffixe;
                    // The chord's root falls on a degree of the key whose chord it is.
                    int degre = -1;
                    for (int j = 0; j < 7; ++j)
                        if (theory::Intervalle(theory::Note_Degre(tonique, famille, "#", j),
                                               racine) == 0)
                            degre = j;
                    ASSERT_GE(degre, 0) << racine << " is no note of " << texte;
                    EXPECT_TRUE(Accord_De_Degre(theory::Index_Famille(famille), degre, suffixe))
                        << texte << ": " << suffixe << " is no chord of degree " << degre + 1;
                    // Spelled as asked.
                    EXPECT_EQ(cle.Bemols, clef == "b") << texte;
                    ++tonalites_vues;
                    suffixes_avec_tonalites.insert(std::string(suffixe));
                }
            }
        }
    }
    // Every row of the table that names a degree was run: 31 suffixes have candidate keys
    // ("mb11", "b11", "5#9#" and the suffixes outside the table have none).
    EXPECT_EQ(suffixes_avec_tonalites.size(), 31u);
    EXPECT_GT(tonalites_vues, 2000);
}

} // namespace
} // namespace quarnel::analysis
