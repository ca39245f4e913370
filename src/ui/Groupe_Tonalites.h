// The key group: the key-colour cell that also marks the current line (`Grid8`) and the key
// column (`Grid2`) with its caption.
#pragma once

#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Tonalites : public Groupe_Colonnes {
    Q_OBJECT
  public:
    explicit Groupe_Tonalites(QWidget* parent);
    Grille_Lignes* Grid8() const { return Grid8_; }
    Grille_Lignes* Grid2() const { return Grid2_; }
    // The line's key and its colour (a colour of the core).
    void Afficher_Ligne(int ligne, const QString& tonalite, int couleur);

  private:
    Grille_Lignes* Grid8_;
    Grille_Lignes* Grid2_;
};

} // namespace quarnel::ui
