// Small helpers every window of the program shares: text and colour conversions from the core,
// the suspended-painting guard, a function-backed event filter and the cell painters of the
// grids.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QEvent;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace quarnel::ui {

// UTF-8 text of the core as a QString, and back.
QString qs(std::string_view s);
std::string En_Std(const QString& s);

// A colour of the core (0xRRGGBB) as Qt paints it: the one place that conversion is made.
QColor Couleur(int rgb);

// Suspends the painting of a widget tree while it is filled; painting resumes once, at the end.
class Redessin_Suspendu {
  public:
    explicit Redessin_Suspendu(QWidget* w);
    ~Redessin_Suspendu();
    Redessin_Suspendu(const Redessin_Suspendu&) = delete;
    Redessin_Suspendu& operator=(const Redessin_Suspendu&) = delete;

  private:
    QWidget* w_;
    bool avant_;
};

// Hands the events of the objects it watches to a function; true stops the event.
class Filtre_Evenements : public QObject {
  public:
    using Action = std::function<bool(QObject*, QEvent*)>;
    Filtre_Evenements(QObject* parent, Action action);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    Action action_;
};

// The item of a cell, made (centred) when it has none.
QTableWidgetItem* Cellule(QTableWidget* g, int ligne, int colonne);
// A cell's text, "" when it has no item.
std::string Lire_Cellule(const QTableWidget* g, int ligne, int colonne);
// Sets a cell's text only; a cell without an item stays so while the text is empty.
void Ecrire_Texte(QTableWidget* g, int ligne, int colonne, const QString& texte);
// Sets a cell's text and colours, touching only what differs. A cell that has no item yet and
// would look as the grid's palette paints it stays without one, so a new grid costs nothing.
void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte, const QColor& encre,
             const QColor& fond);
// A cell in the grid's own colours.
void Peindre(QTableWidget* g, int ligne, int colonne, const QString& texte);
// The colours a grid shows where no cell says otherwise (colours of the core).
void Palette_Grille(QTableWidget* g, int encre, int fond);

} // namespace quarnel::ui
