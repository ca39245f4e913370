// Commands of the entry dialogs and the substitution tools: the chords F3 proposes, the
// substitutes of a chord and the neighbour-chord table.
#include "cli/commands.h"

#include "analysis/analyse.h"
#include "analysis/substitutions.h"
#include "editors/entrees.h"
#include "search/voisins.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <array>
#include <string>
#include <vector>

namespace quarnel::cli {

using json = nlohmann::ordered_json;
namespace th = quarnel::theory;

namespace {

// A key text read for a command: tonic and family, or a bad argument.
struct Cle_Lue {
    // Trimmed tonic part of the key text.
    std::string tonique;
    // Trimmed family part of the key text.
    std::string famille;
};
// Splits the trimmed key text with Tonal and Modal, then trims each part. The family is checked
// before the tonic, so a text where both are wrong reports the family.
Cle_Lue Lire_Cle(std::string_view commande, std::string_view texte) {
    const std::string cle = th::Trim_Copy(texte);
    Cle_Lue c{th::Trim_Copy(th::Tonal(cle)), th::Trim_Copy(th::Modal(cle))};
    if (th::Index_Famille(c.famille) < 0)
        throw Erreur_Argument(std::string(commande) + ": unknown family in \"" + cle +
                              "\" (Maj, MinH, MinM or MajH)");
    if (th::Index_Tonique(c.tonique) < 0)
        throw Erreur_Argument(std::string(commande) + ": unknown tonic in \"" + cle + "\"");
    return c;
}

// Copies the texts into a JSON array in the same order. An empty vector gives [].
json Liste(const std::vector<std::string>& textes) {
    json l = json::array();
    for (const auto& t : textes)
        l.push_back(t);
    return l;
}

} // namespace

// Has two forms. With --scale, no positional argument is allowed and the chords of that scale are
// answered. Without it, one key argument is required and the chord lists of each degree are
// answered.
json Commande_Propose_Chords(Arguments args, const Options& options) {
    Arguments_Commande a(args, "propose-chords");
    const std::optional<std::string> gamme = a.Option("--scale");
    if (gamme) {
        // Called only for its check: it refuses any positional argument and any option no call
        // took.
        a.Positionnels(0, 0);
        // Only the tonic of the scale text is checked here. The untrimmed text goes on to
        // Liste_Accords_Gamme as given.
        if (th::Index_Tonique(th::Tonal(th::Trim_Copy(*gamme))) < 0)
            throw Erreur_Argument("propose-chords: unknown tonic in \"" + *gamme + "\"");
        return json{{"chords", Liste(editors::Liste_Accords_Gamme(*gamme, options.clef))}};
    }
    const std::vector<std::string> p = a.Positionnels(1, 1);
    const Cle_Lue c = Lire_Cle("propose-chords", p[0]);
    // The key is rebuilt from its trimmed parts, joined by one space.
    const auto listes = editors::Listes_Degres(c.tonique + " " + c.famille, options.clef);
    json degres = json::array();
    json inactives = json::array();
    // "degrees" and "disabled" are parallel arrays: entry k of "disabled" is true when the list of
    // degree k is not active.
    for (const editors::Liste_Degre& l : listes) {
        degres.push_back(Liste(l.Accords));
        inactives.push_back(!l.Active);
    }
    return json{{"degrees", degres}, {"disabled", inactives}};
}

// Exiger_Nombre refuses every option, so exactly a key and a chord are taken, both trimmed.
json Commande_Substitutes(Arguments args, const Options& options) {
    Exiger_Nombre(args, 2, 2, "substitutes");
    const std::string tonalite = th::Trim_Copy(args[0]);
    const std::string accord = th::Trim_Copy(args[1]);
    // The chord's degree in the key is found first and handed to the proposer.
    const analysis::Propositions_Substitution p =
        analysis::Proposer_Substituts(tonalite, accord, analysis::Det_Degre(tonalite, accord));
    // A message from the proposer ends the command as a refusal. Otherwise each substitute degree
    // is paired with its chord in the key, spelled with --clef.
    if (p.message) throw Reponse_Refus(json{{"message", p.message->texte}});
    json propositions = json::array();
    for (const std::string& s : p.Substituts)
        propositions.push_back(
            json{{"degree", s}, {"chord", analysis::Accord_Substitut(tonalite, s, options.clef)}});
    return json{{"degree", p.Degre}, {"proposals", propositions}};
}

json Commande_Neighbours(Arguments args, const Options& options) {
    // "--sizes A B C" takes three values, which the shared reader cannot: take them out first.
    std::vector<std::string> restants;
    std::optional<std::array<int, 3>> tailles;
    // Each size must be a single digit from 0 to 3, so "4", "10" and "" are all refused.
    const auto taille = [](const std::string& t) {
        if (t.size() != 1 || t[0] < '0' || t[0] > '3')
            throw Erreur_Argument("neighbours: --sizes: expected three sizes from 0 to 3, got \"" +
                                  t + "\"");
        return t[0] - '0';
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& mot = args[i];
        std::vector<std::string> valeurs;
        // Accepts "--sizes A B C", "--sizes A,B,C", "--sizes=A,B,C", and also "--sizes=A B C",
        // because a value without a comma takes the next two arguments.
        if (mot == "--sizes" || mot.rfind("--sizes=", 0) == 0) {
            std::string premier = mot == "--sizes" ? "" : mot.substr(8);
            if (mot == "--sizes") {
                if (i + 1 >= args.size())
                    throw Erreur_Argument("neighbours: --sizes needs three values");
                premier = args[++i];
            }
            if (premier.find(',') != std::string::npos) {
                std::size_t debut = 0;
                // Splits at every comma, including the last piece. "1,2,3" gives "1", "2", "3".
                // "1,,3" gives an empty middle value, which taille refuses. "1,2" gives two
                // values, which are refused below.
                for (std::size_t v = premier.find(',');; v = premier.find(',', debut)) {
                    valeurs.push_back(premier.substr(debut, v - debut));
                    if (v == std::string::npos) break;
                    debut = v + 1;
                }
            } else {
                valeurs.push_back(premier);
                for (int k = 0; k < 2; ++k) {
                    if (i + 1 >= args.size())
                        throw Erreur_Argument("neighbours: --sizes needs three values");
                    valeurs.push_back(args[++i]);
                }
            }
            // The comma form can yield any count, so the count is checked here rather than only in
            // the loop.
            if (valeurs.size() != 3)
                throw Erreur_Argument("neighbours: --sizes needs three values");
            // If --sizes is given twice, the later one replaces the earlier, as the shared reader
            // does for other options.
            tailles =
                std::array<int, 3>{taille(valeurs[0]), taille(valeurs[1]), taille(valeurs[2])};
        } else {
            restants.push_back(mot);
        }
    }
    Arguments_Commande a(restants, "neighbours");
    // Starts from the substitution families and replaces them all when --families is given.
    search::Familles_Voisins familles = search::Familles_Substitution;
    if (const auto f = a.Option("--families")) {
        // Needs exactly four characters, each 0 or 1, in the order Maj, MinH, MinM, MajH. For
        // example, "1010" keeps only Maj and MinM.
        if (f->size() != 4 || f->find_first_not_of("01") != std::string::npos)
            throw Erreur_Argument("neighbours: --families: expected four flags 0 or 1 (Maj, MinH, "
                                  "MinM, MajH), got \"" +
                                  *f + "\"");
        for (std::size_t k = 0; k < 4; ++k)
            familles[k] = (*f)[k] == '1';
    }
    const std::vector<std::string> p = a.Positionnels(2, 2);
    // A blank key is allowed through. A non-blank key is read only so that a bad one is refused;
    // the untrimmed text is what goes on.
    if (!th::Trim(p[0]).empty()) Lire_Cle("neighbours", p[0]);
    const auto ouverture = search::Preparer_Voisins(p[0], p[1], familles);
    if (!ouverture)
        throw Reponse_Refus(json{{"message", "blank chord: the neighbour window does not open"}});

    // When --sizes was not given, tailles is empty and Recherche_Voisins receives it that way.
    const search::Recherche_Voisins r(*ouverture, familles, options.clef, tailles);
    json rangees = json::array();
    for (const search::Rangee_Voisins& rangee : r.Table()) {
        json accords = json::array();
        for (const std::string& acc : rangee.Accords)
            accords.push_back(acc);
        rangees.push_back(json{{"key", rangee.Tonalite}, {"chords", accords}});
    }
    // The current chord and its neighbour are given as [column, line] pairs in the table.
    return json{{"rows", rangees},
                {"current", {r.Position_Accord().Colonne, r.Position_Accord().Ligne}},
                {"neighbour", {r.Position_Voisin().Colonne, r.Position_Voisin().Ligne}}};
}

} // namespace quarnel::cli
