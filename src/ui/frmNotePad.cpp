#include "ui/frmNotePad.h"

#include "analysis/communes.h"
#include "grid/input.h"
#include "io/grid_file.h"
#include "ui/Avertissement2.h"
#include "ui/Notation_Latine.h"
#include "ui/frmSplash.h"
#include "ui/help_links.h"
#include "ui/metre_dialog.h"
#include "ui/placement.h"

#include <QAction>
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
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace quarnel::ui {

namespace {

constexpr int Hauteur_Ligne = 18;
constexpr int Hauteur_Entete = 20;
constexpr int Hauteur_Legende = 22;
constexpr int Colonnes_Vues_Positions = 4; // position columns shown at a time
constexpr int Defilement_Max = 27;

const QColor Fond_Fenetre(0xFF, 0xFF, 0xC0);
const QColor Neutre_Positions(0xF0, 0xED, 0xDF);
const QColor Reference_Positions(0xFE, 0xFD, 0xD8);
const QColor Surlignage(0xF8, 0xD6, 0x7C);

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* legende(const QString& texte, const char* nom, const QString& fond, const QString& encre,
                QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setFixedHeight(Hauteur_Legende);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding-left: 3px;"
                                    " border: 1px solid #808080; font-weight: bold; }")
                         .arg(fond, encre));
    return l;
}

int largeurGrille(const QTableWidget* g) {
    int w = 2 * g->frameWidth();
    for (int c = 0; c < g->columnCount(); ++c)
        w += g->columnWidth(c);
    return w;
}

QTableWidgetItem* cellule(QTableWidget* g, int ligne, int colonne) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(ligne, colonne, it);
    }
    return it;
}

void ecrire(QTableWidget* g, int ligne, int colonne, const std::string& texte) {
    if (texte.empty() && g->item(ligne, colonne) == nullptr) return;
    cellule(g, ligne, colonne)->setText(qs(texte));
}

std::string lire(const QTableWidget* g, int ligne, int colonne) {
    const QTableWidgetItem* it = g->item(ligne, colonne);
    return it != nullptr ? it->text().toStdString() : std::string();
}

// Suspends the painting of a widget tree while a grid is filled, and resumes it once.
class Redessin_Suspendu {
  public:
    explicit Redessin_Suspendu(QWidget* w) : w_(w), avant_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~Redessin_Suspendu() { w_->setUpdatesEnabled(avant_); }
    Redessin_Suspendu(const Redessin_Suspendu&) = delete;
    Redessin_Suspendu& operator=(const Redessin_Suspendu&) = delete;

  private:
    QWidget* w_;
    bool avant_;
};

} // namespace

frmNotePad::frmNotePad(std::unique_ptr<io::Magasin_Reglages> reglages,
                       std::string Fichier_Demarrage, QWidget* parent)
    : QMainWindow(parent), reglages_(std::move(reglages)),
      Fichier_Demarrage_(std::move(Fichier_Demarrage)) {
    QElapsedTimer chrono;
    chrono.start();
    setObjectName(QStringLiteral("frmNotePad"));

    // 1. Place, modified flag, caption.
    document_.DDirty = false;
    document_.Caption = std::string(grid::Titre_Sans_Titre);
    // 2. The theory tables are constant tables: nothing to fill at run time.
    // 3. Settings.
    // A drive root means nothing on this platform: the user's home folder stands in for it.
    reglages_demarrage_ = io::Lire_Reglages_Demarrage(
        *reglages_, QDir::toNativeSeparators(QDir::homePath()).toStdString());
    liens_ = Lire_Liens_Web(*reglages_);
    if (reglages_demarrage_.Type_Notation) notation_latine_ = new Notation_Latine(this);

    // 4 to 6. Controls, rows, widths, lists and headings.
    construireFenetre();
    construireMenus();
    construireAnalyse();
    Installer_Edition();

    // 7 and 8. The first position and a new grid; then the start-up timer.
    InitNouveau("4/4");
    Aff_Legende();

    QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect dispo = ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1600, 1000);
    resize(std::min(1480, dispo.width() - 40), std::min(900, dispo.height() - 60));
    centrerSurEcran(this);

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
}

