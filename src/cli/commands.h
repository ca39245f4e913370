// Commands of the headless program: each reads its own arguments and answers one JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/document.h"

namespace quarnel::cli {

// Settings shared by every command, read from the options anywhere on the command line. Options
// that belong to one command stay in that command's arguments (see Arguments_Commande).
struct Options {
    std::string clef = "#"; // spelling of the notes answered: "#" or "b"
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

// Commands that write MIDI files.
nlohmann::ordered_json Commande_Export_Layers(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Export_Voicing(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Quick_Play(Arguments args, const Options& options);
// An answer that is also a refusal: the JSON document still goes to standard output, and the
// program exits with status 1.
class Reponse_Refus : public std::runtime_error {
  public:
    explicit Reponse_Refus(nlohmann::ordered_json reponse, int statut = 1)
        : std::runtime_error("refusal"), reponse_(std::move(reponse)), statut_(statut) {}
    const nlohmann::ordered_json& Reponse() const { return reponse_; }
    int Statut() const { return statut_; }

  private:
    nlohmann::ordered_json reponse_;
    int statut_;
};
// The exit status of a command stopped by Ctrl+C, as shells report it (128 + SIGINT).
inline constexpr int Statut_Interruption = 130;
// Plays a grid's voicing through the audio output until its last note has sounded.
nlohmann::ordered_json Commande_Play(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Ports(Arguments args, const Options& options);

// The searches by notes and for scales.
nlohmann::ordered_json Commande_Search_Chord(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Search_Key(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Search_Scales(Arguments args, const Options& options);
// Commands of the entry dialogs and the substitution tools.
nlohmann::ordered_json Commande_Propose_Chords(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Substitutes(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Neighbours(Arguments args, const Options& options);
// Commands on what the analysis shows only in the window: playable scales, borrowed-note origins.
nlohmann::ordered_json Commande_Scales_For(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Origins(Arguments args, const Options& options);

// A grid file read, or Erreur_Fichier with the reader's message.
grid::Grille Lire_Grille(const std::string& chemin);
// Commands of the sequence editors.
nlohmann::ordered_json Commande_Progression(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Write_Progression(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Write_Modal(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Render(Arguments args, const Options& options);
// The chord chart of a grid as a PDF (needs Qt; refused in a build without it).
nlohmann::ordered_json Commande_Export_Pdf(Arguments args, const Options& options);
// The instrument picture (piano, guitar, bass) of one line, as SVG.
nlohmann::ordered_json Commande_Diagram(Arguments args, const Options& options);
// Grids in and out of MusicXML and chord charts.
nlohmann::ordered_json Commande_Export_MusicXML(Arguments args, const Options& options);
nlohmann::ordered_json Commande_Import(Arguments args, const Options& options);

// Shared argument checks. Exiger_Nombre also refuses any option left among the arguments, so a
// command that takes no option of its own refuses every one.
void Exiger_Nombre(Arguments args, std::size_t minimum, std::size_t maximum,
                   std::string_view commande);

// The arguments of one command with options of its own: each option is taken out by name
// ("--name VALUE", "--name=VALUE" or a bare "--flag"), then what is left are the positional
// arguments, in order. An option given twice keeps its last value.
class Arguments_Commande {
  public:
    Arguments_Commande(Arguments args, std::string_view commande);

    std::optional<std::string> Option(std::string_view nom);
    bool Drapeau(std::string_view nom);
    // A whole number within [minimum, maximum], or `defaut` when the option is absent.
    int Option_Entier(std::string_view nom, int defaut, int minimum, int maximum);
    // The positional arguments, between minimum and maximum of them; refuses every option that no
    // Option or Drapeau call took.
    std::vector<std::string> Positionnels(std::size_t minimum, std::size_t maximum) const;

    std::string_view Commande() const { return commande_; }

  private:
    std::vector<std::string> restants_;
    std::string commande_;
};

} // namespace quarnel::cli
