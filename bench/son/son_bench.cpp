// The sound as a listener meets it, through a private PulseAudio server whose output is recorded
// (tests/support/serveur_pulse.h). A sound "arrives" when the first sample that is not digital
// silence is read back from the server's pipe.
//  - Play to the first sound, the file's first chord at its very start: under 30 ms. The first
//    Play of a player, once its SoundFont has loaded in the background as the main window has it
//    do, and, for comparison, with nothing loaded yet; then a Play while the audio output is
//    still open from the one before, and once it has closed.
//  - `quarnel-cli play` to its first sound, the process's start and the SoundFont's load
//    included: under 400 ms.
//  - MIDI out: how far from its time each event of the full grid's voicing, every accompaniment
//    option on, leaves for the port over the first 8 s (the issue asks within 5 ms).
//  - The offline render of a full grid's voicing file, in the program and through `quarnel-cli
//    render`, against the fluidsynth program on the same file with the same SoundFont: at least as
//    fast. fluidsynth is timed as users run it (reverb and chorus on) and with both off, the work
//    the program's own render does.
// Each case is timed over several runs, one play each: the median is the figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/support/serveur_pulse.h"
#include "../grille_pleine.h"

#include "analysis/analyse.h"
#include "io/grid_file.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"
#include "midi/sortie_midi.h"

