// Every command that writes the grid, with the listening bar open: afterwards the bar reads what
// the document holds, the grids and the chord-note strip show it, "Annuler" is enabled exactly
// when an undo record is active and one "Annuler" gives the grid back, and the analysis held is
// what a fresh run of the whole grid gives.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "../grid/etat_grille.h"
#include "fenetre_helper.h"
#include "midi/ecoute.h"
#include "theory/chords.h"
#include "analysis/communes.h"
#include "ui/Avertissement2.h"
#include "ui/Cadences.h"
#include "ui/ConstructModes.h"
#include "ui/Dialog2.h"
#include "ui/EntrerAccord.h"
#include "ui/EntrerMode.h"
#include "ui/Form4.h"
#include "ui/Form5.h"
#include "ui/Form7.h"
#include "ui/Recherche_Acc.h"
#include "ui/Substitutions.h"
#include "ui/frmEcoute.h"
#include "ui/frmPositions.h"
#include "ui/frmTonalites_Adjacentes.h"

using namespace quarnel;
using quarnel::grid::test::Etat_Grille;
using quarnel::ui::frmNotePad;

namespace {

// A player that keeps playing until told to stop, and counts what it was given.
class Lecteur_Continu final : public midi::Lecteur {
  public:
    midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string&) override {
        ++fichiers;
        etat_ = midi::Etat_Lecteur::Lecture;
        quarnel::midi::Ouverture_Lecteur o;
        o.ok = true;
        return o;
    }
    void Arreter() override {
        ++arrets;
        etat_ = midi::Etat_Lecteur::Arrete;
    }
    void Fixer_Volume(int) override {}
    void Fixer_Boucle(bool b) override { boucle = b; }
    midi::Etat_Lecteur Etat() override { return etat_; }
    std::string Position() override { return "00:01"; }
    // The end of a pass, as the player reaches it.
    void Fin_De_Passe() {
        if (!boucle) etat_ = midi::Etat_Lecteur::Arrete;
    }

    int fichiers = 0;
    int arrets = 0;
    bool boucle = false;

  private:
    midi::Etat_Lecteur etat_ = midi::Etat_Lecteur::Arrete;
};

QString vide() {
    return {};
}

// Answers the next warning box with OK.
QPointer<QTimer> okAuxAvertissements() {
    return quandModal<ui::Avertissement2>([](ui::Avertissement2* b) {
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                          Qt::LeftButton);
    });
}

struct Commande_Test {
    const char* nom;
    std::function<void(frmNotePad*)> faire;
};

void menu(frmNotePad* w, const char* nom) {
    action(w, nom)->trigger();
}

