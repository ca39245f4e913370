/*
 * Runs the settings dialog. Every control takes its starting value from the state object etat_,
 * and each change is sent at once to a matching setter on etat_. OK checks the chosen SoundFont,
 * stores etat_.OK() in reponse_ and closes the dialog, so reponse_ stays empty after Annuler or a
 * closed window. Ouvrir is the entry point: it lists the output ports, warns when there are none,
 * runs the dialog modally with an optional listener for the Latin-notation box, and returns
 * reponse_.
 */
#include "ui/Options1.h"

#include "midi/instruments.h"
#include "midi/lecteur.h"
#include "ui/Avertissement2.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

// Small factories: each creates a widget, gives it an object name so it can be found by name, and
// sets its starting state.
QGroupBox* cadre(const QString& nom, const QString& titre, QWidget* parent) {
    auto* c = new QGroupBox(titre, parent);
    c->setObjectName(nom);
    return c;
}

QCheckBox* case_(const QString& nom, const QString& titre, bool coche, QWidget* parent) {
    auto* c = new QCheckBox(titre, parent);
    c->setObjectName(nom);
    c->setChecked(coche);
    return c;
}

QComboBox* liste(const QString& nom, QWidget* parent) {
    auto* l = new QComboBox(parent);
    l->setObjectName(nom);
    return l;
}

