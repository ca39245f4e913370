/*
 * Builds a fixed-size modal window: inside one group box, three rows each pair a caption with the
 * matching text of the Armure_Conseillee, and an OK button sits centred below. The three arrays in
 * the constructor run in parallel, with index i giving the caption, object name and text of row i.
 * Adding a row therefore means extending all three arrays and the loop bound together.
 */
#include "ui/frmArmure.h"

#include "ui/placement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

// White on dark red, as every value of the window.
QLabel* valeur(const QString& nom, const std::string& texte, QWidget* parent) {
    // PlainText: the advice is always shown literally and never read as markup.
    auto* l = new QLabel(QString::fromStdString(texte), parent);
    l->setObjectName(nom);
    l->setTextFormat(Qt::PlainText);
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // label.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
    l->setPalette(pal);
    // A minimum size, so that even a short or empty value still shows as a full dark-red bar.
    l->setMinimumWidth(240);
    l->setMinimumHeight(22);
    l->setContentsMargins(6, 2, 6, 2);
    QFont police = l->font();
    police.setBold(true);
    l->setFont(police);
    return l;
}

} // namespace

frmArmure::frmArmure(const analysis::Armure_Conseillee& armure, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmArmure"));
    setWindowTitle(QStringLiteral("Armure conseillée"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* cadre = new QGroupBox(QStringLiteral("Armure"), this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    const QString legendes[3] = {QStringLiteral("Tonalité"), QStringLiteral("Relative Mineure"),
                                 QStringLiteral("Armure de Clef")};
    const QString noms[3] = {QStringLiteral("Armure_Tonalite"), QStringLiteral("Armure_Relative"),
                             QStringLiteral("Armure_Texte")};
    const std::string* textes[3] = {&armure.Armure_Tonalite, &armure.Armure_Relative,
                                    &armure.Armure_Texte};
    auto* grille = new QGridLayout(cadre);
    grille->setHorizontalSpacing(12);
    for (int i = 0; i < 3; ++i) {
        auto* legende = new QLabel(legendes[i], cadre);
        legende->setObjectName(QStringLiteral("Label1_%1").arg(i));
        grille->addWidget(legende, i, 0);
        grille->addWidget(valeur(noms[i], *textes[i], cadre), i, 1);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(ok);
    bas->addStretch(1);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(cadre);
    colonne->addLayout(bas);
    // SetFixedSize gives the window exactly the layout's size hint and stops resizing; adjustSize
    // applies it before centring, so the centring uses the final size.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centrerSurEcran(this);
}

// Blocks until OK or close; the window lives on the stack and is gone on return.
void frmArmure::Afficher(QWidget* parent, const analysis::Armure_Conseillee& armure) {
    frmArmure fenetre(armure, parent);
    fenetre.exec();
}

} // namespace quarnel::ui
