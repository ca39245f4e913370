// The entry dialogs of the "Entrées" menu: F2 proposes a key, F3 a chord, F4 a scale for the
// current grid line. Each fits its proposals to what the line already holds and falls back to a
// free choice of tonic and type. The state classes below hold what a dialog shows and answers;
// the windows are only their faces. The `Appliquer_` functions enter an answer into the grid as
// the main window does after the dialog has closed.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::editors {

// ---- Shared ---------------------------------------------------------------------------------

// The twelve tonics offered by the free panels: sharps for "#", flats otherwise.
std::array<std::string, 12> Toniques_Entree(std::string_view clef);

// Follow-up requests of the sequence buttons (`Suite_Sequence_Tonale`, `Suite_Sequence_Modale`):
// the main window opens F5 (respectively F6) after the dialog.
struct Suite_Sequences {
    bool Sequence_Tonale = false;
    bool Sequence_Modale = false;
};

// ---- F2: key dialog ("Tonalités - F2") ------------------------------------------------------

inline constexpr std::string_view Titre_Dialogue_Tonalite = "Tonalités - F2";
inline constexpr std::string_view Entete_Tonalite_Accord =
    "Entrer une Tonalité contenant l'accord : ";
inline constexpr std::string_view Entete_Tonalite_Libre = "Entrer une Tonalité";
inline constexpr int Couleur_Texte_Entete_Tonalite = 0x0000FF;
inline constexpr int Couleur_Fond_Entete_Tonalite = 0xDCDEF1;
inline constexpr std::array<std::string_view, 2> Familles_Entree_Tonalite = {"Maj", "MinH"};
inline constexpr int Repetitions_Max = 16;

class Dialogue_Tonalite {
  public:
    // `accord_ligne`: the line's chord (blank when it has none, which opens the free panel);
    // `tonalites_communes`: the keys that hold it (`Tonalites_Communes_Ligne`).
    Dialogue_Tonalite(std::string_view accord_ligne,
                      std::span<const std::string> tonalites_communes, std::string_view clef = "#");

    bool Panneau_Accord() const { return panneau_accord_; } // `Ligne_A_Accord`
    std::string Entete() const;
    // Chord panel: `ListBox1`, the "Maj" and "MinH" keys; the first selected (-1: empty list).
    const std::vector<std::string>& ListBox1() const { return tonalites_; }
    int Selection_Tonalite() const { return selection_tonalite_; }
    // Free panel: `List1` the tonics, `List2` the two families.
    const std::array<std::string, 12>& List1() const { return toniques_; }
    int Selection_Tonique() const { return tonique_; }
    int Selection_Famille() const { return famille_; }

    void Choisir_Tonalite(int index);
    void Choisir_Tonique(int index);
    void Choisir_Famille(int index);
    // An item 0..15 of the repeat list ("1".."16").
    void Choisir_Repetitions(int item);

    // The buttons; the close box answers as "Annuler".
    void OK();
    void Annuler();

    const std::string& Reponse_Entree() const { return reponse_; }
    int Repetitions_Tonalite() const { return repetitions_; }

  private:
    bool panneau_accord_ = false;
    std::string accord_;
    std::vector<std::string> tonalites_;
    std::array<std::string, 12> toniques_;
    int selection_tonalite_ = -1;
    int tonique_ = 0;
    int famille_ = 0;
    int repetitions_ = 1;
    std::string reponse_;
};

// What the main window hands to F2 for a line: its chord and the keys that hold it (the common
// keys of that single line). Runs the analysis first when an insertion left it pending.
struct Ouverture_Tonalite {
    std::string Accord_Ligne;
    std::vector<std::string> Tonalites_Communes_Ligne;
};
Ouverture_Tonalite Preparer_Dialogue_Tonalite(grid::Grille& grille, int ligne);

// The key on `Repetitions_Tonalite` lines from `ligne` (one undo step); nothing for "".
grid::Resultat_Saisie Appliquer_Dialogue_Tonalite(grid::Grille& grille, int ligne,
                                                  const Dialogue_Tonalite& dialogue,
                                                  grid::Suite_Entree& suite);

// ---- F3: chord dialog ("Accords") -----------------------------------------------------------

inline constexpr std::string_view Titre_Dialogue_Accord = "Accords";
inline constexpr std::string_view Separateur_Degres = "------------------------"; // 24 dashes
inline constexpr std::string_view Entete_Accord_Degres =
    " Entrer un accord appartenant à la Tonalité : ";
inline constexpr std::string_view Entete_Accord_Liste = " Entrer accord typique de la gamme : ";
inline constexpr std::string_view Entete_Accord_Libre = "Entrer un accord";
inline constexpr std::string_view Onglet_Degres = "Par degrés";
inline constexpr std::string_view Onglet_Liste = "Liste";
inline constexpr int Couleur_Texte_Entete_Accord = 0xFF0000;
inline constexpr int Couleur_Fond_Entete_Accord = 0xCACAAE;
inline constexpr int Couleur_Sequences_Tonales = 0xFFFFC0;
inline constexpr int Couleur_Sequences_Modales = 0xC0C0FF;
inline constexpr std::array<std::string_view, 7> Chiffres_Degres = {"I", "II", "III", "IV",
                                                                    "V", "VI", "VII"};
// `ComboBox2` of the free panel; "M" stands for the major triad.
inline constexpr std::array<std::string_view, 27> Types_Accord_Libre = {
    "M",   "m",   "7",   "7M",   "m7",    "mb5", "m7b5",  "------", "7dim",
    "m7M", "9",   "9#",  "b9",   "m9",    "5#",  "7M5#",  "sus4",   "7sus4",
    "11",  "m11", "11#", "m11#", "mb5b9", "5#9", "mb511", "5#11",   "mb5b11"};

