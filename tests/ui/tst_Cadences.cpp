// The tonal sequence editor "Editeur de Séquences Tonales - F5".
#include "fenetre_helper.h"
#include "ui/Cadences.h"

#include "analysis/analyse.h"
#include "grid/edition.h"

#include "../grid/etat_grille.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Gathers the texts of column 1 ("Accords") in rows 0 to n-1 so that one QCOMPARE checks the
// listed chords in order; each of those rows must already hold an item.
QStringList accords(QTableWidget* liste, int n) {
    QStringList a;
    for (int i = 0; i < n; ++i)
        a << liste->item(i, 1)->text();
    return a;
}

} // namespace

// Qt Test runs each private slot as a separate test function, in the order they are declared.
class TestCadences : public QObject {
    Q_OBJECT
  private slots:
    void fenetre_a_l_ouverture();
    void choix_cle_et_numero_de_depart();
    void ecrire_puis_annuler_dans_la_grille();
    void annuler_n_ecrit_rien();
};

void TestCadences::fenetre_a_l_ouverture() {
    // The context spells the tonic F#, yet the key combo is expected to show Gb, its flat spelling
    // among the 12 keys, where entry 1 is Db.
    editors::Contexte_Sequence c;
    c.Tonique_Majeure = "F#";
    c.Famille_Courante = "Maj";
    Cadences f(c);
    // presser clicks at a cell's on-screen centre, so the window has to be shown and exposed
    // before any click.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Editeur de Séquences Tonales - F5"));
    QCOMPARE(f.objectName(), QStringLiteral("Cadences"));
    auto* onglets = f.findChild<QTabWidget*>();
    QCOMPARE(onglets->tabText(0), QStringLiteral("Pop/Rock"));
    QCOMPARE(onglets->tabText(1), QStringLiteral("Blues"));
    QCOMPARE(onglets->currentIndex(), 0);
    auto* combo = f.findChild<QComboBox*>(QStringLiteral("Combo1"));
    QCOMPARE(combo->count(), 12);
    QCOMPARE(combo->itemText(1), QStringLiteral("Db"));
    QCOMPARE(combo->currentText(), QStringLiteral("Gb"));

    // The first tab's grid has 25 rows, with a sequence name in column 0 and its degrees in the
    // columns after it.
    QTableWidget* pop = grille(&f, "MSFlexGrid1_0");
    QCOMPARE(pop->rowCount(), 25);
    QCOMPARE(pop->item(1, 0)->text(), QStringLiteral("Deux_Cinq_Un"));
    QCOMPARE(pop->item(2, 2)->text(), QStringLiteral("IIb 7"));
    QCOMPARE(pop->item(2, 2)->foreground().color(), QColor(0x00, 0x00, 0xFF));
    QCOMPARE(pop->item(12, 3)->background().color(), QColor(0xFF, 0xFF, 0x80));
    QCOMPARE(grille(&f, "MSFlexGrid1_1")->item(0, 0)->background().color(),
             QColor(0xC0, 0xC0, 0xFF));

    // The list's 128 rows are numbered in column 0 from " 1", with a leading space, and start with
    // no chords.
    QTableWidget* liste = grille(&f, "MSFlexGrid2");
    QCOMPARE(liste->horizontalHeaderItem(0)->text(), QStringLiteral("N°"));
    QCOMPARE(liste->horizontalHeaderItem(1)->text(), QStringLiteral("Accords"));
    QCOMPARE(liste->rowCount(), 128);
    QCOMPARE(liste->item(0, 0)->text(), QStringLiteral(" 1"));
    QCOMPARE(liste->item(0, 1)->text(), QString());

    // A click on a name lists the whole line in the key shown.
    presser(pop, 2, 0);
    // Four rows are read so that the empty fourth shows the list stops after the line's three
    // chords: in Gb they are Ab m, G 7 and Gb, and the middle one matches the "IIb 7" in column 2.
    QCOMPARE(accords(liste, 4), (QStringList{"Ab m", "G 7", "Gb", ""}));
    QCOMPARE(liste->item(0, 1)->foreground().color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(liste->item(0, 1)->background().color(), QColor(0xCA, 0xCA, 0xAE));
}

void TestCadences::choix_cle_et_numero_de_depart() {
    Cadences f(editors::Contexte_Sequence{});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTableWidget* pop = grille(&f, "MSFlexGrid1_0");
    QTableWidget* liste = grille(&f, "MSFlexGrid2");
    // A run of cells: bars 2 and 3 of "Anatole".
    pop->setCurrentCell(10, 2);
    // The range adds column 3 to the cell made current above, so the list holds both selected
    // chords and then an empty row.
    pop->setRangeSelected(QTableWidgetSelectionRange(10, 2, 10, 3), true);
    QCOMPARE(accords(liste, 3), (QStringList{"A m", "D m", ""}));
    // Entry 2 lists the same cells a whole tone higher: A m becomes B m and D m becomes E m.
    f.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(2);
    QCOMPARE(accords(liste, 3), (QStringList{"B m", "E m", ""}));

    // The start number, typed over the first measure number.
    presser(liste, 0, 0);
    // Pressing the number cell opens an item editor, a QLineEdit child of the table, which has to
    // exist before any typing.
    auto* edition = liste->findChild<QLineEdit*>();
    QVERIFY(edition != nullptr);
    edition->setText(QStringLiteral("9"));
    QTest::keyClick(edition, Qt::Key_Return);
    // The editor commits after the key press, from the event loop.
    QTRY_COMPARE(liste->item(0, 0)->text(), QStringLiteral(" 9"));
    // Only row 0 was typed, yet row 1 reads " 10": every following number counts on from the start
    // number.
    QCOMPARE(liste->item(1, 0)->text(), QStringLiteral(" 10"));
    QCOMPARE(f.Etat().Numero_Depart(), 9);
}

void TestCadences::ecrire_puis_annuler_dans_la_grille() {
    auto g = std::make_unique<grid::Grille>();
    g->Lignes[0].Tonalite = "C Maj";
    g->Lignes[5].Accord = "A m";
    g->Table_Positions[1][4] = "5.1.1";
    analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(4);
    const grid::test::Etat_Grille avant(*g);

    // The watcher is armed first because Entrer_Sequence_Tonale opens the window modally and
    // returns only once it closes; the action runs inside that window's event loop.
    quandModal<Cadences>([](Cadences* f) {
        f->findChild<QTabWidget*>()->setCurrentIndex(1);
        presser(grille(f, "MSFlexGrid1_1"), 1, 0); // "Blues Basique"
        QTest::mouseClick(boutonTexte(f, QStringLiteral("Ecrire")), Qt::LeftButton);
    });
    analysis::Analyseur suite;
    const editors::Resultat_Ecriture r = Cadences::Entrer_Sequence_Tonale(nullptr, *g, suite);
    QVERIFY(r.Ecrit);
    QCOMPARE(r.Lignes, (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(QString::fromStdString(g->Lignes[4].Accord), QStringLiteral("C 7"));
    QCOMPARE(QString::fromStdString(g->Lignes[10].Accord), QStringLiteral("G 7"));

    grid::Annuler(*g, suite);
    QCOMPARE(QString::fromStdString(grid::test::Etat_Grille(*g).Difference(avant)), QString());
}

void TestCadences::annuler_n_ecrit_rien() {
    grid::Grille g;
    g.Choisir_Ligne_Courante(2);
    quandModal<Cadences>([](Cadences* f) {
        presser(grille(f, "MSFlexGrid1_0"), 1, 0);
        QTest::mouseClick(boutonTexte(f, QStringLiteral("Annuler")), Qt::LeftButton);
    });
    analysis::Analyseur suite;
    QVERIFY(!Cadences::Entrer_Sequence_Tonale(nullptr, g, suite).Ecrit);
    QVERIFY(!g.DDirty());
    QVERIFY(g.Lignes[2].Accord.empty());
}

QTEST_MAIN(TestCadences)
#include "tst_Cadences.moc"
