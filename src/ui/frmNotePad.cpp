#include "ui/frmNotePad.h"

#include "analysis/communes.h"
#include "grid/input.h"
#include "io/grid_file.h"
#include "io/reglages_dialogue.h"
#include "ui/Avertissement2.h"
#include "ui/Bandeau_Communes.h"
#include "ui/Fenetre_Instrument.h"
#include "ui/Groupe_Accords.h"
#include "ui/Groupe_Accords_Degres.h"
#include "ui/Groupe_Degre.h"
#include "ui/Groupe_Emprunts.h"
#include "ui/Groupe_Gammes.h"
#include "ui/Groupe_Notes_Accord.h"
#include "ui/Groupe_Notes_Exterieures.h"
#include "ui/Groupe_Positions.h"
#include "ui/Groupe_Tonalites.h"
#include "ui/Notation_Latine.h"
#include "ui/aides_debutant.h"
#include "ui/frmEcoute.h"
#include "ui/frmSplash.h"
#include "ui/help_links.h"
#include "ui/largeurs.h"
#include "ui/metre_dialog.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"
#include "ui/recuperation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

namespace quarnel::ui {

namespace {

const QColor Fond_Fenetre(0xFF, 0xFF, 0xC0);

} // namespace

frmNotePad::frmNotePad(std::unique_ptr<io::Magasin_Reglages> reglages,
                       std::string Fichier_Demarrage, QWidget* parent)
    : QMainWindow(parent), reglages_(std::move(reglages)),
      Fichier_Demarrage_(std::move(Fichier_Demarrage)) {
    QElapsedTimer chrono;
    chrono.start();
    setObjectName(QStringLiteral("frmNotePad"));
    recuperation_ = new Recuperation(
        this, document_, [this](grid::Grille g) { Afficher_Grille_Recuperee(std::move(g)); },
        [this](const QString& texte) {
            if (Text3_) Text3_->setText(texte);
        });

    // 1. Place, modified flag, caption.
    document_.Marquer_Enregistre();
    document_.Caption = std::string(grid::Titre_Sans_Titre);
    // 2. The theory tables are constant tables: nothing to fill at run time.
    // 3. Settings.
    // A drive root means nothing on this platform: the user's home folder stands in for it.
    reglages_demarrage_ = io::Lire_Reglages_Demarrage(
        *reglages_, QDir::toNativeSeparators(QDir::homePath()).toStdString());
    liens_ = Lire_Liens_Web(*reglages_);
    Installer_Ouverture_Pages();
    Entree_Ligne_Suivante_ = io::Lire_Entree_Ligne_Suivante(*reglages_);
    if (reglages_demarrage_.Type_Notation) notation_latine_ = new Notation_Latine(this);

    // 4 to 6. Controls, rows, widths, lists and headings.
    construireFenetre();
    construireMenus();
    lierGroupes();
    Installer_Indication_Cellules(Text3_, grilles_lignes_);
    Champ_Sans_Historique(Text2_);
    construireAnalyse();
    Installer_Edition();
    lierFenetres();
    // Every view of the grid follows its changes from here.
    connect(this, &frmNotePad::Grille_Changee, this, &frmNotePad::Suivre_Changement);
    // The recovery copy follows the same changes; the listening settings, which change outside
    // the session, call it themselves.
    connect(this, &frmNotePad::Grille_Changee, recuperation_, &Recuperation::Grille_Modifiee);

    // 7 and 8. The first position and a new grid; then the start-up timer.
    InitNouveau("4/4");
    Aff_Legende();

    QScreen* ecran = QGuiApplication::primaryScreen();
    Placer_Sur_Ecran(ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1600, 1000));

    Timer_Demarrage_.setObjectName(QStringLiteral("Timer1"));
    Timer_Demarrage_.setSingleShot(true);
    Timer_Demarrage_.setInterval(500);
    connect(&Timer_Demarrage_, &QTimer::timeout, this, &frmNotePad::Fin_Timer_Demarrage);
    Timer_Demarrage_.start();

