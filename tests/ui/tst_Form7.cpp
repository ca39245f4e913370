// The advanced scale search window, opened from a grid: the refusal box, the two note sets, the
// choice, "OK" over a seven-line selection with its one undo step, and "Copier".
#include "grille_helper.h"
#include "modal_helper.h"
#include "ui/Form7.h"
#include "ui/frmTip.h"

#include "analysis/analyse.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <string>
#include <utility>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// C major throughout but for one line in A harmonic minor: C major is the one common key.
const std::array<std::pair<const char*, const char*>, 7> Sept_Lignes = {{{"C Maj", "C"},
                                                                         {"C Maj", "E m7"},
                                                                         {"A MinH", "D m7"},
                                                                         {"C Maj", "F"},
                                                                         {"C Maj", "G 7"},
                                                                         {"C Maj", "A m7"},
                                                                         {"C Maj", "C 7M"}}};

grid::Grille Grille_Sept_Lignes() {
    grid::Grille g;
    for (std::size_t i = 0; i < Sept_Lignes.size(); ++i) {
        g.Lignes[i].Tonalite = Sept_Lignes[i].first;
        g.Lignes[i].Accord = Sept_Lignes[i].second;
    }
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(6);
    g.Taille_Selection = 6;
    return g;
}

// The list line whose column 1 reads `nom`, or -1.
int ligneDe(QTableWidget* liste, const QString& nom) {
    // Starts at row 1 because row 0 of the list is not a result. Names are compared exactly.
    for (int i = 1; i < liste->rowCount(); ++i)
        if (texte(liste, i, 1) == nom) return i;
    return -1;
}

} // namespace

class TestForm7 : public QObject {
    Q_OBJECT
  private slots:
    void refus_dans_la_boite_d_information();
    void options_et_ok_sur_sept_lignes();
    void double_clic_sur_la_gamme_choisie();
    void copier();
};

void TestForm7::refus_dans_la_boite_d_information() {
    grid::Grille g;
    analysis::Analyseur suite;
    // E 7 does not belong to C Maj, so the window refuses to open. An information box is shown
    // instead, and lines are numbered from 1 in its message.
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[0].Accord = "E 7";
    analysis::Analyser_Tout(g);
    QString message;
    // Armed before Ouvrir_Form7, which blocks while the box is modal. The box is accepted so that
    // the call can return.
    quandModal<frmTip>([&message](frmTip* boite) {
        message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        boite->accept();
    });
    QVERIFY(!Ouvrir_Form7(nullptr, g, suite).Accepte);
    QCOMPARE(message, QStringLiteral("Attention!\n\nLigne 1 : un Accord n'appartient au Mode "
                                     "correspondant."));
    QCOMPARE(QString::fromStdString(g.Lignes[0].Gamme), QString());
}

