// MIDI out to another instrument: a port of the ALSA sequencer (a synthesizer, a sound module, a
// DAW's input) or a virtual port of our own that a DAW connects to. The player hands its events
// to the port at their times instead of sounding them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quarnel::midi {

// The virtual port as the lists show it, and the name the other programs see.
inline constexpr std::string_view Nom_Port_Virtuel = "Port virtuel Quarnel";
inline constexpr std::string_view Nom_Client_MIDI = "Quarnel";

class Port_Sortie {
  public:
    virtual ~Port_Sortie() = default;
    // One whole channel message (status byte and data). False once the port has failed. Called
    // from the player's timing thread; two players may share a port.
    virtual bool Envoyer(const std::uint8_t* octets, std::size_t taille) = 0;
    // Whether the port is still there: a device unplugged or a program quit takes it away
    // without any send failing.
    virtual bool Present() { return true; }
    // The name as the lists show it.
    virtual std::string Nom() const = 0;
};

// What the user is told when the port goes away while playing.
std::string Message_Port_Perdu(const std::string& nom);
// What the user is told when the chosen port cannot be opened.
std::string Message_Port_Indisponible(const std::string& nom);

// Whether a listed output name means the built-in synthesizer ("" included: the default).
bool Est_Synthetiseur_Interne(std::string_view nom);

struct Ouverture_Port {
    std::shared_ptr<Port_Sortie> port; // null for the built-in synthesizer, or on failure
    std::string erreur;                // why it failed, "" otherwise
};

// Opens the output named as the lists name it: nothing for the built-in synthesizer, our
// virtual port for Nom_Port_Virtuel, otherwise the ALSA port of that name.
Ouverture_Port Ouvrir_Port_Sortie(const std::string& nom);

} // namespace quarnel::midi
