// The position dialog "Opérations de Traitement des Positions - F1": a keypad that builds a
// position from measure, beat and subdivision buttons, stays on top of the main window, follows
// the clicks on the position grid, and asks the main window to write. The writing itself is the
// main window's, by a 100 ms timer (Minuterie_Positions); both drive one editors::Pave_Positions.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "editors/pave_positions.h"
#include "grid/document.h"
#include "session/session.h"

class QLabel;
class QPushButton;
class QSlider;

namespace quarnel::ui {

class frmPositions : public QDialog {
    Q_OBJECT
  public:
    frmPositions(editors::Pave_Positions& pave, QWidget* parent = nullptr);

    // F1 and Ctrl+click on the position grid: fills the keypad for the grid's line (the caller
    // has closed the listening bar when `barre_ouverte`) and shows the dialog, modeless and on
    // top. The dialog deletes itself when it closes.
    static frmPositions* Ouvrir(QWidget* parent, editors::Pave_Positions& pave,
                                const grid::Grille& grille, int ligne, bool barre_ouverte);

  public slots:
    // The mouse pressed on the position grid, in that table column.
    void Suivre_Pression(int colonne);
    // The mouse released on the position grid; the first selected line.
    void Suivre_Relachement(const grid::Grille& grille, int premiere_ligne);
    // Another command of the main window closes the dialog; nothing more is written.
    void Fermer_Par_Commande();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Aff_Pave();
    void Tick();

    editors::Pave_Positions& pave_;
    QTimer Timer1_;
    QSlider* Slider1_ = nullptr;
    QLabel* Label5_ = nullptr;
    std::array<QPushButton*, editors::Nombre_Boutons_Pave> Command1_{};
};

// The main window's writing timer (100 ms), running from the dialog's opening until the first
// tick that finds it closed. It writes through the session, so that a keypad write is recorded,
// analysed and shown like any other. `cellule` answers the position grid's current line and
// table column, and the line last pressed with the mouse.
class Minuterie_Positions : public QObject {
    Q_OBJECT
  public:
    struct Cellule {
        int Ligne = 0;
        int Colonne = grid::Colonne_Reference;
        int Ligne_Pressee = 0;
    };
    Minuterie_Positions(editors::Pave_Positions& pave, session::Session& session,
                        std::function<Cellule()> cellule, QObject* parent = nullptr);

    void Demarrer();
    bool Active() const { return timer_.isActive(); }
    // One tick, as the timer runs it.
    editors::Tick_Ecriture Tick();

  signals:
    // The cell was written: the change to show.
    void positionEcrite(const quarnel::session::Changement& changement);
    // A refused position: show the message in the warning box.
    void positionRefusee(const QString& message);
    // A refused order closes the dialog.
    void dialogueAFermer();
    // The listening bar the dialog closed comes back at its place.
    void barreARouvrir();

  private:
    editors::Pave_Positions& pave_;
    session::Session& session_;
    std::function<Cellule()> cellule_;
    QTimer timer_;
};

} // namespace quarnel::ui
