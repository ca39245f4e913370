/*
 * Reads, completes and orders position texts (measure.beat.subdivision, or measure.beat in
 * eighths) against the eight time signatures. Calcul_Nombre_de_Points is the shared parser: it
 * counts dots and fills the three numbers that the extractors, the sort key and the syntax check
 * then read. Unknown metre texts fall back to "4/4" through Indice_Metrique. Refusals are built as
 * Message values with Message_Desole.
 */
#include "grid/positions.h"

#include "theory/notes.h"

#include <climits>
#include <limits>

namespace quarnel::grid {

namespace {

using theory::Trim;

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

// A trimmed part made of digits only, as a number (saturated); 0 for anything else.
int Lire_Nombre(std::string_view partie) {
    partie = Trim(partie);
    if (partie.empty()) return 0;
    long long valeur = 0;
    for (char c : partie) {
        if (!Chiffre(c)) return 0;
        valeur = valeur * 10 + (c - '0');
        if (valeur > INT_MAX) valeur = INT_MAX;
    }
    return static_cast<int>(valeur);
}

} // namespace

std::string Texte_Metrique(int indice) {
    if (indice < 0 || indice >= static_cast<int>(Metriques.size())) indice = Indice_Metrique_Defaut;
    return std::string(Metriques[static_cast<std::size_t>(indice)]);
}

int Indice_Metrique(std::string_view texte) {
    texte = Trim(texte);
    for (std::size_t i = 0; i < Metriques.size(); ++i)
        if (Metriques[i] == texte) return static_cast<int>(i);
    return Indice_Metrique_Defaut;
}

int Numerateur_Metrique(std::string_view metrique) {
    // Indice_Metrique always answers 0..7, so the lookup stays inside the table; "6/8" gives 6.
    const std::string_view m = Metriques[static_cast<std::size_t>(Indice_Metrique(metrique))];
    return m.front() - '0';
}

bool Metrique_En_Huit(std::string_view metrique) {
    return Metriques[static_cast<std::size_t>(Indice_Metrique(metrique))].back() == '8';
}

std::string Premiere_Position(std::string_view metrique) {
    return Metrique_En_Huit(metrique) ? "1.1" : "1.1.1";
}

// Every dot is counted, but only the parts before the third dot are kept: "12.2.1" gives 2 with
// 12, 2, 1; "" gives 0 with measure 0.
int Calcul_Nombre_de_Points(std::string_view texte, Nombres_Position& nombres) {
    nombres = Nombres_Position{};
    int points = 0;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t point = texte.find('.', debut);
        const std::string_view partie = texte.substr(
            debut, point == std::string_view::npos ? std::string_view::npos : point - debut);
        if (points == 0)
            nombres.mesure = Lire_Nombre(partie);
        else if (points == 1)
            nombres.temps = Lire_Nombre(partie);
        else if (points == 2)
            nombres.subdivision = Lire_Nombre(partie);
        if (point == std::string_view::npos) break;
        ++points;
        debut = point + 1;
    }
    return points;
}

std::string Extract_Pos(std::string_view position, int partie) {
    Nombres_Position n;
    if (Calcul_Nombre_de_Points(position, n) == 0) return std::string(position);
    switch (partie) {
    case 0:
        return std::to_string(n.mesure);
    case 1:
        return std::to_string(n.temps);
    case 2:
        return std::to_string(n.subdivision);
    default:
        return {};
    }
}

std::string n_Mesure_Pos(std::string_view position) {
    Nombres_Position n;
    if (Calcul_Nombre_de_Points(position, n) == 0) return {};
    return std::to_string(n.mesure);
}

