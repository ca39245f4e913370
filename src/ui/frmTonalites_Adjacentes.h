// The "Tonalités Adjacentes" window: the five keys closely related to a key; the one chosen is
// the answer (`Tonadj_Choix`), empty when the user cancels.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QListWidget;

namespace quarnel::ui {

class frmTonalites_Adjacentes : public QDialog {
    Q_OBJECT
  public:
    // The key looked at (`Tonadj_Tonique`, `Tonadj_Famille`, "Maj" or "MinH") and the spelling of
    // the proposals (`Tonadj_Clef`).
    frmTonalites_Adjacentes(std::string_view Tonadj_Tonique, std::string_view Tonadj_Famille,
                            std::string_view Tonadj_Clef = "#", QWidget* parent = nullptr);

    // The key chosen with "Ecrire", trimmed; "" after "Annuler" or closing the window.
    const std::string& Tonadj_Choix() const { return choix_; }

    // Shows the window modally and answers `Tonadj_Choix`.
    static std::string Choisir(QWidget* parent, std::string_view Tonadj_Tonique,
                               std::string_view Tonadj_Famille, std::string_view Tonadj_Clef = "#");

  private:
    void ecrire();

    QListWidget* List1_;
    std::string choix_;
};

} // namespace quarnel::ui
