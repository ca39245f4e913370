#include "editors/mesures_sequence.h"

#include "base/index.h"
#include "grid/positions.h"

#include <algorithm>
#include <array>

namespace quarnel::editors {

namespace {

constexpr int Mesure_Max = 127; // the largest measure a position may hold

} // namespace

int Mesure_Depart_Sequence(const grid::Grille& grille, int ligne) {
    const std::string_view precedente = grille.Position_Precedente(ligne, grid::Colonne_Reference);
    if (precedente.empty()) return 1;
    grid::Nombres_Position n;
    grid::Calcul_Nombre_de_Points(precedente, n);
    return std::max(n.mesure, 0) + 1;
}

std::string Position_Accord_Mesure(std::string_view metrique, int mesure, int rang, int nombre) {
    if (mesure < 1 || mesure > Mesure_Max || nombre < 1 || rang < 0 || rang >= nombre) return {};
    const int temps_mesure = grid::Numerateur_Metrique(metrique);
    const bool en_huit = grid::Metrique_En_Huit(metrique);
    // The beats of one to four chords in a bar.
    static constexpr std::array<std::array<int, 4>, 4> Temps = {{
        {1},
        {1, 3},
        {1, 3, 4},
        {1, 2, 3, 4},
    }};
    const int n = std::min(nombre, 4);
    int temps = Temps[base::Index(n - 1)][base::Index(std::min(rang, 3))];
    int subdivision = 1;
    if (nombre > 4 || Temps[base::Index(n - 1)][base::Index(n - 1)] > temps_mesure) {
        // Evenly over the places of the bar: its beats, and their halves in quarters.
        const int places = en_huit ? temps_mesure : 2 * temps_mesure;
        const int place = rang * places / nombre;
        temps = en_huit ? place + 1 : place / 2 + 1;
        subdivision = en_huit ? 1 : place % 2 + 1;
    }
    std::string p = std::to_string(mesure) + "." + std::to_string(temps);
    if (!en_huit) p += "." + std::to_string(subdivision);
    return p;
}

} // namespace quarnel::editors
