// The tonal sequence editor (`Cadences`): a catalogue of ready-made progressions written in
// degrees on two tabs, the listing of a chosen run of bars in a key, the start number, and the
// write-back of the listed chords into the grid. The window drives `Sequences_Tonales` and shows
// what it answers; the grid side writes what "Ecrire" handed over.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"

namespace quarnel::editors {

// --- The catalogue.

inline constexpr int Mesures_Catalogue = 12; // bar columns 1..12 of a catalogue line

// A degree cell: "II m", "V 7", "IIb 7", a numeral alone, "%" or empty; `Hors_Tonalite` marks a
// chord that lies outside the key (written in blue).
struct Cellule_Degre {
    std::string_view Texte;
    bool Hors_Tonalite = false;
};

// One line of a catalogue grid: a progression with its bars, or a thin separator line.
struct Ligne_Catalogue {
    std::string_view Nom;
    std::array<Cellule_Degre, Mesures_Catalogue> Cellules{};
    bool Separateur = false;
};

enum class Onglet { Pop_Rock = 0, Blues = 1 };
inline constexpr std::array<std::string_view, 2> Noms_Onglets = {"Pop/Rock", "Blues"};

// The catalogue lines of a tab, separators included, in the order the grid shows them below its
// header line of column numbers.
std::span<const Ligne_Catalogue> Catalogue_Progressions(Onglet onglet);
// The line of a tab with that name, or nullptr; `onglet` receives its tab.
const Ligne_Catalogue* Chercher_Progression(std::string_view nom, Onglet* onglet = nullptr);

// Colours of the window.
inline constexpr int Couleur_Separateur_Pop_Rock = 0xFFFF80;
inline constexpr int Couleur_Separateur_Blues = 0xC0C0FF;
inline constexpr int Couleur_Hors_Tonalite = 0x0000FF;
inline constexpr int Couleur_Texte_Accords = 0xFF0000;
inline constexpr int Couleur_Fond_Accords = 0xCACAAE;
inline constexpr int Couleur_Fond_Numeros = 0xFFFFFF;
int Couleur_Separateur(Onglet onglet);

// Semitones above the tonic of a Pop/Rock numeral ("I" 0, "IIb" 1, ... "VII" 11; 0 otherwise) and
// of a Blues numeral, which knows only the plain ones (a "b" or "#" numeral counts as "I").
int Decalage_Pop_Rock(std::string_view numeral);
int Decalage_Blues(std::string_view numeral);

// --- The editor.

// What the grid hands the editor when it opens it, for a line.
struct Contexte_Sequence {
    std::string Clef_Sequence = "#";
    std::string Accord_Courant;    // chord cell of the line
    std::string Degre_Courant;     // degree cell of the line
    std::string Tonique_Majeure;   // tonic of the line's key, or of the key in force there
    std::string Famille_Courante;  // "Maj" or "Min"
    std::string Tonalite_Courante; // that key as the grid writes it ("A MinH")
    int Ligne_Debut = 0;           // the line
};
Contexte_Sequence Contexte_Grille(const grid::Grille& grille, int ligne);

inline constexpr int Lignes_Liste_Accords = 128;
inline constexpr int Colonne_Mesures_Defaut = 4;

// One row of the chord list, and of the sequence handed to the grid: measure number and chord.
struct Rangee_Sequence {
    std::string Mesure;
    std::string Accord;

    friend bool operator==(const Rangee_Sequence&, const Rangee_Sequence&) = default;
};

// What "Ecrire" hands the grid (`Sequence_A_Ecrire`, `Ecrire_Sequence`, `Ligne_Debut`,
// `Colonne_Mesures`); "Annuler" hands an empty sequence that writes nothing.
struct Sequence_Tonale {
    std::vector<Rangee_Sequence> Sequence_A_Ecrire;
    bool Ecrire_Sequence = false;
    int Ligne_Debut = 0;
    int Colonne_Mesures = Colonne_Mesures_Defaut;
    // The key the chords were listed in ("Eb Maj"), written into the written lines that have no
    // key of their own; "" writes none.
    std::string Tonalite;
};

class Sequences_Tonales {
  public:
    // Opening: the tonic respelled in flats (C if blank), the relative major of a minor key, the
    // Pop/Rock tab, an empty chord list numbered from the line's number.
    explicit Sequences_Tonales(const Contexte_Sequence& contexte);

