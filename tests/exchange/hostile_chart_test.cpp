// The hostile charts through the core reader: each refused with its limit named, or read with
// every chord a line or named in the answer. The command line's test runs the same table under a
// memory and a time limit.
#include "exchange/echange.h"
#include "grilles_hostiles.h"

#include <gtest/gtest.h>

namespace quarnel::exchange {
namespace {

TEST(Grilles_Hostiles, EachIsRefusedOrReadWithNothingLostSilently) {
    for (const auto& c : quarnel_hostiles::Grilles_Hostiles()) {
        const Resultat_Import r = Importer_Texte(c.contenu(), c.nom);
        if (!c.message.empty()) {
            EXPECT_FALSE(r.grille) << c.nom;
            EXPECT_TRUE(r.erreur.starts_with(c.message)) << c.nom << ": " << r.erreur;
            EXPECT_LT(r.erreur.size(), 250u) << c.nom;
            continue;
        }
        ASSERT_TRUE(r.grille) << c.nom << ": " << r.erreur;
        EXPECT_EQ(r.Lignes, c.lignes) << c.nom;
        EXPECT_EQ(r.Lignes + r.fusionnes.size() + r.ecartes.size(),
                  static_cast<std::size_t>(c.accords))
            << c.nom;
    }
}

} // namespace
} // namespace quarnel::exchange