namespace {

namespace fs = std::filesystem;
namespace midi = quarnel::midi;
using quarnel::test::Serveur_Pulse;
using Horloge = Serveur_Pulse::Horloge;
using namespace std::chrono_literals;

constexpr int Hz = Serveur_Pulse::Frequence;
constexpr int Lignes = 128;
const char* const Fluidsynth = "/usr/bin/fluidsynth";

// One daemon for the whole program, started by the first benchmark that listens.
Serveur_Pulse* Serveur(benchmark::State& state) {
    static Serveur_Pulse serveur;
    if (!serveur.Pret()) {
        state.SkipWithError(
            ("no private PulseAudio server, nothing to listen to: " + serveur.Erreur()).c_str());
        return nullptr;
    }
    return &serveur;
}

std::string SoundFont(benchmark::State& state) {
    std::string soundfont = midi::SoundFont_Par_Defaut();
    if (soundfont.empty()) state.SkipWithError("no General MIDI SoundFont installed");
    return soundfont;
}

const quarnel::grid::Grille& Grille_Analysee() {
    static const quarnel::grid::Grille g = [] {
        auto p = Grille_Pleine(Lignes);
        quarnel::analysis::Analyser_Tout(*p);
        return *p;
    }();
    return g;
}

// The bar's file over the whole grid; its first chord sounds at tick 0.
midi::Barre_Ecoute Barre_Grille_Pleine() {
    midi::Barre_Ecoute barre = midi::Ouvrir_Barre_Ecoute(Grille_Analysee(), 0);
    barre.Debut_Lecture = 1;
    barre.Fin_Lecture = Lignes;
    return barre;
}

std::vector<std::uint8_t> Fichier_Grille_Pleine() {
    const std::string o = midi::Fichier_Voicing(Barre_Grille_Pleine()).bytes();
    return {o.begin(), o.end()};
}

// The full grid as a grid file for the command line, and its voicing file for fluidsynth, in a
// folder removed at exit.
struct Fichiers {
    std::string dossier, grille, midi, wav;
    Fichiers() {
        char modele[] = "/tmp/quarnel-son-bench-XXXXXX";
        if (::mkdtemp(modele) == nullptr) return;
        dossier = modele;
        auto g = Grille_Pleine(Lignes);
        if (!quarnel::io::Ecrire_Fichier_Grille(*g, dossier + "/grille.zic2").ok) return;
        grille = dossier + "/grille.zic2";
        const std::string o = midi::Fichier_Voicing(Barre_Grille_Pleine()).bytes();
        std::ofstream(dossier + "/grille.mid", std::ios::binary) << o;
        midi = dossier + "/grille.mid";
        wav = dossier + "/rendu.wav";
    }
    ~Fichiers() {
        std::error_code ec;
        if (!dossier.empty()) fs::remove_all(dossier, ec);
    }
};

const Fichiers* Fichiers_Disque(benchmark::State& state) {
    static const Fichiers f;
    if (f.grille.empty() || f.midi.empty()) {
        state.SkipWithError("cannot write the grid and its MIDI file under /tmp");
        return nullptr;
    }
    return &f;
}

// Starts a program, its output thrown away; it dies with this one.
pid_t Lancer(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        ::dup2(nul, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int Attendre_Fin(pid_t pid) {
    int statut = 0;
    if (pid <= 0 || ::waitpid(pid, &statut, 0) != pid) return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Until the recording has been digital silence for 200 ms: whatever sounds next is the next
// play's, the last one's tail having left every buffer of the server.
bool Attendre_Silence(const Serveur_Pulse& s) {
    const auto limite = Horloge::now() + 10s;
    while (Horloge::now() < limite) {
        const std::int64_t n = s.Images_Lues();
        if (n > Hz / 5 && s.Premier_Son(n - Hz / 5) < 0) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Seconds from `depart` to the read that brought the first sound recorded from frame `de` on;
// empty when nothing sounded within five seconds.
std::optional<double> Jusqu_Au_Son(const Serveur_Pulse& s, std::int64_t de,
                                   Horloge::time_point depart) {
    const auto limite = Horloge::now() + 5s;
    for (;;) {
        const std::int64_t lues = s.Images_Lues();
        const std::int64_t image = s.Premier_Son(de);
        if (image >= 0) return std::chrono::duration<double>(s.Instant_Lu(image) - depart).count();
        if (Horloge::now() > limite) return std::nullopt;
        de = std::max(de, lues);
        std::this_thread::sleep_for(1ms);
    }
}

enum class Cas { Prechargee, Rien_De_Charge, Sortie_Ouverte, Sortie_Fermee };

// One play per run, timed from the call that starts it to its first sound. `appel_ms` is the
// call's own share: the SoundFont's load when nothing was loaded, the audio output's opening
// when it was closed.
void BM_Play_Jusqu_Au_Son(benchmark::State& state, Cas cas) {
    Serveur_Pulse* s = Serveur(state);
    if (s == nullptr) return;
    const std::string soundfont = SoundFont(state);
    if (soundfont.empty()) return;
    const std::vector<std::uint8_t> octets = Fichier_Grille_Pleine();
    double appel = 0;
    for (auto _ : state) {
        // The steady cases close the output at once when asked, so that the run can wait for it.
        auto lecteur = std::make_unique<midi::Lecteur_FluidSynth>(
            soundfont, midi::Lecteur_FluidSynth::Sortie::Audio,
            std::vector<std::string>{"pulseaudio"}, 0.0);
        if (cas == Cas::Prechargee) {
            lecteur->Precharger();
            lecteur->Voix_Actives(); // waits for the load
        } else if (cas == Cas::Sortie_Ouverte || cas == Cas::Sortie_Fermee) {
            const std::int64_t de = s->Images_Lues();
            if (!lecteur->Jouer_Octets(octets, "grille.mid").ok ||
                !Jusqu_Au_Son(*s, de, Horloge::now())) {
                state.SkipWithError("the play before the timed one did not sound");
                break;
            }
            lecteur->Arreter();
            if (cas == Cas::Sortie_Fermee)
                for (int k = 0; k < 100 && lecteur->Sortie_Ouverte(); ++k) {
                    lecteur->Entretenir();
                    std::this_thread::sleep_for(10ms);
                }
            if (lecteur->Sortie_Ouverte() != (cas == Cas::Sortie_Ouverte)) {
                state.SkipWithError("the audio output is not in the state this case needs");
                break;
            }
        }
        if (!Attendre_Silence(*s)) {
            state.SkipWithError("the server's recording never fell silent");
            break;
        }
        std::vector<std::uint8_t> copie = octets;
        const std::int64_t de = s->Images_Lues();
        const auto depart = Horloge::now();
        const midi::Ouverture_Lecteur r = lecteur->Jouer_Octets(std::move(copie), "grille.mid");
        const auto rendu = Horloge::now();
        if (!r.ok) {
            state.SkipWithError(("Play refused: " + r.erreur).c_str());
            break;
        }
        const std::optional<double> son = Jusqu_Au_Son(*s, de, depart);
        if (!son) {
            state.SkipWithError("no sound within five seconds of Play");
            break;
        }
        state.SetIterationTime(*son);
        appel += std::chrono::duration<double, std::milli>(rendu - depart).count();
        lecteur->Arreter();
    }
    state.counters["appel_ms"] = benchmark::Counter(appel, benchmark::Counter::kAvgIterations);
}

double Minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double Maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void Plusieurs_Fois(benchmark::internal::Benchmark* b, int fois) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(fois)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Minimum)
        ->ComputeStatistics("max", Maximum);
}
void Neuf_Fois(benchmark::internal::Benchmark* b) {
    Plusieurs_Fois(b, 9);
}
void Cinq_Fois(benchmark::internal::Benchmark* b) {
    Plusieurs_Fois(b, 5);
}

BENCHMARK_CAPTURE(BM_Play_Jusqu_Au_Son, premier_apres_prechargement, Cas::Prechargee)
    ->Apply(Neuf_Fois);
BENCHMARK_CAPTURE(BM_Play_Jusqu_Au_Son, premier_sans_prechargement, Cas::Rien_De_Charge)
    ->Apply(Neuf_Fois);
BENCHMARK_CAPTURE(BM_Play_Jusqu_Au_Son, sortie_ouverte, Cas::Sortie_Ouverte)
    ->Apply(Neuf_Fois);
BENCHMARK_CAPTURE(BM_Play_Jusqu_Au_Son, sortie_fermee, Cas::Sortie_Fermee)
    ->Apply(Neuf_Fois);

// `quarnel-cli play` on the full grid, from the process's start to its first sound; then Ctrl+C.
void BM_Cli_Play_Jusqu_Au_Son(benchmark::State& state) {
    Serveur_Pulse* s = Serveur(state);
    const Fichiers* f = s != nullptr ? Fichiers_Disque(state) : nullptr;
    if (f == nullptr || SoundFont(state).empty()) return;
    for (auto _ : state) {
        if (!Attendre_Silence(*s)) {
            state.SkipWithError("the server's recording never fell silent");
            break;
        }
        const std::int64_t de = s->Images_Lues();
        const auto depart = Horloge::now();
        const pid_t pid =
            Lancer({QUARNEL_CLI, "play", f->grille, "--end", std::to_string(Lignes)});
        const std::optional<double> son = Jusqu_Au_Son(*s, de, depart);
        ::kill(pid, SIGINT);
        const int statut = Attendre_Fin(pid);
        if (!son) {
            state.SkipWithError(
                ("quarnel-cli play made no sound (status " + std::to_string(statut) + ")").c_str());
            break;
        }
        state.SetIterationTime(*son);
    }
}
BENCHMARK(BM_Cli_Play_Jusqu_Au_Son)->Apply(Neuf_Fois);

double Secondes_Wav(const std::string& chemin) {
    std::error_code ec;
    const auto taille = fs::file_size(chemin, ec);
    return ec || taille < 44 ? 0 : static_cast<double>(taille - 44) / 4 / Hz;
}

// The whole render of the full grid's file in the program, the SoundFont's load included.
void BM_Rendu_Grille_Pleine(benchmark::State& state) {
    const std::string soundfont = SoundFont(state);
    if (soundfont.empty()) return;
    const std::vector<std::uint8_t> octets = Fichier_Grille_Pleine();
    const int volume = Barre_Grille_Pleine().Volume_Lecteur;
    double secondes = 0;
    for (auto _ : state) {
        const auto depart = Horloge::now();
        const midi::Rendu_Audio r = midi::Rendre_Octets_Midi(octets, soundfont, volume);
        state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - depart).count());
        if (!r.ok) {
            state.SkipWithError(("render refused: " + r.erreur).c_str());
            break;
        }
        secondes = static_cast<double>(r.echantillons.size() / 2) / Hz;
    }
    state.counters["secondes_audio"] = secondes;
}
BENCHMARK(BM_Rendu_Grille_Pleine)->Apply(Cinq_Fois);

// A program run to its end, the WAV file it writes timed with it.
void Rendu_Par_Programme(benchmark::State& state, const std::vector<std::string>& args,
                         const std::string& wav) {
    double secondes = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(wav, ec);
        const auto depart = Horloge::now();
        const int statut = Attendre_Fin(Lancer(args));
        state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - depart).count());
        secondes = Secondes_Wav(wav);
        if (statut != 0 || secondes <= 0) {
            state.SkipWithError((args[0] + " failed (status " + std::to_string(statut) + ")").c_str());
            break;
        }
    }
    state.counters["secondes_audio"] = secondes;
}

