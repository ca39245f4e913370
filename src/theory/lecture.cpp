/*
 * Reads a chord text once, filling the four note pitch classes only when both root and suffix are
 * known.
 */
#include "theory/lecture.h"

namespace quarnel::theory {

Accord_Lu Lire_Accord(std::string_view accord) {
    Accord_Lu a;
    const auto [racine, chiffrage] = Couper_Texte(accord);
    a.Racine = racine;
    a.Chiffrage = chiffrage;
    a.Classe_Racine = Classe_Note(racine);
    a.Type = Chercher_Chiffrage(chiffrage);
    if (!a.Valide()) return a;
    a.Notes[0] = a.Classe_Racine;
    // A triad's tone 3 is -1, so Notes[3] stays -1.
    for (std::size_t k = 0; k < 3; ++k)
        if (a.Type->tons[k] >= 0)
            a.Notes[k + 1] = static_cast<int>(Classe12(a.Classe_Racine + a.Type->tons[k]));
    return a;
}

} // namespace quarnel::theory