Notation_Latine* frmNotePad::Fenetre_Notation_Latine() const {
    return notation_latine_;
}

// ---------------------------------------------------------------------------------------------
// Building the window

QTableWidget* frmNotePad::nouvelleGrille(const char* nom, const std::vector<int>& largeurs,
                                         const QStringList& entetes, QWidget* parent) {
    auto* g = new QTableWidget(0, static_cast<int>(largeurs.size()), parent);
    g->setObjectName(QLatin1String(nom));
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    g->verticalHeader()->setMinimumSectionSize(Hauteur_Ligne);
    QHeaderView* h = g->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setFixedHeight(Hauteur_Entete);
    h->setHighlightSections(false);
    h->setSectionsClickable(false);
    for (int c = 0; c < static_cast<int>(largeurs.size()); ++c)
        g->setColumnWidth(c, largeurs[c]);
    QStringList libelles = entetes;
    while (libelles.size() < static_cast<int>(largeurs.size()))
        libelles << QString();
    g->setHorizontalHeaderLabels(libelles);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    g->setCornerButtonEnabled(false);
    g->setFocusPolicy(Qt::NoFocus);
    g->setFixedWidth(largeurGrille(g));
    g->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    g->setMinimumHeight(Hauteur_Entete + 4 * Hauteur_Ligne);
    grilles_lignes_.push_back(g);
    return g;
}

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

    // Input row: the input field, the time signature and the spelling.
    auto* saisie = new QHBoxLayout;
    saisie->setSpacing(6);
    Text2_ = new QLineEdit(central_);
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text2_->setToolTip(QStringLiteral("Champ de saisie"));
    Text2_->setFixedWidth(260);
    connect(Text2_, &QLineEdit::returnPressed, this, &frmNotePad::Text2_Entree);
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
    saisie->addWidget(Text2_);
    saisie->addWidget(Label30_);
    saisie->addWidget(Label20_);
    saisie->addStretch(1);
    colonne->addLayout(saisie);

    // The column groups, left to right; captions on row 0, grids on row 1, the position
    // scroll under the position grid on row 2.
    // A narrow window scrolls the groups sideways rather than squeezing them.
    auto* defilement = new QScrollArea(central_);
    defilement->setObjectName(QStringLiteral("Zone_Grilles"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* contenu = new QWidget;
    contenu->setAutoFillBackground(false);
    defilement->setWidget(contenu);
    defilement->viewport()->setAutoFillBackground(false);
    colonne->addWidget(defilement, 1);
    auto* zone = new QGridLayout(contenu);
    zone->setContentsMargins(0, 0, 0, 0);
    zone->setHorizontalSpacing(2);
    zone->setVerticalSpacing(1);
    zone->setRowStretch(1, 1);
    int col = 0;

    // Positions.
    Grid1_ = nouvelleGrille("Grid1", {34, 52, 52, 52, 52},
                            {QString(), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("4")},
                            central_);
    Grid1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    {
        // The selection shows in the same orange as the current position cell.
        QPalette p = Grid1_->palette();
        p.setColor(QPalette::Highlight, Surlignage);
        p.setColor(QPalette::HighlightedText, Qt::black);
        Grid1_->setPalette(p);
    }
    Grid1_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #F0EDDF; border: 1px solid #A0A0A0; }"));
    {
        auto* tete = new QWidget(central_);
        auto* l = new QHBoxLayout(tete);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto* numero = legende(QStringLiteral("N°"), "Label_Numero", QStringLiteral("#F0EDDF"),
                               QStringLiteral("#000000"), tete);
        numero->setFixedWidth(Grid1_->columnWidth(0) + Grid1_->frameWidth());
        l->addWidget(numero);
        l->addWidget(legende(QStringLiteral("Positions"), "Label_Positions",
                             QStringLiteral("#F0EDDF"), QStringLiteral("#000000"), tete));
        tete->setFixedWidth(Grid1_->width());
        zone->addWidget(tete, 0, col);
    }
    zone->addWidget(Grid1_, 1, col);
    HScroll1_ = new QScrollBar(Qt::Horizontal, central_);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    HScroll1_->setRange(1, Defilement_Max);
    HScroll1_->setPageStep(Colonnes_Vues_Positions);
    HScroll1_->setFixedWidth(Grid1_->width());
    connect(HScroll1_, &QScrollBar::valueChanged, this, &frmNotePad::HScroll1_Change);
    zone->addWidget(HScroll1_, 2, col);
    connect(Grid1_, &QTableWidget::cellPressed, this, &frmNotePad::Grid1_Pression);
    ++col;

    // Key colour and current line.
    Grid8_ = nouvelleGrille("Grid8", {14}, {}, central_);
    connect(Grid8_, &QTableWidget::cellPressed, this,
            [this](int ligne, int) { Grille_Ligne_Pression(8, ligne); });
    zone->addWidget(Grid8_, 1, col++);

    // Keys and chords.
    Grid2_ = nouvelleGrille("Grid2", {98}, {}, central_);
    zone->addWidget(legende(QStringLiteral("Tonalités"), "Label_Tonalites",
                            QStringLiteral("#DCDEF1"), QStringLiteral("#0000FF"), central_),
                    0, col);
    zone->addWidget(Grid2_, 1, col++);
    connect(Grid2_, &QTableWidget::cellPressed, this,
            [this](int ligne, int) { Grille_Ligne_Pression(2, ligne); });

    Grid3_ = nouvelleGrille("Grid3", {98}, {}, central_);
    zone->addWidget(legende(QStringLiteral("Accords"), "Label10", QStringLiteral("#CACAAE"),
                            QStringLiteral("#FF0000"), central_),
                    0, col);
    zone->addWidget(Grid3_, 1, col++);
    connect(Grid3_, &QTableWidget::cellPressed, this,
            [this](int ligne, int) { Grille_Ligne_Pression(3, ligne); });

    // Degree.
    Grid7_ = nouvelleGrille("Grid7", {40}, {}, central_);
    {
        QPalette p = Grid7_->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        Grid7_->setPalette(p);
    }
    auto* label2 = legende(QStringLiteral("°"), "Label2", QStringLiteral("#E0E0E0"),
                           QStringLiteral("#000000"), central_);
    label2->setAlignment(Qt::AlignCenter);
    zone->addWidget(label2, 0, col);
    zone->addWidget(Grid7_, 1, col++);
    connect(Grid7_, &QTableWidget::cellPressed, this,
            [this](int ligne, int) { Grille_Ligne_Pression(7, ligne); });

    // "Notes" view: chord tones, enrichments, borrowed notes, notes outside.
    const int debutAnalyse = col;
    Grid4_ = nouvelleGrille(
        "Grid4", {32, 32, 32, 32},
        {QStringLiteral("T"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("---")},
        central_);
    Grid5_ = nouvelleGrille(
        "Grid5", {32, 32, 32, 32},
        {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("13")},
        central_);
    std::vector<int> largeurs6(12, 28);
    largeurs6.push_back(40);
    Grid6_ = nouvelleGrille("Grid6", largeurs6, {}, central_);
    Grid9_ = nouvelleGrille("Grid9", {28, 28, 28, 28, 28, 40}, {}, central_);
    auto* label9 = legende(QStringLiteral("Accords"), "Label9", QStringLiteral("#66A5F2"),
                           QStringLiteral("#FFFFFF"), central_);
    auto* label8 = legende(QStringLiteral("Enrichissements"), "Label8", QStringLiteral("#9C6500"),
                           QStringLiteral("#FFFFFF"), central_);
    auto* label7 = legende(QStringLiteral("Altérations"), "Label7", QStringLiteral("#005900"),
                           QStringLiteral("#FFFF00"), central_);
    auto* labelExt = legende(QStringLiteral("Notes Extérieures"), "Label_Notes_Exterieures",
                             QStringLiteral("#E0E0E0"), QStringLiteral("#000000"), central_);
    const std::pair<QLabel*, QTableWidget*> notes[4] = {
        {label9, Grid4_}, {label8, Grid5_}, {label7, Grid6_}, {labelExt, Grid9_}};
    for (const auto& [tete, g] : notes) {
        tete->setFixedWidth(g->width());
        zone->addWidget(tete, 0, col);
        zone->addWidget(g, 1, col++);
        vue_notes_.push_back(tete);
        vue_notes_.push_back(g);
    }
    connect(Grid4_, &QTableWidget::cellPressed, this,
            [this](int l, int) { Grille_Analyse_Pression(Notation_Latine::Disposition_Notes, l); });
    connect(Grid5_, &QTableWidget::cellPressed, this,
            [this](int l, int) { Grille_Analyse_Pression(Notation_Latine::Disposition_Notes, l); });
    connect(Grid6_, &QTableWidget::cellPressed, this,
            [this](int l, int) { Grille_Analyse_Pression(Notation_Latine::Disposition_Notes, l); });
    connect(Grid9_, &QTableWidget::cellPressed, this,
            [this](int l, int) { Grille_Analyse_Pression(Notation_Latine::Disposition_Notes, l); });

    // "Gammes" view: the scale column and its detail, over the same place.
    Grid18_ = nouvelleGrille("Grid18", {150, 34, 34, 34, 34, 34, 34, 34, 34, 40}, {}, central_);
    auto* label29 = legende(QStringLiteral("      Gammes"), "Label29", QStringLiteral("#C6E1DC"),
                            QStringLiteral("#000000"), central_);
    label29->setFixedWidth(Grid18_->width());
    {
        auto* boite = new QWidget(central_);
        boite->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* l = new QHBoxLayout(boite);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(label29);
        l->addStretch(1);
        zone->addWidget(boite, 0, debutAnalyse, 1, 4);
        auto* boiteGrille = new QWidget(central_);
        auto* lg = new QHBoxLayout(boiteGrille);
        lg->setContentsMargins(0, 0, 0, 0);
        lg->addWidget(Grid18_);
        lg->addStretch(1);
        zone->addWidget(boiteGrille, 1, debutAnalyse, 1, 4);
        vue_gammes_ = {boite, boiteGrille};
    }
    connect(Grid18_, &QTableWidget::cellPressed, this, [this](int ligne, int colonne) {
        if (colonne == 0)
            Grille_Ligne_Pression(18, ligne);
        else
            Grille_Analyse_Pression(Notation_Latine::Disposition_Gammes, ligne);
    });

    // "Accords" view: the degree chords of each line under the degree numerals.
    Grid14_ = nouvelleGrille("Grid14", {64, 64, 64, 64, 64, 64, 64, 40}, {}, central_);
    Grid16_ = new QTableWidget(1, 8, central_);
    Grid16_->setObjectName(QStringLiteral("Grid16"));
    Grid16_->horizontalHeader()->hide();
    Grid16_->verticalHeader()->hide();
    Grid16_->verticalHeader()->setDefaultSectionSize(Hauteur_Legende - 2);
    Grid16_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid16_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid16_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid16_->setSelectionMode(QAbstractItemView::NoSelection);
    Grid16_->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 8; ++c)
        Grid16_->setColumnWidth(c, Grid14_->columnWidth(c));
    Grid16_->setFixedSize(Grid14_->width(), Hauteur_Legende);
    {
        const char* degres[7] = {"I", "II", "III", "IV", "V", "VI", "VII"};
        for (int c = 0; c < 8; ++c) {
            auto* it = new QTableWidgetItem(c < 7 ? QLatin1String(degres[c]) : QLatin1String(""));
            it->setTextAlignment(Qt::AlignCenter);
            it->setBackground(QColor(0xDB, 0xE8, 0xBB));
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            Grid16_->setItem(0, c, it);
        }
    }
    {
        QPalette p = Grid14_->palette();
        p.setColor(QPalette::Base, QColor(0xDB, 0xE8, 0xBB));
        p.setColor(QPalette::Text, Qt::black);
        Grid14_->setPalette(p);
    }
    {
        auto* boite = new QWidget(central_);
        boite->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* l = new QHBoxLayout(boite);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Grid16_);
        l->addStretch(1);
        zone->addWidget(boite, 0, debutAnalyse, 1, 4);
        auto* boiteGrille = new QWidget(central_);
        auto* lg = new QHBoxLayout(boiteGrille);
        lg->setContentsMargins(0, 0, 0, 0);
        lg->addWidget(Grid14_);
        lg->addStretch(1);
        zone->addWidget(boiteGrille, 1, debutAnalyse, 1, 4);
        vue_accords_ = {boite, boiteGrille};
    }
    connect(Grid14_, &QTableWidget::cellPressed, this, [this](int ligne, int) {
        Grille_Analyse_Pression(Notation_Latine::Disposition_Degres, ligne);
    });
    col = debutAnalyse + 4;

    // The shared vertical scroll right of the groups.
    VScroll1_ = new QScrollBar(Qt::Vertical, central_);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    zone->addWidget(VScroll1_, 1, col++);
    zone->setColumnStretch(col, 1);
    lierDefilementVertical();

    construireBarreOutils(barre_, central_);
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
    connect(Command17_, &QPushButton::clicked, this, [this] { Afficher_Vue(1); });
    connect(Command12_, &QPushButton::clicked, this, [this] { Afficher_Vue(2); });
    connect(Command18_, &QPushButton::clicked, this, [this] { Afficher_Vue(3); });

    // Transposition interval of the key column, kept with the tool bar until transposition
    // offers it.
    Combo1_ = new QComboBox(barre);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    for (const char* t : {"+11", "+10", "+9", "+8", "+7 - Dominante", "+6", "+5 - Sous Dominante",
                          "+4", "+3", "+2", "+1", "+0 - -Tonique"})
        Combo1_->addItem(QString::fromUtf8(t));
    for (int i = 1; i <= 11; ++i)
        Combo1_->addItem(QStringLiteral("-%1").arg(i));
    Combo1_->setCurrentIndex(0);
    Combo1_->hide();
    l->addWidget(Combo1_);

    // Size and cycle of the degree chords, shown with their panel.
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
    l->addStretch(1);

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
    connect(Command29_, &QPushButton::clicked, this, [this] { ouvrirPageWeb(liens_.Aide); });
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
    QAction* recalcul = edition->addAction(QStringLiteral("Recalcul de positions"));
    recalcul->setObjectName(QStringLiteral("M_Recalcul"));
    recalcul->setShortcut(QKeySequence(Qt::Key_F11));
    connect(recalcul, &QAction::triggered, this, &frmNotePad::Recalcul_Positions);

    QMenu* entrees = barre->addMenu(QStringLiteral("Entrées"));
    entrees->setObjectName(QStringLiteral("M_Entrees"));
    QAction* coherence = entrees->addAction(QStringLiteral("Cohérence des mesures"));
    coherence->setObjectName(QStringLiteral("M_Coherence"));
    connect(coherence, &QAction::triggered, this, &frmNotePad::Coherence_Mesures);

    // The tools arrive with the searches; the menu stays greyed until it holds one.
    QMenu* outils = barre->addMenu(QStringLiteral("Outils"));
    outils->setObjectName(QStringLiteral("M_Outils"));
    outils->menuAction()->setEnabled(false);

    QMenu* aide = barre->addMenu(QStringLiteral("?"));
    aide->setObjectName(QStringLiteral("M_Aide_Menu"));
    QAction* apropos = aide->addAction(QStringLiteral("A Propos de ..."));
    apropos->setObjectName(QStringLiteral("M_APropos"));
    connect(apropos, &QAction::triggered, this, &frmNotePad::A_Propos);
    QAction* manuel = aide->addAction(QStringLiteral("Aide"));
    manuel->setObjectName(QStringLiteral("M_Aide"));
    connect(manuel, &QAction::triggered, this, [this] { ouvrirPageWeb(liens_.Aide); });
    QAction* don = aide->addAction(QStringLiteral("Faites un Don"));
    don->setObjectName(QStringLiteral("M_Don"));
    connect(don, &QAction::triggered, this, [this] { ouvrirPageWeb(liens_.Don); });
    QAction* site = aide->addAction(QStringLiteral("Site Web"));
    site->setObjectName(QStringLiteral("M_Site"));
    connect(site, &QAction::triggered, this, [this] { ouvrirPageWeb(liens_.Site); });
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
    });
    for (QTableWidget* g : grilles_lignes_)
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, VScroll1_,
                &QScrollBar::setValue);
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
    if (ligne < 0 || ligne >= Grid1_->rowCount()) return;
    QTableWidgetItem* it = cellule(Grid1_, ligne, colonne_vue);
    if (colonne_vue == 0) {
        it->setText(qs(document_.Lignes[static_cast<std::size_t>(ligne)].Numero));
        it->setBackground(Neutre_Positions);
        it->setForeground(Qt::black);
        return;
    }
    it->setText(qs(document_.Position(ligne, Colonne_Table(colonne_vue))));
    QColor fond = Qt::white;
    QColor encre = Qt::black;
    if (HScroll1_->value() == 1) {
        if (colonne_vue == 1) {
            fond = Reference_Positions;
            encre = Qt::blue;
        }
    } else if (colonne_vue <= 2) {
        fond = Neutre_Positions;
    }
    if (ligne == ligne_surlignee_ && colonne_vue == colonne_surlignee_) fond = Surlignage;
    it->setBackground(fond);
    it->setForeground(encre);
}

