// Mode families, keys and degree chords.
//
// A key (`Tonalite`) is a tonic, one blank and a family code: "C Maj", "F# MinH". The four
// families are the seven-note scales whose degrees generate the chords a key offers. Two index
// orders of the families exist and differ:
//   order A ("Maj", "MinH", "MinM", "MajH"): degree chords, mode names, family check boxes;
//   order B (`Codes_Familles`: "Maj", "MajH", "MinH", "MinM"): the key input field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel::theory {

// ---- Families -----------------------------------------------------------------------------

inline constexpr int Nombre_Familles = 4;

// Family codes and long names in order A.
inline constexpr std::array<std::string_view, 4> Familles_Mode = {"Maj", "MinH", "MinM", "MajH"};
inline constexpr std::array<std::string_view, 4> Noms_Familles = {
    "Majeur", "Mineur Harmonique", "Mineur Mélodique", "Majeur Harmonique"};

// Order B, used by the key input field.
inline constexpr std::array<std::string_view, 4> Codes_Familles = {"Maj", "MajH", "MinH", "MinM"};
inline constexpr std::array<std::string_view, 4> Codes_Familles_Minuscules = {"maj", "majh", "minh",
                                                                              "minm"};

// Steps in semitones between successive degrees (the seventh step back to the octave is implied).
inline constexpr std::array<std::int16_t, 6> Intervalles_Maj = {2, 2, 1, 2, 2, 2};
inline constexpr std::array<std::int16_t, 6> Intervalles_MinH = {2, 1, 2, 2, 1, 3};
inline constexpr std::array<std::int16_t, 6> Intervalles_MinM = {2, 1, 2, 2, 2, 2};
inline constexpr std::array<std::int16_t, 6> Intervalles_MajH = {2, 2, 1, 2, 1, 3};

// Semitones of degrees I..VII above the tonic, by family in order A; built from the steps.
inline constexpr std::array<std::array<std::int16_t, 7>, 4> Decalages_Degres = [] {
    const std::array<const std::array<std::int16_t, 6>*, 4> pas = {
        &Intervalles_Maj, &Intervalles_MinH, &Intervalles_MinM, &Intervalles_MajH};
    std::array<std::array<std::int16_t, 7>, 4> t{};
    for (std::size_t f = 0; f < 4; ++f) {
        t[f][0] = 0;
        for (std::size_t d = 1; d < 7; ++d)
            t[f][d] = static_cast<std::int16_t>(t[f][d - 1] + (*pas[f])[d - 1]);
    }
    return t;
}();

// Index of a family code in order A / order B; -1 for any other text (case counts).
int Index_Famille(std::string_view code);
int Index_Famille_B(std::string_view code);

// Long name of a family code ("MinM" -> "Mineur Mélodique"); "" for any other code. Given a
// whole key ("C Maj"), the tonic is kept in front: "C Majeur" (or "" when the family is unknown).
std::string Trad_Nom_Gam(std::string_view code);

// ---- Keys ---------------------------------------------------------------------------------

// Tonic part of a key: the characters before the first blank among the first 20 characters;
// the first 20 characters when there is no blank among them.
std::string Tonal(std::string_view tonalite);
// Family part of a key: the characters after the first blank; "" when there is no blank.
std::string Modal(std::string_view tonalite);

// Normalises the family part of a typed key: "Maj"/"maj"/"MAJ"/"" -> "Maj", and likewise for
// "MinH", "MinM", "MajH" (exact spelling, all lower or all upper case). Anything else gives
// "Faux": the entry is refused. Surrounding blanks are ignored.
std::string Normaliser_Famille(std::string_view famille);

// First index 0..11 of a note name in either case and either spelling ("c", "Db", "A#", "DB");
// -1 for anything that is not one of the 17 spellings. Surrounding blanks are ignored.
int Index_Tonique(std::string_view note);

