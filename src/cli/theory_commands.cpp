/*
 * Answers the theory commands chord, name-chord, key, scale and mode. Each one checks its argument
 * count, reads and validates its texts, throwing Erreur_Argument with a message that names the
 * command, and then turns theory lookups into an ordered JSON object. The clef in the options
 * chooses the spelling of the notes; name-chord and mode respell their finished results whenever
 * the clef is not "#". Small local helpers quote texts for messages, respell a note as a sharp
 * name and read whole numbers.
 */
#include "cli/commands.h"

#include "theory/chords.h"
#include "theory/lecture.h"
#include "theory/mode_catalogue.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"

#include <array>
#include <charconv>
#include <string>

namespace quarnel::cli {

using json = nlohmann::ordered_json;
namespace th = quarnel::theory;

namespace {

std::string Entre_Guillemets(std::string_view texte) {
    return "\"" + std::string(texte) + "\"";
}

// A note name in either case and either spelling, as a lower-case sharp name; "" when unknown.
std::string Note_Diese(std::string_view note) {
    return th::Transposer_Note(note, 0, "#");
}

void Exiger_Tonique(std::string_view tonique, std::string_view commande, std::string_view texte) {
    // The message quotes both the bad tonic and the whole text it came from.
    if (th::Index_Tonique(tonique) < 0)
        throw Erreur_Argument(std::string(commande) + ": unknown tonic " +
                              Entre_Guillemets(tonique) + " in " + Entre_Guillemets(texte) +
                              " (expected C, C#, Db, D, ... B)");
}

} // namespace

json Commande_Chord(Arguments args, const Options& options) {
    Exiger_Nombre(args, 1, 1, "chord");
    // The symbol is trimmed before anything else, so an argument made only of blanks counts as
    // empty.
    const std::string accord = th::Trim_Copy(args[0]);
    if (accord.empty()) throw Erreur_Argument("chord: empty chord symbol");
    const std::string racine = th::Tonique_Trim(accord);
    const std::string chiffrage = th::Chiffrage_Trim(accord);
    // The root is tested through its sharp respelling: an empty respelling means the root is
    // unknown.
    if (Note_Diese(racine).empty())
        throw Erreur_Argument("chord: unknown root " + Entre_Guillemets(racine) + " in " +
                              Entre_Guillemets(accord) +
                              " (expected C, C#, Db, D, ... B, then one blank and the suffix)");
    json notes = json::array();
    // Four notes are always asked for, ranks 0 to 3, whatever the size of the chord.
    for (int k = 0; k < 4; ++k)
        notes.push_back(th::Note_Accord(racine, chiffrage, options.clef, k));
    return json{{"chord", accord},
                {"root", racine},
                {"suffix", chiffrage},
                {"valid", th::CTRL_ChiffrageAccord(chiffrage)},
                {"size_class", th::Taille_Accord(accord)},
                {"notes", std::move(notes)}};
}

json Commande_Name_Chord(Arguments args, const Options& options) {
    Exiger_Nombre(args, 3, 4, "name-chord");
    // With three notes the fourth slot stays empty, and the count passed below tells the namer to
    // use only three.
    std::array<std::string, 4> notes;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Each note is respelled as a sharp name first, so the namer always receives sharps.
        notes[i] = Note_Diese(args[i]);
        if (notes[i].empty())
            throw Erreur_Argument("name-chord: unknown note " + Entre_Guillemets(args[i]));
    }
    std::string nom = th::Nommer_Accord_Empile(notes[0], notes[1], notes[2], notes[3],
                                               static_cast<int>(args.size()));
    // The name comes out in sharps; only another clef needs respelling.
    if (options.clef != "#") nom = th::Uniformiser_Alterations(nom, options.clef);
    return json{{"chord", nom}};
}

json Commande_Key(Arguments args, const Options& options) {
    Exiger_Nombre(args, 1, 1, "key");
    const std::string tonalite = th::Trim_Copy(args[0]);
    const auto [tonique, famille] = th::Couper_Texte(tonalite);
    Exiger_Tonique(tonique, "key", tonalite);
    // A negative index means an unknown family; f then selects the column of the degree and
    // mode-name tables.
    const int f = th::Index_Famille(famille);
    if (f < 0)
        throw Erreur_Argument("key: unknown family " + Entre_Guillemets(famille) + " in " +
                              Entre_Guillemets(tonalite) + " (expected Maj, MinH, MinM or MajH)");

    json notes = json::array();
    // The seven scale degrees, spelled in the requested clef; their order gives the roots of the
    // degree chords below.
    for (int d = 0; d < 7; ++d)
        notes.push_back(th::Note_Degre(tonique, famille, options.clef, d));

    json accords = json::object();
    // One row of chords for each sort of degree chord, keyed in the output by the sort's name.
    for (std::size_t sorte = 0; sorte < th::Noms_Sortes_Degres.size(); ++sorte) {
        const auto& table = th::Degres(f, static_cast<th::Sorte_Degres>(sorte));
        json ligne = json::array();
        for (std::size_t d = 0; d < table.size(); ++d) {
            const std::string racine = th::Note_Majusc(notes[d].get<std::string>());
            // The root is upper-cased and joined to the table's suffix; the trim drops the
            // trailing blank when the suffix is empty, so root "G" with suffix "" gives "G".
            ligne.push_back(th::Trim_Copy(racine + " " + std::string(table[d])));
        }
        accords[std::string(th::Noms_Sortes_Degres[sorte])] = std::move(ligne);
    }

    json modes = json::array();
    // One mode name per row of the table, taken from the column of this family.
    for (const auto& noms : th::Noms_Modes_Grecs)
        modes.push_back(noms[static_cast<std::size_t>(f)]);

    return json{{"key", tonalite},
                {"tonic", std::string(tonique)},
                {"family", std::string(famille)},
                {"long_name", th::Trad_Nom_Gam(famille)},
                {"notes", std::move(notes)},
                {"degree_chords", std::move(accords)},
                {"mode_names", std::move(modes)}};
}

