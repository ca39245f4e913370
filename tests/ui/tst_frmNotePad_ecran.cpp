// The main window on laptop screens: at 1024x768, 1280x800 and 1366x768, in every view, the window
// is no larger than the screen, every column group can be scrolled into sight and the shared
// vertical scroll bar stays in view; the longest texts (scale names, keys, chords, proposals,
// Latin names, captions, the metre chooser's title) are shown whole.
//
// The program runs on an offscreen platform with three screens of those sizes, the smallest
// first (the primary screen, where the window opens).
#include "fenetre_helper.h"
#include "modal_helper.h"
#include "ui/Groupe_Colonnes.h"
#include "ui/Notation_Latine.h"
#include "ui/frmNotePad.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace quarnel::ui;

namespace {

// One simulated screen: its name, which is also how `ecran` finds it again, its left edge in the
// shared desktop, and its size in pixels.
struct Ecran {
    const char* nom;
    int x;
    int largeur;
    int hauteur;
};
// The screens sit side by side on one row, each starting where the one before ends: 1024 = 0 +
// 1024 and 2304 = 1024 + 1280. The same order drives the rows of `groupes_a_portee_data` and the
// JSON that `main` writes.
constexpr Ecran Ecrans[] = {
    {"1024x768", 0, 1024, 768}, {"1280x800", 1024, 1280, 800}, {"1366x768", 2304, 1366, 768}};

// Finds a screen by the name `main` gave it in the platform's configuration file. It returns
// nullptr when no screen has that name, so a caller must check the result before using it.
QScreen* ecran(const QString& nom) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == nom) return s;
    return nullptr;
}

// A widget's rectangle in the window's coordinates.
QRect dans_fenetre(const QWidget* w, const QWidget* fenetre) {
    // Maps the widget's top-left corner into the window and keeps the widget's own size. Checks
    // made on the result can then compare widgets that sit in different parents.
    return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
}

// Builds the failure message for a clipped cell: the grid, the column, the column's width, then
// the text and its width in the grid's own font. A reader can see the overflow at once, e.g. "(150
// px)" against "(170 px)".
QString pourquoi(const QTableWidget* g, int colonne, const QString& t) {
    return QStringLiteral("%1 colonne %2 (%3 px) : \"%4\" (%5 px)")
        .arg(g->objectName())
        .arg(colonne)
        .arg(g->columnWidth(colonne))
        .arg(t)
        .arg(g->fontMetrics().horizontalAdvance(t));
}

// The column groups shown, left to right.
std::vector<Groupe_Colonnes*> groupes_visibles(const QWidget* zone) {
    // Uses a recursive search, so groups nested at any depth under the zone are found. Groups
    // hidden by the current view are dropped.
    std::vector<Groupe_Colonnes*> v;
    for (Groupe_Colonnes* g : zone->findChildren<Groupe_Colonnes*>())
        if (g->isVisible()) v.push_back(g);
    // Sorting by x() puts the leftmost group at front() and the rightmost at back().
    // `groupes_a_portee` relies on this to pick the group that must be whole at each end of the
    // horizontal scroll.
    std::sort(v.begin(), v.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return v;
}

// Layouts settle through posted requests: deliver them, no waiting on the clock.
void attendre_disposition() {
    // Delivers the pending layout requests right away. processEvents then handles the resize and
    // move events they cause, so the geometry read afterwards is current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

} // namespace

// Qt Test runs these private slots in the order they are declared. Each `_data` slot feeds its
// rows to the test of the same name, which reads them with QFETCH.
class TestFrmNotePadEcran : public QObject {
    Q_OBJECT
  private slots:
    void ouverture_sur_le_petit_ecran();
    void groupes_a_portee_data();
    void groupes_a_portee();
    void notes_sans_defilement_en_1366();
    void textes_longs_des_colonnes_data();
    void textes_longs_des_colonnes();
    void saisies_longues();
    void propositions_entieres();
    void legendes_entieres();
    void notation_latine_entiere_data();
    void notation_latine_entiere();
    void titre_du_choix_de_metrique();
};

void TestFrmNotePadEcran::ouverture_sur_le_petit_ecran() {
    // A primary screen of 1024x768 shows that the configuration written in `main` was taken up.
    // The window must then fit that screen with its frame included, since frameGeometry counts the
    // title bar and borders.
    QScreen* principal = QGuiApplication::primaryScreen();
    QCOMPARE(principal->size(), QSize(1024, 768));
    auto w = fenetre();
    QVERIFY(w);
    const QRect dispo = principal->availableGeometry();
    QVERIFY2(dispo.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(w->frameGeometry().x())
                                                                .arg(w->frameGeometry().y())
                                                                .arg(w->frameGeometry().width())
                                                                .arg(w->frameGeometry().height())));
}

