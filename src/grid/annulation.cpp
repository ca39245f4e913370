/*
 * Keeps one undo record per grid, `grille.Annulation`, and puts it back. Each `Sauv_` function
 * overwrites that record with a kind, a line range clamped to the tables, and copies of the cells
 * the coming edit may change, so only the last saved edit can be undone. `Restaurer_Annulation`
 * writes the recorded cells back according to the kind, collects the lines whose text changed,
 * marks lines for analysis, and then deactivates the record. When the record is inactive, or a
 * deleted line cannot be reinserted, it returns without changing anything and the record keeps its
 * state.
 */
#include "grid/annulation.h"

#include "base/index.h"
#include "grid/document.h"
#include "theory/notes.h"

#include <algorithm>
#include <utility>

namespace quarnel::grid {

namespace {

using base::Index;

// A range in line order, kept within the table.
std::pair<int, int> Plage(int debut, int fin) {
    // Swapping first lets callers give the ends in either order, and clamping keeps both inside
    // the tables: (5, -3) gives (0, 5).
    if (debut > fin) std::swap(debut, fin);
    return {std::clamp(debut, 0, Lignes_Max - 1), std::clamp(fin, 0, Lignes_Max - 1)};
}

// Starts a record of that kind over a range.
Annulation& Nouvel_Enregistrement(Grille& grille, int type, int debut, int fin) {
    // Every save replaces the single record, so the edit saved before it can no longer be undone.
    Annulation& a = grille.Annulation;
    const auto [d, f] = Plage(debut, fin);
    a.Active = true;
    a.Type_Annulation = type;
    a.Debut_Annul = d;
    a.Fin_Annul = f;
    return a;
}

// Copies all `Lignes_Max` rows, not only the range, so a later restore can compare any line with
// it.
void Copier_Colonne(const Grille& grille, std::string Ligne_Grille::*cellule,
                    std::array<std::string, Lignes_Max>& copie) {
    for (int i = 0; i < Lignes_Max; ++i)
        copie[Index(i)] = grille.Lignes[Index(i)].*cellule;
}

// Writes a recorded cell back; notes the line when its text changes.
void Remettre(std::string& cellule, const std::string& texte, int ligne, std::vector<int>& lignes) {
    // Equal text is skipped, so the restore lists only lines whose text really changed; several
    // cells of one line in a row add it once.
    if (cellule == texte) return;
    cellule = texte;
    if (lignes.empty() || lignes.back() != ligne) lignes.push_back(ligne);
}

// The column records keep all three columns: the entries re-spell the whole grid after writing
// their cell, and undo puts back what that re-spelling changed elsewhere.
void Sauv_Trois_Colonnes(Grille& grille, int type, int debut, int fin) {
    Annulation& a = Nouvel_Enregistrement(grille, type, debut, fin);
    Copier_Colonne(grille, &Ligne_Grille::Tonalite, a.Annul_Tonalites);
    Copier_Colonne(grille, &Ligne_Grille::Accord, a.Annul_Accords);
    Copier_Colonne(grille, &Ligne_Grille::Gamme, a.Annul_Gammes);
}

// After a column record: a cell anywhere in the grid that differs from the record only by the
// spelling of its root was re-spelled by the entry, and comes back as it was.
void Remettre_Reorthographiees(Grille& grille, std::vector<int>& lignes) {
    // Walks every line in use, not just the record's range, because the re-spelling may have
    // touched any line.
    const Annulation& a = grille.Annulation;
    for (int i = 0; i < grille.Nombre_Lignes; ++i) {
        Ligne_Grille& l = grille.Lignes[Index(i)];
        bool remise = false;
        for (const auto& [cellule, copie] : {std::pair{&l.Tonalite, &a.Annul_Tonalites[Index(i)]},
                                             std::pair{&l.Accord, &a.Annul_Accords[Index(i)]},
                                             std::pair{&l.Gamme, &a.Annul_Gammes[Index(i)]}}) {
            // A cell comes back only when it differs from its copy and equals that copy re-spelled
            // with the grid's `Clef`; any other difference stays as the edit left it.
            if (*cellule == *copie ||
                *cellule != theory::Uniformiser_Alterations(*copie, grille.Clef))
                continue;
            *cellule = *copie;
            remise = true;
        }
        if (remise) {
            lignes.push_back(i);
            grille.Marquer_Ligne(i);
        }
    }
}

} // namespace

// `Annul_Positions` is emptied because this kind restores from `Annul_Positions_Ref` alone.
void Sauv_Positions_Ref(Grille& grille) {
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Positions, 0, Lignes_Max - 1);
    a.Sous_Type_Positions = Positions_Reference;
    a.Annul_Positions.clear();
    for (int i = 0; i < Lignes_Max; ++i)
        a.Annul_Positions_Ref[Index(i)] = grille.Table_Positions[Colonne_Reference][Index(i)];
}

