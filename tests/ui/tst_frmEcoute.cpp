// The listening bar with a recording player: what Play and Stop enable, the refusals, the
// cursors, silencing notes, the filter dialog, and playback without an audio output.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <utility>

#include "analysis/analyse.h"
#include "fenetre_helper.h"
#include "io/settings.h"
#include "midi/ecoute_affichage.h"
#include "ui/Avertissement2.h"
#include "ui/frmEcoute.h"
#include "ui/frmTip.h"

using namespace quarnel;

namespace {

// Stands in for the audio player and records what the bar asks of it. The test sets sans_audio,
// banque_remplacee, etat and position to steer the bar.
class Lecteur_Enregistreur final : public midi::Lecteur {
  public:
    // Records each path and whether that file existed when playing started, so a test can later
    // check that the bar deleted it. With sans_audio the answer is a refusal carrying
    // Message_Pas_De_Sortie_Audio and the state is left unchanged. Otherwise std::exchange hands
    // over the bank name and empties it.
    midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) override {
        ouvertures.push_back(chemin);
        existait = std::filesystem::exists(chemin);
        if (sans_audio) return {false, true, midi::Message_Pas_De_Sortie_Audio, {}};
        etat = midi::Etat_Lecteur::Lecture;
        // A bank that failed is reported by the first play only, as the real player does.
        return {true, false, {}, std::exchange(banque_remplacee, std::string())};
    }
    void Arreter() override {
        ++arrets;
        etat = midi::Etat_Lecteur::Arrete;
    }
    void Fixer_Volume(int v) override { volume = v; }
    void Fixer_Boucle(bool b) override { boucle = b; }
    // Etat and Position return what the test last set, which lets a test end playback or move the
    // counter without a real player.
    midi::Etat_Lecteur Etat() override { return etat; }
    std::string Position() override { return position; }
    void Fixer_Tempo(int bpm) override { tempos.push_back(bpm); }

    std::vector<std::string> ouvertures;
    std::vector<int> tempos;
    bool existait = false;
    bool sans_audio = false;
    std::string banque_remplacee;
    int arrets = 0;
    int volume = -1;
    bool boucle = false;
    midi::Etat_Lecteur etat = midi::Etat_Lecteur::Arrete;
    std::string position = "00:00";
};

// Four lines in C: C at 1.1.1, A m at 2.1.1, F 7M at 3.1.1, G 7 at 3.3.1; line 5 has a position
// but no chord, line 6 a chord but no position.
grid::Grille Grille_Exemple() {
    grid::Grille g;
    const char* positions[] = {"1.1.1", "2.1.1", "3.1.1", "3.3.1"};
    const char* accords[] = {"C", "A m", "F 7M", "G 7"};
    for (int j = 0; j < 4; ++j) {
        g.Ecrire_Position(j, 1, positions[j]);
        g.Lignes[static_cast<std::size_t>(j)].Accord = accords[j];
    }
    g.Lignes[0].Tonalite = "C Maj";
    g.Ecrire_Position(4, 1, "4.1.1"); // a position without chord
    g.Lignes[5].Accord = "D m7";      // a chord without position
    analysis::Analyser_Tout(g);
    return g;
}

} // namespace

// Each test works on a fresh bar built in init. lecteur_, ports_ and reglages_ are members, so
// they outlive the bar they are passed to.
class TestFrmEcoute : public QObject {
    Q_OBJECT

    Lecteur_Enregistreur lecteur_;
    // One port named "Synth". The no-interface test builds its own Ports_Fixes instead.
    Ports_Fixes ports_{{"Synth"}};
    io::Magasin_Memoire reglages_;
    std::unique_ptr<ui::frmEcoute> barre_;

    // Finds a child of the bar by object name, or null when none matches.
    template <typename T> T* w(const char* nom) {
        return barre_->findChild<T*>(QLatin1String(nom));
    }
    QTableWidget* table() { return w<QTableWidget>("Table_Voicing"); }

