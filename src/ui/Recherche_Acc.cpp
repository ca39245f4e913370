/*
 * Dialog for searching neighbour chords in a fixed table of Lignes_Voisins by Colonnes_Voisins
 * cells. All cell texts, the selection, the size lists and the shown notes come from etat_. Each
 * user action (a cell click, a size change or the Check1_ box) goes to etat_ first. Then
 * remplirTable refreshes the cell texts and list indexes, and afficher refreshes the note labels,
 * the current cell and the two underline bars. Ecrire takes what etat_ says to write and accepts;
 * Quitter rejects.
 */
#include "ui/Recherche_Acc.h"

#include "ui/dialogues_entree.h"
#include "ui/placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

constexpr int Largeur_Colonne = 78;
constexpr int Hauteur_Ligne = 22;
constexpr int Epaisseur_Barre = 3;

// Builds the style sheet of a label from two core colour codes, turned into names through Couleur,
// with a 1 px grey border.
QString styleCellule(int texte, int fond) {
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid #808080; }")
        .arg(Couleur(texte).name(), Couleur(fond).name());
}

// Labels have a fixed size so the two note rows line up. The default width of 40 is for single
// notes; the name labels use 90.
QLabel* cellule(const char* nom, QWidget* parent, int largeur = 40) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nom));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(largeur, Hauteur_Ligne);
    return l;
}

} // namespace

