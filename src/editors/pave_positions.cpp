/*
 * Runs the position keypad. Every change of `etat_` goes through `Passer` and `Transition_Pave`,
 * so the buttons, the dialog's tick and the main tick only post events. The dialog edits `label5_`
 * through `Appuyer`, and `Appliquer` or `OK` copy it into `Position_Proposee`.
 * `Tick_Ecriture_Grille` then checks that proposal and writes it into the grid on the main
 * window's tick. Grid clicks flow the other way: `Relachement_Grille` sets the proposal, and
 * `Tick_Dialogue` copies it into the label and renumbers the measure buttons.
 */
#include "editors/pave_positions.h"

#include "grid/annulation.h"
#include "grid/positions.h"
#include "theory/notes.h"

#include <algorithm>

namespace quarnel::editors {

namespace {

using theory::Trim;

// The reference position of `ligne` or, when blank, of the nearest line above that has one.
std::string Position_Ligne_Ou_Au_Dessus(const grid::Grille& grille, int ligne) {
    // Starting at min(ligne, Lignes_Max - 1) keeps the index inside the grid for a line past its
    // end. A negative line skips the loop and gives "", and a position of spaces only counts as
    // blank because it is trimmed.
    for (int i = std::min(ligne, grid::Lignes_Max - 1); i >= 0; --i) {
        const std::string_view p = Trim(grille.Position(i));
        if (!p.empty()) return std::string(p);
    }
    return {};
}

} // namespace

std::string Position_Au_Dessus(const grid::Grille& grille, int ligne) {
    if (ligne <= 1) return "1.1.1";
    const std::string p = Position_Ligne_Ou_Au_Dessus(grille, ligne - 1);
    return p.empty() ? "1.1.1" : p;
}

Etat_Pave Transition_Pave(Etat_Pave etat, Evenement_Pave evenement) {
    using E = Etat_Pave;
    using V = Evenement_Pave;
    // Ouvrir wins from every state, so reopening while an OK or Annuler is still pending drops
    // that pending request.
    if (evenement == V::Ouvrir) return E::Ouvert;
    switch (etat) {
    // A closed keypad ignores everything but Ouvrir, so late ticks or button events after closing
    // change nothing.
    case E::Ferme:
        return E::Ferme;
    case E::Ouvert:
    case E::Ecriture:
        switch (evenement) {
        case V::Appliquer:
            return E::Ecriture;
        case V::OK:
            return E::Ferme_OK;
        case V::Annuler:
        case V::Refus_Ordre:
            return E::Ferme_Annuler;
        case V::Commande:
            return E::Ferme;
        // Tick ends an Appliquer request just as Ecrit does, so a position refused for its syntax
        // is not retried on the next tick.
        case V::Ecrit:
        case V::Tick:
            return E::Ouvert;
        case V::Ouvrir:
            break;
        }
        return etat;
    case E::Ferme_OK:
        // The position asked by "OK" is still written, even when a command follows at once.
        return evenement == V::Ecrit || evenement == V::Tick || evenement == V::Refus_Ordre
                   ? E::Ferme
                   : E::Ferme_OK;
    // Annuler waits one main tick before reaching Ferme, so that tick is the one that stops the
    // timer and gives the bar back.
    case E::Ferme_Annuler:
        return evenement == V::Tick || evenement == V::Ecrit ? E::Ferme : E::Ferme_Annuler;
    }
    // Reached only for a value outside the enumerators; the state is kept.
    return etat;
}

std::string Pave_Positions::Mode_Positions() const {
    return etat_ == Etat_Pave::Ferme_Annuler ? std::string() : std::string("Ecrire");
}

bool Pave_Positions::Rend_Barre() {
    // Reading and clearing together makes the hand-over happen once: whichever asks first, the
    // closing tick or a command's guard, gets true.
    const bool barre = barre_a_rouvrir_;
    barre_a_rouvrir_ = false;
    return barre;
}

void Pave_Positions::Ouvrir(const grid::Grille& grille, int ligne, bool barre_ouverte) {
    // Computed before Passer sets Ouvert. A held bar is kept only while the keypad was not fully
    // closed; from Ferme, only the caller's own closing counts.
    barre_a_rouvrir_ = barre_ouverte || (etat_ != Etat_Pave::Ferme && barre_a_rouvrir_);
    Passer(Evenement_Pave::Ouvrir);
    Boutons_A_Renumeroter = false;
    Position_Proposee = Position_Ligne_Ou_Au_Dessus(grille, ligne);
    label5_ = theory::Trim_Copy(Position_Proposee);
    // The slider goes back to 0, so button i is measure m + i, where m is the measure of the
    // proposed position.
    curseur_ = 0;
    Numeroter(Position_Proposee);
}

void Pave_Positions::Numeroter(std::string_view position) {
    mesure_ = grid::Mesure_Position(Trim(position));
}

int Pave_Positions::Numero_Bouton(int i) const {
    // Example: a proposal in measure 3, the slider at 2 and button 4 give 3 + 20 + 4 = 27.
    return mesure_ + 10 * curseur_ + i;
}

bool Pave_Positions::Bouton_Actif(int i) const {
    const int n = Numero_Bouton(i);
    return i >= 0 && i < Boutons_Mesures && n >= 1 && n <= Mesure_Max;
}

void Pave_Positions::Deplacer_Curseur(int v) {
    curseur_ = std::clamp(v, 0, Curseur_Max);
    Numeroter(Position_Proposee);
}

void Pave_Positions::Appuyer(int bouton) {
    if (bouton < 0 || bouton >= Nombre_Boutons_Pave) return;
    // A measure button outside 1..127 does nothing; beat and subdivision buttons are always taken.
    if (bouton < Boutons_Mesures && !Bouton_Actif(bouton)) return;
    const std::string_view texte = Trim(label5_);
    int mesure = grid::Mesure_Position(texte);
    int temps = grid::Temps_Position(texte);
    int subdivision = grid::Subdivision_Position(texte);
    // Buttons 0..9 set the measure, 10..13 beats 1 to 4, and 14..15 subdivisions 1 and 2; for
    // example, button 12 gives beat 3.
    if (bouton < Premier_Bouton_Temps)
        mesure = Numero_Bouton(bouton);
    else if (bouton < Premier_Bouton_Subdivision)
        temps = bouton - Premier_Bouton_Temps + 1;
    else
        subdivision = bouton - Premier_Bouton_Subdivision + 1;
    label5_ =
        std::to_string(mesure) + "." + std::to_string(temps) + "." + std::to_string(subdivision);
    // Keeping the proposal equal to the label stops the next Tick_Dialogue from putting the old
    // position back. mesure_ is not renumbered, so the buttons keep counting from the same
    // measure.
    Position_Proposee = label5_;
}

void Pave_Positions::Appliquer() {
    if (!Ouvert()) return;
    Position_Proposee = label5_;
    // Asks the dialog tick to renumber the buttons from the applied measure; OK closes the dialog
    // and does not ask.
    Boutons_A_Renumeroter = true;
    Passer(Evenement_Pave::Appliquer);
}

void Pave_Positions::OK() {
    if (!Ouvert()) return;
    Position_Proposee = label5_;
    Passer(Evenement_Pave::OK);
}

void Pave_Positions::Annuler() {
    Boutons_A_Renumeroter = false;
    Passer(Evenement_Pave::Annuler);
}

void Pave_Positions::Fermer_Par_Commande() {
    // The command's own guard has taken the bar over (Rend_Barre) or leaves it closed.
    Boutons_A_Renumeroter = false;
    Passer(Evenement_Pave::Commande);
}

void Pave_Positions::Pression_Grille(int colonne) {
    Colonne_Cliquee = colonne;
}

void Pave_Positions::Relachement_Grille(const grid::Grille& grille, int premiere_ligne) {
    Position_Proposee = Position_Au_Dessus(grille, premiere_ligne);
    Boutons_A_Renumeroter = true;
}

bool Pave_Positions::Tick_Dialogue() {
    // While the last press was in another column, the dialog does not follow the grid and its face
    // is left alone.
    if (Colonne_Cliquee != grid::Colonne_Reference) return false;
    bool change = label5_ != Position_Proposee;
    label5_ = Position_Proposee;
    // A blank proposal leaves the flag set, so renumbering waits until a position arrives.
    if (Boutons_A_Renumeroter && !Trim(Position_Proposee).empty()) {
        const int avant = mesure_;
        Numeroter(Position_Proposee);
        change = change || avant != mesure_;
        Boutons_A_Renumeroter = false;
    }
    return change;
}

Tick_Ecriture Pave_Positions::Tick_Ecriture_Grille(grid::Grille& grille, int ligne, int colonne,
                                                   int ligne_pressee) {
    Tick_Ecriture t;
    t.Ligne = ligne;
    t.Colonne = colonne;
    // A closed keypad only tells the caller to stop the timer; no event is passed.
    if (etat_ == Etat_Pave::Ferme) {
        t.Arreter_Minuterie = true;
        return t;
    }
    Evenement_Pave evenement = Evenement_Pave::Tick;
    if (Ecriture_Demandee()) {
        // The first line's position is the origin of the piece: never written.
        if (ligne > 0 && grille.Ligne_Valide(ligne) && colonne >= grid::Colonne_Reference &&
            colonne < grid::Colonnes_Positions) {
            // The check uses the grid's current metre. A syntax refusal keeps the event as Tick,
            // which ends an Appliquer request or, after OK, closes without writing.
            const grid::Resultat_Syntaxe syntaxe =
                grid::Syntaxe_Col_Posit1(Trim(Position_Proposee), grille.Metrique_Courante);
            if (!syntaxe.accepte) {
                t.message = syntaxe.message;
            } else if (auto refus = grille.Ordre_Position(ligne, colonne, syntaxe.position)) {
                t.message = std::move(refus);
                t.Fermer_Dialogue = true;
                Boutons_A_Renumeroter = false;
                evenement = Evenement_Pave::Refus_Ordre;
            } else {
                // Only an accepted position replaces the undo record, which covers the cell
                // written whatever its column.
                if (colonne == grid::Colonne_Reference)
                    grille.Sauv_Positions_Ref();
                else
                    grille.Sauv_Positions(std::clamp(ligne_pressee, 0, ligne),
                                          grille.Nombre_Lignes - 1);
                grille.Ecrire_Position(ligne, colonne, syntaxe.position);
                t.Ecrit = true;
                evenement = Evenement_Pave::Ecrit;
            }
        }
    }
    Passer(evenement);
    // Checked after the transition, so the tick that closes the keypad is the one that stops the
    // timer and hands the bar back.
    if (etat_ == Etat_Pave::Ferme) {
        t.Arreter_Minuterie = true;
        t.Rouvrir_Barre = Rend_Barre();
    }
    return t;
}

} // namespace quarnel::editors
