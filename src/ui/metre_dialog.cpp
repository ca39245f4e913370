#include "ui/metre_dialog.h"

#include "grid/positions.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QStringList>
#include <QStyle>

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
    // Wide enough for the whole title beside the title bar's buttons, which the window system
    // draws in a font and size close to the application's.
    const int barre = boite.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &boite);
    QFont police = boite.font();
    police.setBold(true);
    boite.setMinimumWidth(QFontMetrics(police).horizontalAdvance(boite.windowTitle()) + 5 * barre);
    if (boite.exec() != QDialog::Accepted) return false;
    metrique = boite.textValue().toStdString();
    return true;
}

} // namespace quarnel::ui
