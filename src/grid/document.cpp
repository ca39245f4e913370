/*
 * Implements the grid document's operations on tables kept side by side by line index: the lines,
 * the 32 position columns, the recompute flags and the analysis results. Row insertion, deletion
 * and resizing move or clear all of them together, so rows past Nombre_Lignes stay empty. Position
 * editing and "Recalcul de positions" first save the undo record through the grid free functions
 * and only then write cells. Ecrire_Position sets the modified flag only when a cell's text
 * changes; Entrer_Position and Recalcul_Positions also set it directly. The save prompt is two
 * calls: VerifDirty_Question, then VerifDirty_Suite with the user's answer.
 */
#include "grid/document.h"

#include "base/index.h"
#include "theory/notes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace quarnel::grid {

namespace {

using theory::Trim;

// Position returns this by reference for coordinates outside the table, so it needs static storage
// that outlives every caller.
const std::string Cellule_Vide;

// Columns 1..31 can be written; column 0 is never written, though Position still reads it.
bool Colonne_Position_Valide(int colonne) {
    return colonne >= Colonne_Reference && colonne < Colonnes_Positions;
}

using base::Index;

// Joins texts with appends: GCC 12 at -O3 warns falsely on chained operator+ (-Wrestrict).
std::string Joindre(std::initializer_list<std::string_view> morceaux) {
    std::string texte;
    for (std::string_view m : morceaux)
        texte += m;
    return texte;
}

} // namespace

// The defaults set by the member initialisers are all overwritten here by Nouvelle_Grille, with
// metre "4/4".
Grille::Grille() {
    Nouvelle_Grille();
}

void Grille::InitNouveau(std::string_view metrique) {
    Metrique_Courante = Texte_Metrique(Indice_Metrique(metrique));
    Clef.assign(1, '#'); // (not = "#": GCC 12 -O3 warns falsely, -Wrestrict)
    for (Ligne_Grille& ligne : Lignes)
        ligne = Ligne_Grille{};
    for (auto& colonne : Table_Positions)
        for (std::string& cellule : colonne)
            cellule.clear();
    Table_Positions[Colonne_Reference][0] = Premiere_Position(Metrique_Courante);
    Reglages_Ecoute = grid::Reglages_Ecoute{};
    Lignes_A_Calculer.fill(false);
    Analyse.RAZ_Lignes();
    // A fresh record, so "Annuler" is disabled.
    Annulation = grid::Annulation{};
    DDirty_ = false;
    // Renumbers the lines with a leading blank. DDirty_ was cleared just before, and
    // FixerNombreLignes does not touch it.
    FixerNombreLignes(Lignes_Nouvelle_Grille);
    Ligne_Courante_ = 0;
}

void Grille::Nouvelle_Grille(std::string_view metrique) {
    Caption = std::string(Titre_Sans_Titre);
    InitNouveau(metrique);
}

void Grille::FixerNombreLignes(int n) {
    // For example 200 gives 128 and 0 gives 1, so Nombre_Lignes is never below 1 and Nombre_Lignes
    // - 1 is a valid line.
    n = std::clamp(n, 1, Lignes_Max);
    // Rows dropped at the end take their cells with them, as the grid controls do; keeping them
    // in the tables would bring stale lines back when the grid grows again.
    for (int i = n; i < Nombre_Lignes && i < Lignes_Max; ++i) {
        Lignes[Index(i)] = Ligne_Grille{};
        for (auto& colonne : Table_Positions)
            colonne[Index(i)].clear();
        Lignes_A_Calculer[Index(i)] = false;
        if (Index(i) < Analyse.Lignes.size()) Analyse.Lignes[Index(i)] = Resultat_Ligne{};
    }
    Nombre_Lignes = n;
    Numeroter_Lignes(true);
    // A current line of 47 becomes 39 when the grid shrinks to 40 lines.
    Ligne_Courante_ = std::min(Ligne_Courante_, Nombre_Lignes - 1);
}

