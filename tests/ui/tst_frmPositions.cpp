// The position dialog "Opérations de Traitement des Positions - F1" and the main window's
// writing timer.
#include "modal_helper.h"
#include "ui/frmPositions.h"

#include "analysis/analyse.h"
#include "grid/edition.h"

#include "../grid/etat_grille.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Each test drives the position dialog that frmPositions::Ouvrir opens on a line of a session
// grid, and reads its state back through the Command1_ buttons and Label5. init gives every test a
// fresh session whose first three positions are set, plus a default keypad `pave` that the dialog
// and Minuterie_Positions share. Writing into the grid only happens through Minuterie_Positions. A
// test builds it on the same `pave` and session after the dialog is open, starts it, and then
// waits on its signals, because the dialog's buttons only change the keypad.
QPushButton* bouton(QWidget* f, int i) {
    return f->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i));
}

// Reads the first Boutons_Mesures buttons, Command1_0 upward, in order, so the list's first entry
// is the lowest measure the keypad currently shows.
QStringList mesures(QWidget* f) {
    QStringList m;
    for (int i = 0; i < editors::Boutons_Mesures; ++i)
        m << bouton(f, i)->text();
    return m;
}

QString label5(QWidget* f) {
    return f->findChild<QLabel*>(QStringLiteral("Label5"))->text();
}

} // namespace

// Qt Test calls init before every private slot, so no test sees another's session, grid edits or
// keypad state.
class TestFrmPositions : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void fenetre_a_l_ouverture();
    void suit_un_clic_dans_la_periode_du_timer();
    void appliquer_ecrit_et_annuler_rend_la_grille();
    void ordre_refuse_ferme_le_dialogue();

  private:
    // `g` points into this session's document, so it is rebound in init whenever `s` is replaced.
    std::unique_ptr<session::Session> s;
    grid::Grille* g = nullptr;
    editors::Pave_Positions pave;
};

void TestFrmPositions::init() {
    s = std::make_unique<session::Session>();
    g = &s->Document();
    g->Table_Positions[1][1] = "2.1.1";
    g->Table_Positions[1][4] = "2.3.1";
    g->Table_Positions[1][7] = "8.1.1";
    g->Lignes[0].Tonalite = "C Maj";
    analysis::Analyser_Tout(*g);
    pave = editors::Pave_Positions();
}

