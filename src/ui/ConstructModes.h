// The modal sequence editor "Editeur de Séquences Modales -  F6": a tonic and four mode lists,
// the notes and degree chords of the mode shown, and the sequence list of chord and scale pairs
// built by clicking chords. The window is the face of editors::Sequences_Modales.
#pragma once

#include <QDialog>
#include <array>

#include "editors/sequences_modales.h"
#include "grid/document.h"
#include "grid/input.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace quarnel::ui {

class ConstructModes : public QDialog {
    Q_OBJECT
  public:
    explicit ConstructModes(QWidget* parent = nullptr);

    // `Sequence_Modale_A_Ecrire`: the filled rows after "Ecrire", empty otherwise.
    const editors::Sequence_Modale& Sequence_Modale_A_Ecrire() const { return sequence_; }
    const editors::Sequences_Modales& Etat() const { return etat_; }

    // Shows the editor modally and answers its exchange table.
    static editors::Sequence_Modale Choisir(QWidget* parent);

    // The main window's command (F6, and the follow-up of the chord and scale dialogs): the
    // editor, then its pairs written from the grid's current line. The caller repaints the lines
    // answered.
    static editors::Resultat_Ecriture Entrer_Sequence_Modale(QWidget* parent, grid::Grille& grille,
                                                             grid::Suite_Entree& suite);

  private:
    void Aff_Resultats();
    void Aff_Liste();
    void Supprimer();

    editors::Sequences_Modales etat_;
    editors::Sequence_Modale sequence_{};
    QComboBox* Combo_ = nullptr;
    std::array<QComboBox*, 4> Combos_{};
    QLabel* NomduMode_ = nullptr;
    QTableWidget* GridGamme_ = nullptr;
    std::array<QTableWidget*, 4> Grilles_Accords_{};
    QTableWidget* Grid1_ = nullptr;
};

} // namespace quarnel::ui
