// The MIDI files built in memory, as "Play" and the layer export build them before writing (the
// disk write left out): the voicing file of a full grid with the metronome, then with its whole
// accompaniment, and the layer file with all five layers. Target: under a millisecond each. Each
// window keeps one writer, whose buffer is reused from one file to the next, as here.
#include <benchmark/benchmark.h>

#include "grille_pleine.h"

#include "analysis/analyse.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"
#include "midi/tramel.h"

namespace {

quarnel::grid::Grille Grille_Analysee(int lignes) {
    auto g = Grille_Pleine(lignes);
    quarnel::analysis::Analyser_Tout(*g);
    return *g;
}

void BM_Fichier_Voicing_128_Lignes(benchmark::State& state) {
    const quarnel::grid::Grille g = Grille_Analysee(128);
    quarnel::midi::MidiFileWriter fichier; // the bar's own writer, reused at each play
    for (auto _ : state) {
        quarnel::midi::Barre_Ecoute barre = quarnel::midi::Ouvrir_Barre_Ecoute(g, 0);
        barre.Debut_Lecture = 1;
        barre.Fin_Lecture = 128;
        barre.Metronome = true;
        quarnel::midi::Fichier_Voicing(fichier, barre);
        benchmark::DoNotOptimize(fichier.bytes().data());
    }
}
BENCHMARK(BM_Fichier_Voicing_128_Lignes)->Unit(benchmark::kMicrosecond);

// The same with every option of the accompaniment on: the pattern given by the argument (1
// "Noires" .. 4 "Valse", played as "Basse et accords" in 4/4), the bass line, the drums, two
// measures of count-in, and the metronome.
void BM_Fichier_Voicing_128_Lignes_Accompagnement(benchmark::State& state) {
    const quarnel::grid::Grille g = Grille_Analysee(128);
    quarnel::midi::MidiFileWriter fichier;
    for (auto _ : state) {
        quarnel::midi::Barre_Ecoute barre = quarnel::midi::Ouvrir_Barre_Ecoute(g, 0);
        barre.Debut_Lecture = 1;
        barre.Fin_Lecture = 128;
        barre.Metronome = true;
        barre.Accompagnement = {static_cast<quarnel::midi::Motif_Accompagnement>(state.range(0)),
                                true, true, quarnel::midi::Decompte_Max};
        quarnel::midi::Fichier_Voicing(fichier, barre);
        benchmark::DoNotOptimize(fichier.bytes().data());
    }
}
BENCHMARK(BM_Fichier_Voicing_128_Lignes_Accompagnement)
    ->DenseRange(1, quarnel::midi::Nombre_Motifs - 1)
    ->Unit(benchmark::kMicrosecond);

// A layer holds at most 127 harmonies: 127 lines is the largest grid every layer takes.
void BM_Fichier_Tramels_Cinq_Couches(benchmark::State& state) {
    const quarnel::grid::Grille g = Grille_Analysee(127);
    const quarnel::midi::Tramels_Demandes toutes{true, true, true, true, true};
    quarnel::midi::MidiFileWriter fichier; // the main window's writer, reused at each export
    for (auto _ : state) {
        if (quarnel::midi::Construire_Tramel(g, toutes, fichier)) {
            state.SkipWithError("refused");
            return;
        }
        benchmark::DoNotOptimize(fichier.bytes().data());
    }
}
BENCHMARK(BM_Fichier_Tramels_Cinq_Couches)->Unit(benchmark::kMicrosecond);

} // namespace

// "Play" up to the first event handed to the synthesizer: the chord list and the voicing file of
// a full grid, the file written where the bar writes it, the player opened on it, then audio
// rendered block by block until the first note reaches the synth. The SoundFont is already
// loaded, as it is from the second play on. Target: under 50 ms.
void BM_Play_Jusqu_Au_Premier_Evenement(benchmark::State& state) {
    const quarnel::grid::Grille g = Grille_Analysee(128);
    quarnel::midi::Lecteur_FluidSynth lecteur(quarnel::midi::SoundFont_Par_Defaut(),
                                              quarnel::midi::Lecteur_FluidSynth::Sortie::Memoire);
    std::vector<std::int16_t> audio;
    const auto jouer = [&] {
        quarnel::midi::Barre_Ecoute barre = quarnel::midi::Ouvrir_Barre_Ecoute(g, 0);
        barre.Debut_Lecture = 1;
        barre.Fin_Lecture = 128;
        const auto ecrit = quarnel::midi::Ecrire_Fichier_Ecoute(
            quarnel::midi::Fichier_Voicing(barre), quarnel::midi::Dossier_Ecoute());
        const std::size_t avant = lecteur.Evenements().size();
        if (!ecrit.erreur.empty() || !lecteur.Ouvrir_Et_Jouer(ecrit.chemin).ok) return false;
        for (int bloc = 0; bloc < 1000 && lecteur.Evenements().size() == avant; ++bloc) {
            audio.clear();
            lecteur.Rendre(64, audio);
        }
        lecteur.Arreter();
        quarnel::midi::Supprimer_Fichier_Ecoute(ecrit.chemin);
        return lecteur.Evenements().size() > avant;
    };
    if (!jouer()) { // loads the SoundFont
        state.SkipWithError("no SoundFont or no file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(jouer());
}
BENCHMARK(BM_Play_Jusqu_Au_Premier_Evenement)->Unit(benchmark::kMillisecond);