bool Grille::Inserer_Rangee(int ligne) {
    // An index equal to Nombre_Lignes appends after the last line. A full table of 128 lines is
    // refused.
    if (ligne < 0 || ligne > Nombre_Lignes || Nombre_Lignes >= Lignes_Max) return false;
    const auto debut = Index(ligne);
    // Rotating right by one brings the (empty) row past the end to the insertion point.
    std::rotate(Lignes.begin() + static_cast<std::ptrdiff_t>(debut), Lignes.end() - 1,
                Lignes.end());
    Lignes[debut] = Ligne_Grille{};
    for (auto& colonne : Table_Positions) {
        std::rotate(colonne.begin() + static_cast<std::ptrdiff_t>(debut), colonne.end() - 1,
                    colonne.end());
        colonne[debut].clear();
    }
    std::rotate(Lignes_A_Calculer.begin() + static_cast<std::ptrdiff_t>(debut),
                Lignes_A_Calculer.end() - 1, Lignes_A_Calculer.end());
    Lignes_A_Calculer[debut] = false;
    auto& resultats = Analyse.Lignes;
    // The analysis vector is only rotated when the insertion point lies inside it; a shorter
    // vector is left as it is.
    if (debut < resultats.size()) {
        std::rotate(resultats.begin() + static_cast<std::ptrdiff_t>(debut), resultats.end() - 1,
                    resultats.end());
        resultats[debut] = Resultat_Ligne{};
    }
    ++Nombre_Lignes;
    return true;
}

bool Grille::Supprimer_Rangee(int ligne) {
    if (!Ligne_Valide(ligne) || Nombre_Lignes <= 1) return false;
    const auto debut = Index(ligne);
    const auto derniere = Index(Nombre_Lignes - 1);
    // Rotating left by one sends the deleted row to the table's end, and every row below it moves
    // up.
    std::rotate(Lignes.begin() + static_cast<std::ptrdiff_t>(debut),
                Lignes.begin() + static_cast<std::ptrdiff_t>(debut) + 1, Lignes.end());
    // Clearing both the table's last row (the deleted line) and row derniere (now past the end)
    // keeps every row beyond Nombre_Lignes empty, which Inserer_Rangee's rotation relies on.
    Lignes.back() = Ligne_Grille{};
    Lignes[derniere] = Ligne_Grille{};
    for (auto& colonne : Table_Positions) {
        std::rotate(colonne.begin() + static_cast<std::ptrdiff_t>(debut),
                    colonne.begin() + static_cast<std::ptrdiff_t>(debut) + 1, colonne.end());
        colonne.back().clear();
        colonne[derniere].clear();
    }
    std::rotate(Lignes_A_Calculer.begin() + static_cast<std::ptrdiff_t>(debut),
                Lignes_A_Calculer.begin() + static_cast<std::ptrdiff_t>(debut) + 1,
                Lignes_A_Calculer.end());
    Lignes_A_Calculer.back() = false;
    Lignes_A_Calculer[derniere] = false;
    auto& resultats = Analyse.Lignes;
    if (debut < resultats.size()) {
        std::rotate(resultats.begin() + static_cast<std::ptrdiff_t>(debut),
                    resultats.begin() + static_cast<std::ptrdiff_t>(debut) + 1, resultats.end());
        resultats.back() = Resultat_Ligne{};
        // derniere is checked on its own, because the analysis vector may end before it.
        if (derniere < resultats.size()) resultats[derniere] = Resultat_Ligne{};
    }
    --Nombre_Lignes;
    return true;
}

// Walks all 128 rows so that rows past the count get empty numbers; with a blank, index 11 becomes
// " 12".
void Grille::Numeroter_Lignes(bool avec_blanc) {
    for (int i = 0; i < Lignes_Max; ++i) {
        std::string& numero = Lignes[Index(i)].Numero;
        numero.clear();
        if (i < Nombre_Lignes) {
            if (avec_blanc) numero += ' ';
            numero += std::to_string(i + 1);
        }
    }
}

