#include "ui/metre_dialog.h"

#include "grid/positions.h"
#include "ui/aides_debutant.h"

#include <QInputDialog>
#include <QLayout>
#include <QStringList>
#include <algorithm>

namespace quarnel::ui {

namespace {

// QInputDialog's own layout holds the dialog to its contents' minimum size; once it is laid
// out, the dialog takes the width of its whole title as its minimum instead.
class Boite_Metrique final : public QInputDialog {
  public:
    using QInputDialog::QInputDialog;

  protected:
    void showEvent(QShowEvent* event) override {
        if (QLayout* l = layout()) l->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumWidth(std::max(minimumWidth(), Largeur_Titre(this)));
        if (width() < minimumWidth()) resize(minimumWidth(), height());
        QInputDialog::showEvent(event);
    }
};

} // namespace

bool Choisir_Metrique(QWidget* parent, std::string& metrique) {
    QStringList liste;
    for (std::string_view m : grid::Metriques)
        liste << QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()));
    Boite_Metrique boite(parent);
    boite.setObjectName(QStringLiteral("Choix_Metrique"));
    boite.setWindowTitle(QStringLiteral("Nouvelle Grille de Composition"));
    boite.setLabelText(QStringLiteral("Métrique de la nouvelle grille :"));
    boite.setComboBoxItems(liste);
    boite.setComboBoxEditable(false);
    boite.setTextValue(liste.at(grid::Indice_Metrique_Defaut));
    if (boite.exec() != QDialog::Accepted) return false;
    metrique = boite.textValue().toStdString();
    return true;
}

} // namespace quarnel::ui
