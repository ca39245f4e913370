// The per-line parts of the analysis run (scale column, borrowings, degree chords) over a grid of
// 128 varied lines: the whole run must stay under 100 microseconds, so each of these parts gets a
// few hundred nanoseconds per line.
#include "analysis/degres.h"
#include "analysis/emprunts.h"
#include "analysis/gammes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quarnel::analysis;

struct Ligne {
    std::string tonalite;
    std::string accord;
    std::string degre;
    std::string gamme;
};

// 128 lines: diatonic progressions in a few keys (with their degrees), chords outside the key,
// scales with and without altered notes, and some empty lines.
std::vector<Ligne> Grille_Type() {
    const std::array<Ligne, 16> motif = {{
        {"C Maj", "D m7", "II", "D Dorien"},
        {"C Maj", "G 7", "V", "G Mixolydien"},
        {"C Maj", "C 7M", "I", "C Majeur"},
        {"C Maj", "E 7", "", "A Mineur harmonique"},
        {"A MinH", "B m7b5", "II", "B Locrien b6"},
        {"A MinH", "E 7", "V", "E Superphrygien"},
        {"A MinH", "A m7M", "I", "A MinH"},
        {"F# MinM", "G# m7", "II", "G# Dorien b2"},
        {"F# MinM", "C# 7", "V", "C# Mixolydien b13"},
        {"Bb MajH", "Bb 7M", "I", "Bb Majeur harmonique"},
        {"Eb Maj", "Ab 7M", "IV", "Ab Lydien"},
        {"Eb Maj", "C m9", "VI", ""},
        {"D Maj", "A sus4", "V", "D Dim"},
        {"", "F 9", "", "F Blues"},
        {"", "", "", ""},
        {"G Maj", "E m11", "VI", "E Penta mineur"},
    }};
    std::vector<Ligne> lignes;
    for (int i = 0; i < 128; ++i)
        lignes.push_back(motif[static_cast<std::size_t>(i) % motif.size()]);
    return lignes;
}

void BM_Maj_Game_128_Lignes(benchmark::State& state) {
    const auto lignes = Grille_Type();
    for (auto _ : state)
        for (const auto& l : lignes)
            benchmark::DoNotOptimize(Maj_Game(l.gamme, l.tonalite, "#"));
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Maj_Game_128_Lignes);

void BM_Ecriture_Gammes_128_Lignes(benchmark::State& state) {
    const auto lignes = Grille_Type();
    for (auto _ : state)
        for (const auto& l : lignes)
            benchmark::DoNotOptimize(Ecriture_Gammes(l.tonalite, "#"));
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Ecriture_Gammes_128_Lignes);

void BM_AEmprunts_128_Lignes(benchmark::State& state) {
    const auto lignes = Grille_Type();
    Colonnes_Emprunts_Etat colonnes;
    for (auto _ : state)
        for (const auto& l : lignes)
            benchmark::DoNotOptimize(
                AEmprunts(l.tonalite, l.accord, l.degre, "#", Toutes_Familles, colonnes));
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_AEmprunts_128_Lignes);

void BM_Degres_128_Lignes(benchmark::State& state) {
    const auto lignes = Grille_Type();
    Accords_Degres_Ligne record;
    for (auto _ : state)
        for (const auto& l : lignes) {
            Ecriture_Gammes_Acc3(l.tonalite, l.accord, l.degre, Taille_Degres::Septiemes,
                                 Cycle_Degres::Quintes, state.range(0) != 0, "#", record);
            benchmark::DoNotOptimize(Affichage_Gammes_Acc(record));
        }
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Degres_128_Lignes)->Arg(0)->Arg(1)->ArgName("suspension");

// Everything of these parts that the run does for one line, over the 128 lines.
void BM_Parties_Analyse_128_Lignes(benchmark::State& state) {
    const auto lignes = Grille_Type();
    Colonnes_Emprunts_Etat colonnes;
    Accords_Degres_Ligne record;
    for (auto _ : state)
        for (const auto& l : lignes) {
            benchmark::DoNotOptimize(Ecriture_Gammes(l.tonalite, "#"));
            benchmark::DoNotOptimize(
                AEmprunts(l.tonalite, l.accord, l.degre, "#", Toutes_Familles, colonnes));
            Ecriture_Gammes_Acc3(l.tonalite, l.accord, l.degre, Taille_Degres::Trois_Notes,
                                 Cycle_Degres::Secondes, false, "#", record);
            benchmark::DoNotOptimize(Affichage_Gammes_Acc(record));
            benchmark::DoNotOptimize(Maj_Game(l.gamme, l.tonalite, "#"));
        }
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_Parties_Analyse_128_Lignes);

// Outside the run: the list of playable scales (scale dialog, common scales of a block) and
// a scale as pitches (listening bar, MIDI export).
void BM_Liste_Gammes(benchmark::State& state) {
    constexpr std::array<std::string_view, 6> accords = {"C",     "A m7",   "G 7",
                                                         "F# m9", "B m7b5", "C 9sus"};
    for (auto _ : state)
        for (const auto a : accords)
            benchmark::DoNotOptimize(Liste_Gammes(a, "#"));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(accords.size()));
}
BENCHMARK(BM_Liste_Gammes);

void BM_Det_Gamme11(benchmark::State& state) {
    constexpr std::array<std::string_view, 6> noms = {"Majeur", "Lydien 2#",    "Diminuée",
                                                      "Pmin",   "Superlocrien", "MinMeLy"};
    for (auto _ : state)
        for (const auto n : noms)
            benchmark::DoNotOptimize(Det_Gamme11("F#", n));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(noms.size()));
}
BENCHMARK(BM_Det_Gamme11);

} // namespace
