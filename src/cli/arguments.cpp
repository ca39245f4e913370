// Options that belong to one command, read by the command itself so that each command can give
// its own options their own ranges.
#include <charconv>

#include "cli/commands.h"

namespace quarnel::cli {

namespace {

// A word counts as an option only when something follows the two dashes, so a bare "--" stays
// positional.
bool Est_Option(std::string_view mot) {
    return mot.size() > 2 && mot.substr(0, 2) == "--";
}

} // namespace

// Leftover words that look like options are reported before the count is checked. The plural
// follows the maximum, so (1, 1) asks for "1 argument" and (1, 2) asks for "1 or 2 arguments".
void Exiger_Nombre(Arguments args, std::size_t minimum, std::size_t maximum,
                   std::string_view commande) {
    for (const auto& a : args)
        if (Est_Option(a)) throw Erreur_Argument(std::string(commande) + ": unknown option " + a);
    if (args.size() >= minimum && args.size() <= maximum) return;
    std::string attendu = std::to_string(minimum);
    if (maximum != minimum) attendu += " or " + std::to_string(maximum);
    throw Erreur_Argument(std::string(commande) + ": expected " + attendu + " argument" +
                          (maximum > 1 ? "s" : "") + ", got " + std::to_string(args.size()));
}

// Each accessor below removes what it reads from this copy, so only unread words remain.
Arguments_Commande::Arguments_Commande(Arguments args, std::string_view commande)
    : restants_(args.begin(), args.end()), commande_(commande) {}

std::optional<std::string> Arguments_Commande::Option(std::string_view nom) {
    std::optional<std::string> valeur;
    // Both "--name value" and "--name=value" are read. Every occurrence is removed, and when an
    // option is repeated the last value wins. The word after a bare name is taken as its value
    // even if it starts with dashes.
    for (std::size_t i = 0; i < restants_.size();) {
        const std::string& a = restants_[i];
        if (a == nom) {
            if (i + 1 >= restants_.size())
                throw Erreur_Argument(commande_ + ": " + std::string(nom) + " needs a value");
            valeur = restants_[i + 1];
            restants_.erase(restants_.begin() + static_cast<std::ptrdiff_t>(i),
                            restants_.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (a.size() > nom.size() && a.compare(0, nom.size(), nom) == 0 &&
                   a[nom.size()] == '=') {
            valeur = a.substr(nom.size() + 1);
            restants_.erase(restants_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return valeur;
}

bool Arguments_Commande::Drapeau(std::string_view nom) {
    bool present = false;
    // Every occurrence is removed, so a repeated flag reads as a single true.
    for (std::size_t i = 0; i < restants_.size();) {
        if (restants_[i] == nom) {
            present = true;
            restants_.erase(restants_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return present;
}

int Arguments_Commande::Option_Entier(std::string_view nom, int defaut, int minimum,
                                      int maximum) {
    const auto texte = Option(nom);
    if (!texte) return defaut;
    std::string_view t = *texte;
    // std::from_chars rejects a leading '+', so it is dropped first: "+3" gives 3. A lone "+"
    // leaves an empty text, which is refused.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int n = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size() || n < minimum ||
        n > maximum)
        throw Erreur_Argument(commande_ + ": " + std::string(nom) + ": expected a whole number from " +
                              std::to_string(minimum) + " to " + std::to_string(maximum) +
                              ", got \"" + *texte + "\"");
    return n;
}

std::vector<std::string> Arguments_Commande::Positionnels(std::size_t minimum,
                                                          std::size_t maximum) const {
    // This must be called after every Option and Drapeau call of the command. Otherwise an option
    // it would read is reported as unknown.
    Exiger_Nombre(restants_, minimum, maximum, commande_);
    return restants_;
}

} // namespace quarnel::cli
