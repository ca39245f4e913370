// The program's players as the windows hold them: the player itself, and a timer that lets it
// close its audio output once everything has died away. The timer runs only while the output is
// open, so an idle program wakes for nothing.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "midi/lecteur.h"

namespace quarnel::ui {

class Lecteur_Veille final : public QObject, public midi::Lecteur {
    Q_OBJECT
  public:
    explicit Lecteur_Veille(std::unique_ptr<midi::Lecteur> lecteur, QObject* parent = nullptr);

    midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) override;
    void Arreter() override;
    void Fixer_Volume(int volume) override { lecteur_->Fixer_Volume(volume); }
    void Fixer_Boucle(bool boucle) override { lecteur_->Fixer_Boucle(boucle); }
    midi::Etat_Lecteur Etat() override { return lecteur_->Etat(); }
    std::string Position() override { return lecteur_->Position(); }
    void Fixer_SoundFont(const std::string& soundfont) override;
    bool Sortie_Ouverte() const override { return lecteur_->Sortie_Ouverte(); }
    void Entretenir() override;
    void Precharger() override { lecteur_->Precharger(); }
    void Fixer_Tempo(int bpm) override { lecteur_->Fixer_Tempo(bpm); }
    long Tick() override { return lecteur_->Tick(); }
    void Fixer_Port(std::shared_ptr<midi::Port_Sortie> port) override {
        lecteur_->Fixer_Port(std::move(port));
    }
    std::string Panne_Sortie() override { return lecteur_->Panne_Sortie(); }

    midi::Lecteur& Lecteur() { return *lecteur_; }

  private:
    void surveiller();

    std::unique_ptr<midi::Lecteur> lecteur_;
    QTimer veille_;
};

} // namespace quarnel::ui
