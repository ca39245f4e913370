// Scales of the grid: the key notes of a line, the scale column with its colours and the marking
// of the notes the key lacks, the default scale written after a key entry, the scales playable on
// a chord, and a scale turned into pitches for playback.
//
// Everything here is computed from short texts (key, chord, scale) handed in by the caller, so the
// analysis run, the windows and the tests call the same functions. Note names in results are views
// into the constant note tables: they stay valid for the program's whole life.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/message.h"

namespace quarnel::analysis {

// ---- Colours of the scale column ------------------------------------------------------------

inline constexpr int Couleur_Fond_Gamme = 0xC6E1DC;       // every cell of the scale group
inline constexpr int Couleur_Texte_Gamme = 0x000000;      // black
inline constexpr int Couleur_Gamme_Tonalite = 0x0000FF;   // scale text equal to the line's key
inline constexpr int Couleur_Gamme_Autre = 0x004000;      // any other scale text
inline constexpr int Couleur_Texte_Alteration = 0xFFFF00; // a scale note the key lacks...
inline constexpr int Couleur_Fond_Alteration = 0x669987;  // ...on this background
inline constexpr int Couleur_Texte_Bouton = 0x000000;     // the button-text colour of the desktop

// ---- A key read once ------------------------------------------------------------------------

// Tonic pitch class 0..11 and family index in the order "Maj", "MinH", "MinM", "MajH"; both -1
// when the text is not a key ("C Maj", "F# MinH"; the tonic in either case and spelling).
struct Tonalite_Lue {
    int Tonique = -1;
    int Famille = -1;
    bool Valide() const { return Tonique >= 0 && Famille >= 0; }
};
Tonalite_Lue Lire_Tonalite(std::string_view tonalite);

// Pitch classes 0..11 as bits (bit k = pitch class k).
using Masque_Notes = std::uint16_t;
// The seven notes of every key as bits, by [family][tonic pitch class].
inline constexpr std::array<std::array<Masque_Notes, 12>, 4> Masques_Tonalites = [] {
    constexpr std::array<std::array<int, 7>, 4> decalages = {{{0, 2, 4, 5, 7, 9, 11},
                                                              {0, 2, 3, 5, 7, 8, 11},
                                                              {0, 2, 3, 5, 7, 9, 11},
                                                              {0, 2, 4, 5, 7, 8, 11}}};
    std::array<std::array<Masque_Notes, 12>, 4> t{};
    for (std::size_t f = 0; f < 4; ++f)
        for (std::size_t tonique = 0; tonique < 12; ++tonique)
            for (const int d : decalages[f])
                t[f][tonique] |= static_cast<Masque_Notes>(1u << ((tonique + d) % 12));
    return t;
}();
// The seven notes of a key as bits; 0 when the key is not valid.
Masque_Notes Masque_Tonalite(Tonalite_Lue cle);

// Name of a pitch class (any integer, taken modulo 12) in the spelling's lower-case table
// ("#" sharps, anything else flats).
std::string_view Nom_Note(int classe, std::string_view clef);
// The pitch classes of a mask as 12 texts indexed by pitch class: the name where the bit is set,
// "" elsewhere.
std::array<std::string_view, 12> Notes_Par_Classe(Masque_Notes notes, std::string_view clef);

// Any integer taken modulo 12, as an index into a 12-entry table.
constexpr std::size_t Classe12(int classe) {
    return static_cast<std::size_t>(((classe % 12) + 12) % 12);
}

// Surrounding blanks (spaces, tabs, line ends) removed; a plain loop, as cells are short.
constexpr std::string_view Rogner(std::string_view texte) {
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t debut = 0, fin = texte.size();
    while (debut < fin && blanc(texte[debut]))
        ++debut;
    while (fin > debut && blanc(texte[fin - 1]))
        --fin;
    return texte.substr(debut, fin - debut);
}

// A key, chord or scale text cut at its first blank: "D m7" gives "D" and "m7" (both trimmed);
// a text without a blank is all head.
struct Texte_Coupe {
    std::string_view Tete;
    std::string_view Reste;
};
constexpr Texte_Coupe Couper_Texte(std::string_view texte) {
    texte = Rogner(texte);
    const std::size_t blanc = texte.find(' ');
    if (blanc == std::string_view::npos) return {texte, {}};
    return {texte.substr(0, blanc), Rogner(texte.substr(blanc + 1))};
}

// Pitch class 0..11 of a note name in either case and either spelling ("c#", "Db", "DB"); -1 for
// anything that is not one of the 17 spellings. No blanks are skipped: pass trimmed parts.
constexpr int Classe_Note(std::string_view note) {
    if (note.empty() || note.size() > 2) return -1;
    const char l =
        note[0] >= 'A' && note[0] <= 'Z' ? static_cast<char>(note[0] - 'A' + 'a') : note[0];
    if (l < 'a' || l > 'g') return -1;
    constexpr std::array<int, 7> naturelles = {9, 11, 0, 2, 4, 5, 7}; // a..g
    const int base = naturelles[static_cast<std::size_t>(l - 'a')];
    if (note.size() == 1) return base;
    if (note[1] == '#') return (l == 'e' || l == 'b') ? -1 : base + 1;
    if (note[1] == 'b' || note[1] == 'B') return (l == 'c' || l == 'f') ? -1 : base - 1;
    return -1;
}

// A short text (a chord suffix) packed into one integer, so that table lookups compare integers:
// texts of up to 8 characters get distinct values; longer texts all get ~0 (found nowhere).
constexpr std::uint64_t Cle_Courte(std::string_view texte) {
    if (texte.size() > 8) return ~std::uint64_t{0};
    std::uint64_t cle = 0;
    for (std::size_t i = 0; i < texte.size(); ++i)
        cle |= std::uint64_t{static_cast<unsigned char>(texte[i])} << (8 * i);
    return cle;
}

// ---- Key notes of a line --------------------------------------------------------------------

// The seven notes of the line's key, degree I first, lower-case in the clef's spelling; seven
// empty texts for an empty or unreadable key.
std::array<std::string_view, 7> Ecriture_Gammes(std::string_view tonalite, std::string_view clef);

// ---- Scale column of a line -----------------------------------------------------------------

struct Couleurs_Cellule {
    int Texte = Couleur_Texte_Gamme;
    int Fond = Couleur_Fond_Gamme;
    friend bool operator==(const Couleurs_Cellule&, const Couleurs_Cellule&) = default;
};

// The ten cells of a line's scale group: cell 0 the scale text (the line keeps that text itself),
// cells 1..8 its notes, cell 9 a filler.
struct Affichage_Gamme {
    std::array<std::string_view, 8> Notes{}; // cells 1..8, "" where no note
    std::array<Couleurs_Cellule, 10> Couleurs{};
};

// The notes of a scale text (tonic, one blank, code or name) in the clef's spelling, up to eight;
// all empty for an empty text, an unknown tonic or name, and the names known without notes.
std::array<std::string_view, 8> Notes_Gamme_Ligne(std::string_view gamme, std::string_view clef);

// Marks, in a scale group, the note cells the key lacks: cells 1..8 go back to the button-text
// colour on the scale background, and every non-empty note that is not one of the key's notes
// (the key read as a scale: "C Maj" gives C major) gets yellow on #669987. Without a key every
// non-empty note is marked.
void Aff_Alt_ds_Gam(Affichage_Gamme& affichage, std::string_view tonalite, std::string_view clef);

// The scale group of a line after the analysis: black on the scale background; for a scale text,
// its colour (blue when it equals the key text exactly, dark green otherwise), its notes and the
// marking above. An empty scale text gives empty note cells.
Affichage_Gamme Maj_Game(std::string_view gamme, std::string_view tonalite, std::string_view clef);

// The default scale written when a key is entered on a line without a scale.
struct Gamme_Par_Defaut {
    std::string Gamme; // "E Mineur harmonique", or "" for an empty key
    Affichage_Gamme Affichage;
};
// Tonic, one blank and "Majeur" for a "Maj" key, "Mineur harmonique" for any other family; its
// notes in cells 1..8. An empty key gives an empty scale and empty note cells.
Gamme_Par_Defaut Maj_Gam2(std::string_view tonalite, std::string_view clef);

// ---- Scales playable on a chord -------------------------------------------------------------

// Section headers of the list.
inline constexpr std::string_view Entete_GU =
    "----------------- Gammes usuelles ------------------------------------------------------";
inline constexpr std::string_view Entete_GU2 =
    "--------------- Gammes usuelles ------------------------------------------------------";
inline constexpr std::string_view Entete_MG =
    "-------------------- Modes Grecs --------------------------------------------------";
inline constexpr std::string_view Entete_MG2 =
    "------------------ Modes Grecs --------------------------------------------------";
inline constexpr std::string_view Entete_MH =
    "---------------- Modes mineurs H. -------------------------------------------------------";
inline constexpr std::string_view Entete_MM =
    "---------------- Modes mineurs M. -------------------------------------------------------";
inline constexpr std::string_view Entete_MS =
    "-------------- Modes synthétiques ---------------------------------------------------------";

// The playable scales of the main window's chord, handed with the chord to the scale entry
// dialog and read by the common-scale display.
struct Gammes_Accord {
    std::vector<std::string> Liste_Gammes_Accord; // headers and "G Majeur"-like entries
    bool Liste_Gammes_Absente = false;            // the chord's suffix has no list
    std::string Accord_Liste_Gammes;              // the chord the list was built for
};

// The list for a chord text, in the table order of its suffix: section headers, and entries made
// of an upper-case sharp note name and a scale name ("G Majeur"). The root may be written in
// either spelling; an unknown root counts as C. Empty for a suffix without a list.
std::vector<std::string> Liste_Gammes(std::string_view accord, std::string_view clef);
// True when the chord's suffix has a list.
bool Suffixe_A_Liste(std::string_view suffixe);

// Rebuilds `etat.Liste_Gammes_Accord` for the chord; a suffix without a list leaves it empty and
// sets `Liste_Gammes_Absente`. An empty chord text leaves the state as it was.
void Maj_ListeGammes(std::string_view accord, std::string_view clef, Gammes_Accord& etat);

// What Ctrl + click on a line's scale cell leads to.
struct Suite_Clic_Gamme {
    enum class Action {
        Dialogue_Gamme,    // open the scale entry dialog with the state's list
        Avertissement,     // show `message` (one "OK" button) and stop
        Recherche_Avancee, // ask `message` ("OK", "Non"); on "OK" start the advanced search
    };
    Action action = Action::Dialogue_Gamme;
    std::optional<grid::Message> message;
};
// Clears `Liste_Gammes_Absente`, builds the list of the line's chord (or forgets the chord when
// the line has none) and decides what follows.
Suite_Clic_Gamme Clic_Cellule_Gamme(std::string_view accord, std::string_view tonalite,
                                    std::string_view clef, Gammes_Accord& etat);

// ---- Pitches for playback -------------------------------------------------------------------

// Notes with their intervals, as chord and scale playback and the MIDI layer export use them.
// For a chord or a scale: interval 0 is the tonic's pitch class 0..11 and interval k (k >= 1) the
// semitones of note k above the tonic. For borrowed notes and enrichments: interval 0 is the first
// note's pitch class and interval k the semitones 0..11 from the first note up to note k.
struct Notes_Jeu {
    std::array<std::string, 12> Notes_Accord_Jeu{}; // lower-case names
    std::array<int, 12> Intervalles_Accord_Jeu{};
    int Nb_Notes_Accord_Jeu = 0;
    friend bool operator==(const Notes_Jeu&, const Notes_Jeu&) = default;
};

// A scale as pitches: tonic and scale name ("Lydien 2#", "Eolb5"), notes in sharp spelling.
// Nothing for the names that have no notes and for unknown names or tonics: the caller keeps what
// it had.
std::optional<Notes_Jeu> Det_Gamme11(std::string_view tonique, std::string_view nom);

} // namespace quarnel::analysis
