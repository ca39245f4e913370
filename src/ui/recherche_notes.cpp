/*
 * Builds the search dialogs: a fixed strip of the twelve note names over a tick row, and a result
 * list with a grey header row and numbered rows. Below them come a coloured label and the Ecrire
 * and Annuler buttons, all in one vertical layout. Maj_Rangee_Notes marks each chosen note in the
 * tick row with a drawn note head. Cells are written through Item, which makes a cell's item on
 * first use.
 */
#include "ui/recherche_notes.h"

#include <QVBoxLayout>

#include <QPushButton>

#include <QLabel>

#include <QHBoxLayout>

#include <QDialog>

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

namespace quarnel::ui {

namespace {

// Row height shared by the strip and the list; together with Largeur_Note it fixes the strip's
// exact size.
constexpr int Hauteur_Ligne = 20;
constexpr int Largeur_Note = 34;

// The marker of a ticked note: a black note head.
QPixmap Marque_Note() {
    // A new pixmap's content is undefined; clearing it first means only the ellipse shows over the
    // cell.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(Qt::black);
    peintre.setPen(Qt::NoPen);
    peintre.drawEllipse(QRectF(1.5, 3.0, 11.0, 8.0));
    return p;
}

// Unlike Cellule, an item made here keeps Qt's default alignment.
QTableWidgetItem* Item(QTableWidget* liste, int ligne, int colonne) {
    QTableWidgetItem* it = liste->item(ligne, colonne);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        liste->setItem(ligne, colonne, it);
    }
    return it;
}

} // namespace

QTableWidget* Creer_Rangee_Notes(QWidget* parent, const std::array<std::string_view, 12>& noms) {
    auto* g = new QTableWidget(2, 12, parent);
    g->setObjectName(QStringLiteral("Grid1"));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The header is hidden but still sets every row's height.
    g->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 12; ++c) {
        g->setColumnWidth(c, Largeur_Note);
        auto* nom = new QTableWidgetItem(QString::fromUtf8(noms[static_cast<std::size_t>(c)]));
        nom->setTextAlignment(Qt::AlignCenter);
        nom->setBackground(QColor(0xE0, 0xE0, 0xE0));
        g->setItem(0, c, nom);
        auto* coche = new QTableWidgetItem;
        coche->setTextAlignment(Qt::AlignCenter);
        g->setItem(1, c, coche);
    }
    // Twelve columns and two rows plus the frame on both sides, so with headers hidden and scroll
    // bars off nothing is cut or left over: 408 by 40 pixels plus twice the frame width.
    g->setFixedSize(12 * Largeur_Note + 2 * g->frameWidth(),
                    2 * Hauteur_Ligne + 2 * g->frameWidth());
    return g;
}

void Maj_Rangee_Notes(QTableWidget* rangee, const search::Notes_Recherche_Choisies& notes) {
    // Drawn once, on the first call, and then shared by every strip.
    static const QPixmap marque = Marque_Note();
    for (int c = 0; c < 12; ++c) {
        QTableWidgetItem* it = Item(rangee, 1, c);
        // An empty QVariant removes the decoration, so unticking a note clears its mark.
        it->setData(Qt::DecorationRole,
                    notes[static_cast<std::size_t>(c)] ? QVariant(marque) : QVariant());
    }
}

QTableWidget* Creer_Liste(QWidget* parent, int lignes, std::initializer_list<int> largeurs,
                          int numerotees) {
    // Row 0 is the header row, so lignes result rows need lignes + 1 table rows.
    auto* g = new QTableWidget(lignes + 1, static_cast<int>(largeurs.size()), parent);
    g->setObjectName(QStringLiteral("Grid2"));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int c = 0;
    for (const int largeur : largeurs)
        g->setColumnWidth(c++, largeur);
    // Rows 1 to numerotees get their number in column 0, never past the last result row; with
    // numerotees 0 no row is numbered.
    for (int l = 1; l <= numerotees && l <= lignes; ++l) {
        Ecrire_Cellule(g, l, 0, QString::number(l));
        Colorer_Cellule(g, l, 0, 0xE0E0E0, 0x000000);
    }
    for (int k = 0; k < g->columnCount(); ++k)
        Colorer_Cellule(g, 0, k, 0xE0E0E0, 0x000000);
    return g;
}

void Ecrire_Cellule(QTableWidget* liste, int ligne, int colonne, const QString& texte) {
    Item(liste, ligne, colonne)->setText(texte);
}

void Colorer_Cellule(QTableWidget* liste, int ligne, int colonne, int fond, int texte) {
    QTableWidgetItem* it = Item(liste, ligne, colonne);
    it->setBackground(Couleur(fond));
    it->setForeground(Couleur(texte));
}

Controles_Recherche Construire_Recherche(QDialog* fenetre,
                                         const std::array<std::string_view, 12>& noms,
                                         std::initializer_list<int> largeurs, int fond, int texte,
                                         const QString& consigne, std::function<void()> ecrire) {
    fenetre->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fenetre->setModal(true);
    Controles_Recherche c;
    c.Grid1 = Creer_Rangee_Notes(fenetre, noms);
    // Passing the row count as numerotees numbers every result row.
    c.Grid2 = Creer_Liste(fenetre, search::Lignes_Resultat_Recherche, largeurs,
                          search::Lignes_Resultat_Recherche);
    c.Grid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list's width is the sum of its columns plus both frames and 20 more pixels; columns of
    // 40 and 200 with a 1-pixel frame give 262.
    int largeur = 2 * c.Grid2->frameWidth() + 20;
    for (const int l : largeurs)
        largeur += l;
    c.Grid2->setFixedWidth(largeur);
    c.Grid2->setMinimumHeight(260);

    c.Label4 = new QLabel(fenetre);
    c.Label4->setObjectName(QStringLiteral("Label4"));
    c.Label4->setAutoFillBackground(true);
    QFont gras = c.Label4->font();
    gras.setBold(true);
    gras.setPointSize(12);
    c.Label4->setFont(gras);
    QPalette pal = c.Label4->palette();
    pal.setColor(QPalette::Window, Couleur(fond));
    pal.setColor(QPalette::WindowText, Couleur(texte));
    c.Label4->setPalette(pal);
    c.Label4->setAlignment(Qt::AlignCenter);
    c.Label4->setMinimumHeight(28);

    auto* bouton_ecrire = new QPushButton(QStringLiteral("Ecrire"), fenetre);
    bouton_ecrire->setObjectName(QStringLiteral("Command3"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), fenetre);
    annuler->setObjectName(QStringLiteral("Command1"));
    QObject::connect(bouton_ecrire, &QPushButton::clicked, fenetre,
                     [fenetre, ecrire = std::move(ecrire)] {
                         ecrire();
                         fenetre->accept();
                     });
    QObject::connect(annuler, &QPushButton::clicked, fenetre, &QDialog::reject);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(bouton_ecrire);
    boutons->addWidget(annuler);
    auto* l = new QVBoxLayout(fenetre);
    l->addWidget(new QLabel(consigne, fenetre));
    l->addWidget(c.Grid1);
    l->addWidget(c.Grid2);
    l->addWidget(c.Label4);
    l->addLayout(boutons);
    return c;
}

} // namespace quarnel::ui
