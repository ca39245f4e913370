/*
 * Tests the helpers for time signatures and position cells. It covers conversion between signature
 * text and index, reading a "measure.beat.subdivision" text into numbers, extracting its parts,
 * integer sort keys, a syntax check that completes a short position or refuses it with a message,
 * and an order check against the neighbouring positions. Signatures in eighths use two-part
 * positions such as "7.6"; the others use three parts such as "5.3.2".
 */
#include "grid/positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace quarnel::grid {
namespace {

// The syntax table expects the form with the guide line for the 4/4 cases "100", "0" and "abc",
// and this plain form for the other refusals, including "0" in 5/8.
const std::string Refus_Mesure = "Désolé !!!\nErreur de syntaxe sur le numéro de mesure";
const std::string Refus_Mesure_Guide =
    Refus_Mesure + "\nGuide : vérifier que vous avez sélectionné la cellule désirée.";

// Indices 0 to 7 round-trip through the text. An out-of-range index reads as "4/4", and an unknown
// text reads as index 2. An unreadable numerator defaults to 4.
TEST(Metriques, TexteEtIndiceSeRepondentEtTombentSur44) {
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Indice_Metrique(Texte_Metrique(i)), i);
    struct Cas {
        int indice;
        const char* texte;
    };
    for (const Cas& c : {Cas{-1, "4/4"}, Cas{8, "4/4"}, Cas{0, "2/4"}, Cas{6, "6/8"}})
        EXPECT_EQ(Texte_Metrique(c.indice), c.texte) << c.indice;
    EXPECT_EQ(Indice_Metrique(" 7/8 "), 7);
    EXPECT_EQ(Indice_Metrique("9/8"), 2);
    EXPECT_EQ(Indice_Metrique(""), 2);
    EXPECT_EQ(Numerateur_Metrique("7/4"), 7);
    EXPECT_EQ(Numerateur_Metrique("n'importe"), 4);
    EXPECT_TRUE(Metrique_En_Huit("5/8"));
    EXPECT_FALSE(Metrique_En_Huit("3/4"));
    EXPECT_EQ(Premiere_Position("6/8"), "1.1");
    EXPECT_EQ(Premiere_Position("3/4"), "1.1.1");
}

// Returns the number of dots and fills the numbers. Spaces and leading zeros are ignored, and a
// non-numeric or negative part reads 0. A fourth part is not read, and "99999999999" is clamped to
// the int maximum.
TEST(Positions, CalculNombreDePointsLitLesNombres) {
    struct Cas {
        const char* texte;
        int points, mesure, temps, subdivision;
    };
    const Cas cas[] = {
        {"12.2.1", 2, 12, 2, 1}, {" 012 . 02 .1", 2, 12, 2, 1},
        {"5", 0, 5, 0, 0},       {"5.3", 1, 5, 3, 0},
        {"a.2.x", 2, 0, 2, 0},   {"1.2.3.4", 3, 1, 2, 3},
        {"", 0, 0, 0, 0},        {"5..1", 2, 5, 0, 1},
        {"-3.1.1", 2, 0, 1, 1},  {"99999999999.1", 1, std::numeric_limits<int>::max(), 1, 0},
    };
    for (const Cas& c : cas) {
        Nombres_Position n;
        EXPECT_EQ(Calcul_Nombre_de_Points(c.texte, n), c.points) << c.texte;
        EXPECT_EQ(n.mesure, c.mesure) << c.texte;
        EXPECT_EQ(n.temps, c.temps) << c.texte;
        EXPECT_EQ(n.subdivision, c.subdivision) << c.texte;
    }
}

