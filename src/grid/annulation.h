// The one-level undo record of a grid window. Every editing operation records what it is about to
// change (which enables "Annuler"); "Annuler" puts the record back once and disables it. The
// record is plain data owned by the document (`Grille::Annulation`); the functions below fill
// it and write it back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grid/dimensions.h"

namespace quarnel::grid {

class Grille;

// What the record holds (`Type_Annulation`).
inline constexpr int Annulation_Positions = 1;
inline constexpr int Annulation_Tonalites = 2;       // keys (and scales) of a range
inline constexpr int Annulation_Accords = 3;         // chords (and scales) of a range
inline constexpr int Annulation_Ligne_Supprimee = 4; // a deleted line
inline constexpr int Annulation_Ton_Acc = 5;         // one line's key and chord
inline constexpr int Annulation_Plage = 6;           // keys, chords and scales of a range
inline constexpr int Annulation_Toutes_Lignes = 7;   // keys, chords and scales of every line
inline constexpr int Annulation_Ligne_Effacee = 8;   // a cleared line
inline constexpr int Annulation_Sequence = 9;        // chords, scales and positions of a range
inline constexpr int Annulation_Gammes = 18;         // scales of a range

// `Sous_Type_Positions` of a position record.
inline constexpr int Positions_Reference = 0; // the reference column of every line
inline constexpr int Positions_Plage = 1;     // every position column of a range of lines

// A whole line as it was before being deleted or cleared (`Annul_Ligne`).
struct Ligne_Annulee {
    int Ligne = 0;
    Positions_Ligne Positions; // [position column], 0 unused
    std::string Tonalite;
    std::string Accord;
    std::string Gamme;
    Filtre_Voix Filtre_Voiceur{true, true, true, true};
    bool Numeros_Avec_Blanc = true; // how the line numbers were written before the deletion
};

// One line's key and chord (`Annul_TonAcc`).
struct TonAcc_Annule {
    int Ligne = 0;
    std::string Tonalite;
    std::string Accord;
};

struct Annulation {
    bool Active = false; // "Annuler" is enabled
    int Type_Annulation = 0;
    int Sous_Type_Positions = Positions_Reference;
    int Debut_Annul = 0; // first and last line of the range to restore
    int Fin_Annul = -1;
    std::array<std::string, Lignes_Max> Annul_Positions_Ref; // column 1 of every line
    std::vector<Positions_Ligne> Annul_Positions;            // lines Debut_Annul..Fin_Annul
    std::array<std::string, Lignes_Max> Annul_Tonalites;     // key cell of every line
    std::array<std::string, Lignes_Max> Annul_Accords;       // chord cell of every line
    std::array<std::string, Lignes_Max> Annul_Gammes;        // scale cell of every line
    Ligne_Annulee Annul_Ligne;
    TonAcc_Annule Annul_TonAcc;
};

// --- Recording. Each call replaces the record and enables "Annuler". Ranges are given in any
// order and kept within the table.

// Positions: the reference column of every line (kind 1, sub-kind 0).
void Sauv_Positions_Ref(Grille& grille);
// Positions: every position column of lines debut..fin (kind 1, sub-kind 1).
void Sauv_Positions(Grille& grille, int debut, int fin);
// Every line's key and scale; "Annuler" restores them on lines debut..fin (kind 2).
void Sauv_Col_Tonalites(Grille& grille, int debut, int fin);
// Every line's chord and scale; "Annuler" restores them on lines debut..fin (kind 3).
void Sauv_Col_Accords(Grille& grille, int debut, int fin);
// Every line's scale; "Annuler" restores lines debut..fin (kind 18).
void Sauv_Col_Gammes(Grille& grille, int debut, int fin);
// Every line's key, chord and scale, and every position column of lines debut..fin; "Annuler"
// restores the chords, scales and positions of those lines (kind 9): a written sequence.
void Sauv_Sequence(Grille& grille, int debut, int fin);
// A line about to be deleted: its positions, cells and voicing filter (kind 4).
void Sauv_Ligne_Supprimee(Grille& grille, int ligne);
// One line's key and chord (kind 5).
void Sauv_TonAcc(Grille& grille, int ligne);
// Keys, chords and scales of lines debut..fin (kind 6).
void Sauv_Ton_Acc_Gam(Grille& grille, int debut, int fin);
// Keys, chords and scales of every line of the grid (kind 7).
void Sauv_Ton_Acc_Gam_Toutes(Grille& grille);
// A line about to be cleared: its key, chord and scale (kind 8).
void Sauv_Ligne_Effacee(Grille& grille, int ligne);

// Disables "Annuler" (commands that cannot be undone, such as copying or inserting a line).
void Desactiver_Annulation(Grille& grille);

// What writing the record back did.
struct Restauration {
    bool Effectuee = false;       // false: "Annuler" was disabled, nothing changed
    int Type_Annulation = 0;      // the kind that was undone
    std::vector<int> Lignes;      // lines whose cells were written back, ascending
    bool Ligne_Reinseree = false; // kind 4: a row came back, the rows below it moved down
    bool Analyser = false;        // lines were marked for recomputation: the analysis must run
};

// Writes the record back into the document, marks the lines whose key, chord or scale came back,
// marks the document modified and disables the record. The analysis is left to the caller.
Restauration Restaurer_Annulation(Grille& grille);

} // namespace quarnel::grid