    if (qEnvironmentVariableIsSet("QUARNEL_TRACE_DEMARRAGE"))
        std::fprintf(stderr, "frmNotePad: fenetre et grille de %d lignes en %.1f ms\n",
                     document_.Nombre_Lignes, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
}

frmNotePad::~frmNotePad() {
    // The child widgets go after this body, and their scroll bars still signal while they go:
    // nothing may reach the connections that use this window's members by then.
    for (QTableWidget* g : grilles_lignes_)
        g->verticalScrollBar()->disconnect();
    if (VScroll1_ != nullptr) VScroll1_->disconnect();
    if (Grid1_ != nullptr) Grid1_->verticalScrollBar()->disconnect();
    // The bar stops its player as it goes: it must go before the players, which are members.
    delete barre_ecoute_;
}

Notation_Latine* frmNotePad::Fenetre_Notation_Latine() const {
    return notation_latine_;
}

// ---------------------------------------------------------------------------------------------
// Building the window

void frmNotePad::construireFenetre() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("Fond"));
    central_->setAutoFillBackground(true);
    QPalette pal = central_->palette();
    pal.setColor(QPalette::Window, Fond_Fenetre);
    central_->setPalette(pal);
    setCentralWidget(central_);

    auto* colonne = new QVBoxLayout(central_);
    colonne->setContentsMargins(4, 2, 4, 4);
    colonne->setSpacing(3);

    // Tool bar.
    barre_ = new QWidget(central_);
    barre_->setObjectName(QStringLiteral("Barre_Outils"));
    barre_->setFixedHeight(32);
    colonne->addWidget(barre_);

    // Input row: the input field, the time signature, the spelling, the notes of the chord last
    // clicked and the run's progress (beside the field: the tool bar has no room left in a narrow
    // window).
    auto* saisie = new QHBoxLayout;
    saisie->setSpacing(6);
    Text2_ = new QLineEdit(central_);
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text2_->setToolTip(QStringLiteral("Champ de saisie"));
    Text2_->setFixedWidth(260);
    Label30_ = new QLabel(central_);
    Label30_->setObjectName(QStringLiteral("Label30"));
    Label30_->setAlignment(Qt::AlignCenter);
    Label30_->setFixedSize(52, 22);
    Label30_->setStyleSheet(
        QStringLiteral("QLabel { color: #FFFF00; background: #004000; font-weight: bold; }"));
    Label20_ = new QLabel(QStringLiteral("#"), central_);
    Label20_->setObjectName(QStringLiteral("Label20"));
    Label20_->setAlignment(Qt::AlignCenter);
    Label20_->setFixedSize(22, 22);
    Label20_->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFFF; border: 1px solid #808080;"
                       " font-weight: bold; }"));
    Grid15_ = new QTableWidget(1, 4, central_);
    Grid15_->setObjectName(QStringLiteral("Grid15"));
    Grid15_->horizontalHeader()->hide();
    Grid15_->verticalHeader()->hide();
    Grid15_->verticalHeader()->setDefaultSectionSize(20);
    Grid15_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid15_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid15_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid15_->setSelectionMode(QAbstractItemView::NoSelection);
    Grid15_->setFocusPolicy(Qt::NoFocus);
    const int note = Largeur_Cellule(Grid15_, Largeur_Texte(Grid15_->fontMetrics(), Noms_Notes()));
    for (int c = 0; c < 4; ++c)
        Grid15_->setColumnWidth(c, note);
    Grid15_->setFixedSize(4 * note + 2 * Grid15_->frameWidth(), 20 + 2 * Grid15_->frameWidth());
    ProgressBar1_ = new QProgressBar(central_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setFixedSize(120, 16);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->hide();
    saisie->addWidget(Text2_);
    saisie->addWidget(Label30_);
    saisie->addWidget(Label20_);
    saisie->addSpacing(12);
    saisie->addWidget(Grid15_);
    saisie->addWidget(ProgressBar1_);
    saisie->addStretch(1);
    colonne->addLayout(saisie);

    // The common-note strip, between the input row and the grids. Its proposals are shown whole,
    // so that a narrow window scrolls it sideways, with a bar under it only then. The bar's room
    // is kept whether it shows or not: the grids below must not move under the pointer when a
    // click fills the strip with long scale names.
    auto* zone_bandeau = new QScrollArea(central_);
    zone_bandeau->setObjectName(QStringLiteral("Zone_Bandeau"));
    zone_bandeau->setFrameShape(QFrame::NoFrame);
    zone_bandeau->setWidgetResizable(true);
    zone_bandeau->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zone_bandeau->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone_bandeau->viewport()->setAutoFillBackground(false);
    Picture5_ = new Bandeau_Communes;
    zone_bandeau->setWidget(Picture5_);
    Picture5_->setFixedHeight(Picture5_->sizeHint().height());
    zone_bandeau->setFixedHeight(Picture5_->height() + Groupe_Colonnes::Hauteur_Pied());
    colonne->addWidget(zone_bandeau);

    // The column groups, left to right. A narrow window scrolls them sideways together rather
    // than squeezing them; the shared vertical scroll bar stands outside, at the right, so that it
    // stays in view whatever the sideways scroll.
    auto* grilles = new QHBoxLayout;
    grilles->setSpacing(2);
    colonne->addLayout(grilles, 1);
    Zone_Grilles_ = new QScrollArea(central_);
    Zone_Grilles_->setObjectName(QStringLiteral("Zone_Grilles"));
    Zone_Grilles_->setFrameShape(QFrame::NoFrame);
    Zone_Grilles_->setWidgetResizable(true);
    Zone_Grilles_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Zone_Grilles_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone_grilles_ = new QWidget;
    zone_grilles_->setAutoFillBackground(false);
    Zone_Grilles_->setWidget(zone_grilles_);
    Zone_Grilles_->viewport()->setAutoFillBackground(false);
    grilles->addWidget(Zone_Grilles_, 1);
    auto* rangee = new QHBoxLayout(zone_grilles_);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(2);

    positions_ = new Groupe_Positions(zone_grilles_);
    tonalites_ = new Groupe_Tonalites(zone_grilles_);
    accords_ = new Groupe_Accords(zone_grilles_);
    degre_ = new Groupe_Degre(zone_grilles_);
    notes_accord_ = new Groupe_Notes_Accord(zone_grilles_);
    emprunts_ = new Groupe_Emprunts(zone_grilles_);
    exterieures_ = new Groupe_Notes_Exterieures(zone_grilles_);
    gammes_ = new Groupe_Gammes(zone_grilles_);
    accords_degres_ = new Groupe_Accords_Degres(zone_grilles_);
    for (Groupe_Colonnes* g : std::initializer_list<Groupe_Colonnes*>{
             positions_, tonalites_, accords_, degre_, notes_accord_, emprunts_, exterieures_,
             gammes_, accords_degres_}) {
        rangee->addWidget(g);
        grilles_lignes_.insert(grilles_lignes_.end(), g->Grilles().begin(), g->Grilles().end());
    }
    vue_notes_ = {notes_accord_, emprunts_, exterieures_};
    vue_gammes_ = {gammes_};
    vue_accords_ = {accords_degres_};

    Grid1_ = positions_->Grid1();
    HScroll1_ = positions_->HScroll1();
    Grid8_ = tonalites_->Grid8();
    Grid2_ = tonalites_->Grid2();
    Grid3_ = accords_->Grid3();
    Grid7_ = degre_->Grid7();
    Grid4_ = notes_accord_->Grid4();
    Grid5_ = notes_accord_->Grid5();
    Grid6_ = emprunts_->Grid6();
    Grid9_ = exterieures_->Grid9();
    Grid18_ = gammes_->Grid18();
    Grid14_ = accords_degres_->Grid14();
    Grid16_ = accords_degres_->Grid16();

    rangee->addStretch(1);

    // The shared vertical scroll right of the groups, beside their grids from top to bottom
    // (below them come the groups' footer and, when the groups scroll sideways, the sideways bar).
    auto* colonneDefilement = new QWidget(central_);
    auto* lv = new QVBoxLayout(colonneDefilement);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    auto* haut = new QSpacerItem(0, Hauteur_Legende, QSizePolicy::Minimum, QSizePolicy::Fixed);
    lv->addItem(haut);
    VScroll1_ = new QScrollBar(Qt::Vertical, colonneDefilement);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    lv->addWidget(VScroll1_, 1);
    auto* bas = new QSpacerItem(0, Groupe_Colonnes::Hauteur_Pied(), QSizePolicy::Minimum,
                                QSizePolicy::Fixed);
    lv->addItem(bas);
    grilles->addWidget(colonneDefilement);
    // A window wider than the groups keeps the bar beside the last one; the room left is here.
    grilles->addStretch(0);
    Grid1_->installEventFilter(new Filtre_Evenements(
        colonneDefilement, [this, colonneDefilement, haut, bas, lv](QObject*, QEvent* e) {
            if (e->type() != QEvent::Move && e->type() != QEvent::Resize) return false;
            // The column and the scroll area share their top edge.
            const int y = Grid1_->mapTo(zone_grilles_, QPoint(0, 0)).y();
            const int dessous = colonneDefilement->height() - y - Grid1_->height();
            haut->changeSize(0, y, QSizePolicy::Minimum, QSizePolicy::Fixed);
            bas->changeSize(0, std::max(0, dessous), QSizePolicy::Minimum, QSizePolicy::Fixed);
            lv->invalidate();
            return false;
        }));
    lierDefilementVertical();

    construireBarreOutils(barre_, central_);
    construireBoutonsFenetres(barre_);
}

