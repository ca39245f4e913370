#include "analysis/analyse.h"
#include "diagram/instrument.h"
#include "grille_pleine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quarnel;

// One picture as the panel draws it after a line change: the roles read from the analysis, the
// layout and the SVG text. Target: well under half a millisecond for every instrument.
void BM_Dessin_Instrument(benchmark::State& state) {
    auto g = Grille_Pleine(48);
    analysis::Analyser_Tout(*g);
    const diagram::Options_Schema options{static_cast<diagram::Instrument>(state.range(0)),
                                          diagram::Etiquettes::Intervalles, true};
    int ligne = 0;
    for (auto _ : state) {
        const auto roles = diagram::Det_Roles(*g, ligne);
        const std::string svg = diagram::Ecrire_SVG(diagram::Disposer(*roles, options));
        benchmark::DoNotOptimize(svg.data());
        ligne = (ligne + 1) % 48;
    }
}
BENCHMARK(BM_Dessin_Instrument)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
