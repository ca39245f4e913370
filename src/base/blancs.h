// Surrounding blanks of a text, as every reader of the program skips them.
#pragma once

#include <string_view>

namespace quarnel::base {

// Surrounding blanks (spaces, tabs, line ends) removed.
constexpr std::string_view Sans_Blancs(std::string_view texte) {
    constexpr auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t debut = 0, fin = texte.size();
    while (debut < fin && blanc(texte[debut]))
        ++debut;
    while (fin > debut && blanc(texte[fin - 1]))
        --fin;
    return texte.substr(debut, fin - debut);
}

} // namespace quarnel::base