// A line of the document, for the rows that check what their dialog wrote: a row whose dialog
// wrote nothing would otherwise pass on the current line having moved.
const grid::Ligne_Grille& ligne(const frmNotePad* w, int l) {
    return w->Document().Lignes[static_cast<std::size_t>(l)];
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The first non-empty cell of a table at or after (premiere_ligne, premiere_colonne), row by
// row, whose text is not `sauf`; (-1, -1) when there is none.
std::pair<int, int> premiereCellule(QTableWidget* t, int premiere_ligne, int premiere_colonne,
                                    const QString& sauf = {}) {
    for (int l = premiere_ligne; l < t->rowCount(); ++l)
        for (int c = premiere_colonne; c < t->columnCount(); ++c) {
            const QString x = texte(t, l, c).trimmed();
            if (!x.isEmpty() && x != sauf) return {l, c};
        }
    return {-1, -1};
}

const std::vector<Commande_Test>& Commandes() {
    static const std::vector<Commande_Test> commandes = {
        {"accord tapé", [](frmNotePad* w) { QCOMPARE(entrer(w, "Grid3", 2, "a m7"), vide()); }},
        {"tonalité tapée", [](frmNotePad* w) { QCOMPARE(entrer(w, "Grid2", 1, "d maj"), vide()); }},
        {"gamme tapée", [](frmNotePad* w) { QCOMPARE(entrer(w, "Grid18", 2, "C Pmin"), vide()); }},
        {"Suppr sur un accord",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 2, 0);
             menu(w, "M_Effacer_Cellule");
         }},
        {"F7",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 0, 0);
             menu(w, "M_Effacer_Ligne");
         }},
        {"F8",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 1, 0);
             menu(w, "M_Inserer_Ligne");
         }},
        {"F9",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 2, 0);
             menu(w, "M_Supprimer_Ligne");
         }},
        {"Ctrl+X",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 1, 0);
             menu(w, "M_Couper");
         }},
        {"Ctrl+V",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 2, 0);
             menu(w, "M_Copier");
             presser(grille(w, "Grid3"), 4, 0);
             menu(w, "M_Coller");
         }},
        {"Ctrl+Z après un accord tapé",
         [](frmNotePad* w) {
             QCOMPARE(entrer(w, "Grid3", 1, "e m"), vide());
             menu(w, "M_Annuler");
         }},
        {"transposition",
         [](frmNotePad* w) {
             QTableWidget* cles = grille(w, "Grid2");
             presser(cles, 0, 0);
             cles->setRangeSelected(QTableWidgetSelectionRange(0, 0, 3, 0), true);
             auto* combo = enfant<QComboBox>(w, "Combo1");
             const auto ok = okAuxAvertissements();
             choisir(combo, combo->findText(QStringLiteral("+1")));
             arreter(ok);
         }},
        {"écriture du pavé des positions",
         [](frmNotePad* w) {
             presser(grille(w, "Grid1"), 2, 2, Qt::ControlModifier);
             QPointer<ui::frmPositions> d = w->findChild<ui::frmPositions*>();
             QVERIFY(d);
             QTest::mouseClick(enfant<QPushButton>(d, "Command1_3"), Qt::LeftButton);
             QTest::mouseClick(boutonTexte(d, QStringLiteral("Appliquer")), Qt::LeftButton);
             QTRY_VERIFY(!texte(grille(w, "Grid1"), 2, 2).isEmpty());
             QTest::mouseClick(boutonTexte(d, QStringLiteral("Annuler")), Qt::LeftButton);
             QTRY_VERIFY(d.isNull());
             QTRY_VERIFY(w->Barre_Ecoute()->isVisible());
         }},
        {"Entrée dans le bandeau des propositions",
         [](frmNotePad* w) {
             // The key cell's click proposes keys for the line; Enter writes the chosen one.
             presser(grille(w, "Grid2"), 0, 0);
             QTableWidget* propositions = grille(w, "Grid17");
             const auto [l, c] = premiereCellule(propositions, 0, 0, QStringLiteral("C Maj"));
             QVERIFY(c >= 0);
             const QString choisie = texte(propositions, l, c).trimmed();
             presser(propositions, l, c);
             QTest::keyClick(propositions, Qt::Key_Return);
             QCOMPARE(qs(ligne(w, 0).Tonalite), choisie);
         }},
        {"tonalités adjacentes",
         [](frmNotePad* w) {
             // Under "C Maj": its adjacent keys, the second one written on line 1.
             QString choisie;
             bool barre_vue = true;
             const auto f =
                 quandModal<ui::frmTonalites_Adjacentes>([&](ui::frmTonalites_Adjacentes* d) {
                     barre_vue = w->Barre_Ecoute()->isVisible();
                     auto* liste = enfant<QListWidget>(d, "List1");
                     QVERIFY(liste->count() > 1);
                     liste->setCurrentRow(1);
                     choisie = liste->currentItem()->text().trimmed();
                     QTest::mouseClick(boutonTexte(d, QStringLiteral("Ecrire")), Qt::LeftButton);
                 });
             presser(grille(w, "Grid2"), 1, 0, Qt::ControlModifier | Qt::AltModifier);
             arreter(f);
             QVERIFY(!choisie.isEmpty());
             QVERIFY2(!barre_vue, "la barre est restée au-dessus du dialogue");
             QCOMPARE(qs(ligne(w, 1).Tonalite), choisie);
         }},
        {"F2",
         [](frmNotePad* w) {
             // Line 1 holds "D m7" and no key of its own: the keys holding the chord.
             presser(grille(w, "Grid2"), 1, 0);
             QString choisie;
             const auto f = quandModal<ui::EntrerMode>([&choisie](ui::EntrerMode* d) {
                 auto* liste = enfant<QListWidget>(d, "ListBox1");
                 QVERIFY(liste->count() > 1);
                 liste->setCurrentRow(1);
                 choisie = liste->currentItem()->text().trimmed();
                 QTest::mouseClick(enfant<QPushButton>(d, "Command1"), Qt::LeftButton);
             });
             menu(w, "M_Tonalite");
             arreter(f);
             QVERIFY(!choisie.isEmpty());
             QCOMPARE(qs(ligne(w, 1).Tonalite), choisie);
         }},
        {"F3",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 2, 0);
             const auto f = quandModal<ui::EntrerAccord>([](ui::EntrerAccord* d) {
                 enfant<QComboBox>(d, "ComboBox1")->setCurrentIndex(7); // G
                 enfant<QComboBox>(d, "ComboBox2")->setCurrentIndex(0);
                 QTest::mouseClick(enfant<QPushButton>(d, "Command_OK_Libre"), Qt::LeftButton);
             });
             menu(w, "M_Accord");
             arreter(f);
         }},
        {"F5",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 3, 0);
             const auto f = quandModal<ui::Cadences>([](ui::Cadences* c) {
                 c->findChild<QTabWidget*>()->setCurrentIndex(1);
                 presser(c->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1_1")), 1, 0);
                 QTest::mouseClick(boutonTexte(c, QStringLiteral("Ecrire")), Qt::LeftButton);
             });
             menu(w, "M_Sequence_Tonale");
             arreter(f);
         }},
        {"F6",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 2, 0);
             const auto f = quandModal<ui::ConstructModes>([](ui::ConstructModes* c) {
                 choisir(c->findChild<QComboBox*>(QStringLiteral("Combo1")), 1); // Dorien
                 presser(grille(c, "GridAcc7"), 0, 1);
                 choisir(c->findChild<QComboBox*>(QStringLiteral("Combo")), 6); // f#
                 presser(grille(c, "GridAcc3notes"), 0, 0);
                 QTest::mouseClick(boutonTexte(c, QStringLiteral("Ecrire")), Qt::LeftButton);
             });
             menu(w, "M_Sequence_Modale");
             arreter(f);
         }},
        {"F4",
         [](frmNotePad* w) {
             // Line 2 holds "C" and no scale: the scales playable on it, the first one written.
             presser(grille(w, "Grid18"), 2, 0);
             QString choisie;
             const auto f = quandModal<ui::Dialog2>([&choisie](ui::Dialog2* d) {
                 auto* liste = enfant<QListWidget>(d, "List1");
                 for (int i = 0; i < liste->count() && choisie.isEmpty(); ++i)
                     if (!liste->item(i)->text().startsWith(QLatin1Char('-'))) {
                         liste->setCurrentRow(i);
                         choisie = liste->item(i)->text().simplified();
                     }
                 QTest::mouseClick(enfant<QPushButton>(d, "Command1"), Qt::LeftButton);
             });
             menu(w, "M_Gamme");
             arreter(f);
             QVERIFY(!choisie.isEmpty());
             QCOMPARE(qs(ligne(w, 2).Gamme), choisie);
         }},
        {"recherche d'accord: Ecrire avec sa tonalité",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 3, 0);
             const auto f = quandModal<ui::Form4>([](ui::Form4* d) {
                 for (const int c : {0, 4, 7, 9})
                     presser(grille(d, "Grid1"), 1, c);
                 presser(grille(d, "Grid2"), 1, 2); // the key of the first answer
                 QTest::mouseClick(boutonTexte(d, QStringLiteral("Ecrire")), Qt::LeftButton);
             });
             menu(w, "M_Recherche_Accord");
             arreter(f);
         }},
        {"recherche de tonalité: Ecrire",
         [](frmNotePad* w) {
             presser(grille(w, "Grid3"), 1, 0);
             const auto f = quandModal<ui::Form5>([](ui::Form5* d) {
                 cocher(d, {0, 4, 7, 9});
                 presser(grille(d, "Grid2"), 3, 1);
                 QCOMPARE(label4(d), QStringLiteral("G Maj"));
                 QTest::mouseClick(boutonTexte(d, QStringLiteral("Ecrire")), Qt::LeftButton);
             });
             menu(w, "M_Recherche_Tonalite");
             arreter(f);
             QCOMPARE(qs(ligne(w, 1).Tonalite), QStringLiteral("G Maj"));
         }},
        {"recherche avancée de gammes: OK",
         [](frmNotePad* w) {
             // Line 3, "E 7" in "A MinH", has no scale: the first one the search finds.
             presser(grille(w, "Grid3"), 3, 0);
             bool choisie = false;
             const auto f = quandModal<ui::Form7>([&choisie](ui::Form7* d) {
                 QTableWidget* liste = grille(d, "Grid2");
                 // A scale's row has its notes; a family's heading has none.
                 const auto [l, c] = premiereCellule(liste, 1, 2);
                 if (l >= 0) {
                     presser(liste, l, 1);
                     choisie = !d->findChild<QLabel*>(QStringLiteral("Label2"))->text().isEmpty();
                 }
                 QTest::mouseClick(boutonTexte(d, QStringLiteral("OK")), Qt::LeftButton);
             });
             auto* a = enfant<QPushButton>(w, "Command_A");
             QVERIFY(a->isVisible());
             QTest::mouseClick(a, Qt::LeftButton);
             arreter(f);
             QVERIFY(choisie);
             QVERIFY(!ligne(w, 3).Gamme.empty());
         }},
        {"substitution",
         [](frmNotePad* w) {
             const auto choix = quandModal<ui::Substitutions>([](ui::Substitutions* f) {
                 QTest::mouseClick(enfant<QPushButton>(f, "Command1_0"), Qt::LeftButton);
             });
             const auto substituts =
                 quandModal<ui::Substitution_Accords>([](ui::Substitution_Accords* f) {
                     enfant<QListWidget>(f, "List1")->setCurrentRow(1);
                     QTest::mouseClick(enfant<QPushButton>(f, "Command1"), Qt::LeftButton);
                 });
             presser(grille(w, "Grid3"), 0, 0, Qt::ControlModifier | Qt::AltModifier);
             arreter(choix);
             arreter(substituts);
         }},
        {"accord voisin",
         [](frmNotePad* w) {
             // Method 2 of the substitution on line 0's "G 7": a neighbour chord, written there.
             QString choisi;
             const auto methode = quandModal<ui::Substitutions>([](ui::Substitutions* f) {
                 QTest::mouseClick(enfant<QPushButton>(f, "Command1_1"), Qt::LeftButton);
             });
             const auto voisins = quandModal<ui::Recherche_Acc>([&choisi](ui::Recherche_Acc* f) {
                 QTableWidget* table = grille(f, "Grid1");
                 // A chord of a closely related key (rows 4 on; column 0 names the keys).
                 const auto [l, c] = premiereCellule(table, 4, 1, QStringLiteral("G 7"));
                 if (l >= 0) {
                     choisi = texte(table, l, c).trimmed();
                     const QRect r = table->visualItemRect(table->item(l, c));
                     QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
                 }
                 QTest::mouseClick(enfant<QPushButton>(f, "Command5"), Qt::LeftButton);
             });
             presser(grille(w, "Grid3"), 0, 0, Qt::ControlModifier | Qt::AltModifier);
             arreter(methode);
             arreter(voisins);
             QVERIFY(!choisi.isEmpty());
             QCOMPARE(qs(ligne(w, 0).Accord), choisi);
         }},
        {"ouverture d'un fichier",
         [](frmNotePad* w) {
             QTemporaryDir dossier;
             const QString chemin = dossier.filePath(QStringLiteral("autre.zic2"));
             QVERIFY(ecrireGrille(chemin, {{0, "D Maj", "A 7"}, {2, "", "E m7"}}));
             QVERIFY(w->Ouvrir_Fichier(chemin));
         }},
    };
    return commandes;
}

