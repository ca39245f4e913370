// The composition grid document: its lines, the position table, the time signature, the
// modified flag, the current line, the recompute flags and the listening settings kept with the
// grid. One per main window; the window shows it and calls the operations below, which answer
// what changed and what to tell the user, never showing anything themselves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/annulation.h"
#include "grid/dimensions.h"
#include "grid/message.h"
#include "grid/positions.h"
#include "grid/resultats.h"

namespace quarnel::grid {

inline constexpr std::string_view Titre_Sans_Titre = "Sans titre";
inline constexpr std::string_view Tonalite_Par_Defaut = "C Maj";

// Listening settings kept with each grid (written in the grid file), with a new grid's values.
struct Reglages_Ecoute {
    std::int16_t Tessiture = 0;
    std::int16_t Octave_Ecoute = 1;
    std::string Tempo = "120";
    std::string Debut_Lecture = "1";
    std::string Fin_Lecture = "24";
    std::string Volume_Lecteur = "50";
    std::uint8_t Volume_Instrument = 100;
    std::uint8_t Dynamique = 100;
    std::uint8_t Programme = 0;
    std::uint8_t Volume_Actif = 0;
    std::uint8_t Programme_Actif = 0;
    std::uint8_t Volume_Metronome = 100;
    std::uint8_t Son_Metronome = 2;
    std::uint8_t PreRoll_Actif = 0;
    // The accompaniment: pattern 0 "Accords tenus" .. 4 "Valse", the bass line and the drums
    // switches, and 0 to 2 measures of count-in. The defaults play as the bar always did.
    std::uint8_t Accompagnement = 0;
    std::uint8_t Basse_Active = 0;
    std::uint8_t Batterie_Active = 0;
    std::uint8_t Decompte = 0;

    friend bool operator==(const Reglages_Ecoute&, const Reglages_Ecoute&) = default;
};

// One line of the grid. Its positions live in the document's `Table_Positions` (one copy, so the
// shown cells and the table can never disagree); use Grille::Position to read them.
struct Ligne_Grille {
    std::string Numero;   // " 12" or "12": both forms occur and reach the grid file
    std::string Tonalite; // "C Maj", or empty: the key in force then comes from above
    std::string Accord;   // "D m7", or empty
    std::string Gamme;    // "C Majeur", or empty
    Filtre_Voix Filtre_Voiceur{true, true, true, true};
};

// The save-before-discard question, when one is needed.
struct Question_Sauvegarde {
    std::string titre; // the window caption
    std::string
        texte; // "Le fichier [...] a été modifié." line break "Enregistrer les modifications ?"
};

// The button pressed in answer to that question (Yes, No, Cancel).
enum class Reponse_Question { Oui, Non, Annuler };

// The outcome of the save prompt: the grid was not modified, or the user's answer ("Annuler"
// also when the save dialog was cancelled).
enum class Reponse_VerifDirty { Non_Modifie, Oui, Non, Annuler };

// What follows from the answer.
struct Suite_VerifDirty {
    Reponse_VerifDirty Reponse = Reponse_VerifDirty::Non_Modifie;
    bool Ecrire = false; // the caller deletes any file at `Chemin` and writes the grid there
    std::string Chemin;
    // Callers go on unless the answer is "Annuler".
    bool Continuer() const { return Reponse != Reponse_VerifDirty::Annuler; }
};

// Result of typing into a position cell.
struct Resultat_Entree_Position {
    bool Modifie = false;           // the cell's text changed
    bool Accepte = false;           // the text was taken (or the cell cleared)
    std::optional<Message> message; // the refusal to show
    int Ligne_Suivante = 0;         // where the cursor goes (the same line when it stays)
};

// Result of the coherence check of the reference positions.
struct Resultat_Coherence {
    bool Incoherence = false;
    int Ligne = -1;     // 0-based line that fails
    std::string Numero; // its number as the number column shows it (trimmed)
};

// Result of "Recalcul de positions".
struct Resultat_Recalcul {
    bool Effectue = false; // false: nothing happened (wrong column)
    int Premiere = 0;      // lines written, Premiere..Derniere (none when Derniere < Premiere)
    int Derniere = -1;
};

class Grille {
  public:
    // A new grid in "4/4", captioned "Sans titre".
    Grille();

    // --- The data, public so that the views and the file code read them directly; the modified
    // flag and the current line change only through the operations below. ---
    int Nombre_Lignes = Lignes_Nouvelle_Grille;
    std::vector<Ligne_Grille> Lignes = std::vector<Ligne_Grille>(Lignes_Max); // 128; first
                                                                              // Nombre_Lignes used
    Table_Positions_Grille Table_Positions;
    std::string Metrique_Courante = "4/4";
    std::string Clef = "#";
    std::string Caption = std::string(Titre_Sans_Titre);
    int Taille_Selection = 0; // lines above the current one in the selection, 0..6
    std::array<bool, Lignes_Max> Lignes_A_Calculer{};
    grid::Reglages_Ecoute Reglages_Ecoute;
    grid::Annulation Annulation; // the one-level undo record; "Annuler" is enabled while Active
    // The copy buffer: the text last copied or cut, in the clip format (tab between cells,
    // carriage return between lines), and the column code it came from (0: nothing copied).
    // A new grid keeps it, so that a block can be carried from one grid to the next.
    std::string Tampon_Copie;
    int Source_Copie = 0;
    Resultats_Analyse Analyse; // every line's analysis and the analysis state of the window

