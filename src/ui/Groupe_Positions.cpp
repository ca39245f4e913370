/*
 * Builds the position group: `Grid1` with a line-number column and four position columns, a header
 * of two captions side by side, and the `HScroll1` scroll bar in the footer row. `Peindre_Cellule`
 * writes one cell and colours it from its column, the bar's value and the highlight flag. It reads
 * `HScroll1_`, so the bar must exist before any painting.
 */
#include "ui/Groupe_Positions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "ui/outils_qt.h"

namespace quarnel::ui {

namespace {
const QColor Neutre_Positions(0xF0, 0xED, 0xDF);
const QColor Reference_Positions(0xFE, 0xFD, 0xD8);
const QColor Surlignage(0xF8, 0xD6, 0x7C);
} // namespace

Groupe_Positions::Groupe_Positions(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Positions"));
    // Line numbers up to three digits; positions up to "measure.beat.subdivision" with a
    // three-digit measure.
    const QFontMetrics fm = fontMetrics();
    // The floors of 34 and 52 pixels stop these columns from shrinking under small fonts.
    const int largeur_numero =
        std::max(34, Largeur_Cellule(this, fm.horizontalAdvance(QStringLiteral(" 888"))));
    const int position =
        std::max(52, Largeur_Cellule(this, fm.horizontalAdvance(QStringLiteral("888.8.8"))));
    Grid1_ = Ajouter_Grille(grid::Code_Colonne::Positions, "Grid1",
                            {largeur_numero, position, position, position, position},
                            {QString(), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("4")},
                            0);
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

    auto* tete = new QWidget(this);
    auto* l = new QHBoxLayout(tete);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* numero = Legende(QStringLiteral("N°"), "Label_Numero", QStringLiteral("#F0EDDF"),
                           QStringLiteral("#000000"), tete);
    // "N°" spans the number column plus one frame width, so its edge falls over the column line;
    // "Positions" takes the rest of the header's width.
    numero->setFixedWidth(Grid1_->columnWidth(0) + Grid1_->frameWidth());
    l->addWidget(numero);
    l->addWidget(Legende(QStringLiteral("Positions"), "Label_Positions", QStringLiteral("#F0EDDF"),
                         QStringLiteral("#000000"), tete));
    tete->setFixedWidth(Grid1_->width());
    disposition()->addWidget(tete, 0, 0);

    HScroll1_ = new QScrollBar(Qt::Horizontal, this);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    // The range starts at 1, and `Peindre_Cellule` treats value 1 as the unscrolled view.
    HScroll1_->setRange(1, Defilement_Max);
    // One page step moves by the number of position columns in view.
    HScroll1_->setPageStep(Colonnes_Vues);
    HScroll1_->setFixedSize(Grid1_->width(), Hauteur_Pied());
    disposition()->addWidget(HScroll1_, 2, 0);
}

void Groupe_Positions::Peindre_Cellule(int ligne, int colonne_vue, const QString& texte,
                                       bool surlignee) {
    // Rows outside the grid are skipped rather than created.
    if (ligne < 0 || ligne >= Grid1_->rowCount()) return;
    QTableWidgetItem* it = Cellule(Grid1_, ligne, colonne_vue);
    it->setText(texte);
    // The line-number column is always black on neutral and is never highlighted.
    if (colonne_vue == 0) {
        it->setBackground(Neutre_Positions);
        it->setForeground(Qt::black);
        return;
    }
    QColor fond = Qt::white;
    QColor encre = Qt::black;
    // At value 1 only column 1 is the reference, blue on pale yellow. Once scrolled, columns 1 and
    // 2 turn neutral with black ink and the rest stay white. For example, at value 3, column 2 is
    // neutral and column 4 is white.
    if (HScroll1_->value() == 1) {
        if (colonne_vue == 1) {
            fond = Reference_Positions;
            encre = Qt::blue;
        }
    } else if (colonne_vue <= 2) {
        fond = Neutre_Positions;
    }
    // The highlight replaces only the background, so a highlighted reference cell stays blue on
    // orange.
    if (surlignee) fond = Surlignage;
    it->setBackground(fond);
    it->setForeground(encre);
}

} // namespace quarnel::ui
