// A message for the user, as data: the core never shows anything. An operation that refuses
// input (or has something to report) returns one of these; the window shows it in the shared
// warning box `Avertissement2` and, where it asked something, reads back the button pressed.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::grid {

// Buttons of the warning box (`Boutons_Avert`).
inline constexpr int Boutons_OK = 1;             // "OK"
inline constexpr int Boutons_OK_Non = 2;         // "OK", "Non"
inline constexpr int Boutons_OK_Non_Annuler = 3; // "OK", "Non", "Annuler"

// The line break inside a message text; the window turns it into its own.
inline constexpr std::string_view Saut_Ligne = "\n";

// The first line of most refusals.
inline constexpr std::string_view Desole = "Désolé !!!";

struct Message {
    std::string texte;
    int boutons = Boutons_OK;

    friend bool operator==(const Message&, const Message&) = default;
};

// "Désolé !!!", a line break, then the detail.
Message Message_Desole(std::string_view detail, int boutons = Boutons_OK);

} // namespace quarnel::grid
