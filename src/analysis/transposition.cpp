/*
 * Moves the tonic of key, chord and scale texts by a signed number of semitones, and applies this
 * to a range of grid lines. Decalage_Transposition reads the shift from a list item.
 * Transposer_Texte moves one text's tonic through the clef's note table. Transposer_Lignes runs it
 * on every non-empty cell of the range and marks what changed.
 */
#include "analysis/transposition.h"

#include "base/nombres.h"
#include <algorithm>

#include "theory/lecture.h"
#include "theory/notes.h"

namespace quarnel::analysis {

using theory::Trim;

int Decalage_Transposition(std::string_view item) {
    std::string_view mot = Trim(item);
    // Only the first word counts: "+7 - Dominante" gives "+7".
    mot = mot.substr(0, mot.find(' '));
    // The '+' is dropped before the whole word is read as a number: "+7" gives 7.
    if (!mot.empty() && mot.front() == '+') mot.remove_prefix(1);
    const int n = base::Nombre_Entier<int>(mot).value_or(0);
    // A shift outside -11..+11 reads as 0, which is no transposition.
    return (n < -11 || n > 11) ? 0 : n;
}

grid::Message Question_Transposition() {
    return {"Cette opération ne peut pas être annulée : voulez-vous la confirmer ?",
            grid::Boutons_OK_Non};
}

std::string Transposer_Texte(std::string_view texte, int decalage, std::string_view clef) {
    const std::string_view t = Trim(texte);
    // An unusable input is returned as given, blanks included.
    if (t.empty() || decalage < -11 || decalage > 11) return std::string(texte);
    // The tonic in either spelling and either case moves; the result is spelt like the window.
    const auto [tonique, reste] = theory::Couper_Texte(t);
    const int p = theory::Classe_Note(tonique);
    if (p < 0) return std::string(texte);
    // Reading from the third copy keeps every shift of -11..+11 inside the table.
    std::string r = theory::Note_Majusc(
        theory::Table_Minuscules(clef)[static_cast<std::size_t>(24 + p + decalage)]);
    if (!reste.empty()) {
        r += ' ';
        r += reste;
    }
    return r;
}

bool Transposer_Lignes(grid::Grille& grille, int premiere, int derniere, int decalage) {
    // A reversed range is accepted, and both ends are clamped to the grid's lines.
    if (premiere > derniere) std::swap(premiere, derniere);
    premiere = std::max(premiere, 0);
    derniere = std::min(derniere, grille.Nombre_Lignes - 1);
    bool change = false;
    for (int j = premiere; j <= derniere; ++j) {
        auto& ligne = grille.Lignes[static_cast<std::size_t>(j)];
        bool ligne_changee = false;
        for (std::string* cellule : {&ligne.Tonalite, &ligne.Accord, &ligne.Gamme}) {
            // Empty cells are skipped, so a line whose three cells are all empty is not marked.
            if (cellule->empty()) continue;
            *cellule = Transposer_Texte(*cellule, decalage, grille.Clef);
            ligne_changee = true;
        }
        if (ligne_changee) {
            grille.Marquer_Ligne(j);
            grille.Marquer_Modifie();
            change = true;
        }
    }
    return change;
}

} // namespace quarnel::analysis
