// The program's pictures, drawn rather than shipped as art files.
#pragma once

#include <QPixmap>
#include <QSize>

namespace quarnel::ui {

// The program's picture: a staff with chord symbols over a warm gradient.
QPixmap imageProgramme(QSize taille);
// The small sign beside the warning box's message.
QPixmap imageAvertissement(int cote);

} // namespace quarnel::ui