void BM_Rendu_Cli(benchmark::State& state) {
    const Fichiers* f = Fichiers_Disque(state);
    if (f == nullptr || SoundFont(state).empty()) return;
    Rendu_Par_Programme(state, {QUARNEL_CLI, "render", f->grille, f->wav, "--end",
                                std::to_string(Lignes)},
                        f->wav);
}
BENCHMARK(BM_Rendu_Cli)->Apply(Cinq_Fois);

void BM_Rendu_Fluidsynth(benchmark::State& state, bool effets) {
    const Fichiers* f = Fichiers_Disque(state);
    const std::string soundfont = f != nullptr ? SoundFont(state) : "";
    if (soundfont.empty()) return;
    if (::access(Fluidsynth, X_OK) != 0) {
        state.SkipWithError("no fluidsynth program to compare with");
        return;
    }
    std::vector<std::string> args{Fluidsynth, "-ni", "-F", f->wav, "-r", "44100"};
    if (!effets) args.insert(args.end(), {"-R", "0", "-C", "0"});
    args.insert(args.end(), {soundfont, f->midi});
    Rendu_Par_Programme(state, args, f->wav);
}
BENCHMARK_CAPTURE(BM_Rendu_Fluidsynth, comme_livre, true)->Apply(Cinq_Fois);
BENCHMARK_CAPTURE(BM_Rendu_Fluidsynth, sans_reverb_ni_chorus, false)->Apply(Cinq_Fois);