void TestFrmPositions::fenetre_a_l_ouverture() {
    QPointer<frmPositions> f = frmPositions::Ouvrir(nullptr, pave, *g, 4, false);
    QCOMPARE(f->windowTitle(), QStringLiteral("Opérations de Traitement des Positions - F1"));
    QVERIFY(!f->isModal());
    QVERIFY(f->isVisible());
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(f->windowFlags() & Qt::Tool);
    QCOMPARE(label5(f), QStringLiteral("2.3.1"));
    // With "2.3.1" shown, the keypad's measure buttons start at the position's measure, 2, and run
    // through 11.
    QCOMPARE(mesures(f), (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    QCOMPARE(bouton(f, 13)->text(), QStringLiteral("4"));
    QCOMPARE(bouton(f, 15)->text(), QStringLiteral("2"));
    QVERIFY(bouton(f, 0)->styleSheet().contains(QStringLiteral("ffc0ff")));
    QVERIFY(bouton(f, 10)->styleSheet().contains(QStringLiteral("c0ffff")));
    QVERIFY(bouton(f, 14)->styleSheet().contains(QStringLiteral("ffe0c0")));
    QVERIFY(boutonTexte(f, "OK") && boutonTexte(f, "Annuler") && boutonTexte(f, "Appliquer"));

    // The slider shifts the measure buttons by tens, up to measure 127.
    auto* slider = f->findChild<QSlider*>(QStringLiteral("Slider1"));
    // Twelve steps of ten: at 12 the first button shows 122, so buttons 0 to 5 cover 122 to 127,
    // and button 6, which would be 128, is blank and disabled.
    QCOMPARE(slider->maximum(), 12);
    slider->setValue(2);
    QCOMPARE(mesures(f).first(), QStringLiteral("22"));
    slider->setValue(12);
    QCOMPARE(mesures(f).first(), QStringLiteral("122"));
    QVERIFY(!bouton(f, 6)->isEnabled());
    QCOMPARE(bouton(f, 6)->text(), QString());
    // Button 1 is measure 123 at this slider value; the beat and subdivision stay those of
    // "2.3.1", giving "123.3.1".
    QTest::mouseClick(bouton(f, 1), Qt::LeftButton);
    QCOMPARE(label5(f), QStringLiteral("123.3.1"));

    QTest::mouseClick(boutonTexte(f, "Annuler"), Qt::LeftButton);
    // QPointer goes null only once the widget is deleted, so Annuler both closes and destroys the
    // dialog and leaves the keypad closed with no mode.
    QTRY_VERIFY(f.isNull());
    QVERIFY(!pave.Ouvert());
    QCOMPARE(QString::fromStdString(pave.Mode_Positions()), QString());
}

void TestFrmPositions::suit_un_clic_dans_la_periode_du_timer() {
    QPointer<frmPositions> f = frmPositions::Ouvrir(nullptr, pave, *g, 0, false);
    QCOMPARE(label5(f), QStringLiteral("1.1.1"));
    // A click on line 7's empty reference cell: the position of line 5.
    f->Suivre_Pression(1);
    f->Suivre_Relachement(*g, 6);
    // The label follows the click only on a timer tick, so the check waits up to three timer
    // periods.
    QTRY_COMPARE_WITH_TIMEOUT(label5(f), QStringLiteral("2.3.1"),
                              3 * editors::Periode_Minuteries_ms);
    // The keypad also scrolls so that measure 2 is the first button.
    QCOMPARE(mesures(f).first(), QStringLiteral("2"));
    // A click in another column leaves the keypad as it is.
    f->Suivre_Pression(3);
    f->Suivre_Relachement(*g, 9);
    // The keypad's next tick has nothing to follow.
    QVERIFY(!pave.Tick_Dialogue());
    QCOMPARE(label5(f), QStringLiteral("2.3.1"));
    // Closing through the command path destroys the dialog just as Annuler does.
    f->Fermer_Par_Commande();
    QTRY_VERIFY(f.isNull());
}

void TestFrmPositions::appliquer_ecrit_et_annuler_rend_la_grille() {
    QPointer<frmPositions> f = frmPositions::Ouvrir(nullptr, pave, *g, 6, false);
    Minuterie_Positions minuterie(pave, *s, [] { return Minuterie_Positions::Cellule{6, 1, 6}; });
    // Counts each write the timer makes into the grid.
    QSignalSpy ecrites(&minuterie, &Minuterie_Positions::positionEcrite);
    minuterie.Demarrer();

    QTest::mouseClick(bouton(f, 3), Qt::LeftButton);  // measure 5
    QTest::mouseClick(bouton(f, 10), Qt::LeftButton); // beat 1
    QCOMPARE(label5(f), QStringLiteral("5.1.1"));
    QTest::mouseClick(boutonTexte(f, "Appliquer"), Qt::LeftButton);
    // Appliquer only changes the keypad; the write shows up once the timer has ticked, so the test
    // waits up to three periods for the signal.
    QTRY_COMPARE_WITH_TIMEOUT(ecrites.count(), 1, 3 * editors::Periode_Minuteries_ms);
    QCOMPARE(QString::fromStdString(g->Position(6)), QStringLiteral("5.1.1"));
    // Unlike OK, Appliquer leaves the dialog open.
    QVERIFY(f->isVisible());
    // Snapshot taken after the first write, so that undoing the second write alone must return to
    // it.
    const grid::test::Etat_Grille avant(*g);

    // "OK" writes once more and closes; the timer then stops.
    QTest::mouseClick(bouton(f, 15), Qt::LeftButton);
    QTest::mouseClick(boutonTexte(f, "OK"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ecrites.count(), 2, 3 * editors::Periode_Minuteries_ms);
    QCOMPARE(QString::fromStdString(g->Position(6)), QStringLiteral("5.1.2"));
    QTRY_VERIFY(!minuterie.Active());
    QTRY_VERIFY(f.isNull());

    // Each write is one undo step.
    s->Annuler();
    // One Annuler takes back only the OK write, so the grid equals the snapshot taken after
    // Appliquer's write.
    QCOMPARE(QString::fromStdString(grid::test::Etat_Grille(*g).Difference(avant)), QString());
}

void TestFrmPositions::ordre_refuse_ferme_le_dialogue() {
    QPointer<frmPositions> f = frmPositions::Ouvrir(nullptr, pave, *g, 5, true);
    Minuterie_Positions minuterie(pave, *s, [] { return Minuterie_Positions::Cellule{5, 1, 5}; });
    QSignalSpy refus(&minuterie, &Minuterie_Positions::positionRefusee);
    QSignalSpy fermer(&minuterie, &Minuterie_Positions::dialogueAFermer);
    QSignalSpy barre(&minuterie, &Minuterie_Positions::barreARouvrir);
    // The dialog is closed by the timer's signal rather than by a button.
    connect(&minuterie, &Minuterie_Positions::dialogueAFermer, f,
            &frmPositions::Fermer_Par_Commande);
    minuterie.Demarrer();
    QTest::mouseClick(bouton(f, 7), Qt::LeftButton); // 9.3.1, after 8.1.1 below
    QTest::mouseClick(boutonTexte(f, "Appliquer"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(refus.count(), 1, 3 * editors::Periode_Minuteries_ms);
    // The refusal message carries the reason that the position must be lower than the one that
    // follows.
    QVERIFY(refus.first().first().toString().contains(QStringLiteral("inférieure")));
    // The close request is already emitted when the refusal is counted, while the bar reopening
    // below may come later, hence QTRY.
    QCOMPARE(fermer.count(), 1);
    QTRY_VERIFY(f.isNull());
    QTRY_COMPARE(barre.count(), 1);
    QVERIFY(!minuterie.Active());
    QCOMPARE(QString::fromStdString(g->Position(5)), QString());
}

QTEST_MAIN(TestFrmPositions)
#include "tst_frmPositions.moc"
