// Chords from notes. A chorale's notes to a grid (a sixteen-measure four-voice chorale written as
// MusicXML, read, its chords and keys found, the grid built): target under 20 ms. And the
// figures against the expert analyses of the "When in Rome" corpus beside the project
// (../shared/when-in-rome): every score read from its notes, its chords found (cut "auto"), and
// at each expert event the chord there compared, per family of pieces: the root, the root and
// quality class, the key; with the time per piece. Goals: root 85%, root and quality 75%, key 80%.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../tests/support/choral_notes.h"
#include "../tests/support/rome_notes.h"
#include "exchange/notes.h"

namespace {

namespace fs = std::filesystem;
using namespace quarnel::exchange;

// Builds the chorale's MusicXML text once, outside the loop, so each iteration times only
// Importer_Notes_Texte: reading the notes, finding chords and keys, and building the grid.
void BM_Choral_Notes_Vers_Grille(benchmark::State& state) {
    const std::string xml = choral_notes::MusicXML_Choral(choral_notes::Voix_Choral(8));
    for (auto _ : state) {
        auto r = Importer_Notes_Texte(xml, "choral.musicxml", Decoupe::Auto);
        // A failed import stops the benchmark with the reader's own message, so an empty result is
        // never timed as a success.
        if (!r.Import.grille) state.SkipWithError(r.Import.erreur.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Choral_Notes_Vers_Grille)->Unit(benchmark::kMillisecond);

void BM_Choral_Midi_Vers_Grille(benchmark::State& state) {
    // Times the same chorale, this time as MIDI bytes, through the same import path. The format is
    // chosen by the ".mid" file name.
    const std::string midi = choral_notes::Midi_Choral(choral_notes::Voix_Choral(8), 1, true);
    for (auto _ : state) {
        auto r = Importer_Notes_Texte(midi, "choral.mid", Decoupe::Auto);
        if (!r.Import.grille) state.SkipWithError(r.Import.erreur.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Choral_Midi_Vers_Grille)->Unit(benchmark::kMillisecond);

// The corpus is located from the source directory, not the working directory, so the benchmark
// finds it wherever it is run.
const fs::path Corpus = fs::path(QUARNEL_SOURCE_DIR) / ".." / "shared" / "when-in-rome";

// Totals for one family: the summed comparison counts, the pieces compared, the pieces refused,
// the total milliseconds and the slowest single piece.
struct Mesure_Famille {
    rome_notes::Compte Compte;
    int Pieces = 0;
    int Refusees = 0; // scores the reader refused (an empty page), named on standard error
    double Millisecondes = 0;
    double Pire = 0;
};

// The whole set once, per family; printed as a table the first time.
const std::map<std::string, Mesure_Famille>& Mesurer_Corpus() {
    // As a static local, this runs once, on the first call. All the corpus captures share that
    // single pass, and the table is printed only once.
    static const auto resultat = [] {
        std::map<std::string, Mesure_Famille> r;
        std::vector<fs::path> chemins;
        // With the error_code overload, a missing or unreadable directory yields no entries
        // instead of throwing.
        std::error_code erreur;
        for (const auto& e : fs::directory_iterator(Corpus, erreur))
            if (e.path().extension() == ".json") chemins.push_back(e.path());
        // Directory order is unspecified. Sorting keeps the reading order and the standard-error
        // messages the same from run to run.
        std::sort(chemins.begin(), chemins.end());
        for (const auto& c : chemins) {
            const auto piece = rome_notes::Lire_Piece(c);
            // A description that cannot be read, or that names no score, is skipped entirely and
            // counted in no family.
            if (!piece || piece->Partition.empty()) continue;
            std::ifstream f(Corpus / piece->Partition, std::ios::binary);
            std::stringstream ss;
            ss << f.rdbuf();
            const std::string octets = ss.str();
            // The clock starts after the file is in memory, so disk reading is left out of the
            // time.
            const auto debut = std::chrono::steady_clock::now();
            auto lu = Lire_Notes(octets, piece->Partition);
            std::vector<Accord_Trouve> accords;
            if (lu.piece) {
                accords = Trouver_Accords(*lu.piece, Decoupe::Auto);
                // Keys are written into the chords already found, so this call must follow
                // Trouver_Accords.
                Trouver_Tonalites_Accords(accords, *lu.piece);
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                    .count();
            // Each piece is counted twice: in its own family and in "all". A "textbooks" piece
            // with 40 events therefore adds 40 to both rows.
            for (const std::string& famille : {piece->Famille, std::string("all")}) {
                auto& m = r[famille];
                // A refused or note-less score adds no time and no events. The averages below
                // cover only the pieces actually compared.
                if (!lu.piece || lu.piece->Notes.empty()) {
                    ++m.Refusees;
                    continue;
                }
                m.Compte += rome_notes::Comparer(*piece, *lu.piece, accords);
                ++m.Pieces;
                m.Millisecondes += ms;
                m.Pire = std::max(m.Pire, ms);
            }
            // Printed once per piece, outside the family loop that counts it twice.
            if (!lu.piece || lu.piece->Notes.empty())
                std::fprintf(stderr, "  (%s: %s)\n", piece->Partition.c_str(),
                             lu.piece ? "aucune note" : lu.erreur.c_str());
        }
        std::printf("\nChords from notes against the expert analyses (%s)\n",
                    Corpus.lexically_normal().c_str());
        std::printf("%-11s %6s %7s %8s %10s %7s %9s %9s\n", "family", "pieces", "events", "root",
                    "root+qual", "key", "ms/piece", "ms worst");
        // std::map iterates in key order, so the rows come out alphabetically, with "all" among
        // them.
        for (const auto& [famille, m] : r) {
            const auto& k = m.Compte;
            std::printf("%-11s %6d %7d %7.1f%% %9.1f%% %6.1f%% %9.2f %9.2f\n", famille.c_str(),
                        m.Pieces, k.Evenements,
                        rome_notes::Compte::Pourcent(k.Racines, k.Evenements),
                        rome_notes::Compte::Pourcent(k.Qualites, k.Evenements),
                        rome_notes::Compte::Pourcent(k.Tonalites, k.Evenements),
                        m.Pieces > 0 ? m.Millisecondes / m.Pieces : 0.0, m.Pire);
        }
        std::printf("(the chorales of the set come without scores: none is measured here)\n\n");
        return r;
    }();
    return resultat;
}

void BM_Corpus_Accords_Des_Notes(benchmark::State& state, const std::string& famille) {
    if (!fs::exists(Corpus)) {
        state.SkipWithError(("the expert corpus is absent: " + Corpus.lexically_normal().string() +
                             " (nothing measured)")
                                .c_str());
        for (auto _ : state) {
        }
        return;
    }
    const auto& r = Mesurer_Corpus();
    // The loop is empty: the work was already done in Mesurer_Corpus, and the figures are reported
    // only as counters.
    for (auto _ : state) {
    }
    // A family with no readable piece has no entry in the map.
    const auto it = r.find(famille);
    if (it == r.end()) {
        state.SkipWithError("no score of this family");
        return;
    }
    const auto& k = it->second.Compte;
    state.counters["pieces"] = it->second.Pieces;
    state.counters["events"] = k.Evenements;
    state.counters["root_%"] = rome_notes::Compte::Pourcent(k.Racines, k.Evenements);
    state.counters["root_quality_%"] = rome_notes::Compte::Pourcent(k.Qualites, k.Evenements);
    state.counters["key_%"] = rome_notes::Compte::Pourcent(k.Tonalites, k.Evenements);
    state.counters["ms_per_piece"] =
        it->second.Pieces > 0 ? it->second.Millisecondes / it->second.Pieces : 0;
}
// One iteration is enough, since no measured work happens inside the loop.
BENCHMARK_CAPTURE(BM_Corpus_Accords_Des_Notes, all, std::string("all"))->Iterations(1);
BENCHMARK_CAPTURE(BM_Corpus_Accords_Des_Notes, textbooks, std::string("textbooks"))->Iterations(1);
BENCHMARK_CAPTURE(BM_Corpus_Accords_Des_Notes, variations, std::string("variations"))
    ->Iterations(1);

} // namespace