Recherche_Acc::Recherche_Acc(const search::Ouverture_Voisins& ouverture,
                             const search::Familles_Voisins& familles, QWidget* parent)
    : QDialog(parent), etat_(ouverture, familles, "#") {
    setObjectName(QStringLiteral("Recherche_Acc"));
    setWindowTitle(qs(search::Titre_Voisins));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Grid1_ = new QTableWidget(search::Lignes_Voisins, search::Colonnes_Voisins, this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->horizontalHeader()->hide();
    Grid1_->verticalHeader()->hide();
    Grid1_->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    Grid1_->horizontalHeader()->setDefaultSectionSize(Largeur_Colonne);
    Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table is sized exactly to its cells plus the frame on both sides, with no scroll bars,
    // so every cell is visible. For example, 5 columns with a frame of 1 give 5 × 78 + 2 = 392 px.
    Grid1_->setFixedSize(search::Colonnes_Voisins * Largeur_Colonne + 2 * Grid1_->frameWidth(),
                         search::Lignes_Voisins * Hauteur_Ligne + 2 * Grid1_->frameWidth());
    for (int l = 0; l < search::Lignes_Voisins; ++l)
        for (int c = 0; c < search::Colonnes_Voisins; ++c) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            // Background colours: rows 0–1 use the key-row colour, rows 2–3 the thirds colour, and
            // the other rows the neighbour colour. Text colours: column 0 uses the key text
            // colour, rows 0–1 elsewhere use the single-key colour, and all other cells the normal
            // colour.
            const int fond = l <= 1   ? search::Couleur_Fond_Rangee_Tonalite
                             : l <= 3 ? search::Couleur_Fond_Tierces
                                      : search::Couleur_Fond_Voisines;
            const int texte = c == 0   ? search::Couleur_Texte_Tonalites
                              : l <= 1 ? search::Couleur_Texte_Tonalite
                                       : search::Couleur_Texte_Normal;
            it->setBackground(Couleur(fond));
            it->setForeground(Couleur(texte));
            // Cells in row 0 are enabled but cannot be selected.
            if (l == 0) it->setFlags(Qt::ItemIsEnabled);
            Grid1_->setItem(l, c, it);
        }
    connect(Grid1_, &QTableWidget::cellClicked, this, [this](int ligne, int colonne) {
        // Cliquer takes the column before the line, the opposite of the signal's order. Only
        // afficher follows, because a click changes no cell text.
        etat_.Cliquer(colonne, ligne);
        afficher();
    });
    // The bars are children of the viewport, so they share the coordinates that visualRect returns
    // in placerBarre.
    Barre_Accord_ = new QFrame(Grid1_->viewport());
    Barre_Accord_->setObjectName(QStringLiteral("Barre_Accord"));
    Barre_Accord_->setStyleSheet(
        QStringLiteral("background: %1;").arg(Couleur(search::Couleur_Barre_Accord).name()));
    Barre_Voisin_ = new QFrame(Grid1_->viewport());
    Barre_Voisin_->setObjectName(QStringLiteral("Barre_Voisin"));
    Barre_Voisin_->setStyleSheet(
        QStringLiteral("background: %1;").arg(Couleur(search::Couleur_Barre_Voisin).name()));

    // The size lists: row 1 (hidden, it follows the chord), rows 2 and 3, rows 4 to 9.
    auto* tailles = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        for (std::string_view t : search::Tailles_Voisins)
            combo->addItem(qs(t));
        combo->setCurrentIndex(etat_.Tailles()[static_cast<std::size_t>(i)]);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            // remplirTable sets the list indexes in code, which emits currentIndexChanged.
            // maj_tailles_ stops those signals from calling Choisir_Taille again. An index of -1
            // (an empty list) is ignored as well.
            if (maj_tailles_ || index < 0) return;
            etat_.Choisir_Taille(i, index);
            // A size change changes the cell texts, so the table is refilled before afficher.
            remplirTable();
            afficher();
        });
        Combo_[static_cast<std::size_t>(i)] = combo;
        // The first list stays in Combo_, so remplirTable keeps it in step with etat_, but it is
        // never shown.
        if (i == 0)
            combo->hide();
        else
            tailles->addWidget(combo);
    }
    Check1_ = new QCheckBox(qs(search::Loquet), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    // The box only updates etat_; nothing on screen is refreshed.
    connect(Check1_, &QCheckBox::toggled, this, [this](bool oui) { etat_.Fixer_Loquet(oui); });
    tailles->addWidget(Check1_);
    tailles->addStretch(1);

    auto* notes = new QGridLayout;
    Label_Accord_ = cellule("Label_Accord", this, 90);
    Label_Voisin_ = cellule("Label_Voisin", this, 90);
    notes->addWidget(Label_Accord_, 0, 0);
    notes->addWidget(Label_Voisin_, 1, 0);
    for (int k = 0; k < 4; ++k) {
        // The note labels are named Notes_Accord_0 to Notes_Accord_3, and the Notes_Voisin_ labels
        // are numbered the same way.
        Notes_Accord_[static_cast<std::size_t>(k)] =
            cellule(QStringLiteral("Notes_Accord_%1").arg(k).toLatin1().constData(), this);
        Notes_Voisin_[static_cast<std::size_t>(k)] =
            cellule(QStringLiteral("Notes_Voisin_%1").arg(k).toLatin1().constData(), this);
        notes->addWidget(Notes_Accord_[static_cast<std::size_t>(k)], 0, k + 1);
        notes->addWidget(Notes_Voisin_[static_cast<std::size_t>(k)], 1, k + 1);
    }

    auto* ecrire = boutonDialogue(QStringLiteral("Ecrire"), QStringLiteral("Command5"), this);
    auto* quitter = boutonDialogue(QStringLiteral("Quitter"), QStringLiteral("Command1"), this);
    connect(ecrire, &QPushButton::clicked, this, [this]() {
        const auto reponse = etat_.Ecrire();
        if (!reponse) return; // the key column: nothing to write
        // The write answer is kept in members before accept, so the caller can read it after exec
        // returns.
        ecrire_acc_ = reponse->Ecrire_Acc;
        ecrire_ton_ = reponse->Ecrire_Ton;
        quitter_ = false;
        accept();
    });
    connect(quitter, &QPushButton::clicked, this, [this]() {
        quitter_ = true;
        reject();
    });
    auto* boutons = new QHBoxLayout;
    boutons->addLayout(notes);
    boutons->addStretch(1);
    boutons->addWidget(ecrire);
    boutons->addWidget(quitter);

    auto* v = new QVBoxLayout(this);
    v->addLayout(tailles);
    v->addWidget(Grid1_);
    v->addLayout(boutons);
    remplirTable();
    afficher();
    adjustSize();
    centrerSurEcran(this);
}

