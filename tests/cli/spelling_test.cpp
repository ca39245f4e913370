// The headless program reads every spelling and letter case of a tonic as the windows do: the
// theory commands, and a grid file through analyse and transpose.
#include "cli_runner.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

// A tonic spelling and the pitch class 0..11 the program must read it as.
struct Orthographe {
    std::string_view tonique;
    int classe; // -1: no note name
};

// Mixes letter cases (db and DB) and both accidentals; Cb, E# and H must be refused.
constexpr std::array<Orthographe, 10> Orthographes = {{
    {"C", 0},
    {"db", 1},
    {"DB", 1},
    {"Eb", 3},
    {"gb", 6},
    {"Bb", 10},
    {"b", 11},
    {"Cb", -1},
    {"E#", -1},
    {"H", -1},
}};

// Sharp note names in the lower case used by the theory commands' output.
constexpr std::array<std::string_view, 12> Dieses = {"c",  "c#", "d",  "d#", "e",  "f",
                                                     "f#", "g",  "g#", "a",  "a#", "b"};
// Upper-case sharp names, the spelling that transpose writes into the file.
constexpr std::array<std::string_view, 12> Dieses_Maj = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};

// Wraps past B: for example, class 10 + 7 = 17 gives 17 % 12 = 5, "f". The class must not be
// negative.
std::string Note(int classe) {
    return std::string(Dieses[static_cast<std::size_t>(classe % 12)]);
}

// Reads in binary so that the file's "\r\n" line ends are kept for the searches below.
std::string Octets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// For example, numero 3 with "C Maj", "C 7M" and "C Majeur" gives "; 3;3.1.1;C Maj;C 7M;C Majeur;"
// followed by "\r\n".
std::string Ligne_Fichier(std::size_t numero, std::string_view cle, std::string_view accord,
                          std::string_view gamme) {
    const std::string n = std::to_string(numero);
    std::string ligne = "; ";
    ligne.append(n).append(";").append(n).append(".1.1;");
    ligne.append(cle).append(";").append(accord).append(";").append(gamme).append(";\r\n");
    return ligne;
}

// The key, chord and scale fields of the TABLES1 line numbered `numero` (its position comes from
// the file's other section).
std::string Champs_Ligne(const std::string& fichier, std::size_t numero) {
    const auto debut =
        fichier.find(std::string("\r\n; ").append(std::to_string(numero)).append(";"));
    // An empty result then fails the field comparison in the test.
    if (debut == std::string::npos) return {};
    const auto fin = fichier.find("\r\n", debut + 2);
    const std::string ligne = fichier.substr(debut + 2, fin - debut - 2);
    // "; 3;" then the position: the fields after the third ";".
    const auto champ = ligne.find(';', ligne.find(';', 2) + 1);
    // For "; 3;3.1.1;C Maj;C 7M;C Majeur;" this returns "C Maj;C 7M;C Majeur;".
    return ligne.substr(champ + 1);
}

} // namespace

// For a readable tonic p, m7 gives p, p+3, p+7 and p+10 (Bb, class 10, gives a#, c#, f and g#);
// the fifth note of the key is p+7 and the third of the scale is p+4. An unreadable tonic makes
// every command exit with 2.
TEST(Spelling, TheoryCommandsReadEveryNoteName) {
    for (const auto& o : Orthographes) {
        const std::string t(o.tonique);
        SCOPED_TRACE(t);
        const int p = o.classe;
        if (p < 0) {
            EXPECT_EQ(Lancer({"chord", t + " m7"}).code, 2);
            EXPECT_EQ(Lancer({"key", t + " Maj"}).code, 2);
            EXPECT_EQ(Lancer({"scale", t + " Majeur"}).code, 2);
            continue;
        }
        EXPECT_EQ(Json_De({"chord", t + " m7"})["notes"],
                  json::array({Note(p), Note(p + 3), Note(p + 7), Note(p + 10)}));
        EXPECT_EQ(Json_De({"key", t + " Maj"})["notes"][4], Note(p + 7));
        EXPECT_EQ(Json_De({"scale", t + " Majeur"})["notes"][2], Note(p + 4));
    }
}

TEST(Spelling, AnalyseAndTransposeReadEveryLineOfAFile) {
    const fs::path dossier =
        fs::temp_directory_path() /
        std::string("quarnel_cli_spelling_").append(std::to_string(::getpid()));
    fs::create_directories(dossier);
    // The example's settings, with one line per spelling.
    const std::string exemple = Octets(fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2");
    // The 9 skips the "TABLES1\r\n" header itself; everything from FILTRE_VOICEUR onward is kept,
    // so only the table lines are replaced.
    const auto debut = exemple.find("TABLES1\r\n") + 9;
    const auto fin = exemple.find("FILTRE_VOICEUR");
    std::string lignes;
    for (std::size_t i = 0; i < Orthographes.size(); ++i) {
        const std::string t(Orthographes[i].tonique);
        lignes += Ligne_Fichier(i + 1, t + " Maj", t + " 7M", t + " Majeur");
    }
    const std::string source = (dossier / "source.zic2").string();
    std::ofstream(source, std::ios::binary)
        << exemple.substr(0, debut) + lignes + exemple.substr(fin);

    const json analyse = Json_De({"analyse", source});
    const std::string haut = (dossier / "haut.zic2").string();
    Json_De({"transpose", source, "+2", haut});
    const std::string transpose = Octets(haut);
    for (std::size_t i = 0; i < Orthographes.size(); ++i) {
        const auto& o = Orthographes[i];
        const int p = o.classe;
        const std::string t(o.tonique);
        SCOPED_TRACE(t);
        // Analysis line i is the file line numbered i + 1.
        const json& l = analyse["lines"][i];
        EXPECT_EQ(l["chord"], t + " 7M");
        // A tonic that cannot be read keeps its chord text but gets no degree and no chord notes.
        EXPECT_EQ(l["degree"], p < 0 ? "" : "I");
        EXPECT_EQ(l["chord_notes"][1], p < 0 ? "" : Note(p + 4));
        // A readable tonic is raised two semitones and written as an upper-case sharp (Bb, class
        // 10, gives C); an unreadable one is left as it was written.
        const std::string n = p < 0 ? t : std::string(Dieses_Maj[(p + 2) % 12]);
        EXPECT_EQ(Champs_Ligne(transpose, i + 1), n + " Maj;" + n + " 7M;" + n + " Majeur;");
    }
    fs::remove_all(dossier);
}