void frmNotePad::construireBarreOutils(QWidget* barre, QWidget* conteneur) {
    auto* l = new QHBoxLayout(barre);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(4);
    auto bouton = [barre](const QString& texte, const char* nom, const QString& bulle,
                          const QString& fond) {
        auto* b = new QPushButton(texte, barre);
        b->setObjectName(QLatin1String(nom));
        b->setToolTip(bulle);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(26);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060;"
                                        " padding: 2px 10px; }"
                                        "QPushButton:checked { border: 2px solid #000000; }")
                             .arg(fond));
        return b;
    };
    Command17_ =
        bouton(QStringLiteral("Gammes"), "Command17",
               QStringLiteral("Affichage du détail des Gammes"), QStringLiteral("#B5D9D2"));
    Command12_ = bouton(QStringLiteral("Notes"), "Command12",
                        QStringLiteral("Affichage des notes des accords et des altérations"),
                        QStringLiteral("#66A27C"));
    Command18_ =
        bouton(QStringLiteral("Accords"), "Command18",
               QStringLiteral("Affichage du détail des Accords"), QStringLiteral("#DBE8BB"));
    for (QPushButton* b : {Command17_, Command12_, Command18_}) {
        b->setCheckable(true);
        l->addWidget(b);
    }
    l->addSpacing(12);
    // Hearing and exporting the grid.
    Command_Ecoute_ = bouton(QStringLiteral("Écoute"), "Command_Ecoute",
                             QStringLiteral("Barre d'écoute"), QStringLiteral("#E8E8E8"));
    Command22_ = bouton(QStringLiteral("Tramel"), "Command22",
                        QStringLiteral("Générer un tramel MIDI"), QStringLiteral("#E8E8E8"));
    l->addWidget(Command_Ecoute_);
    l->addWidget(Command22_);
    // Size and cycle of the degree chords, shown with their panel: after the buttons every view
    // shows, so that a change of view moves none of them.
    Combo2_ = new QComboBox(barre);
    Combo2_->setObjectName(QStringLiteral("Combo2"));
    Combo2_->setToolTip(QStringLiteral("Types d'accords"));
    Combo2_->addItems({QStringLiteral("3 notes"), QStringLiteral("3 notes+7e"),
                       QStringLiteral("3 notes+9e"), QStringLiteral("3 notes+11e")});
    Combo2_->setCurrentIndex(0);
    Combo3_ = new QComboBox(barre);
    Combo3_->setObjectName(QStringLiteral("Combo3"));
    Combo3_->setToolTip(QStringLiteral("Mouvements harmoniques"));
    Combo3_->addItems({QStringLiteral("Cycle des Secondes"), QStringLiteral("Cycle des Tierces"),
                       QStringLiteral("Cycle des Quartes"), QStringLiteral("Cycle des Quintes")});
    Combo3_->setCurrentIndex(0);
    l->addSpacing(12);
    l->addWidget(Combo2_);
    l->addWidget(Combo3_);
    vue_accords_.push_back(Combo2_);
    vue_accords_.push_back(Combo3_);
    // The suspension switch of the degree chords, shown in the "Accords" view when offered.
    Command8_ = new QPushButton(QStringLiteral("Sus"), barre);
    Command8_->setObjectName(QStringLiteral("Command8"));
    Command8_->setToolTip(QStringLiteral("Activer/Désactiver la suspension des tierces."));
    Command8_->setFocusPolicy(Qt::NoFocus);
    Command8_->setFixedHeight(26);
    Command8_->hide();
    l->addWidget(Command8_);
    // Transposition interval of the key column, kept with the tool bar until transposition
    // offers it. It comes and goes with clicks on the key column: last, so that no other button
    // ever moves under the pointer.
    Combo1_ = new QComboBox(barre);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    for (const char* t : {"+11", "+10", "+9", "+8", "+7 - Dominante", "+6", "+5 - Sous Dominante",
                          "+4", "+3", "+2", "+1", "+0 - -Tonique"})
        Combo1_->addItem(QString::fromUtf8(t));
    for (int i = 1; i <= 11; ++i)
        Combo1_->addItem(QStringLiteral("-%1").arg(i));
    Combo1_->setCurrentIndex(0);
    Combo1_->setToolTip(QStringLiteral("Transposition des Tonalités sélectionnées."));
    Combo1_->hide();
    // The transposition cannot be undone: only an item chosen in the opened list may run it.
    // A wheel notch, an arrow or a typed letter would otherwise choose an item at once.
    Combo1_->installEventFilter(new Filtre_Evenements(Combo1_, [](QObject*, QEvent* e) {
        if (e->type() == QEvent::Wheel) return true;
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_F4:
        case Qt::Key_Space:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Alt with an arrow opens the list.
            return !k->modifiers().testFlag(Qt::AltModifier);
        default:
            return true;
        }
    }));
    l->addWidget(Combo1_);
    // Selects every line of the key column for the transposition, or the first alone.
    Command19_ = new QPushButton(QStringLiteral("Sél."), barre);
    Command19_->setObjectName(QStringLiteral("Command19"));
    Command19_->setToolTip(QStringLiteral("Séletionner/Désélectionner les Tonlités"));
    Command19_->setFocusPolicy(Qt::NoFocus);
    Command19_->setFixedHeight(26);
    Command19_->hide();
    l->addWidget(Command19_);

    l->addStretch(1);

    // The run's button is never shown: every change of a key or chord starts the run itself.
    Command1_ = new QPushButton(QStringLiteral("Exécuter"), barre);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setToolTip(QStringLiteral("Calcul des informations."));
    Command1_->hide();

    // The tutorials button stands at the right end, outside the layout: it is hidden when the
    // window is too narrow for it to stand clear of the other buttons.
    Command29_ = new QPushButton(QStringLiteral("Tutoriels"), conteneur);
    Command29_->setObjectName(QStringLiteral("Command29"));
    Command29_->setToolTip(QStringLiteral("Tutoriels"));
    Command29_->setFocusPolicy(Qt::NoFocus);
    Command29_->setFixedHeight(26);
    Command29_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #F8D67C; border: 1px solid #606060; padding: 2px 10px; }"));
    Command29_->adjustSize();
}

