// Opening a full grid file: reading, parsing and the analysis of every line, as "Ouvrir" does.
#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include <filesystem>
#include <unistd.h>

#include "analysis/analyse.h"
#include "base/windows1252.h"
#include "io/grid_file.h"

namespace {

namespace fs = std::filesystem;

// The full grid of 128 lines as the bytes of its file.
std::string Fichier_Plein() {
    return quarnel::base::Utf8_Vers_Windows1252(
        quarnel::io::Texte_Fichier_Grille(*Grille_Pleine(128)));
}

void BM_Ouvrir_Grille_128_Lignes(benchmark::State& state) {
    // The process id in the name keeps two benchmark runs at once from writing over each other's
    // file.
    const fs::path chemin =
        fs::temp_directory_path() / ("quarnel_bench_" + std::to_string(::getpid()) + ".zic2");
    {
        quarnel::grid::Grille g;
        // The file is parsed once, outside the timing, and then written to disk; if parsing fails,
        // the benchmark is skipped with the parser's message.
        auto lecture = quarnel::io::Lire_Texte_Grille(Fichier_Plein());
        if (!lecture.grille) {
            state.SkipWithError(lecture.erreur.c_str());
            return;
        }
        quarnel::io::Ecrire_Fichier_Grille(*lecture.grille, chemin.string());
    }
    // Each pass times the whole open: reading the file from disk, parsing it, then analysing every
    // line.
    for (auto _ : state) {
        auto lecture = quarnel::io::Lire_Fichier_Grille(chemin.string());
        quarnel::analysis::Executer(*lecture.grille);
        // Reading the last line's degree keeps the analysis from being optimised away.
        benchmark::DoNotOptimize(lecture.grille->Analyse.Lignes[127].Degre);
    }
    fs::remove(chemin);
}
BENCHMARK(BM_Ouvrir_Grille_128_Lignes)->Unit(benchmark::kMicrosecond);

void BM_Ecrire_Texte_Grille_128_Lignes(benchmark::State& state) {
    // Parsed once outside the loop, so each pass times only building the text and converting it to
    // file bytes.
    const auto lecture = quarnel::io::Lire_Texte_Grille(Fichier_Plein());
    for (auto _ : state) {
        auto texte = quarnel::base::Utf8_Vers_Windows1252(
            quarnel::io::Texte_Fichier_Grille(*lecture.grille));
        benchmark::DoNotOptimize(texte);
    }
}
BENCHMARK(BM_Ecrire_Texte_Grille_128_Lignes)->Unit(benchmark::kMicrosecond);

} // namespace
