// The chord-symbol reader: the usual spellings of lead sheets and notation programs, brought to
// the grid's catalogue.
#include <bit>
#include <optional>

#include "theory/lecture.h"

namespace quarnel::theory {

namespace {

constexpr Masque_Notes Bit(int classe) {
    return static_cast<Masque_Notes>(1u << Classe12(classe));
}

// The mask turned so that the root is bit 0.
constexpr Masque_Notes Relatif(Masque_Notes notes, int racine) {
    const unsigned r = static_cast<unsigned>(Classe12(racine));
    const unsigned m = notes;
    return static_cast<Masque_Notes>(((m >> r) | (m << (12 - r))) & 0xFFFu);
}

Masque_Notes Masque_Chiffrage(const Intervalles_Accord& type) {
    Masque_Notes m = Bit(0);
    for (const auto t : type.tons)
        if (t >= 0) m |= Bit(t);
    return m;
}

std::string Nom_Accord(int racine, std::string_view chiffrage) {
    std::string texte(Dieses_Majuscules[Classe12(racine)]);
    if (!chiffrage.empty()) texte += ' ' + std::string(chiffrage);
    return texte;
}

// What the symbol says, relative to its root: one semitone count per chord degree, -1 where the
// degree is absent, plus the tones added beside them.
struct Degres_Symbole {
    int tierce = 4;
    int quinte = 7;
    int septieme = -1;
    Masque_Notes ajouts = 0;
    int basse = -1; // pitch class of a bass after "/", -1 without one

    Masque_Notes Masque() const {
        Masque_Notes m = static_cast<Masque_Notes>(Bit(0) | ajouts);
        if (tierce >= 0) m |= Bit(tierce);
        if (quinte >= 0) m |= Bit(quinte);
        if (septieme >= 0) m |= Bit(septieme);
        return m;
    }
};

// The semitones of an added or altered degree as a dominant chord holds it (2 and 9 are the
// ninth, 4 and 11 the eleventh, 6 and 13 the thirteenth); -1 for any other number.
int Degre_Ajoute(int degre) {
    switch (degre) {
    case 2:
    case 9:
        return 2;
    case 4:
    case 11:
        return 5;
    case 6:
    case 13:
        return 9;
    case 7:
        return 10;
    default:
        return -1;
    }
}

class Lecteur_Symbole {
  public:
    explicit Lecteur_Symbole(std::string_view texte) : s_(texte) {}

    std::optional<std::pair<int, Degres_Symbole>> Lire() {
        const auto racine = Note();
        if (!racine) return std::nullopt;
        Degres_Symbole d;
        // A bass after the last "/" that a note name follows ("G7/B"); "6/9" is no bass.
        const std::size_t barre = s_.rfind('/');
        if (barre != std::string_view::npos) {
            Lecteur_Symbole basse(s_.substr(barre + 1));
            const auto note = basse.Note();
            if (note && basse.s_.empty()) {
                d.basse = *note;
                s_ = s_.substr(0, barre);
            }
        }
        if (!s_.empty() && s_.back() == '/') return std::nullopt; // a bass left unwritten
        if (!Qualite(d)) return std::nullopt;
        if (!Extension(d)) return std::nullopt;
        while (!s_.empty())
            if (!Modificateur(d)) return std::nullopt;
        return std::pair{*racine, d};
    }

  private:
    std::string_view s_;

    bool Prendre(std::string_view mot) {
        if (!s_.starts_with(mot)) return false;
        s_.remove_prefix(mot.size());
        return true;
    }
    void Sauter_Separateurs() {
        while (!s_.empty() &&
               (s_[0] == '(' || s_[0] == ')' || s_[0] == ',' || s_[0] == ' ' || s_[0] == '/'))
            s_.remove_prefix(1);
    }
    // +1, -1 or 0 for a sharp, a flat or nothing at the front.
    int Alteration() {
        if (Prendre("#") || Prendre("\u266F") || Prendre("+")) return 1;
        if (Prendre("b") || Prendre("\u266D") || Prendre("-")) return -1;
        return 0;
    }
    // A degree: one digit, or 11 and 13 (and 69 where a chord size is read), so that "b511"
    // reads as b5 then 11.
    std::optional<int> Nombre(bool taille = false) {
        for (const std::string_view deux : {"11", "13", "69"})
            if ((deux != "69" || taille) && Prendre(deux))
                return (deux[0] - '0') * 10 + (deux[1] - '0');
        if (s_.empty() || s_[0] < '0' || s_[0] > '9') return std::nullopt;
        const int n = s_[0] - '0';
        s_.remove_prefix(1);
        return n;
    }

    std::optional<int> Note() {
        if (s_.empty() || s_[0] < 'A' || s_[0] > 'G') return std::nullopt;
        constexpr std::array<int, 7> naturelles = {9, 11, 0, 2, 4, 5, 7}; // A..G
        int classe = naturelles[static_cast<std::size_t>(s_[0] - 'A')];
        s_.remove_prefix(1);
        if (Prendre("#") || Prendre("\u266F"))
            ++classe;
        else if (Prendre("b") || Prendre("\u266D"))
            --classe;
        return static_cast<int>(Classe12(classe));
    }

