// The modal sequence editor "Editeur de Séquences Modales -  F6".
#include "fenetre_helper.h"
#include "ui/ConstructModes.h"

#include "analysis/analyse.h"
#include "grid/edition.h"

#include "../grid/etat_grille.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace quarnel;
using namespace quarnel::ui;

class TestConstructModes : public QObject {
    Q_OBJECT
  private slots:
    void fenetre_a_l_ouverture();
    void clics_liste_et_supprimer();
    void ecrire_puis_annuler_dans_la_grille();
    void noms_entiers_pour_chaque_mode();
};

void TestConstructModes::fenetre_a_l_ouverture() {
    // The window is never shown, so these checks read only what construction fills in.
    ConstructModes f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Editeur de Séquences Modales -  F6"));
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("NomduMode"))->text(), QStringLiteral("C Ionien"));
    QCOMPARE(f.findChild<QComboBox*>(QStringLiteral("Combo"))->currentText(), QStringLiteral("c"));
    QCOMPARE(f.findChild<QComboBox*>(QStringLiteral("Combo4"))->count(), 12);
    QTableWidget* gamme = grille(&f, "GridGamme");
    QCOMPARE(texte(gamme, 0, 0), QStringLiteral("c"));
    // Column 7 of the scale row stays empty for the seven-note C Ionien.
    QCOMPARE(texte(gamme, 0, 7), QString());
    QCOMPARE(gamme->item(0, 0)->background().color(), QColor(0xC6, 0xE1, 0xDC));
    QTableWidget* sept = grille(&f, "GridAcc7");
    QCOMPARE(texte(sept, 0, 0), QStringLiteral("C 7M"));
    // Row 0 holds the seventh chord on each degree of C Ionien, from C 7M in column 0 to B m7b5 in
    // column 6.
    QCOMPARE(texte(sept, 0, 6), QStringLiteral("B m7b5"));
    QCOMPARE(sept->item(0, 0)->foreground().color(), QColor(0xFF, 0x00, 0x00));
    QTableWidget* liste = grille(&f, "Grid1");
    // Row 0 of the list is a header row written as cells, so the row number in column 0 equals the
    // row index, and row 24 reads "24".
    QCOMPARE(liste->rowCount(), 25);
    QCOMPARE(texte(liste, 0, 1), QStringLiteral("Accords"));
    QCOMPARE(texte(liste, 0, 2), QStringLiteral("Gammes"));
    QCOMPARE(texte(liste, 24, 0), QStringLiteral("24"));

    // "Par Tons" leaves the seventh row empty.
    auto* synthetiques = f.findChild<QComboBox*>(QStringLiteral("Combo4"));
    choisir(synthetiques, synthetiques->findText(QStringLiteral("Par Tons")));
    QCOMPARE(texte(sept, 0, 0), QString());
    // The triad row still fills, starting with the augmented C 5#.
    QCOMPARE(texte(grille(&f, "GridAcc3notes"), 0, 0), QStringLiteral("C 5#"));
}

void TestConstructModes::clics_liste_et_supprimer() {
    ConstructModes f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    choisir(f.findChild<QComboBox*>(QStringLiteral("Combo1")), 1); // Dorien
    QTableWidget* sept = grille(&f, "GridAcc7");
    QTableWidget* liste = grille(&f, "Grid1");
    for (int k = 0; k < 4; ++k)
        presser(sept, 0, k);
    // Clicks on columns 0 to 3 fill list rows 1 to 4 in turn, each with the mode's name in
    // "Gammes": row 2 gets column 1's D m7, and row 4 gets column 3's F 7.
    QCOMPARE(texte(liste, 2, 1), QStringLiteral("D m7"));
    QCOMPARE(texte(liste, 2, 2), QStringLiteral("C Dorien"));
    // A click in the list chooses the row the next chord fills.
    presser(liste, 1, 1);
    presser(grille(&f, "GridAcc3notes"), 0, 4);
    // The triad on column 4 of C Dorien, G m, goes into row 1, the row chosen by the list click.
    QCOMPARE(texte(liste, 1, 1), QStringLiteral("G m"));

    // "Supprimer" (Del) empties rows 2 and 3; row 4 stays where it is.
    liste->setCurrentCell(2, 1);
    // setCurrentCell alone selects one cell; the range extends the selection to rows 2-3 and
    // columns 1-2 before Delete.
    liste->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 2), true);
    QTest::keyClick(liste, Qt::Key_Delete);
    QCOMPARE(texte(liste, 2, 1), QString());
    QCOMPARE(texte(liste, 3, 2), QString());
    QCOMPARE(texte(liste, 4, 1), QStringLiteral("F 7"));
    // Row 4 keeps its number and chord: deleting empties the rows and does not move the ones below
    // up.
    QCOMPARE(texte(liste, 4, 0), QStringLiteral("4"));
}

