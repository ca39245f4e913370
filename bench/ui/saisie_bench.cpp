// The main window from the Enter key to the repainted grid: one chord changed on the benchmarks'
// full grid of 128 lines, the analysis columns repainted. Runs on the offscreen platform unless
// told otherwise.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../grille_pleine.h"
#include "io/grid_file.h"
#include "io/settings.h"
#include "ui/frmNotePad.h"
#include "ui/recuperation.h"

namespace {

// `copie`: each Enter also makes the recovery copy's snapshot at once, as if its timer fired
// after every entry (it fires at most once a second): the worst the copy can add to typing.
// `instrument`: the instrument panel is open and follows the line typed into.
void Saisie_Accord_Grille_Pleine(benchmark::State& state, bool copie, bool instrument = false) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("pleine.zic2"));
    if (!quarnel::io::Ecrire_Fichier_Grille(*Grille_Pleine(128), chemin.toStdString()).ok) {
        state.SkipWithError("the grid file could not be written");
        return;
    }
    quarnel::ui::frmNotePad w(std::make_unique<quarnel::io::Magasin_Memoire>());
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !w.Ouvrir_Fichier(chemin)) {
        state.SkipWithError("the window did not open the grid");
        return;
    }
    if (instrument) {
        QAction* f10 = w.findChild<QAction*>(QStringLiteral("M_Instrument"));
        if (f10 == nullptr) {
            state.SkipWithError("no instrument panel");
            return;
        }
        f10->trigger();
        QCoreApplication::processEvents();
    }
    auto* g3 = w.findChild<QTableWidget*>(QStringLiteral("Grid3"));
    auto* text2 = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* recuperation = w.findChild<quarnel::ui::Recuperation*>(QStringLiteral("Recuperation"));
    const QModelIndex cellule = g3->model()->index(64, 0);
    g3->scrollTo(cellule);
    const QPoint centre = g3->visualRect(cellule).center();
    QTest::mousePress(g3->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(g3->viewport(), Qt::LeftButton, {}, centre);
    bool alterne = false;
    for (auto _ : state) {
        alterne = !alterne;
        text2->setText(alterne ? QStringLiteral("G 7") : QStringLiteral("E 7"));
        QTest::keyClick(text2, Qt::Key_Return);
        if (copie) recuperation->Copie().Ecrire(w.Document()); // what its timer does
        w.repaint();
    }
    recuperation->Copie().Attendre();
}

void BM_Saisie_Accord_Grille_Pleine(benchmark::State& state) {
    Saisie_Accord_Grille_Pleine(state, false);
}
BENCHMARK(BM_Saisie_Accord_Grille_Pleine)->Unit(benchmark::kMillisecond);

void BM_Saisie_Accord_Grille_Pleine_Avec_Copie(benchmark::State& state) {
    Saisie_Accord_Grille_Pleine(state, true);
}
BENCHMARK(BM_Saisie_Accord_Grille_Pleine_Avec_Copie)->Unit(benchmark::kMillisecond);

void BM_Saisie_Accord_Grille_Pleine_Avec_Instrument(benchmark::State& state) {
    Saisie_Accord_Grille_Pleine(state, false, true);
}
BENCHMARK(BM_Saisie_Accord_Grille_Pleine_Avec_Instrument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The copies go to a folder of the run's own, never the user's.
    QTemporaryDir etat;
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
