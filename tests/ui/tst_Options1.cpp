// The "Réglages" dialog.
#include "fenetre_helper.h"
#include "midi/lecteur.h"
#include "ui/Avertissement2.h"
#include "ui/Options1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// The entry holds a non-breaking space after its number.
const QString Claves = QString::fromUtf8("75\u00A0Claves");

} // namespace

class TestOptions1 : public QObject {
    Q_OBJECT
  private slots:
    void controles_et_legendes();
    void valeurs_chargees();
    void curseur_affiche_sa_valeur();
    void canal_10_stocke_9();
    void annuler_ne_stocke_rien();
    void notation_latine_bascule_aussitot();
    void sans_port_avertit_et_laisse_la_liste_vide();
    void avec_ports_montre_le_premier();
    void le_synthetiseur_interne_est_la_premiere_sortie();
    void la_sortie_choisie_est_stockee();
    void une_soundfont_illisible_est_refusee();
    void entree_passe_a_la_ligne_suivante();

  private:
    // QtTest runs every slot on one object, so these three fields are shared across all slots.
    // Tests that read stored values back create a local store so that earlier slots cannot affect
    // them.
    io::Magasin_Memoire magasin_;
    io::Reglages_Memoire memoire_;
    grid::Reglages_Ecoute ecoute_;
};

void TestOptions1::controles_et_legendes() {
    // A single output name leaves the port list with nothing to choose, so it is disabled.
    Options1 d(magasin_, memoire_, ecoute_, {"Synth"});
    QCOMPARE(d.windowTitle(), QStringLiteral("Réglages"));
    // The dialog offers neither a minimise button nor a maximise button.
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    QStringList cadres;
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
        cadres << g->title();
    QCOMPARE(cadres, (QStringList{"Port MIDI", "Instrument", "Métronome", "Autres"}));

    QStringList textes;
    for (QLabel* l : d.findChildren<QLabel*>())
        textes << l->text();
    // Labels are checked by presence, not by order. QVERIFY2 prints the missing text.
    for (const char* t :
         {"Volume", "Dynamique", "Programme", "Canal MIDI", "PréRoll ( 1 mesure)", "Octave", "Son"})
        QVERIFY2(textes.contains(QString::fromUtf8(t)), t);

    // One output leaves nothing to choose.
    auto* port = enfant<QComboBox>(&d, "ComboMidiOut");
    QVERIFY(port && !port->isEnabled());
    QCOMPARE(port->toolTip(), QStringLiteral("Port MIDI"));

    // These sliders cover the MIDI value range 0 to 127.
    for (const char* nom : {"Vol", "Dyn", "Volume_Metronome"}) {
        auto* c = enfant<QSlider>(&d, nom);
        QVERIFY(c != nullptr);
        QCOMPARE(c->minimum(), 0);
        QCOMPARE(c->maximum(), 127);
    }
    for (const char* nom : {"Volume_Actif", "Programme_Actif", "PreRoll_Actif"}) {
        auto* c = enfant<QCheckBox>(&d, nom);
        QVERIFY(c != nullptr);
        QCOMPARE(c->text(), QStringLiteral("Actif"));
    }
    QCOMPARE(enfant<QCheckBox>(&d, "Check_Notation_Latine")->text(),
             QStringLiteral("Afficher Fenêtre de Notation Latine"));

    // "off", then the programs at their General MIDI numbers: a few names as the user reads them.
    auto* programmes = enfant<QComboBox>(&d, "Combo1");
    // Because "off" takes index 0, index n holds General MIDI program n counted from 1. For
    // example, index 39 is the first synth bass.
    QCOMPARE(programmes->itemText(0), QStringLiteral("off"));
    QCOMPARE(programmes->itemText(1), QStringLiteral("Piano acoustique 1"));
    QCOMPARE(programmes->itemText(39), QStringLiteral("Basse synthétiseur  1"));
    QCOMPARE(programmes->itemText(programmes->count() - 1), QStringLiteral("Pad(glissement)"));
    // The sixteen MIDI channels by their numbers; the metronome keeps the drums' channel.
    auto* canaux = enfant<QComboBox>(&d, "Combo2");
    QStringList numeros;
    for (int c = 0; c < canaux->count(); ++c)
        numeros << canaux->itemText(c);
    QCOMPARE(numeros, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                   "13", "14", "15", "16"}));
    // The metronome's channel list is disabled and shows "10".
    auto* canal_metronome = enfant<QComboBox>(&d, "Combo4");
    QVERIFY(!canal_metronome->isEnabled());
    QCOMPARE(canal_metronome->currentText(), QStringLiteral("10"));
    // The metronome sounds are the percussion notes 35 to 81 but 74, each named after its number.
    auto* sons = enfant<QComboBox>(&d, "Combo5");
    // Keeps the leading digits of each entry as its note number. The expected list runs from 35 to
    // 81 without 74, which is 46 entries. Index 39 would be 35 + 39 = 74, which is skipped, so it
    // holds 75, Claves.
    QList<int> notes;
    for (int i = 0; i < sons->count(); ++i) {
        const QString son = sons->itemText(i);
        qsizetype chiffres = 0;
        while (chiffres < son.size() && son[chiffres].isDigit())
            ++chiffres;
        notes << son.left(chiffres).toInt();
    }
    QList<int> attendues;
    for (int n = 35; n <= 81; ++n)
        if (n != 74) attendues << n;
    QCOMPARE(notes, attendues);
    QCOMPARE(sons->itemText(0), QStringLiteral("35 Bass Drum 2"));
    QCOMPARE(sons->itemText(39), Claves);

    // Kept in the settings, never offered.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* octave = enfant<QComboBox>(&d, "Combo3");
    QCOMPARE(octave->count(), 3);
    QCOMPARE(octave->itemText(0), QStringLiteral("C2"));
    QVERIFY(!octave->isVisible());
    auto* silencieux = enfant<QCheckBox>(&d, "Check_Silencieux");
    QCOMPARE(silencieux->text(), QStringLiteral("Mode silencieux"));
    QVERIFY(!silencieux->isVisible());
    QVERIFY(boutonTexte(&d, "OK") && boutonTexte(&d, "Annuler"));
}

