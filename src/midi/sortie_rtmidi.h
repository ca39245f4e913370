// MIDI out on RtMidi, for this folder and its tests only (it brings RtMidi's header, which the
// windows do without). RtMidi reports everything through one error callback: a send that failed,
// but also a port of the list that vanished while the list was being read, and mere warnings.
// Only what concerns the open port may stop the playing; the rest goes to the log.
#pragma once

#include <RtMidi.h>

#include <memory>
#include <string>

#include "midi/sortie_midi.h"

namespace quarnel::midi {

// What RtMidi was doing for us when it reported an error.
enum class Appel_RtMidi {
    Liste,     // counting or naming the ports: any of them may vanish meanwhile
    Ouverture, // opening the chosen port, or our virtual one
    Envoi,     // sending to the open port
};

// Whether an error RtMidi reports means that the port has failed. Its warnings never do (a message
// the sequencer could not take at once is lost, not the port), nor anything said while the ports
// are listed: whether our port is still there is the list's own answer.
bool Erreur_Ferme_Port(RtMidiError::Type type, Appel_RtMidi appel);

// Opens the port named `nom` (our virtual port for Nom_Port_Virtuel) on the RtMidi output given,
// which the port then owns.
Ouverture_Port Ouvrir_Port_RtMidi(std::unique_ptr<RtMidiOut> sortie, const std::string& nom);

} // namespace quarnel::midi
