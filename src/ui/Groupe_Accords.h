// The chord group: the chord column (`Grid3`) and its caption.
#pragma once

#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Accords : public Groupe_Colonnes {
    Q_OBJECT
  public:
    explicit Groupe_Accords(QWidget* parent);
    Grille_Lignes* Grid3() const { return Grid3_; }

  private:
    Grille_Lignes* Grid3_;
};

} // namespace quarnel::ui