// Lower-case name of degree 0..6 of the key (tonic, family code), in the clef's spelling
// ("#" sharps, anything else flats). "" for an unknown family, tonic or degree.
std::string Note_Degre(std::string_view tonique, std::string_view famille, std::string_view clef,
                       int degre);

// ---- Degree chords ------------------------------------------------------------------------

using Table_Degres = std::array<std::string_view, 7>;

inline constexpr Table_Degres Degres3_Maj = {"", "m", "m", "", "", "m", "mb5"};
inline constexpr Table_Degres Degres3s_Maj = {"sus4", "m", "m", "", "sus4", "m", "mb5"};
inline constexpr Table_Degres Degres6_Maj = {"6", "m6", "mb6", "6", "6", "mb6", "mb5b6"};
inline constexpr Table_Degres Degres7_Maj = {"7M", "m7", "m7", "7M", "7", "m7", "m7b5"};
inline constexpr Table_Degres Degres7s_Maj = {"7M", "m7", "m7", "7M", "7sus4", "m7", "m7b5"};
inline constexpr Table_Degres Degres9_Maj = {"9", "m9", "mb9", "9", "9", "m9", "mb5b9"};
inline constexpr Table_Degres Degres11_Maj = {"11", "m11", "m11", "11#", "11", "m11", "mb511"};

inline constexpr Table_Degres Degres3_MinH = {"m", "mb5", "5#", "m", "", "", "mb5"};
inline constexpr Table_Degres Degres3s_MinH = {"m", "mb5", "5#", "m", "sus4", "", "mb5"};
inline constexpr Table_Degres Degres6_MinH = {"mb6", "mb56", "m5#6", "m6", "b6", "6", "mb5b6"};
inline constexpr Table_Degres Degres7_MinH = {"m7M", "m7b5", "7M5#", "m7", "7", "7M", "7dim"};
inline constexpr Table_Degres Degres7s_MinH = {"m7M", "m7b5", "7M5#", "m7", "7sus4", "7M", "7dim"};
inline constexpr Table_Degres Degres9_MinH = {"m9", "mb5b9", "5#9", "m9", "b9", "9#", "mb5b9"};
inline constexpr Table_Degres Degres11_MinH = {"m11", "mb511", "5#11",  "m11#",
                                               "11",  "11#",   "mb5b11"};

inline constexpr Table_Degres Degres3_MinM = {"m", "m", "5#", "", "", "mb5", "mb5"};
inline constexpr Table_Degres Degres3s_MinM = {"m", "m", "5#", "", "sus4", "mb5", "mb5"};
inline constexpr Table_Degres Degres6_MinM = {"m6", "m6", "m5#6", "6", "b6", "mb5b6", "mb5b6"};
inline constexpr Table_Degres Degres7_MinM = {"m7M", "m7", "7M5#", "7", "7", "m7b5", "m7b5"};
inline constexpr Table_Degres Degres7s_MinM = {"m7M", "m7", "7M5#", "7", "7sus4", "m7b5", "m7b5"};
inline constexpr Table_Degres Degres9_MinM = {"m9", "mb9", "5#9", "9", "9", "mb59", "mb5b9"};
inline constexpr Table_Degres Degres11_MinM = {"m11", "m11",   "5#11#", "11#",
                                               "11",  "mb511", "mb5b11"};

inline constexpr Table_Degres Degres3_MajH = {"", "mb5", "m", "m", "", "5#", "mb5"};
inline constexpr Table_Degres Degres3s_MajH = {"", "mb5", "m", "m", "sus4", "5#", "mb5"};
inline constexpr Table_Degres Degres6_MajH = {"b6", "mb56", "mb6", "m6", "6", "5#6", "mb5b6"};
inline constexpr Table_Degres Degres7_MajH = {"7M", "m7b5", "m7", "m7M", "7", "7M5#", "7dim"};
inline constexpr Table_Degres Degres7s_MajH = {"7M", "m7b5", "m7", "m7M", "7sus4", "7M5#", "7dim"};
inline constexpr Table_Degres Degres9_MajH = {"9", "mb59", "mb9", "m9", "b9", "5#9#", "mb5b9"};
// Degree VII of the harmonic major (b d f on C) has the perfect eleventh (e): "mb511". The flat
// eleventh of the harmonic minor's VII would add a note outside the key.
inline constexpr Table_Degres Degres11_MajH = {"11", "mb511", "mb11", "m11#",
                                               "11", "5#11#", "mb511"};

