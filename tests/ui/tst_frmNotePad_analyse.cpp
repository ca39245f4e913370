// The main window's analysis side: typing keys, chords and scales and the painted analysis
// columns, refusals, the three views, the degree-chord panel's lists and switch, the clicks on
// the analysis columns and the borrowed-note header gesture.
#include "fenetre_helper.h"
#include "io/grid_file.h"
#include "ui/Avertissement2.h"
#include "ui/frmNotePad.h"
#include "ui/startup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel::ui;

namespace {

// The colours a cell shows: its own, or the grid's where it has none.
QColor fond(QTableWidget* g, int ligne, int colonne) {
    // A missing item and an item whose brush has style NoBrush both fall back to the palette's
    // Base, so a check reads the colour shown whether or not the view ever painted the cell.
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it != nullptr && it->background().style() != Qt::NoBrush) return it->background().color();
    return g->palette().color(QPalette::Base);
}
// As for the background, a cell with no item or no brush of its own reads as the palette's Text
// colour.
QColor encre(QTableWidget* g, int ligne, int colonne) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it != nullptr && it->foreground().style() != Qt::NoBrush) return it->foreground().color();
    return g->palette().color(QPalette::Text);
}

// Reads nombre cells of one row from column premiere on; for example (g18, 1, 1, 8) reads columns
// 1 to 8, the seven notes of D major and the empty eighth column.
QStringList ligneTextes(QTableWidget* g, int ligne, int premiere, int nombre) {
    QStringList t;
    for (int c = premiere; c < premiere + nombre; ++c)
        t << texte(g, ligne, c);
    return t;
}

// Colours the checks below compare against; in Grid18, Fond_Gammes is the plain scale background,
// and Jaune on Fond_Alteration marks the notes that lie outside the key.
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Noir(0, 0, 0);
const QColor Fond_Gammes(0xC6, 0xE1, 0xDC);
const QColor Jaune(0xFF, 0xFF, 0x00);
const QColor Fond_Alteration(0x66, 0x99, 0x87);

} // namespace

// Every slot but initTestCase builds its own window through fenetre(), so no slot relies on cells
// or views left by another.
class TestFrmNotePadAnalyse : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void saisies_et_colonnes();
    void refus_data();
    void refus();
    void vues();
    void panneau_degres();
    void clics_analyse();
    void entete_emprunts();
    void gamme_ctrl_sans_tonalite();
    void origine_emprunt();
    void degre_sur_grille_pleine();
};

// The slots compare French texts and messages, so this call must succeed once, before any window
// is built.
void TestFrmNotePadAnalyse::initTestCase() {
    QVERIFY(Charger_Traduction_Qt(*qobject_cast<QApplication*>(QCoreApplication::instance())));
}

