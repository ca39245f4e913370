// The main window: start-up state, typing positions, the save prompt, a new grid in a metre.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/Notation_Latine.h"
#include "ui/frmNotePad.h"
#include "ui/startup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace quarnel::ui;

// QtTest runs these private slots in declaration order, one fresh window per test. A slot ending
// in _data supplies the rows for the slot of the same name without the suffix.
class TestFrmNotePad : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void demarrage_nouvelle_grille();
    void demarrage_reglages();
    void ligne_de_commande_data();
    void ligne_de_commande();
    void fichier_demarrage_timer();
    void saisie_positions();
    void defilement_positions();
    void fermeture_data();
    void fermeture();
    void nouvelle_grille_metrique_data();
    void nouvelle_grille_metrique();
    void coherence_des_mesures();
    void vues_analyse();
    void tutoriels_masque_si_etroit();
    void notation_latine();
};

// Runs once before any test. The QApplication reference is taken from the running instance, and a
// false return aborts the whole run.
void TestFrmNotePad::initTestCase() {
    QVERIFY(Charger_Traduction_Qt(*qobject_cast<QApplication*>(QCoreApplication::instance())));
}

// A window built with no seeded settings and no start file must come up untitled, unmodified and
// with 48 lines.
void TestFrmNotePad::demarrage_nouvelle_grille() {
    auto w = fenetre();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
    QVERIFY(!w->Document().DDirty());
    QCOMPARE(w->Document().Nombre_Lignes, 48);
    // Every named grid must be found and must carry exactly Nombre_Lignes rows. QVERIFY2 prints
    // the missing name when a grid cannot be found.
    for (const char* nom : {"Grid1", "Grid8", "Grid2", "Grid3", "Grid7", "Grid4", "Grid5", "Grid6",
                            "Grid9", "Grid18", "Grid14"}) {
        QTableWidget* g = grille(w.get(), nom);
        QVERIFY2(g != nullptr, nom);
        QCOMPARE(g->rowCount(), 48);
    }
    QTableWidget* g1 = grille(w.get(), "Grid1");
    // In Grid1, column 0 holds line numbers, trimmed before comparing, and column 1 holds
    // positions. Only row 0 is pre-filled.
    QCOMPARE(g1->columnCount(), 5);
    QCOMPARE(texte(g1, 0, 1), QStringLiteral("1.1.1"));
    QCOMPARE(texte(g1, 0, 0).trimmed(), QStringLiteral("1"));
    QCOMPARE(texte(g1, 47, 0).trimmed(), QStringLiteral("48"));
    QCOMPARE(texte(g1, 1, 1), QString());
    // Row 5 of the position column gives the default colours. defilement_positions compares the
    // same cell once the columns have scrolled.
    QCOMPARE(g1->item(5, 1)->background().color(), QColor(0xFE, 0xFD, 0xD8));
    QCOMPARE(g1->item(5, 1)->foreground().color(), QColor(Qt::blue));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label30"))->text(), QStringLiteral("4/4"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label20"))->text(), QStringLiteral("#"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("Text2"))->toolTip(),
             QStringLiteral("Champ de saisie"));
    QCOMPARE(w->centralWidget()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));

    auto* combo1 = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The 23 entries run from +11 down to -11, with the tonic at index 11: 11 above, 11 below and
    // the tonic itself.
    QCOMPARE(combo1->count(), 23);
    QCOMPARE(combo1->currentIndex(), 0);
    QCOMPARE(combo1->itemText(0), QStringLiteral("+11"));
    QCOMPARE(combo1->itemText(11), QStringLiteral("+0 - -Tonique"));
    QCOMPARE(combo1->itemText(22), QStringLiteral("-11"));
    auto* combo2 = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    QCOMPARE(combo2->itemText(3), QStringLiteral("3 notes+11e"));
    auto* combo3 = w->findChild<QComboBox*>(QStringLiteral("Combo3"));
    QCOMPARE(combo3->itemText(3), QStringLiteral("Cycle des Quintes"));
    QTableWidget* g16 = grille(w.get(), "Grid16");
    QCOMPARE(texte(g16, 0, 0), QStringLiteral("I"));
    QCOMPARE(texte(g16, 0, 6), QStringLiteral("VII"));

    // The grids share one vertical scroll position.
    w->resize(w->width(), 400);
    auto* vscroll = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    // The grids only get a vertical range once the 400-pixel height no longer fits them.
    // QTRY_VERIFY keeps polling until the layout has been redone.
    QTRY_VERIFY(vscroll->maximum() > 0);
    // Moving the shared bar must carry every grid along, including Grid14, which vues_analyse
    // shows is hidden in the default view.
    vscroll->setValue(10);
    QCOMPARE(grille(w.get(), "Grid14")->verticalScrollBar()->value(), 10);
    QCOMPARE(g1->verticalScrollBar()->value(), 10);
}

