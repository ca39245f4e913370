// A grid named on the command line, as a desktop passes it (Exec=quarnel %f): one argument, the
// path's bytes untouched, blanks, accents and quotes included.
#include "fenetre_helper.h"
#include "ui/frmNotePad.h"
#include "ui/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel::ui;

class TestDemarrageFichier : public QObject {
    Q_OBJECT
  private slots:
    void chemin_du_bureau_data() {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("nom");
        QTest::newRow("blancs") << "mes grilles" << "ma grille.zic2";
        QTest::newRow("accents") << "Répertoire" << "Grille à l'été.zic2";
        QTest::newRow("blancs doubles et guillemet")
            << "deux  blancs" << "l\"accord  de sol.zic2";
        QTest::newRow("hors latin") << "ноты" << "音楽 ♯.zic2";
    }

    void chemin_du_bureau() {
        QFETCH(QString, dossier);
        QFETCH(QString, nom);
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        QVERIFY(QDir(racine.path()).mkpath(dossier));
        const QString chemin = racine.filePath(dossier + QLatin1Char('/') + nom);
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_SOURCE_DIR "/examples/exemple.zic2"), chemin));

        // What the program receives: the file name's bytes in argv, decoded as Qt decodes them.
        const QStringList arguments{QStringLiteral("quarnel"),
                                    QString::fromLocal8Bit(QFile::encodeName(chemin))};
        auto w = fenetre(nullptr, {}, Fichier_Ligne_Commande(arguments));
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), chemin, 5000);
        QCOMPARE(w->Document().Lignes[0].Accord, std::string("D m7"));
        QCOMPARE(w->Document().DDirty(), false);
    }
};

QTEST_MAIN(TestDemarrageFichier)
#include "tst_demarrage_fichier.moc"
