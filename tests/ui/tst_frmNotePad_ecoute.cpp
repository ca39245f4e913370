// The main window's listening: F12 and its button open the bar, a dialog takes the bar away and
// puts it back at its place, Alt + click on a scale cell and a degree-chord click play, each
// through a recording player.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "fenetre_helper.h"
#include "io/settings.h"
#include "midi/sortie_midi.h"
#include "ui/Options1.h"
#include "ui/frmEcoute.h"
#include "ui/frmTip.h"

#include <QComboBox>
#include <QLabel>

using namespace quarnel;
using quarnel::ui::frmNotePad;

namespace {

class Lecteur_Enregistreur final : public midi::Lecteur {
  public:
    Lecteur_Enregistreur(std::vector<std::string>& journal, std::vector<std::string>& banques,
                         std::shared_ptr<midi::Port_Sortie>* port = nullptr,
                         std::string* panne = nullptr)
        : journal_(journal), banques_(banques), port_(port), panne_(panne) {}
    midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) override {
        std::ifstream f(chemin, std::ios::binary);
        std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        journal_.push_back(octets);
        etat_ = midi::Etat_Lecteur::Lecture;
        return {true, false, {}, {}};
    }
    void Arreter() override { etat_ = midi::Etat_Lecteur::Arrete; }
    void Fixer_Volume(int) override {}
    void Fixer_Boucle(bool) override {}
    // Each file ends as soon as it is polled: the window must then stop and clean up.
    midi::Etat_Lecteur Etat() override {
        const auto e = etat_;
        etat_ = midi::Etat_Lecteur::Arrete;
        return e;
    }
    std::string Position() override { return "00:00"; }
    void Fixer_SoundFont(const std::string& soundfont) override { banques_.push_back(soundfont); }
    // The port handed last; the port failure the next poll reports, once.
    void Fixer_Port(std::shared_ptr<midi::Port_Sortie> port) override {
        if (port_) *port_ = std::move(port);
    }
    std::string Panne_Sortie() override { return panne_ ? std::exchange(*panne_, {}) : ""; }

  private:
    std::vector<std::string>& journal_;
    std::vector<std::string>& banques_;
    std::shared_ptr<midi::Port_Sortie>* port_;
    std::string* panne_;
    midi::Etat_Lecteur etat_ = midi::Etat_Lecteur::Arrete;
};

// The note-ons of a file as the pitches they sound, track after track (the writer never uses
// running status).
std::vector<int> Notes(const std::string& o) {
    const auto u = [&o](std::size_t i) { return static_cast<unsigned char>(o[i]); };
    std::vector<int> notes;
    std::size_t i = 14;
    while (i + 8 <= o.size()) {
        const std::size_t fin =
            i + 8 + ((u(i + 4) << 24) | (u(i + 5) << 16) | (u(i + 6) << 8) | u(i + 7));
        i += 8;
        while (i < fin) {
            while (u(i) & 0x80)
                ++i; // the delta's continuation bytes
            ++i;
            const unsigned statut = u(i);
            if (statut == 0xFF) {
                i += 3 + u(i + 2);
            } else {
                if ((statut & 0xF0) == 0x90) notes.push_back(u(i + 1));
                i += ((statut & 0xF0) == 0xC0 || (statut & 0xF0) == 0xD0) ? 2 : 3;
            }
        }
    }
    return notes;
}

// The machine has no MIDI port: the bar may warn as it opens, once per run.
void ouvrirBarre(frmNotePad* w) {
    auto veille = quandModal<ui::Avertissement2>([](ui::Avertissement2* b) { b->accept(); }, 300);
    w->findChild<QPushButton*>(QStringLiteral("Command_Ecoute"))->click();
    arreter(veille);
}

// A port that only has a name: the players' recording fakes never send to it.
class Port_Nomme final : public midi::Port_Sortie {
  public:
    explicit Port_Nomme(std::string nom) : nom_(std::move(nom)) {}
    bool Envoyer(const std::uint8_t*, std::size_t) override { return true; }
    std::string Nom() const override { return nom_; }

