// The neighbour-chord window "Trouver un accord voisin": the chords of the line's key, a third
// below and above, and of its related keys, with the notes of the current chord and of the
// neighbour chosen.
#pragma once

#include "search/voisins.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;

namespace quarnel::ui {

class Recherche_Acc : public QDialog {
    Q_OBJECT
  public:
    Recherche_Acc(const search::Ouverture_Voisins& ouverture,
                  const search::Familles_Voisins& familles = search::Familles_Substitution,
                  QWidget* parent = nullptr);

    const search::Recherche_Voisins& Etat() const { return etat_; }
    // After "Ecrire": the chord to write (`Ecrire_Acc`) and its row's key (`Ecrire_Ton`).
    // `Quitter` is true when the window closed without writing.
    const std::string& Ecrire_Acc() const { return ecrire_acc_; }
    const std::string& Ecrire_Ton() const { return ecrire_ton_; }
    bool Quitter() const { return quitter_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void remplirTable();
    void afficher();
    void placerBarre(QFrame* barre, search::Position_Table p, bool visible);

    search::Recherche_Voisins etat_;
    QTableWidget* Grid1_ = nullptr;
    std::array<QComboBox*, 3> Combo_{};
    QCheckBox* Check1_ = nullptr;
    QFrame* Barre_Accord_ = nullptr;
    QFrame* Barre_Voisin_ = nullptr;
    QLabel* Label_Accord_ = nullptr;
    QLabel* Label_Voisin_ = nullptr;
    std::array<QLabel*, 4> Notes_Accord_{};
    std::array<QLabel*, 4> Notes_Voisin_{};
    std::string ecrire_acc_;
    std::string ecrire_ton_;
    bool quitter_ = true;
    bool maj_tailles_ = false;
};

} // namespace quarnel::ui
