/*
 * The listening bar: a tool window kept on top that shows, for each grid position, its scale, a
 * key colour band, the chord, the position and a voicing of notes, and plays the range between the
 * start and end cursors. Ouvrir and Rafraichir build a midi::Barre_Ecoute from the grid, and
 * remplir copies it into the widgets under the remplissage_ guard, so the widgets' own signals do
 * not write back. Each user change edits barre_ and emits reglagesModifies. Jouer writes a
 * temporary MIDI file and starts the player; a 10 ms timer polls it until it stops, and Arreter
 * deletes the file and re-enables the controls.
 */
#include "frmEcoute.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "Avertissement2.h"
#include "aides_debutant.h"
#include "frmTip.h"
#include "largeurs.h"
#include "midi/ecoute_affichage.h"
#include "outils_qt.h"
#include "placement.h"
#include "remplacement.h"

namespace quarnel::ui {

namespace {

// Table row of the positions, where a left or right click moves the start or end cursor.
constexpr int Rang_Positions = 4;
// Rows 0 to Rang_Bas: the title rows, then the voicing rows from Rang_Haut down.
constexpr int Rangs_Table = midi::Rang_Bas + 1;

// Made without a parent; the layout each button joins reparents it.
QPushButton* Bouton(const QString& texte, const char* nom, const QString& bulle = {}) {
    auto* b = new QPushButton(texte);
    b->setObjectName(QLatin1String(nom));
    if (!bulle.isEmpty()) b->setToolTip(bulle);
    return b;
}

} // namespace

Filtrage::Filtrage(int valeur, std::function<void(int)> appliquer, QWidget* parent)
    : QDialog(parent), initiale_(valeur), appliquer_(std::move(appliquer)) {
    setObjectName(QStringLiteral("Filtrage"));
    setWindowTitle(QStringLiteral("Filtrage"));
    setModal(true);
    auto* cadre = new QGroupBox(QStringLiteral("Filtres"));
    auto* quintes = new QRadioButton(QStringLiteral("Sans les Quintes"));
    quintes->setObjectName(QStringLiteral("Option1_0"));
    auto* tierces = new QRadioButton(QStringLiteral("Sans les Tierces"));
    tierces->setObjectName(QStringLiteral("Option1_1"));
    // When the value is neither filter, for instance after Rétablir, both buttons are unchecked
    // and the box opens with no choice made.
    quintes->setChecked(valeur == midi::Filtre_Sans_Quintes);
    tierces->setChecked(valeur == midi::Filtre_Sans_Tierces);
    auto* options = new QVBoxLayout(cadre);
    options->addWidget(quintes);
    options->addWidget(tierces);
    // A click applies its filter at once through the callback, before OK is pressed.
    connect(quintes, &QRadioButton::clicked, this,
            [this] { appliquer_(midi::Filtre_Sans_Quintes); });
    connect(tierces, &QRadioButton::clicked, this,
            [this] { appliquer_(midi::Filtre_Sans_Tierces); });
    auto* ok = Bouton(QStringLiteral("OK"), "OK");
    auto* annuler = Bouton(QStringLiteral("Annuler"), "Annuler");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cadre);
    l->addLayout(boutons);
}

// Annuler, Escape and closing the window all come here; the value the box opened with is put back,
// undoing any click.
void Filtrage::reject() {
    appliquer_(initiale_);
    QDialog::reject();
}

frmEcoute::frmEcoute(midi::Lecteur& lecteur, const midi::Lister_Ports& ports,
                     io::Magasin_Reglages& reglages, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), lecteur_(lecteur), ports_(ports),
      reglages_(reglages) {
    construire();
}

frmEcoute::~frmEcoute() {
    // A bar destroyed while playing stops the player and deletes its temporary file, as Arreter
    // would; sondage_, being a child, still exists at this point.
    if (en_lecture_) {
        sondage_->stop();
        lecteur_.Arreter();
        midi::Supprimer_Fichier_Ecoute(fichier_joue_);
    }
}

