// The main window under the pointer and the keyboard, on a 1024x768 screen: clicks on scale and
// key cells move nothing above the grid; the arrows, Page Up and Down, Ctrl+Home and Ctrl+End
// move the current line as a click on the same column does; Enter stays on its line unless
// "Entrée passe à la ligne suivante" is ticked; the chord-note strip shows no other line's
// chord; a page opens only where a browser is; the MusicXML export starts beside the grid; file
// errors are said in French.
#include "fenetre_helper.h"
#include "lecteur_helper.h"
#include "modal_helper.h"
#include "ui/Fenetre_Instrument.h"
#include "ui/Options1.h"
#include "ui/frmNotePad.h"
#include "ui/frmTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <map>

#include "base/erreurs_systeme.h"

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Layouts settle through posted requests: deliver them, no waiting on the clock.
void attendre_disposition() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

QLineEdit* champ(frmNotePad* w) {
    return w->findChild<QLineEdit*>(QStringLiteral("Text2"));
}

// Where a row of a grid stands on the screen.
int y_rangee(QTableWidget* g, int ligne) {
    return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(ligne, 0)).topLeft()).y();
}

// The four notes the chord-note strip shows, joined.
QString notes_bande(frmNotePad* w) {
    QTableWidget* g = grille(w, "Grid15");
    QStringList notes;
    for (int c = 0; c < g->columnCount(); ++c)
        notes << texte(g, 0, c);
    return notes.join(QLatin1Char(' ')).trimmed();
}

// A key and four chords: C Maj on line 1, then C, A m7, D m7, G 7.
void remplir(frmNotePad* w) {
    presser(grille(w, "Grid2"), 0);
    QCOMPARE(taper(w, QStringLiteral("C Maj")), QString());
    const char* accords[] = {"C", "A m7", "D m7", "G 7"};
    for (int l = 0; l < 4; ++l) {
        presser(grille(w, "Grid3"), l);
        QCOMPARE(taper(w, QString::fromUtf8(accords[l])), QString());
    }
}

void touche(QWidget* cible, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(cible, k, m);
}

} // namespace

class TestFrmNotePadClavier : public QObject {
    Q_OBJECT
  private slots:
    void rien_ne_bouge_au_dessus_de_la_grille();
    void les_fleches_deplacent_la_ligne_courante();
    void les_fleches_dans_les_positions();
    void entree_reste_sur_sa_ligne_sauf_reglage();
    void le_reglage_vient_de_reglages();
    void bande_des_notes_de_la_ligne();
    void tutoriels_sans_navigateur();
    void export_musicxml_a_cote_de_la_grille();
    void erreur_de_fichier_en_francais();
};

