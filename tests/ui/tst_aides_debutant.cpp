// What a musician meets first in the windows: the right-click hint over the grid, Ctrl+Z after an
// entry, the sharp spelling of a refused flat chord, a blues written from the middle of a grid,
// the key the tonal editor shows on a minor line, an export that would sound nothing, captions
// that fit, the note menu of the listening bar and the start-up picture's music.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/Cadences.h"
#include "ui/Type_Tramels.h"
#include "ui/aides_debutant.h"
#include "ui/frmEcoute.h"
#include "ui/frmPositions.h"
#include "ui/frmTip.h"
#include "ui/metre_dialog.h"
#include "ui/pictures.h"

#include "editors/pave_positions.h"
#include "midi/ecoute.h"
#include "theory/chords.h"

#include <QApplication>
#include <QEnterEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace quarnel;
using quarnel::ui::frmNotePad;

namespace {

// A player that plays nothing: the bar opens without a sound device.
class Lecteur_Muet final : public midi::Lecteur {
  public:
    midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string&) override {
        quarnel::midi::Ouverture_Lecteur o;
        o.ok = true;
        return o;
    }
    void Arreter() override {}
    void Fixer_Volume(int) override {}
    void Fixer_Boucle(bool) override {}
    midi::Etat_Lecteur Etat() override { return midi::Etat_Lecteur::Arrete; }
    std::string Position() override { return "00:00"; }
    void Fixer_SoundFont(const std::string&) override {}
};

std::unique_ptr<frmNotePad> fenetreMuette() {
    auto w = fenetre();
    if (w) w->Fixer_Lecteurs(std::make_unique<Lecteur_Muet>(), std::make_unique<Lecteur_Muet>());
    return w;
}

void ouvrirBarre(frmNotePad* w) {
    auto veille = quandModal<ui::Avertissement2>([](ui::Avertissement2* b) { b->accept(); }, 300);
    w->Basculer_Barre_Ecoute();
    arreter(veille);
}

// What the bold caption needs beside the title bar's buttons (at least an icon and a close box).
int largeurLegende(const QWidget* f) {
    QFont gras = f->font();
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(f->windowTitle()) +
           2 * f->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, f);
}

QString texteStatut(frmNotePad* w) {
    return w->findChild<QLabel*>(QStringLiteral("Text3"))->text();
}

} // namespace

class TestAidesDebutant : public QObject {
    Q_OBJECT

  private slots:
    // Over any grid cell the status field says where the commands are; leaving gives it back.
    void indicationSurLesCellules() {
        auto w = fenetre();
        QVERIFY(w);
        auto* statut = w->findChild<QLabel*>(QStringLiteral("Text3"));
        statut->setText(QStringLiteral("avant"));
        for (const char* nom : {"Grid1", "Grid2", "Grid3", "Grid18"}) {
            QTableWidget* g = grille(w.get(), nom);
            const QPointF p = centre(g, 1, 0);
            QEnterEvent entree(p, g->viewport()->mapTo(w.get(), p), g->viewport()->mapToGlobal(p));
            QApplication::sendEvent(g->viewport(), &entree);
            QCOMPARE(texteStatut(w.get()),
                     QStringLiteral("Clic droit : toutes les commandes de la cellule"));
            QEvent sortie(QEvent::Leave);
            QApplication::sendEvent(g->viewport(), &sortie);
            QCOMPARE(texteStatut(w.get()), QStringLiteral("avant"));
        }
    }