const std::string& Grille::Position(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= Lignes_Max || colonne < 0 || colonne >= Colonnes_Positions)
        return Cellule_Vide;
    return Table_Positions[Index(colonne)][Index(ligne)];
}

bool Grille::Ecrire_Position(int ligne, int colonne, std::string_view texte) {
    if (!Ligne_Valide(ligne) || !Colonne_Position_Valide(colonne)) return false;
    std::string& cellule = Table_Positions[Index(colonne)][Index(ligne)];
    // An unchanged text leaves the modified flag alone, so the result can serve callers as
    // "something changed".
    if (cellule == texte) return false;
    cellule.assign(texte);
    DDirty_ = true;
    return true;
}

// Starts above the line, or at the last line when `ligne` is past the grid. A cell holding only
// blanks counts as empty. The view returned is untrimmed and points into the table, so a later
// write invalidates it.
std::string_view Grille::Position_Precedente(int ligne, int colonne) const {
    for (int i = std::min(ligne, Nombre_Lignes) - 1; i >= 0; --i)
        if (!Trim(Position(i, colonne)).empty()) return Position(i, colonne);
    return {};
}

std::string_view Grille::Position_Suivante(int ligne, int colonne) const {
    // std::max keeps a negative line from starting the scan before row 0.
    for (int i = std::max(ligne + 1, 0); i < Nombre_Lignes; ++i)
        if (!Trim(Position(i, colonne)).empty()) return Position(i, colonne);
    return {};
}

std::optional<Message> Grille::Ordre_Position(int ligne, int colonne, std::string_view p) const {
    return grid::Ordre_Position(Position_Precedente(ligne, colonne), p,
                                Position_Suivante(ligne, colonne));
}

Resultat_Entree_Position Grille::Entrer_Position(int ligne, int colonne, std::string_view texte) {
    Resultat_Entree_Position r;
    r.Ligne_Suivante = ligne;
    if (!Ligne_Valide(ligne) || !Colonne_Position_Valide(colonne)) return r;
    const std::string_view t = Trim(texte);
    // The cursor moves down one line, or stays when already on the last line.
    const int suivante = ligne + 1 < Nombre_Lignes ? ligne + 1 : ligne;

    if (colonne == Colonne_Reference) {
        // The first line's reference position is the origin of the piece.
        if (ligne == 0) {
            Ligne_Courante_ = ligne;
            return r;
        }
        // The record is saved before any check, so even a refused entry replaces it and enables
        // "Annuler".
        Sauv_Positions_Ref();
        if (t.empty()) {
            r.Accepte = true;
            r.Modifie = Ecrire_Position(ligne, colonne, "");
            Ligne_Courante_ = ligne;
            return r;
        }
        // The syntax check completes the typed text; the completed form, syntaxe.position, is what
        // gets order-checked and written.
        Resultat_Syntaxe syntaxe = Syntaxe_Col_Posit1(t, Metrique_Courante);
        if (!syntaxe.accepte) {
            r.message = std::move(syntaxe.message);
            Ligne_Courante_ = ligne;
            return r;
        }
        // Checked against the nearest non-blank reference positions above and below. On refusal
        // the cursor stays on the line.
        if (auto refus = Ordre_Position(ligne, colonne, syntaxe.position)) {
            r.message = std::move(refus);
            Ligne_Courante_ = ligne;
            return r;
        }
        r.Accepte = true;
        r.Modifie = Ecrire_Position(ligne, colonne, syntaxe.position);
    } else {
        // Further columns are free notes of where the line is played again: taken as typed.
        Sauv_Positions(std::max(0, ligne - Taille_Selection), ligne);
        DDirty_ = true;
        r.Accepte = true;
        r.Modifie = Ecrire_Position(ligne, colonne, t);
    }
    r.Ligne_Suivante = suivante;
    Ligne_Courante_ = suivante;
    return r;
}

