#include "editors/mesures_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::editors {
namespace {

// The chords of a bar fall on the editors' beats when the metre has them, evenly otherwise, in
// the metre's own grammar.
TEST(MesuresSequence, PositionDesAccordsDUneMesure) {
    struct Cas {
        const char* metrique;
        int mesure, nombre;
        std::vector<std::string> positions;
    } cas[] = {
        {"4/4", 9, 1, {"9.1.1"}},
        {"4/4", 9, 2, {"9.1.1", "9.3.1"}},
        {"4/4", 9, 3, {"9.1.1", "9.3.1", "9.4.1"}},
        {"4/4", 9, 4, {"9.1.1", "9.2.1", "9.3.1", "9.4.1"}},
        {"6/8", 12, 1, {"12.1"}},
        {"6/8", 12, 3, {"12.1", "12.3", "12.4"}},
        {"3/4", 2, 2, {"2.1.1", "2.3.1"}},
        // Too short for beat 4: over the beats and their halves.
        {"3/4", 2, 3, {"2.1.1", "2.2.1", "2.3.1"}},
        {"2/4", 5, 2, {"5.1.1", "5.2.1"}},
        {"2/4", 5, 4, {"5.1.1", "5.1.2", "5.2.1", "5.2.2"}},
        {"5/8", 1, 4, {"1.1", "1.2", "1.3", "1.4"}},
        {"7/4", 127, 1, {"127.1.1"}},
        // Beyond the positions' range: none.
        {"4/4", 128, 2, {"", ""}},
        {"4/4", 0, 1, {""}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> positions;
        for (int k = 0; k < c.nombre; ++k)
            positions.push_back(Position_Accord_Mesure(c.metrique, c.mesure, k, c.nombre));
        EXPECT_EQ(positions, c.positions) << c.metrique << " " << c.mesure << "x" << c.nombre;
    }
}

TEST(MesuresSequence, MesureDeDepart) {
    grid::Grille g;
    g.FixerNombreLignes(20);
    // A new grid holds 1.1.1 on its first line only.
    EXPECT_EQ(Mesure_Depart_Sequence(g, 0), 1);
    EXPECT_EQ(Mesure_Depart_Sequence(g, 9), 2);
    g.Table_Positions[1][4] = "8.3.2";
    g.Table_Positions[1][9] = "12.1.1";
    EXPECT_EQ(Mesure_Depart_Sequence(g, 9), 9);
    EXPECT_EQ(Mesure_Depart_Sequence(g, 10), 13);
    g.Table_Positions[1][0].clear();
    EXPECT_EQ(Mesure_Depart_Sequence(g, 3), 1);
}

} // namespace
} // namespace quarnel::editors
