/*
 * Builds the strip shown beside the grid for a block of lines ending at the clicked line and
 * reaching up to Taille_Selection_Max lines above it. The strip shows the notes the lines' keys
 * share, and those that only borrowings add; or the keys every line's borrowings can come from; or
 * the scales every chord's list holds. Clicks in the key, chord and scale columns go through
 * Clic_Cellule_Communes to the Aff_ functions, which run any pending analysis before the Calcul_
 * functions read the results stored in the document. All display state lives in the document's
 * Analyse.Communes, so Clic_Proposition can read a chosen proposal back and Ecrire_Proposition can
 * write it over the whole block under one undo record.
 */
#include "analysis/communes.h"

#include "base/index.h"

#include <algorithm>
#include <bit>

#include "analysis/analyse.h"
#include "analysis/gammes.h"
#include "grid/annulation.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;

using base::Index;

Affichage_Communes& Etat(grid::Grille& g) {
    return g.Analyse.Communes;
}
bool& Attente(grid::Grille& g) {
    return g.Analyse.Analyse_En_Attente;
}

const grid::Ligne_Grille& Ligne(const grid::Grille& g, int ligne) {
    return g.Lignes[Index(ligne)];
}
bool A_Tonalite(const grid::Grille& g, int ligne) {
    return !Trim(Ligne(g, ligne).Tonalite).empty();
}
bool A_Accord(const grid::Grille& g, int ligne) {
    return !Trim(Ligne(g, ligne).Accord).empty();
}

// The seven notes of a line's own key as pitch-class bits (0 without a readable key).
Masque_Notes Notes_Tonalite(std::string_view tonalite) {
    return Masque_Tonalite(Lire_Tonalite(Trim(tonalite)));
}

// A block of one to seven lines of the grid.
bool Bloc_Valide(const grid::Grille& g, Bloc_Selection b) {
    // The size bound matches the clamp in Det_Bloc. Derniere below Lignes_Resultats keeps every
    // line of the block inside the rows that have analysis results, which Candidats_Ligne and
    // Calcul_Notes_Com index.
    return b.Premiere >= 0 && b.Premiere <= b.Derniere && b.Taille() <= Taille_Selection_Max + 1 &&
           g.Ligne_Valide(b.Derniere) && b.Derniere < grid::Lignes_Resultats;
}

// The analysis a line insertion left pending runs before any display.
void Analyse_Si_En_Attente(grid::Grille& g) {
    if (!Attente(g)) return;
    Executer(g);
    Attente(g) = false;
}

Cellule_Communes Cellule(std::string_view texte, int couleur_texte, int couleur_fond) {
    return {std::string(texte), couleur_texte, couleur_fond};
}

// Counts emptied and blue.
void RAZ_Comptes(Affichage_Communes& a) {
    for (Cellule_Communes& c : a.Comptes) {
        c.Texte.clear();
        c.Couleur_Texte = Couleur_Compte;
    }
}

} // namespace

// ---- The selection --------------------------------------------------------------------------

Bloc_Selection Det_Bloc(int ligne, int taille_selection) {
    const int n = std::clamp(taille_selection, 0, Taille_Selection_Max);
    return {std::max(ligne - n, 0), ligne};
}

// ---- Key lists ------------------------------------------------------------------------------

bool Liste_Tonalites::Contient(std::string_view tonalite) const {
    // Only the first Nombre entries count; the rest of the array is never looked at.
    return std::find(Tonalites.begin(), Tonalites.begin() + Nombre, tonalite) !=
           Tonalites.begin() + Nombre;
}

// Collects each distinct non-empty key named in the line's Origines_Emprunts slots, in slot order.
// It stops silently once the list is full. A line outside the grid or beyond the result rows gives
// an empty list.
Liste_Tonalites Candidats_Ligne(const grid::Grille& grille, int ligne) {
    Liste_Tonalites liste;
    if (!grille.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats) return liste;
    const auto& origines = grille.Analyse.Lignes[Index(ligne)].Origines_Emprunts;
    for (const auto& slots : origines)
        for (const auto& slot : slots) {
            const std::string_view t = slot;
            if (t.empty() || liste.Contient(t)) continue;
            if (liste.Nombre == static_cast<int>(liste.Tonalites.size())) return liste;
            liste.Tonalites[Index(liste.Nombre++)] = t;
        }
    return liste;
}

