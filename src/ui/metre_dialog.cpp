#include "ui/metre_dialog.h"

#include "grid/positions.h"
#include "ui/aides_debutant.h"

#include <QComboBox>
#include <QInputDialog>
#include <QStringList>

namespace quarnel::ui {

bool Choisir_Metrique(QWidget* parent, std::string& metrique) {
    QStringList liste;
    for (std::string_view m : grid::Metriques)
        liste << QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()));
    QInputDialog boite(parent);
    boite.setObjectName(QStringLiteral("Choix_Metrique"));
    boite.setWindowTitle(QStringLiteral("Nouvelle Grille de Composition"));
    boite.setLabelText(QStringLiteral("Métrique de la nouvelle grille :"));
    boite.setComboBoxItems(liste);
    boite.setComboBoxEditable(false);
    boite.setTextValue(liste.at(grid::Indice_Metrique_Defaut));
    // Wide enough for the whole title. The dialog's layout sets its minimum size from its
    // contents, so the width goes to the list it stretches.
    if (auto* liste = boite.findChild<QComboBox*>()) Ajuster_Au_Titre(&boite, liste);
    if (boite.exec() != QDialog::Accepted) return false;
    metrique = boite.textValue().toStdString();
    return true;
}

} // namespace quarnel::ui
