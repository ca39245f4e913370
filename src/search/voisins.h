// Neighbour chords: the window "Trouver un accord voisin" lays out, degree by degree, the chords
// of a key (row 1), the chords a third below and above them (rows 2 and 3) and the chords of
// closely related keys aligned on the same degrees (rows 4 to 9). The user picks a current chord
// and a neighbour, sees the notes of both with their common notes marked, and writes a chord.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::search {

inline constexpr std::string_view Titre_Voisins = "Trouver un accord voisin";
inline constexpr std::string_view Loquet = "Loquet";
// The three size lists hold the same items, selecting the triad, seventh, ninth or eleventh
// degree-chord table.
inline constexpr std::array<std::string_view, 4> Tailles_Voisins = {
    "3 Notes", "3 Notes+(7e)", "3 Notes+(9e)", "3 Notes+(11e)"};

inline constexpr int Lignes_Voisins = 10;  // row 0 the header, rows 1 to 9
inline constexpr int Colonnes_Voisins = 8; // column 0 the key names, columns 1 to 7 the chords

// Colours.
inline constexpr int Couleur_Fond_Rangee_Tonalite = 0xC0FFC0; // rows 0 and 1
inline constexpr int Couleur_Fond_Tierces = 0xC0FFFF;         // rows 2 and 3
inline constexpr int Couleur_Fond_Voisines = 0xFFFFC0;        // rows 4 to 9
inline constexpr int Couleur_Texte_Tonalites = 0x0000FF;      // column 0
inline constexpr int Couleur_Texte_Tonalite = 0xFF0000;       // rows 0 and 1, chord columns
inline constexpr int Couleur_Texte_Normal = 0x000000;
inline constexpr int Couleur_Fond_Note_Commune = 0xC00000;
inline constexpr int Couleur_Texte_Note_Commune = 0xFFFFFF;
inline constexpr int Couleur_Barre_Accord = 0xFF0000;
inline constexpr int Couleur_Barre_Voisin = 0x0000FF;

// The family flags in the order "Maj", "MinH", "MinM", "MajH".
using Familles_Voisins = std::array<bool, 4>;
inline constexpr Familles_Voisins Familles_Substitution = {true, true, false, false};

// One row of the table: its key (empty for an unfilled row) and its seven chords.
struct Rangee_Voisins {
    std::string Tonalite;
    std::array<std::string, 7> Accords;
    friend bool operator==(const Rangee_Voisins&, const Rangee_Voisins&) = default;
};
// Rows 1 to 9 at indexes 0 to 8.
using Table_Voisins = std::array<Rangee_Voisins, 9>;

// Builds rows 1 to 9 for a key (tonic, family code) with the three list sizes (0 to 3: rows 1,
// 2-3, 4-9) and the family flags. Rows whose key needs a family that is off stay empty; in rows 4
// to 9 a chord equal to row 1's chord of its column is removed. All empty for an unknown key.
Table_Voisins Calcul_Table_Voisins(std::string_view tonique, std::string_view famille,
                                   const std::array<int, 3>& tailles,
                                   const Familles_Voisins& familles, std::string_view clef = "#");

// The size of a chord for row 1 (`Ty_Acc`): 0 triad, 1 sixth, seventh or thirteenth, 2 ninth,
// 3 eleventh.
int Taille_Voisins(std::string_view accord);

// What the window opens on for a grid line: its key (or the key in force when its key cell is
// empty; C Maj when that family's box is off or there is no key) and its chord. No opening for a
// blank chord.
struct Ouverture_Voisins {
    std::string Tonique = "C";
    std::string Famille = "Maj";
    std::string Accord;
};
// `cases_familles`: the main window's family boxes, "Maj", "MinH", "MinM", "MajH".
std::optional<Ouverture_Voisins> Preparer_Voisins(const grid::Grille& grille, int ligne,
                                                  const Familles_Voisins& cases_familles);
// The same from a key text and a chord text.
std::optional<Ouverture_Voisins> Preparer_Voisins(std::string_view tonalite,
                                                  std::string_view accord,
                                                  const Familles_Voisins& cases_familles);

struct Position_Table {
    int Colonne = 1;
    int Ligne = 1; // 0 header, 1 to 9
    friend bool operator==(const Position_Table&, const Position_Table&) = default;
};

// One of the two four-cell note rows.
struct Notes_Affichees {
    std::string Nom;
    std::array<std::string, 4> Notes;
    std::array<bool, 4> Communes{}; // neighbour notes that the current chord holds too
    int Couleur_Fond = Couleur_Fond_Rangee_Tonalite;
};

// The window's state (`Recherche_Acc`).
class Recherche_Voisins {
  public:
    // The size lists start at the chord's size, the same, and triads, unless `tailles` says.
    Recherche_Voisins(const Ouverture_Voisins& ouverture,
                      const Familles_Voisins& familles = Familles_Substitution,
                      std::string_view clef = "#",
                      std::optional<std::array<int, 3>> tailles = std::nullopt);

    const std::string& Tonique() const { return ton_; }
    const std::string& Famille() const { return chiff_; }
    const Table_Voisins& Table() const { return table_; }
    // The text of a cell, the header row and key column included; "" outside the table.
    std::string Cellule(int colonne, int ligne) const;

    // The three size lists (0..3) and "Loquet".
    const std::array<int, 3>& Tailles() const { return tailles_; }
    void Choisir_Taille(int liste, int taille);
    bool Loquet() const { return loquet_; }
    void Fixer_Loquet(bool oui) { loquet_ = oui; }

    // A click on a cell (rows 1 to 9, columns 0 to 7; the header row is ignored).
    void Cliquer(int colonne, int ligne);

    const std::string& Acc() const { return acc_; }
    Position_Table Position_Accord() const { return accord_; }
    Position_Table Position_Voisin() const { return voisin_; }
    Position_Table Selection() const { return selection_; }
    const Notes_Affichees& Notes_Accord() const { return notes_accord_; }
    const Notes_Affichees& Notes_Voisin() const { return notes_voisin_; }
    // The bars: the red one always, the blue one while a neighbour is shown.
    bool Barre_Voisin() const { return !voisin_vide_ && voisin_.Ligne >= 2; }

    // "Ecrire": the selected chord (`Ecrire_Acc`) and its row's key (`Ecrire_Ton`); nothing when
    // the key column is selected. "Quitter" answers nothing.
    struct Reponse {
        std::string Ecrire_Acc;
        std::string Ecrire_Ton;
    };
    std::optional<Reponse> Ecrire() const;

  private:
    void Construire();
    void Afficher();

    std::string clef_;
    std::string ton_;
    std::string chiff_;
    std::string acc_;
    std::string acc2_;
    Familles_Voisins familles_;
    std::array<int, 3> tailles_{};
    bool loquet_ = false;
    Table_Voisins table_;
    Position_Table accord_{1, 1};
    Position_Table voisin_{1, 2};
    Position_Table selection_{1, 1};
    bool voisin_vide_ = false;
    Notes_Affichees notes_accord_;
    Notes_Affichees notes_voisin_;
};

// The chord the window answered, entered on the line as a confirmed chord entry (one undo step).
grid::Resultat_Saisie Ecrire_Voisin(grid::Grille& grille, int ligne, std::string_view ecrire_acc,
                                    grid::Suite_Entree& suite);

} // namespace quarnel::search
