// The strip above the grid (`Picture5`): the common notes of the current line or block by pitch
// class (`Grid10`), the proposal strip of ten keys or scales (`Grid17`) and, above each proposal,
// the number of notes its key shares with the line's key (`Label4_0`..`Label4_9`). It paints what
// the core computed (grid::Affichage_Communes) and reports clicks and Enter on the proposals.
#pragma once

#include <QWidget>
#include <array>

#include "grid/resultats.h"

class QLabel;
class QTableWidget;

namespace quarnel::ui {

class Bandeau_Communes : public QWidget {
    Q_OBJECT
  public:
    explicit Bandeau_Communes(QWidget* parent = nullptr);

    void Afficher(const grid::Affichage_Communes& affichage);

    QTableWidget* Grid10() const { return Grid10_; }
    QTableWidget* Grid17() const { return Grid17_; }
    // The text of the chosen proposal ("" when none is chosen or the cell is empty).
    QString Proposition_Courante() const;

  signals:
    void propositionCliquee(int cellule);
    void propositionEntree();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Ajuster_Propositions();
    QTableWidget* Grid10_ = nullptr;
    QTableWidget* Grid17_ = nullptr;
    std::array<QLabel*, 10> Label4_{};
};

} // namespace quarnel::ui