void TestFrmNotePad::demarrage_reglages() {
    // fenetre fills this pointer with the in-memory store it gave the window, so the test can read
    // what the window wrote back.
    quarnel::io::Magasin_Memoire* reglages = nullptr;
    // Two keys are seeded: an octave value, which must be kept, and a folder that does not exist,
    // which must be replaced.
    auto w = fenetre(&reglages, {{{"Octave_MIDI", "Octave"}, "2"},
                                 {{"Croquelin", "Repert"}, "/dossier/qui/n/existe/pas"}});
    QVERIFY(w);
    // Absent keys are written back with their defaults; a stale folder is replaced.
    QCOMPARE(reglages->Lire("Canal_MIDI", "Canal"), std::optional<std::string>("0"));
    QCOMPARE(reglages->Lire("Silencieux_MIDI", "Silencieux"), std::optional<std::string>("0"));
    QCOMPARE(reglages->Lire("Octave_MIDI", "Octave"), std::optional<std::string>("2"));
    QCOMPARE(reglages->Lire("Type_de_Notation", "TypeNotation"), std::optional<std::string>("0"));
    // Only the inequality is checked, because the replacement folder is not fixed by the test.
    QVERIFY(reglages->Lire("Croquelin", "Repert") !=
            std::optional<std::string>("/dossier/qui/n/existe/pas"));
    // With TypeNotation read as "0", Latin notation is off and no Notation_Latine window is built.
    // notation_latine covers the "1" case.
    QVERIFY(!w->Type_Notation());
    QVERIFY(w->Fenetre_Notation_Latine() == nullptr);
}

void TestFrmNotePad::ligne_de_commande_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fichier");
    // "Non" is what Fichier_Ligne_Commande returns when the arguments name no usable file; the
    // program name alone gives it.
    QTest::newRow("rien") << QStringList{"quarnel"} << "Non";
    // An argument made only of blanks counts as no file.
    QTest::newRow("blancs") << QStringList{"quarnel", "  "} << "Non";
    QTest::newRow("chemin") << QStringList{"quarnel", "/tmp/a.zic2"} << "/tmp/a.zic2";
    // Surrounding double quotes are stripped from the path.
    QTest::newRow("entre guillemets")
        << QStringList{"quarnel", "\"/tmp/ma grille.zic2\""} << "/tmp/ma grille.zic2";
    // A path split across arguments is joined back with one space between the pieces: "/tmp/ma" +
    // " " + "grille.zic2".
    QTest::newRow("en morceaux") << QStringList{"quarnel", "/tmp/ma", "grille.zic2"}
                                 << "/tmp/ma grille.zic2";
}

void TestFrmNotePad::ligne_de_commande() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, fichier);
    // The function returns a std::string, which is converted here so it can be compared with the
    // QString column.
    QCOMPARE(QString::fromStdString(Fichier_Ligne_Commande(arguments)), fichier);
}

