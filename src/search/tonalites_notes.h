// The key search by notes (window `Form5`): the keys, among the 48 of the four families, whose
// scale holds every ticked note. The window only paints what the state below holds.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"
#include "search/accords_notes.h"

namespace quarnel::search {

inline constexpr int Nombre_Gammes_Tonalites = 48;
inline constexpr int Notes_Max_Tonalites = 7;
inline constexpr std::string_view Entete_Tonalites = "Tonalité(s)";
inline constexpr int Couleur_Texte_Label4_Tonalite = 0x0000FF;
inline constexpr int Couleur_Fond_Label4_Tonalite = 0xDCDEF1;

// One key of the scale table: its name ("C# MinH") and its seven notes, degree I first, in
// lower case and in the table's spelling.
struct Gamme_Tonalite {
    std::string Nom;
    std::array<std::string, 7> Notes;
};

// The 48 keys: "Maj" on C to B, then "MinH", "MinM" and "MajH" likewise.
std::array<Gamme_Tonalite, Nombre_Gammes_Tonalites> Table_Gammes_Tonalites(std::string_view clef);

struct Ligne_Resultat_Tonalite {
    std::string Tonalite;             // column 1; "" for a key whose family box is off
    std::array<std::string, 7> Notes; // column 2, degree I first
    bool Vide() const { return Notes[0].empty(); }
    // Column 2 as shown: each note preceded by three blanks.
    std::string Texte_Notes() const;
};

struct Resultat_Tonalites {
    std::vector<Ligne_Resultat_Tonalite> Lignes; // lines 1.. in table order
    std::string Label4;                          // the key of line 1, possibly ""
};

// Every key whose seven notes hold every ticked note (all 48 when none is ticked); a matching
// key whose family box is off keeps its line, notes shown and key empty.
// `table` is Table_Gammes_Tonalites of the same spelling.
Resultat_Tonalites Rechercher_Tonalites(const Notes_Recherche_Choisies& notes,
                                        std::string_view clef,
                                        const std::array<Gamme_Tonalite, 48>& table,
                                        const Familles_Recherche& familles);

struct Reponse_Recherche_Tonalite {
    std::string Resultat_Recherche;
    bool Ecrire_Resultat = false;
};

// The window's state.
class Recherche_Tonalites {
  public:
    Recherche_Tonalites(std::string_view clef, const Familles_Recherche& familles);

    // A click on the note row: only line 1 ticks or unticks, never beyond seven notes; every
    // click clears the list (its header included) and runs the search.
    void Cliquer_Note(int ligne, int colonne);
    // A click on a list line (1..63): its key, when not blank, becomes the choice.
    void Cliquer_Resultat(int ligne);
    void Ecrire();

    const Notes_Recherche_Choisies& Notes_Choisies() const { return notes_; }
    int Nb_Notes() const { return nb_notes_; }
    const Resultat_Tonalites& Resultat() const { return resultat_; }
    const std::string& Entete() const { return entete_; }
    const std::string& Label4() const { return resultat_.Label4; }
    const Reponse_Recherche_Tonalite& Reponse() const { return reponse_; }
    std::array<std::string_view, 12> Noms_Notes() const;

  private:
    std::string clef_;
    Familles_Recherche familles_;
    std::array<Gamme_Tonalite, Nombre_Gammes_Tonalites> table_;
    Notes_Recherche_Choisies notes_{};
    int nb_notes_ = 0;
    std::string entete_{Entete_Tonalites};
    Resultat_Tonalites resultat_;
    Reponse_Recherche_Tonalite reponse_;
};

// After closing: the chosen key written into the current line as a confirmed key entry, the
// line's scale marked against it. Nothing without "Ecrire" or with a blank key.
grid::Resultat_Saisie Ecrire_Reponse_Tonalite(grid::Grille& grille,
                                              const Reponse_Recherche_Tonalite& reponse,
                                              grid::Suite_Entree& suite);

} // namespace quarnel::search
