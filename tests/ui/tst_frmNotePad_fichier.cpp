// The main window's file commands: open, modify, save, reopen; a damaged file; the command line.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/Options1.h"
#include "ui/frmNotePad.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "io/grid_file.h"
#include "io/settings.h"

using namespace quarnel::ui;

namespace {

// Answers the next file dialog with a path.
QPointer<QTimer> repondreDialogue(const QString& chemin) {
    return quandModal<QFileDialog>([chemin](QFileDialog* d) {
        d->selectFile(chemin);
        // QFileDialog declares accept() protected, so the call goes through the public virtual on
        // QDialog; it still reaches the file dialog's own accept, which takes the selected file as
        // the answer.
        static_cast<QDialog*>(d)->accept();
    });
}

// A file that cannot be opened reads as an empty array instead of failing here, so the comparisons
// below decide the outcome.
QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QTest runs each private slot in turn, and every slot builds its own window with fenetre(), so no
// state carries over between them.
class TestFichier : public QObject {
    Q_OBJECT
  private slots:
    void ouvrirModifierEnregistrerRouvrir() {
        // The example is copied into a temporary folder so that saving and "Enregistrer sous"
        // never write into the source tree.
        QTemporaryDir dossier;
        const QString source = QStringLiteral(QUARNEL_SOURCE_DIR "/examples/exemple.zic2");
        const QString copie = dossier.filePath(QStringLiteral("grille.zic2"));
        QVERIFY(QFile::copy(source, copie));

        auto w = fenetre();
        QVERIFY(w);
        // The watch is armed before the trigger because the modal dialog blocks inside trigger()
        // until something answers it.
        const auto veille = repondreDialogue(copie);
        action(w.get(), "M_OuvrirFichierTexte")->trigger();
        arreter(veille);
        QCOMPARE(w->windowTitle(), copie);
        QCOMPARE(w->Document().Lignes[0].Accord, std::string("D m7"));
        QCOMPARE(w->Document().DDirty(), false);
        // The analysis ran on opening.
        QCOMPARE(std::string(w->Document().Analyse.Lignes[0].Degre), std::string("II"));
        auto* grid3 = w->findChild<QTableWidget*>(QStringLiteral("Grid3"));
        QCOMPARE(grid3->item(0, 0)->text(), QStringLiteral("D m7"));

        w->Document().Lignes[2].Accord = "E m7";
        w->Document().Marquer_Modifie();
        action(w.get(), "M_EnregFormatTexte")->trigger(); // saves to the caption, no dialog
        QCOMPARE(w->Document().DDirty(), false);

        const auto relue = quarnel::io::Lire_Fichier_Grille(copie.toStdString());
        QVERIFY(relue.grille.has_value());
        QCOMPARE(relue.grille->Lignes[2].Accord, std::string("E m7"));
        QCOMPARE(relue.grille->Lignes[8].Gamme, std::string("G Superphrygien"));

        // "Enregistrer sous" writes elsewhere and takes that name.
        const QString autre = dossier.filePath(QStringLiteral("autre.zic2"));
        const auto veille2 = repondreDialogue(autre);
        action(w.get(), "M_EnregSousFormatTexte")->trigger();
        arreter(veille2);
        QCOMPARE(w->windowTitle(), autre);
        // Nothing changed between the two saves, so the bytes under the new name must match the
        // first file exactly.
        QCOMPARE(Contenu(autre), Contenu(copie));
    }

    void unFichierAbimeLaisseLaGrilleIntacte() {
        QTemporaryDir dossier;
        const QString abime = dossier.filePath(QStringLiteral("abime.zic2"));
        {
            QFile f(abime);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("DIVERS\r\n;4/4;\r\nTABLES1\r\n; 1;1.1.1;C Maj;D m7\r\n");
        }
        auto w = fenetre();
        QVERIFY(w);
        // The grid is edited and marked modified first so the failed open can be shown to keep
        // both the content and the dirty flag.
        w->Document().Lignes[4].Accord = "G 7";
        w->Document().Marquer_Modifie();
        QString message;
        const auto veille = quandModal<Avertissement2>([&message](Avertissement2* boite) {
            message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(boite->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                              Qt::LeftButton);
        });
        QVERIFY(!w->Ouvrir_Fichier(abime));
        arreter(veille);
        QVERIFY2(message.contains(QStringLiteral("Ligne 4 du fichier")), qPrintable(message));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
        QCOMPARE(w->Document().Lignes[4].Accord, std::string("G 7"));
        QCOMPARE(w->Document().DDirty(), true);
    }

