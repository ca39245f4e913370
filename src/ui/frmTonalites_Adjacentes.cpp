/*
 * Builds the adjacent-keys chooser: the list is filled once from analysis::Tonalites_Adjacentes
 * for the given tonic, family and clef, with the first entry preselected. Choisir runs it modally
 * and returns what Tonadj_Choix gives. A double click and "Ecrire" both store the current entry's
 * trimmed text and accept; "Annuler" rejects without storing anything.
 */
#include "ui/frmTonalites_Adjacentes.h"

#include "analysis/armure.h"
#include "ui/placement.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnel::ui {

frmTonalites_Adjacentes::frmTonalites_Adjacentes(std::string_view Tonadj_Tonique,
                                                 std::string_view Tonadj_Famille,
                                                 std::string_view Tonadj_Clef, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTonalites_Adjacentes"));
    setWindowTitle(QStringLiteral("Tonalités Adjacentes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    for (const std::string& t :
         analysis::Tonalites_Adjacentes(Tonadj_Tonique, Tonadj_Famille, Tonadj_Clef))
        List1_->addItem(QString::fromStdString(t).trimmed());
    if (List1_->count() > 0) List1_->setCurrentRow(0);
    // The height shows five rows plus both frame edges and 4 pixels: with a row hint of 18 and a
    // frame width of 1, that is 18 × 5 + 2 + 4 = 96 pixels, in a 180-pixel-wide list.
    List1_->setFixedSize(180, List1_->sizeHintForRow(0) * 5 + 2 * List1_->frameWidth() + 4);
    // A double click chooses the key, as "Ecrire" does.
    connect(List1_, &QListWidget::itemDoubleClicked, this, &frmTonalites_Adjacentes::ecrire);

    auto* ecrire = new QPushButton(QStringLiteral("Ecrire"), this);
    ecrire->setObjectName(QStringLiteral("Command1"));
    ecrire->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command2"));
    connect(ecrire, &QPushButton::clicked, this, &frmTonalites_Adjacentes::ecrire);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* boutons = new QVBoxLayout;
    boutons->addWidget(ecrire);
    boutons->addWidget(annuler);
    boutons->addStretch(1);
    auto* ligne = new QHBoxLayout(this);
    ligne->addWidget(List1_);
    ligne->addLayout(boutons);
    ligne->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centrerSurEcran(this);
}

void frmTonalites_Adjacentes::ecrire() {
    const QListWidgetItem* choisi = List1_->currentItem();
    // With no current item, for instance an empty list, an empty string is stored and the dialog
    // still accepts.
    choix_ = choisi != nullptr ? choisi->text().trimmed().toStdString() : std::string();
    accept();
}

std::string frmTonalites_Adjacentes::Choisir(QWidget* parent, std::string_view Tonadj_Tonique,
                                             std::string_view Tonadj_Famille,
                                             std::string_view Tonadj_Clef) {
    frmTonalites_Adjacentes fenetre(Tonadj_Tonique, Tonadj_Famille, Tonadj_Clef, parent);
    // The exec result is not checked: a cancel differs only in that ecrire never stored a choice.
    fenetre.exec();
    return fenetre.Tonadj_Choix();
}

} // namespace quarnel::ui