    const std::string& Clef_Sequence() const { return clef_; }
    const std::string& Tonique_Majeure() const { return tonique_majeure_; }
    const std::string& Tonique_Mineure() const { return tonique_mineure_; }

    // The key box `Combo1`: the 12 tonics in the editor's spelling, C first, and the one shown.
    std::array<std::string, 12> Toniques() const;
    int Index_Tonique() const;
    // What the key box means, shown beside it: "C Maj", or "C (relative de A MinH)" when the
    // editor was opened on a minor key, whose progressions it lists from the relative major.
    std::string Legende_Tonalite() const;
    // Choosing a tonic in the key box: the chosen bars are listed again in it.
    void Choisir_Tonique(int index);

    Onglet Onglet_Courant() const { return onglet_; }
    void Afficher_Onglet(Onglet onglet) { onglet_ = onglet; }

    // A click on a catalogue line (index into Catalogue_Progressions) or a run of its cells: column
    // 0 (the name) takes bars 1 to 12, otherwise the columns from the leftmost to the rightmost.
    void Choisir(Onglet onglet, int ligne, int colonne_debut, int colonne_fin);
    // The chosen catalogue line, -1 before any choice.
    int Ligne_Choisie() const { return ligne_; }

    // The start number (1-based line from which writing starts); a typed value that is not a
    // whole number from 1 to 128 is refused (false) and the former one kept.
    int Numero_Depart() const { return depart_; }
    bool Fixer_Numero_Depart(std::string_view texte);

    // `Liste_Accords`: 128 rows, measure numbers " n" from the start number, the chords listed.
    const std::vector<Rangee_Sequence>& Liste_Accords() const { return liste_; }
    // The chords listed, in order ("%" kept).
    std::vector<std::string> Accords() const;

    // "Ecrire" and "Annuler".
    Sequence_Tonale Ecrire() const;
    static Sequence_Tonale Annuler() { return {}; }

  private:
    void Lister();

    std::string clef_ = "b";
    std::string tonique_majeure_;
    std::string tonique_mineure_;
    std::string famille_mineure_;  // the minor family code the editor was opened on, or ""
    std::string tonalite_mineure_; // that minor key, as shown in the legend
    Onglet onglet_ = Onglet::Pop_Rock;
    Onglet onglet_choisi_ = Onglet::Pop_Rock;
    int ligne_ = -1;
    int debut_ = 1;
    int fin_ = Mesures_Catalogue;
    int depart_ = 1;
    std::vector<Rangee_Sequence> liste_;
};

// The listing of bars colonne_debut..colonne_fin (1-based) of a catalogue line in a major tonic,
// spelled in flats: the chords the editor lists, "%" included.
std::vector<std::string> Lister_Progression(Onglet onglet, const Ligne_Catalogue& ligne,
                                            std::string_view tonique, int colonne_debut,
                                            int colonne_fin);

// --- Writing into the grid.

// What a write-back did.
struct Resultat_Ecriture {
    bool Ecrit = false;
    std::vector<int> Lignes;           // lines whose cells were written, ascending
    std::vector<int> Lignes_Analysees; // lines the analysis recomputed
};

// The grid side of "Ecrire": every listed chord (split at "/" into up to four, one per line, with
// measure.beat positions in `Colonne_Mesures` for a bar holding several) from `Ligne_Debut` down,
// "%" and empty rows skipped; then every line is analysed. One "Annuler" gives it all back.
// So that the progression keeps its time and its key, a written line without a reference
// position takes the position where its bar sounds (a "%" bar lengthens the chord before it; see
// mesures_sequence.h), and one without a key takes the sequence's key.
Resultat_Ecriture Ecrire_Sequence_Tonale(grid::Grille& grille, const Sequence_Tonale& sequence,
                                         grid::Suite_Entree& suite);

} // namespace quarnel::editors
