// The MIDI layer export ("tramel MIDI"): one muted track per chosen kind of harmonic
// information, holding for each grid line every note of its key, chord, scale, borrowings or
// enrichments over the whole MIDI range, with a text event naming each harmony change.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/gammes.h"
#include "grid/document.h"
#include "grid/message.h"
#include "midi/midi_file_writer.h"

namespace quarnel::midi {

// The layer kinds, in their fixed order.
inline constexpr int Tramel_Tonalites = 0;
inline constexpr int Tramel_Accords = 1;
inline constexpr int Tramel_Gammes = 2;
inline constexpr int Tramel_Alterations = 3;
inline constexpr int Tramel_Enrichissements = 4;
inline constexpr int Nombre_Tramels = 5;

struct Type_Tramel {
    std::string_view Boite;     // caption of its box in the layer choice dialog
    std::string_view Cle;       // its key in section "Quarnel" of the settings store
    std::string_view Defaut;    // that key's default
    std::string_view Nom_Piste; // track name
    std::string_view Nom_Cli;   // its name on the command line
    int Canal;                  // channel index 0..15 (channels 1 to 5)
};
inline constexpr std::array<Type_Tramel, Nombre_Tramels> Types_Tramels = {{
    {"Tonalités", "Modes", "0", "Tramel__Tonalités (à muter)", "tonalites", 0},
    {"Accords", "Accords", "1", "Tramel__Accords (à muter)", "accords", 1},
    {"Gammes", "Gammes", "1", "Tramel__Gammes (à muter)", "gammes", 2},
    {"Altérations", "Emprunts", "0", "Tramel__Altérations (à muter)", "alterations", 3},
    {"Enrichissements", "Enrichissements", "0", "Tramel__Enrichissements (à muter)",
     "enrichissements", 4},
}};
inline constexpr std::string_view Section_Tramels = "Quarnel";

// `Tramels_Demandes`: one flag per layer kind.
using Tramels_Demandes = std::array<bool, Nombre_Tramels>;

// Slots 0..2032 hold the harmonies; a layer holds at most 127 events.
inline constexpr long Slot_Max_Tramel = 2032;
inline constexpr int Evenements_Max_Tramel = 127;
inline constexpr long Duree_Dernier_Evenement = 3072;

// An event of a layer: where it starts, what its text event says, and its notes.
struct Evenement_Tramel {
    long Slot = 0;
    int Ligne = 0;     // grid line, counted from 1
    std::string Texte; // the slot text ("C Maj", "3 - Emprunts sur Accord de ...")
    analysis::Notes_Jeu Notes;
};

// The events of each chosen layer, or the refusal that stops the export.
struct Tramels {
    std::array<std::vector<Evenement_Tramel>, Nombre_Tramels> Couches;
    std::optional<grid::Message> Refus;
};

// The slot table and the events of the chosen layers, from a grid whose analysis has run, in the
// sharp spelling. Lines are read from the first up to the first without a position, or without
// the key, chord or scale that a chosen layer needs; a later line on the same slot replaces an
// earlier one. A line whose slot is outside 0..2032, or a layer that would get a 128th event,
// is refused: the message names the line.
Tramels Evenements_Tramels(const grid::Grille& grille, const Tramels_Demandes& demandes);

// The file of those layers: the first track holds the tempo (120) and the time signature, then
// one track per chosen layer in layer order, each muted (volume 0).
void Fichier_Tramels(MidiFileWriter& fichier, const Tramels& tramels,
                     const Tramels_Demandes& demandes, std::string_view metrique);
MidiFileWriter Fichier_Tramels(const Tramels& tramels, const Tramels_Demandes& demandes,
                               std::string_view metrique);

// What the export writes, or why it writes nothing.
struct Export_Tramel {
    std::optional<MidiFileWriter> fichier;
    std::optional<grid::Message> refus;
};
// The export of a grid as the window shows it: a grid shown in flat names is exported from its
// sharp-spelled copy (the document itself is not touched), and lines still marked for
// recomputation are analysed first.
Export_Tramel Construire_Tramel(const grid::Grille& grille, const Tramels_Demandes& demandes);
// The same into the window's own writer (a new file in it), reused from one export to the next;
// answers the refusal, if any.
std::optional<grid::Message> Construire_Tramel(const grid::Grille& grille,
                                               const Tramels_Demandes& demandes,
                                               MidiFileWriter& fichier);

// The name the file is written under: the chosen name cut before its first ".mid" (in any case),
// "-mly" added unless the name holds it already, then ".mid"; a name without ".mid" keeps all of
// it before "-mly.mid". Only the file name is looked at, never the folders above it.
std::string Nom_Fichier_Tramel(std::string_view choisi);

inline constexpr std::string_view Statut_Annulation = "Annulation de l'export du tramel MIDI";
inline constexpr std::string_view Statut_Effectue = "Export du tramel MIDI effectué";
inline constexpr std::string_view Statut_Echec = "Échec de l'export du tramel MIDI";

} // namespace quarnel::midi
