// The recovery copy of a full grid of 128 lines: what the window's thread pays (the snapshot of
// the file's bytes), and the whole write the writer thread does (note and copy, each synced and
// renamed into place).
#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include <filesystem>
#include <unistd.h>

#include "recovery/copie.h"

namespace {

namespace fs = std::filesystem;

void BM_Copie_Instantane_128_Lignes(benchmark::State& state) {
    const fs::path dossier =
        fs::temp_directory_path() / ("quarnel_bench_recovery_" + std::to_string(::getpid()));
    auto g = Grille_Pleine(128);
    g->Marquer_Modifie();
    {
        quarnel::recovery::Copie_Grille copie(dossier.string());
        bool alterne = false;
        for (auto _ : state) {
            // A change each time, so that no snapshot is skipped as unchanged.
            alterne = !alterne;
            g->Lignes[64].Accord = alterne ? "G 7" : "E 7";
            copie.Ecrire(*g);
        }
        copie.Attendre();
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_Copie_Instantane_128_Lignes)->Unit(benchmark::kMicrosecond);

void BM_Copie_Ecriture_128_Lignes(benchmark::State& state) {
    const fs::path dossier =
        fs::temp_directory_path() / ("quarnel_bench_recovery_" + std::to_string(::getpid()));
    auto g = Grille_Pleine(128);
    g->Marquer_Modifie();
    {
        quarnel::recovery::Copie_Grille copie(dossier.string());
        bool alterne = false;
        for (auto _ : state) {
            alterne = !alterne;
            g->Lignes[64].Accord = alterne ? "G 7" : "E 7";
            copie.Ecrire(*g);
            copie.Attendre();
        }
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_Copie_Ecriture_128_Lignes)->Unit(benchmark::kMillisecond);

} // namespace
