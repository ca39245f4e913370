// The scale entry dialog "Gammes - F4": the scales playable on the line's chord, or a free choice
// of tonic and scale name.
#pragma once

#include "analysis/gammes.h"
#include "editors/entrees.h"

#include <QDialog>

namespace quarnel::ui {

class Dialog2 : public QDialog {
    Q_OBJECT
  public:
    // `Accord_Present`: the line has a chord; `gammes`: the list the main window prepared for it.
    Dialog2(bool Accord_Present, const analysis::Gammes_Accord& gammes, QWidget* parent = nullptr);

    const editors::Dialogue_Gamme& Etat() const { return etat_; }

  public slots:
    void reject() override; // the close box answers as "Annuler"

  private:
    editors::Dialogue_Gamme etat_;
};

} // namespace quarnel::ui
