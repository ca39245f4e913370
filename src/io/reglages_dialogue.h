// The state of the "Réglages" dialog and what its buttons do: the dialog window only shows this
// state and forwards the user's changes to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "io/settings.h"

namespace quarnel::io {

// Sliders carry MIDI data bytes.
inline constexpr int Curseur_Min = 0;
inline constexpr int Curseur_Max = 127;

// The hidden octave list.
inline constexpr std::array<std::string_view, 3> Liste_Octaves = {"C2", "C3", "C4"};

// What the main window keeps in memory from the settings and the dialog may change.
struct Reglages_Memoire {
    int Canal_MIDI = 0; // 0..15, shown as 1..16
    int Silencieux = 0; // 0 or 1
    int Octave = 1;     // 0..2
    bool Type_Notation = false;
    std::string NomDevice;
    std::string SoundFont; // "" for the system's General MIDI SoundFont
    // Enter in a key, chord or scale cell goes on to the next line.
    bool Entree_Ligne_Suivante = false;
};

// Where the player's SoundFont choice is stored: a user with a larger bank installed wants it.
inline constexpr std::string_view Section_SoundFont = "Lecteur";
inline constexpr std::string_view Cle_SoundFont = "SoundFont";

// Where "Entrée passe à la ligne suivante" is stored: "1" or "0", off when absent.
inline constexpr std::string_view Section_Saisie = "Saisie";
inline constexpr std::string_view Cle_Entree_Ligne_Suivante = "Entree_Ligne_Suivante";
bool Lire_Entree_Ligne_Suivante(const Magasin_Reglages& magasin);

// What the dialog shows of the start-up settings.
Reglages_Memoire Memoire_Reglages(const Reglages_Demarrage& demarrage);

// Every control of the dialog, as values.
struct Etat_Reglages {
    bool Notation_Latine = false;   // "Afficher Fenêtre de Notation Latine"
    std::vector<std::string> Ports; // "Port MIDI" list: where listening sounds
    int Port_Choisi = 0;            // index in Ports
    int Canal = 0;                  // index in "1".."16"
    int Octave = 1;                 // index in "C2", "C3", "C4"
    bool Silencieux = false;        // hidden "Mode silencieux"
    int Volume_Instrument = 100;
    bool Volume_Actif = false;
    int Dynamique = 100;
    int Programme = 0; // index in Liste_Programmes, 0 "off"
    bool Programme_Actif = false;
    bool PreRoll_Actif = false;
    int Volume_Metronome = 100;
    int Son_Metronome = 2; // index in Liste_Percussions
    std::string SoundFont; // the user's General MIDI SoundFont file; "" for the system's
    bool Entree_Ligne_Suivante = false; // "Entrée passe à la ligne suivante"

    // The output chosen, "" without one.
    std::string Port() const {
        return Port_Choisi >= 0 && Port_Choisi < static_cast<int>(Ports.size())
                   ? Ports[static_cast<std::size_t>(Port_Choisi)]
                   : std::string();
    }
};

// What "OK" leaves behind: the new in-memory settings and the grid's listening settings.
struct Reponse_Reglages {
    Reglages_Memoire Memoire;
    grid::Reglages_Ecoute Ecoute;
};

class Reglages_Dialogue {
  public:
    // Loads the dialog: the Latin box from "Type_de_Notation"/"TypeNotation" (a missing key is
    // written "0"; any value but "0" ticks it), the channel, octave and silent mode from memory,
    // the rest from the grid's listening settings. Out-of-range values show their defaults, so
    // that no list is ever left without a selection.
    Reglages_Dialogue(Magasin_Reglages& magasin, const Reglages_Memoire& memoire,
                      const grid::Reglages_Ecoute& ecoute, std::vector<std::string> ports);

    const Etat_Reglages& Etat() const { return etat_; }

    // The controls. Values are kept within their lists and slider ranges. The output list opens
    // on the output in use (memory's NomDevice) when it is listed, else on the first.
    // The Latin-notation box switches `Type_Notation` at once (even if the dialog is then
    // cancelled); the answer is the new switch, which the caller applies to its window.
    bool Cliquer_Notation_Latine(bool coche);
    void Choisir_Port(int index);
    void Choisir_Canal(int index);
    void Choisir_Octave(int index);
    void Cocher_Silencieux(bool coche);
    void Regler_Volume_Instrument(int valeur);
    void Cocher_Volume_Actif(bool coche);
    void Regler_Dynamique(int valeur);
    void Choisir_Programme(int index);
    void Cocher_Programme_Actif(bool coche);
    void Cocher_PreRoll_Actif(bool coche);
    void Regler_Volume_Metronome(int valeur);
    void Choisir_Son_Metronome(int index);
    // A SoundFont file, or "" for the system's.
    void Choisir_SoundFont(std::string chemin);
    void Cocher_Entree_Ligne_Suivante(bool coche);

    // The switch as the Latin box left it.
    bool Type_Notation() const { return type_notation_; }

    // "OK": stores, in order, "Type_de_Notation"/"TypeNotation" ("1" or "0"), then
    // "Canal_MIDI"/"Canal", "Silencieux_MIDI"/"Silencieux", "Octave_MIDI"/"Octave" (indexes) and
    // "NomDevice_MIDI"/"NomDevice" (the output chosen), then the SoundFont and the Enter choice;
    // answers the new memory
    // and the listening settings with the dialog's values copied in (the player fields left as they
    // were).
    Reponse_Reglages OK();

  private:
    Magasin_Reglages& magasin_;
    Reglages_Memoire memoire_;
    grid::Reglages_Ecoute ecoute_;
    Etat_Reglages etat_;
    bool type_notation_ = false;
};

// Puts the answer of "OK" into the grid's listening settings and the memory. The grid is not
// marked modified: these values are saved with it next time, but do not by themselves ask for it.
void Appliquer_Reglages(const Reponse_Reglages& reponse, grid::Grille& grille,
                        Reglages_Memoire& memoire);

} // namespace quarnel::io
