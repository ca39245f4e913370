// MusicXML 4.0 in and out, through pugixml.
//
// A chord's notes must survive the trip into a notation program: each grid chord is written as
// the MusicXML kind whose notes are its own, plus <degree> elements read by the format's rules
// (an added degree counts from a dominant chord, an altered or subtracted one from the chord's own
// degree). The catalogue's ninth and eleventh chords have no seventh, so they are a triad kind
// with an added degree. The kind's text attribute carries the grid's own suffix for display.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "analysis/armure.h"
#include "exchange/echange.h"
#include "grid/positions.h"
#include "theory/scales.h"

namespace quarnel::exchange {

namespace {

// ---- Chord kinds --------------------------------------------------------------------------

// The semitones of degrees 1..13 of a kind (index = degree number), -1 where absent.
using Degres = std::array<int, 14>;

struct Kind {
    std::string_view nom;
    Degres degres;
    std::string_view symbole; // the usual suffix, to show what a file said
};

constexpr Degres D(int tierce, int quinte, int septieme = -1, int neuvieme = -1, int onzieme = -1,
                   int treizieme = -1, int seconde = -1, int quarte = -1, int sixte = -1) {
    Degres d{};
    for (auto& x : d)
        x = -1;
    d[1] = 0, d[3] = tierce, d[5] = quinte, d[7] = septieme, d[9] = neuvieme, d[11] = onzieme;
    d[13] = treizieme, d[2] = seconde, d[4] = quarte, d[6] = sixte;
    return d;
}

const std::array<Kind, 30> Kinds = {{
    {"major", D(4, 7), ""},
    {"minor", D(3, 7), "m"},
    {"augmented", D(4, 8), "+"},
    {"diminished", D(3, 6), "dim"},
    {"dominant", D(4, 7, 10), "7"},
    {"major-seventh", D(4, 7, 11), "maj7"},
    {"minor-seventh", D(3, 7, 10), "m7"},
    {"diminished-seventh", D(3, 6, 9), "dim7"},
    {"augmented-seventh", D(4, 8, 10), "+7"},
    {"half-diminished", D(3, 6, 10), "m7b5"},
    {"major-minor", D(3, 7, 11), "m(maj7)"},
    {"major-sixth", D(4, 7, -1, -1, -1, -1, -1, -1, 9), "6"},
    {"minor-sixth", D(3, 7, -1, -1, -1, -1, -1, -1, 9), "m6"},
    {"dominant-ninth", D(4, 7, 10, 2), "9"},
    {"major-ninth", D(4, 7, 11, 2), "maj9"},
    {"minor-ninth", D(3, 7, 10, 2), "m9"},
    {"dominant-11th", D(4, 7, 10, 2, 5), "11"},
    {"major-11th", D(4, 7, 11, 2, 5), "maj11"},
    {"minor-11th", D(3, 7, 10, 2, 5), "m11"},
    {"dominant-13th", D(4, 7, 10, 2, 5, 9), "13"},
    {"major-13th", D(4, 7, 11, 2, 5, 9), "maj13"},
    {"minor-13th", D(3, 7, 10, 2, 5, 9), "m13"},
    {"suspended-second", D(-1, 7, -1, -1, -1, -1, 2), "sus2"},
    {"suspended-fourth", D(-1, 7, -1, -1, -1, -1, -1, 5), "sus4"},
    {"Neapolitan", D(4, 7), "N"},
    {"Italian", D(4, -1, -1, -1, -1, -1, -1, -1, 10), "It+6"},
    {"French", D(4, 6, -1, -1, -1, -1, -1, -1, 10), "Fr+6"},
    {"German", D(4, 7, -1, -1, -1, -1, -1, -1, 10), "Ger+6"},
    {"pedal", D(-1, -1), "ped"},
    {"power", D(-1, 7), "5"},
}};

const Kind* Chercher_Kind(std::string_view nom) {
    for (const auto& k : Kinds)
        if (k.nom == nom) return &k;
    if (nom == "Tristan") {
        static const Kind tristan{"Tristan", D(3, 6, 10), "Tristan"};
        return &tristan;
    }
    return nullptr;
}

// Semitones of a degree number as a dominant chord holds it, which is what an added degree
// counts from; -1 for a number no chord has.
int Degre_Dominante(int degre) {
    constexpr std::array<int, 14> t = {-1, 0, 2, 4, 5, 7, 9, 10, 0, 2, 4, 5, 7, 9};
    return degre >= 1 && degre <= 13 ? t[static_cast<std::size_t>(degre)] : -1;
}

// The degree of the chord that a number names: 2 and 9, 4 and 11, 6 and 13 are one degree.
int Degre_Du_Chord(const Degres& d, int degre) {
    if (degre < 1 || degre > 13) return -1;
    if (d[static_cast<std::size_t>(degre)] >= 0) return degre;
    constexpr std::array<int, 14> jumeau = {0, 8, 9, 10, 11, 12, 13, 0, 1, 2, 3, 4, 5, 6};
    const int autre = jumeau[static_cast<std::size_t>(degre)];
    return autre > 0 && d[static_cast<std::size_t>(autre)] >= 0 ? autre : -1;
}

struct Degre_Xml {
    int valeur = 0;
    int alteration = 0;
    std::string_view type; // "add", "alter", "subtract"
};

// How a catalogue chord is written: the kind whose notes it has, then what the degrees add.
struct Ecriture_Accord {
    std::string_view kind;
    std::vector<Degre_Xml> degres;
};

Ecriture_Accord Decrire_Accord(const theory::Intervalles_Accord& type) {
    const int t1 = type.tons[0], t2 = type.tons[1], t3 = type.tons[2];
    const auto cherche = [](int a, int b, int c) -> const Kind* {
        for (const auto& k : Kinds) {
            const auto& d = k.degres;
            // Only the plain chords of the catalogue: triads, sevenths and sixths.
            if (&k - Kinds.data() > 12) break;
            const int x = d[3] >= 0 ? d[3] : d[4];
            const int z = d[7] >= 0 ? d[7] : d[6];
            if (x == a && d[5] == b && z == c && d[9] < 0) return &k;
        }
        return nullptr;
    };
    Ecriture_Accord e;
    // The whole chord as one kind; else with its fifth altered; else a triad plus one degree.
    if (const Kind* k = cherche(t1, t2, t3)) return {k->nom, {}};
    if (const Kind* k = cherche(t1, 7, t3)) return {k->nom, {{5, t2 - 7, "alter"}}};
    if (t1 == 5) {
        e.kind = "suspended-fourth";
    } else {
        const Kind* k = cherche(t1, t2, -1);
        if (k) {
            e.kind = k->nom;
        } else {
            e.kind = cherche(t1, 7, -1)->nom;
            e.degres.push_back({5, t2 - 7, "alter"});
        }
    }
    if (t3 >= 0) {
        // The added tone, counted from the dominant chord's ninth, eleventh or seventh.
        if (t3 <= 3)
            e.degres.push_back({9, t3 - 2, "add"});
        else if (t3 <= 6)
            e.degres.push_back({11, t3 - 5, "add"});
        else if (t3 == 9)
            e.degres.push_back({13, 0, "add"});
        else
            e.degres.push_back({7, t3 - 10, "add"});
    }
    return e;
}

// The notes of a kind with its degrees, relative to the root, as bits; 0 for an unknown kind.
theory::Masque_Notes Notes_Kind(const Kind& kind, const std::vector<Degre_Xml>& degres) {
    Degres d = kind.degres;
    std::vector<int> ajouts;
    for (const auto& g : degres) {
        const int propre = Degre_Du_Chord(d, g.valeur);
        if (g.type == "subtract") {
            if (propre > 0) d[static_cast<std::size_t>(propre)] = -1;
        } else if (g.type == "alter" && propre > 0) {
            d[static_cast<std::size_t>(propre)] += g.alteration;
        } else if (Degre_Dominante(g.valeur) >= 0) {
            ajouts.push_back(Degre_Dominante(g.valeur) + g.alteration);
        }
    }
    theory::Masque_Notes m = 0;
    for (const int s : d)
        if (s >= 0) m |= static_cast<theory::Masque_Notes>(1u << theory::Classe12(s));
    for (const int s : ajouts)
        m |= static_cast<theory::Masque_Notes>(1u << theory::Classe12(s));
    return m;
}

// ---- Writing --------------------------------------------------------------------------------

// Root names: sharps, or flats under a flat key signature.
struct Nom_Xml {
    char step;
    int alter;
};
Nom_Xml Nom_Racine(int classe, bool bemols) {
    constexpr std::array<char, 12> dieses = {'C', 'C', 'D', 'D', 'E', 'F',
                                             'F', 'G', 'G', 'A', 'A', 'B'};
    constexpr std::array<char, 12> bemols_ = {'C', 'D', 'D', 'E', 'E', 'F',
                                              'G', 'G', 'A', 'A', 'B', 'B'};
    constexpr std::array<int, 12> noires = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    const auto i = theory::Classe12(classe);
    return {bemols ? bemols_[i] : dieses[i], noires[i] * (bemols ? -1 : 1)};
}

// Fifths of the advised key signature: flats negative, sharps positive.
int Quintes_Armure(const grid::Grille& grille) {
    const auto conseil = analysis::Calcul_Armure(grille);
    if (conseil.Armure_Tonalite.empty()) return 0;
    const auto table = analysis::Table_Armures();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Majeure == conseil.Armure_Tonalite)
            return i < 7 ? -static_cast<int>(i + 1) : i < 14 ? static_cast<int>(i - 6) : 0;
    return 0;
}

struct Evenement {
    int mesure, croche, ligne, colonne;
};

// Rest lengths in eighths and their note types, longest first; dotted values where one fits.
struct Duree {
    int croches;
    const char* type;
    bool pointee;
};
constexpr std::array<Duree, 6> Durees = {{{8, "whole", false},
                                          {6, "half", true},
                                          {4, "half", false},
                                          {3, "quarter", true},
                                          {2, "quarter", false},
                                          {1, "eighth", false}}};

void Ecrire_Silences(pugi::xml_node mesure, int croches) {
    while (croches > 0) {
        const auto& d = *std::find_if(Durees.begin(), Durees.end(),
                                      [&](const Duree& x) { return x.croches <= croches; });
        auto note = mesure.append_child("note");
        note.append_child("rest");
        note.append_child("duration").text().set(d.croches);
        note.append_child("voice").text().set("1");
        note.append_child("type").text().set(d.type);
        if (d.pointee) note.append_child("dot");
        croches -= d.croches;
    }
}

void Ecrire_Harmonie(pugi::xml_node mesure, const theory::Accord_Lu& accord, int ligne, int colonne,
                     bool bemols) {
    auto h = mesure.append_child("harmony");
    // Our own line and column, so that a grid read back keeps its position columns.
    h.append_attribute("id").set_value(
        ("q" + std::to_string(ligne + 1) + "-" + std::to_string(colonne)).c_str());
    auto root = h.append_child("root");
    const Nom_Xml nom = Nom_Racine(accord.Classe_Racine, bemols);
    const char step[2] = {nom.step, '\0'};
    root.append_child("root-step").text().set(step);
    if (nom.alter != 0) root.append_child("root-alter").text().set(nom.alter);
    const Ecriture_Accord e = Decrire_Accord(*accord.Type);
    auto kind = h.append_child("kind");
    kind.append_attribute("text").set_value(Texte_Xml(accord.Chiffrage).c_str());
    kind.text().set(std::string(e.kind).c_str());
    for (const auto& g : e.degres) {
        auto degree = h.append_child("degree");
        degree.append_child("degree-value").text().set(g.valeur);
        degree.append_child("degree-alter").text().set(g.alteration);
        degree.append_child("degree-type").text().set(std::string(g.type).c_str());
    }
}

struct Ecrivain_Chaine : pugi::xml_writer {
    std::string texte;
    void write(const void* data, std::size_t size) override {
        texte.append(static_cast<const char*>(data), size);
    }
};

// One character of UTF-8 at `i`: its code point and its length in bytes; -1 and one byte where
// the bytes are no UTF-8 (overlong forms and surrogates included).
std::pair<long, std::size_t> Decoder_Utf8(std::string_view t, std::size_t i) {
    const auto octet = [&](std::size_t k) {
        return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0u;
    };
    const unsigned c = octet(0);
    const auto suite = [&](std::size_t k, unsigned bas = 0x80, unsigned haut = 0xBF) {
        const unsigned b = octet(k);
        return i + k < t.size() && b >= bas && b <= haut;
    };
    if (c < 0x80) return {c, 1};
    if (c >= 0xC2 && c <= 0xDF && suite(1)) return {((c & 0x1Fu) << 6) | (octet(1) & 0x3Fu), 2};
    const bool trois = (c == 0xE0 && suite(1, 0xA0)) || (c >= 0xE1 && c <= 0xEC && suite(1)) ||
                       (c == 0xED && suite(1, 0x80, 0x9F)) || (c >= 0xEE && c <= 0xEF && suite(1));
    if (trois && suite(2))
        return {((c & 0x0Fu) << 12) | ((octet(1) & 0x3Fu) << 6) | (octet(2) & 0x3Fu), 3};
    const bool quatre = (c == 0xF0 && suite(1, 0x90)) || (c >= 0xF1 && c <= 0xF3 && suite(1)) ||
                        (c == 0xF4 && suite(1, 0x80, 0x8F));
    if (quatre && suite(2) && suite(3))
        return {((c & 0x07u) << 18) | ((octet(1) & 0x3Fu) << 12) | ((octet(2) & 0x3Fu) << 6) |
                    (octet(3) & 0x3Fu),
                4};
    return {-1, 1};
}

bool Caractere_Xml(long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

std::string Texte_Xml(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const auto [c, longueur] = Decoder_Utf8(texte, i);
        if (c < 0)
            r += "\xEF\xBF\xBD"; // U+FFFD, the replacement character
        else if (Caractere_Xml(c))
            r.append(texte.substr(i, longueur));
        i += longueur;
    }
    return r;
}

bool Xml_Valide(std::string_view xml) {
    for (std::size_t i = 0; i < xml.size();) {
        const auto [c, longueur] = Decoder_Utf8(xml, i);
        if (!Caractere_Xml(c)) return false;
        if (c == '&' && i + 1 < xml.size() && xml[i + 1] == '#') {
            // A character reference must name a character the document could hold itself.
            const bool hexa = i + 2 < xml.size() && xml[i + 2] == 'x';
            std::size_t k = i + (hexa ? 3 : 2);
            long valeur = 0;
            std::size_t chiffres = 0;
            for (; k < xml.size() && xml[k] != ';' && chiffres <= 8; ++k, ++chiffres) {
                const char d = xml[k];
                const int v = d >= '0' && d <= '9'           ? d - '0'
                              : hexa && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : hexa && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                             : -1;
                if (v < 0) return false;
                valeur = valeur * (hexa ? 16 : 10) + v;
            }
            if (k >= xml.size() || xml[k] != ';' || chiffres == 0 || !Caractere_Xml(valeur))
                return false;
        }
        i += longueur;
    }
    return true;
}

std::string Texte_MusicXML(const grid::Grille& grille, std::string_view nom_partie) {
    const std::string metrique = grille.Metrique_Courante;
    const int longueur = Croches_Mesure(metrique);
    const bool huit = grid::Metrique_En_Huit(metrique);

    // Every position column sounds: one event per filled cell of a line that has a chord.
    std::vector<Evenement> evenements;
    std::vector<theory::Accord_Lu> accords(static_cast<std::size_t>(grille.Nombre_Lignes));
    for (int j = 0; j < grille.Nombre_Lignes; ++j) {
        const auto& ligne = grille.Lignes[static_cast<std::size_t>(j)];
        accords[static_cast<std::size_t>(j)] = theory::Lire_Accord(ligne.Accord);
        if (!accords[static_cast<std::size_t>(j)].Valide()) continue;
        for (int c = grid::Colonne_Reference; c < grid::Colonnes_Positions; ++c)
            if (const auto t = Lire_Position(metrique, grille.Position(j, c)))
                evenements.push_back({t->Mesure, t->Croche, j, c});
    }
    std::sort(evenements.begin(), evenements.end(), [](const Evenement& a, const Evenement& b) {
        return std::tie(a.mesure, a.croche, a.ligne, a.colonne) <
               std::tie(b.mesure, b.croche, b.ligne, b.colonne);
    });
    const int mesures = evenements.empty() ? 1 : evenements.back().mesure;
    const int quintes = Quintes_Armure(grille);
    int tempo = std::atoi(grille.Reglages_Ecoute.Tempo.c_str());
    if (tempo < 40 || tempo > 240) tempo = 120;

    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    decl.append_attribute("standalone").set_value("no");
    doc.append_child(pugi::node_doctype)
        .set_value("score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                   "\"http://www.musicxml.org/dtds/partwise.dtd\"");
    auto score = doc.append_child("score-partwise");
    score.append_attribute("version").set_value("4.0");
    // Every text from the grid or its file's name goes through Texte_Xml: a cell may hold any
    // character, and a file that XML forbids is no score.
    const std::string titre = Texte_Xml(nom_partie);
    score.append_child("work").append_child("work-title").text().set(titre.c_str());
    auto encodage = score.append_child("identification").append_child("encoding");
    encodage.append_child("software").text().set("Quarnel");
    auto score_part = score.append_child("part-list").append_child("score-part");
    score_part.append_attribute("id").set_value("P1");
    score_part.append_child("part-name").text().set(titre.c_str());
    auto part = score.append_child("part");
    part.append_attribute("id").set_value("P1");

    auto suivant = evenements.begin();
    for (int m = 1; m <= mesures; ++m) {
        auto mesure = part.append_child("measure");
        mesure.append_attribute("number").set_value(m);
        if (m == 1) {
            auto attributs = mesure.append_child("attributes");
            attributs.append_child("divisions").text().set(2); // one division is an eighth
            auto key = attributs.append_child("key");
            key.append_child("fifths").text().set(quintes);
            key.append_child("mode").text().set("major");
            auto time = attributs.append_child("time");
            time.append_child("beats").text().set(grid::Numerateur_Metrique(metrique));
            time.append_child("beat-type").text().set(huit ? 8 : 4);
            auto clef = attributs.append_child("clef");
            clef.append_child("sign").text().set("G");
            clef.append_child("line").text().set(2);
            auto direction = mesure.append_child("direction");
            direction.append_attribute("placement").set_value("above");
            auto metronome = direction.append_child("direction-type").append_child("metronome");
            // The grid's tempo counts quarter notes in every metre (the MIDI files and
            // sound@tempo say so); an x/8 metre shows it counted in eighths.
            metronome.append_child("beat-unit").text().set(huit ? "eighth" : "quarter");
            metronome.append_child("per-minute").text().set(huit ? 2 * tempo : tempo);
            direction.append_child("sound").append_attribute("tempo").set_value(tempo);
        }
        int curseur = 0;
        bool seule_au_debut = true;
        for (auto e = suivant; e != evenements.end() && e->mesure == m; ++e)
            if (e->croche != 0) seule_au_debut = false;
        while (suivant != evenements.end() && suivant->mesure == m) {
            const int t = suivant->croche;
            Ecrire_Silences(mesure, t - curseur);
            curseur = t;
            for (; suivant != evenements.end() && suivant->mesure == m && suivant->croche == t;
                 ++suivant) {
                const auto j = static_cast<std::size_t>(suivant->ligne);
                Ecrire_Harmonie(mesure, accords[j], suivant->ligne, suivant->colonne, quintes < 0);
                const std::string gamme(theory::Trim(Texte_Xml(grille.Lignes[j].Gamme)));
                if (!gamme.empty()) {
                    auto direction = mesure.append_child("direction");
                    direction.append_attribute("placement").set_value("below");
                    direction.append_child("direction-type")
                        .append_child("words")
                        .text()
                        .set(gamme.c_str());
                }
            }
        }
        if (seule_au_debut) {
            // A measure with nothing after its first beat: one whole-measure rest.
            auto note = mesure.append_child("note");
            note.append_child("rest").append_attribute("measure").set_value("yes");
            note.append_child("duration").text().set(longueur);
            note.append_child("voice").text().set("1");
        } else {
            Ecrire_Silences(mesure, longueur - curseur);
        }
    }
    Ecrivain_Chaine sortie;
    doc.save(sortie, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(sortie.texte);
}

// ---- Reading --------------------------------------------------------------------------------
//
// A score from elsewhere may hold anything: a million empty measures, thousands of parts, a text
// of many megabytes. The bytes are counted before the parse (its memory follows the number of
// tags and attributes), the parts before the walk, and the walk itself goes once over the score to
// choose the part that holds chords, then once over that part's measures, stopping at the first
// chord past the grid's last measure. Nothing is kept per part and measure.

namespace {

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

// A number from a file's text. A text longer than any number the format writes is none, so that
// the parse stays short whatever the file holds.
std::optional<double> Nombre(const char* texte) {
    const std::string_view t = theory::Trim(texte);
    constexpr std::size_t Chiffres_Max = 40;
    if (t.empty() || t.size() > Chiffres_Max) return std::nullopt;
    std::array<char, Chiffres_Max + 1> tampon{};
    t.copy(tampon.data(), t.size());
    const double v = std::strtod(tampon.data(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
int Entier(pugi::xml_node n, int defaut = 0) {
    const auto v = Nombre(n.child_value());
    if (!v) return n && *n.child_value() != '\0' ? 0 : defaut;
    return static_cast<int>(std::lround(std::clamp(*v, -1e6, 1e6)));
}
double Reel(pugi::xml_node n) {
    const auto v = Nombre(n.child_value());
    return v ? std::clamp(*v, -1e9, 1e9) : 0.0;
}

std::string Nom_Note_Xml(pugi::xml_node step, pugi::xml_node alter, int& classe) {
    const std::string_view s = theory::Trim(step.child_value());
    if (s.size() != 1 || s[0] < 'A' || s[0] > 'G') return {};
    constexpr std::array<int, 7> naturelles = {9, 11, 0, 2, 4, 5, 7};
    const int a = Entier(alter);
    classe =
        static_cast<int>(theory::Classe12(naturelles[static_cast<std::size_t>(s[0] - 'A')] + a));
    std::string nom(s);
    for (int i = 0; i < std::abs(std::clamp(a, -2, 2)); ++i)
        nom += a > 0 ? '#' : 'b';
    return nom;
}

bool Sans_Accord(pugi::xml_node harmonie) {
    return theory::Trim(harmonie.child("kind").child_value()) == "none"; // N.C.
}

// The chords a measure (or a part's share of one) holds: its harmonies other than N.C.
std::size_t Accords_Dans(pugi::xml_node contenu) {
    std::size_t n = 0;
    for (auto h : contenu.children("harmony"))
        n += Sans_Accord(h) ? 0 : 1;
    return n;
}

// A harmony read: the grid's chord for it, and how the file wrote it.
enum class Etat_Harmonie {
    Sans_Accord, // N.C.
    Accord,
    Sans_Place, // a chord the grid cannot name: no root from A to G, a kind with no readable text
    Trop_Long,  // a text past Longueur_Max_Accord
};
struct Harmonie_Lue {
    Etat_Harmonie Etat = Etat_Harmonie::Sans_Accord;
    std::string Lu; // how the file wrote it, whole: cut where it is quoted
    theory::Symbole_Lu Symbole;
};

Harmonie_Lue Lire_Harmonie(pugi::xml_node h) {
    Harmonie_Lue r;
    const auto kind_xml = h.child("kind");
    const std::string_view kind_nom = theory::Trim(kind_xml.child_value());
    if (kind_nom == "none") return r;
    const char* texte_xml = kind_xml.attribute("text").value();
    if (kind_nom.size() > Longueur_Max_Accord ||
        ::strnlen(texte_xml, Longueur_Max_Accord + 1) > Longueur_Max_Accord) {
        r.Etat = Etat_Harmonie::Trop_Long;
        r.Lu = Extrait(kind_nom.size() > Longueur_Max_Accord ? kind_nom : texte_xml);
        return r;
    }
    const std::string texte = texte_xml;
    const Kind* kind = Chercher_Kind(kind_nom);
    const auto root = h.child("root");
    int racine = -1;
    const std::string nom = Nom_Note_Xml(root.child("root-step"), root.child("root-alter"), racine);
    if (nom.empty()) {
        // No root the grid can name: a step outside A-G, a Roman numeral, a function.
        r.Etat = Etat_Harmonie::Sans_Place;
        std::string_view lue = theory::Trim(root.child_value("root-step"));
        const auto chiffre = h.child("numeral").child("numeral-root");
        if (lue.empty()) lue = theory::Trim(chiffre.attribute("text").value());
        if (lue.empty()) lue = theory::Trim(chiffre.child_value());
        if (lue.empty()) lue = theory::Trim(h.child_value("function"));
        r.Lu = Extrait(lue) + (kind_xml.attribute("text") ? texte
                               : kind                     ? std::string(kind->symbole)
                                                          : std::string(kind_nom));
        return r;
    }
    std::vector<Degre_Xml> degres;
    std::string degres_lus;
    for (auto d : h.children("degree")) {
        const Degre_Xml g{Entier(d.child("degree-value")), Entier(d.child("degree-alter")),
                          theory::Trim(d.child("degree-type").child_value())};
        degres.push_back(g);
        const std::string signe = g.alteration > 0 ? "#" : g.alteration < 0 ? "b" : "";
        // What the answer shows is cut at 40 characters: no need to spell out more degrees.
        if (degres_lus.size() < 64)
            degres_lus += g.type == "add"        ? "add" + signe + std::to_string(g.valeur)
                          : g.type == "subtract" ? "no" + std::to_string(g.valeur)
                                                 : signe + std::to_string(g.valeur);
    }
    int basse = -1;
    const auto bass = h.child("bass");
    const std::string nom_basse =
        bass ? Nom_Note_Xml(bass.child("bass-step"), bass.child("bass-alter"), basse) : "";
    const std::string barre_basse = nom_basse.empty() ? "" : "/" + nom_basse;
    if (!kind) {
        // "other" and unknown kinds: the text is all there is.
        r.Lu = nom + texte + barre_basse;
        r.Symbole = theory::Lire_Symbole_Accord(r.Lu);
        r.Etat = r.Symbole.Lu ? Etat_Harmonie::Accord : Etat_Harmonie::Sans_Place;
        if (!r.Symbole.Lu && texte.empty()) r.Lu = nom + std::string(kind_nom) + barre_basse;
        return r;
    }
    r.Etat = Etat_Harmonie::Accord;
    r.Lu = nom + (kind_xml.attribute("text") ? texte : std::string(kind->symbole)) + degres_lus +
           barre_basse;
    const theory::Masque_Notes relatives = Notes_Kind(*kind, degres);
    theory::Masque_Notes notes = 0;
    for (int k = 0; k < 12; ++k)
        if ((relatives & (1u << k)) != 0)
            notes |= static_cast<theory::Masque_Notes>(1u << theory::Classe12(racine + k));
    const bool basse_perdue = basse >= 0 && basse != racine;
    if (basse >= 0) notes |= static_cast<theory::Masque_Notes>(1u << basse);
    // The grid's own suffix in the text, when it means these very notes (the catalogue holds
    // two chords with the notes of a major triad; the text says which).
    const std::string_view suffixe = theory::Trim(texte);
    if (!basse_perdue && theory::CTRL_ChiffrageAccord(suffixe)) {
        const std::string texte_propre =
            std::string(theory::Dieses_Majuscules[static_cast<std::size_t>(racine)]) + " " +
            std::string(suffixe);
        const auto propre = theory::Lire_Accord(texte_propre);
        theory::Masque_Notes m = 0;
        for (const int n : propre.Notes)
            if (n >= 0) m |= static_cast<theory::Masque_Notes>(1u << n);
        if (propre.Valide() && m == notes) {
            r.Symbole.Lu = true;
            r.Symbole.Notes = notes;
            r.Symbole.Accord = std::string(theory::Trim(texte_propre));
            return r;
        }
    }
    const int tierce = kind->degres[3] >= 0 ? kind->degres[3] : kind->degres[4];
    r.Symbole = theory::Accord_Catalogue(racine, notes, basse_perdue, tierce);
    if (!r.Symbole.Lu) r.Etat = Etat_Harmonie::Sans_Place;
    return r;
}

// A scale name the grid knows ("C Majeur"), or "". Longer words are a direction, no scale.
std::string Gamme_Connue(std::string_view texte) {
    if (texte.size() > 64) return {};
    const auto [tonique, nom] = theory::Couper_Texte(texte);
    if (theory::Classe_Note(tonique) < 0 || nom.empty() || !theory::Chercher_Gamme(nom)) return {};
    return std::string(theory::Trim(texte));
}

// "q12-3": line 12, column 3 of our own export.
std::optional<std::pair<int, int>> Identifiant_Propre(std::string_view id) {
    if (!id.starts_with('q')) return std::nullopt;
    const std::size_t tiret = id.find('-');
    if (tiret == std::string_view::npos) return std::nullopt;
    const auto nombre = [](std::string_view t) {
        if (t.empty() || t.size() > 4) return -1;
        int n = 0;
        for (const char c : t) {
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const int ligne = nombre(id.substr(1, tiret - 1));
    const int colonne = nombre(id.substr(tiret + 1));
    if (ligne < 1 || colonne < 1) return std::nullopt;
    return std::pair{ligne - 1, colonne};
}

// The first tempo the score sounds (sound@tempo anywhere, in document order), 0 for none. A walk
// without recursion or node list, stopping at the first.
int Premier_Tempo(pugi::xml_node racine) {
    pugi::xml_node n = racine.first_child();
    while (n) {
        if (std::string_view(n.name()) == "sound")
            if (const auto tempo = n.attribute("tempo")) {
                const auto v = Nombre(tempo.value());
                return v ? static_cast<int>(std::lround(std::clamp(*v, 0.0, 1000.0))) : 0;
            }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != racine && !n.next_sibling())
            n = n.parent();
        if (!n || n == racine) break;
        n = n.next_sibling();
    }
    return 0;
}

// The walk over the measures of the part the grid follows, one measure at a time.
class Lecteur_Partie {
  public:
    explicit Lecteur_Partie(std::string_view nom) : nom_(nom) {}

    // Reads one measure's content (an empty node: the part is silent there). False: refused,
    // the reason in erreur.
    bool Lire_Mesure(pugi::xml_node contenu, int numero);

    // What was read, once every measure is: chords whose time falls outside their measure (an
    // offset past the bar line) go with those the grid has no place for.
    Piece_Lue Fin();

    std::string erreur;

  private:
    bool Refuser(std::string texte) {
        erreur = std::move(texte);
        return false;
    }

    std::string_view nom_;
    Piece_Lue piece_;
    // Chords given no place, each with its rank among the harmonies read, so that the answer
    // lists them in the file's order; the rank of each chord placed, for the same.
    std::vector<std::pair<std::size_t, Accord_Ecarte>> ecartes_;
    std::vector<std::size_t> rangs_;
    std::size_t lues_ = 0;
    std::string metrique_;
    double divisions_ = 1;
    int derniere_harmonie_ = -1;
    double temps_harmonie_ = -1;
};

bool Lecteur_Partie::Lire_Mesure(pugi::xml_node contenu, int numero) {
    double curseur = 0;
    for (auto e : contenu.children()) {
        const std::string_view balise = e.name();
        if (balise == "attributes") {
            if (auto d = e.child("divisions"); d && Reel(d) > 0) divisions_ = Reel(d);
            if (auto time = e.child("time"); time.child("beats")) {
                const std::string lue =
                    Extrait(theory::Trim(time.child("beats").child_value())) + "/" +
                    Extrait(theory::Trim(time.child("beat-type").child_value()));
                // 2/2 has the length and the beats' grouping of 4/4.
                const std::string vue = lue == "2/2" ? "4/4" : lue;
                if (std::find(grid::Metriques.begin(), grid::Metriques.end(), vue) ==
                    grid::Metriques.end())
                    return Refuser("La métrique " + lue + " de " + Guillemets(nom_) +
                                   " n'existe pas dans une grille (2/4, 3/4, 4/4, 5/4, 7/4, 5/8, "
                                   "6/8, 7/8).");
                if (!metrique_.empty() && metrique_ != vue)
                    return Refuser("La partition " + Guillemets(nom_) +
                                   " change de métrique à la mesure " + std::to_string(numero) +
                                   " ; une grille garde la même d'un bout à l'autre.");
                metrique_ = vue;
            }
            if (auto key = e.child("key"); key.child("fifths") && piece_.Tonalite.empty()) {
                const int quintes = std::clamp(Entier(key.child("fifths")), -7, 7);
                const bool mineur =
                    theory::Trim(key.child("mode").child_value()) == std::string_view("minor");
                const int tonique =
                    static_cast<int>(theory::Classe12(quintes * 7 + (mineur ? 9 : 0)));
                piece_.Tonalite =
                    std::string(theory::Dieses_Majuscules[static_cast<std::size_t>(tonique)]) +
                    (mineur ? " MinH" : " Maj");
            }
        } else if (balise == "note") {
            if (!e.child("chord") && !e.child("grace")) curseur += Reel(e.child("duration"));
        } else if (balise == "backup") {
            curseur = std::max(0.0, curseur - Reel(e.child("duration")));
        } else if (balise == "forward") {
            curseur += Reel(e.child("duration"));
        } else if (balise == "direction") {
            const double temps = curseur + Reel(e.child("offset"));
            if (derniere_harmonie_ < 0 || temps != temps_harmonie_) continue;
            auto& accord = piece_.Accords[static_cast<std::size_t>(derniere_harmonie_)];
            for (auto w : e.children("direction-type"))
                if (const std::string gamme = Gamme_Connue(w.child("words").child_value());
                    !gamme.empty() && accord.Gamme.empty())
                    accord.Gamme = gamme;
        } else if (balise == "harmony") {
            const double temps = curseur + Reel(e.child("offset"));
            Harmonie_Lue h = Lire_Harmonie(e);
            if (h.Etat == Etat_Harmonie::Sans_Accord) continue;
            const std::size_t rang = lues_++;
            if (h.Etat == Etat_Harmonie::Trop_Long)
                return Refuser("Le fichier " + Guillemets(nom_) +
                               " contient un accord au texte trop long (plus de " +
                               std::to_string(Longueur_Max_Accord) + " caractères) : « " + h.Lu +
                               " ».");
            // The grid ends at its last measure: what lies past it is refused at once, before
            // the rest of the file is read.
            if (numero > Mesures_Max)
                return Refuser("Le fichier " + Guillemets(nom_) + " va au-delà de la mesure " +
                               std::to_string(Mesures_Max) +
                               ", la dernière qu'une grille peut tenir.");
            if (h.Etat == Etat_Harmonie::Sans_Place) {
                ecartes_.push_back({rang, {"mesure " + std::to_string(numero), Extrait(h.Lu)}});
                continue;
            }
            Accord_Place a;
            a.Mesure = numero;
            // Outside the measure (before it or past its end): -1 or past its length, known at
            // the end when the metre is.
            const double croche = std::floor(temps * 2.0 / divisions_ + 1e-9);
            a.Croche = static_cast<int>(std::clamp(croche, -1.0, 1000.0));
            a.Lu = Extrait(h.Lu);
            a.Symbole = std::move(h.Symbole);
            if (const auto id = Identifiant_Propre(e.attribute("id").value()))
                std::tie(a.Ligne, a.Colonne) = *id;
            piece_.Accords.push_back(std::move(a));
            rangs_.push_back(rang);
            derniere_harmonie_ = static_cast<int>(piece_.Accords.size()) - 1;
            temps_harmonie_ = temps;
        }
    }
    return true;
}

Piece_Lue Lecteur_Partie::Fin() {
    piece_.Metrique = metrique_.empty() ? "4/4" : metrique_;
    const int longueur = Croches_Mesure(piece_.Metrique);
    // A chord whose offset takes it out of its measure is named, not moved to a place where the
    // music does not have it.
    std::vector<Accord_Place> places;
    for (std::size_t i = 0; i < piece_.Accords.size(); ++i) {
        auto& a = piece_.Accords[i];
        if (a.Croche >= 0 && a.Croche < longueur)
            places.push_back(std::move(a));
        else
            ecartes_.push_back({rangs_[i], {"mesure " + std::to_string(a.Mesure), a.Lu}});
    }
    piece_.Accords = std::move(places);
    std::stable_sort(ecartes_.begin(), ecartes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rang, e] : ecartes_)
        piece_.Ecartes.push_back(std::move(e));
    return std::move(piece_);
}

Lecture_Piece Lire_Partition(std::string_view xml, std::string_view nom) {
    Lecture_Piece r;
    const auto refus = [&](std::string texte) {
        r.erreur = std::move(texte);
        return r;
    };
    if (xml.size() > Taille_Max_Fichier)
        return refus("Le fichier " + Guillemets(nom) +
                     " est trop grand pour être importé (plus de " +
                     std::to_string(Taille_Max_Fichier / (1024 * 1024)) + " Mo).");
    std::size_t chevrons = 0;
    std::size_t egals = 0;
    for (const char c : xml) {
        chevrons += c == '<' ? 1 : 0;
        egals += c == '=' ? 1 : 0;
    }
    if (chevrons > Elements_Max)
        return refus("Le fichier " + Guillemets(nom) + " compte trop d'éléments XML (plus de " +
                     std::to_string(Elements_Max) + ").");
    if (egals > Attributs_Max)
        return refus("Le fichier " + Guillemets(nom) + " compte trop d'attributs XML (plus de " +
                     std::to_string(Attributs_Max) + ").");

    pugi::xml_document doc;
    // pugixml never fetches a DTD nor expands an entity other than the five of XML and character
    // references: an outside file cannot make it read anything else. A text alone in its element
    // is kept in the element's own node, which halves the nodes of a score.
    const auto resultat =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_embed_pcdata,
                        pugi::encoding_auto);
    if (!resultat) {
        const auto avant =
            xml.substr(0, std::min<std::size_t>(static_cast<std::size_t>(
                                                    std::max<std::ptrdiff_t>(resultat.offset, 0)),
                                                xml.size()));
        const auto ligne = 1 + std::count(avant.begin(), avant.end(), '\n');
        return refus("Le fichier " + Guillemets(nom) +
                     " est endommagé : son XML est illisible (ligne " + std::to_string(ligne) +
                     ").");
    }
    const auto racine = doc.document_element();
    const std::string_view type = racine.name();
    if (type != "score-partwise" && type != "score-timewise")
        return refus("Le fichier " + Guillemets(nom) + " n'est pas une partition MusicXML.");
    const bool par_mesure = type == "score-timewise";
    const std::string trop_de_parties = "La partition " + Guillemets(nom) +
                                        " a trop de parties (plus de " +
                                        std::to_string(Parties_Max) + ").";

    // The parts, and the chords each holds, in one walk over the score. A part-wise score lists
    // its parts; a time-wise one names them in its part list, and each measure gives each part's
    // share under its id (only the first share of a part in a measure is read, as a reader of
    // the format would).
    std::vector<pugi::xml_node> parties;  // part-wise: each part
    std::vector<std::string_view> ids;    // time-wise: each part's id
    std::vector<std::size_t> accords_lus; // the chords the part would give the grid
    std::size_t accords_partition = 0;    // every chord of the score
    if (!par_mesure) {
        for (auto p : racine.children("part")) {
            if (parties.size() == Parties_Max) return refus(trop_de_parties);
            parties.push_back(p);
        }
        accords_lus.assign(parties.size(), 0);
        for (std::size_t i = 0; i < parties.size(); ++i)
            for (auto m : parties[i].children("measure"))
                accords_lus[i] += Accords_Dans(m);
        for (const std::size_t n : accords_lus)
            accords_partition += n;
    } else {
        for (auto sp : racine.child("part-list").children("score-part")) {
            if (ids.size() == Parties_Max) return refus(trop_de_parties);
            ids.emplace_back(sp.attribute("id").value());
        }
        std::unordered_map<std::string_view, std::size_t> indice;
        for (std::size_t i = 0; i < ids.size(); ++i)
            indice.emplace(ids[i], i);
        accords_lus.assign(ids.size(), 0);
        std::vector<std::size_t> lue_a_la_mesure(ids.size(), 0);
        std::size_t numero = 0;
        for (auto m : racine.children("measure")) {
            ++numero;
            for (auto p : m.children("part")) {
                const std::size_t n = Accords_Dans(p);
                accords_partition += n;
                const auto i = indice.find(p.attribute("id").value());
                if (i == indice.end() || lue_a_la_mesure[i->second] == numero) continue;
                lue_a_la_mesure[i->second] = numero;
                accords_lus[i->second] += n;
            }
        }
    }
    const auto suivie =
        std::find_if(accords_lus.begin(), accords_lus.end(), [](std::size_t n) { return n > 0; });
    if (suivie == accords_lus.end())
        return refus("La partition " + Guillemets(nom) + " ne contient aucun symbole d'accord.");
    if (*suivie > Accords_Max)
        return refus("La partition " + Guillemets(nom) + " porte trop d'accords (plus de " +
                     std::to_string(Accords_Max) + ").");
    const auto partie = static_cast<std::size_t>(suivie - accords_lus.begin());

    Lecteur_Partie lecteur(nom);
    int numero = 0;
    if (!par_mesure) {
        for (auto m : parties[partie].children("measure"))
            if (!lecteur.Lire_Mesure(m, ++numero)) return refus(std::move(lecteur.erreur));
    } else {
        for (auto m : racine.children("measure")) {
            pugi::xml_node contenu;
            for (auto p : m.children("part"))
                if (std::string_view(p.attribute("id").value()) == ids[partie]) {
                    contenu = p;
                    break;
                }
            if (!lecteur.Lire_Mesure(contenu, ++numero)) return refus(std::move(lecteur.erreur));
        }
    }
    Piece_Lue piece = lecteur.Fin();
    // The grid follows one part: the others' chords are counted in the answer, never dropped
    // without a word.
    if (const std::size_t autres = accords_partition - *suivie; autres == 1)
        piece.Remarque = "Un accord d'une autre partie n'a pas été lu : la grille suit la "
                         "première partie qui porte des accords.";
    else if (autres > 1)
        piece.Remarque = std::to_string(autres) +
                         " accords d'autres parties n'ont pas été lus : la grille suit la "
                         "première partie qui porte des accords.";
    piece.Tempo = Premier_Tempo(racine);
    r.piece = std::move(piece);
    return r;
}

} // namespace

Lecture_Piece Lire_MusicXML(std::string_view xml, std::string_view nom) {
    try {
        return Lire_Partition(xml, nom);
    } catch (const std::exception& e) {
        return {std::nullopt, Message_Exception(nom, &e)};
    } catch (...) {
        return {std::nullopt, Message_Exception(nom, nullptr)};
    }
}

} // namespace quarnel::exchange