void TestFrmNotePadClavier::rien_ne_bouge_au_dessus_de_la_grille() {
    auto w = fenetre();
    QVERIFY(w);
    QVERIFY(w->frameGeometry().width() <= 1024);
    remplir(w.get());
    QTableWidget* g1 = grille(w.get(), "Grid1");
    QTableWidget* g2 = grille(w.get(), "Grid2");
    QTableWidget* g3 = grille(w.get(), "Grid3");
    QTableWidget* g18 = grille(w.get(), "Grid18");
    auto* bandeau = w->findChild<QScrollArea*>(QStringLiteral("Zone_Bandeau"));
    // A line whose playable scales have long names.
    presser(g2, 4);
    QCOMPARE(taper(w.get(), QStringLiteral("A m")), QString());
    presser(g3, 4);
    QCOMPARE(taper(w.get(), QStringLiteral("E 7")), QString());
    presser(g3, 0);
    attendre_disposition();

    std::map<QString, int> x_boutons;
    for (QPushButton* b :
         w->findChild<QWidget*>(QStringLiteral("Barre_Outils"))->findChildren<QPushButton*>())
        if (b->isVisible()) x_boutons[b->objectName()] = b->mapToGlobal(QPoint(0, 0)).x();
    for (const char* nom : {"Command17", "Command_Ecoute", "Command22", "Command_Instrument"})
        QVERIFY2(x_boutons.count(QLatin1String(nom)) == 1, nom);
    const int y1 = y_rangee(g1, 0);
    const int y3 = y_rangee(g3, 0);
    const auto rien_ne_bouge = [&](const char* apres) {
        attendre_disposition();
        QCOMPARE(y_rangee(g1, 0), y1);
        QCOMPARE(y_rangee(g3, 0), y3);
        for (const auto& [nom, x] : x_boutons) {
            auto* b = w->findChild<QPushButton*>(nom);
            QVERIFY2(b->mapToGlobal(QPoint(0, 0)).x() == x,
                     qPrintable(QStringLiteral("%1 après %2 : x %3, avant %4")
                                    .arg(nom, QString::fromUtf8(apres))
                                    .arg(b->mapToGlobal(QPoint(0, 0)).x())
                                    .arg(x)));
        }
    };

    // These scale proposals are wider than the window: the strip scrolls sideways within its
    // own height; the next ones fit, and the bar goes.
    presser(g18, 4);
    attendre_disposition();
    QVERIFY(bandeau->horizontalScrollBar()->isVisible());
    rien_ne_bouge("un clic de gamme");
    presser(g18, 2);
    attendre_disposition();
    QVERIFY(!bandeau->horizontalScrollBar()->isVisible());
    rien_ne_bouge("un second clic de gamme");
    // The transposition controls show within the room kept for them.
    presser(g2, 1);
    attendre_disposition();
    QVERIFY(w->findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisible());
    rien_ne_bouge("un clic de tonalité");
    presser(g3, 2);
    QVERIFY(!w->findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisible());
    rien_ne_bouge("un clic d'accord");

    // The listening and export buttons stay where they are in every view.
    for (int vue : {3, 2, 1}) {
        w->Afficher_Vue(vue);
        attendre_disposition();
        for (const char* nom : {"Command_Ecoute", "Command22", "Command_Instrument"}) {
            auto* b = w->findChild<QPushButton*>(QLatin1String(nom));
            QVERIFY2(b->mapToGlobal(QPoint(0, 0)).x() == x_boutons[QLatin1String(nom)], nom);
        }
        QCOMPARE(y_rangee(g3, 0), y3);
    }
}