// The seven kinds of degree-chord table, named "3", "3s", "6", "7", "7s", "9", "11".
enum class Sorte_Degres : int {
    Triades,       // "3"
    Triades_Sus,   // "3s"
    Sixtes,        // "6"
    Septiemes,     // "7"
    Septiemes_Sus, // "7s"
    Neuviemes,     // "9"
    Onziemes       // "11"
};
inline constexpr std::array<std::string_view, 7> Noms_Sortes_Degres = {"3",  "3s", "6", "7",
                                                                       "7s", "9",  "11"};

// Every table by [family in order A][kind].
inline constexpr std::array<std::array<const Table_Degres*, 7>, 4> Tables_Degres = {{
    {&Degres3_Maj, &Degres3s_Maj, &Degres6_Maj, &Degres7_Maj, &Degres7s_Maj, &Degres9_Maj,
     &Degres11_Maj},
    {&Degres3_MinH, &Degres3s_MinH, &Degres6_MinH, &Degres7_MinH, &Degres7s_MinH, &Degres9_MinH,
     &Degres11_MinH},
    {&Degres3_MinM, &Degres3s_MinM, &Degres6_MinM, &Degres7_MinM, &Degres7s_MinM, &Degres9_MinM,
     &Degres11_MinM},
    {&Degres3_MajH, &Degres3s_MajH, &Degres6_MajH, &Degres7_MajH, &Degres7s_MajH, &Degres9_MajH,
     &Degres11_MajH},
}};

// The table of a family (order A index 0..3) and kind. The family index must be valid.
constexpr const Table_Degres& Degres(int famille, Sorte_Degres sorte) {
    return *Tables_Degres[static_cast<std::size_t>(famille)][static_cast<std::size_t>(sorte)];
}
// The table of a family code ("MinM") and kind name ("7s"); nullptr when either is unknown.
const Table_Degres* Degres(std::string_view famille, std::string_view sorte);

// Suffixes by [degree 0..6][size: 0 triad, 1 seventh, 2 ninth, 3 eleventh][family in order A].
inline constexpr std::array<std::array<std::array<std::string_view, 4>, 4>, 7> Accords_Degres = [] {
    constexpr std::array<Sorte_Degres, 4> tailles = {Sorte_Degres::Triades, Sorte_Degres::Septiemes,
                                                     Sorte_Degres::Neuviemes,
                                                     Sorte_Degres::Onziemes};
    std::array<std::array<std::array<std::string_view, 4>, 4>, 7> t{};
    for (std::size_t d = 0; d < 7; ++d)
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t f = 0; f < 4; ++f)
                t[d][s][f] = Degres(static_cast<int>(f), tailles[s])[d];
    return t;
}();

// Mode names by [degree 0..6][family in order A], as displayed.
inline constexpr std::array<std::array<std::string_view, 4>, 7> Noms_Modes_Grecs = {{
    {"Ionien", "Mode Non Usité", "Mineur Mélodique", "Mode Non Usité"},
    {"Dorien", "Mode Non Usité", "Dorien b2", "Mode Non Usité"},
    {"Phrygien", "Mode Non Usité", "Lydien 5#", "Mode Non Usité"},
    {"Lydien", "Mode Non Usité", "Lydien b7", "Mode Non Usité"},
    {"MixoLydien", "Mode Non Usité", "MixoLydien b6", "Mode Non Usité"},
    {"Eolien", "Mode Non Usité", "Eolien b5", "Mode Non Usité"},
    {"Locrien", "Mode Non Usité", "LOcrien b4", "Mode Non Usité"},
}};

} // namespace quarnel::theory
