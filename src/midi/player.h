// The media player: plays the MIDI files the program writes, through a FluidSynth synthesizer
// with a General MIDI SoundFont, so that the grid sounds on any desktop without setup. The same
// player renders a file offline into memory, which the command line writes as a WAV file and
// the tests listen to without a sound card.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::midi {

// What the listening bar and the quick play ask of a player; window tests put a recording fake
// in its place.
class Lecteur {
  public:
    virtual ~Lecteur() = default;
    // Opens the file and starts playing it at once; false (nothing plays) when it cannot.
    virtual bool Ouvrir(const std::string& chemin) = 0;
    // Stops playing and lets the file go.
    virtual void Arreter() = 0;
    // "Répéter la Lecture": the file starts again at its end.
    virtual void Fixer_Boucle(bool boucle) = 0;
    // `Volume_Lecteur`, 0 to 100.
    virtual void Fixer_Volume(int volume) = 0;
    // True once the file has played to its end, or before anything was opened.
    virtual bool Arrete() = 0;
    // The time played, "mm:ss".
    virtual std::string Position() const = 0;
};

// "mm:ss" for a number of seconds (minutes beyond 99 keep all their digits).
std::string Texte_Position(double secondes);

// The SoundFont a player loads: the system's default General MIDI SoundFont, else the small one
// the program depends on.
std::string SoundFont_Defaut();

// `Volume_Lecteur` onto the synthesizer's gain: 50, the default, gives FluidSynth's own 0.2.
double Gain_Volume(int volume);

// Plays through the desktop's sound server (PulseAudio, which PipeWire desktops serve), else
// ALSA. The SoundFont is loaded the first time a file is opened.
class Lecteur_FluidSynth final : public Lecteur {
  public:
    explicit Lecteur_FluidSynth(std::string soundfont = SoundFont_Defaut());
    ~Lecteur_FluidSynth() override;
    Lecteur_FluidSynth(const Lecteur_FluidSynth&) = delete;
    Lecteur_FluidSynth& operator=(const Lecteur_FluidSynth&) = delete;

    bool Ouvrir(const std::string& chemin) override;
    void Arreter() override;
    void Fixer_Boucle(bool boucle) override;
    void Fixer_Volume(int volume) override;
    bool Arrete() override;
    std::string Position() const override;

    // Why the last Ouvrir failed: no SoundFont, no audio output, an unreadable file.
    const std::string& Erreur() const { return erreur_; }
    // True when Ouvrir failed for want of an audio output (the user is told once per run).
    bool Sans_Sortie_Audio() const { return sans_sortie_; }

  private:
    struct Synthe;
    std::unique_ptr<Synthe> s_;
    std::string soundfont_;
    std::string erreur_;
    bool sans_sortie_ = false;
    bool boucle_ = false;
    int volume_ = 50;
    std::chrono::steady_clock::time_point debut_{};
    bool joue_ = false;
};

// An event the player handed to the synthesizer, at the audio frame where it was played.
struct Evenement_Rendu {
    long trame = 0;
    int type = 0; // status kind: 0x90 note on, 0x80 note off, 0xB0 control, 0xC0 program
    int canal = 0;
    int cle = 0;    // note, controller or program
    int valeur = 0; // velocity or controller value
};

// A file rendered offline: 16-bit stereo frames, interleaved, and the events in play order.
struct Rendu {
    int frequence = 44100;
    std::vector<std::int16_t> echantillons;
    std::vector<Evenement_Rendu> evenements;
    std::string erreur; // "" when rendered
};

// Renders a file (its bytes, as the writer holds them) with the player's own timing, in blocks
// of 64 frames, until its last tick (`passages` times over when looping), then one second more
// for the notes to fade.
Rendu Rendre_Fichier(std::string_view octets, const std::string& soundfont, int volume,
                     int passages = 1);

// The rendering as a WAV file (PCM, 16-bit stereo), written whole through a temporary file.
// "" on success, otherwise the system's description of the error.
std::string Ecrire_WAV(const std::string& chemin, const Rendu& rendu);

} // namespace quarnel::midi
