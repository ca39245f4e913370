// The main window's analysis side: typing keys, chords and scales, the analysis run and the
// painting of its results (degree, chord notes, enrichments, borrowed notes, notes outside, scale
// column, degree-chord panel), the clicks on the analysis columns, the borrowed-note header
// gesture and the origins window. Every result comes from the core; this only paints it.
#include "ui/frmNotePad.h"

#include "analysis/analyse.h"
#include "analysis/communes.h"
#include "analysis/degres.h"
#include "analysis/emprunts.h"
#include "analysis/gammes.h"
#include "grid/input.h"
#include "theory/chords.h"
#include "ui/Avertissement2.h"
#include "ui/Form1.h"
#include "ui/Notation_Latine.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>
#include <functional>

namespace quarnel::ui {

namespace {

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QColor Couleur(int rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u);
}

QString Style_Bouton(int fond) {
    return QStringLiteral("QPushButton { background: %1; border: 1px solid #606060;"
                          " padding: 2px 8px; }")
        .arg(Couleur(fond).name());
}

// Sets a cell's text and colours, touching only what differs. A cell that has no item yet and
// would look as the grid's palette paints it stays without one, so a new grid costs nothing.
void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte, const QColor& encre,
             const QColor& fond) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        const QPalette& p = g->palette();
        if (texte.isEmpty() && encre == p.color(QPalette::Text) && fond == p.color(QPalette::Base))
            return;
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(ligne, colonne, it);
    }
    if (it->text() != texte) it->setText(texte);
    const QBrush e(encre);
    if (it->foreground() != e) it->setForeground(e);
    const QBrush f(fond);
    if (it->background() != f) it->setBackground(f);
}

// A cell in the grid's own colours.
void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte) {
    const QPalette& p = g->palette();
    Peindre(g, ligne, colonne, texte, p.color(QPalette::Text), p.color(QPalette::Base));
}

void Ecrire_Texte(QTableWidget* g, int ligne, int colonne, const QString& texte) {
    QTableWidgetItem* it = g->item(ligne, colonne);
    if (it == nullptr) {
        if (texte.isEmpty()) return;
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(ligne, colonne, it);
    }
    if (it->text() != texte) it->setText(texte);
}

void Palette_Grille(QTableWidget* g, int encre, int fond) {
    QPalette p = g->palette();
    p.setColor(QPalette::Base, Couleur(fond));
    p.setColor(QPalette::Text, Couleur(encre));
    g->setPalette(p);
}

// Calls back on the mouse events of a widget; answers whether the event was consumed.
class Filtre_Souris : public QObject {
  public:
    using Action = std::function<bool(QObject*, QMouseEvent*)>;
    Filtre_Souris(QObject* parent, Action action) : QObject(parent), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::MouseButtonDblClick)
            return action_(objet, static_cast<QMouseEvent*>(e));
        return QObject::eventFilter(objet, e);
    }

  private:
    Action action_;
};

// The entries hand their run back to the window, which paints what it recomputed.
class Suite_Fenetre final : public grid::Suite_Entree {
  public:
    explicit Suite_Fenetre(std::function<std::vector<int>()> run) : run_(std::move(run)) {}
    std::vector<int> Executer_Analyse(grid::Grille&) override { return run_(); }
    void Maj_Gam2(grid::Grille& grille, int ligne) override { analyseur_.Maj_Gam2(grille, ligne); }
    void Aff_Alt_ds_Gam(grid::Grille& grille, int ligne) override {
        analyseur_.Aff_Alt_ds_Gam(grille, ligne);
    }

  private:
    std::function<std::vector<int>()> run_;
    analysis::Analyseur analyseur_;
};

// The busy pointer and suspended painting for the time of a run; painting resumes once.
class Travail_En_Cours {
  public:
    explicit Travail_En_Cours(QWidget* w) : w_(w), avant_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Travail_En_Cours() {
        QGuiApplication::restoreOverrideCursor();
        w_->setUpdatesEnabled(avant_);
    }
    Travail_En_Cours(const Travail_En_Cours&) = delete;
    Travail_En_Cours& operator=(const Travail_En_Cours&) = delete;

