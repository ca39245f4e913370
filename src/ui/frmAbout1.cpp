/*
 * A frameless, fixed-size splash dialog that paints the program picture at its own size, with the
 * version and date in the bottom-right corner. It accepts itself on a click, or once its timer has
 * fired seven times; showEvent resets the count and starts the timer each time the dialog is
 * shown.
 */
#include "ui/frmAbout1.h"

#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/version.h"

#include <QFont>
#include <QPainter>

namespace quarnel::ui {

frmAbout1::frmAbout1(QWidget* parent, int tick_ms)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout1"));
    setFixedSize(520, 320);
    setCursor(Qt::PointingHandCursor);
    timer_.setInterval(tick_ms);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Counts from the reset in showEvent; with the default 1000 ms period the dialog closes
        // about seven seconds after it appears.
        if (++ticks_ >= 7) {
            timer_.stop();
            accept();
        }
    });
}

void frmAbout1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centrerSurEcran(this);
    ticks_ = 0;
    timer_.start();
}

void frmAbout1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, imageProgramme(size()));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0xff, 0xff, 0xc0));
    p.drawText(rect().adjusted(0, 0, -12, -10), Qt::AlignRight | Qt::AlignBottom,
               versionProgramme() + QStringLiteral(" \u2013 ") + dateVersion());
}

void frmAbout1::mousePressEvent(QMouseEvent*) {
    // The timer is stopped first, so no timeout already due can call accept a second time after
    // the click.
    timer_.stop();
    accept();
}

} // namespace quarnel::ui
