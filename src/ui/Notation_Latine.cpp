/*
 * Shows one grid line in Latin note names, in a frameless tool window that holds a single-row
 * table of Taille_Ligne cells. The layout code given to Afficher decides which columns show, how
 * wide they are and their colours. Afficher copies the strip into the cells, packing some of them,
 * and translates every filled cell past the first two. Fixer_Colonnes then hides the zero-width
 * columns and sizes the window to the sum of the widths. Last, placer moves the window above the
 * main window and keeps it on the screen.
 */
#include "ui/Notation_Latine.h"

#include "theory/notes.h"
#include "ui/largeurs.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quarnel::ui {

namespace {

constexpr int Hauteur_Ligne = 20;

struct Couleurs {
    QColor fond;
    QColor texte;
};

// Each column keeps the colours of the matching heading of the main window.
Couleurs couleursColonne(int colonne, int disposition) {
    // Columns 0 and 1 (line number and position) have neutral colours in every layout.
    const Couleurs neutre{QColor(0xF0, 0xED, 0xDF), Qt::black};
    if (colonne < 2) return neutre;
    if (colonne == 2) return {QColor(0xDC, 0xDE, 0xF1), Qt::blue};
    if (colonne == 3) return {QColor(0xCA, 0xCA, 0xAE), Qt::red};
    // The notes layout uses bands of colour: columns 4–7, 8–11, 12–16 and 17–22, then white from
    // 23 on.
    if (disposition == Notation_Latine::Disposition_Notes) {
        if (colonne <= 7) return {QApplication::palette().color(QPalette::Highlight), Qt::white};
        if (colonne <= 11) return {QColor(0x9C, 0x65, 0x00), Qt::white};
        if (colonne <= 16) return {QColor(0x00, 0x59, 0x00), Qt::yellow};
        if (colonne <= 22) return {QColor(0x00, 0x00, 0x80), Qt::yellow};
        return {Qt::white, Qt::black};
    }
    // The other layouts tint columns 4–11 green, with one shade for the scale layout and another
    // for the degree layout.
    if (colonne <= 11) {
        const QColor vert = disposition == Notation_Latine::Disposition_Gammes
                                ? QColor(0xC6, 0xE1, 0xDC)
                                : QColor(0xDB, 0xE8, 0xBB);
        return {vert, Qt::black};
    }
    return {Qt::white, Qt::black};
}

// The widest Latin note name, in either spelling and case.
int largeur_notes_latines(const QFontMetrics& fm) {
    QStringList noms;
    // Names are translated and trimmed the same way Afficher does it, so the measured width fits
    // the cell texts.
    for (const QString& n : Noms_Notes())
        noms << QString::fromStdString(theory::Translation(n.toStdString())).trimmed();
    return Largeur_Texte(fm, noms);
}

// Each column as wide as the longest text it can show in the layout; 0 for the columns the
// layout leaves empty.
std::array<int, Notation_Latine::Taille_Ligne> largeurs(const QTableWidget* g, int disposition) {
    const QFontMetrics fm = g->fontMetrics();
    const auto cellule = [g](int texte) { return Largeur_Cellule(g, texte); };
    std::array<int, Notation_Latine::Taille_Ligne> l{};
    // The line number and its position.
    l[0] = cellule(fm.horizontalAdvance(QStringLiteral("888")));
    l[1] = cellule(fm.horizontalAdvance(QStringLiteral("888.8.8")));
    l[2] = cellule(Largeur_Texte(fm, Sorte_Texte::Tonalites, true));
    l[3] = cellule(Largeur_Texte(fm, Sorte_Texte::Accords, true));
    const int note = cellule(largeur_notes_latines(fm));
    // Column counts per layout. The notes layout sizes columns 4–22 and leaves 23–29 at 0. The
    // scale layout sizes 4–11, so 12–29 are hidden. The degree layout sizes 4–10, so 11 columns
    // show in all.
    if (disposition == Notation_Latine::Disposition_Notes) {
        // Chord notes, enrichments, borrowed notes, then the scale's further notes.
        for (int c = 4; c <= 22; ++c)
            l[static_cast<std::size_t>(c)] = note;
    } else if (disposition == Notation_Latine::Disposition_Gammes) {
        l[4] = cellule(Largeur_Texte(fm, Sorte_Texte::Gammes, true));
        for (int c = 5; c <= 11; ++c)
            l[static_cast<std::size_t>(c)] = note;
    } else {
        const int accord = cellule(Largeur_Texte(fm, Sorte_Texte::Accords_Degres, true));
        for (int c = 4; c <= 10; ++c)
            l[static_cast<std::size_t>(c)] = accord;
    }
    return l;
}

} // namespace

Notation_Latine::Notation_Latine(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Notation_Latine"));
    setWindowTitle(QStringLiteral("Notation Latine"));

    // Every item is created here, so item(0, c) in Afficher never returns null.
    grille_ = new QTableWidget(1, Taille_Ligne, this);
    grille_->setObjectName(QStringLiteral("Grille_Latine"));
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    // The row height is fixed to Hauteur_Ligne because Fixer_Colonnes uses that value for the
    // window height.
    grille_->verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    // No scroll bars are needed, because the window always takes the exact width of its columns.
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
    // The window has the notes layout's size until the first Afficher.
    Fixer_Colonnes(Disposition_Notes);
}

void Notation_Latine::Fixer_Colonnes(int disposition) {
    // The frame is counted on both sides. Hidden columns add 0 to the total.
    int total = 2 * grille_->frameWidth();
    const std::array<int, Taille_Ligne> l = largeurs(grille_, disposition);
    for (int c = 0; c < Taille_Ligne; ++c) {
        const int largeur = l[static_cast<std::size_t>(c)];
        // A width of 0 hides the column rather than drawing it zero wide.
        grille_->setColumnHidden(c, largeur == 0);
        if (largeur > 0) grille_->setColumnWidth(c, largeur);
        total += largeur;
    }
    setFixedSize(total, Hauteur_Ligne + 2 * grille_->frameWidth());
}

void Notation_Latine::Afficher(const Ligne_Latine& ligne, int disposition,
                               const QWidget* principale) {
    // Cells 0–11 are copied as they are. The rest start empty, so the other layouts show nothing
    // past column 11.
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
        // The line number and position are shown as they are. Empty cells skip Translation.
        const std::string montre = (c < 2 || texte.empty()) ? texte : theory::Translation(texte);
        cellule->setText(QString::fromStdString(montre).trimmed());
        const Couleurs couleurs = couleursColonne(c, disposition);
        cellule->setBackground(couleurs.fond);
        cellule->setForeground(couleurs.texte);
    }

    // Widths are redone on each call because the layout can differ from call to call. This must
    // come before placer, which reads width() and height().
    Fixer_Colonnes(disposition);
    placer(principale);
    show();
    raise();
}

void Notation_Latine::placer(const QWidget* principale) {
    if (principale == nullptr) return;
    const QRect cadre = principale->frameGeometry();
    // The window goes 100 px above the main window's frame and 100 px right of its left edge.
    int y = cadre.top() - 100 - height();
    int x = cadre.left() + 100;
    // Kept on the screen: a row wider than the room right of the main window moves left.
    if (const QScreen* ecran = principale->screen()) {
        const QRect dispo = ecran->availableGeometry();
        y = std::max(y, dispo.top());
        // For example, if the screen's right edge is 1919, the width is 800 and x is 1500, then x
        // becomes min(1500, 1120) = 1120. It is never left of the screen's left edge.
        x = std::max(dispo.left(), std::min(x, dispo.right() + 1 - width()));
    }
    move(x, y);
}

} // namespace quarnel::ui
