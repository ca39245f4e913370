// The one reader of the whole numbers the program keeps as text: grid settings ("120"),
// positions ("3.1"), stored settings, list items ("+3 demi-tons"). Callers choose how much of the
// text must be the number; each keeps its own default and bounds, which differ by use.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/blancs.h"

namespace quarnel::base {

// The number a text starts with, blanks around it skipped: "120", " 3.1" (3), "12abc" (12).
// Nothing when the text does not start with a digit or a minus sign and digits, or when the
// number does not fit.
template <typename Entier = long> std::optional<Entier> Nombre_En_Tete(std::string_view texte) {
    const std::string_view t = Sans_Blancs(texte);
    Entier n{};
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    (void)fin;
    if (t.empty() || erreur != std::errc{}) return std::nullopt;
    return n;
}

// The whole text as a number, blanks around it allowed: nothing for "12abc", "" or "1.5".
template <typename Entier = long> std::optional<Entier> Nombre_Entier(std::string_view texte) {
    const std::string_view t = Sans_Blancs(texte);
    Entier n{};
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size()) return std::nullopt;
    return n;
}

} // namespace quarnel::base
