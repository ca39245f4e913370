// The borrowed-note group of the "Notes" view (`Grid6`, twelve columns a pitch class keeps for
// the window's life) under its caption `Label7`; holding the caption down shows the current
// line's counts instead of the names.
#pragma once

#include <array>

#include "analysis/emprunts.h"
#include "ui/Groupe_Colonnes.h"

namespace quarnel::ui {

class Groupe_Emprunts : public Groupe_Colonnes {
    Q_OBJECT
  public:
    static constexpr int Colonnes = 12;
    explicit Groupe_Emprunts(QWidget* parent);
    Grille_Lignes* Grid6() const { return Grid6_; }
    void Afficher_Ligne(int ligne, const std::array<analysis::Cellule_Emprunt, 12>& cellules);
    // The caption while held down (the counts) or released (the names).
    void Afficher_Entete(bool presse);

  signals:
    void entete(bool presse);

  private:
    Grille_Lignes* Grid6_;
    QLabel* Label7_;
};

} // namespace quarnel::ui
