// Commands of the sequence editors: the tonal editor's listing of a progression, and the grid
// after its "Ecrire" or after the modal editor's.
#include <charconv>
#include <optional>

#include "analysis/analyse.h"
#include "cli/commands.h"
#include "editors/sequences_modales.h"
#include "editors/sequences_tonales.h"
#include "io/grid_file.h"
#include "session/session.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::cli {

namespace {

using json = nlohmann::ordered_json;

// True only if the whole text is a whole number. "12" passes. "", "12a", " 3" and "+3" fail
// (from_chars takes no sign '+' or spaces), and so does a value out of int range.
bool Entier(std::string_view texte, int& n) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    return !texte.empty() && erreur == std::errc{} && fin == texte.data() + texte.size();
}

// The key handed to the tonal editor: tonic and the first three letters of the family.
editors::Contexte_Sequence Lire_Tonalite(std::string_view texte, std::string_view commande) {
    // Normaliser_Famille answers "Faux" for an unknown family, which is refused together with an
    // unknown tonic.
    const std::string cle = theory::Trim_Copy(texte);
    const std::string tonique = theory::Trim_Copy(theory::Tonal(cle));
    const std::string famille = theory::Normaliser_Famille(theory::Modal(cle));
    if (theory::Index_Tonique(tonique) < 0 || famille == "Faux")
        throw Erreur_Argument(std::string(commande) +
                              ": expected \"TONIC FAMILY\" (Maj, MinH, MinM, MajH), got \"" + cle +
                              "\"");
    editors::Contexte_Sequence c;
    c.Tonique_Majeure = theory::Note_Majusc(tonique);
    // Keeps the first three letters of the family: "MinH" and "MinM" both become "Min", "MajH"
    // becomes "Maj".
    c.Famille_Courante = famille.substr(0, 3);
    return c;
}

// The chosen progression in its key: the catalogue line and the bars (--bars FIRST-LAST).
editors::Sequences_Tonales Choisir_Progression(const Arguments_Commande& a,
                                               const std::optional<std::string>& barres,
                                               std::string_view nom,
                                               const editors::Contexte_Sequence& contexte) {
    editors::Onglet onglet{};
    // Chercher_Progression also fills in the tab the progression belongs to.
    const editors::Ligne_Catalogue* ligne = editors::Chercher_Progression(nom, &onglet);
    if (ligne == nullptr)
        throw Erreur_Argument(std::string(a.Commande()) + ": unknown progression \"" +
                              std::string(nom) + "\"");
    // Without --bars both bounds stay 0, and that pair goes to Choisir as is.
    int debut = 0;
    int fin = 0;
    if (barres) {
        const std::string_view t = *barres;
        const auto tiret = t.find('-');
        // "3-8" gives bars 3 to 8. Texts such as "8-3", "0-4", "3", "3-" or a last bar above
        // editors::Mesures_Catalogue are refused.
        if (tiret == std::string_view::npos || !Entier(t.substr(0, tiret), debut) ||
            !Entier(t.substr(tiret + 1), fin) || debut < 1 || fin < debut ||
            fin > editors::Mesures_Catalogue)
            throw Erreur_Argument(std::string(a.Commande()) +
                                  ": --bars: expected FIRST-LAST within 1-12, got \"" + *barres +
                                  "\"");
    }
    editors::Sequences_Tonales s(contexte);
    const auto catalogue = editors::Catalogue_Progressions(onglet);
    // The row number is the pointer's distance from the start of that tab's catalogue, so the
    // pointer found above must point into the same array Catalogue_Progressions returns.
    s.Choisir(onglet, static_cast<int>(ligne - catalogue.data()), debut, fin);
    return s;
}

// Turns a line number counted from 1 into a 0-based index. With 16 lines, "1" gives 0 and "17" is
// refused.
int Lire_Ligne(std::string_view texte, const grid::Grille& grille, std::string_view commande) {
    int n = 0;
    if (!Entier(texte, n) || n < 1 || n > grille.Nombre_Lignes)
        throw Erreur_Argument(std::string(commande) + ": LINE must be a grid line from 1 to " +
                              std::to_string(grille.Nombre_Lignes) + ", got \"" +
                              std::string(texte) + "\"");
    return n - 1;
}

