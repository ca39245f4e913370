// The main window's doors to the other windows, one family each: an entry dialog reached by a
// cell gesture, the sequence editors and the position dialog, the searches from the "Outils"
// menu and the tool bar. Each answer lands in the grid's cells and one "Annuler" takes it back.
#include "fenetre_helper.h"
#include "ui/Cadences.h"
#include "ui/EntrerAccord.h"
#include "ui/EntrerMode.h"
#include "ui/Form4.h"
#include "ui/Form7.h"
#include "ui/Substitutions.h"
#include "ui/frmNotePad.h"
#include "ui/frmPositions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "io/settings.h"

using namespace quarnel;
using namespace quarnel::ui;

class TestFenetres : public QObject {
    Q_OBJECT
  private slots:
    void menusEtRaccourcis() {
        auto w = fenetre();
        QVERIFY(w);
        struct Entree {
            const char* nom;
            const char* texte;
            QKeySequence raccourci;
        };
        const Entree entrees[] = {
            {"M_Positions", "Entrer des Positions", QKeySequence(Qt::Key_F1)},
            {"M_Tonalite", "Entrer une Tonalité", QKeySequence(Qt::Key_F2)},
            {"M_Accord", "Entrer un Accord", QKeySequence(Qt::Key_F3)},
            {"M_Gamme", "Entrer une Gamme", QKeySequence(Qt::Key_F4)},
            {"M_Sequence_Tonale", "Entrer une Séquence Tonale", QKeySequence(Qt::Key_F5)},
            {"M_Sequence_Modale", "Entrer une Séquence Modale", QKeySequence(Qt::Key_F6)},
            {"M_Recherche_Accord", "Déterminer un Accord par ses notes", QKeySequence()},
            {"M_Recherche_Tonalite", "Déterminer une Tonalité par ses notes", QKeySequence()},
        };
        for (const Entree& e : entrees) {
            QAction* a = action(w.get(), e.nom);
            QVERIFY2(a != nullptr, e.nom);
            QCOMPARE(a->text(), QString::fromUtf8(e.texte));
            QCOMPARE(a->shortcut(), e.raccourci);
            QVERIFY(a->isEnabled());
        }
        QCOMPARE(enfant<QPushButton>(w.get(), "Command26")->toolTip(),
                 QStringLiteral("Utiliser des progressions type"));
        // The advanced search button belongs to the "Gammes" view.
        auto* a = enfant<QPushButton>(w.get(), "Command_A");
        QCOMPARE(a->toolTip(), QStringLiteral("Recherche avancée de Gammes"));
        QVERIFY(a->isVisible());
        QTest::mouseClick(enfant<QPushButton>(w.get(), "Command12"), Qt::LeftButton);
        QVERIFY(!a->isVisible());
    }

    // Ctrl+click on a chord cell: the chord dialog for that line; its answer is written and
    // analysed, one "Annuler" gives the cell back. Its "Séquences Tonales" button follows on with
    // the tonal sequence editor.
    void ctrlClicAccordEntreUnAccord() {
        auto w = fenetre();
        QVERIFY(w);
        QTableWidget* accords = grille(w.get(), "Grid3");
        const auto veille = quandModal<EntrerAccord>([](EntrerAccord* f) {
            enfant<QComboBox>(f, "ComboBox1")->setCurrentIndex(9); // A
            enfant<QComboBox>(f, "ComboBox2")->setCurrentIndex(4); // m7
            QTest::mouseClick(enfant<QPushButton>(f, "Command_OK_Libre"), Qt::LeftButton);
        });
        presser(accords, 2, 0, Qt::ControlModifier);
        arreter(veille);
        QCOMPARE(texte(accords, 2), QStringLiteral("A m7"));
        QCOMPARE(QString::fromStdString(w->Document().Lignes[2].Accord), QStringLiteral("A m7"));
        QVERIFY(w->Document().DDirty());
        QVERIFY(action(w.get(), "M_Annuler")->isEnabled());
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(texte(accords, 2), QString());
        QVERIFY(w->Document().Lignes[2].Accord.empty());

        bool editeur = false;
        const auto suite = quandModal<Cadences>([&editeur](Cadences* c) {
            editeur = true;
            c->reject();
        });
        const auto dialogue = quandModal<EntrerAccord>([](EntrerAccord* f) {
            QTest::mouseClick(enfant<QPushButton>(f, "Command_Sequences_Tonales_Libre"),
                              Qt::LeftButton);
        });
        presser(accords, 4, 0, Qt::ControlModifier);
        arreter(dialogue);
        arreter(suite);
        QVERIFY(editeur);
        QCOMPARE(w->Document().Ligne_Courante(), 4);
    }