    // Sends a press, not a full click, at the cell's centre. The position is given in viewport
    // coordinates because the table draws its items in its viewport.
    void presser(int rang, int colonne, Qt::MouseButton bouton, Qt::KeyboardModifiers mod = {}) {
        QTableWidget* t = table();
        const QPoint p = t->visualItemRect(t->item(rang, colonne)).center();
        QTest::mousePress(t->viewport(), bouton, mod, p);
    }

  private slots:
    // The fake is reset before the bar is built, so counts and states start from zero in each
    // test. Ouvrir must succeed for any test to start.
    void init() {
        lecteur_ = Lecteur_Enregistreur{};
        barre_ = std::make_unique<ui::frmEcoute>(lecteur_, ports_, reglages_);
        barre_->resize(1000, 600);
        QVERIFY(barre_->Ouvrir(Grille_Exemple(), 0));
    }
    // The bar is destroyed before the next init replaces the fake it was built with.
    void cleanup() { barre_.reset(); }

    // Long scale names wrap in their row, every word whole; the full name is also the tooltip.
    void longScaleNamesShowWhole() {
        grid::Grille g = Grille_Exemple();
        const char* gammes[] = {"A# Pentatonique mineur", "G# Superphrygien",
                                "C# Mineur harmonique", "D# Locrien b6"};
        for (std::size_t j = 0; j < 4; ++j)
            g.Lignes[j].Gamme = gammes[j];
        QVERIFY(barre_->Ouvrir(g, 0));
        QTableWidget* t = table();
        const QFontMetrics fm = t->fontMetrics();
        // The usable width is the column width less this margin on each side. For example, a
        // column 120 pixels wide with a focus margin of 2 gives 3 per side and leaves 114. Each
        // word must fit in that width, and the wrapped name must fit in the row's height.
        const int marge = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        for (int k = 1; k <= 4; ++k) {
            const QString nom = t->item(1, k)->text();
            QCOMPARE(nom, QString::fromUtf8(gammes[k - 1]));
            QCOMPARE(t->item(1, k)->toolTip(), nom);
            const int largeur = t->columnWidth(k) - 2 * marge;
            for (const QString& mot : nom.split(QLatin1Char(' ')))
                QVERIFY2(fm.horizontalAdvance(mot) <= largeur, qPrintable(mot));
            const QRect texte = fm.boundingRect(QRect(0, 0, largeur, 1000),
                                                Qt::TextWordWrap | Qt::AlignCenter, nom);
            QVERIFY2(texte.height() <= t->rowHeight(1), qPrintable(nom));
        }
    }

    void playDisablesWhatWouldChangeThePlayAndStopGivesItBack() {
        // One press opens the player once, with a file that exists at that moment and the volume
        // at 50.
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        QCOMPARE(lecteur_.ouvertures.size(), std::size_t{1});
        QVERIFY(lecteur_.existait);
        QCOMPARE(lecteur_.volume, 50);
        const char* figes[] = {"Debut",          "Fin",       "Racine",          "Octave",
                               "Doubler_Tempo",  "Metronome", "Repeter_Lecture", "Filtrer",
                               "Quitter",        "Retablir",  "Export",          "Play",
                               "Accompagnement", "Basse",     "Batterie",        "Decompte"};
        // While playing, every listed control is disabled and Stop is enabled. After Stop, all of
        // them are enabled again and Stop is disabled.
        for (const char* nom : figes)
            QVERIFY2(!w<QWidget>(nom)->isEnabled(), nom);
        QVERIFY(w<QPushButton>("Stop")->isEnabled());
        // The tempo stays live: moved while playing, it reaches the player at once, doubled when
        // the bar doubles it, and the file is not written again.
        QVERIFY(w<QScrollBar>("Tempo")->isEnabled());
        // Two moves reach the player as two tempos, 90 then 100, while ouvertures keeps one entry,
        // so the file is not opened again.
        w<QScrollBar>("Tempo")->setValue(90);
        w<QScrollBar>("Tempo")->setValue(100);
        QCOMPARE(lecteur_.tempos, (std::vector<int>{90, 100}));
        QCOMPARE(lecteur_.ouvertures.size(), std::size_t{1});
        QCOMPARE(barre_->Etat().Tempo, 100);

        QTest::mouseClick(w<QPushButton>("Stop"), Qt::LeftButton);
        for (const char* nom : figes)
            QVERIFY2(w<QWidget>(nom)->isEnabled(), nom);
        QVERIFY(!w<QPushButton>("Stop")->isEnabled());
        QCOMPARE(w<QLabel>("Mesure")->text(), QStringLiteral("00:00"));
        // The file played is gone once stopped.
        QVERIFY(!std::filesystem::exists(lecteur_.ouvertures.front()));
    }

