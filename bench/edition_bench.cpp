// Every command of the "Edition" menu on a full 128-line grid, with the analysis it runs: each
// must answer within 1 ms. Most are timed together with the "Annuler" that puts the grid back,
// so the pair staying under 1 ms bounds each of them.
#include "analysis/analyse.h"
#include "grid/annulation.h"
#include "grid/document.h"
#include "grid/edition.h"
#include "grid/input.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include <array>
#include <memory>
#include <string>

namespace {

namespace grid = quarnel::grid;
namespace theory = quarnel::theory;
using grid::Grille;

// The full grid, analysed; the current line in the middle with a 7-line selection.
std::unique_ptr<Grille> Grille_Editee(int lignes = grid::Lignes_Max) {
    auto g = Grille_Pleine(lignes);
    quarnel::analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(64);
    g->Taille_Selection = 6;
    return g;
}

void Marquer_ms(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
}

// Clearing (Del) seven cells of a column, then undoing it.
void BM_Effacer_Cellule_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    const int colonne = static_cast<int>(state.range(0));
    const grid::Bloc bloc{58, 64, 1, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Effacer_Cellule(*g, colonne, bloc, suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Effacer_Cellule_Et_Annuler)
    ->Apply(Marquer_ms)
    ->Arg(grid::Grille_Positions)
    ->Arg(grid::Grille_Tonalites)
    ->Arg(grid::Grille_Accords)
    ->Arg(grid::Grille_Gammes);

void BM_Couper_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    const grid::Bloc bloc{58, 64, 1, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Couper(*g, grid::Grille_Accords, bloc, suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Couper_Et_Annuler)->Apply(Marquer_ms);

void BM_Copier(benchmark::State& state) {
    auto g = Grille_Editee();
    const grid::Bloc bloc{0, 127, 1, 31};
    for (auto _ : state)
        benchmark::DoNotOptimize(grid::Copier(*g, grid::Grille_Positions, bloc));
}
BENCHMARK(BM_Copier)->Apply(Marquer_ms);

// Pasting seven lines into a column (positions record the whole table first), then undoing.
void BM_Coller_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    const int colonne = static_cast<int>(state.range(0));
    const std::string texte = grid::Texte_Clip(*g, colonne, grid::Bloc{10, 16, 1, 4});
    g->Source_Copie = colonne;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Coller(*g, colonne, 58, 1, texte, suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Coller_Et_Annuler)
    ->Apply(Marquer_ms)
    ->Arg(grid::Grille_Positions)
    ->Arg(grid::Grille_Tonalites)
    ->Arg(grid::Grille_Accords)
    ->Arg(grid::Grille_Gammes);

void BM_Effacer_Ligne_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Effacer_Ligne(*g, suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Effacer_Ligne_Et_Annuler)->Apply(Marquer_ms);

// F9 recomputes every line; its undo brings the line back and recomputes it.
void BM_Supprimer_Ligne_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Supprimer_Ligne(*g, suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Supprimer_Ligne_Et_Annuler)->Apply(Marquer_ms);

// F8 on the largest grid that still takes a line (125 lines, 126 after), every line recomputed;
// the row is then taken out again without analysis, which the timing leaves out.
void BM_Inserer_Ligne(benchmark::State& state) {
    auto g = Grille_Editee(grid::Lignes_Insertion_Max - 1);
    quarnel::analysis::Analyseur suite;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Inserer_Ligne(*g, suite));
        state.PauseTiming();
        g->Supprimer_Rangee(g->Ligne_Courante() + 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Inserer_Ligne)->Apply(Marquer_ms);

// A typed chord (recorded for undo, re-spelling, analysis), then undone.
void BM_Saisie_Accord_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Editee();
    quarnel::analysis::Analyseur suite;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid::Saisie_Texte(*g, grid::Grille_Accords, 64, "a m7", suite));
        benchmark::DoNotOptimize(grid::Annuler(*g, suite));
    }
}
BENCHMARK(BM_Saisie_Accord_Et_Annuler)->Apply(Marquer_ms);

} // namespace