    void leFichierDeLaLigneDeCommandeEstOuvertLuiMeme() {
        QTemporaryDir dossier;
        const QString copie = dossier.filePath(QStringLiteral("depart.zic2"));
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_SOURCE_DIR "/examples/exemple.zic2"), copie));
        // The third argument hands the path in as the command line would; the file can be opened
        // after construction, so the caption is polled for up to 3000 ms.
        auto w = fenetre(nullptr, {}, copie.toStdString());
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), copie, 3000);
        QCOMPARE(w->Document().Lignes[0].Tonalite, std::string("C Maj"));
        QVERIFY(QFile::exists(copie));
    }

    void unCheminAbsentNEstPasLu() {
        auto w = fenetre();
        QVERIFY(w);
        w->Document().Lignes[3].Accord.assign(1, 'C');
        bool ouvert = true;
        // The empty result of modaleOuverte is what this test expects when a missing path raises
        // no box; the grid and the caption must stay as they were.
        QCOMPARE(modaleOuverte([&] {
                     ouvert = w->Ouvrir_Fichier(QStringLiteral("/nulle/part/grille.zic2"));
                 }),
                 QString());
        QVERIFY(!ouvert);
        QCOMPARE(w->Document().Lignes[3].Accord, std::string("C"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
    }

    void reglagesStockeLeCanalChoisi() {
        quarnel::io::Magasin_Memoire* magasin = nullptr;
        // fenetre fills magasin with the in-memory settings store so that the test can read back
        // what the dialog saved.
        auto w = fenetre(&magasin);
        QVERIFY(w);
        // Without a MIDI port the warning comes first; the dialog follows either way.
        const auto avertissement = quandModal<Avertissement2>([](Avertissement2* boite) {
            QTest::mouseClick(boite->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                              Qt::LeftButton);
        });
        bool vu = false;
        const auto dialogue = quandModal<Options1>([&vu](Options1* d) {
            vu = true;
            d->findChild<QComboBox*>(QStringLiteral("Combo2"))
                ->setCurrentText(QStringLiteral("10"));
            QTest::mouseClick(boutonTexte(d, QStringLiteral("OK")), Qt::LeftButton);
        });
        action(w.get(), "M_Reglages")->trigger();
        arreter(avertissement);
        arreter(dialogue);
        QVERIFY(vu);
        // The box shows 10 but stores 9: the saved channel is one less than the number picked in
        // Combo2.
        QCOMPARE(magasin->Lire("Canal_MIDI", "Canal").value_or(""), std::string("9"));
        // Changing the settings must not mark the grid as modified.
        QCOMPARE(w->Document().DDirty(), false);
    }

    void exportCsv() {
        QTemporaryDir dossier;
        auto w = fenetre();
        QVERIFY(w);
        w->Document().Lignes[1].Tonalite = "C Maj";
        const QString csv = dossier.filePath(QStringLiteral("export.csv"));
        const auto veille = repondreDialogue(csv);
        action(w.get(), "M_ExportCSV")->trigger();
        arreter(veille);
        const QByteArray octets = Contenu(csv);
        QVERIFY(octets.startsWith("MESURES;TONALITES;ACCORDS;GAMMES;\r1.1.1;;;;\r;C Maj;;;\r"));
        // Every row ends with '\r', so 49 is the header row plus 48 grid rows.
        QCOMPARE(octets.count('\r'), 49);
    }
};

// QTEST_MAIN builds the application object and runs the slots. The .moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFichier)
#include "tst_frmNotePad_fichier.moc"
