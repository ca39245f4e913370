// The searches by notes (chords, keys) and the advanced scale search over a grid file.
#include <charconv>

#include "analysis/analyse.h"
#include "cli/commands.h"
#include "io/grid_file.h"
#include "search/accords_notes.h"
#include "search/gammes_avancees.h"
#include "search/tonalites_notes.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::cli {

namespace {

using json = nlohmann::ordered_json;

// "1100": one digit 0 or 1 per family, in the order Maj, MinH, MinM, MajH.
search::Familles_Recherche Lire_Familles(Arguments_Commande& a, std::string_view defaut) {
    // The default text is used only when --families is absent; search-chord passes "1100" and
    // search-key passes "1111".
    const std::string texte = a.Option("--families").value_or(std::string(defaut));
    search::Familles_Recherche f{};
    // Exactly four characters, each 0 or 1, are accepted: "110", "1102" and "" are all refused
    // before any flag is set.
    const bool valide = texte.size() == 4 && texte.find_first_not_of("01") == std::string::npos;
    if (!valide)
        throw Erreur_Argument(std::string(a.Commande()) +
                              ": --families: expected four digits 0 or 1 (Maj MinH MinM MajH), "
                              "got \"" +
                              texte + "\"");
    // Character i sets family i, so "1010" turns on the first and third families and leaves the
    // other two off.
    for (std::size_t i = 0; i < 4; ++i)
        f[i] = texte[i] == '1';
    return f;
}

// The notes as a set of pitch classes, in either spelling and either case; a note given twice
// (c# and db are the same note) or an unknown name is refused.
search::Notes_Recherche_Choisies Lire_Notes(const std::vector<std::string>& noms,
                                            std::string_view commande) {
    // One flag per pitch class, indexed by what Index_Tonique returns; every flag starts false.
    search::Notes_Recherche_Choisies notes{};
    for (const std::string& nom : noms) {
        // A negative index is the only sign of an unreadable name here.
        const int pc = theory::Index_Tonique(nom);
        if (pc < 0)
            throw Erreur_Argument(std::string(commande) + ": unknown note \"" + nom +
                                  "\" (expected c, c#, db, d, ... b)");
        // The flag is taken by reference so the duplicate test and the setting work on the same
        // slot.
        bool& note = notes[static_cast<std::size_t>(pc)];
        if (note)
            throw Erreur_Argument(std::string(commande) + ": the note \"" + nom +
                                  "\" is given twice");
        note = true;
    }
    return notes;
}

// A key in the answers' spelling ("g maj" -> "G Maj"); refused when unreadable.
std::string Lire_Tonalite(std::string_view texte, std::string_view clef) {
    // Both halves are read from the trimmed text: the tonic from Tonal, the family from Modal
    // normalised, where "Faux" stands for an unreadable family.
    const std::string t = theory::Trim_Copy(texte);
    const int tonique = theory::Index_Tonique(theory::Tonal(t));
    const std::string famille = theory::Normaliser_Famille(theory::Modal(t));
    // The space test refuses a text with no blank between tonic and family, whatever Tonal and
    // Modal make of it.
    if (tonique < 0 || famille == "Faux" || t.find(' ') == std::string::npos)
        throw Erreur_Argument("search-chord: --key: expected a key such as \"G Maj\", got \"" + t +
                              "\"");
    // The tonic is respelled from the upper-case name table of the requested clef, then joined to
    // the family by one blank.
    return std::string(theory::Table_Majuscules(clef)[static_cast<std::size_t>(tonique)]) + " " +
           famille;
}

// LINE: a grid line number from 1 to the grid's number of lines.
int Lire_Ligne(std::string_view texte, int nombre_lignes) {
    int n = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    // Refused are an empty text, a text that is not a number, trailing characters such as "3a",
    // and any value outside 1..nombre_lignes; with a 12-line grid, "0" and "13" both fail.
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size() || n < 1 ||
        n > nombre_lignes)
        throw Erreur_Argument("search-scales: LINE: expected a line number from 1 to " +
                              std::to_string(nombre_lignes) + ", got \"" + std::string(texte) +
                              "\"");
    return n;
}

} // namespace

