// What the three search windows share: the note row on which notes are ticked, the result lists
// laid out as the program's grids (a header line 0 and a number column 0), colours from RGB.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <string_view>

#include "search/accords_notes.h"

class QTableWidget;
class QWidget;

namespace quarnel::ui {

inline QColor Couleur_RGB(int rgb) {
    return QColor(static_cast<QRgb>(rgb));
}

// `Grid1`: 12 columns; line 0 the note names C first, line 1 where notes are ticked.
QTableWidget* Creer_Rangee_Notes(QWidget* parent, const std::array<std::string_view, 12>& noms);
// Shows the marker in the line-1 cell of every ticked note, none elsewhere.
void Maj_Rangee_Notes(QTableWidget* rangee, const search::Notes_Recherche_Choisies& notes);

// A result list `Grid2`: `lignes` lines under the header line 0, `colonnes` columns, column 0
// numbered from 1 on the first `numerotees` lines. Column widths are given in pixels.
QTableWidget* Creer_Liste(QWidget* parent, int lignes, std::initializer_list<int> largeurs,
                          int numerotees);

// Writes a cell, creating its item when needed.
void Ecrire_Cellule(QTableWidget* liste, int ligne, int colonne, const QString& texte);
void Colorer_Cellule(QTableWidget* liste, int ligne, int colonne, int fond, int texte);

} // namespace quarnel::ui