  private:
    QWidget* w_;
    bool avant_;
};

constexpr int Colonnes_Emprunts = 12;
constexpr int Colonnes_Exterieures = 5;
constexpr int Colonnes_Gamme = 10;
constexpr int Colonnes_Degres = 7;

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void frmNotePad::construireAnalyse() {
    // Colours the grids show where no cell says otherwise.
    Palette_Grille(Grid18_, analysis::Couleur_Texte_Gamme, analysis::Couleur_Fond_Gamme);
    Palette_Grille(Grid6_, analysis::Couleur_Texte_Emprunt, analysis::Couleur_Fond_Emprunt);
    Palette_Grille(Grid7_, grid::Couleur_Noire, grid::Couleur_Degre_Normale);
    Palette_Grille(Grid8_, grid::Couleur_Noire, grid::Couleur_Blanche);
    Palette_Grille(Grid14_, analysis::Couleur_Texte_Degres, analysis::Couleur_Fond_Degres);

    auto* barre = qobject_cast<QBoxLayout*>(barre_->layout());
    // Before the closing stretch of the tool bar.
    int place = barre->count() - 1;

    Command8_ = new QPushButton(QStringLiteral("Sus"), barre_);
    Command8_->setObjectName(QStringLiteral("Command8"));
    Command8_->setToolTip(QStringLiteral("Activer/Désactiver la suspension des tierces."));
    Command8_->setFocusPolicy(Qt::NoFocus);
    Command8_->setFixedHeight(26);
    Command8_->setStyleSheet(
        Style_Bouton(analysis::Couleur_Suspension(document_.Analyse.Suspension_Grille)));
    Command8_->hide();
    barre->insertWidget(place++, Command8_);
    connect(Command8_, &QPushButton::clicked, this, &frmNotePad::Command8_Clic);

    // The notes of the chord last clicked, and the run's progress, beside the input field where
    // the tool bar has no room left in a narrow window.
    QBoxLayout* saisie = nullptr;
    if (auto* colonne = qobject_cast<QBoxLayout*>(central_->layout()))
        for (int i = 0; i < colonne->count() && saisie == nullptr; ++i)
            if (auto* l = qobject_cast<QBoxLayout*>(colonne->itemAt(i)->layout());
                l != nullptr && l->indexOf(Text2_) >= 0)
                saisie = l;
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
    for (int c = 0; c < 4; ++c)
        Grid15_->setColumnWidth(c, 30);
    Grid15_->setFixedSize(4 * 30 + 2 * Grid15_->frameWidth(), 20 + 2 * Grid15_->frameWidth());

    ProgressBar1_ = new QProgressBar(central_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setFixedSize(120, 16);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->hide();
    if (saisie != nullptr) {
        // Before the row's closing stretch.
        const int fin = saisie->count() - 1;
        saisie->insertWidget(fin, ProgressBar1_);
        saisie->insertWidget(fin, Grid15_);
        saisie->insertSpacing(fin, 12);
    }

    // The run's button is never shown: every change of a key or chord starts the run itself.
    auto* command1 = new QPushButton(QStringLiteral("Exécuter"), barre_);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setToolTip(QStringLiteral("Calcul des informations."));
    command1->hide();
    connect(command1, &QPushButton::clicked, this, [this] { Executer(); });

    {
        const QSignalBlocker b2(Combo2_);
        const QSignalBlocker b3(Combo3_);
        Combo2_->setCurrentText(qs(document_.Analyse.Taille_Accords));
        Combo3_->setCurrentText(qs(document_.Analyse.Cycle_Accords));
    }
    connect(Combo2_, &QComboBox::currentIndexChanged, this, [this] { Changer_Accords_Degres(); });
    connect(Combo3_, &QComboBox::currentIndexChanged, this, [this] { Changer_Accords_Degres(); });

    // Clicks, after the window's own handling of the press; the editing side refreshes the
    // common-note strip for them.
    connect(Grid3_, &QTableWidget::cellPressed, this, [this](int ligne, int) {
        if (document_.Ligne_Valide(ligne)) Aff_Notes_Accord(document_.Lignes[Index(ligne)].Accord);
    });
    connect(Grid4_, &QTableWidget::cellPressed, this,
            [this](int ligne, int colonne) { Clic_Analyse(4, ligne, colonne); });
    connect(Grid5_, &QTableWidget::cellPressed, this,
            [this](int ligne, int colonne) { Clic_Analyse(5, ligne, colonne); });
    connect(Grid6_, &QTableWidget::cellPressed, this,
            [this](int ligne, int colonne) { Clic_Analyse(6, ligne, colonne); });
    connect(Grid9_, &QTableWidget::cellPressed, this,
            [this](int ligne, int colonne) { Clic_Analyse(9, ligne, colonne); });
    connect(Grid14_, &QTableWidget::cellPressed, this,
            [this](int ligne, int colonne) { Clic_Degres(ligne, colonne); });

    // Ctrl + click on a borrowed note: where it comes from.
    Grid6_->viewport()->installEventFilter(
        new Filtre_Souris(this, [this](QObject*, QMouseEvent* e) {
            if (e->type() != QEvent::MouseButtonPress || e->button() != Qt::LeftButton ||
                !(e->modifiers() & Qt::ControlModifier))
                return false;
            const QModelIndex i = Grid6_->indexAt(e->position().toPoint());
            return i.isValid() && Clic_Origine_Emprunt(i.row(), i.column());
        }));
    // Ctrl + left button released on a scale cell: the scales playable on the line's chord.
    Grid18_->viewport()->installEventFilter(
        new Filtre_Souris(this, [this](QObject*, QMouseEvent* e) {
            if (e->type() != QEvent::MouseButtonRelease || e->button() != Qt::LeftButton ||
                !(e->modifiers() & Qt::ControlModifier))
                return false;
            const QModelIndex i = Grid18_->indexAt(e->position().toPoint());
            if (i.isValid() && i.column() == 0) Clic_Gamme_Ctrl(i.row());
            return false;
        }));
    // The borrowed-note header: pressed, the current line's counts; released, the names again.
    if (auto* label7 = central_->findChild<QLabel*>(QStringLiteral("Label7"))) {
        label7->installEventFilter(new Filtre_Souris(this, [this](QObject*, QMouseEvent* e) {
            if (e->button() != Qt::LeftButton) return false;
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
                Entete_Emprunts(true);
            else if (e->type() == QEvent::MouseButtonRelease)
                Entete_Emprunts(false);
            return true;
        }));
    }
    Aff_Entetes_Degres();
}

// ---------------------------------------------------------------------------------------------
// The run and its painting

std::vector<int> frmNotePad::Run_Analyse() {
    const bool progression = Affichage_Progression_;
    if (progression) {
        ProgressBar1_->setRange(0, document_.Nombre_Lignes);
        ProgressBar1_->setValue(0);
        ProgressBar1_->show();
    }
    std::vector<int> lignes = analysis::Executer(document_);
    if (progression) {
        ProgressBar1_->setValue(static_cast<int>(lignes.size()));
        ProgressBar1_->hide();
    }
    for (int l : lignes)
        Aff_Ligne_Analyse(l);
    if (!lignes.empty()) Aff_Entetes_Degres();
    return lignes;
}

std::vector<int> frmNotePad::Executer() {
    std::vector<int> lignes;
    {
        Travail_En_Cours travail(central_);
        const int rangees[4] = {Grid1_->currentRow(), Grid2_->currentRow(), Grid3_->currentRow(),
                                Grid18_->currentRow()};
        const int colonne1 = Grid1_->currentColumn();
        lignes = Run_Analyse();
        Afficher_Vue(Vue_Courante_);
        if (rangees[0] >= 0) Grid1_->setCurrentCell(rangees[0], std::max(colonne1, 0));
        if (rangees[1] >= 0) Grid2_->setCurrentCell(rangees[1], 0);
        if (rangees[2] >= 0) Grid3_->setCurrentCell(rangees[2], 0);
        if (rangees[3] >= 0) Grid18_->setCurrentCell(rangees[3], 0);
    }
    return lignes;
}

void frmNotePad::Aff_Ligne_Analyse(int l) {
    if (l < 0 || l >= Grid7_->rowCount() || l >= grid::Lignes_Resultats) return;
    const grid::Ligne_Grille& ligne = document_.Lignes[Index(l)];
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(l)];
    const QColor noir = Couleur(grid::Couleur_Noire);

    // The cells an entry may have re-spelled.
    Ecrire_Texte(Grid2_, l, 0, qs(ligne.Tonalite));
    Ecrire_Texte(Grid3_, l, 0, qs(ligne.Accord));

    Peindre(Grid7_, l, 0, qs(r.Degre), noir, Couleur(r.Couleur_Degre));
    Peindre(Grid8_, l, 0, QString(), noir, Couleur(r.Couleur_Tonalite));
    for (int c = 0; c < 4; ++c) {
        Peindre(Grid4_, l, c, qs(r.Notes_Accord[Index(c)]));
        Peindre(Grid5_, l, c, qs(r.Enrichissements[Index(c)]));
    }
    Aff_Emprunts_Ligne(l);
    for (int c = 0; c < Colonnes_Exterieures; ++c)
        Peindre(Grid9_, l, c, qs(r.Notes_Exterieures[Index(c)]));

    // The scale column: the line's own scale text, then its notes.
    for (int c = 0; c < Colonnes_Gamme; ++c) {
        const grid::Cellule_Analyse& cellule = r.Cellules_Gamme[Index(c)];
        Peindre(Grid18_, l, c, c == 0 ? qs(ligne.Gamme) : qs(cellule.Texte),
                Couleur(cellule.Couleur_Texte), Couleur(cellule.Couleur_Fond));
    }

    for (int c = 0; c < Colonnes_Degres; ++c) {
        const grid::Cellule_Accord& cellule = r.Accords_Degres.Cellules[Index(c)];
        Peindre(Grid14_, l, c, qs(cellule.Texte), Couleur(cellule.Couleur_Texte),
                Couleur(cellule.Couleur_Fond));
    }
    if (l == ligne_clic_degres_) ligne_clic_degres_ = -1; // repainted: no longer highlighted
}