void TestConstructModes::ecrire_puis_annuler_dans_la_grille() {
    auto g = std::make_unique<grid::Grille>();
    g->Lignes[0].Tonalite = "C Maj";
    g->Lignes[3].Accord = "E m";
    analysis::Analyser_Tout(*g);
    g->Choisir_Ligne_Courante(2);
    const grid::test::Etat_Grille avant(*g);

    quandModal<ConstructModes>([](ConstructModes* f) {
        choisir(f->findChild<QComboBox*>(QStringLiteral("Combo1")), 1); // Dorien
        presser(grille(f, "GridAcc7"), 0, 1);
        // Changing the tonic keeps the Dorien mode, so the triad on f# is written with "F#
        // Dorien".
        choisir(f->findChild<QComboBox*>(QStringLiteral("Combo")), 6); // f#
        presser(grille(f, "GridAcc3notes"), 0, 0);
        QTest::mouseClick(boutonTexte(f, QStringLiteral("Ecrire")), Qt::LeftButton);
    });
    analysis::Analyseur suite;
    const editors::Resultat_Ecriture r = ConstructModes::Entrer_Sequence_Modale(nullptr, *g, suite);
    QVERIFY(r.Ecrit);
    QCOMPARE(QString::fromStdString(g->Lignes[2].Accord), QStringLiteral("D m7"));
    QCOMPARE(QString::fromStdString(g->Lignes[2].Gamme), QStringLiteral("C Dorien"));
    QCOMPARE(QString::fromStdString(g->Lignes[3].Accord), QStringLiteral("F# m"));
    QCOMPARE(QString::fromStdString(g->Lignes[3].Gamme), QStringLiteral("F# Dorien"));

    grid::Annuler(*g, suite);
    // A single undo restores both written lines, their chords and their scales.
    QCOMPARE(QString::fromStdString(grid::test::Etat_Grille(*g).Difference(avant)), QString());

    // "Annuler" in the editor writes nothing.
    quandModal<ConstructModes>([](ConstructModes* f) {
        presser(grille(f, "GridAcc7"), 0, 1);
        QTest::mouseClick(boutonTexte(f, QStringLiteral("Annuler")), Qt::LeftButton);
    });
    QVERIFY(!ConstructModes::Entrer_Sequence_Modale(nullptr, *g, suite).Ecrit);
}

// Whatever the tonic and the mode, every chord shows whole in its cell and the mode's name whole
// in the list's "Gammes" column (the window is sized from the font, not from fixed widths).
void TestConstructModes::noms_entiers_pour_chaque_mode() {
    ConstructModes f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTableWidget* liste = grille(&f, "Grid1");
    auto* toniques = f.findChild<QComboBox*>(QStringLiteral("Combo"));
    // The modes come from four combos, Combo1 to Combo4, and every mode of each is tried with
    // every tonic.
    for (int groupe = 1; groupe <= 4; ++groupe) {
        auto* modes = f.findChild<QComboBox*>(QStringLiteral("Combo%1").arg(groupe));
        for (int m = 0; m < modes->count(); ++m)
            for (int t = 0; t < toniques->count(); ++t) {
                // The tonic is chosen before the mode, so the label and chord rows read next
                // reflect both choices.
                choisir(toniques, t);
                choisir(modes, m);
                const QString nom = f.findChild<QLabel*>(QStringLiteral("NomduMode"))->text();
                QVERIFY2(entier(liste, 2, nom), qPrintable(nom));
                // All eight columns of the four chord rows are checked. An empty cell passes
                // whenever the column is at least twice the margin wide.
                for (const char* rang : {"GridAcc3notes", "GridAcc7", "GridAcc9", "GridAcc11"})
                    for (int d = 0; d < 8; ++d) {
                        const QString accord = texte(grille(&f, rang), 0, d);
                        QVERIFY2(entier(grille(&f, rang), d, accord),
                                 qPrintable(nom + QStringLiteral(" : ") + accord));
                        // Every chord is also checked against the list's column 1, where a click
                        // on it would write it.
                        QVERIFY2(entier(liste, 1, accord), qPrintable(accord));
                    }
            }
    }
}

QTEST_MAIN(TestConstructModes)
#include "tst_ConstructModes.moc"
