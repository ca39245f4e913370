// The readers of the program's short texts: a key ("C Maj"), a chord ("D m7") and the pitch-class
// sets they stand for. Every layer reads keys and chords here, and note names with Classe_Note
// (theory/notes.h), so that a text means the same thing in the analysis, the transposition, the
// key signature advice, the windows and the headless program.
//
// A key or chord text is cut at its first blank after trimming: the tonic or root before it, the
// family code or suffix after it (trimmed). The note part is read by Classe_Note: the 17
// spellings, letter case free. Family codes and suffixes are compared exactly (case counts).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::theory {

// A key, chord or scale text cut at its first blank: "D m7" gives "D" and "m7" (both trimmed);
// a text without a blank is all head.
struct Texte_Coupe {
    std::string_view Tete;
    std::string_view Reste;
};
constexpr Texte_Coupe Couper_Texte(std::string_view texte) {
    texte = Trim(texte);
    const std::size_t blanc = texte.find(' ');
    if (blanc == std::string_view::npos) return {texte, {}};
    return {texte.substr(0, blanc), Trim(texte.substr(blanc + 1))};
}

// A short text (a family code, a chord suffix) packed into one integer, so that table lookups
// compare integers: texts of up to 8 characters get distinct values; longer texts all get ~0.
constexpr std::uint64_t Cle_Courte(std::string_view texte) {
    if (texte.size() > 8) return ~std::uint64_t{0};
    std::uint64_t cle = 0;
    for (std::size_t i = 0; i < texte.size(); ++i)
        cle |= std::uint64_t{static_cast<unsigned char>(texte[i])} << (8 * i);
    return cle;
}

// Pitch classes 0..11 as bits (bit k = pitch class k).
using Masque_Notes = std::uint16_t;

// The seven notes of every key as bits, by [family in order A][tonic pitch class], built from
// the degree offsets of the families.
inline constexpr std::array<std::array<Masque_Notes, 12>, 4> Masques_Tonalites = [] {
    std::array<std::array<Masque_Notes, 12>, 4> t{};
    for (std::size_t f = 0; f < 4; ++f)
        for (std::size_t tonique = 0; tonique < 12; ++tonique)
            for (const int d : Decalages_Degres[f])
                t[f][tonique] |= static_cast<Masque_Notes>(1u << ((tonique + d) % 12));
    return t;
}();

// ---- Keys -----------------------------------------------------------------------------------

// Tonic pitch class 0..11 and family index in order A ("Maj", "MinH", "MinM", "MajH"); both -1
// when the text is not a key.
struct Tonalite_Lue {
    int Tonique = -1;
    int Famille = -1;
    constexpr bool Valide() const { return Tonique >= 0 && Famille >= 0; }
};

constexpr Tonalite_Lue Lire_Tonalite(std::string_view tonalite) {
    const auto [tonique, famille] = Couper_Texte(tonalite);
    const int t = Classe_Note(tonique);
    // Family codes compared as packed integers: this runs several times on every line.
    const std::uint64_t code = Cle_Courte(famille);
    for (std::size_t f = 0; f < Familles_Mode.size(); ++f)
        if (t >= 0 && Cle_Courte(Familles_Mode[f]) == code) return {t, static_cast<int>(f)};
    return {};
}

// The seven notes of a key as bits; 0 when the key is not valid.
constexpr Masque_Notes Masque_Tonalite(Tonalite_Lue cle) {
    if (!cle.Valide()) return 0;
    return Masques_Tonalites[static_cast<std::size_t>(cle.Famille)]
                            [static_cast<std::size_t>(cle.Tonique)];
}

// The pitch classes of a mask as 12 texts indexed by pitch class: the lower-case name in the
// clef's spelling where the bit is set, "" elsewhere.
constexpr std::array<std::string_view, 12> Notes_Par_Classe(Masque_Notes notes,
                                                            std::string_view clef) {
    std::array<std::string_view, 12> r{};
    for (int classe = 0; classe < 12; ++classe)
        if ((notes & (1u << classe)) != 0)
            r[static_cast<std::size_t>(classe)] = Nom_Note(classe, clef);
    return r;
}

// ---- Chords ---------------------------------------------------------------------------------

// A chord read once: root and suffix as written (trimmed), the root's pitch class (-1 when the
// root is no note name), the suffix's intervals (nullptr when the suffix has no notes) and the
// pitch classes of its four notes (-1 where none; all -1 unless both parts are known).
struct Accord_Lu {
    std::string_view Racine;
    std::string_view Chiffrage;
    int Classe_Racine = -1;
    const Intervalles_Accord* Type = nullptr;
    std::array<int, 4> Notes{-1, -1, -1, -1};
    bool Valide() const { return Classe_Racine >= 0 && Type != nullptr; }
};

Accord_Lu Lire_Accord(std::string_view accord);

} // namespace quarnel::theory

namespace quarnel::theory {

// ---- Chord symbols as other programs and people write them ----------------------------------
//
// Lead sheets, songbooks and notation programs write chords in many spellings ("Bbmaj7", "F#-7b5",
// "C7sus", "Dm(add9)", "G7/B"), and mean the usual thing by "9", "11" and "13" (a seventh chord
// with extensions), which the grid's catalogue does not hold. The reader turns a symbol into the
// pitch classes it stands for, then the grid's chord with exactly those notes, or, when there is
// none, the catalogue chord on the same root that keeps the most of them, third and seventh first.

// A chord brought into the grid.
struct Symbole_Lu {
    bool Lu = false;        // false: the text is no chord symbol
    std::string Accord;     // the grid's text: sharp root, one blank, catalogue suffix ("A# 7M")
    bool Approche = false;  // no catalogue chord has exactly the symbol's notes (or a bass was lost)
    Masque_Notes Notes = 0; // the pitch classes the symbol stands for, bass included
};

// Reads a chord symbol in the usual spellings. Flat roots come back in sharps, as the grid spells;
// sixth chords go through the entry rule ("C6" is "A m7", the same notes).
Symbole_Lu Lire_Symbole_Accord(std::string_view symbole);

// The grid's chord for a root (pitch class) and the pitch classes heard (bits, root included).
// `basse_perdue`: the source named a bass other than the root, which the grid cannot hold.
// `tierce_lue`: the semitones of the source's own third (or its replacement), which decides
// between catalogue chords that have the same notes; -1 when unknown.
Symbole_Lu Accord_Catalogue(int racine, Masque_Notes notes, bool basse_perdue = false,
                            int tierce_lue = -1);

} // namespace quarnel::theory
