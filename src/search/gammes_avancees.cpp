/*
 * Prepares, runs and writes back the advanced scale search. Preparer_Recherche_Gammes refreshes
 * the grid's common-note analysis, checks the current block line by line and copies what the
 * search needs into a Contexte_Recherche. Rechercher_Gammes turns that context and an option into
 * a note set through Det_Notes_Recherche, then lists every matching tonic for each scale kind.
 * Recherche_Gammes holds the window's state over that list and records the chosen scale only in
 * its own copy of the context. For that reason Ecrire_Reponse_Gammes must be given that copy, read
 * through Contexte(), and not the context that was prepared.
 */
#include "search/gammes_avancees.h"

#include "analysis/communes.h"
#include "analysis/gammes.h"
#include "base/index.h"
#include "theory/notes.h"
#include "theory/scales.h"

#include <algorithm>
#include <utility>

namespace quarnel::search {

namespace {

using theory::Trim;

using base::Index;

// True when t is non-empty and equals an entry of the list. The emptiness test keeps "" from
// matching the blank slots that the 12-entry arrays use for absent notes.
template <std::size_t N> bool Parmi(const std::array<std::string, N>& liste, std::string_view t) {
    return !t.empty() && std::find(liste.begin(), liste.end(), t) != liste.end();
}

const std::string Refus_Notes_Communes =
    " Désolé !...\n\n"
    " Je ne peux pas trouver de gammes dans cette sélection. \n\n"
    " Chaque ligne de la sélection doit possèder une tonalité et un accord.\n\n"
    " Si c'est bien le cas, alors vous ètes sur une limitation de la recherche avancée.";

const std::string Avertissement_Lignes =
    " Attention !...\n\n"
    " Je n'ai plus assez de lignes pour afficher des gammes.\n\n"
    " Vous devez cliquer sur le bouton'Effacer'";

std::string Refus_Ligne(int ligne, std::string_view detail) {
    return "Attention!\n\nLigne " + std::to_string(ligne + 1) + std::string(detail);
}

} // namespace

Preparation_Recherche_Gammes Preparer_Recherche_Gammes(grid::Grille& g) {
    Preparation_Recherche_Gammes p;
    const int ligne = g.Ligne_Courante();
    // The common-note display is recomputed first, so the count below reflects the current
    // selection rather than an earlier analysis.
    analysis::Aff_Communes(g);
    const grid::Affichage_Communes& a = g.Analyse.Communes;

    int communes = 0;
    for (const auto& c : a.Notes_Communes)
        communes += Trim(c.Texte).empty() ? 0 : 1;
    // More than four non-blank common-note cells are needed. Four or fewer, or an invalid current
    // line, gives the generic refusal before any line of the block is examined.
    if (communes <= 4 || !g.Ligne_Valide(ligne)) {
        p.Refus = Refus_Notes_Communes;
        return p;
    }

    // The block runs from Premiere to Derniere inclusive. It is derived from the current line and
    // the grid's selection size.
    const analysis::Bloc_Selection bloc = analysis::Det_Bloc(ligne, g.Taille_Selection);
    const auto vide = [&](const std::string& cellule) { return Trim(cellule).empty(); };
    int sans_tonalite = 0;
    bool sans_accord = false;
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l) {
        sans_tonalite += vide(g.Lignes[Index(l)].Tonalite) ? 1 : 0;
        sans_accord = sans_accord || vide(g.Lignes[Index(l)].Accord);
    }
    // Two or more lines without a key, or any line without a chord, give one refusal that names
    // the current line. Only a block with at most one keyless line goes on to the per-line checks.
    if (sans_tonalite > 1 || sans_accord) {
        // Numbered as the grid shows the current line.
        p.Refus = "Désolé!\n\nLigne  " + std::to_string(ligne + 1) +
                  " : je ne peux pas trouver de gammes dans votre sélection.";
        return p;
    }
    // The single keyless line that can reach this point is reported by its own number.
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (vide(g.Lignes[Index(l)].Tonalite)) {
            p.Refus = Refus_Ligne(l, " : il manque un Mode.");
            return p;
        }
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (vide(g.Lignes[Index(l)].Accord)) {
            p.Refus = Refus_Ligne(l, " : il manque un Accord.");
            return p;
        }
    // An empty analysed degree means the line's chord was not placed in its key. The block is
    // refused at the first such line, from the top.
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (Trim(g.Analyse.Lignes[Index(l)].Degre).empty()) {
            p.Refus = Refus_Ligne(l, " : un Accord n'appartient au Mode correspondant.");
            return p;
        }

