// Commands of the headless program: each reads its own arguments and answers one JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarnel::cli {

// Settings shared by every command, read from the options anywhere on the command line.
struct Options {
    std::string clef = "#"; // spelling of the notes answered: "#" or "b"
    int taille = 0;         // degree-chord size of `analyse`: 0 triads .. 3 elevenths
    int cycle = 0;          // degree-chord order of `analyse`: 0 seconds .. 3 fifths
};

// A bad argument: the message goes to standard error and the program exits with status 2.
class Erreur_Argument : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Arguments = std::span<const std::string>;
using Fonction_Commande = nlohmann::ordered_json (*)(Arguments, const Options&);

struct Commande {
    std::string_view nom;
    std::string_view usage;  // arguments, as shown by --help
    std::string_view resume; // one line for --help
    Fonction_Commande executer;
};

// Every command the program knows, in the order --help lists them.
std::span<const Commande> Commandes();

// Commands on chords, keys, scales and constructed modes.
nlohmann::ordered_json Commande_Chord(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Name_Chord(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Key(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Scale(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Mode(Arguments args, const Options& options);

// A file that cannot be read or written: the message goes to standard error, exit status 1.
class Erreur_Fichier : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Commands on grid files.
nlohmann::ordered_json Commande_Analyse(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Export_Csv(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Convert(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Transpose(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Adjacent(Arguments args, const Options& options);

// Shared argument checks.
void Exiger_Nombre(Arguments args, std::size_t minimum, std::size_t maximum,
                   std::string_view commande);

} // namespace quarnel::cli
