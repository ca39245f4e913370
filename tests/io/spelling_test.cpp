// Every spelling and letter case of a tonic through every way a key or chord reaches the grid and
// every operation that reads it back: typing, the dialogs' entry, the grid file, the analysis,
// the transposition and the key signature advice.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "analysis/analyse.h"
#include "analysis/armure.h"
#include "analysis/transposition.h"
#include "grid/document.h"
#include "grid/input.h"
#include "io/grid_file.h"

namespace quarnel {
namespace {

struct Orthographe {
    std::string_view tonique;
    int classe;                // -1: no note name
    bool tapee;                // typing accepts it (upper-cased whole, sharps only)
    std::string_view relative; // the advice's relative minor for "<tonique> MinH" alone
};

constexpr std::array<Orthographe, 17> Orthographes = {{
    {"C", 0, true, "C Mineur"},
    {"c", 0, true, "C Mineur"},
    {"C#", 1, true, "C# Mineur"},
    {"c#", 1, true, "C# Mineur"},
    {"Db", 1, false, "C# Mineur"},
    {"db", 1, false, "C# Mineur"},
    {"DB", 1, false, "C# Mineur"},
    {"Eb", 3, false, "Eb Mineur"},
    {"D#", 3, true, "D# Mineur"},
    {"Gb", 6, false, "F# Mineur"},
    {"gb", 6, false, "F# Mineur"},
    {"Bb", 10, false, "Bb Mineur"},
    {"bB", 10, false, "Bb Mineur"},
    {"b", 11, true, "B Mineur"},
    // No note: typing refuses it, the dialogs ignore it, the analysis leaves it out, the
    // transposition leaves it as it is, and it casts no vote (row 0 then wins with no votes).
    {"Cb", -1, false, "D Mineur"},
    {"E#", -1, false, "D Mineur"},
    {"H", -1, false, "D Mineur"},
}};

constexpr std::array<std::string_view, 12> Dieses = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<std::string_view, 12> Dieses_Min = {"c",  "c#", "d",  "d#", "e",  "f",
                                                         "f#", "g",  "g#", "a",  "a#", "b"};

std::string Nom(int classe) {
    return std::string(Dieses[static_cast<std::size_t>(classe % 12)]);
}
std::string Note(int classe) {
    return std::string(Dieses_Min[static_cast<std::size_t>(classe % 12)]);
}
std::string Avec(std::string_view tonique, std::string_view reste) {
    std::string texte(tonique);
    texte += ' ';
    texte += reste;
    return texte;
}

TEST(Orthographes, SaisieTapeeEtEntreeDesDialogues) {
    for (const auto& o : Orthographes) {
        SCOPED_TRACE(std::string(o.tonique));
        analysis::Analyseur suite;

        grid::Grille tapee;
        const auto accord =
            grid::Saisie_Texte(tapee, grid::Grille_Accords, 0, Avec(o.tonique, "m7"), suite);
        EXPECT_EQ(accord.Accepte, o.tapee);
        EXPECT_EQ(tapee.Lignes[0].Accord, o.tapee ? Avec(Nom(o.classe), "m7") : "");
        const auto cle =
            grid::Saisie_Texte(tapee, grid::Grille_Tonalites, 1, Avec(o.tonique, "MinH"), suite);
        EXPECT_EQ(cle.Accepte, o.tapee);
        EXPECT_EQ(tapee.Lignes[1].Tonalite, o.tapee ? Avec(Nom(o.classe), "MinH") : "");

        // The dialogs' answers: any note name, written back in sharps.
        grid::Grille dialogue;
        grid::Entrer_Accord(dialogue, Avec(o.tonique, "7M"), 0, suite);
        EXPECT_EQ(dialogue.Lignes[0].Accord, o.classe < 0 ? "" : Avec(Nom(o.classe), "7M"));
        grid::Entrer_Mode(dialogue, Avec(o.tonique, "Maj"), 0, suite);
        if (o.classe >= 0) {
            EXPECT_EQ(dialogue.Analyse.Lignes[0].Degre, "I");
            EXPECT_EQ(dialogue.Analyse.Lignes[0].Notes_Accord[1], Note(o.classe + 4));
        } else {
            EXPECT_EQ(dialogue.Lignes[0].Tonalite, "");
        }
    }
}

TEST(Orthographes, FichierAnalyseTranspositionEtArmure) {
    for (const auto& o : Orthographes) {
        SCOPED_TRACE(std::string(o.tonique));
        const int p = o.classe;
        grid::Grille g;
        g.Lignes[0].Tonalite = Avec(o.tonique, "Maj");
        g.Lignes[0].Accord = Avec(o.tonique, "7M");
        g.Lignes[0].Gamme = Avec(o.tonique, "Majeur");
        g.Lignes[1].Accord = Avec(o.tonique, "m7");

        // The file keeps the texts as written.
        auto lecture = io::Lire_Texte_Grille(io::Texte_Fichier_Grille(g));
        ASSERT_TRUE(lecture.grille) << lecture.erreur;
        grid::Grille lue = std::move(*lecture.grille);
        EXPECT_EQ(lue.Lignes[0].Tonalite, g.Lignes[0].Tonalite);
        EXPECT_EQ(lue.Lignes[0].Accord, g.Lignes[0].Accord);

        // The analysis reads the line as the note it names.
        analysis::Analyser_Tout(lue);
        const auto& r0 = lue.Analyse.Lignes[0];
        const auto& r1 = lue.Analyse.Lignes[1];
        EXPECT_EQ(r0.Degre, p < 0 ? "" : "I");
        EXPECT_EQ(r0.Notes_Accord[3], p < 0 ? "" : Note(p + 11));
        EXPECT_EQ(r1.Notes_Accord[2], p < 0 ? "" : Note(p + 7));
        EXPECT_EQ(r0.Cellules_Gamme[3].Texte, p < 0 ? "" : Note(p + 4));
        EXPECT_EQ(r0.Couleur_Tonalite == 0xFFFFFF, p < 0);

        // The transposition moves every cell that names a note, and only those.
        grid::Grille haut = lue;
        analysis::Transposer_Lignes(haut, 0, 1, 2);
        for (const auto& [cellule, reste] : {std::pair{&grid::Ligne_Grille::Tonalite, "Maj"},
                                             std::pair{&grid::Ligne_Grille::Accord, "7M"},
                                             std::pair{&grid::Ligne_Grille::Gamme, "Majeur"}})
            EXPECT_EQ(haut.Lignes[0].*cellule,
                      p < 0 ? lue.Lignes[0].*cellule : Avec(Nom(p + 2), reste));

        // Alone in a grid, a minor key votes for its own signature.
        grid::Grille mineure;
        mineure.Lignes[3].Tonalite = Avec(o.tonique, "MinH");
        EXPECT_EQ(analysis::Calcul_Armure(mineure).Armure_Relative, o.relative);
    }
}

} // namespace
} // namespace quarnel
