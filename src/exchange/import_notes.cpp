// A grid from the chords found in a piece of notes: one line per chord at its place, the key of
// every line, and the chords that explain too little of what sounds named in the answer.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "exchange/notes.h"
#include "grid/positions.h"

namespace quarnel::exchange {

namespace {

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

} // namespace

void Trouver_Tonalites_Accords(std::vector<Accord_Trouve>& accords, const Piece_Notes& piece) {
    if (!accords.empty()) accords.front().Tonalite = piece.Tonalite;
}

Resultat_Import_Notes Construire_Grille_Notes(const Piece_Notes& piece, Decoupe decoupe,
                                              std::string_view nom) {
    Resultat_Import_Notes r;
    // Both checks are needed because the code below reads Notes.back() and indexes Mesures. The
    // drum-note count changes only how the message ends.
    if (piece.Notes.empty() || piece.Mesures.empty()) {
        r.Import.erreur = "Le fichier " + Guillemets(nom) + " ne contient aucune note" +
                          (piece.Notes_Batterie > 0 ? " hors de la batterie." : ".");
        return r;
    }
    // A note past the last measure a grid holds is refused before the search, whose time grows
    // with the measures.
    const auto derniere = std::upper_bound(
        piece.Mesures.begin(), piece.Mesures.end(), piece.Notes.back().Debut + 1e-9,
        [](double t, const Mesure_Jouee& m) { return t < m.Debut; });
    // derniere is the number of measures that start at or before the last note's start; the 1e-9
    // keeps a note that falls exactly on a bar line inside that bar. For example, with measures
    // starting at 0, 4 and 8 and a last note at 8, the result is 3.
    if (derniere - piece.Mesures.begin() > Mesures_Max) {
        r.Import.erreur = "Le fichier " + Guillemets(nom) + " va au-delà de la mesure " +
                          std::to_string(Mesures_Max) + ", la dernière qu'une grille peut tenir.";
        return r;
    }
    auto accords = Trouver_Accords(piece, decoupe);
    Trouver_Tonalites_Accords(accords, piece);
    r.Accords_Trouves = static_cast<int>(accords.size());

    // The grid's metre is the first measure's; a metre the grid lacks is counted in quarters.
    const auto& premiere = piece.Mesures.front();
    const Metre_Grille metre = Metre_Pour_Grille(premiere.Numerateur, premiere.Denominateur);
    const int longueur = Croches_Mesure(metre.Metrique);
    Piece_Lue lue;
    lue.Metrique = metre.Metrique;
    if (piece.Tempo > 0)
        lue.Tempo = static_cast<int>(std::lround(piece.Tempo * metre.Croches_Par_Noire / 2.0));
    std::vector<std::string> remarques = piece.Remarques;
    if (piece.Notes_Batterie > 0)
        remarques.insert(remarques.begin(), std::to_string(piece.Notes_Batterie) +
                                                " notes de batterie (canal 10) ignorées");
    const std::string metre_lu =
        std::to_string(premiere.Numerateur) + "/" + std::to_string(premiere.Denominateur);
    if (!metre.Exact)
        remarques.push_back("la métrique " + metre_lu + " est écrite en " + metre.Metrique);
    // Only the first measure whose metre differs from the first measure's is reported, because of
    // the break.
    for (const auto& m : piece.Mesures)
        if (m.Numerateur != premiere.Numerateur || m.Denominateur != premiere.Denominateur) {
            remarques.push_back("la métrique change à la mesure " + m.Numero +
                                " ; la grille garde le " + metre.Metrique);
            break;
        }

    // Each chord at its measure and eighth; a pickup fills the end of the first measure.
    std::map<std::pair<int, int>, std::size_t> par_place;
    for (std::size_t i = 0; i < accords.size(); ++i) {
        const auto& a = accords[i];
        const auto& m = piece.Mesures[a.Mesure];
        // pleine is the full measure length in quarters; a 3/4 measure gives 3. A first measure
        // shorter than that is a pickup, so its chords are shifted by the missing length. For
        // example, a 4/4 pickup of 1 quarter gives an offset of 3, so a chord on its first beat
        // lands on quarter 3.
        const double pleine = 4.0 * m.Numerateur / m.Denominateur;
        const double decalage =
            a.Mesure == 0 && m.Longueur < pleine - 1e-6 ? pleine - m.Longueur : 0;
        Accord_Place p;
        // Measure numbers in the grid start at 1. The min keeps the index within int range before
        // the cast.
        p.Mesure = static_cast<int>(std::min<std::size_t>(a.Mesure, 100000)) + 1;
        const double croche = (a.Debut - m.Debut + decalage) * metre.Croches_Par_Noire;
        // The 1e-6 absorbs rounding just below an eighth. The clamp keeps every chord inside the
        // measure: with 2 eighths per quarter, an offset of 1.5 quarters gives eighth 3.
        p.Croche = std::clamp(static_cast<int>(std::floor(croche + 1e-6)), 0, longueur - 1);
        p.Lu = a.Accord;
        p.Symbole.Lu = true;
        p.Symbole.Accord = a.Accord;
        p.Symbole.Notes = a.Notes;
        // emplace keeps the first chord found at a place. A later chord at the same measure and
        // eighth is still added to the grid, but its key and uncertainty are never looked up.
        par_place.emplace(std::pair{p.Mesure, p.Croche}, i);
        lue.Accords.push_back(std::move(p));
    }
    for (std::size_t i = 0; i < remarques.size(); ++i)
        lue.Remarque += (i == 0 ? "" : " ; ") + remarques[i];
    if (!lue.Remarque.empty()) {
        // Only the first byte is uppercased, and a period closes the joined remarks.
        lue.Remarque[0] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(lue.Remarque[0])));
        lue.Remarque += ".";
    }

    r.Import = Construire_Grille(std::move(lue), nom);
    // If the grid could not be built, r keeps Construire_Grille's error along with
    // Accords_Trouves.
    if (!r.Import.grille) return r;
    auto& g = *r.Import.grille;
    // Each line's key, and the chords that explain less than half of their span, by the line
    // that holds them.
    for (int j = 0; j < g.Nombre_Lignes; ++j) {
        // Each line's reference position is read back as a measure and eighth to find its chord.
        // Lines with no readable position, or with no chord at that place, get neither a key nor
        // an uncertainty entry.
        const auto place =
            Lire_Position(g.Metrique_Courante, g.Position(j, grid::Colonne_Reference));
        if (!place) continue;
        const auto it = par_place.find({place->Mesure, place->Croche});
        if (it == par_place.end()) continue;
        const auto& a = accords[it->second];
        if (!a.Tonalite.empty()) g.Lignes[static_cast<std::size_t>(j)].Tonalite = a.Tonalite;
        // The line number starts at 1 and the share is given as a rounded percent: 0.374 gives 37.
        if (a.Explique < 0.5)
            r.Incertains.push_back({j + 1, g.Position(j, grid::Colonne_Reference), a.Accord,
                                    static_cast<int>(std::lround(a.Explique * 100))});
    }
    return r;
}

