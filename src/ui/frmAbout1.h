// The start-up picture: borderless, centred, closed by a click or at the seventh tick of a
// one-second timer.
#pragma once

#include <QDialog>
#include <QTimer>

namespace quarnel::ui {

class frmAbout1 : public QDialog {
    Q_OBJECT
  public:
    // `tick_ms` is the timer's period (one second for the program).
    explicit frmAbout1(QWidget* parent = nullptr, int tick_ms = 1000);

    int ticks() const { return ticks_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QTimer timer_;
    int ticks_ = 0;
};

} // namespace quarnel::ui
