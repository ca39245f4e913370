// The sequence editors on a full 128-line grid: listing a progression, and writing a 12-bar blues
// with the analysis it runs, must answer within 1 ms. Writing is timed together with the
// "Annuler" that puts the grid back, so the pair staying under 1 ms bounds the write.
#include "analysis/analyse.h"
#include "editors/sequences_modales.h"
#include "editors/sequences_tonales.h"
#include "grid/document.h"
#include "grid/edition.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace editors = quarnel::editors;
namespace grid = quarnel::grid;

// 128 lines, each with a position, a key every fourth line, a chord and a scale, analysed.
std::unique_ptr<grid::Grille> Grille_Progression() {
    auto g = std::make_unique<grid::Grille>();
    g->FixerNombreLignes(grid::Lignes_Max);
    constexpr std::array<std::string_view, 4> accords = {"D m7", "G 7", "C 7M", "A m7"};
    for (std::size_t i = 0; i < grid::Lignes_Max; ++i) {
        if (i % 4 == 0) g->Lignes[i].Tonalite = i % 8 == 0 ? "C Maj" : "A MinH";
        g->Lignes[i].Accord = accords[i % accords.size()];
        g->Lignes[i].Gamme = "C Majeur";
        g->Table_Positions[grid::Colonne_Reference][i] = std::to_string(i + 1) + ".1.1";
    }
    quarnel::analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(40);
    return g;
}

int Ligne_Blues() {
    const auto catalogue = editors::Catalogue_Progressions(editors::Onglet::Blues);
    return static_cast<int>(editors::Chercher_Progression("Blues Basique+++") - catalogue.data());
}

void BM_Lister_Progression(benchmark::State& state) {
    const auto g = Grille_Progression();
    const int ligne = Ligne_Blues();
    for (auto _ : state) {
        editors::Sequences_Tonales s(editors::Contexte_Grille(*g, 40));
        s.Choisir(editors::Onglet::Blues, ligne, 0, 0);
        benchmark::DoNotOptimize(s.Liste_Accords().data());
    }
}
BENCHMARK(BM_Lister_Progression)->Unit(benchmark::kMicrosecond);

void BM_Ecrire_Blues_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Progression();
    quarnel::analysis::Analyseur suite;
    editors::Sequences_Tonales s(editors::Contexte_Grille(*g, 40));
    s.Choisir(editors::Onglet::Blues, Ligne_Blues(), 0, 0);
    const editors::Sequence_Tonale sequence = s.Ecrire();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editors::Ecrire_Sequence_Tonale(*g, sequence, suite).Ecrit);
        grid::Annuler(*g, suite);
    }
}
BENCHMARK(BM_Ecrire_Blues_Et_Annuler)->Unit(benchmark::kMicrosecond);

// Listing in the editor and writing, as one "Ecrire" does from the window.
void BM_Lister_Et_Ecrire_Blues(benchmark::State& state) {
    auto g = Grille_Progression();
    quarnel::analysis::Analyseur suite;
    const int ligne = Ligne_Blues();
    for (auto _ : state) {
        state.PauseTiming();
        g = Grille_Progression();
        state.ResumeTiming();
        editors::Sequences_Tonales s(editors::Contexte_Grille(*g, 40));
        s.Choisir(editors::Onglet::Blues, ligne, 0, 0);
        benchmark::DoNotOptimize(editors::Ecrire_Sequence_Tonale(*g, s.Ecrire(), suite).Ecrit);
    }
}
BENCHMARK(BM_Lister_Et_Ecrire_Blues)->Unit(benchmark::kMicrosecond);

void BM_Ecrire_Sequence_Modale_Et_Annuler(benchmark::State& state) {
    auto g = Grille_Progression();
    quarnel::analysis::Analyseur suite;
    editors::Sequences_Modales m;
    for (int i = 0; i < editors::Rangees_Sequence_Modale; ++i)
        m.Cliquer_Accord(1, i % 7);
    const editors::Sequence_Modale sequence = m.Ecrire();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editors::Ecrire_Sequence_Modale(*g, sequence, suite).Ecrit);
        grid::Annuler(*g, suite);
    }
}
BENCHMARK(BM_Ecrire_Sequence_Modale_Et_Annuler)->Unit(benchmark::kMicrosecond);

} // namespace
