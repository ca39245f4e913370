/*
 * Builds and paints the strip. It has a one-row table of twelve cells for the common notes and a
 * one-row table of ten proposals, with one label above each proposal for its count. Afficher
 * repaints every cell and label from a grid::Affichage_Communes and then widens the proposal
 * columns to fit their new texts. The constructor calls it once with a default-built value. A
 * press on a proposal is sent on as propositionCliquee with its column. Enter on the proposal
 * table is caught by the event filter and sent as propositionEntree, after which callers read
 * Proposition_Courante.
 */
#include "ui/Bandeau_Communes.h"

#include "ui/largeurs.h"
#include "ui/outils_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quarnel::ui {

namespace {

constexpr int Hauteur_Cellule = 20;

// Every cell gets an item here, so item(0, c) is never null later; Afficher, Ajuster_Propositions
// and Proposition_Courante rely on it.
QTableWidget* bande(const char* nom, int colonnes, int largeur, QWidget* parent) {
    auto* g = new QTableWidget(1, colonnes, parent);
    g->setObjectName(QLatin1String(nom));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The row height is fixed at Hauteur_Cellule so that it matches the fixed height set below.
    g->verticalHeader()->setDefaultSectionSize(Hauteur_Cellule);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < colonnes; ++c) {
        g->setColumnWidth(c, largeur);
        auto* it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(0, c, it);
    }
    // The size is the cells plus the frame on both sides: twelve columns of 30 with a frame of 1
    // give 362 by 22.
    g->setFixedSize(colonnes * largeur + 2 * g->frameWidth(),
                    Hauteur_Cellule + 2 * g->frameWidth());
    return g;
}

// The least width of a proposal: the widest key whole.
int largeur_proposition(const QWidget* w) {
    return Largeur_Cellule(w, Largeur_Texte(w->fontMetrics(), Sorte_Texte::Tonalites));
}

void peindre(QTableWidgetItem* it, const grid::Cellule_Communes& c) {
    it->setText(QString::fromStdString(c.Texte));
    it->setBackground(Couleur(c.Couleur_Fond));
    it->setForeground(Couleur(c.Couleur_Texte));
}

} // namespace

Bandeau_Communes::Bandeau_Communes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture5"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // As wide as its cells: a narrower window scrolls it sideways.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    l->setSpacing(12);

    // Note cells are as wide as the widest note name in the current font.
    Grid10_ = bande("Grid10", 12, Largeur_Cellule(this, Largeur_Texte(fontMetrics(), Noms_Notes())),
                    this);
    Grid10_->setFocusPolicy(Qt::NoFocus);
    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(0);
    // The stretch above pushes the note strip to the bottom, level with the proposal strip, which
    // sits under its row of count labels.
    gauche->addStretch(1);
    gauche->addWidget(Grid10_);
    l->addLayout(gauche);

    auto* droite = new QVBoxLayout;
    droite->setSpacing(0);
    auto* comptes = new QHBoxLayout;
    comptes->setSpacing(0);
    comptes->setContentsMargins(1, 0, 1, 0);
    for (int i = 0; i < 10; ++i) {
        auto* lab = new QLabel(this);
        lab->setObjectName(QStringLiteral("Label4_%1").arg(i));
        lab->setAlignment(Qt::AlignCenter);
        // The labels start at the least proposal width; Ajuster_Propositions later sets each one
        // to its column's width.
        lab->setFixedSize(largeur_proposition(this), 16);
        lab->setTextFormat(Qt::PlainText);
        // Label i stands over column i of Grid17; Afficher and Ajuster_Propositions pair them by
        // that index.
        Label4_[static_cast<std::size_t>(i)] = lab;
        comptes->addWidget(lab);
    }
    droite->addLayout(comptes);
    Grid17_ = bande("Grid17", 10, largeur_proposition(this), this);
    Grid17_->setToolTip(QStringLiteral("Tonalités proposées"));
    // The strip takes the keyboard: Enter writes the chosen proposal into the block.
    Grid17_->setFocusPolicy(Qt::ClickFocus);
    Grid17_->installEventFilter(this);
    // Only the column is passed on, since the table has a single row.
    connect(Grid17_, &QTableWidget::cellPressed, this,
            [this](int, int colonne) { emit propositionCliquee(colonne); });
    droite->addWidget(Grid17_);
    l->addLayout(droite);
    // The trailing stretch keeps both strips at the left edge.
    l->addStretch(1);
    // The first painting uses a default-built display, so the cells and labels start with whatever
    // that value holds.
    Afficher(grid::Affichage_Communes{});
}

void Bandeau_Communes::Afficher(const grid::Affichage_Communes& a) {
    for (int c = 0; c < 12; ++c)
        peindre(Grid10_->item(0, c), a.Notes_Communes[static_cast<std::size_t>(c)]);
    for (int c = 0; c < 10; ++c) {
        const auto i = static_cast<std::size_t>(c);
        peindre(Grid17_->item(0, c), a.Propositions[i]);
        const grid::Cellule_Communes& compte = a.Comptes[i];
        Label4_[i]->setText(QString::fromStdString(compte.Texte));
        // Each label's text colour is set through its own style sheet, rebuilt on every call.
        Label4_[i]->setStyleSheet(
            QStringLiteral("QLabel { color: %1; }").arg(Couleur(compte.Couleur_Texte).name()));
    }
    // This runs after the texts are set, because column widths depend on them.
    Ajuster_Propositions();
}

void Bandeau_Communes::Ajuster_Propositions() {
    // Every proposal whole: a column is as wide as the widest key, or as its own text when that
    // is longer (a scale name), and its count keeps above it.
    const int minimum = largeur_proposition(this);
    const QFontMetrics fm = Grid17_->fontMetrics();
    int total = 2 * Grid17_->frameWidth();
    for (int c = 0; c < 10; ++c) {
        // For example, with a minimum of 40 and a scale name needing 70, the column and its label
        // both become 70.
        const int largeur = std::max(
            minimum, Largeur_Cellule(Grid17_, fm.horizontalAdvance(Grid17_->item(0, c)->text())));
        Grid17_->setColumnWidth(c, largeur);
        Label4_[static_cast<std::size_t>(c)]->setFixedWidth(largeur);
        total += largeur;
    }
    // The table's fixed width is the sum of its columns plus both frames, so it grows with long
    // proposals.
    Grid17_->setFixedWidth(total);
}

QString Bandeau_Communes::Proposition_Courante() const {
    // currentColumn is -1 when no cell is current, which gives the empty answer.
    const int c = Grid17_->currentColumn();
    const QTableWidgetItem* it = c >= 0 ? Grid17_->item(0, c) : nullptr;
    return it != nullptr ? it->text().trimmed() : QString();
}

bool Bandeau_Communes::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Grid17_ && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            emit propositionEntree();
            // Enter is consumed so the table does not handle it itself; every other key and object
            // goes to the base filter.
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

} // namespace quarnel::ui
