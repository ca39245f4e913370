// The "Tonalités Adjacentes" window.
#include "fenetre_helper.h"
#include "ui/frmTonalites_Adjacentes.h"

#include <QListWidget>
#include <QTest>

using namespace quarnel::ui;

class TestTonalitesAdjacentes : public QObject {
    Q_OBJECT
  private slots:
    void liste_des_cinq_propositions_data();
    void liste_des_cinq_propositions();
    void reponses_data();
    void reponses();
};

// Each row gives a tonic, a family, a key-signature sign and the five expected proposals in list
// order; the flat row checks that "b" yields flat spellings such as "Bb Maj".
void TestTonalitesAdjacentes::liste_des_cinq_propositions_data() {
    QTest::addColumn<QString>("tonique");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("C Maj") << "C"
                           << "Maj"
                           << "#" << QStringList{"A MinH", "F Maj", "D MinH", "G Maj", "E MinH"};
    QTest::newRow("A MinH") << "A"
                            << "MinH"
                            << "#" << QStringList{"C Maj", "D MinH", "F Maj", "E MinH", "G Maj"};
    QTest::newRow("G Maj") << "G"
                           << "Maj"
                           << "#" << QStringList{"E MinH", "C Maj", "A MinH", "D Maj", "B MinH"};
    QTest::newRow("en bémols") << "F"
                               << "Maj"
                               << "b"
                               << QStringList{"D MinH", "Bb Maj", "G MinH", "C Maj", "A MinH"};
}

void TestTonalitesAdjacentes::liste_des_cinq_propositions() {
    QFETCH(QString, tonique);
    QFETCH(QString, famille);
    QFETCH(QString, clef);
    QFETCH(QStringList, attendus);
    // Built directly rather than through Choisir, so the list can be inspected without a modal
    // loop.
    frmTonalites_Adjacentes f(tonique.toStdString(), famille.toStdString(), clef.toStdString());
    QCOMPARE(f.windowTitle(), QStringLiteral("Tonalités Adjacentes"));
    auto* liste = f.findChild<QListWidget*>(QStringLiteral("List1"));
    QVERIFY(liste != nullptr);
    QCOMPARE(textes(liste), attendus);
    // The first proposal is preselected, so Ecrire with no other choice returns it.
    QCOMPARE(liste->currentRow(), 0);
    QVERIFY(boutonTexte(&f, "Ecrire") && boutonTexte(&f, "Annuler"));
}

// Each row gives the list row to select, how to answer, and the text Choisir must return; both
// refusals return an empty string.
void TestTonalitesAdjacentes::reponses_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("choix");
    QTest::newRow("Ecrire le premier") << 0 << "Ecrire"
                                       << "E MinH";
    QTest::newRow("Ecrire un autre") << 3 << "Ecrire"
                                     << "D Maj";
    QTest::newRow("double clic") << 1 << "double"
                                 << "C Maj";
    QTest::newRow("Annuler") << 3 << "Annuler"
                             << "";
    QTest::newRow("Echap") << 3 << "Echap"
                           << "";
}

void TestTonalitesAdjacentes::reponses() {
    QFETCH(int, ligne);
    QFETCH(QString, action);
    QFETCH(QString, choix);
    // The handler is registered before Choisir, which shows the window modally and returns only
    // once it is answered.
    quandModal<frmTonalites_Adjacentes>([ligne, action](frmTonalites_Adjacentes* f) {
        auto* liste = f->findChild<QListWidget*>(QStringLiteral("List1"));
        // For G Maj the list reads E MinH, C Maj, A MinH, D Maj, B MinH, so row 3 gives "D Maj"
        // and row 1 gives "C Maj".
        liste->setCurrentRow(ligne);
        if (action == QLatin1String("double")) {
            const QRect r = liste->visualItemRect(liste->item(ligne));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
            // The plain click lands on the item first, then the double click on the same point is
            // expected to accept it.
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
            // Never leave the test waiting on a window the click missed.
            if (f->isVisible()) f->reject();
        } else if (action == QLatin1String("Echap")) {
            QTest::keyClick(f, Qt::Key_Escape);
        } else {
            QTest::mouseClick(boutonTexte(f, action), Qt::LeftButton);
        }
    });
    const std::string reponse = frmTonalites_Adjacentes::Choisir(nullptr, "G", "Maj");
    QCOMPARE(QString::fromStdString(reponse), choix);
}

QTEST_MAIN(TestTonalitesAdjacentes)
#include "tst_frmTonalites_Adjacentes.moc"