void TestFrmNotePadClavier::les_fleches_deplacent_la_ligne_courante() {
    auto w = fenetre();
    QVERIFY(w);
    remplir(w.get());
    Fenetre_Instrument* instrument = w->Panneau_Instrument();
    instrument->show();
    QTableWidget* g3 = grille(w.get(), "Grid3");
    QLineEdit* text2 = champ(w.get());
    presser(g3, 0);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("c e g"));

    // In the input field, as a click on the chord cell of the line below: the field empties, the
    // strip and the panel follow.
    text2->setText(QStringLiteral("brouillon"));
    touche(text2, Qt::Key_Down);
    QCOMPARE(w->Document().Ligne_Courante(), 1);
    QCOMPARE(g3->currentRow(), 1);
    QCOMPARE(text2->text(), QString());
    QVERIFY(text2->hasFocus() || QApplication::focusWidget() == nullptr);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("a c e g"));
    QVERIFY(instrument->Roles().has_value());
    QCOMPARE(instrument->Roles()->Ligne, 1);
    touche(text2, Qt::Key_Down);
    QCOMPARE(w->Document().Ligne_Courante(), 2);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("d f a c"));
    touche(text2, Qt::Key_Up);
    QCOMPARE(w->Document().Ligne_Courante(), 1);
    QCOMPARE(instrument->Roles()->Ligne, 1);

    // Over a grid itself, the same.
    touche(g3, Qt::Key_Down);
    QCOMPARE(w->Document().Ligne_Courante(), 2);
    QCOMPARE(g3->currentRow(), 2);

    // The ends of the grid, and a page at a time, the last line brought into sight.
    const int derniere = w->Document().Nombre_Lignes - 1;
    touche(text2, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w->Document().Ligne_Courante(), derniere);
    QCOMPARE(g3->currentRow(), derniere);
    attendre_disposition();
    const QRect vue = g3->viewport()->rect();
    QVERIFY(vue.contains(g3->visualRect(g3->model()->index(derniere, 0))));
    touche(text2, Qt::Key_Down); // nothing below the last line
    QCOMPARE(w->Document().Ligne_Courante(), derniere);
    touche(text2, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w->Document().Ligne_Courante(), 0);
    QVERIFY(g3->viewport()->rect().contains(g3->visualRect(g3->model()->index(0, 0))));
    touche(text2, Qt::Key_Up);
    QCOMPARE(w->Document().Ligne_Courante(), 0);
    touche(text2, Qt::Key_PageDown);
    const int page = w->Document().Ligne_Courante();
    QVERIFY2(page > 5 && page < derniere, qPrintable(QString::number(page)));
    touche(text2, Qt::Key_PageUp);
    QCOMPARE(w->Document().Ligne_Courante(), 0);

    // The key column: the transposition controls come with the line, as with a click.
    presser(grille(w.get(), "Grid2"), 0);
    touche(text2, Qt::Key_Down);
    QCOMPARE(grille(w.get(), "Grid2")->currentRow(), 1);
    QCOMPARE(w->Document().Ligne_Courante(), 1);
    QVERIFY(w->findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisible());
    // Typed text still goes where it did: Home and End without Ctrl stay the field's.
    text2->setText(QStringLiteral("D Maj"));
    touche(text2, Qt::Key_Home);
    QCOMPARE(text2->cursorPosition(), 0);
    QCOMPARE(w->Document().Ligne_Courante(), 1);
}

void TestFrmNotePadClavier::les_fleches_dans_les_positions() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    presser(g1, 1, 1);
    QCOMPARE(taper(w.get(), QStringLiteral("2.1.1")), QString());
    QCOMPARE(taper(w.get(), QStringLiteral("3.1.1")), QString());
    // Enter went down a line after each position, as it always did.
    QCOMPARE(g1->currentRow(), 3);
    QLineEdit* text2 = champ(w.get());
    touche(text2, Qt::Key_Up);
    // As a click on that cell: the field holds the position, ready to be changed.
    QCOMPARE(g1->currentRow(), 2);
    QCOMPARE(g1->currentColumn(), 1);
    QCOMPARE(text2->text(), QStringLiteral("3.1.1"));
    touche(text2, Qt::Key_Up);
    QCOMPARE(text2->text(), QStringLiteral("2.1.1"));
    QCOMPARE(w->Document().Ligne_Courante(), 1);
}

void TestFrmNotePadClavier::entree_reste_sur_sa_ligne_sauf_reglage() {
    {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid3"), 2);
        QCOMPARE(taper(w.get(), QStringLiteral("D m7")), QString());
        QCOMPARE(w->Document().Ligne_Courante(), 2);
        QCOMPARE(grille(w.get(), "Grid3")->currentRow(), 2);
    }
    // Ticked, a progression is typed without the mouse; a refused entry stays to be corrected.
    auto w = fenetre(nullptr, {{{"Saisie", "Entree_Ligne_Suivante"}, "1"}});
    QVERIFY(w);
    QTableWidget* g3 = grille(w.get(), "Grid3");
    presser(g3, 0);
    for (const char* accord : {"D m7", "G 7", "C 7M"})
        QCOMPARE(taper(w.get(), QString::fromUtf8(accord)), QString());
    QCOMPARE(texte(g3, 0), QStringLiteral("D m7"));
    QCOMPARE(texte(g3, 1), QStringLiteral("G 7"));
    QCOMPARE(texte(g3, 2), QStringLiteral("C 7M"));
    QCOMPARE(w->Document().Ligne_Courante(), 3);
    QCOMPARE(g3->currentRow(), 3);
    QVERIFY(!taper(w.get(), QStringLiteral("Zz 9")).isEmpty());
    QCOMPARE(w->Document().Ligne_Courante(), 3);
    // Keys go down alike; positions still go down by themselves, one line only.
    presser(grille(w.get(), "Grid2"), 0);
    QCOMPARE(taper(w.get(), QStringLiteral("C Maj")), QString());
    QCOMPARE(grille(w.get(), "Grid2")->currentRow(), 1);
    QTableWidget* g1 = grille(w.get(), "Grid1");
    presser(g1, 1, 1);
    QCOMPARE(taper(w.get(), QStringLiteral("2.1.1")), QString());
    QCOMPARE(g1->currentRow(), 2);
}

