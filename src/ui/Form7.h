// The advanced scale search, "Recherche Avancée de Gammes": the scales that fit every chord of
// the grid's selection, under two note sets ("Gammes usuelles à 7 notes", "Gammes sans
// altérations"); the scale chosen with "OK" is the answer. The state lives in
// search::Recherche_Gammes.
#pragma once

#include <QDialog>

#include "grid/document.h"
#include "grid/input.h"
#include "search/gammes_avancees.h"

class QLabel;
class QRadioButton;
class QTableWidget;

namespace quarnel::ui {

class Form7 : public QDialog {
    Q_OBJECT
  public:
    explicit Form7(const search::Contexte_Recherche& contexte, QWidget* parent = nullptr);

    const search::Recherche_Gammes& Etat() const { return etat_; }
    // `Ecrire_Gamme` after closing: true when "OK" was pressed with a scale chosen.
    bool Ecrire_Gamme() const { return etat_.Ecrire_Gamme(); }
    // The context with the window's answer (`Gamme_Choisie`, `Notes_Gamme_Choisie`).
    const search::Contexte_Recherche& Contexte() const { return etat_.Contexte(); }

    // "Copier": the selected cells of the list to the clipboard, tabs between cells, carriage
    // returns between lines.
    void Copier();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void choisirOption(search::Option_Gammes option);
    void clicLigne(int ligne);
    void afficher();

    search::Recherche_Gammes etat_;
    QTableWidget* Grid2_;
    QLabel* Label2_;
    QRadioButton* Option2_0_;
    QRadioButton* Option2_2_;
};

// The advanced scale search from the grid (button "A", the scale column's Ctrl + release after
// the question, the scale dialog): the common notes and keys of the current line's selection are
// refreshed and checked; a refusal shows in the information box; otherwise the window opens and
// the chosen scale is written into every line of the selection as one undo step. Answers what
// changed (nothing after a refusal or "Annuler"), for the main window to repaint.
grid::Resultat_Saisie Ouvrir_Form7(QWidget* parent, grid::Grille& grille,
                                   grid::Suite_Entree& suite);

} // namespace quarnel::ui
