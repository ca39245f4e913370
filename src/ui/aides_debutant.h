// What a newcomer needs to find the grid's commands and to keep what it typed: the hint in the
// status field over the grid's cells (Alt + click is taken by many window managers, the cell's
// right-click menu holds every command), the start-up tip saying so once, an input field whose
// undo never reaches back into an earlier entry, and windows as wide as their captions.
#pragma once

#include <QString>
#include <Qt>

#include <functional>

#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace quarnel::io {
class Magasin_Reglages;
}

namespace quarnel::ui {

class Grille_Lignes;

inline constexpr std::string_view Indication_Clic_Droit =
    "Clic droit : toutes les commandes de la cellule";

inline constexpr std::string_view Conseil_Demarrage =
    "Chaque cellule de la grille a un menu au clic droit : il donne toutes ses commandes, avec "
    "le geste de la souris qui les lance aussi.\n"
    "Sur bien des bureaux, Alt + clic déplace la fenêtre et n'arrive pas à Quarnel : les mêmes "
    "commandes sont alors dans ce menu (et dans celui des notes de la barre d'écoute).";

// While the pointer rests on a cell of one of the grids, the status field shows the right-click
// hint; leaving the grids gives the field back what it showed, unless something else wrote to it
// in the meantime.
void Installer_Indication_Cellules(QLabel* champ, const std::vector<Grille_Lignes*>& grilles);

// The input field's own undo stays within the entry being typed: the history is dropped at each
// entry, and Ctrl+Z in an empty field never brings an earlier entry back (the window's "Annuler",
// when enabled, takes it).
void Champ_Sans_Historique(QLineEdit* champ);

// The listening bar's note cells, from the gesture table: whether a press is the gesture that
// silences or sounds the note again, and the cell's right-click menu listing it with its gesture
// (`basculer` runs it; the entries are disabled when `actif` is false).
bool Geste_Basculer_Note(Qt::MouseButton bouton, Qt::KeyboardModifiers touches);
void Remplir_Menu_Note(QMenu& menu, bool actif, const std::function<void()>& basculer);

// Shows the start-up tip once per user (remembered in the settings); true when it was shown.
bool Afficher_Conseil_Demarrage(QWidget* parent, io::Magasin_Reglages& reglages);

// The width a window needs for its whole caption beside the title bar's buttons, as window
// managers draw it in a bold face close to the application's.
int Largeur_Titre(const QWidget* fenetre);
// Widens `contenu` (a widget the window's layout stretches across it) so that the window is as
// wide as its caption; layouts that fix the window's size to their contents keep that width.
void Ajuster_Au_Titre(QWidget* fenetre, QWidget* contenu);

} // namespace quarnel::ui