void TestOptions1::valeurs_chargees() {
    io::Magasin_Memoire magasin;
    // A stored TypeNotation of "2" shows the latin notation box as ticked.
    magasin.Ecrire("Type_de_Notation", "TypeNotation", "2");
    io::Reglages_Memoire memoire;
    // Canal_MIDI 4 is displayed as "5", because channels are stored from 0 and shown from 1.
    // Octave 2 selects the third of the three entries, "C4".
    memoire.Canal_MIDI = 4;
    memoire.Octave = 2;
    memoire.Silencieux = 1;
    grid::Reglages_Ecoute ecoute;
    ecoute.Volume_Instrument = 77;
    ecoute.Dynamique = 33;
    ecoute.Volume_Metronome = 5;
    // Programme 1 selects index 1, the first piano, just after "off". Son_Metronome 39 selects
    // index 39, Claves.
    ecoute.Programme = 1;
    ecoute.Programme_Actif = 1;
    ecoute.Son_Metronome = 39;
    // An empty output list leaves the port list with no entries.
    Options1 d(magasin, memoire, ecoute, {});
    QVERIFY(enfant<QCheckBox>(&d, "Check_Notation_Latine")->isChecked());
    QCOMPARE(enfant<QComboBox>(&d, "Combo2")->currentText(), QStringLiteral("5"));
    QCOMPARE(enfant<QComboBox>(&d, "Combo3")->currentText(), QStringLiteral("C4"));
    QVERIFY(enfant<QCheckBox>(&d, "Check_Silencieux")->isChecked());
    QCOMPARE(enfant<QSlider>(&d, "Vol")->value(), 77);
    QCOMPARE(enfant<QLabel>(&d, "Label_Vol")->text(), QStringLiteral("77"));
    QCOMPARE(enfant<QLabel>(&d, "Label_Dyn")->text(), QStringLiteral("33"));
    QCOMPARE(enfant<QLabel>(&d, "Label_Volume_Metronome")->text(), QStringLiteral("5"));
    QCOMPARE(enfant<QComboBox>(&d, "Combo1")->currentText(), QStringLiteral("Piano acoustique 1"));
    QVERIFY(enfant<QCheckBox>(&d, "Programme_Actif")->isChecked());
    QVERIFY(!enfant<QCheckBox>(&d, "Volume_Actif")->isChecked());
    QCOMPARE(enfant<QComboBox>(&d, "Combo5")->currentText(), Claves);
    QCOMPARE(enfant<QComboBox>(&d, "ComboMidiOut")->count(), 0);
}