void TestFrmNotePadClavier::le_reglage_vient_de_reglages() {
    io::Magasin_Memoire* magasin = nullptr;
    auto w = fenetre(&magasin);
    QVERIFY(w);
    Ports_Fixes sorties({}, true);
    w->Fixer_Sorties(sorties, [](const std::string&) { return midi::Ouverture_Port{}; });
    std::vector<std::string> joues;
    w->Fixer_Lecteurs(std::make_unique<Lecteur_Enregistreur>(joues),
                      std::make_unique<Lecteur_Enregistreur>(joues));
    const QString erreur =
        fermeSur<Options1>([&] { action(w.get(), "M_Reglages")->trigger(); },
                           [](Options1* o) {
                               QTest::mouseClick(o->findChild<QCheckBox*>(
                                                     QStringLiteral("Check_Entree_Ligne_Suivante")),
                                                 Qt::LeftButton);
                               boutonTexte(o, "OK")->click();
                           });
    QCOMPARE(erreur, QString());
    QCOMPARE(lu(*magasin, "Saisie", "Entree_Ligne_Suivante"), QStringLiteral("1"));
    presser(grille(w.get(), "Grid3"), 4);
    QCOMPARE(taper(w.get(), QStringLiteral("F 7M")), QString());
    QCOMPARE(w->Document().Ligne_Courante(), 5);
}

void TestFrmNotePadClavier::bande_des_notes_de_la_ligne() {
    auto w = fenetre();
    QVERIFY(w);
    remplir(w.get());
    presser(grille(w.get(), "Grid3"), 0);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("c e g"));
    // A scale cell: the chord of its line, the one the scale is played over.
    presser(grille(w.get(), "Grid18"), 3);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("g b d f"));
    presser(grille(w.get(), "Grid18"), 6); // a line without chord
    QCOMPARE(notes_bande(w.get()), QString());
    presser(grille(w.get(), "Grid3"), 2);
    QCOMPARE(notes_bande(w.get()), QStringLiteral("d f a c"));
    // A key cell has no chord to show, as after a key typed.
    presser(grille(w.get(), "Grid2"), 0);
    QCOMPARE(notes_bande(w.get()), QString());
}