// Takes the time of every message, from the steady clock or from a frame count set outside.
class Port_Horodateur final : public midi::Port_Sortie {
  public:
    bool Envoyer(const std::uint8_t*, std::size_t) override {
        const std::lock_guard<std::mutex> garde(verrou_);
        temps_.push_back(
            trames_ >= 0
                ? static_cast<double>(trames_) / Hz
                : std::chrono::duration<double>(Horloge::now().time_since_epoch()).count());
        return true;
    }
    std::string Nom() const override { return "Horodateur"; }
    std::vector<double> Temps() {
        const std::lock_guard<std::mutex> garde(verrou_);
        return temps_;
    }
    std::atomic<std::int64_t> trames_{-1};

  private:
    std::mutex verrou_;
    std::vector<double> temps_;
};

void BM_Sortie_Midi_Ecart(benchmark::State& state) {
    midi::Barre_Ecoute barre = Barre_Grille_Pleine();
    barre.Accompagnement.Motif = midi::Motif_Accompagnement::Basse_Et_Accords;
    barre.Accompagnement.Basse = true;
    barre.Accompagnement.Batterie = true;
    barre.Accompagnement.Decompte = 2;
    barre.Metronome = true;
    const std::string o = midi::Fichier_Voicing(barre).bytes();
    const std::vector<std::uint8_t> octets(o.begin(), o.end());
    constexpr double Duree = 8.0;
    // The times the file gives, rendered by hand block after block.
    auto ideal = std::make_shared<Port_Horodateur>();
    {
        midi::Lecteur_FluidSynth lecteur("", midi::Lecteur_FluidSynth::Sortie::Memoire);
        lecteur.Fixer_Port(ideal);
        lecteur.Jouer_Octets(octets, "grille.mid");
        std::vector<std::int16_t> tampon;
        for (std::int64_t t = 0; t < Duree * Hz; t += 64) {
            ideal->trames_ = t;
            lecteur.Rendre(64, tampon);
            tampon.clear();
        }
    }
    const std::vector<double> attendus = ideal->Temps();
    double pire = 0, mediane = 0;
    for (auto _ : state) {
        auto port = std::make_shared<Port_Horodateur>();
        midi::Lecteur_FluidSynth lecteur("", midi::Lecteur_FluidSynth::Sortie::Audio,
                                         std::vector<std::string>{"aucun-pilote"});
        lecteur.Fixer_Port(port);
        lecteur.Jouer_Octets(octets, "grille.mid");
        std::this_thread::sleep_for(std::chrono::duration<double>(Duree));
        lecteur.Arreter();
        const std::vector<double> recus = port->Temps();
        const std::size_t n = std::min(recus.size(), attendus.size());
        if (n < 2) {
            state.SkipWithError("nothing reached the port");
            break;
        }
        std::vector<double> ecarts;
        for (std::size_t i = 0; i < n; ++i)
            ecarts.push_back(std::abs((recus[i] - recus[0]) - (attendus[i] - attendus[0])) * 1000);
        std::sort(ecarts.begin(), ecarts.end());
        pire = std::max(pire, ecarts.back());
        mediane = ecarts[ecarts.size() / 2];
        state.SetIterationTime(ecarts.back() / 1000);
        state.counters["events"] = static_cast<double>(n);
    }
    state.counters["worst_ms"] = pire;
    state.counters["median_ms"] = mediane;
}
BENCHMARK(BM_Sortie_Midi_Ecart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
