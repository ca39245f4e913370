// The column codes of the grid window: which grid a click, the input field (`Grille_Active`) or
// an edit command is about. The values are the grids' own numbers (`Grid2` is 2, `Grid18` 18).
#pragma once

namespace quarnel::grid {

enum class Code_Colonne : int {
    Aucune = 0,
    Positions = 1,         // `Grid1`
    Tonalites = 2,         // `Grid2`
    Accords = 3,           // `Grid3`
    Notes_Accord = 4,      // `Grid4`, the chord's notes
    Enrichissements = 5,   // `Grid5`
    Emprunts = 6,          // `Grid6`, borrowed notes
    Degre = 7,             // `Grid7`
    Ligne = 8,             // `Grid8`, key colour and current line
    Notes_Exterieures = 9, // `Grid9`
    Accords_Degres = 14,   // `Grid14`, the degree-chord panel
    Propositions = 17,     // `Grid17`, the proposal strip
    Gammes = 18,           // `Grid18`
};

constexpr int Valeur(Code_Colonne c) {
    return static_cast<int>(c);
}

} // namespace quarnel::grid