// The grid every row starts from: keys, chords, scales and positions, typed as the user does.
void remplir(frmNotePad* w) {
    for (int l = 1; l < 4; ++l) {
        presser(grille(w, "Grid1"), l, 1);
        QCOMPARE(taper(w, QStringLiteral("%1.1.1").arg(l + 1)), vide());
    }
    QCOMPARE(entrer(w, "Grid2", 0, "C Maj"), vide());
    QCOMPARE(entrer(w, "Grid3", 0, "G 7"), vide());
    QCOMPARE(entrer(w, "Grid18", 0, "C Maj"), vide());
    QCOMPARE(entrer(w, "Grid3", 1, "D m7"), vide());
    QCOMPARE(entrer(w, "Grid3", 2, "C"), vide());
    QCOMPARE(entrer(w, "Grid2", 3, "A MinH"), vide());
    QCOMPARE(entrer(w, "Grid3", 3, "E 7"), vide());
}

// The bar's columns are what it reads from the document now.
QString Ecart_Barre(const frmNotePad* w) {
    const ui::frmEcoute* barre = w->Barre_Ecoute();
    if (barre == nullptr || !barre->isVisible()) return QStringLiteral("la barre n'est pas ouverte");
    const grid::Grille& g = w->Document();
    const midi::Barre_Ecoute attendue =
        midi::Ouvrir_Barre_Ecoute(g, 0, barre->Etat().Valeur_Filtre);
    const auto& colonnes = barre->Etat().Colonnes;
    if (colonnes.size() != attendue.Colonnes.size()) return QStringLiteral("nombre de colonnes");
    for (std::size_t k = 0; k < colonnes.size(); ++k) {
        const midi::Colonne_Ecoute& a = colonnes[k];
        const midi::Colonne_Ecoute& b = attendue.Colonnes[k];
        if (a.Tonalite != b.Tonalite || a.Accord != b.Accord || a.Gamme != b.Gamme ||
            a.Position != b.Position || a.Notes_Voicing != b.Notes_Voicing)
            return QStringLiteral("colonne %1: '%2' / '%3'")
                .arg(k + 1)
                .arg(QString::fromStdString(a.Accord), QString::fromStdString(b.Accord));
    }
    return {};
}

