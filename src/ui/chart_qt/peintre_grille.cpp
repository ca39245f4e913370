/*
 * Paints a chart that has already been laid out onto a paged Qt device. `Peindre_Grille` opens the
 * painter, derives device units per millimetre from the logical DPI, and paints each page,
 * starting a new device page before every page after the first. `Peindre_Page` draws the page
 * texts, then the measure squares, then the table cells, all through `Peintre`, which turns
 * millimetre rectangles into device units and line widths in millimetres into pen widths. Texts
 * shrink to fit their zone down to `Points_Min` and are then cut with an ellipsis. `Fixer_Page`
 * copies a page layout's size in millimetres into the print options so the layout can be computed
 * for it.
 */
#include "ui/chart_qt/peintre_grille.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace quarnel::chart_qt {

namespace {

using chart::Alignement_Texte;
using chart::Place_Accord;
using chart::Rect;

constexpr double Points_Min = 5;       // a text shrinks to fit its zone, down to this size
constexpr double Trait_Case = 0.35;    // mm
constexpr double Trait_Division = 0.2; // mm
constexpr double Trait_Table = 0.15;   // mm
constexpr double Trait_Fin = 0.8;      // mm
constexpr double Marge_Cellule = 1.0;  // mm
constexpr double Cote_Pastille = 3.0;  // mm

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The integer is taken as 0xRRGGBB and the alpha is forced to opaque; for example, 0x808080 gives
// an opaque grey.
QColor Couleur(int rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u);
}

struct Peintre {
    QPainter& p;
    double k; // device units per mm

    // At 600 dpi, `k` is 600 / 25.4 ≈ 23.62, so a rectangle 10 mm wide becomes about 236 device
    // units wide.
    QRectF R(const Rect& r) const { return {r.x * k, r.y * k, r.largeur * k, r.hauteur * k}; }

    QFont Police(double points, bool gras = false, bool italique = false) const {
        QFont f(QString::fromLatin1(Police_Grille));
        f.setPointSizeF(points);
        f.setBold(gras);
        f.setItalic(italique);
        return f;
    }

    // The font at `points`, or smaller until `texte` fits `largeur` device units.
    QFont Ajustee(const QString& texte, double points, double largeur, bool gras = false,
                  bool italique = false) const {
        QFont f = Police(points, gras, italique);
        const double w = QFontMetricsF(f, p.device()).horizontalAdvance(texte);
        // The `w > 0` test guards the division. Example: a text 200 units wide at 12 points in a
        // 150-unit zone drops to 9 points. A result below `Points_Min` stays at `Points_Min`, and
        // `Texte` then cuts the text with an ellipsis.
        if (w > largeur && w > 0) {
            f.setPointSizeF(std::max(Points_Min, points * largeur / w));
        }
        return f;
    }

    void Texte(const QString& texte, const QRectF& zone, const QFont& f, Qt::Alignment a,
               const QColor& c) {
        p.setFont(f);
        p.setPen(c);
        const QFontMetricsF m(f, p.device());
        // The text is forced onto one line and cut on the right to the zone's width.
        p.drawText(zone, a.toInt() | Qt::TextSingleLine,
                   m.elidedText(texte, Qt::ElideRight, zone.width()));
    }

    void Ligne(QPointF a, QPointF b, double mm, const QColor& c = Qt::black) {
        QPen pen(c);
        pen.setWidthF(mm * k);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(a, b);
    }

