// The media player that sounds the MIDI files the program writes. Every listening feature writes a
// whole Standard MIDI File and hands it to a player; the windows talk to the small interface
// below, so that their tests can use a recording fake. The real player is FluidSynth with a
// General MIDI SoundFont, either on the desktop's audio output or rendered into memory.
//
// The audio output is FluidSynth's driver thread rendering through our own callback. Whatever
// that thread touches (the synth, and the file player that FluidSynth drives from inside the
// render) is created and freed under the lock the callback holds while it renders, so a Stop can
// never free what the audio thread is using. The output opens when sound starts and closes once
// everything has died away for a moment: an idle program keeps no audio stream and no thread
// rendering silence.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::midi {

class Port_Sortie;

enum class Etat_Lecteur { Arrete, Lecture };

// Said once per run by the windows when no audio output can be opened.
inline constexpr const char* Message_Pas_De_Sortie_Audio =
    "Aucune sortie audio n'est disponible : la lecture ne peut pas démarrer.\n"
    "Les exports MIDI restent possibles.";

struct Ouverture_Lecteur {
    bool ok = false;
    bool sans_sortie_audio = false; // the file was fine, no audio output opened
    std::string erreur;             // why, for the log or a message
    // A SoundFont that could not be loaded, the system's own playing instead: worth telling the
    // user once (Message_SoundFont_Remplacee).
    std::string soundfont_remplacee;
};

// What the user is told when the chosen SoundFont does not load and the system's one plays.
std::string Message_SoundFont_Remplacee(const std::string& soundfont);
// "" when FluidSynth can load the file as a SoundFont; otherwise the message that says why not,
// naming the file.
std::string Verifier_SoundFont(const std::string& chemin);

class Lecteur {
  public:
    virtual ~Lecteur() = default;
    // Opens the file and starts playing it at once; any playback already running is stopped.
    virtual Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) = 0;
    virtual void Arreter() = 0;
    // 0 to 100, the grid's `Volume_Lecteur`.
    virtual void Fixer_Volume(int volume) = 0;
    // "Répéter la Lecture": the file starts again when it ends.
    virtual void Fixer_Boucle(bool boucle) = 0;
    // Stopped once the play position reaches the file's last event (unless looping).
    virtual Etat_Lecteur Etat() = 0;
    // Play position as "mm:ss".
    virtual std::string Position() = 0;
    // The tempo of the playback under way, in quarter notes a minute, changed at once without
    // starting again; the file's own tempo is set aside until the next playback. Nothing when
    // nothing plays.
    virtual void Fixer_Tempo(int bpm) { (void)bpm; }
    // The play position in the file's ticks (0 when nothing plays): what the measure counter
    // follows, whatever the tempo has been.
    virtual long Tick() { return 0; }
    // The bank of sounds of the next playback; what plays now stops. A player that makes no
    // sound of its own has no bank and ignores it.
    virtual void Fixer_SoundFont(const std::string& soundfont) { (void)soundfont; }
    // Whether an audio stream is open. While it is, the owner calls Entretenir a few times a
    // second: the stream closes once nothing has sounded for Delai_Veille.
    virtual bool Sortie_Ouverte() const { return false; }
    virtual void Entretenir() {}
    // Loads what the first sound needs (the SoundFont) ahead of time, on a thread of its own, so
    // that the first Play does not wait for it; any other call waits for the load to end. A
    // player with nothing to load ignores it.
    virtual void Precharger() {}
    // Where the events go: a MIDI port of another instrument, which receives them at their times
    // instead of the built-in synthesizer (null: the synthesizer again). What plays now stops,
    // and the former port hears all-notes-off on every channel it was sent.
    virtual void Fixer_Port(std::shared_ptr<Port_Sortie> port) { (void)port; }
    // Why playback stopped by itself when the port failed or went away, said once; "" otherwise.
    virtual std::string Panne_Sortie() { return {}; }
};

// Long enough that quick clicks on the degree panel do not reopen the output each time.
inline constexpr double Delai_Veille = 1.5; // seconds

// What the player needs to know of a Standard MIDI File before playing it.
struct Entete_Midi {
    int division = 0;              // ticks per quarter note
    std::int64_t dernier_tick = 0; // absolute tick of the last event over every track
    int tempo_initial = 500000;    // microseconds per quarter note of the first set-tempo
};
// Reads the header and walks every track; empty when the bytes are not a Standard MIDI File
// this program can play (SMPTE time division included).
std::optional<Entete_Midi> Lire_Entete_Midi(const std::vector<std::uint8_t>& octets);

