// The mouse gestures of the grid window, as one table of plain data: which command a press or a
// release of a button, with which modifier keys, on which column starts. The window's one
// dispatch switches on the command; the right-click menu of a cell lists the commands of its
// column with their gesture written beside them, since some gestures are taken by window
// managers (Alt + click) and others nobody guesses (Ctrl + Alt + release).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "grid/colonnes.h"

namespace quarnel::ui {

enum class Bouton { Gauche, Droit };
enum class Touches { Aucune, Ctrl, Alt, Ctrl_Alt };
// `Menu`: a command reached by the cell's right-click menu only.
enum class Moment { Pression, Relachement, Menu };

enum class Commande {
    Clic,                 // the column's ordinary handling of a press
    Menu_Cellule,         // the ordinary handling with the right button, then the cell's menu
    Origine_Emprunt,      // where a borrowed note comes from (`Form1`)
    Gammes_Accord,        // the scales playable on the line's chord
    Tonalites_Adjacentes, // the adjacent keys of the line's key
    // Commands that open other windows.
    Dialogue_Positions,       // the position dialog (F1)
    Entrer_Tonalite,          // the key dialog (F2)
    Entrer_Accord,            // the chord dialog (F3)
    Entrer_Gamme,             // the scale dialog (F4)
    Sequence_Tonale,          // the tonal sequence editor `Cadences` (F5)
    Substitutions,            // the substitution chooser
    Ecoute_Rapide,            // quick play of the line
    Recherche_Accord,         // chord search by notes `Form4`
    Recherche_Tonalite,       // key search by notes `Form5`
    Recherche_Avancee_Gammes, // advanced scale search `Form7`
    Voir_Instrument,          // the line on a keyboard or a neck (F10)
};

struct Geste {
    grid::Code_Colonne colonne;
    Bouton bouton;
    Touches touches;
    Moment moment;
    Commande commande;
    std::string_view libelle; // the entry of the cell's menu; "" for none
};

// clang-format off
inline constexpr std::array Gestes{
    // Positions.
    Geste{grid::Code_Colonne::Positions, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Positions, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Positions, Bouton::Gauche, Touches::Ctrl, Moment::Pression, Commande::Dialogue_Positions, "Entrer des Positions"},
    // Key colour and current line.
    Geste{grid::Code_Colonne::Ligne, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Ligne, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    // Keys.
    Geste{grid::Code_Colonne::Tonalites, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Tonalites, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Tonalites, Bouton::Gauche, Touches::Ctrl, Moment::Pression, Commande::Entrer_Tonalite, "Entrer une Tonalité"},
    Geste{grid::Code_Colonne::Tonalites, Bouton::Gauche, Touches::Ctrl_Alt, Moment::Relachement, Commande::Tonalites_Adjacentes, "Tonalités adjacentes"},
    Geste{grid::Code_Colonne::Tonalites, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Recherche_Tonalite, "Déterminer une Tonalité par ses notes"},
    // Chords.
    Geste{grid::Code_Colonne::Accords, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Accords, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Accords, Bouton::Gauche, Touches::Ctrl, Moment::Pression, Commande::Entrer_Accord, "Entrer un Accord"},
    Geste{grid::Code_Colonne::Accords, Bouton::Gauche, Touches::Alt, Moment::Pression, Commande::Sequence_Tonale, "Entrer une Séquence Tonale"},
    Geste{grid::Code_Colonne::Accords, Bouton::Gauche, Touches::Ctrl_Alt, Moment::Relachement, Commande::Substitutions, "Substitutions"},
    Geste{grid::Code_Colonne::Accords, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Recherche_Accord, "Déterminer un Accord par ses notes"},
    // Degree.
    Geste{grid::Code_Colonne::Degre, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Degre, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Degre, Bouton::Gauche, Touches::Ctrl, Moment::Pression, Commande::Sequence_Tonale, "Entrer une Séquence Tonale"},
    // Chord notes and enrichments.
    Geste{grid::Code_Colonne::Notes_Accord, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Notes_Accord, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Notes_Accord, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Voir_Instrument, "Voir sur l'instrument"},
    Geste{grid::Code_Colonne::Enrichissements, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Enrichissements, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    // Borrowed notes.
    Geste{grid::Code_Colonne::Emprunts, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Emprunts, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Emprunts, Bouton::Gauche, Touches::Ctrl, Moment::Pression, Commande::Origine_Emprunt, "Origine de l'Emprunt"},
    // Notes outside.
    Geste{grid::Code_Colonne::Notes_Exterieures, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Notes_Exterieures, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    // Scales.
    Geste{grid::Code_Colonne::Gammes, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Gammes, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
    Geste{grid::Code_Colonne::Gammes, Bouton::Gauche, Touches::Ctrl, Moment::Relachement, Commande::Gammes_Accord, "Gammes jouables sur l'Accord"},
    Geste{grid::Code_Colonne::Gammes, Bouton::Gauche, Touches::Alt, Moment::Pression, Commande::Ecoute_Rapide, "Ecoute rapide de la ligne"},
    Geste{grid::Code_Colonne::Gammes, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Entrer_Gamme, "Entrer une Gamme"},
    Geste{grid::Code_Colonne::Gammes, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Recherche_Avancee_Gammes, "Recherche Avancée de Gammes"},
    Geste{grid::Code_Colonne::Gammes, Bouton::Droit, Touches::Aucune, Moment::Menu, Commande::Voir_Instrument, "Voir sur l'instrument"},
    // Degree-chord panel.
    Geste{grid::Code_Colonne::Accords_Degres, Bouton::Gauche, Touches::Aucune, Moment::Pression, Commande::Clic, ""},
    Geste{grid::Code_Colonne::Accords_Degres, Bouton::Droit, Touches::Aucune, Moment::Pression, Commande::Menu_Cellule, ""},
};
// clang-format on

// The row of a gesture, or nullptr when the gesture means nothing there.
const Geste* Trouver_Geste(grid::Code_Colonne colonne, Bouton bouton, Touches touches,
                           Moment moment);

// What a press or release does: the command of its row when there is one; otherwise a
// press does what the same press without modifiers does (the ordinary click), and a release
// nothing (nullptr).
const Geste* Geste_Effectif(grid::Code_Colonne colonne, Bouton bouton, Touches touches,
                            Moment moment);

// The rows of a column that its cell menu lists, in table order.
std::vector<const Geste*> Gestes_Menu(grid::Code_Colonne colonne);

// The gesture as the menu writes it beside the command: "Ctrl+clic", "Ctrl+Alt+relâché", or ""
// for a command of the menu only.
std::string Texte_Geste(const Geste& geste);
std::string Texte_Geste(Bouton bouton, Touches touches, Moment moment);

// The listening bar's voicing note cells, whose gestures their right-click menu lists as the
// grid's cells do.
enum class Commande_Note { Basculer };
struct Geste_Note {
    Bouton bouton;
    Touches touches;
    Moment moment;
    Commande_Note commande;
    std::string_view libelle;
};
inline constexpr std::array Gestes_Notes_Ecoute{
    Geste_Note{Bouton::Gauche, Touches::Alt, Moment::Pression, Commande_Note::Basculer,
               "Silencer ou faire entendre la note"},
};
// The row of a press or release on a note cell, or nullptr.
const Geste_Note* Trouver_Geste_Note(Bouton bouton, Touches touches, Moment moment);
// The entry of a menu: the command, then a tab and the gesture when it has one.
std::string Entree_Menu(std::string_view libelle, const std::string& geste);

} // namespace quarnel::ui
