// "Fichier" → "Imprimer…" and "Exporter en PDF…": the grid as a chord chart, with its analysis
// table when asked. The core lays the pages out (chart/), the shared painter (chart_qt/) draws
// them; this file holds only the dialogs around them.
#pragma once

class QMenu;
class QPrinter;

namespace quarnel::ui {

class frmNotePad;

// The two switches of the preview and the export, kept for the window's life.
struct Choix_Impression {
    bool Analyse = false; // the analysis table on its own pages
    bool Gammes = false;  // each line's scale under its chord
};

// Adds both menu entries ("M_Imprimer", Ctrl+P, and "M_Export_PDF") to the "Fichier" menu.
void Ajouter_Menu_Impression(QMenu* fichier, frmNotePad* fenetre);

// The print preview (Qt's preview dialog with the two switches), whose print button opens the
// system's print dialog.
void Commande_Imprimer(frmNotePad* fenetre);
// The two switches, then the save dialog, then the PDF.
void Commande_Exporter_PDF(frmNotePad* fenetre);

// The printer the preview starts from: A4 portrait, the layout's own margins.
void Preparer_Imprimante(QPrinter& imprimante);

} // namespace quarnel::ui
