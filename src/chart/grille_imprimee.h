// The grid on paper: a chord chart (one square per measure, four measures a row, the chords in
// the square where they sound) followed, when asked, by the analysis table, laid out on pages.
//
// Everything here is plain data in millimetres from the page's top-left corner, so that the
// printer, the PDF writer and the tests all read the same layout: the painter only turns
// rectangles and texts into strokes and glyphs (it may shrink a text to fit its zone, nothing
// more). Where each chord sounds comes from the one slot rule of the MIDI files, so the chart
// reads as the grid plays, further position columns included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/message.h"

namespace quarnel::chart {

inline constexpr int Mesures_Par_Rangee = 4;
// Positions beyond this measure (only a hand-edited file holds them) are left off the chart.
inline constexpr int Mesure_Max = 999;

// Type sizes in points of what the squares and the table hold.
inline constexpr double Points_Numero = 7;
inline constexpr double Points_Tonalite = 8.5;
inline constexpr double Points_Repetition = 22;
inline constexpr double Points_Gamme = 6.5;
inline constexpr double Points_Table = 7.5;

struct Rect {
    double x = 0, y = 0, largeur = 0, hauteur = 0;
    double droite() const { return x + largeur; }
    double bas() const { return y + hauteur; }
    bool Contient(const Rect& r) const {
        return r.x >= x - 1e-9 && r.y >= y - 1e-9 && r.droite() <= droite() + 1e-9 &&
               r.bas() <= bas() + 1e-9;
    }
};

// Where a chord sits in its square: alone it fills it; two share it along the diagonal that
// rises from the bottom-left corner (the first above it, the second below); three or four take
// the corners of the quarter of the measure where they start; more go side by side.
enum class Place_Accord {
    Plein,
    Diagonale_Haut,
    Diagonale_Bas,
    Coin_Haut_Gauche,
    Coin_Haut_Droite,
    Coin_Bas_Gauche,
    Coin_Bas_Droite,
    En_Ligne,
};
std::string_view Nom_Place(Place_Accord p);
// The chord's type size at that place: the fewer chords in a square, the larger.
double Points_Accord(Place_Accord p);

// How the square is divided: nothing, the rising diagonal, or a cross into four corners.
enum class Type_Separation { Aucune, Diagonale, Croix };

// A chord in its square.
struct Accord_Mesure {
    std::string Accord;    // the grid's text, "Bb m7"
    std::string Racine;    // as printed: "B♭"
    std::string Chiffrage; // as printed: "m7", "m7♭5"
    std::string Gamme;     // the line's scale, printed under the chord when asked; else ""
    int Ligne = 0;         // grid line, from 0
    int Colonne = 1;       // the position column it sounds from
    int Croche = 0;        // eighth of the measure where it starts, from 0
    bool Tenu = false;     // carried over from the measure before, up to the first new chord
    Place_Accord Place = Place_Accord::Plein;
    Rect Zone_Accord; // on the page, once laid out
    Rect Zone_Gamme;
};

struct Mesure_Imprimee {
    int Numero = 0;
    std::vector<Accord_Mesure> Accords; // in sounding order
    bool Repetition = false;            // no new chord: "%"
    std::string Tonalite;               // the key, where it changes in this measure; else ""
    Type_Separation Separation = Type_Separation::Aucune;
    bool Fin = false; // the chart's last measure: a final bar after it
    Rect Case;        // the square
    Rect Zone_Numero; // the measure number, above the square's left end
    Rect Zone_Tonalite;
};

enum class Alignement_Texte { Gauche, Centre, Droite };

// A text of the page outside the squares and the table: title, metre line, page number, headings.
struct Texte_Page {
    std::string Texte;
    Rect Zone;
    double Points = 10; // type size
    bool Gras = false;
    Alignement_Texte Alignement = Alignement_Texte::Centre;
    int Couleur = 0x000000;
};

// A cell of the analysis table; colours are those of the window, made readable in grey.
struct Cellule_Table {
    std::string Texte;
    Rect Zone;
    int Couleur_Texte = 0x000000;
    int Couleur_Fond = 0xFFFFFF;
    int Pastille = -1; // the key's colour as a swatch before the text; -1 none
    bool Entete = false;
    Alignement_Texte Alignement = Alignement_Texte::Gauche;
};

struct Page_Imprimee {
    std::vector<Texte_Page> Textes;
    std::vector<Mesure_Imprimee> Mesures;
    std::vector<Cellule_Table> Cellules;
};

struct Options_Impression {
    std::string Titre;         // the file's name, "Sans titre" for a grid never saved
    bool Analyse = false;      // the analysis table on its own pages
    bool Gammes = false;       // each line's scale under its chord
    double Largeur_Page = 210; // mm; A4 portrait by default
    double Hauteur_Page = 297;
    double Marge = 15;
};

struct Grille_Imprimee {
    std::vector<Page_Imprimee> Pages;
    int Nombre_Mesures = 0;
    int Positions_Ignorees = 0;         // positions unreadable or beyond Mesure_Max
    std::optional<grid::Message> Refus; // nothing to print: no chord with a position
};

// The measures of the chart, from the first chord heard to the last measure holding one, with
// each chord's place; no geometry yet.
struct Mesures_Grille {
    std::vector<Mesure_Imprimee> Mesures;
    int Positions_Ignorees = 0;
};
Mesures_Grille Calcul_Mesures(const grid::Grille& grille, bool gammes);

// The chart and, when asked, the analysis table of a grid whose analysis has run, on pages of
// the given size. Refused (no pages) when no chord has a position.
Grille_Imprimee Mise_En_Page(const grid::Grille& grille, const Options_Impression& options);

// The title of a grid: its file's name without folders and without ".zic2", "Sans titre" when
// never saved.
std::string Titre_Grille(const grid::Grille& grille);

// A note or chord text as printed: sharps and flats as their signs ("Bb" -> "B♭", "m7b5" ->
// "m7♭5").
std::string Signes_Alteration(std::string_view texte, bool racine);

// Of black and white, the text colour that reads best on a background, unless the given one
// already reads well (contrast of at least 4.5 to 1, which also holds once printed in grey).
int Couleur_Texte_Lisible(int fond, int texte);

} // namespace quarnel::chart
