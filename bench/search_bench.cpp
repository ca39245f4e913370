// The searches run on every click of their windows: each must answer well under 100 µs.
#include "analysis/analyse.h"
#include "search/accords_notes.h"
#include "search/gammes_avancees.h"
#include "search/tonalites_notes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace quarnel;

search::Notes_Recherche_Choisies Notes(std::initializer_list<int> classes) {
    search::Notes_Recherche_Choisies n{};
    for (const int c : classes)
        n[static_cast<std::size_t>(c)] = true;
    return n;
}

// Direct search (c e g a) and the completion search (c e b, d a b), which tries nine added notes.
void BM_Recherche_Accords(benchmark::State& state) {
    const std::array<search::Notes_Recherche_Choisies, 3> cas = {
        Notes({0, 4, 7, 9}), Notes({0, 4, 11}), Notes({2, 9, 11})};
    const auto& notes = cas[static_cast<std::size_t>(state.range(0))];
    search::Parametres_Recherche_Accord p;
    p.Tonalite_Courante = "G Maj";
    p.Familles = {true, true, true, true};
    for (auto _ : state) {
        const search::Resultat_Accords r = search::Rechercher_Accords(notes, p);
        benchmark::DoNotOptimize(r.Label4.data());
    }
}
BENCHMARK(BM_Recherche_Accords)->Arg(0)->Arg(1)->Arg(2);

// A click on the key window's note row: the search over the 48 keys.
void BM_Recherche_Tonalites(benchmark::State& state) {
    search::Recherche_Tonalites fenetre("#", {true, true, true, true});
    fenetre.Cliquer_Note(1, 0);
    fenetre.Cliquer_Note(1, 4);
    for (auto _ : state) {
        fenetre.Cliquer_Note(1, 7); // ticks g, then unticks it
        benchmark::DoNotOptimize(fenetre.Label4().data());
    }
}
BENCHMARK(BM_Recherche_Tonalites);

// The advanced search over a seven-line selection: the grid's displays refreshed, the checks,
// the context, then both note sets searched.
void BM_Recherche_Gammes_Sept_Lignes(benchmark::State& state) {
    auto g = std::make_unique<grid::Grille>();
    const std::array<std::array<const char*, 2>, 7> lignes = {{{"C Maj", "C"},
                                                               {"C Maj", "E m7"},
                                                               {"A MinH", "D m7"},
                                                               {"C Maj", "F"},
                                                               {"C Maj", "G 7"},
                                                               {"C Maj", "A m7"},
                                                               {"C Maj", "C 7M"}}};
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        g->Lignes[i].Tonalite = lignes[i][0];
        g->Lignes[i].Accord = lignes[i][1];
    }
    analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(6);
    g->Taille_Selection = 6;
    for (auto _ : state) {
        const search::Preparation_Recherche_Gammes p = search::Preparer_Recherche_Gammes(*g);
        search::Recherche_Gammes fenetre(p.Contexte);
        fenetre.Choisir_Option(search::Option_Gammes::Sans_Alterations);
        fenetre.Cliquer_Ligne(1);
        benchmark::DoNotOptimize(fenetre.Resultat().Lignes.data());
    }
}
BENCHMARK(BM_Recherche_Gammes_Sept_Lignes);

} // namespace
