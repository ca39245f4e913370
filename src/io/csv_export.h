// The grid as ";"-separated text for a spreadsheet: a header, then one row per line.
#pragma once

#include <string>

#include "grid/document.h"

namespace quarnel::io {

// "MESURES;TONALITES;ACCORDS;GAMMES;" then, for every line, position;key;chord;scale; each row
// ended by CR alone (UTF-8; the writer converts it to Windows-1252).
std::string Maj_strContentAna(const grid::Grille& grille);

// Writes the export to `chemin` (nothing after the last row's CR); "" on success, otherwise the
// system's description of the error. A failure never leaves a half-written file.
std::string Exporter_CSV(const grid::Grille& grille, const std::string& chemin);

} // namespace quarnel::io
