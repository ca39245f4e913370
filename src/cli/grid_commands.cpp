// Commands that read and write grid files.
#include <charconv>

#include <cstdio>

#include "analysis/analyse.h"
#include "analysis/armure.h"
#include "analysis/communes.h"
#include "analysis/degres.h"
#include "analysis/transposition.h"
#include "cli/commands.h"
#include "io/csv_export.h"
#include "io/grid_file.h"
#include "session/session.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::cli {

namespace {

using json = nlohmann::ordered_json;

// Writes the grid, or throws a file error naming the path.
void Ecrire_Grille(grid::Grille& grille, const std::string& chemin) {
    const auto ecriture = io::Ecrire_Fichier_Grille(grille, chemin);
    if (!ecriture.ok) throw Erreur_Fichier(chemin + ": " + ecriture.erreur);
}

// Accepts an optional leading '+'. "+5" gives 5, "-11" gives -11, while "12", "" and " 3" are
// refused.
int Lire_Decalage(std::string_view texte) {
    std::string_view t = texte;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int n = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || erreur != std::errc{} || fin != t.data() + t.size() || n < -11 || n > 11)
        throw Erreur_Argument("transpose: SHIFT must be a whole number from -11 to 11, got \"" +
                              std::string(texte) + "\"");
    return n;
}

// Formats the low 24 bits as "#RRGGBB" in upper case: 0x669987 gives "#669987". The buffer holds
// '#', six digits and the terminating zero, and any higher bits are masked off.
std::string Couleur(int rgb) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "#%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return texte;
}

// Turns any container of string-convertible items into a JSON array of strings, in order.
template <typename Conteneur> json Textes(const Conteneur& c) {
    json a = json::array();
    for (const auto& t : c)
        a.push_back(std::string(t));
    return a;
}

} // namespace

// Moves the grid out of the reader's result. On failure, the reader's message is prefixed with the
// path.
grid::Grille Lire_Grille(const std::string& chemin) {
    auto lecture = io::Lire_Fichier_Grille(chemin);
    if (!lecture.grille) throw Erreur_Fichier(chemin + ": " + lecture.erreur);
    return std::move(*lecture.grille);
}

json Commande_Analyse(Arguments args, const Options&) {
    Arguments_Commande a(args, "analyse");
    // --size and --cycle index the four-entry tables below, so they are bounded to 0..3.
    const int taille = a.Option_Entier("--size", 0, 0, 3);
    const int cycle = a.Option_Entier("--cycle", 0, 0, 3);
    // The strip's selection: the block of this many lines ending at each line.
    const int bloc = a.Option_Entier("--block", 1, 1, analysis::Taille_Selection_Max + 1);
    const auto fichier = a.Positionnels(1, 1);
    grid::Grille grille = Lire_Grille(fichier[0]);
    // Both choices are set before Analyser_Tout, so the degree chords are computed with them.
    grille.Analyse.Taille_Accords =
        std::string(analysis::Tailles_Accords_Degres[static_cast<std::size_t>(taille)]);
    grille.Analyse.Cycle_Accords =
        std::string(analysis::Cycles_Degres[static_cast<std::size_t>(cycle)]);
    analysis::Analyser_Tout(grille);

    json lignes = json::array();
    for (int j = 0; j < grille.Nombre_Lignes; ++j) {
        const auto& l = grille.Lignes[static_cast<std::size_t>(j)];
        const auto& r = grille.Analyse.Lignes[static_cast<std::size_t>(j)];
        json notes_gamme = json::array();
        json marquees = json::array();
        // Cells 1 to 8 of the scale row are answered, and cell 0 is skipped. A cell counts as
        // marked only for the exact pair of text 0xFFFF00 on background 0x669987.
        for (std::size_t k = 1; k <= 8; ++k) {
            const auto& c = r.Cellules_Gamme[k];
            notes_gamme.push_back(std::string(c.Texte));
            marquees.push_back(c.Couleur_Texte == 0xFFFF00 && c.Couleur_Fond == 0x669987);
        }
        json accords_degres = json::array();
        for (const auto& c : r.Accords_Degres.Cellules)
            accords_degres.push_back(c.Texte);
        // The strip above the grid with this line current: after a click on its chord cell...
        const auto communes = analysis::Det_Communes_Ligne(grille, j, bloc - 1);
        json marquees_communes = json::array();
        for (const bool m : communes.Marquees)
            marquees_communes.push_back(m);
        json propositions = json::array();
        for (const auto& p : communes.Propositions)
            propositions.push_back(json{{"key", p.Tonalite}, {"count", p.Compte}});
        // ...and after a click on its scale cell, on a strip that held nothing before.
        analysis::Affichage_Communes bandeau;
        // A new, cleared strip is used for each line, so proposals from an earlier line never
        // carry over.
        analysis::RAZ_Communes(bandeau);
        analysis::Calcul_Gam_Com(grille, analysis::Det_Bloc(j, bloc - 1), bandeau);
        json gammes_communes = json::array();
        for (const auto& c : bandeau.Propositions)
            if (!c.Texte.empty()) gammes_communes.push_back(c.Texte);
        lignes.push_back(json{
            {"line", j + 1},
            {"position", std::string(theory::Trim(grille.Position(j)))},
            {"key", l.Tonalite},
            {"chord", l.Accord},
            {"scale", l.Gamme},
            {"degree", std::string(r.Degre)},
            {"chord_notes", Textes(r.Notes_Accord)},
            {"enrichments", Textes(r.Enrichissements)},
            {"borrowed", Textes(r.Textes_Emprunts)},
            {"outside", Textes(r.Notes_Exterieures)},
            {"intervals", Textes(r.Intervalles_Ligne)},
            {"scale_notes", notes_gamme},
            {"scale_marked", marquees},
            {"degree_chords", accords_degres},
            {"key_colour", Couleur(r.Couleur_Tonalite)},
            {"degree_colour", Couleur(r.Couleur_Degre)},
            {"common_notes", Textes(communes.Notes)},
            {"common_marked", marquees_communes},
            {"proposals", propositions},
            {"common_scales", gammes_communes},
        });
    }
    const json signature{{"tonalite", grille.Analyse.Armure_Tonalite},
                         {"relative", grille.Analyse.Armure_Relative},
                         {"armure", grille.Analyse.Armure_Texte}};
    // The answer's key order (metre, signature, lines) is kept, because the JSON type is ordered.
    return json{{"metre", grille.Metrique_Courante}, {"signature", signature}, {"lines", lignes}};
}

