#include "midi/sortie_midi.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

#include "midi/lecteur.h"
#include "midi/ports.h"
#include "midi/sortie_rtmidi.h"

namespace quarnel::midi {

namespace {

// RtMidi's warnings go where a desktop session keeps a program's complaints, its standard error.
// They are RtMidi's own words, meant for whoever looks into a problem, not for the windows.
void Noter_Avertissement(const std::string& port, const std::string& texte) {
    std::fprintf(stderr, "Quarnel, sortie MIDI « %s » : %s\n", port.c_str(), texte.c_str());
}

// An RtMidi output on the ALSA sequencer. RtMidi reports a failed send through the error
// callback (never by throwing once the callback is set), from inside the call that failed: every
// call is made under the lock, with what it is doing noted for the callback.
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
        appel_ = Appel_RtMidi::Envoi;
        sortie_->sendMessage(octets, taille);
        return !panne_;
    }

    bool Present() override {
        // Our own virtual port lives as long as this object.
        if (virtuel_) return !panne_;
        const std::lock_guard<std::mutex> garde(verrou_);
        if (panne_) return false;
        appel_ = Appel_RtMidi::Liste;
        const unsigned int nombre = sortie_->getPortCount();
        for (unsigned int i = 0; i < nombre; ++i)
            if (Nom_Port(sortie_->getPortName(i)) == nom_) return true;
        return false;
    }

    std::string Nom() const override { return nom_; }

  private:
    static void Sur_Erreur(RtMidiError::Type type, const std::string& texte, void* donnees) {
        auto& port = *static_cast<Port_RtMidi*>(donnees);
        if (Erreur_Ferme_Port(type, port.appel_)) {
            port.panne_ = true;
            return;
        }
        // A full sequencer queue may warn at every message, a vanishing port at every look while
        // playing: each warning goes to the log once (RtMidi has only a few).
        if (port.avertissements_.size() >= 16 || !port.avertissements_.insert(texte).second) return;
        Noter_Avertissement(port.nom_, texte);
    }

    std::mutex verrou_;
    std::unique_ptr<RtMidiOut> sortie_;
    std::string nom_;
    bool virtuel_ = false;
    std::atomic<bool> panne_{false};
    Appel_RtMidi appel_ = Appel_RtMidi::Liste; // under verrou_, like every RtMidi call
    std::set<std::string> avertissements_;     // logged already; under verrou_
};

// While a port opens: RtMidi, once given a callback, reports a failure only through it and goes
// on, and it never marks a virtual port open (isPortOpen stays false for one).
struct Suivi_Ouverture {
    std::string nom;
    Appel_RtMidi appel = Appel_RtMidi::Liste;
    bool echec = false;
};

void Suivre_Ouverture(RtMidiError::Type type, const std::string& texte, void* donnees) {
    auto& suivi = *static_cast<Suivi_Ouverture*>(donnees);
    if (Erreur_Ferme_Port(type, suivi.appel))
        suivi.echec = true;
    else
        Noter_Avertissement(suivi.nom, texte);
}

} // namespace

bool Erreur_Ferme_Port(RtMidiError::Type type, Appel_RtMidi appel) {
    if (appel == Appel_RtMidi::Liste) return false;
    return type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING;
}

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
    if (Est_Synthetiseur_Interne(nom)) return {};
    Detourner_Messages_ALSA();
    // RtMidi prints a failed client creation before an error callback can be set.
    if (!Sequenceur_Present()) return {nullptr, Message_Port_Indisponible(nom)};
    try {
        return Ouvrir_Port_RtMidi(
            std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, std::string(Nom_Client_MIDI)), nom);
    } catch (const RtMidiError&) {
        return {nullptr, Message_Port_Indisponible(nom)};
    }
}

Ouverture_Port Ouvrir_Port_RtMidi(std::unique_ptr<RtMidiOut> sortie, const std::string& nom) {
    Suivi_Ouverture suivi{nom};
    sortie->setErrorCallback(&Suivre_Ouverture, &suivi);
    try {
        if (nom == Nom_Port_Virtuel) {
            suivi.appel = Appel_RtMidi::Ouverture;
            sortie->openVirtualPort(std::string(Nom_Client_MIDI));
            if (!suivi.echec)
                return {std::make_shared<Port_RtMidi>(std::move(sortie), nom, true), {}};
        } else {
            const unsigned int nombre = sortie->getPortCount();
            for (unsigned int i = 0; i < nombre; ++i) {
                if (Nom_Port(sortie->getPortName(i)) != nom) continue;
                suivi.appel = Appel_RtMidi::Ouverture;
                sortie->openPort(i, std::string(Nom_Client_MIDI));
                if (!suivi.echec && sortie->isPortOpen())
                    return {std::make_shared<Port_RtMidi>(std::move(sortie), nom, false), {}};
                break;
            }
        }
    } catch (const RtMidiError&) {
    }
    sortie.reset(); // while `suivi`, which its callback names, is still there
    return {nullptr, Message_Port_Indisponible(nom)};
}

} // namespace quarnel::midi
