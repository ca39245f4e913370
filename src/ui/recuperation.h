// The window's side of recovery copies: the timer that writes the copy soon after a change, the
// question at start about copies that a crash left, and the question before a recovered grid
// overwrites its file changed on disk since. The rules live in recovery/.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "grid/document.h"
#include "io/grid_file.h"
#include "recovery/copie.h"

class QWidget;

namespace quarnel::ui {

class Recuperation : public QObject {
    Q_OBJECT
  public:
    // Time from the first change to the copy: well within the two seconds a crash may cost.
    static constexpr int Delai_Copie_Ms = 1000;

    // `installer` puts a recovered grid in the window and shows it. The copies live in the
    // recovery folder of the environment ($XDG_STATE_HOME).
    Recuperation(QWidget* fenetre, grid::Grille& document,
                 std::function<void(grid::Grille)> installer);

    // Asks about every copy left by a window that no longer runs, oldest first, until one is
    // recovered (the others wait for the next start). Answers whether a grid was recovered.
    bool Proposer_Copies();
    // Saves the grid to `chemin`; the copy goes on success. A recovered grid asks before it
    // overwrites changes made to its file since the copy; a refusal answers {false, ""}.
    io::Ecriture_Grille Enregistrer(const std::string& chemin);
    // The grid was replaced (new grid, file opened) or the window closes normally.
    void Retirer_Copie();

    recovery::Copie_Grille& Copie() { return copie_; }
    QTimer& Minuterie() { return minuterie_; }

  public slots:
    // The grid changed: its copy follows within Delai_Copie_Ms.
    void Grille_Modifiee();

  private:
    QWidget* fenetre_;
    grid::Grille& document_;
    std::function<void(grid::Grille)> installer_;
    recovery::Copie_Grille copie_;
    QTimer minuterie_;
};

} // namespace quarnel::ui