void TestFrmNotePad::fichier_demarrage_timer() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString absent = dossier.filePath(QStringLiteral("grille.zic2")); // never written
    // The third argument to fenetre is the start file. The next line checks that the window keeps
    // it as given.
    auto w = fenetre(nullptr, {}, absent.toStdString());
    QVERIFY(w);
    QCOMPARE(w->Fichier_Demarrage(), absent.toStdString());
    // The spy is attached before waiting, so a request fired by the window's timer after
    // construction is still counted.
    QSignalSpy demande(w.get(), &frmNotePad::ouvertureFichierDemandee);
    bool recue = false;
    // The file is gone: the request opens nothing and shows nothing.
    QCOMPARE(modaleOuverte([&] { recue = demande.wait(3000); }), QString());
    QVERIFY(recue);
    QCOMPARE(demande.count(), 1);
    // The signal's first argument carries the start path unchanged.
    QCOMPARE(demande.takeFirst().at(0).toString(), absent);
    // Forgotten, so that a later tick could not ask again.
    QCOMPARE(w->Fichier_Demarrage(), std::string("Non"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
}

void TestFrmNotePad::saisie_positions() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));

    // The first line's reference position cannot be edited.
    presser(g1, 0, 1);
    QCOMPARE(text2->text(), QString());
    QCOMPARE(taper(w.get(), QStringLiteral("9")), QString());
    QCOMPARE(texte(g1, 0, 1), QStringLiteral("1.1.1"));
    QVERIFY(!w->Document().DDirty());

    // Completed, written, and the cursor moves on with the orange highlight.
    presser(g1, 1, 1);
    QCOMPARE(taper(w.get(), QStringLiteral("5")), QString());
    QCOMPARE(texte(g1, 1, 1), QStringLiteral("5.1.1"));
    QCOMPARE(w->Document().Position(1), std::string("5.1.1"));
    QCOMPARE(g1->currentRow(), 2);
    QCOMPARE(w->Document().Ligne_Courante(), 2);
    // The new current row takes the highlight, and the row just left returns to the plain position
    // colour.
    QCOMPARE(g1->item(2, 1)->background().color(), QColor(0xF8, 0xD6, 0x7C));
    QCOMPARE(g1->item(1, 1)->background().color(), QColor(0xFE, 0xFD, 0xD8));
    QVERIFY(w->Document().DDirty());

    // Out of order: the message shows, the cell and the cursor stay.
    const QString refus = taper(w.get(), QStringLiteral("3"));
    QCOMPARE(refus, QStringLiteral("Désolé !!!\nLa Position entrée doit être supérieure à la "
                                   "position qui la précède"));
    QCOMPARE(texte(g1, 2, 1), QString());
    QCOMPARE(g1->currentRow(), 2);

    // "5.3" becomes 5.3.1. That is above 5.1.1, so it is accepted into row 2.
    QCOMPARE(taper(w.get(), QStringLiteral("5.3")), QString());
    QCOMPARE(texte(g1, 2, 1), QStringLiteral("5.3.1"));

    // A line between two positions must stay below the next one; the former text comes back.
    presser(g1, 1, 1);
    QCOMPARE(text2->text(), QStringLiteral("5.1.1"));
    // Row 1 lies between 1.1.1 and 5.3.1. A "6" gives 6.1.1, which exceeds 5.3.1, so it is refused
    // and 5.1.1 stays.
    QCOMPARE(taper(w.get(), QStringLiteral("6")),
             QStringLiteral("Désolé !!!\nLa Position entrée doit être inférieure à la position "
                            "qui la suit"));
    QCOMPARE(texte(g1, 1, 1), QStringLiteral("5.1.1"));
    QCOMPARE(g1->currentRow(), 1);

    // A syntax error.
    presser(g1, 3, 1);
    // Only the start of the message is asserted, and the cell stays empty.
    QVERIFY(
        taper(w.get(), QStringLiteral("5.5.1"))
            .startsWith(QStringLiteral("Désolé !!!\nErreur de syntaxe sur le numéro de mesure")));
    QCOMPARE(texte(g1, 3, 1), QString());

    // Further columns take the text as it is.
    presser(g1, 3, 2);
    // Column 2 is not validated or completed. Its text is only trimmed, and the cursor still moves
    // to row 4.
    QCOMPARE(taper(w.get(), QStringLiteral(" 9.9.9 ")), QString());
    QCOMPARE(texte(g1, 3, 2), QStringLiteral("9.9.9"));
    QCOMPARE(g1->currentRow(), 4);
}