json Commande_Export_Csv(Arguments args, const Options&) {
    Exiger_Nombre(args, 2, 2, "export-csv");
    // Exiger_Nombre allows exactly the grid file and the CSV path, and refuses any option.
    const grid::Grille grille = Lire_Grille(args[0]);
    const std::string erreur = io::Exporter_CSV(grille, args[1]);
    if (!erreur.empty()) throw Erreur_Fichier(args[1] + ": " + erreur);
    return json{{"csv", args[1]}, {"rows", grille.Nombre_Lignes}};
}

json Commande_Convert(Arguments args, const Options&) {
    Exiger_Nombre(args, 2, 2, "convert");
    // Reads the grid and writes it to the second path. The answer repeats the line count.
    grid::Grille grille = Lire_Grille(args[0]);
    Ecrire_Grille(grille, args[1]);
    return json{{"file", args[1]}, {"lines", grille.Nombre_Lignes}};
}

json Commande_Transpose(Arguments args, const Options&) {
    Exiger_Nombre(args, 3, 3, "transpose");
    // The shift is checked before the grid is read, so a bad shift is reported even when the file
    // is missing.
    const int decalage = Lire_Decalage(args[1]);
    // The grid changes by the session's one road, as in the windows.
    session::Session session;
    session.Remplacer(Lire_Grille(args[0]));
    session.Appliquer([&](grid::Grille& g, grid::Suite_Entree&) {
        // Transposes every line of the grid, from 0 to Nombre_Lignes - 1, by the same shift.
        analysis::Transposer_Lignes(g, 0, g.Nombre_Lignes - 1, decalage);
        return session::Retour_Commande{};
    });
    grid::Grille& grille = session.Document();
    Ecrire_Grille(grille, args[2]);
    return json{{"file", args[2]}, {"shift", decalage}, {"lines", grille.Nombre_Lignes}};
}

// Only keys in Maj or MinH are accepted. An unknown tonic shows up as an empty first entry in the
// returned keys, and is refused as a bad argument.
json Commande_Adjacent(Arguments args, const Options& options) {
    Exiger_Nombre(args, 1, 1, "adjacent");
    const std::string cle = theory::Trim_Copy(args[0]);
    const std::string tonique = theory::Tonal(cle);
    const std::string famille = theory::Trim_Copy(theory::Modal(cle));
    if (famille != "Maj" && famille != "MinH")
        throw Erreur_Argument("adjacent: only keys in Maj or MinH have adjacent keys, got \"" +
                              cle + "\"");
    const auto cles = analysis::Tonalites_Adjacentes(tonique, famille, options.clef);
    if (cles[0].empty()) throw Erreur_Argument("adjacent: unknown tonic \"" + tonique + "\"");
    json liste = json::array();
    for (const auto& c : cles)
        liste.push_back(c);
    return json{{"keys", liste}};
}

} // namespace quarnel::cli