    // --- The modified flag and the current line. ---
    // Whether the grid differs from its file (the save prompt asks before discarding it).
    bool DDirty() const { return DDirty_; }
    // A change the file does not hold yet.
    void Marquer_Modifie() { DDirty_ = true; }
    // The grid is as its file holds it: just read or written.
    void Marquer_Enregistre() { DDirty_ = false; }
    int Ligne_Courante() const { return Ligne_Courante_; }
    // Makes a line current, kept within the grid's lines.
    void Choisir_Ligne_Courante(int ligne);

    // --- New grid and size. ---
    // Resets the document to a new grid in that metre (unknown texts give "4/4"): every cell and
    // the position table cleared, the first position on line 0, listening settings and voicing
    // filter back to their defaults, the lines' analysis results emptied, 48 lines, current line 0,
    // not modified. The caption is left alone (opening a file sets it first); see Nouvelle_Grille.
    void InitNouveau(std::string_view metrique = "4/4");
    // InitNouveau and the caption "Sans titre": the "new grid" command after the save prompt.
    void Nouvelle_Grille(std::string_view metrique = "4/4");
    // n lines (kept within 1..128), numbered " 1" to " n" with a leading blank; lines dropped at
    // the end lose their content.
    void FixerNombreLignes(int n);
    // Rewrites every line number, with or without the leading blank.
    void Numeroter_Lignes(bool avec_blanc);

    bool Ligne_Valide(int ligne) const { return ligne >= 0 && ligne < Nombre_Lignes; }

    // --- Rows. The line numbers are left to the caller (Numeroter_Lignes), since insertion and
    // deletion write them in different forms. ---
    // Inserts an empty line at index `ligne` (0..Nombre_Lignes): the lines from there move down
    // one row with their positions, voicing filters, recompute flags and analysis results.
    // False (nothing done) when the tables are full or the index is outside 0..Nombre_Lignes.
    bool Inserer_Rangee(int ligne);
    // Removes the line at index `ligne`: the lines below move up one row and the row freed at the
    // end is emptied. False (nothing done) outside the grid or when it is the only line.
    bool Supprimer_Rangee(int ligne);

    // --- Positions. ---
    // The cell of a position column (1..31) of a line; "" outside the table.
    const std::string& Position(int ligne, int colonne = Colonne_Reference) const;
    // Writes a cell of columns 1..31 of a line in use and marks the document modified when its
    // text changes; answers whether it changed (false outside the grid).
    bool Ecrire_Position(int ligne, int colonne, std::string_view texte);
    // Nearest non-blank cell above / below the line in a column, or "" when none.
    std::string_view Position_Precedente(int ligne, int colonne) const;
    std::string_view Position_Suivante(int ligne, int colonne) const;
    // Order check of p typed at that line in that column.
    std::optional<Message> Ordre_Position(int ligne, int colonne, std::string_view p) const;

    // Typing into a position cell and pressing Enter: the reference column is completed and
    // checked (and cannot be edited on line 0), further columns take the trimmed text as it is.
    // Moves `Ligne_Courante` where the result says.
    Resultat_Entree_Position Entrer_Position(int ligne, int colonne, std::string_view texte);

    // "Recalcul de positions" over lines premiere..derniere of a further position column (2..31):
    // the column follows the reference column's measure steps from where its first cell starts.
    Resultat_Recalcul Recalcul_Positions(int colonne, int premiere, int derniere);

    // The first line whose reference position is not above the nearest filled one before it.
    Resultat_Coherence Coherence_Positions() const;
    // "Pas d'incohérence trouvée." or "Il existe une incohérence à la ligne :  n."
    static Message Message_Coherence(const Resultat_Coherence& resultat);

    // --- Undo of positions (the record is one level deep; see grid/annulation.h). ---
    void Sauv_Positions_Ref();                       // the reference column of every line
    void Sauv_Positions(int premiere, int derniere); // every position column of those lines
    // Puts back the positions the record holds and disables it; false when the record is not
    // an enabled position record.
    bool Annuler_Positions();

    // --- Keys. ---
    // The line holding the key in force at a line (scan upwards for a non-blank key), or -1.
    int Ligne_Tonalite(int ligne) const;
    // The key in force, "C Maj" when none.
    std::string Tonalite_En_Vigueur(int ligne) const;
    // The tonic of the key in force, "" when none.
    std::string Tonique_En_Vigueur(int ligne) const;

    // --- Recompute flags. ---
    void Marquer_Ligne(int ligne); // the line must be recomputed
    void Marquer_Toutes_Lignes();
    void RAZ_Lignes_A_Calculer();

    // --- Save before discarding. ---
    // True when the caption is that of a grid never saved (a name must be asked).
    bool Sans_Titre() const;
    // The question to ask, or none when the document is not modified.
    std::optional<Question_Sauvegarde> VerifDirty_Question() const;
    // What to do after the answer; `nom_choisi` is the save dialog's answer ("" when cancelled),
    // only read when a name had to be asked (Sans_Titre()).
    Suite_VerifDirty VerifDirty_Suite(Reponse_Question reponse, std::string_view nom_choisi) const;

  private:
    bool DDirty_ = false;
    int Ligne_Courante_ = 0;
};

} // namespace quarnel::grid