// Keeps the candidates of the block's last line, in their order, that every other line's candidate
// list also holds. It cannot overflow, since it keeps at most as many keys as the last line has.
Liste_Tonalites Modes_Communs(const grid::Grille& grille, Bloc_Selection bloc) {
    Liste_Tonalites communs;
    if (!Bloc_Valide(grille, bloc)) return communs;
    const Liste_Tonalites courante = Candidats_Ligne(grille, bloc.Derniere);
    std::array<Liste_Tonalites, Taille_Selection_Max> autres;
    // The number of lines above the current one. For a one-line block it is 0, so all_of over the
    // empty range keeps every candidate.
    const int n = bloc.Taille() - 1;
    for (int k = 1; k <= n; ++k)
        autres[Index(k - 1)] = Candidats_Ligne(grille, bloc.Derniere - k);
    for (int i = 0; i < courante.Nombre; ++i) {
        const std::string_view t = courante.Tonalites[Index(i)];
        const bool partout = std::all_of(autres.begin(), autres.begin() + n,
                                         [&](const Liste_Tonalites& l) { return l.Contient(t); });
        if (partout) communs.Tonalites[Index(communs.Nombre++)] = t;
    }
    return communs;
}

// Counts the pitch classes the two keys' note masks have in common, so 7 means the same seven
// notes. An unreadable key gives an empty mask and so 0.
int Notes_Partagees(std::string_view tonalite, std::string_view autre) {
    return std::popcount(static_cast<unsigned>(Notes_Tonalite(tonalite) & Notes_Tonalite(autre)));
}

// Moves the proposals whose family flag is set to the front, grouped by family in family order and
// keeping their order within a family, each with its count cell. Keys of an unset family drop out,
// and the freed cells are emptied. Copies are taken first because the writes go into the very
// arrays being read.
void Filtrage_Aff_Mode(Affichage_Communes& a) {
    std::array<Cellule_Communes, 10> cles = a.Propositions;
    std::array<Cellule_Communes, 10> comptes = a.Comptes;
    std::size_t n = 0;
    for (int famille = 0; famille < 3; ++famille) {
        if (!a.Familles_Propositions[Index(famille)]) continue;
        for (std::size_t i = 0; i < cles.size(); ++i) {
            const std::string_view t = Trim(cles[i].Texte);
            if (t.empty() || theory::Index_Famille(theory::Modal(t)) != famille) continue;
            a.Propositions[n].Texte = cles[i].Texte;
            a.Comptes[n] = comptes[i];
            ++n;
        }
    }
    for (; n < a.Propositions.size(); ++n) {
        a.Propositions[n].Texte.clear();
        a.Comptes[n].Texte.clear();
        a.Comptes[n].Couleur_Texte = Couleur_Compte;
    }
}

// ---- The displays ---------------------------------------------------------------------------

void RAZ_Communes(Affichage_Communes& a) {
    // Type_Propositions, Colonne_Propositions and the hand-over arrays are left as they were.
    // Common-note cells get their default colours back, not just empty text.
    for (std::string& t : a.Tonalites_Communes_Ligne)
        t.clear();
    RAZ_Comptes(a);
    for (Cellule_Communes& c : a.Propositions)
        c.Texte.clear();
    for (Cellule_Communes& c : a.Notes_Communes)
        c = Cellule({}, Couleur_Texte_Note_Commune, Couleur_Fond_Fenetre);
}

