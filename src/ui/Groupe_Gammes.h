// The scale group of the "Gammes" view (`Grid18`): the line's scale, then its notes.
#pragma once

#include "grid/resultats.h"
#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Gammes : public Groupe_Colonnes {
    Q_OBJECT
  public:
    static constexpr int Colonnes = 10;
    explicit Groupe_Gammes(QWidget* parent);
    Grille_Lignes* Grid18() const { return Grid18_; }
    void Afficher_Ligne(int ligne, const QString& gamme, const grid::Resultat_Ligne& r);

  private:
    Grille_Lignes* Grid18_;
};

} // namespace quarnel::ui
