// What "the same document" means for the undo tests: the grid's lines with their cells, numbers,
// positions and analysis results, the advised key signature, the recompute flags and the current
// line. The window-life state (borrowed-note columns, the panel's choices), the modified flag and
// the undo record itself are not part of it.
#pragma once

#include "grid/document.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace quarnel::grid::test {

struct Etat_Grille {
    int Nombre_Lignes = 0;
    int Ligne_Courante = 0;
    // Per line of the grid and the row after it, which insertion and deletion move: number, key,
    // chord, scale, voicing filter, then the 32 position cells.
    std::vector<std::string> Cellules;
    std::vector<Resultat_Ligne> Resultats;
    std::string Armure; // the advised key signature of the whole grid
    std::array<bool, Lignes_Max> Lignes_A_Calculer{};

    static constexpr std::size_t Champs = 5 + Colonnes_Positions;

    explicit Etat_Grille(const Grille& g)
        : Nombre_Lignes(g.Nombre_Lignes), Ligne_Courante(g.Ligne_Courante()),
          Lignes_A_Calculer(g.Lignes_A_Calculer) {
        const std::size_t n = static_cast<std::size_t>(std::min(g.Nombre_Lignes + 1, Lignes_Max));
        Cellules.reserve(n * Champs);
        for (std::size_t i = 0; i < n; ++i) {
            const Ligne_Grille& l = g.Lignes[i];
            std::string filtre;
            for (bool v : l.Filtre_Voiceur)
                filtre += v ? '1' : '0';
            Cellules.insert(Cellules.end(), {l.Numero, l.Tonalite, l.Accord, l.Gamme, filtre});
            for (const auto& colonne : g.Table_Positions)
                Cellules.push_back(colonne[i]);
        }
        Armure = g.Analyse.Armure_Tonalite + "|" + g.Analyse.Armure_Relative + "|" +
                 g.Analyse.Armure_Texte;
        Resultats.assign(g.Analyse.Lignes.begin(),
                         g.Analyse.Lignes.begin() + static_cast<std::ptrdiff_t>(n));
    }

    // The first difference from another state, "" when there is none.
    std::string Difference(const Etat_Grille& autre) const {
        if (Nombre_Lignes != autre.Nombre_Lignes)
            return "Nombre_Lignes " + std::to_string(Nombre_Lignes) + " / " +
                   std::to_string(autre.Nombre_Lignes);
        if (Ligne_Courante != autre.Ligne_Courante)
            return "Ligne_Courante " + std::to_string(Ligne_Courante) + " / " +
                   std::to_string(autre.Ligne_Courante);
        for (std::size_t k = 0; k < Cellules.size(); ++k)
            if (Cellules[k] != autre.Cellules[k])
                return "ligne " + std::to_string(k / Champs) + " champ " +
                       std::to_string(k % Champs) + ": '" + Cellules[k] + "' / '" +
                       autre.Cellules[k] + "'";
        for (std::size_t l = 0; l < Resultats.size(); ++l)
            if (!(Resultats[l] == autre.Resultats[l]))
                return "analyse de la ligne " + std::to_string(l);
        if (Armure != autre.Armure) return "armure '" + Armure + "' / '" + autre.Armure + "'";
        for (std::size_t l = 0; l < Lignes_A_Calculer.size(); ++l)
            if (Lignes_A_Calculer[l] != autre.Lignes_A_Calculer[l])
                return "Lignes_A_Calculer " + std::to_string(l);
        return {};
    }
};

} // namespace quarnel::grid::test
