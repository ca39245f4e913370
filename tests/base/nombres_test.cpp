#include "base/nombres.h"

#include <gtest/gtest.h>

#include <optional>

using quarnel::base::Nombre_En_Tete;
using quarnel::base::Nombre_Entier;

TEST(Nombres, HeadAndWholeReadings) {
    struct Cas {
        const char* texte;
        std::optional<long> en_tete;
        std::optional<long> entier;
    };
    const Cas cas[] = {
        {"120", 120, 120},
        {"  42\t", 42, 42},
        {"3.1", 3, std::nullopt},    // a position: its measure
        {"12abc", 12, std::nullopt}, // a garbled setting keeps its leading digits
        {"-7", -7, -7},
        {"+3", std::nullopt, std::nullopt}, // callers strip a sign they accept
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt}, // does not fit
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Nombre_En_Tete(c.texte), c.en_tete);
        EXPECT_EQ(Nombre_Entier(c.texte), c.entier);
    }
    // The type asked for sets what fits.
    EXPECT_EQ(Nombre_Entier<int>("3000000000"), std::nullopt);
    EXPECT_EQ(Nombre_Entier<long>("3000000000"), 3000000000L);
}