// A missing part reads "0", a text without dots is returned whole even for part 1, and
// n_Mesure_Pos gives "" when there is no dot.
TEST(Positions, ExtraitsDePosition) {
    struct Cas {
        const char* position;
        int partie;
        const char* attendu;
    };
    const Cas cas[] = {
        {"12.2.1", 0, "12"}, {"12.2.1", 1, "2"}, {"12.2.1", 2, "1"}, {"012.02.1", 0, "12"},
        {"7.6", 1, "6"},     {"7.6", 2, "0"},    {"abc", 1, "abc"},  {"", 0, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Extract_Pos(c.position, c.partie), c.attendu) << c.position << " " << c.partie;
    EXPECT_EQ(n_Mesure_Pos("12.2.1"), "12");
    EXPECT_EQ(n_Mesure_Pos("12"), "");
}

TEST(Positions, LecteursDuClavier) {
    struct Cas {
        const char* position;
        int mesure, temps, subdivision;
    };
    const Cas cas[] = {
        {"12.2.1", 12, 2, 1}, {"1.4.2", 1, 4, 2}, {"7.6", 7, 6, 0},
        {"9", 9, 0, 0},       {"", 0, 0, 0},      {"3.", 3, 0, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Mesure_Position(c.position), c.mesure) << c.position;
        EXPECT_EQ(Temps_Position(c.position), c.temps) << c.position;
        EXPECT_EQ(Subdivision_Position(c.position), c.subdivision) << c.position;
    }
}

// Three parts give measure*100 + beat*10 + subdivision, for example "12.2.1" gives 1200+20+1 =
// 1221. Two parts give measure*100 + second part, so "5.2" gives 502. Huge numbers clamp to the
// int64 maximum.
TEST(Positions, ClesDeTri) {
    struct Cas {
        const char* position;
        std::int64_t cle;
    };
    const Cas cas[] = {
        {"1.1.1", 111}, {"1.4.2", 142},   {"2.1.1", 211}, {"12.2.1", 1221},
        {"5.2", 502},   {"1.12.1", 1121}, {"7", 7},       {"", 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Chiff_Position(c.position), c.cle) << c.position;
    EXPECT_LT(Chiff_Position("1.1.1"), Chiff_Position("1.4.2"));
    EXPECT_LT(Chiff_Position("1.4.2"), Chiff_Position("2.1.1"));
    EXPECT_EQ(Chiff_Position("2147483647.2147483647.2147483647"),
              std::numeric_limits<std::int64_t>::max());
}

// `refus` points to the expected message and is null for accepted text.
struct CasSyntaxe {
    const char* metrique;
    const char* tape;
    const char* position; // "" when refused
    const std::string* refus;
};

// In 4/4, missing parts are filled with 1, the measure runs up to 127, the beat up to 4 and the
// subdivision up to 2. In 6/8, only one part is added, ".1", and the beat runs up to 6. In 7/4,
// beat 7 is accepted.
TEST(Positions, SyntaxeCompleteOuRefuse) {
    const CasSyntaxe cas[] = {
        {"4/4", "5", "5.1.1", nullptr},         {"4/4", "5.3", "5.3.1", nullptr},
        {"4/4", "5.3.2", "5.3.2", nullptr},     {"4/4", " 012.02.1 ", "12.2.1", nullptr},
        {"4/4", "5.5.1", "", &Refus_Mesure},    {"4/4", "5.3.3", "", &Refus_Mesure},
        {"4/4", "5.0", "", &Refus_Mesure},      {"4/4", "100", "", &Refus_Mesure_Guide},
        {"4/4", "99", "99.1.1", nullptr},       {"4/4", "100.1", "100.1.1", nullptr},
        {"4/4", "127.4.2", "127.4.2", nullptr}, {"4/4", "128.1", "", &Refus_Mesure},
        {"4/4", "0", "", &Refus_Mesure_Guide},  {"4/4", "abc", "", &Refus_Mesure_Guide},
        {"4/4", "1.1.1.1", "", &Refus_Mesure},  {"3/4", "2.4", "", &Refus_Mesure},
        {"7/4", "2.7.2", "2.7.2", nullptr},     {"6/8", "7", "7.1", nullptr},
        {"6/8", "7.6", "7.6", nullptr},         {"6/8", "7.7", "", &Refus_Mesure},
        {"6/8", "7.6.1", "", &Refus_Mesure},    {"6/8", "120", "120.1", nullptr},
        {"6/8", "128", "", &Refus_Mesure},      {"5/8", "0", "", &Refus_Mesure},
    };
    for (const CasSyntaxe& c : cas) {
        const Resultat_Syntaxe r = Syntaxe_Col_Posit1(c.tape, c.metrique);
        // Any refusal must return an empty position.
        EXPECT_EQ(r.accepte, c.refus == nullptr) << c.metrique << " " << c.tape;
        EXPECT_EQ(r.position, c.position) << c.metrique << " " << c.tape;
        if (c.refus) {
            ASSERT_TRUE(r.message.has_value()) << c.tape;
            EXPECT_EQ(r.message->texte, *c.refus) << c.tape;
            EXPECT_EQ(r.message->boutons, Boutons_OK);
        } else {
            EXPECT_FALSE(r.message.has_value()) << c.tape;
        }
    }
}

// A position must be strictly above the one before it and strictly below the one after it. An
// empty or blank neighbour is not checked.
TEST(Positions, OrdreEntreLesVoisines) {
    const std::string sup = "Désolé !!!\nLa Position entrée doit être supérieure à la position "
                            "qui la précède";
    const std::string inf = "Désolé !!!\nLa Position entrée doit être inférieure à la position "
                            "qui la suit";
    struct Cas {
        const char* precedente;
        const char* position;
        const char* suivante;
        const std::string* refus;
    };
    const Cas cas[] = {
        {"2.1.1", "3.2.2", "4.1.1", nullptr}, {"2.1.1", "4.1.1", "4.1.1", &inf},
        {"2.1.1", "2.1.1", "4.1.1", &sup},    {"2.1.1", "1.4.2", "4.1.1", &sup},
        {"", "9.1.1", "4.1.1", nullptr},      {"2.1.1", "9.1.1", "", nullptr},
        {"  ", "1.1.1", "", nullptr},
    };
    for (const Cas& c : cas) {
        const auto r = Ordre_Position(c.precedente, c.position, c.suivante);
        if (c.refus) {
            ASSERT_TRUE(r.has_value()) << c.position;
            EXPECT_EQ(r->texte, *c.refus);
        } else {
            EXPECT_FALSE(r.has_value()) << c.position;
        }
    }
}

} // namespace
} // namespace quarnel::grid
