// Grids in and out of MusicXML and chord charts.
#include "cli/commands.h"
#include "exchange/echange.h"
#include "io/grid_file.h"

namespace quarnel::cli {

using json = nlohmann::ordered_json;

namespace {

// Runs a command on a file from elsewhere: whatever escapes the core becomes a refusal naming
// that file, with the status of every refusal, never an internal error.
template <typename F> json Sans_Exception(const std::string& fichier, F&& commande) {
    // Refusals and file errors pass through unchanged, keeping their own messages and status. Any
    // other std::exception, including an Erreur_Argument thrown inside, becomes a refusal whose
    // message is built from the file's name.
    try {
        return commande();
    } catch (const Reponse_Refus&) {
        throw;
    } catch (const Erreur_Fichier&) {
        throw;
    } catch (const std::exception& e) {
        throw Reponse_Refus(
            json{{"message", exchange::Message_Exception(exchange::Nom_Fichier(fichier), &e)}});
    }
}

} // namespace

// The grid is read outside the wrapper, so an unreadable grid stays a file error on its own path.
// Only the export is wrapped, and it is named after the output file.
json Commande_Export_MusicXML(Arguments args, const Options&) {
    Exiger_Nombre(args, 2, 2, "export-musicxml");
    const grid::Grille grille = Lire_Grille(args[0]);
    return Sans_Exception(args[1], [&] {
        const std::string erreur = exchange::Exporter_MusicXML(grille, args[1]);
        if (!erreur.empty()) throw Reponse_Refus(json{{"message", erreur}});
        return json{{"file", args[1]}};
    });
}

json Commande_Import(Arguments args, const Options&) {
    Exiger_Nombre(args, 2, 2, "import");
    // The whole import is wrapped and named after the file being read.
    return Sans_Exception(args[0], [&] {
        auto import = exchange::Importer_Fichier(args[0]);
        // When no grid could be read, the reader's message becomes the refusal.
        if (!import.grille) throw Reponse_Refus(json{{"message", import.erreur}});
        const auto ecriture = io::Ecrire_Fichier_Grille(*import.grille, args[1]);
        // A failed write stays a file error, since the wrapper lets Erreur_Fichier through.
        if (!ecriture.ok) throw Erreur_Fichier(args[1] + ": " + ecriture.erreur);
        json approximations = json::array();
        // Each report lists where the change happened and what was read: approximations give what
        // was written instead, merged entries what was kept, and dropped entries only their place.
        for (const auto& a : import.approximations)
            approximations.push_back(json{
                {"line", a.Ligne}, {"position", a.Position}, {"read", a.Lu}, {"written", a.Ecrit}});
        json fusionnes = json::array();
        for (const auto& f : import.fusionnes)
            fusionnes.push_back(json{
                {"line", f.Ligne}, {"position", f.Position}, {"read", f.Lu}, {"kept", f.Garde}});
        json ecartes = json::array();
        for (const auto& e : import.ecartes)
            ecartes.push_back(json{{"where", e.Ou}, {"read", e.Lu}});
        json r{{"file", args[1]},
               {"lines", import.Lignes},
               {"approximations", approximations},
               {"merged", fusionnes},
               {"dropped", ecartes}};
        // "message" is added only when the import left a remark.
        if (!import.remarque.empty()) r["message"] = import.remarque;
        return r;
    });
}

} // namespace quarnel::cli
