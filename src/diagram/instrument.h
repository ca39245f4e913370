// A grid line seen on an instrument: which piano keys and which string-and-fret places hold the
// notes of the line, in which role (the chord's root, its other notes, the enrichments, the
// scale, the borrowed notes, the notes outside), drawn as SVG text.
//
// The roles are read from the line's analysis, never worked out again here, so that the picture
// always agrees with the cells of the grid. The layout is plain data (one rectangle per key or
// place) from which the SVG is written: the window paints the SVG and hit-tests clicks on the
// rectangles, the command line writes the SVG, and the tests read either without pixels. Each
// place carries its pitch as a note name with octave ("C#4", middle C being C4); turning that
// into a MIDI number is the MIDI layer's business.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"

namespace quarnel::diagram {

enum class Instrument { Piano, Guitare, Basse };
enum class Etiquettes { Notes, Intervalles };

// The roles in order of precedence: a pitch class with several roles takes the first. Their
// names are the classes of the SVG elements and the keys of the command line's answer.
inline constexpr int Nombre_Roles = 6;
inline constexpr int Sans_Role = -1;
inline constexpr std::array<std::string_view, Nombre_Roles> Noms_Roles = {
    "root", "chord", "enrichments", "scale", "borrowed", "outside"};
inline constexpr std::array<std::string_view, Nombre_Roles> Legendes_Roles = {
    "Fondamentale", "Notes de l'accord", "Enrichissements",
    "Gamme",        "Emprunts",          "Notes extérieures"};

// Each role is told apart by its shape as well as its colour, so that no colour-vision
// deficiency merges two of them: the root is a disc with a ring, the chord notes and the scale
// discs of very different lightness, the enrichments a square, the borrowed notes a diamond,
// the notes outside a hollow dashed circle. The chord, enrichment, borrowed-note and scale
// colours are those of the grid's own column headings.
enum class Forme { Disque_Anneau, Disque, Carre, Losange, Cercle_Pointille };
struct Style_Role {
    int Fond;  // 0xRRGGBB
    int Texte; // 0xRRGGBB
    Forme Forme_Marque;
};
inline constexpr std::array<Style_Role, Nombre_Roles> Styles_Roles = {{
    {0xD55E00, 0xFFFFFF, Forme::Disque_Anneau},
    {0x66A5F2, 0x000000, Forme::Disque},
    {0x9C6500, 0xFFFFFF, Forme::Carre},
    {0x000080, 0xFFFF00, Forme::Disque},
    {0x005900, 0xFFFF00, Forme::Losange},
    {0xFFFFFF, 0x404040, Forme::Cercle_Pointille},
}};

// What the analysis says of one line, by pitch class.
struct Roles_Ligne {
    int Ligne = 0;                       // 0-based
    std::string Tonalite, Accord, Gamme; // the line's cells, for the title
    std::array<int, 12> Role{};          // role index of each pitch class, Sans_Role for none
    std::array<std::string, 12> Nom;     // each pitch class as the analysis spelt it
    std::array<std::vector<std::string>, Nombre_Roles> Notes; // lower case, in the grid's order
    int Reference = -1;              // pitch class the intervals count from
    std::vector<int> Classes_Accord; // root first, as the chord cells hold them
    std::vector<int> Classes_Gamme;  // tonic first, as the scale cells hold them

    friend bool operator==(const Roles_Ligne&, const Roles_Ligne&) = default;
};

// The roles of a line from its analysis (run beforehand). Nothing for a line outside the grid
// and for a line with neither chord nor scale; a line without a chord shows its scale alone.
std::optional<Roles_Ligne> Det_Roles(const grid::Grille& grille, int ligne);

// The refusal of a line that has nothing to draw.
inline constexpr std::string_view Message_Ligne_Vide =
    "Cette ligne n'a ni accord ni gamme : il n'y a rien à montrer sur l'instrument.";

// The words of the command line and of the settings: "piano", "guitar", "bass"; "notes",
// "intervals".
std::optional<Instrument> Lire_Instrument(std::string_view mot);
std::string_view Mot_Instrument(Instrument instrument);
std::optional<Etiquettes> Lire_Etiquettes(std::string_view mot);
std::string_view Mot_Etiquettes(Etiquettes etiquettes);

struct Options_Schema {
    Instrument Instrument_Choisi = Instrument::Piano;
    Etiquettes Etiquettes_Choisies = Etiquettes::Notes;
    bool Notation_Latine = false; // note names as Latin names ("Ré", "Fa#")

    friend bool operator==(const Options_Schema&, const Options_Schema&) = default;
};

// A key or a string-and-fret place, with the rectangle that answers a click on it.
struct Place {
    std::string Id;       // "key-C#4", "fret-6-10"
    std::string Note;     // "C#4": the pitch with its octave, middle C being C4
    int Classe = 0;       // pitch class 0..11
    int Role = Sans_Role; // index into Noms_Roles
    bool Noire = false;   // a black key
    int Corde = 0;        // strings from 1, the highest; 0 for a key
    int Case = 0;         // 0 the open string
    int X = 0, Y = 0, Largeur = 0, Hauteur = 0;
    std::string Etiquette; // "" for a place without a role
};

struct Schema {
    Instrument Instrument_Dessine = Instrument::Piano;
    int Largeur = 0, Hauteur = 0;
    std::string Titre;
    // Piano: the white keys, then the black keys drawn over them. Fretboards: string 1 first,
    // fret 0 first.
    std::vector<Place> Places;
};

// A piano of two octaves from C of the root's octave (the octave where the quick play puts
// roots, C3), closed by the next C; a guitar (E A D G B E) or a four-string bass (E A D G),
// open strings and 15 frets.
Schema Disposer(const Roles_Ligne& roles, const Options_Schema& options);

// The whole picture: each place an element with its id and its classes ("key white root",
// "fret chord"), a mark and a label on the places with a role, the legend of the six roles.
std::string Ecrire_SVG(const Schema& schema);

// A text of the picture: its baseline point and size in picture units, bold or not, centred on
// its point or starting there, its colour (0xRRGGBB).
struct Texte_Schema {
    int X = 0, Y = 0;
    int Taille = 10;
    bool Gras = false;
    bool Centre = false;
    int Couleur = 0;
    std::string Texte;
};
// The picture with its texts kept apart, for a painter that draws texts faster itself: the SVG
// holds everything else, and together they make the whole picture.
std::string Ecrire_SVG(const Schema& schema, std::vector<Texte_Schema>* textes_a_part);

// The place under a point of the picture (black keys above white ones); nullptr for none.
const Place* Place_En(const Schema& schema, int x, int y);

// The notes of the chord, then of the scale, from the root's octave upwards as played.
std::vector<std::string> Notes_Jeu_Accord(const Roles_Ligne& roles);
std::vector<std::string> Notes_Jeu_Gamme(const Roles_Ligne& roles);

} // namespace quarnel::diagram
