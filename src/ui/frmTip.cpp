/*
 * Builds the modal warning box: the message as plain, selectable, word-wrapped text on a white
 * panel above one centred OK button. Afficher shows it with exec and returns only when it closes,
 * and the box centres itself each time it is shown.
 */
#include "ui/frmTip.h"

#include "ui/Avertissement2.h"
#include "ui/placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnel::ui {

frmTip::frmTip(const QString& Texte_Avertissement, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Avertissement"));

    auto* panneau = new QWidget(this);
    panneau->setAutoFillBackground(true);
    QPalette pal = panneau->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    panneau->setPalette(pal);

    auto* texte = new QLabel(texteAffichable(Texte_Avertissement), panneau);
    texte->setObjectName(QStringLiteral("Label1"));
    // Plain text makes markup characters in a message appear as typed.
    texte->setTextFormat(Qt::PlainText);
    texte->setWordWrap(true);
    // Some messages carry an address or a path the user will want to copy.
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With word wrap on, the 320-pixel minimum keeps a long message from folding into a narrow,
    // tall box.
    texte->setMinimumWidth(320);
    auto* dans = new QVBoxLayout(panneau);
    dans->setContentsMargins(16, 16, 16, 16);
    dans->addWidget(texte);

    // "OK" is both the default and the cancel button: Enter and Escape close the box alike.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(12, 8, 12, 10);
    bas->addStretch(1);
    bas->addWidget(ok);
    bas->addStretch(1);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(panneau, 1);
    colonne->addLayout(bas);
    // The box takes its contents' size and cannot be resized.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTip::Afficher(QWidget* parent, const QString& Texte_Avertissement) {
    // Built on the stack and run with exec, the box is destroyed when Afficher returns, so it
    // needs no delete-on-close.
    frmTip boite(Texte_Avertissement, parent);
    boite.exec();
}

void frmTip::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centrerSurEcran(this);
}

} // namespace quarnel::ui
