/*
 * Runs the tonal sequence editor dialog. Each tab holds a read-only catalogue of progressions, and
 * a selection on it passes the chosen line and run of measures to the editor state `etat_`. That
 * state also keeps the tonic and the start number. Each change ends with Aff_Liste, which rewrites
 * the chord list from `etat_`. The shared flag `remplissage_` marks changes the dialog makes
 * itself, so that the selection and edit handlers ignore them. "Ecrire" keeps `etat_.Ecrire()` and
 * accepts. Choisir runs the dialog modally, Entrer_Sequence_Tonale writes its sequence into the
 * grid, and Fenetre_Sequence_Tonale runs that through Appliquer_Fenetre.
 */
#include "ui/Cadences.h"

#include "ui/fenetres.h"

#include "ui/outils_qt.h"
#include "ui/placement.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quarnel::ui {

namespace {

QTableWidgetItem* cellule(const QString& texte, bool modifiable = false) {
    auto* it = new QTableWidgetItem(texte);
    // Items are read-only unless asked otherwise; only the start-number cells of the chord list
    // are made editable.
    if (!modifiable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

} // namespace

Cadences::Cadences(const editors::Contexte_Sequence& contexte, QWidget* parent)
    : QDialog(parent), etat_(contexte) {
    setObjectName(QStringLiteral("Cadences"));
    setWindowTitle(QStringLiteral("Editeur de Séquences Tonales - F5"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* menus = new QMenuBar(this);
    QMenu* fichier = menus->addMenu(QStringLiteral("Fichier"));
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setObjectName(QStringLiteral("M_Quitter"));
    quitter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(quitter, &QAction::triggered, this, &QDialog::reject);

    Onglets_ = new QTabWidget(this);
    Onglets_->setObjectName(QStringLiteral("SSTab1"));
    // Tabs are added Pop_Rock first and Blues second, so tab index 1 is Blues, as the
    // currentChanged handler assumes.
    for (const editors::Onglet o : {editors::Onglet::Pop_Rock, editors::Onglet::Blues})
        Onglets_->addTab(Construire_Catalogue(o),
                         qs(editors::Noms_Onglets[static_cast<std::size_t>(o)]));
    Onglets_->setCurrentIndex(0);
    connect(Onglets_, &QTabWidget::currentChanged, this, [this](int i) {
        // Index 1 selects Blues and any other index selects Pop_Rock.
        etat_.Afficher_Onglet(i == 1 ? editors::Onglet::Blues : editors::Onglet::Pop_Rock);
    });

    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    for (const std::string& t : etat_.Toniques())
        Combo1_->addItem(qs(t));
    // The index is set before the connection below, so the initial choice does not call
    // Choisir_Tonique.
    Combo1_->setCurrentIndex(etat_.Index_Tonique());
    // The key box alone shows a bare tonic: on a minor line it is the relative major's.
    auto* legende = new QLabel(qs(etat_.Legende_Tonalite()), this);
    legende->setObjectName(QStringLiteral("Legende_Tonalite"));
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this, legende](int i) {
        etat_.Choisir_Tonique(i);
        legende->setText(qs(etat_.Legende_Tonalite()));
        Aff_Liste();
    });

    // The chord list has a fixed number of rows, Lignes_Liste_Accords.
    MSFlexGrid2_ = new QTableWidget(editors::Lignes_Liste_Accords, 2, this);
    MSFlexGrid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2_->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("Accords")});
    MSFlexGrid2_->verticalHeader()->hide();
    MSFlexGrid2_->setColumnWidth(0, 50);
    MSFlexGrid2_->setColumnWidth(1, 110);
    // With no edit triggers, the only editor that opens is the one editItem starts on a click in
    // column 0.
    MSFlexGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2_->setMinimumWidth(190);
    // A click on a measure number opens an edit box over it: the start number.
    connect(MSFlexGrid2_, &QTableWidget::cellClicked, this, [this](int ligne, int colonne) {
        if (colonne == 0) MSFlexGrid2_->editItem(MSFlexGrid2_->item(ligne, 0));
    });
    connect(MSFlexGrid2_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Rewrites made by Aff_Liste and changes outside the number column are ignored.
        if (remplissage_ || it->column() != 0) return;
        // The typed text goes to the state as it is; reading it as a number is up to
        // Fixer_Numero_Depart.
        etat_.Fixer_Numero_Depart(it->text().toStdString());
        Aff_Liste();
    });

    auto* ecrire = new QPushButton(QStringLiteral("Ecrire"), this);
    ecrire->setObjectName(QStringLiteral("Command1_0"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command1_1"));
    connect(ecrire, &QPushButton::clicked, this, &Cadences::Ecrire);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* droite = new QVBoxLayout;
    auto* cle = new QHBoxLayout;
    cle->addWidget(new QLabel(QStringLiteral("Tonalité"), this));
    cle->addWidget(Combo1_);
    droite->addLayout(cle);
    droite->addWidget(legende);
    droite->addWidget(MSFlexGrid2_, 1);
    droite->addWidget(ecrire);
    droite->addWidget(annuler);
    auto* corps = new QHBoxLayout;
    corps->addWidget(Onglets_, 1);
    corps->addLayout(droite);
    auto* tout = new QVBoxLayout(this);
    tout->setMenuBar(menus);
    tout->addLayout(corps);

    // The list is filled once before the dialog shows, from the state built out of the context.
    Aff_Liste();
    resize(980, 560);
    centrerSurEcran(this);
}

QTableWidget* Cadences::Construire_Catalogue(editors::Onglet onglet) {
    const auto catalogue = editors::Catalogue_Progressions(onglet);
    // The table is made without a parent; addTab gives it the tab widget as parent.
    auto* g = new QTableWidget(static_cast<int>(catalogue.size()), editors::Mesures_Catalogue + 1);
    const int index = static_cast<int>(onglet);
    g->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(index));
    // The first header is left blank over the names column, and measures are numbered from 1 to
    // Mesures_Catalogue.
    QStringList numeros{QString()};
    for (int c = 1; c <= editors::Mesures_Catalogue; ++c)
        numeros << QString::number(c);
    g->setHorizontalHeaderLabels(numeros);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnWidth(0, 200);
    for (int c = 1; c <= editors::Mesures_Catalogue; ++c)
        g->setColumnWidth(c, 62);
    for (int l = 0; l < static_cast<int>(catalogue.size()); ++l) {
        const editors::Ligne_Catalogue& ligne = catalogue[static_cast<std::size_t>(l)];
        // A separator line is 4 pixels high, with every cell empty and painted in the tab's
        // separator colour.
        if (ligne.Separateur) {
            g->setRowHeight(l, 4);
            for (int c = 0; c <= editors::Mesures_Catalogue; ++c) {
                QTableWidgetItem* it = cellule(QString());
                it->setBackground(Couleur(editors::Couleur_Separateur(onglet)));
                g->setItem(l, c, it);
            }
            continue;
        }
        g->setItem(l, 0, cellule(qs(ligne.Nom)));
        for (int c = 1; c <= editors::Mesures_Catalogue; ++c) {
            // Column c shows measure c - 1 of the line, because column 0 holds the name.
            const editors::Cellule_Degre& d = ligne.Cellules[static_cast<std::size_t>(c - 1)];
            QTableWidgetItem* it = cellule(qs(d.Texte));
            it->setTextAlignment(Qt::AlignCenter);
            if (d.Hors_Tonalite) it->setForeground(Couleur(editors::Couleur_Hors_Tonalite));
            g->setItem(l, c, it);
        }
    }
    // Grilles_ is indexed by the enum value, which Choix_Catalogue uses to find the table again.
    Grilles_[index] = g;
    connect(g, &QTableWidget::itemSelectionChanged, this,
            [this, onglet] { Choix_Catalogue(onglet); });
    return g;
}

