/*
 * Two modal choice windows for substitution and the command that opens them. `Substitutions` shows
 * one button per method, stores "1" or "2" from the clicked button and closes; if it is closed any
 * other way, `methode_` stays empty. `Substitution_Accords` lists the proposals and stores the
 * trimmed current row on "Ecrire"; "Annuler" and the close box both pass through the overridden
 * `reject`, which stores "Annuler". Each static `Choisir` builds its window on the stack, runs
 * `exec`, and returns the stored string after the window closes. `Fenetre_Substitution` hands
 * `Commande_Substitution` to `Appliquer_Fenetre` as a callback taking the grid and its input
 * sequence.
 */
#include "ui/Substitutions.h"

#include "ui/fenetres.h"

#include "analysis/substitutions.h"
#include "ui/dialogues_entree.h"
#include "ui/placement.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <array>

namespace quarnel::ui {

Substitutions::Substitutions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Substitutions"));
    setWindowTitle(qs(analysis::Titre_Choix_Substitution));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    const std::array<std::string_view, 2> textes = {analysis::Bouton_Methode_1,
                                                    analysis::Bouton_Methode_2};
    for (int i = 0; i < 2; ++i) {
        auto* b = boutonDialogue(qs(textes[static_cast<std::size_t>(i)]),
                                 QStringLiteral("Command1_%1").arg(i), this);
        b->setMinimumWidth(220);
        // `i` is captured by value, so each button keeps its own index: the button at index 0
        // stores "1" and the one at index 1 stores "2".
        connect(b, &QPushButton::clicked, this, [this, i]() {
            methode_ = std::to_string(i + 1);
            accept();
        });
        v->addWidget(b);
    }
    adjustSize();
    centrerSurEcran(this);
}

std::string Substitutions::Choisir(QWidget* parent) {
    Substitutions fenetre(parent);
    fenetre.exec();
    return fenetre.Methode_Substitution();
}

Substitution_Accords::Substitution_Accords(const std::vector<std::string>& Substituts,
                                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Substitution_Accords"));
    setWindowTitle(qs(analysis::Titre_Propositions_Substitution));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    // Empty proposals get no row, so a row number may not equal the proposal's position in
    // `Substituts`.
    for (const std::string& s : Substituts)
        if (!s.empty()) List1_->addItem(QString::fromStdString(s));
    // With no rows, nothing is selected, and "Ecrire" then stores an empty string rather than
    // "Annuler".
    if (List1_->count() > 0) List1_->setCurrentRow(0);
    auto* ecrire = boutonDialogue(QStringLiteral("Ecrire"), QStringLiteral("Command1"), this);
    auto* annuler = boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command2"), this);
    ecrire->setDefault(true);
    connect(ecrire, &QPushButton::clicked, this, [this]() {
        const QListWidgetItem* choisi = List1_->currentItem();
        choix_ = choisi != nullptr ? choisi->text().trimmed().toStdString() : std::string();
        accept();
    });
    connect(annuler, &QPushButton::clicked, this, &Substitution_Accords::reject);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(ecrire);
    boutons->addWidget(annuler);
    boutons->addStretch(1);
    auto* h = new QHBoxLayout(this);
    h->addWidget(List1_);
    h->addLayout(boutons);
    adjustSize();
    centrerSurEcran(this);
}

// Escape and the close box both end in `reject`, so every way of leaving without "Ecrire" gives
// "Annuler".
void Substitution_Accords::reject() {
    choix_ = "Annuler";
    QDialog::reject();
}

std::string Substitution_Accords::Choisir(QWidget* parent,
                                          const std::vector<std::string>& Substituts) {
    Substitution_Accords fenetre(Substituts, parent);
    fenetre.exec();
    return fenetre.Choix_Substitut();
}

Retour_Fenetre Fenetre_Substitution(QWidget* parent, session::Session& s, int ligne,
                                    const search::Familles_Voisins& familles) {
    // The lambda takes `parent`, `ligne` and `familles` by reference and passes them on, together
    // with the grid and input sequence it is given.
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        return Commande_Substitution(parent, g, ligne, suite, familles);
    });
}

} // namespace quarnel::ui
