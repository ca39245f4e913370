#include "ui/recuperation.h"

#include <QMessageBox>
#include <QPushButton>

#include "recovery/copies.h"
#include "ui/Avertissement2.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

namespace {

enum class Choix { Recuperer, Plus_Tard, Supprimer };

// "Supprimer" loses the grid for good: it asks again before.
bool Confirmer_Suppression(QWidget* fenetre, const recovery::Copie_Orpheline& c) {
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Quarnel"),
                      qs(recovery::Texte_Confirmation_Suppression(c)), QMessageBox::NoButton,
                      fenetre);
    boite.setObjectName(QStringLiteral("Confirmation_Suppression"));
    QPushButton* supprimer =
        boite.addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
    QPushButton* annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    supprimer->setObjectName(QStringLiteral("Supprimer"));
    annuler->setObjectName(QStringLiteral("Annuler"));
    boite.setDefaultButton(annuler);
    boite.setEscapeButton(annuler);
    boite.exec();
    return boite.clickedButton() == supprimer;
}

// The question about one copy; a deletion not confirmed asks it again.
Choix Demander(QWidget* fenetre, const recovery::Copie_Orpheline& c) {
    for (;;) {
        QMessageBox boite(QMessageBox::Question, QStringLiteral("Quarnel"),
                          qs(recovery::Texte_Question(c)), QMessageBox::NoButton, fenetre);
        boite.setObjectName(QStringLiteral("Question_Recuperation"));
        QPushButton* recuperer =
            boite.addButton(QStringLiteral("Récupérer"), QMessageBox::AcceptRole);
        QPushButton* plus_tard =
            boite.addButton(QStringLiteral("Plus tard"), QMessageBox::RejectRole);
        // The role that every platform's layout puts apart, at the far end: a deletion is not
        // where the hand goes between the two harmless answers.
        QPushButton* supprimer =
            boite.addButton(QStringLiteral("Supprimer"), QMessageBox::ResetRole);
        recuperer->setObjectName(QStringLiteral("Recuperer"));
        plus_tard->setObjectName(QStringLiteral("Plus_Tard"));
        supprimer->setObjectName(QStringLiteral("Supprimer"));
        boite.setDefaultButton(recuperer);
        boite.setEscapeButton(plus_tard);
        boite.exec();
        if (boite.clickedButton() == recuperer) return Choix::Recuperer;
        if (boite.clickedButton() != supprimer) return Choix::Plus_Tard;
        if (Confirmer_Suppression(fenetre, c)) return Choix::Supprimer;
    }
}

} // namespace

Recuperation::Recuperation(QWidget* fenetre, grid::Grille& document,
                           std::function<void(grid::Grille)> installer,
                           std::function<void(const QString&)> dire)
    : QObject(fenetre), fenetre_(fenetre), document_(document), installer_(std::move(installer)),
      dire_(std::move(dire)), copie_(recovery::Dossier_Recuperation()) {
    setObjectName(QStringLiteral("Recuperation"));
    minuterie_.setObjectName(QStringLiteral("Minuterie_Copie"));
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(Delai_Copie_Ms);
    // Only a snapshot of the bytes is made here; the disk is the writer thread's.
    connect(&minuterie_, &QTimer::timeout, this, &Recuperation::Ecrire_Copie);
    suivi_.setObjectName(QStringLiteral("Suivi_Copie"));
    suivi_.setInterval(Suivi_Ms);
    connect(&suivi_, &QTimer::timeout, this, &Recuperation::Suivre_Ecritures);
}

void Recuperation::Grille_Modifiee() {
    // Not restarted by later changes: steady typing must not put the copy off for ever.
    if (!minuterie_.isActive()) minuterie_.start();
}

void Recuperation::Ecrire_Copie() {
    copie_.Ecrire(document_);
    Suivre_Ecritures();
    if (copie_.Ecritures_En_Cours()) suivi_.start();
}

void Recuperation::Suivre_Ecritures() {
    // Idle first, then the outcome: an outcome read while idle is the whole of it.
    const bool occupe = copie_.Ecritures_En_Cours();
    const recovery::Avis_Copie avis = copie_.Suivre();
    if (avis.genre != recovery::Avis_Copie::Genre::Aucun && dire_)
        dire_(qs(recovery::Texte_Avis(avis)));
    if (!occupe) suivi_.stop();
}

bool Recuperation::Proposer_Copies() {
    if (copie_.Dossier().empty()) return false;
    for (const recovery::Copie_Orpheline& c : recovery::Copies_A_Proposer(copie_.Dossier())) {
        const Choix choix = Demander(fenetre_, c);
        if (choix == Choix::Plus_Tard) continue;
        if (choix == Choix::Supprimer) {
            const std::string erreur = recovery::Supprimer_Copie(c.Copie, c.Note);
            if (!erreur.empty())
                Avertissement2::Afficher(fenetre_, qs(grid::Message_Desole(erreur).texte),
                                         grid::Boutons_OK);
            continue;
        }
        io::Lecture_Grille lecture = recovery::Lire_Copie(c);
        if (!lecture.grille) {
            // As any damaged file: its message, and the copy stays for whoever can mend it.
            Avertissement2::Afficher(fenetre_, qs(lecture.erreur), grid::Boutons_OK);
            continue;
        }
        installer_(std::move(*lecture.grille));
        copie_.Adopter(c, document_);
        Suivre_Ecritures();
        if (copie_.Ecritures_En_Cours()) suivi_.start();
        return true;
    }
    return false;
}

bool Recuperation::Fichier_Recupere(const std::string& chemin) const {
    return copie_.Original_Recupere(chemin);
}

io::Ecriture_Grille Recuperation::Enregistrer(const std::string& chemin) {
    if (copie_.Ecrasement_A_Confirmer(chemin) &&
        Avertissement2::Afficher(fenetre_, qs(recovery::Texte_Ecrasement(chemin)),
                                 grid::Boutons_OK_Non) != QStringLiteral("OK"))
        return {false, {}};
    return copie_.Enregistrer(document_, chemin);
}

void Recuperation::Retirer_Copie() {
    // A recovered grid's copy stays: with the change of the last moment, not yet written.
    if (minuterie_.isActive() && copie_.Recuperee()) copie_.Ecrire(document_);
    minuterie_.stop();
    copie_.Retirer();
}

} // namespace quarnel::ui