void frmNotePad::Aff_Emprunts_Ligne(int l) {
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(l)];
    analysis::Analyse_Emprunts emprunts;
    emprunts.Textes_Emprunts = r.Textes_Emprunts;
    emprunts.Occurrences_Emprunts = r.Occurrences_Emprunts;
    // The counts show on the current line only, while the header is held down.
    const bool statistique = Mode_Statistique_ && l == document_.Ligne_Courante;
    const std::array<analysis::Cellule_Emprunt, 12> cellules =
        analysis::Cellules_Emprunts(emprunts, statistique);
    for (int c = 0; c < Colonnes_Emprunts; ++c) {
        const analysis::Cellule_Emprunt& cellule = cellules[Index(c)];
        Peindre(Grid6_, l, c, qs(cellule.Texte), Couleur(cellule.Couleur_Texte),
                Couleur(cellule.Couleur_Fond));
    }
}

void frmNotePad::Aff_Analyse_Grille() {
    ligne_clic_degres_ = -1;
    const int n = std::min(document_.Nombre_Lignes, grid::Lignes_Resultats);
    for (int l = 0; l < n; ++l)
        Aff_Ligne_Analyse(l);
    Aff_Entetes_Degres();
    Command8_->setStyleSheet(
        Style_Bouton(analysis::Couleur_Suspension(document_.Analyse.Suspension_Grille)));
    const QSignalBlocker b2(Combo2_);
    const QSignalBlocker b3(Combo3_);
    Combo2_->setCurrentText(qs(document_.Analyse.Taille_Accords));
    Combo3_->setCurrentText(qs(document_.Analyse.Cycle_Accords));
}