// Three screens times three views give nine rows, named like "1366x768 vue 2".
void TestFrmNotePadEcran::groupes_a_portee_data() {
    QTest::addColumn<QString>("nom_ecran");
    QTest::addColumn<int>("vue");
    for (const Ecran& e : Ecrans)
        for (int vue = 1; vue <= 3; ++vue)
            QTest::addRow("%s vue %d", e.nom, vue) << QString::fromLatin1(e.nom) << vue;
}

void TestFrmNotePadEcran::groupes_a_portee() {
    QFETCH(QString, nom_ecran);
    QFETCH(int, vue);
    QScreen* s = ecran(nom_ecran);
    QVERIFY(s != nullptr);
    auto w = fenetre();
    QVERIFY(w);
    const QRect dispo = s->availableGeometry();
    // The window is placed on the screen's usable area before the view is chosen. Layouts are then
    // settled so that the containment check reads final sizes.
    w->Placer_Sur_Ecran(dispo);
    w->Afficher_Vue(vue);
    attendre_disposition();
    QVERIFY2(dispo.contains(w->frameGeometry()), qPrintable(nom_ecran));

    auto* zone = w->findChild<QScrollArea*>(QStringLiteral("Zone_Grilles"));
    auto* vscroll = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    QVERIFY(zone != nullptr && vscroll != nullptr);
    const std::vector<Groupe_Colonnes*> groupes = groupes_visibles(zone->widget());
    // At least five groups must show in every view, so front() and back() below are different
    // groups.
    QVERIFY(groupes.size() >= 5);

    // Scrolled to either end, the groups at that end are whole inside the scroll area, and the
    // vertical bar stays in the window, beside the grids' rows.
    QScrollBar* travers = zone->horizontalScrollBar();
    // Each end of the horizontal scroll is tried in turn. When nothing scrolls, minimum and
    // maximum are both 0, so the same layout is checked once for the first group and once for the
    // last.
    for (const int valeur : {travers->minimum(), travers->maximum()}) {
        travers->setValue(valeur);
        attendre_disposition();
        const QWidget* bout = valeur == travers->minimum() ? groupes.front() : groupes.back();
        // The group's rectangle in viewport coordinates: it is whole on screen only if this lies
        // inside the viewport's own rectangle.
        const QRect r = QRect(bout->mapTo(zone->viewport(), QPoint(0, 0)), bout->size());
        QVERIFY2(zone->viewport()->rect().contains(r),
                 qPrintable(QStringLiteral("%1 x=%2..%3 dans %4 px")
                                .arg(bout->objectName())
                                .arg(r.left())
                                .arg(r.right())
                                .arg(zone->viewport()->width())));
        // The shared vertical bar must lie inside the window, within the vertical span of Grid2's
        // rows, and to the right of the scroll area. It therefore stays reachable whatever the
        // horizontal scroll.
        const QRect barre = dans_fenetre(vscroll, w.get());
        QVERIFY(vscroll->isVisible());
        QVERIFY2(w->rect().contains(barre), qPrintable(QString::number(barre.right())));
        const QRect lignes = dans_fenetre(grille(w.get(), "Grid2"), w.get());
        QVERIFY(barre.height() > 0);
        QVERIFY2(barre.top() >= lignes.top() && barre.bottom() <= lignes.bottom(),
                 qPrintable(QStringLiteral("barre %1..%2, lignes %3..%4")
                                .arg(barre.top())
                                .arg(barre.bottom())
                                .arg(lignes.top())
                                .arg(lignes.bottom())));
        QVERIFY(barre.left() > dans_fenetre(zone, w.get()).right());
        // Right beside the last group when they all fit.
        if (travers->maximum() == 0)
            QVERIFY(barre.left() - dans_fenetre(groupes.back(), w.get()).right() < barre.width());
    }
    // The horizontal bar is only looked for when there is something to scroll.
    if (travers->maximum() > travers->minimum())
        QVERIFY(w->rect().contains(dans_fenetre(travers, w.get())));

    // The rows still scroll together from that bar.
    QVERIFY(vscroll->maximum() > 0);
    // Setting the shared bar to its maximum must carry Grid2's own vertical bar to the same value.
    // This only holds if both bars have the same range.
    vscroll->setValue(vscroll->maximum());
    QCOMPARE(grille(w.get(), "Grid2")->verticalScrollBar()->value(), vscroll->maximum());
}