void Calcul_Notes_Com(const grid::Grille& g, Bloc_Selection bloc, Affichage_Communes& a,
                      bool bouton_droit) {
    RAZ_Communes(a);
    // A right click or an empty chord on the current line leaves the strip cleared.
    if (!Bloc_Valide(g, bloc) || bouton_droit || !A_Accord(g, bloc.Derniere)) return;
    // A block with a missing key or chord shows nothing, unless it is wholly empty (and then
    // there is nothing to show either).
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (!A_Tonalite(g, l) || !A_Accord(g, l)) return;

    // Running intersections from the current line upwards: of the lines' key notes, and of their
    // key notes with their borrowed notes.
    Masque_Notes cles = 0x0FFF, avec_emprunts = 0x0FFF;
    for (int l = bloc.Derniere; l >= bloc.Premiere; --l) {
        const Masque_Notes notes = Notes_Tonalite(Ligne(g, l).Tonalite);
        Masque_Notes emprunts = 0;
        // Each borrowed text that reads as a note sets its pitch-class bit; texts that do not read
        // are skipped.
        for (const auto& e : g.Analyse.Lignes[Index(l)].Textes_Emprunts)
            if (const int pc = theory::Index_Tonique(e); pc >= 0)
                emprunts = static_cast<Masque_Notes>(emprunts | (1u << pc));
        cles = static_cast<Masque_Notes>(cles & notes);
        // A note survives here when every line has it in its key or among its borrowings. Example:
        // every line in C with a borrowed Bb keeps Bb here, while cles drops it.
        avec_emprunts = static_cast<Masque_Notes>(avec_emprunts & (notes | emprunts));
    }

    // A note only borrowings bring is named as the block's top line shows it.
    std::array<std::string_view, 12> noms{};
    for (int pc = 0; pc < 12; ++pc)
        noms[Index(pc)] = Nom_Note(pc, "#");
    // The top line's own spelling of a borrowed note replaces the default sharp name.
    for (const auto& e : g.Analyse.Lignes[Index(bloc.Premiere)].Textes_Emprunts)
        if (const int pc = theory::Index_Tonique(e); pc >= 0) noms[Index(pc)] = e;

    // Key notes take precedence and are always named with sharps. Only the rest of avec_emprunts
    // is shown as borrowed. Other cells keep the empty defaults from RAZ_Communes.
    for (int pc = 0; pc < 12; ++pc) {
        Cellule_Communes& c = a.Notes_Communes[Index(pc)];
        if ((cles & (1u << pc)) != 0)
            c = Cellule(Nom_Note(pc, "#"), Couleur_Texte_Note_Commune, Couleur_Fond_Note_Commune);
        else if ((avec_emprunts & (1u << pc)) != 0)
            c = Cellule(noms[Index(pc)], Couleur_Texte_Note_Empruntee, Couleur_Fond_Note_Empruntee);
    }
}

// A block where some lines lack a key or chord while others have something is cleared at once. A
// wholly empty block still selects the line and runs the pending analysis, though Calcul_Notes_Com
// then shows nothing because the last line has no chord.
void Aff_Notes_Com(grid::Grille& g, int ligne, bool bouton_droit) {
    Affichage_Communes& a = Etat(g);
    if (!g.Ligne_Valide(ligne)) {
        RAZ_Communes(a);
        return;
    }
    const Bloc_Selection bloc = Det_Bloc(ligne, g.Taille_Selection);
    bool vide = true, incomplet = false;
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l) {
        vide = vide && !A_Tonalite(g, l) && !A_Accord(g, l);
        incomplet = incomplet || !A_Tonalite(g, l) || !A_Accord(g, l);
    }
    if (incomplet && !vide) {
        RAZ_Communes(a);
        return;
    }
    g.Choisir_Ligne_Courante(ligne);
    RAZ_Communes(a);
    Analyse_Si_En_Attente(g);
    Calcul_Notes_Com(g, bloc, a, bouton_droit);
}

