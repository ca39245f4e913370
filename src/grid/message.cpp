/*
 * Builds the usual refusal: the "Désolé !!!" line, a line break, the detail.
 */
#include "grid/message.h"

namespace quarnel::grid {

Message Message_Desole(std::string_view detail, int boutons) {
    std::string texte(Desole);
    texte += Saut_Ligne;
    texte += detail;
    return Message{std::move(texte), boutons};
}

} // namespace quarnel::grid