// On the widest screen, view 2 needs no horizontal scroll at all (maximum 0). The rightmost group,
// Groupe_Notes_Exterieures, must end within the viewport's width.
void TestFrmNotePadEcran::notes_sans_defilement_en_1366() {
    auto w = fenetre();
    QVERIFY(w);
    w->Placer_Sur_Ecran(ecran(QStringLiteral("1366x768"))->availableGeometry());
    w->Afficher_Vue(2);
    attendre_disposition();
    auto* zone = w->findChild<QScrollArea*>(QStringLiteral("Zone_Grilles"));
    QCOMPARE(zone->horizontalScrollBar()->maximum(), 0);
    const std::vector<Groupe_Colonnes*> groupes = groupes_visibles(zone->widget());
    QCOMPARE(groupes.back()->objectName(), QStringLiteral("Groupe_Notes_Exterieures"));
    QVERIFY(groupes.back()->mapTo(zone->viewport(), QPoint(groupes.back()->width(), 0)).x() <=
            zone->viewport()->width());
}

// Each row names a grid, a column and a text that must show whole in that column.
void TestFrmNotePadEcran::textes_longs_des_colonnes_data() {
    QTest::addColumn<QString>("nom_grille");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("texte");
    // The clipped texts that were reported, and the longest names of each column.
    QTest::newRow("gamme pentatonique") << "Grid18" << 0 << "A# Pentatonique mineur";
    QTest::newRow("gamme napolitaine") << "Grid18" << 0 << "C# Napolitain Majeur";
    QTest::newRow("gamme harmonique") << "Grid18" << 0 << "G# Majeur harmonique";
    QTest::newRow("gamme mixolydienne") << "Grid18" << 0 << "Bb Mixolydien b13";
    QTest::newRow("tonalite") << "Grid2" << 0 << "G# MinH";
    QTest::newRow("tonalite bemol") << "Grid2" << 0 << "Bb MajH";
    QTest::newRow("accord") << "Grid3" << 0 << "C# mb5b11";
    QTest::newRow("accord 7sus4") << "Grid3" << 0 << "G# 7sus4";
    QTest::newRow("accord de degre") << "Grid14" << 3 << "G# 7sus4";
    QTest::newRow("accord de degre 5#") << "Grid14" << 6 << "Ab 7M5#";
    QTest::newRow("note d'accord") << "Grid4" << 1 << "db";
    QTest::newRow("enrichissement") << "Grid5" << 3 << "c#";
    QTest::newRow("emprunt compte") << "Grid6" << 11 << "12";
    QTest::newRow("note exterieure") << "Grid9" << 4 << "g#";
    QTest::newRow("note de gamme") << "Grid18" << 8 << "bb";
}