void frmEcoute::construire() {
    setObjectName(QStringLiteral("frmEcoute"));
    setWindowTitle(QStringLiteral("Barre d'Ecoute et de Recherche du Voicing - F12"));

    menus_ = new QMenuBar(this);
    QMenu* fichiers = menus_->addMenu(QStringLiteral("Fichiers"));
    fichiers->setObjectName(QStringLiteral("M_Fichiers"));
    connect(fichiers->addAction(QStringLiteral("Exporter les Accords au format MIDI")),
            &QAction::triggered, this, [this] {
                // Refused during playback, and run only after the start and duration checks pass.
                if (!en_lecture_ && verifier_lecture()) exporter_accords();
            });
    QAction* reglages = fichiers->addAction(QStringLiteral("Réglages"));
    reglages->setShortcut(QKeySequence(Qt::Key_F9));
    connect(reglages, &QAction::triggered, this, &frmEcoute::reglagesDemandes);
    QAction* barre = fichiers->addAction(QStringLiteral("Barre d'écoute"));
    barre->setShortcut(QKeySequence(Qt::Key_F12));
    connect(barre, &QAction::triggered, this, &QWidget::close);
    connect(fichiers->addAction(QStringLiteral("Replacez-moi devant")), &QAction::triggered, this,
            [this] {
                TDevant(this);
                raise();
            });
    connect(fichiers->addAction(QStringLiteral("Quitter")), &QAction::triggered, this,
            &QWidget::close);

    // Builds one captioned horizontal scroll bar with its value label, writing both pointers
    // through the reference arguments so the members exist before the connections made further
    // down.
    const auto curseur = [this](const QString& titre, const char* nom, const QString& bulle,
                                QScrollBar*& barre_defil, QLabel*& valeur, int min, int max) {
        auto* l = new QHBoxLayout;
        auto* etiquette = new QLabel(titre);
        etiquette->setToolTip(bulle);
        barre_defil = new QScrollBar(Qt::Horizontal);
        barre_defil->setObjectName(QLatin1String(nom));
        barre_defil->setToolTip(bulle);
        barre_defil->setRange(min, max);
        barre_defil->setMinimumWidth(110);
        valeur = new QLabel;
        valeur->setObjectName(QLatin1String(nom) + QStringLiteral("_Valeur"));
        // Sized for four digits, so the row does not shift as the value changes.
        valeur->setMinimumWidth(valeur->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        l->addWidget(etiquette);
        l->addWidget(barre_defil, 1);
        l->addWidget(valeur);
        return l;
    };
    auto* ligne1 = new QHBoxLayout;
    ligne1->addLayout(curseur(QStringLiteral("Début"), "Debut",
                              QStringLiteral("Début de la lecture"), debut_, debut_valeur_, 1,
                              midi::Colonnes_Max));
    ligne1->addLayout(curseur(QStringLiteral("Fin"), "Fin", QStringLiteral("Fin de la lecture"),
                              fin_, fin_valeur_, 2, midi::Colonnes_Max + 1));
    ligne1->addLayout(curseur(QStringLiteral("Tempo"), "Tempo", {}, tempo_, tempo_valeur_,
                              midi::Tempo_Min, midi::Tempo_Max));
    play_ = Bouton(QStringLiteral("Play"), "Play");
    stop_ = Bouton(QStringLiteral("Stop"), "Stop");
    stop_->setEnabled(false);
    mesure_ = new QLabel(QStringLiteral("1   00:00"));
    mesure_->setObjectName(QStringLiteral("Mesure"));
    mesure_->setMinimumWidth(
        mesure_->fontMetrics().horizontalAdvance(QStringLiteral("0000   00:00")));
    mesure_->setFrameShape(QFrame::Panel);
    mesure_->setFrameShadow(QFrame::Sunken);
    ligne1->addWidget(play_);
    ligne1->addWidget(stop_);
    ligne1->addWidget(mesure_);
    ligne1->addWidget(new QLabel(QStringLiteral("N° Mesure")));

    auto* ligne2 = new QHBoxLayout;
    auto* titre_racine = new QLabel(QStringLiteral("Racine"));
    racine_ = new QComboBox;
    racine_->setObjectName(QStringLiteral("Racine"));
    racine_->setToolTip(QStringLiteral("Tessiture indiquée par la note la plus basse."));
    titre_racine->setToolTip(racine_->toolTip());
    for (auto n : midi::Notes_Tessiture)
        racine_->addItem(qs(n));
    octave_ = new QComboBox;
    octave_->setObjectName(QStringLiteral("Octave"));
    for (auto o : midi::Octaves_Ecoute)
        octave_->addItem(qs(o));
    doubler_ = new QCheckBox(QStringLiteral("Doubler le Tempo"));
    doubler_->setObjectName(QStringLiteral("Doubler_Tempo"));
    repeter_ = new QCheckBox(QStringLiteral("Répéter la Lecture"));
    repeter_->setObjectName(QStringLiteral("Repeter_Lecture"));
    metronome_ = new QCheckBox(QStringLiteral("Métronome"));
    metronome_->setObjectName(QStringLiteral("Metronome"));
    metronome_->setToolTip(QStringLiteral("Canal MIDI = 10 - Note envoyée = C3"));
    filtrer_ = Bouton(QStringLiteral("Filtrer"), "Filtrer",
                      QStringLiteral("Filtrer les tierces ou les quintes"));
    retablir_ =
        Bouton(QStringLiteral("Rétablir"), "Retablir", QStringLiteral("Annuler un filtrage."));
    export_ = Bouton(QStringLiteral("Export"), "Export",
                     QStringLiteral("Exporter les  Accords au format MIDI"));
    quitter_ = Bouton(QStringLiteral("Quitter"), "Quitter");
    detail_bouton_ =
        Bouton(QStringLiteral("▾"), "Detail", QStringLiteral("Voir le détail des Accords"));
    // Only as wide as two letters plus a margin, enough for the arrow.
    detail_bouton_->setMaximumWidth(
        detail_bouton_->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8);
    ligne2->addWidget(titre_racine);
    ligne2->addWidget(racine_);
    ligne2->addWidget(new QLabel(QStringLiteral("Octave")));
    ligne2->addWidget(octave_);
    ligne2->addWidget(doubler_);
    ligne2->addWidget(repeter_);
    ligne2->addWidget(metronome_);
    ligne2->addStretch();
    for (QPushButton* b : {filtrer_, retablir_, export_, quitter_, detail_bouton_})
        ligne2->addWidget(b);

    // The accompaniment: how the voicing is struck, a bass line, a drum kit, clicks before the
    // first chord. Kept with the grid's listening settings like the rest of the bar.
    auto* ligne3 = new QHBoxLayout;
    accompagnement_ = new QComboBox;
    accompagnement_->setObjectName(QStringLiteral("Accompagnement"));
    for (auto nom : midi::Noms_Motifs)
        accompagnement_->addItem(qs(nom));
    accompagnement_->setToolTip(QStringLiteral("Comment les accords sont joués"));
    basse_ = new QCheckBox(QStringLiteral("Basse"));
    basse_->setObjectName(QStringLiteral("Basse"));
    basse_->setToolTip(
        QStringLiteral("Une ligne de basse : fondamentale, quinte, note d'approche"));
    batterie_ = new QCheckBox(QStringLiteral("Batterie"));
    batterie_->setObjectName(QStringLiteral("Batterie"));
    batterie_->setToolTip(
        QStringLiteral("Charleston, grosse caisse et caisse claire - Canal MIDI = 10"));
    decompte_ = new QComboBox;
    decompte_->setObjectName(QStringLiteral("Decompte"));
    // The index equals the count: index n means n bars of clicks, read back with currentIndex.
    for (int n = 0; n <= midi::Decompte_Max; ++n)
        decompte_->addItem(QString::number(n));
    decompte_->setToolTip(QStringLiteral("Mesures de clics avant le premier accord"));
    ligne3->addWidget(new QLabel(QStringLiteral("Accompagnement")));
    ligne3->addWidget(accompagnement_);
    ligne3->addWidget(basse_);
    ligne3->addWidget(batterie_);
    ligne3->addWidget(new QLabel(QStringLiteral("Décompte")));
    ligne3->addWidget(decompte_);
    ligne3->addStretch();

    table_ = new QTableWidget(Rangs_Table, 1);
    table_->setObjectName(QStringLiteral("Table_Voicing"));
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // A scale name is long: its row wraps it over three lines, and a column is as wide as the
    // widest word of any scale name or chord, so that nothing shows cut.
    const QFontMetrics fm = table_->fontMetrics();
    QStringList mots{QStringLiteral("Positions")};
    for (const std::string& nom : Suffixes(Sorte_Texte::Gammes))
        mots << qs(nom).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Width of the widest single word among "Positions", the scale names and the chord texts, so
    // every column fits the longest word.
    const int largeur_mot =
        std::max(Largeur_Texte(fm, mots), Largeur_Texte(fm, Sorte_Texte::Accords));
    table_->horizontalHeader()->setDefaultSectionSize(Largeur_Cellule(table_, largeur_mot));
    table_->verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    table_->setWordWrap(true);
    // Row 1 holds the scale names, three text lines high to match the wrapping.
    table_->setRowHeight(1, 3 * fm.height() + 4);
    table_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse presses reach the viewport, not the table, so the filter sits there and eventFilter
    // reads them.
    table_->viewport()->installEventFilter(this);
    // Every row at single height, plus two rows for the taller scale row, plus a margin.
    table_->setMinimumHeight((Rangs_Table + 2) * (fm.height() + 4) + 24);

    statut_ = new QLabel;
    statut_->setObjectName(QStringLiteral("Statut"));

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menus_);
    l->addLayout(ligne1);
    l->addLayout(ligne2);
    l->addLayout(ligne3);
    l->addWidget(table_, 1);
    l->addWidget(statut_);

    sondage_ = new QTimer(this);
    // Polls the player's state and position every 10 ms while playing.
    sondage_->setInterval(10);
    connect(sondage_, &QTimer::timeout, this, &frmEcoute::sonder);

    connect(debut_, &QScrollBar::valueChanged, this, &frmEcoute::fixer_debut);
    connect(fin_, &QScrollBar::valueChanged, this, &frmEcoute::fixer_fin);
    connect(tempo_, &QScrollBar::valueChanged, this, [this](int v) {
        tempo_valeur_->setNum(v);
        // The value label always follows the bar; only a move made by the user changes the bar and
        // is reported.
        if (remplissage_) return;
        barre_.Tempo = v;
        // While playing, the new tempo is heard at once; the file is not written again.
        if (en_lecture_) lecteur_.Fixer_Tempo(midi::Tempo_Fichier(v, barre_.Doubler_Tempo));
        emit reglagesModifies();
    });
    connect(racine_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 comes with an emptied list or no selection and is ignored.
        if (remplissage_ || i < 0) return;
        barre_.Changer_Tessiture(i);
        peindre_voicing();
        emit reglagesModifies();
    });
    connect(octave_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (remplissage_ || i < 0) return;
        barre_.Octave_Ecoute = i;
        emit reglagesModifies();
    });
    // These three write into barre_ even during remplir, which only sets them to the bar's own
    // values; they emit no reglagesModifies.
    connect(doubler_, &QCheckBox::toggled, this, [this](bool v) { barre_.Doubler_Tempo = v; });
    connect(repeter_, &QCheckBox::toggled, this, [this](bool v) { barre_.Repeter_Lecture = v; });
    connect(metronome_, &QCheckBox::toggled, this, [this](bool v) { barre_.Metronome = v; });
    // One handler for the four accompaniment controls rebuilds the whole Reglages_Accompagnement
    // from all of them. Indices are clamped, so an index of -1 gives the first pattern or zero
    // bars of clicks.
    const auto accompagnement = [this] {
        if (remplissage_) return;
        midi::Reglages_Accompagnement& a = barre_.Accompagnement;
        a.Motif = static_cast<midi::Motif_Accompagnement>(
            std::clamp(accompagnement_->currentIndex(), 0, midi::Nombre_Motifs - 1));
        a.Basse = basse_->isChecked();
        a.Batterie = batterie_->isChecked();
        a.Decompte = std::clamp(decompte_->currentIndex(), 0, midi::Decompte_Max);
        emit reglagesModifies();
    };
    connect(accompagnement_, &QComboBox::currentIndexChanged, this, accompagnement);
    connect(basse_, &QCheckBox::toggled, this, accompagnement);
    connect(batterie_, &QCheckBox::toggled, this, accompagnement);
    connect(decompte_, &QComboBox::currentIndexChanged, this, accompagnement);
    connect(play_, &QPushButton::clicked, this, &frmEcoute::Jouer);
    connect(stop_, &QPushButton::clicked, this, &frmEcoute::Arreter);
    connect(filtrer_, &QPushButton::clicked, this, &frmEcoute::filtrer);
    connect(retablir_, &QPushButton::clicked, this, [this] {
        barre_.Retablir();
        peindre_voicing();
        emit reglagesModifies();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        if (verifier_lecture()) exporter_accords();
    });
    connect(quitter_, &QPushButton::clicked, this, &QWidget::close);
    // Shows or hides the voicing table, sets the arrow to match and lets adjustSize grow or shrink
    // the window.
    connect(detail_bouton_, &QPushButton::clicked, this, [this] {
        detail_ = !detail_;
        table_->setVisible(detail_);
        detail_bouton_->setText(detail_ ? QStringLiteral("▾") : QStringLiteral("▸"));
        adjustSize();
    });
}

