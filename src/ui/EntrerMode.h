// The key entry dialog "Tonalités - F2": the keys that hold the line's chord, or a free choice
// of tonic and family, with the number of lines that receive the key.
#pragma once

#include "editors/entrees.h"

#include <QDialog>

namespace quarnel::ui {

class EntrerMode : public QDialog {
    Q_OBJECT
  public:
    EntrerMode(const editors::Ouverture_Tonalite& ouverture, QWidget* parent = nullptr);

    const editors::Dialogue_Tonalite& Etat() const { return etat_; }

  public slots:
    // The close box and Escape answer as "Annuler": nothing is entered.
    void reject() override;

  private:
    editors::Dialogue_Tonalite etat_;
};

} // namespace quarnel::ui