// The grid is looked up by its object name. When `entier` fails, `pourquoi` reports the column
// width against the text width.
void TestFrmNotePadEcran::textes_longs_des_colonnes() {
    QFETCH(QString, nom_grille);
    QFETCH(int, colonne);
    QFETCH(QString, texte);
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g = grille(w.get(), qPrintable(nom_grille));
    QVERIFY(g != nullptr);
    QVERIFY2(entier(g, colonne, texte), qPrintable(pourquoi(g, colonne, texte)));
}

void TestFrmNotePadEcran::saisies_longues() {
    // What the entry writes, typed as a user would, is shown whole in its cell.
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g2 = grille(w.get(), "Grid2");
    QTableWidget* g3 = grille(w.get(), "Grid3");
    QTableWidget* g18 = grille(w.get(), "Grid18");
    presser(g2, 0, 0);
    QCOMPARE(taper(w.get(), QStringLiteral("A# MinH")), QString());
    presser(g3, 0, 0);
    QCOMPARE(taper(w.get(), QStringLiteral("A# m7b5")), QString());
    presser(g18, 0, 0);
    QCOMPARE(taper(w.get(), QStringLiteral("A# Pmin")), QString());
    QCOMPARE(texte(g18, 0, 0).trimmed(), QStringLiteral("A# Pentatonique mineur"));
    for (QTableWidget* g : {g2, g3, g18})
        QVERIFY2(entier(g, 0, texte(g, 0, 0)), qPrintable(pourquoi(g, 0, texte(g, 0, 0))));
}

// A key and a chord are entered first, so that pressing cells in Grid3 and Grid18 fills the
// proposal row Grid17.
void TestFrmNotePadEcran::propositions_entieres() {
    auto w = fenetre();
    QVERIFY(w);
    QTableWidget* g17 = grille(w.get(), "Grid17");
    QTableWidget* g3 = grille(w.get(), "Grid3");
    presser(grille(w.get(), "Grid2"), 0, 0);
    taper(w.get(), QStringLiteral("C Maj"));
    presser(g3, 0, 0);
    taper(w.get(), QStringLiteral("A# 7"));

    // The keys of a chord, each with its count above it, then the common scales of its line.
    const auto verifier = [&](const QString& quoi) {
        // Counts the filled cells. Later the last one is taken to be at index `pleines - 1`, which
        // assumes the filled cells come first in the row.
        int pleines = 0;
        for (int c = 0; c < g17->columnCount(); ++c) {
            const QString t = texte(g17, 0, c);
            if (t.isEmpty()) continue;
            ++pleines;
            QVERIFY2(entier(g17, c, t), qPrintable(quoi + QLatin1Char(' ') + pourquoi(g17, c, t)));
            // Its count stands above it.
            auto* compte = w->findChild<QLabel*>(QStringLiteral("Label4_%1").arg(c));
            QCOMPARE(compte->width(), g17->columnWidth(c));
            const int milieu = compte->mapTo(w.get(), QPoint(compte->width() / 2, 0)).x();
            const int debut =
                g17->viewport()->mapTo(w.get(), QPoint(g17->columnViewportPosition(c), 0)).x();
            QVERIFY2(milieu > debut && milieu < debut + g17->columnWidth(c),
                     qPrintable(QStringLiteral("%1 : compte au milieu %2, colonne %3..%4")
                                    .arg(quoi)
                                    .arg(milieu)
                                    .arg(debut)
                                    .arg(debut + g17->columnWidth(c))));
        }
        QVERIFY2(pleines > 0, qPrintable(quoi));
        // On the small screen, the last proposal can be scrolled into sight.
        auto* zone = w->findChild<QScrollArea*>(QStringLiteral("Zone_Bandeau"));
        // Scrolls the banner to its right end. The last filled column must then fit between 0 and
        // the viewport's width. The scroll is set back to 0 at the end, so the next call starts
        // from the left.
        zone->horizontalScrollBar()->setValue(zone->horizontalScrollBar()->maximum());
        attendre_disposition();
        const int c = pleines - 1;
        const QPoint debut =
            g17->viewport()->mapTo(zone->viewport(), QPoint(g17->columnViewportPosition(c), 0));
        QVERIFY2(debut.x() >= 0 && debut.x() + g17->columnWidth(c) <= zone->viewport()->width(),
                 qPrintable(quoi));
        QVERIFY(w->rect().contains(dans_fenetre(zone, w.get())));
        zone->horizontalScrollBar()->setValue(0);
    };
    // Pressing the chord cell fills Grid17 with keys. Pressing the scale cell fills it with
    // scales, at least one of which must be a pentatonic scale.
    presser(g3, 0, 0);
    attendre_disposition();
    verifier(QStringLiteral("tonalités"));
    presser(grille(w.get(), "Grid18"), 0, 0);
    attendre_disposition();
    bool penta = false;
    for (int c = 0; c < g17->columnCount(); ++c)
        penta = penta || texte(g17, 0, c).contains(QStringLiteral("Penta"));
    QVERIFY(penta);
    verifier(QStringLiteral("gammes"));
}