// A mixed block, some lines with chords and some without, clears everything. A block with no chord
// at all still goes on with whatever candidates it finds.
void Calcul_Tona_Com(const grid::Grille& g, Bloc_Selection bloc, Affichage_Communes& a,
                     bool remplir_bandeau) {
    if (!Bloc_Valide(g, bloc)) {
        RAZ_Communes(a);
        return;
    }
    int sans_accord = 0;
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        sans_accord += A_Accord(g, l) ? 0 : 1;
    if (sans_accord > 0 && sans_accord < bloc.Taille()) {
        RAZ_Communes(a);
        return;
    }
    if (remplir_bandeau) RAZ_Comptes(a);

    // A single line shows its own candidates; a longer block shows only the keys all its lines
    // share.
    const Liste_Tonalites liste =
        bloc.Une_Ligne() ? Candidats_Ligne(g, bloc.Derniere) : Modes_Communs(g, bloc);
    // Capped to the display's slots; the remaining slots are emptied.
    const int n = std::min(liste.Nombre, static_cast<int>(a.Tonalites_Communes_Ligne.size()));
    for (std::size_t i = 0; i < a.Tonalites_Communes_Ligne.size(); ++i)
        a.Tonalites_Communes_Ligne[i].assign(static_cast<int>(i) < n ? liste.Tonalites[i]
                                                                     : std::string_view{});

    // The hand-over: the notes of every proposed key by pitch class (later keys overwrite
    // earlier ones), the notes only borrowings bring, and each key as a scale name.
    a.Notes_Tonalites_Communes.fill({});
    a.Notes_Emprunts.fill({});
    a.Gammes_Tonalites_Communes.fill({});
    for (std::size_t i = 0; i < a.Tonalites_Communes_Ligne.size(); ++i) {
        const std::string_view t = a.Tonalites_Communes_Ligne[i];
        if (t.empty()) continue;
        const Tonalite_Lue cle = Lire_Tonalite(t);
        for (int d = 0; d < 7 && cle.Valide(); ++d) {
            // Each degree's offset is added to the tonic and wrapped into 0..11, e.g. tonic 9 with
            // offset 5 gives (9+5)%12 = 2.
            const int pc =
                (cle.Tonique + theory::Decalages_Degres[Index(cle.Famille)][Index(d)]) % 12;
            a.Notes_Tonalites_Communes[Index(pc)].assign(Nom_Note(pc, g.Clef));
        }
        a.Gammes_Tonalites_Communes[i] = theory::Trad_Nom_Gam(t);
    }
    // Read from Notes_Communes, so Calcul_Notes_Com must have filled the same display first;
    // Calcul_Affichage_Communes and Aff_Communes keep that order.
    for (std::size_t pc = 0; pc < 12; ++pc)
        if (a.Notes_Communes[pc].Couleur_Fond == Couleur_Fond_Note_Empruntee)
            a.Notes_Emprunts[pc] = a.Notes_Communes[pc].Texte;

    // Without the strip, only the key column and the hand-over arrays are refreshed.
    if (!remplir_bandeau) return;
    for (std::size_t i = 0; i < a.Propositions.size(); ++i)
        a.Propositions[i].Texte = a.Tonalites_Communes_Ligne[i];
    // Shared-note counts: a single line with a key.
    if (bloc.Une_Ligne() && A_Tonalite(g, bloc.Derniere)) {
        const std::string_view propre = Ligne(g, bloc.Derniere).Tonalite;
        for (std::size_t i = 0; i < a.Comptes.size(); ++i) {
            const std::string_view t = a.Tonalites_Communes_Ligne[i];
            if (t.empty()) continue;
            const int compte = Notes_Partagees(t, propre);
            a.Comptes[i].Texte = std::to_string(compte);
            a.Comptes[i].Couleur_Texte = compte == 7 ? Couleur_Compte_Sept : Couleur_Compte;
        }
    }
    // Filtering comes after counting so that each count moves with its key. The colours are then
    // set on every proposal cell, empty ones included.
    Filtrage_Aff_Mode(a);
    for (Cellule_Communes& c : a.Propositions) {
        c.Couleur_Fond = Couleur_Fond_Colonne_Tonalites;
        c.Couleur_Texte = Couleur_Texte_Propositions;
    }
    a.Type_Propositions = "Modes";
}

void Aff_Tona_Com(grid::Grille& g, int ligne, bool remplir_bandeau) {
    Affichage_Communes& a = Etat(g);
    if (!g.Ligne_Valide(ligne)) {
        RAZ_Communes(a);
        return;
    }
    const Bloc_Selection bloc = Det_Bloc(ligne, g.Taille_Selection);
    int sans_accord = 0;
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        sans_accord += A_Accord(g, l) ? 0 : 1;
    // The pending analysis runs only for blocks that are not mixed, since Calcul_Tona_Com clears a
    // mixed block anyway.
    if (sans_accord == 0 || sans_accord == bloc.Taille()) Analyse_Si_En_Attente(g);
    Calcul_Tona_Com(g, bloc, a, remplir_bandeau);
}