void TestOptions1::curseur_affiche_sa_valeur() {
    Options1 d(magasin_, memoire_, ecoute_, {});
    auto* vol = enfant<QSlider>(&d, "Vol");
    vol->setFocus();
    // From 100, one Left key press lowers the slider by one step. Both the label beside it and
    // Etat follow the new value, 99.
    vol->setValue(100);
    QTest::keyClick(vol, Qt::Key_Left);
    QCOMPARE(enfant<QLabel>(&d, "Label_Vol")->text(), QStringLiteral("99"));
    QCOMPARE(d.Etat().Etat().Volume_Instrument, 99);
}

void TestOptions1::canal_10_stocke_9() {
    io::Magasin_Memoire magasin;
    grid::Reglages_Ecoute ecoute;
    Options1 d(magasin, memoire_, ecoute, {"Synth A", "Synth B"});
    // Choosing channel 10 stores 9, because the stored channel counts from 0.
    enfant<QComboBox>(&d, "Combo2")
        ->setCurrentIndex(enfant<QComboBox>(&d, "Combo2")->findText(QStringLiteral("10")));
    enfant<QSlider>(&d, "Volume_Metronome")->setValue(12);
    enfant<QComboBox>(&d, "Combo5")->setCurrentIndex(0);
    // PreRoll_Actif starts unticked, so one click makes it 1 in the answer.
    QTest::mouseClick(enfant<QCheckBox>(&d, "PreRoll_Actif"), Qt::LeftButton);
    QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);

    QCOMPARE(d.result(), int(QDialog::Accepted));
    // On "OK", settings the test never touched are written too. The first of the two outputs
    // becomes the stored device.
    QCOMPARE(lu(magasin, "Canal_MIDI", "Canal"), QStringLiteral("9"));
    QCOMPARE(lu(magasin, "NomDevice_MIDI", "NomDevice"), QStringLiteral("Synth A"));
    QCOMPARE(lu(magasin, "Octave_MIDI", "Octave"), QStringLiteral("1"));
    QCOMPARE(lu(magasin, "Silencieux_MIDI", "Silencieux"), QStringLiteral("0"));
    QCOMPARE(lu(magasin, "Type_de_Notation", "TypeNotation"), QStringLiteral("0"));
    QVERIFY(d.Reponse().has_value());
    QCOMPARE(d.Reponse()->Memoire.Canal_MIDI, 9);
    QCOMPARE(int(d.Reponse()->Ecoute.Volume_Metronome), 12);
    QCOMPARE(int(d.Reponse()->Ecoute.Son_Metronome), 0);
    QCOMPARE(int(d.Reponse()->Ecoute.PreRoll_Actif), 1);
}