    void theEndOfTheFileStopsTheBarAndTheCounterFollowsThePlayer() {
        w<QCheckBox>("Repeter_Lecture")->setChecked(true);
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        QVERIFY(lecteur_.boucle);
        // At 120 quarter notes a minute, four seconds are 8 quarter notes, or two 4/4 measures, so
        // the counter shows measure 3.
        lecteur_.position = "00:04"; // 8 quarter notes at 120: measure 3
        // QTRY retries because the bar picks up the player's position later rather than at once.
        QTRY_COMPARE(w<QLabel>("Mesure")->text(), QStringLiteral("3   00:04"));
        // Setting the fake to Arrete is how the end of the file reaches the bar. The bar must then
        // give Play back and report En_Lecture as false.
        lecteur_.etat = midi::Etat_Lecteur::Arrete;
        QTRY_VERIFY(w<QPushButton>("Play")->isEnabled());
        QVERIFY(!barre_->En_Lecture());
    }

    // The accompaniment's controls show what the grid keeps, write back what the user picks, and
    // stand whole in a bar 1024 pixels wide.
    void theAccompanimentIsKeptWithTheGridAndFitsASmallScreen() {
        grid::Grille g = Grille_Exemple();
        g.Reglages_Ecoute.Accompagnement = 2; // "Basse et accords"
        g.Reglages_Ecoute.Basse_Active = 1;
        g.Reglages_Ecoute.Decompte = 1;
        QVERIFY(barre_->Ouvrir(g, 0));
        QCOMPARE(w<QComboBox>("Accompagnement")->currentText(), QStringLiteral("Basse et accords"));
        QVERIFY(w<QCheckBox>("Basse")->isChecked());
        QVERIFY(!w<QCheckBox>("Batterie")->isChecked());
        QCOMPARE(w<QComboBox>("Decompte")->currentText(), QStringLiteral("1"));

        // One signal per control changed, four in all. Ecrire_Reglages_Grille then copies the
        // bar's state into the grid, and reopening that grid shows the same choices.
        QSignalSpy modifies(barre_.get(), &ui::frmEcoute::reglagesModifies);
        w<QComboBox>("Accompagnement")->setCurrentIndex(3); // "Arpège"
        w<QCheckBox>("Basse")->setChecked(false);
        w<QCheckBox>("Batterie")->setChecked(true);
        w<QComboBox>("Decompte")->setCurrentIndex(2);
        QCOMPARE(modifies.count(), 4);
        midi::Ecrire_Reglages_Grille(barre_->Etat(), g);
        QCOMPARE(g.Reglages_Ecoute.Accompagnement, std::uint8_t{3});
        QCOMPARE(g.Reglages_Ecoute.Basse_Active, std::uint8_t{0});
        QCOMPARE(g.Reglages_Ecoute.Batterie_Active, std::uint8_t{1});
        QCOMPARE(g.Reglages_Ecoute.Decompte, std::uint8_t{2});
        QVERIFY(barre_->Ouvrir(g, 0));
        QCOMPARE(w<QComboBox>("Accompagnement")->currentText(), QStringLiteral("Arpège"));
        QVERIFY(w<QCheckBox>("Batterie")->isChecked());
        QCOMPARE(w<QComboBox>("Decompte")->currentIndex(), 2);

        barre_->resize(1024, barre_->height());
        barre_->show();
        QVERIFY(QTest::qWaitForWindowExposed(barre_.get()));
        // At 1024 pixels wide, the bar must hold each of these controls whole, inside its
        // rectangle and at least as wide as the control's own minimum.
        QVERIFY(barre_->minimumSizeHint().width() <= 1024);
        for (const char* nom : {"Accompagnement", "Basse", "Batterie", "Decompte", "Tempo"}) {
            auto* c = w<QWidget>(nom);
            const QRect ou(c->mapTo(barre_.get(), QPoint(0, 0)), c->size());
            QVERIFY2(c->isVisible() && barre_->rect().contains(ou), nom);
            QVERIFY2(c->width() >= c->minimumSizeHint().width(), nom);
        }
    }