void TestForm7::options_et_ok_sur_sept_lignes() {
    grid::Grille g = Grille_Sept_Lignes();
    analysis::Analyseur suite;
    quandModal<Form7>([](Form7* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Recherche Avancée de Gammes"));
        // Option2_2 is checked when the window opens. Its list starts with a "MAJEURES" header
        // cell on a green background.
        QVERIFY(f->findChild<QRadioButton*>(QStringLiteral("Option2_2"))->isChecked());
        QTableWidget* liste = grille(f, "Grid2");
        QCOMPARE(texte(liste, 1, 1), QStringLiteral("MAJEURES"));
        QCOMPARE(liste->item(1, 1)->background().color(), QColor(0x00, 0xC0, 0x00));
        // "Gammes sans altérations": the blues and pentatonics come first; g, which A harmonic
        // minor lacks, is left out, so no scale is found.
        QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Option2_0")), Qt::LeftButton);
        QCOMPARE(texte(liste, 1, 1), QStringLiteral("BLUES"));
        QCOMPARE(ligneDe(liste, QStringLiteral("C Majeur")), -1);
        QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Option2_2")), Qt::LeftButton);
        const int c = ligneDe(liste, QStringLiteral("C Majeur"));
        // Back on Option2_2, C Majeur is in row 2, just under the header. Column 2 shows its first
        // note, c, on a tinted background.
        QCOMPARE(c, 2);
        QCOMPARE(texte(liste, c, 2), QStringLiteral("c"));
        QCOMPARE(liste->item(c, 2)->background().color(), QColor(0xC6, 0xE1, 0xDC));
        // Pressing the name puts it into Label2. "OK" writes the scale shown there.
        presser(liste, c, 1);
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("C Majeur"));
        QTest::mouseClick(boutonTexte(f, "OK"), Qt::LeftButton);
    });
    // "OK" stores the short form "C Maj" in the Gamme of each of the seven lines, although the
    // list reads "C Majeur".
    const grid::Resultat_Saisie r = Ouvrir_Form7(nullptr, g, suite);
    QVERIFY(r.Accepte);
    for (std::size_t l = 0; l < 7; ++l) {
        QCOMPARE(QString::fromStdString(g.Lignes[l].Gamme), QStringLiteral("C Maj"));
        // The first scale cell's text colour depends on the line's key: 0x0000FF on the C Maj
        // lines and 0x004000 on the A MinH line.
        const int bleu = std::string(Sept_Lignes[l].first) == "C Maj" ? 0x0000FF : 0x004000;
        QCOMPARE(g.Analyse.Lignes[l].Cellules_Gamme[0].Couleur_Texte, bleu);
    }
    // One undo clears all seven lines, so "OK" recorded a single undo step for the whole
    // selection.
    QVERIFY(grid::Restaurer_Annulation(g).Effectuee);
    for (std::size_t l = 0; l < 7; ++l)
        QCOMPARE(QString::fromStdString(g.Lignes[l].Gamme), QString());
}

void TestForm7::double_clic_sur_la_gamme_choisie() {
    grid::Grille g = Grille_Sept_Lignes();
    analysis::Analyseur suite;
    quandModal<Form7>([](Form7* f) {
        QTableWidget* liste = grille(f, "Grid2");
        presser(liste, ligneDe(liste, QStringLiteral("C Majeur")), 1);
        auto* label2 = f->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(label2->text(), QStringLiteral("C Majeur"));
        QTest::mouseDClick(label2, Qt::LeftButton);
        QCOMPARE(label2->text(), QString());
        QTest::mouseClick(boutonTexte(f, "OK"), Qt::LeftButton);
    });
    QVERIFY(!Ouvrir_Form7(nullptr, g, suite).Accepte);
    QCOMPARE(QString::fromStdString(g.Lignes[6].Gamme), QString());
}

void TestForm7::copier() {
    // Both note sets are indexed by pitch class 0 to 11. Only the seven natural notes of C major
    // are filled, the same in both sets.
    search::Contexte_Recherche c;
    for (const auto& [pc, n] : std::array<std::pair<int, const char*>, 7>{
             {{0, "c"}, {2, "d"}, {4, "e"}, {5, "f"}, {7, "g"}, {9, "a"}, {11, "b"}}}) {
        c.Notes_Communes[static_cast<std::size_t>(pc)] = n;
        c.Notes_Normales[static_cast<std::size_t>(pc)] = n;
    }
    Form7 f(c);
    f.show();
    QTest::mouseClick(f.findChild<QRadioButton*>(QStringLiteral("Option2_0")), Qt::LeftButton);
    QTableWidget* liste = grille(&f, "Grid2");
    // D and E minor pentatonics, their names and first two notes.
    liste->setRangeSelected(QTableWidgetSelectionRange(3, 1, 4, 3), true);
    f.Copier();
    const QString attendu =
        QStringLiteral("D Pentatonique Mineure\td\tf\rE Pentatonique Mineure\te\tg");
    QCOMPARE(QGuiApplication::clipboard()->text(), attendu);
    // The menu's shortcut from the list itself.
    QGuiApplication::clipboard()->clear();
    // The window is activated and the list focused so that the key press reaches the list's
    // shortcut.
    f.activateWindow();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), attendu);
}

QTEST_MAIN(TestForm7)
#include "tst_Form7.moc"