// The cells of the grids and the chord-note strip are what the document and its analysis hold.
QString Ecart_Grilles(frmNotePad* w) {
    const grid::Grille& g = w->Document();
    QTableWidget* positions = grille(w, "Grid1");
    QTableWidget* cles = grille(w, "Grid2");
    QTableWidget* accords = grille(w, "Grid3");
    QTableWidget* degres = grille(w, "Grid7");
    if (cles->rowCount() != g.Nombre_Lignes) return QStringLiteral("nombre de rangées");
    for (int l = 0; l < g.Nombre_Lignes; ++l) {
        const grid::Ligne_Grille& ligne = g.Lignes[static_cast<std::size_t>(l)];
        const grid::Resultat_Ligne& r = g.Analyse.Lignes[static_cast<std::size_t>(l)];
        const std::pair<QString, std::string> cellules[] = {
            {texte(positions, l, 1), g.Position(l, 1)},
            {texte(cles, l), ligne.Tonalite},
            {texte(accords, l), ligne.Accord},
            {texte(degres, l), std::string(r.Degre)},
        };
        for (const auto& [vue, doc] : cellules)
            if (vue.trimmed() != QString::fromStdString(doc).trimmed())
                return QStringLiteral("ligne %1: '%2' au lieu de '%3'")
                    .arg(l)
                    .arg(vue, QString::fromStdString(doc));
    }
    return {};
}

