/*
 * Builds the scale dialog around an editors::Dialogue_Gamme state, which is built from whether the
 * line has a chord and from the three lists of the prepared Gammes_Accord. The state's
 * Panneau_Liste() decides the panel: either a list of scales to pick from, or a free choice of
 * tonic and scale name with an extra "Séquences Modales" button. Each control reports to etat_.
 * Each button first records its outcome in etat_ with OK, Sequences_Modales or Annuler, then
 * closes the dialog, so callers read the outcome from Etat() after exec returns. Fenetre_Gamme
 * runs the whole entry command through Appliquer_Fenetre.
 */
#include "ui/Dialog2.h"

#include "ui/fenetres.h"

#include "ui/dialogues_entree.h"
#include "ui/placement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

Dialog2::Dialog2(bool Accord_Present, const analysis::Gammes_Accord& gammes, QWidget* parent)
    : QDialog(parent), etat_(Accord_Present, gammes.Liste_Gammes_Accord,
                             gammes.Liste_Gammes_Absente, gammes.Accord_Liste_Gammes) {
    setObjectName(QStringLiteral("Dialog2"));
    setWindowTitle(qs(editors::Titre_Dialogue_Gamme));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    // Heading text comes from the state; the colours are those the editors layer defines for the
    // scale dialog.
    v->addWidget(enteteDialogue(QString::fromStdString(etat_.Entete()),
                                editors::Couleur_Texte_Entete_Gamme,
                                editors::Couleur_Fond_Entete_Gamme, this));
    auto* boutons = new QHBoxLayout;
    auto* ok = boutonDialogue(QStringLiteral("OK"), QStringLiteral("Command1"), this);
    auto* annuler = boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command2"), this);
    ok->setDefault(true);
    // etat_.OK() runs before accept() so the choice is recorded before exec() returns.
    connect(ok, &QPushButton::clicked, this, [this]() {
        etat_.OK();
        accept();
    });
    connect(annuler, &QPushButton::clicked, this, &Dialog2::reject);
    boutons->addWidget(ok);
    boutons->addWidget(annuler);

    if (etat_.Panneau_Liste()) {
        auto* liste = new QListWidget(this);
        liste->setObjectName(QStringLiteral("List1"));
        liste->setMinimumWidth(360);
        for (const std::string& e : etat_.List1())
            liste->addItem(QString::fromStdString(e));
        // The initial row is set before the signal is connected, so the state's own selection is
        // not reported back to Choisir_Liste.
        liste->setCurrentRow(etat_.Selection_Liste());
        connect(liste, &QListWidget::currentRowChanged, this,
                [this](int r) { etat_.Choisir_Liste(r); });
        v->addWidget(liste);
    } else {
        auto* cadre = new QGroupBox(qs(editors::Entete_Gamme_Libre), this);
        cadre->setObjectName(QStringLiteral("Frame1"));
        auto* g = new QGridLayout(cadre);
        auto* tonique = new QComboBox(cadre);
        tonique->setObjectName(QStringLiteral("Combo1"));
        for (const std::string& t : etat_.Toniques())
            tonique->addItem(QString::fromStdString(t));
        // currentIndexChanged fires on every index change, programmatic ones included. It is
        // connected only after the items are added, so the first item becoming current does not
        // reach Choisir_Tonique.
        connect(tonique, &QComboBox::currentIndexChanged, this,
                [this](int i) { etat_.Choisir_Tonique(i); });
        auto* nom = new QComboBox(cadre);
        nom->setObjectName(QStringLiteral("Combo2"));
        for (std::string_view n : editors::Gammes_Entree_Libre)
            nom->addItem(qs(n));
        // Up to 20 scale names are visible at once when the list drops down.
        nom->setMaxVisibleItems(20);
        connect(nom, &QComboBox::currentIndexChanged, this,
                [this](int i) { etat_.Choisir_Gamme(i); });
        g->addWidget(new QLabel(QStringLiteral("Tonique"), cadre), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Gamme"), cadre), 0, 1);
        g->addWidget(tonique, 1, 0);
        g->addWidget(nom, 1, 1);
        v->addWidget(cadre);
        auto* modales =
            boutonDialogue(QStringLiteral("Séquences Modales"), QStringLiteral("Command3"), this,
                           editors::Couleur_Sequences_Modales);
        // Accepts rather than rejects, so the reject override below does not record "Annuler" over
        // this outcome.
        connect(modales, &QPushButton::clicked, this, [this]() {
            etat_.Sequences_Modales();
            accept();
        });
        boutons->addWidget(modales);
    }
    v->addLayout(boutons);
    adjustSize();
    centrerSurEcran(this);
}

// Escape, the close box and "Annuler" all come through here, so each records Annuler in the state
// before the dialog closes.
void Dialog2::reject() {
    etat_.Annuler();
    QDialog::reject();
}

// gammes is passed by reference into the command run under Appliquer_Fenetre, along with the grid
// line the dialog is for.
Retour_Fenetre Fenetre_Gamme(QWidget* parent, session::Session& s, int ligne,
                             analysis::Gammes_Accord& gammes) {
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        return Commande_Entrer_Gamme(parent, g, ligne, suite, gammes);
    });
}

} // namespace quarnel::ui
