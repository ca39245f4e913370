// The outputs of the machine, as the settings dialog and the listening bar list them: the
// built-in synthesizer first when it can sound, then the MIDI output ports. Listing never opens
// a port.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/message.h"

namespace quarnel::midi {

// Longest port name kept, in characters (the platform's product-name field).
inline constexpr std::size_t Longueur_Max_Nom_Port = 31;

inline constexpr std::string_view Message_Pas_D_Interface_MIDI =
    "Vous n'avez pas d'interface MIDI. L'écoute ne peut pas fonctionner.";

// The built-in synthesizer as an output of the lists.
inline constexpr std::string_view Nom_Synthetiseur_Interne = "Synthétiseur interne";

// Shown, with "OK" alone, when the machine has neither a synthesizer that can sound nor a port.
grid::Message Message_Pas_De_Port();

// Whether the ALSA sequencer is there to be asked (/dev/snd/seq); containers have none.
bool Sequenceur_Present();

// Where the raw port names come from; it may throw when the platform's MIDI service is missing.
class Lister_Ports {
  public:
    virtual ~Lister_Ports() = default;
    virtual std::vector<std::string> Noms_Ports() const = 0;
    // Whether the built-in synthesizer can sound: a SoundFont and an audio output.
    virtual bool Synthetiseur_Disponible() const { return false; }
    // Whether a MIDI sequencer runs here, where our own virtual port can be made.
    virtual bool Sequenceur_Disponible() const { return false; }
};

// The output ports of the ALSA sequencer. A machine without one (no /dev/snd/seq: containers,
// some desktops) has no port, and ALSA's own complaints never reach the terminal.
class Lister_Ports_ALSA : public Lister_Ports {
  public:
    // Our own clients' ports (the virtual one) are left out: sending to them loops back.
    std::vector<std::string> Noms_Ports() const override;
    bool Sequenceur_Disponible() const override;
};

// What the windows list: the ALSA ports, and the built-in synthesizer when a SoundFont is
// installed and an audio output opens.
class Lister_Sorties_Systeme final : public Lister_Ports_ALSA {
  public:
    bool Synthetiseur_Disponible() const override;
};

// `Ports_MIDI_Sortie`: "Synthétiseur interne" first when it can sound, then the port names in the
// platform's order, each cut to 31 characters and trimmed, then our virtual port where a
// sequencer runs. A missing MIDI service or a failing lister means no port.
std::vector<std::string> Ports_MIDI_Sortie(const Lister_Ports& lister);
std::vector<std::string> Ports_MIDI_Sortie();

// The port list a window opens with: the names as above, the first one selected, and the warning
// (Message_Pas_De_Port) to show first when there is none.
struct Liste_Ports_Sortie {
    std::vector<std::string> noms;
    std::optional<grid::Message> avertissement;
};
Liste_Ports_Sortie Lire_Ports_Sortie(const Lister_Ports& lister);

// A port name as listed: at most 31 characters (never a split UTF-8 sequence), trimmed.
std::string Nom_Port(std::string_view brut);

} // namespace quarnel::midi