    Contexte_Recherche& c = p.Contexte;
    c.Couleur_Fond = grid::Couleur_Fond_Fenetre_Communes;
    c.Familles = a.Familles_Propositions;
    // Derniere_Ligne is the block size minus one, so a three-line block gives 2.
    c.Derniere_Ligne = bloc.Taille() - 1;
    for (int k = 0; k <= c.Derniere_Ligne; ++k) {
        const int l = bloc.Derniere - k;
        c.Degres[Index(k)] = Trim(g.Analyse.Lignes[Index(l)].Degre);
        c.Tonalites[Index(k)] = Trim(g.Lignes[Index(l)].Tonalite);
        c.Accords[Index(k)] = Trim(g.Lignes[Index(l)].Accord);
    }
    // Each non-blank common note is sorted by its display colour. The borrowed-note text colour
    // sends it to Notes_Marquees and any other colour to Notes_Normales. A blank cell leaves both
    // entries empty.
    for (std::size_t pc = 0; pc < 12; ++pc) {
        const grid::Cellule_Communes& cellule = a.Notes_Communes[pc];
        const std::string note(Trim(cellule.Texte));
        c.Notes_Communes[pc] = note;
        if (note.empty()) continue;
        if (cellule.Couleur_Texte == analysis::Couleur_Texte_Note_Empruntee)
            c.Notes_Marquees[pc] = note;
        else
            c.Notes_Normales[pc] = note;
    }
    // These lists are copied as the analysis computed them. The usual-scales option reads them in
    // place of the per-cell notes.
    c.Notes_Tonalites_Communes = a.Notes_Tonalites_Communes;
    c.Notes_Emprunts = a.Notes_Emprunts;
    c.Gammes_Tonalites_Communes = a.Gammes_Tonalites_Communes;
    return p;
}

// Under Usuelles the set is the common-key notes, each marked when it also appears among the
// borrowings. Under the other option the set keeps only the common notes listed in Notes_Normales,
// all of class Normale. Positions left empty keep the value-initialised class Aucune.
Notes_Option Det_Notes_Recherche(const Contexte_Recherche& c, Option_Gammes option) {
    Notes_Option n;
    for (std::size_t pc = 0; pc < 12; ++pc) {
        if (option == Option_Gammes::Usuelles) {
            n.Notes[pc] = c.Notes_Tonalites_Communes[pc];
            if (!n.Notes[pc].empty())
                n.Classes[pc] = Parmi(c.Notes_Emprunts, n.Notes[pc]) ? Classe_Note::Marquee
                                                                     : Classe_Note::Normale;
        } else if (Parmi(c.Notes_Normales, c.Notes_Communes[pc])) {
            // The notes only borrowings bring are left out.
            n.Notes[pc] = c.Notes_Communes[pc];
            n.Classes[pc] = Classe_Note::Normale;
        }
    }
    return n;
}

// For each active kind that the option allows, a header line is pushed. Then each tonic t whose
// class holds a note is tried. The kind fits when every class (t + interval) mod 12 holds exactly
// the clef's lower-case name for that class. Example: Majeur on t = 7 checks classes 7, 9, 11, 0,
// 2, 4 and 6. Because names are compared, a set note spelled differently counts as absent.
Resultat_Gammes Rechercher_Gammes(const Contexte_Recherche& c, Option_Gammes option, int limite) {
    Resultat_Gammes r;
    const Notes_Option set = Det_Notes_Recherche(c, option);
    const theory::Table_Notes& noms = theory::Table_Minuscules(c.Clef);
    const bool usuelles = option == Option_Gammes::Usuelles;
    for (const Type_Gamme& type : Types_Gammes) {
        if (!type.Actif || !(usuelles ? type.Usuelles : type.Sans_Alterations)) continue;
        // The size is checked only before each kind's header, so one kind's scales can take the
        // list past limite. Once the list holds more lines than limite, the warning is set and the
        // remaining kinds are skipped.
        if (static_cast<int>(r.Lignes.size()) > limite) {
            r.Avertissement = Avertissement_Lignes;
            break;
        }
        r.Lignes.push_back({true, std::string(type.Entete), {}, {}});
        for (int t = 0; t < 12; ++t) {
            if (set.Notes[Index(t)].empty()) continue;
            bool tient = true;
            for (int k = 0; k < type.Nombre_Notes && tient; ++k) {
                // Wraps around the octave: t = 9 with interval 11 gives class 8.
                const int pc = (t + type.Intervalles[Index(k)]) % 12;
                tient = set.Notes[Index(pc)] == noms[Index(pc)];
            }
            if (!tient) continue;
            // The name is the upper-case tonic, a space and the kind's word, for example "F#
            // Blues". It must match a trimmed entry of Gammes_Tonalites_Communes exactly to pass
            // the usual-scales filter.
            std::string nom = theory::Note_Majusc(noms[Index(t)]) + " " + std::string(type.Nom);
            // The four families stand under this option only as one of the common keys.
            if (usuelles &&
                std::none_of(c.Gammes_Tonalites_Communes.begin(), c.Gammes_Tonalites_Communes.end(),
                             [&](const std::string& g) { return Trim(g) == nom; }))
                continue;
            Ligne_Gamme l{false, std::move(nom), {}, {}};
            // Notes are copied in interval order, so the tonic comes first. Interval slots beyond
            // Nombre_Notes are never read.
            for (int k = 0; k < type.Nombre_Notes; ++k) {
                const int pc = (t + type.Intervalles[Index(k)]) % 12;
                l.Notes.push_back(set.Notes[Index(pc)]);
                l.Classes.push_back(set.Classes[Index(pc)]);
            }
            r.Lignes.push_back(std::move(l));
        }
    }
    return r;
}

