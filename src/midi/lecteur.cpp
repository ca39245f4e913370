#include "midi/lecteur.h"

#include <alsa/asoundlib.h>

#include <fluidsynth.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include "midi/sortie_midi.h"

namespace quarnel::midi {

namespace {

namespace fs = std::filesystem;

std::uint32_t Lire_32(const std::vector<std::uint8_t>& o, std::size_t i) {
    return (std::uint32_t{o[i]} << 24) | (std::uint32_t{o[i + 1]} << 16) |
           (std::uint32_t{o[i + 2]} << 8) | std::uint32_t{o[i + 3]};
}

// A variable-length quantity at `i` inside [i, fin); advances `i`. False when it runs off the end
// or is longer than the four bytes the format allows.
bool Lire_Vlq(const std::vector<std::uint8_t>& o, std::size_t& i, std::size_t fin,
              std::uint32_t& valeur) {
    valeur = 0;
    for (int k = 0; k < 4; ++k) {
        if (i >= fin) return false;
        const std::uint8_t b = o[i++];
        valeur = (valeur << 7) | (b & 0x7Fu);
        if ((b & 0x80u) == 0) return true;
    }
    return false;
}

std::vector<std::uint8_t> Lire_Octets(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return {};
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Sans_Message_ALSA(const char*, int, const char*, int, const char*, ...) {}

// FluidSynth prints its own complaints (no PulseAudio server, no ALSA card) on stderr; the
// program reports the outcome itself, once.
void Silencieux(int, const char*, void*) {}

void Faire_Taire_FluidSynth() {
    Detourner_Messages_ALSA(); // its ALSA driver fails loudly on a machine without a card
    static std::once_flag fait;
    std::call_once(fait, [] {
        for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(niveau, Silencieux, nullptr);
    });
}

// The bytes of a channel event as a port receives them; 0 for what no port takes (system
// exclusive, which the program's files never hold).
std::size_t Octets_Evenement(fluid_midi_event_t* ev, std::uint8_t (&m)[3]) {
    const int type = fluid_midi_event_get_type(ev);
    const int canal = fluid_midi_event_get_channel(ev);
    if (type < 0x80 || type > 0xE0 || canal < 0 || canal > 15) return 0;
    m[0] = static_cast<std::uint8_t>(type | canal);
    switch (type) {
    case 0xC0: // program change and channel pressure: one data byte
    case 0xD0:
        m[1] = static_cast<std::uint8_t>(fluid_midi_event_get_program(ev) & 0x7F);
        return 2;
    case 0xE0: {
        const int hauteur = fluid_midi_event_get_pitch(ev);
        m[1] = static_cast<std::uint8_t>(hauteur & 0x7F);
        m[2] = static_cast<std::uint8_t>((hauteur >> 7) & 0x7F);
        return 3;
    }
    default: // note off, note on, key pressure, control change: two data bytes
        m[1] = static_cast<std::uint8_t>(fluid_midi_event_get_key(ev) & 0x7F);
        m[2] = static_cast<std::uint8_t>(fluid_midi_event_get_velocity(ev) & 0x7F);
        return 3;
    }
}

// How often a port is looked for while it plays: unplugging sends no error of its own.
constexpr auto Controle_Port = std::chrono::milliseconds(250);

// Synth gain at volume 100: loud enough for a chord of four notes without clipping.
constexpr double Gain_Maximal = 0.6;

} // namespace

void Detourner_Messages_ALSA() {
    static std::once_flag fait;
    std::call_once(fait, [] { snd_lib_error_set_handler(&Sans_Message_ALSA); });
}

std::optional<Entete_Midi> Lire_Entete_Midi(const std::vector<std::uint8_t>& o) {
    if (o.size() < 14 || Lire_32(o, 0) != 0x4D546864u /* MThd */ || Lire_32(o, 4) < 6)
        return std::nullopt;
    const std::size_t longueur_entete = Lire_32(o, 4);
    if (o.size() < 8 + longueur_entete) return std::nullopt;
    const int pistes = (o[10] << 8) | o[11];
    const int division = (o[12] << 8) | o[13];
    if (division <= 0 || (division & 0x8000) != 0) return std::nullopt;

    Entete_Midi e;
    e.division = division;
    bool tempo_vu = false;
    std::size_t i = 8 + longueur_entete;
    for (int p = 0; p < pistes; ++p) {
        if (i + 8 > o.size() || Lire_32(o, i) != 0x4D54726Bu /* MTrk */) return std::nullopt;
        const std::size_t fin = i + 8 + Lire_32(o, i + 4);
        if (fin > o.size()) return std::nullopt;
        i += 8;
        std::int64_t tick = 0;
        std::uint8_t statut = 0;
        while (i < fin) {
            std::uint32_t delta = 0;
            if (!Lire_Vlq(o, i, fin, delta) || i >= fin) return std::nullopt;
            tick += delta;
            std::uint8_t b = o[i];
            if (b == 0xFF) {
                if (i + 2 > fin) return std::nullopt;
                const std::uint8_t type = o[i + 1];
                i += 2;
                std::uint32_t n = 0;
                if (!Lire_Vlq(o, i, fin, n) || i + n > fin) return std::nullopt;
                if (type == 0x51 && n == 3 && !tempo_vu) {
                    e.tempo_initial = (o[i] << 16) | (o[i + 1] << 8) | o[i + 2];
                    tempo_vu = true;
                }
                i += n;
                if (type == 0x2F) break; // end of track: its tick counts, what follows does not
                e.dernier_tick = std::max(e.dernier_tick, tick);
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                ++i;
                std::uint32_t n = 0;
                if (!Lire_Vlq(o, i, fin, n) || i + n > fin) return std::nullopt;
                i += n;
                e.dernier_tick = std::max(e.dernier_tick, tick);
                continue;
            }
            if (b & 0x80) {
                statut = b;
                ++i;
            } else if (statut == 0) {
                return std::nullopt; // running status without a status
            }
            const int donnees = ((statut & 0xF0) == 0xC0 || (statut & 0xF0) == 0xD0) ? 1 : 2;
            if (i + static_cast<std::size_t>(donnees) > fin) return std::nullopt;
            i += static_cast<std::size_t>(donnees);
            e.dernier_tick = std::max(e.dernier_tick, tick);
        }
        i = fin;
    }
    return e;
}

std::string Texte_Position(double secondes) {
    const long total = secondes > 0 ? static_cast<long>(secondes) : 0;
    char texte[32];
    std::snprintf(texte, sizeof texte, "%02ld:%02ld", total / 60, total % 60);
    return texte;
}

std::string SoundFont_Par_Defaut() {
    std::error_code ec;
    for (const char* chemin :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (fs::is_regular_file(chemin, ec)) return chemin;
    return {};
}

std::string Choisir_SoundFont(const std::string& choix_utilisateur) {
    std::error_code ec;
    if (!choix_utilisateur.empty() && fs::is_regular_file(choix_utilisateur, ec))
        return choix_utilisateur;
    return SoundFont_Par_Defaut();
}

bool Sortie_Audio_Disponible(const std::vector<std::string>& pilotes) {
    Faire_Taire_FluidSynth();
    fluid_settings_t* reglages = new_fluid_settings();
    fluid_settings_setnum(reglages, "synth.sample-rate", Lecteur_FluidSynth::Frequence);
    bool ouverte = false;
    for (const auto& pilote : pilotes) {
        if (fluid_settings_setstr(reglages, "audio.driver", pilote.c_str()) != FLUID_OK) continue;
        fluid_audio_driver_t* essai = new_fluid_audio_driver2(
            reglages,
            [](void*, int trames, int, float*[], int nout, float* out[]) {
                for (int i = 0; i < nout; ++i)
                    std::fill_n(out[i], trames, 0.0f);
                return FLUID_OK;
            },
            nullptr);
        if (essai) {
            delete_fluid_audio_driver(essai);
            ouverte = true;
            break;
        }
    }
    delete_fluid_settings(reglages);
    return ouverte;
}

std::string Message_SoundFont_Remplacee(const std::string& soundfont) {
    return "La banque de sons (SoundFont) « " + soundfont +
           " » n'a pas pu être chargée : la banque de sons du système la remplace.";
}

std::string Verifier_SoundFont(const std::string& chemin) {
    const std::string refus =
        "La banque de sons (SoundFont) « " + chemin + " » ne peut pas être chargée.";
    std::error_code ec;
    if (chemin.empty() || !fs::is_regular_file(chemin, ec)) return refus;
    Faire_Taire_FluidSynth();
    // A header check passes truncated files: only a real load says the file will play.
    fluid_settings_t* reglages = new_fluid_settings();
    fluid_settings_setint(reglages, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(reglages);
    const bool ok =
        synth != nullptr && fluid_synth_sfload(synth, chemin.c_str(), 0) != FLUID_FAILED;
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(reglages);
    return ok ? std::string() : refus;
}

struct Lecteur_FluidSynth::Etat_Interne {
    std::string soundfont;
    Sortie sortie = Sortie::Audio;
    std::vector<std::string> pilotes;
    double delai_veille = Delai_Veille;
    fluid_settings_t* reglages = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* pilote = nullptr; // only while sound is wanted
    // Held by the audio thread for each block it renders; the file player is created and freed
    // only under it, as FluidSynth drives the player from inside that render.
    std::mutex verrou;
    fluid_player_t* lecteur = nullptr;
    std::string soundfont_chargee; // the file loaded into the synth, "" when none
    int volume = 50;
    bool boucle = false;
    Entete_Midi entete;
    std::vector<std::uint8_t> octets; // the file played, held while FluidSynth reads it
    std::int64_t trames_rendues = 0;
    std::vector<Evenement> evenements; // memory output only: the audio thread never touches it
    std::optional<std::chrono::steady_clock::time_point> silence_depuis;
    // The background load of Precharger. Only the owner's thread starts and joins it, and every
    // other call joins it first: the fields above are then never touched by two threads at once.
    std::thread prechargement;
    std::string remplacee_au_prechargement; // a chosen SoundFont that failed, not yet told

    void Attendre_Prechargement() {
        if (prechargement.joinable()) prechargement.join();
    }

    // MIDI out. The port and the channels it was sent are touched by the render (under
    // `verrou`); a failed send is seen by the owner's next Etat.
    std::shared_ptr<Port_Sortie> port;
    std::uint16_t canaux_envoyes = 0;
    std::atomic<bool> port_en_panne{false};
    std::string panne; // the message not yet taken by Panne_Sortie
    std::chrono::steady_clock::time_point controle_port{};
    // The clock of an Audio player with a port: renders silent blocks at the pace of the wall
    // clock, which drives the file player exactly as the audio thread would.
    std::thread horloge;
    std::mutex verrou_horloge;
    std::condition_variable reveil_horloge;
    bool arret_horloge = false;

    void Battre() {
        constexpr int Bloc = 64;
        using Horloge = std::chrono::steady_clock;
        const auto depart = Horloge::now();
        const auto duree_bloc = std::chrono::duration<double>(double(Bloc) / Frequence);
        std::vector<float> gauche(Bloc), droite(Bloc);
        std::int64_t blocs = 0;
        std::unique_lock<std::mutex> attente(verrou_horloge);
        while (!arret_horloge) {
            // Block k starts at k blocks after the start: its events go out then.
            const std::int64_t dus =
                static_cast<std::int64_t>((Horloge::now() - depart) / duree_bloc) + 1;
            // After a suspended machine, the music goes on from where it was rather than
            // pouring out a burst of late notes.
            if (dus - blocs > Frequence / Bloc) blocs = dus - 1;
            if (dus > blocs) {
                attente.unlock();
                {
                    const std::lock_guard<std::mutex> garde(verrou);
                    for (; blocs < dus; ++blocs)
                        fluid_synth_write_float(synth, Bloc, gauche.data(), 0, 1, droite.data(), 0,
                                                1);
                }
                attente.lock();
                continue;
            }
            reveil_horloge.wait_until(
                attente, depart + std::chrono::duration_cast<Horloge::duration>(duree_bloc * blocs),
                [this] { return arret_horloge; });
        }
    }

    void Demarrer_Horloge() {
        arret_horloge = false;
        horloge = std::thread([this] { Battre(); });
        // A busy machine would make the notes late: a real-time priority, where the user may
        // have one (the audio group's rtprio, as FluidSynth's own audio thread asks), keeps them
        // on time. The thread sleeps between blocks of 1.5 ms, so it takes next to nothing.
        sched_param priorite{};
        priorite.sched_priority = std::min(10, sched_get_priority_max(SCHED_FIFO));
        pthread_setschedparam(horloge.native_handle(), SCHED_FIFO, &priorite);
    }

    void Arreter_Horloge() {
        if (!horloge.joinable()) return;
        {
            const std::lock_guard<std::mutex> garde(verrou_horloge);
            arret_horloge = true;
        }
        reveil_horloge.notify_all();
        horloge.join();
    }

    // All-notes-off on every channel the port was sent since the last time. A file played to its
    // end has ended its own notes: nothing is sent then, as the other player may be sounding on
    // the same port and channel (a degree chord clicked while the bar plays).
    void Taire_Port(bool couper) {
        std::uint16_t canaux = 0;
        {
            const std::lock_guard<std::mutex> garde(verrou);
            canaux = std::exchange(canaux_envoyes, 0);
        }
        if (!port || !couper) return;
        for (int c = 0; c < 16; ++c) {
            if ((canaux & (1u << c)) == 0) continue;
            const std::uint8_t m[3] = {static_cast<std::uint8_t>(0xB0 | c), 123, 0};
            port->Envoyer(m, 3);
        }
    }
    // The position's seconds before the last tempo change, and its tick: the time of the ticks
    // after it follows the new tempo.
    double secondes_avant_tempo = 0;
    int tick_tempo = 0;

    // `couper`: Stop cuts the sound at once; the file's own end lets the last notes ring out.
    void Fermer_Lecteur(bool couper) {
        Arreter_Horloge();
        {
            const std::lock_guard<std::mutex> garde(verrou);
            if (!lecteur) return;
            // fluid_player_stop marks the player done at once; no join is needed, and none could
            // finish here, the render being held by the lock.
            fluid_player_stop(lecteur);
            delete_fluid_player(lecteur);
            lecteur = nullptr;
        }
        Taire_Port(couper);
        if (synth) {
            fluid_synth_all_notes_off(synth, -1);
            if (couper) fluid_synth_all_sounds_off(synth, -1);
        }
    }

    void Fermer_Sortie() {
        // Deleting the driver joins its thread: nothing renders afterwards.
        if (pilote) delete_fluid_audio_driver(pilote);
        pilote = nullptr;
        silence_depuis.reset();
    }

    static int Rendre_Audio(void* donnees, int trames, int nfx, float* fx[], int nout,
                            float* out[]) {
        auto* e = static_cast<Etat_Interne*>(donnees);
        for (int i = 0; i < nout; ++i)
            std::fill_n(out[i], trames, 0.0f);
        for (int i = 0; i < nfx; ++i)
            if (fx[i]) std::fill_n(fx[i], trames, 0.0f);
        const std::lock_guard<std::mutex> garde(e->verrou);
        if (nfx == 0 && nout >= 2) {
            // Effects are off; their buffers may be the dry ones.
            float* effets[4] = {out[0], out[1], out[0], out[1]};
            return fluid_synth_process(e->synth, trames, 4, effets, nout, out);
        }
        return fluid_synth_process(e->synth, trames, nfx, fx, nout, out);
    }

    static int Passer_Evenement(void* donnees, fluid_midi_event_t* ev) {
        auto* e = static_cast<Etat_Interne*>(donnees);
        if (e->port) {
            std::uint8_t m[3];
            const std::size_t n = Octets_Evenement(ev, m);
            if (n == 0 || e->port_en_panne) return FLUID_OK;
            e->canaux_envoyes =
                static_cast<std::uint16_t>(e->canaux_envoyes | (1u << (m[0] & 0x0F)));
            if (!e->port->Envoyer(m, n)) e->port_en_panne = true;
            return FLUID_OK;
        }
        if (e->sortie == Sortie::Memoire) {
            Evenement r;
            r.trame = e->trames_rendues;
            r.type = fluid_midi_event_get_type(ev);
            r.canal = fluid_midi_event_get_channel(ev);
            r.note = fluid_midi_event_get_key(ev);
            r.velocite = fluid_midi_event_get_velocity(ev);
            e->evenements.push_back(r);
        }
        return fluid_synth_handle_midi_event(e->synth, ev);
    }

    bool Creer_Synth() {
        if (synth) return true;
        Faire_Taire_FluidSynth();
        reglages = new_fluid_settings();
        fluid_settings_setnum(reglages, "synth.sample-rate", Frequence);
        fluid_settings_setint(reglages, "synth.reverb.active", 0);
        fluid_settings_setint(reglages, "synth.chorus.active", 0);
        fluid_settings_setint(reglages, "synth.lock-memory", 0);
        // The file advances with the rendered samples, inside the render: never on a timer
        // thread of its own.
        fluid_settings_setstr(reglages, "player.timing-source", "sample");
        // Blocks of 12 ms. FluidSynth's 64 frames leave the audio server 1.5 ms of margin, and
        // a busy machine then puts gaps into the sound; but the PulseAudio driver asks for one
        // block of latency and renders a whole block ahead, so a note played while the output
        // runs waits up to two blocks: 1024 frames made that about 40 ms after Play.
        fluid_settings_setint(reglages, "audio.period-size", 512);
        fluid_settings_setint(reglages, "audio.periods", 2);
        synth = new_fluid_synth(reglages);
        if (!synth) return false;
        fluid_synth_set_gain(synth, static_cast<float>(Gain_Maximal * volume / 100.0));
        return true;
    }

    // Everything FluidSynth holds, driver first: once its thread is joined nothing renders, so
    // the banks are freed here and now. Unloading a bank from a live synth instead leaves the
    // freeing to a timer thread of FluidSynth's whenever a voice still uses the bank, and that
    // thread races the next load.
    void Fermer_Synth() {
        Fermer_Sortie();
        Fermer_Lecteur(true);
        if (synth) delete_fluid_synth(synth);
        if (reglages) delete_fluid_settings(reglages);
        synth = nullptr;
        reglages = nullptr;
        soundfont_chargee.clear();
    }

    // The chosen SoundFont, else the system's one; `remplacee` names a chosen one that failed.
    Ouverture_Lecteur Charger_SoundFont() {
        Ouverture_Lecteur r;
        if (!soundfont_chargee.empty()) return r;
        if (!soundfont.empty() && fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED) {
            soundfont_chargee = soundfont;
            return r;
        }
        const std::string systeme = SoundFont_Par_Defaut();
        if (!systeme.empty() && systeme != soundfont &&
            fluid_synth_sfload(synth, systeme.c_str(), 1) != FLUID_FAILED) {
            soundfont_chargee = systeme;
            if (!soundfont.empty()) r.soundfont_remplacee = soundfont;
            return r;
        }
        r.erreur = "Aucune banque de sons (SoundFont) n'a pu être chargée : " +
                   (soundfont.empty() ? systeme : soundfont);
        return r;
    }
};

Lecteur_FluidSynth::Lecteur_FluidSynth(std::string soundfont, Sortie sortie,
                                       std::vector<std::string> pilotes_audio, double delai_veille)
    : e_(std::make_unique<Etat_Interne>()) {
    e_->soundfont = std::move(soundfont);
    e_->sortie = sortie;
    e_->pilotes = std::move(pilotes_audio);
    e_->delai_veille = delai_veille;
}

Lecteur_FluidSynth::~Lecteur_FluidSynth() {
    e_->Attendre_Prechargement();
    e_->Fermer_Synth();
}

Ouverture_Lecteur Lecteur_FluidSynth::Ouvrir_Et_Jouer(const std::string& chemin) {
    return Jouer_Octets(Lire_Octets(chemin), chemin);
}

Ouverture_Lecteur Lecteur_FluidSynth::Jouer_Octets(std::vector<std::uint8_t> octets,
                                                   const std::string& nom) {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    e.Fermer_Lecteur(true);

    const auto entete = Lire_Entete_Midi(octets);
    if (!entete) return {false, false, nom + " : ce n'est pas un fichier MIDI lisible.", {}};
    e.entete = *entete;
    e.octets = std::move(octets);

    if (!e.Creer_Synth()) return {false, false, "FluidSynth n'a pas pu démarrer.", {}};
    // Another instrument sounds the events: no bank of sounds and no audio output here.
    Ouverture_Lecteur resultat = e.port ? Ouverture_Lecteur{} : e.Charger_SoundFont();
    if (resultat.soundfont_remplacee.empty() && !e.port)
        resultat.soundfont_remplacee = std::exchange(e.remplacee_au_prechargement, {});
    if (!resultat.erreur.empty()) return resultat;
    if (e.port) {
        e.panne.clear();
        e.port_en_panne = false;
        e.controle_port = std::chrono::steady_clock::now();
        if (!e.port->Present()) {
            resultat.erreur = Message_Port_Perdu(e.port->Nom());
            return resultat;
        }
    } else if (e.sortie == Sortie::Audio && !e.pilote) {
        for (const auto& pilote : e.pilotes) {
            if (fluid_settings_setstr(e.reglages, "audio.driver", pilote.c_str()) != FLUID_OK)
                continue;
            e.pilote = new_fluid_audio_driver2(e.reglages, &Etat_Interne::Rendre_Audio, &e);
            if (e.pilote) break;
        }
        if (!e.pilote) {
            resultat.sans_sortie_audio = true;
            resultat.erreur = Message_Pas_De_Sortie_Audio;
            return resultat;
        }
    }
    e.silence_depuis.reset();
    e.secondes_avant_tempo = 0;
    e.tick_tempo = 0;

    bool joue = false;
    {
        const std::lock_guard<std::mutex> garde(e.verrou);
        e.lecteur = new_fluid_player(e.synth);
        if (e.lecteur) {
            fluid_player_set_playback_callback(e.lecteur, &Etat_Interne::Passer_Evenement, &e);
            fluid_player_set_loop(e.lecteur, e.boucle ? -1 : 1);
            joue = fluid_player_add_mem(e.lecteur, e.octets.data(), e.octets.size()) == FLUID_OK &&
                   fluid_player_play(e.lecteur) == FLUID_OK;
        }
    }
    if (!joue) {
        e.Fermer_Lecteur(true);
        resultat.erreur = nom + " : FluidSynth ne peut pas lire ce fichier.";
        return resultat;
    }
    if (e.port && e.sortie == Sortie::Audio) e.Demarrer_Horloge();
    resultat.ok = true;
    return resultat;
}

void Lecteur_FluidSynth::Fixer_Port(std::shared_ptr<Port_Sortie> port) {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (port == e.port) return;
    e.Fermer_Lecteur(true);
    // The audio stream has nothing to play while another instrument sounds.
    if (port) e.Fermer_Sortie();
    e.port = std::move(port);
    e.port_en_panne = false;
    e.panne.clear();
}

std::string Lecteur_FluidSynth::Panne_Sortie() {
    return std::exchange(e_->panne, {});
}

void Lecteur_FluidSynth::Precharger() {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (!e.soundfont_chargee.empty()) return;
    e.prechargement = std::thread([&e] {
        if (!e.Creer_Synth()) return;
        // A failure here is said when sound is first asked for, where the load is tried again.
        e.remplacee_au_prechargement = e.Charger_SoundFont().soundfont_remplacee;
    });
}

void Lecteur_FluidSynth::Fixer_SoundFont(const std::string& soundfont) {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (soundfont == e.soundfont) return;
    // The former bank goes at once with its synth; the new one loads when sound is next needed.
    e.Fermer_Synth();
    e.soundfont = soundfont;
}

void Lecteur_FluidSynth::Arreter() {
    e_->Attendre_Prechargement();
    e_->Fermer_Lecteur(true);
}

int Lecteur_FluidSynth::Voix_Actives() const {
    e_->Attendre_Prechargement();
    return e_->synth ? fluid_synth_get_active_voice_count(e_->synth) : 0;
}

bool Lecteur_FluidSynth::Sortie_Ouverte() const {
    return e_->pilote != nullptr;
}

void Lecteur_FluidSynth::Entretenir() {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (!e.pilote) return;
    const auto maintenant = std::chrono::steady_clock::now();
    const bool sonne =
        (e.lecteur != nullptr && fluid_player_get_status(e.lecteur) == FLUID_PLAYER_PLAYING) ||
        fluid_synth_get_active_voice_count(e.synth) > 0;
    if (sonne) {
        e.silence_depuis.reset();
        return;
    }
    if (!e.silence_depuis) {
        e.silence_depuis = maintenant;
        return;
    }
    if (std::chrono::duration<double>(maintenant - *e.silence_depuis).count() >= e.delai_veille) {
        e.Fermer_Lecteur(true);
        e.Fermer_Sortie();
    }
}

void Lecteur_FluidSynth::Fixer_Volume(int volume) {
    e_->Attendre_Prechargement();
    e_->volume = std::clamp(volume, 0, 100);
    if (e_->synth)
        fluid_synth_set_gain(e_->synth, static_cast<float>(Gain_Maximal * e_->volume / 100.0));
}

void Lecteur_FluidSynth::Fixer_Boucle(bool boucle) {
    e_->Attendre_Prechargement();
    e_->boucle = boucle;
    if (e_->lecteur) fluid_player_set_loop(e_->lecteur, boucle ? -1 : 1);
}

Etat_Lecteur Lecteur_FluidSynth::Etat() {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (!e.lecteur) return Etat_Lecteur::Arrete;
    if (e.port) {
        const auto maintenant = std::chrono::steady_clock::now();
        bool perdu = e.port_en_panne;
        if (!perdu && maintenant - e.controle_port >= Controle_Port) {
            e.controle_port = maintenant;
            perdu = !e.port->Present();
        }
        if (perdu) {
            e.panne = Message_Port_Perdu(e.port->Nom());
            e.Fermer_Lecteur(true);
            return Etat_Lecteur::Arrete;
        }
    }
    // FluidSynth reports "done" about two seconds after the last event; the file's own end is
    // what the user hears as the end.
    const int statut = fluid_player_get_status(e.lecteur);
    const bool fini =
        statut == FLUID_PLAYER_DONE ||
        (!e.boucle && fluid_player_get_current_tick(e.lecteur) >= e.entete.dernier_tick &&
         statut == FLUID_PLAYER_PLAYING && fluid_player_get_total_ticks(e.lecteur) > 0);
    if (fini) {
        e.Fermer_Lecteur(false);
        return Etat_Lecteur::Arrete;
    }
    return Etat_Lecteur::Lecture;
}

namespace {

// Seconds of the ticks played since `tick_tempo` at the player's tempo in force.
double Secondes_Depuis(fluid_player_t* lecteur, const Entete_Midi& entete, int tick_tempo) {
    const double tick = fluid_player_get_current_tick(lecteur);
    const double tempo = fluid_player_get_midi_tempo(lecteur) > 0
                             ? fluid_player_get_midi_tempo(lecteur)
                             : entete.tempo_initial;
    return std::max(0.0, tick - tick_tempo) * tempo / 1e6 / entete.division;
}

} // namespace

std::string Lecteur_FluidSynth::Position() {
    e_->Attendre_Prechargement();
    Etat_Interne& e = *e_;
    if (!e.lecteur) return Texte_Position(0);
    // A loop starts the ticks again: so does the time.
    if (fluid_player_get_current_tick(e.lecteur) < e.tick_tempo) {
        e.secondes_avant_tempo = 0;
        e.tick_tempo = 0;
    }
    return Texte_Position(e.secondes_avant_tempo +
                          Secondes_Depuis(e.lecteur, e.entete, e.tick_tempo));
}

void Lecteur_FluidSynth::Fixer_Tempo(int bpm) {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    if (!e.lecteur || bpm <= 0) return;
    // The player's timing is also changed by the render, which holds the lock while it runs.
    const std::lock_guard<std::mutex> garde(e.verrou);
    const int tick = fluid_player_get_current_tick(e.lecteur);
    if (tick >= e.tick_tempo)
        e.secondes_avant_tempo += Secondes_Depuis(e.lecteur, e.entete, e.tick_tempo);
    else
        e.secondes_avant_tempo = 0;
    e.tick_tempo = tick;
    fluid_player_set_tempo(e.lecteur, FLUID_PLAYER_TEMPO_EXTERNAL_BPM, bpm);
}

long Lecteur_FluidSynth::Tick() {
    e_->Attendre_Prechargement();
    const Etat_Interne& e = *e_;
    return e.lecteur ? fluid_player_get_current_tick(e.lecteur) : 0;
}

void Lecteur_FluidSynth::Rendre(int trames, std::vector<std::int16_t>& sortie) {
    Etat_Interne& e = *e_;
    e.Attendre_Prechargement();
    const std::size_t avant = sortie.size();
    sortie.resize(avant + 2 * static_cast<std::size_t>(trames));
    if (!e.synth) return; // nothing was ever played: silence
    const std::lock_guard<std::mutex> garde(e.verrou);
    fluid_synth_write_s16(e.synth, trames, sortie.data() + avant, 0, 2, sortie.data() + avant, 1,
                          2);
    e.trames_rendues += trames;
}

const std::vector<Lecteur_FluidSynth::Evenement>& Lecteur_FluidSynth::Evenements() const {
    return e_->evenements;
}

Rendu_Audio Rendre_Fichier_Midi(const std::string& chemin, const std::string& soundfont,
                                int volume) {
    return Rendre_Octets_Midi(Lire_Octets(chemin), soundfont, volume, chemin);
}

Rendu_Audio Rendre_Octets_Midi(std::vector<std::uint8_t> octets, const std::string& soundfont,
                               int volume, const std::string& nom) {
    Rendu_Audio r;
    Lecteur_FluidSynth lecteur(soundfont, Lecteur_FluidSynth::Sortie::Memoire);
    lecteur.Fixer_Volume(volume);
    const auto ouverture = lecteur.Jouer_Octets(std::move(octets), nom);
    if (!ouverture.ok) {
        r.erreur = ouverture.erreur;
        return r;
    }
    constexpr int Bloc = 64; // FluidSynth's own block: events land on its boundaries
    // A bound that no file of this program comes near: four hours of audio.
    const std::int64_t limite = std::int64_t{Lecteur_FluidSynth::Frequence} * 3600 * 4;
    for (std::int64_t rendu = 0; rendu < limite && lecteur.Etat() == Etat_Lecteur::Lecture;
         rendu += Bloc)
        lecteur.Rendre(Bloc, r.echantillons);
    lecteur.Rendre(Lecteur_FluidSynth::Frequence, r.echantillons); // the release tails
    r.evenements = lecteur.Evenements();
    r.ok = true;
    return r;
}

std::string Octets_Wav(const std::vector<std::int16_t>& echantillons) {
    std::string o;
    const auto ajouter = [&o](std::uint32_t v, int octets) {
        for (int k = 0; k < octets; ++k)
            o.push_back(static_cast<char>((v >> (8 * k)) & 0xFFu));
    };
    const std::uint32_t donnees = static_cast<std::uint32_t>(echantillons.size() * 2);
    o += "RIFF";
    ajouter(36 + donnees, 4);
    o += "WAVEfmt ";
    ajouter(16, 4);
    ajouter(1, 2); // PCM
    ajouter(2, 2); // stereo
    ajouter(Lecteur_FluidSynth::Frequence, 4);
    ajouter(Lecteur_FluidSynth::Frequence * 4, 4); // bytes per second
    ajouter(4, 2);                                 // bytes per frame
    ajouter(16, 2);                                // bits per sample
    o += "data";
    ajouter(donnees, 4);
    for (const std::int16_t s : echantillons)
        ajouter(static_cast<std::uint16_t>(s), 2);
    return o;
}

} // namespace quarnel::midi
