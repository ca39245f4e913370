/*
 * Implements the shared column-group machinery. `Grille_Lignes` is a fixed-size table whose column
 * widths come from a list. After Qt has handled a mouse press or release, it turns the event into
 * an `Evenement_Grille` and emits `souris`. `Groupe_Colonnes` lays out the header, grid and footer
 * rows, and `Ajouter_Grille` forwards each grid's `souris` to the group's `pression`. That way the
 * window needs one connection per group. `Legende` and `Ajuster_Legende` build captions and size
 * them against their grid, and `Largeur`/`Largeur_Notes` size columns from the group's font.
 */
#include "ui/Groupe_Colonnes.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace quarnel::ui {

// Ctrl and Alt are tested together first, so holding both gives `Ctrl_Alt` rather than `Ctrl`;
// Shift or Meta alone gives `Aucune`.
Touches Touches_De(Qt::KeyboardModifiers m) {
    const bool ctrl = m.testFlag(Qt::ControlModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    if (ctrl && alt) return Touches::Ctrl_Alt;
    if (ctrl) return Touches::Ctrl;
    if (alt) return Touches::Alt;
    return Touches::Aucune;
}

// Only the left and right buttons map; any other gives `nullopt`, and `signaler` then drops the
// event.
std::optional<Bouton> Bouton_De(Qt::MouseButton b) {
    if (b == Qt::LeftButton) return Bouton::Gauche;
    if (b == Qt::RightButton) return Bouton::Droit;
    return std::nullopt;
}

Grille_Lignes::Grille_Lignes(grid::Code_Colonne code, const char* nom,
                             const std::vector<int>& largeurs, const QStringList& entetes,
                             QWidget* parent)
    : QTableWidget(0, static_cast<int>(largeurs.size()), parent), code_(code) {
    setObjectName(QLatin1String(nom));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(Hauteur_Ligne);
    verticalHeader()->setMinimumSectionSize(Hauteur_Ligne);
    QHeaderView* h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setFixedHeight(Hauteur_Entete);
    h->setHighlightSections(false);
    h->setSectionsClickable(false);
    Fixer_Largeurs(largeurs);
    // Missing header texts are padded with empty strings up to the column count: no texts and five
    // widths give five blank headers.
    QStringList libelles = entetes;
    while (libelles.size() < static_cast<int>(largeurs.size()))
        libelles << QString();
    setHorizontalHeaderLabels(libelles);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // At least the header and four rows show; the Expanding vertical policy lets the layout give
    // more.
    setMinimumHeight(Hauteur_Entete + 4 * Hauteur_Ligne);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void Grille_Lignes::Fixer_Largeurs(const std::vector<int>& largeurs) {
    // The fixed width is both frames plus the widths actually applied. Widths beyond `columnCount`
    // are ignored. For example, frame 1 with widths 30 and 40 gives 72.
    int largeur = 2 * frameWidth();
    for (int c = 0; c < static_cast<int>(largeurs.size()) && c < columnCount(); ++c) {
        setColumnWidth(c, largeurs[static_cast<std::size_t>(c)]);
        largeur += largeurs[static_cast<std::size_t>(c)];
    }
    setFixedWidth(largeur);
}

void Grille_Lignes::mousePressEvent(QMouseEvent* e) {
    // The base handler runs first, so the current cell and selection have already moved when
    // listeners get the signal.
    QTableWidget::mousePressEvent(e);
    signaler(e, Moment::Pression);
}

void Grille_Lignes::mouseReleaseEvent(QMouseEvent* e) {
    QTableWidget::mouseReleaseEvent(e);
    signaler(e, Moment::Relachement);
}

// Any Ctrl, Alt or Meta makes the key a shortcut. Otherwise the event's first character must be
// printable, so Enter, Tab and arrows (empty or control text) stay with the grid.
bool Texte_Frappe(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::AltModifier) ||
        m.testFlag(Qt::MetaModifier))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

void Grille_Lignes::keyPressEvent(QKeyEvent* e) {
    if (Texte_Frappe(e)) {
        // Ignored, the key event passes on to the parent widgets.
        e->ignore();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void Grille_Lignes::signaler(QMouseEvent* e, Moment moment) {
    const std::optional<Bouton> bouton = Bouton_De(e->button());
    if (!bouton) return;
    // A click below the last row or outside the cells gives an invalid index, and no signal is
    // sent.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid()) return;
    emit souris(
        Evenement_Grille{code_, i.row(), i.column(), *bouton, Touches_De(e->modifiers()), moment});
}

Groupe_Colonnes::Groupe_Colonnes(QWidget* parent)
    : QWidget(parent), disposition_(new QGridLayout(this)) {
    disposition_->setContentsMargins(0, 0, 0, 0);
    disposition_->setHorizontalSpacing(2);
    disposition_->setVerticalSpacing(1);
    // The header and footer rows hold their height even where a group has nothing to show.
    disposition_->addItem(
        new QSpacerItem(0, Hauteur_Legende, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    disposition_->addItem(
        new QSpacerItem(0, Hauteur_Pied(), QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    // Only the grid row stretches, so any extra height goes to the grids while the header and
    // footer stay fixed.
    disposition_->setRowStretch(1, 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

int Groupe_Colonnes::Hauteur_Pied() {
    // The style's scroll bar thickness, so that every group's footer matches the height of the
    // position scroll bar.
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

Grille_Lignes* Groupe_Colonnes::Ajouter_Grille(grid::Code_Colonne code, const char* nom,
                                               const std::vector<int>& largeurs,
                                               const QStringList& entetes, int colonne) {
    auto* g = new Grille_Lignes(code, nom, largeurs, entetes, this);
    // Row 1 is the grid row; captions go in row 0 and footers in row 2.
    disposition_->addWidget(g, 1, colonne);
    grilles_.push_back(g);
    // A signal-to-signal connection: the group re-emits the grid's event unchanged as `pression`.
    connect(g, &Grille_Lignes::souris, this, &Groupe_Colonnes::pression);
    return g;
}

QLabel* Groupe_Colonnes::Legende(const QString& texte, const char* nom, const QString& fond,
                                 const QString& encre, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setFixedHeight(Hauteur_Legende);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Background and ink are inserted into the style sheet as given, e.g. `#CACAAE` and `#FF0000`.
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding-left: 3px;"
                                    " border: 1px solid #808080; font-weight: bold; }")
                         .arg(fond, encre));
    return l;
}

void Groupe_Colonnes::Ajuster_Legende(Grille_Lignes* g, QLabel* legende,
                                      const QStringList& textes) {
    // The caption's own font, padding and border are known once its style sheet is applied.
    legende->ensurePolished();
    const QFontMetrics fm = legende->fontMetrics();
    // The frame is what the size hint adds to the bare text width, i.e. the style sheet's padding
    // and border.
    const int cadre = legende->sizeHint().width() - fm.horizontalAdvance(legende->text());
    // The room needed is the widest of the extra texts and the current caption text, plus that
    // frame.
    const int besoin = cadre + Largeur_Texte(fm, QStringList(textes) << legende->text());
    const int manque = besoin - g->width();
    if (manque > 0 && g->columnCount() > 0) {
        std::vector<int> largeurs;
        const int n = g->columnCount();
        for (int c = 0; c < n; ++c)
            largeurs.push_back(g->columnWidth(c) + (manque + n - 1) / n);
        g->Fixer_Largeurs(largeurs);
    }
    // The caption always ends at the grid's width, whether or not the columns were widened, so the
    // edges of caption and grid line up.
    legende->setFixedWidth(g->width());
}

int Groupe_Colonnes::Largeur(Sorte_Texte sorte) const {
    // The widest text of this kind in the group's font, turned into a column width by
    // `Largeur_Cellule`.
    return Largeur_Cellule(this, Largeur_Texte(fontMetrics(), sorte));
}

int Groupe_Colonnes::Largeur_Notes(const QStringList& autres) const {
    return Largeur_Cellule(this, Largeur_Texte(fontMetrics(), Noms_Notes() + autres));
}

} // namespace quarnel::ui
