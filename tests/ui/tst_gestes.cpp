// The gesture table of the grid window as data (every gesture present once, the commands whose
// windows are not there yet disabled) and through the window: a gesture of a disabled command
// falls back to the ordinary click, the right-click menu of a cell lists its commands with
// their gestures, and an entry of that menu runs its command.
#include "fenetre_helper.h"
#include "ui/Cadences.h"
#include "ui/frmNotePad.h"
#include "ui/frmTonalites_Adjacentes.h"
#include "ui/gestes.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <set>
#include <tuple>

#include "io/settings.h"

using namespace quarnel;
using namespace quarnel::ui;
using grid::Code_Colonne;

Q_DECLARE_METATYPE(quarnel::grid::Code_Colonne)
Q_DECLARE_METATYPE(quarnel::ui::Bouton)
Q_DECLARE_METATYPE(quarnel::ui::Touches)
Q_DECLARE_METATYPE(quarnel::ui::Moment)
Q_DECLARE_METATYPE(quarnel::ui::Commande)

namespace {

// Opens the right-click menu of a cell as the platform does after a right press.
QMenu* menuCellule(frmNotePad* w, QTableWidget* g, int ligne) {
    const QPoint p = centre(g, ligne, 0);
    QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, p);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, g->viewport()->mapToGlobal(p));
    QApplication::sendEvent(g->viewport(), &menu);
    return w->findChild<QMenu*>(QStringLiteral("M_Selection"));
}

QStringList libelles(QMenu* m) {
    QStringList t;
    for (QAction* a : m->actions())
        if (!a->isSeparator()) t << a->text();
    return t;
}

QAction* entree(QMenu* m, const QString& debut) {
    for (QAction* a : m->actions())
        if (a->text().startsWith(debut)) return a;
    return nullptr;
}

} // namespace

class TestGestes : public QObject {
    Q_OBJECT
  private slots:
    void chaqueGesteEstDansLaTable_data() {
        QTest::addColumn<Code_Colonne>("colonne");
        QTest::addColumn<Touches>("touches");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<Commande>("commande");
        // Left button, as the window's users read them.
        QTest::newRow("Ctrl+clic positions: F1")
            << Code_Colonne::Positions << Touches::Ctrl << Moment::Pression
            << Commande::Dialogue_Positions;
        QTest::newRow("Ctrl+clic tonalite: F2") << Code_Colonne::Tonalites << Touches::Ctrl
                                                << Moment::Pression << Commande::Entrer_Tonalite;
        QTest::newRow("Ctrl+Alt relache tonalite: adjacentes")
            << Code_Colonne::Tonalites << Touches::Ctrl_Alt << Moment::Relachement
            << Commande::Tonalites_Adjacentes;
        QTest::newRow("Ctrl+clic accord: F3") << Code_Colonne::Accords << Touches::Ctrl
                                              << Moment::Pression << Commande::Entrer_Accord;
        QTest::newRow("Alt+clic accord: F5") << Code_Colonne::Accords << Touches::Alt
                                             << Moment::Pression << Commande::Sequence_Tonale;
        QTest::newRow("Ctrl+Alt relache accord: substitutions")
            << Code_Colonne::Accords << Touches::Ctrl_Alt << Moment::Relachement
            << Commande::Substitutions;
        QTest::newRow("Ctrl+clic degre: F5") << Code_Colonne::Degre << Touches::Ctrl
                                             << Moment::Pression << Commande::Sequence_Tonale;
        QTest::newRow("Ctrl+clic emprunt: origine")
            << Code_Colonne::Emprunts << Touches::Ctrl << Moment::Pression
            << Commande::Origine_Emprunt;
        QTest::newRow("Ctrl relache gamme: gammes de l'accord")
            << Code_Colonne::Gammes << Touches::Ctrl << Moment::Relachement
            << Commande::Gammes_Accord;
        QTest::newRow("Alt+clic gamme: ecoute rapide")
            << Code_Colonne::Gammes << Touches::Alt << Moment::Pression << Commande::Ecoute_Rapide;
    }

    void chaqueGesteEstDansLaTable() {
        QFETCH(Code_Colonne, colonne);
        QFETCH(Touches, touches);
        QFETCH(Moment, moment);
        QFETCH(Commande, commande);
        const Geste* g = Trouver_Geste(colonne, Bouton::Gauche, touches, moment);
        QVERIFY(g != nullptr);
        QCOMPARE(g->commande, commande);
        // Listed in the cell's menu, so that it can be found without knowing the gesture.
        QVERIFY(!g->libelle.empty());
    }

    // Every grid of the line columns answers a left press and a right press.
    void chaqueColonneAUnClicEtUnMenu() {
        for (Code_Colonne c : {Code_Colonne::Positions, Code_Colonne::Ligne,
                               Code_Colonne::Tonalites, Code_Colonne::Accords, Code_Colonne::Degre,
                               Code_Colonne::Notes_Accord, Code_Colonne::Enrichissements,
                               Code_Colonne::Emprunts, Code_Colonne::Notes_Exterieures,
                               Code_Colonne::Gammes, Code_Colonne::Accords_Degres}) {
            const Geste* clic = Trouver_Geste(c, Bouton::Gauche, Touches::Aucune, Moment::Pression);
            const Geste* droit = Trouver_Geste(c, Bouton::Droit, Touches::Aucune, Moment::Pression);
            QVERIFY(clic != nullptr && droit != nullptr);
            QCOMPARE(clic->commande, Commande::Clic);
            QCOMPARE(droit->commande, Commande::Menu_Cellule);
        }
    }