QString Notes_Bandeau(frmNotePad* w) {
    QStringList n;
    for (int k = 0; k < 4; ++k)
        n << texte(grille(w, "Grid15"), 0, k);
    return n.join(QLatin1Char(' '));
}

QString Notes_Accord(const grid::Grille& g, int ligne) {
    const std::string& accord = g.Lignes[static_cast<std::size_t>(ligne)].Accord;
    if (accord.empty()) return QStringLiteral("   ");
    const analysis::Texte_Coupe coupe = analysis::Couper_Texte(accord);
    QStringList n;
    for (int k = 0; k < 4; ++k)
        n << QString::fromStdString(theory::Note_Accord(coupe.Tete, coupe.Reste, g.Clef, k));
    return n.join(QLatin1Char(' '));
}

} // namespace

class TestFrmNotePadChangements : public QObject {
    Q_OBJECT

    std::unique_ptr<frmNotePad> w_;
    Lecteur_Continu* lecteur_barre_ = nullptr;

    void ouvrir() {
        w_ = std::make_unique<frmNotePad>(std::make_unique<io::Magasin_Memoire>());
        auto barre = std::make_unique<Lecteur_Continu>();
        lecteur_barre_ = barre.get();
        w_->Fixer_Lecteurs(std::make_unique<Lecteur_Continu>(), std::move(barre));
        w_->resize(1200, 800);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        remplir(w_.get());
        // No MIDI port here: the bar may warn once as it opens.
        const auto veille =
            quandModal<ui::Avertissement2>([](ui::Avertissement2* b) { b->accept(); }, 300);
        menu(w_.get(), "M_Barre_Ecoute");
        arreter(veille);
        QVERIFY(w_->Barre_Ecoute() != nullptr && w_->Barre_Ecoute()->isVisible());
    }

