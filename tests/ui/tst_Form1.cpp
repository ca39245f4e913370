// The "Origine(s) de l'emprunt" window.
#include "modal_helper.h"
#include "ui/Form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Collects the text of every column in row r. Each item is dereferenced, so every cell of that row
// must hold an item, or the test crashes instead of failing.
QStringList rangee(const QTableWidget* g, int r) {
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
        t << g->item(r, c)->text();
    return t;
}

// Searches for the label by object name anywhere under f. A missing label gives "<absent>" instead
// of a null pointer, so a QCOMPARE shows the missing name in its failure message.
QString texte(const QWidget* f, const QString& nom) {
    auto* l = f->findChild<QLabel*>(nom);
    return l != nullptr ? l->text() : QStringLiteral("<absent>");
}

// Cells in red on the given colour, by "row,column".
QStringList marquees(const QTableWidget* g, const QColor& fond) {
    // Reads only rows 0–1 and columns 0–6, whatever the grid's size. A cell counts only when its
    // background equals fond exactly and its text is pure red. The result uses "row,column", so
    // "1,1" means row 1, column 1.
    QStringList m;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) {
            const QTableWidgetItem* i = g->item(r, c);
            if (i->background().color() == fond && i->foreground().color() == QColor(Qt::red))
                m << QStringLiteral("%1,%2").arg(r).arg(c);
        }
    return m;
}

// These are the two backgrounds the tests expect: Fond_Accord on the chord's cell in row 1, and
// Fond_Note on the borrowed note's cell in row 0.
const QColor Fond_Accord(0xE0, 0xE0, 0xE0);
const QColor Fond_Note(0xFF, 0xFF, 0xC0);

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
  private slots:
    void cadres_et_phrases();
    void grilles_et_couleurs();
    void une_seule_origine_au_singulier();
    void quitter_ferme();
};

// Line key "C Maj", chord "D m7": the borrowed d# comes from A# Maj and C MinM.
static analysis::Origine_Emprunt exemple() {
    // Arguments are the note, the chord, the line's key, then five origin slots. Empty strings
    // fill the unused slots, so two origins are given here.
    return Form1::Origine("d#", "D m7", "C Maj", {"A# Maj", "C MinM", "", "", ""});
}

void TestForm1::cadres_et_phrases() {
    Form1 f(exemple());
    QCOMPARE(f.windowTitle(), QStringLiteral("Origine(s) de l'emprunt"));
    QStringList cadres;
    for (QGroupBox* g : f.findChildren<QGroupBox*>())
        cadres << g->title();
    // The order of the expected titles is the order in which findChildren returns the group boxes.
    QCOMPARE(cadres, (QStringList{"Situation Courante", "Origine de l'emprûnt"}));
    QStringList situation;
    for (const char* nom : {"Label2", "Label3", "Label4", "Label5"})
        situation << texte(&f, QString::fromLatin1(nom));
    // Label2 to Label5 alternate a caption and a value: first the chord, then the key. Accents
    // must match the form character for character.
    QCOMPARE(situation, (QStringList{"Vous ètes sur l'accord", "D m7", "dans le Mode", "C Maj"}));
    QStringList origine;
    for (const char* nom : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"})
        origine << texte(&f, QString::fromLatin1(nom));
    // Two origins are given, so the plural wording is expected here. The singular case is checked
    // in une_seule_origine_au_singulier.
    QCOMPARE(origine,
             (QStringList{"L'accord ", "D m7", "vous permet d'emprûnter la note", "d#",
                          "aux tonalités suivantes,", "auxquelles il appartient aussi : "}));
    QVERIFY(boutonTexte(&f, "Quitter") != nullptr);
}

void TestForm1::grilles_et_couleurs() {
    Form1 f(exemple());
    // The form is shown and exposed first because isVisible stays false for every child of a
    // hidden window, so the visibility checks below would mean nothing.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    auto* propre = f.findChild<QTableWidget*>(QStringLiteral("Grid1_4"));
    QVERIFY(propre != nullptr && propre->isVisible());
    QCOMPARE(texte(&f, "Label1_4"), QStringLiteral("C Maj"));
    // Row 0 holds the roots of the key's seven degrees and row 1 the seventh chords built on them.
    // D m7 sits at column 1, so the chord mark is "1,1".
    QCOMPARE(rangee(propre, 0), (QStringList{"C", "D", "E", "F", "G", "A", "B"}));
    QCOMPARE(rangee(propre, 1),
             (QStringList{"C 7M", "D m7", "E m7", "F 7M", "G 7", "A m7", "B m7b5"}));
    QCOMPARE(marquees(propre, Fond_Accord), QStringList{"1,1"});
    QVERIFY(marquees(propre, Fond_Note).isEmpty()); // the line's own key has no borrowed note

    auto* origine = f.findChild<QTableWidget*>(QStringLiteral("Grid1_0"));
    QVERIFY(origine != nullptr && origine->isVisible());
    QCOMPARE(texte(&f, "Label1_0"), QStringLiteral("A# Maj"));
    // A# Maj's row starts on A#. The borrowed d# sits at column 3 of row 0, and D m7 at column 2
    // of row 1, which gives "0,3" and "1,2".
    QCOMPARE(rangee(origine, 0), (QStringList{"A#", "C", "D", "D#", "F", "G", "A"}));
    QCOMPARE(marquees(origine, Fond_Accord), QStringList{"1,2"});
    QCOMPARE(marquees(origine, Fond_Note), QStringList{"0,3"});

    // A melodic minor origin is counted but not shown; unused slots stay hidden.
    for (int i = 1; i < 4; ++i) {
        QVERIFY(!f.findChild<QTableWidget*>(QStringLiteral("Grid1_%1").arg(i))->isVisible());
        QVERIFY(!f.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i))->isVisible());
    }
}

void TestForm1::une_seule_origine_au_singulier() {
    // The second origin equals the line's key, C Maj. The singular wording expected below shows
    // that only one origin is counted.
    Form1 f(Form1::Origine("a#", "G 7", "C Maj", {"F Maj", "C Maj", "", "", ""}));
    QCOMPARE(texte(&f, "Label10"), QStringLiteral("à la tonalité suivante,"));
    QCOMPARE(texte(&f, "Label11"), QStringLiteral("à laquelle il appartient aussi : "));
}

void TestForm1::quitter_ferme() {
    // Opens the window through the static Afficher and has the helper click "Quitter". An empty
    // QString from the helper is the expected outcome.
    QCOMPARE(fermeSurBouton<Form1>([] { Form1::Afficher(nullptr, exemple()); }, "Quitter"),
             QString());
}

// QTEST_MAIN creates the application and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestForm1)
#include "tst_Form1.moc"
