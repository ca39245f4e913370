// The layer choice dialog of the MIDI layer export ("Choix de Tramels") and the export command
// "Exporter un tramel MIDI" that runs it: layer choice, the file built in memory, the save
// dialog, the status texts. The file and every rule about it live in midi/tramel.h.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "grid/document.h"
#include "io/settings.h"
#include "midi/tramel.h"

class QCheckBox;

namespace quarnel::ui {

class Type_Tramels : public QDialog {
    Q_OBJECT
  public:
    // The boxes start from the settings store and each click stores its box at once.
    Type_Tramels(io::Magasin_Reglages& reglages, QWidget* parent = nullptr);

    // The five boxes, in layer order.
    midi::Tramels_Demandes Boites() const;

    // Shows the dialog modally: the boxes after "OK", nothing after "Annuler" or closing it.
    static std::optional<midi::Tramels_Demandes> Choisir(QWidget* parent,
                                                         io::Magasin_Reglages& reglages);

  private:
    // "Altérations" and "Enrichissements" need the key: while "Tonalités" is off they are
    // unticked and disabled.
    void Appliquer_Tonalites();

    io::Magasin_Reglages& reglages_;
    std::array<QCheckBox*, midi::Nombre_Tramels> boites_{};
};

// "Exporter un tramel MIDI" (menu "Fichier", tool-bar button `Command22`): takes `parent` out of
// the always-on-top state, asks for the layers, builds the file from `document` (in sharp
// names, the document itself untouched), asks where to write it, writes it and says how it went
// through `statut` (the main window's status field `Text3`). Refusals and write failures are
// shown in the warning box. Answers the path written, or "" when nothing was written.
QString Exporter_Tramel_MIDI(QWidget* parent, const grid::Grille& document,
                             io::Magasin_Reglages& reglages,
                             const std::function<void(const QString&)>& statut);

} // namespace quarnel::ui
