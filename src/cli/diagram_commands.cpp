// The instrument picture of one grid line, written as the window shows it, with the notes of
// each role answered for scripts.
#include "analysis/analyse.h"
#include "base/fichier_atomique.h"
#include "cli/commands.h"
#include "diagram/instrument.h"
#include "theory/notes.h"

namespace quarnel::cli {

using json = nlohmann::ordered_json;

// Takes three positional arguments: the grid file, the line number counted from 1, and the SVG
// path to write. An unknown --instrument or --labels word, or a line outside the grid, is a bad
// argument. A line with no roles is a refusal. The defaults are "piano" and "notes".
json Commande_Diagram(Arguments args, const Options& options) {
    Arguments_Commande a(args, "diagram");
    const std::string mot_instrument = a.Option("--instrument").value_or("piano");
    const std::string mot_etiquettes = a.Option("--labels").value_or("notes");
    const auto mots = a.Positionnels(3, 3);
    const auto instrument = diagram::Lire_Instrument(mot_instrument);
    if (!instrument)
        throw Erreur_Argument("diagram: --instrument must be piano, guitar or bass, got \"" +
                              mot_instrument + "\"");
    const auto etiquettes = diagram::Lire_Etiquettes(mot_etiquettes);
    if (!etiquettes)
        throw Erreur_Argument("diagram: --labels must be notes or intervals, got \"" +
                              mot_etiquettes + "\"");
    // The line text is checked through Option_Entier by building a small argument list "LINE
    // <text>", so it gets the shared whole-number parsing, range check and message. The option is
    // always present, so the default 0 is never returned.
    Arguments_Commande seul(std::vector<std::string>{"LINE", mots[1]}, "diagram");
    const int ligne = seul.Option_Entier("LINE", 0, 1, grid::Lignes_Resultats);

    grid::Grille grille = Lire_Grille(mots[0]);
    if (ligne > grille.Nombre_Lignes)
        throw Erreur_Argument("diagram: LINE must be from 1 to " +
                              std::to_string(grille.Nombre_Lignes) + " in this grid, got " +
                              std::to_string(ligne));
    analysis::Analyser_Tout(grille);
    const auto roles = diagram::Det_Roles(grille, ligne - 1);
    // The refusal still answers the file and line on standard output, and exits with status 1.
    if (!roles)
        throw Reponse_Refus(json{{"file", mots[0]},
                                 {"line", ligne},
                                 {"message", std::string(diagram::Message_Ligne_Vide)}});

    const std::string svg =
        diagram::Ecrire_SVG(diagram::Disposer(*roles, {*instrument, *etiquettes, false}));
    // The SVG is written before the answer is built, so a failed write ends the command with a
    // file error and no roles are answered.
    const std::string erreur = base::Ecrire_Fichier_Atomique(mots[2], svg);
    if (!erreur.empty()) throw Erreur_Fichier(mots[2] + ": " + erreur);

    json par_role = json::object();
    // Gives one key per role name, in Noms_Roles order, each holding that role's notes respelled
    // with the --clef choice ("#" or "b").
    for (std::size_t r = 0; r < diagram::Noms_Roles.size(); ++r) {
        json notes = json::array();
        for (const std::string& n : roles->Notes[r])
            notes.push_back(theory::Conversion_Alteration(n, options.clef));
        par_role[std::string(diagram::Noms_Roles[r])] = std::move(notes);
    }
    return json{{"file", mots[0]}, {"line", ligne}, {"roles", std::move(par_role)}};
}

} // namespace quarnel::cli
