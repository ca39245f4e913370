#include "analysis/analyse.h"
#include "grid/document.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include <array>
#include <memory>
#include <string>

namespace {

using quarnel::grid::Grille;
namespace theory = quarnel::theory;

// The whole run over a 128-line grid, as after opening a file or changing the spelling.
void BM_Executer_128_Lignes(benchmark::State& state) {
    auto g = Grille_Pleine();
    for (auto _ : state) {
        g->Marquer_Toutes_Lignes();
        benchmark::DoNotOptimize(quarnel::analysis::Executer(*g));
    }
}
BENCHMARK(BM_Executer_128_Lignes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One entry's share: a single marked line.
void BM_Executer_Une_Ligne(benchmark::State& state) {
    auto g = Grille_Pleine();
    for (auto _ : state) {
        g->Marquer_Ligne(37);
        benchmark::DoNotOptimize(quarnel::analysis::Executer(*g));
    }
}
BENCHMARK(BM_Executer_Une_Ligne);

void BM_Det_Degre(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(quarnel::analysis::Det_Degre("F# MinM", "C# 7"));
}
BENCHMARK(BM_Det_Degre);

} // namespace