std::int64_t Chiff_Position(std::string_view position) {
    Nombres_Position n;
    const int points = Calcul_Nombre_de_Points(position, n);
    // The numbers come from Lire_Nombre and are never negative, so every character here is a
    // digit; "5.12" gives "5012".
    std::string chiffres = std::to_string(n.mesure);
    if (points == 1) {
        chiffres += '0';
        chiffres += std::to_string(n.temps);
    } else if (points >= 2) {
        chiffres += std::to_string(n.temps);
        chiffres += std::to_string(n.subdivision);
    }
    constexpr std::int64_t maxi = std::numeric_limits<std::int64_t>::max();
    std::int64_t cle = 0;
    for (char c : chiffres) {
        const int d = c - '0';
        // Saturates at the int64 maximum rather than overflowing when the digits are too many.
        if (cle > (maxi - d) / 10) return maxi;
        cle = cle * 10 + d;
    }
    return cle;
}

int Mesure_Position(std::string_view position) {
    return Lire_Nombre(position.substr(0, position.find('.')));
}

int Temps_Position(std::string_view position) {
    const std::size_t point = position.find('.');
    if (point == std::string_view::npos || point + 1 >= position.size()) return 0;
    const char c = position[point + 1];
    return Chiffre(c) ? c - '0' : 0;
}

int Subdivision_Position(std::string_view position) {
    const std::size_t point = position.find('.');
    // In "12.2.1" the first dot is at 2 and index 5 holds '1'; this reads the subdivision only
    // when the beat has one digit.
    if (point == std::string_view::npos || point + 3 >= position.size()) return 0;
    const char c = position[point + 3];
    return Chiffre(c) ? c - '0' : 0;
}

Resultat_Syntaxe Syntaxe_Col_Posit1(std::string_view texte, std::string_view metrique) {
    Nombres_Position n;
    const int points = Calcul_Nombre_de_Points(Trim(texte), n);
    const int numerateur = Numerateur_Metrique(metrique);
    const bool mesure_ok = n.mesure >= 1 && n.mesure <= 127;
    const bool temps_ok = n.temps >= 1 && n.temps <= numerateur;
    const std::string m = std::to_string(n.mesure);
    const std::string b = std::to_string(n.temps);

    Resultat_Syntaxe r;
    // In quarter metres a bare measure must be 1..99 and becomes m.1.1; with dots the measure may
    // reach 127, the beat 1..numerator, and the subdivision only 1 or 2. "012.02.1" in 4/4 gives
    // "12.2.1".
    if (!Metrique_En_Huit(metrique)) {
        if (points == 0 && n.mesure >= 1 && n.mesure <= 99)
            r.position = m + ".1.1";
        else if (points == 1 && mesure_ok && temps_ok)
            r.position = m + "." + b + ".1";
        else if (points == 2 && mesure_ok && temps_ok && (n.subdivision == 1 || n.subdivision == 2))
            r.position = m + "." + b + "." + std::to_string(n.subdivision);
    } else {
        // In eighths a bare measure becomes m.1; a text with two dots is refused.
        if (points == 0 && mesure_ok)
            r.position = m + ".1";
        else if (points == 1 && mesure_ok && temps_ok)
            r.position = m + "." + b;
    }
    r.accepte = !r.position.empty();
    if (!r.accepte) {
        std::string detail(Erreur_Syntaxe_Mesure);
        // The guide line is added only to a dotless text in a quarter metre.
        if (points == 0 && !Metrique_En_Huit(metrique)) {
            detail += Saut_Ligne;
            detail += Guide_Selection;
        }
        r.message = Message_Desole(detail);
    }
    return r;
}

std::optional<Message> Ordre_Position(std::string_view precedente, std::string_view position,
                                      std::string_view suivante) {
    // With no filled cell above, the position is accepted without checking the one below.
    if (Trim(precedente).empty()) return std::nullopt;
    const std::int64_t cle = Chiff_Position(position);
    // Equal keys are refused too: "12.2.1" (1221) before "12.2.2" (1222) and "13.1.1" (1311) after
    // it is accepted.
    if (Chiff_Position(precedente) >= cle) return Message_Desole(Erreur_Position_Superieure);
    if (!Trim(suivante).empty() && cle >= Chiff_Position(suivante))
        return Message_Desole(Erreur_Position_Inferieure);
    return std::nullopt;
}

} // namespace quarnel::grid