void frmNotePad::Aff_Entetes_Degres() {
    // The numerals over the panel follow the cycle order of the whole grid.
    const analysis::Cycle_Degres cycle = analysis::Lire_Cycle(document_.Analyse.Cycle_Accords);
    const auto& ordre = analysis::Ordres_Cycles[Index(static_cast<int>(cycle))];
    for (int c = 0; c < Colonnes_Degres; ++c)
        Ecrire_Texte(Grid16_, 0, c, qs(analysis::Chiffres_Degres[Index(ordre[Index(c)])]));
}

void frmNotePad::Appliquer_Vue_Analyse(int vue) {
    const bool suspension_offerte =
        analysis::Suspension_Proposee(analysis::Lire_Taille(document_.Analyse.Taille_Accords));
    Command8_->setVisible(vue == 3 && suspension_offerte);
}

// ---------------------------------------------------------------------------------------------
// Typing into the key, chord and scale columns

void frmNotePad::Saisie_Cellule() {
    QElapsedTimer chrono;
    chrono.start();
    const int colonne = Grille_Active_;
    QTableWidget* g = colonne == grid::Grille_Tonalites ? Grid2_
                      : colonne == grid::Grille_Accords ? Grid3_
                                                        : Grid18_;
    const int ligne = g->currentRow() >= 0 ? g->currentRow() : document_.Ligne_Courante;
    if (!document_.Ligne_Valide(ligne)) return;

    grid::Resultat_Saisie r;
    std::size_t analysees = 0;
    {
        Travail_En_Cours travail(central_);
        Suite_Fenetre suite([this] { return Run_Analyse(); });
        r = grid::Saisie_Texte(document_, colonne, ligne, Text2_->text().toStdString(), suite);
        if (r.Accepte) {
            // A scale changes the line's scale column; the run brings it into line with the key.
            if (colonne == grid::Grille_Gammes) {
                const std::vector<int> lignes = suite.Executer_Analyse(document_);
                r.Lignes_Analysees.insert(r.Lignes_Analysees.end(), lignes.begin(), lignes.end());
            }
            analysees = r.Lignes_Analysees.size();
            // What the entry wrote after its run (re-spelled cells, a scale marked against its
            // key) and the line itself.
            for (const grid::Cellule_Modifiee& c : r.Cellules)
                Aff_Ligne_Analyse(c.Ligne);
            Aff_Ligne_Analyse(ligne);
            Afficher_Vue(Vue_Courante_);

            // The click behaviour of the column on the line, as after a press on it.
            document_.Ligne_Courante = ligne;
            g->setCurrentCell(ligne, 0);
            Text2_->clear();
            if (colonne == grid::Grille_Accords)
                Aff_Notes_Accord(document_.Lignes[Index(ligne)].Accord);
            else if (colonne == grid::Grille_Tonalites)
                Aff_Notes_Accord({});
            analysis::Clic_Cellule_Communes(document_, ligne, colonne);
        }
    }
    if (qEnvironmentVariableIsSet("QUARNEL_TRACE_SAISIE")) {
        // The frame the user waits for: the grid painted again.
        central_->repaint();
        std::fprintf(stderr, "Saisie: %zu ligne(s) analysee(s), grille repeinte en %.2f ms\n",
                     analysees, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
    }
    if (r.message) {
        Afficher_Message(*r.message);
        return;
    }
    if (r.Accepte && Type_Notation()) {
        const int disposition = Vue_Courante_ == 2   ? Notation_Latine::Disposition_Notes
                                : Vue_Courante_ == 3 ? Notation_Latine::Disposition_Degres
                                                     : Notation_Latine::Disposition_Gammes;
        Grille_Analyse_Pression(disposition, ligne);
    }
}

void frmNotePad::Aff_Notes_Accord(std::string_view accord) {
    const analysis::Texte_Coupe coupe = analysis::Couper_Texte(accord);
    for (int k = 0; k < 4; ++k) {
        const std::string note =
            accord.empty() ? std::string()
                           : theory::Note_Accord(coupe.Tete, coupe.Reste, document_.Clef, k);
        Ecrire_Texte(Grid15_, 0, k, qs(note));
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks on the analysis columns

void frmNotePad::Clic_Analyse(int grille, int ligne, int colonne) {
    if (!document_.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats) return;
    // A right click opens the selection menu.
    if (Bouton_Droit_) return;
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(ligne)];
    // The enrichments belong to the chord-note group for copying.
    Grille_Active_ = grille == 5 ? 4 : grille;
    if ((grille == 4 || grille == 5) && colonne >= 0 && colonne < 4) {
        // The interval of the note above the chord's root.
        const std::size_t slot = Index(grille == 4 ? colonne : 5 + colonne);
        Text2_->setText(qs(r.Intervalles_Ligne[slot]));
    } else {
        Text2_->clear();
    }
    analysis::Clic_Colonne_Analyse(document_, ligne, grille == 6);
}

void frmNotePad::Clic_Degres(int ligne, int colonne) {
    if (Bouton_Droit_ || !document_.Ligne_Valide(ligne) || colonne < 0 ||
        colonne >= Colonnes_Degres)
        return;
    QTableWidgetItem* it = Grid14_->item(ligne, colonne);
    if (it == nullptr || it->text().isEmpty()) return;
    document_.Ligne_Courante = ligne;
    Aff_Notes_Accord(it->text().toStdString());
    // Only the chord last clicked stands out.
    const int avant = ligne_clic_degres_;
    if (avant >= 0) Aff_Ligne_Analyse(avant);
    it->setBackground(Couleur(analysis::Couleur_Fond_Clic));
    ligne_clic_degres_ = ligne;
    analysis::Clic_Colonne_Analyse(document_, ligne, true);
}

bool frmNotePad::Clic_Origine_Emprunt(int ligne, int colonne) {
    if (!document_.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats || colonne < 0 ||
        colonne >= Colonnes_Emprunts)
        return false;
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(ligne)];
    const std::string_view note = r.Textes_Emprunts[Index(colonne)];
    const int classe = analysis::Classe_Note(note);
    if (classe < 0) return false; // an empty cell: an ordinary click
    document_.Ligne_Courante = ligne;
    const grid::Ligne_Grille& l = document_.Lignes[Index(ligne)];
    Form1::Afficher(this, Form1::Origine(note, l.Accord, l.Tonalite,
                                         r.Origines_Emprunts[Index(classe)], document_.Clef));
    return true;
}

void frmNotePad::Clic_Gamme_Ctrl(int ligne) {
    if (!document_.Ligne_Valide(ligne)) return;
    document_.Ligne_Courante = ligne;
    const grid::Ligne_Grille& l = document_.Lignes[Index(ligne)];
    const analysis::Suite_Clic_Gamme suite =
        analysis::Clic_Cellule_Gamme(l.Accord, l.Tonalite, document_.Clef, Gammes_Accord_);
    // The scale entry dialog and the advanced search take over the other answers.
    if (suite.action == analysis::Suite_Clic_Gamme::Action::Avertissement && suite.message)
        Afficher_Message(*suite.message);
}

void frmNotePad::Entete_Emprunts(bool presse) {
    auto* label7 = central_->findChild<QLabel*>(QStringLiteral("Label7"));
    if (label7 != nullptr)
        label7->setText(presse ? QStringLiteral("Féquence des Emprunts")
                               : QStringLiteral("Emprunts"));
    Mode_Statistique_ = presse;
    const int ligne = document_.Ligne_Courante;
    if (document_.Ligne_Valide(ligne) && ligne < grid::Lignes_Resultats) Aff_Emprunts_Ligne(ligne);
}

// ---------------------------------------------------------------------------------------------
// The degree-chord panel's size, cycle and suspension

void frmNotePad::Changer_Accords_Degres() {
    document_.Analyse.Taille_Accords = Combo2_->currentText().toStdString();
    document_.Analyse.Cycle_Accords = Combo3_->currentText().toStdString();
    // Every line's degree chords follow the new choice.
    document_.Marquer_Toutes_Lignes();
    Executer();
}

void frmNotePad::Command8_Clic() {
    grid::Resultats_Analyse& a = document_.Analyse;
    a.Suspension_Grille = !a.Suspension_Grille;
    document_.DDirty = true;
    Command8_->setStyleSheet(Style_Bouton(analysis::Couleur_Suspension(a.Suspension_Grille)));
    document_.Marquer_Toutes_Lignes();
    Executer();
}

} // namespace quarnel::ui
