// The position group: the line numbers and the four position columns shown at a time (`Grid1`),
// their caption and the sideways scroll through the position table (`HScroll1`).
#pragma once

#include "ui/Groupe_Colonnes.h"

class QScrollBar;

namespace quarnel::ui {

class Groupe_Positions : public Groupe_Colonnes {
    Q_OBJECT
  public:
    static constexpr int Colonnes_Vues = 4; // position columns shown at a time
    static constexpr int Defilement_Max = 27;

    explicit Groupe_Positions(QWidget* parent);
    Grille_Lignes* Grid1() const { return Grid1_; }
    QScrollBar* HScroll1() const { return HScroll1_; }

    // Paints a cell: column 0 the line number, 1..4 the positions of the shown table columns,
    // in the colours of the scroll place (the reference column stands out at the far left).
    void Peindre_Cellule(int ligne, int colonne_vue, const QString& texte, bool surlignee);

  private:
    Grille_Lignes* Grid1_;
    QScrollBar* HScroll1_;
};

} // namespace quarnel::ui
