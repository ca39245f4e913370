// The program's pictures, drawn rather than shipped as art files.
#pragma once

#include <QPixmap>
#include <QSize>

#include <string>
#include <vector>

namespace quarnel::ui {

// The music of the program's picture, as data the drawing follows: seventh chords stacked in
// thirds on a treble staff. Staff steps count from the bottom line (E above middle C) up, one per
// line or space; the treble clef curls around the second line (G).
inline constexpr int Ligne_Cle_Sol = 2;
struct Accord_Image {
    std::string symbole;     // "D m7"
    std::vector<int> degres; // staff step of each note, root first
};
std::vector<Accord_Image> Accords_Image();

// The program's picture: the chords on a staff with its clef, their symbols above, over a warm
// gradient.
QPixmap imageProgramme(QSize taille);
// The small sign beside the warning box's message.
QPixmap imageAvertissement(int cote);

} // namespace quarnel::ui
