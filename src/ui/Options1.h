// The "Réglages" dialog: MIDI port, instrument, metronome and the Latin-notation switch. Its
// state and what "OK" stores live in io::Reglages_Dialogue; this window only shows them.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/reglages_dialogue.h"
#include "midi/ports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace quarnel::ui {

class Options1 : public QDialog {
    Q_OBJECT
  public:
    // `ports`: the output port names as listed (Ports_MIDI_Sortie); the first one is shown.
    Options1(io::Magasin_Reglages& magasin, const io::Reglages_Memoire& memoire,
             const grid::Reglages_Ecoute& ecoute, std::vector<std::string> ports,
             QWidget* parent = nullptr);

    // What "OK" stored and answers; nothing after "Annuler" or closing the window.
    const std::optional<io::Reponse_Reglages>& Reponse() const { return reponse_; }
    // `Type_Notation` as the Latin-notation box left it (it switches at once, even on "Annuler").
    bool Type_Notation() const { return etat_.Type_Notation(); }
    const io::Reglages_Dialogue& Etat() const { return etat_; }

    // Lists the ports, shows the warning box when there is none, then the dialog, modally.
    // `sur_notation` hears every click of the Latin-notation box at once.
    static std::optional<io::Reponse_Reglages>
    Ouvrir(QWidget* parent, io::Magasin_Reglages& magasin, const io::Reglages_Memoire& memoire,
           const grid::Reglages_Ecoute& ecoute, std::function<void(bool)> sur_notation = {},
           const midi::Lister_Ports& lister = midi::Lister_Sorties_Systeme{});

  signals:
    void Type_Notation_Change(bool actif);

  private:
    QSlider* curseur(const QString& nom, int valeur, QLabel* affichage);
    void valider();

    io::Reglages_Dialogue etat_;
    std::optional<io::Reponse_Reglages> reponse_;
};

} // namespace quarnel::ui