bool frmEcoute::Ouvrir(const grid::Grille& grille, int canal_midi) {
    // An incoherent grid refuses the bar: the core's message is shown and false is returned, with
    // the bar and window left as they were.
    const auto coherence = grille.Coherence_Positions();
    if (coherence.Incoherence) {
        const auto m = grid::Grille::Message_Coherence(coherence);
        Avertissement2::Afficher(parentWidget(), qs(m.texte), m.boutons);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the filter value carries over a reopen; the rest comes from Ouvrir_Barre_Ecoute.
    barre_ = midi::Ouvrir_Barre_Ecoute(grille, canal_midi, barre_.Valeur_Filtre);
    QApplication::restoreOverrideCursor();
    // Without a port the warning is said once: the bar plays through the media player anyway,
    // and it reopens after every dialog.
    static bool port_signale = false;
    // The static flag makes this once per program run, for every bar alike.
    if (!port_signale && midi::Ports_MIDI_Sortie(ports_).empty()) {
        port_signale = true;
        const auto m = midi::Message_Pas_De_Port();
        Avertissement2::Afficher(parentWidget(), qs(m.texte), m.boutons);
    }
    remplir();
    table_->setVisible(detail_);
    adjustSize();
    // At least 900 pixels wide, whatever adjustSize chose.
    resize(std::max(width(), 900), height());
    centrerSurEcran(this);
    show();
    TDevant(this);
    raise();
    return true;
}

void frmEcoute::Rafraichir(const grid::Grille& grille, int canal_midi) {
    // Playback goes on through edits. A repeating play ends its current pass instead of looping
    // the file written at "Play", so that the next pass plays the grid as it now is.
    if (en_lecture_ && barre_.Repeter_Lecture) {
        // rejouer_ tells sonder to start the next pass with Jouer once the player stops.
        rejouer_ = true;
        lecteur_.Fixer_Boucle(false);
    }
    midi::Barre_Ecoute nouvelle =
        midi::Ouvrir_Barre_Ecoute(grille, canal_midi, barre_.Valeur_Filtre);
    // The three playback toggles are kept from the current bar; everything else is as
    // Ouvrir_Barre_Ecoute returns it.
    nouvelle.Doubler_Tempo = barre_.Doubler_Tempo;
    nouvelle.Repeter_Lecture = barre_.Repeter_Lecture;
    nouvelle.Metronome = barre_.Metronome;
    barre_ = std::move(nouvelle);
    remplir();
}

void frmEcoute::remplir() {
    // While remplissage_ is set, the handlers connected in construire ignore the signals the
    // setters below emit.
    remplissage_ = true;
    const int n = static_cast<int>(barre_.Colonnes.size());
    // Column 0 holds row titles; column k holds grid position k.
    table_->setColumnCount(n + 1);
    // An item is created only the first time a cell is used, so a refill reuses the items it
    // already has.
    const auto cellule = [this](int r, int c) {
        QTableWidgetItem* item = table_->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(r, c, item);
        }
        return item;
    };
    cellule(1, 0)->setText(QStringLiteral("Gammes"));
    cellule(3, 0)->setText(QStringLiteral("Accords"));
    cellule(4, 0)->setText(QStringLiteral("Positions"));
    const std::vector<int> bande = midi::Bande_Tonalites(barre_);
    for (int k = 1; k <= n; ++k) {
        const midi::Colonne_Ecoute& c = barre_.Colonnes[static_cast<std::size_t>(k - 1)];
        cellule(0, k)->setText(QString::number(k));
        cellule(1, k)->setText(qs(c.Gamme));
        cellule(1, k)->setToolTip(qs(c.Gamme));
        // A negative band value leaves the cell on the default brush; any other value indexes
        // Couleurs_Notes.
        const int couleur = bande[static_cast<std::size_t>(k - 1)];
        cellule(2, k)->setBackground(
            couleur < 0 ? QBrush()
                        : QBrush(Couleur(static_cast<int>(
                              midi::Couleurs_Notes[static_cast<std::size_t>(couleur)]))));
        cellule(3, k)->setText(qs(c.Accord));
        cellule(4, k)->setText(qs(c.Position));
    }
    racine_->setCurrentIndex(barre_.Tessiture);
    octave_->setCurrentIndex(barre_.Octave_Ecoute);
    tempo_->setValue(barre_.Tempo);
    tempo_valeur_->setNum(barre_.Tempo);
    // The ranges are widened before the values are set, so neither setValue is clamped by the
    // previous bar's limits; then each cursor is bounded by the other. Example: the old end was 5
    // and the new start is 8; left at a maximum of 5, debut_ would clamp 8 to 5.
    fin_->setMinimum(2);
    debut_->setMaximum(midi::Colonnes_Max);
    debut_->setValue(barre_.Debut_Lecture);
    fin_->setValue(barre_.Fin_Lecture);
    debut_->setMaximum(barre_.Fin_Lecture);
    // The end never goes below 2, even when the start is 1.
    fin_->setMinimum(std::max(barre_.Debut_Lecture, 2));
    debut_valeur_->setNum(barre_.Debut_Lecture);
    fin_valeur_->setNum(barre_.Fin_Lecture);
    doubler_->setChecked(barre_.Doubler_Tempo);
    repeter_->setChecked(barre_.Repeter_Lecture);
    metronome_->setChecked(barre_.Metronome);
    // Runs before the pattern is selected, so the waltz item is already enabled or greyed for this
    // metre.
    Offrir_Valse();
    accompagnement_->setCurrentIndex(static_cast<int>(barre_.Accompagnement.Motif));
    basse_->setChecked(barre_.Accompagnement.Basse);
    batterie_->setChecked(barre_.Accompagnement.Batterie);
    decompte_->setCurrentIndex(barre_.Accompagnement.Decompte);
    remplissage_ = false;
    // The voicing is painted after the guard is lifted, from the bar just copied.
    peindre_voicing();
}