Resultat_Recalcul Grille::Recalcul_Positions(int colonne, int premiere, int derniere) {
    Resultat_Recalcul r;
    // Column 0 and the reference column are refused with Effectue left false.
    if (colonne < 2 || colonne >= Colonnes_Positions) return r;
    r.Effectue = true;
    if (premiere > derniere) std::swap(premiere, derniere);
    premiere = std::max(premiere, 0);
    derniere = std::min(derniere, Nombre_Lignes - 1);
    r.Premiere = premiere;
    r.Derniere = premiere - 1;
    if (premiere > derniere) return r;
    Sauv_Positions(premiere, derniere);

    // Beat and subdivision of a reference position: its text from the first dot on.
    const auto suffixe = [](std::string_view ref) {
        const std::size_t point = ref.find('.');
        return point == std::string_view::npos ? std::string_view{} : ref.substr(point);
    };
    Nombres_Position n;

    // A first line without a reference position has no beat to give: nothing to follow.
    const std::string_view ref0 = Trim(Position(premiere, Colonne_Reference));
    // Effectue is true here, but no line was written.
    if (ref0.empty()) return r;
    const std::string_view cellule0 = Trim(Position(premiere, colonne));
    // Keeps the measure Calcul_Nombre_de_Points reads from the first cell, at least 1, with the
    // reference's suffix: measure 5 and reference "9.2.1" give "5.2.1". An empty cell starts at 1.
    int mesure = 1;
    if (!cellule0.empty()) {
        Calcul_Nombre_de_Points(cellule0, n);
        mesure = std::max(n.mesure, 1);
    }
    Ecrire_Position(premiere, colonne, Joindre({std::to_string(mesure), suffixe(ref0)}));
    r.Derniere = premiere;

    // Each line adds the reference column's measure step to the cell just written above: 5, with
    // references going 9 to 11, gives 7. n is overwritten by each call, so each value is copied
    // before the next call. The loop stops at the first line without a reference, and Derniere
    // records how far it got.
    for (int ligne = premiere + 1; ligne <= derniere; ++ligne) {
        const std::string_view ref = Trim(Position(ligne, Colonne_Reference));
        if (ref.empty()) break;
        Calcul_Nombre_de_Points(Position(ligne - 1, colonne), n);
        const long long dessus = n.mesure;
        Calcul_Nombre_de_Points(ref, n);
        const long long mesure_ref = n.mesure;
        Calcul_Nombre_de_Points(Position(ligne - 1, Colonne_Reference), n);
        const long long pas = mesure_ref - n.mesure;
        Ecrire_Position(ligne, colonne, Joindre({std::to_string(dessus + pas), suffixe(ref)}));
        r.Derniere = ligne;
    }
    DDirty_ = true;
    return r;
}

Resultat_Coherence Grille::Coherence_Positions() const {
    Resultat_Coherence r;
    bool precedente = false;
    std::int64_t cle_precedente = 0;
    // Blank references are skipped, and each filled one is compared with the last filled one. An
    // equal key also fails.
    for (int ligne = 0; ligne < Nombre_Lignes; ++ligne) {
        const std::string_view position = Trim(Position(ligne, Colonne_Reference));
        if (position.empty()) continue;
        const std::int64_t cle = Chiff_Position(position);
        if (precedente && cle <= cle_precedente) {
            r.Incoherence = true;
            r.Ligne = ligne;
            r.Numero = std::string(Trim(Lignes[Index(ligne)].Numero));
            // A blank number cell falls back to the 1-based index.
            if (r.Numero.empty()) r.Numero = std::to_string(ligne + 1);
            return r;
        }
        precedente = true;
        cle_precedente = cle;
    }
    return r;
}

Message Grille::Message_Coherence(const Resultat_Coherence& resultat) {
    if (!resultat.Incoherence) return Message{"Pas d'incohérence trouvée.", Boutons_OK};
    return Message{Joindre({"Il existe une incohérence à la ligne : ", " ", resultat.Numero, "."}),
                   Boutons_OK};
}

