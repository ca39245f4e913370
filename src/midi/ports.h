// The MIDI output ports of the machine, as the settings dialog and the listening bar list them.
// Listing never opens a port.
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

// Shown, with "OK" alone, when the machine has no output port.
grid::Message Message_Pas_De_Port();

// Where the raw port names come from; it may throw when the platform's MIDI service is missing.
class Lister_Ports {
  public:
    virtual ~Lister_Ports() = default;
    virtual std::vector<std::string> Noms_Ports() const = 0;
};

// The output ports of the ALSA sequencer.
class Lister_Ports_ALSA final : public Lister_Ports {
  public:
    std::vector<std::string> Noms_Ports() const override;
};

// `Ports_MIDI_Sortie`: the names in the platform's order, each cut to 31 characters and
// trimmed. A missing MIDI service or a failing lister means no port: the list is empty.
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
