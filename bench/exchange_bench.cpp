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

// ---- Text chord charts ------------------------------------------------------------------------
// The import of a chart that fills a grid, and the reader's worst inputs at 1 and 8 MB: time, and
// peak memory measured in a child process (target for 8 MB: under 1 s and 300 MB).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A chart that fills a grid: 16 text lines of eight chords, 128 grid lines.
std::string Grille_Texte_128_Lignes() {
    std::string texte = "Grille pleine\n4/4\n";
    for (int i = 0; i < 16; ++i)
        texte += "| Cmaj7 Am7 | Dm7 G7 | Em7b5 A7b9 | Dm9 Db7#11 |\n";
    return texte;
}

void BM_Import_Grille_Texte_128_Lignes(benchmark::State& state) {
    const std::string texte = Grille_Texte_128_Lignes();
    for (auto _ : state) {
        auto r = quarnel::exchange::Importer_Texte(texte, "pleine.txt");
        if (!r.grille || r.Lignes != 128) state.SkipWithError(r.erreur.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Import_Grille_Texte_128_Lignes)->Unit(benchmark::kMillisecond);

// The text `motif` repeated after `debut` up to `octets`.
std::string Hostile(std::string debut, std::string_view motif, std::size_t octets) {
    debut.reserve(octets);
    while (debut.size() + motif.size() <= octets)
        debut += motif;
    return debut;
}

enum class Sorte_Hostile {
    Etiquette, // a label of words that are no chord before the first bar line: the most work
    Ligne,     // one bar of chords on one line
    Retours,   // empty lines after the chart
    Pourcent,  // a bar of fourteen chords repeated by "%"
    Crochets,  // inline ChordPro chords
};

std::string Grille_Hostile(Sorte_Hostile sorte, std::size_t octets) {
    switch (sorte) {
    case Sorte_Hostile::Etiquette: {
        std::string t = Hostile("Intro ", "Cx ", octets - 12);
        return t + "C | F | G7\n";
    }
    case Sorte_Hostile::Ligne:
        return Hostile("| ", "C ", octets - 1) + "|";
    case Sorte_Hostile::Retours:
        return Hostile("| C | G7 |", "\n", octets);
    case Sorte_Hostile::Pourcent:
        return Hostile("7/4\n| C D E F G A B C D E F G A B |", "%|", octets);
    case Sorte_Hostile::Crochets:
        return Hostile("", "[C]", octets);
    }
    return {};
}

// The growth of the resident set while importing `texte`, in MB, measured in a child so that
// the benchmark's own allocations do not hide it; and the child's whole peak, the text included.
struct Pic {
    double import = -1, total = -1;
};
Pic Pic_Memoire(const std::string& texte) {
    int tube[2];
    if (::pipe(tube) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        rusage avant{}, apres{};
        ::getrusage(RUSAGE_SELF, &avant);
        auto r = quarnel::exchange::Importer_Texte(texte, "hostile.txt");
        benchmark::DoNotOptimize(r);
        ::getrusage(RUSAGE_SELF, &apres);
        const long ko[2] = {apres.ru_maxrss - avant.ru_maxrss, apres.ru_maxrss};
        const bool ecrit = ::write(tube[1], ko, sizeof ko) == static_cast<ssize_t>(sizeof ko);
        ::_exit(ecrit ? 0 : 1);
    }
    ::close(tube[1]);
    long ko[2] = {-1024, -1024};
    const bool lu = pid > 0 && ::read(tube[0], ko, sizeof ko) == static_cast<ssize_t>(sizeof ko);
    ::close(tube[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    if (!lu) return {};
    return {static_cast<double>(ko[0]) / 1024.0, static_cast<double>(ko[1]) / 1024.0};
}

void BM_Import_Grille_Hostile(benchmark::State& state, Sorte_Hostile sorte, std::size_t mo) {
    const std::string texte = Grille_Hostile(sorte, mo * 1024 * 1024);
    for (auto _ : state) {
        auto r = quarnel::exchange::Importer_Texte(texte, "hostile.txt");
        benchmark::DoNotOptimize(r);
    }
    const Pic pic = Pic_Memoire(texte);
    state.counters["pic_import_Mo"] = pic.import;
    state.counters["pic_total_Mo"] = pic.total;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(texte.size()));
}
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, etiquette_1Mo, Sorte_Hostile::Etiquette, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, etiquette_8Mo, Sorte_Hostile::Etiquette, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, ligne_1Mo, Sorte_Hostile::Ligne, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, ligne_8Mo, Sorte_Hostile::Ligne, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, retours_1Mo, Sorte_Hostile::Retours, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, retours_8Mo, Sorte_Hostile::Retours, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, pourcent_1Mo, Sorte_Hostile::Pourcent, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, pourcent_8Mo, Sorte_Hostile::Pourcent, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, crochets_1Mo, Sorte_Hostile::Crochets, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Grille_Hostile, crochets_8Mo, Sorte_Hostile::Crochets, 8)
    ->Unit(benchmark::kMillisecond);

} // namespace
