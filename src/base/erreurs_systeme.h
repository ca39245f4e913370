// The operating system's descriptions of a failed file operation, in French. The core hands on
// the platform's own words (strerror, std::error_code::message) inside its messages: the command
// line prints them as they are, among its English sentences, while the windows speak French and
// put the descriptions they know into French before showing a message.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::base {

// The French description of an errno value; "" for a value this table does not hold.
std::string_view Erreur_Systeme_Francais(int numero);

// The text with every description the platform gives (as strerror words it in the current
// locale) for a value of the table replaced by its French; everything else left as it was.
std::string Traduire_Erreurs_Systeme(std::string texte);

} // namespace quarnel::base
