#include "ui/gestes.h"

namespace quarnel::ui {

const Geste* Trouver_Geste(grid::Code_Colonne colonne, Bouton bouton, Touches touches,
                           Moment moment) {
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
    if (g != nullptr && g->actif) return g;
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
    if (geste.moment == Moment::Menu) return {};
    std::string t;
    switch (geste.touches) {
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
    t += geste.bouton == Bouton::Droit ? "clic droit" : "clic";
    if (geste.moment == Moment::Relachement) t += " relâché";
    return t;
}

} // namespace quarnel::ui
