// The entry dialogs (F2, F3, F4), the substitution windows and the neighbour window, driven as a
// user would; each answer goes into a grid through the core and one undo gives the grid back.
#include "fenetre_helper.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"
#include "grid/edition.h"
#include "ui/Avertissement2.h"
#include "ui/Dialog2.h"
#include "ui/EntrerAccord.h"
#include "ui/EntrerMode.h"
#include "ui/Recherche_Acc.h"
#include "ui/Substitutions.h"
#include "ui/entrees_dialogues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// One grid line given as text: its key, then its chord. An empty string leaves that field empty.
struct Ligne_Texte {
    const char* tonalite;
    const char* accord;
};

std::unique_ptr<grid::Grille> Grille(std::initializer_list<Ligne_Texte> lignes) {
    auto g = std::make_unique<grid::Grille>();
    int i = 0;
    for (const Ligne_Texte& l : lignes) {
        g->Lignes[std::size_t(i)].Tonalite = l.tonalite;
        g->Lignes[std::size_t(i)].Accord = l.accord;
        ++i;
    }
    analysis::Analyser_Tout(*g);
    g->Annulation.Active = false;
    return g;
}

// Finds the push button by object name through enfant and left-clicks it, as a user would.
void Cliquer(QWidget* w, const char* nom) {
    QTest::mouseClick(enfant<QPushButton>(w, nom), Qt::LeftButton);
}

} // namespace

class TestDialoguesEntree : public QObject {
    Q_OBJECT
  private slots:
    void f2_cles_de_l_accord_sur_trois_lignes();
    void f2_case_de_fermeture_n_entre_rien();
    void f3_par_degres();
    void f3_separateur_et_suite_f5();
    void f3_onglets();
    void f4_liste_et_libre();
    void substitution_methode_1();
    void substitution_refusee();
    void voisins_methode_2();
};

void TestDialoguesEntree::f2_cles_de_l_accord_sur_trois_lignes() {
    auto g = Grille({{"", "C 7M"}});
    analysis::Analyseur suite;
    QStringList liste;
    // The handler runs while Commande_Entrer_Tonalite holds the dialog open. What the window shows
    // is copied into liste and checked only after the call returns.
    quandModal<EntrerMode>([&liste](EntrerMode* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Tonalités - F2"));
        QCOMPARE(enfant<QLabel>(f, "Label1")->text(),
                 QStringLiteral("Entrer une Tonalité contenant l'accord : C 7M"));
        auto* l = enfant<QListWidget>(f, "ListBox1");
        liste = textes(l);
        l->setCurrentRow(1);
        enfant<QComboBox>(f, "Combo2")->setCurrentIndex(2);
        Cliquer(f, "Command1");
    });
    const Suite_Dialogue s = Commande_Entrer_Tonalite(nullptr, *g, 0, suite);
    QCOMPARE(liste, (QStringList{"C Maj", "G Maj", "E MinH"}));
    QVERIFY(s.Saisie.Accepte);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QString::fromStdString(g->Lignes[std::size_t(i)].Tonalite),
                 QStringLiteral("G Maj"));
    QCOMPARE(QString::fromStdString(g->Lignes[3].Tonalite), QString());
    // A single Restaurer_Annulation empties all three lines, so the three writes form one undo
    // step.
    QVERIFY(grid::Restaurer_Annulation(*g).Effectuee);
    for (int i = 0; i < 3; ++i)
        QVERIFY(g->Lignes[std::size_t(i)].Tonalite.empty());

    // Without a chord: the free panel.
    quandModal<EntrerMode>([](EntrerMode* f) {
        QCOMPARE(enfant<QLabel>(f, "Label1")->text(), QStringLiteral("Entrer une Tonalité"));
        enfant<QListWidget>(f, "List1")->setCurrentRow(10);
        enfant<QListWidget>(f, "List2")->setCurrentRow(1);
        Cliquer(f, "Command1");
    });
    Commande_Entrer_Tonalite(nullptr, *g, 5, suite);
    QCOMPARE(QString::fromStdString(g->Lignes[5].Tonalite), QStringLiteral("A# MinH"));
}