    // The first Ctrl+Z undoes the entry; the second neither refills the field nor writes a thing.
    void ctrlZDeuxFoisApresUneEntree() {
        auto w = fenetre();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(remplir(*w, {{0, "C Maj", "D m7"}}));
        auto* champ = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("G 7")), QString());
        QCOMPARE(entrer(w.get(), "Grid3", 2, QStringLiteral("C 7M")), QString());
        QCOMPARE(champ->text(), QString());
        QTest::keyClick(champ, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->Document().Lignes[2].Accord, std::string());
        QCOMPARE(w->Document().Lignes[1].Accord, std::string("G 7"));
        QTest::keyClick(champ, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(champ->text(), QString());
        QCOMPARE(w->Document().Lignes[1].Accord, std::string("G 7"));
        QCOMPARE(w->Document().Lignes[2].Accord, std::string());
        // Within an entry, Ctrl+Z still takes back what was typed.
        presser(grille(w.get(), "Grid3"), 3, 0);
        QTest::keyClicks(champ, QStringLiteral("A m"));
        QTest::keyClick(champ, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(champ->text() != QStringLiteral("A m"));
    }

    void accordEnBemolsRefuseAvecSonOrthographe() {
        auto w = fenetre();
        QVERIFY(w);
        const QString message = entrer(w.get(), "Grid3", 1, QStringLiteral("Db 7"));
        QVERIFY2(message.contains(QStringLiteral("Erreur de syntaxe sur l'Accord")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Les bémols s'écrivent en dièses : C# 7")),
                 qPrintable(message));
        QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("C# 7")), QString());
        QCOMPARE(w->Document().Lignes[1].Accord, std::string("C# 7"));
    }

    // "Blues Basique" in F from line 10: every line gets its measure and the key, and the
    // listening bar holds the seven chords at those measures.
    void bluesEcritDepuisLaLigneDix() {
        auto w = fenetreMuette();
        QVERIFY(w);
        presser(grille(w.get(), "Grid3"), 9, 0);
        auto veille = quandModal<ui::Cadences>([](ui::Cadences* f) {
            choisir(f->findChild<QComboBox*>(QStringLiteral("Combo1")), 5);
            f->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            auto* blues = f->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1_1"));
            blues->setCurrentCell(1, 0);
            f->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        });
        action(w.get(), "M_Sequence_Tonale")->trigger();
        arreter(veille);
        const std::vector<std::pair<std::string, std::string>> attendu = {
            {"2.1.1", "F 7"},   {"6.1.1", "A# 7"}, {"8.1.1", "F 7"}, {"10.1.1", "C 7"},
            {"11.1.1", "A# 7"}, {"12.1.1", "F 7"}, {"13.1.1", "C 7"}};
        for (std::size_t k = 0; k < attendu.size(); ++k) {
            const int ligne = 9 + static_cast<int>(k);
            QCOMPARE(w->Document().Position(ligne), attendu[k].first);
            QCOMPARE(w->Document().Lignes[static_cast<std::size_t>(ligne)].Accord,
                     attendu[k].second);
            QCOMPARE(w->Document().Lignes[static_cast<std::size_t>(ligne)].Tonalite,
                     std::string("F Maj"));
        }
        ouvrirBarre(w.get());
        ui::frmEcoute* barre = w->Barre_Ecoute();
        QVERIFY(barre != nullptr);
        std::vector<std::pair<std::string, std::string>> entendus;
        for (const midi::Colonne_Ecoute& c : barre->Etat().Colonnes)
            if (!c.Accord.empty()) entendus.push_back({c.Position, c.Accord});
        QCOMPARE(entendus, attendu);
        w->Basculer_Barre_Ecoute();
    }

    void f5SurUneLigneMineureDitLaRelative() {
        auto w = fenetre();
        QVERIFY(w);
        QCOMPARE(entrer(w.get(), "Grid2", 0, QStringLiteral("A MinH")), QString());
        presser(grille(w.get(), "Grid3"), 0, 0);
        QString legende;
        auto veille = quandModal<ui::Cadences>([&legende](ui::Cadences* f) {
            legende = f->findChild<QLabel*>(QStringLiteral("Legende_Tonalite"))->text();
            auto* cle = f->findChild<QComboBox*>(QStringLiteral("Combo1"));
            QCOMPARE(cle->currentText(), QStringLiteral("C"));
            choisir(cle, 2);
            QCOMPARE(f->findChild<QLabel*>(QStringLiteral("Legende_Tonalite"))->text(),
                     QStringLiteral("D (relative de B MinH)"));
            f->reject();
        });
        action(w.get(), "M_Sequence_Tonale")->trigger();
        arreter(veille);
        QCOMPARE(legende, QStringLiteral("C (relative de A MinH)"));
    }

    // A grid without chords is refused before any file is asked for; nothing says "effectué".
    void exportVideRefuse() {
        io::Magasin_Memoire m;
        QString texte;
        auto veille = quandModal<ui::Type_Tramels>([&texte](ui::Type_Tramels* d) {
            quandModal<ui::Avertissement2>([&texte](ui::Avertissement2* a) {
                texte = a->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                a->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
            });
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        QStringList statuts;
        QVERIFY(ui::Exporter_Tramel_MIDI(nullptr, grid::Grille(), m, [&](const QString& s) {
                    statuts << s;
                }).isEmpty());
        arreter(veille);
        QVERIFY2(texte.contains(QStringLiteral("Le tramel MIDI serait vide")), qPrintable(texte));
        QVERIFY(!statuts.contains(QStringLiteral("Export du tramel MIDI effectué")));
    }

    void legendesEntieres() {
        grid::Grille g;
        editors::Pave_Positions pave;
        ui::frmPositions* f = ui::frmPositions::Ouvrir(nullptr, pave, g, 0, false);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY2(f->width() >= largeurLegende(f),
                 qPrintable(QStringLiteral("%1 < %2").arg(f->width()).arg(largeurLegende(f))));
        f->close();

        int largeur = 0, voulu = 0;
        auto veille = quandModal<QInputDialog>([&](QInputDialog* d) {
            largeur = d->width();
            voulu = largeurLegende(d);
            d->reject();
        });
        std::string metrique;
        QVERIFY(!ui::Choisir_Metrique(nullptr, metrique));
        arreter(veille);
        QVERIFY2(largeur >= voulu, qPrintable(QStringLiteral("%1 < %2").arg(largeur).arg(voulu)));
    }

    // The note cells of the bar list their gesture in a right-click menu, whose entry does it.
    void menuDesNotesDeLaBarre() {
        auto w = fenetreMuette();
        QVERIFY(w);
        QVERIFY(remplir(*w, {{0, "C Maj", "C 7M"}}));
        ouvrirBarre(w.get());
        ui::frmEcoute* barre = w->Barre_Ecoute();
        QVERIFY(barre != nullptr);
        auto* table = barre->findChild<QTableWidget*>(QStringLiteral("Table_Voicing"));
        int rang = -1;
        const auto& cellules = barre->Etat().Colonnes[0].Cellules;
        for (int r = midi::Rang_Haut; r <= midi::Rang_Bas && rang < 0; ++r)
            if (!cellules[static_cast<std::size_t>(r - midi::Rang_Haut)].Note.empty()) rang = r;
        QVERIFY(rang >= 0);
        const auto avant =
            barre->Etat().Colonnes[0].Cellules[static_cast<std::size_t>(rang - midi::Rang_Haut)];
        QStringList entrees;
        QTimer::singleShot(50, [&entrees] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* a : menu->actions())
                entrees << a->text();
            if (!menu->actions().isEmpty()) menu->actions().first()->trigger();
            menu->close();
        });
        const QRect cellule = table->visualRect(table->model()->index(rang, 1));
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, cellule.center());
        QCOMPARE(entrees,
                 QStringList{QStringLiteral("Silencer ou faire entendre la note\tAlt+clic")});
        QVERIFY(!(
            barre->Etat().Colonnes[0].Cellules[static_cast<std::size_t>(rang - midi::Rang_Haut)] ==
            avant));
        w->Basculer_Barre_Ecoute();
    }

    // The picture stacks thirds: each note two staff steps above the one below (line to line or
    // space to space), on the treble staff whose clef curls around G.
    void imageDeDemarrage() {
        const std::string lettres = "EFGABCD"; // from the bottom line up
        const auto lettre = [&lettres](int degre) {
            return lettres[static_cast<std::size_t>(((degre % 7) + 7) % 7)];
        };
        QCOMPARE(lettre(ui::Ligne_Cle_Sol), 'G');
        const std::vector<ui::Accord_Image> accords = ui::Accords_Image();
        QCOMPARE(accords.size(), std::size_t{4});
        for (const ui::Accord_Image& a : accords) {
            QCOMPARE(a.degres.size(), std::size_t{4});
            const std::string racine = a.symbole.substr(0, a.symbole.find(' '));
            const std::string chiffrage = a.symbole.substr(a.symbole.find(' ') + 1);
            for (std::size_t k = 0; k < a.degres.size(); ++k) {
                if (k > 0) QCOMPARE(a.degres[k] - a.degres[k - 1], 2);
                const std::string note =
                    theory::Note_Accord(racine, chiffrage, "#", static_cast<int>(k));
                QCOMPARE(lettre(a.degres[k]), static_cast<char>(std::toupper(note[0])));
            }
            // The root lies between middle C (a ledger line below the staff) and the staff's top.
            QVERIFY(a.degres[0] >= -2 && a.degres[0] <= 8);
        }
        QCOMPARE(accords[0].degres.front(), -2); // C 7M from middle C
        QVERIFY(!ui::imageProgramme(QSize(200, 124)).isNull());
    }

    void conseilDeDemarrageUneFois() {
        io::Magasin_Memoire m;
        QString texte;
        auto veille = quandModal<ui::frmTip>([&texte](ui::frmTip* t) {
            for (QLabel* l : t->findChildren<QLabel*>())
                texte += l->text();
            t->accept();
        });
        QVERIFY(ui::Afficher_Conseil_Demarrage(nullptr, m));
        arreter(veille);
        QVERIFY2(texte.contains(QStringLiteral("Alt + clic")), qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("clic droit")));
        QVERIFY(!ui::Afficher_Conseil_Demarrage(nullptr, m));
    }
};

QTEST_MAIN(TestAidesDebutant)
#include "tst_aides_debutant.moc"