void Sauv_Positions(Grille& grille, int debut, int fin) {
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Positions, debut, fin);
    a.Sous_Type_Positions = Positions_Plage;
    a.Annul_Positions.resize(Index(a.Fin_Annul - a.Debut_Annul + 1));
    for (int i = a.Debut_Annul; i <= a.Fin_Annul; ++i)
        for (int c = 0; c < Colonnes_Positions; ++c)
            a.Annul_Positions[Index(i - a.Debut_Annul)][Index(c)] =
                grille.Table_Positions[Index(c)][Index(i)];
}

void Sauv_Col_Tonalites(Grille& grille, int debut, int fin) {
    Sauv_Trois_Colonnes(grille, Annulation_Tonalites, debut, fin);
}

void Sauv_Col_Accords(Grille& grille, int debut, int fin) {
    Sauv_Trois_Colonnes(grille, Annulation_Accords, debut, fin);
}

void Sauv_Col_Gammes(Grille& grille, int debut, int fin) {
    Sauv_Trois_Colonnes(grille, Annulation_Gammes, debut, fin);
}

// The three columns plus the position rows of the range, because undoing a sequence puts back
// both.
void Sauv_Sequence(Grille& grille, int debut, int fin) {
    Sauv_Trois_Colonnes(grille, Annulation_Sequence, debut, fin);
    Annulation& a = grille.Annulation;
    a.Annul_Positions.resize(Index(a.Fin_Annul - a.Debut_Annul + 1));
    for (int i = a.Debut_Annul; i <= a.Fin_Annul; ++i)
        for (int c = 0; c < Colonnes_Positions; ++c)
            a.Annul_Positions[Index(i - a.Debut_Annul)][Index(c)] =
                grille.Table_Positions[Index(c)][Index(i)];
}

void Sauv_Ligne_Supprimee(Grille& grille, int ligne) {
    // Keeps all that is needed to rebuild the line, including its positions and voicer filter, and
    // whether the numbering began with a blank, so that renumbering after reinsertion looks as
    // before.
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Ligne_Supprimee, ligne, ligne);
    Ligne_Annulee& l = a.Annul_Ligne;
    l.Ligne = a.Debut_Annul;
    const Ligne_Grille& source = grille.Lignes[Index(l.Ligne)];
    for (int c = 0; c < Colonnes_Positions; ++c)
        l.Positions[Index(c)] = grille.Table_Positions[Index(c)][Index(l.Ligne)];
    l.Tonalite = source.Tonalite;
    l.Accord = source.Accord;
    l.Gamme = source.Gamme;
    l.Filtre_Voiceur = source.Filtre_Voiceur;
    l.Numeros_Avec_Blanc = grille.Lignes[0].Numero.starts_with(' ');
}

// Only the key and the chord of one line; the restore marks that line even when neither changed.
void Sauv_TonAcc(Grille& grille, int ligne) {
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Ton_Acc, ligne, ligne);
    a.Annul_TonAcc.Ligne = a.Debut_Annul;
    a.Annul_TonAcc.Tonalite = grille.Lignes[Index(a.Debut_Annul)].Tonalite;
    a.Annul_TonAcc.Accord = grille.Lignes[Index(a.Debut_Annul)].Accord;
}

