#include "ui/recuperation.h"

#include <QMessageBox>
#include <QPushButton>

#include "recovery/copies.h"
#include "ui/Avertissement2.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

Recuperation::Recuperation(QWidget* fenetre, grid::Grille& document,
                           std::function<void(grid::Grille)> installer)
    : QObject(fenetre), fenetre_(fenetre), document_(document), installer_(std::move(installer)),
      copie_(recovery::Dossier_Recuperation()) {
    setObjectName(QStringLiteral("Recuperation"));
    minuterie_.setObjectName(QStringLiteral("Minuterie_Copie"));
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(Delai_Copie_Ms);
    // Only a snapshot of the bytes is made here; the disk is the writer thread's.
    connect(&minuterie_, &QTimer::timeout, this, [this] { copie_.Ecrire(document_); });
}

void Recuperation::Grille_Modifiee() {
    // Not restarted by later changes: steady typing must not put the copy off for ever.
    if (!minuterie_.isActive()) minuterie_.start();
}

bool Recuperation::Proposer_Copies() {
    if (copie_.Dossier().empty()) return false;
    for (const recovery::Copie_Orpheline& c : recovery::Copies_A_Proposer(copie_.Dossier())) {
        QMessageBox boite(QMessageBox::Question, QStringLiteral("Quarnel"),
                          qs(recovery::Texte_Question(c)), QMessageBox::NoButton, fenetre_);
        boite.setObjectName(QStringLiteral("Question_Recuperation"));
        QPushButton* recuperer =
            boite.addButton(QStringLiteral("Récupérer"), QMessageBox::AcceptRole);
        QPushButton* plus_tard =
            boite.addButton(QStringLiteral("Plus tard"), QMessageBox::RejectRole);
        QPushButton* supprimer =
            boite.addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
        recuperer->setObjectName(QStringLiteral("Recuperer"));
        plus_tard->setObjectName(QStringLiteral("Plus_Tard"));
        supprimer->setObjectName(QStringLiteral("Supprimer"));
        boite.setDefaultButton(recuperer);
        boite.setEscapeButton(plus_tard);
        boite.exec();
        if (boite.clickedButton() == supprimer) {
            const std::string erreur = recovery::Supprimer_Copie(c.Copie, c.Note);
            if (!erreur.empty())
                Avertissement2::Afficher(fenetre_, qs(grid::Message_Desole(erreur).texte),
                                         grid::Boutons_OK);
            continue;
        }
        if (boite.clickedButton() != recuperer) continue;
        io::Lecture_Grille lecture = recovery::Lire_Copie(c);
        if (!lecture.grille) {
            // As any damaged file: its message, and the copy stays for whoever can mend it.
            Avertissement2::Afficher(fenetre_, qs(lecture.erreur), grid::Boutons_OK);
            continue;
        }
        installer_(std::move(*lecture.grille));
        copie_.Adopter(c, document_);
        return true;
    }
    return false;
}

io::Ecriture_Grille Recuperation::Enregistrer(const std::string& chemin) {
    if (copie_.Ecrasement_A_Confirmer(chemin) &&
        Avertissement2::Afficher(fenetre_, qs(recovery::Texte_Ecrasement(chemin)),
                                 grid::Boutons_OK_Non) != QStringLiteral("OK"))
        return {false, {}};
    return copie_.Enregistrer(document_, chemin);
}

void Recuperation::Retirer_Copie() {
    minuterie_.stop();
    copie_.Retirer();
}

} // namespace quarnel::ui