// "mm:ss" of a number of seconds (minutes beyond 99 keep counting).
std::string Texte_Position(double secondes);

// ALSA's library prints its errors on standard error ("ALSA lib seq_hw.c ..."); they are not
// for users. Routes them away, once per run.
void Detourner_Messages_ALSA();

// Whether one of the audio drivers opens an output here (opened and closed at once).
bool Sortie_Audio_Disponible(const std::vector<std::string>& pilotes = {"pulseaudio", "alsa"});

// The General MIDI SoundFont of the system, or the one the user chose in the settings when it is
// given and exists. Empty when none is installed.
std::string SoundFont_Par_Defaut();
std::string Choisir_SoundFont(const std::string& choix_utilisateur);

// The FluidSynth player. The SoundFont is loaded when Precharger asks for it, else the first time
// sound is needed; never at construction.
class Lecteur_FluidSynth final : public Lecteur {
  public:
    enum class Sortie { Audio, Memoire };
    // PipeWire desktops serve the PulseAudio protocol; plain ALSA is the fallback.
    explicit Lecteur_FluidSynth(std::string soundfont, Sortie sortie = Sortie::Audio,
                                std::vector<std::string> pilotes_audio = {"pulseaudio", "alsa"},
                                double delai_veille = Delai_Veille);
    ~Lecteur_FluidSynth() override;
    Lecteur_FluidSynth(const Lecteur_FluidSynth&) = delete;
    Lecteur_FluidSynth& operator=(const Lecteur_FluidSynth&) = delete;

    Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) override;
    // The same for a file held in memory; `nom` names it in the messages.
    Ouverture_Lecteur Jouer_Octets(std::vector<std::uint8_t> octets, const std::string& nom);
    void Arreter() override;
    void Fixer_Volume(int volume) override;
    void Fixer_Boucle(bool boucle) override;
    Etat_Lecteur Etat() override;
    std::string Position() override;
    void Fixer_Tempo(int bpm) override;
    long Tick() override;
    void Fixer_SoundFont(const std::string& soundfont) override;
    bool Sortie_Ouverte() const override;
    void Entretenir() override;
    void Precharger() override;
    // With a port, an Audio player keeps time with a clock thread of its own, in blocks of 64
    // frames (1.5 ms), and opens no audio output; a Memoire player sends what Rendre reaches.
    void Fixer_Port(std::shared_ptr<Port_Sortie> port) override;
    std::string Panne_Sortie() override;
    // Voices still sounding, release tails included.
    int Voix_Actives() const;

    // Memory output only: renders the next `trames` stereo frames (interleaved 16-bit) and
    // advances the file by as much. Silence when nothing plays.
    void Rendre(int trames, std::vector<std::int16_t>& sortie);

    // Every channel event handed to the synth, with the audio frame at which it was handed.
    struct Evenement {
        std::int64_t trame = 0;
        int type = 0; // status high nibble: 0x90 note-on, 0x80 note-off, 0xB0, 0xC0...
        int canal = 0;
        int note = 0;
        int velocite = 0;
    };
    const std::vector<Evenement>& Evenements() const;

    static constexpr int Frequence = 44100;

  private:
    struct Etat_Interne;
    std::unique_ptr<Etat_Interne> e_;
};

// The whole file rendered offline through the same player: stereo 16-bit frames at 44.1 kHz,
// until its last event, plus one second for the notes to die away.
struct Rendu_Audio {
    bool ok = false;
    std::string erreur;
    std::vector<std::int16_t> echantillons; // interleaved left, right
    std::vector<Lecteur_FluidSynth::Evenement> evenements;
};
Rendu_Audio Rendre_Fichier_Midi(const std::string& chemin, const std::string& soundfont,
                                int volume);
Rendu_Audio Rendre_Octets_Midi(std::vector<std::uint8_t> octets, const std::string& soundfont,
                               int volume, const std::string& nom = "MIDI");

// The bytes of a plain PCM WAV file (44.1 kHz, stereo, 16-bit, the 44-byte header every audio
// tool reads) holding the interleaved frames.
std::string Octets_Wav(const std::vector<std::int16_t>& echantillons);

} // namespace quarnel::midi