    // Ctrl+Alt+release on a chord cell: the substitution chooser, method 1, the chosen
    // substitute written on that line; "Annuler" gives the chord back.
    void substitutionParCtrlAltRelache() {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid2"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("C Maj")), QString());
        QTableWidget* accords = grille(w.get(), "Grid3");
        presser(accords, 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("G 7")), QString());
        const auto choix = quandModal<Substitutions>([](Substitutions* f) {
            QTest::mouseClick(enfant<QPushButton>(f, "Command1_0"), Qt::LeftButton);
        });
        const auto substituts = quandModal<Substitution_Accords>([](Substitution_Accords* f) {
            enfant<QListWidget>(f, "List1")->setCurrentRow(1); // "IIb 7"
            QTest::mouseClick(enfant<QPushButton>(f, "Command1"), Qt::LeftButton);
        });
        presser(accords, 0, 0, Qt::ControlModifier | Qt::AltModifier);
        arreter(choix);
        arreter(substituts);
        QCOMPARE(texte(accords, 0), QStringLiteral("C# 7"));
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(texte(accords, 0), QStringLiteral("G 7"));
    }

    // The tool-bar button of the tonal sequence editor writes from the current line down; one
    // "Annuler" takes the whole sequence back.
    void command26EcritUneSequenceTonale() {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid2"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("C Maj")), QString());
        QTableWidget* accords = grille(w.get(), "Grid3");
        presser(accords, 4, 0);
        const auto veille = quandModal<Cadences>([](Cadences* f) {
            f->findChild<QTabWidget*>()->setCurrentIndex(1);
            presser(f->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1_1")), 1,
                    0); // "Blues Basique"
            QTest::mouseClick(boutonTexte(f, QStringLiteral("Ecrire")), Qt::LeftButton);
        });
        QTest::mouseClick(enfant<QPushButton>(w.get(), "Command26"), Qt::LeftButton);
        arreter(veille);
        QCOMPARE(texte(accords, 4), QStringLiteral("C 7"));
        QCOMPARE(texte(accords, 10), QStringLiteral("G 7"));
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(texte(accords, 4), QString());
        QCOMPARE(texte(accords, 10), QString());
        QCOMPARE(QString::fromStdString(w->Document().Lignes[0].Tonalite), QStringLiteral("C Maj"));
    }

    // Ctrl+click on the position grid opens the position dialog, modeless; its timer writes into
    // the grid's current cell, which shows it; another entry command closes it.
    void dialogueDesPositions() {
        auto w = fenetre();
        QVERIFY(w);
        QTableWidget* positions = grille(w.get(), "Grid1");
        presser(positions, 2, 1, Qt::ControlModifier);
        QPointer<frmPositions> d = w->findChild<frmPositions*>();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(w->Document().Ligne_Courante(), 2);

        const QString avant = texte(positions, 2, 1);
        QTest::mouseClick(enfant<QPushButton>(d, "Command1_3"), Qt::LeftButton);
        QTest::mouseClick(enfant<QPushButton>(d, "Command1_10"), Qt::LeftButton);
        const QString propose = enfant<QLabel>(d, "Label5")->text();
        QVERIFY(propose != avant);
        QTest::mouseClick(boutonTexte(d, QStringLiteral("Appliquer")), Qt::LeftButton);
        QTRY_COMPARE(texte(positions, 2, 1), propose);
        QVERIFY(action(w.get(), "M_Annuler")->isEnabled());

        const auto veille = quandModal<EntrerMode>([](EntrerMode* f) { f->close(); });
        action(w.get(), "M_Tonalite")->trigger();
        arreter(veille);
        QTRY_VERIFY(d.isNull());
    }

    // "Déterminer un Accord par ses notes": the chord chosen in the search lands on the current
    // line; "Annuler" takes it back.
    void rechercheAccordEcritDansLaGrille() {
        auto w = fenetre();
        QVERIFY(w);
        QTableWidget* accords = grille(w.get(), "Grid3");
        presser(accords, 3, 0);
        const auto veille = quandModal<Form4>([](Form4* f) {
            for (const int c : {0, 4, 7, 9})
                presser(grille(f, "Grid1"), 1, c);
            presser(grille(f, "Grid2"), 1, 1); // "A m7"
            QTest::mouseClick(boutonTexte(f, QStringLiteral("Ecrire")), Qt::LeftButton);
        });
        action(w.get(), "M_Recherche_Accord")->trigger();
        arreter(veille);
        QCOMPARE(texte(accords, 3), QStringLiteral("A m7"));
        QVERIFY(action(w.get(), "M_Annuler")->isEnabled());
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(texte(accords, 3), QString());
        QVERIFY(w->Document().Lignes[3].Accord.empty());
    }

    // Ctrl+release on the scale cell of a chord the simple search cannot serve, under a key: the
    // question, then on "OK" the one-line selection and the advanced search.
    void gammeCtrlOuvreLaRechercheAvancee() {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid2"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("G MinH")), QString());
        presser(grille(w.get(), "Grid3"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("c mb59")), QString());
        action(w.get(), "M_Selection_2")->trigger();
        QCOMPARE(w->Document().Taille_Selection, 2);
        QString question;
        const auto boite = quandModal<Avertissement2>([&question](Avertissement2* b) {
            question = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                              Qt::LeftButton);
        });
        bool recherche = false;
        const auto form7 = quandModal<Form7>([&recherche](Form7* f) {
            recherche = true;
            f->reject();
        });
        presser(grille(w.get(), "Grid18"), 0, 0, Qt::ControlModifier);
        arreter(boite);
        arreter(form7);
        QCOMPARE(question, QStringLiteral("La recherche simple ne peut pas trouver de Gammes.\n"
                                          "Souhaitez-vous utiliser la Recherche Avancée ?"));
        QVERIFY(recherche);
        QMenu* selection = w->findChild<QMenu*>(QStringLiteral("M_Selection"));
        QVERIFY(selection->actions().first()->isChecked());
        QCOMPARE(w->Document().Taille_Selection, 0);
    }

    // Button "A": the advanced search for the current line; "Annuler" there writes nothing.
    void boutonAOuvreLaRechercheAvancee() {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid2"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("C Maj")), QString());
        presser(grille(w.get(), "Grid3"), 0, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("D m7")), QString());
        const std::string gamme = w->Document().Lignes[0].Gamme;
        bool ouverte = false;
        const auto veille = quandModal<Form7>([&ouverte](Form7* f) {
            ouverte = true;
            f->reject();
        });
        QTest::mouseClick(enfant<QPushButton>(w.get(), "Command_A"), Qt::LeftButton);
        arreter(veille);
        QVERIFY(ouverte);
        QCOMPARE(w->Document().Lignes[0].Gamme, gamme);
    }
};

QTEST_MAIN(TestFenetres)
#include "tst_frmNotePad_fenetres.moc"
