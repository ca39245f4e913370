// The PDF export of a 128-line grid with its analysis table, from the analysed document to the
// file on disk, as "Exporter en PDF…" and export-pdf do it. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "../grille_pleine.h"
#include "analysis/analyse.h"
#include "ui/chart_qt/pdf_grille.h"

namespace {

void BM_Export_Pdf_Grille_Pleine(benchmark::State& state) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath(QStringLiteral("pleine.pdf")).toStdString();
    auto g = Grille_Pleine(128);
    quarnel::analysis::Analyser_Tout(*g);
    quarnel::chart::Options_Impression o;
    o.Titre = "pleine.zic2";
    o.Analyse = true;
    o.Gammes = true;
    std::size_t pages = 0;
    for (auto _ : state) {
        const auto x = quarnel::chart_qt::Ecrire_Pdf(*g, o, chemin);
        if (!x.erreur.empty() || x.mise_en_page.Refus) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        pages = x.mise_en_page.Pages.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Export_Pdf_Grille_Pleine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
