/*
 * Builds the warning box and cleans its message for display. A white panel holds a sign image and
 * the message as word-wrapped plain text, with a row of one to three buttons beneath it. A click
 * on any button goes through repondre, which keeps the button's trimmed caption and accepts the
 * box. Afficher runs the box modally and then reads that kept answer, so a box closed any other
 * way answers the member's initial value. texteAffichable passes the message through the core's
 * error translation and then turns every carriage return into a line feed.
 */
#include "ui/Avertissement2.h"

#include "base/erreurs_systeme.h"
#include "ui/pictures.h"
#include "ui/placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnel::ui {

QString texteAffichable(const QString& message) {
    // The core hands on the system's own words for a failed file operation: said in French here.
    QString t = QString::fromStdString(base::Traduire_Erreurs_Systeme(message.toStdString()));
    // Pairs go first: replacing lone carriage returns first would turn each "\r\n" into two line
    // feeds, doubling every break.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

Avertissement2::Avertissement2(const QString& Avertissement, int Boutons_Avert, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Avertissement2"));
    setWindowTitle(QStringLiteral("Avertissement"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* panneau = new QWidget(this);
    panneau->setObjectName(QStringLiteral("Panneau"));
    panneau->setAutoFillBackground(true);
    QPalette pal = panneau->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    panneau->setPalette(pal);

    auto* image = new QLabel(panneau);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(imageAvertissement(48));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* message = new QLabel(texteAffichable(Avertissement), panneau);
    message->setObjectName(QStringLiteral("Label1"));
    // Plain text, so characters in a system message that look like markup are shown as typed.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(320);
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* ligne = new QHBoxLayout(panneau);
    ligne->setContentsMargins(16, 16, 16, 16);
    ligne->setSpacing(16);
    ligne->addWidget(image, 0);
    ligne->addWidget(message, 1);

    // The count takes a prefix of the captions below: 1 gives "OK", 2 gives "OK" and "Non", and 0,
    // 3 or 7 give all three.
    const int nombre = (Boutons_Avert == 1 || Boutons_Avert == 2) ? Boutons_Avert : 3;
    const QString legendes[3] = {QStringLiteral("OK"), QStringLiteral("Non"),
                                 QStringLiteral("Annuler")};
    auto* boutons = new QHBoxLayout;
    boutons->setContentsMargins(12, 8, 12, 10);
    boutons->addStretch(1);
    for (int i = 0; i < nombre; ++i) {
        auto* b = new QPushButton(legendes[i], this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setMinimumWidth(90);
        // Only the first button, "OK", is the default, so Enter presses it.
        if (i == 0) b->setDefault(true);
        // The lambda captures the button itself, so repondre reads the caption of the button that
        // was clicked.
        connect(b, &QPushButton::clicked, this, [this, b] { repondre(b); });
        boutons->addWidget(b);
    }

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(panneau, 1);
    colonne->addLayout(boutons);
    // A fixed-size constraint holds the dialog at the layout's size hint, so the user cannot
    // resize it.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
}

void Avertissement2::repondre(QPushButton* bouton) {
    reponse_ = bouton->text().trimmed();
    accept();
}

QString Avertissement2::Afficher(QWidget* parent, const QString& Avertissement, int Boutons_Avert) {
    Avertissement2 boite(Avertissement, Boutons_Avert, parent);
    boite.exec();
    // The answer is read before `boite` goes out of scope; exec's own result is not used.
    return boite.Reponse_Avert();
}

void Avertissement2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placement runs on every showing, after the base class has handled the event.
    centrerSurEcran(this);
}

} // namespace quarnel::ui