    // The waltz is a 3/4 pattern: in another metre the list shows it greyed with the reason,
    // and a grid that kept it says which pattern plays instead.
    void theWaltzIsOfferedIn34Only() {
        auto* liste = w<QComboBox>("Accompagnement");
        const auto valse = [liste] {
            // The waltz is item 4 of the list's model, read through this lambda so each check sees
            // the item as it is then.
            return qobject_cast<QStandardItemModel*>(liste->model())->item(4);
        };
        QCOMPARE(valse()->text(), QStringLiteral("Valse"));
        QVERIFY(!valse()->isEnabled()); // the example is in 4/4
        QVERIFY2(valse()->toolTip().contains(QStringLiteral("3/4")),
                 qPrintable(valse()->toolTip()));
        QVERIFY2(valse()->toolTip().contains(QStringLiteral("4/4")),
                 qPrintable(valse()->toolTip()));

        grid::Grille g = Grille_Exemple();
        // In 3/4 the waltz is enabled with no tooltip, and picking it sets the Valse pattern in
        // the bar's state.
        g.Metrique_Courante = "3/4";
        QVERIFY(barre_->Ouvrir(g, 0));
        QVERIFY(valse()->isEnabled());
        QCOMPARE(valse()->toolTip(), QString());
        liste->setCurrentIndex(4);
        QCOMPARE(barre_->Etat().Accompagnement.Motif, midi::Motif_Accompagnement::Valse);

        g.Metrique_Courante = "6/8";
        // A grid in 6/8 that kept the waltz still shows it selected but greyed. The list's tooltip
        // then names the pattern played instead.
        g.Reglages_Ecoute.Accompagnement = 4;
        QVERIFY(barre_->Ouvrir(g, 0));
        QCOMPARE(liste->currentText(), QStringLiteral("Valse"));
        QVERIFY(!valse()->isEnabled());
        QVERIFY2(liste->toolTip().contains(QStringLiteral("« Basse et accords »")),
                 qPrintable(liste->toolTip()));
    }

    void playRefusesAStartWithoutPositionOrChord() {
        // Each case pairs a Debut value with the start of the warning it must raise: 5 gives the
        // no-chord text, 6 the no-position text.
        const std::pair<int, QString> cas[] = {
            {5, QStringLiteral(
                    "Il n'y a pas d'accord à la position indiquée par le curseur 'Début'.")},
            {6, QStringLiteral(
                    "Il n'y a pas de N° de mesure à la position indiquée par le curseur 'Début'.")},
        };
        for (const auto& [colonne, attendu] : cas) {
            w<QScrollBar>("Debut")->setValue(colonne);
            QString vu;
            // The box is accepted from the handler, then arreter ends this watch before the next
            // case sets its own.
            auto veille = quandModal<ui::Avertissement2>([&vu](ui::Avertissement2* b) {
                vu = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                b->accept();
            });
            QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
            arreter(veille);
            QVERIFY2(vu.startsWith(attendu), qPrintable(vu));
            // After a refusal nothing is opened and Play stays enabled.
            QVERIFY(lecteur_.ouvertures.empty());
            QVERIFY(w<QPushButton>("Play")->isEnabled());
        }
    }