void frmEcoute::Offrir_Valse() {
    // The waltz is a 3/4 pattern: in another metre the list shows it greyed and says why, rather
    // than let it play another pattern unsaid (the command line refuses it alike).
    const auto valse = midi::Motif_Accompagnement::Valse;
    // The waltz is offered only when Motif_Joue keeps it for the current metre.
    const bool offerte = midi::Motif_Joue(valse, barre_.Metrique_Courante) == valse;
    const QString metrique = qs(barre_.Metrique_Courante).trimmed();
    // Only an item model lets one entry be disabled; with any other model the entry is left as it
    // is.
    if (auto* modele = qobject_cast<QStandardItemModel*>(accompagnement_->model())) {
        QStandardItem* item = modele->item(static_cast<int>(valse));
        item->setEnabled(offerte);
        item->setToolTip(offerte ? QString()
                                 : QStringLiteral("La valse demande une grille en 3/4 : celle-ci "
                                                  "est en %1.")
                                       .arg(metrique));
    }
    // A waltz kept by a grid in another metre: what is heard instead.
    const bool remplacee = !offerte && barre_.Accompagnement.Motif == valse;
    accompagnement_->setToolTip(
        remplacee ? QStringLiteral("La valse demande une grille en 3/4 : en %1, c'est « %2 » qui "
                                   "est joué.")
                        .arg(metrique, qs(midi::Noms_Motifs[static_cast<std::size_t>(
                                           midi::Motif_Joue(valse, barre_.Metrique_Courante))]))
                  : QStringLiteral("Comment les accords sont joués"));
}

