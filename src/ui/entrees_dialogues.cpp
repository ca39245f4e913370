/*
 * Each command checks the line, opens its modal window on what the core prepares, then passes the
 * window's final state to the matching core function with the entry continuation, and copies the
 * follow-up flags the window raised into Suite_Dialogue. An invalid line returns the default
 * result without opening anything. Commande_Entrer_Gamme first asks the analysis whether the scale
 * dialog may open at all, and shows the analysis's message when it may not. Commande_Substitution
 * only dispatches, on the chooser's answer, to one of the two method functions.
 */
#include "ui/entrees_dialogues.h"

#include "analysis/substitutions.h"
#include "editors/entrees.h"
#include "ui/Avertissement2.h"
#include "ui/Dialog2.h"
#include "ui/EntrerAccord.h"
#include "ui/EntrerMode.h"
#include "ui/Recherche_Acc.h"
#include "ui/Substitutions.h"

#include "theory/notes.h"

namespace quarnel::ui {

namespace {

// Bounds-checked access: nullptr whenever Ligne_Valide rejects the index, so each caller can
// return an empty Suite_Dialogue before any window is built.
const grid::Ligne_Grille* Ligne(const grid::Grille& grille, int ligne) {
    return grille.Ligne_Valide(ligne) ? &grille.Lignes[static_cast<std::size_t>(ligne)] : nullptr;
}

// Returns the text of the button the user pressed; Commande_Entrer_Gamme compares it with "OK".
QString Avertir(QWidget* parent, const grid::Message& message) {
    return Avertissement2::Afficher(parent, QString::fromStdString(message.texte), message.boutons);
}

} // namespace

Suite_Dialogue Commande_Entrer_Tonalite(QWidget* parent, grid::Grille& grille, int ligne,
                                        grid::Suite_Entree& suite) {
    Suite_Dialogue s;
    // Invalid line: the default-constructed result, with every follow-up flag false.
    if (!grille.Ligne_Valide(ligne)) return s;
    EntrerMode fenetre(editors::Preparer_Dialogue_Tonalite(grille, ligne), parent);
    // The return of exec is not looked at: the window's state is always handed to the core, which
    // decides from that state what gets written.
    fenetre.exec();
    s.Saisie = editors::Appliquer_Dialogue_Tonalite(grille, ligne, fenetre.Etat(), suite);
    return s;
}

Suite_Dialogue Commande_Entrer_Accord(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite) {
    Suite_Dialogue s;
    const grid::Ligne_Grille* l = Ligne(grille, ligne);
    if (l == nullptr) return s;
    EntrerAccord fenetre(l->Tonalite, l->Gamme, parent);
    fenetre.exec();
    s.Saisie = editors::Appliquer_Dialogue_Accord(grille, ligne, fenetre.Etat(), suite);
    // The follow-up flags are read after the entry is applied, so the main window opens the
    // sequence editor on the grid that already holds the new chord.
    s.Sequence_Tonale = fenetre.Etat().Suite().Sequence_Tonale;
    s.Sequence_Modale = fenetre.Etat().Suite().Sequence_Modale;
    return s;
}

Suite_Dialogue Commande_Entrer_Gamme(QWidget* parent, grid::Grille& grille, int ligne,
                                     grid::Suite_Entree& suite, analysis::Gammes_Accord& gammes) {
    Suite_Dialogue s;
    const grid::Ligne_Grille* l = Ligne(grille, ligne);
    if (l == nullptr) return s;
    const analysis::Suite_Clic_Gamme clic =
        analysis::Clic_Cellule_Gamme(l->Accord, l->Tonalite, grille.Clef, gammes);
    using Action = analysis::Suite_Clic_Gamme::Action;
    if (clic.action == Action::Dialogue_Gamme) {
        // The first argument says whether the line has a chord; a chord of spaces only counts as
        // none.
        Dialog2 fenetre(!theory::Trim(l->Accord).empty(), gammes, parent);
        fenetre.exec();
        s.Saisie = editors::Appliquer_Dialogue_Gamme(grille, ligne, fenetre.Etat(), suite);
        s.Sequence_Modale = fenetre.Etat().Suite().Sequence_Modale;
    } else if (clic.message) {
        const QString reponse = Avertir(parent, *clic.message);
        // Only the Recherche_Avancee action answered with "OK" raises the flag; any other button
        // or action leaves it false.
        s.Recherche_Avancee =
            clic.action == Action::Recherche_Avancee && reponse == QStringLiteral("OK");
    }
    return s;
}

Suite_Dialogue Substitution_Methode_1(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite) {
    Suite_Dialogue s;
    if (!grille.Ligne_Valide(ligne)) return s;
    const analysis::Propositions_Substitution p = analysis::Proposer_Substituts(grille, ligne);
    // A message means there is nothing to propose: it is shown and nothing is written.
    if (p.message) {
        Avertir(parent, *p.message);
        return s;
    }
    // Whatever the chooser returns is handed to Ecrire_Substitut; the result says whether anything
    // was written.
    const std::string choix = Substitution_Accords::Choisir(parent, p.Substituts);
    s.Saisie = analysis::Ecrire_Substitut(grille, ligne, choix, suite);
    return s;
}

Suite_Dialogue Substitution_Methode_2(QWidget* parent, grid::Grille& grille, int ligne,
                                      grid::Suite_Entree& suite,
                                      const search::Familles_Voisins& cases_familles) {
    Suite_Dialogue s;
    // No line check here: an empty answer from Preparer_Voisins is the only reason not to open the
    // window.
    const auto ouverture = search::Preparer_Voisins(grille, ligne, cases_familles);
    if (!ouverture) return s;
    Recherche_Acc fenetre(*ouverture, search::Familles_Substitution, parent);
    fenetre.exec();
    // Quitter means the user left without choosing, so nothing is written.
    if (!fenetre.Quitter())
        s.Saisie = search::Ecrire_Voisin(grille, ligne, fenetre.Ecrire_Acc(), suite);
    return s;
}

Suite_Dialogue Commande_Substitution(QWidget* parent, grid::Grille& grille, int ligne,
                                     grid::Suite_Entree& suite,
                                     const search::Familles_Voisins& cases_familles) {
    const std::string methode = Substitutions::Choisir(parent);
    if (methode == "1") return Substitution_Methode_1(parent, grille, ligne, suite);
    if (methode == "2") return Substitution_Methode_2(parent, grille, ligne, suite, cases_familles);
    // Any other answer of the chooser gives an empty result.
    return {};
}

} // namespace quarnel::ui
