// The position keypad (F1): the position being built from measure, beat and subdivision
// buttons, the slider that shifts the measure buttons by tens, the dialog's following of clicks
// on the position grid, and the main window's writing tick that enters the position through the
// typed-position check. One object per main window; the dialog and the main window's 100 ms timer
// both drive it. Its life is one small state machine (Etat_Pave, Transition_Pave), so that the
// order in which the buttons, the dialog's timer and the main timer act cannot change the outcome;
// beside it, one flag says whether the keypad took the listening bar away and must give it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "grid/document.h"
#include "grid/message.h"

namespace quarnel::editors {

inline constexpr int Boutons_Mesures = 10;            // Command1(0) to Command1(9)
inline constexpr int Premier_Bouton_Temps = 10;       // Command1(10) to Command1(13): beats 1..4
inline constexpr int Premier_Bouton_Subdivision = 14; // Command1(14), Command1(15): 1, 2
inline constexpr int Nombre_Boutons_Pave = 16;
inline constexpr int Curseur_Max = 12; // the slider runs 0..12: measures up to m + 129
inline constexpr int Mesure_Max = 127; // the highest measure a position may hold
inline constexpr int Periode_Minuteries_ms = 100;

inline constexpr int Couleur_Boutons_Mesures = 0xFFC0FF;
inline constexpr int Couleur_Boutons_Temps = 0xC0FFFF;
inline constexpr int Couleur_Boutons_Subdivision = 0xFFE0C0;
inline constexpr int Couleur_Texte_Position = 0x0000FF;
inline constexpr int Couleur_Fond_Position = 0xFFFFC0;

// What one tick of the main window's writing timer did.
struct Tick_Ecriture {
    bool Ecrit = false; // a position was written into the grid
    int Ligne = -1;     // the cell written (or refused)
    int Colonne = -1;
    std::optional<grid::Message> message; // a refused position, to show
    bool Fermer_Dialogue = false;         // a refused order closes the dialog
    bool Arreter_Minuterie = false;       // the timer stops: the dialog is closed
    bool Rouvrir_Barre = false;           // the listening bar comes back at its place
};

// Where the keypad stands.
enum class Etat_Pave {
    Ferme,         // no dialog, the writing timer stopped
    Ouvert,        // the dialog open, nothing asked
    Ecriture,      // "Appliquer": the next main tick writes, the dialog stays open
    Ferme_OK,      // "OK": the next main tick writes, then everything stops
    Ferme_Annuler, // "Annuler", the close box or a refused order: the next main tick stops
};

// What happens to it.
enum class Evenement_Pave {
    Ouvrir,      // F1 or Ctrl+click on the position grid
    Appliquer,   // the dialog's buttons
    OK,
    Annuler,
    Commande,    // another command of the main window closes the dialog: nothing more is written
    Ecrit,       // the main tick wrote the position
    Refus_Ordre, // the main tick refused the position's order: the dialog closes
    Tick,        // the main tick found nothing to write (or a refused syntax)
};

// The keypad's transitions; an event that means nothing in a state leaves it there.
Etat_Pave Transition_Pave(Etat_Pave etat, Evenement_Pave evenement);

class Pave_Positions {
  public:
    // --- State shared by the dialog and the main window's ticks.
    std::string Position_Proposee = "1.1.1";
    bool Boutons_A_Renumeroter = false;
    int Colonne_Cliquee = grid::Colonne_Reference;

    Etat_Pave Etat() const { return etat_; }
    // "Ecrire" while a position may still be written, "" once closed by "Annuler".
    std::string Mode_Positions() const;
    bool Ecriture_Demandee() const {
        return etat_ == Etat_Pave::Ecriture || etat_ == Etat_Pave::Ferme_OK;
    }
    // The main window's writing timer runs until the tick that finds the keypad done.
    bool Minuterie_Active() const { return etat_ != Etat_Pave::Ferme; }
    // The keypad took the listening bar away and will bring it back when it stops.
    bool Barre_A_Rouvrir() const { return barre_a_rouvrir_; }
    // A dialog guard takes the bar over: answers whether the keypad held it, and forgets it.
    bool Rend_Barre();

    // Opening (F1 or Ctrl+click on the position grid) for the current line; `barre_ouverte`: the
    // listening bar was open and has been closed by the caller. Opening again keeps a bar the
    // keypad already holds.
    void Ouvrir(const grid::Grille& grille, int ligne, bool barre_ouverte);
    bool Ouvert() const { return etat_ == Etat_Pave::Ouvert || etat_ == Etat_Pave::Ecriture; }

    // --- The dialog's face.
    const std::string& Label5() const { return label5_; }
    int Curseur() const { return curseur_; }
    // Measure button i (0..9): its number m + 10v + i, and whether it may be pressed (a measure
    // from 1 to 127).
    int Numero_Bouton(int i) const;
    bool Bouton_Actif(int i) const;
    // The slider moved to v (kept within 0..12).
    void Deplacer_Curseur(int v);
    // A keypad button 0..15: measure, beat or subdivision replaced in `Label5`.
    void Appuyer(int bouton);
    void Appliquer();
    void OK();
    void Annuler();
    // Another command of the main window closes the dialog: nothing more is written.
    void Fermer_Par_Commande();

    // --- Following the position grid.
    // The mouse pressed on the position grid in that table column.
    void Pression_Grille(int colonne);
    // The mouse released: the proposal becomes the reference position of the nearest line above
    // the first selected line that has one ("1.1.1" from the first two lines or without one).
    void Relachement_Grille(const grid::Grille& grille, int premiere_ligne);
    // The dialog's own 100 ms tick; answers whether its face changed.
    bool Tick_Dialogue();

    // The main window's 100 ms tick: writes the requested position into the current cell (line,
    // table column) of the position grid, with the entry and order checks; `ligne_pressee` is the
    // line last pressed with the mouse.
    Tick_Ecriture Tick_Ecriture_Grille(grid::Grille& grille, int ligne, int colonne,
                                       int ligne_pressee);

  private:
    void Numeroter(std::string_view position);
    void Passer(Evenement_Pave evenement) { etat_ = Transition_Pave(etat_, evenement); }

    Etat_Pave etat_ = Etat_Pave::Ferme;
    bool barre_a_rouvrir_ = false;

    std::string label5_ = "1.1.1";
    int mesure_ = 1; // m: the measure the buttons count from
    int curseur_ = 0;
};

// The reference position of the nearest line above `ligne` that has one; "1.1.1" for the first
// two lines or when none above has one.
std::string Position_Au_Dessus(const grid::Grille& grille, int ligne);

} // namespace quarnel::editors
