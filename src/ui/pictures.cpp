/*
 * Draws the program's picture and its warning sign with QPainter. Accords_Image turns four fixed
 * chord symbols into staff steps through theory::Note_Accord. imageProgramme sizes a staff from
 * the picture's height and draws the clef path from Cle_De_Sol on it. It then draws those steps as
 * hollow whole-note heads, with ledger lines below the staff and each symbol above.
 * imageAvertissement draws a yellow triangle with an exclamation mark on a transparent square.
 */
#include "ui/pictures.h"

#include "theory/chords.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quarnel::ui {

namespace {

// Letters from C; the bottom line of the treble staff is E, two letters above C.
constexpr std::string_view Lettres = "CDEFGAB";
// E's index in Lettres, so a letter's index minus this gives its staff step in the octave above
// middle C: C gives -2, G gives 2.
constexpr int Lettre_Ligne_Basse = 2;

// Index of a note's first letter in Lettres, whatever its case; a first character that is not one
// of these letters counts as C (0).
int Lettre(const std::string& note) {
    const auto i =
        Lettres.find(static_cast<char>(std::toupper(static_cast<unsigned char>(note[0]))));
    return i == std::string_view::npos ? 0 : static_cast<int>(i);
}

// The treble clef, drawn in staff steps around its x: the stem with its hook below the staff, the
// loop above it, and the spiral closing on the G line.
QPainterPath Cle_De_Sol(qreal x, qreal bas, qreal pas) {
    // y turns a staff step into a pixel row: step 0 is the bottom line, and each step rises by
    // pas, half a line gap.
    const auto y = [bas, pas](qreal degre) { return bas - degre * pas; };
    QPainterPath p;
    p.moveTo(x - 0.9 * pas, y(-3.2));
    p.cubicTo(x - 1.2 * pas, y(-4.6), x + 0.9 * pas, y(-4.6), x + 0.5 * pas, y(-2.6));
    p.lineTo(x - 0.3 * pas, y(9.0));
    p.cubicTo(x + 0.1 * pas, y(11.6), x + 1.7 * pas, y(10.4), x + 0.9 * pas, y(8.2));
    p.cubicTo(x + 0.2 * pas, y(6.6), x - 1.9 * pas, y(5.4), x - 1.9 * pas, y(2.4));
    p.cubicTo(x - 1.9 * pas, y(-0.6), x + 2.0 * pas, y(-0.8), x + 2.0 * pas, y(1.8));
    p.cubicTo(x + 2.0 * pas, y(3.9), x - 0.9 * pas, y(3.9), x - 0.7 * pas, y(2.0));
    p.cubicTo(x - 0.6 * pas, y(1.0), x + 0.4 * pas, y(0.8), x + 0.6 * pas, y(Ligne_Cle_Sol));
    return p;
}

} // namespace

std::vector<Accord_Image> Accords_Image() {
    std::vector<Accord_Image> accords;
    for (const char* symbole : {"C 7M", "D m7", "E m7", "F 7M"}) {
        const std::string s(symbole);
        const std::string racine = s.substr(0, s.find(' '));
        const std::string chiffrage = s.substr(s.find(' ') + 1);
        Accord_Image a{s, {}};
        // Each note on the first step above the one below that carries its letter: the root
        // between middle C and B, then stacked upwards.
        int lettre_avant = 0;
        for (int k = 0; k < 4; ++k) {
            const std::string note = theory::Note_Accord(racine, chiffrage, "#", k);
            // A missing note, an empty name, is skipped and leaves lettre_avant unchanged, so the
            // next note stacks on the last one drawn.
            if (note.empty()) continue;
            const int lettre = Lettre(note);
            if (a.degres.empty()) {
                a.degres.push_back(lettre - Lettre_Ligne_Basse);
            } else {
                // Letters up from the previous note, wrapped into 0..6; adding 7 before the second
                // modulo keeps the result non-negative when the letters wrap past B. A repeated
                // letter climbs a whole octave. For D, F, A, C the steps are -1, 1, 3, 5; C after
                // A gives ((0-5)%7+7)%7 = 2.
                const int ecart = ((lettre - lettre_avant) % 7 + 7) % 7;
                a.degres.push_back(a.degres.back() + (ecart == 0 ? 7 : ecart));
            }
            lettre_avant = lettre;
        }
        accords.push_back(std::move(a));
    }
    return accords;
}