void TestFrmNotePad::defilement_positions() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    auto* hscroll = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    // HScroll1 runs from 1 to 27. A value v makes shown column c display table column c + v - 1.
    QCOMPARE(hscroll->minimum(), 1);
    QCOMPARE(hscroll->maximum(), 27);
    // Before any scrolling, shown column 3 is table column 3.
    presser(g1, 2, 3);
    taper(w.get(), QStringLiteral("7.1.1"));
    QCOMPARE(w->Document().Position(2, 3), std::string("7.1.1"));
    // With v = 3, shown column 1 displays table column 1 + 3 - 1 = 3.
    hscroll->setValue(3);
    // Shown column 1 now holds table column 3; the first two shown columns turn neutral.
    QCOMPARE(texte(g1, 2, 1), QStringLiteral("7.1.1"));
    // Row 0's 1.1.1 lives in table column 1, which is now scrolled out of view.
    QCOMPARE(texte(g1, 0, 1), QString());
    // Once shown column 1 no longer displays table column 1, it loses the position-column colours.
    QCOMPARE(g1->item(5, 1)->background().color(), QColor(0xF0, 0xED, 0xDF));
    QCOMPARE(g1->item(5, 1)->foreground().color(), QColor(Qt::black));
    // Typing there writes table column 3 + 1 - 1 + 1 = 4 for shown column 2.
    presser(g1, 4, 2);
    taper(w.get(), QStringLiteral("x"));
    QCOMPARE(w->Document().Position(4, 4), std::string("x"));
}

void TestFrmNotePad::fermeture_data() {
    QTest::addColumn<bool>("modifiee");
    // NoButton is also the value passed to boite->button for the row where no prompt is expected.
    QTest::addColumn<int>("bouton");  // the answer to the prompt; NoButton: no prompt expected
    QTest::addColumn<QString>("nom"); // the save dialog's answer in a fresh folder; "": cancelled
    QTest::addColumn<bool>("fermee");
    QTest::addColumn<bool>("enregistree");
    QTest::addColumn<bool>("avertie"); // a warning box tells the grid was not written
    const int oui = QMessageBox::Yes;
    // Unmodified: no prompt appears and the window closes.
    QTest::newRow("non modifiée") << false << int(QMessageBox::NoButton) << "" << true << false
                                  << false;
    // Cancel keeps the window open and writes nothing.
    QTest::newRow("Annuler") << true << int(QMessageBox::Cancel) << "" << false << false << false;
    // Without saving, the window closes and the document keeps its changes in memory, still dirty.
    QTest::newRow("Non") << true << int(QMessageBox::No) << "" << true << false << false;
    // The grid is written under the fresh folder and the window closes.
    QTest::newRow("Oui, enregistrée") << true << oui << "essai.zic2" << true << true << false;
    // Rejecting the save dialog cancels the close.
    QTest::newRow("Oui, dialogue annulé") << true << oui << "" << false << false << false;
    // A folder whose parent is a file cannot hold the grid.
    QTest::newRow("Oui, écriture impossible")
        << true << oui << "fichier/g.zic2" << false << false << true;
}

