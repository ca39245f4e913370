#include "grid/document.h"
#include "grid/positions.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quarnel::grid::Grille;

// The main window makes a new grid when it opens and on every "new grid" command; the window
// plus a 48-line grid must show within 150 ms, so the document's share should be microseconds.
void BM_InitNouveau(benchmark::State& state) {
    auto g = std::make_unique<Grille>();
    for (auto _ : state) {
        g->Table_Positions[1][5] = "3.1.1"; // something to clear, as after real use
        g->Lignes[5].Accord = "D m7";
        g->InitNouveau("4/4");
        benchmark::DoNotOptimize(g->Nombre_Lignes);
    }
}
BENCHMARK(BM_InitNouveau);

// Building the document itself, as the window does once.
void BM_Construction_Grille(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Grille>();
        benchmark::DoNotOptimize(g.get());
    }
}
BENCHMARK(BM_Construction_Grille);

// The coherence check runs before every opening of the listening bar.
void BM_Coherence_Positions(benchmark::State& state) {
    auto g = std::make_unique<Grille>();
    g->FixerNombreLignes(128);
    for (int i = 1; i < 128; ++i)
        g->Table_Positions[1][static_cast<std::size_t>(i)] = std::to_string(i + 1) + ".1.1";
    for (auto _ : state)
        benchmark::DoNotOptimize(g->Coherence_Positions());
}
BENCHMARK(BM_Coherence_Positions);

void BM_Syntaxe_Col_Posit1(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(quarnel::grid::Syntaxe_Col_Posit1("012.02.1", "4/4"));
}
BENCHMARK(BM_Syntaxe_Col_Posit1);

} // namespace
