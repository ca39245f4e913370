/*
 * Drives FluidSynth in two ways. Lecteur_FluidSynth plays a file through a sound server: one
 * synthesizer and audio driver, made on the first successful Ouvrir and then kept, with a new file
 * player for each Ouvrir and Arrete polled to notice the end. Rendre_Fichier renders a file's
 * bytes offline, block by block, into interleaved 16-bit stereo at 44100 Hz, and logs each
 * dispatched event with its frame. Ecrire_WAV stores those samples as a PCM WAV file.
 */
#include "midi/player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "io/grid_file.h"

namespace quarnel::midi {

namespace {

// Frames per offline block, which is also the resolution of logged event times: 64 frames at 44100
// Hz is about 1.45 ms.
constexpr int Trames_Bloc = 64;
constexpr int Frequence = 44100;

// FluidSynth prints its complaints on the terminal; the program says what matters itself.
void Faire_Taire_FluidSynth() {
    // Once per process: no log function is installed for any level.
    static std::once_flag une_fois;
    std::call_once(une_fois, [] {
        for (const int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(niveau, nullptr, nullptr);
    });
}

// A synthesizer with its settings, the SoundFont loaded.
struct Base {
    fluid_settings_t* reglages = nullptr;
    fluid_synth_t* synthe = nullptr;
    // The synthesizer is made from the settings, so it is deleted first.
    ~Base() {
        if (synthe != nullptr) delete_fluid_synth(synthe);
        if (reglages != nullptr) delete_fluid_settings(reglages);
    }
    std::string Creer(const std::string& soundfont, bool hors_ligne) {
        Faire_Taire_FluidSynth();
        reglages = new_fluid_settings();
        if (reglages == nullptr) return "FluidSynth ne peut pas démarrer.";
        // Set before new_fluid_synth, which reads the settings when it is created.
        fluid_settings_setnum(reglages, "synth.sample-rate", Frequence);
        // Offline, the player follows the samples rendered, not the clock.
        if (hors_ligne) fluid_settings_setstr(reglages, "player.timing-source", "sample");
        synthe = new_fluid_synth(reglages);
        if (synthe == nullptr) return "FluidSynth ne peut pas démarrer.";
        if (fluid_synth_sfload(synthe, soundfont.c_str(), 1) == FLUID_FAILED)
            return "La SoundFont " + soundfont + " ne peut pas être chargée.";
        return {};
    }
};

struct Capture {
    fluid_synth_t* synthe = nullptr;
    long* trame = nullptr;
    std::vector<Evenement_Rendu>* evenements = nullptr;
};

// Each event is logged with the first frame of the block being rendered, then handed on to the
// synthesizer so it still sounds. A program change keeps its program in cle; a controller keeps
// its number and value; other kinds keep their key and velocity.
int Capturer(void* donnees, fluid_midi_event_t* evenement) {
    auto* c = static_cast<Capture*>(donnees);
    const int type = fluid_midi_event_get_type(evenement);
    Evenement_Rendu e;
    e.trame = *c->trame;
    e.type = type;
    e.canal = fluid_midi_event_get_channel(evenement);
    if (type == 0xC0) {
        e.cle = fluid_midi_event_get_program(evenement);
    } else if (type == 0xB0) {
        e.cle = fluid_midi_event_get_control(evenement);
        e.valeur = fluid_midi_event_get_value(evenement);
    } else {
        e.cle = fluid_midi_event_get_key(evenement);
        e.valeur = fluid_midi_event_get_velocity(evenement);
    }
    // A note-on of velocity 0 is a note-off.
    if (e.type == 0x90 && e.valeur == 0) e.type = 0x80;
    c->evenements->push_back(e);
    return fluid_synth_handle_midi_event(c->synthe, evenement);
}

void Put(std::string& out, std::uint32_t valeur, int octets) {
    for (int k = 0; k < octets; ++k)
        out += static_cast<char>((valeur >> (8 * k)) & 0xFF);
}

} // namespace

std::string Texte_Position(double secondes) {
    // Whole seconds, truncated; negatives show as zero. Example: 125.7 gives "02:05".
    const long total = secondes < 0 ? 0 : static_cast<long>(secondes);
    char texte[32];
    std::snprintf(texte, sizeof texte, "%02ld:%02ld", total / 60, total % 60);
    return texte;
}

std::string SoundFont_Defaut() {
    // The first of these that exists as a regular file. Otherwise the second path is still
    // answered, so the load failure names it; the error_code form keeps the filesystem check from
    // throwing.
    for (const char* chemin :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(chemin, ec)) return chemin;
    }
    return "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

double Gain_Volume(int volume) {
    // Volume 100 gives a gain of 0.4, and 50 gives 0.2.
    return std::clamp(volume, 0, 100) / 250.0;
}

// ---- Playing through the sound server -----------------------------------------------------------

struct Lecteur_FluidSynth::Synthe {
    Base base;
    fluid_audio_driver_t* pilote = nullptr;
    fluid_player_t* lecteur = nullptr;
    void Fermer_Lecteur() {
        if (lecteur == nullptr) return;
        fluid_player_stop(lecteur);
        fluid_player_join(lecteur); // the player's thread is done with the synthesizer
        delete_fluid_player(lecteur);
        lecteur = nullptr;
        // Cuts notes the stopped player left sounding.
        fluid_synth_all_sounds_off(base.synthe, -1);
    }
    // The player goes before the driver. The base member is destroyed after this body, so the
    // synthesizer outlives both.
    ~Synthe() {
        Fermer_Lecteur();
        if (pilote != nullptr) delete_fluid_audio_driver(pilote);
    }
};

Lecteur_FluidSynth::Lecteur_FluidSynth(std::string soundfont) : soundfont_(std::move(soundfont)) {}

Lecteur_FluidSynth::~Lecteur_FluidSynth() = default;

bool Lecteur_FluidSynth::Ouvrir(const std::string& chemin) {
    erreur_.clear();
    sans_sortie_ = false;
    // The synthesizer and driver are made once. s_ is set only when both exist, so a failure
    // leaves nothing half-made and the next call tries again.
    if (!s_) {
        auto s = std::make_unique<Synthe>();
        erreur_ = s->base.Creer(soundfont_, false);
        if (!erreur_.empty()) return false;
        for (const char* pilote : {"pulseaudio", "alsa"}) {
            fluid_settings_setstr(s->base.reglages, "audio.driver", pilote);
            s->pilote = new_fluid_audio_driver(s->base.reglages, s->base.synthe);
            if (s->pilote != nullptr) break;
        }
        if (s->pilote == nullptr) {
            sans_sortie_ = true;
            erreur_ = "Aucune sortie audio n'est disponible : l'écoute ne peut pas fonctionner.";
            return false;
        }
        s_ = std::move(s);
    }
    // Any earlier file's player is stopped and joined before the new one uses the synthesizer.
    s_->Fermer_Lecteur();
    fluid_synth_set_gain(s_->base.synthe, static_cast<float>(Gain_Volume(volume_)));
    s_->lecteur = new_fluid_player(s_->base.synthe);
    if (s_->lecteur == nullptr || fluid_player_add(s_->lecteur, chemin.c_str()) == FLUID_FAILED) {
        s_->Fermer_Lecteur();
        erreur_ = "Le fichier " + chemin + " ne peut pas être lu.";
        return false;
    }
    // FluidSynth takes -1 as loop forever and 1 as play once.
    fluid_player_set_loop(s_->lecteur, boucle_ ? -1 : 1);
    if (fluid_player_play(s_->lecteur) == FLUID_FAILED) {
        s_->Fermer_Lecteur();
        erreur_ = "Le fichier " + chemin + " ne peut pas être lu.";
        return false;
    }
    // Position counts wall-clock time from here, not the player's tick, so it keeps counting
    // across loops.
    debut_ = std::chrono::steady_clock::now();
    joue_ = true;
    return true;
}

void Lecteur_FluidSynth::Arreter() {
    if (s_) s_->Fermer_Lecteur();
    joue_ = false;
}

void Lecteur_FluidSynth::Fixer_Boucle(bool boucle) {
    boucle_ = boucle;
    if (s_ && s_->lecteur != nullptr) fluid_player_set_loop(s_->lecteur, boucle ? -1 : 1);
}

void Lecteur_FluidSynth::Fixer_Volume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
    if (s_) fluid_synth_set_gain(s_->base.synthe, static_cast<float>(Gain_Volume(volume_)));
}

bool Lecteur_FluidSynth::Arrete() {
    if (!joue_ || !s_ || s_->lecteur == nullptr) return true;
    // FluidSynth's own end comes about two seconds after the last event: the last tick counts.
    const bool fini = fluid_player_get_status(s_->lecteur) != FLUID_PLAYER_PLAYING ||
                      (!boucle_ && fluid_player_get_current_tick(s_->lecteur) >=
                                       fluid_player_get_total_ticks(s_->lecteur));
    if (fini) Arreter();
    return fini;
}

std::string Lecteur_FluidSynth::Position() const {
    if (!joue_) return Texte_Position(0);
    return Texte_Position(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count());
}

// ---- Offline ------------------------------------------------------------------------------------

Rendu Rendre_Fichier(std::string_view octets, const std::string& soundfont, int volume,
                     int passages) {
    Rendu r;
    r.frequence = Frequence;
    if (octets.substr(0, 4) != "MThd") {
        r.erreur = "Le fichier MIDI ne peut pas être lu.";
        return r;
    }
    Base base;
    r.erreur = base.Creer(soundfont, true);
    if (!r.erreur.empty()) return r;
    fluid_synth_set_gain(base.synthe, static_cast<float>(Gain_Volume(volume)));
    fluid_player_t* lecteur = new_fluid_player(base.synthe);
    long trame = 0;
    Capture capture{base.synthe, &trame, &r.evenements};
    if (lecteur == nullptr ||
        fluid_player_add_mem(lecteur, octets.data(), octets.size()) == FLUID_FAILED ||
        fluid_player_set_playback_callback(lecteur, Capturer, &capture) == FLUID_FAILED) {
        if (lecteur != nullptr) delete_fluid_player(lecteur);
        r.erreur = "Le fichier MIDI ne peut pas être lu.";
        return r;
    }
    // The loop count is at least 1, matching the pass check below.
    fluid_player_set_loop(lecteur, std::max(passages, 1));
    fluid_player_play(lecteur);

    std::vector<std::int16_t> bloc(2 * Trames_Bloc);
    const auto rendre = [&] {
        // Left samples go at even indices and right samples at odd ones, so each block adds 128
        // values.
        fluid_synth_write_s16(base.synthe, Trames_Bloc, bloc.data(), 0, 2, bloc.data(), 1, 2);
        r.echantillons.insert(r.echantillons.end(), bloc.begin(), bloc.end());
        trame += Trames_Bloc;
    };
    // An hour of sound at most, whatever the file says.
    const long limite = 3600L * Frequence;
    // A pass is counted when the current tick goes back, which is when the player wraps to the
    // start.
    int passage = 1;
    int tick_avant = 0;
    while (trame < limite && fluid_player_get_status(lecteur) == FLUID_PLAYER_PLAYING) {
        rendre();
        const int tick = fluid_player_get_current_tick(lecteur);
        if (tick < tick_avant) ++passage; // the file started again
        tick_avant = tick;
        // Stops as soon as the last pass reaches the total tick count, without waiting for the
        // player's own end.
        if (passage >= std::max(passages, 1) && tick >= fluid_player_get_total_ticks(lecteur))
            break;
    }
    fluid_player_stop(lecteur);
    fluid_player_join(lecteur);
    delete_fluid_player(lecteur);
    fluid_synth_all_notes_off(base.synthe, -1);
    // About one more second of sound after all notes are released, so their tails are kept. It
    // ends on a block boundary: 690 blocks, 44160 frames.
    for (long fin = trame + Frequence; trame < fin;)
        rendre();
    return r;
}

std::string Ecrire_WAV(const std::string& chemin, const Rendu& rendu) {
    // Two bytes per sample. Example: one second of stereo is 88200 samples, or 176400 bytes.
    const auto donnees = static_cast<std::uint32_t>(rendu.echantillons.size() * 2);
    std::string out;
    out.reserve(44 + donnees);
    out += "RIFF";
    // The RIFF size counts everything after this field: the 36 header bytes that follow and the
    // data.
    Put(out, 36 + donnees, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 2, 2); // stereo
    Put(out, static_cast<std::uint32_t>(rendu.frequence), 4);
    // Byte rate is the frequency times 4 bytes per frame (two channels of 16 bits); the block
    // alignment below is those same 4 bytes.
    Put(out, static_cast<std::uint32_t>(rendu.frequence) * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, donnees, 4);
    for (const std::int16_t e : rendu.echantillons)
        Put(out, static_cast<std::uint16_t>(e), 2);
    return io::Ecrire_Fichier_Atomique(chemin, out);
}

} // namespace quarnel::midi