void frmEcoute::peindre_voicing() {
    // Column 0 of the voicing rows takes the titles from Titres_Notes, indexed from Rang_Haut.
    const auto titres = barre_.Titres_Notes();
    for (int r = midi::Rang_Haut; r <= midi::Rang_Bas; ++r) {
        QTableWidgetItem* titre = table_->item(r, 0);
        if (!titre) {
            titre = new QTableWidgetItem;
            titre->setTextAlignment(Qt::AlignCenter);
            table_->setItem(r, 0, titre);
        }
        titre->setText(qs(titres[static_cast<std::size_t>(r - midi::Rang_Haut)]));
    }
    // Runs over the table's columns, which remplir set to the bar's column count plus one.
    for (int k = 1; k < table_->columnCount(); ++k) {
        const midi::Colonne_Ecoute& c = barre_.Colonnes[static_cast<std::size_t>(k - 1)];
        for (int r = midi::Rang_Haut; r <= midi::Rang_Bas; ++r) {
            const midi::Cellule_Voicing& v =
                c.Cellules[static_cast<std::size_t>(r - midi::Rang_Haut)];
            QTableWidgetItem* item = table_->item(r, k);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                table_->setItem(r, k, item);
            }
            item->setText(qs(v.Note));
            const int classe = midi::Classe_Tessiture(v.Note);
            // Empty notes, notes marked Blanche and notes without a tessitura class are black on
            // white; any other note takes its class's colour, with white or black text as
            // Texte_Blanc says.
            if (v.Note.empty() || v.Blanche || classe < 0) {
                item->setBackground(Qt::white);
                item->setForeground(Qt::black);
            } else {
                item->setBackground(Couleur(
                    static_cast<int>(midi::Couleurs_Notes[static_cast<std::size_t>(classe)])));
                item->setForeground(midi::Texte_Blanc(classe) ? Qt::white : Qt::black);
            }
        }
    }
}

