// Chord operations as the analysis calls them: thousands of times per run.
#include "theory/chords.h"
#include "theory/notes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quarnel::theory;

constexpr std::array<std::string_view, 12> Racines = {"C",  "C#", "D",  "D#", "E",  "F",
                                                      "F#", "G",  "G#", "A",  "A#", "B"};

// Every tone of every chord of the catalogue on every root: 12 x 33 x 4 calls per iteration.
void BM_Note_Accord(benchmark::State& state) {
    const std::string_view clef = state.range(0) == 0 ? "#" : "b";
    for (auto _ : state) {
        for (const auto racine : Racines)
            for (const auto suffixe : Chiffrages_Valides)
                for (int k = 0; k < 4; ++k)
                    benchmark::DoNotOptimize(Note_Accord(racine, suffixe, clef, k));
    }
    state.SetItemsProcessed(state.iterations() * 12 * 33 * 4);
}
BENCHMARK(BM_Note_Accord)->Arg(0)->Arg(1)->ArgName("flats");

// The notes of every chord of the catalogue on every root, stacked, then named back:
// 12 x 33 namings per iteration (the notes are computed once, outside the timing).
void BM_Nommer_Accord_Empile(benchmark::State& state) {
    struct Empilement {
        std::array<std::string, 4> notes;
        int count;
    };
    std::vector<Empilement> empilements;
    for (const auto racine : Racines) {
        for (const auto suffixe : Chiffrages_Valides) {
            Empilement e;
            for (int k = 0; k < 4; ++k)
                e.notes[static_cast<std::size_t>(k)] = Note_Accord(racine, suffixe, "#", k);
            e.count = e.notes[3].empty() ? 3 : 4;
            empilements.push_back(std::move(e));
        }
    }
    for (auto _ : state) {
        for (const auto& e : empilements)
            benchmark::DoNotOptimize(
                Nommer_Accord_Empile(e.notes[0], e.notes[1], e.notes[2], e.notes[3], e.count));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(empilements.size()));
}
BENCHMARK(BM_Nommer_Accord_Empile);

// The same with the stacking in the loop, as the mode construction does it: the notes of each
// chord from its root and suffix, then the name.
void BM_Empiler_Et_Nommer(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto racine : Racines) {
            for (const auto suffixe : Chiffrages_Valides) {
                std::array<std::string, 4> n;
                for (int k = 0; k < 4; ++k)
                    n[static_cast<std::size_t>(k)] = Note_Accord(racine, suffixe, "#", k);
                benchmark::DoNotOptimize(
                    Nommer_Accord_Empile(n[0], n[1], n[2], n[3], n[3].empty() ? 3 : 4));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 12 * 33);
}
BENCHMARK(BM_Empiler_Et_Nommer);

// Suffix checks and size classes over the catalogue, as the syntax control runs them.
void BM_CTRL_Et_Taille(benchmark::State& state) {
    std::vector<std::string> accords;
    for (const auto racine : Racines)
        for (const auto suffixe : Chiffrages_Valides)
            accords.push_back(std::string(racine) + " " + std::string(suffixe));
    for (auto _ : state) {
        for (const auto& a : accords) {
            benchmark::DoNotOptimize(CTRL_ChiffrageAccord(Chiffrage_Trim(a)));
            benchmark::DoNotOptimize(Numero_Taille_Accord(a));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(accords.size()));
}
BENCHMARK(BM_CTRL_Et_Taille);

} // namespace
