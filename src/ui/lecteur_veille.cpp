/*
 * Forwards each call to the wrapped player, then re-checks its audio output: the 250 ms upkeep
 * timer runs only while that output is open, and each tick runs the player's own upkeep.
 */
#include "ui/lecteur_veille.h"

namespace quarnel::ui {

Lecteur_Veille::Lecteur_Veille(std::unique_ptr<midi::Lecteur> lecteur, QObject* parent)
    : QObject(parent), lecteur_(std::move(lecteur)) {
    veille_.setInterval(250);
    connect(&veille_, &QTimer::timeout, this, &Lecteur_Veille::Entretenir);
}

midi::Ouverture_Lecteur Lecteur_Veille::Ouvrir_Et_Jouer(const std::string& chemin) {
    const midi::Ouverture_Lecteur r = lecteur_->Ouvrir_Et_Jouer(chemin);
    surveiller();
    return r;
}

void Lecteur_Veille::Arreter() {
    lecteur_->Arreter();
    surveiller();
}

void Lecteur_Veille::Fixer_SoundFont(const std::string& soundfont) {
    lecteur_->Fixer_SoundFont(soundfont);
    surveiller();
}

void Lecteur_Veille::Entretenir() {
    lecteur_->Entretenir();
    surveiller();
}

void Lecteur_Veille::surveiller() {
    if (lecteur_->Sortie_Ouverte()) {
        // Starting the timer only when it is idle keeps a running timer from restarting its
        // interval on every call.
        if (!veille_.isActive()) veille_.start();
    } else {
        veille_.stop();
    }
}

} // namespace quarnel::ui