void frmNotePad::Aff_Positions() {
    const int n = document_.Nombre_Lignes;
    for (int l = 0; l < n; ++l)
        for (int c = 0; c <= Colonnes_Vues_Positions; ++c)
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
        ecrire(Grid2_, l, 0, ligne.Tonalite);
        ecrire(Grid3_, l, 0, ligne.Accord);
        ecrire(Grid18_, l, 0, ligne.Gamme);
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
        document_.Nouvelle_Grille(metrique);
        Grille_Active_ = 1;
        ligne_surlignee_ = -1;
        colonne_surlignee_ = -1;
        {
            const QSignalBlocker bloque(HScroll1_);
            HScroll1_->setValue(1);
        }
        Aff_Grille();
        Text2_->clear();
        Grid1_->setCurrentCell(0, 1);
        Surligner(0, 1);
        for (QTableWidget* g : grilles_lignes_)
            g->scrollToTop();
        Afficher_Vue(1);
    }
    Aff_Legende();
    if (qEnvironmentVariableIsSet("QUARNEL_TRACE_DEMARRAGE"))
        std::fprintf(stderr, "InitNouveau: %.1f ms\n",
                     static_cast<double>(chrono.nsecsElapsed()) / 1e6);
}

QString frmNotePad::VerifDirty() {
    const std::optional<grid::Question_Sauvegarde> question = document_.VerifDirty_Question();
    if (!question) return QString();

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
    if (suite.Ecrire && !Ecrire_Grille(suite.Chemin)) return QStringLiteral("Annuler");
    return qs(suite.Reponse);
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
    const io::Ecriture_Grille ecriture = io::Ecrire_Fichier_Grille(document_, chemin);
    if (!ecriture.ok) {
        Afficher_Message(grid::Message_Desole(ecriture.erreur));
        return false;
    }
    Aff_Legende();
    return true;
}

