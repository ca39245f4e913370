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
#include "ui/Options1.h"
#include "ui/frmEcoute.h"

using namespace quarnel;
using quarnel::ui::frmNotePad;

namespace {

class Lecteur_Enregistreur final : public midi::Lecteur {
  public:
    Lecteur_Enregistreur(std::vector<std::string>& journal, std::vector<std::string>& banques)
        : journal_(journal), banques_(banques) {}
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

  private:
    std::vector<std::string>& journal_;
    std::vector<std::string>& banques_;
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

} // namespace

class TestFrmNotePadEcoute : public QObject {
    Q_OBJECT

    std::unique_ptr<frmNotePad> w_;
    std::vector<std::string> joues_;
    std::vector<std::string> joues_barre_;
    std::vector<std::string> banques_;

  private slots:
    void init() {
        joues_.clear();
        joues_barre_.clear();
        banques_.clear();
        etatIsole();
        w_ = std::make_unique<frmNotePad>(std::make_unique<io::Magasin_Memoire>());
        w_->Fixer_Lecteurs(std::make_unique<Lecteur_Enregistreur>(joues_, banques_),
                           std::make_unique<Lecteur_Enregistreur>(joues_barre_, banques_));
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
};

QTEST_MAIN(TestFrmNotePadEcoute)
#include "tst_frmNotePad_ecoute.moc"