void TestFrmNotePadAnalyse::saisies_et_colonnes() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g2 = grille(w.get(), "Grid2");
    QTableWidget* g3 = grille(w.get(), "Grid3");
    QTableWidget* g4 = grille(w.get(), "Grid4");
    QTableWidget* g5 = grille(w.get(), "Grid5");
    QTableWidget* g6 = grille(w.get(), "Grid6");
    QTableWidget* g7 = grille(w.get(), "Grid7");
    QTableWidget* g8 = grille(w.get(), "Grid8");
    QTableWidget* g9 = grille(w.get(), "Grid9");
    QTableWidget* g14 = grille(w.get(), "Grid14");
    QTableWidget* g18 = grille(w.get(), "Grid18");

    // A key on a line without a scale brings the key's scale; the chord is still missing.
    QCOMPARE(entrer(w.get(), "Grid2", 1, QStringLiteral("d maj")), QString());
    QCOMPARE(texte(g2, 1, 0), QStringLiteral("D Maj"));
    QCOMPARE(w->Document().Lignes[1].Tonalite, std::string("D Maj"));
    QVERIFY(w->Document().DDirty());
    // Grid18 shows the scale under its full name, while Grid2 keeps the key's short form, as typed
    // "d maj" became "D Maj".
    QCOMPARE(texte(g18, 1, 0), QStringLiteral("D Majeur"));
    QCOMPARE(encre(g18, 1, 0), QColor(0x00, 0x40, 0x00));
    // The seven notes of D major fill columns 1 to 7; the eighth column stays empty for a
    // seven-note scale.
    QCOMPARE(ligneTextes(g18, 1, 1, 8), (QStringList{"d", "e", "f#", "g", "a", "b", "c#", ""}));
    // Columns 0 to 9 all take the scale background, but column 0 is left out of the ink check
    // because the scale name has its own colour, checked above.
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(fond(g18, 1, c), Fond_Gammes);
        if (c > 0) QCOMPARE(encre(g18, 1, c), Noir);
    }
    // Grid8 is painted as soon as the line has a key, even before any chord is typed.
    QCOMPARE(fond(g8, 1, 0), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(fond(g7, 1, 0), QColor(0xF0, 0xF9, 0x8A)); // a key without a fitting chord
    // Grid14 holds the seven degree chords of D major as triads, one per column, from the first
    // degree to the seventh.
    QCOMPARE(ligneTextes(g14, 1, 0, 7),
             (QStringList{"D", "E m", "F# m", "G", "A", "B m", "C# mb5"}));
    // Text2 is cleared once the entry is taken, so an empty field means the key went through.
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QString());

    // A chord that leaves the key: notes only, no degree, no borrowing.
    QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("a m7")), QString());
    QCOMPARE(texte(g3, 1, 0), QStringLiteral("A m7"));
    QCOMPARE(texte(g7, 1, 0), QString());
    QCOMPARE(fond(g7, 1, 0), QColor(0xF0, 0xF9, 0x8A));
    QCOMPARE(ligneTextes(g4, 1, 0, 4), (QStringList{"a", "c", "e", "g"}));
    // With no degree, the enrichment columns of Grid5 and all twelve borrowing columns of Grid6
    // stay blank.
    QCOMPARE(ligneTextes(g5, 1, 0, 4), (QStringList{"", "", "", ""}));
    QCOMPARE(ligneTextes(g6, 1, 0, 12).join(QString()), QString());

    // The same chord in C major: degree VI, enrichments, borrowed notes and notes outside.
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("a m7")), QString());
    // In C major, A is the sixth degree, hence VI.
    QCOMPARE(texte(g7, 0, 0), QStringLiteral("VI"));
    QCOMPARE(fond(g7, 0, 0), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(encre(g7, 0, 0), Noir);
    QCOMPARE(fond(g8, 0, 0), QColor(0x00, 0x00, 0xFF));
    QCOMPARE(ligneTextes(g4, 0, 0, 4), (QStringList{"a", "c", "e", "g"}));
    // The seventh is the chord's own fourth note, so it is left out.
    QCOMPARE(ligneTextes(g5, 0, 0, 4), (QStringList{"", "b", "d", "f"}));
    // The first borrowing line gives the pitch classes their columns in pitch order.
    QCOMPARE(ligneTextes(g6, 0, 0, 4), (QStringList{"d#", "f#", "a#", ""}));
    // Only the three borrowed notes are checked for the borrowing colours; column 3 is empty.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(encre(g6, 0, c), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(fond(g6, 0, c), QColor(0x00, 0x80, 0x80));
    }
    QCOMPARE(ligneTextes(g9, 0, 0, 5), (QStringList{"c#", "g#", "", "", ""}));
    // The row's column 5, A m, is the degree the line's chord stands on.
    QCOMPARE(ligneTextes(g14, 0, 0, 7), (QStringList{"C", "D m", "E m", "F", "G", "A m", "B mb5"}));
    QCOMPARE(encre(g14, 0, 5), QColor(0xFF, 0x00, 0x00)); // the line's degree
    QCOMPARE(encre(g14, 0, 4), Noir);
    QCOMPARE(fond(g14, 0, 5), QColor(0xDB, 0xE8, 0xBB));

    // A scale on a line without a key: every note lies outside, the text is not the key's.
    QCOMPARE(entrer(w.get(), "Grid18", 2, QStringLiteral("C Pmin")), QString());
    QCOMPARE(texte(g18, 2, 0), QStringLiteral("C Pentatonique mineur"));
    QCOMPARE(encre(g18, 2, 0), QColor(0x00, 0x40, 0x00));
    QCOMPARE(ligneTextes(g18, 2, 1, 8), (QStringList{"c", "d#", "f", "g", "a#", "", "", ""}));
    // Columns 1 to 5 hold the pentatonic's five notes, all marked; column 6 is the first empty one
    // and keeps the plain scale background.
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(encre(g18, 2, c), Jaune);
        QCOMPARE(fond(g18, 2, c), Fond_Alteration);
    }
    QCOMPARE(fond(g18, 2, 6), Fond_Gammes);

    // With a key, only the notes the key lacks are marked.
    QCOMPARE(entrer(w.get(), "Grid2", 2, QStringLiteral("c maj")), QString());
    QCOMPARE(texte(g18, 2, 0), QStringLiteral("C Pentatonique mineur")); // kept
    QCOMPARE(encre(g18, 2, 1), Noir);                                    // c
    QCOMPARE(fond(g18, 2, 2), Fond_Alteration);                          // d#
    QCOMPARE(encre(g18, 2, 3), Noir);                                    // f
    QCOMPARE(fond(g18, 2, 4), Fond_Gammes);                              // g
    QCOMPARE(encre(g18, 2, 5), Jaune);                                   // a#
    // A scale code is stored under its name.
    QCOMPARE(entrer(w.get(), "Grid18", 3, QStringLiteral("C Maj")), QString());
    QCOMPARE(texte(g18, 3, 0), QStringLiteral("C Majeur"));
}