void TestFrmNotePadClavier::tutoriels_sans_navigateur() {
    // A desktop with xdg-open and nothing for it to start.
    QTemporaryDir chemin;
    QVERIFY(chemin.isValid());
    const QString recu = chemin.filePath(QStringLiteral("recu"));
    const auto executable = [&chemin](const char* nom, const QByteArray& corps) {
        QFile f(chemin.filePath(QLatin1String(nom)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + corps);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    executable("xdg-open", "printf '%s' \"$1\" > '" + recu.toLocal8Bit() + "'\n");
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", chemin.path().toLocal8Bit());
    qunsetenv("BROWSER");

    auto w = fenetre(nullptr, {{{"Liens_Web", "Aide"}, "https://quarnel.org/tutoriels.html"}});
    QVERIFY(w);
    auto* tutoriels = w->findChild<QPushButton*>(QStringLiteral("Command29"));
    QVERIFY(tutoriels->isVisible());
    QString message;
    const QString erreur =
        fermeSur<frmTip>([&] { QTest::mouseClick(tutoriels, Qt::LeftButton); },
                         [&](frmTip* t) {
                             message = t->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                             t->accept();
                         });
    QCOMPARE(erreur, QString());
    QVERIFY2(message.contains(QStringLiteral("aucun navigateur n'est installé")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("https://quarnel.org/tutoriels.html")),
             qPrintable(message));
    QVERIFY(!QFile::exists(recu));

    // Once a browser is there, the page goes to xdg-open and nothing is said.
    executable("firefox", "exit 0\n");
    const QString boite = modaleOuverte([&] { QTest::mouseClick(tutoriels, Qt::LeftButton); });
    QCOMPARE(boite, QString());
    const auto lu_par_xdg_open = [&recu] {
        QFile f(recu);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_COMPARE(lu_par_xdg_open(), QStringLiteral("https://quarnel.org/tutoriels.html"));

    qputenv("PATH", path);
    if (!browser.isEmpty()) qputenv("BROWSER", browser);
}

void TestFrmNotePadClavier::export_musicxml_a_cote_de_la_grille() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("morceaux")));
    const QString fichier = dossier.filePath(QStringLiteral("morceaux/blues.zic2"));
    auto w = fenetre();
    QVERIFY(w);
    remplir(w.get());
    w->Document().Ecrire_Position(1, 1, "2.1.1");
    const QString refus =
        fermeSur<QFileDialog>([&] { action(w.get(), "M_EnregSousFormatTexte")->trigger(); },
                              [&](QFileDialog* f) {
                                  f->selectFile(fichier);
                                  static_cast<QDialog*>(f)->accept();
                              });
    QCOMPARE(refus, QString());
    QVERIFY(QFile::exists(fichier));
    // Both exports start in the grid's folder (the PDF's after its switches).
    QString musicxml, pdf;
    auto veille = quandModal<QFileDialog>([&musicxml](QFileDialog* f) {
        musicxml = f->directory().absolutePath();
        f->reject();
    });
    action(w.get(), "M_Export_MusicXML")->trigger();
    arreter(veille);
    veille = quandModal<QDialog>([&pdf](QDialog* d) {
        quandModal<QFileDialog>([&pdf](QFileDialog* f) {
            pdf = f->directory().absolutePath();
            f->reject();
        });
        d->accept();
    });
    action(w.get(), "M_Export_PDF")->trigger();
    arreter(veille);
    QCOMPARE(musicxml, QFileInfo(fichier).absolutePath());
    QCOMPARE(pdf, QFileInfo(fichier).absolutePath());
}

void TestFrmNotePadClavier::erreur_de_fichier_en_francais() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    auto w = fenetre();
    QVERIFY(w);
    remplir(w.get());
    // Saved where its folder has gone: the system's reason, in French.
    w->Document().Caption = dossier.filePath(QStringLiteral("parti/grille.zic2")).toStdString();
    QString message;
    const QString erreur =
        fermeSur<Avertissement2>([&] { action(w.get(), "M_EnregFormatTexte")->trigger(); },
                                 [&](Avertissement2* a) {
                                     message =
                                         a->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                                     a->accept();
                                 });
    QCOMPARE(erreur, QString());
    QVERIFY2(!message.contains(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(message));
    const std::string francais(base::Erreur_Systeme_Francais(ENOENT));
    QVERIFY2(message.contains(QString::fromStdString(francais), Qt::CaseInsensitive),
             qPrintable(message));
}

int main(int argc, char** argv) {
    // One screen of 1024x768, as a small laptop's.
    QTemporaryDir dossier;
    if (!dossier.isValid()) return 1;
    const QString chemin = dossier.filePath(QStringLiteral("ecran.json"));
    QFile config(chemin);
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(R"({"screens":[{"name":"1024x768","x":0,"y":0,"width":1024,"height":768,)"
                 R"("logicalDpi":96}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + chemin.toLocal8Bit());
    QApplication app(argc, argv);
    TestFrmNotePadClavier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmNotePad_clavier.moc"
