// Chord substitutions: for a chord of a major key, the classic substitutes of its degree, named
// by degree ("VI m7", "IIb 7"); the one chosen becomes a real chord of the line's key and is
// written into the line as one undo step. (The other method, the neighbour chords, lives in
// search/voisins.h.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"
#include "grid/message.h"

namespace quarnel::analysis {

inline constexpr std::string_view Titre_Choix_Substitution = "Substitutions";
inline constexpr std::string_view Titre_Propositions_Substitution = "Subsitution d'Accords";
inline constexpr std::string_view Bouton_Methode_1 = "Substitution Méthode 1";
inline constexpr std::string_view Bouton_Methode_2 = "Substitution Méthode 2";

inline constexpr std::string_view Refus_Pas_D_Accord = "Il n'y a pas d'accord à substituer";
inline constexpr std::string_view Refus_Hors_Tonalite =
    "L'accord n'appartient pas à la tonalité entrée. Il n'est pas possible de lui trouver un "
    "Accord de substitution";
inline constexpr std::string_view Refus_Pas_Majeur =
    "L'application ne peut trouver une substitution à un accord que s'il appartient à une "
    "tonalité Majeur(Maj).";

// Semitones of a degree numeral above the key's tonic ("IIb" 1, "V" 7...); 0 for any other text.
int Distance_Chiffre(std::string_view chiffre);

// The substitutes of a degree of a major key, in the order offered; none for another degree.
std::vector<std::string_view> Substituts_Degre(std::string_view degre);

// What method 1 offers for a line: the refusal to show, or the chord's degree and its
// substitutes (`Substituts`).
struct Propositions_Substitution {
    std::optional<grid::Message> message;
    std::string Degre;
    std::vector<std::string> Substituts;
};
// From the line's key cell, chord cell and degree cell (its analysis).
Propositions_Substitution Proposer_Substituts(std::string_view tonalite, std::string_view accord,
                                              std::string_view degre);
// The same for a grid line whose analysis is up to date.
Propositions_Substitution Proposer_Substituts(const grid::Grille& grille, int ligne);

// The chord a choice stands for in a key: "IIb 7" in "C Maj" gives "C# 7" (the clef's spelling).
// "" when the key's tonic is unknown or the choice is blank.
std::string Accord_Substitut(std::string_view tonalite, std::string_view choix,
                             std::string_view clef = "#");

// Writes the chosen substitute into the line's chord cell (`Ecrit_Acc_Ligne`): the line's key
// and chord recorded for undo, the cell written, the grid re-spelled, the common-note displays
// cleared, the analysis run and the line's common notes and keys shown again. An empty choice or
// "Annuler" writes nothing.
grid::Resultat_Saisie Ecrire_Substitut(grid::Grille& grille, int ligne, std::string_view choix,
                                       grid::Suite_Entree& suite);

} // namespace quarnel::analysis
