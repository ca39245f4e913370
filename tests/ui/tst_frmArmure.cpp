// The "Armure conseillée" window.
#include "modal_helper.h"
#include "ui/frmArmure.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

class TestFrmArmure : public QObject {
    Q_OBJECT
  private slots:
    void legendes_et_valeurs_data();
    void legendes_et_valeurs();
    void ok_ferme();
};

void TestFrmArmure::legendes_et_valeurs_data() {
    QTest::addColumn<QString>("tonalite");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("armure");
    QTest::newRow("un bémol") << "F Majeur"
                              << "D Mineur"
                              << "1 bémol : bb";
    QTest::newRow("sept dièses") << "C# Majeur"
                                 << "A# Mineur"
                                 << "7 dièses :  f#,c#,g#,d#,a#,e#,b#";
    QTest::newRow("grille sans tonalité") << ""
                                          << ""
                                          << "";
}

void TestFrmArmure::legendes_et_valeurs() {
    QFETCH(QString, tonalite);
    QFETCH(QString, relative);
    QFETCH(QString, armure);
    const analysis::Armure_Conseillee conseil{tonalite.toStdString(), relative.toStdString(),
                                              armure.toStdString()};
    frmArmure f(conseil);
    QCOMPARE(f.windowTitle(), QStringLiteral("Armure conseillée"));
    auto* cadre = f.findChild<QGroupBox*>();
    QVERIFY(cadre != nullptr);
    QCOMPARE(cadre->title(), QStringLiteral("Armure"));
    const QString legendes[3] = {"Tonalité", "Relative Mineure", "Armure de Clef"};
    const char* noms[3] = {"Armure_Tonalite", "Armure_Relative", "Armure_Texte"};
    const QString attendus[3] = {tonalite, relative, armure};
    for (int i = 0; i < 3; ++i) {
        auto* legende = f.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        QVERIFY(legende != nullptr);
        QCOMPARE(legende->text(), legendes[i]);
        auto* valeur = f.findChild<QLabel*>(QString::fromLatin1(noms[i]));
        QVERIFY(valeur != nullptr);
        QCOMPARE(valeur->text(), attendus[i]);
        QVERIFY(valeur->autoFillBackground());
        QCOMPARE(valeur->palette().color(QPalette::Window), QColor(0x80, 0x00, 0x00));
        QCOMPARE(valeur->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
    }
}

void TestFrmArmure::ok_ferme() {
    bool vu = false;
    quandModal<frmArmure>([&](frmArmure* f) {
        vu = true;
        QTest::mouseClick(boutonTexte(f, "OK"), Qt::LeftButton);
    });
    QElapsedTimer chrono;
    chrono.start();
    frmArmure::Afficher(nullptr, {"C Majeur", "A Mineur", ""});
    QVERIFY(vu);
    QVERIFY(chrono.elapsed() < 4000);
}

QTEST_MAIN(TestFrmArmure)
#include "tst_frmArmure.moc"