    void theCursorsNeverCross() {
        // Moving Fin to 3 caps Debut at 3, so setting 9 leaves the start at 3, and Fin can then
        // not go below 3.
        w<QScrollBar>("Fin")->setValue(3);
        QCOMPARE(w<QScrollBar>("Debut")->maximum(), 3);
        w<QScrollBar>("Debut")->setValue(9);
        QCOMPARE(barre_->Etat().Debut_Lecture, 3);
        QCOMPARE(w<QScrollBar>("Fin")->minimum(), 3);
        // Clicks in the positions row: left sets the start, right the end, never past the other.
        presser(4, 4, Qt::LeftButton);
        QCOMPARE(barre_->Etat().Debut_Lecture, 3);
        presser(4, 2, Qt::LeftButton);
        QCOMPARE(barre_->Etat().Debut_Lecture, 2);
        // A right press on column 1, before the start at 2, leaves the end at 3; on column 4 it
        // moves the end there.
        presser(4, 1, Qt::RightButton);
        QCOMPARE(barre_->Etat().Fin_Lecture, 3);
        presser(4, 4, Qt::RightButton);
        QCOMPARE(barre_->Etat().Fin_Lecture, 4);
    }

    void altClickTwiceGivesTheNoteBack() {
        // Tessitura c: the root c of line 1 sits in row 16.
        QCOMPARE(table()->item(16, 1)->text(), QStringLiteral("c"));
        const QColor rouge(0xFF, 0, 0);
        QCOMPARE(table()->item(16, 1)->background().color(), rouge);
        // Alt with a left press silences the note: the cell turns white and entry 0 of column 0's
        // Filtre_Voiceur goes false. A second Alt press restores both.
        presser(16, 1, Qt::LeftButton, Qt::AltModifier);
        QCOMPARE(table()->item(16, 1)->background().color(), QColor(Qt::white));
        QVERIFY(!barre_->Etat().Colonnes[0].Filtre_Voiceur[0]);
        presser(16, 1, Qt::LeftButton, Qt::AltModifier);
        QCOMPARE(table()->item(16, 1)->background().color(), rouge);
        QVERIFY(barre_->Etat().Colonnes[0].Filtre_Voiceur[0]);
    }

