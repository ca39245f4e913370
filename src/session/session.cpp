/*
 * Every grid-writing command goes through one path. A copy of the viewed state is taken, the
 * command runs on the document with the analysis continuation, and Comparer first analyses
 * whatever the command left marked, then diffs the grid against the copy. The diff asks for a full
 * refresh when rows moved or a grid-wide setting changed; otherwise it lists each line whose
 * cells, analysis result or positions differ. Replacing the document and reanalysing everything
 * use the same Comparer.
 */
#include "session/session.h"

#include <algorithm>
#include <utility>

#include "analysis/analyse.h"
#include "base/index.h"
#include "grid/edition.h"

namespace quarnel::session {

using base::Index;

// The binary search holds because Comparer only ever appends lines in increasing order.
bool Changement::Contient(int ligne) const {
    return std::binary_search(Lignes.begin(), Lignes.end(), ligne);
}

// The grid as the views show it, taken before a command to find what it changed. Whole copies
// are cheap next to an analysis run and spare every command from reporting its own changes.
struct Session::Instantane {
    int Nombre_Lignes = 0;
    std::vector<grid::Ligne_Grille> Lignes;
    grid::Table_Positions_Grille Positions;
    std::vector<grid::Resultat_Ligne> Analyse;
    std::string Metrique;
    std::string Clef;
    std::string Caption;
    grid::Reglages_Ecoute Ecoute;
    std::string Taille_Accords;
    std::string Cycle_Accords;
    bool Suspension = false;

    explicit Instantane(const grid::Grille& g)
        : Nombre_Lignes(g.Nombre_Lignes), Lignes(g.Lignes), Positions(g.Table_Positions),
          Analyse(g.Analyse.Lignes), Metrique(g.Metrique_Courante), Clef(g.Clef),
          Caption(g.Caption), Ecoute(g.Reglages_Ecoute), Taille_Accords(g.Analyse.Taille_Accords),
          Cycle_Accords(g.Analyse.Cycle_Accords), Suspension(g.Analyse.Suspension_Grille) {}
};

namespace {

// Only these five cell fields count as a line's content. Any other change on a line is seen only
// through its analysis result or its positions.
bool Memes_Cellules(const grid::Ligne_Grille& a, const grid::Ligne_Grille& b) {
    return a.Numero == b.Numero && a.Tonalite == b.Tonalite && a.Accord == b.Accord &&
           a.Gamme == b.Gamme && a.Filtre_Voiceur == b.Filtre_Voiceur;
}

} // namespace

Retour_Commande Retour_Edition(const grid::Resultat_Edition& resultat) {
    Retour_Commande r;
    r.Rangees_Deplacees = resultat.Rangees_Deplacees;
    r.Presse_Papiers = resultat.Presse_Papiers;
    // The cursor moves only when the edit took effect; otherwise Ligne_Courante stays empty and
    // the cursor stays put.
    if (resultat.Effectue) r.Ligne_Courante = resultat.Ligne_Courante;
    return r;
}

Retour_Commande Retour_Saisie(const grid::Resultat_Saisie& resultat) {
    Retour_Commande r;
    // Only the message carries over, so the lines an entry changed are found by the diff alone.
    r.message = resultat.message;
    return r;
}

Session::Session() : suite_(std::make_unique<analysis::Analyseur>()) {}

Session::~Session() = default;

Changement Session::Comparer(const Instantane& avant, const Retour_Commande& retour) {
    // Whatever a command left marked is analysed before anyone looks at the grid.
    bool marquee = false;
    // One marked line is enough to run the analysis. It runs before the diff so that new analysis
    // results are compared too.
    for (int l = 0; l < grid::Lignes_Max && !marquee; ++l)
        marquee = document_.Lignes_A_Calculer[Index(l)];
    if (marquee) suite_->Executer_Analyse(document_);

    Changement c;
    c.Presse_Papiers = retour.Presse_Papiers;
    c.message = retour.message;
    c.Rangees_Deplacees = retour.Rangees_Deplacees;
    if (retour.Ligne_Courante) document_.Choisir_Ligne_Courante(*retour.Ligne_Courante);

    const grid::Grille& g = document_;
    c.Tout = retour.Rangees_Deplacees || avant.Nombre_Lignes != g.Nombre_Lignes ||
             avant.Metrique != g.Metrique_Courante || avant.Clef != g.Clef ||
             avant.Taille_Accords != g.Analyse.Taille_Accords ||
             avant.Cycle_Accords != g.Analyse.Cycle_Accords ||
             avant.Suspension != g.Analyse.Suspension_Grille;
    const int n = std::max(avant.Nombre_Lignes, g.Nombre_Lignes);
    for (int l = 0; l < n && l < grid::Lignes_Max; ++l) {
        const std::size_t i = Index(l);
        // An analysis result is compared only when both snapshots hold one at this index.
        bool differe = !Memes_Cellules(avant.Lignes[i], g.Lignes[i]) ||
                       (i < avant.Analyse.size() && i < g.Analyse.Lignes.size() &&
                        !(avant.Analyse[i] == g.Analyse.Lignes[i]));
        for (int k = 0; k < grid::Colonnes_Positions && !differe; ++k)
            differe = avant.Positions[Index(k)][i] != g.Table_Positions[Index(k)][i];
        if (differe) c.Lignes.push_back(l);
    }
    // Caption and listening settings name no line but still count as a change. A caption edit
    // alone gives Effectue true, Tout false and no lines.
    const bool autres = avant.Caption != g.Caption || !(avant.Ecoute == g.Reglages_Ecoute);
    c.Effectue = c.Tout || !c.Lignes.empty() || autres;
    // With Tout, the list becomes every line of the new grid, for example 0 to 11 for 12 lines.
    if (c.Tout) {
        c.Lignes.clear();
        for (int l = 0; l < g.Nombre_Lignes; ++l)
            c.Lignes.push_back(l);
    }
    // The version grows only on a real change, so a view can skip a record whose version it has
    // already seen.
    if (c.Effectue) ++version_;
    c.Version = version_;
    c.Annuler = g.Annulation.Active;
    c.Ligne_Courante = g.Ligne_Courante();
    return c;
}

Changement Session::Appliquer(const Commande& commande) {
    const Instantane avant(document_);
    const Retour_Commande retour = commande(document_, *suite_);
    return Comparer(avant, retour);
}

Changement Session::Annuler() {
    return Appliquer([](grid::Grille& g, grid::Suite_Entree& suite) {
        return Retour_Edition(grid::Annuler(g, suite));
    });
}

Changement Session::Remplacer(grid::Grille nouveau) {
    const Instantane avant(document_);
    // The window-life analysis state must be copied before the move, because the old document is
    // overwritten afterwards.
    nouveau.Analyse.Reprendre_Etat_Fenetre(document_.Analyse);
    document_ = std::move(nouveau);
    document_.Marquer_Toutes_Lignes();
    Retour_Commande retour;
    // Together with the marks above, this makes Comparer analyse the whole new grid and set Tout.
    retour.Rangees_Deplacees = true; // nothing of the old grid stays where it was
    return Comparer(avant, retour);
}

Changement Session::Analyser_Tout() {
    return Appliquer([](grid::Grille& g, grid::Suite_Entree&) {
        // Tout is not forced here, so only the lines whose analysis results change are listed.
        g.Marquer_Toutes_Lignes();
        return Retour_Commande{};
    });
}

} // namespace quarnel::session
