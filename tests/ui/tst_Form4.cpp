// The chord search window: ticking notes on the row, the result list, the choice and "Ecrire"
// with the grid's write-back and its undo.
#include "fenetre_helper.h"
#include "ui/Form4.h"

#include "analysis/analyse.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Only the first two of the four search families are enabled.
constexpr search::Familles_Recherche Maj_MinH = {true, true, false, false};

// Builds search parameters with the given current key (empty by default) and the two families
// above. Every other field keeps its default.
search::Parametres_Recherche_Accord Parametres(const char* tonalite = "") {
    search::Parametres_Recherche_Accord p;
    p.Tonalite_Courante = tonalite;
    p.Familles = Maj_MinH;
    return p;
}

// A ticked note in row 1 of Grid1 carries a decoration on its item. A decoration that is not valid
// means the note is not ticked.
bool coche(QWidget* f, int colonne) {
    return grille(f, "Grid1")->item(1, colonne)->data(Qt::DecorationRole).isValid();
}

} // namespace

class TestForm4 : public QObject {
    Q_OBJECT
  private slots:
    void fenetre();
    void cinquieme_note_sans_effet();
    void decocher_jusqu_a_deux_notes();
    void colonne1_apres_colonne2();
    void ecrire_dans_la_grille_puis_annuler();
    void annuler_n_ecrit_rien();
};

void TestForm4::fenetre() {
    search::Parametres_Recherche_Accord p = Parametres();
    // With the search key set to "b", column 1 of Grid1's row 0 reads "db".
    p.Clef_Recherche = "b";
    Form4 f(p);
    QCOMPARE(f.objectName(), QStringLiteral("Form4"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Rechercher un Accord par ses notes "));
    QVERIFY(f.isModal());
    QCOMPARE(texte(grille(&f, "Grid1"), 0, 1), QStringLiteral("db"));
    QCOMPARE(texte(grille(&f, "Grid2"), 0, 2), QStringLiteral("Tonalité Courante"));
    // Grid2 has at least 64 rows, and column 0 of each row holds its own row number, as row 63
    // shows.
    QCOMPARE(texte(grille(&f, "Grid2"), 63, 0), QStringLiteral("63"));
    QVERIFY(boutonTexte(&f, "Ecrire") && boutonTexte(&f, "Annuler"));
}

void TestForm4::cinquieme_note_sans_effet() {
    Form4 f(Parametres());
    f.show();
    // Ticking pitch classes 0, 4, 7 and 9 makes A m7 both the displayed choice and the first
    // result row.
    cocher(&f, {0, 4, 7, 9});
    QCOMPARE(label4(&f), QStringLiteral("A m7"));
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 1), QStringLiteral("A m7"));
    // A fifth tick is refused: the column stays unticked and the count stays at 4. The choice and
    // the list do not change, and an empty row 2 shows that only one chord was ever listed.
    cocher(&f, {2});
    QVERIFY(!coche(&f, 2));
    QCOMPARE(f.Etat().Nb_Notes(), 4);
    QCOMPARE(label4(&f), QStringLiteral("A m7"));
    QCOMPARE(texte(grille(&f, "Grid2"), 1, 1), QStringLiteral("A m7"));
    QCOMPARE(texte(grille(&f, "Grid2"), 2, 1), QString());
}

void TestForm4::decocher_jusqu_a_deux_notes() {
    Form4 f(Parametres());
    f.show();
    // Three notes list triads under the "Triade(s) de" header, and the first result is highlighted
    // in yellow.
    cocher(&f, {0, 4, 11});
    QCOMPARE(texte(grille(&f, "Grid2"), 0, 1), QStringLiteral("Triade(s) de"));
    QCOMPARE(grille(&f, "Grid2")->item(1, 1)->background().color(), QColor(0xFF, 0xFF, 0x00));
    // Unticking one note leaves two. That clears the chosen chord, the header and result rows 1 to
    // 3, and turns the first result cell white again.
    cocher(&f, {11});
    QVERIFY(!coche(&f, 11));
    QCOMPARE(label4(&f), QString());
    QCOMPARE(texte(grille(&f, "Grid2"), 0, 1), QString());
    for (int l = 1; l <= 3; ++l)
        QCOMPARE(texte(grille(&f, "Grid2"), l, 1), QString());
    QCOMPARE(grille(&f, "Grid2")->item(1, 1)->background().color(), QColor(Qt::white));
}

