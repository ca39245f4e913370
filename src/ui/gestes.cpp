/*
 * Looks gestures up in the constant tables `Gestes` and `Gestes_Notes_Ecoute` by a linear scan,
 * first match first, and writes them as menu text. `Geste_Effectif` builds on `Trouver_Geste`, and
 * the cell menu pairs `Gestes_Menu` with `Texte_Geste` and `Entree_Menu`. No state is kept;
 * non-null results point into the static tables.
 */
#include "ui/gestes.h"

namespace quarnel::ui {

const Geste* Trouver_Geste(grid::Code_Colonne colonne, Bouton bouton, Touches touches,
                           Moment moment) {
    // No mouse gesture reaches a Menu row, so the Menu moment finds nothing, although such rows
    // exist.
    if (moment == Moment::Menu) return nullptr;
    for (const Geste& g : Gestes)
        if (g.colonne == colonne && g.bouton == bouton && g.touches == touches &&
            g.moment == moment)
            return &g;
    return nullptr;
}

const Geste* Geste_Effectif(grid::Code_Colonne colonne, Bouton bouton, Touches touches,
                            Moment moment) {
    const Geste* g = Trouver_Geste(colonne, bouton, touches, moment);
    if (g != nullptr) return g;
    // Example: a Ctrl press on Ligne has no row, so it falls back to that column's plain press,
    // `Clic`; a Ctrl+Alt release there gives nullptr.
    if (moment != Moment::Pression || touches == Touches::Aucune) return nullptr;
    return Trouver_Geste(colonne, bouton, Touches::Aucune, Moment::Pression);
}

std::vector<const Geste*> Gestes_Menu(grid::Code_Colonne colonne) {
    std::vector<const Geste*> liste;
    for (const Geste& g : Gestes)
        if (g.colonne == colonne && !g.libelle.empty()) liste.push_back(&g);
    return liste;
}

std::string Texte_Geste(const Geste& geste) {
    return Texte_Geste(geste.bouton, geste.touches, geste.moment);
}

std::string Texte_Geste(Bouton bouton, Touches touches, Moment moment) {
    // Example: Gauche, Ctrl_Alt, Relachement gives "Ctrl+Alt+clic relâché".
    if (moment == Moment::Menu) return {};
    std::string t;
    switch (touches) {
    case Touches::Aucune:
        break;
    case Touches::Ctrl:
        t = "Ctrl+";
        break;
    case Touches::Alt:
        t = "Alt+";
        break;
    case Touches::Ctrl_Alt:
        t = "Ctrl+Alt+";
        break;
    }
    t += bouton == Bouton::Droit ? "clic droit" : "clic";
    if (moment == Moment::Relachement) t += " relâché";
    return t;
}

const Geste_Note* Trouver_Geste_Note(Bouton bouton, Touches touches, Moment moment) {
    for (const Geste_Note& g : Gestes_Notes_Ecoute)
        if (g.bouton == bouton && g.touches == touches && g.moment == moment) return &g;
    return nullptr;
}

std::string Entree_Menu(std::string_view libelle, const std::string& geste) {
    std::string t(libelle);
    if (!geste.empty()) t += "\t" + geste;
    return t;
}

} // namespace quarnel::ui
