#include "midi/sortie_midi.h"

#include <RtMidi.h>

#include <atomic>
#include <mutex>

#include "midi/lecteur.h"
#include "midi/ports.h"

namespace quarnel::midi {

namespace {

// An RtMidi output on the ALSA sequencer. RtMidi reports a failed send through the error
// callback (never by throwing once the callback is set): the port then counts as failed.
class Port_RtMidi final : public Port_Sortie {
  public:
    Port_RtMidi(std::unique_ptr<RtMidiOut> sortie, std::string nom, bool virtuel)
        : sortie_(std::move(sortie)), nom_(std::move(nom)), virtuel_(virtuel) {
        sortie_->setErrorCallback(&Port_RtMidi::Sur_Erreur, this);
    }

    ~Port_RtMidi() override {
        const std::lock_guard<std::mutex> garde(verrou_);
        sortie_->closePort();
    }

    bool Envoyer(const std::uint8_t* octets, std::size_t taille) override {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (panne_) return false;
        sortie_->sendMessage(octets, taille);
        return !panne_;
    }

    bool Present() override {
        // Our own virtual port lives as long as this object.
        if (virtuel_) return !panne_;
        const std::lock_guard<std::mutex> garde(verrou_);
        if (panne_) return false;
        const unsigned int nombre = sortie_->getPortCount();
        for (unsigned int i = 0; i < nombre; ++i)
            if (Nom_Port(sortie_->getPortName(i)) == nom_) return true;
        return false;
    }

    std::string Nom() const override { return nom_; }

  private:
    // A failed send is only a warning in RtMidi's words; for us the port is gone all the same.
    static void Sur_Erreur(RtMidiError::Type, const std::string&, void* donnees) {
        static_cast<Port_RtMidi*>(donnees)->panne_ = true;
    }

    std::mutex verrou_;
    std::unique_ptr<RtMidiOut> sortie_;
    std::string nom_;
    bool virtuel_ = false;
    std::atomic<bool> panne_{false};
};

// While a port opens: RtMidi, once given a callback, reports a failure only through it and goes
// on, and it never marks a virtual port open (isPortOpen stays false for one).
void Noter_Echec(RtMidiError::Type, const std::string&, void* echec) {
    *static_cast<bool*>(echec) = true;
}

} // namespace

std::string Message_Port_Perdu(const std::string& nom) {
    return "La sortie MIDI « " + nom + " » a disparu : la lecture est arrêtée.";
}

std::string Message_Port_Indisponible(const std::string& nom) {
    return "La sortie MIDI « " + nom +
           " » n'est pas disponible : le synthétiseur interne la remplace.";
}

bool Est_Synthetiseur_Interne(std::string_view nom) {
    return nom.empty() || nom == Nom_Synthetiseur_Interne;
}

Ouverture_Port Ouvrir_Port_Sortie(const std::string& nom) {
    Ouverture_Port r;
    if (Est_Synthetiseur_Interne(nom)) return r;
    Detourner_Messages_ALSA();
    // RtMidi prints a failed client creation before an error callback can be set.
    if (!Sequenceur_Present()) {
        r.erreur = Message_Port_Indisponible(nom);
        return r;
    }
    try {
        auto sortie = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, std::string(Nom_Client_MIDI));
        bool echec = false;
        sortie->setErrorCallback(&Noter_Echec, &echec);
        if (nom == Nom_Port_Virtuel) {
            sortie->openVirtualPort(std::string(Nom_Client_MIDI));
            if (!echec) {
                r.port = std::make_shared<Port_RtMidi>(std::move(sortie), nom, true);
                return r;
            }
        } else {
            const unsigned int nombre = sortie->getPortCount();
            for (unsigned int i = 0; i < nombre && !echec; ++i) {
                if (Nom_Port(sortie->getPortName(i)) != nom) continue;
                sortie->openPort(i, std::string(Nom_Client_MIDI));
                if (!echec && sortie->isPortOpen()) {
                    r.port = std::make_shared<Port_RtMidi>(std::move(sortie), nom, false);
                    return r;
                }
                break;
            }
        }
    } catch (const RtMidiError&) {
    }
    r.erreur = Message_Port_Indisponible(nom);
    return r;
}

} // namespace quarnel::midi
