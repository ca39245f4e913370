// The degree-chord panel: beside every line, the seven degree chords of the line's own key, in
// the size chosen for the whole grid and the order of the chosen harmonic cycle, the line's own
// chord picked out in red; a switch suspends the third of the dominant (and of the tonic).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel::analysis {

// ---- Sizes and cycles -----------------------------------------------------------------------

enum class Taille_Degres { Trois_Notes, Septiemes, Neuviemes, Onziemes };
// The items of `Combo2` ("Types d'accords"), in the order of Taille_Degres.
inline constexpr std::array<std::string_view, 4> Tailles_Accords_Degres = {
    "3 notes", "3 notes+7e", "3 notes+9e", "3 notes+11e"};

enum class Cycle_Degres { Secondes, Tierces, Quartes, Quintes };
// The items of `Combo3` ("Mouvements harmoniques"), in the order of Cycle_Degres.
inline constexpr std::array<std::string_view, 4> Cycles_Degres = {
    "Cycle des Secondes", "Cycle des Tierces", "Cycle des Quartes", "Cycle des Quintes"};

// The combo texts read back; any other size text is read as "3 notes", any other cycle text as
// "Cycle des Secondes".
Taille_Degres Lire_Taille(std::string_view texte);
Cycle_Degres Lire_Cycle(std::string_view texte);

inline constexpr std::array<std::string_view, 7> Chiffres_Degres = {"I", "II", "III", "IV",
                                                                    "V", "VI", "VII"};

// Degrees 0..6 in each cycle order: seconds, thirds (III V VII II IV VI I), fourths
// (IV VII III VI II V I), fifths (V II VI III VII IV I).
inline constexpr std::array<std::array<std::int8_t, 7>, 4> Ordres_Cycles = {{
    {0, 1, 2, 3, 4, 5, 6},
    {2, 4, 6, 1, 3, 5, 0},
    {3, 6, 2, 5, 1, 4, 0},
    {4, 1, 5, 2, 6, 3, 0},
}};

// Degree index of a degree numeral: "I" 0, "II" 1, "III"/"IIIb" 2, "IV" 3, "V" 4, "VI"/"VIb" 5,
// "VII" 6; 0 for "" and anything else.
std::int16_t Index_Degre(std::string_view degre);

// ---- Record of a line -----------------------------------------------------------------------

// A chord of the panel with its degree numeral (views into the record and the constant tables).
struct Accord_Degre {
    std::string_view Accord;
    std::string_view Degre;
    friend bool operator==(const Accord_Degre&, const Accord_Degre&) = default;
};

// `Accords_Degres_Ligne`: what one line's panel was computed from and its seven chords.
struct Accords_Degres_Ligne {
    std::string Accord;     // the line's chord text
    bool A_Degre = false;   // the chord has a degree in the line's key
    std::int16_t Degre = 0; // its degree index 0..6 (0 without a degree)
    Taille_Degres Taille = Taille_Degres::Trois_Notes;
    Cycle_Degres Cycle = Cycle_Degres::Secondes;
    bool Suspension = false;
    // Degree chords I..VII (root, one blank, suffix; the major triad is the root alone); seven
    // empty texts for a line without a key.
    std::array<std::string, 7> Accords{};
    // What the chords were last built from (key, size, spelling), so that the next line of the
    // same key keeps them instead of writing them again; only Ecriture_Gammes_Acc3 sets it, and
    // Accords are written by it alone.
    std::uint16_t Calcul = 0xFFFF;

    std::string_view Texte_Taille() const { return Tailles_Accords_Degres[std::size_t(Taille)]; }
    std::string_view Texte_Cycle() const { return Cycles_Degres[std::size_t(Cycle)]; }
    // The seven pairs in a cycle order, or in the record's own.
    std::array<Accord_Degre, 7> Liste(Cycle_Degres cycle) const;
    std::array<Accord_Degre, 7> Liste() const { return Liste(Cycle); }
};

// `Ecriture_Gammes_Acc3`: the record of a line from its key, chord and degree numeral (as the
// analysis wrote it, "" for none), the grid's size and cycle and the suspension switch, in the
// clef's spelling. With the switch on, the triads suspend degree V and, in "Maj" and "MajH" keys,
// degree I ("sus4"); the seventh chords suspend degree V ("7sus4"); ninths and elevenths are never
// suspended. A suspended chord that would hide the line's own chord is left as the chord, so the
// switch never takes the line's chord out of its panel. The record is rewritten in place so that
// its texts keep their storage.
void Ecriture_Gammes_Acc3(std::string_view tonalite, std::string_view accord,
                          std::string_view degre, Taille_Degres taille, Cycle_Degres cycle,
                          bool suspension, std::string_view clef, Accords_Degres_Ligne& record);
Accords_Degres_Ligne Ecriture_Gammes_Acc3(std::string_view tonalite, std::string_view accord,
                                          std::string_view degre, Taille_Degres taille,
                                          Cycle_Degres cycle, bool suspension,
                                          std::string_view clef);

// ---- Display --------------------------------------------------------------------------------

inline constexpr int Couleur_Fond_Degres = 0xDBE8BB;
inline constexpr int Couleur_Texte_Degres = 0x000000;
inline constexpr int Couleur_Accord_Ligne = 0xFF0000; // the line's own chord
inline constexpr int Couleur_Fond_Clic = 0xFFFF00;    // the chord last clicked (and played)
inline constexpr int Couleur_Suspension_Active = 0x008000;
inline constexpr int Couleur_Suspension_Inactive = 0xC0C0C0;

struct Cellule_Degre {
    std::string_view Texte;
    int Couleur_Texte = Couleur_Texte_Degres;
    int Couleur_Fond = Couleur_Fond_Degres;
    friend bool operator==(const Cellule_Degre&, const Cellule_Degre&) = default;
};

// `Affichage_Gammes_Acc`: the line's seven `Grid14` cells and the seven `Grid16` headers in the
// record's cycle order; the column holding the chord of the line's degree is red when the line has
// a chord with a degree.
struct Affichage_Degres {
    std::array<Cellule_Degre, 7> Cellules{};
    std::array<std::string_view, 7> Entetes{};
    int Colonne_Rouge = -1; // the red column, -1 when none
};
Affichage_Degres Affichage_Gammes_Acc(const Accords_Degres_Ligne& record);

// The suspension switch `Command8` is offered for the sizes "3 notes" and "3 notes+7e" only.
bool Suspension_Proposee(Taille_Degres taille);
// Colour of the switch button.
inline constexpr int Couleur_Suspension(bool active) {
    return active ? Couleur_Suspension_Active : Couleur_Suspension_Inactive;
}

// ---- Clicks on the panel --------------------------------------------------------------------

// The four notes of a clicked chord (`Grid15`): root, third, fifth and added note, lower-case in
// the clef's spelling; the fourth empty for a triad, all empty for an unknown chord.
std::array<std::string, 4> Notes_Accord_Degre(std::string_view accord, std::string_view clef);

// Whether the clicked chord is played an octave up: in the seconds order, when its root lies
// below the root of the row's first chord.
bool Octave_Superieure(const Accords_Degres_Ligne& record, int colonne);

} // namespace quarnel::analysis