void frmNotePad::construireMenus() {
    QMenuBar* barre = menuBar();

    QMenu* fichier = barre->addMenu(QStringLiteral("Fichier"));
    fichier->setObjectName(QStringLiteral("M_Fichier"));
    QAction* nouveau = fichier->addAction(QStringLiteral("Nouvelle Grille de Composition"));
    nouveau->setObjectName(QStringLiteral("M_Nouveau"));
    nouveau->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(nouveau, &QAction::triggered, this, &frmNotePad::Commande_Nouvelle_Grille);
    construireMenuFichier(fichier);
    fichier->addSeparator();
    QAction* devant = fichier->addAction(QStringLiteral("Placez-moi devant"));
    devant->setObjectName(QStringLiteral("M_Devant"));
    connect(devant, &QAction::triggered, this, [this] { TDevant(this); });
    QAction* derriere = fichier->addAction(QStringLiteral("Placez-moi derière"));
    derriere->setObjectName(QStringLiteral("M_Derriere"));
    connect(derriere, &QAction::triggered, this, [this] { TPas_Devant(this); });
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setObjectName(QStringLiteral("M_Quitter"));
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, &QWidget::close);

    QMenu* edition = barre->addMenu(QStringLiteral("Edition"));
    edition->setObjectName(QStringLiteral("M_Edition"));
    construireMenuEdition(edition);

    QMenu* entrees = barre->addMenu(QStringLiteral("Entrées"));
    entrees->setObjectName(QStringLiteral("M_Entrees"));
    construireMenuEntrees(entrees);
    QAction* coherence = entrees->addAction(QStringLiteral("Cohérence des mesures"));
    coherence->setObjectName(QStringLiteral("M_Coherence"));
    connect(coherence, &QAction::triggered, this, &frmNotePad::Coherence_Mesures);

    QMenu* outils = barre->addMenu(QStringLiteral("Outils"));
    outils->setObjectName(QStringLiteral("M_Outils"));
    construireMenuOutils(outils);
    QAction* armure = outils->addAction(QStringLiteral("Armure conseillée"));
    armure->setObjectName(QStringLiteral("M_Armure"));
    connect(armure, &QAction::triggered, this, [this] {
        const Garde_Dialogue garde(this);
        Commande_Armure_Conseillee();
    });
    construireEcoute(outils, fichier, barre_);
    construireInstrument(outils);

    QMenu* aide = barre->addMenu(QStringLiteral("?"));
    aide->setObjectName(QStringLiteral("M_Aide_Menu"));
    QAction* apropos = aide->addAction(QStringLiteral("A Propos de ..."));
    apropos->setObjectName(QStringLiteral("M_APropos"));
    connect(apropos, &QAction::triggered, this, [this] {
        const Garde_Dialogue garde(this);
        A_Propos();
    });
    QAction* manuel = aide->addAction(QStringLiteral("Aide"));
    manuel->setObjectName(QStringLiteral("M_Aide"));
    connect(manuel, &QAction::triggered, this, [this] { ouvrirPageWeb(this, liens_.Aide); });
    QAction* don = aide->addAction(QStringLiteral("Faites un Don"));
    don->setObjectName(QStringLiteral("M_Don"));
    connect(don, &QAction::triggered, this, [this] { ouvrirPageWeb(this, liens_.Don); });
    QAction* site = aide->addAction(QStringLiteral("Site Web"));
    site->setObjectName(QStringLiteral("M_Site"));
    connect(site, &QAction::triggered, this, [this] { ouvrirPageWeb(this, liens_.Site); });
}

void frmNotePad::lierDefilementVertical() {
    // Every grid has the same rows and height: they share one scroll position, driven by the
    // visible bar at the right or by the wheel over any of them.
    QScrollBar* maitre = Grid1_->verticalScrollBar();
    connect(maitre, &QScrollBar::rangeChanged, VScroll1_, [this](int min, int max) {
        VScroll1_->setRange(min, max);
        VScroll1_->setPageStep(Grid1_->verticalScrollBar()->pageStep());
    });
    connect(VScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        for (QTableWidget* g : grilles_lignes_)
            g->verticalScrollBar()->setValue(v);
        // The block bars follow the rows once every grid has moved.
        Placer_Barres_Bloc();
    });
    for (QTableWidget* g : grilles_lignes_)
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, VScroll1_,
                &QScrollBar::setValue);
}

void frmNotePad::lierGroupes() {
    // Every press and release on a grid cell, and every cell's right-click menu.
    for (Groupe_Colonnes* g : std::initializer_list<Groupe_Colonnes*>{
             positions_, tonalites_, accords_, degre_, notes_accord_, emprunts_, exterieures_,
             gammes_, accords_degres_})
        connect(g, &Groupe_Colonnes::pression, this, &frmNotePad::Pression_Grille);
    for (Grille_Lignes* g : grilles_lignes_)
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { Menu_Cellule(g, p); });
    connect(emprunts_, &Groupe_Emprunts::entete, this, &frmNotePad::Entete_Emprunts);

    // The input field: Enter, and the menu's shortcuts while it has no text to work on.
    connect(Text2_, &QLineEdit::returnPressed, this, [this] {
        const int colonne = Grille_Active_;
        const bool ecrit = Text2_Entree();
        Apres_Saisie_Communes();
        // A progression typed line after line, without the mouse: the same column, one down.
        if (ecrit && Entree_Ligne_Suivante_) {
            const int ligne = document_.Ligne_Courante();
            colonne_clic_ =
                Evenement_Grille{colonne == grid::Grille_Tonalites ? grid::Code_Colonne::Tonalites
                                 : colonne == grid::Grille_Accords ? grid::Code_Colonne::Accords
                                                                   : grid::Code_Colonne::Gammes,
                                 ligne, 0};
            Aller_Ligne(ligne + 1);
        }
    });
    Text2_->installEventFilter(new Filtre_Evenements(this, [this](QObject*, QEvent* e) {
        // The arrows move the line rather than the caret, as they do over the grids.
        if (e->type() == QEvent::KeyPress) return Deplacer_Ligne(static_cast<QKeyEvent*>(e));
        if (e->type() != QEvent::ShortcutOverride ||
            !Raccourci_Pour_Menu(Text2_, static_cast<QKeyEvent*>(e)))
            return false;
        e->ignore();
        return true;
    }));
    // A grid's own keyboard moves would move its current cell without the click's work.
    for (Grille_Lignes* g : grilles_lignes_)
        g->installEventFilter(new Filtre_Evenements(g, [this](QObject*, QEvent* e) {
            return e->type() == QEvent::KeyPress && Deplacer_Ligne(static_cast<QKeyEvent*>(e));
        }));

    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int valeur) {
        HScroll1_Change(valeur);
        Maj_Menu_Edition();
    });
    connect(Grid2_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &frmNotePad::Placer_Barres_Bloc);

    connect(Picture5_, &Bandeau_Communes::propositionCliquee, this,
            &frmNotePad::Proposition_Cliquee);
    connect(Picture5_, &Bandeau_Communes::propositionEntree, this, &frmNotePad::Proposition_Entree);

    // The tool bar.
    connect(Command17_, &QPushButton::clicked, this, [this] { Afficher_Vue(1); });
    connect(Command12_, &QPushButton::clicked, this, [this] { Afficher_Vue(2); });
    connect(Command18_, &QPushButton::clicked, this, [this] { Afficher_Vue(3); });
    connect(Combo1_, &QComboBox::activated, this, &frmNotePad::Combo1_Choix);
    connect(Command19_, &QPushButton::clicked, this, &frmNotePad::Command19_Clic);
    connect(Combo2_, &QComboBox::currentIndexChanged, this, [this] { Changer_Accords_Degres(); });
    connect(Combo3_, &QComboBox::currentIndexChanged, this, [this] { Changer_Accords_Degres(); });
    connect(Command8_, &QPushButton::clicked, this, &frmNotePad::Command8_Clic);
    connect(Command1_, &QPushButton::clicked, this, [this] {
        Executer();
        // The run clears the displays of the lines it recomputes.
        Aff_Bandeau();
    });
    connect(Command29_, &QPushButton::clicked, this, [this] { ouvrirPageWeb(this, liens_.Aide); });
}

void frmNotePad::fixerNombreLignesVues(int n) {
    for (QTableWidget* g : grilles_lignes_)
        if (g->rowCount() != n) g->setRowCount(n);
}