// Each row gives the grid to type in, the text to refuse and the exact message entrer() must
// return; the three messages share their first line and name the field.
void TestFrmNotePadAnalyse::refus_data() {
    QTest::addColumn<QByteArray>("colonne");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message");
    const QString tonalite = QStringLiteral("Désolé !!!\nErreur de syntaxe sur la Tonalité");
    const QString accord = QStringLiteral("Désolé !!!\nErreur de syntaxe sur l'Accord");
    const QString gamme = QStringLiteral("Désolé !!!\nErreur de syntaxe sur la Gamme");
    QTest::newRow("famille non tapable") << QByteArray("Grid2") << "D MinM" << tonalite;
    // A flat root keeps the refusal and names the sharp spelling to type.
    QTest::newRow("tonique bemol")
        << QByteArray("Grid2") << "Db Maj"
        << tonalite + QStringLiteral("\nLes bémols s'écrivent en dièses : C# Maj");
    // Lower-case "maj" names a key family, not a chord figure, so Grid3 refuses it.
    QTest::newRow("maj n'est pas un chiffrage") << QByteArray("Grid3") << "C maj" << accord;
    QTest::newRow("sixte tapee") << QByteArray("Grid3") << "C 6" << accord;
    // The root and the figure must be split by a blank: "Cm" is refused where "C m" is taken.
    QTest::newRow("sans blanc") << QByteArray("Grid3") << "Cm" << accord;
    QTest::newRow("gamme inconnue") << QByteArray("Grid18") << "C Xyz" << gamme;
}

void TestFrmNotePadAnalyse::refus() {
    QFETCH(QByteArray, colonne);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g = grille(w.get(), colonne.constData());
    // The cell holds something the refusal must leave alone.
    const QString avant = colonne == "Grid2"   ? QStringLiteral("E")
                          : colonne == "Grid3" ? QStringLiteral("E m")
                                               : QStringLiteral("E Maj");
    // Row 4 first gets a value its column accepts, so the refusal has something to leave in place.
    QCOMPARE(entrer(w.get(), colonne.constData(), 4, avant), QString());
    // The text shown is kept rather than avant, since the grid may rewrite what was typed, as "d
    // maj" became "D Maj".
    const QString ecrit = texte(g, 4, 0);
    QVERIFY(!ecrit.isEmpty());
    // Grid4's cell is recorded too, so the check below proves the refusal leaves the analysis as
    // it was.
    const QString analyse = texte(grille(w.get(), "Grid4"), 4, 0);

    // The refused text must give back exactly the message, with both the cell and the analysis
    // unchanged.
    QCOMPARE(entrer(w.get(), colonne.constData(), 4, saisie), message);
    QCOMPARE(texte(g, 4, 0), ecrit);
    QCOMPARE(texte(grille(w.get(), "Grid4"), 4, 0), analyse);
}