// The value label beside a slider has a minimum width of 28, so it keeps a steady width as the
// number changes.
QLabel* valeur(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setMinimumWidth(28);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// setValue runs before the connection, so it would not update the label. setNum(v) therefore shows
// the starting value directly. The slider is parented to the dialog, and the frame's layout
// reparents it when it is added.
QSlider* Options1::curseur(const QString& nom, int v, QLabel* affichage) {
    auto* c = new QSlider(Qt::Horizontal, this);
    c->setObjectName(nom);
    c->setRange(io::Curseur_Min, io::Curseur_Max);
    c->setMinimumWidth(160);
    c->setValue(v);
    affichage->setNum(v);
    // QLabel::setNum is overloaded for int and double; qOverload picks the int version to match
    // valueChanged.
    connect(c, &QSlider::valueChanged, affichage, qOverload<int>(&QLabel::setNum));
    return c;
}

Options1::Options1(io::Magasin_Reglages& magasin, const io::Reglages_Memoire& memoire,
                   const grid::Reglages_Ecoute& ecoute, std::vector<std::string> ports,
                   QWidget* parent)
    : QDialog(parent), etat_(magasin, memoire, ecoute, std::move(ports)) {
    setObjectName(QStringLiteral("Options1"));
    setWindowTitle(QStringLiteral("Réglages"));
    // A fixed dialog: no help, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // e is read only to give the controls their starting values. Later changes reach etat_ through
    // its setters.
    const io::Etat_Reglages& e = etat_.Etat();

    // --- Port MIDI: where listening sounds, the built-in synthesizer or another instrument.
    auto* port = cadre(QStringLiteral("Frame_Port_MIDI"), QStringLiteral("Port MIDI"), this);
    auto* ComboMidiOut = liste(QStringLiteral("ComboMidiOut"), port);
    ComboMidiOut->setToolTip(QStringLiteral("Port MIDI"));
    for (const std::string& nom : e.Ports)
        ComboMidiOut->addItem(QString::fromStdString(nom));
    // Port_Choisi is applied only when there are ports. With none, the list stays empty.
    if (!e.Ports.empty()) ComboMidiOut->setCurrentIndex(e.Port_Choisi);
    // With zero or one port there is nothing to choose, so the list is disabled.
    ComboMidiOut->setEnabled(e.Ports.size() > 1);
    ComboMidiOut->setMinimumWidth(260);
    // This is connected after the starting index is set, so filling the list does not call
    // Choisir_Port. The other controls are connected further down for the same reason.
    connect(ComboMidiOut, &QComboBox::currentIndexChanged, this,
            [this](int index) { etat_.Choisir_Port(index); });
    auto* lp = new QHBoxLayout(port);
    lp->addWidget(ComboMidiOut);

    // --- Instrument.
    auto* instrument =
        cadre(QStringLiteral("Frame_Instrument"), QStringLiteral("Instrument"), this);
    auto* Label_Vol = valeur(QStringLiteral("Label_Vol"), instrument);
    auto* Vol = curseur(QStringLiteral("Vol"), e.Volume_Instrument, Label_Vol);
    auto* Volume_Actif =
        case_(QStringLiteral("Volume_Actif"), QStringLiteral("Actif"), e.Volume_Actif, instrument);
    auto* Label_Dyn = valeur(QStringLiteral("Label_Dyn"), instrument);
    auto* Dyn = curseur(QStringLiteral("Dyn"), e.Dynamique, Label_Dyn);
    auto* Combo1 = liste(QStringLiteral("Combo1"), instrument);
    for (std::string_view p : midi::Liste_Programmes)
        Combo1->addItem(qs(p));
    // The programme is stored as an index into midi::Liste_Programmes.
    Combo1->setCurrentIndex(e.Programme);
    auto* Programme_Actif = case_(QStringLiteral("Programme_Actif"), QStringLiteral("Actif"),
                                  e.Programme_Actif, instrument);
    auto* Combo2 = liste(QStringLiteral("Combo2"), instrument);
    // The list shows channels 1 to 16. Its index (0 for channel 1) is what e.Canal holds and what
    // Choisir_Canal receives.
    for (int c = 1; c <= 16; ++c)
        Combo2->addItem(QString::number(c));
    Combo2->setCurrentIndex(e.Canal);
    auto* PreRoll_Actif = case_(QStringLiteral("PreRoll_Actif"), QStringLiteral("Actif"),
                                e.PreRoll_Actif, instrument);
    auto* Label_Octave = new QLabel(QStringLiteral("Octave"), instrument);
    Label_Octave->setObjectName(QStringLiteral("Label_Octave"));
    auto* Combo3 = liste(QStringLiteral("Combo3"), instrument);
    for (std::string_view o : io::Liste_Octaves)
        Combo3->addItem(qs(o));
    // Although hidden, Combo3 still gets e.Octave and its connection, so the stored octave is kept
    // as it is.
    Combo3->setCurrentIndex(e.Octave);
    // The octave is kept in the settings but no longer offered.
    Label_Octave->setVisible(false);
    Combo3->setVisible(false);

    // Each row is label, control, value and "Actif" box. r moves on with the last widget placed in
    // a row.
    auto* gi = new QGridLayout(instrument);
    int r = 0;
    gi->addWidget(new QLabel(QStringLiteral("Volume"), instrument), r, 0);
    gi->addWidget(Vol, r, 1);
    gi->addWidget(Label_Vol, r, 2);
    gi->addWidget(Volume_Actif, r++, 3);
    gi->addWidget(new QLabel(QStringLiteral("Dynamique"), instrument), r, 0);
    gi->addWidget(Dyn, r, 1);
    gi->addWidget(Label_Dyn, r++, 2);
    gi->addWidget(new QLabel(QStringLiteral("Programme"), instrument), r, 0);
    // The programme list spans the control and value columns, since it has no value label.
    gi->addWidget(Combo1, r, 1, 1, 2);
    gi->addWidget(Programme_Actif, r++, 3);
    gi->addWidget(new QLabel(QStringLiteral("Canal MIDI"), instrument), r, 0);
    gi->addWidget(Combo2, r++, 1, Qt::AlignLeft);
    gi->addWidget(new QLabel(QStringLiteral("PréRoll ( 1 mesure)"), instrument), r, 0, 1, 2);
    gi->addWidget(PreRoll_Actif, r++, 3);
    gi->addWidget(Label_Octave, r, 0);
    gi->addWidget(Combo3, r++, 1, Qt::AlignLeft);
    // The bank of sounds the player uses: empty for the system's General MIDI SoundFont.
    auto* Text_SoundFont = new QLineEdit(QString::fromStdString(e.SoundFont), instrument);
    Text_SoundFont->setObjectName(QStringLiteral("Text_SoundFont"));
    Text_SoundFont->setPlaceholderText(QStringLiteral("SoundFont General MIDI du système"));
    Text_SoundFont->setClearButtonEnabled(true);
    auto* Command_SoundFont = new QPushButton(QStringLiteral("..."), instrument);
    Command_SoundFont->setObjectName(QStringLiteral("Command_SoundFont"));
    Command_SoundFont->setToolTip(QStringLiteral("Choisir une banque de sons (SoundFont)"));
    gi->addWidget(new QLabel(QStringLiteral("SoundFont"), instrument), r, 0);
    gi->addWidget(Text_SoundFont, r, 1, 1, 2);
    gi->addWidget(Command_SoundFont, r++, 3);
    // The text is trimmed before it is stored. Clearing the field stores an empty name, which
    // means the system SoundFont.
    connect(Text_SoundFont, &QLineEdit::textChanged, this,
            [this](const QString& t) { etat_.Choisir_SoundFont(t.trimmed().toStdString()); });
    // The file dialog starts in a fixed system folder when the field is empty, otherwise in the
    // folder of the current file. A cancelled dialog returns an empty name and leaves the field as
    // it was. Setting the text goes through textChanged to Choisir_SoundFont.
    connect(Command_SoundFont, &QPushButton::clicked, this, [this, Text_SoundFont] {
        const QString depart = Text_SoundFont->text().isEmpty()
                                   ? QStringLiteral("/usr/share/sounds/sf2")
                                   : QFileInfo(Text_SoundFont->text()).absolutePath();
        const QString choix =
            QFileDialog::getOpenFileName(this, QStringLiteral("SoundFont"), depart,
                                         QStringLiteral("SoundFont (*.sf2 *.sf3 *.SF2 *.SF3)"));
        if (!choix.isEmpty()) Text_SoundFont->setText(choix);
    });

    // --- Métronome: always on channel 10.
    auto* metronome = cadre(QStringLiteral("Frame_Metronome"), QStringLiteral("Métronome"), this);
    auto* Label_Volume_Metronome = valeur(QStringLiteral("Label_Volume_Metronome"), metronome);
    auto* Volume_Metronome =
        curseur(QStringLiteral("Volume_Metronome"), e.Volume_Metronome, Label_Volume_Metronome);
    auto* Combo4 = liste(QStringLiteral("Combo4"), metronome);
    // "10" is the only entry and the list is disabled, so the channel is not a setting and has no
    // connection.
    Combo4->addItem(QStringLiteral("10"));
    Combo4->setEnabled(false);
    auto* Combo5 = liste(QStringLiteral("Combo5"), metronome);
    for (std::string_view p : midi::Liste_Percussions)
        Combo5->addItem(qs(p));
    // The metronome sound is stored as an index into midi::Liste_Percussions.
    Combo5->setCurrentIndex(e.Son_Metronome);
    auto* gm = new QGridLayout(metronome);
    gm->addWidget(new QLabel(QStringLiteral("Volume"), metronome), 0, 0);
    gm->addWidget(Volume_Metronome, 0, 1);
    gm->addWidget(Label_Volume_Metronome, 0, 2);
    gm->addWidget(new QLabel(QStringLiteral("Canal MIDI"), metronome), 1, 0);
    gm->addWidget(Combo4, 1, 1, Qt::AlignLeft);
    gm->addWidget(new QLabel(QStringLiteral("Son"), metronome), 2, 0);
    gm->addWidget(Combo5, 2, 1, 1, 2);

    // --- Autres.
    auto* autres = cadre(QStringLiteral("Frame_Autres"), QStringLiteral("Autres"), this);
    auto* Check_Notation =
        case_(QStringLiteral("Check_Notation_Latine"),
              QStringLiteral("Afficher Fenêtre de Notation Latine"), e.Notation_Latine, autres);
    auto* Check_Entree =
        case_(QStringLiteral("Check_Entree_Ligne_Suivante"),
              QStringLiteral("Entrée passe à la ligne suivante"), e.Entree_Ligne_Suivante, autres);
    Check_Entree->setToolTip(
        QStringLiteral("Après une tonalité, un accord ou une gamme tapés, la saisie continue sur "
                       "la ligne suivante"));
    auto* la = new QVBoxLayout(autres);
    la->addWidget(Check_Notation);
    la->addWidget(Check_Entree);

    // This box is hidden but still created and connected, so the stored value passes through OK
    // unchanged.
    auto* Mode_Silencieux = case_(QStringLiteral("Check_Silencieux"),
                                  QStringLiteral("Mode silencieux"), e.Silencieux, this);
    Mode_Silencieux->setVisible(false);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // As the default button, OK is triggered by Enter and so goes through valider.
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command2"));
    annuler->setMinimumWidth(90);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Mode_Silencieux);
    boutons->addStretch(1);
    boutons->addWidget(ok);
    boutons->addWidget(annuler);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(port);
    colonne->addWidget(instrument);
    colonne->addWidget(metronome);
    colonne->addWidget(autres);
    colonne->addLayout(boutons);
    // SetFixedSize pins the dialog to its size hint, which matches the fixed-size window flags
    // above.
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    // Every change goes to the state at once; "OK" only stores it.
    connect(Vol, &QSlider::valueChanged, this,
            [this](int v) { etat_.Regler_Volume_Instrument(v); });
    connect(Dyn, &QSlider::valueChanged, this, [this](int v) { etat_.Regler_Dynamique(v); });
    connect(Volume_Metronome, &QSlider::valueChanged, this,
            [this](int v) { etat_.Regler_Volume_Metronome(v); });
    connect(Volume_Actif, &QCheckBox::toggled, this,
            [this](bool c) { etat_.Cocher_Volume_Actif(c); });
    connect(Programme_Actif, &QCheckBox::toggled, this,
            [this](bool c) { etat_.Cocher_Programme_Actif(c); });
    connect(PreRoll_Actif, &QCheckBox::toggled, this,
            [this](bool c) { etat_.Cocher_PreRoll_Actif(c); });
    connect(Mode_Silencieux, &QCheckBox::toggled, this,
            [this](bool c) { etat_.Cocher_Silencieux(c); });
    connect(Check_Entree, &QCheckBox::toggled, this,
            [this](bool c) { etat_.Cocher_Entree_Ligne_Suivante(c); });
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Programme(i); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Canal(i); });
    connect(Combo3, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Octave(i); });
    connect(Combo5, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Son_Metronome(i); });
    // A click, not a programmatic change, switches the Latin notation.
    connect(Check_Notation, &QCheckBox::clicked, this,
            [this](bool c) { emit Type_Notation_Change(etat_.Cliquer_Notation_Latine(c)); });
    // OK goes through valider rather than straight to accept, so a refused SoundFont can keep the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &Options1::valider);
    // Annuler leaves reponse_ empty. Changes already sent to etat_, and any notation signal
    // already emitted, are not undone here.
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    // adjustSize runs first so the dialog is centred at its final size.
    centrerSurEcran(this);
}

