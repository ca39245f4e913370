// The "Origine(s) de l'emprunt" window: the keys a borrowed note comes from, each with its notes
// and degree chords, beside the line's own key.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <string_view>

#include "analysis/emprunts.h"

class QTableWidget;

namespace quarnel::ui {

class Form1 : public QDialog {
    Q_OBJECT
  public:
    // `origine` is the hand-over `Origine_Emprunt` (Det_Origine_Emprunt).
    explicit Form1(const analysis::Origine_Emprunt& origine, QWidget* parent = nullptr);

    // The window for a borrowed note of a line: the note, the line's chord and key, and the
    // origin keys of the note as the analysis recorded them ("F Maj", up to five).
    static analysis::Origine_Emprunt Origine(std::string_view note, std::string_view accord,
                                             std::string_view tonalite,
                                             const std::array<std::string_view, 5>& origines,
                                             std::string_view clef = "#");

    // Shows the window modally.
    static void Afficher(QWidget* parent, const analysis::Origine_Emprunt& origine);
};

} // namespace quarnel::ui