void frmNotePad::Commande_Nouvelle_Grille() {
    if (VerifDirty() == QStringLiteral("Annuler")) return;
    std::string metrique;
    if (!Choisir_Metrique(this, metrique)) return;
    InitNouveau(metrique);
}

void frmNotePad::closeEvent(QCloseEvent* event) {
    if (VerifDirty() == QStringLiteral("Annuler")) {
        event->ignore();
        return;
    }
    Timer_Demarrage_.stop();
    // Every other window of the program goes with the main window, last opened first.
    if (notation_latine_) notation_latine_->close();
    event->accept();
}

void frmNotePad::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Placer_Tutoriels();
}

void frmNotePad::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Placer_Tutoriels();
}

void frmNotePad::Fin_Timer_Demarrage() {
    Timer_Demarrage_.stop();
    if (Fichier_Demarrage_ == "Non") return;
    const QString chemin = qs(Fichier_Demarrage_);
    Fichier_Demarrage_ = "Non";
    emit ouvertureFichierDemandee(chemin);
}

// ---------------------------------------------------------------------------------------------
// Cells and typing

void frmNotePad::Grid1_Pression(int ligne, int colonne) {
    if (notation_latine_) notation_latine_->hide();
    Grille_Active_ = 1;
    Text2_->clear();
    Text2_->setFocus();
    if (colonne < 1 || ligne < 0) return;
    document_.Ligne_Courante = ligne;
    Surligner(ligne, colonne);
    const int colTable = Colonne_Table(colonne);
    if (ligne == 0 && colTable == grid::Colonne_Reference) return;
    Text2_->setText(qs(document_.Position(ligne, colTable)));
    Text2_->end(false);
}

