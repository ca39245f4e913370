/*
 * Draws the notes of one grid line on a piano keyboard, a guitar neck or a bass neck. Det_Roles
 * reads the line's cells and analysis results into a Roles_Ligne that gives each of the twelve
 * pitch classes at most one role, along with a name and a reference for interval labels. Disposer
 * turns those roles into a Schema of positioned places (keys, or string and fret cells) and sets
 * its size; Ecrire_SVG then writes that Schema as SVG with a title, the instrument, role marks and
 * a legend, and can divert its text elements into a separate list. Place_En finds the place under
 * a point, and Notes_Jeu_Accord and Notes_Jeu_Gamme give rising pitch names for the chord and the
 * scale.
 */
#include "diagram/instrument.h"

#include <charconv>

#include "base/index.h"
#include "theory/chords.h"
#include "theory/notes.h"

namespace quarnel::diagram {

namespace {

// Piano geometry, in picture units.
constexpr int Marge = 10;
constexpr int Haut_Titre = 28;
constexpr int Largeur_Blanche = 30;
constexpr int Hauteur_Blanche = 130;
constexpr int Largeur_Noire = 18;
constexpr int Hauteur_Noire = 82;
constexpr int Octave_Piano = 3; // the quick play puts roots between C3 and B3
// Fifteen white keys starting at C3 cover two octaves plus the closing C, which makes ten black
// keys and 25 places in all, hence the reserve in Disposer_Piano.
constexpr int Touches_Blanches = 15;

// Fretboard geometry.
constexpr int Largeur_Vide = 30; // the open strings, left of the nut
constexpr int Largeur_Case = 34;
constexpr int Ecart_Cordes = 24;
// Each string gets the open string plus fifteen frets, 16 places: 96 on the guitar, 64 on the
// bass.
constexpr int Nombre_Cases = 15;
constexpr std::array<int, 6> Cases_Reperes = {3, 5, 7, 9, 12, 15};

// Legend.
constexpr int Ligne_Legende = 20;
constexpr int Colonnes_Legende = 3;

// Open strings from string 1 (the highest) down, as pitch numbers (C0 = 0).
constexpr int Hauteur_Note(int classe, int octave) {
    // For example, class 4 in octave 4 is 4 * 12 + 4 = 52, the pitch number of string 1 of the
    // guitar.
    return octave * 12 + classe;
}
constexpr std::array<int, 6> Cordes_Guitare = {Hauteur_Note(4, 4), Hauteur_Note(11, 3),
                                               Hauteur_Note(7, 3), Hauteur_Note(2, 3),
                                               Hauteur_Note(9, 2), Hauteur_Note(4, 2)};
constexpr std::array<int, 4> Cordes_Basse = {Hauteur_Note(7, 2), Hauteur_Note(2, 2),
                                             Hauteur_Note(9, 1), Hauteur_Note(4, 1)};

constexpr bool Noire(int classe) {
    // These classes are the black keys when class 0 is C.
    return classe == 1 || classe == 3 || classe == 6 || classe == 8 || classe == 10;
}

// "C#4": the sharp spelling, so that ids and notes stay the same whatever the grid shows.
std::string Nom_Hauteur(int hauteur) {
    // The octave is the whole quotient: pitch 49 gives entry 1 of the sharp table followed by "4".
    std::string n(theory::Dieses_Majuscules[theory::Classe12(hauteur)]);
    n += std::to_string(hauteur / 12);
    return n;
}

std::string Etiquette(const Roles_Ligne& roles, int classe, const Options_Schema& options) {
    const auto c = theory::Classe12(classe);
    // A class with no role gets no label, so no text is drawn in its mark.
    if (roles.Role[c] == Sans_Role) return {};
    // An interval label is used only when one is asked for and a reference exists: with reference
    // 7, class 11 gives entry 4 of the interval table.
    if (options.Etiquettes_Choisies == Etiquettes::Intervalles && roles.Reference >= 0)
        return std::string(
            theory::Etiquettes_Intervalles[theory::Classe12(classe - roles.Reference)]);
    const std::string nom = theory::Note_Majusc(roles.Nom[c]);
    if (!options.Notation_Latine) return nom;
    // Otherwise the label is the stored note name upper-cased, translated and trimmed when Latin
    // notation is on.
    return theory::Trim_Copy(theory::Translation(nom));
}

std::string Texte_Latin(const std::string& cellule, bool latin) {
    if (!latin) return cellule;
    const std::string t = theory::Translation(cellule);
    // A cell with no translation is kept as written.
    return t.empty() ? cellule : theory::Trim_Copy(t);
}

std::string Titre(const Roles_Ligne& roles, bool latin) {
    // The line is shown counting from 1.
    std::string t = "Ligne " + std::to_string(roles.Ligne + 1) + " :";
    if (!roles.Accord.empty()) t += " " + Texte_Latin(roles.Accord, latin);
    if (!roles.Gamme.empty())
        t += (roles.Accord.empty() ? " " : " \xC2\xB7 ") + Texte_Latin(roles.Gamme, latin);
    if (!roles.Tonalite.empty()) t += " (" + Texte_Latin(roles.Tonalite, latin) + ")";
    return t;
}

Place Nouvelle_Place(const Roles_Ligne& roles, const Options_Schema& options, int hauteur) {
    Place p;
    p.Classe = static_cast<int>(theory::Classe12(hauteur));
    p.Note = Nom_Hauteur(hauteur);
    p.Role = roles.Role[theory::Classe12(hauteur)];
    // The full pitch is passed in, and Etiquette reduces it to its class.
    p.Etiquette = Etiquette(roles, hauteur, options);
    return p;
}

void Disposer_Piano(const Roles_Ligne& roles, const Options_Schema& options, Schema& s) {
    // The keyboard always starts at C of Octave_Piano, pitch 36.
    const int debut = Hauteur_Note(0, Octave_Piano);
    s.Places.reserve(25);
    std::vector<Place> noires;
    int blanche = 0;
    // The loop stops on white keys only, so it ends right after the fifteenth white key.
    for (int h = debut; blanche < Touches_Blanches; ++h) {
        Place p = Nouvelle_Place(roles, options, h);
        p.Id = "key-" + p.Note;
        if (Noire(p.Classe)) {
            p.Noire = true;
            // A black key is centred on the edge between the white keys on either side: C#3 comes
            // after one white key, so X = 10 + 30 - 9 = 31, centred on x = 40.
            p.X = Marge + blanche * Largeur_Blanche - Largeur_Noire / 2;
            p.Y = Haut_Titre;
            p.Largeur = Largeur_Noire;
            p.Hauteur = Hauteur_Noire;
            noires.push_back(std::move(p));
        } else {
            p.X = Marge + blanche * Largeur_Blanche;
            p.Y = Haut_Titre;
            p.Largeur = Largeur_Blanche;
            p.Hauteur = Hauteur_Blanche;
            s.Places.push_back(std::move(p));
            ++blanche;
        }
    }
    // Black keys are appended after all the white keys, so they are drawn last, on top, and are
    // found first by Place_En's backward scan.
    for (Place& p : noires)
        s.Places.push_back(std::move(p));
    // This gives 2 * 10 + 15 * 30 = 470 wide and 28 + 130 = 158 high, before the legend.
    s.Largeur = 2 * Marge + Touches_Blanches * Largeur_Blanche;
    s.Hauteur = Haut_Titre + Hauteur_Blanche;
}

void Disposer_Manche(const Roles_Ligne& roles, const Options_Schema& options, const int* cordes,
                     int nombre, Schema& s) {
    // cordes must hold nombre open-string pitches, listed from string 1 down.
    s.Places.reserve(static_cast<std::size_t>(nombre * (Nombre_Cases + 1)));
    const int sillet = Marge + Largeur_Vide;
    for (int corde = 0; corde < nombre; ++corde) {
        // String centres start half a gap below the title: string 1 lies at y = 40, string 2 at
        // 64.
        const int y = Haut_Titre + Ecart_Cordes / 2 + corde * Ecart_Cordes;
        for (int c = 0; c <= Nombre_Cases; ++c) {
            // The pitch of a cell is the open string plus its fret number; fret 0 is the open
            // string itself.
            Place p = Nouvelle_Place(roles, options, cordes[corde] + c);
            p.Corde = corde + 1;
            p.Case = c;
            p.Id = "fret-" + std::to_string(p.Corde) + "-" + std::to_string(c);
            // Fret 0 fills the 30-unit zone left of the nut; fret c, for c of 1 or more, starts at
            // nut + (c - 1) * 34.
            p.X = c == 0 ? Marge : sillet + (c - 1) * Largeur_Case;
            p.Largeur = c == 0 ? Largeur_Vide : Largeur_Case;
            p.Y = y - Ecart_Cordes / 2;
            p.Hauteur = Ecart_Cordes;
            s.Places.push_back(std::move(p));
        }
    }
    // The width is 40 + 15 * 34 + 10 = 560 for both necks.
    s.Largeur = sillet + Nombre_Cases * Largeur_Case + Marge;
    // The fret numbers go under the last string.
    s.Hauteur = Haut_Titre + nombre * Ecart_Cordes + 18;
}

// --- SVG text. ---

class Svg {
  public:
    // With no list, every text is written inline as a text element.
    explicit Svg(std::vector<Texte_Schema>* textes_a_part = nullptr) : a_part_(textes_a_part) {
        t_.reserve(24000);
    }
    // A text of the picture, as an element, or into the list kept apart when one is given.
    void Ecrire_Texte(Texte_Schema t) {
        // When a list is given, the text goes only there and nothing is written to the SVG.
        if (a_part_ != nullptr) {
            a_part_->push_back(std::move(t));
            return;
        }
        *this << "<text x=\"" << t.X << "\" y=\"" << t.Y << "\" font-size=\"" << t.Taille << "\"";
        if (t.Centre) *this << " text-anchor=\"middle\"";
        *this << " font-family=\"sans-serif\"";
        if (t.Gras) *this << " font-weight=\"bold\"";
        *this << " fill=\"";
        Couleur(t.Couleur) << "\">";
        Texte(t.Texte) << "</text>";
    }
    Svg& operator<<(std::string_view s) {
        t_ += s;
        return *this;
    }
    Svg& operator<<(int n) {
        char b[16];
        const auto r = std::to_chars(b, b + sizeof b, n);
        // Sixteen characters are enough for any int, sign included.
        t_.append(b, r.ptr);
        return *this;
    }
    Svg& Couleur(int rgb) {
        static constexpr char hex[] = "0123456789ABCDEF";
        t_ += '#';
        // The six hex digits come from bits 23 down to 0: 0x404040 gives "#404040", and any higher
        // bits are dropped.
        for (int d = 20; d >= 0; d -= 4)
            t_ += hex[(rgb >> d) & 0xF];
        return *this;
    }
    // Text content and attribute values escaped.
    Svg& Texte(std::string_view s) {
        // Only these five characters are replaced; the rest pass through byte by byte. The same
        // escaping serves text content and the id attribute.
        for (const char c : s) {
            switch (c) {
            case '&':
                t_ += "&amp;";
                break;
            case '<':
                t_ += "&lt;";
                break;
            case '>':
                t_ += "&gt;";
                break;
            case '"':
                t_ += "&quot;";
                break;
            case '\'':
                t_ += "&apos;";
                break;
            default:
                t_ += c;
            }
        }
        return *this;
    }
    // The buffer is moved out, so this is the last call made on the writer.
    std::string Fin() { return std::move(t_); }

