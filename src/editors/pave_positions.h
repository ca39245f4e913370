// The position keypad (F1): the position being built from measure, beat and subdivision
// buttons, the slider that shifts the measure buttons by tens, the flags the dialog and the main
// window share, the dialog's following of clicks on the position grid, and the main window's
// writing tick that enters the position through the typed-position check. One object per main
// window; the dialog and the main window's 100 ms timer both drive it.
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

class Pave_Positions {
  public:
    // --- Shared state.
    std::string Position_Proposee = "1.1.1";
    std::string Mode_Positions; // "Ecrire" while the dialog is open, "" after "Annuler"
    bool Ecriture_Demandee = false;
    bool Dialogue_Referme = true;
    bool Boutons_A_Renumeroter = false;
    int Colonne_Cliquee = grid::Colonne_Reference;
    bool Barre_A_Rouvrir = false;
    bool Minuterie_Active = false; // the main window's writing timer runs

    // Opening (F1 or Ctrl+click on the position grid) for the current line; `barre_ouverte`: the
    // listening bar was open and has been closed by the caller.
    void Ouvrir(const grid::Grille& grille, int ligne, bool barre_ouverte);
    bool Ouvert() const { return !Dialogue_Referme; }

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

    std::string label5_ = "1.1.1";
    int mesure_ = 1; // m: the measure the buttons count from
    int curseur_ = 0;
};

// The reference position of the nearest line above `ligne` that has one; "1.1.1" for the first
// two lines or when none above has one.
std::string Position_Au_Dessus(const grid::Grille& grille, int ligne);

} // namespace quarnel::editors
