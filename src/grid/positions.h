// Positions in time (measure.beat.subdivision, or measure.beat in the metres in eighths) and the
// time signatures. Pure functions on texts; the grid document applies them to its cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grid/message.h"

namespace quarnel::grid {

// The eight time signatures, in index order.
inline constexpr std::array<std::string_view, 8> Metriques = {"2/4", "3/4", "4/4", "5/4",
                                                              "7/4", "5/8", "6/8", "7/8"};
inline constexpr int Indice_Metrique_Defaut = 2; // "4/4"

// Index 0..7 to text; any other index gives "4/4".
std::string Texte_Metrique(int indice);
// Trimmed text to index 0..7; 2 for anything unknown.
int Indice_Metrique(std::string_view texte);
// The metre's beats per measure (its first character); that of "4/4" for an unknown text.
int Numerateur_Metrique(std::string_view metrique);
// True for the metres in eighths (last character "8"), whose positions are measure.beat.
bool Metrique_En_Huit(std::string_view metrique);
// The first position of a new grid in that metre: "1.1.1", or "1.1" in eighths.
std::string Premiere_Position(std::string_view metrique);

// The numbers between the dots of a position text.
struct Nombres_Position {
    int mesure = 0;
    int temps = 0;
    int subdivision = 0;
};

// Number of dots in the text; the first three numbers between the dots go to `nombres` (each
// trimmed and read as a decimal number; a part that is not one reads as 0).
int Calcul_Nombre_de_Points(std::string_view texte, Nombres_Position& nombres);

// Part 0 (measure), 1 (beat) or 2 (subdivision) of a position as decimal text; a text without
// any dot is returned whole.
std::string Extract_Pos(std::string_view position, int partie);
// The measure as text, or "" when the text holds no dot.
std::string n_Mesure_Pos(std::string_view position);

// Sort key: the numbers of measure, beat and subdivision written one after the other and read as
// one integer (12.2.1 -> 1221); a position with one dot reads as measure, 0, beat (5.2 -> 502).
// Saturates instead of overflowing on absurd texts read from files.
std::int64_t Chiff_Position(std::string_view position);

// The readers of the position keypad: the number before the first dot (the whole text without a
// dot), the single character after the first dot, the single character three places after the
// first dot; a missing or non-numeric part reads as 0.
int Mesure_Position(std::string_view position);
int Temps_Position(std::string_view position);
int Subdivision_Position(std::string_view position);

// Completion and syntax check of a typed position in a metre: "5" -> "5.1.1", "012.02.1" ->
// "12.2.1". Either the completed position or the refusal to show.
struct Resultat_Syntaxe {
    bool accepte = false;
    std::string position;           // the completed position when accepted
    std::optional<Message> message; // the refusal otherwise
};
Resultat_Syntaxe Syntaxe_Col_Posit1(std::string_view texte, std::string_view metrique);

// Order check of position p against the nearest filled cells above and below it in its column
// (empty view: none). No value when accepted, otherwise the refusal to show.
std::optional<Message> Ordre_Position(std::string_view precedente, std::string_view position,
                                      std::string_view suivante);

// The refusal texts, for callers that need them alone.
inline constexpr std::string_view Erreur_Syntaxe_Mesure =
    "Erreur de syntaxe sur le numéro de mesure";
inline constexpr std::string_view Guide_Selection =
    "Guide : vérifier que vous avez sélectionné la cellule désirée.";
inline constexpr std::string_view Erreur_Position_Superieure =
    "La Position entrée doit être supérieure à la position qui la précède";
inline constexpr std::string_view Erreur_Position_Inferieure =
    "La Position entrée doit être inférieure à la position qui la suit";

} // namespace quarnel::grid
