// Building a grid from what a reader found, and finding which reader a file needs.
#include <algorithm>
#include <fstream>
#include <map>
#include <new>
#include <sstream>

#include "exchange/echange.h"
#include "grid/positions.h"

namespace quarnel::exchange {

// Metres that Metrique_En_Huit accepts count one eighth per unit of the numerator, and the others
// count two. A numerator of 3 gives 6 eighths outside metres in 8 and 3 within them.
int Croches_Mesure(std::string_view metrique) {
    const int n = grid::Numerateur_Metrique(metrique);
    return grid::Metrique_En_Huit(metrique) ? n : 2 * n;
}

// Eighths are counted from 0 here but written from 1. In a metre in 8, measure 5 at eighth 3 gives
// "5.4". Outside them the eighth is split into a beat and a half-beat, so the same place gives
// "5.2.2".
std::string Texte_Position(std::string_view metrique, int mesure, int croche) {
    if (grid::Metrique_En_Huit(metrique))
        return std::to_string(mesure) + "." + std::to_string(croche + 1);
    return std::to_string(mesure) + "." + std::to_string(croche / 2 + 1) + "." +
           std::to_string(croche % 2 + 1);
}

// This is the inverse of Texte_Position: the text is read back into a measure and an eighth
// counted from 0. A blank or out-of-range position gives nothing.
std::optional<Instant> Lire_Position(std::string_view metrique, std::string_view position) {
    position = theory::Trim(position);
    if (position.empty()) return std::nullopt;
    grid::Nombres_Position n;
    const int points = grid::Calcul_Nombre_de_Points(position, n);
    const int temps_max = grid::Numerateur_Metrique(metrique);
    const bool huit = grid::Metrique_En_Huit(metrique);
    // Missing parts count as 1, so "7" reads as measure 7, beat 1, first half, which is eighth 0.
    if (points == 0) n.temps = 1;
    if (points < 2) n.subdivision = 1;
    // A metre in 8 has no half-beats, so it allows one dot; the others allow two.
    if (points > (huit ? 1 : 2)) return std::nullopt;
    if (n.mesure < 1 || n.mesure > Mesures_Max || n.temps < 1 || n.temps > temps_max ||
        n.subdivision < 1 || n.subdivision > 2)
        return std::nullopt;
    // In 4/4, "3.2.2" gives eighth (2-1)*2+(2-1) = 3. In a metre in 8, "3.4" gives eighth 3,
    // because the subdivision was set to 1 above.
    return Instant{n.mesure, huit ? n.temps - 1 : (n.temps - 1) * 2 + (n.subdivision - 1)};
}

// The name is what follows the last "/" or "\", so "a\b/c.txt" gives "c.txt". A path with neither
// separator is returned whole.
std::string Nom_Fichier(std::string_view chemin) {
    const std::size_t barre = chemin.find_last_of("/\\");
    return std::string(barre == std::string_view::npos ? chemin : chemin.substr(barre + 1));
}

// At most 40 characters are kept, followed by "…". Only lead bytes are counted, so a multi-byte
// UTF-8 character is never cut. The loop stops on the lead byte of the 41st character, and a text
// of exactly 40 characters is returned unchanged.
std::string Extrait(std::string_view texte) {
    constexpr int Caracteres = 40;
    std::size_t fin = 0;
    int vus = 0;
    for (; fin < texte.size(); ++fin) {
        // A byte that starts a character (anything but 10xxxxxx) opens the next one.
        if ((static_cast<unsigned char>(texte[fin]) & 0xC0u) != 0x80u && vus++ == Caracteres) break;
    }
    if (fin == texte.size()) return std::string(texte);
    return std::string(texte.substr(0, fin)) + "…";
}

// A null e, which is what is passed for a throw not derived from std::exception, fails the
// dynamic_cast and gets the general message.
std::string Message_Exception(std::string_view nom, const std::exception* e) {
    if (dynamic_cast<const std::bad_alloc*>(e) != nullptr)
        return "Le fichier « " + std::string(nom) +
               " » n'a pas pu être traité : la mémoire a manqué.";
    return "Le fichier « " + std::string(nom) +
           " » n'a pas pu être traité : une erreur imprévue l'en a empêché.";
}

namespace {

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

// The layout the file asked for (the lines and columns of our own export, the repeats of a
// chart), kept only when the grid can hold it: lines in range, one cell per line and column, one
// chord per line, and reference positions that rise from line to line.
bool Disposition_Tenable(const std::vector<Accord_Place>& accords) {
    // cellules catches two chords in one (line, column) cell. par_ligne keeps the first chord seen
    // on each line, so the other chords on that line can be compared with it.
    std::map<std::pair<int, int>, const Accord_Place*> cellules;
    std::map<int, const Accord_Place*> par_ligne;
    for (const auto& a : accords) {
        if (a.Ligne < 0 || a.Ligne >= grid::Lignes_Max || a.Colonne < 1 ||
            a.Colonne >= grid::Colonnes_Positions)
            return false;
        if (!cellules.emplace(std::pair{a.Ligne, a.Colonne}, &a).second) return false;
        const auto [it, neuf] = par_ligne.emplace(a.Ligne, &a);
        if (!neuf && it->second->Symbole.Accord != a.Symbole.Accord) return false;
    }
    // Lines come out of the map in ascending order. Each line must have a reference cell whose
    // time, the measure times 64 plus the eighth, is strictly later than that of the line before.
    // For example, measure 2 eighth 4 gives 132, so a next line at measure 2 eighth 0 (128) makes
    // the layout untenable.
    long precedente = -1;
    for (const auto& [ligne, a] : par_ligne) {
        const auto ref = cellules.find({ligne, grid::Colonne_Reference});
        if (ref == cellules.end()) return false;
        const long t = static_cast<long>(ref->second->Mesure) * 64 + ref->second->Croche;
        if (t <= precedente) return false;
        precedente = t;
    }
    return true;
}

} // namespace

namespace {

// Runs a step of the import and turns anything it throws into a refusal naming the file.
template <typename F> Resultat_Import Sans_Exception(std::string_view nom, F&& etape) {
    try {
        return etape();
    } catch (const std::exception& e) {
        Resultat_Import r;
        r.erreur = Message_Exception(nom, &e);
        return r;
    } catch (...) {
        Resultat_Import r;
        r.erreur = Message_Exception(nom, nullptr);
        return r;
    }
}

Resultat_Import Construire(Piece_Lue piece, std::string_view nom) {
    Resultat_Import r;
    // The position texts written below use the metre as spelt by the grid's own list of metres.
    const std::string metrique = grid::Texte_Metrique(grid::Indice_Metrique(piece.Metrique));
    if (piece.Accords.empty()) {
        if (piece.Ecartes.empty()) {
            r.erreur = "Le fichier " + Guillemets(nom) + " ne contient aucun symbole d'accord.";
        } else {
            // Chords there were, none with a place: say which, rather than "none at all".
            const auto& premier = piece.Ecartes.front();
            // With three chords set aside, the answer names the first and adds "et 2 autres".
            const std::size_t autres = piece.Ecartes.size() - 1;
            r.erreur = "Aucun accord de " + Guillemets(nom) +
                       " ne trouve place dans une grille (« " + premier.Lu + " », " + premier.Ou +
                       (autres == 0   ? ""
                        : autres == 1 ? ", et un autre"
                                      : ", et " + std::to_string(autres) + " autres") +
                       ").";
        }
        return r;
    }
    // A single chord past the last measure a grid can hold refuses the whole file.
    for (const auto& a : piece.Accords)
        if (a.Mesure > Mesures_Max) {
            r.erreur = "Le fichier " + Guillemets(nom) + " va au-delà de la mesure " +
                       std::to_string(Mesures_Max) + ", la dernière qu'une grille peut tenir.";
            return r;
        }

    auto& accords = piece.Accords;
    if (!Disposition_Tenable(accords)) {
        // One line per chord in time order. Two chords on one eighth (the grid's finest place)
        // keep the first, which falls on the beat; the other is named in the answer rather than
        // moved to a slot where the music does not have it.
        std::stable_sort(accords.begin(), accords.end(), [](const auto& a, const auto& b) {
            return std::pair{a.Mesure, a.Croche} < std::pair{b.Mesure, b.Croche};
        });
        std::vector<Accord_Place> uniques;
        for (auto& a : accords) {
            if (!uniques.empty() && uniques.back().Mesure == a.Mesure &&
                uniques.back().Croche == a.Croche) {
                // A duplicate with the same chord and the same text is dropped silently. A
                // different one is reported with uniques.size(), which is the line number, counted
                // from 1, of the chord that was kept.
                if (a.Symbole.Accord != uniques.back().Symbole.Accord || a.Lu != uniques.back().Lu)
                    r.fusionnes.push_back({static_cast<int>(uniques.size()),
                                           Texte_Position(metrique, a.Mesure, a.Croche), a.Lu,
                                           uniques.back().Symbole.Accord});
                continue;
            }
            uniques.push_back(std::move(a));
        }
        accords = std::move(uniques);
        // The line count is checked only after merging, so merged chords do not count against the
        // limit.
        if (accords.size() > static_cast<std::size_t>(grid::Lignes_Max)) {
            r.erreur = "Le fichier " + Guillemets(nom) + " demande " +
                       std::to_string(accords.size()) + " lignes ; une grille en tient " +
                       std::to_string(grid::Lignes_Max) + " au plus.";
            return r;
        }
        for (std::size_t i = 0; i < accords.size(); ++i) {
            accords[i].Ligne = static_cast<int>(i);
            accords[i].Colonne = grid::Colonne_Reference;
        }
    }

    grid::Grille g;
    g.InitNouveau(metrique);
    // The grid gets as many lines as the highest line used, and never fewer than a new grid has.
    int derniere = 0;
    for (const auto& a : accords)
        derniere = std::max(derniere, a.Ligne + 1);
    g.FixerNombreLignes(std::max(derniere, grid::Lignes_Nouvelle_Grille));
    g.Numeroter_Lignes(true);
    g.Table_Positions[grid::Colonne_Reference][0].clear();
    // Reference cells first, so that the approximations are listed at the line's first place.
    std::stable_sort(accords.begin(), accords.end(), [](const auto& a, const auto& b) {
        return std::pair{a.Ligne, a.Colonne} < std::pair{b.Ligne, b.Colonne};
    });
    std::vector<bool> vue(static_cast<std::size_t>(grid::Lignes_Max), false);
    for (const auto& a : accords) {
        const auto ligne = static_cast<std::size_t>(a.Ligne);
        const std::string position = Texte_Position(metrique, a.Mesure, a.Croche);
        // Every chord writes its position cell, so a repeated passage adds positions to its lines.
        // Only the first chord of a line sets the chord and scale, counts the line and may report
        // an approximation.
        g.Table_Positions[static_cast<std::size_t>(a.Colonne)][ligne] = position;
        if (vue[ligne]) continue;
        vue[ligne] = true;
        ++r.Lignes;
        g.Lignes[ligne].Accord = a.Symbole.Accord;
        if (!a.Gamme.empty()) g.Lignes[ligne].Gamme = a.Gamme;
        if (a.Symbole.Approche)
            r.approximations.push_back({a.Ligne + 1, position, a.Lu, a.Symbole.Accord});
    }
    if (!piece.Tonalite.empty()) g.Lignes[0].Tonalite = piece.Tonalite;
    // The tempo is kept between 40 and 240, so 300 becomes "240". A tempo of 0 or less, which is
    // what an unreadable tempo directive gives, leaves the grid's own setting.
    if (piece.Tempo > 0) g.Reglages_Ecoute.Tempo = std::to_string(std::clamp(piece.Tempo, 40, 240));
    g.Marquer_Toutes_Lignes();
    g.Marquer_Modifie();
    r.remarque = std::move(piece.Remarque);
    r.ecartes = std::move(piece.Ecartes);
    r.grille = std::move(g);
    return r;
}

// The zip signature is checked at the very first byte, before the byte-order mark is skipped. A
// "<" after the mark and any blanks means MusicXML, and anything else is read as a text chart.
Resultat_Import Importer(std::string_view contenu, std::string_view nom) {
    Lecture_Piece lecture;
    std::size_t debut = 0;
    // A byte-order mark and blanks say nothing about the format.
    if (contenu.starts_with("\xEF\xBB\xBF")) debut = 3;
    while (debut < contenu.size() && (contenu[debut] == ' ' || contenu[debut] == '\t' ||
                                      contenu[debut] == '\r' || contenu[debut] == '\n'))
        ++debut;
    if (contenu.starts_with("PK\x03\x04"))
        lecture = Lire_MXL(contenu, nom);
    else if (debut < contenu.size() && contenu[debut] == '<')
        lecture = Lire_MusicXML(contenu, nom);
    else
        lecture = Lire_Grille_Texte(contenu, nom);
    // A reader's refusal is passed on as it is, without building a grid.
    if (!lecture.piece) {
        Resultat_Import r;
        r.erreur = lecture.erreur;
        return r;
    }
    return Construire(std::move(*lecture.piece), nom);
}

Resultat_Import Importer_Depuis_Disque(const std::string& chemin, const std::string& nom) {
    // Binary mode keeps the bytes as they are, line endings included.
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        Resultat_Import r;
        r.erreur = "Impossible de lire le fichier " + Guillemets(nom) + ".";
        return r;
    }
    std::string contenu;
    char tampon[65536];
    // The last partial chunk fails the read but still has a positive gcount, so it is appended.
    // The loop ends when a read returns no bytes.
    while (f.read(tampon, sizeof tampon) || f.gcount() > 0) {
        contenu.append(tampon, static_cast<std::size_t>(f.gcount()));
        // The size is checked after each 64 KiB chunk, so memory stays within the limit plus one
        // chunk before the file is refused.
        if (contenu.size() > Taille_Max_Fichier) {
            Resultat_Import r;
            r.erreur = "Le fichier " + Guillemets(nom) +
                       " est trop grand pour être importé (plus de " +
                       std::to_string(Taille_Max_Fichier / (1024 * 1024)) + " Mo).";
            return r;
        }
    }
    return Importer(contenu, nom);
}

} // namespace

// Each public entry point runs its step inside Sans_Exception, so a throw comes back as a refusal
// that names the file.
Resultat_Import Construire_Grille(Piece_Lue piece, std::string_view nom) {
    return Sans_Exception(nom, [&] { return Construire(std::move(piece), nom); });
}

Resultat_Import Importer_Texte(std::string_view contenu, std::string_view nom) {
    return Sans_Exception(nom, [&] { return Importer(contenu, nom); });
}

Resultat_Import Importer_Fichier(const std::string& chemin) {
    // Messages name only the last part of the path.
    const std::string nom = Nom_Fichier(chemin);
    return Sans_Exception(nom, [&] { return Importer_Depuis_Disque(chemin, nom); });
}

} // namespace quarnel::exchange