json Commande_Search_Chord(Arguments args, const Options& options) {
    Arguments_Commande a(args, "search-chord");
    search::Parametres_Recherche_Accord p;
    p.Clef_Recherche = options.clef;
    // Without --families only the first two families are searched.
    p.Familles = Lire_Familles(a, "1100");
    // --key is optional; when it is absent Tonalite_Courante keeps its default.
    if (const auto cle = a.Option("--key")) p.Tonalite_Courante = Lire_Tonalite(*cle, options.clef);
    // Three or four note names are taken.
    const auto noms = a.Positionnels(3, 4);
    const search::Resultat_Accords r =
        search::Rechercher_Accords(Lire_Notes(noms, "search-chord"), p);

    json lignes = json::array();
    // Only the first Nombre_Lignes() entries of Lignes are written out.
    for (int i = 0; i < r.Nombre_Lignes(); ++i) {
        const auto& l = r.Lignes[static_cast<std::size_t>(i)];
        lignes.push_back(json{{"chord", l.Accord}, {"key", l.Tonalite}});
    }
    return json{{"header", r.Entete}, {"yellow", r.Jaune}, {"lines", lignes}, {"chosen", r.Label4}};
}

json Commande_Search_Key(Arguments args, const Options& options) {
    Arguments_Commande a(args, "search-key");
    const search::Familles_Recherche familles = Lire_Familles(a, "1111");
    // Zero notes are allowed here, up to Notes_Max_Tonalites.
    const auto noms = a.Positionnels(0, search::Notes_Max_Tonalites);
    const search::Resultat_Tonalites r =
        search::Rechercher_Tonalites(Lire_Notes(noms, "search-key"), options.clef,
                                     search::Table_Gammes_Tonalites(options.clef), familles);

    json lignes = json::array();
    for (const auto& l : r.Lignes) {
        json notes = json::array();
        for (const auto& n : l.Notes)
            notes.push_back(n);
        lignes.push_back(json{{"key", l.Tonalite}, {"notes", notes}});
    }
    return json{{"lines", lignes}, {"chosen", r.Label4}};
}

json Commande_Search_Scales(Arguments args, const Options&) {
    Arguments_Commande a(args, "search-scales");
    // --size runs from 1 to 7 and defaults to 1.
    const int taille = a.Option_Entier("--size", 1, 1, 7);
    const std::string option = a.Option("--option").value_or("usual");
    if (option != "usual" && option != "plain")
        throw Erreur_Argument("search-scales: --option: expected usual or plain, got \"" + option +
                              "\"");
    const auto positionnels = a.Positionnels(2, 2);

    grid::Grille grille = Lire_Grille(positionnels[0]);
    // The line number is checked against the grid just read, so the grid has to be loaded first.
    const int ligne = Lire_Ligne(positionnels[1], grille.Nombre_Lignes);

    analysis::Analyser_Tout(grille);
    grille.Choisir_Ligne_Courante(ligne - 1);
    // The selection size is stored as one less than --size: 1 gives 0, 7 gives 6.
    grille.Taille_Selection = taille - 1;
    const search::Preparation_Recherche_Gammes p = search::Preparer_Recherche_Gammes(grille);
    // A refusal from the preparation ends the command with a reply carrying its text under
    // "refusal", not an argument error.
    if (p.Refus) throw Reponse_Refus(json{{"refusal", *p.Refus}});

    // After the check above, anything other than "plain" is "usual".
    const search::Resultat_Gammes r = search::Rechercher_Gammes(
        p.Contexte, option == "plain" ? search::Option_Gammes::Sans_Alterations
                                      : search::Option_Gammes::Usuelles);
    json lignes = json::array();
    for (const auto& l : r.Lignes) {
        // Header lines carry only their text, with no notes or marks.
        if (l.Entete) {
            lignes.push_back(json{{"header", l.Texte}});
            continue;
        }
        json notes = json::array();
        json marquees = json::array();
        // Notes and Classes run in parallel: entry k of "marked" tells whether note k is of the
        // marked class.
        for (std::size_t k = 0; k < l.Notes.size(); ++k) {
            notes.push_back(l.Notes[k]);
            marquees.push_back(l.Classes[k] == search::Classe_Note::Marquee);
        }
        lignes.push_back(json{{"scale", l.Texte}, {"notes", notes}, {"marked", marquees}});
    }
    json reponse{{"lines", lignes}};
    // The key "warning" is added only when the search produced one.
    if (r.Avertissement) reponse["warning"] = *r.Avertissement;
    return reponse;
}

} // namespace quarnel::cli