void TestFrmNotePadAnalyse::vues() {
    auto w = fenetre();
    QVERIFY(w);
    // A widget counts as shown only if it exists and isVisible(), so a missing child reads as
    // hidden rather than failing on null.
    auto visible = [&w](const char* nom) {
        QWidget* c = w->findChild<QWidget*>(QLatin1String(nom));
        return c != nullptr && c->isVisible();
    };
    auto* command8 = w->findChild<QPushButton*>(QStringLiteral("Command8"));
    QVERIFY(command8 != nullptr);
    // At start the scale view is up: Grid18 shown, while the analysis grids, the degree panel and
    // the Command8 switch are hidden.
    QVERIFY(visible("Grid18") && !visible("Grid4") && !visible("Grid14") && !visible("Command8"));

    // Command12 brings the analysis columns and their three labels, hiding the scale and degree
    // views.
    w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();
    for (const char* nom : {"Grid4", "Grid5", "Grid6", "Grid9", "Label7", "Label8", "Label9"})
        QVERIFY2(visible(nom), nom);
    QVERIFY(!visible("Grid18") && !visible("Grid14") && !visible("Command8"));

    // A run re-applies the view.
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(w->Vue_Courante(), 2);
    QVERIFY(visible("Grid4") && !visible("Grid18") && !visible("Grid14"));

    // Command18 opens the degree-chord panel with its two combos and the suspension switch.
    w->findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    for (const char* nom : {"Grid14", "Grid16", "Combo2", "Combo3", "Command8"})
        QVERIFY2(visible(nom), nom);
    QVERIFY(!visible("Grid4") && !visible("Label7") && !visible("Grid18"));
    QCOMPARE(command8->toolTip(), QStringLiteral("Activer/Désactiver la suspension des tierces."));
    // The switch is offered for triads and sevenths only.
    auto* combo2 = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    // Command8 hides at index 2 and shows again at index 1, so its visibility follows Combo2 at
    // once.
    combo2->setCurrentIndex(2);
    QVERIFY(!visible("Command8"));
    combo2->setCurrentIndex(1);
    QVERIFY(visible("Command8"));

    // Command17 returns to the start view, hiding the panel along with its switch.
    w->findChild<QPushButton*>(QStringLiteral("Command17"))->click();
    QVERIFY(visible("Grid18") && !visible("Grid14") && !visible("Command8") && !visible("Grid4"));
}

