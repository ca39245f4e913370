// The substitution windows: the chooser "Substitutions" between the two methods, and the
// proposal window "Subsitution d'Accords" that lists the substitutes of method 1.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace quarnel::ui {

class Substitutions : public QDialog {
    Q_OBJECT
  public:
    explicit Substitutions(QWidget* parent = nullptr);
    // "1" or "2" (`Methode_Substitution`), "" when the window was closed otherwise.
    const std::string& Methode_Substitution() const { return methode_; }
    static std::string Choisir(QWidget* parent);

  private:
    std::string methode_;
};

class Substitution_Accords : public QDialog {
    Q_OBJECT
  public:
    // `Substituts`: the proposals ("VI m7"), the first selected.
    explicit Substitution_Accords(const std::vector<std::string>& Substituts,
                                  QWidget* parent = nullptr);
    // The trimmed choice (`Choix_Substitut`), "Annuler" after "Annuler" or the close box.
    const std::string& Choix_Substitut() const { return choix_; }
    static std::string Choisir(QWidget* parent, const std::vector<std::string>& Substituts);

  public slots:
    void reject() override;

  private:
    QListWidget* List1_;
    std::string choix_ = "Annuler";
};

} // namespace quarnel::ui
