// The window's side of recovery copies: the timer that writes the copy soon after a change, the
// question at start about copies that a crash left, the question before a recovered grid
// overwrites its file changed on disk since, and the status line's word when a copy cannot be
// written. The rules live in recovery/.
#pragma once

#include <QObject>
#include <QString>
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
    // How often the writer is asked how the copy went, while it writes.
    static constexpr int Suivi_Ms = 100;

    // `installer` puts a recovered grid in the window and shows it; `dire` shows a text on the
    // status line. The copies live in the recovery folder of the environment ($XDG_STATE_HOME).
    Recuperation(QWidget* fenetre, grid::Grille& document,
                 std::function<void(grid::Grille)> installer,
                 std::function<void(const QString&)> dire);

    // Asks about every copy left by a window that no longer runs, oldest first, until one is
    // recovered (the others wait for the next start). Answers whether a grid was recovered.
    bool Proposer_Copies();
    // Whether `chemin` is the file of the recovered grid on show: the grid is that file's newer
    // state, not to be replaced by it.
    bool Fichier_Recupere(const std::string& chemin) const;
    // Saves the grid to `chemin`; the copy goes on success. A recovered grid asks before it
    // overwrites changes made to its file since the copy; a refusal answers {false, ""}.
    io::Ecriture_Grille Enregistrer(const std::string& chemin);
    // The grid was replaced (new grid, file opened) or the window closes normally. A recovered
    // grid not saved since keeps its copy, with its last change.
    void Retirer_Copie();

    recovery::Copie_Grille& Copie() { return copie_; }
    QTimer& Minuterie() { return minuterie_; }

  public slots:
    // The grid changed: its copy follows within Delai_Copie_Ms.
    void Grille_Modifiee();

  private:
    void Ecrire_Copie();
    void Suivre_Ecritures();

    QWidget* fenetre_;
    grid::Grille& document_;
    std::function<void(grid::Grille)> installer_;
    std::function<void(const QString&)> dire_;
    recovery::Copie_Grille copie_;
    QTimer minuterie_;
    QTimer suivi_;
};

} // namespace quarnel::ui