Resultat_Import_Notes Importer_Notes_Texte(std::string_view contenu, std::string_view nom,
                                           Decoupe decoupe) {
    Resultat_Import_Notes r;
    try {
        auto lecture = Lire_Notes(contenu, nom);
        if (!lecture.piece) {
            r.Import.erreur = std::move(lecture.erreur);
            return r;
        }
        return Construire_Grille_Notes(*lecture.piece, decoupe, nom);
    } catch (const std::bad_alloc&) {
        // The result is reset so that no partly built result goes out with the error.
        r = {};
        r.Import.erreur =
            "Le fichier " + Guillemets(nom) + " n'a pas pu être lu : la mémoire a manqué.";
    } catch (...) {
        r = {};
        r.Import.erreur = "Le fichier " + Guillemets(nom) + " n'a pas pu être lu.";
    }
    return r;
}

Resultat_Import_Notes Importer_Fichier_Notes(const std::string& chemin, Decoupe decoupe) {
    const std::string nom = Nom_Fichier(chemin);
    Resultat_Import_Notes r;
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        r.Import.erreur = "Impossible de lire le fichier " + Guillemets(nom) + ".";
        return r;
    }
    std::string contenu;
    char tampon[65536];
    // The file is read in 64 KiB chunks, and the last, partial chunk is kept through gcount.
    // Because the size is checked after each chunk, the string never holds more than the limit
    // plus one chunk.
    while (f.read(tampon, sizeof tampon) || f.gcount() > 0) {
        contenu.append(tampon, static_cast<std::size_t>(f.gcount()));
        if (contenu.size() > Taille_Max_Fichier) {
            r.Import.erreur = "Le fichier " + Guillemets(nom) +
                              " est trop grand pour être importé (plus de " +
                              std::to_string(Taille_Max_Fichier / (1024 * 1024)) + " Mo).";
            return r;
        }
    }
    return Importer_Notes_Texte(contenu, nom, decoupe);
}

} // namespace quarnel::exchange
