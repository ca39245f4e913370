// The "A Propos de ..." window: name, version, web address, release date and a small picture;
// a click anywhere closes it.
#pragma once

#include <QDialog>

namespace quarnel::ui {

class frmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit frmSplash(const QString& adresseSite, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace quarnel::ui