void Sauv_Ton_Acc_Gam(Grille& grille, int debut, int fin) {
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Plage, debut, fin);
    Copier_Colonne(grille, &Ligne_Grille::Tonalite, a.Annul_Tonalites);
    Copier_Colonne(grille, &Ligne_Grille::Accord, a.Annul_Accords);
    Copier_Colonne(grille, &Ligne_Grille::Gamme, a.Annul_Gammes);
}

void Sauv_Ton_Acc_Gam_Toutes(Grille& grille) {
    // The `max` keeps the range valid on an empty grid: no lines gives 0 to 0.
    Sauv_Ton_Acc_Gam(grille, 0, std::max(grille.Nombre_Lignes, 1) - 1);
    // The kind is changed after saving; the restore treats this kind and `Annulation_Plage` the
    // same way.
    grille.Annulation.Type_Annulation = Annulation_Toutes_Lignes;
}

void Sauv_Ligne_Effacee(Grille& grille, int ligne) {
    // Unlike a deleted line, the positions and the filter are not kept: the line stays where it
    // is, and only its three cells were cleared.
    Annulation& a = Nouvel_Enregistrement(grille, Annulation_Ligne_Effacee, ligne, ligne);
    Ligne_Annulee& l = a.Annul_Ligne;
    const Ligne_Grille& source = grille.Lignes[Index(a.Debut_Annul)];
    l.Ligne = a.Debut_Annul;
    l.Tonalite = source.Tonalite;
    l.Accord = source.Accord;
    l.Gamme = source.Gamme;
}

void Desactiver_Annulation(Grille& grille) {
    grille.Annulation.Active = false;
}

