// What the main window must keep or drop across a new grid and an opened file, the save prompt
// before "Ouvrir", and the editing keys that belong to the input field while it holds text.
#include "fenetre_helper.h"
#include "ui/frmNotePad.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/analyse.h"
#include "grid/input.h"
#include "io/grid_file.h"
#include "io/settings.h"

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Writes a grid file with these keys and chords in `dossier`; "" when it could not.
QString ecrireFichier(const QTemporaryDir& dossier, const char* nom,
                      std::initializer_list<Ligne_Donnee> lignes,
                      grid::Filtre_Voix filtre = {true, true, true, true}) {
    const QString chemin = dossier.filePath(QLatin1String(nom));
    return ecrireGrille(chemin, lignes, filtre) ? chemin : QString();
}

QStringList emprunts(frmNotePad* w, int ligne) {
    QStringList t;
    for (int c = 0; c < 12; ++c)
        t << texte(grille(w, "Grid6"), ligne, c);
    return t;
}

// "Nouvelle Grille de Composition" on an unmodified grid, metre 4/4.
void nouvelleGrille(frmNotePad* w) {
    const auto veille = quandModal<QInputDialog>([](QInputDialog* d) { d->accept(); });
    action(w, "M_Nouveau")->trigger();
    arreter(veille);
}

// The borrowings of A m7 in C major take the first three columns in pitch order.
const QStringList Emprunts_Am7 = {"d#", "f#", "a#", "", "", "", "", "", "", "", "", ""};

} // namespace

class TestEtatFenetre : public QObject {
    Q_OBJECT
  private slots:
    void nouvelleGrilleGardeEtatFenetre_data() {
        QTest::addColumn<bool>("parFichier");
        QTest::newRow("nouvelle grille") << false;
        QTest::newRow("fichier ouvert") << true;
    }

    // The borrowed notes keep the columns they got while the window lives, and the degree-chord
    // panel its size and cycle, whatever grid comes next.
    void nouvelleGrilleGardeEtatFenetre() {
        QFETCH(bool, parFichier);
        QTemporaryDir dossier;
        const QString premier = ecrireFichier(dossier, "a.zic2", {{0, "C Maj", "A m7"}});
        const QString second = ecrireFichier(dossier, "b.zic2", {{3, "C Maj", "F 7M"}});
        QVERIFY(!premier.isEmpty() && !second.isEmpty());
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(w->Ouvrir_Fichier(premier));
        QCOMPARE(emprunts(w.get(), 0), Emprunts_Am7);
        auto* combo2 = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
        auto* combo3 = w->findChild<QComboBox*>(QStringLiteral("Combo3"));
        combo2->setCurrentText(QStringLiteral("3 notes+7e"));
        combo3->setCurrentText(QStringLiteral("Cycle des Quartes"));
        w->Document().Marquer_Enregistre();

        if (parFichier) {
            QVERIFY(w->Ouvrir_Fichier(second));
        } else {
            nouvelleGrille(w.get());
            QCOMPARE(w->Document().Lignes[3].Accord, std::string());
            presser(grille(w.get(), "Grid2"), 3, 0);
            QCOMPARE(taper(w.get(), QStringLiteral("C Maj")), QString());
            presser(grille(w.get(), "Grid3"), 3, 0);
            QCOMPARE(taper(w.get(), QStringLiteral("F 7M")), QString());
        }
        // F 7M in C major borrows g# and a#, which a fresh window would show in the first two
        // columns: a# keeps the column A m7 gave it and g# takes the next free one.
        QCOMPARE(emprunts(w.get(), 3),
                 (QStringList{"", "", "a#", "g#", "", "", "", "", "", "", "", ""}));
        QCOMPARE(combo2->currentText(), QStringLiteral("3 notes+7e"));
        QCOMPARE(combo3->currentText(), QStringLiteral("Cycle des Quartes"));
        QCOMPARE(w->Document().Analyse.Taille_Accords, std::string("3 notes+7e"));
        QCOMPARE(w->Document().Analyse.Cycle_Accords, std::string("Cycle des Quartes"));
        // The panel of the new grid follows them: the seventh chords of C major in fourths.
        QStringList numeraux, accords;
        for (int c = 0; c < 7; ++c) {
            numeraux << texte(grille(w.get(), "Grid16"), 0, c);
            accords << texte(grille(w.get(), "Grid14"), 3, c);
        }
        QCOMPARE(numeraux, (QStringList{"IV", "VII", "III", "VI", "II", "V", "I"}));
        QCOMPARE(accords, (QStringList{"F 7M", "B m7b5", "E m7", "A m7", "D m7", "G 7", "C 7M"}));
    }

