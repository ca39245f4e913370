// Opening a full grid file: reading, parsing and the analysis of every line, as "Ouvrir" does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "analysis/analyse.h"
#include "io/grid_file.h"
#include "base/windows1252.h"

namespace {

namespace fs = std::filesystem;

// A 128-line grid where every line has a position, a key, a chord, a scale and a further position.
std::string Fichier_Plein() {
    static const char* const tonalites[] = {"C Maj",  "A MinH", "F Maj",
                                            "D MinH", "G Maj",  "E MinH"};
    static const char* const accords[] = {"D m7", "G 7", "C 7M", "A m7", "B m7b5", "E 7", "F 7M"};
    static const char* const gammes[] = {"C Majeur", "G Mixolydien", "A Mineur harmonique",
                                         "D Dorien", "E Altéré",     "F Lydien"};
    quarnel::grid::Grille g;
    g.FixerNombreLignes(128);
    for (int j = 0; j < 128; ++j) {
        const auto i = static_cast<std::size_t>(j);
        g.Table_Positions[1][i] = std::to_string(j + 1) + ".1.1";
        g.Table_Positions[2][i] = std::to_string(j + 200) + ".1.1";
        g.Lignes[i].Tonalite = tonalites[i % 6];
        g.Lignes[i].Accord = accords[i % 7];
        g.Lignes[i].Gamme = gammes[i % 6];
    }
    return quarnel::base::Utf8_Vers_Windows1252(quarnel::io::Texte_Fichier_Grille(g));
}

void BM_Ouvrir_Grille_128_Lignes(benchmark::State& state) {
    const fs::path chemin =
        fs::temp_directory_path() / ("quarnel_bench_" + std::to_string(::getpid()) + ".zic2");
    {
        quarnel::grid::Grille g;
        auto lecture = quarnel::io::Lire_Texte_Grille(Fichier_Plein());
        if (!lecture.grille) {
            state.SkipWithError(lecture.erreur.c_str());
            return;
        }
        quarnel::io::Ecrire_Fichier_Grille(*lecture.grille, chemin.string());
    }
    for (auto _ : state) {
        auto lecture = quarnel::io::Lire_Fichier_Grille(chemin.string());
        quarnel::analysis::Executer(*lecture.grille);
        benchmark::DoNotOptimize(lecture.grille->Analyse.Lignes[127].Degre);
    }
    fs::remove(chemin);
}
BENCHMARK(BM_Ouvrir_Grille_128_Lignes)->Unit(benchmark::kMicrosecond);

void BM_Ecrire_Texte_Grille_128_Lignes(benchmark::State& state) {
    const auto lecture = quarnel::io::Lire_Texte_Grille(Fichier_Plein());
    for (auto _ : state) {
        auto texte =
            quarnel::base::Utf8_Vers_Windows1252(quarnel::io::Texte_Fichier_Grille(*lecture.grille));
        benchmark::DoNotOptimize(texte);
    }
}
BENCHMARK(BM_Ecrire_Texte_Grille_128_Lignes)->Unit(benchmark::kMicrosecond);

} // namespace
