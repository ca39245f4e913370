/*
 * Carries out the grid window's editing commands on a `Grille`: reading and writing the tab and
 * carriage-return clip text, clearing, cutting, copying and pasting blocks, clearing, inserting
 * and deleting lines, and undo. Commands that change cells first record the affected range through
 * the annulation functions. They write through `Ecrire`, so only lines whose text really changed
 * are listed, then mark lines and run the analysis through the caller's `Suite_Entree`. Each path
 * ends in `Finir`, which sorts the changed lines and reads the undo state and current line after
 * the command has altered them. The copy buffer and its source column live in the grid and decide
 * what a later paste accepts.
 */
#include "grid/edition.h"

#include "base/index.h"
#include "grid/annulation.h"

#include <algorithm>
#include <utility>

namespace quarnel::grid {

namespace {

using base::Index;

// These are the four columns the user types into; cutting, clearing and pasting are limited to
// them.
bool Colonne_Editable(int grille_active) {
    return grille_active == Grille_Positions || grille_active == Grille_Tonalites ||
           grille_active == Grille_Accords || grille_active == Grille_Gammes;
}

// The key, chord or scale cell of a line for a column code (2, 3 or 18).
std::string Ligne_Grille::*Membre_Cellule(int grille_active) {
    // Any code other than keys and chords falls to the scale member, so callers handle the
    // position grid before asking for a member.
    switch (grille_active) {
    case Grille_Tonalites:
        return &Ligne_Grille::Tonalite;
    case Grille_Accords:
        return &Ligne_Grille::Accord;
    default:
        return &Ligne_Grille::Gamme;
    }
}

// A block in order, kept within the grid's lines and the position columns.
struct Bloc_Ordonne {
    int debut = 0;
    int fin = -1; // no line when fin < debut
    // The column bounds only matter in the position grid; the other columns ignore them.
    int col_debut = Colonne_Reference;
    int col_fin = Colonne_Reference;
};
Bloc_Ordonne Ordonner(const Grille& grille, const Bloc& bloc) {
    Bloc_Ordonne b;
    b.debut = std::max(std::min(bloc.Ligne_Debut, bloc.Ligne_Fin), 0);
    b.fin = std::min(std::max(bloc.Ligne_Debut, bloc.Ligne_Fin), grille.Nombre_Lignes - 1);
    b.col_debut = std::max(std::min(bloc.Colonne_Debut, bloc.Colonne_Fin), Colonne_Reference);
    b.col_fin = std::min(std::max(bloc.Colonne_Debut, bloc.Colonne_Fin), Colonnes_Positions - 1);
    return b;
}

// The lines a block record covers: from `Taille_Selection` lines above the current line (never
// before line 0) to the last selected line, widened to the whole block so that undo always
// brings back every cell the command touched.
std::pair<int, int> Plage_Selection(const Grille& grille, const Bloc_Ordonne& b) {
    const int haut = std::max(grille.Ligne_Courante() - grille.Taille_Selection, 0);
    return {std::min(haut, b.debut), std::max(b.fin, b.debut)};
}

void Ajouter_Ligne(std::vector<int>& lignes, int ligne) {
    // Only a repeat of the last noted line is skipped; `Finir` removes the other duplicates.
    if (lignes.empty() || lignes.back() != ligne) lignes.push_back(ligne);
}

// Writes a cell; notes the line when its text changes.
void Ecrire(std::string& cellule, std::string_view texte, int ligne, std::vector<int>& lignes) {
    // Unchanged text neither writes nor lists the line, so the repaint lists hold only real
    // changes.
    if (cellule == texte) return;
    cellule.assign(texte);
    Ajouter_Ligne(lignes, ligne);
}

// Called last by each command. The sort and unique give the ascending, duplicate-free `Lignes`,
// and the undo flag and current line are read after the command has recorded, restored or moved
// them.
void Finir(Grille& grille, Resultat_Edition& r) {
    std::sort(r.Lignes.begin(), r.Lignes.end());
    r.Lignes.erase(std::unique(r.Lignes.begin(), r.Lignes.end()), r.Lignes.end());
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = grille.Ligne_Courante();
}

// Empties a line's scale group as the window shows it: no text, black on the scale background.
void Vider_Groupe_Gamme(Grille& grille, int ligne) {
    for (Cellule_Analyse& c : grille.Analyse.Lignes[Index(ligne)].Cellules_Gamme)
        c = Cellule_Analyse{};
}

// Shared by clear and cut: `texte_coupe` holds the cut text, or nothing for a plain clear, which
// leaves the copy buffer alone.
Resultat_Edition Vider_Bloc(Grille& grille, int grille_active, const Bloc& bloc,
                            Suite_Entree& suite, std::optional<std::string> texte_coupe) {
    Resultat_Edition r;
    // The undo flag and current line are filled before any refusal, so a refused command still
    // reports the menu state.
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = grille.Ligne_Courante();
    if (!Colonne_Editable(grille_active)) return r;
    const Bloc_Ordonne b = Ordonner(grille, bloc);
    if (b.fin < b.debut) return r;
    const auto [debut, fin] = Plage_Selection(grille, b);

    if (grille_active == Grille_Positions) {
        // The position grid records the widened range and runs no analysis here; a cell is listed
        // only when it held text.
        Sauv_Positions(grille, debut, fin);
        for (int i = b.debut; i <= b.fin; ++i)
            for (int c = b.col_debut; c <= b.col_fin; ++c) {
                // The first line's reference position is the origin of the piece.
                if (i == 0 && c == Colonne_Reference) continue;
                Ecrire(grille.Table_Positions[Index(c)][Index(i)], "", i, r.Lignes);
            }
    } else {
        if (grille_active == Grille_Tonalites) Sauv_Col_Tonalites(grille, debut, fin);
        if (grille_active == Grille_Accords) Sauv_Col_Accords(grille, debut, fin);
        if (grille_active == Grille_Gammes) Sauv_Col_Gammes(grille, debut, fin);
        for (int i = b.debut; i <= b.fin; ++i) {
            Ecrire(grille.Lignes[Index(i)].*Membre_Cellule(grille_active), "", i, r.Lignes);
            // Emptying a scale also empties the scale group shown on that line.
            if (grille_active == Grille_Gammes) Vider_Groupe_Gamme(grille, i);
            // Every line of the block is marked, changed or not, so the analysis revisits the
            // whole block.
            grille.Marquer_Ligne(i);
        }
        r.Lignes_Analysees = suite.Executer_Analyse(grille);
    }
    // The buffer and its source are set after the cells are emptied; the text itself was read from
    // the cells before this call.
    if (texte_coupe) {
        grille.Tampon_Copie = *texte_coupe;
        grille.Source_Copie = grille_active;
        r.Presse_Papiers = std::move(texte_coupe);
    }
    grille.Marquer_Modifie();
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

} // namespace

std::string Texte_Clip(const Grille& grille, int grille_active, const Bloc& bloc) {
    std::string texte;
    if (!Colonne_Editable(grille_active)) return texte;
    const Bloc_Ordonne b = Ordonner(grille, bloc);
    for (int i = b.debut; i <= b.fin; ++i) {
        if (i > b.debut) texte += Separateur_Lignes;
        if (grille_active == Grille_Positions) {
            for (int c = b.col_debut; c <= b.col_fin; ++c) {
                if (c > b.col_debut) texte += Separateur_Cellules;
                texte += grille.Table_Positions[Index(c)][Index(i)];
            }
        } else {
            texte += grille.Lignes[Index(i)].*Membre_Cellule(grille_active);
        }
    }
    return texte;
}

std::vector<std::vector<std::string>> Lire_Clip(std::string_view texte, bool du_programme) {
    // A text that is not the program's own loses one trailing break, "\r\n" counted as one, so
    // "a\tb\r\n" reads as the single line [a, b]. The program's own "a\r" stays two lines, [a] and
    // [""].
    if (du_programme) {
        // Every line break separates two lines.
    } else if (texte.ends_with("\r\n")) {
        texte.remove_suffix(2);
    } else if (texte.ends_with('\r') || texte.ends_with('\n')) {
        texte.remove_suffix(1);
    }
    // Each line starts with one empty cell, so every row has at least one cell and an empty text
    // gives a single empty cell.
    std::vector<std::vector<std::string>> lignes(1, std::vector<std::string>(1));
    for (std::size_t k = 0; k < texte.size(); ++k) {
        const char c = texte[k];
        if (c == '\r' || c == '\n') {
            // A "\r\n" pair is one break, while "\r\r" or "\n\n" open an empty line between.
            if (c == '\r' && k + 1 < texte.size() && texte[k + 1] == '\n') ++k;
            lignes.emplace_back(1);
        } else if (c == Separateur_Cellules) {
            lignes.back().emplace_back();
        } else {
            lignes.back().back() += c;
        }
    }
    return lignes;
}

Resultat_Edition Copier(Grille& grille, int grille_active, const Bloc& bloc) {
    Resultat_Edition r;
    r.Ligne_Courante = grille.Ligne_Courante();
    r.Annuler = grille.Annulation.Active;
    // Refused columns return before `Copier_Texte`, so the buffer and the undo state stay as they
    // were.
    if (!Colonne_Editable(grille_active)) return r;
    return Copier_Texte(grille, Texte_Clip(grille, grille_active, bloc), grille_active);
}

// No column check here: the caller names the source, which a later paste into a key, chord or
// scale column compares with its target.
Resultat_Edition Copier_Texte(Grille& grille, std::string_view texte, int source) {
    Resultat_Edition r;
    // Undo is disabled; `Finir` then reports the flag read back from the grid.
    Desactiver_Annulation(grille);
    grille.Tampon_Copie.assign(texte);
    grille.Source_Copie = source;
    r.Presse_Papiers = grille.Tampon_Copie;
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

Resultat_Edition Effacer_Cellule(Grille& grille, int grille_active, const Bloc& bloc,
                                 Suite_Entree& suite) {
    return Vider_Bloc(grille, grille_active, bloc, suite, std::nullopt);
}

Resultat_Edition Couper(Grille& grille, int grille_active, const Bloc& bloc, Suite_Entree& suite) {
    // The arguments are evaluated before the call, so the clip text is read from the cells before
    // `Vider_Bloc` empties them.
    return Vider_Bloc(grille, grille_active, bloc, suite, Texte_Clip(grille, grille_active, bloc));
}

Resultat_Edition Coller(Grille& grille, int grille_active, int ligne, int colonne,
                        std::string_view texte, Suite_Entree& suite) {
    Resultat_Edition r;
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = grille.Ligne_Courante();
    if (!Colonne_Editable(grille_active) || !grille.Ligne_Valide(ligne)) return r;
    // Positions take any text; the other columns only their own.
    if (grille_active != Grille_Positions && grille.Source_Copie != grille_active) return r;
    if (grille_active == Grille_Positions &&
        (colonne < Colonne_Reference || colonne >= Colonnes_Positions))
        return r;

    // The text last copied here is read as the program wrote it: a block ending with an empty
    // cell ends with a line break.
    const std::vector<std::vector<std::string>> clip =
        Lire_Clip(texte, texte == grille.Tampon_Copie);
    const int fin = std::min(ligne + static_cast<int>(clip.size()), grille.Nombre_Lignes) - 1;

    if (grille_active == Grille_Positions) {
        // The whole position table is recorded, not just the pasted lines.
        Sauv_Positions(grille, 0, Lignes_Max - 1);
        for (int i = ligne; i <= fin; ++i) {
            const std::vector<std::string>& cellules = clip[Index(i - ligne)];
            for (std::size_t k = 0; k < cellules.size(); ++k) {
                const int c = colonne + static_cast<int>(k);
                // Cells beyond the last position column are dropped, and the later cells of that
                // clip line cannot fit either.
                if (c >= Colonnes_Positions) break;
                if (i == 0 && c == Colonne_Reference) continue; // the origin of the piece
                Ecrire(grille.Table_Positions[Index(c)][Index(i)], cellules[k], i, r.Lignes);
            }
        }
    } else {
        // One column: only the first cell of each clip line lands in it.
        if (grille_active == Grille_Tonalites) Sauv_Col_Tonalites(grille, ligne, fin);
        if (grille_active == Grille_Accords) Sauv_Col_Accords(grille, ligne, fin);
        if (grille_active == Grille_Gammes) Sauv_Col_Gammes(grille, ligne, fin);
        for (int i = ligne; i <= fin; ++i) {
            Ligne_Grille& l = grille.Lignes[Index(i)];
            // `front()` always exists because `Lire_Clip` gives every line at least one cell; an
            // empty clip line empties the cell.
            Ecrire(l.*Membre_Cellule(grille_active), clip[Index(i - ligne)].front(), i, r.Lignes);
            grille.Marquer_Ligne(i);
            if (grille_active == Grille_Tonalites) {
                // A pasted key brings its own scale, whatever the line held.
                const std::string avant = l.Gamme;
                suite.Maj_Gam2(grille, i);
                // The line is listed when its scale changed, even if the key cell already matched.
                if (l.Gamme != avant) Ajouter_Ligne(r.Lignes, i);
            }
        }
        // The alteration display is called once, from the first pasted line, after every key is in
        // place.
        if (grille_active == Grille_Tonalites) suite.Aff_Alt_ds_Gam(grille, ligne);
        // The run rebuilds the scale group of every marked line: its notes and their marking
        // against the key.
        r.Lignes_Analysees = suite.Executer_Analyse(grille);
    }
    grille.Marquer_Modifie();
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

Resultat_Edition Effacer_Ligne(Grille& grille, Suite_Entree& suite) {
    Resultat_Edition r;
    const int ligne = grille.Ligne_Courante();
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = ligne;
    if (!grille.Ligne_Valide(ligne)) return r;
    // The line is recorded before any of its cells is emptied.
    Sauv_Ligne_Effacee(grille, ligne);
    Ligne_Grille& l = grille.Lignes[Index(ligne)];
    Ecrire(l.Tonalite, "", ligne, r.Lignes);
    Ecrire(l.Accord, "", ligne, r.Lignes);
    Ecrire(l.Gamme, "", ligne, r.Lignes);
    // The degree is reset directly; the analysis run below recomputes the marked line.
    grille.Analyse.Lignes[Index(ligne)].Degre = {};
    Vider_Groupe_Gamme(grille, ligne);
    Ajouter_Ligne(r.Lignes, ligne); // its analysis columns change even when its cells were empty
    grille.Marquer_Ligne(ligne);
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    grille.Marquer_Modifie();
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

Resultat_Edition Inserer_Ligne(Grille& grille, Suite_Entree& suite) {
    Resultat_Edition r;
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = grille.Ligne_Courante();
    // Refused at `Lignes_Insertion_Max` lines, before anything is touched.
    if (grille.Nombre_Lignes >= Lignes_Insertion_Max) return r;
    // Clamped so that a current line outside the grid still inserts below an existing row.
    const int ligne = std::clamp(grille.Ligne_Courante(), 0, grille.Nombre_Lignes - 1);
    // Undo is disabled rather than recorded, so an insertion cannot be undone.
    Desactiver_Annulation(grille);
    grille.Inserer_Rangee(ligne + 1);
    grille.Numeroter_Lignes(false);
    // Every line is marked, since every row below the insertion has moved.
    grille.Marquer_Toutes_Lignes();
    // Should the run not happen, the common-note displays run it before showing anything.
    grille.Analyse.Analyse_En_Attente = true;
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    grille.Marquer_Modifie();
    // The current line stays on the row above the new one.
    grille.Choisir_Ligne_Courante(ligne);
    // Every row from the new one to the end is listed for repaint.
    for (int i = ligne + 1; i < grille.Nombre_Lignes; ++i)
        r.Lignes.push_back(i);
    r.Rangees_Deplacees = true;
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

Resultat_Edition Supprimer_Ligne(Grille& grille, Suite_Entree& suite) {
    Resultat_Edition r;
    const int ligne = grille.Ligne_Courante();
    r.Annuler = grille.Annulation.Active;
    r.Ligne_Courante = ligne;
    if (grille.Nombre_Lignes <= 1 || ligne <= 0 || !grille.Ligne_Valide(ligne)) return r;
    // Recorded before the row goes, so "Annuler" can put it back.
    Sauv_Ligne_Supprimee(grille, ligne);
    grille.Supprimer_Rangee(ligne);
    grille.Numeroter_Lignes(true);
    // Deleting the last row leaves the current line past the end, so it moves to the new last
    // line.
    if (grille.Ligne_Courante() >= grille.Nombre_Lignes)
        grille.Choisir_Ligne_Courante(grille.Nombre_Lignes - 1);
    grille.Marquer_Toutes_Lignes();
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    grille.Marquer_Modifie();
    for (int i = ligne; i <= grille.Nombre_Lignes; ++i) // the last one is the row that went
        r.Lignes.push_back(i);
    r.Rangees_Deplacees = true;
    r.Effectue = true;
    Finir(grille, r);
    return r;
}

Resultat_Edition Annuler(Grille& grille, Suite_Entree& suite) {
    Resultat_Edition r;
    // The restore does the work; the rest of the function builds the repaint list.
    const Restauration restauration = Restaurer_Annulation(grille);
    if (restauration.Effectuee) {
        r.Effectue = true;
        r.Lignes = restauration.Lignes;
        // A reinserted row shifts every row below it, so the restored list is replaced by a run
        // from its first line to the new last line.
        if (restauration.Ligne_Reinseree) {
            // Every row from the one that came back down to the new last line has moved.
            r.Lignes.clear();
            for (int i = restauration.Lignes.front(); i < grille.Nombre_Lignes; ++i)
                r.Lignes.push_back(i);
            r.Rangees_Deplacees = true;
        }
        if (restauration.Analyser) r.Lignes_Analysees = suite.Executer_Analyse(grille);
        // Lines whose analysis was recomputed are repainted too.
        r.Lignes.insert(r.Lignes.end(), r.Lignes_Analysees.begin(), r.Lignes_Analysees.end());
    }
    // Runs even when nothing was restored, so the result still carries the undo flag and the
    // current line.
    Finir(grille, r);
    return r;
}

Menu_Edition Etat_Menu_Edition(const Grille& grille, int grille_active, int colonne,
                               bool defilement_au_debut) {
    Menu_Edition m;
    m.Annuler = grille.Annulation.Active;
    const bool origine =
        grille_active == Grille_Positions && colonne == Colonne_Reference && defilement_au_debut;
    const bool copiable = Colonne_Editable(grille_active) || grille_active == Grille_Notes_Accord ||
                          grille_active == Grille_Emprunts ||
                          grille_active == Grille_Notes_Exterieures ||
                          grille_active == Grille_Propositions;
    m.Couper = Colonne_Editable(grille_active);
    m.Copier = copiable && !origine;
    m.Coller = Colonne_Editable(grille_active) && !origine;
    return m;
}

} // namespace quarnel::grid