void TestDialoguesEntree::f2_case_de_fermeture_n_entre_rien() {
    auto g = Grille({{"", "C 7M"}});
    analysis::Analyseur suite;
    // The close box and the Command2 button are both refusals: Saisie.Accepte stays false, the key
    // is not written and no undo step appears.
    quandModal<EntrerMode>([](EntrerMode* f) { f->close(); });
    QVERIFY(!Commande_Entrer_Tonalite(nullptr, *g, 0, suite).Saisie.Accepte);
    quandModal<EntrerMode>([](EntrerMode* f) { Cliquer(f, "Command2"); });
    QVERIFY(!Commande_Entrer_Tonalite(nullptr, *g, 0, suite).Saisie.Accepte);
    QVERIFY(g->Lignes[0].Tonalite.empty());
    QVERIFY(!g->Annulation.Active);
}

void TestDialoguesEntree::f3_par_degres() {
    auto g = Grille({{"D MinH", "D m"}});
    analysis::Analyseur suite;
    // It starts as "?" so that a handler that never ran cannot pass for the empty text expected at
    // opening.
    QString label2_ouverture = QStringLiteral("?");
    QStringList degre5;
    quandModal<EntrerAccord>([&](EntrerAccord* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Accords"));
        QVERIFY(f->findChild<QTabWidget*>() == nullptr);
        label2_ouverture = enfant<QLabel>(f, "Label2")->text();
        // Combo1_4 is read for the fifth degree, so the combo suffixes count degrees from zero.
        // Its list includes a dashed separator between entries.
        auto* v = enfant<QComboBox>(f, "Combo1_4");
        for (int i = 0; i < v->count(); ++i)
            degre5 << v->itemText(i);
        // Picking entry 1 of Combo1_5 must update Label2 at once to "A# 7M". That is the chord
        // Command_OK_Degres then writes over "D m".
        choisir(enfant<QComboBox>(f, "Combo1_5"), 1);
        QCOMPARE(enfant<QLabel>(f, "Label2")->text(), QStringLiteral("A# 7M"));
        Cliquer(f, "Command_OK_Degres");
    });
    const Suite_Dialogue s = Commande_Entrer_Accord(nullptr, *g, 0, suite);
    QCOMPARE(label2_ouverture, QString()); // no list answered by taking the focus at opening
    QCOMPARE(degre5, (QStringList{"A", "A 7", "------------------------", "A b9", "A 11"}));
    QVERIFY(s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("A# 7M"));
    QVERIFY(grid::Restaurer_Annulation(*g).Effectuee);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("D m"));

    // A melodic minor key: degree III cannot be opened.
    g->Lignes[1].Tonalite = "G MinM";
    quandModal<EntrerAccord>([](EntrerAccord* f) {
        auto* iii = enfant<QComboBox>(f, "Combo1_2");
        QCOMPARE(iii->currentText(), QStringLiteral("A# Néant"));
        QVERIFY(!iii->isEnabled());
        f->close();
    });
    QVERIFY(!Commande_Entrer_Accord(nullptr, *g, 1, suite).Saisie.Accepte);
}

