// The key signature the grid's keys vote for, and the keys adjacent to a key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "grid/document.h"

namespace quarnel::analysis {

// One of the fifteen key signatures, with its major key, its relative minor and its votes.
struct Ligne_Armure {
    std::string_view Majeure;
    std::string_view Relative;
    std::string_view Armure;
    std::int16_t Votes = 0;
};

// Flats from one to seven, sharps from one to seven, then C major: the order also breaks ties.
using Table_Armures_Grille = std::array<Ligne_Armure, 15>;
Table_Armures_Grille Table_Armures();

// The advice: all three texts empty when the grid holds no key.
struct Armure_Conseillee {
    std::string Armure_Tonalite;
    std::string Armure_Relative;
    std::string Armure_Texte;

    friend bool operator==(const Armure_Conseillee&, const Armure_Conseillee&) = default;
};

// Every key cell written in the grid votes once for a row; the first row with most votes wins.
Armure_Conseillee Calcul_Armure(const grid::Grille& grille);

// The key proposed at place 1..5 (relative, subdominant and its relative, dominant and its
// relative) for a key in "Maj" or "MinH", spelled after `clef`; "" for any other family or place.
std::string Det_Adjac(int place, std::string_view tonique, std::string_view famille,
                      std::string_view clef = "#");

// The five proposals, in place order.
std::array<std::string, 5> Tonalites_Adjacentes(std::string_view tonique, std::string_view famille,
                                                std::string_view clef = "#");

// What a Ctrl+Alt click on a key cell looks at: the line's own key, else the key of the line
// directly above (one line only); "" when neither has one.
std::string Tonalite_Adjacente_Source(const grid::Grille& grille, int ligne);

// Shown instead of the list for the families that have no adjacent keys.
inline constexpr std::string_view Message_Pas_De_Modes_Adjacents =
    " Désolé !...\n\n Pas de modes adjacents pour les modes MinM et MajH (seulement pour Maj et "
    "MinH)";

} // namespace quarnel::analysis
