// The window side of "Exporter en MusicXML…" and "Importer…": the file dialogs, the refusal box
// and the lists of chords approximated, merged or set aside. The formats and every rule about them
// live in the core (exchange/); the main window only opens the grid it is handed.
#pragma once

#include <QDialog>

#include <optional>
#include <string>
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
// The same for a file already chosen: reads it and shows the refusal or the lists of chords to
// check.
std::optional<grid::Grille> Importer_Chemin(QWidget* parent, const std::string& chemin);

// The box listing what an import could not take as the file said it: the chords the grid holds
// in place of others, the chords merged with another on the same eighth, the chords given no
// place. Each list appears when it has lines; the import's remark stands above them.
class frmApproximations : public QDialog {
    Q_OBJECT
  public:
    explicit frmApproximations(const exchange::Resultat_Import& import, QWidget* parent = nullptr);

    // Whether an import has anything this box would show.
    static bool A_Montrer(const exchange::Resultat_Import& import);
};

} // namespace quarnel::ui
