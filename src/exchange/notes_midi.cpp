// The notes of a Standard MIDI File, and the choice of reader for a file of notes.
#include <algorithm>
#include <cmath>

#include "exchange/notes.h"
#include "midi/midi_file_reader.h"
#include "theory/notes.h"

namespace quarnel::exchange {

// Turns the reader's tick times into quarter notes by dividing by the file's division, then lays
// measures from the time signatures up to the last note's end. Any error from the MIDI reader is
// passed on as it is, with no piece.
Lecture_Notes Lire_Notes_Midi(std::string_view octets, std::string_view nom) {
    Lecture_Notes r;
    auto f = midi::Lire_Fichier_Midi(octets, nom);
    if (!f.erreur.empty()) {
        r.erreur = std::move(f.erreur);
        return r;
    }
    const double division = f.Division;
    Piece_Notes piece;
    // The latest note end in ticks, which bounds how far the measures are laid.
    std::int64_t fin = 0;
    piece.Notes.reserve(f.Notes.size());
    for (const auto& n : f.Notes) {
        piece.Notes.push_back({static_cast<double>(n.Debut) / division,
                               static_cast<double>(n.Fin) / division, n.Hauteur});
        fin = std::max(fin, n.Fin);
    }

    // Measures laid from the time signatures: a signature that comes in the middle of a measure
    // ends it there.
    const double longueur_totale = static_cast<double>(fin) / division;
    std::size_t s = 0;
    int numerateur = 4, denominateur = 4;
    double debut = 0;
    // The `empty()` test lays at least one measure even when no note sounds and the total length
    // is 0.
    while (debut < longueur_totale - 1e-9 || piece.Mesures.empty()) {
        // Takes every signature at or before this measure's start, so several at the same tick
        // leave the last one in force.
        while (s < f.Signatures.size() &&
               static_cast<double>(f.Signatures[s].Tick) / division <= debut + 1e-9) {
            numerateur = f.Signatures[s].Numerateur;
            denominateur = f.Signatures[s].Denominateur;
            ++s;
        }
        // The metre's length in quarters: 6/8 gives 4 × 6 / 8 = 3.
        double longueur = 4.0 * numerateur / denominateur;
        // The next signature is always strictly after `debut`, so a cut measure stays longer than
        // zero: 4/4 from tick 0 and 3/4 at quarter 2 give a first measure of length 2.
        if (s < f.Signatures.size())
            longueur =
                std::min(longueur, static_cast<double>(f.Signatures[s].Tick) / division - debut);
        if (piece.Mesures.size() >= Mesures_Max_Piece) {
            r.erreur = "Le fichier MIDI « " + std::string(nom) + " » a trop de mesures (plus de " +
                       std::to_string(Mesures_Max_Piece) + ").";
            return r;
        }
        piece.Mesures.push_back(
            {debut, longueur, numerateur, denominateur, std::to_string(piece.Mesures.size() + 1)});
        debut += longueur;
    }

    // Only the first tempo counts: 500000 microseconds per quarter gives 60000000 / 500000 = 120.
    if (!f.Tempos.empty())
        piece.Tempo = static_cast<int>(std::lround(60'000'000.0 / f.Tempos.front().Microsecondes));
    // Each fifth moves the tonic 7 semitones, and minor adds 9: two sharps give 14, class 2, in
    // major, and 23, class 11, in minor.
    if (f.Armure_Lue) {
        const int tonique =
            static_cast<int>(theory::Classe12(f.Armure_Quintes * 7 + (f.Armure_Mineure ? 9 : 0)));
        piece.Tonalite = std::string(theory::Dieses_Majuscules[static_cast<std::size_t>(tonique)]) +
                         (f.Armure_Mineure ? " MinH" : " Maj");
    }
    piece.Notes_Batterie = f.Notes_Batterie;
    if (f.Notes_Sans_Fin > 0)
        piece.Remarques.push_back(std::to_string(f.Notes_Sans_Fin) +
                                  " notes jamais relâchées, arrêtées à la fin de leur piste");
    r.piece = std::move(piece);
    return r;
}

// Anything not recognised as MIDI goes to the MusicXML reader, which refuses what it cannot parse
// or what is not a score.
Lecture_Notes Lire_Notes(std::string_view contenu, std::string_view nom) {
    if (midi::Est_Fichier_Midi(contenu)) return Lire_Notes_Midi(contenu, nom);
    return Lire_Notes_MusicXML(contenu, nom);
}

} // namespace quarnel::exchange
