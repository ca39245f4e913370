// The PDF export of a grid's chord chart: A4 portrait, fonts embedded, text kept as text. The
// window and the command line both write it through here.
#pragma once

#include <string>

#include "chart/grille_imprimee.h"
#include "grid/document.h"

namespace quarnel::chart_qt {

struct Export_Pdf {
    chart::Grille_Imprimee mise_en_page; // what was written (its Refus when nothing was)
    std::string erreur;                  // the file could not be written; "" otherwise
};

// Lays out the grid (its analysis has run) on A4 and writes it to `chemin`. A refused layout
// writes no file. Needs a QGuiApplication.
Export_Pdf Ecrire_Pdf(const grid::Grille& grille, const chart::Options_Impression& options,
                      const std::string& chemin);

// The same for a program without windows (the command line): a QGuiApplication on the
// offscreen platform lives for this call only, when none exists yet.
Export_Pdf Ecrire_Pdf_Sans_Fenetre(const grid::Grille& grille,
                                   const chart::Options_Impression& options,
                                   const std::string& chemin);

} // namespace quarnel::chart_qt