void frmNotePad::Grille_Ligne_Pression(int grille, int ligne) {
    if (ligne < 0) return;
    if (grille == 8) {
        document_.Ligne_Courante = ligne;
        return;
    }
    if (grille == 7) return;
    if (notation_latine_ && (grille == 2 || grille == 3)) notation_latine_->hide();
    Grille_Active_ = grille;
    document_.Ligne_Courante = ligne;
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
            bande[static_cast<std::size_t>(4 + c)] = lire(Grid4_, ligne, c);
        for (int c = 0; c < 4; ++c)
            bande[static_cast<std::size_t>(8 + c)] = lire(Grid5_, ligne, c);
        for (int c = 0; c < 12; ++c)
            bande[static_cast<std::size_t>(12 + c)] = lire(Grid6_, ligne, c);
        for (int c = 0; c < 6; ++c)
            bande[static_cast<std::size_t>(24 + c)] = lire(Grid18_, ligne, 1 + c);
    } else {
        const QTableWidget* source =
            disposition == Notation_Latine::Disposition_Gammes ? Grid18_ : Grid14_;
        for (int c = 0; c < 8; ++c)
            bande[static_cast<std::size_t>(4 + c)] = lire(source, ligne, c);
    }
    notation_latine_->Afficher(bande, disposition, this);
}

