// The chord search by notes, "Rechercher un Accord par ses notes ": three or four notes ticked on
// a one-octave row name the chords they form; the chosen chord (and the current key beside a
// completion result) is the answer. The state lives in search::Recherche_Accords.
#pragma once

#include <QDialog>

#include "grid/document.h"
#include "grid/input.h"
#include "search/accords_notes.h"

class QLabel;
class QTableWidget;

namespace quarnel::ui {

class Form4 : public QDialog {
    Q_OBJECT
  public:
    explicit Form4(const search::Parametres_Recherche_Accord& parametres,
                   QWidget* parent = nullptr);

    const search::Recherche_Accords& Etat() const { return etat_; }
    // The answer after closing: nothing chosen to write unless "Ecrire" was pressed.
    const search::Reponse_Recherche_Accord& Reponse() const { return etat_.Reponse(); }

    // Shows the window modally and answers what to write.
    static search::Reponse_Recherche_Accord
    Rechercher(QWidget* parent, const search::Parametres_Recherche_Accord& parametres);

  private:
    void clicNote(int ligne, int colonne);
    void clicResultat(int ligne, int colonne);
    void afficher();

    search::Recherche_Accords etat_;
    QTableWidget* Grid1_;
    QTableWidget* Grid2_;
    QLabel* Label4_;
};

// The grid's chord-by-notes command on its current line: the window opened with the main
// window's family boxes, the chord column recorded for undo; after "Ecrire", the chord (and the
// chosen key) written into the line, the analysis run and the common notes and keys refreshed.
// Answers what changed, for the main window to repaint.
grid::Resultat_Saisie Ouvrir_Form4(QWidget* parent, grid::Grille& grille,
                                   const search::Familles_Recherche& familles,
                                   grid::Suite_Entree& suite);

} // namespace quarnel::ui