json Commande_Scale(Arguments args, const Options& options) {
    Exiger_Nombre(args, 1, 1, "scale");
    const std::string gamme = th::Trim_Copy(args[0]);
    const auto [tonique, nom] = th::Couper_Texte(gamme);
    Exiger_Tonique(tonique, "scale", gamme);
    // A null lookup means neither a scale code nor a scale name matched.
    if (th::Chercher_Gamme(nom) == nullptr)
        throw Erreur_Argument("scale: unknown scale code or name " + Entre_Guillemets(nom) +
                              " in " + Entre_Guillemets(gamme) +
                              " (for example Maj, MinH, Pmin, Blues, Dorien)");
    json notes = json::array();
    // The notes are computed from the whole trimmed text, tonic included.
    for (auto& n : th::Notes_Gamme(gamme, options.clef))
        notes.push_back(std::move(n));
    return json{{"scale", gamme},
                {"display_name", th::Trad_GamNomMin_GamNomMax(gamme)},
                {"notes", std::move(notes)}};
}

namespace {

int Lire_Entier(std::string_view texte, std::string_view quoi) {
    int valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // The whole text has to be one integer: "", "3x" and " 3" are refused, while a negative value
    // passes and is left to the caller's range checks.
    if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size())
        throw Erreur_Argument("mode: " + std::string(quoi) + " must be a whole number, got " +
                              Entre_Guillemets(texte));
    return valeur;
}

} // namespace

json Commande_Mode(Arguments args, const Options& options) {
    Exiger_Nombre(args, 3, 3, "mode");
    // The arguments come in the order GROUP, INDEX, tonic.
    const int groupe = Lire_Entier(args[0], "GROUP");
    const int index = Lire_Entier(args[1], "INDEX");
    const std::string& tonique = args[2];
    // A null result means the pair (group, index) is not in the catalogue.
    const th::Mode_Construit* mode = th::Mode_Du_Catalogue(groupe, index);
    if (mode == nullptr) {
        // An empty group list means the group itself is out of range; otherwise the index is, and
        // its bound is the group size minus one, so a group of seven modes reports "0 to 6".
        const auto modes = th::Modes_Du_Groupe(groupe);
        throw Erreur_Argument(
            modes.empty()
                ? "mode: GROUP must be 1 to " + std::to_string(th::Nombre_Groupes_Modes) +
                      ", got " + std::to_string(groupe)
                : "mode: INDEX must be 0 to " + std::to_string(modes.size() - 1) + " in group " +
                      std::to_string(groupe) + ", got " + std::to_string(index));
    }
    // The tonic is checked only after the group and index have been found.
    if (th::Index_Tonique(tonique) < 0)
        throw Erreur_Argument("mode: unknown tonic " + Entre_Guillemets(tonique) +
                              " (expected c, c#, db, d, ... b)");

    // The catalogue works in sharps; the flat clef respells its answers.
    const bool bemols = options.clef != "#";
    // Here the argument order is tonic, index, group, not the group, index order of the catalogue
    // lookup.
    const th::Notes_Mode_Table notes_mode = th::Calcul_Notes_Mode(tonique, index, groupe);
    const th::Accords_Mode_Table accords_mode =
        th::Calcul_Accords_Mode(notes_mode, mode->Nombre_Notes);

    json notes = json::array();
    for (const auto& n : notes_mode)
        notes.push_back(bemols && !n.empty() ? th::Conversion_Alteration(n, options.clef) : n);
    json accords = json::array();
    // One row per note of the mode, each holding the chords of ranks 0 to 3.
    for (std::size_t d = 0; d < mode->Nombre_Notes; ++d) {
        json rangs = json::array();
        for (std::size_t r = 0; r < 4; ++r) {
            const std::string& a = accords_mode[d][r];
            rangs.push_back(bemols ? th::Uniformiser_Alterations(a, options.clef) : a);
        }
        accords.push_back(std::move(rangs));
    }
    return json{{"name", mode->Nom}, {"notes", std::move(notes)}, {"chords", std::move(accords)}};
}

} // namespace quarnel::cli
