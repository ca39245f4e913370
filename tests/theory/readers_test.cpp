// Every spelling and letter case of a note name through every theory operation that reads one:
// they all agree with the one reader, except the operations whose answer the program fixes for
// one case or one spelling.
#include "theory/lecture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"

namespace quarnel::theory {
namespace {

// The written form of a name: as displayed ("Db", "C#"), as the theory operations write it
// ("db", "c#"), or any other letter case ("DB", "dB").
enum class Forme { Majuscule, Minuscule, Autre };

struct Orthographe {
    std::string_view texte;
    int classe; // -1: no note name
    Forme forme;
};

constexpr std::array<Orthographe, 26> Orthographes = {{
    {"C", 0, Forme::Majuscule},
    {"c", 0, Forme::Minuscule},
    {"C#", 1, Forme::Majuscule},
    {"c#", 1, Forme::Minuscule},
    {"Db", 1, Forme::Majuscule},
    {"db", 1, Forme::Minuscule},
    {"DB", 1, Forme::Autre},
    {"dB", 1, Forme::Autre},
    {"Eb", 3, Forme::Majuscule},
    {"Gb", 6, Forme::Majuscule},
    {"gb", 6, Forme::Minuscule},
    {"GB", 6, Forme::Autre},
    {"Bb", 10, Forme::Majuscule},
    {"bb", 10, Forme::Minuscule},
    {"BB", 10, Forme::Autre},
    {"B", 11, Forme::Majuscule},
    {"b", 11, Forme::Minuscule},
    {"A#", 10, Forme::Majuscule},
    // No such note: the accidentals the tables lack, other letters, doubled signs, Latin names.
    {"Cb", -1, Forme::Autre},
    {"E#", -1, Forme::Autre},
    {"fb", -1, Forme::Autre},
    {"B#", -1, Forme::Autre},
    {"H", -1, Forme::Autre},
    {"Dbb", -1, Forme::Autre},
    {"C##", -1, Forme::Autre},
    {"Do", -1, Forme::Autre},
}};

// The sharp names by pitch class, written out here rather than read from the tables under test.
constexpr std::array<std::string_view, 12> Dieses = {"c",  "c#", "d",  "d#", "e",  "f",
                                                     "f#", "g",  "g#", "a",  "a#", "b"};

std::string Diese(int classe) {
    return classe < 0 ? std::string() : std::string(Dieses[static_cast<std::size_t>(classe % 12)]);
}

TEST(Lecteurs, ChaqueOrthographeParChaqueOperation) {
    for (const auto& o : Orthographes) {
        const std::string_view s = o.texte;
        const int p = o.classe;
        SCOPED_TRACE(::testing::Message() << '"' << s << '"');
        EXPECT_EQ(Classe_Note(s), p);
        EXPECT_EQ(Index_Tonique(s), p);
        EXPECT_EQ(Transposer_Note(s, 0, "#"), Diese(p));
        EXPECT_EQ(Transposer_Note(s, 14, "#"), Diese(p < 0 ? -1 : p + 2));
        EXPECT_EQ(Intervalle("c", s), p);
        EXPECT_EQ(Note_Accord(s, "m7", "#", 0), Diese(p));
        EXPECT_EQ(Note_Accord(s, "m7", "#", 3), Diese(p < 0 ? -1 : p + 10));
        EXPECT_EQ(Note_Degre(s, "MinH", "#", 5), Diese(p < 0 ? -1 : p + 8));

        const std::string tonalite = std::string(s) + " Maj";
        const Tonalite_Lue cle = Lire_Tonalite(tonalite);
        EXPECT_EQ(cle.Tonique, p);
        EXPECT_EQ(cle.Valide(), p >= 0);
        const Accord_Lu accord = Lire_Accord(std::string(s) + " 7");
        EXPECT_EQ(accord.Classe_Racine, p);
        EXPECT_EQ(accord.Notes[3], p < 0 ? -1 : (p + 10) % 12);
        const auto gamme = Notes_Gamme(std::string(s) + " Majeur", "#");
        EXPECT_EQ(gamme[0], Diese(p));
        EXPECT_EQ(gamme[4], Diese(p < 0 ? -1 : p + 7));

        // The answers fixed for one case, or one spelling of one case.
        EXPECT_EQ(Valeur_Note_Majuscule(s), o.forme == Forme::Majuscule ? p : 0);
        EXPECT_EQ(Valeur_Note_Minuscule(s), o.forme == Forme::Minuscule ? p : 0);
        const bool diese = s.size() == 1 || s[1] == '#';
        EXPECT_EQ(Valeur_Note(s, "#"), o.forme == Forme::Minuscule && diese ? p : 0);
        EXPECT_EQ(Valeur_Note(s, "b"),
                  o.forme == Forme::Minuscule && !(s.size() == 2 && s[1] == '#') ? p : 0);
        EXPECT_EQ(CTRL_Note(s), o.forme == Forme::Majuscule && diese);
    }
}

TEST(Lecteurs, LesTonalitesLisentLeurFamilleTelleQuEcrite) {
    struct Cas {
        std::string_view texte;
        int tonique;
        int famille;
    } cas[] = {
        {"C Maj", 0, 0},   {"  db  MinH ", 1, 1}, {"Gb MinM", 6, 2},     {"BB MajH", 10, 3},
        {"C maj", -1, -1}, {"C", -1, -1},         {"Cb Maj", -1, -1},    {"C Majeur", -1, -1},
        {"", -1, -1},      {"C  Maj", 0, 0},      {"\tA# \tMaj", 10, 0},
    };
    for (const auto& c : cas) {
        const Tonalite_Lue cle = Lire_Tonalite(c.texte);
        EXPECT_EQ(cle.Tonique, c.tonique) << c.texte;
        EXPECT_EQ(cle.Famille, c.famille) << c.texte;
    }
}

} // namespace
} // namespace quarnel::theory
