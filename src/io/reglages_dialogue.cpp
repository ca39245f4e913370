/*
 * Keeps the values the settings dialog shows, built from the in-memory settings, the grid's
 * listening settings and the settings store. Each setter keeps list indexes within their lists and
 * slider values within 0..127. OK writes the chosen values to the store in a fixed order and
 * returns the new memory and listening settings. It also keeps them as the dialog's own copies, so
 * the next OK starts from them. Appliquer_Reglages then copies that answer into the grid and the
 * caller's memory.
 */
#include "io/reglages_dialogue.h"

#include <algorithm>

#include "midi/instruments.h"

namespace quarnel::io {

namespace {

// MIDI has 16 channels, so the indexes run 0..15.
constexpr int Nombre_Canaux = 16;

// A list index outside the list falls back to the default: a list always shows a selection.
int Dans_Liste(int index, std::size_t taille, int defaut) {
    return (index >= 0 && static_cast<std::size_t>(index) < taille) ? index : defaut;
}

// Example: 200 gives 127 and -5 gives 0.
int Curseur(int valeur) {
    return std::clamp(valeur, Curseur_Min, Curseur_Max);
}

// The callers pass slider values already clamped to 0..127, or list indexes already kept within
// their lists.
std::uint8_t Octet(int valeur) {
    return static_cast<std::uint8_t>(valeur);
}
std::uint8_t Drapeau(bool coche) {
    return coche ? 1 : 0;
}

} // namespace

Reglages_Memoire Memoire_Reglages(const Reglages_Demarrage& demarrage) {
    Reglages_Memoire m;
    m.Canal_MIDI = demarrage.Canal_MIDI;
    m.Silencieux = demarrage.Silencieux;
    m.Octave = demarrage.Octave;
    m.Type_Notation = demarrage.Type_Notation;
    return m;
}

bool Lire_Entree_Ligne_Suivante(const Magasin_Reglages& magasin) {
    // A missing key reads as "0"; only exactly "1" turns the option on.
    return magasin.Lire(Section_Saisie, Cle_Entree_Ligne_Suivante).value_or("0") == "1";
}

Reglages_Dialogue::Reglages_Dialogue(Magasin_Reglages& magasin, const Reglages_Memoire& memoire,
                                     const grid::Reglages_Ecoute& ecoute,
                                     std::vector<std::string> ports)
    : magasin_(magasin), memoire_(memoire), ecoute_(ecoute), type_notation_(memoire.Type_Notation) {
    // Any stored value other than "0" ticks the Latin box.
    etat_.Notation_Latine = Lire_Reglage(magasin_, "Type_de_Notation", "TypeNotation", "0") != "0";
    etat_.Ports = std::move(ports);
    const auto en_service = std::find(etat_.Ports.begin(), etat_.Ports.end(), memoire.NomDevice);
    // Port_Choisi keeps 0 when the name is empty or not listed. With no ports at all, Port()
    // returns "".
    if (!memoire.NomDevice.empty() && en_service != etat_.Ports.end())
        etat_.Port_Choisi = static_cast<int>(en_service - etat_.Ports.begin());
    etat_.Canal = Dans_Liste(memoire.Canal_MIDI, Nombre_Canaux, 0);
    // An octave out of range falls back to index 1; a metronome sound out of range falls back to
    // midi::Son_Metronome_Defaut below, not to 0.
    etat_.Octave = Dans_Liste(memoire.Octave, Liste_Octaves.size(), 1);
    etat_.Silencieux = memoire.Silencieux != 0;
    etat_.Volume_Instrument = Curseur(ecoute.Volume_Instrument);
    etat_.Dynamique = Curseur(ecoute.Dynamique);
    etat_.Volume_Metronome = Curseur(ecoute.Volume_Metronome);
    etat_.Volume_Actif = ecoute.Volume_Actif != 0;
    etat_.Programme_Actif = ecoute.Programme_Actif != 0;
    etat_.PreRoll_Actif = ecoute.PreRoll_Actif != 0;
    etat_.Programme = Dans_Liste(ecoute.Programme, midi::Liste_Programmes.size(), 0);
    etat_.Son_Metronome = Dans_Liste(ecoute.Son_Metronome, midi::Liste_Percussions.size(),
                                     midi::Son_Metronome_Defaut);
    etat_.SoundFont = magasin_.Lire(Section_SoundFont, Cle_SoundFont).value_or("");
    etat_.Entree_Ligne_Suivante = Lire_Entree_Ligne_Suivante(magasin_);
}

void Reglages_Dialogue::Choisir_SoundFont(std::string chemin) {
    etat_.SoundFont = std::move(chemin);
}

void Reglages_Dialogue::Cocher_Entree_Ligne_Suivante(bool coche) {
    etat_.Entree_Ligne_Suivante = coche;
}

bool Reglages_Dialogue::Cliquer_Notation_Latine(bool coche) {
    etat_.Notation_Latine = coche;
    // type_notation_ changes at once, before OK. OK then takes the value from
    // etat_.Notation_Latine again.
    type_notation_ = coche;
    return type_notation_;
}

void Reglages_Dialogue::Choisir_Port(int index) {
    etat_.Port_Choisi = Dans_Liste(index, etat_.Ports.size(), etat_.Port_Choisi);
}
void Reglages_Dialogue::Choisir_Canal(int index) {
    etat_.Canal = Dans_Liste(index, Nombre_Canaux, etat_.Canal);
}
void Reglages_Dialogue::Choisir_Octave(int index) {
    etat_.Octave = Dans_Liste(index, Liste_Octaves.size(), etat_.Octave);
}
void Reglages_Dialogue::Cocher_Silencieux(bool coche) {
    etat_.Silencieux = coche;
}
void Reglages_Dialogue::Regler_Volume_Instrument(int valeur) {
    etat_.Volume_Instrument = Curseur(valeur);
}
void Reglages_Dialogue::Cocher_Volume_Actif(bool coche) {
    etat_.Volume_Actif = coche;
}
void Reglages_Dialogue::Regler_Dynamique(int valeur) {
    etat_.Dynamique = Curseur(valeur);
}
void Reglages_Dialogue::Choisir_Programme(int index) {
    etat_.Programme = Dans_Liste(index, midi::Liste_Programmes.size(), etat_.Programme);
}
void Reglages_Dialogue::Cocher_Programme_Actif(bool coche) {
    etat_.Programme_Actif = coche;
}
void Reglages_Dialogue::Cocher_PreRoll_Actif(bool coche) {
    etat_.PreRoll_Actif = coche;
}
void Reglages_Dialogue::Regler_Volume_Metronome(int valeur) {
    etat_.Volume_Metronome = Curseur(valeur);
}
void Reglages_Dialogue::Choisir_Son_Metronome(int index) {
    etat_.Son_Metronome = Dans_Liste(index, midi::Liste_Percussions.size(), etat_.Son_Metronome);
}

Reponse_Reglages Reglages_Dialogue::OK() {
    Reponse_Reglages r;
    r.Memoire = memoire_;
    // Starting from copies of memory_ and ecoute_ lets fields the dialog has no control for, such
    // as the tempo and playback range, pass through unchanged.
    r.Ecoute = ecoute_;

    type_notation_ = etat_.Notation_Latine;
    r.Memoire.Type_Notation = type_notation_;
    Ecrire_Reglage(magasin_, "Type_de_Notation", "TypeNotation", type_notation_ ? "1" : "0");

    r.Ecoute.Volume_Instrument = Octet(etat_.Volume_Instrument);
    r.Ecoute.Volume_Metronome = Octet(etat_.Volume_Metronome);
    r.Ecoute.Son_Metronome = Octet(etat_.Son_Metronome);
    r.Ecoute.Volume_Actif = Drapeau(etat_.Volume_Actif);
    r.Ecoute.Programme_Actif = Drapeau(etat_.Programme_Actif);
    r.Ecoute.PreRoll_Actif = Drapeau(etat_.PreRoll_Actif);
    r.Ecoute.Dynamique = Octet(etat_.Dynamique);
    r.Ecoute.Programme = Octet(etat_.Programme);

    r.Memoire.Canal_MIDI = etat_.Canal;
    Ecrire_Reglage(magasin_, "Canal_MIDI", "Canal", std::to_string(etat_.Canal));
    r.Memoire.Silencieux = etat_.Silencieux ? 1 : 0;
    Ecrire_Reglage(magasin_, "Silencieux_MIDI", "Silencieux", etat_.Silencieux ? "1" : "0");
    r.Memoire.Octave = etat_.Octave;
    Ecrire_Reglage(magasin_, "Octave_MIDI", "Octave", std::to_string(etat_.Octave));
    // With no port chosen from a non-empty list, or no ports at all, NomDevice is stored as "".
    r.Memoire.NomDevice = etat_.Port();
    Ecrire_Reglage(magasin_, "NomDevice_MIDI", "NomDevice", r.Memoire.NomDevice);
    r.Memoire.SoundFont = etat_.SoundFont;
    Ecrire_Reglage(magasin_, Section_SoundFont, Cle_SoundFont, etat_.SoundFont);
    r.Memoire.Entree_Ligne_Suivante = etat_.Entree_Ligne_Suivante;
    Ecrire_Reglage(magasin_, Section_Saisie, Cle_Entree_Ligne_Suivante,
                   etat_.Entree_Ligne_Suivante ? "1" : "0");

    // The accepted values become the dialog's own starting point for any later OK.
    memoire_ = r.Memoire;
    ecoute_ = r.Ecoute;
    return r;
}

void Appliquer_Reglages(const Reponse_Reglages& reponse, grid::Grille& grille,
                        Reglages_Memoire& memoire) {
    // The whole listening settings are replaced by the answer's, and nothing here marks the grid
    // as modified.
    grille.Reglages_Ecoute = reponse.Ecoute;
    memoire = reponse.Memoire;
}

} // namespace quarnel::io
