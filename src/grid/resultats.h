// What the analysis found on each line of the grid, and the analysis state the grid window keeps
// for its whole life. Plain data held by the document: the analysis fills it, the window paints
// it and the exports read it. Nothing here computes anything.
//
// The analysis of a whole grid runs after every file opening and spelling change, so its results
// are cheap to write: every text that comes from one of the program's constant tables (note
// names, degree numerals, interval names, key names, list captions) is a view into that table,
// valid for the program's whole life. Only the degree chords, composed per key, own their text.
// Whoever writes a result keeps to that rule: a view of a temporary text would dangle.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::grid {

inline constexpr int Lignes_Resultats = 128; // one result per row of the grid's tables

// Colours the analysis gives its cells (0xRRGGBB).
inline constexpr int Couleur_Noire = 0x000000;
inline constexpr int Couleur_Blanche = 0xFFFFFF;
inline constexpr int Couleur_Degre_Hors_Tonalite = 0xF0F98A; // a chord that does not fit its key
inline constexpr int Couleur_Degre_Normale = 0xC0C0C0;
inline constexpr int Couleur_Fond_Gammes = 0xC6E1DC;
inline constexpr int Couleur_Fond_Accords_Degres = 0xDBE8BB;

// A cell of the scale column as the window paints it.
struct Cellule_Analyse {
    std::string_view Texte;
    int Couleur_Texte = Couleur_Noire;
    int Couleur_Fond = Couleur_Fond_Gammes;

    friend bool operator==(const Cellule_Analyse&, const Cellule_Analyse&) = default;
};

// A degree chord of the panel as the window paints it.
struct Cellule_Accord {
    std::string Texte; // "D m7"
    int Couleur_Texte = Couleur_Noire;
    int Couleur_Fond = Couleur_Fond_Accords_Degres;

    friend bool operator==(const Cellule_Accord&, const Cellule_Accord&) = default;
};

// The degree chords of a line, as computed for the panel's size and cycle at that time.
struct Accords_Degres_Ligne {
    std::string_view Taille; // size list text in force ("3 notes+7e")
    std::string_view Cycle;  // cycle list text in force ("Cycle des Quintes")
    int Indice_Degre = 0;    // 0..6, from the line's degree; 0 without one
    // The seven chords of the line's key in the cycle order, the line's own chord in red, and
    // their numerals; empty texts for a line without a key.
    std::array<Cellule_Accord, 7> Cellules;
    std::array<std::string_view, 7> Entetes;

    friend bool operator==(const Accords_Degres_Ligne&, const Accords_Degres_Ligne&) = default;
};

// Everything the analysis shows for one line.
struct Resultat_Ligne {
    std::string_view Degre;                       // "II", "IIIb", "" when the chord does not fit
    std::array<std::string_view, 4> Notes_Accord; // root, third, fifth, fourth note ("" in a triad)
    std::array<std::string_view, 4> Enrichissements; // seventh, ninth, eleventh, thirteenth

    // Borrowed notes, by display column (a pitch class keeps its column for the window's life).
    std::array<std::string_view, 12> Textes_Emprunts;
    // Number of keys that offer the note shown in each column; -1 where the column is empty.
    std::array<std::int16_t, 12> Occurrences_Emprunts{-1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1};
    // Keys ("F Maj") that contain each pitch class, by pitch class, in the order found.
    std::array<std::array<std::string_view, 5>, 12> Origines_Emprunts;

    std::array<std::string_view, 5> Notes_Exterieures; // notes left outside, chromatic from C
    // Interval names: 0..3 the chord notes, 4 unused, 5..8 the enrichments.
    std::array<std::string_view, 9> Intervalles_Ligne;
    std::array<std::string_view, 7> Notes_Tonalite; // the seven notes of the line's key

    // The scale column: cell 0 the scale text (its text is the line's own scale cell, so it is
    // left empty here), 1..8 the scale's notes, 9 the filler.
    std::array<Cellule_Analyse, 10> Cellules_Gamme;

    Accords_Degres_Ligne Accords_Degres;

