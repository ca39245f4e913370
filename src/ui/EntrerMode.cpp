/*
 * Builds the key entry dialog around a Dialogue_Tonalite state, etat_, seeded from the line's
 * chord and its common keys. When etat_.Panneau_Accord() holds, a single list offers those keys;
 * otherwise a tonic list and a family list sit side by side. A repetitions choice stands beside
 * the lists with OK, which tells etat_ to confirm before accepting. Annuler goes through reject to
 * etat_.Annuler.
 */
#include "ui/EntrerMode.h"

#include "ui/fenetres.h"

#include "ui/dialogues_entree.h"
#include "ui/placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

EntrerMode::EntrerMode(const editors::Ouverture_Tonalite& ouverture, QWidget* parent)
    : QDialog(parent), etat_(ouverture.Accord_Ligne, ouverture.Tonalites_Communes_Ligne, "#") {
    setObjectName(QStringLiteral("EntrerMode"));
    setWindowTitle(qs(editors::Titre_Dialogue_Tonalite));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(enteteDialogue(QString::fromStdString(etat_.Entete()),
                                        editors::Couleur_Texte_Entete_Tonalite,
                                        editors::Couleur_Fond_Entete_Tonalite, this));

    auto* listes = new QHBoxLayout;
    // The repetitions list is named Combo1 beside the tonic and family lists, and Combo2 beside
    // the key list.
    const char* nom_repetitions = "Combo1";
    if (etat_.Panneau_Accord()) {
        auto* liste = new QListWidget(this);
        liste->setObjectName(QStringLiteral("ListBox1"));
        for (const std::string& t : etat_.ListBox1())
            liste->addItem(QString::fromStdString(t));
        // A negative selection leaves the list with no current row, so no key is chosen until the
        // user picks one.
        if (etat_.Selection_Tonalite() >= 0) liste->setCurrentRow(etat_.Selection_Tonalite());
        // Connected after the initial row is set, so opening sends no choice to etat_; the tonic
        // and family lists below follow the same order.
        connect(liste, &QListWidget::currentRowChanged, this,
                [this](int r) { etat_.Choisir_Tonalite(r); });
        listes->addWidget(liste);
        nom_repetitions = "Combo2";
    } else {
        auto* toniques = new QListWidget(this);
        toniques->setObjectName(QStringLiteral("List1"));
        for (const std::string& t : etat_.List1())
            toniques->addItem(QString::fromStdString(t));
        toniques->setCurrentRow(etat_.Selection_Tonique());
        connect(toniques, &QListWidget::currentRowChanged, this,
                [this](int r) { etat_.Choisir_Tonique(r); });
        auto* familles = new QListWidget(this);
        familles->setObjectName(QStringLiteral("List2"));
        for (std::string_view f : editors::Familles_Entree_Tonalite)
            familles->addItem(qs(f));
        familles->setCurrentRow(etat_.Selection_Famille());
        connect(familles, &QListWidget::currentRowChanged, this,
                [this](int r) { etat_.Choisir_Famille(r); });
        listes->addWidget(toniques);
        listes->addWidget(familles);
    }

    auto* repetitions = new QVBoxLayout;
    repetitions->addWidget(new QLabel(QStringLiteral("Répétitions"), this));
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(nom_repetitions));
    // The entry at index i stands for i + 1 lines, and Choisir_Repetitions receives the index, so
    // choosing "3" sends 2.
    for (int n = 1; n <= editors::Repetitions_Max; ++n)
        combo->addItem(QString::number(n));
    // The first entry, one line, is shown at opening. It is set before the connection, so it is
    // not sent to etat_.
    combo->setCurrentIndex(0);
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Repetitions(i); });
    repetitions->addWidget(combo);
    repetitions->addStretch(1);
    auto* ok = boutonDialogue(QStringLiteral("OK"), QStringLiteral("Command1"), this);
    auto* annuler = boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command2"), this);
    ok->setDefault(true);
    repetitions->addWidget(ok);
    repetitions->addWidget(annuler);
    connect(ok, &QPushButton::clicked, this, [this]() {
        etat_.OK();
        accept();
    });
    connect(annuler, &QPushButton::clicked, this, &EntrerMode::reject);
    listes->addLayout(repetitions);
    principal->addLayout(listes);
    adjustSize();
    centrerSurEcran(this);
}

// The Annuler button, the close box and Escape all lead here, so etat_ records the cancel
// whichever way the dialog closes without OK.
void EntrerMode::reject() {
    etat_.Annuler();
    QDialog::reject();
}

// The line's key entry command runs inside Appliquer_Fenetre with the grid and entry sequence it
// supplies.
Retour_Fenetre Fenetre_Tonalite(QWidget* parent, session::Session& s, int ligne) {
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        return Commande_Entrer_Tonalite(parent, g, ligne, suite);
    });
}

} // namespace quarnel::ui
