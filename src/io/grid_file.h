// The ".zic2" grid file: four sections, "DIVERS", "TABLES1", "FILTRE_VOICEUR", "TABLES2", of
// ";"-separated fields, Windows-1252 text with CR LF line ends. Analysis results are not stored;
// callers run the analysis after a successful read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "grid/document.h"

namespace quarnel::io {

// The four mode-family switches of the main window (Maj, MinH, MinM, MajH), written, never read.
using Familles_Actives = std::array<bool, 4>;
inline constexpr Familles_Actives Toutes_Familles = {true, true, true, true};

// Files larger than this are refused: a real grid is a few tens of kilobytes.
inline constexpr std::size_t Taille_Max_Fichier_Grille = 8u * 1024u * 1024u;

// The 1-based place of the first ";" at or after `debut` (1-based), or 0 when there is none.
int Det_PointVirg(std::string_view texte, int debut);

// The TABLES1 line of a line (0-based), or "" when its position, key, chord and scale are blank.
std::string LireGrille(const grid::Grille& grille, int ligne);

// The whole file as UTF-8 text with CR LF line ends (the writer converts it to Windows-1252).
std::string Texte_Fichier_Grille(const grid::Grille& grille,
                                 const Familles_Actives& familles = Toutes_Familles);

// Reading either yields a whole new document or says what is wrong and where; a damaged file
// never leaves a half-read grid behind.
struct Lecture_Grille {
    std::optional<grid::Grille> grille;
    std::string erreur; // "" on success
};

// Parses file content (Windows-1252 bytes). The document read has the caption left as in a new
// grid and is not marked modified.
Lecture_Grille Lire_Texte_Grille(std::string_view contenu);

// Reads the file at `chemin`; on success the caption is the path.
Lecture_Grille Lire_Fichier_Grille(const std::string& chemin);

// Writes the grid to `chemin` through a temporary file in the same folder renamed over the target,
// so that a failure leaves any former file whole. On success the caption becomes the path and the
// modified flag is cleared; on failure the document is left as it was and the system's
// description of the error is returned.
struct Ecriture_Grille {
    bool ok = false;
    std::string erreur;
};
Ecriture_Grille Ecrire_Fichier_Grille(grid::Grille& grille, const std::string& chemin,
                                      const Familles_Actives& familles = Toutes_Familles);

} // namespace quarnel::io
