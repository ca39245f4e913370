/*
 * Lays out a grid for printing: first as pages of measure squares, then, if asked, as pages of an
 * analysis table. Calcul_Mesures turns each chord line's positions into numbered slots and groups
 * them into measures. Each measure holds croches slots: the metre's numerator when
 * Metrique_En_Huit accepts the metre, otherwise twice it, so a numerator of 4 gives 8.
 * Placer_Accords and Placer_Dans_Case then divide each square among its chords. Mise_En_Page sets
 * the measures in rows of Mesures_Par_Rangee on pages sized from the options, appends the table
 * pages and numbers every page last. Lengths are in mm, type sizes in points, and colours are
 * 0xRRGGBB.
 */
#include "chart/grille_imprimee.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

#include "base/index.h"
#include "grid/positions.h"
#include "midi/messages.h"
#include "theory/notes.h"

namespace quarnel::chart {

using base::Index;

namespace {

// --- Type sizes (points) and page furniture (mm). ---
constexpr double Points_Titre = 18;
constexpr double Points_Sous_Titre = 10;
constexpr double Points_Suite = 9; // the title on the pages after the first
constexpr double Points_Pied = 8;
constexpr double Points_Titre_Table = 12;

// The heights of the first page's title, its subtitle and the gap under them, then of the title
// line on later pages and of the footer.
constexpr double Hauteur_Titre = 10;
constexpr double Hauteur_Sous_Titre = 6;
constexpr double Ecart_Entete = 5;
constexpr double Hauteur_Suite = 6;
constexpr double Hauteur_Pied = 8;
constexpr double Bande_Rangee = 6;      // above each row: measure numbers and key changes
constexpr double Rapport_Case = 0.62;   // height of a square against its width
constexpr double Hauteur_Case_Max = 30; // squares stay squares on wide paper
constexpr double Retrait = 1.8;         // text kept off the square's lines
constexpr double Part_Gamme = 0.34;     // of a chord's zone, for the scale under it

constexpr double Hauteur_Ligne_Table = 6;
constexpr double Hauteur_Entete_Table = 7;
constexpr double Hauteur_Titre_Table = 10;

constexpr int Couleur_Grise = 0x606060;
constexpr int Couleur_Entete_Neutre = 0xE0E0E0;

// One chord onset: its slot, counted from 1 over the whole grid, the line whose chord sounds
// there, and the position column it came from.
struct Evenement {
    long slot = 0;
    int ligne = 0;
    int colonne = 0;
};

// The key in force at a line, as Ligne_Tonalite finds it, trimmed; empty when that call answers a
// negative line.
std::string Tonalite_Ligne(const grid::Grille& grille, int ligne) {
    const int l = grille.Ligne_Tonalite(ligne);
    return l < 0 ? std::string() : theory::Trim_Copy(grille.Lignes[Index(l)].Tonalite);
}

// The trimmed chord is cut at its first blank into a root and a figure, each spelled with signs.
// For example, "Bb m7b5" gives the root "B♭" and the figure "m7♭5". The scale is read only when
// gammes is set.
Accord_Mesure Accord_De(const grid::Grille& grille, const Evenement& e, int croche, bool gammes) {
    const grid::Ligne_Grille& l = grille.Lignes[Index(e.ligne)];
    Accord_Mesure a;
    a.Accord = theory::Trim_Copy(l.Accord);
    const std::size_t blanc = a.Accord.find(' ');
    a.Racine = Signes_Alteration(a.Accord.substr(0, blanc), true);
    if (blanc != std::string::npos)
        a.Chiffrage =
            Signes_Alteration(theory::Trim(std::string_view(a.Accord).substr(blanc)), false);
    if (gammes) a.Gamme = Signes_Alteration(theory::Trim_Copy(l.Gamme), true);
    a.Ligne = e.ligne;
    a.Colonne = e.colonne;
    a.Croche = croche;
    return a;
}

// The corner of each of three or four chords: the quarter of the measure where it starts, moved
// on when two start in the same quarter, so that the reading order stays the sounding order.
void Placer_Coins(std::vector<Accord_Mesure>& accords, int croches) {
    constexpr std::array Coins = {Place_Accord::Coin_Haut_Gauche, Place_Accord::Coin_Haut_Droite,
                                  Place_Accord::Coin_Bas_Gauche, Place_Accord::Coin_Bas_Droite};
    const int n = static_cast<int>(accords.size());
    std::vector<int> coin(Index(n));
    // Forward pass: each chord takes the quarter it starts in, and lands at least one corner after
    // the chord before it.
    for (int i = 0; i < n; ++i) {
        coin[Index(i)] = std::clamp(accords[Index(i)].Croche * 4 / std::max(croches, 1), 0, 3);
        if (i > 0) coin[Index(i)] = std::max(coin[Index(i)], coin[Index(i - 1)] + 1);
    }
    // Backward pass: each chord leaves room for the chords after it. With 8 slots and chords at 0,
    // 1 and 6, the forward pass gives 0, 1 and 3, which this pass keeps. Four chords that all
    // start in the last quarter end as 0, 1, 2 and 3. With at most four chords, every corner stays
    // within 0..3 and the corners strictly increase.
    for (int i = n - 1; i >= 0; --i) {
        coin[Index(i)] = std::min(coin[Index(i)], 3 - (n - 1 - i));
        if (i + 1 < n) coin[Index(i)] = std::min(coin[Index(i)], coin[Index(i + 1)] - 1);
    }
    for (int i = 0; i < n; ++i)
        accords[Index(i)].Place = Coins[Index(coin[Index(i)])];
}

// Divides a square by its chord count: no lines when it has no chord or one, a diagonal for two, a
// cross for three or four, and a row across the middle for five or more.
void Placer_Accords(Mesure_Imprimee& m, int croches) {
    auto& a = m.Accords;
    switch (a.size()) {
    case 0:
        m.Separation = Type_Separation::Aucune;
        break;
    case 1:
        a[0].Place = Place_Accord::Plein;
        m.Separation = Type_Separation::Aucune;
        break;
    case 2:
        a[0].Place = Place_Accord::Diagonale_Haut;
        a[1].Place = Place_Accord::Diagonale_Bas;
        m.Separation = Type_Separation::Diagonale;
        break;
    case 3:
    case 4:
        Placer_Coins(a, croches);
        m.Separation = Type_Separation::Croix;
        break;
    default:
        for (auto& x : a)
            x.Place = Place_Accord::En_Ligne;
        m.Separation = Type_Separation::Aucune;
    }
}

// --- Geometry. ---

Rect Retire(const Rect& r, double d) {
    return {r.x + d, r.y + d, std::max(0.0, r.largeur - 2 * d), std::max(0.0, r.hauteur - 2 * d)};
}

// Splits a chord's zone: the chord above, its scale in small type under it.
void Zones_Accord(Accord_Mesure& a, const Rect& zone) {
    // Without a scale, the chord gets the whole zone, and the scale zone is a zero-height strip at
    // its bottom.
    if (a.Gamme.empty()) {
        a.Zone_Accord = zone;
        a.Zone_Gamme = {zone.x, zone.bas(), zone.largeur, 0};
        return;
    }
    // A zone 10 high gives the chord 6.6 at the top and the scale 3.4 under it.
    const double h = zone.hauteur * Part_Gamme;
    a.Zone_Accord = {zone.x, zone.y, zone.largeur, zone.hauteur - h};
    a.Zone_Gamme = {zone.x, zone.bas() - h, zone.largeur, h};
}

// Gives each chord a zone of the square according to its Place. Each zone is pulled Retrait in
// from the lines before it is split between chord and scale.
void Placer_Dans_Case(Mesure_Imprimee& m) {
    const Rect c = m.Case;
    const double w = c.largeur, h = c.hauteur;
    const int n = static_cast<int>(m.Accords.size());
    for (int i = 0; i < n; ++i) {
        Accord_Mesure& a = m.Accords[Index(i)];
        Rect zone;
        switch (a.Place) {
        case Place_Accord::Plein:
            zone = {c.x, c.y + h * 0.1, w, h * 0.8};
            break;
        // The triangles' widest rectangles away from the diagonal.
        case Place_Accord::Diagonale_Haut:
            zone = {c.x, c.y, w * 0.55, h * 0.5};
            break;
        case Place_Accord::Diagonale_Bas:
            zone = {c.x + w * 0.45, c.y + h * 0.5, w * 0.55, h * 0.5};
            break;
        case Place_Accord::Coin_Haut_Gauche:
            zone = {c.x, c.y, w / 2, h / 2};
            break;
        case Place_Accord::Coin_Haut_Droite:
            zone = {c.x + w / 2, c.y, w / 2, h / 2};
            break;
        case Place_Accord::Coin_Bas_Gauche:
            zone = {c.x, c.y + h / 2, w / 2, h / 2};
            break;
        case Place_Accord::Coin_Bas_Droite:
            zone = {c.x + w / 2, c.y + h / 2, w / 2, h / 2};
            break;
        case Place_Accord::En_Ligne:
            // n equal columns across the middle half of the height; chord i starts at i/n of the
            // width.
            zone = {c.x + w * i / n, c.y + h * 0.25, w / n, h * 0.5};
            break;
        }
        Zones_Accord(a, Retire(zone, Retrait));
    }
}

// The page frame: left edge, usable width, top, and the lowest y a row may reach (the footer sits
// below it). It also holds the size of a square and the height of a row with its band.
struct Geometrie {
    double gauche, largeur, haut, bas;
    double case_largeur, case_hauteur, pas_rangee;
};

Geometrie Geometrie_Page(const Options_Impression& o) {
    Geometrie g;
    g.gauche = o.Marge;
    g.largeur = std::max(40.0, o.Largeur_Page - 2 * o.Marge);
    g.haut = o.Marge;
    g.bas = std::max(g.haut + 60, o.Hauteur_Page - o.Marge - Hauteur_Pied);
    g.case_largeur = g.largeur / Mesures_Par_Rangee;
    g.case_hauteur = std::min(Hauteur_Case_Max, g.case_largeur * Rapport_Case);
    g.pas_rangee = Bande_Rangee + g.case_hauteur;
    return g;
}

// A text item, by default regular, centred and black.
Texte_Page Texte(std::string texte, Rect zone, double points, bool gras = false,
                 Alignement_Texte alignement = Alignement_Texte::Centre, int couleur = 0) {
    return {std::move(texte), zone, points, gras, alignement, couleur};
}

// The subtitle: the metre text, then the tempo if one is set, then the advised key signature with
// its relative. The signature's own text follows, or "sans altération" when that text is blank.
std::string Ligne_Metrique(const grid::Grille& grille) {
    std::string s = grid::Texte_Metrique(grid::Indice_Metrique(grille.Metrique_Courante));
    const std::string tempo = theory::Trim_Copy(grille.Reglages_Ecoute.Tempo);
    if (!tempo.empty()) s += "   \u2669 = " + tempo;
    const auto& a = grille.Analyse;
    if (!a.Armure_Tonalite.empty()) {
        s += "   Armure conseillée : " + Signes_Alteration(a.Armure_Tonalite, true);
        if (!a.Armure_Relative.empty()) s += " / " + Signes_Alteration(a.Armure_Relative, true);
        const std::string armure = theory::Trim_Copy(a.Armure_Texte);
        s += armure.empty() ? std::string(", sans altération") : ", " + armure;
    }
    return s;
}

// Starts a page: the full heading on the first page, the title in small type on the others.
double Commencer_Page(Page_Imprimee& p, bool premiere, const Options_Impression& o,
                      const Geometrie& g, const std::string& sous_titre) {
    if (premiere) {
        p.Textes.push_back(
            Texte(o.Titre, {g.gauche, g.haut, g.largeur, Hauteur_Titre}, Points_Titre, true));
        p.Textes.push_back(Texte(sous_titre,
                                 {g.gauche, g.haut + Hauteur_Titre, g.largeur, Hauteur_Sous_Titre},
                                 Points_Sous_Titre));
        // On the first page, content starts below the title, the subtitle and Ecart_Entete.
        return g.haut + Hauteur_Titre + Hauteur_Sous_Titre + Ecart_Entete;
    }
    p.Textes.push_back(Texte(o.Titre, {g.gauche, g.haut, g.largeur, Hauteur_Suite}, Points_Suite,
                             false, Alignement_Texte::Gauche, Couleur_Grise));
    // Later pages carry only the title, small and grey, with 2 mm of space under it.
    return g.haut + Hauteur_Suite + 2;
}

// --- The analysis table. ---

struct Colonne_Table {
    std::string_view Titre;
    double Part; // of the table's width, in 1/180
    // Heading background and text colour; Couleur_Texte_Lisible may still swap the text colour for
    // black or white.
    int Fond;
    int Texte;
};
// The headings take the colours of the window's column headings.
constexpr std::array<Colonne_Table, 9> Colonnes_Table = {{
    {"N°", 8, Couleur_Entete_Neutre, 0x000000},
    {"Positions", 21, Couleur_Entete_Neutre, 0x000000},
    {"Tonalité", 19, Couleur_Entete_Neutre, 0x000000},
    {"Accord", 18, 0xCACAAE, 0xFF0000},
    {"°", 9, 0xE0E0E0, 0x000000},
    {"Notes", 23, 0x66A5F2, 0xFFFFFF},
    {"Enrichissements", 25, 0x9C6500, 0xFFFFFF},
    {"Emprunts", 29, 0x005900, 0xFFFF00},
    {"Gamme", 28, 0xC6E1DC, 0x000000},
}};

// Joins the trimmed, non-blank texts with single spaces, so a blank entry adds no extra space.
std::string Joindre(const auto& textes) {
    std::string s;
    for (const auto& t : textes) {
        const std::string_view v = theory::Trim(std::string_view(t));
        if (v.empty()) continue;
        if (!s.empty()) s += ' ';
        s += v;
    }
    return s;
}

// A line is left out of the table when its position, key, chord and scale are all blank.
bool Ligne_Vide(const grid::Grille& grille, int j) {
    const grid::Ligne_Grille& l = grille.Lignes[Index(j)];
    return theory::Trim(grille.Position(j)).empty() && theory::Trim(l.Tonalite).empty() &&
           theory::Trim(l.Accord).empty() && theory::Trim(l.Gamme).empty();
}

std::array<Cellule_Table, 9> Rangee_Table(const grid::Grille& grille, int j) {
    const grid::Ligne_Grille& l = grille.Lignes[Index(j)];
    const grid::Resultat_Ligne& r = grille.Analyse.Lignes[Index(j)];
    std::vector<std::string> positions;
    for (int c = grid::Colonne_Reference; c < grid::Colonnes_Positions; ++c)
        positions.push_back(grille.Position(j, c));
    std::array<Cellule_Table, 9> t;
    t[0].Texte = std::to_string(j + 1);
    t[0].Alignement = Alignement_Texte::Droite;
    t[1].Texte = Joindre(positions);
    t[2].Texte = Signes_Alteration(theory::Trim_Copy(l.Tonalite), true);
    // The key's coloured dot is shown only when the key cell has text and the colour is not white.
    if (!t[2].Texte.empty() && r.Couleur_Tonalite != grid::Couleur_Blanche)
        t[2].Pastille = r.Couleur_Tonalite;
    const std::string accord = theory::Trim_Copy(l.Accord);
    t[3].Texte = accord;
    t[4].Texte = std::string(r.Degre);
    t[4].Alignement = Alignement_Texte::Centre;
    // The degree cell's yellow says the chord does not fit its key; its usual grey says nothing.
    if (r.Couleur_Degre == grid::Couleur_Degre_Hors_Tonalite) t[4].Couleur_Fond = r.Couleur_Degre;
    t[5].Texte = Joindre(r.Notes_Accord);
    t[6].Texte = Joindre(r.Enrichissements);
    t[7].Texte = Joindre(r.Textes_Emprunts);
    t[8].Texte = theory::Trim_Copy(l.Gamme);
    // The scale's own colour: blue when it is the line's key, dark green otherwise.
    if (!t[8].Texte.empty()) t[8].Couleur_Texte = r.Cellules_Gamme[0].Couleur_Texte;
    // Run after every cell is filled, so each text colour set above is checked against its own
    // background.
    for (auto& c : t)
        c.Couleur_Texte = Couleur_Texte_Lisible(c.Couleur_Fond, c.Couleur_Texte);
    return t;
}

// Appends the table pages after the chart pages. Each page repeats the small title, a section
// heading and the column headings. Rows are added until the next one would pass the bottom.
void Pages_Table(std::vector<Page_Imprimee>& pages, const grid::Grille& grille,
                 const Options_Impression& o, const Geometrie& g) {
    std::vector<int> lignes;
    const int n = std::min(grille.Nombre_Lignes, static_cast<int>(grille.Lignes.size()));
    for (int j = 0; j < n; ++j)
        if (!Ligne_Vide(grille, j)) lignes.push_back(j);

    std::size_t suivante = 0;
    bool premiere = true;
    // The do-loop makes one table page even when every line is blank.
    do {
        Page_Imprimee& p = pages.emplace_back();
        // false gives every table page the small title line, including the first one.
        double y = Commencer_Page(p, false, o, g, {});
        p.Textes.push_back(Texte(premiere ? "Analyse" : "Analyse (suite)",
                                 {g.gauche, y, g.largeur, Hauteur_Titre_Table}, Points_Titre_Table,
                                 true, Alignement_Texte::Gauche));
        y += Hauteur_Titre_Table;
        premiere = false;

        // The parts add up to 180, so the last edge lands on the right margin.
        std::array<double, Colonnes_Table.size() + 1> bords{};
        bords[0] = g.gauche;
        for (std::size_t c = 0; c < Colonnes_Table.size(); ++c)
            bords[c + 1] = bords[c] + g.largeur * Colonnes_Table[c].Part / 180.0;
        for (std::size_t c = 0; c < Colonnes_Table.size(); ++c) {
            Cellule_Table e;
            e.Texte = std::string(Colonnes_Table[c].Titre);
            e.Zone = {bords[c], y, bords[c + 1] - bords[c], Hauteur_Entete_Table};
            e.Couleur_Fond = Colonnes_Table[c].Fond;
            e.Couleur_Texte = Couleur_Texte_Lisible(e.Couleur_Fond, Colonnes_Table[c].Texte);
            e.Entete = true;
            e.Alignement = Alignement_Texte::Centre;
            p.Cellules.push_back(std::move(e));
        }
        y += Hauteur_Entete_Table;
        // The 1e-9 tolerance keeps a row that fits exactly from being pushed to the next page by
        // rounding.
        while (suivante < lignes.size() && y + Hauteur_Ligne_Table <= g.bas + 1e-9) {
            auto rangee = Rangee_Table(grille, lignes[suivante]);
            for (std::size_t c = 0; c < rangee.size(); ++c) {
                rangee[c].Zone = {bords[c], y, bords[c + 1] - bords[c], Hauteur_Ligne_Table};
                p.Cellules.push_back(std::move(rangee[c]));
            }
            y += Hauteur_Ligne_Table;
            ++suivante;
        }
    } while (suivante < lignes.size());
}

// Relative luminance of a colour, computed on its linearised sRGB channels.
double Luminance(int rgb) {
    const auto canal = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal((rgb >> 16) & 0xFF) + 0.7152 * canal((rgb >> 8) & 0xFF) +
           0.0722 * canal(rgb & 0xFF);
}

// Contrast ratio of two colours, from 1 (the same) up to 21 (black on white).
double Contraste(int a, int b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

std::string_view Nom_Place(Place_Accord p) {
    switch (p) {
    case Place_Accord::Plein:
        return "plein";
    case Place_Accord::Diagonale_Haut:
        return "diagonale-haut";
    case Place_Accord::Diagonale_Bas:
        return "diagonale-bas";
    case Place_Accord::Coin_Haut_Gauche:
        return "haut-gauche";
    case Place_Accord::Coin_Haut_Droite:
        return "haut-droite";
    case Place_Accord::Coin_Bas_Gauche:
        return "bas-gauche";
    case Place_Accord::Coin_Bas_Droite:
        return "bas-droite";
    case Place_Accord::En_Ligne:
        return "en-ligne";
    }
    return "";
}

// Type size by place: 20 for a whole square, 15 for a diagonal half, 9 in a row and 12 in a
// corner.
double Points_Accord(Place_Accord p) {
    switch (p) {
    case Place_Accord::Plein:
        return 20;
    case Place_Accord::Diagonale_Haut:
    case Place_Accord::Diagonale_Bas:
        return 15;
    case Place_Accord::En_Ligne:
        return 9;
    default:
        return 12;
    }
}

// Every '#' becomes ♯. A 'b' becomes ♭ as the second character of a root, or when a digit follows
// it; in a root text the second case also needs a blank before it. So "Locrien b6" gives "Locrien
// ♭6".
std::string Signes_Alteration(std::string_view texte, bool racine) {
    std::string s;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '#') {
            s += "\u266F";
        } else if (c == 'b' && racine && i == 1) {
            // Only right after the note letter: "Bb Lydien" keeps the b of "Lydien".
            s += "\u266D";
        } else if (c == 'b' && i + 1 < texte.size() && texte[i + 1] >= '0' && texte[i + 1] <= '9' &&
                   (!racine || (i > 0 && texte[i - 1] == ' '))) {
            s += "\u266D"; // "m7b5", "b9", "Locrien b6": a flat before a degree
        } else {
            s += c;
        }
    }
    return s;
}

// The text colour is kept at a ratio of 4.5 or more; otherwise black or white is used, whichever
// contrasts more. White on 0x66A5F2 is about 2.6:1, so the "Notes" heading prints black, at about
// 8.2:1.
int Couleur_Texte_Lisible(int fond, int texte) {
    if (Contraste(fond, texte) >= 4.5) return texte;
    return Contraste(fond, 0x000000) >= Contraste(fond, 0xFFFFFF) ? 0x000000 : 0xFFFFFF;
}

// The last part of the caption after a / or \, with a final ".zic2" in any letter case removed. A
// name that is only ".zic2" is kept whole.
std::string Titre_Grille(const grid::Grille& grille) {
    if (grille.Sans_Titre()) return std::string(grid::Titre_Sans_Titre);
    const std::string& c = grille.Caption;
    const std::size_t barre = c.find_last_of("/\\");
    std::string nom = barre == std::string::npos ? c : c.substr(barre + 1);
    // The name the user gave the grid, without the program's own extension.
    constexpr std::string_view extension = ".zic2";
    if (nom.size() > extension.size()) {
        const std::size_t point = nom.size() - extension.size();
        bool meme = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            meme = meme && std::tolower(static_cast<unsigned char>(nom[point + i])) == extension[i];
        if (meme) nom.erase(point);
    }
    return nom;
}

Mesures_Grille Calcul_Mesures(const grid::Grille& grille, bool gammes) {
    Mesures_Grille r;
    const std::string& metrique = grille.Metrique_Courante;
    const int croches = grid::Metrique_En_Huit(metrique) ? grid::Numerateur_Metrique(metrique)
                                                         : 2 * grid::Numerateur_Metrique(metrique);

    // Every chord at every position it sounds from; on one slot the later line wins, as in the
    // layer file.
    std::map<long, Evenement> sons;
    const int n = std::min(grille.Nombre_Lignes, static_cast<int>(grille.Lignes.size()));
    for (int j = 0; j < n; ++j) {
        if (theory::Trim(grille.Lignes[Index(j)].Accord).empty()) continue;
        for (int c = grid::Colonne_Reference; c < grid::Colonnes_Positions; ++c) {
            const std::string_view p = theory::Trim(grille.Position(j, c));
            if (p.empty()) continue;
            // A slot counts from 1; its measure is (slot-1)/croches+1. With 8 slots, slot 9 opens
            // measure 2.
            const long slot = midi::Slot_Position(p, metrique);
            // Positions before the first slot, or in a measure past Mesure_Max, are left out and
            // counted.
            if (slot < 1 || (slot - 1) / croches + 1 > Mesure_Max) {
                ++r.Positions_Ignorees;
                continue;
            }
            sons[slot] = {slot, j, c};
        }
    }
    if (sons.empty()) return r;

    // Measures run from the first one a chord sounds in to the last one. Measures in between with
    // no onset are still made.
    const int premiere = static_cast<int>((sons.begin()->first - 1) / croches) + 1;
    const int derniere = static_cast<int>((sons.rbegin()->first - 1) / croches) + 1;
    r.Mesures.resize(Index(derniere - premiere + 1));
    for (int m = premiere; m <= derniere; ++m)
        r.Mesures[Index(m - premiere)].Numero = m;

    std::string tonalite;
    bool une_tonalite = false;
    const Evenement* precedent = nullptr;
    auto suivant = sons.begin();
    for (auto& m : r.Mesures) {
        // The map is sorted by slot, so one shared iterator hands each measure its own onsets in
        // order.
        for (; suivant != sons.end() && (suivant->first - 1) / croches + 1 == m.Numero; ++suivant) {
            const Evenement& e = suivant->second;
            // The slot within the measure, from 0: slot 11 with 8 slots is 2.
            const int croche = static_cast<int>((e.slot - 1) % croches);
            // The chord held over from the measure before sounds until the first new one.
            if (m.Accords.empty() && croche > 0 && precedent) {
                m.Accords.push_back(Accord_De(grille, *precedent, 0, gammes));
                m.Accords.back().Tenu = true;
            }
            m.Accords.push_back(Accord_De(grille, e, croche, gammes));
            const std::string t = Tonalite_Ligne(grille, e.ligne);
            // The key is noted on the first onset that has one, and whenever it differs from the
            // previous onset's key. Several keys in one measure are joined by commas.
            if ((!une_tonalite || t != tonalite) && !t.empty()) {
                if (!m.Tonalite.empty()) m.Tonalite += ", ";
                m.Tonalite += Signes_Alteration(t, true);
            }
            tonalite = t;
            une_tonalite = une_tonalite || !t.empty();
            // The pointer is to a node of the map, and the map is not changed while it is in use.
            precedent = &e;
        }
        // Repetition marks a measure in which no chord starts; it gets no held chord either.
        m.Repetition = m.Accords.empty();
        Placer_Accords(m, croches);
    }
    return r;
}

Grille_Imprimee Mise_En_Page(const grid::Grille& grille, const Options_Impression& o) {
    Grille_Imprimee g;
    Mesures_Grille mesures = Calcul_Mesures(grille, o.Gammes);
    g.Positions_Ignorees = mesures.Positions_Ignorees;
    // Nothing to print: the refusal tells a grid with no chords apart from one whose chords have
    // no usable position.
    if (mesures.Mesures.empty()) {
        bool accord = false;
        for (int j = 0; j < std::min(grille.Nombre_Lignes, static_cast<int>(grille.Lignes.size()));
             ++j)
            accord = accord || !theory::Trim(grille.Lignes[Index(j)].Accord).empty();
        g.Refus = grid::Message_Desole(accord ? "Aucun accord de la grille n'a de position : il "
                                                "n'y a rien à imprimer."
                                              : "La grille ne contient aucun accord : il n'y a "
                                                "rien à imprimer.");
        return g;
    }
    g.Nombre_Mesures = static_cast<int>(mesures.Mesures.size());
    mesures.Mesures.back().Fin = true;

    const Geometrie geo = Geometrie_Page(o);
    const std::string sous_titre = Ligne_Metrique(grille);
    Page_Imprimee* page = nullptr;
    double y = 0;
    // Each row holds Mesures_Par_Rangee squares; a new page starts when the row, with its band,
    // would pass the bottom.
    for (std::size_t i = 0; i < mesures.Mesures.size(); i += Mesures_Par_Rangee) {
        if (!page || y + geo.pas_rangee > geo.bas + 1e-9) {
            page = &g.Pages.emplace_back();
            y = Commencer_Page(*page, g.Pages.size() == 1, o, geo, sous_titre);
        }
        const std::size_t fin = std::min(i + Mesures_Par_Rangee, mesures.Mesures.size());
        for (std::size_t k = i; k < fin; ++k) {
            Mesure_Imprimee m = std::move(mesures.Mesures[k]);
            const double x = geo.gauche + static_cast<double>(k - i) * geo.case_largeur;
            m.Case = {x, y + Bande_Rangee, geo.case_largeur, geo.case_hauteur};
            // The band above each square: the measure number in its left 22%, and key changes in
            // the rest.
            m.Zone_Numero = {x, y, geo.case_largeur * 0.22, Bande_Rangee};
            m.Zone_Tonalite = {x + geo.case_largeur * 0.22, y, geo.case_largeur * 0.78,
                               Bande_Rangee};
            Placer_Dans_Case(m);
            page->Mesures.push_back(std::move(m));
        }
        y += geo.pas_rangee;
    }
    if (o.Analyse) Pages_Table(g.Pages, grille, o, geo);

    // Pages are numbered only after the table pages are added, so the total counts them too.
    const std::size_t total = g.Pages.size();
    for (std::size_t i = 0; i < total; ++i)
        g.Pages[i].Textes.push_back(
            Texte("Page " + std::to_string(i + 1) + "/" + std::to_string(total),
                  {geo.gauche, o.Hauteur_Page - o.Marge - Hauteur_Pied + 2, geo.largeur,
                   Hauteur_Pied - 2},
                  Points_Pied, false, Alignement_Texte::Centre, Couleur_Grise));
    return g;
}

} // namespace quarnel::chart
