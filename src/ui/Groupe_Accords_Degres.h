// The degree-chord panel of the "Accords" view: each line's degree chords (`Grid14`) under the
// degree numerals in the grid's cycle order (`Grid16`).
#pragma once

#include "grid/resultats.h"
#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Accords_Degres : public Groupe_Colonnes {
    Q_OBJECT
  public:
    static constexpr int Colonnes = 7;
    explicit Groupe_Accords_Degres(QWidget* parent);
    Grille_Lignes* Grid14() const { return Grid14_; }
    QTableWidget* Grid16() const { return Grid16_; }
    void Afficher_Ligne(int ligne, const grid::Resultat_Ligne& r);
    // The numerals over the panel, in the cycle's order (`Chiffres_Degres` texts).
    void Afficher_Entetes(const std::array<std::string_view, 7>& chiffres);

  private:
    Grille_Lignes* Grid14_;
    QTableWidget* Grid16_;
};

} // namespace quarnel::ui
