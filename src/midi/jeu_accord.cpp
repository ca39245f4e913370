/*
 * Turns a chord name into MIDI note numbers and writes the one-track file that sounds it. Lire
 * parses the name through the analysis module, Notes_Accord_Midi places the root from the first
 * interval and stacks each further interval on that root, and Monter_Accord_Degre compares two
 * chords' roots. Fichier_Accord_Degre chains them: read, raise by an octave when asked, then write
 * program, volume and the notes.
 */
#include "midi/jeu_accord.h"

#include "base/nombres.h"

#include "analysis/analyse.h"
#include "midi/messages.h"
#include "theory/chords.h"
#include "theory/notes.h"

namespace quarnel::midi {

namespace {

// The number the text starts with, 0 when none: an unreadable interval puts its note on the root.
int Entier(std::string_view t) {
    return base::Nombre_En_Tete<int>(t).value_or(0);
}

// A blank name is refused before the chord is analysed.
std::optional<analysis::Accord_Jeu> Lire(std::string_view accord) {
    analysis::Accord_Jeu jeu;
    if (theory::Trim(accord).empty() ||
        !analysis::Det_Accord(theory::Tonique_Trim(accord), theory::Chiffrage_Trim(accord), jeu))
        return std::nullopt;
    return jeu;
}

} // namespace

std::vector<int> Notes_Accord_Midi(std::string_view accord) {
    const auto jeu = Lire(accord);
    if (!jeu) return {};
    // A first interval of 7 gives a root of 55, and a further interval of 4 then gives 59.
    const int racine = 48 + Entier(jeu->Intervalles_Accord_Jeu[0]);
    std::vector<int> notes{racine};
    for (int k = 1; k < jeu->Nb_Notes_Accord_Jeu; ++k)
        notes.push_back(racine + Entier(jeu->Intervalles_Accord_Jeu[static_cast<std::size_t>(k)]));
    return notes;
}

bool Monter_Accord_Degre(std::string_view accord, std::string_view premier_accord,
                         bool cycle_des_secondes) {
    if (!cycle_des_secondes) return false;
    const auto a = Notes_Accord_Midi(accord);
    const auto p = Notes_Accord_Midi(premier_accord);
    // Only the roots are compared; an unreadable chord on either side never raises.
    return !a.empty() && !p.empty() && a.front() < p.front();
}

std::optional<MidiFileWriter>
Fichier_Accord_Degre(std::string_view accord, std::string_view premier_accord,
                     bool cycle_des_secondes, std::string_view metrique, const Reglages_Son& son) {
    std::vector<int> notes = Notes_Accord_Midi(accord);
    if (notes.empty()) return std::nullopt;
    if (Monter_Accord_Degre(accord, premier_accord, cycle_des_secondes))
        for (int& n : notes)
            n += 12;
    MidiFileWriter fichier;
    fichier.addTrack();
    fichier.setTempo(Tempo_120);
    Fixer_Metrique(fichier, metrique);
    fichier.setDivision(Ticks_Par_Noire);
    fichier.selectTrack(2);
    const int canal = son.Canal_MIDI;
    const int velocite = Donnee(son.Dynamique);
    Ecrire_Programme(fichier, canal, son.Programme_Actif, son.Programme);
    Ecrire_Volume(fichier, canal, son.Volume_Instrument);
    for (const int n : notes)
        fichier.channelEvent(Statut(Statut_Note_On, canal), n, velocite, 0);
    bool premier = true;
    // All note-ons sit at tick 0; only the first note-off carries the length, the rest follow at
    // delta 0, so every note stops on the same tick.
    for (const int n : notes) {
        fichier.channelEvent(Statut(Statut_Note_Off, canal), n, velocite,
                             premier ? Duree_Accord_Rapide : 0);
        premier = false;
    }
    return fichier;
}

} // namespace quarnel::midi