    int Couleur_Degre = Couleur_Degre_Normale; // background of the degree cell
    int Couleur_Tonalite = Couleur_Blanche;    // the key-colour cell beside the line

    friend bool operator==(const Resultat_Ligne&, const Resultat_Ligne&) = default;
};

// Colours of the common-note strip: the window's background, and the key column's colours that
// the proposed keys take.
inline constexpr int Couleur_Fond_Fenetre_Communes = 0xFFFFC0;
inline constexpr int Couleur_Fond_Propositions = 0xDCDEF1;
inline constexpr int Couleur_Texte_Propositions = 0x0000FF;

// A cell of the common-note strip as the window paints it.
struct Cellule_Communes {
    std::string Texte;
    int Couleur_Texte = Couleur_Noire;
    int Couleur_Fond = Couleur_Fond_Fenetre_Communes;
    friend bool operator==(const Cellule_Communes&, const Cellule_Communes&) = default;
};

// The strip above the grid that describes the current line or block (common notes, proposed
// keys or common scales with their counts) and what it hands to the advanced scale search. Each
// display rebuilds it; the window paints it.
struct Affichage_Communes {
    std::array<Cellule_Communes, 12> Notes_Communes{}; // `Grid10`, pitch classes C..B
    std::array<Cellule_Communes, 10> Propositions{};   // `Grid17`, the strip
    std::array<Cellule_Communes, 10> Comptes{};        // `Label4(0..9)`, above the strip
    // The proposed keys before the family filter, in the order found.
    std::array<std::string, 10> Tonalites_Communes_Ligne{};
    std::string Type_Propositions = "Modes"; // "Modes": the strip holds keys; "Gammes": scales
    std::int16_t Colonne_Propositions = 2;   // where the strip writes: 2 keys, 18 scales
    std::array<bool, 4> Familles_Propositions{true, true, true, true}; // `Check2`: Maj..MajH
    // Handed to the advanced scale search, by pitch class ("" for none).
    std::array<std::string, 12> Notes_Tonalites_Communes{};
    std::array<std::string, 12> Notes_Emprunts{};
    std::array<std::string, 10> Gammes_Tonalites_Communes{}; // "A Mineur Harmonique"
};

// The analysis results of every line and the analysis state of the grid window.
struct Resultats_Analyse {
    std::vector<Resultat_Ligne> Lignes = std::vector<Resultat_Ligne>(Lignes_Resultats);

    // Display column 0..11 given to each borrowed pitch class, -1 until first borrowed; only
    // grows while the window lives, so a note is always shown in the same column.
    std::array<std::int16_t, 12> Colonnes_Emprunts{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int16_t Derniere_Colonne_Emprunts = -1;

    // The degree-chord panel's choices, which every line's degree chords follow.
    std::string Taille_Accords = "3 notes";           // "3 notes" .. "3 notes+11e"
    std::string Cycle_Accords = "Cycle des Secondes"; // "Cycle des Secondes" .. "des Quintes"
    bool Suspension_Grille = false;

    // The key signature the grid's keys advise, with its major key and relative minor; all
    // three empty when the grid holds no key.
    std::string Armure_Tonalite;
    std::string Armure_Relative;
    std::string Armure_Texte;

    // A line insertion left the analysis to run: the common-note displays run it first.
    bool Analyse_En_Attente = false;

    // What the common-note strip shows for the current line or block.
    Affichage_Communes Communes;

    // Takes over what the window keeps for its whole life from the results of the grid it showed
    // before (an opened file replaces the document, not the window).
    void Reprendre_Etat_Fenetre(const Resultats_Analyse& avant) {
        Colonnes_Emprunts = avant.Colonnes_Emprunts;
        Derniere_Colonne_Emprunts = avant.Derniere_Colonne_Emprunts;
        Taille_Accords = avant.Taille_Accords;
        Cycle_Accords = avant.Cycle_Accords;
        Suspension_Grille = avant.Suspension_Grille;
    }

    // Empties every line's results (a new grid); the window-life state stays.
    void RAZ_Lignes() { Lignes.assign(Lignes_Resultats, Resultat_Ligne{}); }
};

} // namespace quarnel::grid