void TestFrmNotePadAnalyse::panneau_degres() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g14 = grille(w.get(), "Grid14");
    QTableWidget* g16 = grille(w.get(), "Grid16");
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("a m7")), QString());
    QCOMPARE(entrer(w.get(), "Grid2", 1, QStringLiteral("a m")), QString());
    w->findChild<QPushButton*>(QStringLiteral("Command18"))->click();

    // Size and cycle apply to every line at once.
    w->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(1);
    w->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(3);
    QCOMPARE(ligneTextes(g16, 0, 0, 7), (QStringList{"V", "II", "VI", "III", "VII", "IV", "I"}));
    QCOMPARE(ligneTextes(g14, 0, 0, 7),
             (QStringList{"G 7", "D m7", "A m7", "E m7", "B m7b5", "F 7M", "C 7M"}));
    QCOMPARE(encre(g14, 0, 2), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(encre(g14, 0, 0), Noir);
    QCOMPARE(texte(g14, 1, 0), QStringLiteral("E 7"));
    QCOMPARE(texte(g14, 2, 0), QString()); // no key

    // The suspension switch: the dominant suspended, the line's own chord kept.
    w->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
    w->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(0);
    auto* command8 = w->findChild<QPushButton*>(QStringLiteral("Command8"));
    // Marking the document saved first means the DDirty check below sees only the switch's own
    // change.
    w->Document().Marquer_Enregistre();
    command8->click();
    QVERIFY(w->Document().DDirty());
    QVERIFY(command8->styleSheet().contains(QStringLiteral("#008000")));
    QCOMPARE(texte(g14, 0, 4), QStringLiteral("G sus4"));
    QCOMPARE(texte(g14, 0, 0), QStringLiteral("C sus4")); // major keys suspend the tonic too
    QCOMPARE(texte(g14, 1, 4), QStringLiteral("E sus4"));
    // The minor tonic A m keeps its third, unlike the C of the major line.
    QCOMPARE(texte(g14, 1, 0), QStringLiteral("A m"));
    // A second click turns the switch off: its style goes back to #c0c0c0 and G loses its sus4.
    command8->click();
    QVERIFY(command8->styleSheet().contains(QStringLiteral("#c0c0c0"), Qt::CaseInsensitive));
    QCOMPARE(texte(g14, 0, 4), QStringLiteral("G"));

    // A click on a degree chord: its notes in the strip, the cell in yellow until the next one.
    QTableWidget* g15 = grille(w.get(), "Grid15");
    presser(g14, 0, 1);
    QCOMPARE(ligneTextes(g15, 0, 0, 4), (QStringList{"d", "f", "a", ""}));
    QCOMPARE(fond(g14, 0, 1), Jaune);
    QCOMPARE(w->Document().Ligne_Courante(), 0);
    // A click on another line moves the current line there and gives the earlier cell its panel
    // background back.
    presser(g14, 1, 4);
    QCOMPARE(ligneTextes(g15, 0, 0, 4), (QStringList{"e", "g#", "b", ""}));
    QCOMPARE(fond(g14, 0, 1), QColor(0xDB, 0xE8, 0xBB));
    QCOMPARE(fond(g14, 1, 4), Jaune);
    QCOMPARE(w->Document().Ligne_Courante(), 1);
}

void TestFrmNotePadAnalyse::clics_analyse() {
    auto w = fenetre();
    QVERIFY(w);
    auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    QTableWidget* g15 = grille(w.get(), "Grid15");
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("g 7sus4")), QString());
    // The chord entry shows the chord's notes in the tool bar.
    QCOMPARE(ligneTextes(g15, 0, 0, 4), (QStringList{"g", "c", "d", "f"}));
    QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("e")), QString());
    QCOMPARE(ligneTextes(g15, 0, 0, 4), (QStringList{"e", "g#", "b", ""}));
    presser(grille(w.get(), "Grid3"), 0, 0);
    QCOMPARE(w->Grille_Active(), 3);
    QCOMPARE(ligneTextes(g15, 0, 0, 4), (QStringList{"g", "c", "d", "f"}));

    w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();
    QTableWidget* g4 = grille(w.get(), "Grid4");
    QTableWidget* g5 = grille(w.get(), "Grid5");
    // For g 7sus4 in C major the enrichments are a, b and e; column 0 is blank.
    QCOMPARE(ligneTextes(g5, 0, 0, 4), (QStringList{"", "a", "b", "e"}));
    // Each case is a cell of Grid4 or Grid5 and the interval name that clicking it puts into
    // Text2.
    struct Cas {
        QTableWidget* g;
        int colonne;
        const char* intervalle;
    };
    const Cas cas[] = {
        {g4, 0, "T"}, {g4, 1, "4"}, {g4, 2, "5"}, {g4, 3, "b7"}, {g5, 1, "9e"}, {g5, 3, "13"},
    };
    for (const Cas& c : cas) {
        presser(c.g, 0, c.colonne);
        QCOMPARE(text2->text(), QString::fromUtf8(c.intervalle));
        // A click in either grid reports 4 as the active grid, so the two strips count as one.
        QCOMPARE(w->Grille_Active(), 4);
    }
    // The interval shown is not entered anywhere by Enter.
    const auto avant = w->Document().Lignes[0];
    QCOMPARE(taper(w.get(), text2->text()), QString());
    QCOMPARE(w->Document().Lignes[0].Accord, avant.Accord);
}

