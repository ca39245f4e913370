// What "the same document" means for the undo tests: the lines with their cells and numbers, the
// position table, every line's analysis results, the recompute flags and the current line. The
// window-life state (borrowed-note columns, the panel's choices), the modified flag and the undo
// record itself are not part of it.
#pragma once

#include "grid/document.h"

#include <string>
#include <vector>

namespace quarnel::grid::test {

struct Etat_Grille {
    int Nombre_Lignes = 0;
    int Ligne_Courante = 0;
    std::vector<std::string> Cellules; // number, key, chord, scale, voicing filter, per line
    Table_Positions_Grille Positions;
    std::vector<Resultat_Ligne> Resultats;
    std::array<bool, Lignes_Max> Lignes_A_Calculer{};

    explicit Etat_Grille(const Grille& g)
        : Nombre_Lignes(g.Nombre_Lignes), Ligne_Courante(g.Ligne_Courante),
          Positions(g.Table_Positions), Resultats(g.Analyse.Lignes),
          Lignes_A_Calculer(g.Lignes_A_Calculer) {
        for (const Ligne_Grille& l : g.Lignes) {
            std::string filtre;
            for (bool v : l.Filtre_Voiceur)
                filtre += v ? '1' : '0';
            Cellules.insert(Cellules.end(), {l.Numero, l.Tonalite, l.Accord, l.Gamme, filtre});
        }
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
                return "ligne " + std::to_string(k / 5) + " champ " + std::to_string(k % 5) +
                       ": '" + Cellules[k] + "' / '" + autre.Cellules[k] + "'";
        for (std::size_t c = 0; c < Positions.size(); ++c)
            for (std::size_t l = 0; l < Positions[c].size(); ++l)
                if (Positions[c][l] != autre.Positions[c][l])
                    return "position [" + std::to_string(c) + "][" + std::to_string(l) + "]: '" +
                           Positions[c][l] + "' / '" + autre.Positions[c][l] + "'";
        for (std::size_t l = 0; l < Resultats.size(); ++l)
            if (!(Resultats[l] == autre.Resultats[l]))
                return "analyse de la ligne " + std::to_string(l);
        for (std::size_t l = 0; l < Lignes_A_Calculer.size(); ++l)
            if (Lignes_A_Calculer[l] != autre.Lignes_A_Calculer[l])
                return "Lignes_A_Calculer " + std::to_string(l);
        return {};
    }
};

} // namespace quarnel::grid::test