    void theFilterDialogsAnnulerPutsBackTheFilter() {
        // Option1_1 is tried, then "Annuler" is pressed. The filter must come back to Filtre_Aucun
        // and e must be coloured again.
        auto veille = quandModal<ui::Filtrage>([](ui::Filtrage* f) {
            QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Option1_1")),
                              Qt::LeftButton);
            QTest::mouseClick(boutonTexte(f, QStringLiteral("Annuler")), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>("Filtrer"), Qt::LeftButton);
        arreter(veille);
        QCOMPARE(barre_->Etat().Valeur_Filtre, midi::Filtre_Aucun);
        // e, the third of C, is coloured again.
        QCOMPARE(table()->item(12, 1)->text(), QStringLiteral("e"));
        QVERIFY(table()->item(12, 1)->background().color() != QColor(Qt::white));

        // The same choice confirmed with "OK" gives Filtre_Sans_Tierces and paints e white.
        veille = quandModal<ui::Filtrage>([](ui::Filtrage* f) {
            QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Option1_1")),
                              Qt::LeftButton);
            QTest::mouseClick(boutonTexte(f, QStringLiteral("OK")), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>("Filtrer"), Qt::LeftButton);
        arreter(veille);
        QCOMPARE(barre_->Etat().Valeur_Filtre, midi::Filtre_Sans_Tierces);
        QCOMPARE(table()->item(12, 1)->background().color(), QColor(Qt::white));
    }

    void withoutAudioOutputTheUserIsToldOnceAndTheBarStaysUsable() {
        lecteur_.sans_audio = true;
        int boites = 0;
        auto veille = quandModal<ui::frmTip>([&boites](ui::frmTip* t) {
            ++boites;
            t->accept();
        });
        // The status line shows the same message on one line, with each line feed replaced by a
        // space.
        const QString statut = QString::fromUtf8(midi::Message_Pas_De_Sortie_Audio)
                                   .replace(QLatin1Char('\n'), QLatin1Char(' '));
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        arreter(veille);
        // The first press without output raises exactly one box and leaves Play and Export usable.
        QCOMPARE(boites, 1);
        QCOMPARE(barre_->Statut(), statut);
        QVERIFY(w<QPushButton>("Play")->isEnabled());
        QVERIFY(w<QPushButton>("Export")->isEnabled());
        QVERIFY(!barre_->En_Lecture());
        // Not a second time in the same run.
        veille = quandModal<ui::frmTip>(
            [&boites](ui::frmTip* t) {
                ++boites;
                t->accept();
            },
            300);
        // A box would show, modal, within the click. The status line says it at every press.
        w<QLabel>("Statut")->clear();
        // The label was cleared just before, so an equal status afterwards shows that this press
        // wrote it again even though no box appeared.
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        arreter(veille);
        QCOMPARE(boites, 1);
        QCOMPARE(barre_->Statut(), statut);
        // A press that plays clears it.
        lecteur_.sans_audio = false;
        // A press that plays must clear the status.
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        QCOMPARE(barre_->Statut(), QString());
    }

    void aSoundFontThatFailsIsNamedOnceAndPlayGoesOn() {
        // The fake reports the bank only on the first play. The box must name it, and playback
        // must go on.
        lecteur_.banque_remplacee = "/home/moi/cassee.sf2";
        QString vu;
        auto veille = quandModal<ui::frmTip>([&vu](ui::frmTip* t) {
            vu = t->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            t->accept();
        });
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        arreter(veille);
        QVERIFY2(vu.contains(QStringLiteral("/home/moi/cassee.sf2")), qPrintable(vu));
        QVERIFY(barre_->En_Lecture());
        QTest::mouseClick(w<QPushButton>("Stop"), Qt::LeftButton);
        int boites = 0;
        veille = quandModal<ui::frmTip>(
            [&boites](ui::frmTip* t) {
                ++boites;
                t->accept();
            },
            300);
        // The play after Stop raises no box, since the fake handed over the bank name only once.
        QTest::mouseClick(w<QPushButton>("Play"), Qt::LeftButton);
        arreter(veille);
        QCOMPARE(boites, 0);
    }

    // Esc and the close box are "Annuler" too: the filter tried goes.
    void theFilterDialogsEscAndCloseBoxPutBackTheFilter() {
        // Escape and the close box are tried in turn, with Option1_0 chosen each time. Both must
        // restore Filtre_Aucun, and g must stay coloured.
        const std::function<void(ui::Filtrage*)> fermetures[] = {
            [](ui::Filtrage* f) { QTest::keyClick(f, Qt::Key_Escape); },
            [](ui::Filtrage* f) { f->close(); },
        };
        for (const auto& fermer : fermetures) {
            auto veille = quandModal<ui::Filtrage>([&fermer](ui::Filtrage* f) {
                QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("Option1_0")),
                                  Qt::LeftButton);
                fermer(f);
            });
            QTest::mouseClick(w<QPushButton>("Filtrer"), Qt::LeftButton);
            arreter(veille);
            QCOMPARE(barre_->Etat().Valeur_Filtre, midi::Filtre_Aucun);
            // g, the fifth of C, is coloured.
            QCOMPARE(table()->item(9, 1)->text(), QStringLiteral("g"));
            QVERIFY(table()->item(9, 1)->background().color() != QColor(Qt::white));
        }
    }