void TestDialoguesEntree::f3_separateur_et_suite_f5() {
    auto g = Grille({{"", "C"}});
    analysis::Analyseur suite;
    quandModal<EntrerAccord>([](EntrerAccord* f) {
        // A line with a chord but no key opens the free panel instead of the degrees.
        QVERIFY(enfant<QWidget>(f, "Panneau_Libre") != nullptr);
        // This pair of indices is the separator case: OK must enter nothing, leave "C" in place
        // and add no undo step.
        enfant<QComboBox>(f, "ComboBox1")->setCurrentIndex(6);
        enfant<QComboBox>(f, "ComboBox2")->setCurrentIndex(7);
        Cliquer(f, "Command_OK_Libre");
    });
    Suite_Dialogue s = Commande_Entrer_Accord(nullptr, *g, 0, suite);
    QVERIFY(!s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("C"));
    QVERIFY(!g->Annulation.Active);

    quandModal<EntrerAccord>([](EntrerAccord* f) {
        enfant<QComboBox>(f, "ComboBox2")->setCurrentIndex(4);
        // The tonal sequences button ends the dialog with Sequence_Tonale set for the caller, the
        // modal flag clear and nothing written.
        Cliquer(f, "Command_Sequences_Tonales_Libre");
    });
    s = Commande_Entrer_Accord(nullptr, *g, 0, suite);
    QVERIFY(s.Sequence_Tonale);
    QVERIFY(!s.Sequence_Modale);
    QVERIFY(!s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("C"));
}

void TestDialoguesEntree::f3_onglets() {
    auto g = Grille({{"C Maj", ""}});
    // A scale on a line with no chord gives two tabs, with degrees shown first. The Liste tab
    // offers the chords of that scale with no row selected.
    g->Lignes[0].Gamme = "C Demi diminué";
    analysis::Analyseur suite;
    quandModal<EntrerAccord>([](EntrerAccord* f) {
        auto* onglets = enfant<QTabWidget>(f, "SSTab1");
        QCOMPARE(onglets->count(), 2);
        QCOMPARE(onglets->tabText(0), QStringLiteral("Par degrés"));
        QCOMPARE(onglets->tabText(1), QStringLiteral("Liste"));
        QCOMPARE(onglets->currentIndex(), 0);
        onglets->setCurrentIndex(1);
        auto* liste = enfant<QListWidget>(f, "List1");
        QCOMPARE(textes(liste), (QStringList{"C mb5", "C 7dim", "C 7", "C 9#", "C b9"}));
        QCOMPARE(liste->currentRow(), -1);
        liste->setCurrentRow(3);
        // Enter in the list presses the "OK" of the tab in view, as in F2 and F4.
        QTest::keyClick(liste, Qt::Key_Return);
    });
    Commande_Entrer_Accord(nullptr, *g, 0, suite);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("C 9#"));
}

void TestDialoguesEntree::f4_liste_et_libre() {
    auto g = Grille({{"", "G 7"}, {"", ""}});
    analysis::Analyseur suite;
    analysis::Gammes_Accord gammes;
    QString choisie;
    quandModal<Dialog2>([&choisie](Dialog2* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Gammes - F4"));
        QCOMPARE(enfant<QLabel>(f, "Label1")->text(),
                 QStringLiteral("Entrer une gamme jouable sur l'accord : G 7"));
        auto* liste = enfant<QListWidget>(f, "List1");
        QCOMPARE(liste->currentRow(), 0);
        // The first row, current at opening, is a header starting with '-'. The loop takes the
        // first real scale, and simplified() drops its padding so it can be compared with what is
        // written.
        for (int i = 0; i < liste->count(); ++i)
            if (!liste->item(i)->text().startsWith(QLatin1Char('-'))) {
                liste->setCurrentRow(i);
                choisie = liste->item(i)->text().simplified();
                break;
            }
        Cliquer(f, "Command1");
    });
    Suite_Dialogue s = Commande_Entrer_Gamme(nullptr, *g, 0, suite, gammes);
    QVERIFY(s.Saisie.Accepte);
    QVERIFY(!choisie.isEmpty());
    QCOMPARE(QString::fromStdString(g->Lignes[0].Gamme), choisie);
    QVERIFY(grid::Restaurer_Annulation(*g).Effectuee);
    QVERIFY(g->Lignes[0].Gamme.empty());

    // The first entry is a section header: "OK" enters nothing.
    quandModal<Dialog2>([](Dialog2* f) { Cliquer(f, "Command1"); });
    QVERIFY(!Commande_Entrer_Gamme(nullptr, *g, 0, suite, gammes).Saisie.Accepte);

    quandModal<Dialog2>([](Dialog2* f) {
        QCOMPARE(enfant<QLabel>(f, "Label1")->text(), QStringLiteral("Entrer une gamme"));
        enfant<QComboBox>(f, "Combo1")->setCurrentIndex(2);
        enfant<QComboBox>(f, "Combo2")->setCurrentIndex(6);
        Cliquer(f, "Command1");
    });
    s = Commande_Entrer_Gamme(nullptr, *g, 1, suite, gammes);
    QVERIFY(s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[1].Gamme), QStringLiteral("D Dorien"));

    // A separator gives no answer.
    quandModal<Dialog2>([](Dialog2* f) {
        enfant<QComboBox>(f, "Combo2")->setCurrentIndex(4);
        Cliquer(f, "Command1");
    });
    QVERIFY(!Commande_Entrer_Gamme(nullptr, *g, 1, suite, gammes).Saisie.Accepte);
    // Command3 ends the dialog with Sequence_Modale set for the caller.
    quandModal<Dialog2>([](Dialog2* f) { Cliquer(f, "Command3"); });
    QVERIFY(Commande_Entrer_Gamme(nullptr, *g, 1, suite, gammes).Sequence_Modale);
}