void Cadences::Choix_Catalogue(editors::Onglet onglet) {
    QTableWidget* g = Grilles_[static_cast<int>(onglet)];
    const int ligne = g->currentRow();
    // Changes made by the dialog itself, including the reselection below, are ignored, as is a
    // selection with no current row.
    if (remplissage_ || ligne < 0) return;
    // The run of cells selected on the clicked line, leftmost to rightmost.
    int gauche = editors::Mesures_Catalogue + 1;
    int droite = -1;
    for (const QTableWidgetSelectionRange& r : g->selectedRanges()) {
        if (ligne < r.topRow() || ligne > r.bottomRow()) continue;
        gauche = std::min(gauche, r.leftColumn());
        droite = std::max(droite, r.rightColumn());
    }
    // When no selected range crosses the line, the run is the current column alone, or column 0 if
    // none is current.
    if (droite < 0) gauche = droite = std::max(g->currentColumn(), 0);
    etat_.Choisir(onglet, ligne, gauche, droite);
    // The selection keeps to the clicked line.
    {
        remplissage_ = true;
        // The signal blocker stops itemSelectionChanged during the reselection, and the flag
        // guards the handler as well.
        const QSignalBlocker bloque(g);
        g->clearSelection();
        // The whole run from gauche to droite is selected on the one line, so columns between two
        // separate picks become selected too.
        g->setRangeSelected(QTableWidgetSelectionRange(ligne, gauche, ligne, droite), true);
        remplissage_ = false;
    }
    Aff_Liste();
}