// ---------------------------------------------------------------------------------------------
// Display

int frmNotePad::Colonne_Table(int colonne_vue) const {
    return HScroll1_->value() + colonne_vue - 1;
}

void frmNotePad::Aff_Cellule_Position(int ligne, int colonne_vue) {
    if (!document_.Ligne_Valide(ligne)) return;
    const std::string& texte = colonne_vue == 0
                                   ? document_.Lignes[static_cast<std::size_t>(ligne)].Numero
                                   : document_.Position(ligne, Colonne_Table(colonne_vue));
    positions_->Peindre_Cellule(ligne, colonne_vue, qs(texte),
                                ligne == ligne_surlignee_ && colonne_vue == colonne_surlignee_);
}

void frmNotePad::Aff_Positions() {
    const int n = document_.Nombre_Lignes;
    for (int l = 0; l < n; ++l)
        for (int c = 0; c <= Groupe_Positions::Colonnes_Vues; ++c)
            Aff_Cellule_Position(l, c);
}

void frmNotePad::Aff_Grille() {
    Redessin_Suspendu suspendu(central_);
    const int n = document_.Nombre_Lignes;
    for (QTableWidget* g : grilles_lignes_)
        g->clearContents();
    fixerNombreLignesVues(n);
    Aff_Positions();
    for (int l = 0; l < n; ++l) {
        const grid::Ligne_Grille& ligne = document_.Lignes[static_cast<std::size_t>(l)];
        Ecrire_Texte(Grid2_, l, 0, qs(ligne.Tonalite));
        Ecrire_Texte(Grid3_, l, 0, qs(ligne.Accord));
        Ecrire_Texte(Grid18_, l, 0, qs(ligne.Gamme));
    }
    Label30_->setText(qs(document_.Metrique_Courante));
    Label20_->setText(qs(document_.Clef));
    Aff_Analyse_Grille();
    // The strip described the grid as it was: commands that go on show it again.
    analysis::RAZ_Communes(document_.Analyse.Communes);
    Aff_Bandeau();
}

void frmNotePad::Aff_Legende() {
    setWindowTitle(qs(document_.Caption));
}

void frmNotePad::Surligner(int ligne, int colonne_vue) {
    const int ancienneLigne = ligne_surlignee_;
    const int ancienneColonne = colonne_surlignee_;
    ligne_surlignee_ = ligne;
    colonne_surlignee_ = colonne_vue;
    if (ancienneLigne >= 0) Aff_Cellule_Position(ancienneLigne, ancienneColonne);
    Aff_Cellule_Position(ligne, colonne_vue);
}

void frmNotePad::Afficher_Vue(int vue) {
    if (vue < 1 || vue > 3) vue = 1;
    Redessin_Suspendu suspendu(central_);
    Vue_Courante_ = vue;
    for (QWidget* w : vue_notes_)
        w->setVisible(vue == 2);
    for (QWidget* w : vue_gammes_)
        w->setVisible(vue == 1);
    for (QWidget* w : vue_accords_)
        w->setVisible(vue == 3);
    Command17_->setChecked(vue == 1);
    Command12_->setChecked(vue == 2);
    Command18_->setChecked(vue == 3);
    // The scroll area no wider than the groups of the view.
    Zone_Grilles_->setMaximumWidth(zone_grilles_->sizeHint().width() +
                                   2 * Zone_Grilles_->frameWidth());
    Appliquer_Vue_Analyse(vue);
    Placer_Tutoriels();
}

void frmNotePad::Placer_Tutoriels() {
    if (Command29_ == nullptr || barre_ == nullptr) return;
    const QRect zone = barre_->geometry();
    const int x = zone.right() - Command29_->width();
    Command29_->move(x, zone.top() + (zone.height() - Command29_->height()) / 2);
    // Clear of the other controls at their natural width, with a small gap.
    const int droite = zone.left() + barre_->layout()->sizeHint().width();
    Command29_->setVisible(x > droite + 8);
    Command29_->raise();
}

// ---------------------------------------------------------------------------------------------
// New grid, save prompt, closing

void frmNotePad::InitNouveau(const std::string& metrique) {
    QElapsedTimer chrono;
    chrono.start();
    {
        Redessin_Suspendu suspendu(central_);
        Grille_Active_ = 1;
        ligne_surlignee_ = -1;
        colonne_surlignee_ = -1;
        {
            const QSignalBlocker bloque(HScroll1_);
            HScroll1_->setValue(1);
        }
        Montrer_Changement(session_.Appliquer([&](grid::Grille& g, grid::Suite_Entree&) {
            g.Nouvelle_Grille(metrique);
            session::Retour_Commande r;
            r.Rangees_Deplacees = true; // nothing of the former grid stays
            return r;
        }));
        Text2_->clear();
        // Nothing of the former grid may stay on show: its chord's notes, its Latin line, its
        // selections.
        Aff_Notes_Accord({});
        if (notation_latine_) notation_latine_->hide();
        Effacer_Selections(nullptr);
        Grid1_->setCurrentCell(0, 1);
        colonne_clic_ = Evenement_Grille{grid::Code_Colonne::Positions, 0, 1};
        Surligner(0, 1);
        for (QTableWidget* g : grilles_lignes_)
            g->scrollToTop();
        Afficher_Vue(1);
    }
    Aff_Legende();
    recuperation_->Retirer_Copie();
    if (qEnvironmentVariableIsSet("QUARNEL_TRACE_DEMARRAGE"))
        std::fprintf(stderr, "InitNouveau: %.1f ms\n",
                     static_cast<double>(chrono.nsecsElapsed()) / 1e6);
}