void Grille::Sauv_Positions_Ref() {
    grid::Sauv_Positions_Ref(*this);
}

void Grille::Sauv_Positions(int premiere, int derniere) {
    grid::Sauv_Positions(*this, premiere, derniere);
}

bool Grille::Annuler_Positions() {
    // Only an enabled position record is undone here; any other kind is left in place.
    if (!Annulation.Active || Annulation.Type_Annulation != Annulation_Positions) return false;
    return Restaurer_Annulation(*this).Effectuee;
}

int Grille::Ligne_Tonalite(int ligne) const {
    // The scan starts at the line, or at the last line when past it, and moves upwards.
    for (int i = std::min(ligne, Nombre_Lignes - 1); i >= 0; --i)
        if (!Trim(Lignes[Index(i)].Tonalite).empty()) return i;
    return -1;
}

std::string Grille::Tonalite_En_Vigueur(int ligne) const {
    const int i = Ligne_Tonalite(ligne);
    if (i < 0) return std::string(Tonalite_Par_Defaut);
    return std::string(Trim(Lignes[Index(i)].Tonalite));
}

std::string Grille::Tonique_En_Vigueur(int ligne) const {
    const int i = Ligne_Tonalite(ligne);
    if (i < 0) return {};
    const std::string_view tonalite = Trim(Lignes[Index(i)].Tonalite);
    // The text before the first space: "C Maj" gives "C"; a key without a space is returned whole.
    return std::string(tonalite.substr(0, tonalite.find(' ')));
}

void Grille::Marquer_Ligne(int ligne) {
    if (Ligne_Valide(ligne)) Lignes_A_Calculer[Index(ligne)] = true;
}

void Grille::Marquer_Toutes_Lignes() {
    for (int i = 0; i < Nombre_Lignes; ++i)
        Lignes_A_Calculer[Index(i)] = true;
}

void Grille::RAZ_Lignes_A_Calculer() {
    Lignes_A_Calculer.fill(false);
}

bool Grille::Sans_Titre() const {
    // A prefix test, so any caption beginning "Sans titre" counts as never saved.
    return Caption.starts_with(Titre_Sans_Titre);
}

std::optional<Question_Sauvegarde> Grille::VerifDirty_Question() const {
    if (!DDirty_) return std::nullopt;
    return Question_Sauvegarde{Caption, Joindre({"Le fichier [", Caption, "] a été modifié.",
                                                 Saut_Ligne, "Enregistrer les modifications ?"})};
}

void Grille::Choisir_Ligne_Courante(int ligne) {
    // Nombre_Lignes is at least 1, so the clamp range is never empty.
    Ligne_Courante_ = std::clamp(ligne, 0, Nombre_Lignes - 1);
}

Suite_VerifDirty Grille::VerifDirty_Suite(Reponse_Question reponse,
                                          std::string_view nom_choisi) const {
    Suite_VerifDirty s;
    // When not modified the answer is ignored: Non_Modifie, nothing written.
    if (!DDirty_) return s;
    switch (reponse) {
    case Reponse_Question::Oui: {
        // An untitled grid uses the dialog's name, trimmed; otherwise the caption is the path.
        const std::string_view chemin = Sans_Titre() ? Trim(nom_choisi) : Caption;
        if (chemin.empty()) {
            s.Reponse = Reponse_VerifDirty::Annuler; // the save dialog was cancelled: so is the
                                                     // whole command
        } else {
            s.Reponse = Reponse_VerifDirty::Oui;
            s.Ecrire = true;
            s.Chemin = std::string(chemin);
        }
        break;
    }
    case Reponse_Question::Non:
        s.Reponse = Reponse_VerifDirty::Non;
        break;
    case Reponse_Question::Annuler:
        s.Reponse = Reponse_VerifDirty::Annuler;
        break;
    }
    return s;
}

} // namespace quarnel::grid