void TestDialoguesEntree::substitution_methode_1() {
    auto g = Grille({{"C Maj", "G 7"}});
    analysis::Analyseur suite;
    QStringList propositions;
    // Commande_Substitution opens two dialogs in turn, so both handlers are set before the call.
    // Command1_0 in Substitutions leads to the method 1 list.
    quandModal<Substitutions>([](Substitutions* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Substitutions"));
        QCOMPARE(enfant<QPushButton>(f, "Command1_1")->text(),
                 QStringLiteral("Substitution Méthode 2"));
        Cliquer(f, "Command1_0");
    });
    quandModal<Substitution_Accords>([&propositions](Substitution_Accords* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Subsitution d'Accords"));
        auto* liste = enfant<QListWidget>(f, "List1");
        propositions = textes(liste);
        QCOMPARE(liste->currentRow(), 0);
        liste->setCurrentRow(1);
        Cliquer(f, "Command1");
    });
    const Suite_Dialogue s = Commande_Substitution(
        nullptr, *g, 0, suite, search::Familles_Voisins{true, true, true, true});
    QCOMPARE(propositions,
             (QStringList{"VII m7b5", "IIb 7", "VIb 7dim", "IV m7b5", "IV 7", "VIIb 7"}));
    QVERIFY(s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("C# 7"));
    // Undone as the window's "Annuler" does, the line analysed again.
    grid::Annuler(*g, suite);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("G 7"));

    // "Annuler" leaves the line alone.
    quandModal<Substitution_Accords>([](Substitution_Accords* f) { Cliquer(f, "Command2"); });
    // Substitution_Methode_1 is called directly, skipping the chooser window.
    QVERIFY(!Substitution_Methode_1(nullptr, *g, 0, suite).Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("G 7"));
}

void TestDialoguesEntree::substitution_refusee() {
    // In a minor key, method 1 refuses with a warning box and the grid is left as it was.
    auto g = Grille({{"A MinH", "E 7"}});
    analysis::Analyseur suite;
    QString message;
    quandModal<Avertissement2>([&message](Avertissement2* b) {
        message = enfant<QLabel>(b, "Label1")->text();
        Cliquer(b, "Command1_0");
    });
    QVERIFY(!Substitution_Methode_1(nullptr, *g, 0, suite).Saisie.Accepte);
    QCOMPARE(message, QStringLiteral("L'application ne peut trouver une substitution à un accord "
                                     "que s'il appartient à une tonalité Majeur(Maj)."));
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("E 7"));
}

