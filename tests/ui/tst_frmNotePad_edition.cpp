// The main window's editing commands, the common-note strip, the advised key signature, the
// adjacent keys and the transposition box.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmArmure.h"
#include "ui/frmNotePad.h"
#include "ui/frmTip.h"
#include "ui/frmTonalites_Adjacentes.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/analyse.h"
#include "grid/input.h"
#include "io/grid_file.h"
#include "io/settings.h"

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Reads the chord stored for a line straight from the document model, so the assertions check the
// data itself and not just what the grids display.
const std::string& accord(frmNotePad& w, int ligne) {
    return w.Document().Lignes[static_cast<std::size_t>(ligne)].Accord;
}
// Same as accord, but returns the key held for the line, which the key column Grid2 shows.
const std::string& tonalite(frmNotePad& w, int ligne) {
    return w.Document().Lignes[static_cast<std::size_t>(ligne)].Tonalite;
}

} // namespace

// Each private slot builds its own window through fenetre(), so no test depends on the grid,
// clipboard contents aside, left behind by another.
class TestEdition : public QObject {
    Q_OBJECT
  private slots:
    // Checks every editing action's label and shortcut, then the enabled state of a freshly opened
    // window.
    void menuEditionEtRaccourcis() {
        auto w = fenetre();
        QVERIFY(w);
        // Each row pairs an action's object name with its expected label and shortcut; labels are
        // compared byte for byte after UTF-8 decoding, spaces included.
        const struct {
            const char* nom;
            const char* texte;
            QKeySequence raccourci;
        } entrees[] = {
            {"M_Annuler", "Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"M_Couper", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"M_Copier", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"M_Coller", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"M_Effacer_Cellule", "Effacer Cellule", QKeySequence(Qt::Key_Delete)},
            {"M_Effacer_Ligne", "Effacer Ligne", QKeySequence(Qt::Key_F7)},
            {"M_Inserer_Ligne", "Insérer une ligne en dessous", QKeySequence(Qt::Key_F8)},
            {"M_Supprimer_Ligne", "Supprimer une  ligne", QKeySequence(Qt::Key_F9)},
        };
        // QVERIFY2 prints the object name, so a missing action is identified before its text or
        // shortcut is read through a null pointer.
        for (const auto& e : entrees) {
            QAction* a = action(w.get(), e.nom);
            QVERIFY2(a != nullptr, e.nom);
            QCOMPARE(a->text(), QString::fromUtf8(e.texte));
            QCOMPARE(a->shortcut(), e.raccourci);
        }
        // A new window: nothing to undo; the first line's reference position is current.
        QVERIFY(!action(w.get(), "M_Annuler")->isEnabled());
        // With no cell chosen yet, neither copy nor paste is offered.
        QVERIFY(!action(w.get(), "M_Copier")->isEnabled());
        QVERIFY(!action(w.get(), "M_Coller")->isEnabled());
    }

    // Cuts two chord cells, pastes them elsewhere, checks that the key column refuses chords, and
    // undoes the paste.
    void couperCollerParLePressePapiers() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{1, "C Maj", "D m7"}, {2, "", "G 7"}}));
        QTableWidget* g3 = grille(w.get(), "Grid3");
        presser(g3, 1);
        // Pressing row 1 and then selecting rows 1 to 2 of column 0 makes the cut cover the chords
        // of both lines.
        g3->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
        QVERIFY(action(w.get(), "M_Couper")->isEnabled());
        action(w.get(), "M_Couper")->trigger();
        // The two cut cells reach the clipboard joined by a carriage return: "D m7", then "\r",
        // then "G 7".
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("D m7\rG 7"));
        QCOMPARE(accord(*w, 1), std::string());
        QCOMPARE(texte(g3, 2), QString());
        QVERIFY(action(w.get(), "M_Annuler")->isEnabled());

        presser(g3, 5);
        action(w.get(), "M_Coller")->trigger();
        QCOMPARE(accord(*w, 5), std::string("D m7"));
        QCOMPARE(accord(*w, 6), std::string("G 7"));
        QCOMPARE(texte(g3, 6), QStringLiteral("G 7"));

        // Chords do not paste into the key column.
        presser(grille(w.get(), "Grid2"), 10);
        action(w.get(), "M_Coller")->trigger();
        QCOMPARE(tonalite(*w, 10), std::string());

        // Undo takes back the paste only, once.
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(accord(*w, 5), std::string());
        QCOMPARE(texte(g3, 5), QString());
        // One undo already disables Annuler although the cut before the paste was also undoable,
        // so only the latest step is kept.
        QVERIFY(!action(w.get(), "M_Annuler")->isEnabled());
    }

    // Checks that editing shortcuts typed in the input field Text2 reach the grid while the field
    // is empty.
    void raccourcisDepuisLeChampDeSaisie() {
        auto w = fenetre();
        QVERIFY(w);
        w->activateWindow();
        // The window must be active for the key clicks below to go to the focused field.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(remplir(*w, {{1, "C Maj", "D m7"}}));
        presser(grille(w.get(), "Grid3"), 1);
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QVERIFY(champ->hasFocus());

        // The field is empty: Ctrl+C copies the chord cell, F8 inserts a line.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(champ, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("D m7"));
        QTest::keyClick(champ, Qt::Key_F8);
        // The fresh grid has 48 lines, so F8 raises the count to 49.
        QCOMPARE(w->Document().Nombre_Lignes, 49);

        // Text selected in the field: Ctrl+C copies that text, not the cell.
        champ->setText(QStringLiteral("G 7"));
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("G 7"));
        w->hide();
    }

    void effacerLigneEtAnnuler() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{3, "G Maj", "A m7"}}));
        presser(grille(w.get(), "Grid3"), 3);
        action(w.get(), "M_Effacer_Ligne")->trigger();
        QCOMPARE(tonalite(*w, 3), std::string());
        QCOMPARE(texte(grille(w.get(), "Grid2"), 3), QString());
        action(w.get(), "M_Annuler")->trigger();
        QCOMPARE(tonalite(*w, 3), std::string("G Maj"));
        QCOMPARE(accord(*w, 3), std::string("A m7"));
        QCOMPARE(texte(grille(w.get(), "Grid3"), 3), QStringLiteral("A m7"));
    }

    // Inserts a line below the current one, deletes it again, then checks both limits on the line
    // count.
    void insererEtSupprimerDesLignes() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{4, "C Maj", "F"}}));
        QTableWidget* g2 = grille(w.get(), "Grid2");
        presser(g2, 3);
        action(w.get(), "M_Inserer_Ligne")->trigger();
        QCOMPARE(w->Document().Nombre_Lignes, 49);
        QCOMPARE(g2->rowCount(), 49);
        QCOMPARE(tonalite(*w, 5), std::string("C Maj")); // moved down under the new line
        QCOMPARE(texte(g2, 5), QStringLiteral("C Maj"));
        // Insertion is not recorded as an undoable step: the fill alone left nothing to undo
        // either.
        QVERIFY(!action(w.get(), "M_Annuler")->isEnabled());

        presser(g2, 4);
        // Deleting the blank line at 4 brings "C Maj" back up from 5 to 4 and the count back to
        // 48.
        action(w.get(), "M_Supprimer_Ligne")->trigger();
        QCOMPARE(w->Document().Nombre_Lignes, 48);
        QCOMPARE(g2->rowCount(), 48);
        QCOMPARE(texte(g2, 4), QStringLiteral("C Maj"));

        // The first line is never deleted; at 126 lines no line is inserted.
        presser(g2, 0);
        action(w.get(), "M_Supprimer_Ligne")->trigger();
        QCOMPARE(w->Document().Nombre_Lignes, 48);
        // Jumps straight to the 126-line limit instead of inserting 78 times.
        w->Document().FixerNombreLignes(126);
        action(w.get(), "M_Inserer_Ligne")->trigger();
        QCOMPARE(w->Document().Nombre_Lignes, 126);
    }

    // Chooses a three-line block from the selection menu and checks the bars that mark it and the
    // notes its keys share.
    void menuSelectionFixeLeBloc() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{3, "C Maj", "C"}, {4, "F Maj", "F"}, {5, "G Maj", "G"}}));
        presser(grille(w.get(), "Grid3"), 5);
        QAction* trois = action(w.get(), "M_Selection_2");
        QVERIFY(trois != nullptr);
        QCOMPARE(trois->text(), QStringLiteral("3 lignes"));
        trois->trigger();
        QCOMPARE(w->Document().Taille_Selection, 2);
        QVERIFY(trois->isChecked());
        QVERIFY(!action(w.get(), "M_Selection_0")->isChecked());

        // The red bar above line 3, the blue one under line 5.
        auto* rouge = w->findChild<QWidget*>(QStringLiteral("Barre_Debut_Bloc"));
        auto* bleue = w->findChild<QWidget*>(QStringLiteral("Barre_Ligne_Courante"));
        QVERIFY(rouge->isVisible() && bleue->isVisible());
        QTableWidget* g2 = grille(w.get(), "Grid2");
        // Heights in the window: the middle of a line and of a bar.
        const auto ligne = [&](int l) {
            // Maps a cell's centre and, below, a bar's centre into window coordinates, so the two
            // heights can be compared.
            return g2->viewport()
                ->mapTo(w.get(), g2->visualRect(g2->model()->index(l, 0)).center())
                .y();
        };
        const auto barre = [&](QWidget* b) { return b->mapTo(w.get(), b->rect().center()).y(); };
        QVERIFY(ligne(2) < barre(rouge) && barre(rouge) < ligne(3));
        QVERIFY(ligne(5) < barre(bleue) && barre(bleue) < ligne(6));

        // The block's common notes: the keys of C, F and G major share c d e g a; f and b
        // are not among them (at most brought by borrowings).
        QTableWidget* g10 = grille(w.get(), "Grid10");
        // Background colour the strip gives a common note.
        const QColor commune(0xC6, 0xE1, 0xDC);
        // Strip columns are pitch classes counted from c at 0, so 0, 2, 4, 7 and 9 are c, d, e, g
        // and a, while 5 is f and 11 is b.
        for (int c : {0, 2, 4, 7, 9})
            QCOMPARE(g10->item(0, c)->background().color(), commune);
        QCOMPARE(texte(g10, 0, 7), QStringLiteral("g"));
        for (int c : {5, 11})
            QVERIFY(g10->item(0, c)->background().color() != commune);
    }

    // A right click on a chord cell opens the Sélection menu and empties the note strip until a
    // block size is chosen.
    void boutonDroitOuvreSelectionSansNotes() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "C"}}));
        QTableWidget* g3 = grille(w.get(), "Grid3");
        QTableWidget* g10 = grille(w.get(), "Grid10");
        const QRect r = g3->visualRect(g3->model()->index(0, 0));
        QTest::mouseClick(g3->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
        // The platform follows a right click with a context-menu request.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, r.center(),
                               g3->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(g3->viewport(), &menu);
        QMenu* selection = w->findChild<QMenu*>(QStringLiteral("M_Selection"));
        // QTRY_VERIFY keeps polling, because the menu may only become visible after further events
        // are processed.
        QTRY_VERIFY(selection->isVisible());
        QCOMPARE(selection->title(), QStringLiteral("Sélection"));
        QCOMPARE(texte(g10, 0, 0), QString());
        selection->hide();

        // Choosing a size shows the notes of the current line again.
        action(w.get(), "M_Selection_0")->trigger();
        QCOMPARE(texte(g10, 0, 0), QStringLiteral("c"));
        presser(g3, 0);
        QCOMPARE(texte(g10, 0, 7), QStringLiteral("g"));

        // A new grid leaves nothing of the former one in the strip.
        w->InitNouveau("4/4");
        QCOMPARE(texte(g10, 0, 0), QString());
        QCOMPARE(texte(grille(w.get(), "Grid17"), 0, 0), QString());
    }

    // Checks the strip for a one-line block, and that pressing Enter on a key in Grid17 writes
    // that key to the current line.
    void bandeauLigneUniqueEtEntree() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "C"}, {1, "", "F"}}));
        presser(grille(w.get(), "Grid2"), 0);
        QTableWidget* g17 = grille(w.get(), "Grid17");
        // The first cell of Grid17 holds the current line's own key.
        QCOMPARE(texte(g17, 0, 0), QStringLiteral("C Maj"));
        auto* compte = w->findChild<QLabel*>(QStringLiteral("Label4_0"));
        // The label text and its red style are both checked, as the window sets them.
        QCOMPARE(compte->text(), QStringLiteral("7"));
        QVERIFY(compte->styleSheet().contains(QStringLiteral("#ff0000")));
        QTableWidget* g10 = grille(w.get(), "Grid10");
        QCOMPARE(texte(g10, 0, 4), QStringLiteral("e"));
        QCOMPARE(g10->item(0, 4)->background().color(), QColor(0xC6, 0xE1, 0xDC));
        // The notes only the borrowings of C in C major bring (c#, d#, f#, g#, a#) stand out in
        // yellow on green.
        for (int c : {1, 3, 6, 8, 10}) {
            QVERIFY(!texte(g10, 0, c).isEmpty());
            QCOMPARE(g10->item(0, c)->background().color(), QColor(0x66, 0x99, 0x87));
        }

        // Choose "F Maj" in the strip and press Enter: the line takes it as its key.
        int f = -1;
        for (int c = 0; c < g17->columnCount(); ++c)
            if (texte(g17, 0, c) == QStringLiteral("F Maj")) f = c;
        QVERIFY(f >= 0);
        presser(g17, 0, f);
        // Pressing a strip cell paints it yellow and stores its key in Tampon_Copie, which the
        // copy action then uses.
        QCOMPARE(g17->item(0, f)->background().color(), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(w->Document().Tampon_Copie, std::string("F Maj"));
        // The strip is the active column: "Copier" copies the chosen key, nothing cuts it.
        QVERIFY(action(w.get(), "M_Copier")->isEnabled());
        QVERIFY(!action(w.get(), "M_Couper")->isEnabled());
        action(w.get(), "M_Copier")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("F Maj"));
        // Copying leaves the chosen cell highlighted.
        QCOMPARE(g17->item(0, f)->background().color(), QColor(0xFF, 0xFF, 0x00));
        QTest::keyClick(g17, Qt::Key_Return);
        QCOMPARE(tonalite(*w, 0), std::string("F Maj"));
        QCOMPARE(texte(grille(w.get(), "Grid2"), 0), QStringLiteral("F Maj"));
        QCOMPARE(tonalite(*w, 1), std::string()); // the block is the current line only
    }

    // The "OK" row confirms a +2 transposition, turning C Maj into D Maj and D m7 into E m7; the
    // "Non" row refuses it, so both values stay the same.
    void transposition_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("tonalite");
        QTest::addColumn<QString>("accord");
        QTest::addColumn<bool>("annuler");
        QTest::newRow("OK") << "OK"
                            << "D Maj"
                            << "E m7" << false;
        QTest::newRow("Non") << "Non"
                             << "C Maj"
                             << "D m7" << true;
    }
    void transposition() {
        QFETCH(QString, reponse);
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "D m7"}, {1, "", "G 7"}}));
        QTableWidget* g2 = grille(w.get(), "Grid2");
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* command19 = w->findChild<QPushButton*>(QStringLiteral("Command19"));
        QCOMPARE(combo->toolTip(), QStringLiteral("Transposition des Tonalités sélectionnées."));
        QCOMPARE(command19->toolTip(), QStringLiteral("Séletionner/Désélectionner les Tonlités"));
        // The transposition box and Command19 stay hidden until a key cell is pressed.
        QVERIFY(!combo->isVisible());
        presser(g2, 0);
        QVERIFY(combo->isVisible() && command19->isVisible());
        // Stores the undo state before transposing, since filling the grid may already have
        // enabled Annuler.
        const bool annulerAvant = action(w.get(), "M_Annuler")->isEnabled();

        QString question;
        // quandModal answers the confirmation dialog when it opens, gathering its non-empty label
        // texts first; arreter stops that watcher afterwards.
        auto veille = quandModal<Avertissement2>([&](Avertissement2* a) {
            for (QLabel* l : a->findChildren<QLabel*>())
                if (!l->text().isEmpty()) question += l->text();
            boutonTexte(a, reponse)->click();
        });
        const int plus2 = combo->findText(QStringLiteral("+2"));
        // Emits activated by hand, because QComboBox emits that signal only for user choices, not
        // for setCurrentIndex.
        emit combo->activated(plus2);
        arreter(veille);
        QVERIFY(question.contains(QStringLiteral(
            "Cette opération ne peut pas être annulée : voulez-vous la confirmer ?")));
        QTEST(QString::fromStdString(tonalite(*w, 0)), "tonalite");
        QTEST(QString::fromStdString(accord(*w, 0)), "accord");
        QTEST(texte(grille(w.get(), "Grid3"), 0), "accord");
        QCOMPARE(accord(*w, 1), std::string("G 7")); // outside the selection
        QFETCH(bool, annuler);
        // A transposition made is one undo step; one refused leaves the record as it was.
        QCOMPARE(action(w.get(), "M_Annuler")->isEnabled(), annuler ? annulerAvant : true);

        // A click on a chord cell hides the box again.
        presser(grille(w.get(), "Grid3"), 1);
        QVERIFY(!combo->isVisible());
    }

    // Checks how Command19 toggles the key and chord selection, then transposes the whole grid
    // down a semitone.
    void command19ToutTransposer() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "C"}, {20, "A MinH", "E 7"}}));
        QTableWidget* g2 = grille(w.get(), "Grid2");
        presser(g2, 5);
        auto* command19 = w->findChild<QPushButton*>(QStringLiteral("Command19"));
        // First press: every line of the keys and chords; second: the first line alone.
        command19->click();
        QCOMPARE(g2->selectedRanges().size(), 1);
        // Row 47 is the last of the 48 lines, so the first press covers the whole grid.
        QCOMPARE(g2->selectedRanges().constFirst().bottomRow(), 47);
        QCOMPARE(grille(w.get(), "Grid3")->selectedRanges().constFirst().bottomRow(), 47);
        command19->click();
        QCOMPARE(g2->selectedRanges().constFirst().bottomRow(), 0);
        command19->click();

        auto veille = quandModal<Avertissement2>(
            [](Avertissement2* a) { boutonTexte(a, QStringLiteral("OK"))->click(); });
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        emit combo->activated(combo->findText(QStringLiteral("-1")));
        arreter(veille);
        // Down one semitone: C Maj becomes B Maj with chord B, and A MinH becomes G# MinH with E 7
        // turned into D# 7.
        QCOMPARE(tonalite(*w, 0), std::string("B Maj"));
        QCOMPARE(accord(*w, 0), std::string("B"));
        QCOMPARE(tonalite(*w, 20), std::string("G# MinH"));
        QCOMPARE(accord(*w, 20), std::string("D# 7"));
    }

    // Opens "Armure conseillée" on a grid holding C major and F major and reads the three labels
    // of the dialog.
    void armureConseillee() {
        auto w = fenetre();
        QVERIFY(w);
        QAction* m = action(w.get(), "M_Armure");
        QVERIFY(m != nullptr);
        QCOMPARE(m->text(), QStringLiteral("Armure conseillée"));
        // The Outils menu must be usable on a fresh window, before any line is filled.
        QVERIFY(w->findChild<QMenu*>(QStringLiteral("M_Outils"))->menuAction()->isEnabled());
        QVERIFY(remplir(*w, {{0, "C Maj", "C"}, {4, "F Maj", "F"}}));
        QStringList valeurs;
        auto veille = quandModal<frmArmure>([&](frmArmure* f) {
            for (const char* nom : {"Armure_Tonalite", "Armure_Relative", "Armure_Texte"})
                valeurs << f->findChild<QLabel*>(QLatin1String(nom))->text();
            // Accepting closes the modal dialog, so trigger() returns and the test can go on.
            f->accept();
        });
        m->trigger();
        arreter(veille);
        QCOMPARE(valeurs, (QStringList{QStringLiteral("F Majeur"), QStringLiteral("D Mineur"),
                                       QStringLiteral("1 bémol : bb")}));
    }

    // A Ctrl+Alt press on the key column opens either a warning or the list of adjacent keys,
    // depending on the key above.
    void tonalitesAdjacentes() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{2, "D MinM", "D m"}, {5, "G Maj", "G"}}));
        QTableWidget* g2 = grille(w.get(), "Grid2");
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

        // "MinM": the warning alone.
        QString avertissement;
        auto veille = quandModal<frmTip>([&](frmTip* t) {
            avertissement = t->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            t->accept();
        });
        presser(g2, 2, 0, ctrlAlt);
        // Waits until the watcher has read the warning, as the dialog opens through the event
        // loop.
        QTRY_VERIFY(!avertissement.isEmpty());
        arreter(veille);
        QVERIFY(avertissement.contains(QStringLiteral(
            " Pas de modes adjacents pour les modes MinM et MajH (seulement pour Maj et MinH)")));
        QVERIFY(avertissement.startsWith(QStringLiteral(" Désolé !...")));

        // An empty cell under "G Maj": the keys adjacent to G major; "D Maj" goes on line 6.
        QStringList liste;
        veille = quandModal<frmTonalites_Adjacentes>([&](frmTonalites_Adjacentes* f) {
            auto* l = f->findChild<QListWidget*>(QStringLiteral("List1"));
            for (int i = 0; i < l->count(); ++i)
                liste << l->item(i)->text();
            l->setCurrentRow(3);
            boutonTexte(f, QStringLiteral("Ecrire"))->click();
        });
        presser(g2, 6, 0, ctrlAlt);
        QTRY_VERIFY(!liste.isEmpty());
        arreter(veille);
        QCOMPARE(liste, (QStringList{QStringLiteral("E MinH"), QStringLiteral("C Maj"),
                                     QStringLiteral("A MinH"), QStringLiteral("D Maj"),
                                     QStringLiteral("B MinH")}));
        QCOMPARE(tonalite(*w, 6), std::string("D Maj"));
        QCOMPARE(tonalite(*w, 5), std::string("G Maj"));
        QCOMPARE(texte(g2, 6), QStringLiteral("D Maj"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in turn; the .moc include
// supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestEdition)
#include "tst_frmNotePad_edition.moc"
