// The shared warning box: a message beside a sign on a white panel, with "OK", "Non" and
// "Annuler" as the caller asks; the answer is the caption of the button pressed.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace quarnel::ui {

class Avertissement2 : public QDialog {
    Q_OBJECT
  public:
    // `Boutons_Avert`: 1 "OK" alone, 2 "OK" and "Non", 3 or anything else all three.
    Avertissement2(const QString& Avertissement, int Boutons_Avert, QWidget* parent = nullptr);

    // "OK", "Non" or "Annuler"; "Annuler" until a button is pressed, so that closing the box
    // through its frame or with Escape is a refusal.
    QString Reponse_Avert() const { return reponse_; }

    // Shows the box modally and answers `Reponse_Avert`.
    static QString Afficher(QWidget* parent, const QString& Avertissement, int Boutons_Avert);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void repondre(QPushButton* bouton);

    QString reponse_ = QStringLiteral("Annuler");
};

// Line breaks of messages may come as carriage returns: turn them into what a label shows. The
// system's descriptions of file errors a message carries are put into French.
QString texteAffichable(const QString& message);

} // namespace quarnel::ui