void frmEcoute::fixer_debut(int valeur) {
    debut_valeur_->setNum(valeur);
    if (remplissage_) return;
    barre_.Debut_Lecture = valeur;
    // The end cursor's bar cannot come back before the start.
    fin_->setMinimum(std::max(valeur, 2));
    emit reglagesModifies();
}

void frmEcoute::fixer_fin(int valeur) {
    fin_valeur_->setNum(valeur);
    if (remplissage_) return;
    barre_.Fin_Lecture = valeur;
    // Example: an end of 10 caps the start at 10; an end of Colonnes_Max + 1 caps it at
    // Colonnes_Max.
    debut_->setMaximum(std::min(valeur, midi::Colonnes_Max));
    emit reglagesModifies();
}

void frmEcoute::Basculer_Note(int colonne, int rang) {
    // The voicing cannot change during playback.
    if (en_lecture_) return;
    // Repaints and reports only when the bar says a note changed.
    if (barre_.Basculer_Note(colonne, rang)) {
        peindre_voicing();
        emit reglagesModifies();
    }
}

bool frmEcoute::eventFilter(QObject* objet, QEvent* event) {
    if (objet == table_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* souris = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(souris->position().toPoint());
        // Clicks outside a cell or on the title column go on to the default handling.
        if (!index.isValid() || index.column() < 1) return false;
        const int rang = index.row();
        const int colonne = index.column();
        // On the positions row while stopped, a left click sets the start unless it lies past the
        // end, and a right click sets the end unless it lies before the start or below 2. The
        // click is consumed even when refused: with start 3 and end 8, a left click on 9 or a
        // right click on 2 does nothing.
        if (rang == Rang_Positions && !en_lecture_) {
            if (souris->button() == Qt::LeftButton && colonne <= barre_.Fin_Lecture)
                debut_->setValue(colonne);
            else if (souris->button() == Qt::RightButton && colonne >= barre_.Debut_Lecture &&
                     colonne >= 2)
                fin_->setValue(colonne);
            return true;
        }
        if (rang >= midi::Rang_Haut && rang <= midi::Rang_Bas) {
            // Geste_Basculer_Note is asked before the right-click test, so a gesture that uses the
            // right button toggles the note rather than opening the menu.
            if (Geste_Basculer_Note(souris->button(), souris->modifiers())) {
                Basculer_Note(colonne, rang);
                return true;
            }
            if (souris->button() == Qt::RightButton) {
                menu_cellule(rang, colonne, souris->globalPosition().toPoint());
                return true;
            }
        }
    }
    // Every other event goes through unchanged.
    return QWidget::eventFilter(objet, event);
}

