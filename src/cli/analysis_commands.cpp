// What the grid window shows only on a click, answered from the same analysis functions: the
// scales playable over a chord and the origins of a line's borrowed notes.
#include <algorithm>
#include <charconv>

#include "analysis/analyse.h"
#include "analysis/emprunts.h"
#include "analysis/gammes.h"
#include "cli/commands.h"
#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::cli {

namespace {

using json = nlohmann::ordered_json;

// A 1-based line number as typed; the grid's own range is checked once the grid is read.
int Lire_Numero_Ligne(std::string_view texte, std::string_view commande) {
    int n = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size() || n < 1)
        throw Erreur_Argument(std::string(commande) +
                              ": LINE must be a whole number from 1, got \"" + std::string(texte) +
                              "\"");
    return n;
}

} // namespace

json Commande_Scales_For(Arguments args, const Options& options) {
    const auto positionnels = Arguments_Commande(args, "scales-for").Positionnels(1, 1);
    const std::string accord = theory::Trim_Copy(positionnels[0]);
    // The grid only ever holds chords its entry accepts: anything else has no list to give.
    const std::string racine = theory::Tonique_Trim(accord);
    const std::string suffixe = theory::Chiffrage_Trim(accord);
    const bool suffixe_connu =
        theory::CTRL_ChiffrageAccord(suffixe) ||
        std::find(theory::Chiffrages_Entree.begin(), theory::Chiffrages_Entree.end(), suffixe) !=
            theory::Chiffrages_Entree.end();
    if (accord.empty() || theory::Index_Tonique(racine) < 0 || !suffixe_connu)
        throw Erreur_Argument("scales-for: cannot read the chord \"" + accord +
                              "\" (expected a root C, C#, Db, ... B, one blank and a suffix such "
                              "as 7, m7, 7M)");

    analysis::Gammes_Accord etat;
    analysis::Maj_ListeGammes(accord, options.clef, etat);
    json lignes = json::array();
    for (const std::string& entree : etat.Liste_Gammes_Accord) {
        const std::string_view e = analysis::Rogner(entree);
        // Section headers are rows of dashes around their title.
        if (!e.empty() && e.front() == '-')
            lignes.push_back(json{{"header", std::string(e)}});
        else
            lignes.push_back(json{{"scale", std::string(e)}});
    }
    json r{{"chord", accord}, {"absent", etat.Liste_Gammes_Absente}};
    if (!etat.Liste_Gammes_Absente) r["lines"] = std::move(lignes);
    return r;
}

json Commande_Origins(Arguments args, const Options&) {
    const auto positionnels = Arguments_Commande(args, "origins").Positionnels(2, 2);
    const int numero = Lire_Numero_Ligne(positionnels[1], "origins");
    grid::Grille grille = Lire_Grille(positionnels[0]);
    if (numero > grille.Nombre_Lignes)
        throw Erreur_Argument("origins: LINE must be from 1 to " +
                              std::to_string(grille.Nombre_Lignes) + " in this grid, got " +
                              std::to_string(numero));
    analysis::Analyser_Tout(grille);

    const auto ligne = static_cast<std::size_t>(numero - 1);
    const grid::Ligne_Grille& l = grille.Lignes[ligne];
    const grid::Resultat_Ligne& r = grille.Analyse.Lignes[ligne];
    json comptes = json::array();
    json empruntees = json::array();
    for (std::size_t c = 0; c < r.Textes_Emprunts.size(); ++c) {
        comptes.push_back(r.Occurrences_Emprunts[c]);
        const std::string_view note = r.Textes_Emprunts[c];
        const int classe = analysis::Classe_Note(note);
        if (classe < 0) continue;
        // The hand-over a Ctrl + click on that cell gives the origins window.
        const auto& origines = r.Origines_Emprunts[static_cast<std::size_t>(classe)];
        std::array<std::string, 5> textes;
        for (std::size_t s = 0; s < textes.size(); ++s)
            textes[s] = std::string(origines[s]);
        const analysis::Origine_Emprunt origine = analysis::Det_Origine_Emprunt(
            note, l.Accord, l.Tonalite, std::span<const std::string>(textes), grille.Clef);
        json cles = json::array();
        for (const auto& g : origine.Tonalites)
            cles.push_back(g.Tonalite);
        empruntees.push_back(json{{"note", std::string(note)},
                                  {"column", c},
                                  {"keys", std::move(cles)},
                                  {"count", r.Occurrences_Emprunts[c]}});
    }
    return json{
        {"line", numero}, {"counts", std::move(comptes)}, {"borrowed", std::move(empruntees)}};
}

} // namespace quarnel::cli
