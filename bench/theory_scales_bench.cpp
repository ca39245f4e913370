// Scale notes and degree notes as the analysis calls them: for every line of every run.
#include "theory/mode_catalogue.h"
#include "theory/modes.h"
#include "theory/scales.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quarnel::theory;

constexpr std::array<std::string_view, 17> Toniques = {
    "C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B"};

// Every code and name of the catalogue on every tonic spelling: 17 x 65 scale texts per
// iteration, built once outside the timing. The note array is reused, as the grid reuses its
// scale cells.
void BM_Det_Notes_Gammes(benchmark::State& state) {
    const std::string_view clef = state.range(0) == 0 ? "#" : "b";
    std::vector<std::string> textes;
    for (const auto tonique : Toniques)
        for (const Gamme& g : Catalogue_Gammes)
            textes.push_back(std::string(tonique) + ' ' + std::string(g.Nom));
    std::array<std::string, 8> notes;
    for (auto _ : state) {
        for (const std::string& t : textes) {
            Det_Notes_Gammes(t, notes, clef);
            benchmark::DoNotOptimize(notes);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(textes.size()));
}
BENCHMARK(BM_Det_Notes_Gammes)->Arg(0)->Arg(1)->ArgName("flats");

// Every degree of every family on every tonic spelling: 17 x 4 x 7 calls per iteration.
void BM_Note_Degre(benchmark::State& state) {
    const std::string_view clef = state.range(0) == 0 ? "#" : "b";
    for (auto _ : state) {
        for (const auto tonique : Toniques)
            for (const auto famille : Familles_Mode)
                for (int d = 0; d < 7; ++d)
                    benchmark::DoNotOptimize(Note_Degre(tonique, famille, clef, d));
    }
    state.SetItemsProcessed(state.iterations() * 17 * 4 * 7);
}
BENCHMARK(BM_Note_Degre)->Arg(0)->Arg(1)->ArgName("flats");

// Recognition of the seven-note scale of every key: 12 x 4 calls per iteration.
void BM_Reconnaitre_Gamme(benchmark::State& state) {
    struct Cas {
        std::string tonique;
        std::array<std::string, 6> notes;
    };
    std::vector<Cas> cas;
    for (std::size_t t = 0; t < Toniques.size(); ++t) {
        if (Toniques[t].size() == 2 && Toniques[t][1] == 'b') continue;
        for (const auto famille : Familles_Mode) {
            Cas c{Note_Degre(Toniques[t], famille, "#", 0), {}};
            for (int d = 1; d < 7; ++d)
                c.notes[static_cast<std::size_t>(d - 1)] = Note_Degre(Toniques[t], famille, "#", d);
            cas.push_back(std::move(c));
        }
    }
    for (auto _ : state)
        for (const Cas& c : cas)
            benchmark::DoNotOptimize(Reconnaitre_Gamme("#", 7, c.tonique, c.notes));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cas.size()));
}
BENCHMARK(BM_Reconnaitre_Gamme);

// Notes and chords of every catalogue mode on C: 33 constructions per iteration.
void BM_Modes_Construits(benchmark::State& state) {
    for (auto _ : state)
        for (int g = 1; g <= Nombre_Groupes_Modes; ++g) {
            const auto modes = Modes_Du_Groupe(g);
            for (std::size_t m = 0; m < modes.size(); ++m) {
                const Notes_Mode_Table notes = Calcul_Notes_Mode("c", static_cast<int>(m), g);
                benchmark::DoNotOptimize(Calcul_Accords_Mode(notes, modes[m].Nombre_Notes));
            }
        }
    state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(BM_Modes_Construits);

} // namespace