    bool Marque_Majeure() {
        return Prendre("maj") || Prendre("Maj") || Prendre("MAJ") || Prendre("ma") ||
               Prendre("Ma") || Prendre("M") || Prendre("j");
    }
    bool Triangle() { return Prendre("\u0394") || Prendre("\u2206") || Prendre("^"); }

    bool majeure_ = false; // a major-seventh mark was read
    bool diminue_ = false; // a diminished chord: its seventh is the diminished one

    bool Qualite(Degres_Symbole& d) {
        Sauter_Separateurs();
        if (Prendre("\u00F8") || Prendre("\u00D8") || Prendre("h")) {
            d.tierce = 3, d.quinte = 6, d.septieme = 10;
            Prendre("7");
            return true;
        }
        if (Prendre("dim") || Prendre("\u00B0") || Prendre("o")) {
            d.tierce = 3, d.quinte = 6;
            diminue_ = true;
            return true;
        }
        if (Prendre("aug") || Prendre("+")) {
            d.quinte = 8;
            return true;
        }
        if (Triangle()) {
            majeure_ = true;
            d.septieme = 11;
            return true;
        }
        if (Marque_Majeure()) {
            majeure_ = true;
            return true;
        }
        if (Prendre("min") || Prendre("mi") || Prendre("m") || Prendre("-")) {
            d.tierce = 3;
            Sauter_Separateurs();
            if (Triangle()) {
                majeure_ = true;
                d.septieme = 11;
            } else if (Marque_Majeure()) {
                majeure_ = true;
            }
        }
        return true;
    }

    int Septieme() const { return majeure_ ? 11 : diminue_ ? 9 : 10; }

    // The number right after the quality: a chord size (7, 9, 11, 13: a seventh chord and its
    // extensions; 6, 69; 5 the bare fifth), or a degree altered in the French order ("5#", "9#").
    bool Extension(Degres_Symbole& d) {
        Sauter_Separateurs();
        const std::string_view avant = s_;
        const auto n = Nombre(true);
        if (!n) return true;
        // "5#", "9#", "11#": a degree altered in the French order, read as a modifier. An
        // accidental with a digit after it alters the next degree ("7#9"), except after 5,
        // which is never a chord size followed by an alteration ("5#9").
        const bool accident = !s_.empty() && (s_[0] == '#' || s_[0] == 'b');
        const bool chiffre_apres = s_.size() > 1 && s_[1] >= '0' && s_[1] <= '9';
        if (accident && (*n == 5 || !chiffre_apres)) {
            s_ = avant;
            return true;
        }
        switch (*n) {
        case 5:
            d.tierce = -1;
            break;
        case 6:
            d.ajouts |= Bit(9);
            break;
        case 69:
            d.ajouts |= static_cast<Masque_Notes>(Bit(9) | Bit(2));
            break;
        case 7:
            d.septieme = Septieme();
            break;
        case 9:
            d.septieme = Septieme(), d.ajouts |= Bit(2);
            break;
        case 11:
            d.septieme = Septieme(), d.ajouts |= static_cast<Masque_Notes>(Bit(2) | Bit(5));
            break;
        case 13:
            d.septieme = Septieme(), d.ajouts |= static_cast<Masque_Notes>(Bit(2) | Bit(9));
            break;
        default:
            return false;
        }
        // "7M", "9M": the French major seventh after the number.
        if (*n >= 7 && *n <= 13 && (Prendre("M") || Prendre("maj") || Triangle())) d.septieme = 11;
        if (*n == 6 && Prendre("9")) d.ajouts |= Bit(2);
        return true;
    }

    // An altered degree: the fifth moves, a ninth, eleventh or thirteenth replaces its natural.
    static bool Alterer(Degres_Symbole& d, int degre, int alteration) {
        if (degre == 5) {
            d.quinte = 7 + alteration;
            return true;
        }
        const int base = Degre_Ajoute(degre);
        if (base < 0 || degre == 7) return false;
        d.ajouts &= static_cast<Masque_Notes>(~Bit(base));
        d.ajouts |= Bit(base + alteration);
        return true;
    }

