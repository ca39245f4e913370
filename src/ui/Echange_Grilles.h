// The window side of "Exporter en MusicXML…" and "Importer…": the file dialogs, the refusal box
// and the list of approximated chords. The formats and every rule about them live in the core
// (exchange/); the main window only opens the grid it is handed.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "exchange/echange.h"
#include "grid/document.h"

class QWidget;

namespace quarnel::ui {

// Asks where to write and exports the grid (".mxl" gives the compressed container); a refusal is
// shown. Answers the path written, or an empty text.
QString Exporter_En_MusicXML(QWidget* parent, const grid::Grille& grille);

// Asks for a score or a chord chart and reads it; a refusal is shown and no grid comes back. The
// caller has already asked the save question and opens the grid as a file just read.
std::optional<grid::Grille> Importer_Grille(QWidget* parent);

// The box listing the chords the grid holds in place of what the file said.
class frmApproximations : public QDialog {
    Q_OBJECT
  public:
    frmApproximations(const std::vector<exchange::Approximation>& approximations,
                      const QString& remarque, QWidget* parent = nullptr);
};

} // namespace quarnel::ui
