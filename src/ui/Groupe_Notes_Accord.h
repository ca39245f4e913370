// The chord-note group of the "Notes" view: the chord's notes (`Grid4`: root, third, fifth,
// fourth note) and its enrichments (`Grid5`: seventh, ninth, eleventh, thirteenth).
#pragma once

#include "grid/resultats.h"
#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Notes_Accord : public Groupe_Colonnes {
    Q_OBJECT
  public:
    explicit Groupe_Notes_Accord(QWidget* parent);
    Grille_Lignes* Grid4() const { return Grid4_; }
    Grille_Lignes* Grid5() const { return Grid5_; }
    void Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r);

  private:
    Grille_Lignes* Grid4_;
    Grille_Lignes* Grid5_;
};

} // namespace quarnel::ui
