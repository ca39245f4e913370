// The grids shipped in examples/ are what a new user opens first: every line must show the
// analysis at work, with nothing that looks like a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analyse.h"
#include "analysis/gammes.h"
#include "io/grid_file.h"
#include "theory/notes.h"

using namespace quarnel;
namespace fs = std::filesystem;

TEST(Exemples, EveryLineHasAKeyADegreeAndAScaleThatFitsWithoutANoteOutside) {
    std::vector<fs::path> fichiers;
    for (const auto& e : fs::directory_iterator(fs::path(QUARNEL_SOURCE_DIR) / "examples"))
        if (e.path().extension() == ".zic2") fichiers.push_back(e.path());
    // The major example and the minor one, at least.
    ASSERT_GE(fichiers.size(), 2u);

    for (const auto& f : fichiers) {
        SCOPED_TRACE(f.filename().string());
        auto lecture = io::Lire_Fichier_Grille(f.string());
        ASSERT_TRUE(lecture.grille) << lecture.erreur;
        grid::Grille& g = *lecture.grille;
        analysis::Analyser_Tout(g);
        int lignes = 0;
        for (int j = 0; j < g.Nombre_Lignes; ++j) {
            const auto& l = g.Lignes[static_cast<std::size_t>(j)];
            const auto& r = g.Analyse.Lignes[static_cast<std::size_t>(j)];
            if (theory::Trim(l.Accord).empty() && theory::Trim(l.Tonalite).empty() &&
                theory::Trim(l.Gamme).empty())
                continue; // the blank lines after the progression
            ++lignes;
            SCOPED_TRACE("line " + std::to_string(j + 1) + ": " + l.Tonalite + " / " + l.Accord +
                         " / " + l.Gamme);
            EXPECT_FALSE(theory::Trim(l.Tonalite).empty());
            EXPECT_FALSE(theory::Trim(l.Accord).empty());
            EXPECT_FALSE(std::string_view(r.Degre).empty());
            // The scale is one the program proposes for the chord...
            const auto liste = analysis::Liste_Gammes(l.Accord, g.Clef);
            EXPECT_TRUE(std::any_of(liste.begin(), liste.end(), [&](const std::string& e) {
                return theory::Trim(e) == theory::Trim(l.Gamme);
            }));
            // ...with its notes shown and none of them marked as lacking from the key.
            int notes = 0;
            for (std::size_t k = 1; k <= 8; ++k) {
                const auto& c = r.Cellules_Gamme[k];
                if (c.Texte.empty()) continue;
                ++notes;
                EXPECT_FALSE(c.Couleur_Texte == analysis::Couleur_Texte_Alteration &&
                             c.Couleur_Fond == analysis::Couleur_Fond_Alteration)
                    << c.Texte << " marked outside the key";
            }
            EXPECT_GE(notes, 5);
        }
        EXPECT_GE(lignes, 8);
    }
}