// One degree list of "Par degrés".
struct Liste_Degre {
    std::vector<std::string> Accords;
    bool Active = true;
    int Selection = -1; // the first item, -1 for an empty list
};

// The seven lists of a key ("D MinH"); seven empty lists for an unknown tonic or family.
std::array<Liste_Degre, 7> Listes_Degres(std::string_view tonalite, std::string_view clef = "#");
// The chords typical of a scale ("E Pentatonique mineur"); empty for a name without a row.
// Names are compared without regard to case.
std::vector<std::string> Liste_Accords_Gamme(std::string_view gamme, std::string_view clef = "#");

class Dialogue_Accord {
  public:
    enum class Panneau { Libre, Liste, Par_Degres, Onglets };

    // The line's own key cell (`Tonalite_Ligne`) and scale cell (`Gamme_Ligne`).
    Dialogue_Accord(std::string_view tonalite_ligne, std::string_view gamme_ligne,
                    std::string_view clef = "#");

    Panneau Panneaux() const { return panneau_; }
    std::string Entete_Degres() const;
    std::string Entete_Liste() const;

    // "Par degrés".
    const std::array<Liste_Degre, 7>& Degres() const { return degres_; }
    const std::string& Label2() const { return label2_; }
    void Choisir_Degre(int degre, int item); // shows the item in Label2
    void Focus_Degre(int degre);             // Label2 and the answer take its current text
    void OK_Degres();

    // "Liste".
    const std::vector<std::string>& List1() const { return liste_; }
    int Selection_Liste() const { return selection_liste_; }
    void Choisir_Liste(int item);
    void OK_Liste();

    // Free panel.
    const std::array<std::string, 12>& Toniques() const { return toniques_; }
    int Selection_Tonique() const { return tonique_; }
    int Selection_Type() const { return type_; }
    void Choisir_Tonique(int index);
    void Choisir_Type(int index);
    void OK_Libre();

    // Every panel; the close box answers as "Annuler".
    void Annuler();
    void Sequences_Tonales();
    void Sequences_Modales();

    const std::string& Reponse_Entree() const { return reponse_; }
    const Suite_Sequences& Suite() const { return suite_; }

  private:
    std::string tonalite_;
    std::string gamme_;
    Panneau panneau_ = Panneau::Libre;
    std::array<Liste_Degre, 7> degres_;
    std::string label2_;
    std::vector<std::string> liste_;
    int selection_liste_ = -1;
    std::array<std::string, 12> toniques_;
    int tonique_ = 0;
    int type_ = 0;
    std::string reponse_;
    Suite_Sequences suite_;
};

// A non-empty answer entered on the line as a chord (a separator is refused silently).
grid::Resultat_Saisie Appliquer_Dialogue_Accord(grid::Grille& grille, int ligne,
                                                const Dialogue_Accord& dialogue,
                                                grid::Suite_Entree& suite);

// ---- F4: scale dialog ("Gammes - F4") -------------------------------------------------------

inline constexpr std::string_view Titre_Dialogue_Gamme = "Gammes - F4";
inline constexpr std::string_view Entete_Gamme_Accord = "Entrer une gamme jouable sur l'accord : ";
inline constexpr std::string_view Entete_Gamme_Libre = "Entrer une gamme";
inline constexpr int Couleur_Texte_Entete_Gamme = 0x000000;
inline constexpr int Couleur_Fond_Entete_Gamme = 0xC6E1DC;
inline constexpr std::string_view Separateur_Gammes =
    "----------------------------------------"; // 40 dashes
// `Combo2` of the free panel.
extern const std::array<std::string_view, 41> Gammes_Entree_Libre;

class Dialogue_Gamme {
  public:
    // `accord_present`: the line has a chord; the list (`Liste_Gammes_Accord`) and its absence
    // flag are those the main window prepared for it.
    Dialogue_Gamme(bool accord_present, std::span<const std::string> liste_gammes_accord,
                   bool liste_gammes_absente, std::string_view accord_liste_gammes);

    bool Panneau_Liste() const { return panneau_liste_; }
    std::string Entete() const;

    const std::vector<std::string>& List1() const { return liste_; }
    int Selection_Liste() const { return selection_liste_; }
    void Choisir_Liste(int item);

    const std::array<std::string, 12>& Toniques() const { return toniques_; }
    int Selection_Tonique() const { return tonique_; }
    int Selection_Gamme() const { return gamme_; }
    void Choisir_Tonique(int index);
    void Choisir_Gamme(int index);

    void OK();
    void Annuler(); // the close box too
    void Sequences_Modales();

    const std::string& Reponse_Gamme() const { return reponse_; }
    const std::string& Etat_Gamme() const { return etat_; }
    const Suite_Sequences& Suite() const { return suite_; }

  private:
    bool panneau_liste_ = false;
    std::string accord_;
    std::vector<std::string> liste_;
    int selection_liste_ = -1;
    std::array<std::string, 12> toniques_;
    int tonique_ = 0;
    int gamme_ = 0;
    std::string reponse_;
    std::string etat_;
    Suite_Sequences suite_;
};

// The scale entered on the line when the dialog answered "OK" and the answer is not a header.
grid::Resultat_Saisie Appliquer_Dialogue_Gamme(grid::Grille& grille, int ligne,
                                               const Dialogue_Gamme& dialogue,
                                               grid::Suite_Entree& suite);

} // namespace quarnel::editors
