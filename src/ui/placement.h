// Window placement shared by every window.
#pragma once

class QWidget;

namespace quarnel::ui {

// Keeps the window above all others; shows it without moving, resizing or activating it.
void TDevant(QWidget* fenetre);
// Takes the window out of that state; shows it without moving, resizing or activating it.
void TPas_Devant(QWidget* fenetre);

// Centres the window (at its present size) on the screen it is on.
void centrerSurEcran(QWidget* fenetre);

} // namespace quarnel::ui