void TestOptions1::annuler_ne_stocke_rien() {
    io::Magasin_Memoire magasin;
    Options1 d(magasin, memoire_, ecoute_, {"Synth"});
    const auto avant = magasin.Valeurs(); // loading created "TypeNotation" only
    // The channel is changed, then "Annuler" is pressed. The store must be identical to how it was
    // after loading, and no answer is kept.
    enfant<QComboBox>(&d, "Combo2")->setCurrentIndex(3);
    QTest::mouseClick(boutonTexte(&d, "Annuler"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.Reponse().has_value());
    QVERIFY(magasin.Valeurs() == avant);
    QCOMPARE(lu(magasin, "Canal_MIDI", "Canal"), QStringLiteral("<absent>"));
}

void TestOptions1::notation_latine_bascule_aussitot() {
    io::Magasin_Memoire magasin;
    Options1 d(magasin, memoire_, ecoute_, {});
    // Ticking the latin notation box emits the signal at once with true, before "OK". "OK" then
    // stores "1".
    QSignalSpy bascule(&d, &Options1::Type_Notation_Change);
    auto* box = enfant<QCheckBox>(&d, "Check_Notation_Latine");
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(bascule.count(), 1);
    QCOMPARE(bascule.at(0).at(0).toBool(), true);
    QVERIFY(d.Type_Notation());
    QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);
    QCOMPARE(lu(magasin, "Type_de_Notation", "TypeNotation"), QStringLiteral("1"));
}