  private:
    std::string t_;
    std::vector<Texte_Schema>* a_part_;
};

// The mark of a role centred on (x, y), radius r, with its label.
void Marque(Svg& s, int role, int x, int y, int r, std::string_view etiquette, int taille) {
    // The role indexes the style table, which picks the shape and the colours.
    const Style_Role& st = Styles_Roles[base::Index(role)];
    switch (st.Forme_Marque) {
    case Forme::Disque_Anneau:
        // The ring, 3 units wider, is drawn first, then the case falls through to draw the filled
        // disc inside it.
        s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r + 3
          << "\" fill=\"none\" stroke=\"";
        s.Couleur(st.Fond) << "\" stroke-width=\"2\"/>";
        [[fallthrough]];
    case Forme::Disque:
        s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"";
        s.Couleur(st.Fond) << "\" stroke=\"#000000\" stroke-width=\"0.5\"/>";
        break;
    case Forme::Carre:
        s << "<rect x=\"" << x - r << "\" y=\"" << y - r << "\" width=\"" << 2 * r << "\" height=\""
          << 2 * r << "\" rx=\"2\" fill=\"";
        s.Couleur(st.Fond) << "\" stroke=\"#000000\" stroke-width=\"0.5\"/>";
        break;
    case Forme::Losange: {
        // The diamond's corners reach 2 units past the radius, so it looks as large as the discs.
        const int d = r + 2;
        s << "<polygon points=\"" << x << "," << y - d << " " << x + d << "," << y << " " << x
          << "," << y + d << " " << x - d << "," << y << "\" fill=\"";
        s.Couleur(st.Fond) << "\" stroke=\"#000000\" stroke-width=\"0.5\"/>";
        break;
    }
    case Forme::Cercle_Pointille:
        s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"";
        s.Couleur(st.Fond) << "\" stroke=\"#404040\" stroke-width=\"1.5\" "
                              "stroke-dasharray=\"3,2\"/>";
        break;
    }
    if (etiquette.empty()) return;
    // The baseline is lowered by a third of the font size so that the bold, centred label sits
    // near the middle of the mark.
    s.Ecrire_Texte({x, y + taille / 3, taille, true, true, st.Texte, std::string(etiquette)});
}

void Ouvrir_Place(Svg& s, const Place& p, std::string_view genre) {
    s << "<g id=\"";
    s.Texte(p.Id) << "\" class=\"" << genre;
    // The role name is added as a second class so that a stylesheet can style places by role.
    if (p.Role != Sans_Role) s << " " << Noms_Roles[base::Index(p.Role)];
    // The group is left open: each caller writes the place's shapes and then closes it with </g>.
    s << "\" data-note=\"" << p.Note << "\">";
}

void Ecrire_Piano(Svg& s, const Schema& schema) {
    for (const Place& p : schema.Places) {
        Ouvrir_Place(s, p, p.Noire ? "key black" : "key white");
        s << "<rect x=\"" << p.X << "\" y=\"" << p.Y << "\" width=\"" << p.Largeur << "\" height=\""
          << p.Hauteur << "\" fill=\"" << (p.Noire ? "#202020" : "#FFFFFF")
          << "\" stroke=\"#000000\" stroke-width=\"1\"/>";
        if (p.Role != Sans_Role) {
            const int cx = p.X + p.Largeur / 2;
            // Black keys get a smaller mark, radius 8 and 13 units above their bottom; white keys
            // get radius 11, 17 units above theirs.
            if (p.Noire)
                Marque(s, p.Role, cx, p.Y + p.Hauteur - 13, 8, p.Etiquette, 8);
            else
                Marque(s, p.Role, cx, p.Y + p.Hauteur - 17, 11, p.Etiquette, 10);
        }
        s << "</g>";
    }
}

void Ecrire_Manche(Svg& s, const Schema& schema, int nombre_cordes) {
    const int sillet = Marge + Largeur_Vide;
    const int haut = Haut_Titre + Ecart_Cordes / 2;
    // On the guitar haut = 40 and bas = 40 + 5 * 24 = 160.
    const int bas = haut + (nombre_cordes - 1) * Ecart_Cordes;
    const int fin = sillet + Nombre_Cases * Largeur_Case;
    // The neck, its frets and its position dots.
    s << "<rect x=\"" << sillet << "\" y=\"" << haut - 6 << "\" width=\"" << fin - sillet
      << "\" height=\"" << bas - haut + 12 << "\" fill=\"#F3E3C3\" stroke=\"none\"/>";
    for (const int c : Cases_Reperes) {
        // Each dot sits in the middle of its fret: fret 3 is at 40 + 3 * 34 - 17 = 125.
        const int x = sillet + c * Largeur_Case - Largeur_Case / 2;
        const int milieu = (haut + bas) / 2;
        // Fret 12 gets two dots, one string gap above the middle and one below.
        if (c == 12) {
            s << "<circle cx=\"" << x << "\" cy=\"" << milieu - Ecart_Cordes << "\" r=\"4\" "
              << "fill=\"#A89070\"/><circle cx=\"" << x << "\" cy=\"" << milieu + Ecart_Cordes
              << "\" r=\"4\" fill=\"#A89070\"/>";
        } else {
            s << "<circle cx=\"" << x << "\" cy=\"" << milieu << "\" r=\"4\" fill=\"#A89070\"/>";
        }
        // The fret numbers go 24 units under the last string.
        s.Ecrire_Texte({x, bas + 24, 10, false, true, 0x404040, std::to_string(c)});
    }
    s << "<rect x=\"" << sillet - 3 << "\" y=\"" << haut - 6 << "\" width=\"4\" height=\""
      << bas - haut + 12 << "\" fill=\"#303030\"/>";
    for (int c = 1; c <= Nombre_Cases; ++c) {
        const int x = sillet + c * Largeur_Case;
        s << "<line x1=\"" << x << "\" y1=\"" << haut - 6 << "\" x2=\"" << x << "\" y2=\""
          << bas + 6 << "\" stroke=\"#909090\" stroke-width=\"1.5\"/>";
    }
    for (int corde = 0; corde < nombre_cordes; ++corde) {
        const int y = haut + corde * Ecart_Cordes;
        // Lower strings are thicker.
        s << "<line x1=\"" << Marge << "\" y1=\"" << y << "\" x2=\"" << fin << "\" y2=\"" << y
          << "\" stroke=\"#505050\" stroke-width=\"" << (corde < nombre_cordes / 2 ? "1" : "2")
          << "\"/>";
    }
    for (const Place& p : schema.Places) {
        Ouvrir_Place(s, p, "fret");
        // The invisible rectangle gives each cell its area inside its group.
        s << "<rect x=\"" << p.X << "\" y=\"" << p.Y << "\" width=\"" << p.Largeur << "\" height=\""
          << p.Hauteur << "\" fill=\"none\" stroke=\"none\"/>";
        if (p.Role != Sans_Role)
            Marque(s, p.Role, p.X + p.Largeur / 2, p.Y + p.Hauteur / 2, 9, p.Etiquette, 9);
        s << "</g>";
    }
}

void Ecrire_Legende(Svg& s, int y0, int largeur) {
    // The legend's width is split into three equal columns.
    const int colonne = (largeur - 2 * Marge) / Colonnes_Legende;
    s << "<g id=\"legend\">";
    for (int r = 0; r < Nombre_Roles; ++r) {
        // Role r goes in column r % 3 and row r / 3.
        const int x = Marge + (r % Colonnes_Legende) * colonne + 9;
        const int y = y0 + (r / Colonnes_Legende) * Ligne_Legende + 10;
        s << "<g class=\"legend-item " << Noms_Roles[base::Index(r)] << "\">";
        // The empty label means the mark is drawn without text, so the size 0 is never used.
        Marque(s, r, x, y, 6, "", 0);
        s.Ecrire_Texte({x + 13, y + 4, 11, false, false, 0x000000,
                        std::string(Legendes_Roles[base::Index(r)])});
        s << "</g>";
    }
    s << "</g>";
}

} // namespace

std::optional<Roles_Ligne> Det_Roles(const grid::Grille& grille, int ligne) {
    // There is no answer for an invalid line, or for a line that has no analysis result yet.
    if (!grille.Ligne_Valide(ligne) || base::Index(ligne) >= grille.Analyse.Lignes.size())
        return std::nullopt;
    const grid::Ligne_Grille& l = grille.Lignes[base::Index(ligne)];
    const grid::Resultat_Ligne& r = grille.Analyse.Lignes[base::Index(ligne)];
    Roles_Ligne roles;
    roles.Ligne = ligne;
    roles.Tonalite = theory::Trim_Copy(l.Tonalite);
    roles.Accord = theory::Trim_Copy(l.Accord);
    roles.Gamme = theory::Trim_Copy(l.Gamme);
    // A line with neither a chord nor a scale has nothing to draw.
    if (roles.Accord.empty() && roles.Gamme.empty()) return std::nullopt;
    roles.Role.fill(Sans_Role);

    // The first role given to a pitch class keeps it; unreadable names are skipped. The calling
    // order below sets priority: root, then other chord notes, enrichments, scale notes,
    // borrowings and outside notes, so a note found in both the chord and the scale keeps its
    // chord role.
    const auto ajouter = [&roles](int role, std::string_view nom) {
        const int c = theory::Classe_Note(nom);
        if (c < 0) return;
        const auto i = base::Index(c);
        if (roles.Role[i] != Sans_Role) return;
        roles.Role[i] = role;
        roles.Nom[i] = theory::Trim_Copy(nom);
        roles.Notes[base::Index(role)].push_back(roles.Nom[i]);
    };
    // Without a chord cell the chord notes left in the results are not the line's.
    if (!roles.Accord.empty()) {
        ajouter(0, r.Notes_Accord[0]);
        for (std::size_t k = 1; k < r.Notes_Accord.size(); ++k)
            ajouter(1, r.Notes_Accord[k]);
        for (const auto& n : r.Enrichissements)
            ajouter(2, n);
        // Every readable chord note is kept here in order, root first and repeats included, even
        // those whose role was taken earlier.
        for (const auto& n : r.Notes_Accord)
            if (const int c = theory::Classe_Note(n); c >= 0) roles.Classes_Accord.push_back(c);
    }
    if (!roles.Gamme.empty()) {
        // Scale cells 1 to 8 are read; cell 0 is not.
        for (std::size_t k = 1; k <= 8; ++k) {
            ajouter(3, r.Cellules_Gamme[k].Texte);
            if (const int c = theory::Classe_Note(r.Cellules_Gamme[k].Texte); c >= 0)
                roles.Classes_Gamme.push_back(c);
        }
    }
    for (const auto& n : r.Textes_Emprunts)
        ajouter(4, n);
    for (const auto& n : r.Notes_Exterieures)
        ajouter(5, n);

    // Intervals are counted from the first chord note, or from the first scale note when there is
    // no chord.
    if (!roles.Classes_Accord.empty())
        roles.Reference = roles.Classes_Accord.front();
    else if (!roles.Classes_Gamme.empty())
        roles.Reference = roles.Classes_Gamme.front();
    bool marquee = false;
    for (const int role : roles.Role)
        marquee = marquee || role != Sans_Role;
    // Lines whose notes were all unreadable give no diagram.
    if (!marquee) return std::nullopt;
    return roles;
}

std::optional<Instrument> Lire_Instrument(std::string_view mot) {
    if (mot == "piano") return Instrument::Piano;
    if (mot == "guitar") return Instrument::Guitare;
    if (mot == "bass") return Instrument::Basse;
    return std::nullopt;
}

std::string_view Mot_Instrument(Instrument instrument) {
    switch (instrument) {
    case Instrument::Guitare:
        return "guitar";
    case Instrument::Basse:
        return "bass";
    case Instrument::Piano:
        break;
    }
    // Any instrument other than guitar or bass is written as "piano".
    return "piano";
}

std::optional<Etiquettes> Lire_Etiquettes(std::string_view mot) {
    if (mot == "notes") return Etiquettes::Notes;
    if (mot == "intervals") return Etiquettes::Intervalles;
    return std::nullopt;
}

std::string_view Mot_Etiquettes(Etiquettes etiquettes) {
    // Any choice other than intervals is written as "notes".
    return etiquettes == Etiquettes::Intervalles ? "intervals" : "notes";
}

Schema Disposer(const Roles_Ligne& roles, const Options_Schema& options) {
    Schema s;
    s.Instrument_Dessine = options.Instrument_Choisi;
    s.Titre = Titre(roles, options.Notation_Latine);
    switch (options.Instrument_Choisi) {
    case Instrument::Piano:
        Disposer_Piano(roles, options, s);
        break;
    case Instrument::Guitare:
        Disposer_Manche(roles, options, Cordes_Guitare.data(), 6, s);
        break;
    case Instrument::Basse:
        Disposer_Manche(roles, options, Cordes_Basse.data(), 4, s);
        break;
    }
    // Room for the legend: two rows of three roles.
    s.Hauteur += 10 + (Nombre_Roles / Colonnes_Legende) * Ligne_Legende;
    return s;
}

std::string Ecrire_SVG(const Schema& schema, std::vector<Texte_Schema>* textes_a_part) {
    Svg s(textes_a_part);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << schema.Largeur
      << "\" height=\"" << schema.Hauteur << "\" viewBox=\"0 0 " << schema.Largeur << " "
      << schema.Hauteur << "\" class=\"instrument " << Mot_Instrument(schema.Instrument_Dessine)
      << "\">";
    s << "<rect x=\"0\" y=\"0\" width=\"" << schema.Largeur << "\" height=\"" << schema.Hauteur
      << "\" fill=\"#FFFFFF\"/>";
    s.Ecrire_Texte({Marge, 18, 13, false, false, 0x000000, schema.Titre});
    // These heights repeat the ones set in Disposer_Piano and Disposer_Manche: 158 for the piano,
    // 190 for the guitar and 142 for the bass. Changing one side means changing the other too.
    int bas = Haut_Titre;
    switch (schema.Instrument_Dessine) {
    case Instrument::Piano:
        Ecrire_Piano(s, schema);
        bas += Hauteur_Blanche;
        break;
    case Instrument::Guitare:
        Ecrire_Manche(s, schema, 6);
        bas += 6 * Ecart_Cordes + 18;
        break;
    case Instrument::Basse:
        Ecrire_Manche(s, schema, 4);
        bas += 4 * Ecart_Cordes + 18;
        break;
    }
    // The legend starts 6 units below the instrument, inside the 10 units Disposer reserved for
    // it.
    Ecrire_Legende(s, bas + 6, schema.Largeur);
    s << "</svg>\n";
    return s.Fin();
}

std::string Ecrire_SVG(const Schema& schema) {
    // All text is written inline.
    return Ecrire_SVG(schema, nullptr);
}

const Place* Place_En(const Schema& schema, int x, int y) {
    // The rectangles are half-open: a point on the right or bottom edge belongs to the next place.
    const auto dedans = [x, y](const Place& p) {
        return x >= p.X && x < p.X + p.Largeur && y >= p.Y && y < p.Y + p.Hauteur;
    };
    // Black keys come last and lie over the white ones: the last place hit is the one seen.
    for (auto it = schema.Places.rbegin(); it != schema.Places.rend(); ++it)
        if (dedans(*it)) return &*it;
    return nullptr;
}

namespace {

// Each note at the first pitch above the one before it, the first in the root's octave.
std::vector<std::string> Montee(const std::vector<int>& classes) {
    std::vector<std::string> notes;
    int precedente = -1;
    for (const int c : classes) {
        // Classes 7, 11 and 2 give pitches 43 and 47, then 38, which is raised to 50 so that the
        // notes keep rising; a repeated class climbs a whole octave, and an empty list gives no
        // notes.
        int h = Hauteur_Note(c, Octave_Piano);
        while (h <= precedente)
            h += 12;
        notes.push_back(Nom_Hauteur(h));
        precedente = h;
    }
    return notes;
}

} // namespace

std::vector<std::string> Notes_Jeu_Accord(const Roles_Ligne& roles) {
    // The chord notes come in their stored order, root first and repeats included.
    return Montee(roles.Classes_Accord);
}

std::vector<std::string> Notes_Jeu_Gamme(const Roles_Ligne& roles) {
    return Montee(roles.Classes_Gamme);
}

} // namespace quarnel::diagram