QPixmap imageProgramme(QSize taille) {
    QPixmap pix(taille);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = taille.width();
    const qreal h = taille.height();

    QLinearGradient fond(0, 0, w, h);
    fond.setColorAt(0.0, QColor(0x00, 0x40, 0x00));
    fond.setColorAt(0.55, QColor(0x1e, 0x5a, 0x3c));
    fond.setColorAt(1.0, QColor(0x9c, 0x65, 0x00));
    p.fillRect(pix.rect(), fond);

    // A treble staff across the middle, its clef at the left.
    const qreal haut = h * 0.42;
    // The lines are 6% of the height apart, bas is the bottom line and pas one staff step. For h =
    // 400: haut 168, ecart 24, bas 264, pas 12.
    const qreal ecart = h * 0.06;
    const qreal bas = haut + 4 * ecart;
    const qreal pas = ecart / 2;
    const QColor encre(0xff, 0xff, 0xc0);
    p.setPen(QPen(QColor(0xff, 0xff, 0xc0, 200), 1.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(w * 0.06, haut + i * ecart), QPointF(w * 0.94, haut + i * ecart));
    p.setPen(
        QPen(encre, std::max<qreal>(1.2, pas * 0.32), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Cle_De_Sol(w * 0.06 + 2.6 * pas, bas, pas));

    // Whole notes stacked in thirds, with a ledger line under the staff where one is needed.
    const qreal rx = ecart * 0.62;
    const qreal ry = ecart * 0.45;
    const std::vector<Accord_Image> accords = Accords_Image();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(h * 0.07));
    f.setBold(true);
    p.setFont(f);
    for (std::size_t a = 0; a < accords.size(); ++a) {
        // Four chords sit at 30%, 47%, 64% and 81% of the width.
        const qreal x = w * (0.3 + static_cast<qreal>(a) * 0.17);
        for (int d : accords[a].degres) {
            const qreal y = bas - d * pas;
            p.setPen(QPen(QColor(0xff, 0xff, 0xc0, 200), 1.5));
            // Ledger lines at each even step from -2 down to the note's own step: a note at -2 or
            // -3 gets one, at -1 none, since the loop runs while l >= d.
            for (int l = -2; l >= d; l -= 2)
                p.drawLine(QPointF(x - rx * 1.6, bas - l * pas),
                           QPointF(x + rx * 1.6, bas - l * pas));
            p.setPen(Qt::NoPen);
            p.setBrush(encre);
            // The head is tilted 20 degrees about its own centre; save and restore keep that
            // translation and rotation from reaching the next note.
            p.save();
            p.translate(x, y);
            p.rotate(-20);
            QPainterPath tete;
            tete.addEllipse(QPointF(0, 0), rx, ry);
            tete.addEllipse(QPointF(0, 0), rx * 0.45, ry * 0.8);
            // The inner ellipse under odd-even filling is left unpainted, giving the hollow centre
            // of a whole note.
            tete.setFillRule(Qt::OddEvenFill);
            p.drawPath(tete);
            p.restore();
        }
        // The chord symbol above the staff.
        p.setPen(QColor(0xf8, 0xd6, 0x7c));
        p.drawText(QPointF(x - h * 0.06, haut - ecart * 1.8),
                   QString::fromStdString(accords[a].symbole));
    }

    // The name.
    QFont titre(QStringLiteral("DejaVu Serif"));
    titre.setPixelSize(static_cast<int>(h * 0.16));
    titre.setBold(true);
    p.setFont(titre);
    p.setPen(encre);
    p.drawText(QRectF(0, h * 0.02, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Quarnel"));
    return pix;
}

QPixmap imageAvertissement(int cote) {
    QPixmap pix(cote, cote);
    // A new pixmap's content is undefined, so it is cleared first and the corners outside the
    // triangle stay transparent.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal c = cote;
    QPainterPath triangle;
    triangle.moveTo(c / 2, c * 0.06);
    triangle.lineTo(c * 0.96, c * 0.9);
    triangle.lineTo(c * 0.04, c * 0.9);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x50, 0x00), c * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd0, 0x30));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The stroke and the dot of the mark are both centred on c/2.
    p.drawRoundedRect(QRectF(c * 0.455, c * 0.3, c * 0.09, c * 0.36), c * 0.03, c * 0.03);
    p.drawEllipse(QPointF(c / 2, c * 0.76), c * 0.055, c * 0.055);
    return pix;
}

} // namespace quarnel::ui
