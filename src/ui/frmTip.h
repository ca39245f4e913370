// The information box: a text on a white panel and one "OK" button.
#pragma once

#include <QDialog>
#include <QString>

namespace quarnel::ui {

class frmTip : public QDialog {
    Q_OBJECT
  public:
    explicit frmTip(const QString& Texte_Avertissement, QWidget* parent = nullptr);

    static void Afficher(QWidget* parent, const QString& Texte_Avertissement);

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace quarnel::ui
