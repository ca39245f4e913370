/*
 * Builds the modal sequence editor window around one editors::Sequences_Modales state object,
 * etat_. Each user action goes to that object first: a tonic or mode choice, a click on a chord, a
 * press in the list, a deletion. The matching view is then redrawn from it, with Aff_Resultats for
 * the mode's notes and chords and Aff_Liste for the list of chord and scale pairs. "Ecrire" copies
 * etat_.Ecrire() into sequence_ before the dialog closes, so Choisir can read it after exec
 * returns. Entrer_Sequence_Modale and Fenetre_Sequence_Modale pass that result on to
 * editors::Ecrire_Sequence_Modale for the grid.
 */
#include "ui/ConstructModes.h"

#include "ui/fenetres.h"

#include "ui/largeurs.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <set>
#include <string>

namespace quarnel::ui {

namespace {

// Colour values handed to Couleur by Aff_Resultats: the first two for every scale note cell, the
// last two only for the first degree's chord cells.
constexpr int Couleur_Fond_Gamme = 0xC6E1DC;
constexpr int Couleur_Texte_Gamme = 0x404040;
constexpr int Couleur_Premier_Degre = 0xFF0000;
constexpr int Couleur_Fond_Premier_Degre = 0xCACAAE;

// Every chord and every mode name the editor can show, over each tonic and each mode: the cells
// are made as wide as the widest, so that no name is cut whatever the font.
struct Textes_Modes {
    QStringList accords;
    QStringList modes;
};
// Returns the same object on every call; the first call builds it, which may make the first window
// slower to open.
const Textes_Modes& Tous_Les_Textes() {
    // A function-local static is initialised once, on first use, and the C++ standard makes that
    // initialisation thread-safe.
    static const Textes_Modes textes = [] {
        std::set<std::string> accords;
        std::set<std::string> modes;
        editors::Sequences_Modales s;
        // Goes through every group from 1 to 4, every mode of that group and every tonic, so no
        // text the editor can display is left out of the width measure.
        for (int g = 1; g <= 4; ++g) {
            const int n = static_cast<int>(editors::Sequences_Modales::Noms_Modes(g).size());
            for (int i = 0; i < n; ++i)
                for (int t = 0; t < static_cast<int>(editors::Toniques_Modes.size()); ++t) {
                    // A scratch state object is driven with the same two calls the combo boxes
                    // use, so the texts read back are the ones the window would show.
                    s.Choisir_Tonique(t);
                    s.Choisir_Mode(g, i);
                    modes.insert(s.NomduMode());
                    // Reads every chord row at every displayed degree; std::set keeps each
                    // distinct text once, however many tonic and mode pairs produce it.
                    for (int r = 0; r < editors::Rangs_Accords; ++r)
                        for (int d = 0; d < editors::Degres_Affiches; ++d)
                            accords.insert(s.Cellule_Accord(r, d));
                }
        }
        // The sets are copied into QStringList in their sorted order; only the widest text matters
        // to the callers, so the order has no effect.
        Textes_Modes t;
        for (const std::string& a : accords)
            t.accords << qs(a);
        for (const std::string& m : modes)
            t.modes << qs(m);
        return t;
    }();
    return textes;
}

// A one-row result grid of eight degree cells.
QTableWidget* rangee(const QString& nom, QWidget* parent) {
    // Single row, one column per displayed degree; the column index is the degree that the
    // cellClicked handlers pass to Cliquer_Accord.
    auto* g = new QTableWidget(1, editors::Degres_Affiches, parent);
    g->setObjectName(nom);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width of the widest chord text among all tonics and modes sets every column, so the
    // table keeps its size when the mode changes.
    const int largeur =
        Largeur_Cellule(g, Largeur_Texte(g->fontMetrics(), Tous_Les_Textes().accords));
    for (int c = 0; c < editors::Degres_Affiches; ++c)
        g->setColumnWidth(c, largeur);
    // Fixed size holds exactly the columns and the single row plus the frame on both sides; for
    // example, columns of 60 px with a 1 px frame give 60 × Degres_Affiches + 2 px across.
    g->setFixedSize(largeur * editors::Degres_Affiches + 2 * g->frameWidth(),
                    g->rowHeight(0) + 2 * g->frameWidth());
    return g;
}

} // namespace

// The widgets are built in display order and the signals connected. The two views are filled once
// at the end, so the window opens showing etat_'s initial state.
ConstructModes::ConstructModes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConstructModes"));
    setWindowTitle(QStringLiteral("Editeur de Séquences Modales -  F6"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // "Quitter" rejects the dialog like "Annuler", so sequence_ stays empty.
    auto* menus = new QMenuBar(this);
    QAction* quitter =
        menus->addMenu(QStringLiteral("Fichiers"))->addAction(QStringLiteral("Quitter"));
    quitter->setObjectName(QStringLiteral("M_Quitter"));
    connect(quitter, &QAction::triggered, this, &QDialog::reject);
    QAction* supprimer =
        menus->addMenu(QStringLiteral("Edition"))->addAction(QStringLiteral("Supprimer"));
    supprimer->setObjectName(QStringLiteral("M_Supprimer"));
    // Delete removes the selected cells of the sequence list through Supprimer.
    supprimer->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(supprimer, &QAction::triggered, this, &ConstructModes::Supprimer);

    // "Choisir un Mode": the tonic and the four lists.
    auto* choix = new QGroupBox(QStringLiteral("Choisir un Mode"), this);
    auto* grille_choix = new QGridLayout(choix);
    Combo_ = new QComboBox(choix);
    Combo_->setObjectName(QStringLiteral("Combo"));
    for (const std::string_view t : editors::Toniques_Modes)
        Combo_->addItem(qs(t));
    grille_choix->addWidget(new QLabel(QStringLiteral("Ton"), choix), 0, 0);
    grille_choix->addWidget(Combo_, 1, 0);
    // QComboBox::activated fires only on a user choice, including a choice of the item already
    // shown, and never on programmatic index changes. Adding the items above therefore triggers no
    // state change.
    connect(Combo_, &QComboBox::activated, this, [this](int i) {
        etat_.Choisir_Tonique(i);
        Aff_Resultats();
    });
    // Group numbers run from 1 to 4 as editors::Sequences_Modales expects, while the label table
    // and Combos_ are indexed from 0, hence the g - 1.
    for (int g = 1; g <= 4; ++g) {
        auto* c = new QComboBox(choix);
        c->setObjectName(QStringLiteral("Combo%1").arg(g));
        for (const std::string_view nom : editors::Sequences_Modales::Noms_Modes(g))
            c->addItem(qs(nom));
        grille_choix->addWidget(
            new QLabel(qs(editors::Noms_Groupes[static_cast<std::size_t>(g - 1)]), choix), 0, g);
        grille_choix->addWidget(c, 1, g);
        // g is captured by value, so each of the four combos reports its own group to
        // Choisir_Mode.
        connect(c, &QComboBox::activated, this, [this, g](int i) {
            etat_.Choisir_Mode(g, i);
            Aff_Resultats();
        });
        Combos_[static_cast<std::size_t>(g - 1)] = c;
    }
    // Bold label spanning the tonic column and the four mode columns, five in all, and refilled by
    // Aff_Resultats with etat_.NomduMode().
    NomduMode_ = new QLabel(choix);
    NomduMode_->setObjectName(QStringLiteral("NomduMode"));
    QFont gras = NomduMode_->font();
    gras.setBold(true);
    NomduMode_->setFont(gras);
    grille_choix->addWidget(NomduMode_, 2, 0, 1, 5);

    // "Résultats": the notes and the four chord rows.
    auto* resultats = new QGroupBox(QStringLiteral("Résultats"), this);
    auto* grille_resultats = new QGridLayout(resultats);
    // Scale note row in row 0 of the results grid; the chord rows take rows 1 to Rangs_Accords,
    // each after its label.
    GridGamme_ = rangee(QStringLiteral("GridGamme"), resultats);
    grille_resultats->addWidget(new QLabel(QStringLiteral("Gamme"), resultats), 0, 0);
    grille_resultats->addWidget(GridGamme_, 0, 1);
    const std::array<QString, 4> noms = {QStringLiteral("GridAcc3notes"),
                                         QStringLiteral("GridAcc7"), QStringLiteral("GridAcc9"),
                                         QStringLiteral("GridAcc11")};
    for (int r = 0; r < editors::Rangs_Accords; ++r) {
        QTableWidget* g = rangee(noms[static_cast<std::size_t>(r)], resultats);
        grille_resultats->addWidget(
            new QLabel(qs(editors::Noms_Rangs_Accords[static_cast<std::size_t>(r)]), resultats),
            r + 1, 0);
        grille_resultats->addWidget(g, r + 1, 1);
        // A chord click changes only the sequence list, so only Aff_Liste is redrawn; the notes
        // and chord rows stay as they are.
        connect(g, &QTableWidget::cellClicked, this, [this, r](int, int degre) {
            etat_.Cliquer_Accord(r, degre);
            Aff_Liste();
        });
        Grilles_Accords_[static_cast<std::size_t>(r)] = g;
    }

    // The sequence list: a header row and 24 numbered rows.
    Grid1_ = new QTableWidget(editors::Rangees_Sequence_Modale + 1, 3, this);
    // The table has Rangees_Sequence_Modale + 1 rows: row 0 holds the column headings, so table
    // rows and the 1-based row numbers that etat_.Rangee takes line up.
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->horizontalHeader()->hide();
    Grid1_->verticalHeader()->hide();
    Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFontMetrics fm = Grid1_->fontMetrics();
    // The number column is sized on the text "24". The chord column and the scale column are sized
    // on the widest texts that Tous_Les_Textes collects.
    const std::array<int, 3> colonnes = {
        Largeur_Cellule(Grid1_, fm.horizontalAdvance(QStringLiteral("24"))),
        Largeur_Cellule(Grid1_, Largeur_Texte(fm, Tous_Les_Textes().accords)),
        Largeur_Cellule(Grid1_, Largeur_Texte(fm, Tous_Les_Textes().modes))};
    // Minimum width = both frame sides + the width of a vertical scroll bar, since the 25 rows may
    // need one + the three column widths; the + 2 below adds a small margin.
    int largeur_liste = 2 * Grid1_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < 3; ++c) {
        Grid1_->setColumnWidth(c, colonnes[static_cast<std::size_t>(c)]);
        largeur_liste += colonnes[static_cast<std::size_t>(c)];
    }
    // The columns always fit: the last one takes what the window gives beyond them.
    Grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1_->horizontalHeader()->setStretchLastSection(true);
    Grid1_->setMinimumWidth(largeur_liste + 2);
    // Passes the table row, where 0 is the heading row, straight to Cliquer_Liste; nothing is
    // redrawn here.
    connect(Grid1_, &QTableWidget::cellPressed, this,
            [this](int ligne, int) { etat_.Cliquer_Liste(ligne); });

    auto* ecrire = new QPushButton(QStringLiteral("Ecrire"), this);
    ecrire->setObjectName(QStringLiteral("Command1"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command2"));
    // sequence_ is set before accept() so the value is in place when exec() returns to Choisir.
    connect(ecrire, &QPushButton::clicked, this, [this] {
        sequence_ = etat_.Ecrire();
        accept();
    });
    // Rejecting leaves sequence_ as the value-initialised empty sequence.
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(choix);
    gauche->addWidget(resultats);
    gauche->addStretch(1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(Grid1_, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ecrire);
    boutons->addWidget(annuler);
    droite->addLayout(boutons);
    auto* corps = new QHBoxLayout;
    corps->addLayout(gauche);
    corps->addLayout(droite);
    auto* tout = new QVBoxLayout(this);
    tout->setMenuBar(menus);
    tout->addLayout(corps);

    // The first fill; later fills happen only in response to user actions.
    Aff_Resultats();
    Aff_Liste();
    // Width comes from the layout's own size hint, height is fixed at 560 px, and only then is the
    // window centred so the centring uses its final size.
    resize(sizeHint().width(), 560);
    centrerSurEcran(this);
}

// Redraws the mode name, the scale notes and every chord row from etat_. New items are placed in
// every cell each time; the table takes ownership of them and replaces what each cell held.
void ConstructModes::Aff_Resultats() {
    NomduMode_->setText(qs(etat_.NomduMode()));
    for (int k = 0; k < editors::Degres_Affiches; ++k) {
        auto* note = new QTableWidgetItem(qs(etat_.Cellule_Gamme(k)));
        note->setBackground(Couleur(Couleur_Fond_Gamme));
        note->setForeground(Couleur(Couleur_Texte_Gamme));
        GridGamme_->setItem(0, k, note);
        for (int r = 0; r < editors::Rangs_Accords; ++r) {
            auto* accord = new QTableWidgetItem(qs(etat_.Cellule_Accord(r, k)));
            // The first degree's chords stand out.
            if (k == 0) {
                // Column 0 is the first degree: bold text with its own colours in each chord row.
                QFont gras = accord->font();
                gras.setBold(true);
                accord->setFont(gras);
                accord->setForeground(Couleur(Couleur_Premier_Degre));
                accord->setBackground(Couleur(Couleur_Fond_Premier_Degre));
            }
            Grilles_Accords_[static_cast<std::size_t>(r)]->setItem(0, k, accord);
        }
    }
}

// Rewrites the heading row and all numbered rows from etat_ on each call, so any change to the
// state, such as a click or a deletion, shows up in full.
void ConstructModes::Aff_Liste() {
    auto centre = [](const QString& t) {
        auto* it = new QTableWidgetItem(t);
        it->setTextAlignment(Qt::AlignCenter);
        return it;
    };
    // Column 0 of the heading row stays empty above the row numbers.
    Grid1_->setItem(0, 1, centre(QStringLiteral("Accords")));
    Grid1_->setItem(0, 2, centre(QStringLiteral("Gammes")));
    for (int r = 1; r <= editors::Rangees_Sequence_Modale; ++r) {
        Grid1_->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        // Rangee is called with the 1-based table row, the same index the row number cell shows.
        const editors::Paire_Modale& p = etat_.Rangee(r);
        Grid1_->setItem(r, 1, new QTableWidgetItem(qs(p.Accord)));
        Grid1_->setItem(r, 2, new QTableWidgetItem(qs(p.Gamme)));
    }
}

// Hands each selected rectangle to etat_.Supprimer in table coordinates, heading row and number
// column included, then redraws the list. With no selection nothing is passed on, but the list is
// still redrawn.
void ConstructModes::Supprimer() {
    // The table tracks no anchor of a drag, only the cell under the mouse: the selection is handed
    // over from its top left corner to its bottom right one, whichever way it was dragged.
    for (const QTableWidgetSelectionRange& p : Grid1_->selectedRanges())
        etat_.Supprimer(p.topRow(), p.leftColumn(), p.bottomRow(), p.rightColumn());
    // Redrawn once after all ranges are handed over, not once per range.
    Aff_Liste();
}

// The dialog lives on the stack for the length of the call; its result is copied out before it is
// destroyed.
editors::Sequence_Modale ConstructModes::Choisir(QWidget* parent) {
    ConstructModes fenetre(parent);
    // exec() blocks until "Ecrire", "Annuler", "Quitter" or the close box ends the dialog.
    fenetre.exec();
    return fenetre.Sequence_Modale_A_Ecrire();
}

editors::Resultat_Ecriture ConstructModes::Entrer_Sequence_Modale(QWidget* parent,
                                                                  grid::Grille& grille,
                                                                  grid::Suite_Entree& suite) {
    // The result of Choisir is passed on even when it is empty after a cancel;
    // Ecrire_Sequence_Modale receives it as it is.
    return editors::Ecrire_Sequence_Modale(grille, Choisir(parent), suite);
}

Retour_Fenetre Fenetre_Sequence_Modale(QWidget* parent, session::Session& s) {
    // The Resultat_Ecriture is dropped here and a default Suite_Dialogue is returned, so this
    // command leads on to no further dialog.
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        ConstructModes::Entrer_Sequence_Modale(parent, g, suite);
        return Suite_Dialogue{};
    });
}

} // namespace quarnel::ui
