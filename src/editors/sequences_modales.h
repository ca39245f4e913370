// The modal sequence editor (`ConstructModes`): a mode chosen by group and name on a tonic, its
// notes and the chords on its degrees in four sizes, and the sequence list of up to 24
// chord-and-scale pairs built by clicking chords; then the write-back of the list into the grid's
// chord and scale columns from the current line. The window drives `Sequences_Modales`.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editors/sequences_tonales.h"
#include "grid/document.h"
#include "grid/input.h"
#include "theory/mode_catalogue.h"

namespace quarnel::editors {

inline constexpr int Rangees_Sequence_Modale = 24;
inline constexpr int Degres_Affiches = 8;
inline constexpr int Rangs_Accords =
    4; // "Accords 3 notes", "Accords 7e", "Accords 9e", "Accords 11e"

// The tonic list `Combo`, lower case in sharps.
inline constexpr std::array<std::string_view, 12> Toniques_Modes = {
    "c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
// The captions of the four mode lists, groups 1 to 4.
inline constexpr std::array<std::string_view, 4> Noms_Groupes = {
    "Modes Grecs", "Mineurs Harmoniques", "Mineurs Mélodiques", "Modes Synthétiques"};
inline constexpr std::array<std::string_view, Rangs_Accords> Noms_Rangs_Accords = {
    "Accords 3 notes", "Accords 7e", "Accords 9e", "Accords 11e"};

// One row of the sequence list and of `Sequence_Modale_A_Ecrire`.
struct Paire_Modale {
    std::string Accord; // "D m7", or empty
    std::string Gamme;  // "C Dorien", or empty

    friend bool operator==(const Paire_Modale&, const Paire_Modale&) = default;
};
using Sequence_Modale = std::array<Paire_Modale, Rangees_Sequence_Modale>;

class Sequences_Modales {
  public:
    // Opening: "c", the first mode of each list, group 1 shown (*C Ionien*), an empty list whose
    // next row is 1.
    Sequences_Modales();

    // The names of a group's list (1 to 4) and the index selected in it.
    static std::vector<std::string_view> Noms_Modes(int groupe);
    int Mode_Selectionne(int groupe) const;
    int Index_Tonique() const { return tonique_; }
    int Groupe_Courant() const { return catalogue_.Groupe_Courant(); }
    const std::string& NomduMode() const { return nom_; }

    // A click in a mode list (group 1 to 4) or on a tonic.
    void Choisir_Mode(int groupe, int index);
    void Choisir_Tonique(int index);

    // The result rows: "Gamme" cell k and chord cell [rang 0..3][degree 0..7].
    const std::string& Cellule_Gamme(int degre) const;
    const std::string& Cellule_Accord(int rang, int degre) const;

    // A click on a chord cell: the chord and the mode on the tonic go to row `Ligne_Suivante`,
    // which then moves on (row 24 takes every click after the 24th).
    void Cliquer_Accord(int rang, int degre);
    // A click in the sequence list: the row (1 to 24) the next chord fills.
    void Cliquer_Liste(int rangee);
    int Ligne_Suivante() const { return ligne_suivante_; }

    // Row 1..24 of the sequence list.
    const Paire_Modale& Rangee(int rangee) const;
    // "Supprimer": empties rows rangee..rangee_fin when the selection runs down and to the right
    // (column 0 numbers, 1 "Accords", 2 "Gammes"); the rows stay in place.
    void Supprimer(int rangee, int colonne, int rangee_fin, int colonne_fin);

    // "Ecrire": the filled rows packed from row 0 (`Sequence_Modale_A_Ecrire`).
    Sequence_Modale Ecrire() const;

  private:
    void Afficher_Mode(int groupe);
    void Vider_Resultats();
    std::string Nom_Choisi() const;

    theory::Catalogue_Modes catalogue_;
    int tonique_ = 0;
    std::array<int, 4> modes_{};
    std::string nom_;
    bool chargement_ = false;
    std::array<std::string, Degres_Affiches> gamme_;
    std::array<std::array<std::string, Degres_Affiches>, Rangs_Accords> accords_;
    std::array<Paire_Modale, Rangees_Sequence_Modale + 1> liste_; // [0] is the header row
    int ligne_suivante_ = 1;
};

// The main window's write-back after "Ecrire": from the current line down, each filled pair's
// chord through the chord entry and its scale into the scale column; the last line takes a chord
// and no scale, and ends the writing. One "Annuler" gives it all back. Each pair is one bar: a
// written line without a reference position takes the position of its bar (mesures_sequence.h).
Resultat_Ecriture Ecrire_Sequence_Modale(grid::Grille& grille, const Sequence_Modale& sequence,
                                         grid::Suite_Entree& suite);

} // namespace quarnel::editors