void TestFrmNotePadAnalyse::entete_emprunts() {
    auto w = fenetre();
    QVERIFY(w);
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("a m7")), QString());
    QCOMPARE(entrer(w.get(), "Grid2", 1, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("d m7")), QString());
    w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();
    QTableWidget* g6 = grille(w.get(), "Grid6");
    // d#, f# and a# were given their columns by line 1; d m7 borrows d#, g# and a#.
    QCOMPARE(ligneTextes(g6, 1, 0, 4), (QStringList{"d#", "", "a#", "g#"}));

    auto* label7 = w->findChild<QLabel*>(QStringLiteral("Label7"));
    QCOMPARE(label7->text(), QStringLiteral("Altérations"));
    presser(grille(w.get(), "Grid3"), 1, 0); // line 1 is the current line
    // Holding the mouse on Label7 turns Grid6 into counts until the release below, so each press
    // must be paired with a release.
    QTest::mousePress(label7, Qt::LeftButton);
    QCOMPARE(label7->text(), QStringLiteral("Féquence des Emprunts"));
    QVERIFY(w->Mode_Statistique());
    // Counts of the current line only, red on pale green.
    QCOMPARE(ligneTextes(g6, 1, 0, 4), (QStringList{"2", "", "2", "1"}));
    QCOMPARE(encre(g6, 1, 0), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(fond(g6, 1, 0), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(fond(g6, 1, 1), QColor(0x00, 0x80, 0x80));
    QCOMPARE(ligneTextes(g6, 0, 0, 3), (QStringList{"d#", "f#", "a#"}));
    QTest::mouseRelease(label7, Qt::LeftButton);
    // After release the header reads "Emprunts", not the "Altérations" shown before the press.
    QCOMPARE(label7->text(), QStringLiteral("Emprunts"));
    QVERIFY(!w->Mode_Statistique());
    QCOMPARE(ligneTextes(g6, 1, 0, 4), (QStringList{"d#", "", "a#", "g#"}));
    // The borrowed notes regain their usual ink and background.
    QCOMPARE(encre(g6, 1, 0), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(fond(g6, 1, 0), QColor(0x00, 0x80, 0x80));
}

void TestFrmNotePadAnalyse::gamme_ctrl_sans_tonalite() {
    auto w = fenetre();
    QVERIFY(w);
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("c mb59")), QString());
    QString message;
    // The handler runs once the warning box is open: it stores Label1's text, checks that the
    // second button is missing or hidden, then clicks the first.
    const QPointer<QTimer> veille = quandModal<Avertissement2>([&message](Avertissement2* boite) {
        message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QVERIFY(boite->findChild<QPushButton*>(QStringLiteral("Command1_1")) == nullptr ||
                !boite->findChild<QPushButton*>(QStringLiteral("Command1_1"))->isVisible());
        QTest::mouseClick(boite->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                          Qt::LeftButton);
    });
    // A Ctrl-click on the scale cell starts the simple scale search, which has no key to work from
    // here.
    presser(grille(w.get(), "Grid18"), 0, 0, Qt::ControlModifier);
    arreter(veille);
    QCOMPARE(message, QStringLiteral("La recherche simple ne peut pas trouver de Gammes.\nIl est "
                                     "recommandé d'entrer une Tonalité pour votre Accord, puis "
                                     "d'utiliser la Recherche Avancée."));
}

