// The "Armure conseillée" window.
#include "modal_helper.h"
#include "ui/frmArmure.h"

#include "analysis/armure.h"
#include "grid/document.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

// One data-driven test checks the window's contents and one checks that it closes.
class TestFrmArmure : public QObject {
    Q_OBJECT
  private slots:
    void legendes_et_valeurs_data();
    void legendes_et_valeurs();
    void ok_ferme();
};

void TestFrmArmure::legendes_et_valeurs_data() {
    QTest::addColumn<QStringList>("tonalites"); // the keys of the grid's lines
    QTest::addColumn<QString>("tonalite");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("armure");
    QTest::newRow("mi majeur") << QStringList{"E Maj"} << "E Majeur"
                               << "C# Mineur"
                               << "4 dièses : f#,c#,g#,d#";
    // Two lines in G minor outvote one in C major: G minor shares B flat major's signature.
    QTest::newRow("sol mineur") << QStringList{"G MinH", "C Maj", "G MinM"} << "Bb Majeur"
                                << "G Mineur"
                                << "2 bémols : bb,eb";
    QTest::newRow("sept dièses") << QStringList{"C# Maj"} << "C# Majeur"
                                 << "A# Mineur"
                                 << "7 dièses :  f#,c#,g#,d#,a#,e#,b#";
    QTest::newRow("grille sans tonalité") << QStringList{} << ""
                                          << ""
                                          << "";
}

// The advice the grid's keys give, as the window shows it.
void TestFrmArmure::legendes_et_valeurs() {
    QFETCH(QStringList, tonalites);
    QFETCH(QString, tonalite);
    QFETCH(QString, relative);
    QFETCH(QString, armure);
    grid::Grille g;
    // Only Tonalite is set, and the advice comes from Calcul_Armure on the grid, so these rows
    // check the computation and the window together.
    for (int l = 0; l < tonalites.size(); ++l)
        g.Lignes[static_cast<std::size_t>(l)].Tonalite = tonalites[l].toStdString();
    frmArmure f(analysis::Calcul_Armure(g));
    QCOMPARE(f.windowTitle(), QStringLiteral("Armure conseillée"));
    auto* cadre = f.findChild<QGroupBox*>();
    QVERIFY(cadre != nullptr);
    QCOMPARE(cadre->title(), QStringLiteral("Armure"));
    const QString legendes[3] = {"Tonalité", "Relative Mineure", "Armure de Clef"};
    const char* noms[3] = {"Armure_Tonalite", "Armure_Relative", "Armure_Texte"};
    const QString attendus[3] = {tonalite, relative, armure};
    // For each of the three rows, the legend is found as Label1_0 to Label1_2 and the value by its
    // own name. Each value fills its background, so the palette's dark red Window colour shows
    // behind white text.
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
    // The window is opened with three ready texts instead of a grid. Pressing "OK" must close it,
    // and the helper is expected to give an empty string.
    QCOMPARE(fermeSurBouton<frmArmure>(
                 [] {
                     frmArmure::Afficher(nullptr, {"C Majeur", "A Mineur", ""});
                 },
                 "OK"),
             QString());
}

QTEST_MAIN(TestFrmArmure)
#include "tst_frmArmure.moc"
