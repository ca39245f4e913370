// The base of the main window's column groups. A group builds its grids, their headers and their
// colours, and reports every press and release on a cell as one signal carrying the column code,
// the line, the cell, the button and the modifier keys; the window's dispatch does the rest.
// Every group lays out the same three rows (header, grids, footer), so that the grids of all the
// groups stand at the same height and their rows line up.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <optional>
#include <vector>

#include "grid/colonnes.h"
#include "ui/gestes.h"
#include "ui/largeurs.h"

class QGridLayout;
class QKeyEvent;
class QLabel;

namespace quarnel::ui {

struct Evenement_Grille {
    grid::Code_Colonne colonne = grid::Code_Colonne::Aucune;
    int ligne = -1;
    int cellule = -1; // the column within the grid
    Bouton bouton = Bouton::Gauche;
    Touches touches = Touches::Aucune;
    Moment moment = Moment::Pression;
};

// The modifier keys as the gesture table knows them (Shift and others are left out).
Touches Touches_De(Qt::KeyboardModifiers m);
std::optional<Bouton> Bouton_De(Qt::MouseButton b);
// A key that types a character (no Ctrl, Alt or Meta): what the input field takes.
bool Texte_Frappe(const QKeyEvent* e);

// Heights shared by every group.
inline constexpr int Hauteur_Ligne = 18;
inline constexpr int Hauteur_Entete = 20;
inline constexpr int Hauteur_Legende = 22;

// A grid with one row per grid line that reports its presses and releases once the view has
// handled them (current cell and selection already moved).
class Grille_Lignes : public QTableWidget {
    Q_OBJECT
  public:
    Grille_Lignes(grid::Code_Colonne code, const char* nom, const std::vector<int>& largeurs,
                  const QStringList& entetes, QWidget* parent);
    grid::Code_Colonne Code() const { return code_; }
    // New column widths; the grid keeps the width of its columns.
    void Fixer_Largeurs(const std::vector<int>& largeurs);

  signals:
    void souris(const quarnel::ui::Evenement_Grille& e);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Typed text is not for the grid (entries are made in the input field): it goes up to the
    // window.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void signaler(QMouseEvent* e, Moment moment);
    grid::Code_Colonne code_;
};

class Groupe_Colonnes : public QWidget {
    Q_OBJECT
  public:
    // Every grid of the group with one row per line, left to right.
    const std::vector<Grille_Lignes*>& Grilles() const { return grilles_; }
    // The footer height every group keeps under its grids (the position scroll bar's).
    static int Hauteur_Pied();

  signals:
    void pression(const quarnel::ui::Evenement_Grille& e);

  protected:
    explicit Groupe_Colonnes(QWidget* parent);
    // Builds a grid, places it in the grid row at `colonne` and reports its presses.
    Grille_Lignes* Ajouter_Grille(grid::Code_Colonne code, const char* nom,
                                  const std::vector<int>& largeurs, const QStringList& entetes,
                                  int colonne);
    // A caption of the header row.
    static QLabel* Legende(const QString& texte, const char* nom, const QString& fond,
                           const QString& encre, QWidget* parent);
    // Widens the grid's columns evenly when its caption, in any of its texts, needs more room
    // than the grid, and gives the caption the grid's width.
    static void Ajuster_Legende(Grille_Lignes* g, QLabel* legende, const QStringList& textes = {});
    // Column widths that show whole the widest text of a kind, and the widest note name (or any
    // of `autres`), in the group's font.
    int Largeur(Sorte_Texte sorte) const;
    int Largeur_Notes(const QStringList& autres = {}) const;
    QGridLayout* disposition() const { return disposition_; }

  private:
    QGridLayout* disposition_;
    std::vector<Grille_Lignes*> grilles_;
};

} // namespace quarnel::ui