// Closing the window: the save prompt of a modified grid and what each answer leaves.
void TestFrmNotePad::fermeture() {
    QFETCH(bool, modifiee);
    QFETCH(int, bouton);
    QFETCH(QString, nom);
    QFETCH(bool, fermee);
    QFETCH(bool, enregistree);
    QFETCH(bool, avertie);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // An empty file named "fichier" is created in every row, so "fichier/g.zic2" names a path
    // below a plain file.
    QFile obstacle(dossier.filePath(QStringLiteral("fichier")));
    QVERIFY(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    // An empty name gives an empty chemin, which the dialog watcher turns into a rejected dialog.
    const QString chemin = nom.isEmpty() ? QString() : dossier.filePath(nom);

    quarnel::io::Magasin_Memoire* reglages = nullptr;
    auto w = fenetre(&reglages);
    QVERIFY(w);
    // Typing "3" on row 1 stores 3.1.1. It is the only change, and it is searched for later in the
    // written file.
    if (modifiee) {
        presser(grille(w.get(), "Grid1"), 1, 1);
        taper(w.get(), QStringLiteral("3"));
        QVERIFY(w->Document().DDirty());
    }

    bool question = false;
    QString titre, texteQuestion, message;
    QStringList boutons;
    // The watchers the answer arms, stopped with the others once the window has answered.
    QPointer<QTimer> veilleDialogue, veilleErreur;
    // The lambda runs when a QMessageBox opens modally. The QPointer lets the watcher be stopped
    // even if it has already gone.
    const QPointer<QTimer> veille = quandModal<QMessageBox>([&](QMessageBox* boite) {
        question = true;
        titre = boite->windowTitle();
        texteQuestion = boite->text();
        // Button texts are recorded with mnemonic ampersands removed. "<absent>" marks a standard
        // button the box lacks.
        for (QMessageBox::StandardButton b :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            boutons << (boite->button(b) != nullptr ? boite->button(b)->text().remove(u'&')
                                                    : QStringLiteral("<absent>"));
        // The save dialog opens while the Yes click is being handled, so its watcher must be armed
        // before the click.
        if (bouton == QMessageBox::Yes) {
            veilleDialogue = quandModal<QFileDialog>([&](QFileDialog* dialogue) {
                if (chemin.isEmpty()) {
                    dialogue->reject();
                    return;
                }
                // This watcher is armed before accept, so it is already in place if the write
                // fails and Avertissement2 appears during accept.
                veilleErreur = quandModal<Avertissement2>([&message](Avertissement2* erreur) {
                    message = erreur->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                    erreur->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
                });
                dialogue->selectFile(chemin);
                static_cast<QDialog*>(dialogue)->accept();
            });
        }
        // If the requested button is not on the box, rejecting it is used as the answer instead.
        QAbstractButton* reponse = boite->button(static_cast<QMessageBox::StandardButton>(bouton));
        if (reponse != nullptr)
            QTest::mouseClick(reponse, Qt::LeftButton);
        else
            boite->reject();
    });
    // close() returns false when the close was refused. Every watcher is stopped afterwards so
    // that none is left to fire in a later row.
    const bool a_ferme = w->close();
    for (const QPointer<QTimer>& v : {veille, veilleDialogue, veilleErreur})
        arreter(v);
    QCOMPARE(a_ferme, fermee);

    // The prompt must appear exactly when the grid was modified.
    QCOMPARE(question, modifiee);
    if (question) {
        QCOMPARE(titre, QStringLiteral("Sans titre"));
        QCOMPARE(texteQuestion, QStringLiteral("Le fichier [Sans titre] a été modifié.\n"
                                               "Enregistrer les modifications ?"));
        QCOMPARE(boutons, (QStringList{"Oui", "Non", "Annuler"}));
    }
    QCOMPARE(w->isVisible(), !fermee);
    // message is only ever set by the Avertissement2 watcher, so it stays empty unless the warning
    // was shown.
    QCOMPARE(message.startsWith(QStringLiteral("Désolé !!!\n")), avertie);
    // An empty chemin means no file is expected on disk.
    QCOMPARE(!chemin.isEmpty() && QFile::exists(chemin), enregistree);
    if (enregistree) {
        QCOMPARE(w->windowTitle(), chemin);
        QVERIFY(!w->Document().DDirty());
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray contenu = fichier.readAll();
        QVERIFY(contenu.contains("DIVERS"));
        QVERIFY(contenu.contains("3.1.1"));
        // After saving, the window records the file's folder under Repert_SaveAs, with native
        // separators.
        QCOMPARE(QString::fromStdString(reglages->Lire("Répertoire", "Repert_SaveAs").value_or("")),
                 QDir::toNativeSeparators(QFileInfo(chemin).absolutePath()));
    } else {
        QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
        QCOMPARE(w->Document().DDirty(), modifiee);
        if (modifiee) QCOMPARE(w->Document().Position(1), std::string("3.1.1"));
    }
}

void TestFrmNotePad::nouvelle_grille_metrique_data() {
    QTest::addColumn<QString>("metrique");
    QTest::addColumn<QString>("premiere");
    QTest::newRow("4/4") << "4/4"
                         << "1.1.1";
    QTest::newRow("3/4") << "3/4"
                         << "1.1.1";
    // In 6/8 the first position has two parts instead of three.
    QTest::newRow("6/8") << "6/8"
                         << "1.1";
}

void TestFrmNotePad::nouvelle_grille_metrique() {
    QFETCH(QString, metrique);
    QFETCH(QString, premiere);
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    presser(g1, 1, 1);
    taper(w.get(), QStringLiteral("2"));
    QVERIFY(w->Document().DDirty());

    QStringList metriques;
    QString preselection;
    // The unsaved-changes prompt comes first. Its "Non" leads to the metre chooser, whose watcher
    // is armed inside the box handler before the click.
    quandModal<QMessageBox>([&](QMessageBox* boite) {
        // After "Non", the metre chooser follows.
        quandModal<QInputDialog>([&](QInputDialog* choix) {
            metriques = choix->comboBoxItems();
            preselection = choix->textValue();
            choix->setTextValue(metrique);
            choix->accept();
        });
        QTest::mouseClick(boite->button(QMessageBox::No), Qt::LeftButton);
    });
    // Both modals are handled by their watchers while this trigger call is still running.
    w->findChild<QAction*>(QStringLiteral("M_Nouveau"))->trigger();

    // Eight metres are offered, with 4/4 preselected whatever metre is about to be chosen.
    QCOMPARE(metriques, (QStringList{"2/4", "3/4", "4/4", "5/4", "7/4", "5/8", "6/8", "7/8"}));
    QCOMPARE(preselection, QStringLiteral("4/4"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label30"))->text(), metrique);
    QCOMPARE(texte(g1, 0, 1), premiere);
    QCOMPARE(texte(g1, 1, 1), QString());
    // The new grid is untitled, clean, still 48 lines, and row 1's earlier "2" is gone.
    QVERIFY(!w->Document().DDirty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
    QCOMPARE(g1->rowCount(), 48);
}

void TestFrmNotePad::coherence_des_mesures() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    // lancer triggers the check and returns the warning text. It also asserts that the warning
    // carries exactly one push button.
    auto lancer = [&w]() {
        QString message;
        quandModal<Avertissement2>([&message](Avertissement2* boite) {
            message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QCOMPARE(boite->findChildren<QPushButton*>().size(), 1);
            boite->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        });
        w->findChild<QAction*>(QStringLiteral("M_Coherence"))->trigger();
        return message;
    };
    presser(g1, 1, 1);
    taper(w.get(), QStringLiteral("2"));
    // Rows 0 and 1 hold 1.1.1 and 2.1.1, in order.
    QCOMPARE(lancer(), QStringLiteral("Pas d'incohérence trouvée."));
    // A file may hold positions out of order: simulate one written behind the check.
    w->Document().Ecrire_Position(3, 1, "1.3.1");
    QCOMPARE(lancer(), QStringLiteral("Il existe une incohérence à la ligne :  4."));
}

void TestFrmNotePad::vues_analyse() {
    auto w = fenetre();
    QVERIFY(w);
    // View 1 is the default: Grid18 is shown, while Grid4 and Grid14 are hidden.
    QCOMPARE(w->Vue_Courante(), 1);
    QVERIFY(grille(w.get(), "Grid18")->isVisible());
    QVERIFY(!grille(w.get(), "Grid4")->isVisible());
    QVERIFY(!grille(w.get(), "Grid14")->isVisible());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label29"))->text(),
             QStringLiteral("      Gammes"));
    // Command12 switches to view 2, which shows Grid4, Grid5, Grid6 and Grid9 in place of Grid18.
    w->findChild<QPushButton*>(QStringLiteral("Command12"))->click();
    QCOMPARE(w->Vue_Courante(), 2);
    for (const char* nom : {"Grid4", "Grid5", "Grid6", "Grid9"})
        QVERIFY2(grille(w.get(), nom)->isVisible(), nom);
    QVERIFY(!grille(w.get(), "Grid18")->isVisible());
    // Command18 shows Grid14 and Combo2 in place of Grid4.
    w->findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    QVERIFY(grille(w.get(), "Grid14")->isVisible());
    QVERIFY(w->findChild<QComboBox*>(QStringLiteral("Combo2"))->isVisible());
    QVERIFY(!grille(w.get(), "Grid4")->isVisible());
}

void TestFrmNotePad::tutoriels_masque_si_etroit() {
    auto w = fenetre();
    QVERIFY(w);
    auto* tutoriels = w->findChild<QPushButton*>(QStringLiteral("Command29"));
    QCOMPARE(tutoriels->toolTip(), QStringLiteral("Tutoriels"));
    // The "Accords" view brings its lists into the tool bar, leaving less room.
    w->findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    auto* liste = w->findChild<QComboBox*>(QStringLiteral("Combo3"));
    // Where a widget lies in the window.
    const auto place = [&w](QWidget* c) { return QRect(c->mapTo(w.get(), QPoint()), c->size()); };
    // At 1200 pixels wide the button must appear, fully to the right of Combo3 and inside the
    // window.
    w->resize(1200, 600);
    QTRY_VERIFY(tutoriels->isVisible());
    // Right of the view's lists, clear of them, and inside the window.
    QTRY_VERIFY(place(tutoriels).left() > place(liste).right());
    QVERIFY(!place(tutoriels).intersects(place(liste)));
    QVERIFY(w->rect().contains(place(tutoriels)));
    // The button's left edge at full width is kept, to compare with the window width once it has
    // shrunk.
    const int bouton = place(tutoriels).left();
    // At 540 pixels wide the button must be hidden.
    w->resize(540, 600);
    QTRY_VERIFY(!tutoriels->isVisible());
    // Held only by the tool bar's fixed controls, the window shrinks past where the button stood.
    QVERIFY2(w->width() < bouton,
             qPrintable(QStringLiteral("%1 >= %2").arg(w->width()).arg(bouton)));
    // Widening the window again brings the button back.
    w->resize(1200, 600);
    QTRY_VERIFY(tutoriels->isVisible());
}

void TestFrmNotePad::notation_latine() {
    // Seeding TypeNotation as "1" turns Latin notation on, so the window is built.
    auto w = fenetre(nullptr, {{{"Type_de_Notation", "TypeNotation"}, "1"}});
    QVERIFY(w);
    QVERIFY(w->Type_Notation());
    Notation_Latine* latine = w->Fenetre_Notation_Latine();
    QVERIFY(latine != nullptr);
    QCOMPARE(latine->windowTitle(), QStringLiteral("Notation Latine"));
    // The Latin window is built hidden and stays so until Afficher is called.
    QVERIFY(!latine->isVisible());

    // The line is filled sparsely by index. Unset entries show as empty cells.
    Notation_Latine::Ligne_Latine bande;
    bande[0] = "3";
    bande[1] = "2.1.1";
    bande[2] = "F# Maj";
    bande[3] = "C m7";
    bande[4] = "c";
    bande[13] = "d#";
    bande[20] = "a#";
    bande[26] = "Bb";
    latine->Afficher(bande, Notation_Latine::Disposition_Notes, w.get());
    QVERIFY(latine->isVisible());
    QTableWidget* g = latine->grille();
    QCOMPARE(g->item(0, 0)->text(), QStringLiteral("3"));
    QCOMPARE(g->item(0, 1)->text(), QStringLiteral("2.1.1"));
    // Chord names are rendered in Latin note names, and lowercase notes stay lowercase.
    QCOMPARE(g->item(0, 2)->text(), QStringLiteral("Fa# Maj"));
    QCOMPARE(g->item(0, 3)->text(), QStringLiteral("Do m7"));
    QCOMPARE(g->item(0, 4)->text(), QStringLiteral("do"));
    // Borrowed notes packed from column 12, further scales from column 17.
    QCOMPARE(g->item(0, 12)->text(), QStringLiteral("ré#"));
    QCOMPARE(g->item(0, 13)->text(), QStringLiteral("la#"));
    QCOMPARE(g->item(0, 14)->text(), QString());
    QCOMPARE(g->item(0, 17)->text(), QStringLiteral("Sib"));
    QCOMPARE(g->item(0, 2)->background().color(), QColor(0xDC, 0xDE, 0xF1));
    QCOMPARE(g->item(0, 8)->background().color(), QColor(0x9C, 0x65, 0x00));
    QCOMPARE(g->item(0, 12)->background().color(), QColor(0x00, 0x59, 0x00));
    // Placed 100 units right of the main window's left edge, or moved left to stay on a screen
    // too narrow for that.
    const QRect dispo = latine->screen()->availableGeometry();
    // QRect::right() is inclusive, so right() + 1 is the first pixel past the available area. The
    // window sits at left + 100 only when it ends at or before that pixel.
    if (w->frameGeometry().left() + 100 + latine->width() <= dispo.right() + 1)
        QCOMPARE(latine->x(), w->frameGeometry().left() + 100);
    else
        QVERIFY(latine->x() == dispo.left() || latine->geometry().right() == dispo.right());

    // The scale-column layout keeps cells 4 to 11 in place, light green.
    Notation_Latine::Ligne_Latine gammes;
    gammes[2] = "C Maj";
    gammes[4] = "C Majeur";
    // Redisplaying with the scale layout replaces the whole line, so column 12 from the earlier
    // call is cleared.
    latine->Afficher(gammes, Notation_Latine::Disposition_Gammes, w.get());
    QCOMPARE(g->item(0, 4)->text(), QStringLiteral("Do Majeur"));
    QCOMPARE(g->item(0, 4)->background().color(), QColor(0xC6, 0xE1, 0xDC));
    QCOMPARE(g->item(0, 12)->text(), QString());

    // A press on the chord column hides it; so does moving to the next position line.
    presser(grille(w.get(), "Grid3"), 2, 0);
    QVERIFY(!latine->isVisible());
    latine->Afficher(gammes, Notation_Latine::Disposition_Gammes, w.get());
    presser(grille(w.get(), "Grid1"), 1, 1);
    QVERIFY(!latine->isVisible());
    latine->Afficher(gammes, Notation_Latine::Disposition_Gammes, w.get());
    // Typing "2" on row 1 is accepted and advances to the next line, which also hides the window.
    taper(w.get(), QStringLiteral("2"));
    QVERIFY(!latine->isVisible());
    // A press on the scale detail shows the line again.
    presser(grille(w.get(), "Grid18"), 1, 3);
    QVERIFY(latine->isVisible());
    QCOMPARE(g->item(0, 1)->text(), QStringLiteral("2.1.1"));
}

// QTEST_MAIN creates the application object, runs every slot of TestFrmNotePad and returns the
// test result.
QTEST_MAIN(TestFrmNotePad)
#include "tst_frmNotePad.moc"
