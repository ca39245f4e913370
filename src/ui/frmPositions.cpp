/*
 * Builds the position keypad dialog and the main window's writing timer, which share one
 * editors::Pave_Positions held by reference. The dialog only passes button clicks, slider moves
 * and grid mouse events on to the keypad, then redraws itself from it through Aff_Pave; its own
 * timer redraws whenever Tick_Dialogue reports a change. Minuterie_Positions ticks on the same
 * period and is where grid cells are actually written, going through the session only when the
 * keypad asks to write, then telling the main window by signals what to show, close or reopen.
 * Ouvrir must fill the keypad before the dialog is built, because the constructor ends by drawing
 * from it.
 */
#include "ui/frmPositions.h"

#include "ui/aides_debutant.h"
#include "ui/placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

// Turns a 0xRRGGBB integer into a style-sheet background, zero-padded to six hex digits: 0x00FF00
// gives "background-color: #00ff00;", since QString::arg writes lower-case hex.
QString fond(int rgb) {
    return QStringLiteral("background-color: #%1;").arg(rgb, 6, 16, QLatin1Char('0'));
}

} // namespace

frmPositions::frmPositions(editors::Pave_Positions& pave, QWidget* parent)
    : QDialog(parent), pave_(pave) {
    setObjectName(QStringLiteral("frmPositions"));
    setWindowTitle(QStringLiteral("Opérations de Traitement des Positions - F1"));
    // A fixed tool window without a taskbar entry, above the main window.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    auto* cadre = new QGroupBox(QStringLiteral("Ecrire une position"), this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    auto* pave_layout = new QGridLayout(cadre);
    // The index decides role and place: below Premier_Bouton_Temps a button keeps the measure
    // colour and no fixed text (Aff_Pave numbers it later); from Premier_Bouton_Temps it is a beat
    // numbered from 1; from Premier_Bouton_Subdivision the second test overrides the first, so it
    // becomes a subdivision numbered from 1 again.
    for (int i = 0; i < editors::Nombre_Boutons_Pave; ++i) {
        auto* b = new QPushButton(cadre);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setFixedSize(40, 28);
        int couleur = editors::Couleur_Boutons_Mesures;
        if (i >= editors::Premier_Bouton_Temps) {
            couleur = editors::Couleur_Boutons_Temps;
            b->setText(QString::number(i - editors::Premier_Bouton_Temps + 1));
        }
        if (i >= editors::Premier_Bouton_Subdivision) {
            couleur = editors::Couleur_Boutons_Subdivision;
            b->setText(QString::number(i - editors::Premier_Bouton_Subdivision + 1));
        }
        b->setStyleSheet(fond(couleur));
        // Measure buttons fill rows of five from row 0, so a measure button at index 7 would sit
        // at row 1, column 2; beats take row 2 and subdivisions row 3, each column being the index
        // minus its group's first index.
        if (i < editors::Boutons_Mesures)
            pave_layout->addWidget(b, i / 5, i % 5);
        else if (i < editors::Premier_Bouton_Subdivision)
            pave_layout->addWidget(b, 2, i - editors::Premier_Bouton_Temps);
        else
            pave_layout->addWidget(b, 3, i - editors::Premier_Bouton_Subdivision);
        // Each click goes to the keypad first, then Aff_Pave redraws the label, the slider and the
        // measure buttons from the keypad's state in one pass.
        connect(b, &QPushButton::clicked, this, [this, i] {
            pave_.Appuyer(i);
            Aff_Pave();
        });
        Command1_[static_cast<std::size_t>(i)] = b;
    }
    Slider1_ = new QSlider(Qt::Horizontal, cadre);
    Slider1_->setObjectName(QStringLiteral("Slider1"));
    // A page step of 1 makes a click on the track move the cursor by a single position.
    Slider1_->setRange(0, editors::Curseur_Max);
    Slider1_->setPageStep(1);
    pave_layout->addWidget(Slider1_, 4, 0, 1, 5);
    // The redraw after moving the keypad's cursor sets the slider back from the keypad under a
    // signal blocker, so this handler does not run a second time.
    connect(Slider1_, &QSlider::valueChanged, this, [this](int v) {
        pave_.Deplacer_Curseur(v);
        Aff_Pave();
    });

    Label5_ = new QLabel(this);
    Label5_->setObjectName(QStringLiteral("Label5"));
    Label5_->setAlignment(Qt::AlignCenter);
    QFont gras = Label5_->font();
    gras.setBold(true);
    Label5_->setFont(gras);
    Label5_->setStyleSheet(fond(editors::Couleur_Fond_Position) +
                           QStringLiteral("color: #%1;")
                               .arg(editors::Couleur_Texte_Position, 6, 16, QLatin1Char('0')));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command_0"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command_1"));
    auto* appliquer = new QPushButton(QStringLiteral("Appliquer"), this);
    appliquer->setObjectName(QStringLiteral("Command_2"));
    // OK and Annuler tell the keypad first and stop the dialog's timer before close(); close()
    // then runs closeEvent, which cancels only if the keypad still reports itself open.
    connect(ok, &QPushButton::clicked, this, [this] {
        pave_.OK();
        Timer1_.stop();
        close();
    });
    connect(annuler, &QPushButton::clicked, this, [this] {
        pave_.Annuler();
        Timer1_.stop();
        close();
    });
    // Appliquer leaves the dialog open and its timer running.
    connect(appliquer, &QPushButton::clicked, this, [this] { pave_.Appliquer(); });

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    boutons->addWidget(appliquer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(cadre);
    tout->addWidget(Label5_);
    tout->addLayout(boutons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    tout->setSizeConstraint(QLayout::SetFixedSize);
    Ajuster_Au_Titre(this, Label5_);

    Timer1_.setObjectName(QStringLiteral("Timer1"));
    Timer1_.setInterval(editors::Periode_Minuteries_ms);
    connect(&Timer1_, &QTimer::timeout, this, &frmPositions::Tick);
    Timer1_.start();
    Aff_Pave();
}

// The keypad is opened before the dialog exists, because the constructor's last step reads its
// label, cursor and buttons. With WA_DeleteOnClose the returned pointer is no longer valid once
// the dialog closes.
frmPositions* frmPositions::Ouvrir(QWidget* parent, editors::Pave_Positions& pave,
                                   const grid::Grille& grille, int ligne, bool barre_ouverte) {
    pave.Ouvrir(grille, ligne, barre_ouverte);
    auto* f = new frmPositions(pave, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Sizing before centring lets centrerSurEcran use the laid-out size.
    f->adjustSize();
    centrerSurEcran(f);
    f->show();
    TDevant(f);
    return f;
}

void frmPositions::Aff_Pave() {
    Label5_->setText(QString::fromStdString(pave_.Label5()));
    {
        const QSignalBlocker bloque(Slider1_);
        Slider1_->setValue(pave_.Curseur());
    }
    // Only measure buttons are relabelled here; beat and subdivision buttons keep the numbers the
    // constructor gave them. An inactive measure button is blanked and disabled.
    for (int i = 0; i < editors::Boutons_Mesures; ++i) {
        QPushButton* b = Command1_[static_cast<std::size_t>(i)];
        const bool actif = pave_.Bouton_Actif(i);
        b->setText(actif ? QString::number(pave_.Numero_Bouton(i)) : QString());
        b->setEnabled(actif);
    }
}

void frmPositions::Tick() {
    // Redraws only on ticks where the keypad reports a change, not on each tick.
    if (pave_.Tick_Dialogue()) Aff_Pave();
}

void frmPositions::Suivre_Pression(int colonne) {
    pave_.Pression_Grille(colonne);
}

void frmPositions::Suivre_Relachement(const grid::Grille& grille, int premiere_ligne) {
    pave_.Relachement_Grille(grille, premiere_ligne);
}

void frmPositions::Fermer_Par_Commande() {
    // The keypad hears of the command before close(), so the Ouvert check in closeEvent sees the
    // state this command left.
    pave_.Fermer_Par_Commande();
    Timer1_.stop();
    close();
}

void frmPositions::closeEvent(QCloseEvent* event) {
    // The close box is "Annuler"; after "OK" the flags are already set.
    if (pave_.Ouvert()) pave_.Annuler();
    Timer1_.stop();
    QDialog::closeEvent(event);
}

// The timer is only set up here; it does not run until Demarrer.
Minuterie_Positions::Minuterie_Positions(editors::Pave_Positions& pave, session::Session& session,
                                         std::function<Cellule()> cellule, QObject* parent)
    : QObject(parent), pave_(pave), session_(session), cellule_(std::move(cellule)) {
    timer_.setInterval(editors::Periode_Minuteries_ms);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void Minuterie_Positions::Demarrer() {
    timer_.start();
}

editors::Tick_Ecriture Minuterie_Positions::Tick() {
    // The cell is read once per tick, so the write and the checks use one line and column.
    const Cellule c = cellule_();
    editors::Tick_Ecriture t;
    session::Changement changement;
    // Most ticks find nothing to write: those need no record.
    if (pave_.Ecriture_Demandee())
        changement = session_.Appliquer([&](grid::Grille& grille, grid::Suite_Entree&) {
            t = pave_.Tick_Ecriture_Grille(grille, c.Ligne, c.Colonne, c.Ligne_Pressee);
            return session::Retour_Commande{};
        });
    else
        t = pave_.Tick_Ecriture_Grille(session_.Document(), c.Ligne, c.Colonne, c.Ligne_Pressee);
    // The timer stops before any signal is sent, so a slot that checks Active() already sees it
    // off. A tick with no write request reads session_.Document() without recording, and
    // changement stays default-built.
    if (t.Arreter_Minuterie) timer_.stop();
    if (t.Ecrit) emit positionEcrite(changement);
    if (t.Fermer_Dialogue) emit dialogueAFermer();
    if (t.message) emit positionRefusee(QString::fromStdString(t.message->texte));
    if (t.Rouvrir_Barre) emit barreARouvrir();
    return t;
}

} // namespace quarnel::ui
