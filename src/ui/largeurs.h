// Widths of the texts the windows show, measured in the font that shows them. The longest text a
// cell can hold comes from the theory tables (every tonic with every key family, chord suffix,
// scale name...), so that no name is cut whatever the font and its size.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

class QFontMetrics;
class QWidget;

namespace quarnel::ui {

// What a kind of cell holds: a tonic, one blank and one of these suffixes.
enum class Sorte_Texte {
    Tonalites,      // the four key families
    Accords,        // every suffix the chord entry accepts
    Gammes,         // every scale name and code the scale column can be given
    Propositions,   // the proposal strip: keys, and common scales in their code form
    Accords_Degres, // the suffixes of the degree-chord tables, suspended ones included
};

// The suffixes of a kind (without the tonic), each once.
std::vector<std::string> Suffixes(Sorte_Texte sorte);

// Every note name, in both spellings and both cases.
QStringList Noms_Notes();

// The width, in the metrics, of the widest text of the kind: the widest tonic, then one blank and
// the widest suffix (an upper bound of every tonic-suffix pair). `latin` measures the Latin names.
int Largeur_Texte(const QFontMetrics& fm, Sorte_Texte sorte, bool latin = false);
// The widest of some texts.
int Largeur_Texte(const QFontMetrics& fm, const QStringList& textes);

// The column width a grid cell needs to show a text of that width whole: the text plus the
// margins the style keeps on either side of an item's text and the grid line.
int Largeur_Cellule(const QWidget* vue, int largeur_texte);

} // namespace quarnel::ui