void frmEcoute::menu_cellule(int rang, int colonne, const QPoint& ou) {
    const midi::Colonne_Ecoute* c = barre_.Colonne(colonne);
    // No menu for a column outside the bar or an empty cell.
    if (!c || c->Cellules[static_cast<std::size_t>(rang - midi::Rang_Haut)].Note.empty()) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("Menu_Note"));
    // Many window managers keep Alt + click for moving windows: the gestures are offered here.
    Remplir_Menu_Note(menu, !en_lecture_, [this, colonne, rang] { Basculer_Note(colonne, rang); });
    menu.exec(ou);
}

void frmEcoute::activer_commandes(bool actif) {
    // Play, Stop, the table and the detail button are not in this list; Jouer and Arreter set Play
    // and Stop themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{
             debut_, fin_, racine_, octave_, doubler_, repeter_, metronome_, filtrer_, quitter_,
             retablir_, export_, accompagnement_, basse_, batterie_, decompte_})
        w->setEnabled(actif);
}

bool frmEcoute::Signaler_Sans_Audio(QWidget* parent) {
    // The tip is shown once per program run; the return value says whether it was shown this time.
    static bool deja_dit = false;
    if (deja_dit) return false;
    deja_dit = true;
    frmTip::Afficher(parent, QString::fromUtf8(midi::Message_Pas_De_Sortie_Audio));
    return true;
}

QString frmEcoute::Statut() const {
    return statut_->text();
}

bool frmEcoute::verifier_lecture() {
    // The start is checked before the durations, and only the first refusal is shown.
    auto refus = midi::Verifier_Debut(barre_);
    if (!refus) refus = midi::Verifier_Durees(barre_);
    if (!refus) return true;
    // The box opens between TPas_Devant and TDevant, as every box this bar opens.
    TPas_Devant(this);
    Avertissement2::Afficher(this, qs(refus->texte), refus->boutons);
    TDevant(this);
    return false;
}