void TestForm4::colonne1_apres_colonne2() {
    // The handler is armed before Rechercher because Rechercher does not return until the modal
    // dialog is closed.
    quandModal<Form4>([](Form4* f) {
        cocher(f, {0, 4, 11});
        // Column 2 offers chords beside a key. The later press on column 1 replaces that choice,
        // so C 7M is what "Ecrire" sends back.
        presser(grille(f, "Grid2"), 3, 2); // A m9 beside G Maj
        QCOMPARE(label4(f), QStringLiteral("A m9"));
        presser(grille(f, "Grid2"), 1, 1);
        QCOMPARE(label4(f), QStringLiteral("C 7M"));
        QTest::mouseClick(boutonTexte(f, "Ecrire"), Qt::LeftButton);
    });
    // The answer carries the chord chosen last and asks for it to be written. Ecrire_Tonalite
    // stays false for this column-1 choice.
    const search::Reponse_Recherche_Accord r = Form4::Rechercher(nullptr, Parametres("G Maj"));
    QCOMPARE(QString::fromStdString(r.Resultat_Recherche), QStringLiteral("C 7M"));
    QVERIFY(r.Ecrire_Resultat);
    QVERIFY(!r.Ecrire_Tonalite);
}

void TestForm4::ecrire_dans_la_grille_puis_annuler() {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[1].Tonalite = "G Maj";
    g.Lignes[3].Accord = "D m7";
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(3);
    quandModal<Form4>([](Form4* f) {
        cocher(f, {0, 4, 11});
        presser(grille(f, "Grid2"), 3, 2);
        QTest::mouseClick(boutonTexte(f, "Ecrire"), Qt::LeftButton);
    });
    const grid::Resultat_Saisie r = Ouvrir_Form4(nullptr, g, Maj_MinH, suite);
    QVERIFY(r.Accepte);
    QCOMPARE(QString::fromStdString(g.Lignes[3].Accord), QStringLiteral("A m9"));
    QCOMPARE(QString::fromStdString(g.Lignes[3].Tonalite), QStringLiteral("G Maj"));
    // Degree "II" shows that the grid was analysed again after the write: A m9 is built on the
    // second degree of G Maj.
    QCOMPARE(QString::fromUtf8(g.Analyse.Lignes[3].Degre), QStringLiteral("II"));
    // A single undo step brings back the chord that was there before.
    QVERIFY(grid::Restaurer_Annulation(g).Effectuee);
    QCOMPARE(QString::fromStdString(g.Lignes[3].Accord), QStringLiteral("D m7"));
}

void TestForm4::annuler_n_ecrit_rien() {
    grid::Grille g;
    analysis::Analyseur suite;
    g.Lignes[0].Accord = "D m7";
    quandModal<Form4>([](Form4* f) {
        cocher(f, {0, 4, 7});
        QTest::mouseClick(boutonTexte(f, "Annuler"), Qt::LeftButton);
    });
    // Ticking notes and then pressing "Annuler" leaves the line's chord unchanged and does not
    // mark the grid as modified.
    QVERIFY(!Ouvrir_Form4(nullptr, g, Maj_MinH, suite).Accepte);
    QCOMPARE(QString::fromStdString(g.Lignes[0].Accord), QStringLiteral("D m7"));
    QVERIFY(!g.DDirty());
}

QTEST_MAIN(TestForm4)
#include "tst_Form4.moc"