void TestFrmNotePadAnalyse::origine_emprunt() {
    auto w = fenetre();
    QVERIFY(w);
    QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("c")), QString());
    QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("a m7")), QString());
    QCOMPARE(entrer(w.get(), "Grid2", 1, QStringLiteral("c")), QString());
    w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();
    QTableWidget* g6 = grille(w.get(), "Grid6");
    QCOMPARE(texte(g6, 0, 1), QStringLiteral("f#"));

    // f# comes from G Maj first, then from E MinH and G MinM; the line's key closes the list.
    QString titre, premiere, propre, note;
    // The labels are read before Command1 closes the dialog, since they are compared only after
    // presser returns.
    const QPointer<QTimer> veille = quandModal<QDialog>([&](QDialog* d) {
        titre = d->windowTitle();
        premiere = d->findChild<QLabel*>(QStringLiteral("Label1_0"))->text();
        propre = d->findChild<QLabel*>(QStringLiteral("Label1_4"))->text();
        note = d->findChild<QLabel*>(QStringLiteral("Label9"))->text();
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    presser(g6, 0, 1, Qt::ControlModifier);
    arreter(veille);
    QCOMPARE(titre, QStringLiteral("Origine(s) de l'emprunt"));
    // Label1_0 holds the first source key and Label1_4 the line's own key; their padding is
    // trimmed before comparing.
    QCOMPARE(premiere.trimmed(), QStringLiteral("G Maj"));
    QCOMPARE(propre.trimmed(), QStringLiteral("C Maj"));
    QVERIFY(note.contains(QStringLiteral("f#"), Qt::CaseInsensitive));
    QCOMPARE(w->Document().Ligne_Courante(), 0);

    // An empty cell opens nothing.
    QCOMPARE(modaleOuverte([g6] { presser(g6, 1, 1, Qt::ControlModifier); }), QString());
}

// One chord changed on a full grid: the degree column follows the last entry. The time of this
// path is measured in bench/ui.
void TestFrmNotePadAnalyse::degre_sur_grille_pleine() {
    // The grid is written to a temporary file, so the window loads it the way an opened file is
    // loaded.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("pleine.zic2"));
    {
        quarnel::grid::Grille pleine;
        pleine.FixerNombreLignes(128);
        const char* accords[] = {"C 7M", "A m7", "D m7", "G 7", "E m7", "F 7M", "B m7b5", "E 7"};
        for (int l = 0; l < 128; ++l) {
            pleine.Lignes[static_cast<std::size_t>(l)].Tonalite = "C Maj";
            pleine.Lignes[static_cast<std::size_t>(l)].Accord = accords[l % 8];
        }
        // The block closes before the window is built, so from then on only the file holds the
        // grid.
        QVERIFY(quarnel::io::Ecrire_Fichier_Grille(pleine, chemin.toStdString()).ok);
    }
    auto w = fenetre();
    QVERIFY(w);
    QVERIFY(w->Ouvrir_Fichier(chemin));
    QTableWidget* g3 = grille(w.get(), "Grid3");
    QTableWidget* g7 = grille(w.get(), "Grid7");
    // All 128 lines reach the degree column.
    QCOMPARE(g7->rowCount(), 128);
    auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    // The click aims the entry at row 64; Text2 and Return then enter the chord as typed.
    presser(g3, 64, 0);
    text2->setText(QStringLiteral("G 7"));
    QTest::keyClick(text2, Qt::Key_Return);
    // G 7 stands on the fifth degree of C major.
    QCOMPARE(texte(g7, 64, 0), QStringLiteral("V"));
    presser(g3, 64, 0);
    text2->setText(QStringLiteral("E 7"));
    QTest::keyClick(text2, Qt::Key_Return);
    QCOMPARE(texte(g7, 64, 0), QString()); // E 7 is no degree chord of C major
    // Row 65 still shows VI for its A m7, so the rerun for one line leaves the next line's degree
    // as it was.
    QCOMPARE(texte(g7, 65, 0), QStringLiteral("VI"));
}

// QTEST_MAIN builds the QApplication that initTestCase casts and the windows need, then runs the
// slots in order.
QTEST_MAIN(TestFrmNotePadAnalyse)
#include "tst_frmNotePad_analyse.moc"