void frmEcoute::Jouer() {
    if (en_lecture_) return;
    // An end before the start, or a refused check, plays nothing and changes nothing.
    if (barre_.Fin_Lecture < barre_.Debut_Lecture || !verifier_lecture()) return;
    statut_->clear();
    play_->setEnabled(false);
    stop_->setEnabled(true);
    stop_->setFocus();
    const auto ecrit =
        midi::Ecrire_Fichier_Ecoute(midi::Fichier_Voicing(barre_), midi::Dossier_Ecoute());
    // A failed write puts the buttons back and shows the reason in a tip; en_lecture_ was never
    // set, so nothing else needs undoing.
    if (!ecrit.erreur.empty()) {
        play_->setEnabled(true);
        stop_->setEnabled(false);
        TPas_Devant(this);
        frmTip::Afficher(this, qs(ecrit.erreur));
        TDevant(this);
        return;
    }
    fichier_joue_ = ecrit.chemin;
    activer_commandes(false);
    // Loop and volume are set before the file is opened.
    lecteur_.Fixer_Boucle(barre_.Repeter_Lecture);
    lecteur_.Fixer_Volume(barre_.Volume_Lecteur);
    const auto ouverture = lecteur_.Ouvrir_Et_Jouer(fichier_joue_);
    if (!ouverture.soundfont_remplacee.empty()) {
        // Said once: the player loads the bank once, and the system's one plays on after.
        TPas_Devant(this);
        frmTip::Afficher(this,
                         qs(midi::Message_SoundFont_Remplacee(ouverture.soundfont_remplacee)));
        TDevant(this);
    }
    if (!ouverture.ok) {
        // Every press that sounds nothing says why on the status line; no audio output is also
        // worth a box, once.
        statut_->setText(qs(ouverture.erreur).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (ouverture.sans_sortie_audio) {
            TPas_Devant(this);
            Signaler_Sans_Audio(this);
            TDevant(this);
        }
        // en_lecture_ is set first because Arreter returns at once otherwise; it then restores the
        // buttons, deletes the file and re-enables the commands.
        en_lecture_ = true;
        Arreter();
        return;
    }
    en_lecture_ = true;
    mesure_->setText(QStringLiteral("Play"));
    sondage_->start();
}

void frmEcoute::sonder() {
    if (lecteur_.Etat() == midi::Etat_Lecteur::Arrete) {
        // The instrument the bar played on went away: no next pass, and the user is told why
        // the music stopped.
        const std::string panne = lecteur_.Panne_Sortie();
        // Decided before Arreter, which clears rejouer_.
        const bool passe_suivante = rejouer_ && barre_.Repeter_Lecture && panne.empty();
        Arreter();
        if (!panne.empty()) {
            statut_->setText(qs(panne));
            TPas_Devant(this);
            frmTip::Afficher(this, qs(panne));
            TDevant(this);
        }
        if (passe_suivante) Jouer();
        return;
    }
    const std::string position = lecteur_.Position();
    // The file's tick, when the player gives it, holds whatever tempo changes were made live.
    const long tick = lecteur_.Tick();
    // A positive tick gives the bar from the file itself; otherwise it comes from the time read
    // out of the position text.
    const int mesure = tick > 0 ? midi::Mesure_Affichee_Tick(barre_, tick)
                                : midi::Mesure_Affichee(barre_, midi::Secondes_Position(position));
    mesure_->setText(QStringLiteral("%1   %2").arg(mesure).arg(qs(position)));
}

void frmEcoute::Arreter() {
    // Returns at once when not playing, so closeEvent, the destructor path and the failure path
    // can call it in any state.
    if (!en_lecture_) return;
    sondage_->stop();
    play_->setEnabled(true);
    stop_->setEnabled(false);
    lecteur_.Arreter();
    // Clearing rejouer_ cancels a pending next pass, except the one sonder has already decided on.
    rejouer_ = false;
    mesure_->setText(QStringLiteral("00:00"));
    midi::Supprimer_Fichier_Ecoute(fichier_joue_);
    fichier_joue_.clear();
    activer_commandes(true);
    en_lecture_ = false;
}

void frmEcoute::filtrer() {
    TPas_Devant(this);
    // A choice only sets the filter; the voicing is placed again once a button closes the box.
    Filtrage dialogue(
        barre_.Valeur_Filtre, [this](int valeur) { barre_.Valeur_Filtre = valeur; }, this);
    centrerSurEcran(&dialogue);
    dialogue.exec();
    barre_.Filtrer(barre_.Valeur_Filtre);
    peindre_voicing();
    emit reglagesModifies();
    TDevant(this);
}

void frmEcoute::exporter_accords() {
    TPas_Devant(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder used for the last export, or the home folder when none is stored.
    const std::string dossier = io::Lire_Reglage_Dossier(reglages_, "CheminsM", "Voicing_Midi",
                                                         QDir::homePath().toStdString());
    const QString question =
        QStringLiteral("Un fichier midi va être généré pour des positions comprises entre %1 et "
                       "%2, ou jusqu'à la première position vide. Confirmez-vous l'export ?")
            .arg(barre_.Debut_Lecture)
            .arg(barre_.Fin_Lecture);
    // The wait cursor is removed before the question, which waits for the user.
    QApplication::restoreOverrideCursor();
    if (Avertissement2::Afficher(this, question, grid::Boutons_OK_Non) == QStringLiteral("OK")) {
        // The file is built from the bar before the save dialog opens.
        const midi::MidiFileWriter fichier = midi::Fichier_Voicing(barre_);
        QFileDialog dialogue(this, QStringLiteral("Générer unfichier MIDI des Accords"),
                             qs(dossier), QStringLiteral("Midifile(*.Mid)"));
        dialogue.setObjectName(QStringLiteral("Dialogue_Accords"));
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
        // The question is asked below about the file really written, extension added.
        dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
        // Needs an accepted dialog, a selection and a file name that is not blank.
        if (dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty() &&
            !QFileInfo(dialogue.selectedFiles().constFirst()).fileName().trimmed().isEmpty()) {
            // The extension is added first, so the overwrite question is asked about the path
            // really written.
            const QString chemin = Avec_Extension_Mid(dialogue.selectedFiles().constFirst());
            if (Confirmer_Remplacement(this, chemin)) {
                // save returns an empty string on success; the folder is remembered only then.
                const std::string erreur = fichier.save(chemin.toStdString());
                if (!erreur.empty())
                    frmTip::Afficher(this, chemin + QStringLiteral(" : ") + qs(erreur));
                else
                    io::Ecrire_Reglage(reglages_, "CheminsM", "Voicing_Midi",
                                       QFileInfo(chemin).absolutePath().toStdString());
            }
        }
    }
    TDevant(this);
    raise();
}

void frmEcoute::closeEvent(QCloseEvent* event) {
    // Closing stops any playback before the base handling; fermee is emitted last.
    Arreter();
    QWidget::closeEvent(event);
    emit fermee();
}

} // namespace quarnel::ui