    void aucunGesteEnDouble() {
        std::set<std::tuple<int, int, int, int>> vus;
        std::set<std::pair<int, int>> menus;
        for (const Geste& g : Gestes) {
            if (g.moment == Moment::Menu) {
                QVERIFY(menus.insert({grid::Valeur(g.colonne), int(g.commande)}).second);
                QVERIFY(!g.libelle.empty());
                continue;
            }
            QVERIFY2(
                vus.insert({grid::Valeur(g.colonne), int(g.bouton), int(g.touches), int(g.moment)})
                    .second,
                g.libelle.data());
        }
    }

    void repliSurLeClicOrdinaire() {
        // A modified press without a command of its own does what the plain press does.
        const Geste* g = Geste_Effectif(Code_Colonne::Notes_Accord, Bouton::Gauche, Touches::Alt,
                                        Moment::Pression);
        QVERIFY(g != nullptr);
        QCOMPARE(g->commande, Commande::Clic);
        // A release nobody listens to does nothing.
        QVERIFY(Geste_Effectif(Code_Colonne::Accords, Bouton::Gauche, Touches::Alt,
                               Moment::Relachement) == nullptr);
        QVERIFY(Geste_Effectif(Code_Colonne::Positions, Bouton::Gauche, Touches::Ctrl_Alt,
                               Moment::Relachement) == nullptr);
        // An enabled one runs.
        g = Geste_Effectif(Code_Colonne::Emprunts, Bouton::Gauche, Touches::Ctrl, Moment::Pression);
        QCOMPARE(g->commande, Commande::Origine_Emprunt);
    }

    void texteDuGeste() {
        const auto texte = [](Code_Colonne c, Touches t, Moment m) {
            return QString::fromStdString(Texte_Geste(*Trouver_Geste(c, Bouton::Gauche, t, m)));
        };
        QCOMPARE(texte(Code_Colonne::Accords, Touches::Alt, Moment::Pression),
                 QStringLiteral("Alt+clic"));
        QCOMPARE(texte(Code_Colonne::Tonalites, Touches::Ctrl_Alt, Moment::Relachement),
                 QStringLiteral("Ctrl+Alt+clic relâché"));
        QCOMPARE(texte(Code_Colonne::Gammes, Touches::Ctrl, Moment::Relachement),
                 QStringLiteral("Ctrl+clic relâché"));
    }

    // Alt+click on a chord cell: the cell becomes current, then the tonal sequence editor opens
    // for that line.
    void altClicAccordOuvreLesSequencesTonales() {
        auto w = fenetre();
        QVERIFY(w);
        QCOMPARE(w->Grille_Active(), 1);
        int ligne = -1;
        const auto veille = quandModal<Cadences>([&](Cadences* c) {
            ligne = w->Document().Ligne_Courante();
            c->reject();
        });
        presser(grille(w.get(), "Grid3"), 5, 0, Qt::AltModifier);
        arreter(veille);
        QCOMPARE(ligne, 5);
        QCOMPARE(w->Grille_Active(), 3);
    }

    // The right-click menu of a chord cell: the selection sizes, then the chord commands with
    // their gestures.
    void menuDUneCelluleAccord() {
        auto w = fenetre();
        QVERIFY(w);
        QMenu* m = menuCellule(w.get(), grille(w.get(), "Grid3"), 2);
        QTRY_VERIFY(m->isVisible());
        const QStringList t = libelles(m);
        QCOMPARE(t.mid(0, 7), (QStringList{"1 ligne", "2 lignes", "3 lignes", "4 lignes",
                                           "5 lignes", "6 lignes", "7 lignes"}));
        QCOMPARE(t.mid(7),
                 (QStringList{"Entrer un Accord\tCtrl+clic", "Entrer une Séquence Tonale\tAlt+clic",
                              "Substitutions\tCtrl+Alt+clic relâché",
                              "Déterminer un Accord par ses notes"}));
        QVERIFY(entree(m, QStringLiteral("Entrer un Accord"))->isEnabled());
        m->hide();

        // Another cell's menu lists its own commands only.
        m = menuCellule(w.get(), grille(w.get(), "Grid6"), 2);
        QTRY_VERIFY(m->isVisible());
        QCOMPARE(libelles(m).mid(7), (QStringList{"Origine de l'Emprunt\tCtrl+clic"}));
        QVERIFY(entree(m, QStringLiteral("Origine"))->isEnabled());
        m->hide();
    }

    // An entry of the menu runs its command on the clicked line.
    void entreeDuMenuLanceLaCommande() {
        auto w = fenetre();
        QVERIFY(w);
        presser(grille(w.get(), "Grid2"), 3, 0);
        QCOMPARE(taper(w.get(), QStringLiteral("G Maj")), QString());
        QMenu* m = menuCellule(w.get(), grille(w.get(), "Grid2"), 3);
        QTRY_VERIFY(m->isVisible());
        QAction* a = entree(m, QStringLiteral("Tonalités adjacentes"));
        QVERIFY(a != nullptr && a->isEnabled());
        m->hide();
        QStringList liste;
        const auto veille = quandModal<frmTonalites_Adjacentes>([&](frmTonalites_Adjacentes* f) {
            auto* l = f->findChild<QListWidget*>(QStringLiteral("List1"));
            for (int i = 0; i < l->count(); ++i)
                liste << l->item(i)->text();
            f->reject();
        });
        a->trigger();
        arreter(veille);
        QCOMPARE(liste, (QStringList{"E MinH", "C Maj", "A MinH", "D Maj", "B MinH"}));
    }
};

QTEST_MAIN(TestGestes)
#include "tst_gestes.moc"
