// The chord chart's page layout of the full grid, with its analysis table: the core's part of
// the PDF export (the painting is measured by bench/pdf).
#include <benchmark/benchmark.h>

#include "analysis/analyse.h"
#include "chart/grille_imprimee.h"
#include "grille_pleine.h"

namespace {

void BM_Mise_En_Page_Grille_Pleine(benchmark::State& state) {
    auto g = Grille_Pleine(128);
    quarnel::analysis::Analyser_Tout(*g);
    quarnel::chart::Options_Impression o;
    o.Titre = "pleine.zic2";
    o.Analyse = true;
    o.Gammes = true;
    for (auto _ : state) {
        auto r = quarnel::chart::Mise_En_Page(*g, o);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Mise_En_Page_Grille_Pleine)->Unit(benchmark::kMillisecond);

} // namespace
