/*
 * Helpers for the listening bar's display and for saving it. They colour the columns by key, turn
 * "m:s" text into seconds, and read the measure to show from seconds or from a tick of the voicing
 * file. Both measure counters start from the start cursor's measure and take away the pre-roll
 * measure and the count-in that come before the first chord. Ecrire_Reglages_Grille copies the
 * bar's state back into the grid.
 */
#include "midi/ecoute_affichage.h"

#include "base/nombres.h"

#include <algorithm>

#include "grid/positions.h"
#include "theory/notes.h"

namespace quarnel::midi {

// True only for the pitch classes 0, 2, 4, 8, 10 and 11.
bool Texte_Blanc(int classe) {
    switch (classe) {
    case 0:
    case 2:
    case 4:
    case 8:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// One colour 0..15 per column, or -1 when its key is blank. The colour moves on whenever a key
// differs from the last non-blank one, and wraps after 16. Blanks do not break a run: keys "C",
// "", "C", "G" give 0, -1, 0, 1.
std::vector<int> Bande_Tonalites(const Barre_Ecoute& barre) {
    std::vector<int> bande(barre.Colonnes.size(), -1);
    int couleur = -1;
    std::string_view precedente;
    bool premiere = true;
    for (std::size_t k = 0; k < barre.Colonnes.size(); ++k) {
        const std::string_view cle = theory::Trim(barre.Colonnes[k].Tonalite);
        if (cle.empty()) continue;
        if (premiere || cle != precedente) couleur = (couleur + 1) % 16;
        premiere = false;
        precedente = cle;
        bande[k] = couleur;
    }
    return bande;
}

// Gives 0 when there is no colon or either side is not a whole number of at least 0. For example,
// "2:30" gives 150.
int Secondes_Position(std::string_view texte) {
    const auto deux_points = texte.find(':');
    if (deux_points == std::string_view::npos) return 0;
    const auto nombre = [](std::string_view t) {
        const int n = base::Nombre_Entier<int>(t).value_or(-1);
        return n >= 0 ? n : -1;
    };
    const int m = nombre(texte.substr(0, deux_points));
    const int s = nombre(texte.substr(deux_points + 1));
    return (m < 0 || s < 0) ? 0 : m * 60 + s;
}

int Mesure_Affichee(const Barre_Ecoute& barre, int secondes) {
    // The tempo the file plays at: a doubled tempo above 298 plays at 300, and the counter must
    // follow what is heard.
    const double t = Tempo_Fichier(barre.Tempo, barre.Doubler_Tempo);
    // Counts quarter notes heard. Meters in /8 count eighths (2q) per measure, and any signature
    // not listed counts as 4/4. At 120 for 10 s, q = 20, which makes 5 measures of 4/4.
    const double q = t / 60.0 * secondes;
    const std::string_view m = barre.Metrique_Courante;
    double mesures = q / 4;
    if (m == "2/4")
        mesures = q / 2;
    else if (m == "3/4")
        mesures = q / 3;
    else if (m == "5/4")
        mesures = q / 5;
    else if (m == "7/4")
        mesures = q / 7;
    else if (m == "5/8")
        mesures = 2 * q / 5;
    else if (m == "6/8")
        mesures = 2 * q / 6;
    else if (m == "7/8")
        mesures = 2 * q / 7;
    const int b = static_cast<int>(mesures);
    const Colonne_Ecoute* debut = barre.Colonne(barre.Debut_Lecture);
    const int depart = debut ? std::max(grid::Mesure_Position(debut->Position), 1) : 1;
    // Counts from the start cursor's measure. Starting at measure 1 with 5 measures played shows
    // 6, and a pre-roll measure and any count-in measures are then taken away.
    int affiche = (depart - 1) + b + 1;
    if (barre.Son.PreRoll_Actif || barre.Metronome) affiche -= 1;
    affiche -= std::clamp(barre.Accompagnement.Decompte, 0, Decompte_Max);
    return affiche;
}

int Mesure_Affichee_Tick(const Barre_Ecoute& barre, long tick) {
    const Colonne_Ecoute* debut = barre.Colonne(barre.Debut_Lecture);
    const long depart = debut ? std::max(grid::Mesure_Position(debut->Position), 1) : 1;
    const long premier_accord =
        ((barre.Son.PreRoll_Actif || barre.Metronome) ? Duree_PreRoll : 0) + Ticks_Decompte(barre);
    const long mesure = Ticks_Mesure(barre.Metrique_Courante);
    // During the pre-roll and count-in, this shows the measure before the start. After that, it
    // adds the whole measures played since the first chord, capped at 1000000.
    if (tick < premier_accord) return static_cast<int>(depart - 1);
    return static_cast<int>(std::min(depart + (tick - premier_accord) / mesure, 1000000L));
}

void Ecrire_Reglages_Grille(const Barre_Ecoute& barre, grid::Grille& grille) {
    grid::Reglages_Ecoute& r = grille.Reglages_Ecoute;
    r.Tessiture = static_cast<std::int16_t>(barre.Tessiture);
    r.Octave_Ecoute = static_cast<std::int16_t>(barre.Octave_Ecoute);
    r.Tempo = std::to_string(barre.Tempo);
    r.Debut_Lecture = std::to_string(barre.Debut_Lecture);
    r.Fin_Lecture = std::to_string(barre.Fin_Lecture);
    Ecrire_Reglages_Accompagnement(barre.Accompagnement, r);
    // The voice flags go only to lines that both the bar and the grid have. Extra columns or lines
    // are left as they are.
    const std::size_t n = std::min(barre.Colonnes.size(), grille.Lignes.size());
    for (std::size_t k = 0; k < n; ++k)
        grille.Lignes[k].Filtre_Voiceur = barre.Colonnes[k].Filtre_Voiceur;
}

} // namespace quarnel::midi
