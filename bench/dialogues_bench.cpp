// The proposal tables of the entry dialogs, the substitutes and the neighbour table are built
// each time a dialog opens or a size list changes: each must stay under 50 microseconds.
#include "analysis/analyse.h"
#include "analysis/substitutions.h"
#include "editors/entrees.h"
#include "search/voisins.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quarnel;

void BM_Listes_Degres(benchmark::State& state) {
    constexpr std::array<const char*, 4> cles = {"D Maj", "F# MinH", "A# MinM", "E MajH"};
    std::size_t i = 0;
    for (auto _ : state) {
        auto listes = editors::Listes_Degres(cles[i++ % cles.size()]);
        benchmark::DoNotOptimize(listes[0].Accords.data());
    }
}
BENCHMARK(BM_Listes_Degres);

void BM_Liste_Accords_Gamme(benchmark::State& state) {
    // The first row, the last row and a name found only without regard to case.
    constexpr std::array<const char*, 3> gammes = {"C Majeur", "G Augmenté", "A Demi diminué"};
    std::size_t i = 0;
    for (auto _ : state) {
        auto liste = editors::Liste_Accords_Gamme(gammes[i++ % gammes.size()]);
        benchmark::DoNotOptimize(liste.data());
    }
}
BENCHMARK(BM_Liste_Accords_Gamme);

void BM_Dialogue_Accord_Onglets(benchmark::State& state) {
    for (auto _ : state) {
        editors::Dialogue_Accord d("C# MinH", "C# Mineur harmonique");
        benchmark::DoNotOptimize(d.Degres()[0].Accords.data());
    }
}
BENCHMARK(BM_Dialogue_Accord_Onglets);

void BM_Dialogue_Tonalite(benchmark::State& state) {
    const std::vector<std::string> cles = {"C Maj",  "G Maj",  "E MinH", "A MinM", "F Maj",
                                           "D MinH", "B MinM", "C MinH", "G MinH", "E MinM"};
    for (auto _ : state) {
        editors::Dialogue_Tonalite d("C 7M", cles);
        benchmark::DoNotOptimize(d.ListBox1().data());
    }
}
BENCHMARK(BM_Dialogue_Tonalite);

void BM_Dialogue_Gamme(benchmark::State& state) {
    const std::vector<std::string> liste(30, "G Mixolydien b13");
    for (auto _ : state) {
        editors::Dialogue_Gamme d(true, liste, false, "G 7");
        benchmark::DoNotOptimize(d.List1().data());
    }
}
BENCHMARK(BM_Dialogue_Gamme);

void BM_Substituts(benchmark::State& state) {
    for (auto _ : state) {
        auto p = analysis::Proposer_Substituts("C Maj", "G 7", "V");
        std::string dernier;
        for (const std::string& s : p.Substituts)
            dernier = analysis::Accord_Substitut("C Maj", s);
        benchmark::DoNotOptimize(dernier.data());
    }
}
BENCHMARK(BM_Substituts);

void BM_Table_Voisins(benchmark::State& state) {
    const search::Familles_Voisins toutes = {true, true, true, true};
    for (auto _ : state) {
        auto t = search::Calcul_Table_Voisins("F#", "Maj", {1, 1, 0}, toutes);
        benchmark::DoNotOptimize(t[8].Accords[0].data());
    }
}
BENCHMARK(BM_Table_Voisins);

// Opening the window: the table, the first display and the two note rows.
void BM_Ouverture_Voisins(benchmark::State& state) {
    for (auto _ : state) {
        search::Recherche_Voisins r({"C", "Maj", "A m7"});
        benchmark::DoNotOptimize(r.Notes_Voisin().Nom.data());
    }
}
BENCHMARK(BM_Ouverture_Voisins);

} // namespace
