// The chord entry dialog (F3), captioned "Accords": the chords of the line's key degree by degree
// ("Par degrés"), the chords typical of its scale ("Liste"), both under a tab strip, or a free
// choice of tonic and type. Its sequence buttons ask the main window to open F5 or F6 next.
#pragma once

#include "editors/entrees.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace quarnel::ui {

class EntrerAccord : public QDialog {
    Q_OBJECT
  public:
    // The line's own key cell and scale cell.
    EntrerAccord(std::string_view Tonalite_Ligne, std::string_view Gamme_Ligne,
                 QWidget* parent = nullptr);

    const editors::Dialogue_Accord& Etat() const { return etat_; }

  public slots:
    void reject() override; // the close box answers as "Annuler"

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QWidget* panneauDegres();
    QWidget* panneauListe();
    QWidget* panneauLibre();
    void fermer(void (editors::Dialogue_Accord::*action)());

    editors::Dialogue_Accord etat_;
    QLabel* Label2_ = nullptr;
    // The "OK" of the panel built last: Enter presses the "OK" of the panel in view, as in the
    // other entry dialogs.
    QPushButton* ok_panneau_ = nullptr;
    std::array<QComboBox*, 7> Combo1_{};
};

} // namespace quarnel::ui