  private:
    std::string nom_;
};

// Picks the output named in "Réglages" and presses OK.
void choisirSortie(frmNotePad* w, const QString& nom) {
    auto veille = quandModal<ui::Options1>([nom](ui::Options1* o) {
        auto* liste = o->findChild<QComboBox*>(QStringLiteral("ComboMidiOut"));
        liste->setCurrentIndex(liste->findText(nom));
        o->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    action(w, "M_Reglages")->trigger();
    arreter(veille);
}

} // namespace

class TestFrmNotePadEcoute : public QObject {
    Q_OBJECT

    std::unique_ptr<frmNotePad> w_;
    std::vector<std::string> joues_;
    std::vector<std::string> joues_barre_;
    std::vector<std::string> banques_;
    // MIDI out: the ports each player holds, the failure the bar's player reports, the outputs
    // opened, and whether opening works.
    std::shared_ptr<midi::Port_Sortie> port_principal_, port_barre_;
    std::string panne_barre_;
    std::vector<std::string> ouverts_;
    bool ouverture_possible_ = true;
    Ports_Fixes sorties_{{"Synth A"}, true};

  private slots:
    void init() {
        joues_.clear();
        joues_barre_.clear();
        banques_.clear();
        port_principal_.reset();
        port_barre_.reset();
        panne_barre_.clear();
        ouverts_.clear();
        ouverture_possible_ = true;
        etatIsole();
        w_ = std::make_unique<frmNotePad>(std::make_unique<io::Magasin_Memoire>());
        w_->Fixer_Sorties(sorties_, [this](const std::string& nom) {
            ouverts_.push_back(nom);
            midi::Ouverture_Port o;
            if (ouverture_possible_)
                o.port = std::make_shared<Port_Nomme>(nom);
            else
                o.erreur = midi::Message_Port_Indisponible(nom);
            return o;
        });
        w_->Fixer_Lecteurs(
            std::make_unique<Lecteur_Enregistreur>(joues_, banques_, &port_principal_),
            std::make_unique<Lecteur_Enregistreur>(joues_barre_, banques_, &port_barre_,
                                                   &panne_barre_));
        w_->resize(1200, 800);
        w_->show();
        QCOMPARE(entrer(w_.get(), "Grid2", 0, QStringLiteral("C Maj")), QString());
        QCOMPARE(entrer(w_.get(), "Grid3", 0, QStringLiteral("G 7")), QString());
        QCOMPARE(entrer(w_.get(), "Grid18", 0, QStringLiteral("C Maj")), QString());
    }
    void cleanup() { w_.reset(); }

    void altClicOnAScaleCellPlaysTheChordThenTheScale() {
        presser(grille(w_.get(), "Grid18"), 0, 0, Qt::AltModifier);
        QCOMPARE(joues_.size(), std::size_t{1});
        // G 7 from g (55), then the scale of C major from c (48).
        const std::vector<int> attendues = {55, 59, 62, 65, 48, 50, 52, 53, 55, 57, 59};
        QCOMPARE(Notes(joues_.front()), attendues);
        // The file goes once the player stops.
        QTRY_VERIFY(std::filesystem::is_empty(midi::Dossier_Ecoute()) ||
                    !std::filesystem::exists(std::filesystem::path(midi::Dossier_Ecoute()) /
                                             midi::Nom_Fichier_Ecoute));
    }

    void aDegreeChordClickPlaysIt() {
        w_->findChild<QPushButton*>(QStringLiteral("Command18"))->click();
        // Cycle of seconds in C: C D m E m F G A m B mb5; D m is above C, so it stays put.
        presser(grille(w_.get(), "Grid14"), 0, 1);
        QCOMPARE(joues_.size(), std::size_t{1});
        QCOMPARE(Notes(joues_.front()), (std::vector<int>{50, 53, 57}));
    }

    void f12OpensTheBarAndADialogPutsItBackAtItsPlace() {
        ouvrirBarre(w_.get());
        ui::frmEcoute* barre = w_->Barre_Ecoute();
        QVERIFY(barre != nullptr && barre->isVisible());
        QCOMPARE(barre->Etat().Colonnes[0].Accord, std::string("G 7"));
        barre->move(40, 30);
        const QPoint place = barre->pos();

        // "Réglages" takes the bar away while it shows, then the bar comes back where it was.
        bool cachee = false;
        auto veille = quandModal<ui::Options1>([&cachee, barre](ui::Options1* o) {
            cachee = !barre->isVisible();
            o->reject();
        });
        auto veille_port =
            quandModal<ui::Avertissement2>([](ui::Avertissement2* b) { b->accept(); }, 300);
        for (QAction* a : w_->menuBar()->findChildren<QAction*>())
            if (a->objectName() == QLatin1String("M_Reglages")) a->trigger();
        arreter(veille);
        arreter(veille_port);
        QVERIFY(cachee);
        QTRY_VERIFY(barre->isVisible());
        QCOMPARE(barre->pos(), place);

        // A chord typed in the grid reaches the bar's copy.
        QCOMPARE(entrer(w_.get(), "Grid3", 1, QStringLiteral("C")), QString());
        QCOMPARE(barre->Etat().Colonnes[1].Accord, std::string("C"));

        // F12 again closes it.
        w_->Basculer_Barre_Ecoute();
        QVERIFY(!barre->isVisible());
    }

    // A SoundFont chosen in "Réglages" reaches both players at once, not at the next start.
    void aSoundFontChosenInTheSettingsServesTheNextSound() {
        QTemporaryDir dossier;
        const QString banque = dossier.filePath(QStringLiteral("banque.sf2"));
        // A bank FluidSynth can load: "Réglages" refuses any other.
        QVERIFY(QFile::copy(QString::fromStdString(midi::SoundFont_Par_Defaut()), banque));
        auto veille = quandModal<ui::Options1>([&banque](ui::Options1* o) {
            o->findChild<QLineEdit*>(QStringLiteral("Text_SoundFont"))->setText(banque);
            o->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        auto veille_port =
            quandModal<ui::Avertissement2>([](ui::Avertissement2* b) { b->accept(); }, 300);
        action(w_.get(), "M_Reglages")->trigger();
        arreter(veille);
        arreter(veille_port);
        QCOMPARE(banques_, (std::vector<std::string>{banque.toStdString(), banque.toStdString()}));
    }

    // An instrument chosen in "Réglages" takes the sound of both players at once; the built-in
    // synthesizer chosen again takes it back.
    void anOutputChosenInTheSettingsServesBothPlayers() {
        choisirSortie(w_.get(), QStringLiteral("Synth A"));
        QCOMPARE(ouverts_, (std::vector<std::string>{"Synth A"}));
        QVERIFY(port_principal_ != nullptr);
        QCOMPARE(port_principal_->Nom(), std::string("Synth A"));
        QCOMPARE(port_barre_, port_principal_);

        // Opened again on the output in use; the same choice opens nothing anew.
        QString montre;
        auto veille = quandModal<ui::Options1>([&montre](ui::Options1* o) {
            montre = o->findChild<QComboBox*>(QStringLiteral("ComboMidiOut"))->currentText();
            o->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        action(w_.get(), "M_Reglages")->trigger();
        arreter(veille);
        QCOMPARE(montre, QStringLiteral("Synth A"));
        QCOMPARE(ouverts_.size(), std::size_t{1});

        choisirSortie(w_.get(), QStringLiteral("Synthétiseur interne"));
        QVERIFY(port_principal_ == nullptr && port_barre_ == nullptr);
        QCOMPARE(ouverts_.size(), std::size_t{1});
    }

    // An output that does not open is said in a box; the built-in synthesizer plays on.
    void anOutputThatDoesNotOpenIsSaidAndTheSynthesizerPlays() {
        ouverture_possible_ = false;
        QString texte;
        auto boite = quandModal<ui::Avertissement2>([&texte](ui::Avertissement2* b) {
            texte = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            b->accept();
        });
        choisirSortie(w_.get(), QStringLiteral("Synth A"));
        arreter(boite);
        QCOMPARE(texte, QString::fromUtf8("La sortie MIDI « Synth A » n'est pas disponible : le "
                                          "synthétiseur interne la remplace."));
        QVERIFY(port_principal_ == nullptr && port_barre_ == nullptr);

        // Plugged in since: the dialog shows what sounds, and the port chosen again opens.
        ouverture_possible_ = true;
        QString montre;
        auto veille = quandModal<ui::Options1>([&montre](ui::Options1* o) {
            auto* liste = o->findChild<QComboBox*>(QStringLiteral("ComboMidiOut"));
            montre = liste->currentText();
            liste->setCurrentIndex(liste->findText(QStringLiteral("Synth A")));
            o->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        action(w_.get(), "M_Reglages")->trigger();
        arreter(veille);
        QCOMPARE(montre, QStringLiteral("Synthétiseur interne"));
        QCOMPARE(ouverts_, (std::vector<std::string>{"Synth A", "Synth A"}));
        QVERIFY(port_principal_ != nullptr && port_barre_ == port_principal_);
    }

    // The output chosen last time is opened again for the first sound of the next run.
    void theStoredOutputServesTheNextRun() {
        auto magasin = std::make_unique<io::Magasin_Memoire>();
        magasin->Ecrire("NomDevice_MIDI", "NomDevice", "Synth A");
        w_ = std::make_unique<frmNotePad>(std::move(magasin));
        w_->Fixer_Sorties(sorties_, [this](const std::string& nom) {
            ouverts_.push_back(nom);
            return midi::Ouverture_Port{std::make_shared<Port_Nomme>(nom), {}};
        });
        w_->Fixer_Lecteurs(
            std::make_unique<Lecteur_Enregistreur>(joues_, banques_, &port_principal_),
            std::make_unique<Lecteur_Enregistreur>(joues_barre_, banques_, &port_barre_));
        w_->show();
        QCOMPARE(entrer(w_.get(), "Grid3", 0, QStringLiteral("G 7")), QString());
        QCOMPARE(entrer(w_.get(), "Grid18", 0, QStringLiteral("C Maj")), QString());
        presser(grille(w_.get(), "Grid18"), 0, 0, Qt::AltModifier);
        QCOMPARE(joues_.size(), std::size_t{1});
        QCOMPARE(ouverts_, (std::vector<std::string>{"Synth A"}));
        QVERIFY(port_principal_ != nullptr && port_barre_ == port_principal_);
    }

    // The port goes away while the bar plays: the bar stops, says why in a box and on its status
    // line, and gives Play back.
    void aPortGoneWhilePlayingStopsTheBarAndSaysWhy() {
        choisirSortie(w_.get(), QStringLiteral("Synth A"));
        ouvrirBarre(w_.get());
        ui::frmEcoute* barre = w_->Barre_Ecoute();
        QVERIFY(barre != nullptr);
        const std::string message = midi::Message_Port_Perdu("Synth A");
        panne_barre_ = message;
        QString dit;
        auto boite = quandModal<ui::frmTip>([&dit](ui::frmTip* t) {
            for (QLabel* l : t->findChildren<QLabel*>())
                dit += l->text();
            t->accept();
        });
        barre->findChild<QPushButton*>(QStringLiteral("Play"))->click();
        QTRY_VERIFY(!dit.isEmpty());
        arreter(boite);
        QVERIFY2(dit.contains(QString::fromStdString(message)), qPrintable(dit));
        QCOMPARE(barre->findChild<QLabel*>(QStringLiteral("Statut"))->text(),
                 QString::fromStdString(message));
        QTest::qWait(100);
        QCOMPARE(joues_barre_.size(), std::size_t{1});
        QVERIFY(barre->findChild<QPushButton*>(QStringLiteral("Play"))->isEnabled());
    }
};

QTEST_MAIN(TestFrmNotePadEcoute)
#include "tst_frmNotePad_ecoute.moc"
