/*
 * Builds the analysis export from the grid as one row per line (trimmed position, then key, chord
 * and scale, each followed by ';'), then converts that text to Windows-1252 and hands it to the
 * atomic file writer, whose message Exporter_CSV returns unchanged.
 */
#include "io/csv_export.h"

#include "base/fichier_atomique.h"
#include "io/grid_file.h"
#include "base/windows1252.h"
#include "theory/notes.h"

namespace quarnel::io {

std::string Maj_strContentAna(const grid::Grille& grille) {
    std::string out = "MESURES;TONALITES;ACCORDS;GAMMES;\r";
    for (int j = 0; j < grille.Nombre_Lignes; ++j) {
        const auto& ligne = grille.Lignes[static_cast<std::size_t>(j)];
        out += theory::Trim(grille.Position(j));
        out += ';';
        out += ligne.Tonalite;
        out += ';';
        out += ligne.Accord;
        out += ';';
        out += ligne.Gamme;
        // Every row, like the header, ends with a ';' before a lone CR, so each row splits into
        // four fields plus an empty fifth.
        out += ";\r";
    }
    return out;
}

std::string Exporter_CSV(const grid::Grille& grille, const std::string& chemin) {
    return base::Ecrire_Fichier_Atomique(chemin, base::Utf8_Vers_Windows1252(Maj_strContentAna(grille)));
}

} // namespace quarnel::io