void frmNotePad::Text2_Entree() {
    if (Grille_Active_ == grid::Grille_Tonalites || Grille_Active_ == grid::Grille_Accords ||
        Grille_Active_ == grid::Grille_Gammes) {
        Saisie_Cellule();
        return;
    }
    if (Grille_Active_ != 1) return;
    const int ligne = Grid1_->currentRow();
    const int colonne = Grid1_->currentColumn();
    if (ligne < 0 || colonne < 1) return;
    const grid::Resultat_Entree_Position r =
        document_.Entrer_Position(ligne, Colonne_Table(colonne), Text2_->text().toStdString());
    Aff_Cellule_Position(ligne, colonne);
    if (r.message) Afficher_Message(*r.message);
    if (r.Ligne_Suivante != ligne) Ligne_Suivante(r.Ligne_Suivante, colonne);
}

void frmNotePad::Ligne_Suivante(int ligne, int colonne_vue) {
    if (ligne < 0 || ligne >= Grid1_->rowCount()) return;
    Grid1_->setCurrentCell(ligne, colonne_vue);
    Grid1_->scrollToItem(cellule(Grid1_, ligne, colonne_vue));
    Grid1_Pression(ligne, colonne_vue);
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
    grid::Resultat_Recalcul r;
    {
        Redessin_Suspendu suspendu(Grid1_);
        r = document_.Recalcul_Positions(Colonne_Table(colonne), premiere, derniere);
        if (r.Effectue) Aff_Positions();
    }
}

void frmNotePad::Coherence_Mesures() {
    Afficher_Message(grid::Grille::Message_Coherence(document_.Coherence_Positions()));
}

void frmNotePad::A_Propos() {
    frmSplash apropos(qs(liens_.Site), this);
    apropos.exec();
}

} // namespace quarnel::ui