    // "Ouvrir" on a modified grid asks first; "Annuler" opens nothing and keeps the grid.
    void ouvrirDemandeDEnregistrer() {
        auto w = fenetre();
        QVERIFY(w);
        w->Document().Lignes[2].Accord = "G 7";
        w->Document().Marquer_Modifie();
        bool question = false;
        bool dialogue = false;
        const auto veille = quandModal<QMessageBox>([&question](QMessageBox* boite) {
            question = boite->objectName() == QStringLiteral("VerifDirty");
            boite->button(QMessageBox::Cancel)->click();
        });
        const auto veilleDialogue = quandModal<QFileDialog>(
            [&dialogue](QFileDialog* d) {
                dialogue = true;
                d->reject();
            },
            1500);
        action(w.get(), "M_OuvrirFichierTexte")->trigger();
        arreter(veille);
        arreter(veilleDialogue);
        QVERIFY(question);
        QVERIFY(!dialogue);
        QCOMPARE(w->Document().Lignes[2].Accord, std::string("G 7"));
        QVERIFY(w->Document().DDirty());
    }

    // Every voice sounds again in an opened file, whatever the file or the grid before held.
    void ouvrirRemetLeFiltreDesVoix() {
        QTemporaryDir dossier;
        const QString chemin = ecrireFichier(dossier, "filtre.zic2", {{0, "C Maj", "C 7M"}},
                                             {false, true, false, true});
        QVERIFY(!chemin.isEmpty());
        {
            const auto relu = io::Lire_Fichier_Grille(chemin.toStdString());
            QVERIFY(relu.grille.has_value());
            QCOMPARE(relu.grille->Lignes[0].Filtre_Voiceur,
                     (grid::Filtre_Voix{false, true, false, true}));
        }
        auto w = fenetre();
        QVERIFY(w);
        w->Document().Lignes[1].Filtre_Voiceur = {true, false, true, false};
        QVERIFY(w->Ouvrir_Fichier(chemin));
        for (int l = 0; l < w->Document().Nombre_Lignes; ++l)
            QCOMPARE(w->Document().Lignes[static_cast<std::size_t>(l)].Filtre_Voiceur,
                     (grid::Filtre_Voix{true, true, true, true}));
    }

    void touchesDuChampDeSaisie_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<QString>("champApres");
        // "G 7" typed over "D m7", the cursor after "G".
        QTest::newRow("Suppr") << int(Qt::Key_Delete) << int(Qt::NoModifier)
                               << QStringLiteral("G7");
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << QString();
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier)
                                << QStringLiteral("GA m 7");
    }

    // While the field holds text, Delete, Ctrl+Z and Ctrl+V edit that text, not the grid.
    void touchesDuChampDeSaisie() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(QString, champApres);
        QTemporaryDir dossier;
        const QString chemin = ecrireFichier(dossier, "g.zic2", {{1, "C Maj", "D m7"}});
        auto w = fenetre();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w->Ouvrir_Fichier(chemin));
        // An undoable change first, so that Ctrl+Z reaching the grid would show.
        presser(grille(w.get(), "Grid3"), 2, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("E m7")), QString());
        QVERIFY(action(w.get(), "M_Annuler")->isEnabled());
        presser(grille(w.get(), "Grid3"), 1, 0);
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QVERIFY(champ->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("A m"));

        QTest::keyClicks(champ, QStringLiteral("G 7"));
        champ->setCursorPosition(1);
        QTest::keyClick(champ, static_cast<Qt::Key>(touche),
                        static_cast<Qt::KeyboardModifiers>(modificateurs));

        QCOMPARE(champ->text(), champApres);
        QCOMPARE(w->Document().Lignes[1].Accord, std::string("D m7"));
        QCOMPARE(w->Document().Lignes[2].Accord, std::string("E m7"));
        QCOMPARE(texte(grille(w.get(), "Grid3"), 1), QStringLiteral("D m7"));
        w->hide();
    }
};

QTEST_MAIN(TestEtatFenetre)
#include "tst_frmNotePad_etat.moc"