void TestOptions1::sans_port_avertit_et_laisse_la_liste_vide() {
    QString avertissement;
    int ports = -1;
    // With no port, Ouvrir first shows the warning modally. The Options1 handler is armed inside
    // the warning's handler because the dialog opens only once the warning is closed.
    quandModal<Avertissement2>([&](Avertissement2* boite) {
        avertissement = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QCOMPARE(boite->findChildren<QPushButton*>().size(), 1);
        quandModal<Options1>([&](Options1* d) {
            ports = enfant<QComboBox>(d, "ComboMidiOut")->count();
            QTest::mouseClick(boutonTexte(d, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(boutonTexte(boite, "OK"), Qt::LeftButton);
    });
    io::Magasin_Memoire magasin;
    // An empty fixed port list still lets "OK" give an answer, and the stored device name is
    // empty.
    const auto reponse = Options1::Ouvrir(nullptr, magasin, memoire_, ecoute_, {}, Ports_Fixes({}));
    QCOMPARE(avertissement,
             QStringLiteral("Vous n'avez pas d'interface MIDI. L'écoute ne peut pas fonctionner."));
    QCOMPARE(ports, 0);
    QVERIFY(reponse.has_value());
    QCOMPARE(lu(magasin, "NomDevice_MIDI", "NomDevice"), QString());
}

void TestOptions1::avec_ports_montre_le_premier() {
    bool avertie = false;
    // The handle is kept so that arreter can stop this watcher afterwards. No warning is expected,
    // so the watcher would never fire on its own.
    auto guet = quandModal<Avertissement2>([&](Avertissement2* b) {
        avertie = true;
        b->close();
    });
    QString port;
    quandModal<Options1>([&](Options1* d) {
        port = enfant<QComboBox>(d, "ComboMidiOut")->currentText();
        QTest::mouseClick(boutonTexte(d, "Annuler"), Qt::LeftButton);
    });
    io::Magasin_Memoire magasin;
    bool entendu = false;
    const auto reponse = Options1::Ouvrir(
        nullptr, magasin, memoire_, ecoute_, [&](bool) { entendu = true; },
        Ports_Fixes({"  Midi Through Port-0 ", "Synth"}));
    arreter(guet);
    QVERIFY(!avertie);
    QVERIFY(!entendu);
    QCOMPARE(port, QStringLiteral("Midi Through Port-0"));
    QVERIFY(!reponse.has_value());
}

// Without a sequencer the built-in synthesizer is an output, listed first: no warning.
void TestOptions1::le_synthetiseur_interne_est_la_premiere_sortie() {
    bool avertie = false;
    auto guet = quandModal<Avertissement2>(
        [&](Avertissement2* b) {
            avertie = true;
            b->close();
        },
        300);
    QStringList sorties;
    quandModal<Options1>([&](Options1* d) {
        auto* liste = enfant<QComboBox>(d, "ComboMidiOut");
        for (int i = 0; i < liste->count(); ++i)
            sorties << liste->itemText(i);
        QTest::mouseClick(boutonTexte(d, "Annuler"), Qt::LeftButton);
    });
    io::Magasin_Memoire magasin;
    Options1::Ouvrir(nullptr, magasin, memoire_, ecoute_, {}, Ports_Fixes({"Synth"}, true));
    arreter(guet);
    QVERIFY(!avertie);
    QCOMPARE(sorties,
             (QStringList{QStringLiteral("Synthétiseur interne"), QStringLiteral("Synth")}));
}

// The list opens on the output in use; another one picked with the keys is what "OK" stores.
void TestOptions1::la_sortie_choisie_est_stockee() {
    io::Magasin_Memoire magasin;
    io::Reglages_Memoire memoire = memoire_;
    memoire.NomDevice = "Synth A";
    Options1 d(magasin, memoire, ecoute_,
               {"Synthétiseur interne", "Synth A", "Port virtuel Quarnel"});
    d.show();
    auto* liste = enfant<QComboBox>(&d, "ComboMidiOut");
    QVERIFY(liste->isEnabled());
    QCOMPARE(liste->currentText(), QStringLiteral("Synth A"));
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(liste->currentText(), QStringLiteral("Port virtuel Quarnel"));
    QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);
    QCOMPARE(lu(magasin, "NomDevice_MIDI", "NomDevice"), QStringLiteral("Port virtuel Quarnel"));
    QVERIFY(d.Reponse().has_value());
    QCOMPARE(d.Reponse()->Memoire.NomDevice, std::string("Port virtuel Quarnel"));
}

// A file FluidSynth cannot load is refused on "OK", with a message naming it; the dialog stays.
void TestOptions1::une_soundfont_illisible_est_refusee() {
    QTemporaryDir dossier;
    const QString faux = dossier.filePath(QStringLiteral("faux.sf2"));
    {
        QFile f(faux);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF pas une banque de sons");
    }
    io::Magasin_Memoire magasin;
    Options1 d(magasin, memoire_, ecoute_, {"Synth"});
    d.show();
    enfant<QLineEdit>(&d, "Text_SoundFont")->setText(faux);
    QString vu;
    auto guet = quandModal<Avertissement2>([&vu](Avertissement2* b) {
        vu = b->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        b->accept();
    });
    // The refusal's warning is accepted. The dialog stays open with no answer, and the SoundFont
    // key is not written.
    QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);
    arreter(guet);
    QVERIFY2(vu.contains(faux), qPrintable(vu));
    QVERIFY(!d.Reponse().has_value());
    QVERIFY(d.isVisible());
    QCOMPARE(lu(magasin, "Lecteur", "SoundFont"), QStringLiteral("<absent>"));

    // The system's bank passes.
    enfant<QLineEdit>(&d, "Text_SoundFont")
        ->setText(QString::fromStdString(midi::SoundFont_Par_Defaut()));
    QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);
    QVERIFY(d.Reponse().has_value());
}

void TestOptions1::entree_passe_a_la_ligne_suivante() {
    io::Magasin_Memoire magasin;
    {
        Options1 d(magasin, memoire_, ecoute_, {"Synth"});
        auto* box = enfant<QCheckBox>(&d, "Check_Entree_Ligne_Suivante");
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Entrée passe à la ligne suivante"));
        QVERIFY(!box->isChecked()); // off by default
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(boutonTexte(&d, "OK"), Qt::LeftButton);
        QVERIFY(d.Reponse().has_value());
        QVERIFY(d.Reponse()->Memoire.Entree_Ligne_Suivante);
    }
    QCOMPARE(lu(magasin, "Saisie", "Entree_Ligne_Suivante"), QStringLiteral("1"));
    // The next opening shows it ticked.
    Options1 d(magasin, memoire_, ecoute_, {"Synth"});
    QVERIFY(enfant<QCheckBox>(&d, "Check_Entree_Ligne_Suivante")->isChecked());
}

QTEST_MAIN(TestOptions1)
#include "tst_Options1.moc"
