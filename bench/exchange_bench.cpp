// The MusicXML export of a full grid (128 lines, each sounding twice), as "Exporter en MusicXML…"
// builds it before writing: target under 5 ms. The import of that score back into a grid, for
// comparison.
#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include "exchange/echange.h"

namespace {

void BM_Export_MusicXML_128_Lignes(benchmark::State& state) {
    const auto g = Grille_Pleine(128);
    for (auto _ : state) {
        std::string xml = quarnel::exchange::Texte_MusicXML(*g, "Grille pleine");
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_Export_MusicXML_128_Lignes)->Unit(benchmark::kMillisecond);

void BM_Import_MusicXML_128_Lignes(benchmark::State& state) {
    const std::string xml = quarnel::exchange::Texte_MusicXML(*Grille_Pleine(128), "Grille pleine");
    for (auto _ : state) {
        auto r = quarnel::exchange::Importer_Texte(xml, "pleine.musicxml");
        if (!r.grille) state.SkipWithError(r.erreur.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Import_MusicXML_128_Lignes)->Unit(benchmark::kMillisecond);

} // namespace