  private slots:
    void cleanup() { w_.reset(); }

    void chaqueCommandeSuitLeDocument_data() {
        QTest::addColumn<int>("cas");
        for (std::size_t i = 0; i < Commandes().size(); ++i)
            QTest::newRow(Commandes()[i].nom) << static_cast<int>(i);
    }

    void chaqueCommandeSuitLeDocument() {
        QFETCH(int, cas);
        ouvrir();
        if (QTest::currentTestFailed()) return;
        frmNotePad* w = w_.get();
        const Etat_Grille avant(w->Document());

        Commandes()[static_cast<std::size_t>(cas)].faire(w);
        if (QTest::currentTestFailed()) return;
        const grid::Grille& g = w->Document();
        QVERIFY2(!(Etat_Grille(g).Difference(avant).empty()), "la commande n'a rien écrit");

        // 1. The bar reads the document.
        QTRY_COMPARE(Ecart_Barre(w), QString());
        // 2. The grids and the chord-note strip show it.
        QCOMPARE(Ecart_Grilles(w), QString());
        // The chord-note strip never shows a chord that is no longer there: it is empty or
        // shows the current line's chord.
        const QString bandeau = Notes_Bandeau(w);
        if (!bandeau.trimmed().isEmpty())
            QCOMPARE(bandeau, Notes_Accord(g, g.Ligne_Courante()));
        // 4. Nothing left marked; the analysis held is a fresh run's.
        for (int l = 0; l < grid::Lignes_Max; ++l)
            QVERIFY2(!g.Lignes_A_Calculer[static_cast<std::size_t>(l)], "ligne laissée marquée");
        // Lines without a key or a chord are analysed only when an entry reaches them: they are
        // left out.
        grid::Grille fraiche = g;
        analysis::Analyser_Tout(fraiche);
        for (int l = 0; l < g.Nombre_Lignes; ++l) {
            const auto i = static_cast<std::size_t>(l);
            if (g.Lignes[i].Accord.empty() && g.Lignes[i].Tonalite.empty()) continue;
            QVERIFY2(fraiche.Analyse.Lignes[i] == g.Analyse.Lignes[i],
                     qPrintable(QStringLiteral("analyse de la ligne %1").arg(l)));
        }
        // 3. "Annuler" follows the record, and one "Annuler" gives the grid back.
        QCOMPARE(action(w, "M_Annuler")->isEnabled(), g.Annulation.Active);
        if (g.Annulation.Active) {
            menu(w, "M_Annuler");
            // Every cell and position as before (empty lines may keep an analysis they got).
            const Etat_Grille rendu(w->Document());
            QCOMPARE(rendu.Nombre_Lignes, avant.Nombre_Lignes);
            QVERIFY(rendu.Cellules == avant.Cellules);
            QTRY_COMPARE(Ecart_Barre(w), QString());
            QCOMPARE(Ecart_Grilles(w), QString());
        }
    }

