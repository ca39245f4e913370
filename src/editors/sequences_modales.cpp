/*
 * Builds a modal progression from a catalogue of modes and writes it into the grid. Choosing a
 * group, mode or tonic asks the catalogue for the scale and its chords and copies them into
 * `gamme_` and `accords_`, which the dialog reads cell by cell. A click on a chord fills the next
 * row of `liste_` with that chord and the shown mode's name; row 0 is the header. `Ecrire` packs
 * the filled rows, and `Ecrire_Sequence_Modale` enters each pair as a chord and a scale on
 * successive lines under one undo record, then gives each written line its bar.
 */
#include "editors/sequences_modales.h"

#include "base/index.h"
#include "editors/mesures_sequence.h"
#include "grid/annulation.h"
#include "grid/positions.h"
#include "theory/notes.h"

#include <algorithm>

namespace quarnel::editors {

namespace {

using theory::Trim;

using base::Index;

// Out-of-range cells return a reference to this, so it must outlive the call; a namespace-scope
// constant does.
const std::string Vide;

} // namespace

Sequences_Modales::Sequences_Modales() {
    // chargement_ is raised only while the fields get their first values and is lowered before the
    // first mode is chosen. The object therefore starts showing mode 0 of group 1 on tonic 0.
    chargement_ = true;
    ligne_suivante_ = 1;
    // Row 0 holds the column headers; sequence rows start at 1, where the first click lands.
    liste_[0] = {"Accords", "Gammes"};
    tonique_ = 0;
    modes_ = {0, 0, 0, 0};
    chargement_ = false;
    catalogue_.Choisir_Mode(1, 0);
    nom_ = Nom_Choisi();
    Afficher_Mode(1);
}

std::vector<std::string_view> Sequences_Modales::Noms_Modes(int groupe) {
    std::vector<std::string_view> noms;
    for (const theory::Mode_Construit& m : theory::Modes_Du_Groupe(groupe)) {
        // The list ends at the first unnamed mode, so its size is the bound Choisir_Mode checks
        // indexes against.
        if (m.Nom.empty()) break;
        noms.push_back(m.Nom);
    }
    return noms;
}

int Sequences_Modales::Mode_Selectionne(int groupe) const {
    if (groupe < 1 || groupe > theory::Nombre_Groupes_Modes) return -1;
    return modes_[Index(groupe - 1)];
}

std::string Sequences_Modales::Nom_Choisi() const {
    const theory::Mode_Construit* m =
        theory::Mode_Du_Catalogue(Groupe_Courant(), modes_[Index(Groupe_Courant() - 1)]);
    // Upper-case tonic, a space, then the trimmed mode name; with no mode found, the name is the
    // tonic and a trailing space.
    return theory::Note_Majusc(Toniques_Modes[Index(tonique_)]) + " " +
           theory::Trim_Copy(m != nullptr ? m->Nom : std::string_view{});
}

void Sequences_Modales::Vider_Resultats() {
    gamme_ = {};
    accords_ = {};
}

void Sequences_Modales::Afficher_Mode(int groupe) {
    catalogue_.Det_Notes_Mode(Toniques_Modes[Index(tonique_)], modes_[Index(groupe - 1)], groupe);
    const theory::Mode_Construit* m = catalogue_.Mode_Choisi();
    const int n = m != nullptr ? m->Nombre_Notes : 0;
    catalogue_.Det_Accords_Mode();
    const auto& notes = catalogue_.Notes_Mode();
    const auto& accords = catalogue_.Accords_Mode();
    // The whole-tone scale stacks no seventh chord worth showing.
    const bool sans_septiemes = nom_.find("Par Tons") != std::string::npos;
    // Only the first min(n, Degres_Affiches) degrees are filled; with no chosen mode, n is 0 and
    // no cell is written.
    for (int i = 0; i < n && i < Degres_Affiches; ++i) {
        gamme_[Index(i)] = notes[Index(i)];
        for (int rang = 0; rang < Rangs_Accords; ++rang)
            if (rang != 1 || !sans_septiemes)
                accords_[Index(rang)][Index(i)] = accords[Index(i)][Index(rang)];
    }
}

void Sequences_Modales::Choisir_Mode(int groupe, int index) {
    if (groupe < 1 || groupe > theory::Nombre_Groupes_Modes) return;
    if (index < 0 || Index(index) >= Noms_Modes(groupe).size()) return;
    modes_[Index(groupe - 1)] = index;
    Vider_Resultats();
    // While loading, only the choice is stored and the results stay empty; the catalogue is not
    // consulted.
    if (chargement_) return;
    catalogue_.Choisir_Mode(groupe, index);
    // nom_ must hold the new name before Afficher_Mode, whose whole-tone test reads it.
    nom_ = Nom_Choisi();
    Afficher_Mode(groupe);
}

void Sequences_Modales::Choisir_Tonique(int index) {
    if (index < 0 || Index(index) >= Toniques_Modes.size()) return;
    tonique_ = index;
    if (chargement_) return;
    nom_ = Nom_Choisi();
    Afficher_Mode(Groupe_Courant());
}

const std::string& Sequences_Modales::Cellule_Gamme(int degre) const {
    if (degre < 0 || degre >= Degres_Affiches) return Vide;
    return gamme_[Index(degre)];
}

const std::string& Sequences_Modales::Cellule_Accord(int rang, int degre) const {
    if (rang < 0 || rang >= Rangs_Accords || degre < 0 || degre >= Degres_Affiches) return Vide;
    return accords_[Index(rang)][Index(degre)];
}

void Sequences_Modales::Cliquer_Accord(int rang, int degre) {
    if (rang < 0 || rang >= Rangs_Accords || degre < 0 || degre >= Degres_Affiches) return;
    Paire_Modale& p = liste_[Index(ligne_suivante_)];
    // The chord is paired with the name of the mode shown at the time of the click.
    p.Accord = theory::Trim_Copy(Cellule_Accord(rang, degre));
    p.Gamme = Nom_Choisi();
    // The cursor stops on the last row, so later clicks keep overwriting that row.
    if (ligne_suivante_ < Rangees_Sequence_Modale) ++ligne_suivante_;
}

void Sequences_Modales::Cliquer_Liste(int rangee) {
    // Row 0 and out-of-range rows are ignored, so the header is never a target.
    if (rangee >= 1 && rangee <= Rangees_Sequence_Modale) ligne_suivante_ = rangee;
}

const Paire_Modale& Sequences_Modales::Rangee(int rangee) const {
    static const Paire_Modale vide;
    // Index 0 gives the header row; anything outside 0..Rangees_Sequence_Modale gets a static
    // empty pair.
    if (rangee < 0 || rangee > Rangees_Sequence_Modale) return vide;
    return liste_[Index(rangee)];
}

void Sequences_Modales::Supprimer(int rangee, int colonne, int rangee_fin, int colonne_fin) {
    // The header row is never emptied.
    for (int c = colonne; c <= colonne_fin; ++c)
        for (int r = std::max(rangee, 1); r <= std::min(rangee_fin, Rangees_Sequence_Modale); ++r)
            liste_[Index(r)] = {};
}

Sequence_Modale Sequences_Modales::Ecrire() const {
    Sequence_Modale s;
    std::size_t j = 0;
    for (int r = 1; r <= Rangees_Sequence_Modale; ++r) {
        const Paire_Modale& p = liste_[Index(r)];
        // Rows with a blank chord or scale are skipped and the rest packed from index 0; for
        // example, row 1 blank and row 2 filled give s[0] from row 2.
        if (Trim(p.Accord).empty() || Trim(p.Gamme).empty()) continue;
        s[j++] = {theory::Trim_Copy(p.Accord), theory::Trim_Copy(p.Gamme)};
    }
    return s;
}

Resultat_Ecriture Ecrire_Sequence_Modale(grid::Grille& grille, const Sequence_Modale& sequence,
                                         grid::Suite_Entree& suite) {
    Resultat_Ecriture r;
    const int depart = grille.Ligne_Courante();
    // An invalid current line, or no complete pair, returns Ecrit false with the grid untouched.
    if (!grille.Ligne_Valide(depart)) return r;
    int paires = 0;
    for (const Paire_Modale& p : sequence)
        if (!Trim(p.Accord).empty() && !Trim(p.Gamme).empty()) ++paires;
    if (paires == 0) return r;

    // Each entry records its own line; the whole run is recorded first and that record kept, so
    // that one "Annuler" gives every written line back.
    const int derniere = std::min(depart + paires - 1, grille.Nombre_Lignes - 1);
    grid::Sauv_Sequence(grille, depart, derniere);
    const grid::Annulation enregistrement = grille.Annulation;

    int i = depart;
    for (const Paire_Modale& p : sequence) {
        if (Trim(p.Accord).empty() || Trim(p.Gamme).empty()) continue;
        grille.Marquer_Ligne(i);
        const grid::Resultat_Saisie accord = grid::Entrer_Accord(grille, p.Accord, i, suite);
        r.Lignes_Analysees.insert(r.Lignes_Analysees.end(), accord.Lignes_Analysees.begin(),
                                  accord.Lignes_Analysees.end());
        r.Lignes.push_back(i);
        // On the grid's last line, the chord is written but the loop stops before its scale, and
        // the remaining pairs are dropped.
        if (i == grille.Nombre_Lignes - 1) break;
        // The scale goes in as listed, even when the chord was replaced by its equivalent.
        grid::Entrer_Gamme(grille, p.Gamme, i, suite);
        if (i == grille.Nombre_Lignes - 1) break;
        ++i;
    }
    // Putting the saved record back replaces whatever the entries recorded, so one Annuler
    // restores the whole run.
    grille.Annulation = enregistrement;
    // One pair, one bar: a written line without a reference position takes its bar's.
    int mesure = Mesure_Depart_Sequence(grille, depart);
    // Example: with measure 3 the nearest reference above, blank lines get "4.1.1", then "5.1.1"
    // in a metre in quarters ("4.1" in eighths). A line already at measure 7 restarts the count,
    // so the next blank line gets 8. Past 127 the position comes back "" and the line stays blank.
    for (const int ligne : r.Lignes) {
        std::string& reference =
            grille.Table_Positions[Index(grid::Colonne_Reference)][Index(ligne)];
        grid::Nombres_Position n;
        if (Trim(reference).empty())
            reference = Position_Accord_Mesure(grille.Metrique_Courante, mesure, 0, 1);
        else if (grid::Calcul_Nombre_de_Points(reference, n); n.mesure >= 1)
            mesure = n.mesure;
        ++mesure;
    }
    // The current line goes back to the first line of the run.
    grille.Choisir_Ligne_Courante(depart);
    // Scales written after the last run are analysed with their lines.
    const std::vector<int> fin = suite.Executer_Analyse(grille);
    r.Lignes_Analysees.insert(r.Lignes_Analysees.end(), fin.begin(), fin.end());
    grille.Marquer_Modifie();
    r.Ecrit = true;
    return r;
}

} // namespace quarnel::editors
