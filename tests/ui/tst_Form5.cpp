// The key search window: ticking notes, the list of keys, the choice and "Ecrire" with the
// grid's write-back and its undo.
#include "fenetre_helper.h"
#include "ui/Form5.h"

#include "analysis/analyse.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// All four search families are enabled.
constexpr search::Familles_Recherche Toutes = {true, true, true, true};

} // namespace

class TestForm5 : public QObject {
    Q_OBJECT
  private slots:
    void fenetre_et_liste();
    void huitieme_note_sans_effet();
    void ecrire_dans_la_grille_puis_annuler();
};

void TestForm5::fenetre_et_liste() {
    // Only the first family is enabled, so keys of the other families are listed without a name.
    Form5 f({true, false, false, false});
    f.show();
    QCOMPARE(f.objectName(), QStringLiteral("Form5"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Recherche de Tonalités"));
    QCOMPARE(texte(grille(&f, "Grid2"), 0, 1), QStringLiteral("Tonalité(s)"));
    // Ticking pitch classes 0, 4 and 7 lists the keys that contain all three, with C Maj in row 1.
    // Column 2 holds each key's notes, each one padded to a four-character field.
    cocher(&f, {0, 4, 7});
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 1), QStringLiteral("C Maj"));
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 2), QStringLiteral("   c   d   e   f   g   a   b"));
    QCOMPARE(texte(grille(&f, "Grid2"), 3, 1), QStringLiteral("G Maj"));
    // A key of a family left out shows its notes, without its name.
    QCOMPARE(texte(grille(&f, "Grid2"), 4, 1), QString());
    QCOMPARE(texte(grille(&f, "Grid2"), 4, 2), QStringLiteral("   e   f#   g   a   b   c   d#"));
    // The first listed key is chosen as soon as the list fills.
    QCOMPARE(label4(&f), QStringLiteral("C Maj"));
    // Pressing a row without a name leaves the choice on C Maj. Pressing row 2 picks F Maj.
    presser(grille(&f, "Grid2"), 4, 2);
    QCOMPARE(label4(&f), QStringLiteral("C Maj"));
    presser(grille(&f, "Grid2"), 2, 2);
    QCOMPARE(label4(&f), QStringLiteral("F Maj"));
}

void TestForm5::huitieme_note_sans_effet() {
    Form5 f(Toutes);
    f.show();
    // Seven ticks is the limit. Here they are the notes of C major, so C Maj is the only key
    // listed.
    cocher(&f, {0, 2, 4, 5, 7, 9, 11});
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 1), QStringLiteral("C Maj"));
    // An eighth tick is refused: the count stays at 7, column 1 stays undecorated, and row 2 stays
    // empty.
    cocher(&f, {1});
    QCOMPARE(f.Etat().Nb_Notes(), 7);
    QVERIFY(!grille(&f, "Grid1")->item(1, 1)->data(Qt::DecorationRole).isValid());
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 1), QStringLiteral("C Maj"));
    QCOMPARE(texte(grille(&f, "Grid2"), 2, 1), QString());
}

void TestForm5::ecrire_dans_la_grille_puis_annuler() {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[2].Tonalite = "C Maj";
    g.Lignes[2].Accord = "A m7";
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(2);
    quandModal<Form5>([](Form5* f) {
        cocher(f, {0, 4, 7, 9});
        // With c, e, g and a ticked, row 3 of the list is G Maj.
        presser(grille(f, "Grid2"), 3, 1);
        QCOMPARE(label4(f), QStringLiteral("G Maj"));
        QTest::mouseClick(boutonTexte(f, "Ecrire"), Qt::LeftButton);
    });
    QVERIFY(Ouvrir_Form5(nullptr, g, Toutes, suite).Accepte);
    QCOMPARE(QString::fromStdString(g.Lignes[2].Tonalite), QStringLiteral("G Maj"));
    // After the write, the reanalysis reads A m7 as degree II of G Maj.
    QCOMPARE(QString::fromUtf8(g.Analyse.Lignes[2].Degre), QStringLiteral("II"));
    // One undo step restores C Maj. The second opening, closed with "Annuler", must not change the
    // key.
    QVERIFY(grid::Restaurer_Annulation(g).Effectuee);
    QCOMPARE(QString::fromStdString(g.Lignes[2].Tonalite), QStringLiteral("C Maj"));

    quandModal<Form5>([](Form5* f) {
        cocher(f, {0, 4, 7});
        QTest::mouseClick(boutonTexte(f, "Annuler"), Qt::LeftButton);
    });
    QVERIFY(!Ouvrir_Form5(nullptr, g, Toutes, suite).Accepte);
    QCOMPARE(QString::fromStdString(g.Lignes[2].Tonalite), QStringLiteral("C Maj"));
}

QTEST_MAIN(TestForm5)
#include "tst_Form5.moc"
