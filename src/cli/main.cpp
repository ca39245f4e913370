// quarnel-cli: the theory core from a shell. One command per run, one JSON document on standard
// output; a bad argument gives a message on standard error and exit status 2.
#include "cli/commands.h"

#include "quarnel_version.h"

#include <array>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace quarnel::cli {

namespace {

// Exit status for a refused argument when Executer returns it itself. main returns the same value
// 2 for an Erreur_Argument thrown from anywhere.
constexpr int Sortie_Erreur_Argument = 2;

// Each entry holds the name matched against the first word, the usage text, the one-line summary
// and the handler. Executer searches this order, so the first entry with a given name wins.
// Afficher_Aide lists the commands in the same order.
constexpr std::array Table_Commandes = {
    Commande{"chord", "\"ROOT SUFFIX\"",
             "root, suffix, validity, size class and the four notes of a chord symbol",
             &Commande_Chord},
    Commande{"name-chord", "NOTE NOTE NOTE [NOTE]",
             "name the chord formed by three or four stacked notes", &Commande_Name_Chord},
    Commande{"key", "\"TONIC FAMILY\"",
             "degree notes, degree chords and mode names of a key (Maj, MinH, MinM, MajH)",
             &Commande_Key},
    Commande{"scale", "\"TONIC CODE\"", "display name and notes of a scale", &Commande_Scale},
    Commande{"mode", "GROUP INDEX TONIC",
             "notes and degree chords of a constructed mode (group 1-4, index from 0)",
             &Commande_Mode},
    Commande{"adjacent", "\"TONIC FAMILY\"", "the five keys adjacent to a key in Maj or MinH",
             &Commande_Adjacent},
    Commande{"scales-for", "\"ROOT SUFFIX\"",
             "the playable-scale list of a chord, with its section headers", &Commande_Scales_For},
    Commande{"analyse", "[--size N] [--cycle N] [--block N] FILE",
             "the analysis of every line of a grid file, as the window shows it",
             &Commande_Analyse},
    Commande{"origins", "FILE LINE",
             "the borrowed notes of a line (from 1) with their origin keys and counts",
             &Commande_Origins},
    Commande{"export-csv", "FILE OUT.csv", "the CSV export of a grid file", &Commande_Export_Csv},
    Commande{"convert", "FILE OUT.zic2", "read a grid file and write it again", &Commande_Convert},
    Commande{"transpose", "FILE SHIFT OUT.zic2",
             "every line's key, chord and scale moved by SHIFT semitones (-11..11)",
             &Commande_Transpose},
    Commande{"export-layers", "FILE OUT.mid --layers LIST",
             "the MIDI layer file of a grid; LIST: tonalites,accords,gammes,alterations,"
             "enrichissements",
             &Commande_Export_Layers},
    Commande{"export-voicing", "FILE OUT.mid [OPTIONS]",
             "the voicing file the listening bar plays (options below)", &Commande_Export_Voicing},
    Commande{"quick-play", "FILE LINE OUT.mid [--channel N]",
             "the file that plays one line's chord, then its scale", &Commande_Quick_Play},
    Commande{"search-chord", "[--families MMMM] [--key KEY] NOTE NOTE NOTE [NOTE]",
             "the chords three or four notes form, or the four-note chords holding three",
             &Commande_Search_Chord},
    Commande{"search-key", "[--families MMMM] [NOTE...]",
             "the keys whose scale holds every note given (0 to 7 notes)", &Commande_Search_Key},
    Commande{"search-scales", "FILE LINE [--size N] [--option usual|plain]",
             "the advanced scale search over the N lines ending at grid line LINE",
             &Commande_Search_Scales},
    Commande{"propose-chords", "\"TONIC FAMILY\" | --scale \"TONIC NAME\"",
             "the chords the chord entry dialog proposes by degree, or for a scale",
             &Commande_Propose_Chords},
    Commande{"substitutes", "\"TONIC FAMILY\" \"CHORD\"",
             "the classic substitutes of a chord of a major key, by degree", &Commande_Substitutes},
    Commande{"neighbours", "\"TONIC FAMILY\" \"CHORD\" [--sizes A B C] [--families MMMM]",
             "the neighbour-chord table of a chord (sizes 0-3, family flags Maj MinH MinM MajH)",
             &Commande_Neighbours},
    Commande{"progression", "NAME \"TONIC FAMILY\" [--bars FIRST-LAST]",
             "the tonal sequence editor's chords for a catalogue progression in a key",
             &Commande_Progression},
    Commande{"write-progression",
             "FILE NAME \"TONIC FAMILY\" LINE OUT.zic2 [--bars FIRST-LAST] [--start N]",
             "the grid after writing a catalogue progression from grid line LINE",
             &Commande_Write_Progression},
    Commande{"write-modal", "FILE LINE OUT.zic2 \"CHORD|SCALE\"...",
             "the grid after writing up to 24 chord and scale pairs from grid line LINE",
             &Commande_Write_Modal},
    Commande{"render", "FILE OUT.wav [OPTIONS] [--soundfont F]",
             "the voicing of export-voicing played offline into a WAV file (44.1 kHz, 16-bit)",
             &Commande_Render},
    Commande{"play", "FILE [OPTIONS] [--soundfont F] [--output NAME]",
             "the voicing of export-voicing played on the audio output; Ctrl+C stops it (130)",
             &Commande_Play},
    Commande{"ports", "",
             "the outputs play --output takes: the built-in synthesizer, the MIDI ports",
             &Commande_Ports},
    Commande{"export-pdf", "FILE OUT.pdf [--analysis] [--scales]",
             "the grid as a chord chart on A4 pages; with its analysis table, with scales",
             &Commande_Export_Pdf},
    Commande{"diagram", "FILE LINE OUT.svg [--instrument I] [--labels L]",
             "one line's notes on a piano, guitar or bass as SVG, and the notes of each role",
             &Commande_Diagram},
    Commande{"export-musicxml", "FILE OUT.musicxml|OUT.mxl",
             "the grid's chords as a MusicXML score (.mxl: the compressed container)",
             &Commande_Export_MusicXML},
    Commande{"import", "IN OUT.zic2",
             "a MusicXML score (.musicxml, .mxl) or a chord chart (text, ChordPro) as a grid file",
             &Commande_Import},
};

// Prints the usage from the table, then fixed text for the options. The option list is not derived
// from Table_Commandes, so a new command option appears in --help only if it is written here.
void Afficher_Aide(std::ostream& out) {
    out << "Usage: quarnel-cli [--clef #|b] COMMAND ARGUMENTS...\n\n"
           "Every command prints one JSON document on standard output.\n"
           "Note names are lower case, in sharps unless --clef b is given.\n\nCommands:\n";
    for (const auto& c : Commandes()) {
        std::string ligne = "  " + std::string(c.nom) + " " + std::string(c.usage);
        // Name and usage are padded to column 34 so the summaries line up. For example, "  ports "
        // is 8 characters, so 26 spaces are added. A line of 34 characters or more, such as
        // write-progression's, ends there instead, and the summary starts on the next line
        // indented by 34 spaces.
        if (ligne.size() < 34)
            ligne.resize(34, ' ');
        else
            ligne += "\n" + std::string(34, ' ');
        out << ligne << c.resume << "\n";
    }
    out << "\nOptions:\n"
           "  --clef #|b                      spelling of the notes answered (default #)\n"
           "  --help                          this list\n"
           "  --version                       the program's version\n"
           "\nOptions of one command follow its name:\n"
           "  analyse --size N                degree chords 0 triads, 1 sevenths, 2 ninths, 3 "
           "elevenths\n"
           "  analyse --cycle N               degree order 0 seconds, 1 thirds, 2 fourths, 3 "
           "fifths\n"
           "  (render and play take the options of export-voicing)\n"
           "  render, play --soundfont F      the SoundFont (default: the system's General MIDI)\n"
           "  play --output NAME              another instrument's MIDI port (as ports lists it)\n"
           "                                  receives the events instead of the audio output\n"
           "  export-voicing --start N --end N   first and last grid lines played (1-based)\n"
           "  export-voicing --tempo T        40 to 240; --double doubles it\n"
           "  export-voicing --metronome --preroll   count-in and clicks; one silent measure\n"
           "  export-voicing --octave +1|0|-1 --tessitura NOTE   where the voicing sits\n"
           "  export-voicing --filter none|fifths|thirds   voices left out\n"
           "  export-voicing --comping held|quarters|bass-chords|arpeggio|waltz   how the "
           "voicing\n"
           "                                  is struck (waltz: grids in 3/4 only)\n"
           "  export-voicing --bass --drums   a bass line on the channel after the voicing's,\n"
           "                                  a drum kit on channel 10\n"
           "  export-voicing --count-in N     0 to 2 measures of clicks before the first chord\n"
           "  export-voicing, quick-play --channel N   MIDI channel 1 to 16 (default 1)\n"
           "  (export-voicing defaults come from the grid's own listening settings)\n"
           "  search-chord --families MMMM    families Maj MinH MinM MajH, 0 or 1 each (default "
           "1100)\n"
           "  search-chord --key KEY          the current key shown beside completion results\n"
           "  search-key --families MMMM      families Maj MinH MinM MajH (default 1111)\n"
           "  search-scales --size N          lines in the selection, 1 to 7 (default 1)\n"
           "  search-scales --option O        usual: scales of the common keys (default);\n"
           "                                  plain: scales on the common notes without "
           "borrowings\n"
           "  analyse --block N               common notes, keys and scales of the N lines "
           "(1-7) ending at each line\n"
           "  progression --bars FIRST-LAST   only those bars of the progression (1-12)\n"
           "  write-progression --start N     the start number: writing from line N (1-128)\n"
           "  export-pdf --analysis           the analysis table on its own pages\n"
           "  export-pdf --scales             each line's scale under its chord\n"
           "  diagram --instrument I          piano (default), guitar or bass\n"
           "  diagram --labels L              notes (default) or intervals above the root\n";
}

// argv split into the global options and the command words; Executer acts on the two flags before
// it looks at the words.
struct Ligne_Commande {
    Options options;
    bool aide = false;
    bool version = false;
    std::vector<std::string> mots; // the command name and its arguments
};

// Scans argv from index 1, past the program name. --help, -h, --version and --clef are taken
// wherever they stand, even after the command name, so no command ever receives them.
Ligne_Commande Lire_Ligne(int argc, char** argv) {
    Ligne_Commande l;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            l.aide = true;
        } else if (a == "--version") {
            l.version = true;
        } else if (a == "--clef" || a.rfind("--clef=", 0) == 0) {
            std::string valeur;
            if (a == "--clef") {
                // "--clef" as the last word has no value to take.
                if (i + 1 >= argc) throw Erreur_Argument("--clef needs a value: # or b");
                valeur = argv[++i];
            } else {
                // 7 is the length of "--clef=", so "--clef=#" gives "#".
                valeur = a.substr(7);
            }
            // Only "#" and "b" pass, so an empty value from "--clef=" is refused too.
            if (valeur != "#" && valeur != "b")
                throw Erreur_Argument("--clef: expected # or b, got \"" + valeur + "\"");
            // A later --clef replaces an earlier one.
            l.options.clef = valeur;
        } else if (l.mots.empty() && a.size() > 2 && a.rfind("--", 0) == 0) {
            // Before the command name only the global options are known; after it, options
            // belong to the command, which reads them itself.
            throw Erreur_Argument("unknown option " + a);
        } else {
            // Single-dash words such as a negative SHIFT ("-5") reach here, since only words
            // starting with "--" are refused. A bare "--" is also kept as a word, because the
            // refusal needs more than two characters.
            l.mots.push_back(a);
        }
    }
    return l;
}