void Cadences::Aff_Liste() {
    remplissage_ = true;
    const QSignalBlocker bloque(MSFlexGrid2_);
    const auto& liste = etat_.Liste_Accords();
    for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
        const editors::Rangee_Sequence& r = liste[static_cast<std::size_t>(i)];
        // The cells are made once and rewritten: the start number is typed into one of them.
        if (MSFlexGrid2_->item(i, 0) == nullptr) {
            QTableWidgetItem* numero = cellule(QString(), true);
            numero->setBackground(Couleur(editors::Couleur_Fond_Numeros));
            MSFlexGrid2_->setItem(i, 0, numero);
            QTableWidgetItem* accord = cellule(QString());
            accord->setBackground(Couleur(editors::Couleur_Fond_Accords));
            accord->setForeground(Couleur(editors::Couleur_Texte_Accords));
            MSFlexGrid2_->setItem(i, 1, accord);
        }
        MSFlexGrid2_->item(i, 0)->setText(qs(r.Mesure));
        MSFlexGrid2_->item(i, 1)->setText(qs(r.Accord));
    }
    remplissage_ = false;
}

void Cadences::Ecrire() {
    // The sequence is stored before accept so that Choisir can read it after exec returns.
    sequence_ = etat_.Ecrire();
    accept();
}

editors::Sequence_Tonale Cadences::Choisir(QWidget* parent,
                                           const editors::Contexte_Sequence& contexte) {
    Cadences fenetre(contexte, parent);
    fenetre.exec();
    // Sequence() is read whatever way the dialog closed; `sequence_` is set only by Ecrire.
    return fenetre.Sequence();
}

editors::Resultat_Ecriture Cadences::Entrer_Sequence_Tonale(QWidget* parent, grid::Grille& grille,
                                                            grid::Suite_Entree& suite) {
    const editors::Sequence_Tonale s =
        Choisir(parent, editors::Contexte_Grille(grille, grille.Ligne_Courante()));
    // The write is called after every closing of the dialog, accepted or not; what it does with
    // the sequence is up to Ecrire_Sequence_Tonale.
    return editors::Ecrire_Sequence_Tonale(grille, s, suite);
}

Retour_Fenetre Fenetre_Sequence_Tonale(QWidget* parent, session::Session& s, int ligne) {
    // The editor starts from the line it was opened on: a move of the cursor, not a write.
    if (s.Document().Ligne_Valide(ligne)) s.Document().Choisir_Ligne_Courante(ligne);
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        // The Resultat_Ecriture returned here is not passed on; the lambda answers a default
        // Suite_Dialogue.
        Cadences::Entrer_Sequence_Tonale(parent, g, suite);
        return Suite_Dialogue{};
    });
}

} // namespace quarnel::ui
