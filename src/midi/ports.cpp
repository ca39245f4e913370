#include "midi/ports.h"

#include <RtMidi.h>
#include <unistd.h>

#include "midi/lecteur.h"
#include "midi/sortie_midi.h"

namespace quarnel::midi {

namespace {

void Sans_Message_RtMidi(RtMidiError::Type, const std::string&, void*) {}

} // namespace


grid::Message Message_Pas_De_Port() {
    return {std::string(Message_Pas_D_Interface_MIDI), grid::Boutons_OK};
}

std::vector<std::string> Lister_Ports_ALSA::Noms_Ports() const {
    Detourner_Messages_ALSA();
    // RtMidi prints a failed client creation before any error callback can be set: without a
    // sequencer there is nothing to ask.
    if (!Sequenceur_Disponible()) return {};
    // Creating the client only connects to the sequencer; no port is opened.
    RtMidiOut sortie(RtMidi::LINUX_ALSA, std::string(Nom_Client_MIDI));
    sortie.setErrorCallback(&Sans_Message_RtMidi, nullptr);
    const unsigned int nombre = sortie.getPortCount();
    std::vector<std::string> noms;
    noms.reserve(nombre);
    const std::string nous = std::string(Nom_Client_MIDI) + ":";
    for (unsigned int i = 0; i < nombre; ++i) {
        std::string nom = sortie.getPortName(i);
        // A port that left between the count and its naming comes back without a name.
        if (!nom.empty() && nom.rfind(nous, 0) != 0) noms.push_back(std::move(nom));
    }
    return noms;
}

bool Sequenceur_Present() {
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0;
}

bool Lister_Ports_ALSA::Sequenceur_Disponible() const {
    return Sequenceur_Present();
}

std::string Nom_Port(std::string_view brut) {
    // Count characters, not bytes: a UTF-8 continuation byte never starts a character.
    std::size_t caracteres = 0;
    std::size_t fin = 0;
    while (fin < brut.size()) {
        const auto octet = static_cast<unsigned char>(brut[fin]);
        if ((octet & 0xC0) != 0x80) {
            if (caracteres == Longueur_Max_Nom_Port) break;
            ++caracteres;
        }
        ++fin;
    }
    std::string_view nom = brut.substr(0, fin);
    constexpr std::string_view blancs = " \t\r\n";
    const auto debut = nom.find_first_not_of(blancs);
    if (debut == std::string_view::npos) return {};
    nom = nom.substr(debut, nom.find_last_not_of(blancs) - debut + 1);
    return std::string(nom);
}

bool Lister_Sorties_Systeme::Synthetiseur_Disponible() const {
    return !SoundFont_Par_Defaut().empty() && Sortie_Audio_Disponible();
}

std::vector<std::string> Ports_MIDI_Sortie(const Lister_Ports& lister) {
    std::vector<std::string> noms;
    bool synthetiseur = false;
    try {
        synthetiseur = lister.Synthetiseur_Disponible();
    } catch (...) {
    }
    if (synthetiseur) noms.emplace_back(Nom_Synthetiseur_Interne);
    try {
        for (const std::string& brut : lister.Noms_Ports())
            noms.push_back(Nom_Port(brut));
        if (lister.Sequenceur_Disponible()) noms.emplace_back(Nom_Port_Virtuel);
    } catch (...) {
        // No sequencer, or a service that failed while answering: listening has no port.
        noms.resize(synthetiseur ? 1 : 0);
        return noms;
    }
    return noms;
}

std::vector<std::string> Ports_MIDI_Sortie() {
    return Ports_MIDI_Sortie(Lister_Sorties_Systeme{});
}

Liste_Ports_Sortie Lire_Ports_Sortie(const Lister_Ports& lister) {
    Liste_Ports_Sortie liste{Ports_MIDI_Sortie(lister), std::nullopt};
    if (liste.noms.empty()) liste.avertissement = Message_Pas_De_Port();
    return liste;
}

} // namespace quarnel::midi
