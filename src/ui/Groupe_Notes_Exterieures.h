// The group of the notes left outside the key (`Grid9`), in the "Notes" view.
#pragma once

#include "grid/resultats.h"
#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Notes_Exterieures : public Groupe_Colonnes {
    Q_OBJECT
  public:
    static constexpr int Colonnes = 5;
    explicit Groupe_Notes_Exterieures(QWidget* parent);
    Grille_Lignes* Grid9() const { return Grid9_; }
    void Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r);

  private:
    Grille_Lignes* Grid9_;
};

} // namespace quarnel::ui