Restauration Restaurer_Annulation(Grille& grille) {
    Restauration r;
    Annulation& a = grille.Annulation;
    if (!a.Active) return r;
    r.Type_Annulation = a.Type_Annulation;
    const int debut = a.Debut_Annul;
    // The restore needs the record to be active; `Effectuee` stays false on each path that returns
    // early.
    const int fin = std::min(a.Fin_Annul, Lignes_Max - 1);

    // Lines whose key, chord or scale come back are recomputed, even when a cell comes back
    // empty: the analysis must forget what the undone edit showed there.
    const auto marquer_plage = [&] {
        // Only lines in use are marked, even if the recorded range runs past `Nombre_Lignes`.
        for (int i = debut; i <= fin && i < grille.Nombre_Lignes; ++i)
            grille.Marquer_Ligne(i);
        r.Analyser = true;
    };
    // Writes back the chosen columns over the range, then marks the whole range whether or not a
    // cell changed.
    const auto colonnes = [&](bool tonalites, bool accords, bool gammes) {
        for (int i = debut; i <= fin; ++i) {
            Ligne_Grille& l = grille.Lignes[Index(i)];
            if (tonalites) Remettre(l.Tonalite, a.Annul_Tonalites[Index(i)], i, r.Lignes);
            if (accords) Remettre(l.Accord, a.Annul_Accords[Index(i)], i, r.Lignes);
            if (gammes) Remettre(l.Gamme, a.Annul_Gammes[Index(i)], i, r.Lignes);
        }
        marquer_plage();
    };

    const auto positions_plage = [&] {
        // Bounded by the rows actually kept, so a record with fewer rows than its range, or none,
        // restores only what it holds.
        for (int i = debut; i <= fin && Index(i - debut) < a.Annul_Positions.size(); ++i)
            for (int c = 0; c < Colonnes_Positions; ++c)
                Remettre(grille.Table_Positions[Index(c)][Index(i)],
                         a.Annul_Positions[Index(i - debut)][Index(c)], i, r.Lignes);
    };

    // A key edit puts back keys and scales, a chord edit chords and scales, a scale edit scales
    // alone; what the re-spelling changed in the other columns comes back through
    // `Remettre_Reorthographiees`.
    switch (a.Type_Annulation) {
    case Annulation_Positions:
        // Position edits neither mark lines nor ask for analysis.
        if (a.Sous_Type_Positions == Positions_Reference) {
            auto& reference = grille.Table_Positions[Colonne_Reference];
            for (int i = 0; i < Lignes_Max; ++i)
                Remettre(reference[Index(i)], a.Annul_Positions_Ref[Index(i)], i, r.Lignes);
        } else {
            positions_plage();
        }
        break;
    case Annulation_Sequence:
        // The sequence editors also give keys to the lines they write.
        positions_plage();
        colonnes(true, true, true);
        Remettre_Reorthographiees(grille, r.Lignes);
        break;
    case Annulation_Tonalites:
        colonnes(true, false, true);
        Remettre_Reorthographiees(grille, r.Lignes);
        break;
    case Annulation_Accords:
        colonnes(false, true, true);
        Remettre_Reorthographiees(grille, r.Lignes);
        break;
    case Annulation_Gammes:
        colonnes(false, false, true);
        Remettre_Reorthographiees(grille, r.Lignes);
        break;
    case Annulation_Plage:
    case Annulation_Toutes_Lignes:
        colonnes(true, true, true);
        break;
    case Annulation_Ton_Acc: {
        const TonAcc_Annule& t = a.Annul_TonAcc;
        Ligne_Grille& l = grille.Lignes[Index(t.Ligne)];
        Remettre(l.Tonalite, t.Tonalite, t.Ligne, r.Lignes);
        Remettre(l.Accord, t.Accord, t.Ligne, r.Lignes);
        grille.Marquer_Ligne(t.Ligne);
        r.Analyser = true;
        break;
    }
    case Annulation_Ligne_Effacee: {
        // The cells are written back as they were recorded; entering them again would add the
        // key's default scale to a line that had none.
        const Ligne_Annulee& e = a.Annul_Ligne;
        Ligne_Grille& l = grille.Lignes[Index(e.Ligne)];
        Remettre(l.Tonalite, e.Tonalite, e.Ligne, r.Lignes);
        Remettre(l.Accord, e.Accord, e.Ligne, r.Lignes);
        Remettre(l.Gamme, e.Gamme, e.Ligne, r.Lignes);
        grille.Marquer_Ligne(e.Ligne);
        r.Analyser = true;
        break;
    }
    case Annulation_Ligne_Supprimee: {
        const Ligne_Annulee& e = a.Annul_Ligne;
        // Clamped to `Nombre_Lignes`, so a grid that has shortened since takes the line at its
        // end.
        const int ligne = std::min(e.Ligne, grille.Nombre_Lignes);
        if (!grille.Inserer_Rangee(ligne)) return r; // the tables are full: the record stays
        Ligne_Grille& l = grille.Lignes[Index(ligne)];
        l.Tonalite = e.Tonalite;
        l.Accord = e.Accord;
        l.Gamme = e.Gamme;
        l.Filtre_Voiceur = e.Filtre_Voiceur;
        for (int c = 0; c < Colonnes_Positions; ++c)
            grille.Table_Positions[Index(c)][Index(ligne)] = e.Positions[Index(c)];
        // Renumbers because the insertion shifted every later line, then selects the reinserted
        // one.
        grille.Numeroter_Lignes(e.Numeros_Avec_Blanc);
        grille.Marquer_Ligne(ligne);
        grille.Choisir_Ligne_Courante(ligne);
        r.Lignes.push_back(ligne);
        r.Ligne_Reinseree = true;
        r.Analyser = true;
        break;
    }
    // An unknown kind changes nothing and leaves the record active.
    default:
        return r;
    }
    // Sorted and deduplicated because the re-spelling pass and the per-cell writes can add lines
    // out of order or twice.
    std::sort(r.Lignes.begin(), r.Lignes.end());
    r.Lignes.erase(std::unique(r.Lignes.begin(), r.Lignes.end()), r.Lignes.end());
    // Deactivated so that the same step cannot be undone twice.
    a.Active = false;
    r.Effectuee = true;
    grille.Marquer_Modifie();
    return r;
}

} // namespace quarnel::grid