void TestFrmNotePadEcran::legendes_entieres() {
    auto w = fenetre();
    QVERIFY(w);
    // In each of the three views, every visible label in every group must be at least as wide as
    // its size hint, so no caption is cut.
    for (int vue = 1; vue <= 3; ++vue) {
        w->Afficher_Vue(vue);
        attendre_disposition();
        for (Groupe_Colonnes* groupe : w->findChildren<Groupe_Colonnes*>())
            for (QLabel* l : groupe->findChildren<QLabel*>())
                if (l->isVisible())
                    QVERIFY2(l->sizeHint().width() <= l->width(),
                             qPrintable(QStringLiteral("%1 \"%2\" %3 > %4")
                                            .arg(l->objectName(), l->text())
                                            .arg(l->sizeHint().width())
                                            .arg(l->width())));
    }
    // The borrowed-note caption while it is held down.
    w->Afficher_Vue(2);
    // Label7 changes its text while the mouse is held on it. The press is kept until both the
    // exact text and its width have been checked.
    auto* label7 = w->findChild<QLabel*>(QStringLiteral("Label7"));
    QTest::mousePress(label7, Qt::LeftButton);
    QCOMPARE(label7->text(), QStringLiteral("Féquence des Emprunts"));
    QVERIFY(label7->sizeHint().width() <= label7->width());
    QTest::mouseRelease(label7, Qt::LeftButton);
}

// Each row gives the layout, the column of the Latin grid, the text put in the source line, and
// the text expected in that column.
void TestFrmNotePadEcran::notation_latine_entiere_data() {
    QTest::addColumn<int>("disposition");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("latin");
    QTest::newRow("tonalite") << Notation_Latine::Disposition_Notes << 2 << "C Maj"
                              << "Do Maj";
    QTest::newRow("tonalite longue") << Notation_Latine::Disposition_Notes << 2 << "G# MinH"
                                     << "Sol# MinH";
    QTest::newRow("accord") << Notation_Latine::Disposition_Notes << 3 << "G# mb5b11"
                            << "Sol# mb5b11";
    QTest::newRow("note") << Notation_Latine::Disposition_Notes << 17 << "gb"
                          << "solb";
    QTest::newRow("gamme") << Notation_Latine::Disposition_Gammes << 4 << "C Majeur"
                           << "Do Majeur";
    QTest::newRow("gamme longue") << Notation_Latine::Disposition_Gammes << 4
                                  << "G# Pentatonique mineur"
                                  << "Sol# Pentatonique mineur";
    QTest::newRow("accord de degre") << Notation_Latine::Disposition_Degres << 10 << "Gb 7M5#"
                                     << "Solb 7M5#";
}