    // A chord as musicians write it: the root, its suffix smaller beside it.
    void Accord(const chart::Accord_Mesure& a) {
        const QRectF zone = R(a.Zone_Accord);
        const double points = chart::Points_Accord(a.Place);
        const QString racine = qs(a.Racine);
        const QString chiffrage = qs(a.Chiffrage);
        QFont fr = Police(points, true);
        // The suffix is set at 72% of the root's size.
        QFont fc = Police(points * 0.72);
        double wr = QFontMetricsF(fr, p.device()).horizontalAdvance(racine);
        double wc = QFontMetricsF(fc, p.device()).horizontalAdvance(chiffrage);
        // Root and suffix shrink by one ratio so they keep their proportion; the ratio's floor
        // keeps the root at or above `Points_Min`. Example: 14 points, a 100-unit zone and 140
        // units of text give a ratio of about 0.714, so the root is 10 points and the suffix 7.2
        // points.
        if (wr + wc > zone.width() && wr + wc > 0) {
            const double r = std::max(Points_Min / points, zone.width() / (wr + wc));
            fr.setPointSizeF(points * r);
            fc.setPointSizeF(std::max(Points_Min, points * 0.72 * r));
            // The widths are measured again after the change in size, so centring and the suffix's
            // position use the sizes actually drawn.
            wr = QFontMetricsF(fr, p.device()).horizontalAdvance(racine);
            wc = QFontMetricsF(fc, p.device()).horizontalAdvance(chiffrage);
        }
        const QFontMetricsF mr(fr, p.device());
        const double largeur = wr + wc;
        double x = zone.center().x() - largeur / 2;
        // Placing the baseline at the centre plus half of ascent minus descent centres the text
        // vertically in the zone.
        double base = zone.center().y() + (mr.ascent() - mr.descent()) / 2;
        // Along the diagonal each chord keeps to its own half of the square.
        if (a.Place == Place_Accord::Diagonale_Haut) {
            x = zone.left();
            base = zone.top() + mr.ascent();
        } else if (a.Place == Place_Accord::Diagonale_Bas) {
            x = zone.right() - largeur;
            base = zone.bottom() - mr.descent();
        }
        // Held chords are drawn in dark grey rather than black.
        p.setPen(a.Tenu ? QColor(0x40, 0x40, 0x40) : Qt::black);
        p.setFont(fr);
        p.drawText(QPointF(x, base), racine);
        if (!chiffrage.isEmpty()) {
            // Raised a little off the root's baseline, as chord symbols are written.
            p.setFont(fc);
            p.drawText(QPointF(x + wr, base - mr.xHeight() * 0.35), chiffrage);
        }
        if (!a.Gamme.empty()) {
            const QRectF zg = R(a.Zone_Gamme);
            const QString g = qs(a.Gamme);
            // The scale follows the same side of the square as its chord: left for the upper
            // diagonal, right for the lower one.
            Qt::Alignment al = Qt::AlignHCenter;
            if (a.Place == Place_Accord::Diagonale_Haut) al = Qt::AlignLeft;
            if (a.Place == Place_Accord::Diagonale_Bas) al = Qt::AlignRight;
            Texte(g, zg, Ajustee(g, chart::Points_Gamme, zg.width(), false, true),
                  al | Qt::AlignTop, QColor(0x30, 0x30, 0x30));
        }
    }

