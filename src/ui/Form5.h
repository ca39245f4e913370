// The key search by notes, "Recherche de Tonalités": the keys among the 48 of the four families
// whose scale holds every ticked note; the chosen key is the answer. The state lives in
// search::Recherche_Tonalites.
#pragma once

#include <QDialog>

#include "grid/document.h"
#include "grid/input.h"
#include "search/tonalites_notes.h"

class QLabel;
class QTableWidget;

namespace quarnel::ui {

class Form5 : public QDialog {
    Q_OBJECT
  public:
    // `familles`: the caller's family boxes (Maj, MinH, MinM, MajH); `clef`: "#" from the grid.
    explicit Form5(const search::Familles_Recherche& familles, std::string_view clef = "#",
                   QWidget* parent = nullptr);

    const search::Recherche_Tonalites& Etat() const { return etat_; }
    const search::Reponse_Recherche_Tonalite& Reponse() const { return etat_.Reponse(); }

    static search::Reponse_Recherche_Tonalite Rechercher(QWidget* parent,
                                                         const search::Familles_Recherche& familles,
                                                         std::string_view clef = "#");

  private:
    void clicNote(int ligne, int colonne);
    void clicResultat(int ligne, int colonne);
    void afficher();

    search::Recherche_Tonalites etat_;
    QTableWidget* Grid1_;
    QTableWidget* Grid2_;
    QLabel* Label4_;
};

// The grid's key-by-notes command on its current line: after "Ecrire", the key entered there as
// a confirmed key entry (undo record of the key column, re-spelling, analysis) and the line's
// scale marked against it. Answers what changed, for the main window to repaint.
grid::Resultat_Saisie Ouvrir_Form5(QWidget* parent, grid::Grille& grille,
                                   const search::Familles_Recherche& familles,
                                   grid::Suite_Entree& suite);

} // namespace quarnel::ui