    // Chained dialogs: the bar never shows while one of them is open, and comes back after the
    // last.
    void lesDialoguesEnchainesGardentLaBarreCachee() {
        ouvrir();
        if (QTest::currentTestFailed()) return;
        frmNotePad* w = w_.get();
        bool barre_vue = false;
        int dialogues = 0;
        const auto editeur = quandModal<ui::Cadences>([&](ui::Cadences* c) {
            ++dialogues;
            barre_vue = barre_vue || w->Barre_Ecoute()->isVisible();
            c->reject();
        });
        const auto accord = quandModal<ui::EntrerAccord>([&](ui::EntrerAccord* f) {
            ++dialogues;
            barre_vue = barre_vue || w->Barre_Ecoute()->isVisible();
            QTest::mouseClick(enfant<QPushButton>(f, "Command_Sequences_Tonales_Libre"),
                              Qt::LeftButton);
        });
        presser(grille(w, "Grid3"), 4, 0, Qt::ControlModifier);
        arreter(accord);
        arreter(editeur);
        QCOMPARE(dialogues, 2);
        QVERIFY(!barre_vue);
        QVERIFY(w->Barre_Ecoute()->isVisible());
    }

    // F1 twice, then a command that opens a dialog: the keypad never brings the bar back over
    // the dialog, and the bar comes back once the dialog is closed.
    void lePaveEtLaBarreNeSePerdentPas() {
        ouvrir();
        if (QTest::currentTestFailed()) return;
        frmNotePad* w = w_.get();
        presser(grille(w, "Grid1"), 3, 1);
        menu(w, "M_Positions");
        menu(w, "M_Positions");
        QVERIFY(!w->Barre_Ecoute()->isVisible());
        bool barre_vue = false;
        const auto f = quandModal<ui::EntrerAccord>([&](ui::EntrerAccord* d) {
            // Several ticks of the keypad's timer pass while the dialog is open.
            QTest::qWait(3 * editors::Periode_Minuteries_ms);
            barre_vue = w->Barre_Ecoute()->isVisible();
            d->reject();
        });
        menu(w, "M_Accord");
        arreter(f);
        QVERIFY(!barre_vue);
        QTRY_VERIFY(w->Barre_Ecoute()->isVisible());
        QTRY_VERIFY(w->findChild<ui::frmPositions*>() == nullptr);
    }

    // An edit during a repeating play: playback goes on, and the next pass plays the edited
    // grid.
    void uneEditionNArretePasLaLecture() {
        ouvrir();
        if (QTest::currentTestFailed()) return;
        frmNotePad* w = w_.get();
        ui::frmEcoute* barre = w->Barre_Ecoute();
        enfant<QCheckBox>(barre, "Repeter_Lecture")->setChecked(true);
        QVERIFY(barre->Etat().Repeter_Lecture);
        barre->Jouer();
        QVERIFY(barre->En_Lecture());
        QCOMPARE(lecteur_barre_->fichiers, 1);
        const int arrets = lecteur_barre_->arrets;

        QCOMPARE(entrer(w, "Grid3", 1, "F 7M"), vide());
        QVERIFY(barre->En_Lecture());
        QCOMPARE(lecteur_barre_->arrets, arrets);
        QCOMPARE(barre->Etat().Colonnes[1].Accord, std::string("F 7M"));

        lecteur_barre_->Fin_De_Passe();
        QTRY_COMPARE(lecteur_barre_->fichiers, 2);
        QVERIFY(barre->En_Lecture());
    }
};

QTEST_MAIN(TestFrmNotePadChangements)
#include "tst_frmNotePad_changements.moc"
