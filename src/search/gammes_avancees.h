// The advanced scale search (window `Form7`): the scales that can be played over a block of up
// to seven grid lines, each with a key and a chord. The grid hands a context built from the
// block (its common notes and common keys); the search tries a fixed list of scale kinds on every
// tonic and keeps those whose notes all belong to the chosen note set. The chosen scale is
// written into every line of the block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::search {

// ---- The context handed over by the grid ----------------------------------------------------

// Every 12-entry list is indexed by pitch class (C = 0), "" meaning no note. Lines of the block
// are given from the current line up (entry 0 the current line).
struct Contexte_Recherche {
    int Couleur_Fond = 0xFFFFC0; // the common-note display's background
    std::string Clef = "#";
    std::array<bool, 4> Familles{true, true, true, true}; // Maj, MinH, MinM, MajH
    int Derniere_Ligne = 0;                               // lines in the block minus one
    std::array<std::string, 7> Degres{};
    std::array<std::string, 7> Tonalites{};
    std::array<std::string, 7> Accords{};
    std::array<std::string, 12> Notes_Communes{};
    std::array<std::string, 12> Notes_Marquees{}; // common notes shown in yellow
    std::array<std::string, 12> Notes_Normales{}; // the other common notes
    std::array<std::string, 12> Notes_Tonalites_Communes{};
    std::array<std::string, 12> Notes_Emprunts{};
    std::array<std::string, 10> Gammes_Tonalites_Communes{}; // "A Mineur Harmonique"
    // The window's answer.
    std::string Gamme_Choisie;
    std::array<std::string, 7> Notes_Gamme_Choisie{};
};

// What the grid decides before opening the window: a refusal for the information box, or the
// context.
struct Preparation_Recherche_Gammes {
    std::optional<std::string> Refus; // paragraphs separated by a blank line ("\n\n")
    Contexte_Recherche Contexte;
};

// Refreshes the common notes and common keys of the current line's block (the grid's
// selection), checks the block and builds the context. A display of four common notes or fewer,
// a missing key or chord, or a chord foreign to its key gives the refusal to show instead.
Preparation_Recherche_Gammes Preparer_Recherche_Gammes(grid::Grille& grille);

// ---- The search -----------------------------------------------------------------------------

enum class Option_Gammes {
    Sans_Alterations = 0, // "Gammes sans altérations" (`Option2` index 0)
    Usuelles = 2,         // "Gammes usuelles à 7 notes" (`Option2` index 2)
};
inline constexpr std::string_view Texte_Option_Sans_Alterations = "Gammes sans altérations";
inline constexpr std::string_view Texte_Option_Usuelles = "Gammes usuelles à 7 notes";

// The class of a note of the note set: it colours the note's cells in the list.
enum class Classe_Note { Aucune, Normale, Marquee };

inline constexpr int Couleur_Fond_Note_Normale = 0xC6E1DC;
inline constexpr int Couleur_Texte_Note_Normale = 0x000000;
inline constexpr int Couleur_Fond_Note_Marquee = 0x669987;
inline constexpr int Couleur_Texte_Note_Marquee = 0xFFFF00;
inline constexpr int Couleur_Fond_Entete_Gammes = 0x00C000;
inline constexpr int Couleur_Texte_Entete_Gammes = 0x000000;

