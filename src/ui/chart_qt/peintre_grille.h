// Paints the pages the core laid out (chart/grille_imprimee.h) with Qt's painter: on a printer
// for "Imprimer…" and its preview, on a PDF writer for the exports. Millimetres become device
// units here and nowhere else; type sizes are points on the device, so the PDF holds real text
// in embedded fonts, searchable and copyable.
#pragma once

#include <QPageLayout>

#include "chart/grille_imprimee.h"

class QPainter;
class QPagedPaintDevice;

namespace quarnel::chart_qt {

// The family every page is set in; DejaVu has the sharp, flat and crotchet signs.
inline constexpr const char* Police_Grille = "DejaVu Sans";

// One page on a painter whose origin is the page's top-left corner.
void Peindre_Page(QPainter& p, const chart::Page_Imprimee& page, double unites_par_mm);

// Every page on a paged device (printer or PDF writer), a new sheet between pages. The device
// must print the full page (no margins of its own: the layout keeps its own). False when the
// painter could not start on the device.
bool Peindre_Grille(QPagedPaintDevice& appareil, const chart::Grille_Imprimee& grille);

// The page size a layout takes from a device's page layout (a printer's chosen paper).
void Fixer_Page(chart::Options_Impression& options, const QPageLayout& mise_en_page);

} // namespace quarnel::chart_qt
