// The notes of a MusicXML score, through pugixml.
//
// Each part is read measure by measure with its own cursor (backup and forward move it, a note
// with <chord/> starts where the note before it started), in the part's own divisions, which may
// change at any measure. The measures of all parts are laid end to end with the longest part's
// length for each, so that a pickup or a measure cut by a repeat keeps its real length.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "exchange/notes.h"
#include "theory/notes.h"

namespace quarnel::exchange {

namespace {

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

double Reel(pugi::xml_node n) {
    if (n.empty()) return 0.0;
    const double v = std::strtod(n.child_value(), nullptr);
    return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0;
}

int Entier(pugi::xml_node n, int defaut = 0) {
    if (n.empty() || *n.child_value() == '\0') return defaut;
    const double v = std::strtod(n.child_value(), nullptr);
    if (!std::isfinite(v)) return defaut;
    return static_cast<int>(std::clamp(std::lround(v), -1000L, 1000L));
}

// "3+2" counts 5 beats, as the format writes additive metres.
int Temps_Metre(std::string_view texte) {
    int total = 0, n = 0;
    for (const char c : texte) {
        if (c >= '0' && c <= '9') {
            n = std::min(n * 10 + (c - '0'), 1000);
        } else if (c == '+') {
            total += n, n = 0;
        }
    }
    return std::min(total + n, 1000);
}

// Limits on the XML itself, as the chord reader has them: elements and attributes (what the
// parser's memory grows with) and parts.
constexpr std::size_t Elements_Max_Notes = 1'000'000;
constexpr std::size_t Attributs_Max_Notes = 2'000'000;
constexpr std::size_t Parties_Max_Notes = 64;

// One note as a part wrote it, in its measure.
struct Note_Mesure {
    std::size_t Mesure;
    double Debut, Fin; // quarter notes from the measure's start
    int Hauteur;
    bool Liee_Avant; // <tie type="stop"/>: continues the same pitch ending where it starts
    bool Liee_Apres; // <tie type="start"/>: goes on in the next note of its pitch
};

} // namespace

Lecture_Notes Lire_Notes_MusicXML(std::string_view xml, std::string_view nom) {
    Lecture_Notes r;
    if (xml.size() > Taille_Max_Fichier) {
        r.erreur = "Le fichier " + Guillemets(nom) + " est trop grand pour être importé (plus de " +
                   std::to_string(Taille_Max_Fichier / (1024 * 1024)) + " Mo).";
        return r;
    }
    // The parser keeps a node for every element and text and a record for every attribute:
    // counting '<' and '=' bounds its memory before it runs.
    std::size_t chevrons = 0, egals = 0;
    for (const char c : xml) {
        chevrons += c == '<' ? 1 : 0;
        egals += c == '=' ? 1 : 0;
    }
    if (chevrons > Elements_Max_Notes || egals > Attributs_Max_Notes) {
        r.erreur = "Le fichier " + Guillemets(nom) + " compte trop d'éléments XML (plus de " +
                   std::to_string(Elements_Max_Notes) + ").";
        return r;
    }
    pugi::xml_document doc;
    // No DTD is fetched and no entity but XML's own is expanded: the file cannot make the parser
    // read anything else.
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_embed_pcdata,
                         pugi::encoding_auto)) {
        r.erreur = "Le fichier " + Guillemets(nom) + " est endommagé : son XML est illisible.";
        return r;
    }
    const auto racine = doc.document_element();
    const std::string_view type = racine.name();
    if (type != "score-partwise" && type != "score-timewise") {
        r.erreur = "Le fichier " + Guillemets(nom) + " n'est pas une partition MusicXML.";
        return r;
    }

    // Each part as its list of measures, whichever way the score is laid out (time-wise: each
    // measure's first share of each part named in the part list).
    const std::string trop_de_parties = "La partition " + Guillemets(nom) +
                                        " a trop de parties (plus de " +
                                        std::to_string(Parties_Max_Notes) + ").";
    std::vector<std::vector<pugi::xml_node>> parties;
    if (type == "score-partwise") {
        for (auto p : racine.children("part")) {
            if (parties.size() == Parties_Max_Notes) {
                r.erreur = trop_de_parties;
                return r;
            }
            parties.emplace_back();
            for (auto m : p.children("measure"))
                parties.back().push_back(m);
        }
    } else {
        std::unordered_map<std::string_view, std::size_t> indice;
        for (auto sp : racine.child("part-list").children("score-part")) {
            if (indice.size() == Parties_Max_Notes) {
                r.erreur = trop_de_parties;
                return r;
            }
            indice.emplace(sp.attribute("id").value(), indice.size());
        }
        parties.resize(indice.size());
        std::size_t numero = 0;
        for (auto m : racine.children("measure")) {
            ++numero;
            for (auto p : m.children("part")) {
                const auto i = indice.find(p.attribute("id").value());
                if (i == indice.end() || parties[i->second].size() >= numero) continue;
                parties[i->second].resize(numero); // a part absent from a measure leaves it empty
                parties[i->second].back() = p;
            }
        }
    }
    std::size_t nombre_mesures = 0;
    for (const auto& p : parties)
        nombre_mesures = std::max(nombre_mesures, p.size());
    if (nombre_mesures > Mesures_Max_Piece) {
        r.erreur = "La partition " + Guillemets(nom) + " a trop de mesures (plus de " +
                   std::to_string(Mesures_Max_Piece) + ").";
        return r;
    }

    Piece_Notes piece;
    piece.Mesures.resize(nombre_mesures);
    std::vector<double> longueurs(nombre_mesures, 0.0);
    std::vector<bool> metre_lu(nombre_mesures, false);
    std::vector<Note_Mesure> notes;
    std::size_t sans_hauteur = 0;
    for (const auto& partie : parties) {
        double divisions = 1;
        int transposition = 0;
        for (std::size_t i = 0; i < partie.size(); ++i) {
            const pugi::xml_node mesure = partie[i];
            auto& m = piece.Mesures[i];
            // A time-wise part's share sits in its measure, which has the number.
            const auto numero =
                std::string_view(mesure.name()) == "part" ? mesure.parent() : mesure;
            if (m.Numero.empty()) m.Numero = numero.attribute("number").as_string();
            double curseur = 0, fin = 0, debut_precedente = 0;
            for (auto e : mesure.children()) {
                const std::string_view balise = e.name();
                if (balise == "attributes") {
                    // Divisions far under one per quarter are no score's: kept from 1/1000 up.
                    if (auto d = e.child("divisions"); d && Reel(d) > 0)
                        divisions = std::max(Reel(d), 1e-3);
                    if (auto t = e.child("transpose"))
                        transposition = std::clamp(Entier(t.child("chromatic")) +
                                                       12 * Entier(t.child("octave-change")),
                                                   -48, 48);
                    if (auto time = e.child("time"); time.child("beats")) {
                        const int n = Temps_Metre(time.child("beats").child_value());
                        const int d = Temps_Metre(time.child("beat-type").child_value());
                        if (n > 0 && d > 0 && !metre_lu[i]) {
                            m.Numerateur = n, m.Denominateur = d;
                            metre_lu[i] = true;
                        }
                    }
                } else if (balise == "note") {
                    const double duree = std::max(0.0, Reel(e.child("duration"))) / divisions;
                    // A grace note takes no time; a cue note takes time but is not played.
                    if (e.child("grace")) continue;
                    const double debut = e.child("chord") ? debut_precedente : curseur;
                    if (!e.child("chord")) curseur += duree;
                    debut_precedente = debut;
                    fin = std::max(fin, debut + duree);
                    if (e.child("rest") || e.child("cue")) continue;
                    const auto pitch = e.child("pitch");
                    const int classe = theory::Classe_Note(pitch.child_value("step"));
                    if (!pitch || classe < 0 ||
                        std::string_view(pitch.child_value("step")).size() != 1) {
                        ++sans_hauteur;
                        continue;
                    }
                    const int hauteur = classe + Entier(pitch.child("alter")) +
                                        12 * (Entier(pitch.child("octave"), 4) + 1) + transposition;
                    bool avant = false, apres = false;
                    for (auto tie : e.children("tie")) {
                        const std::string_view t = tie.attribute("type").as_string();
                        avant = avant || t == "stop";
                        apres = apres || t == "start";
                    }
                    if (notes.size() >= Notes_Max_Piece) {
                        r.erreur = "La partition " + Guillemets(nom) +
                                   " a trop de notes (plus de " + std::to_string(Notes_Max_Piece) +
                                   ").";
                        return r;
                    }
                    if (duree > 0)
                        notes.push_back(
                            {i, debut, debut + duree, std::clamp(hauteur, 0, 127), avant, apres});
                } else if (balise == "backup") {
                    curseur = std::max(0.0, curseur - Reel(e.child("duration")) / divisions);
                } else if (balise == "forward") {
                    curseur += std::max(0.0, Reel(e.child("duration"))) / divisions;
                    fin = std::max(fin, curseur);
                }
            }
            longueurs[i] = std::max(longueurs[i], fin);
        }
    }

    // Metres hold until changed; a measure with nothing in it lasts its metre.
    int numerateur = 4, denominateur = 4;
    double debut = 0;
    for (std::size_t i = 0; i < nombre_mesures; ++i) {
        auto& m = piece.Mesures[i];
        if (metre_lu[i]) {
            numerateur = m.Numerateur, denominateur = m.Denominateur;
        } else {
            m.Numerateur = numerateur, m.Denominateur = denominateur;
        }
        const double metre = 4.0 * numerateur / denominateur;
        m.Debut = debut;
        m.Longueur = longueurs[i] > 1e-9 ? longueurs[i] : metre;
        if (m.Numero.empty()) m.Numero = std::to_string(i + 1);
        debut += m.Longueur;
    }

    // Notes in time, ties joined: a note tied from before continues the same pitch that ends
    // where it starts.
    std::stable_sort(notes.begin(), notes.end(), [&](const Note_Mesure& a, const Note_Mesure& b) {
        const double da = piece.Mesures[a.Mesure].Debut + a.Debut;
        const double db = piece.Mesures[b.Mesure].Debut + b.Debut;
        return da < db;
    });
    // The notes a tie may continue, by pitch and end (in 1/10080 quarter, so that equal times
    // meet): each lookup is one search, however many notes sound at once.
    std::map<std::pair<int, long long>, std::size_t> a_suivre;
    const auto cle = [](int hauteur, double t) {
        return std::pair{hauteur, std::llround(std::clamp(t, -1e12, 1e12) * 10080.0)};
    };
    for (const auto& n : notes) {
        const double d = piece.Mesures[n.Mesure].Debut + n.Debut;
        const double f = piece.Mesures[n.Mesure].Debut + n.Fin;
        std::size_t k = piece.Notes.size();
        if (n.Liee_Avant) {
            if (const auto it = a_suivre.find(cle(n.Hauteur, d)); it != a_suivre.end()) {
                k = it->second;
                a_suivre.erase(it);
                piece.Notes[k].Fin = f;
            }
        }
        if (k == piece.Notes.size()) piece.Notes.push_back({d, f, n.Hauteur});
        if (n.Liee_Apres) a_suivre[cle(n.Hauteur, f)] = k;
    }
    std::stable_sort(piece.Notes.begin(), piece.Notes.end(),
                     [](const Note_Jouee& a, const Note_Jouee& b) { return a.Debut < b.Debut; });
    if (sans_hauteur > 0)
        piece.Remarques.push_back(std::to_string(sans_hauteur) +
                                  " notes sans hauteur (percussions) ignorées");

    // The first key signature and the first tempo, as the chord import reads them.
    if (auto key = racine.select_node("//attributes/key[fifths]").node()) {
        const int quintes = std::clamp(Entier(key.child("fifths")), -7, 7);
        const bool mineur = std::string_view(key.child("mode").child_value()) == "minor";
        const int tonique = static_cast<int>(theory::Classe12(quintes * 7 + (mineur ? 9 : 0)));
        piece.Tonalite = std::string(theory::Dieses_Majuscules[static_cast<std::size_t>(tonique)]) +
                         (mineur ? " MinH" : " Maj");
    }
    if (auto s = racine.select_node("//sound[@tempo]").node())
        piece.Tempo = static_cast<int>(
            std::lround(std::clamp(s.attribute("tempo").as_double(), 0.0, 1000.0)));
    r.piece = std::move(piece);
    return r;
}

} // namespace quarnel::exchange
