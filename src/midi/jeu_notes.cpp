/*
 * Turns pitch names with an octave into MIDI numbers and writes a one-track file that sounds them,
 * held together or one after another. Numero_Midi_Hauteur reads each name, Fichier_Notes keeps the
 * readable ones, then writes program, volume and the notes with delta times.
 */
#include "midi/jeu_notes.h"

#include <charconv>

#include "midi/messages.h"
#include "theory/notes.h"

namespace quarnel::midi {

int Numero_Midi_Hauteur(std::string_view hauteur) {
    hauteur = theory::Trim(hauteur);
    // The name is one or two characters; what follows is the octave, possibly negative.
    for (std::size_t n = 2; n >= 1; --n) {
        // The name must leave at least one character for the octave.
        if (hauteur.size() <= n) continue;
        const int classe = theory::Classe_Note(hauteur.substr(0, n));
        if (classe < 0) continue;
        int octave = 0;
        const char* debut = hauteur.data() + n;
        const char* fin = hauteur.data() + hauteur.size();
        const auto [p, e] = std::from_chars(debut, fin, octave);
        // The whole rest must be the number: "C4x" fails for both name lengths.
        if (e != std::errc{} || p != fin) continue;
        // "C4" gives (4 + 1) × 12 + 0 = 60; "C-1" gives 0.
        const int numero = (octave + 1) * 12 + classe;
        return numero >= 0 && numero <= 127 ? numero : -1;
    }
    return -1;
}

std::optional<MidiFileWriter> Fichier_Notes(const std::vector<std::string>& hauteurs, Jeu_Notes jeu,
                                            std::string_view metrique, const Reglages_Son& son) {
    std::vector<int> notes;
    for (const std::string& h : hauteurs)
        if (const int n = Numero_Midi_Hauteur(h); n >= 0) notes.push_back(n);
    // Unreadable names are dropped; the file is refused only when none is left.
    if (notes.empty()) return std::nullopt;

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
    // Each note ends Duree_Note_Gamme after its start, and the next begins at once.
    if (jeu == Jeu_Notes::Successif) {
        for (const int n : notes) {
            fichier.channelEvent(Statut(Statut_Note_On, canal), n, velocite, 0);
            fichier.channelEvent(Statut(Statut_Note_Off, canal), n, velocite, Duree_Note_Gamme);
        }
        return fichier;
    }
    for (const int n : notes)
        fichier.channelEvent(Statut(Statut_Note_On, canal), n, velocite, 0);
    // Only the first note-off carries the length, so all the notes end together.
    const int duree = notes.size() == 1 ? Duree_Note_Seule : Duree_Accord_Rapide;
    bool premier = true;
    for (const int n : notes) {
        fichier.channelEvent(Statut(Statut_Note_Off, canal), n, velocite, premier ? duree : 0);
        premier = false;
    }
    return fichier;
}

} // namespace quarnel::midi