// An empty SoundFont name skips the check. Otherwise a non-empty text from Verifier_SoundFont is a
// refusal: it is shown with an OK button and valider returns with the dialog still open. On
// success reponse_ is set before accept, so Reponse() holds it once exec returns.
void Options1::valider() {
    // A bank FluidSynth cannot load would make every Play silent: refused here, the dialog kept.
    if (const std::string& choix = etat_.Etat().SoundFont; !choix.empty()) {
        const std::string refus = midi::Verifier_SoundFont(choix);
        if (!refus.empty()) {
            Avertissement2::Afficher(this, QString::fromStdString(refus), grid::Boutons_OK);
            return;
        }
    }
    reponse_ = etat_.OK();
    accept();
}

std::optional<io::Reponse_Reglages> Options1::Ouvrir(QWidget* parent, io::Magasin_Reglages& magasin,
                                                     const io::Reglages_Memoire& memoire,
                                                     const grid::Reglages_Ecoute& ecoute,
                                                     std::function<void(bool)> sur_notation,
                                                     const midi::Lister_Ports& lister) {
    // The built-in synthesizer counts as an output: the warning is for a machine with nothing.
    std::vector<std::string> ports = midi::Ports_MIDI_Sortie(lister);
    // The warning does not stop the dialog. It still opens with an empty, disabled port list.
    if (ports.empty()) {
        const grid::Message m = midi::Message_Pas_De_Port();
        Avertissement2::Afficher(parent, QString::fromStdString(m.texte), m.boutons);
    }
    Options1 dialogue(magasin, memoire, ecoute, std::move(ports), parent);
    // The connection is made only when sur_notation holds a function. The dialog is the context,
    // so the connection ends with the local dialogue.
    if (sur_notation) connect(&dialogue, &Options1::Type_Notation_Change, &dialogue, sur_notation);
    // exec blocks until the dialog closes. Its result code is not used; Reponse() tells whether OK
    // stored anything.
    dialogue.exec();
    // The optional is copied out before the local dialogue is destroyed.
    return dialogue.Reponse();
}

} // namespace quarnel::ui