    // The menu's export checks the start cursor as the button does, and writes "accords.mid"
    // for the name "accords".
    void theMenusChordExportChecksTheStartAndAddsTheExtension() {
        QAction* exporter = nullptr;
        // The menu action is found by the start of its text.
        for (QAction* a : barre_->findChildren<QAction*>())
            if (a->text().startsWith(QStringLiteral("Exporter les Accords"))) exporter = a;
        QVERIFY(exporter != nullptr);

        // Debut at 5, the position without chord, must raise the same warning the Play button
        // gives, before any file is asked for.
        w<QScrollBar>("Debut")->setValue(5); // a position without chord
        QString vu;
        auto veille = quandModal<ui::Avertissement2>([&vu](ui::Avertissement2* b) {
            vu = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            b->accept();
        });
        exporter->trigger();
        arreter(veille);
        QVERIFY2(vu.startsWith(QStringLiteral("Il n'y a pas d'accord")), qPrintable(vu));

        w<QScrollBar>("Debut")->setValue(1);
        QTemporaryDir dossier;
        const QString choisi = dossier.filePath(QStringLiteral("accords"));
        // The export first shows a box. The file dialog handler is set only from inside it, so it
        // waits for the dialog that follows that box's "OK".
        veille = quandModal<ui::Avertissement2>([choisi](ui::Avertissement2* b) {
            quandModal<QFileDialog>([choisi](QFileDialog* f) {
                f->selectFile(choisi);
                static_cast<QDialog*>(f)->accept();
            });
            boutonTexte(b, QStringLiteral("OK"))->click();
        });
        exporter->trigger();
        arreter(veille);
        // No file is created under the bare name. The file gets ".mid" and starts with "MThd", the
        // header of a standard MIDI file.
        QVERIFY(!QFile::exists(choisi));
        QFile f(choisi + QStringLiteral(".mid"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("MThd"));
    }

    // Without a sequencer the built-in synthesizer is an output: no box. Without it either, the
    // warning.
    void theNoInterfaceWarningOnlyWhenThereIsNeitherSynthesizerNorPort() {
        // Each case gives whether the built-in synthesizer is available and how many warnings
        // opening must raise, with no port in either case.
        const struct {
            bool synthetiseur;
            int boites;
        } cas[] = {{true, 0}, {false, 1}};
        for (const auto& c : cas) {
            Ports_Fixes ports({}, c.synthetiseur);
            ui::frmEcoute barre(lecteur_, ports, reglages_);
            int boites = 0;
            auto veille = quandModal<ui::Avertissement2>(
                [&boites](ui::Avertissement2* b) {
                    ++boites;
                    QCOMPARE(b->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                             QStringLiteral("Vous n'avez pas d'interface MIDI. L'écoute ne peut "
                                            "pas fonctionner."));
                    b->accept();
                },
                c.synthetiseur ? 300 : 5000);
            // Ouvrir must succeed in both cases, even when the warning is shown during the call.
            QVERIFY(barre.Ouvrir(Grille_Exemple(), 0));
            arreter(veille);
            QCOMPARE(boites, c.boites);
        }
    }

    void positionsOutOfOrderKeepTheBarClosed() {
        // The shared bar is closed first, so its hidden state afterwards shows that Ouvrir refused
        // to show it.
        barre_->close();
        grid::Grille g = Grille_Exemple();
        g.Ecrire_Position(3, 1, "1.2.1");
        QString vu;
        auto veille = quandModal<ui::Avertissement2>([&vu](ui::Avertissement2* b) {
            vu = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            b->accept();
        });
        QVERIFY(!barre_->Ouvrir(g, 0));
        arreter(veille);
        QVERIFY2(vu.startsWith(QStringLiteral("Il existe une incohérence à la ligne :")),
                 qPrintable(vu));
        QVERIFY(!barre_->isVisible());
    }
};

QTEST_MAIN(TestFrmEcoute)
#include "tst_frmEcoute.moc"
