/*
 * Builds the frameless "A Propos" box: a pale yellow panel inside a 2-pixel box, the program
 * picture on the left and name, version, web address and release date stacked on the right. It
 * centres itself each time it is shown and accepts on any mouse press.
 */
#include "ui/frmSplash.h"

#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quarnel::ui {

frmSplash::frmSplash(const QString& adresseSite, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // With autoFillBackground set, the dialog paints the palette's Window colour as its
    // background, and the child labels inherit the black text colour.
    pal.setColor(QPalette::Window, QColor(0xff, 0xff, 0xc0));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::Box);
    cadre->setLineWidth(2);

    auto* image = new QLabel(cadre);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(imageProgramme(QSize(200, 124)));

    auto* nom = new QLabel(nomProgramme(), cadre);
    nom->setObjectName(QStringLiteral("lblProductName"));
    QFont grand(QStringLiteral("DejaVu Serif"));
    grand.setPixelSize(40);
    grand.setBold(true);
    nom->setFont(grand);

    auto* version = new QLabel(versionProgramme(), cadre);
    version->setObjectName(QStringLiteral("lblVersion"));
    QFont souligne = version->font();
    souligne.setUnderline(true);
    version->setFont(souligne);
    version->setStyleSheet(QStringLiteral("color: #0000FF;"));

    auto* site = new QLabel(adresseSite, cadre);
    site->setObjectName(QStringLiteral("lblSite"));
    // Plain text keeps the address shown exactly as passed, never read as rich text.
    site->setTextFormat(Qt::PlainText);
    auto* date = new QLabel(QStringLiteral("Date de version : ") + dateVersion(), cadre);
    date->setObjectName(QStringLiteral("lblDate"));

    auto* textes = new QVBoxLayout;
    textes->addWidget(nom);
    textes->addWidget(version);
    textes->addSpacing(10);
    textes->addWidget(site);
    textes->addWidget(date);
    textes->addStretch(1);

    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(18, 18, 18, 18);
    ligne->setSpacing(18);
    ligne->addWidget(image, 0, Qt::AlignTop);
    ligne->addLayout(textes, 1);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(cadre);
    // SetFixedSize holds the box at its contents' size, so it cannot be resized.
    tout->setSizeConstraint(QLayout::SetFixedSize);
    // The pointing hand over the whole box hints that a click anywhere closes it.
    setCursor(Qt::PointingHandCursor);
}

void frmSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring after the base showEvent uses the box's final size, and repeats on each show.
    centrerSurEcran(this);
}

// Labels leave presses to their parent, so a click on any of them lands here.
void frmSplash::mousePressEvent(QMouseEvent*) {
    // accept() ends exec() with Accepted and hides the box.
    accept();
}

} // namespace quarnel::ui
