// The tonal sequence editor "Editeur de Séquences Tonales - F5": the catalogue of progressions on
// two tabs, the key box, the chord list with its start number, "Ecrire" and "Annuler". The window
// is the face of editors::Sequences_Tonales; the grid writes what it answers.
#pragma once

#include <QDialog>

#include "editors/sequences_tonales.h"
#include "grid/document.h"
#include "grid/input.h"

class QComboBox;
class QTabWidget;
class QTableWidget;

namespace quarnel::ui {

class Cadences : public QDialog {
    Q_OBJECT
  public:
    explicit Cadences(const editors::Contexte_Sequence& contexte, QWidget* parent = nullptr);

    // What "Ecrire" handed over; an empty sequence after "Annuler", "Quitter" or the close box.
    const editors::Sequence_Tonale& Sequence() const { return sequence_; }
    const editors::Sequences_Tonales& Etat() const { return etat_; }

    // Shows the editor modally for a context and answers its hand-over.
    static editors::Sequence_Tonale Choisir(QWidget* parent,
                                            const editors::Contexte_Sequence& contexte);

    // The main window's command (F5, Command26, Alt+click on a chord cell, Ctrl+click on the
    // degree column): the editor for the grid's current line, then the sequence written into the
    // grid and analysed. The caller repaints the lines answered and the positions.
    static editors::Resultat_Ecriture Entrer_Sequence_Tonale(QWidget* parent, grid::Grille& grille,
                                                             grid::Suite_Entree& suite);

  private:
    QTableWidget* Construire_Catalogue(editors::Onglet onglet);
    void Choix_Catalogue(editors::Onglet onglet);
    void Aff_Liste();
    void Ecrire();

    editors::Sequences_Tonales etat_;
    editors::Sequence_Tonale sequence_;
    QTabWidget* Onglets_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QTableWidget* Grilles_[2] = {nullptr, nullptr};
    QTableWidget* MSFlexGrid2_ = nullptr;
    bool remplissage_ = false;
};

} // namespace quarnel::ui
