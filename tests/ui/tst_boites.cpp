// The shared boxes and the about windows.
#include "modal_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmAbout1.h"
#include "ui/frmSplash.h"
#include "ui/frmTip.h"
#include "ui/placement.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace quarnel::ui;

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name then runs once per row, reading that row with QFETCH.
class TestBoites : public QObject {
    Q_OBJECT
  private slots:
    void avertissement_boutons_data();
    void avertissement_boutons();
    void avertissement_reponses_data();
    void avertissement_reponses();
    void avertissement_fermeture_par_cadre();
    void avertissement_message_multiligne();
    void information_ok();
    void image_demarrage_se_ferme_au_septieme_tic();
    void image_demarrage_se_ferme_au_clic();
    void a_propos();
    void placement_devant();
};

// Only the counts 1 and 2 trim the buttons. Every other count in these rows (3, 7 and 0 alike)
// expects all three, so a new row must land in one of these two groups.
void TestBoites::avertissement_boutons_data() {
    QTest::addColumn<int>("boutons");
    QTest::addColumn<QStringList>("attendus");
    const QStringList trois{"OK", "Non", "Annuler"};
    QTest::newRow("1") << 1 << QStringList{"OK"};
    QTest::newRow("2") << 2 << QStringList{"OK", "Non"};
    QTest::newRow("3") << 3 << trois;
    QTest::newRow("autre valeur") << 7 << trois;
    QTest::newRow("zero") << 0 << trois;
}

void TestBoites::avertissement_boutons() {
    QFETCH(int, boutons);
    QFETCH(QStringList, attendus);
    Avertissement2 boite(QStringLiteral("Message"), boutons);
    QCOMPARE(boite.windowTitle(), QStringLiteral("Avertissement"));
    QStringList vus;
    // Buttons are looked up by object name, Command1_0 to Command1_2, and only those that exist
    // are collected. A missing button therefore shortens the list and shows up in the comparison
    // instead of crashing on a null pointer.
    for (int i = 0; i < 3; ++i)
        if (auto* b = boite.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i)))
            vus << b->text();
    QCOMPARE(vus, attendus);
}

void TestBoites::avertissement_reponses_data() {
    QTest::addColumn<int>("boutons");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("reponse");
    QTest::newRow("OK seul") << 1 << 0 << "OK";
    QTest::newRow("Non") << 2 << 1 << "Non";
    QTest::newRow("OK parmi trois") << 3 << 0 << "OK";
    QTest::newRow("Annuler") << 3 << 2 << "Annuler";
}

void TestBoites::avertissement_reponses() {
    QFETCH(int, boutons);
    QFETCH(int, indice);
    QFETCH(QString, reponse);
    // The handler is set up before Afficher because Afficher does not return until the box ends,
    // so the lambda acts on the box while it is open. Example, row "Non": two buttons, index 1, so
    // Command1_1 is clicked and Afficher must return "Non".
    quandModal<Avertissement2>([indice](Avertissement2* boite) {
        auto* b = boite->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(indice));
        // A failing QVERIFY here only leaves the lambda; the QCOMPARE on Afficher's result then
        // marks the test as failed.
        QVERIFY(b != nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    QCOMPARE(Avertissement2::Afficher(nullptr, QStringLiteral("Question ?"), boutons), reponse);
}

void TestBoites::avertissement_fermeture_par_cadre() {
    // Closing by the frame gives "Annuler" for every count, even with one button, where no Annuler
    // button is shown.
    for (int boutons : {1, 2, 3}) {
        quandModal<Avertissement2>([](Avertissement2* boite) { boite->close(); });
        QCOMPARE(Avertissement2::Afficher(nullptr, QStringLiteral("Question ?"), boutons),
                 QStringLiteral("Annuler"));
    }
    // Escape is the same refusal.
    quandModal<Avertissement2>(
        [](Avertissement2* boite) { QTest::keyClick(boite, Qt::Key_Escape); });
    QCOMPARE(Avertissement2::Afficher(nullptr, QStringLiteral("Question ?"), 2),
             QStringLiteral("Annuler"));
}

void TestBoites::avertissement_message_multiligne() {
    // The carriage return in the message must reach Label1 as a line feed.
    Avertissement2 boite(QStringLiteral("Désolé !!!\rErreur de syntaxe sur l'Accord"), 1);
    auto* texte = boite.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(texte != nullptr);
    QCOMPARE(texte->text(), QStringLiteral("Désolé !!!\nErreur de syntaxe sur l'Accord"));
}

void TestBoites::information_ok() {
    frmTip boite(QStringLiteral(" Désolé !...\n Pas de modes adjacents"));
    QCOMPARE(boite.windowTitle(), QStringLiteral("Avertissement"));
    const QList<QPushButton*> boutons = boite.findChildren<QPushButton*>();
    QCOMPARE(boutons.size(), 1);
    QCOMPARE(boutons.front()->text(), QStringLiteral("OK"));
    QVERIFY(boutons.front()->isDefault());
    // The button closes it, and so does Escape.
    const auto ouvrir = [] { frmTip::Afficher(nullptr, QStringLiteral("Texte")); };
    QCOMPARE(fermeSurBouton<frmTip>(ouvrir, "OK"), QString());
    QCOMPARE(fermeSur<frmTip>(ouvrir, [](frmTip* b) { QTest::keyClick(b, Qt::Key_Escape); }),
             QString());
}

void TestBoites::image_demarrage_se_ferme_au_septieme_tic() {
    // With 20 as second argument, seven tics end the dialog well inside the 3000 ms the spy waits.
    // ticks() gives the number of tics seen before it closed.
    frmAbout1 image(nullptr, 20);
    QVERIFY(image.windowFlags().testFlag(Qt::FramelessWindowHint));
    QSignalSpy fini(&image, &QDialog::finished);
    image.show();
    QVERIFY(fini.wait(3000));
    QCOMPARE(image.ticks(), 7);
    QVERIFY(!image.isVisible());
}

void TestBoites::image_demarrage_se_ferme_au_clic() {
    // With 60000 as second argument no tic comes before the click, so ticks() stays 0 and the
    // close comes from the click alone.
    frmAbout1 image(nullptr, 60000);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!image.isVisible());
    QCOMPARE(image.ticks(), 0);
}

void TestBoites::a_propos() {
    frmSplash apropos(QStringLiteral("https://quarnel.org/"));
    QVERIFY(apropos.windowFlags().testFlag(Qt::FramelessWindowHint));
    QStringList textes;
    for (QLabel* l : apropos.findChildren<QLabel*>())
        textes << l->text();
    QVERIFY(textes.contains(QStringLiteral("Quarnel")));
    QVERIFY(textes.contains(QStringLiteral("https://quarnel.org/")));
    auto* version = apropos.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(version != nullptr && version->font().underline());
    // Only containment is checked, so the label may surround the version with other words.
    QVERIFY(version->text().contains(QStringLiteral(QUARNEL_TEST_VERSION)));
    // A click on a label closes the window.
    apropos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&apropos));
    QTest::mouseClick(version, Qt::LeftButton);
    QVERIFY(!apropos.isVisible());
}

void TestBoites::placement_devant() {
    QWidget fenetre;
    fenetre.setGeometry(100, 120, 300, 200);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QRect avant = fenetre.geometry();
    // In Qt, changing a shown widget's window flags hides it. The checks after TDevant and
    // TPas_Devant show that each helper shows the window again and keeps its geometry.
    TDevant(&fenetre);
    QVERIFY(fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.geometry(), avant);
    TPas_Devant(&fenetre);
    QVERIFY(!fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.geometry(), avant);
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestBoites)
#include "tst_boites.moc"