grid::Reponse_VerifDirty frmNotePad::VerifDirty() {
    const std::optional<grid::Question_Sauvegarde> question = document_.VerifDirty_Question();
    if (!question) return grid::Reponse_VerifDirty::Non_Modifie;

    QMessageBox boite(QMessageBox::Warning, qs(question->titre),
                      texteAffichable(qs(question->texte)),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    boite.setObjectName(QStringLiteral("VerifDirty"));
    boite.setDefaultButton(QMessageBox::Yes);
    boite.setEscapeButton(QMessageBox::Cancel);
    const int bouton = boite.exec();
    grid::Reponse_Question reponse = grid::Reponse_Question::Annuler;
    if (bouton == QMessageBox::Yes) reponse = grid::Reponse_Question::Oui;
    if (bouton == QMessageBox::No) reponse = grid::Reponse_Question::Non;

    std::string nom;
    if (reponse == grid::Reponse_Question::Oui && document_.Sans_Titre()) nom = GetFileName3();
    const grid::Suite_VerifDirty suite = document_.VerifDirty_Suite(reponse, nom);
    if (suite.Ecrire && !Ecrire_Grille(suite.Chemin)) return grid::Reponse_VerifDirty::Annuler;
    return suite.Reponse;
}

std::string frmNotePad::GetFileName3() {
    QFileDialog dialogue(this, QStringLiteral("Enregistrer une Grille de Composition"),
                         dossier_enregistrement_, QStringLiteral("Quarnel (*.zic2)"));
    dialogue.setObjectName(QStringLiteral("GetFileName3"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("zic2"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    dossier_enregistrement_ = QFileInfo(chemin).absolutePath();
    io::Ecrire_Reglage(*reglages_, "Répertoire", "Repert_SaveAs",
                       QDir::toNativeSeparators(dossier_enregistrement_).toStdString());
    return chemin.toStdString();
}

bool frmNotePad::Ecrire_Grille(const std::string& chemin) {
    // The writer replaces the file only once the new one is whole, so the former file is not
    // deleted first. A failure keeps the grid open and says why: losing the work silently on
    // closing would be worse than the message.
    const io::Ecriture_Grille ecriture = recuperation_->Enregistrer(chemin);
    if (!ecriture.ok) {
        if (!ecriture.erreur.empty()) Afficher_Message(grid::Message_Desole(ecriture.erreur));
        return false;
    }
    Aff_Legende();
    return true;
}

void frmNotePad::Commande_Nouvelle_Grille() {
    const Garde_Dialogue garde(this);
    if (VerifDirty() == grid::Reponse_VerifDirty::Annuler) return;
    std::string metrique;
    if (!Choisir_Metrique(this, metrique)) return;
    InitNouveau(metrique);
}

void frmNotePad::keyPressEvent(QKeyEvent* event) {
    if (Deplacer_Ligne(event)) return;
    if (Texte_Frappe(event) && Text2_->isEnabled() && Text2_->isVisible()) {
        Text2_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(Text2_, event);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmNotePad::closeEvent(QCloseEvent* event) {
    // The bar stops and goes before the save prompt; a cancelled close puts it back in place.
    const bool barre_ouverte = Fermer_Barre_Ecoute();
    if (VerifDirty() == grid::Reponse_VerifDirty::Annuler) {
        if (barre_ouverte) Rouvrir_Barre_Ecoute();
        event->ignore();
        return;
    }
    Timer_Demarrage_.stop();
    recuperation_->Retirer_Copie();
    // Every other window of the program goes with the main window, last opened first; nothing
    // plays on after it.
    if (barre_ecoute_) barre_ecoute_->close();
    if (sondage_rapide_.isActive()) {
        sondage_rapide_.stop();
        if (lecteur_) lecteur_->Arreter();
        midi::Supprimer_Fichier_Ecoute(fichier_rapide_);
        QApplication::restoreOverrideCursor();
    }
    if (notation_latine_) notation_latine_->close();
    Fermer_Dialogue_Positions();
    event->accept();
}

namespace {
// Room left for the window frame, which the window system adds around the window once shown.
constexpr int Cadre_Largeur = 16;
constexpr int Cadre_Hauteur = 48;
} // namespace

void frmNotePad::Placer_Sur_Ecran(const QRect& dispo) {
    // As large as the groups want, up to the usable part of the screen, and centred on it.
    const QSize taille(std::min(1480, dispo.width() - Cadre_Largeur),
                       std::min(900, dispo.height() - Cadre_Hauteur));
    resize(taille);
    move(dispo.left() + std::max(0, (dispo.width() - taille.width() - Cadre_Largeur) / 2),
         dispo.top() + std::max(0, (dispo.height() - taille.height() - Cadre_Hauteur) / 2));
}

void frmNotePad::Garder_Sur_Ecran() {
    // The frame is known now: a window larger than the usable screen is brought back onto it.
    const QScreen* ecran = screen();
    if (ecran == nullptr || isMaximized() || isFullScreen()) return;
    const QRect dispo = ecran->availableGeometry();
    const QRect cadre = frameGeometry();
    if (dispo.contains(cadre)) return;
    const QSize bords = cadre.size() - size();
    const QSize taille = size().boundedTo(dispo.size() - bords);
    if (taille != size()) resize(taille);
    QRect place(cadre.topLeft(), taille + bords);
    if (place.right() > dispo.right()) place.moveRight(dispo.right());
    if (place.bottom() > dispo.bottom()) place.moveBottom(dispo.bottom());
    if (place.left() < dispo.left()) place.moveLeft(dispo.left());
    if (place.top() < dispo.top()) place.moveTop(dispo.top());
    if (place.topLeft() != cadre.topLeft()) move(place.topLeft());
}

void frmNotePad::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Placer_Tutoriels();
}

void frmNotePad::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        Garder_Sur_Ecran();
        QTimer::singleShot(1000, this, &frmNotePad::Precharger_Lecteurs);
    }
    Placer_Tutoriels();
}

void frmNotePad::Fin_Timer_Demarrage() {
    Timer_Demarrage_.stop();
    recuperation_->Proposer_Copies();
    if (Fichier_Demarrage_ == "Non") return;
    const std::string fichier = std::exchange(Fichier_Demarrage_, "Non");
    // A recovered grid is a newer state of its own file, which is not read again. Another file
    // takes its place unasked: the recovered grid stays in its copy until it is saved.
    if (recuperation_->Fichier_Recupere(fichier)) return;
    emit ouvertureFichierDemandee(qs(fichier));
}

// ---------------------------------------------------------------------------------------------
// Cells and typing

void frmNotePad::Pression_Grille(const Evenement_Grille& e) {
    if (e.ligne < 0) return;
    // One current line across the groups: a press leaves only its own grid selected.
    if (e.moment == Moment::Pression) {
        Effacer_Selections(Grille_Du_Code(e.colonne, e.cellule));
        colonne_clic_ = e;
    }
    Suivre_Positions(e);
    const Geste* geste = Geste_Effectif(e.colonne, e.bouton, e.touches, e.moment);
    if (geste != nullptr) Executer_Commande(geste->commande, e);
    if (instrument_ != nullptr) instrument_->Rafraichir();
}

void frmNotePad::Executer_Commande(Commande commande, const Evenement_Grille& e) {
    switch (commande) {
    case Commande::Clic:
    case Commande::Menu_Cellule: // the menu itself follows with the platform's request
        Clic_Cellule(e);
        break;
    case Commande::Origine_Emprunt:
        // An empty cell: an ordinary click.
        if (!Clic_Origine_Emprunt(e.ligne, e.cellule) && e.moment == Moment::Pression)
            Clic_Cellule(e);
        break;
    case Commande::Gammes_Accord:
        if (e.cellule == 0) Clic_Gamme_Ctrl(e.ligne);
        break;
    case Commande::Tonalites_Adjacentes:
        Tonalites_Adjacentes_Clic(e.ligne);
        break;
    case Commande::Ecoute_Rapide:
        Jouer_Ligne(e.ligne);
        break;
    // The other windows: the press first makes the cell current, as an ordinary click does.
    case Commande::Dialogue_Positions:
        Clic_Cellule(e);
        Commande_Positions();
        break;
    case Commande::Entrer_Tonalite:
        Clic_Cellule(e);
        Commande_Tonalite(e.ligne);
        break;
    case Commande::Entrer_Accord:
        Clic_Cellule(e);
        Commande_Accord(e.ligne);
        break;
    case Commande::Entrer_Gamme:
        Clic_Cellule(e);
        Commande_Gamme(e.ligne);
        break;
    case Commande::Sequence_Tonale:
        Clic_Cellule(e);
        Commande_Sequence_Tonale(e.ligne);
        break;
    case Commande::Substitutions:
        Clic_Cellule(e);
        Commande_Substitution_Ligne(e.ligne);
        break;
    case Commande::Recherche_Accord:
        Clic_Cellule(e);
        Commande_Recherche_Accord();
        break;
    case Commande::Recherche_Tonalite:
        Clic_Cellule(e);
        Commande_Recherche_Tonalite();
        break;
    case Commande::Recherche_Avancee_Gammes:
        Clic_Cellule(e);
        Commande_Recherche_Avancee();
        break;
    case Commande::Voir_Instrument:
        Clic_Cellule(e);
        Montrer_Instrument();
        break;
    }
}

void frmNotePad::Clic_Cellule(const Evenement_Grille& e) {
    using grid::Code_Colonne;
    // Which button was pressed last on the grids: the right one leaves the chord notes out of
    // the common-note strip.
    Bouton_Droit_ = e.bouton == Bouton::Droit;
    const int l = e.ligne;
    switch (e.colonne) {
    case Code_Colonne::Positions:
        Grid1_Pression(l, e.cellule);
        Combo1_->hide();
        Command19_->hide();
        Maj_Menu_Edition();
        Placer_Barres_Bloc();
        break;
    case Code_Colonne::Ligne:
        document_.Choisir_Ligne_Courante(l);
        break;
    case Code_Colonne::Tonalites:
        Grille_Ligne_Pression(grid::Grille_Tonalites, l);
        // The chord-note strip never shows another line's chord: a key has none, as after a
        // key entry.
        Aff_Notes_Accord({});
        Clic_Ligne_Communes(grid::Grille_Tonalites, l);
        break;
    case Code_Colonne::Accords:
        Grille_Ligne_Pression(grid::Grille_Accords, l);
        if (document_.Ligne_Valide(l))
            Aff_Notes_Accord(document_.Lignes[static_cast<std::size_t>(l)].Accord);
        Clic_Ligne_Communes(grid::Grille_Accords, l);
        break;
    case Code_Colonne::Degre:
        break;
    case Code_Colonne::Notes_Accord:
    case Code_Colonne::Enrichissements:
    case Code_Colonne::Emprunts:
    case Code_Colonne::Notes_Exterieures: {
        Grille_Analyse_Pression(Notation_Latine::Disposition_Notes, l);
        Clic_Analyse(grid::Valeur(e.colonne), l, e.cellule);
        // The enrichments are copied as chord notes.
        const int code = e.colonne == Code_Colonne::Enrichissements ? grid::Grille_Notes_Accord
                                                                    : grid::Valeur(e.colonne);
        Clic_Analyse_Communes(Grille_Du_Code(e.colonne, e.cellule), code, l, e.cellule);
        break;
    }
    case Code_Colonne::Gammes:
        if (e.cellule == 0) {
            Grille_Ligne_Pression(grid::Grille_Gammes, l);
            // The chord the scale is played over.
            if (document_.Ligne_Valide(l))
                Aff_Notes_Accord(document_.Lignes[static_cast<std::size_t>(l)].Accord);
            Clic_Ligne_Communes(grid::Grille_Gammes, l);
        } else {
            Grille_Analyse_Pression(Notation_Latine::Disposition_Gammes, l);
        }
        break;
    case Code_Colonne::Accords_Degres:
        Grille_Analyse_Pression(Notation_Latine::Disposition_Degres, l);
        Clic_Degres(l, e.cellule);
        Clic_Analyse_Communes(Grid14_, 0, l, e.cellule);
        break;
    case Code_Colonne::Aucune:
    case Code_Colonne::Propositions:
        break;
    }
}

void frmNotePad::Effacer_Selections(const QTableWidget* sauf) {
    for (Grille_Lignes* g : grilles_lignes_)
        if (g != sauf && g->selectionModel()->hasSelection()) {
            const QSignalBlocker bloque(g);
            g->clearSelection();
        }
}

QTableWidget* frmNotePad::Grille_Du_Code(grid::Code_Colonne code, int) const {
    for (Grille_Lignes* g : grilles_lignes_)
        if (g->Code() == code) return g;
    return nullptr;
}

void frmNotePad::Menu_Cellule(Grille_Lignes* g, const QPoint& position) {
    // The commands of the cell, after the selection sizes, each with its gesture beside it.
    for (QAction* a : actions_cellule_) {
        Menu_Selection_->removeAction(a);
        a->deleteLater();
    }
    actions_cellule_.clear();
    const QModelIndex index = g->indexAt(position);
    if (index.isValid()) {
        const Evenement_Grille e{g->Code(),      index.row(),     index.column(),
                                 Bouton::Gauche, Touches::Aucune, Moment::Menu};
        const std::vector<const Geste*> gestes = Gestes_Menu(g->Code());
        if (!gestes.empty()) actions_cellule_.push_back(Menu_Selection_->addSeparator());
        for (const Geste* geste : gestes) {
            QString texte = qs(geste->libelle);
            const std::string touches = Texte_Geste(*geste);
            if (!touches.empty()) texte += QLatin1Char('\t') + qs(touches);
            QAction* a = Menu_Selection_->addAction(texte);
            const Commande commande = geste->commande;
            connect(a, &QAction::triggered, this,
                    [this, commande, e] { Executer_Commande(commande, e); });
            actions_cellule_.push_back(a);
        }
    }
    Menu_Selection_->popup(g->viewport()->mapToGlobal(position));
}

void frmNotePad::Grid1_Pression(int ligne, int colonne) {
    if (notation_latine_) notation_latine_->hide();
    Grille_Active_ = 1;
    Text2_->clear();
    Text2_->setFocus();
    if (colonne < 1 || ligne < 0) return;
    document_.Choisir_Ligne_Courante(ligne);
    Surligner(ligne, colonne);
    const int colTable = Colonne_Table(colonne);
    if (ligne == 0 && colTable == grid::Colonne_Reference) return;
    Text2_->setText(qs(document_.Position(ligne, colTable)));
    Text2_->end(false);
}

void frmNotePad::Grille_Ligne_Pression(int grille, int ligne) {
    if (ligne < 0) return;
    if (notation_latine_ && (grille == grid::Grille_Tonalites || grille == grid::Grille_Accords))
        notation_latine_->hide();
    Grille_Active_ = grille;
    document_.Choisir_Ligne_Courante(ligne);
    // The highlight belongs to the position grid's current cell.
    Surligner(-1, -1);
    Text2_->clear();
    Text2_->setFocus();
}

void frmNotePad::Grille_Analyse_Pression(int disposition, int ligne) {
    if (ligne < 0 || !document_.Ligne_Valide(ligne)) return;
    if (!reglages_demarrage_.Type_Notation || !notation_latine_) return;
    const grid::Ligne_Grille& l = document_.Lignes[static_cast<std::size_t>(ligne)];
    Notation_Latine::Ligne_Latine bande;
    bande[0] = QString::fromStdString(l.Numero).trimmed().toStdString();
    bande[1] = document_.Position(ligne, grid::Colonne_Reference);
    bande[2] = l.Tonalite;
    bande[3] = l.Accord;
    if (disposition == Notation_Latine::Disposition_Notes) {
        for (int c = 0; c < 4; ++c)
            bande[static_cast<std::size_t>(4 + c)] = Lire_Cellule(Grid4_, ligne, c);
        for (int c = 0; c < 4; ++c)
            bande[static_cast<std::size_t>(8 + c)] = Lire_Cellule(Grid5_, ligne, c);
        for (int c = 0; c < 12; ++c)
            bande[static_cast<std::size_t>(12 + c)] = Lire_Cellule(Grid6_, ligne, c);
        for (int c = 0; c < 6; ++c)
            bande[static_cast<std::size_t>(24 + c)] = Lire_Cellule(Grid18_, ligne, 1 + c);
    } else {
        const QTableWidget* source =
            disposition == Notation_Latine::Disposition_Gammes ? Grid18_ : Grid14_;
        for (int c = 0; c < 8; ++c)
            bande[static_cast<std::size_t>(4 + c)] = Lire_Cellule(source, ligne, c);
    }
    notation_latine_->Afficher(bande, disposition, this);
}

bool frmNotePad::Text2_Entree() {
    if (Grille_Active_ == grid::Grille_Tonalites || Grille_Active_ == grid::Grille_Accords ||
        Grille_Active_ == grid::Grille_Gammes)
        return Saisie_Cellule();
    if (Grille_Active_ != 1) return false;
    const int ligne = Grid1_->currentRow();
    const int colonne = Grid1_->currentColumn();
    if (ligne < 0 || colonne < 1) return false;
    const int colonne_table = Colonne_Table(colonne);
    const std::string texte = Text2_->text().toStdString();
    grid::Resultat_Entree_Position r;
    Appliquer([&](grid::Grille& g, grid::Suite_Entree&) {
        r = g.Entrer_Position(ligne, colonne_table, texte);
        return session::Retour_Commande{};
    });
    Aff_Cellule_Position(ligne, colonne);
    if (r.message) Afficher_Message(*r.message);
    if (r.Ligne_Suivante != ligne) Ligne_Suivante(r.Ligne_Suivante, colonne);
    // Positions go down a line on their own.
    return false;
}

void frmNotePad::Ligne_Suivante(int ligne, int colonne_vue) {
    if (ligne < 0 || ligne >= Grid1_->rowCount()) return;
    Grid1_->setCurrentCell(ligne, colonne_vue);
    Grid1_->scrollToItem(Cellule(Grid1_, ligne, colonne_vue));
    colonne_clic_ = Evenement_Grille{grid::Code_Colonne::Positions, ligne, colonne_vue};
    Grid1_Pression(ligne, colonne_vue);
}

std::optional<int> frmNotePad::Ligne_Touche(const QKeyEvent* touche) const {
    const Qt::KeyboardModifiers m = touche->modifiers() & ~Qt::KeypadModifier;
    const QTableWidget* g = Grille_Du_Code(colonne_clic_.colonne, colonne_clic_.cellule);
    if (g == nullptr || !g->isVisibleTo(this)) g = Grid1_; // as Aller_Ligne does
    const int depart = g->currentRow() >= 0 ? g->currentRow() : document_.Ligne_Courante();
    // A page is as many lines as the grids show.
    const int page = std::max(1, Grid2_->viewport()->height() / Hauteur_Ligne - 1);
    if (m == Qt::NoModifier) {
        switch (touche->key()) {
        case Qt::Key_Up:
            return depart - 1;
        case Qt::Key_Down:
            return depart + 1;
        case Qt::Key_PageUp:
            return depart - page;
        case Qt::Key_PageDown:
            return depart + page;
        default:
            return std::nullopt;
        }
    }
    if (m == Qt::ControlModifier) {
        if (touche->key() == Qt::Key_Home) return 0;
        if (touche->key() == Qt::Key_End) return document_.Nombre_Lignes - 1;
    }
    return std::nullopt;
}

bool frmNotePad::Deplacer_Ligne(const QKeyEvent* touche) {
    const std::optional<int> ligne = Ligne_Touche(touche);
    if (!ligne) return false;
    Aller_Ligne(*ligne);
    return true;
}

void frmNotePad::Aller_Ligne(int ligne) {
    if (document_.Nombre_Lignes <= 0) return;
    ligne = std::clamp(ligne, 0, document_.Nombre_Lignes - 1);
    Evenement_Grille e = colonne_clic_;
    QTableWidget* g = Grille_Du_Code(e.colonne, e.cellule);
    // A column the view no longer shows: the position grid's current column takes its place.
    if (g == nullptr || !g->isVisibleTo(this) || e.cellule < 0 || e.cellule >= g->columnCount()) {
        g = Grid1_;
        e.colonne = grid::Code_Colonne::Positions;
        e.cellule = std::max(Grid1_->currentColumn(), 1);
    }
    if (ligne == g->currentRow() && ligne == document_.Ligne_Courante()) return;
    e.ligne = ligne;
    e.bouton = Bouton::Gauche;
    e.touches = Touches::Aucune;
    // What the view does before it reports a press: the cell current and in sight.
    g->setCurrentCell(ligne, e.cellule, QItemSelectionModel::ClearAndSelect);
    g->scrollTo(g->model()->index(ligne, e.cellule));
    e.moment = Moment::Pression;
    Pression_Grille(e);
    e.moment = Moment::Relachement;
    Pression_Grille(e);
}

void frmNotePad::HScroll1_Change(int) {
    Redessin_Suspendu suspendu(Grid1_);
    Aff_Positions();
}

void frmNotePad::Afficher_Message(const grid::Message& message) {
    Avertissement2::Afficher(this, qs(message.texte), message.boutons);
}

void frmNotePad::Recalcul_Positions() {
    const int colonne = Grid1_->currentColumn();
    if (colonne < 2) return;
    int premiere = Grid1_->currentRow();
    int derniere = premiere;
    const QList<QTableWidgetSelectionRange> zones = Grid1_->selectedRanges();
    if (!zones.isEmpty()) {
        premiere = zones.last().topRow();
        derniere = zones.last().bottomRow();
    }
    if (premiere < 0) return;
    const int colonne_table = Colonne_Table(colonne);
    Appliquer([&](grid::Grille& g, grid::Suite_Entree&) {
        g.Recalcul_Positions(colonne_table, premiere, derniere);
        return session::Retour_Commande{};
    });
}

void frmNotePad::Coherence_Mesures() {
    Afficher_Message(grid::Grille::Message_Coherence(document_.Coherence_Positions()));
}

void frmNotePad::A_Propos() {
    frmSplash apropos(qs(liens_.Site), this);
    apropos.exec();
}

} // namespace quarnel::ui