void Calcul_Gam_Com(const grid::Grille& g, Bloc_Selection bloc, Affichage_Communes& a) {
    // An invalid block, or any line without a chord, leaves the previous strip untouched rather
    // than cleared.
    if (!Bloc_Valide(g, bloc)) return;
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (!A_Accord(g, l)) return;

    // Each line's list as the display holds it: its first 12 entries.
    constexpr std::size_t Entrees = 12;
    std::array<std::vector<std::string>, Taille_Selection_Max + 1> listes;
    for (int k = 0; k < bloc.Taille(); ++k) {
        std::vector<std::string> l = Liste_Gammes(Ligne(g, bloc.Premiere + k).Accord, g.Clef);
        if (l.size() > Entrees) l.resize(Entrees);
        listes[Index(k)] = std::move(l);
    }
    RAZ_Comptes(a);
    for (Cellule_Communes& c : a.Propositions)
        c = Cellule({}, Couleur_Texte_Gammes_Communes, Couleur_Fond_Gammes_Communes);
    a.Type_Propositions = "Gammes";

    std::size_t n = 0;
    // Entries come from the block's top line, in list order. One is kept when every other line's
    // truncated list holds the same trimmed text, and the loop stops once all ten proposal cells
    // are used.
    for (const std::string& entree : listes[0]) {
        const std::string_view e = Trim(entree);
        // Section headers are not scales.
        if (e.empty() || e.front() == '-') continue;
        const bool partout =
            std::all_of(listes.begin() + 1, listes.begin() + bloc.Taille(),
                        [&](const std::vector<std::string>& l) {
                            return std::any_of(l.begin(), l.end(),
                                               [&](const std::string& x) { return Trim(x) == e; });
                        });
        if (!partout) continue;
        if (n == a.Propositions.size()) break;
        // Code form where the name has one ("C Majeur" -> "C Maj"); other names stay as listed.
        std::string code = theory::Trad_GamNomMax_GamNomMin(e);
        a.Propositions[n++].Texte = code.empty() ? std::string(e) : std::move(code);
    }
}

void Aff_Gam_Com(grid::Grille& g, int ligne) {
    if (!g.Ligne_Valide(ligne)) return;
    Analyse_Si_En_Attente(g);
    Calcul_Gam_Com(g, Det_Bloc(ligne, g.Taille_Selection), Etat(g));
}

// Works on a fresh display without touching the document: it neither runs pending analysis nor
// changes the current line. Notes come first because the key step copies the borrowed notes from
// them.
Affichage_Communes Calcul_Affichage_Communes(const grid::Grille& g, int ligne,
                                             int taille_selection) {
    Affichage_Communes a;
    RAZ_Communes(a);
    if (!g.Ligne_Valide(ligne)) return a;
    const Bloc_Selection bloc = Det_Bloc(ligne, taille_selection);
    Calcul_Notes_Com(g, bloc, a);
    Calcul_Tona_Com(g, bloc, a);
    return a;
}

void Aff_Communes(grid::Grille& g) {
    Aff_Notes_Com(g, g.Ligne_Courante());
    Aff_Tona_Com(g, g.Ligne_Courante());
}

// ---- What the grid's clicks refresh ---------------------------------------------------------

void Clic_Cellule_Communes(grid::Grille& g, int ligne, int colonne, bool bouton_droit) {
    // The key column records itself as the proposition source, then falls through to the chord
    // handling. The scale column switches the strip to scales, and any other column is ignored.
    switch (colonne) {
    case grid::Grille_Tonalites:
        Etat(g).Colonne_Propositions = grid::Grille_Tonalites;
        [[fallthrough]];
    case grid::Grille_Accords:
        Aff_Notes_Com(g, ligne, bouton_droit);
        Aff_Tona_Com(g, ligne);
        break;
    case grid::Grille_Gammes:
        Etat(g).Colonne_Propositions = grid::Grille_Gammes;
        Aff_Gam_Com(g, ligne);
        break;
    default:
        break;
    }
}

// True only when every line of the block has a key, a chord and a computed degree.
bool Bloc_Analyse_Complet(const grid::Grille& g, int ligne) {
    if (!g.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats) return false;
    const Bloc_Selection bloc = Det_Bloc(ligne, g.Taille_Selection);
    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l)
        if (!A_Tonalite(g, l) || !A_Accord(g, l) ||
            std::string_view(g.Analyse.Lignes[Index(l)].Degre).empty())
            return false;
    return true;
}

void Clic_Colonne_Analyse(grid::Grille& g, int ligne, bool verifier_bloc) {
    // For an incomplete block only the common-note texts are cleared; their colours stay.
    if (verifier_bloc && !Bloc_Analyse_Complet(g, ligne)) {
        for (Cellule_Communes& c : Etat(g).Notes_Communes)
            c.Texte.clear();
        return;
    }
    Aff_Notes_Com(g, ligne);
}

void Choisir_Taille_Selection(grid::Grille& g, int item) {
    // The new size is clamped, then the strip is refreshed as if the chord cell of the current
    // line had been clicked.
    g.Taille_Selection = std::clamp(item, 0, Taille_Selection_Max);
    Clic_Cellule_Communes(g, g.Ligne_Courante(), grid::Grille_Accords);
}

