// The analysis run: for every line marked for recomputation, the chord's degree in the line's own
// key, its notes, the enrichments the key offers, the borrowed notes, the notes left outside,
// the interval names, the scale column, the degree chords and the two colour cells. Each line
// depends only on its own key and chord cells; the results go into the document
// (`Grille::Analyse`), which the window paints.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "grid/document.h"
#include "grid/input.h"
#include "grid/resultats.h"

namespace quarnel::analysis {

// Interval names by semitones above the chord's root: for chord notes, and for enrichments.
inline constexpr std::array<std::string_view, 12> Intervalles_Simples = {
    "T", "b9", "9", "3m", "3", "4", "b5", "5", "5#", "6xte", "b7", "7M"};
inline constexpr std::array<std::string_view, 12> Intervalles_Composes = {
    "Ocatve", "b9", "9e", "9#", "10e", "11", "11#", "5", "b13", "13", "b7", "7M"};

// Degree numeral of a chord in a key ("C Maj", "D m7" -> "II"): every chord note must be one of
// the key's seven notes. "" when it does not fit, when either text is empty or unreadable.
std::string_view Det_Degre(std::string_view tonalite, std::string_view accord);

// Background of the degree cell: #F0F98A when the line has a key or a chord but no degree,
// #C0C0C0 otherwise.
int Concordance_Tona_Acc(std::string_view tonalite, std::string_view accord,
                         std::string_view degre);

// Colour of the key cell beside the line, after the key's tonic (white for none or unknown).
int Couleur_Pere_Castel(std::string_view tonalite);

// Empties the degree, chord notes, enrichments, borrowed notes and notes outside of a line.
void Raz_Ligne(grid::Resultat_Ligne& resultat);

// A chord as pitches for playback: the tonic's pitch class and the semitones above it.
struct Accord_Jeu {
    std::array<std::string, 4> Notes_Accord_Jeu;       // lower-case, the tonic as given
    std::array<std::string, 4> Intervalles_Accord_Jeu; // "0".."11" for the tonic, then semitones
    int Nb_Notes_Accord_Jeu = 0;                       // 3 or 4

    friend bool operator==(const Accord_Jeu&, const Accord_Jeu&) = default;
};
// Fills `jeu` for a tonic ("C", either spelling) and a suffix ("9", "" or "Aucun" for the major
// triad). An unknown suffix or tonic leaves `jeu` as it was and answers false.
bool Det_Accord(std::string_view tonique, std::string_view chiffrage, Accord_Jeu& jeu);

// Recomputes one line (marked or not) and unmarks it.
void Analyser_Ligne(grid::Grille& grille, int ligne);

// The run over the marked lines, in grid order; answers the lines recomputed. At its end the
// advised key signature of the whole grid is brought up to date.
std::vector<int> Executer(grid::Grille& grille);

// Marks every line and runs: the whole grid analysed.
void Analyser_Tout(grid::Grille& grille);

// Headless analysis of a document: every line's results, line 0 first.
std::vector<grid::Resultat_Ligne> Analyser_Grille(grid::Grille grille);

// What follows the entries of the grid: the run, and the scale column after a key or scale entry.
class Analyseur final : public grid::Suite_Entree {
  public:
    std::vector<int> Executer_Analyse(grid::Grille& grille) override;
    void Maj_Gam2(grid::Grille& grille, int ligne) override;
    void Aff_Alt_ds_Gam(grid::Grille& grille, int ligne) override;
};

} // namespace quarnel::analysis