// Writes the grid first, and only after that succeeds lists the written lines. Each is answered
// with its 1-based number and the chord and scale it now holds.
json Reponse_Ecriture(grid::Grille& grille, const std::string& chemin,
                      const editors::Resultat_Ecriture& r) {
    const auto ecriture = io::Ecrire_Fichier_Grille(grille, chemin);
    if (!ecriture.ok) throw Erreur_Fichier(chemin + ": " + ecriture.erreur);
    json lignes = json::array();
    // r.Lignes holds 0-based indices, hence i + 1 in the answer.
    for (const int i : r.Lignes) {
        const auto& l = grille.Lignes[static_cast<std::size_t>(i)];
        lignes.push_back(json{{"line", i + 1}, {"chord", l.Accord}, {"scale", l.Gamme}});
    }
    return json{{"file", chemin}, {"written", lignes}};
}

} // namespace

// Reads no grid: it answers the chords of the chosen progression in the given key, optionally cut
// to --bars.
json Commande_Progression(Arguments args, const Options&) {
    Arguments_Commande a(args, "progression");
    const auto barres = a.Option("--bars");
    const auto positionnels = a.Positionnels(2, 2);
    const editors::Sequences_Tonales s = Choisir_Progression(
        a, barres, positionnels[0], Lire_Tonalite(positionnels[1], "progression"));
    json accords = json::array();
    for (const std::string& c : s.Accords())
        accords.push_back(c);
    return json{{"key", s.Tonique_Majeure()}, {"chords", accords}};
}

// Takes five positional arguments: grid file, progression name, key, line and output file.
json Commande_Write_Progression(Arguments args, const Options&) {
    Arguments_Commande a(args, "write-progression");
    const auto barres = a.Option("--bars");
    const auto depart = a.Option("--start");
    const auto p = a.Positionnels(5, 5);
    // The grid changes by the session's one road, as in the windows.
    session::Session session;
    // The grid is loaded before the line is read, so LINE is checked against this grid's line
    // count.
    session.Remplacer(Lire_Grille(p[0]));
    editors::Contexte_Sequence contexte = Lire_Tonalite(p[2], "write-progression");
    // The editor opens on the grid line, which is also its start number unless one is given.
    contexte.Ligne_Debut = Lire_Ligne(p[3], session.Document(), "write-progression");
    // The progression is chosen only after Ligne_Debut is set, because the editor takes its start
    // line from the context.
    editors::Sequences_Tonales choix = Choisir_Progression(a, barres, p[1], contexte);
    // --start is checked only when given.
    if (depart && !choix.Fixer_Numero_Depart(*depart))
        throw Erreur_Argument("write-progression: --start: expected a whole number from 1 to 128, "
                              "got \"" +
                              *depart + "\"");
    editors::Resultat_Ecriture r;
    // Writing goes through Appliquer, which hands over the grid and its entry sequence. The result
    // is captured by reference for the answer.
    session.Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        r = editors::Ecrire_Sequence_Tonale(g, choix.Ecrire(), suite);
        return session::Retour_Commande{};
    });
    // The output path can differ from the grid file read.
    return Reponse_Ecriture(session.Document(), p[4], r);
}

json Commande_Write_Modal(Arguments args, const Options&) {
    Arguments_Commande a(args, "write-modal");
    // Takes the grid, the line and the output file, then one or more "CHORD|SCALE" rows, up to
    // editors::Rangees_Sequence_Modale.
    const auto p = a.Positionnels(4, 3 + editors::Rangees_Sequence_Modale);
    editors::Sequence_Modale sequence;
    // Row i goes to slot i - 3, cut at its first '|' with both sides trimmed. Slots with no row
    // given keep their default value.
    for (std::size_t i = 3; i < p.size(); ++i) {
        const auto barre = p[i].find('|');
        if (barre == std::string::npos)
            throw Erreur_Argument("write-modal: expected \"CHORD|SCALE\", got \"" + p[i] + "\"");
        sequence[i - 3] = {theory::Trim_Copy(std::string_view(p[i]).substr(0, barre)),
                           theory::Trim_Copy(std::string_view(p[i]).substr(barre + 1))};
    }
    session::Session session;
    session.Remplacer(Lire_Grille(p[0]));
    const int ligne = Lire_Ligne(p[1], session.Document(), "write-modal");
    editors::Resultat_Ecriture r;
    session.Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        // The line is made current inside the same Appliquer call, before the modal sequence is
        // written, because Ecrire_Sequence_Modale takes no line argument.
        g.Choisir_Ligne_Courante(ligne);
        r = editors::Ecrire_Sequence_Modale(g, sequence, suite);
        return session::Retour_Commande{};
    });
    return Reponse_Ecriture(session.Document(), p[2], r);
}

} // namespace quarnel::cli
