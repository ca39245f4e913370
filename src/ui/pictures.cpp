#include "ui/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quarnel::ui {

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

    // A staff across the middle.
    const qreal haut = h * 0.42;
    const qreal ecart = h * 0.05;
    p.setPen(QPen(QColor(0xff, 0xff, 0xc0, 200), 1.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(w * 0.06, haut + i * ecart), QPointF(w * 0.94, haut + i * ecart));

    // Whole notes stacked in thirds on the staff, in staff steps above the bottom line read as
    // C: C E G B, D F A C, E G B D, F A C E.
    p.setBrush(QColor(0xff, 0xff, 0xc0));
    p.setPen(Qt::NoPen);
    const qreal rx = ecart * 0.62;
    const qreal ry = ecart * 0.45;
    const int accords[4][4] = {{0, 2, 4, 6}, {1, 3, 5, 7}, {2, 4, 6, 8}, {3, 5, 7, 9}};
    for (int a = 0; a < 4; ++a) {
        const qreal x = w * (0.22 + a * 0.18);
        for (int n : accords[a]) {
            const qreal y = haut + 4 * ecart - n * ecart / 2;
            p.save();
            p.translate(x, y);
            p.rotate(-20);
            QPainterPath tete;
            tete.addEllipse(QPointF(0, 0), rx, ry);
            tete.addEllipse(QPointF(0, 0), rx * 0.45, ry * 0.8);
            tete.setFillRule(Qt::OddEvenFill);
            p.drawPath(tete);
            p.restore();
        }
    }

    // Chord symbols above the staff.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(h * 0.07));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xf8, 0xd6, 0x7c));
    const char* symboles[4] = {"C 7M", "D m7", "E m7", "F 7M"};
    for (int a = 0; a < 4; ++a)
        p.drawText(QPointF(w * (0.22 + a * 0.18) - h * 0.06, haut - ecart * 1.8),
                   QString::fromLatin1(symboles[a]));

    // The name.
    QFont titre(QStringLiteral("DejaVu Serif"));
    titre.setPixelSize(static_cast<int>(h * 0.16));
    titre.setBold(true);
    p.setFont(titre);
    p.setPen(QColor(0xff, 0xff, 0xc0));
    p.drawText(QRectF(0, h * 0.04, w, h * 0.22), Qt::AlignCenter, QStringLiteral("Quarnel"));
    return pix;
}

QPixmap imageAvertissement(int cote) {
    QPixmap pix(cote, cote);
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
    p.drawRoundedRect(QRectF(c * 0.455, c * 0.3, c * 0.09, c * 0.36), c * 0.03, c * 0.03);
    p.drawEllipse(QPointF(c / 2, c * 0.76), c * 0.055, c * 0.055);
    return pix;
}

} // namespace quarnel::ui