void Recherche_Acc::remplirTable() {
    for (int l = 0; l < search::Lignes_Voisins; ++l)
        for (int c = 0; c < search::Colonnes_Voisins; ++c)
            Grid1_->item(l, c)->setText(QString::fromStdString(etat_.Cellule(c, l)));
    // The flag is held only while the three indexes are set, so signals from the user are handled
    // normally again afterwards.
    maj_tailles_ = true;
    for (int i = 0; i < 3; ++i)
        Combo_[static_cast<std::size_t>(i)]->setCurrentIndex(
            etat_.Tailles()[static_cast<std::size_t>(i)]);
    maj_tailles_ = false;
}

void Recherche_Acc::placerBarre(QFrame* barre, search::Position_Table p, bool visible) {
    barre->setVisible(visible);
    if (!visible) return;
    const QRect r = Grid1_->visualRect(Grid1_->model()->index(p.Ligne, p.Colonne));
    // The bar covers the cell's last three pixel rows, because QRect::bottom() is top + height −
    // 1. For example, a cell at top 22 with height 22 has bottom 43, and the bar spans y 41 to 43.
    barre->setGeometry(r.left(), r.bottom() - Epaisseur_Barre + 1, r.width(), Epaisseur_Barre);
    // raise keeps the bar on top of its siblings in the viewport.
    barre->raise();
}

void Recherche_Acc::afficher() {
    const search::Notes_Affichees& a = etat_.Notes_Accord();
    const search::Notes_Affichees& v = etat_.Notes_Voisin();
    Label_Accord_->setText(QString::fromStdString(a.Nom));
    // The chord name uses the single-key text colour and the neighbour name uses normal text. Both
    // backgrounds come from etat_.
    Label_Accord_->setStyleSheet(styleCellule(search::Couleur_Texte_Tonalite, a.Couleur_Fond));
    Label_Voisin_->setText(QString::fromStdString(v.Nom));
    Label_Voisin_->setStyleSheet(styleCellule(search::Couleur_Texte_Normal, v.Couleur_Fond));
    for (std::size_t k = 0; k < 4; ++k) {
        Notes_Accord_[k]->setText(QString::fromStdString(a.Notes[k]));
        Notes_Accord_[k]->setStyleSheet(styleCellule(search::Couleur_Texte_Normal, a.Couleur_Fond));
        Notes_Voisin_[k]->setText(QString::fromStdString(v.Notes[k]));
        // Notes that etat_ marks as shared with the chord get the common-note colours instead of
        // the neighbour's own.
        Notes_Voisin_[k]->setStyleSheet(
            v.Communes[k] ? styleCellule(search::Couleur_Texte_Note_Commune,
                                         search::Couleur_Fond_Note_Commune)
                          : styleCellule(search::Couleur_Texte_Normal, v.Couleur_Fond));
    }
    const search::Position_Table s = etat_.Selection();
    // The table's current cell follows etat_'s selection, including after a size change or a click
    // that etat_ moves elsewhere.
    Grid1_->setCurrentCell(s.Ligne, s.Colonne);
    placerBarre(Barre_Accord_, etat_.Position_Accord(), true);
    // The chord bar is always shown. The neighbour bar shows only when etat_.Barre_Voisin() is
    // true.
    placerBarre(Barre_Voisin_, etat_.Position_Voisin(), etat_.Barre_Voisin());
}

void Recherche_Acc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    afficher(); // the cells have their geometry only once shown
}

} // namespace quarnel::ui
