#include "analysis/analyse.h"
#include "analysis/communes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace quarnel;

// A 48-line grid of II-V-I progressions through several keys, analysed.
std::unique_ptr<grid::Grille> Grille_Progressions() {
    auto g = std::make_unique<grid::Grille>();
    constexpr std::array<std::array<const char*, 4>, 4> motifs = {{
        {"C Maj", "D m7", "G 7", "C 7M"},
        {"F Maj", "G m7", "C 7", "F 7M"},
        {"A MinH", "B m7b5", "E 7", "A m7M"},
        {"G Maj", "A m7", "D 7", "G"},
    }};
    for (std::size_t i = 0; i < 48; ++i) {
        const auto& m = motifs[(i / 3) % motifs.size()];
        g->Lignes[i].Tonalite = m[0];
        g->Lignes[i].Accord = m[1 + i % 3];
    }
    analysis::Analyser_Tout(*g);
    return g;
}

// After every entry both displays run for the current line: they must stay far below a frame.
void BM_Notes_Et_Tonalites_Communes(benchmark::State& state) {
    auto g = Grille_Progressions();
    g->Taille_Selection = static_cast<int>(state.range(0));
    int ligne = 10;
    for (auto _ : state) {
        analysis::Clic_Cellule_Communes(*g, ligne, grid::Grille_Accords);
        benchmark::DoNotOptimize(g->Analyse.Communes.Propositions[0].Texte.data());
        ligne = ligne == 40 ? 10 : ligne + 1;
    }
}
BENCHMARK(BM_Notes_Et_Tonalites_Communes)->Arg(0)->Arg(2)->Arg(6);

// The common scales of a block (a click on a scale cell).
void BM_Gammes_Communes(benchmark::State& state) {
    auto g = Grille_Progressions();
    g->Taille_Selection = static_cast<int>(state.range(0));
    int ligne = 10;
    for (auto _ : state) {
        analysis::Aff_Gam_Com(*g, ligne);
        benchmark::DoNotOptimize(g->Analyse.Communes.Propositions[0].Texte.data());
        ligne = ligne == 40 ? 10 : ligne + 1;
    }
}
BENCHMARK(BM_Gammes_Communes)->Arg(0)->Arg(6);

// The headless program asks for every line of a grid in turn.
void BM_Det_Communes_Ligne_Grille(benchmark::State& state) {
    const auto g = Grille_Progressions();
    for (auto _ : state)
        for (int ligne = 0; ligne < 48; ++ligne) {
            const analysis::Communes_Ligne c = analysis::Det_Communes_Ligne(*g, ligne, 0);
            benchmark::DoNotOptimize(c.Propositions.size());
        }
}
BENCHMARK(BM_Det_Communes_Ligne_Grille);

} // namespace
