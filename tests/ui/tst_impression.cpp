// "Imprimer…" and "Exporter en PDF…": the preview shows the pages the core laid out and follows
// its two switches; the export writes a PDF of the same pages; an empty grid is refused.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmNotePad.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "chart/grille_imprimee.h"

using namespace quarnel;
using namespace quarnel::ui;

namespace {

const QString Exemple = QStringLiteral(QUARNEL_SOURCE_DIR "/examples/exemple.zic2");

// Counts the pages chart::Mise_En_Page lays out with only the analysis switch set and every other
// option at its default; the preview and the PDF are compared against this count.
int Pages_Attendues(const grid::Grille& g, bool analyse) {
    chart::Options_Impression o;
    o.Analyse = analyse;
    return static_cast<int>(chart::Mise_En_Page(g, o).Pages.size());
}

} // namespace

class TestImpression : public QObject {
    Q_OBJECT
  private slots:
    void lApercuALesPagesDeLaMiseEnPage() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(w->Ouvrir_Fichier(Exemple));
        const int sans = Pages_Attendues(w->Document(), false);
        const int avec = Pages_Attendues(w->Document(), true);
        // The example must lay out more pages with the analysis table, or the checkbox's effect on
        // the preview could not be seen.
        QVERIFY(avec > sans);

        int vues_sans = -1, vues_avec = -1;
        // fermeSur runs the trigger and hands the dialog to the callback; an empty returned text
        // means the dialog appeared and was handled.
        const QString erreur =
            fermeSur<QDialog>([&] { action(w.get(), "M_Imprimer")->trigger(); },
                              [&](QDialog* d) {
                                  auto* vue = d->findChild<QPrintPreviewWidget*>();
                                  auto* analyse =
                                      d->findChild<QCheckBox*>(QStringLiteral("Check_Analyse"));
                                  QVERIFY(vue && analyse);
                                  QVERIFY(d->findChild<QCheckBox*>(QStringLiteral("Check_Gammes")));
                                  // The preview fills in after the dialog shows, so the count is
                                  // awaited rather than read at once.
                                  QTRY_VERIFY(vue->pageCount() > 0);
                                  vues_sans = vue->pageCount();
                                  analyse->setChecked(true);
                                  QTRY_COMPARE(vue->pageCount(), avec);
                                  vues_avec = vue->pageCount();
                                  analyse->setChecked(false); // the choice outlives the dialog
                                  d->reject();
                              });
        QCOMPARE(erreur, QString());
        QCOMPARE(vues_sans, sans);
        QCOMPARE(vues_avec, avec);
    }

    // The counter names the page shown, whichever button moved the view.
    void leCompteurSuitLesBoutons() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(w->Ouvrir_Fichier(Exemple));
        const int pages = Pages_Attendues(w->Document(), true);
        // At least two pages are needed for "Page_Suivante" to move anywhere.
        QVERIFY(pages >= 2);
        QStringList vus;
        int page_vue = 0;
        const QString erreur = fermeSur<QDialog>(
            [&] { action(w.get(), "M_Imprimer")->trigger(); },
            [&](QDialog* d) {
                auto* vue = d->findChild<QPrintPreviewWidget*>();
                auto* compteur = d->findChild<QLabel*>(QStringLiteral("Page_Apercu"));
                d->findChild<QCheckBox*>(QStringLiteral("Check_Analyse"))->setChecked(true);
                QTRY_COMPARE(vue->pageCount(), pages);
                QTRY_COMPARE(compteur->text(), QStringLiteral("Page 1 / %1").arg(pages));
                auto* suivante = d->findChild<QPushButton*>(QStringLiteral("Page_Suivante"));
                auto* precedente = d->findChild<QPushButton*>(QStringLiteral("Page_Precedente"));
                QTest::mouseClick(suivante, Qt::LeftButton);
                // Events are processed after each click so the counter has been updated before it
                // is read.
                QApplication::processEvents();
                vus << compteur->text();
                QTest::mouseClick(precedente, Qt::LeftButton);
                QApplication::processEvents();
                vus << compteur->text();
                // QPrintPreviewWidget numbers pages from 1, so after next then previous the view
                // is back on 1.
                page_vue = vue->currentPage();
                // Reset because the switch's state persists beyond the dialog.
                d->findChild<QCheckBox*>(QStringLiteral("Check_Analyse"))->setChecked(false);
                d->reject();
            });
        QCOMPARE(erreur, QString());
        QCOMPARE(vus, (QStringList{QStringLiteral("Page 2 / %1").arg(pages),
                                   QStringLiteral("Page 1 / %1").arg(pages)}));
        QCOMPARE(page_vue, 1);
    }

    void lExportEcritLeMemePdf() {
        // The directory and the PDF in it are removed when `dossier` goes out of scope.
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("grille.pdf"));
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(w->Ouvrir_Fichier(Exemple));
        // The switches first, then the file's name.
        const auto choix = quandModal<QDialog>([pdf](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("Choix_Export_PDF"));
            d->findChild<QCheckBox*>(QStringLiteral("Check_Analyse"))->setChecked(true);
            quandModal<QFileDialog>([pdf](QFileDialog* f) {
                f->selectFile(pdf);
                // QFileDialog::accept is protected, so it is reached through the public
                // QDialog::accept, which still dispatches to the file dialog's override.
                static_cast<QDialog*>(f)->accept();
            });
            d->accept();
        });
        action(w.get(), "M_Export_PDF")->trigger();
        arreter(choix);
        // One page per page laid out, the analysis table included.
        QProcess pdfinfo;
        // Relies on the external pdfinfo tool; its "Pages:" line pads the number with spaces,
        // which the expected text reproduces.
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(pdfinfo.waitForFinished(10000));
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        QVERIFY2(
            info.contains(
                QStringLiteral("Pages:           %1\n").arg(Pages_Attendues(w->Document(), true))),
            qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    }

    // A fresh window holds no chord, so the export is refused with a warning instead of a file
    // dialog.
    void uneGrilleSansAccordEstRefusee() {
        auto w = fenetre();
        QVERIFY(w);
        QString message;
        const QString erreur =
            fermeSur<Avertissement2>([&] { action(w.get(), "M_Export_PDF")->trigger(); },
                                     [&](Avertissement2* a) {
                                         // All label texts are joined because the message may span
                                         // several labels.
                                         for (auto* l : a->findChildren<QLabel*>())
                                             message += l->text();
                                         a->accept();
                                     });
        QCOMPARE(erreur, QString());
        QVERIFY2(message.contains(QStringLiteral("aucun accord")), qPrintable(message));
    }
};

QTEST_MAIN(TestImpression)
#include "tst_impression.moc"