// One scale kind, searched in table order.
struct Type_Gamme {
    std::string_view Drapeau; // the kind's flag name
    std::string_view Entete;  // its header line
    std::string_view Nom;     // the word after the tonic in a scale name
    std::array<std::uint8_t, 7> Intervalles;
    int Nombre_Notes;
    bool Actif;            // the window offers no way to change it
    bool Sans_Alterations; // searched under "Gammes sans altérations"
    bool Usuelles;         // searched under "Gammes usuelles à 7 notes"
};
inline constexpr std::array<Type_Gamme, 6> Types_Gammes = {{
    {"Blues", "BLUES", "Blues", {0, 3, 5, 6, 7, 10, 0}, 6, true, true, false},
    {"Pentatonique Mineur (avec Altération)",
     "PENTATONIQUES  MINEURES",
     "Pentatonique Mineure",
     {0, 3, 5, 7, 10, 0, 0},
     5,
     true,
     true,
     false},
    {"Majeur", "MAJEURES", "Majeur", {0, 2, 4, 5, 7, 9, 11}, 7, true, true, true},
    {"Mineur Harmonique",
     "MINEURES  HARMONIQUES",
     "Mineur Harmonique",
     {0, 2, 3, 5, 7, 8, 11},
     7,
     true,
     true,
     true},
    {"Mineur Mélodique",
     "MINEURES MELODIQUES",
     "Mineur Mélodique",
     {0, 2, 3, 5, 7, 9, 11},
     7,
     true,
     true,
     true},
    {"Majeur Harmonique",
     "MAJEURES  HARMONIQUES",
     "Majeur Harmonique",
     {0, 2, 4, 5, 7, 8, 11},
     7,
     true,
     true,
     true},
}};

// The note set of an option (`Notes_Recherche`) and each note's class.
struct Notes_Option {
    std::array<std::string, 12> Notes{};
    std::array<Classe_Note, 12> Classes{};
};
Notes_Option Det_Notes_Recherche(const Contexte_Recherche& contexte, Option_Gammes option);

inline constexpr int Lignes_Max_Gammes = 950; // the list holds lines 0..950
inline constexpr int Lignes_Numerotees_Gammes = 256;

// A line of the list: a header, or a scale with its notes (tonic first) and their classes.
struct Ligne_Gamme {
    bool Entete = false;
    std::string Texte; // the header text or the scale name ("F# Blues")
    std::vector<std::string> Notes;
    std::vector<Classe_Note> Classes;
};

struct Resultat_Gammes {
    std::vector<Ligne_Gamme> Lignes;
    std::optional<std::string> Avertissement; // the list ran out of lines
};

// Every searched kind in order, a header line each, then its matching scales by tonic from C.
// `limite` is the number of lines past which the search stops with a warning.
Resultat_Gammes Rechercher_Gammes(const Contexte_Recherche& contexte, Option_Gammes option,
                                  int limite = Lignes_Max_Gammes);

// The window's state: the option, the list and the chosen scale.
class Recherche_Gammes {
  public:
    // Opens on "Gammes usuelles à 7 notes".
    explicit Recherche_Gammes(Contexte_Recherche contexte);

    // An option change: the list is rebuilt; the chosen scale's display stays.
    void Choisir_Option(Option_Gammes option);
    // A click on a line (0-based): a scale line is chosen; a header line empties the choice.
    void Cliquer_Ligne(int ligne);
    // A double click on the chosen-scale label empties it.
    void Vider_Label2() { label2_.clear(); }
    // "OK": the answer is written when the label is not blank.
    void OK();
    // "Annuler".
    void Annuler() { ecrire_gamme_ = false; }

    Option_Gammes Option() const { return option_; }
    const Resultat_Gammes& Resultat() const { return resultat_; }
    const std::string& Label2() const { return label2_; }
    bool Ecrire_Gamme() const { return ecrire_gamme_; }
    const Contexte_Recherche& Contexte() const { return contexte_; }

  private:
    Contexte_Recherche contexte_;
    Option_Gammes option_ = Option_Gammes::Usuelles;
    Resultat_Gammes resultat_;
    std::string label2_;
    bool ecrire_gamme_ = false;
};

// After closing: when the user confirmed a scale, it goes in code form ("C Majeur" gives
// "C Maj") into the scale cell of every line of the block, from the current line up, blue where
// it equals the line's key and dark green elsewhere, with its notes and their marking against the
// key; one undo record holds the whole block.
grid::Resultat_Saisie Ecrire_Reponse_Gammes(grid::Grille& grille,
                                            const Contexte_Recherche& contexte, bool ecrire_gamme,
                                            grid::Suite_Entree& suite);

} // namespace quarnel::search
