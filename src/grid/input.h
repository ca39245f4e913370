// Entering keys, chords and scales into the grid: the syntax check of typed text, the entries
// shared by typing and by the dialogs, and what follows every entry (re-spelling, recompute
// marks, the modified flag, the analysis). Each entry answers what the window must show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/colonnes.h"
#include "grid/document.h"
#include "grid/message.h"

namespace quarnel::grid {

// Which column the input field edits (`Grille_Active`), as the column codes give them.
inline constexpr int Grille_Positions = Valeur(Code_Colonne::Positions);
inline constexpr int Grille_Tonalites = Valeur(Code_Colonne::Tonalites);
inline constexpr int Grille_Accords = Valeur(Code_Colonne::Accords);
inline constexpr int Grille_Gammes = Valeur(Code_Colonne::Gammes);

inline constexpr std::string_view Erreur_Syntaxe_Tonalite = "Erreur de syntaxe sur la Tonalité";
inline constexpr std::string_view Erreur_Syntaxe_Accord = "Erreur de syntaxe sur l'Accord";
inline constexpr std::string_view Erreur_Syntaxe_Gamme = "Erreur de syntaxe sur la Gamme";

// The last grid line (index) the key dialog writes to, whatever the grid's size.
inline constexpr int Derniere_Ligne_Dialogue_Tonalite = 47;

// The work that follows an entry but belongs to the analysis, which the grid does not know: the
// analysis layer implements it (analysis::Analyseur) and the window passes it to the entries.
class Suite_Entree {
  public:
    virtual ~Suite_Entree() = default;
    // Recomputes every marked line and unmarks it; answers the lines recomputed.
    virtual std::vector<int> Executer_Analyse(Grille& grille) = 0;
    // Writes the default scale of the line's key into its scale cell, with the scale's notes.
    virtual void Maj_Gam2(Grille& grille, int ligne) = 0;
    // Marks the notes of a line's scale that lie outside its key.
    virtual void Aff_Alt_ds_Gam(Grille& grille, int ligne) = 0;
};

// A key, chord or scale cell (column code as in `Grille_Active`) whose text an entry changed.
struct Cellule_Modifiee {
    int Ligne = 0;
    int Colonne = 0;

    friend bool operator==(const Cellule_Modifiee&, const Cellule_Modifiee&) = default;
};

// What an entry did, for the window to show.
struct Resultat_Saisie {
    bool Accepte = false;                   // the text was entered
    std::optional<Message> message;         // the refusal to show (typed text only)
    std::vector<Cellule_Modifiee> Cellules; // cells written or re-spelled, in that order
    std::vector<int> Lignes_Analysees;      // lines the analysis recomputed
    int Sauvegarde = 0; // the column recorded for undo before writing (2, 3, 18), 0 when none
};

// The syntax check of typed text. Answers the text to enter ("D Maj", "A m7", "C Pmin"), or
// nothing when the text is refused.
std::optional<std::string> CTRL_Syntaxe(int grille_active, std::string_view texte);

// The grid is spelled in sharps and refuses a flat root ("Db 7"). When the refused text starts with
// one, the line that names the sharp spelling to type instead: "Les bémols s'écrivent en
// dièses : C# 7" (the root alone when the rest of the text is wrong too).
std::optional<std::string> Conseil_Bemol(int grille_active, std::string_view texte);
inline constexpr std::string_view Conseil_Bemols = "Les bémols s'écrivent en dièses : ";

// Typing into the key (2), chord (3) or scale (18) column and pressing Enter, on a line. A refused
// text leaves the grid untouched and answers the column's "Désolé !!!" message, with the sharp
// spelling to type when the text had a flat root.
Resultat_Saisie Saisie_Texte(Grille& grille, int grille_active, int ligne, std::string_view texte,
                             Suite_Entree& suite);

// --- Entries shared by typing and the dialogs: no syntax check, a bad text is silently ignored.

// A key on a line ("d maj", "Ré MinM"); the line's empty scale cell receives the key's scale;
// the analysis runs.
Resultat_Saisie Entrer_Mode(Grille& grille, std::string_view texte, int ligne, Suite_Entree& suite);
// A chord on a line; sixth and thirteenth chords become their minor-seventh equivalent, the grid
// is re-spelled in sharps and the analysis runs.
Resultat_Saisie Entrer_Accord(Grille& grille, std::string_view texte, int ligne,
                              Suite_Entree& suite);
// A scale on a line (code or name, "C Pmin"): its display name and notes; no analysis run. An
// empty text and a list header (starting with "-") are ignored.
Resultat_Saisie Entrer_Gamme(Grille& grille, std::string_view texte, int ligne,
                             Suite_Entree& suite);

// A key chosen in the scale-search bar: as Entrer_Mode, but the grid is re-spelled and the
// analysis does not run.
Resultat_Saisie Entrer_Mode_Barre_Gammes(Grille& grille, std::string_view texte, int ligne,
                                         Suite_Entree& suite);

// The key dialog's answer: the key on `nombre` successive lines from `ligne`, never past the
// grid's last line nor past line 48; each written line's scale is then marked against its key.
Resultat_Saisie Entrer_Tonalite_Dialogue(Grille& grille, std::string_view texte, int ligne,
                                         int nombre, Suite_Entree& suite);

// The answer of the key search by notes (`Resultat_Recherche`, when `Ecrire_Resultat` is set):
// written into the line's key cell, re-spelled and entered as a key; the line's scale is then
// marked against it. A blank answer writes nothing.
Resultat_Saisie Ecrire_Recherche_Tonalite(Grille& grille, std::string_view resultat, int ligne,
                                          Suite_Entree& suite);
// The answer of the chord search by notes: the chord into the line's chord cell and, when the
// window also chose a key (`Ecrire_Tonalite`), that key into the line's key cell; the grid is
// re-spelled and the analysis runs once both are written. A blank chord writes nothing.
Resultat_Saisie Ecrire_Recherche_Accord(Grille& grille, std::string_view resultat,
                                        std::optional<std::string_view> tonalite, int ligne,
                                        Suite_Entree& suite);

// Re-spells the root of every key, chord and scale cell in the grid's spelling; appends the
// cells that changed.
void Uniformiser_Alterations(Grille& grille, std::vector<Cellule_Modifiee>& modifiees);

} // namespace quarnel::grid