void TestFrmNotePadEcran::notation_latine_entiere() {
    QFETCH(int, disposition);
    QFETCH(int, colonne);
    QFETCH(QString, source);
    QFETCH(QString, latin);
    // The window opens with the stored setting Type_de_Notation / TypeNotation set to "1", so that
    // it has a Latin-notation window to return.
    auto w = fenetre(nullptr, {{{"Type_de_Notation", "TypeNotation"}, "1"}});
    QVERIFY(w);
    Notation_Latine* latine = w->Fenetre_Notation_Latine();
    QVERIFY(latine != nullptr);
    // Columns 0 and 1 are filled on every row. Column 1 ("12.4.2") is then checked as shown whole
    // too.
    Notation_Latine::Ligne_Latine bande;
    bande[0] = "48";
    bande[1] = "12.4.2";
    // Where the layout reads the column from.
    int origine = colonne;
    // For the notes layout, columns 17 and above are read from index 24. The "note" row, with
    // colonne 17, therefore puts "gb" at bande[24].
    if (disposition == Notation_Latine::Disposition_Notes && colonne >= 17) origine = 24;
    bande[static_cast<std::size_t>(origine)] = source.toStdString();
    latine->Afficher(bande, disposition, w.get());
    QTableWidget* g = latine->grille();
    QCOMPARE(g->item(0, colonne)->text(), latin);
    QVERIFY2(entier(g, colonne, latin), qPrintable(pourquoi(g, colonne, latin)));
    QVERIFY(entier(g, 1, QStringLiteral("12.4.2")));
    // The row shows inside the window, and the window on the screen.
    QVERIFY(g->columnViewportPosition(colonne) + g->columnWidth(colonne) <= g->viewport()->width());
    const QRect dispo = latine->screen()->availableGeometry();
    QVERIFY(latine->width() <= dispo.width());
    QVERIFY(dispo.contains(latine->frameGeometry()));
}

void TestFrmNotePadEcran::titre_du_choix_de_metrique() {
    auto w = fenetre();
    QVERIFY(w);
    QString titre;
    int largeur = 0;
    int besoin = 0;
    // The watcher records the dialog's title, its width, and the title's width in the dialog's
    // font. It then rejects the dialog, so no new grid is made.
    const QPointer<QTimer> veille = quandModal<QInputDialog>([&](QInputDialog* boite) {
        titre = boite->windowTitle();
        largeur = boite->width();
        besoin = QFontMetrics(boite->font()).horizontalAdvance(titre);
        boite->reject();
    });
    w->findChild<QAction*>(QStringLiteral("M_Nouveau"))->trigger();
    arreter(veille);
    QCOMPARE(titre, QStringLiteral("Nouvelle Grille de Composition"));
    // The dialog must be strictly wider than its title's text.
    QVERIFY2(largeur > besoin, qPrintable(QStringLiteral("%1 <= %2").arg(largeur).arg(besoin)));
}

// The platform reads its screens when the QApplication is built. The configuration file must
// therefore be written, and QT_QPA_PLATFORM set, before that point.
int main(int argc, char** argv) {
    // Three screens, the smallest first: the window opens on it.
    QTemporaryDir dossier;
    // Without a temporary folder or a writable file there are no screens to test on, so the
    // program ends with 1 before running any test.
    if (!dossier.isValid()) return 1;
    // The JSON objects are joined with commas: the first one gets an empty prefix. The first
    // screen becomes {"name":"1024x768","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96}.
    QString ecrans;
    for (const Ecran& e : Ecrans)
        ecrans += QStringLiteral("%1{\"name\":\"%2\",\"x\":%3,\"y\":0,\"width\":%4,\"height\":%5,"
                                 "\"logicalDpi\":96}")
                      .arg(ecrans.isEmpty() ? QString() : QStringLiteral(","))
                      .arg(QLatin1String(e.nom))
                      .arg(e.x)
                      .arg(e.largeur)
                      .arg(e.hauteur);
    const QString chemin = dossier.filePath(QStringLiteral("ecrans.json"));
    QFile config(chemin);
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(QStringLiteral("{\"screens\":[%1]}").arg(ecrans).toUtf8());
    config.close();
    // Asks for the offscreen platform with the file just written. The file lives in `dossier`,
    // which stays alive until main returns.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + chemin.toLocal8Bit());

    QApplication app(argc, argv);
    TestFrmNotePadEcran test;
    // argc and argv are passed on so that the usual Qt Test command-line options, such as choosing
    // single tests, still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmNotePad_ecran.moc"
