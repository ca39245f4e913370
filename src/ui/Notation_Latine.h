// The "Notation Latine" window: one row repeating a grid line in Latin note names, placed above
// the main window.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QTableWidget;

namespace quarnel::ui {

class Notation_Latine : public QWidget {
    Q_OBJECT
  public:
    // Layouts of the strip: chord notes, enrichments, alterations and scales; the scale column;
    // the degree-chord panel.
    static constexpr int Disposition_Notes = 4569;
    static constexpr int Disposition_Gammes = 18;
    static constexpr int Disposition_Degres = 14;
    static constexpr int Taille_Ligne = 30;

    using Ligne_Latine = std::array<std::string, Taille_Ligne>;

    explicit Notation_Latine(QWidget* parent = nullptr);

    // Fills the row from the strip in the given layout, places the window above `principale`
    // and brings it to the front.
    void Afficher(const Ligne_Latine& ligne, int disposition, const QWidget* principale);

    QTableWidget* grille() const { return grille_; }

  private:
    // Column widths for a layout; the window takes their width.
    void Fixer_Colonnes(int disposition);
    void placer(const QWidget* principale);

    QTableWidget* grille_;
};

} // namespace quarnel::ui
