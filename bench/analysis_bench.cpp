#include "analysis/analyse.h"
#include "grid/document.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using quarnel::grid::Grille;
namespace theory = quarnel::theory;

// A full grid where every line has a key, a chord and a scale: keys move around the circle of
// fifths through the four families, most chords are degree chords of their key (seventh chords,
// so that enrichments and borrowings are at work) and one line in five does not fit.
std::unique_ptr<Grille> Grille_Pleine() {
    auto g = std::make_unique<Grille>();
    g->FixerNombreLignes(128);
    constexpr std::array<std::string_view, 6> gammes = {
        "Majeur", "Mineur harmonique", "Dorien", "Pentatonique mineur", "Blues", "Diminué"};
    for (int i = 0; i < 128; ++i) {
        const auto l = static_cast<std::size_t>(i);
        const int famille = i % 4;
        const std::string tonique(theory::Dieses_Majuscules[static_cast<std::size_t>(i * 7 % 12)]);
        const std::string_view code = theory::Familles_Mode[static_cast<std::size_t>(famille)];
        const int degre = i % 7;
        std::string racine = theory::Note_Majusc(theory::Note_Degre(tonique, code, "#", degre));
        std::string_view chiffrage = theory::Degres(
            famille, theory::Sorte_Degres::Septiemes)[static_cast<std::size_t>(degre)];
        if (i % 5 == 4) chiffrage = "7"; // often outside the key
        g->Lignes[l].Tonalite = tonique + " " + std::string(code);
        g->Lignes[l].Accord = racine + " " + std::string(chiffrage);
        g->Lignes[l].Gamme = racine + " " + std::string(gammes[l % gammes.size()]);
    }
    return g;
}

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
