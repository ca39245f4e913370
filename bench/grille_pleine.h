// The full grid the benchmarks work on, built without the analysis (each benchmark decides).
#pragma once

#include "grid/document.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// Every line has a reference position and a further one, a key, a chord and a scale: keys move
// around the circle of fifths through the four families, most chords are seventh degree chords
// of their key (so that enrichments and borrowings are at work) and one line in five is a
// dominant seventh, often outside its key.
inline std::unique_ptr<quarnel::grid::Grille>
Grille_Pleine(int lignes = quarnel::grid::Lignes_Max) {
    namespace theory = quarnel::theory;
    auto g = std::make_unique<quarnel::grid::Grille>();
    g->FixerNombreLignes(lignes);
    constexpr std::array<std::string_view, 6> gammes = {
        "Majeur", "Mineur harmonique", "Dorien", "Pentatonique mineur", "Blues", "Diminué"};
    for (int i = 0; i < lignes; ++i) {
        const auto l = static_cast<std::size_t>(i);
        const int famille = i % 4;
        const std::string tonique(theory::Dieses_Majuscules[static_cast<std::size_t>(i * 7 % 12)]);
        const std::string_view code = theory::Familles_Mode[static_cast<std::size_t>(famille)];
        const int degre = i % 7;
        const std::string racine =
            theory::Note_Majusc(theory::Note_Degre(tonique, code, "#", degre));
        std::string_view chiffrage = theory::Degres(
            famille, theory::Sorte_Degres::Septiemes)[static_cast<std::size_t>(degre)];
        if (i % 5 == 4) chiffrage = "7";
        g->Lignes[l].Tonalite = tonique + " " + std::string(code);
        g->Lignes[l].Accord = racine + " " + std::string(chiffrage);
        g->Lignes[l].Gamme = racine + " " + std::string(gammes[l % gammes.size()]);
        g->Table_Positions[quarnel::grid::Colonne_Reference][l] = std::to_string(i + 1) + ".1.1";
        g->Table_Positions[2][l] = std::to_string(i + 33) + ".1.1";
    }
    return g;
}