// ---- Using the strip ------------------------------------------------------------------------

std::string Clic_Proposition(Affichage_Communes& a, int cellule) {
    if (cellule < 0 || cellule >= static_cast<int>(a.Propositions.size())) return {};
    // Every cell goes back to the background of the column the strip came from, then the chosen
    // one is highlighted. The returned text may be empty.
    const int fond = a.Colonne_Propositions == grid::Grille_Gammes ? Couleur_Fond_Colonne_Gammes
                                                                   : Couleur_Fond_Colonne_Tonalites;
    for (Cellule_Communes& c : a.Propositions)
        c.Couleur_Fond = fond;
    a.Propositions[Index(cellule)].Couleur_Fond = Couleur_Proposition_Choisie;
    return a.Propositions[Index(cellule)].Texte;
}

grid::Resultat_Saisie Ecrire_Proposition(grid::Grille& g, std::string_view texte,
                                         grid::Suite_Entree& suite) {
    grid::Resultat_Saisie r;
    const std::string t(Trim(texte));
    if (t.empty() || !g.Ligne_Valide(g.Ligne_Courante())) return r;
    Affichage_Communes& a = Etat(g);
    const bool tonalites = a.Colonne_Propositions != grid::Grille_Gammes;
    const Bloc_Selection bloc = Det_Bloc(g.Ligne_Courante(), g.Taille_Selection);

    // Each entry records its own line for undo; "Annuler" must give the whole block back, so the
    // block is recorded first and that record is kept. A refused text leaves the former record.
    const grid::Annulation ancien = g.Annulation;
    if (tonalites)
        grid::Sauv_Col_Tonalites(g, bloc.Premiere, bloc.Derniere);
    else
        grid::Sauv_Col_Gammes(g, bloc.Premiere, bloc.Derniere);
    grid::Annulation enregistrement = g.Annulation;

    for (int l = bloc.Premiere; l <= bloc.Derniere; ++l) {
        grid::Resultat_Saisie une =
            tonalites ? grid::Entrer_Mode(g, t, l, suite) : grid::Entrer_Gamme(g, t, l, suite);
        if (!une.Accepte) break; // the same text is refused on every line
        r.Accepte = true;
        // The save flag comes from the last accepted line.
        r.Sauvegarde = une.Sauvegarde;
        r.Cellules.insert(r.Cellules.end(), une.Cellules.begin(), une.Cellules.end());
        r.Lignes_Analysees.insert(r.Lignes_Analysees.end(), une.Lignes_Analysees.begin(),
                                  une.Lignes_Analysees.end());
    }
    g.Annulation = r.Accepte ? std::move(enregistrement) : ancien;
    // Only key entries clear the strip and run the analysis over the marked lines. The recomputed
    // lines are appended to those the entries reported.
    if (r.Accepte && tonalites) {
        RAZ_Communes(a);
        const std::vector<int> lignes = suite.Executer_Analyse(g);
        r.Lignes_Analysees.insert(r.Lignes_Analysees.end(), lignes.begin(), lignes.end());
    }
    return r;
}

// ---- For the headless program ---------------------------------------------------------------

Communes_Ligne Det_Communes_Ligne(const grid::Grille& grille, int ligne, int taille_selection) {
    // Flattens the display for output. A note is marked when its cell is shown with the borrowed
    // background. Empty proposals are skipped, and each kept proposal carries its count and
    // whether that count is shown in the seven colour.
    const Affichage_Communes a = Calcul_Affichage_Communes(grille, ligne, taille_selection);
    Communes_Ligne r;
    for (std::size_t pc = 0; pc < 12; ++pc) {
        r.Notes[pc] = a.Notes_Communes[pc].Texte;
        r.Marquees[pc] = !a.Notes_Communes[pc].Texte.empty() &&
                         a.Notes_Communes[pc].Couleur_Fond == Couleur_Fond_Note_Empruntee;
    }
    for (std::size_t i = 0; i < a.Propositions.size(); ++i) {
        if (a.Propositions[i].Texte.empty()) continue;
        r.Propositions.push_back(
            {a.Propositions[i].Texte, a.Comptes[i].Texte,
             !a.Comptes[i].Texte.empty() && a.Comptes[i].Couleur_Texte == Couleur_Compte_Sept});
    }
    return r;
}

} // namespace quarnel::analysis
