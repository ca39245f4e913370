// What a user's hands do to the main window: the wheel over the transposition box, typing after
// a click or a double click, one current line across the groups, the orange highlight after an
// insertion, a new grid after a chord was shown, a link that cannot open.
#include "fenetre_helper.h"
#include "modal_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmNotePad.h"
#include "ui/frmTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

std::string tonalite(frmNotePad& w, int ligne) {
    return w.Document().Lignes[static_cast<std::size_t>(ligne)].Tonalite;
}
std::string accord(frmNotePad& w, int ligne) {
    return w.Document().Lignes[static_cast<std::size_t>(ligne)].Accord;
}

// Answers the next warning box with `reponse`; gives back whether one showed.
bool repondre(const QString& reponse, const std::function<void()>& geste) {
    bool vue = false;
    const auto veille = quandModal<Avertissement2>([&](Avertissement2* a) {
        vue = true;
        QTest::mouseClick(boutonTexte(a, reponse), Qt::LeftButton);
    });
    geste();
    arreter(veille);
    return vue;
}

void molette(QWidget* w, int crans) {
    const QPointF p = QRectF(w->rect()).center();
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, 120 * crans), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Opens the box's list, highlights `item` and presses Enter there, as a keyboard user chooses.
void choisirDansLaListe(QComboBox* combo, int item) {
    combo->showPopup();
    QAbstractItemView* vue = combo->view();
    QTRY_VERIFY(vue->isVisible());
    vue->setCurrentIndex(combo->model()->index(item, 0));
    QTest::keyClick(vue, Qt::Key_Return);
}

// Stands for the browser: keeps the address it was handed.
class Recepteur : public QObject {
    Q_OBJECT
  public:
    QUrl recu;
  public slots:
    void ouvrir(const QUrl& url) { recu = url; }
};

QColor fond(QTableWidget* g, int ligne, int colonne) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    return it != nullptr ? it->background().color() : QColor();
}

} // namespace