    bool Modificateur(Degres_Symbole& d) {
        Sauter_Separateurs();
        if (s_.empty()) return true;
        if (Prendre("sus")) {
            const auto n = Nombre();
            if (n && *n != 2 && *n != 4) return false;
            d.tierce = n && *n == 2 ? 2 : 5;
            return true;
        }
        if (Prendre("add")) {
            const int alt = Alteration();
            const auto n = Nombre();
            if (!n || Degre_Ajoute(*n) < 0 || *n == 7) return false;
            d.ajouts |= Bit(Degre_Ajoute(*n) + alt);
            return true;
        }
        if (Prendre("no") || Prendre("omit")) {
            const auto n = Nombre();
            if (n == 3)
                d.tierce = -1;
            else if (n == 5)
                d.quinte = -1;
            else
                return false;
            return true;
        }
        if (Prendre("dim") || Prendre("\u00B0")) { // "7dim"
            d.tierce = 3, d.quinte = 6;
            if (d.septieme >= 0) d.septieme = 9;
            return true;
        }
        if (Prendre("alt")) {
            d.septieme = 10;
            d.quinte = 6;
            d.ajouts |= static_cast<Masque_Notes>(Bit(1) | Bit(3) | Bit(8));
            return true;
        }
        if (Prendre("M") || Prendre("maj")) { // "m7M"-like leftovers: the seventh is major
            if (d.septieme < 0) return false;
            d.septieme = 11;
            return true;
        }
        // An accidental then a degree ("b9", "#11", "+5"), or a degree then an accidental ("5#").
        const int avant = Alteration();
        const auto n = Nombre();
        if (!n) return false;
        const int apres = avant != 0 ? 0 : Alteration();
        const int alteration = avant != 0 ? avant : apres;
        if (alteration != 0) return Alterer(d, *n, alteration);
        // A bare degree after the others: an added tone ("mb59", "mb511").
        const int base = Degre_Ajoute(*n);
        if (base < 0) return false;
        if (*n == 7)
            d.septieme = Septieme();
        else
            d.ajouts |= Bit(base);
        return true;
    }
};

} // namespace

Symbole_Lu Accord_Catalogue(int racine, Masque_Notes notes, bool basse_perdue, int tierce_lue) {
    Symbole_Lu r;
    if (racine < 0 || notes == 0) return r;
    racine = static_cast<int>(Classe12(racine));
    r.Lu = true;
    r.Notes = notes;
    const Masque_Notes rel = static_cast<Masque_Notes>(Relatif(notes, racine) | Bit(0));
    constexpr std::size_t Nombre_Valides = Chiffrages_Valides.size();
    // Two catalogue chords may share their notes ("9#" and "mb11", "" and "b11"): the one whose
    // third is the symbol's own wins, else the first in the catalogue's order.
    const Intervalles_Accord* exact = nullptr;
    for (std::size_t i = 0; i < Nombre_Valides; ++i) {
        const auto& type = Intervalles_Chiffrages[i];
        if (Masque_Chiffrage(type) != rel) continue;
        if (!exact || (type.tons[0] == tierce_lue && exact->tons[0] != tierce_lue)) exact = &type;
    }
    if (exact) {
        r.Accord = Nom_Accord(racine, exact->chiffrage);
        r.Approche = basse_perdue;
        return r;
    }
    // Sixth chords are the seventh chords of their sixth: C6 holds the notes of A m7.
    if (rel == (Bit(0) | Bit(4) | Bit(7) | Bit(9)) || rel == (Bit(0) | Bit(3) | Bit(7) | Bit(9))) {
        r.Accord = Nom_Accord(racine + 9, (rel & Bit(4)) != 0 ? "m7" : "m7b5");
        r.Approche = basse_perdue;
        return r;
    }
    // The closest chord on the same root: third kept, seventh kept, most notes shared, fewest
    // notes added, then the catalogue's order.
    const int tierce = (rel & Bit(4)) != 0 ? 4 : (rel & Bit(3)) != 0 ? 3 : -1;
    const int septieme = (rel & Bit(10)) != 0 ? 10 : (rel & Bit(11)) != 0 ? 11 : -1;
    std::array<int, 4> meilleur{-1, -1, -1, -1};
    std::size_t choisi = 0;
    for (std::size_t i = 0; i < Nombre_Valides; ++i) {
        const Masque_Notes m = Masque_Chiffrage(Intervalles_Chiffrages[i]);
        const std::array<int, 4> score{
            tierce >= 0 && (m & Bit(tierce)) != 0 ? 1 : 0,
            septieme >= 0 && (m & Bit(septieme)) != 0 ? 1 : 0,
            std::popcount(static_cast<unsigned>(m & rel)),
            12 - std::popcount(static_cast<unsigned>(m & ~rel & 0xFFFu)),
        };
        if (score > meilleur) meilleur = score, choisi = i;
    }
    r.Accord = Nom_Accord(racine, Intervalles_Chiffrages[choisi].chiffrage);
    r.Approche = true;
    return r;
}

Symbole_Lu Lire_Symbole_Accord(std::string_view symbole) {
    const auto lu = Lecteur_Symbole(Trim(symbole)).Lire();
    if (!lu) return {};
    const auto& [racine, d] = *lu;
    Masque_Notes notes = Relatif(d.Masque(), -racine); // back to absolute pitch classes
    const bool basse_perdue = d.basse >= 0 && d.basse != racine;
    if (d.basse >= 0) notes |= Bit(d.basse);
    return Accord_Catalogue(racine, notes, basse_perdue, d.tierce);
}

} // namespace quarnel::theory
