#include "ui/Notation_Latine.h"

#include "theory/notes.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

constexpr int Largeur_Colonne = 46;
constexpr int Hauteur_Ligne = 20;

struct Couleurs {
    QColor fond;
    QColor texte;
};

// Each column keeps the colours of the matching heading of the main window.
Couleurs couleursColonne(int colonne, int disposition) {
    const Couleurs neutre{QColor(0xF0, 0xED, 0xDF), Qt::black};
    if (colonne < 2) return neutre;
    if (colonne == 2) return {QColor(0xDC, 0xDE, 0xF1), Qt::blue};
    if (colonne == 3) return {QColor(0xCA, 0xCA, 0xAE), Qt::red};
    if (disposition == Notation_Latine::Disposition_Notes) {
        if (colonne <= 7) return {QApplication::palette().color(QPalette::Highlight), Qt::white};
        if (colonne <= 11) return {QColor(0x9C, 0x65, 0x00), Qt::white};
        if (colonne <= 16) return {QColor(0x00, 0x59, 0x00), Qt::yellow};
        if (colonne <= 22) return {QColor(0x00, 0x00, 0x80), Qt::yellow};
        return {Qt::white, Qt::black};
    }
    if (colonne <= 11) {
        const QColor vert = disposition == Notation_Latine::Disposition_Gammes
                                ? QColor(0xC6, 0xE1, 0xDC)
                                : QColor(0xDB, 0xE8, 0xBB);
        return {vert, Qt::black};
    }
    return {Qt::white, Qt::black};
}

} // namespace

Notation_Latine::Notation_Latine(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Notation_Latine"));
    setWindowTitle(QStringLiteral("Notation Latine"));

    grille_ = new QTableWidget(1, Taille_Ligne, this);
    grille_->setObjectName(QStringLiteral("Grille_Latine"));
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    grille_->horizontalHeader()->setDefaultSectionSize(Largeur_Colonne);
    grille_->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    grille_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setSelectionMode(QAbstractItemView::NoSelection);
    grille_->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < Taille_Ligne; ++c)
        grille_->setItem(0, c, new QTableWidgetItem);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grille_);
    setFixedSize(Largeur_Colonne * Taille_Ligne + 2 * grille_->frameWidth(),
                 Hauteur_Ligne + 2 * grille_->frameWidth());
}

void Notation_Latine::Afficher(const Ligne_Latine& ligne, int disposition,
                               const QWidget* principale) {
    std::array<std::string, Taille_Ligne> colonnes;
    for (int c = 0; c < 12; ++c)
        colonnes[c] = ligne[c];
    if (disposition == Disposition_Notes) {
        // Borrowed notes and further scales are packed: empty cells leave no gap.
        int suite = 12;
        for (int c = 12; c <= 23 && suite < Taille_Ligne; ++c)
            if (!ligne[c].empty()) colonnes[suite++] = ligne[c];
        suite = 17;
        for (int c = 24; c <= 29 && suite < Taille_Ligne; ++c)
            if (!ligne[c].empty()) colonnes[suite++] = ligne[c];
    }

    for (int c = 0; c < Taille_Ligne; ++c) {
        QTableWidgetItem* cellule = grille_->item(0, c);
        const std::string& texte = colonnes[c];
        const std::string montre = (c < 2 || texte.empty()) ? texte : theory::Translation(texte);
        cellule->setText(QString::fromStdString(montre).trimmed());
        const Couleurs couleurs = couleursColonne(c, disposition);
        cellule->setBackground(couleurs.fond);
        cellule->setForeground(couleurs.texte);
    }

    placer(principale);
    show();
    raise();
}

void Notation_Latine::placer(const QWidget* principale) {
    if (principale == nullptr) return;
    const QRect cadre = principale->frameGeometry();
    int y = cadre.top() - 100 - height();
    QScreen* ecran = principale->screen();
    const int hautEcran = ecran != nullptr ? ecran->availableGeometry().top() : 0;
    if (y < hautEcran) y = hautEcran;
    move(cadre.left() + 100, y);
}

} // namespace quarnel::ui