    void Mesure(const chart::Mesure_Imprimee& m) {
        const QRectF c = R(m.Case);
        switch (m.Separation) {
        case chart::Type_Separation::Diagonale:
            Ligne(c.bottomLeft(), c.topRight(), Trait_Division);
            break;
        case chart::Type_Separation::Croix:
            Ligne({c.center().x(), c.top()}, {c.center().x(), c.bottom()}, Trait_Division);
            Ligne({c.left(), c.center().y()}, {c.right(), c.center().y()}, Trait_Division);
            break;
        case chart::Type_Separation::Aucune:
            break;
        }
        QPen pen(Qt::black);
        pen.setWidthF(Trait_Case * k);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border is drawn after the dividing lines, so it covers their ends.
        p.drawRect(c);
        if (m.Fin) {
            // The final bar: a thin line, then a thick one on the square's right edge.
            const double x = c.right();
            Ligne({x - 1.2 * k, c.top()}, {x - 1.2 * k, c.bottom()}, Trait_Case);
            QPen epais(Qt::black);
            epais.setWidthF(Trait_Fin * k);
            epais.setCapStyle(Qt::FlatCap);
            p.setPen(epais);
            // Moving the thick line left by half its width, with flat caps, keeps it inside the
            // square: at 0.8 mm, its centre sits 0.4 mm inside the right edge.
            p.drawLine(QPointF(x - Trait_Fin * k / 2, c.top()),
                       QPointF(x - Trait_Fin * k / 2, c.bottom()));
        }

        Texte(QString::number(m.Numero), R(m.Zone_Numero), Police(chart::Points_Numero),
              Qt::AlignLeft | Qt::AlignVCenter, QColor(0x60, 0x60, 0x60));
        if (!m.Tonalite.empty()) {
            const QRectF zt = R(m.Zone_Tonalite);
            const QString t = qs(m.Tonalite);
            Texte(t, zt, Ajustee(t, chart::Points_Tonalite, zt.width(), true),
                  Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
        }
        if (m.Repetition)
            Texte(QStringLiteral("%"), c, Police(chart::Points_Repetition), Qt::AlignCenter,
                  QColor(0x30, 0x30, 0x30));
        for (const auto& a : m.Accords)
            Accord(a);
    }

    void Cellule(const chart::Cellule_Table& t) {
        const QRectF z = R(t.Zone);
        // Pure white cells get no fill, so only coloured backgrounds are painted.
        if (t.Couleur_Fond != 0xFFFFFF) p.fillRect(z, Couleur(t.Couleur_Fond));
        QPen pen(QColor(0x80, 0x80, 0x80));
        pen.setWidthF(Trait_Table * k);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(z);
        QRectF interieur = z.adjusted(Marge_Cellule * k, 0, -Marge_Cellule * k, 0);
        // A negative `Pastille` means no swatch. Otherwise a square of `Cote_Pastille` mm is
        // drawn, vertically centred, and the text starts one margin to its right.
        if (t.Pastille >= 0) {
            const double cote = Cote_Pastille * k;
            const QRectF pastille(interieur.left(), z.center().y() - cote / 2, cote, cote);
            p.fillRect(pastille, Couleur(t.Pastille));
            QPen bord(Qt::black);
            bord.setWidthF(Trait_Table * k);
            p.setPen(bord);
            p.drawRect(pastille);
            interieur.setLeft(pastille.right() + Marge_Cellule * k);
        }
        // A cell with no text still gets its background, border and swatch.
        if (t.Texte.empty()) return;
        Qt::Alignment a = Qt::AlignLeft;
        if (t.Alignement == Alignement_Texte::Centre) a = Qt::AlignHCenter;
        if (t.Alignement == Alignement_Texte::Droite) a = Qt::AlignRight;
        const QString s = qs(t.Texte);
        // Header cells are drawn in bold.
        Texte(s, interieur, Ajustee(s, chart::Points_Table, interieur.width(), t.Entete),
              a | Qt::AlignVCenter, Couleur(t.Couleur_Texte));
    }

    void Texte_Page(const chart::Texte_Page& t) {
        // Page texts default to centred, whereas table cells default to left.
        Qt::Alignment a = Qt::AlignHCenter;
        if (t.Alignement == Alignement_Texte::Gauche) a = Qt::AlignLeft;
        if (t.Alignement == Alignement_Texte::Droite) a = Qt::AlignRight;
        const QRectF z = R(t.Zone);
        const QString s = qs(t.Texte);
        Texte(s, z, Ajustee(s, t.Points, z.width(), t.Gras), a | Qt::AlignVCenter,
              Couleur(t.Couleur));
    }
};

} // namespace

void Peindre_Page(QPainter& p, const chart::Page_Imprimee& page, double unites_par_mm) {
    // The painter's state is saved and restored, so the caller's pen, font and render hints are
    // left as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Peintre peintre{p, unites_par_mm};
    // Later layers paint over earlier ones where they overlap: texts first, then measures, then
    // cells.
    for (const auto& t : page.Textes)
        peintre.Texte_Page(t);
    for (const auto& m : page.Mesures)
        peintre.Mesure(m);
    for (const auto& c : page.Cellules)
        peintre.Cellule(c);
    p.restore();
}

bool Peindre_Grille(QPagedPaintDevice& appareil, const chart::Grille_Imprimee& grille) {
    QPainter p;
    // If the painter cannot begin on the device, nothing is painted and the answer is false.
    if (!p.begin(&appareil)) return false;
    // For example, 600 logical dpi gives about 23.62 units per mm; only the horizontal DPI is used
    // for both axes.
    const double unites_par_mm = appareil.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < grille.Pages.size(); ++i) {
        if (i > 0) appareil.newPage();
        Peindre_Page(p, grille.Pages[i], unites_par_mm);
    }
    // The answer is the result of `end`, so a failure while finishing the device is reported as
    // well.
    return p.end();
}

void Fixer_Page(chart::Options_Impression& options, const QPageLayout& mise_en_page) {
    const QRectF page = mise_en_page.fullRect(QPageLayout::Millimeter);
    // A page with no width or height leaves the options as they were.
    if (page.width() <= 0 || page.height() <= 0) return;
    options.Largeur_Page = page.width();
    options.Hauteur_Page = page.height();
}

} // namespace quarnel::chart_qt