// ---- The window's state ---------------------------------------------------------------------

Recherche_Gammes::Recherche_Gammes(Contexte_Recherche contexte) : contexte_(std::move(contexte)) {
    // The window starts with no chosen scale, whatever the context it was handed held.
    contexte_.Gamme_Choisie.clear();
    contexte_.Notes_Gamme_Choisie.fill({});
    // Builds the first list with the usual-scales option and the default line limit.
    Choisir_Option(Option_Gammes::Usuelles);
}

void Recherche_Gammes::Choisir_Option(Option_Gammes option) {
    option_ = option;
    // Only the list is rebuilt. label2_ and the recorded choice keep their values, even though
    // line indexes now refer to the new list.
    resultat_ = Rechercher_Gammes(contexte_, option_);
}

// The previous choice is cleared on every click, and an out-of-range index leaves it empty. A
// scale line whose first note is non-blank becomes both the choice and the label. A header line
// has no notes, so the copy below leaves the chosen notes empty.
void Recherche_Gammes::Cliquer_Ligne(int ligne) {
    contexte_.Gamme_Choisie.clear();
    contexte_.Notes_Gamme_Choisie.fill({});
    if (ligne < 0 || ligne >= static_cast<int>(resultat_.Lignes.size())) {
        label2_.clear();
        return;
    }
    const Ligne_Gamme& l = resultat_.Lignes[Index(ligne)];
    if (!l.Entete && !l.Notes.empty() && !l.Notes.front().empty()) {
        contexte_.Gamme_Choisie = l.Texte;
        label2_ = l.Texte;
    } else {
        label2_.clear();
    }
    // At most seven notes are copied, the capacity of Notes_Gamme_Choisie. A five-note pentatonic
    // leaves the last two entries empty.
    for (std::size_t k = 0; k < l.Notes.size() && k < 7; ++k)
        contexte_.Notes_Gamme_Choisie[k] = l.Notes[k];
}

void Recherche_Gammes::OK() {
    // Writing depends only on label2_ being non-blank. A label emptied by Vider_Label2 therefore
    // stops the write even while Gamme_Choisie is still set.
    ecrire_gamme_ = !Trim(label2_).empty();
}

// ---- The write-back -------------------------------------------------------------------------

grid::Resultat_Saisie Ecrire_Reponse_Gammes(grid::Grille& g, const Contexte_Recherche& c,
                                            bool ecrire_gamme, grid::Suite_Entree& suite) {
    grid::Resultat_Saisie r;
    const int derniere = g.Ligne_Courante();
    // Without confirmation, without a chosen scale or with an invalid current line, the grid is
    // untouched and the result stays unaccepted.
    if (!ecrire_gamme || Trim(c.Gamme_Choisie).empty() || !g.Ligne_Valide(derniere)) return r;
    const int premiere = std::max(0, derniere - c.Derniere_Ligne);
    // The scale name is converted to its code form first. The cell comparison and the colouring
    // below then both work on the code form.
    const std::string gamme = theory::Det_Chiff_Gammes(Trim(c.Gamme_Choisie));
    const std::array<std::string, 8> notes = theory::Notes_Gamme(gamme, g.Clef);
    const theory::Table_Notes& table = theory::Table_Minuscules(g.Clef);

    // The block's scale column is saved once, before any change, so a single undo record covers
    // every line.
    grid::Sauv_Col_Gammes(g, premiere, derniere);
    r.Sauvegarde = grid::Grille_Gammes;
    for (int l = derniere; l >= premiere; --l) {
        grid::Ligne_Grille& ligne = g.Lignes[Index(l)];
        // Only lines whose scale actually changes are reported as changed cells, but every line in
        // the block is repainted and marked.
        if (ligne.Gamme != gamme) {
            ligne.Gamme = gamme;
            r.Cellules.push_back({l, grid::Grille_Gammes});
        }
        auto& cellules = g.Analyse.Lignes[Index(l)].Cellules_Gamme;
        // Cell 0 takes the key colour when the scale code equals the line's trimmed key, and the
        // other colour otherwise.
        cellules[0].Couleur_Texte = gamme == Trim(ligne.Tonalite) ? analysis::Couleur_Gamme_Tonalite
                                                                  : analysis::Couleur_Gamme_Autre;
        // The results hold views into the note tables, never into a temporary.
        for (std::size_t k = 0; k < notes.size(); ++k)
            cellules[k + 1].Texte = notes[k].empty()
                                        ? std::string_view{}
                                        : table[Index(theory::Valeur_Note_Minuscule(notes[k]))];
        g.Marquer_Ligne(l);
        // Runs once per line after its cells are filled, so the alterations are shown against the
        // new scale.
        suite.Aff_Alt_ds_Gam(g, l);
    }
    g.Marquer_Modifie();
    r.Accepte = true;
    return r;
}

} // namespace quarnel::search
