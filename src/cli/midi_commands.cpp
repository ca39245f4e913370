// Commands that write MIDI files: the layer export, the listening bar's voicing file and the
// quick play of one line. What the window takes from the user's settings store comes here from
// the options and their defaults: the command line never reads the store.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <string>
#include <thread>

#include "analysis/analyse.h"
#include "base/fichier_atomique.h"
#include "cli/commands.h"
#include "io/grid_file.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"
#include "midi/ports.h"
#include "midi/sortie_midi.h"
#include "midi/tramel.h"
#include "theory/notes.h"

namespace quarnel::cli {

namespace {

using json = nlohmann::ordered_json;

// Every command here reads its grid through this, so the MIDI builders receive the grid after
// Analyser_Tout has run on it.
grid::Grille Lire_Grille_Analysee(const std::string& chemin) {
    grid::Grille grille = Lire_Grille(chemin);
    analysis::Analyser_Tout(grille);
    return grille;
}

// save answers an empty string on success, otherwise a message; a failure becomes a file error
// (exit 1) prefixed with the path. On success the answer reports the path, the track count and the
// event count.
json Enregistrer(const midi::MidiFileWriter& fichier, const std::string& chemin) {
    const std::string erreur = fichier.save(chemin);
    if (!erreur.empty()) throw Erreur_Fichier(chemin + ": " + erreur);
    return json{
        {"file", chemin}, {"tracks", fichier.trackCount()}, {"events", fichier.eventCount()}};
}

// Splits the comma list, trims each piece and looks it up by its command-line name in
// Types_Tramels. For example, "accords, gammes" (15 characters) gives "accords" at 0..7, then npos
// is clamped to 15 and " gammes" trims to "gammes". At debut 16 the loop ends.
midi::Tramels_Demandes Lire_Couches(const std::string& liste) {
    midi::Tramels_Demandes demandes{};
    bool une = false;
    std::size_t debut = 0;
    // The test is <= so the piece after the last comma is read too, even when it is empty.
    while (debut <= liste.size()) {
        // min turns npos into the end of the string, so the last piece needs no special case.
        const std::size_t virgule = std::min(liste.find(',', debut), liste.size());
        const std::string nom(theory::Trim(std::string_view(liste).substr(debut, virgule - debut)));
        const auto type =
            std::find_if(midi::Types_Tramels.begin(), midi::Types_Tramels.end(),
                         [&](const midi::Type_Tramel& t) { return t.Nom_Cli == nom; });
        if (type == midi::Types_Tramels.end())
            throw Erreur_Argument("export-layers: unknown layer \"" + nom +
                                  "\" (expected tonalites, accords, gammes, alterations, "
                                  "enrichissements)");
        // The flag index is the type's position in Types_Tramels, so Tramels_Demandes must follow
        // that table's order. A repeated name just sets the same flag again.
        demandes[static_cast<std::size_t>(type - midi::Types_Tramels.begin())] = true;
        une = true;
        debut = virgule + 1;
    }
    if (!une) throw Erreur_Argument("export-layers: --layers needs at least one layer");
    // The alteration and enrichment layers are refused unless the key layer is also requested.
    if (!demandes[midi::Tramel_Tonalites] &&
        (demandes[midi::Tramel_Alterations] || demandes[midi::Tramel_Enrichissements]))
        throw Erreur_Argument("export-layers: alterations and enrichissements need tonalites");
    return demandes;
}

// A present message means refusal; its trimmed text becomes a file error, exit status 1.
void Verifier_Message(const std::optional<grid::Message>& message) {
    if (message) throw Erreur_Fichier(theory::Trim_Copy(message->texte));
}

} // namespace

// All arguments are checked before the grid is read: exactly two positional paths, --layers
// present, and every layer name known. The build's refusal is checked before the file is
// dereferenced and saved.
json Commande_Export_Layers(Arguments args, const Options&) {
    Arguments_Commande a(args, "export-layers");
    const auto liste = a.Option("--layers");
    const auto fichiers = a.Positionnels(2, 2);
    if (!liste) throw Erreur_Argument("export-layers: --layers LIST is required");
    const midi::Tramels_Demandes demandes = Lire_Couches(*liste);
    const grid::Grille grille = Lire_Grille_Analysee(fichiers[0]);
    const midi::Export_Tramel x = midi::Construire_Tramel(grille, demandes);
    Verifier_Message(x.refus);
    return Enregistrer(*x.fichier, fichiers[1]);
}

namespace {

// The listening bar as the options of export-voicing and render set it, and the two paths.
struct Demande_Voicing {
    // The listening bar opened from the grid, then overridden by whichever options were given.
    midi::Barre_Ecoute barre;
    // Positional words as given: the grid path first, then the output path when the command writes
    // one.
    std::vector<std::string> fichiers;
    std::string soundfont; // render and play: --soundfont, else the system's General MIDI one
};

// `fichiers`: the grid, and the output file unless the command only plays. The commands that
// sound (`avec_son`) also take --soundfont.
// `sortie`: the command takes --output (play), the output named as `ports` lists it.
Demande_Voicing Lire_Demande_Voicing(Arguments args, const std::string& commande,
                                     std::size_t fichiers_attendus = 2, bool avec_son = false,
                                     std::optional<std::string>* sortie = nullptr) {
    Arguments_Commande a(args, commande);
    // Only play passes `sortie`. An --output naming anything but the built-in synthesizer clears
    // avec_son, so --soundfont is not read and no missing SoundFont is refused.
    if (sortie) {
        *sortie = a.Option("--output");
        // Another instrument sounds it: no SoundFont is needed.
        if (*sortie && !midi::Est_Synthetiseur_Interne(**sortie)) avec_son = false;
    }
    const auto debut = a.Option("--start");
    const auto fin = a.Option("--end");
    const auto tempo = a.Option("--tempo");
    const bool doubler = a.Drapeau("--double");
    const bool metronome = a.Drapeau("--metronome");
    const bool preroll = a.Drapeau("--preroll");
    const auto octave = a.Option("--octave");
    const auto tessiture = a.Option("--tessitura");
    const auto filtre = a.Option("--filter");
    // Channel 1..16, default 1; it is passed 0-based below, so --channel 10 becomes 9.
    const int canal = a.Option_Entier("--channel", 1, 1, 16);
    const auto comping = a.Option("--comping");
    const bool basse = a.Drapeau("--bass");
    const bool batterie = a.Drapeau("--drums");
    const auto decompte = a.Option("--count-in");
    const auto soundfont = avec_son ? a.Option("--soundfont") : std::nullopt;
    // Exactly fichiers_attendus words: 2 for export-voicing and render, 1 for play.
    const auto fichiers = a.Positionnels(fichiers_attendus, fichiers_attendus);

    // Every option is checked before the grid is read, as a bad argument must not depend on it.
    const auto entier = [&](std::string_view nom, const std::optional<std::string>& texte,
                            int minimum, int maximum) -> std::optional<int> {
        // An absent option stays empty, which keeps the grid's own value.
        if (!texte) return std::nullopt;
        // Rebuilds a two-word "name value" list so Option_Entier's parsing and range message serve
        // the already-read text.
        Arguments_Commande seul(std::vector<std::string>{std::string(nom), *texte}, commande);
        return seul.Option_Entier(nom, 0, minimum, maximum);
    };
    // --start must be 1..Colonnes_Max and --end 2..Colonnes_Max+1.
    const auto n_debut = entier("--start", debut, 1, midi::Colonnes_Max);
    const auto n_fin = entier("--end", fin, 2, midi::Colonnes_Max + 1);
    const auto n_tempo = entier("--tempo", tempo, midi::Tempo_Min, midi::Tempo_Max);
    std::optional<int> n_octave;
    if (octave) {
        const auto it =
            std::find(midi::Octaves_Ecoute.begin(), midi::Octaves_Ecoute.end(), *octave);
        if (it == midi::Octaves_Ecoute.end())
            throw Erreur_Argument(commande + ": --octave: expected +1, 0 or -1, got \"" + *octave +
                                  "\"");
        // The bar stores the position in Octaves_Ecoute, not the signed number typed.
        n_octave = static_cast<int>(it - midi::Octaves_Ecoute.begin());
    }
    std::optional<int> n_tessiture;
    if (tessiture) {
        std::string note = *tessiture;
        // Only the first letter is lowered, so "F#" matches the table as "f#".
        if (!note.empty() && note[0] >= 'A' && note[0] <= 'G') note[0] = char(note[0] - 'A' + 'a');
        const auto it = std::find(midi::Notes_Tessiture.begin(), midi::Notes_Tessiture.end(), note);
        if (it == midi::Notes_Tessiture.end())
            throw Erreur_Argument(commande +
                                  ": --tessitura: expected one of c, c#, d, d#, e, "
                                  "f, f#, g, g#, a, a#, b, got \"" +
                                  *tessiture + "\"");
        // The position in Notes_Tessiture is applied through Changer_Tessiture below, not stored
        // directly.
        n_tessiture = static_cast<int>(it - midi::Notes_Tessiture.begin());
    }
    // No --filter, or "none", leaves every voice in.
    int valeur_filtre = midi::Filtre_Aucun;
    if (filtre) {
        if (*filtre == "fifths")
            valeur_filtre = midi::Filtre_Sans_Quintes;
        else if (*filtre == "thirds")
            valeur_filtre = midi::Filtre_Sans_Tierces;
        else if (*filtre != "none")
            throw Erreur_Argument(commande +
                                  ": --filter: expected none, fifths or thirds, got "
                                  "\"" +
                                  *filtre + "\"");
    }
    // Left empty, the grid's own accompaniment pattern stays.
    std::optional<midi::Motif_Accompagnement> motif;
    if (comping) {
        const auto it =
            std::find(midi::Noms_Motifs_Cli.begin(), midi::Noms_Motifs_Cli.end(), *comping);
        if (it == midi::Noms_Motifs_Cli.end())
            throw Erreur_Argument(commande +
                                  ": --comping: expected held, quarters, bass-chords, arpeggio "
                                  "or waltz, got \"" +
                                  *comping + "\"");
        // The enum value is the name's position in Noms_Motifs_Cli, so both must keep the same
        // order.
        motif = static_cast<midi::Motif_Accompagnement>(it - midi::Noms_Motifs_Cli.begin());
    }
    const auto n_decompte = entier("--count-in", decompte, 0, midi::Decompte_Max);
    // Caught early only when both are given. The check at 445 covers one side coming from the
    // grid: for example, grid end 8 and --start 10 passes here but is refused there.
    if (n_debut && n_fin && *n_fin < *n_debut)
        throw Erreur_Argument(commande + ": --end is before --start");

    // The grid is read only once every option has passed.
    grid::Grille grille = Lire_Grille_Analysee(fichiers[0]);
    // As the window opens a file: the voicing filter read from it does not survive.
    for (auto& ligne : grille.Lignes)
        ligne.Filtre_Voiceur = {true, true, true, true};
    // A grid whose positions are incoherent is refused with the grid's own message, as a file
    // error.
    const auto coherence = grille.Coherence_Positions();
    if (coherence.Incoherence)
        throw Erreur_Fichier(theory::Trim_Copy(grid::Grille::Message_Coherence(coherence).texte));

    // The channel is passed 0-based, with the filter chosen above.
    midi::Barre_Ecoute barre = midi::Ouvrir_Barre_Ecoute(grille, canal - 1, valeur_filtre);
    if (n_debut) barre.Debut_Lecture = *n_debut;
    if (n_fin) barre.Fin_Lecture = *n_fin;
    if (barre.Fin_Lecture < barre.Debut_Lecture)
        throw Erreur_Argument(commande + ": the end line (" + std::to_string(barre.Fin_Lecture) +
                              ") is before the start line (" + std::to_string(barre.Debut_Lecture) +
                              ")");
    if (n_tempo) barre.Tempo = *n_tempo;
    if (n_octave) barre.Octave_Ecoute = *n_octave;
    if (n_tessiture) barre.Changer_Tessiture(*n_tessiture);
    // These two are always overwritten, so a grid's own doubled tempo or metronome is off unless
    // the flag is given. --preroll, by contrast, can only switch its setting on.
    barre.Doubler_Tempo = doubler;
    barre.Metronome = metronome;
    if (preroll) barre.Son.PreRoll_Actif = true;
    // The accompaniment options add to the grid's own settings, as --preroll does.
    if (motif) {
        // Asked for by name, the waltz is not quietly played as another pattern.
        if (*motif == midi::Motif_Accompagnement::Valse &&
            midi::Motif_Joue(*motif, barre.Metrique_Courante) != *motif)
            throw Erreur_Argument(commande +
                                  ": --comping waltz needs a grid in 3/4, this one is in " +
                                  theory::Trim_Copy(barre.Metrique_Courante));
        barre.Accompagnement.Motif = *motif;
    }
    if (basse) barre.Accompagnement.Basse = true;
    if (batterie) barre.Accompagnement.Batterie = true;
    if (n_decompte) barre.Accompagnement.Decompte = *n_decompte;
    // The start and then the durations are checked against the final settings; a message from
    // either stops the command.
    Verifier_Message(midi::Verifier_Debut(barre));
    Verifier_Message(midi::Verifier_Durees(barre));
    // The system default is looked up for every command; an empty result only matters when sound
    // is needed.
    Demande_Voicing d{std::move(barre), fichiers, midi::SoundFont_Par_Defaut()};
    if (soundfont) {
        // The bank asked for, or a refusal naming it: the command line never falls back silently.
        const std::string refus = midi::Verifier_SoundFont(*soundfont);
        if (!refus.empty()) throw Erreur_Fichier(refus);
        d.soundfont = *soundfont;
    } else if (avec_son && d.soundfont.empty()) {
        throw Erreur_Fichier("Aucune banque de sons (SoundFont) General MIDI n'est installée.");
    }
    return d;
}

// Set only by the SIGINT handler; a volatile sig_atomic_t is the type a handler may write.
volatile std::sig_atomic_t interruption = 0;

void Sur_Interruption(int) {
    interruption = 1;
}

} // namespace

// Builds the voicing file from the bar and writes it to the second path.
json Commande_Export_Voicing(Arguments args, const Options&) {
    const Demande_Voicing d = Lire_Demande_Voicing(args, "export-voicing");
    return Enregistrer(midi::Fichier_Voicing(d.barre), d.fichiers[1]);
}

// Plays the voicing offline through the SoundFont and writes the samples as WAV through
// Ecrire_Fichier_Atomique. The answer gives the path, the length in seconds and the number of note
// events.
json Commande_Render(Arguments args, const Options&) {
    const Demande_Voicing d = Lire_Demande_Voicing(args, "render", 2, true);
    const std::string octets = midi::Fichier_Voicing(d.barre).bytes();
    const midi::Rendu_Audio rendu =
        midi::Rendre_Octets_Midi(std::vector<std::uint8_t>(octets.begin(), octets.end()),
                                 d.soundfont, d.barre.Volume_Lecteur);
    if (!rendu.ok) throw Erreur_Fichier(rendu.erreur);
    const std::string erreur =
        base::Ecrire_Fichier_Atomique(d.fichiers[1], midi::Octets_Wav(rendu.echantillons));
    if (!erreur.empty()) throw Erreur_Fichier(d.fichiers[1] + ": " + erreur);
    long notes = 0;
    for (const auto& e : rendu.evenements)
        notes += e.type == 0x90 ? 1 : 0;
    const double secondes =
        static_cast<double>(rendu.echantillons.size() / 2) / midi::Lecteur_FluidSynth::Frequence;
    return json{
        {"file", d.fichiers[1]}, {"seconds", std::round(secondes * 1000) / 1000}, {"notes", notes}};
}

json Commande_Ports(Arguments args, const Options&) {
    // ports takes no positional word and answers the list that play --output accepts.
    Arguments_Commande(args, "ports").Positionnels(0, 0);
    return json{{"outputs", midi::Ports_MIDI_Sortie()}};
}

// Plays the voicing live until it ends or Ctrl+C. One positional word, the grid; the output port
// is optional.
json Commande_Play(Arguments args, const Options&) {
    std::optional<std::string> sortie;
    const Demande_Voicing d = Lire_Demande_Voicing(args, "play", 1, true, &sortie);
    const std::string octets = midi::Fichier_Voicing(d.barre).bytes();
    // The player is built with the SoundFont even when an external port receives the events.
    midi::Lecteur_FluidSynth lecteur(d.soundfont);
    lecteur.Fixer_Volume(d.barre.Volume_Lecteur);
    // Naming the built-in synthesizer is the same as giving no --output.
    if (sortie && !midi::Est_Synthetiseur_Interne(*sortie)) {
        // Asked for by name, a missing port is refused: the command line never falls back.
        const midi::Ouverture_Port o = midi::Ouvrir_Port_Sortie(*sortie);
        if (!o.port)
            throw Erreur_Fichier("play: --output: no MIDI output named \"" + *sortie +
                                 "\" here (quarnel-cli ports lists them)");
        lecteur.Fixer_Port(o.port);
    }

    // A temporary SIGINT handler replaces the previous one, which is saved in `avant` and restored
    // both on a failed start and after playback. The flag is cleared before installing so an old
    // value cannot stop this run.
    struct sigaction action {};
    struct sigaction avant {};
    action.sa_handler = &Sur_Interruption;
    sigemptyset(&action.sa_mask);
    interruption = 0;
    sigaction(SIGINT, &action, &avant);
    // Timing starts before playback opens, so the reported seconds include start-up.
    const auto depart = std::chrono::steady_clock::now();
    const midi::Ouverture_Lecteur ouverture = lecteur.Jouer_Octets(
        std::vector<std::uint8_t>(octets.begin(), octets.end()), d.fichiers[0]);
    if (!ouverture.ok) {
        sigaction(SIGINT, &avant, nullptr);
        throw Erreur_Fichier(ouverture.erreur);
    }
    // Polls every 5 ms until the player leaves the playing state or Ctrl+C arrives.
    while (interruption == 0 && lecteur.Etat() == midi::Etat_Lecteur::Lecture)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The last notes ring out to their end; Ctrl+C cuts everything at once.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (interruption == 0 && lecteur.Voix_Actives() > 0 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool interrompu = interruption != 0;
    // Only an interruption stops the player explicitly; a normal end leaves it as it is.
    if (interrompu) lecteur.Arreter();
    sigaction(SIGINT, &avant, nullptr);
    // An output failure is reported after the handler is restored, as a file error.
    if (const std::string panne = lecteur.Panne_Sortie(); !panne.empty())
        throw Erreur_Fichier(panne);
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - depart).count();
    // Without --output the answer names the built-in synthesizer.
    json reponse{{"file", d.fichiers[0]},
                 {"output", sortie.value_or(std::string(midi::Nom_Synthetiseur_Interne))},
                 {"soundfont", d.soundfont},
                 {"seconds", std::round(secondes * 1000) / 1000},
                 {"interrupted", interrompu}};
    // Thrown as a refusal so Executer still prints this answer and exits with Statut_Interruption
    // instead of 0.
    if (interrompu) throw Reponse_Refus(std::move(reponse), Statut_Interruption);
    return reponse;
}

// Three positional words: grid, line, output. The line number is range-checked before the grid is
// read, then checked against the grid's actual line count. Both the chord and the scale must be
// non-blank after trimming.
json Commande_Quick_Play(Arguments args, const Options&) {
    Arguments_Commande a(args, "quick-play");
    const int canal = a.Option_Entier("--channel", 1, 1, 16);
    const auto mots = a.Positionnels(3, 3);
    Arguments_Commande seul(std::vector<std::string>{"LINE", mots[1]}, "quick-play");
    const int ligne = seul.Option_Entier("LINE", 0, 1, midi::Colonnes_Max + 1);
    const grid::Grille grille = Lire_Grille_Analysee(mots[0]);
    if (ligne > grille.Nombre_Lignes)
        throw Erreur_Fichier("quick-play: the grid has " + std::to_string(grille.Nombre_Lignes) +
                             " lines");
    // The user's 1-based line becomes a 0-based index.
    const grid::Ligne_Grille& l = grille.Lignes[static_cast<std::size_t>(ligne - 1)];
    if (theory::Trim(l.Accord).empty() || theory::Trim(l.Gamme).empty())
        throw Erreur_Fichier("quick-play: line " + std::to_string(ligne) +
                             " needs both a chord and a scale");
    const auto fichier =
        midi::Fichier_Jeu_Rapide(l.Accord, l.Gamme, grille.Metrique_Courante,
                                 midi::Reglages_Son_Grille(grille.Reglages_Ecoute, canal - 1));
    // An empty result means this chord cannot be played; that is reported as a file error naming
    // the line.
    if (!fichier)
        throw Erreur_Fichier("quick-play: the chord \"" + l.Accord + "\" of line " +
                             std::to_string(ligne) + " cannot be played");
    return Enregistrer(*fichier, mots[2]);
}

} // namespace quarnel::cli