// Precedence is --help, then --version, then the command. Argument errors thrown here or by the
// command reach main, which prints them on standard error without any JSON.
int Executer(int argc, char** argv) {
    const Ligne_Commande l = Lire_Ligne(argc, argv);
    // Help requested alongside a command still wins; it goes to standard output with status 0.
    if (l.aide) {
        Afficher_Aide(std::cout);
        return 0;
    }
    if (l.version) {
        // QUARNEL_VERSION is pasted as an adjacent string literal, so it must expand to one.
        std::cout << "quarnel-cli " QUARNEL_VERSION "\n";
        return 0;
    }
    // With no command the help goes to standard error, keeping standard output free of anything
    // but JSON.
    if (l.mots.empty()) {
        std::cerr << "quarnel-cli: no command given\n\n";
        Afficher_Aide(std::cerr);
        return Sortie_Erreur_Argument;
    }
    for (const auto& c : Commandes()) {
        if (c.nom != l.mots.front()) continue;
        // ordered_json keeps keys in insertion order, so fields print in the order the command
        // built them. The dump below writes one compact line (indent -1) and, with the replace
        // handler, substitutes U+FFFD for invalid UTF-8 instead of throwing.
        nlohmann::ordered_json resultat;
        int statut = 0;
        try {
            // The handler gets the words after the command name; l is const and outlives the call,
            // so the span over l.mots stays valid.
            resultat = c.executer(Arguments(l.mots).subspan(1), l.options);
        } catch (const Reponse_Refus& refus) {
            resultat = refus.Reponse();
            statut = refus.Statut();
        }
        // Arguments are echoed in the answer: never let a stray byte make the output invalid.
        std::cout << resultat.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << "\n";
        // Status is 0 unless the command refused with a status.
        return statut;
    }
    // Reached only when no table entry has the given name.
    throw Erreur_Argument("unknown command \"" + l.mots.front() + "\" (see --help)");
}

} // namespace

// The array is constexpr at namespace scope with static storage, so the returned span never
// dangles.
std::span<const Commande> Commandes() {
    return Table_Commandes;
}

} // namespace quarnel::cli

// Maps each failure to an exit status: argument errors 2, file errors 1, any other std::exception
// 1 with "internal error". Specific handlers come first, since an earlier std::exception handler
// would take any of them that derive from it.
int main(int argc, char** argv) {
    try {
        return quarnel::cli::Executer(argc, argv);
    } catch (const quarnel::cli::Erreur_Argument& e) {
        std::cerr << "quarnel-cli: " << e.what() << "\n";
        return 2;
    } catch (const quarnel::cli::Erreur_Fichier& e) {
        std::cerr << "quarnel-cli: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quarnel-cli: internal error: " << e.what() << "\n";
        return 1;
    }
}
