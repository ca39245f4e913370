/*
 * Sets or clears a window's stay-on-top hint and centres windows on their screen. TDevant and
 * TPas_Devant both go through fixerDevant, which re-creates the window only when the hint really
 * changes. Otherwise it just shows the window if it is hidden.
 */
#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quarnel::ui {

namespace {

void fixerDevant(QWidget* fenetre, bool devant) {
    if (fenetre == nullptr) return;
    const bool avant = fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (avant != devant) {
        // Changing a window flag re-creates the native window: keep its place and size, and
        // show it again without taking the focus.
        const QRect place = fenetre->geometry();
        const bool etaitVisible = fenetre->isVisible();
        const bool sansActivation = fenetre->testAttribute(Qt::WA_ShowWithoutActivating);
        fenetre->setWindowFlag(Qt::WindowStaysOnTopHint, devant);
        // Geometry is put back only for a window that was visible; a hidden one is shown wherever
        // Qt places it.
        if (etaitVisible) fenetre->setGeometry(place);
        fenetre->setAttribute(Qt::WA_ShowWithoutActivating, true);
        fenetre->show();
        // The attribute is set back afterwards, so later shows of the window activate it as they
        // did before.
        fenetre->setAttribute(Qt::WA_ShowWithoutActivating, sansActivation);
        return;
    }
    if (!fenetre->isVisible()) fenetre->show();
}

} // namespace

void TDevant(QWidget* fenetre) {
    fixerDevant(fenetre, true);
}
void TPas_Devant(QWidget* fenetre) {
    fixerDevant(fenetre, false);
}

void centrerSurEcran(QWidget* fenetre) {
    QScreen* ecran = fenetre->screen();
    if (ecran == nullptr) ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr) return;
    QRect cadre = fenetre->frameGeometry();
    cadre.moveCenter(ecran->availableGeometry().center());
    fenetre->move(cadre.topLeft());
}

} // namespace quarnel::ui
