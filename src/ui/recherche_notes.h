// What the three search windows share: the note row on which notes are ticked, the result lists
// laid out as the program's grids (a header line 0 and a number column 0), colours from RGB.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "search/accords_notes.h"
#include "ui/outils_qt.h"

class QDialog;
class QLabel;
class QTableWidget;
class QWidget;

namespace quarnel::ui {

// `Grid1`: 12 columns; line 0 the note names C first, line 1 where notes are ticked.
QTableWidget* Creer_Rangee_Notes(QWidget* parent, const std::array<std::string_view, 12>& noms);
// Shows the marker in the line-1 cell of every ticked note, none elsewhere.
void Maj_Rangee_Notes(QTableWidget* rangee, const search::Notes_Recherche_Choisies& notes);

// A result list `Grid2`: `lignes` lines under the header line 0, `colonnes` columns, column 0
// numbered from 1 on the first `numerotees` lines. Column widths are given in pixels.
QTableWidget* Creer_Liste(QWidget* parent, int lignes, std::initializer_list<int> largeurs,
                          int numerotees);

// The controls the chord and key searches share, laid out alike: the note row `Grid1` under
// `consigne`, the result list `Grid2` with its column widths, the bold answer label `Label4` on
// its colours, then "Ecrire" (`Command3`, which runs `ecrire` and closes with OK) and "Annuler"
// (`Command1`).
struct Controles_Recherche {
    QTableWidget* Grid1;
    QTableWidget* Grid2;
    QLabel* Label4;
};
Controles_Recherche Construire_Recherche(QDialog* fenetre,
                                         const std::array<std::string_view, 12>& noms,
                                         std::initializer_list<int> largeurs, int fond, int texte,
                                         const QString& consigne, std::function<void()> ecrire);

// Writes a cell, creating its item when needed.
void Ecrire_Cellule(QTableWidget* liste, int ligne, int colonne, const QString& texte);
void Colorer_Cellule(QTableWidget* liste, int ligne, int colonne, int fond, int texte);

} // namespace quarnel::ui