class TestUsage : public QObject {
    Q_OBJECT
  private slots:
    // An irreversible transposition runs only on an item chosen in the opened list.
    void transpositionNiMoletteNiFleches() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "D m7"}}));
        presser(grille(w.get(), "Grid2"), 0, 0);
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QVERIFY(combo->isVisible());
        const int avant = combo->currentIndex();
        const QString boite = modaleOuverte([combo] {
            molette(combo, -1);
            molette(combo, 1);
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End})
                QTest::keyClick(combo, k);
            QTest::keyClicks(combo, QStringLiteral("-"));
        });
        QCOMPARE(boite, QString());
        QCOMPARE(combo->currentIndex(), avant);
        QCOMPARE(tonalite(*w, 0), std::string("C Maj"));
        QCOMPARE(accord(*w, 0), std::string("D m7"));
    }

    void transpositionChoisieDemandeEtGardeLaValeurFaite() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "D m7"}}));
        presser(grille(w.get(), "Grid2"), 0, 0);
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        const int premier = combo->currentIndex();
        const int plus2 = combo->findText(QStringLiteral("+2"));
        const int moins1 = combo->findText(QStringLiteral("-1"));

        QVERIFY(repondre(QStringLiteral("Non"), [&] { choisirDansLaListe(combo, plus2); }));
        // Nothing was transposed: the box shows what it showed before.
        QCOMPARE(combo->currentIndex(), premier);
        QCOMPARE(tonalite(*w, 0), std::string("C Maj"));

        QVERIFY(repondre(QStringLiteral("OK"), [&] { choisirDansLaListe(combo, plus2); }));
        QCOMPARE(tonalite(*w, 0), std::string("D Maj"));
        QCOMPARE(accord(*w, 0), std::string("E m7"));
        QCOMPARE(combo->currentIndex(), plus2);

        QVERIFY(repondre(QStringLiteral("Non"), [&] { choisirDansLaListe(combo, moins1); }));
        QCOMPARE(combo->currentIndex(), plus2);
        QCOMPARE(tonalite(*w, 0), std::string("D Maj"));
    }

    // Typing after a click, a double click, or with the keys sent to the grid itself: the text
    // lands in the input field and Enter writes it into the cell.
    void taperApresUnClic_data() {
        QTest::addColumn<QString>("grille");
        QTest::addColumn<bool>("double_clic");
        QTest::addColumn<bool>("vers_la_grille");
        QTest::newRow("clic") << "Grid3" << false << false;
        QTest::newRow("double clic") << "Grid3" << true << false;
        QTest::newRow("touches a la grille") << "Grid3" << false << true;
        QTest::newRow("double clic tonalite") << "Grid2" << true << true;
    }
    void taperApresUnClic() {
        QFETCH(QString, grille);
        QFETCH(bool, double_clic);
        QFETCH(bool, vers_la_grille);
        auto w = fenetre();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTableWidget* g = ::grille(w.get(), grille.toLatin1().constData());
        const QPoint p = centre(g, 3, 0);
        if (double_clic)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        const QString saisie =
            grille == QLatin1String("Grid2") ? QStringLiteral("A MinH") : QStringLiteral("A m7");
        QWidget* cible = vers_la_grille ? static_cast<QWidget*>(g) : QApplication::focusWidget();
        QVERIFY(cible != nullptr);
        QTest::keyClicks(cible, saisie);
        auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QCOMPARE(text2->text(), saisie);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text2));
        QTest::keyClick(text2, Qt::Key_Return);
        const std::string ecrit =
            grille == QLatin1String("Grid2") ? tonalite(*w, 3) : accord(*w, 3);
        QCOMPARE(QString::fromStdString(ecrit), saisie);
    }

    // A press in one grid leaves the others unselected; the degree panel's clicked chord shows
    // on yellow, not under a selection.
    void uneSeuleLigneCourante() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "C"}, {1, "C Maj", "F"}, {2, "C Maj", "G 7"}}));
        w->findChild<QPushButton*>(QStringLiteral("Command18"))->click(); // the degree chords
        QTableWidget* g2 = grille(w.get(), "Grid2");
        QTableWidget* g3 = grille(w.get(), "Grid3");
        QTableWidget* g14 = grille(w.get(), "Grid14");
        presser(g2, 0, 0);
        QVERIFY(!g2->selectedItems().isEmpty());
        presser(g3, 2, 0);
        QVERIFY(g2->selectedItems().isEmpty());
        QCOMPARE(g3->selectedItems().size(), 1);
        QCOMPARE(g3->selectedItems().constFirst()->row(), 2);

        QVERIFY(!texte(g14, 1, 2).isEmpty());
        presser(g14, 1, 2);
        QVERIFY(g3->selectedItems().isEmpty());
        QVERIFY(g14->selectedItems().isEmpty());
        QCOMPARE(fond(g14, 1, 2), QColor(0xFF, 0xFF, 0x00));
        // Only the chord last clicked stands out.
        presser(g14, 2, 0);
        QCOMPARE(fond(g14, 2, 0), QColor(0xFF, 0xFF, 0x00));
        QVERIFY(fond(g14, 1, 2) != QColor(0xFF, 0xFF, 0x00));
    }

    // The orange highlight marks the position grid's current cell, before and after lines are
    // inserted or deleted, and the input field shows that cell's text; a click on another grid
    // takes the highlight away.
    void surlignageSuitLaCelluleCourante() {
        auto w = fenetre();
        QVERIFY(w);
        QTableWidget* g1 = grille(w.get(), "Grid1");
        auto* text2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        const QColor orange(0xF8, 0xD6, 0x7C);
        auto surlignees = [&] {
            QList<QPoint> cellules;
            for (int l = 0; l < g1->rowCount(); ++l)
                for (int c = 0; c < g1->columnCount(); ++c)
                    if (fond(g1, l, c) == orange) cellules << QPoint(c, l);
            return cellules;
        };
        presser(g1, 4, 2);
        QCOMPARE(surlignees(), QList<QPoint>{QPoint(2, 4)});
        text2->setText(QStringLiteral("2.1"));
        QTest::keyClick(text2, Qt::Key_Return); // on to line 5
        QCOMPARE(surlignees(), QList<QPoint>{QPoint(2, 5)});

        presser(g1, 3, 2);
        action(w.get(), "M_Supprimer_Ligne")->trigger(); // line 4 moves up to 3
        QCOMPARE(texte(g1, 3, 2), QStringLiteral("2.1"));
        QCOMPARE(surlignees(), QList<QPoint>{QPoint(g1->currentColumn(), g1->currentRow())});
        QCOMPARE(text2->text(), texte(g1, g1->currentRow(), g1->currentColumn()));

        presser(g1, 2, 2);
        action(w.get(), "M_Inserer_Ligne")->trigger(); // line 3 moves down to 4
        QCOMPARE(texte(g1, 4, 2), QStringLiteral("2.1"));
        QCOMPARE(surlignees(), QList<QPoint>{QPoint(g1->currentColumn(), g1->currentRow())});
        QVERIFY(fond(g1, 4, 2) != orange || g1->currentRow() == 4);
        QCOMPARE(text2->text(), texte(g1, g1->currentRow(), g1->currentColumn()));

        presser(grille(w.get(), "Grid3"), 6, 0);
        QVERIFY(surlignees().isEmpty());
    }

    // A new grid shows nothing of the former one.
    void nouvelleGrilleEffaceLesNotesMontrees() {
        auto w = fenetre();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "G 7"}}));
        presser(grille(w.get(), "Grid3"), 0, 0);
        QTableWidget* notes = grille(w.get(), "Grid15");
        QCOMPARE(texte(notes, 0, 0), QStringLiteral("g"));
        QCOMPARE(texte(notes, 0, 3), QStringLiteral("f"));
        const auto veille = quandModal<QInputDialog>([](QInputDialog* d) { d->accept(); });
        action(w.get(), "M_Nouveau")->trigger();
        arreter(veille);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(texte(notes, 0, k), QString());
        QVERIFY(grille(w.get(), "Grid3")->selectedItems().isEmpty());
    }

    // The first "Ouvrir" starts in the user's home; the next one where the last grid came from.
    void ouvrirPartDuDossierPersonnel() {
        auto w = fenetre();
        QVERIFY(w);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("grille.zic2"));
        grid::Grille g;
        g.Nouvelle_Grille("4/4");
        QVERIFY(io::Ecrire_Fichier_Grille(g, chemin.toStdString()).ok);

        QStringList departs;
        auto ouvrir = [&](const QString& fichier) {
            const auto veille = quandModal<QFileDialog>([&departs, fichier](QFileDialog* d) {
                departs << QDir(d->directory()).canonicalPath();
                if (fichier.isEmpty()) {
                    d->reject();
                } else {
                    d->selectFile(fichier);
                    static_cast<QDialog*>(d)->accept();
                }
            });
            action(w.get(), "M_OuvrirFichierTexte")->trigger();
            arreter(veille);
        };
        ouvrir(chemin);
        ouvrir({});
        QCOMPARE(departs, (QStringList{QDir(QDir::homePath()).canonicalPath(),
                                       QDir(dossier.path()).canonicalPath()}));
    }

    // A link that no browser takes says so, with its address to copy; one that opens says
    // nothing.
    void lienQuiNeSOuvrePas() {
        auto w = fenetre(nullptr, {{{"Liens_Web", "Site"}, "quarnel.org/sans-schema"}});
        QVERIFY(w);
        QString message;
        auto veille = quandModal<frmTip>([&message](frmTip* t) {
            message = t->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            t->accept();
        });
        action(w.get(), "M_Site")->trigger();
        arreter(veille);
        QVERIFY2(message.contains(QStringLiteral("quarnel.org/sans-schema")), qPrintable(message));

        // A handler standing for the browser takes the manual's address: no box.
        Recepteur recepteur;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recepteur, "ouvrir");
        const QString boite = modaleOuverte([&w] { action(w.get(), "M_Aide")->trigger(); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(boite, QString());
        QCOMPARE(recepteur.recu, QUrl(QStringLiteral("https://quarnel.org/manuel.html")));
    }
};

QTEST_MAIN(TestUsage)
#include "tst_frmNotePad_usage.moc"
