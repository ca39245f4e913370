// The "Armure conseillée" window: the key signature the grid's keys vote for, with its major key
// and relative minor.
#pragma once

#include <QDialog>

#include "analysis/armure.h"

namespace quarnel::ui {

class frmArmure : public QDialog {
    Q_OBJECT
  public:
    explicit frmArmure(const analysis::Armure_Conseillee& armure, QWidget* parent = nullptr);

    // Shows the advice modally.
    static void Afficher(QWidget* parent, const analysis::Armure_Conseillee& armure);
};

} // namespace quarnel::ui