void TestDialoguesEntree::voisins_methode_2() {
    auto g = Grille({{"C Maj", "D m"}});
    analysis::Analyseur suite;
    // Command1_1 takes the chooser to the neighbour window of method 2.
    quandModal<Substitutions>([](Substitutions* f) { Cliquer(f, "Command1_1"); });
    quandModal<Recherche_Acc>([](Recherche_Acc* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Trouver un accord voisin"));
        auto* table = enfant<QTableWidget>(f, "Grid1");
        // Cells are read by row and column: (1, 7) holds "B mb5", the neighbour shown at opening,
        // and row 4 starts with "F Maj" followed by an empty cell.
        QCOMPARE(table->item(1, 7)->text(), QStringLiteral("B mb5"));
        QCOMPARE(table->item(4, 0)->text(), QStringLiteral("F Maj"));
        QCOMPARE(table->item(4, 1)->text(), QString());
        QCOMPARE(table->item(1, 1)->foreground().color(), QColor(0xFF, 0, 0));
        QCOMPARE(table->item(5, 3)->background().color(), QColor(0xFF, 0xFF, 0xC0));
        QVERIFY(!enfant<QComboBox>(f, "Combo1")->isVisible());
        QCOMPARE(enfant<QLabel>(f, "Label_Accord")->text(), QStringLiteral("D m"));
        QCOMPARE(enfant<QLabel>(f, "Label_Voisin")->text(), QStringLiteral("B mb5"));
        QVERIFY(enfant<QFrame>(f, "Barre_Voisin")->isVisible());
        // d and f are common to D m and B mb5.
        QVERIFY(
            enfant<QLabel>(f, "Notes_Voisin_1")->styleSheet().contains(QLatin1String("#c00000")));
        // Label 0 carries no #c00000, so that colour marks only the notes shared with the chord.
        QVERIFY(
            !enfant<QLabel>(f, "Notes_Voisin_0")->styleSheet().contains(QLatin1String("#c00000")));

        // "Loquet": one size list sets all three.
        enfant<QCheckBox>(f, "Check1")->setChecked(true);
        // With Check1 ticked, index 1 in Combo3 is copied to both other lists and the table is
        // rebuilt, so cell (4, 5) then reads "G m7".
        enfant<QComboBox>(f, "Combo3")->setCurrentIndex(1);
        QCOMPARE(enfant<QComboBox>(f, "Combo1")->currentIndex(), 1);
        QCOMPARE(enfant<QComboBox>(f, "Combo2")->currentIndex(), 1);
        QCOMPARE(table->item(4, 5)->text(), QStringLiteral("G m7"));

        const QRect r = table->visualItemRect(table->item(4, 5));
        // Clicking that cell makes it the neighbour and changes Label_Accord to "G 7". Command5
        // then writes "G m7" on the line as one undo step.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(enfant<QLabel>(f, "Label_Voisin")->text(), QStringLiteral("G m7"));
        QCOMPARE(enfant<QLabel>(f, "Label_Accord")->text(), QStringLiteral("G 7"));
        Cliquer(f, "Command5");
    });
    const Suite_Dialogue s = Commande_Substitution(
        nullptr, *g, 0, suite, search::Familles_Voisins{true, true, false, false});
    QVERIFY(s.Saisie.Accepte);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("G m7"));
    QVERIFY(grid::Restaurer_Annulation(*g).Effectuee);
    QCOMPARE(QString::fromStdString(g->Lignes[0].Accord), QStringLiteral("D m"));

    // "Quitter" writes nothing.
    quandModal<Recherche_Acc>([](Recherche_Acc* f) { Cliquer(f, "Command1"); });
    QVERIFY(
        !Substitution_Methode_2(nullptr, *g, 0, suite, {true, true, false, false}).Saisie.Accepte);
}

QTEST_MAIN(TestDialoguesEntree)
#include "tst_dialogues_entree.moc"
