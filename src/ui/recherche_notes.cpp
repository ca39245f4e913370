#include "ui/recherche_notes.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

namespace quarnel::ui {

namespace {

constexpr int Hauteur_Ligne = 20;
constexpr int Largeur_Note = 34;

// The marker of a ticked note: a black note head.
QPixmap Marque_Note() {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(Qt::black);
    peintre.setPen(Qt::NoPen);
    peintre.drawEllipse(QRectF(1.5, 3.0, 11.0, 8.0));
    return p;
}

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
    g->setFixedSize(12 * Largeur_Note + 2 * g->frameWidth(),
                    2 * Hauteur_Ligne + 2 * g->frameWidth());
    return g;
}

void Maj_Rangee_Notes(QTableWidget* rangee, const search::Notes_Recherche_Choisies& notes) {
    static const QPixmap marque = Marque_Note();
    for (int c = 0; c < 12; ++c) {
        QTableWidgetItem* it = Item(rangee, 1, c);
        it->setData(Qt::DecorationRole,
                    notes[static_cast<std::size_t>(c)] ? QVariant(marque) : QVariant());
    }
}

QTableWidget* Creer_Liste(QWidget* parent, int lignes, std::initializer_list<int> largeurs,
                          int numerotees) {
    auto* g = new QTableWidget(lignes + 1, static_cast<int>(largeurs.size()), parent);
    g->setObjectName(QStringLiteral("Grid2"));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int c = 0;
    for (const int largeur : largeurs)
        g->setColumnWidth(c++, largeur);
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
    it->setBackground(Couleur_RGB(fond));
    it->setForeground(Couleur_RGB(texte));
}

} // namespace quarnel::ui
