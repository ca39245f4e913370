// The degree group: the degree of each line's chord in its key (`Grid7`) under the caption "°".
#pragma once

#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Degre : public Groupe_Colonnes {
    Q_OBJECT
  public:
    explicit Groupe_Degre(QWidget* parent);
    Grille_Lignes* Grid7() const { return Grid7_; }
    void Afficher_Ligne(int ligne, const QString& degre, int couleur_fond);

  private:
    Grille_Lignes* Grid7_;
};

} // namespace quarnel::ui
