/*
 * Reads and writes the four-section grid file. Lecteur walks the content one physical line at a
 * time: it converts each line from Windows-1252, trims it and tracks the current section, which
 * must come in the order DIVERS, TABLES1, FILTRE_VOICEUR, TABLES2. It hands each data line to that
 * section's handler, and the handler fills a grid built fresh. The first error stops the reading,
 * and that grid is then dropped. Texte_Fichier_Grille writes the same layout with the same
 * numbering, and the file functions add the size check, the encoding conversion and the atomic
 * write.
 */
#include "io/grid_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "grid/positions.h"
#include "base/fichier_atomique.h"
#include "base/windows1252.h"
#include "theory/notes.h"

namespace quarnel::io {

namespace {

using grid::Grille;
using theory::Trim;

// Every written line ends with CR LF, and LireGrille removes it again so that it returns a bare
// row.
constexpr std::string_view Fin_Ligne = "\r\n";
// The fixed DIVERS fields, indexes 0..20, both in the writer's array and in the reader's switch.
constexpr int Champs_DIVERS = 21;
// The accompaniment's four fields follow the 21 fields above as further DIVERS lines. Readers
// have always ignored DIVERS lines past the ones they know, so a file carrying them still opens
// in an earlier version, which plays it as before. They are written only when one of them differs
// from its default: the file of a grid that never used them stays byte for byte what it was, and
// a file without them reads the defaults.
constexpr int Champs_DIVERS_Accompagnement = 4;
// 21 + 4 = 25: the reader handles DIVERS indexes 0..24. It counts later lines but does not read
// them.
constexpr int Champs_DIVERS_Lus = Champs_DIVERS + Champs_DIVERS_Accompagnement;

// The order of the enumerators matters. The reader moves on by adding 1 to the current section and
// finds repeats with <=, so Aucune must stay first and TABLES2 last.
enum class Section { Aucune, DIVERS, TABLES1, FILTRE_VOICEUR, TABLES2 };

// Aucune has no name. Section_Nommee leaves it out of its search, so a blank line never matches a
// section.
std::string_view Nom_Section(Section s) {
    switch (s) {
    case Section::DIVERS:
        return "DIVERS";
    case Section::TABLES1:
        return "TABLES1";
    case Section::FILTRE_VOICEUR:
        return "FILTRE_VOICEUR";
    case Section::TABLES2:
        return "TABLES2";
    case Section::Aucune:
        break;
    }
    return "";
}

// The section a line names, or Aucune.
Section Section_Nommee(std::string_view ligne) {
    for (const Section s :
         {Section::DIVERS, Section::TABLES1, Section::FILTRE_VOICEUR, Section::TABLES2})
        if (ligne == Nom_Section(s)) return s;
    return Section::Aucune;
}

// A reading failure: the file line (1-based) and what is wrong there.
struct Erreur_Lecture {
    // A ligne of 0 means the error belongs to no particular line, and Texte_Erreur then leaves out
    // the "Ligne n" part.
    int ligne = 0;
    std::string detail;
};

// The message of a failure; `nom` is the file's name, or "" for content read from elsewhere.
std::string Texte_Erreur(const Erreur_Lecture& e, std::string_view nom = {}) {
    // For example, nom "a.zic2", ligne 3 and detail X give "Ligne 3 du fichier « a.zic2 » : X".
    // Without a name this is "Ligne 3 du fichier : X", and with ligne 0 it is "« a.zic2 » : X".
    const std::string fichier = nom.empty() ? std::string() : "« " + std::string(nom) + " »";
    if (e.ligne <= 0) return fichier.empty() ? e.detail : fichier + " : " + e.detail;
    return "Ligne " + std::to_string(e.ligne) + " du fichier " +
           (fichier.empty() ? "" : fichier + " ") + ": " + e.detail;
}

// The numeric-prefix rule of the format: leading blanks skipped, an optional sign, digits and an
// optional decimal part; no digits read as 0. Rounded half to even, like the writer's language.
double Valeur_Prefixe(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t'))
        ++i;
    bool negatif = false;
    // Only '-' makes the value negative, and '+' is accepted and dropped. Examples: " -12.6x"
    // reads as -12.6, "1e3" as 1, and "abc" or "" as 0.
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) negatif = texte[i++] == '-';
    double valeur = 0;
    int chiffres = 0;
    // At most 18 integer digits are kept. A 19th digit returns ±1e18, which lies outside every
    // range Entier_Dans is asked about.
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9' && chiffres < 18) {
        valeur = valeur * 10 + (texte[i++] - '0');
        ++chiffres;
    }
    // Absurdly long numbers are out of every field's range anyway.
    if (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') return negatif ? -1e18 : 1e18;
    // Each decimal digit is weighted 0.1, 0.01 and so on; ".5" reads as 0.5. Anything after the
    // decimal digits is ignored.
    if (i < texte.size() && texte[i] == '.') {
        double echelle = 0.1;
        for (++i; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i, echelle /= 10)
            valeur += (texte[i] - '0') * echelle;
    }
    return negatif ? -valeur : valeur;
}

// nearbyint follows the current rounding mode, which by default is to-nearest with ties to even:
// 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0.
long long Arrondi(double v) {
    return static_cast<long long>(std::nearbyint(v));
}

bool Entier_Dans(std::string_view texte, long long min, long long max, long long& sortie) {
    const double v = Valeur_Prefixe(texte);
    // Values up to half a unit outside the bounds are accepted because they round into range. With
    // 0..255, "255.5" passes this test, rounds to 256 and is clamped back to 255, while "256" is
    // refused. A field with no digits reads as 0, so it fails only where 0 is out of range, for
    // example the line count.
    if (v < static_cast<double>(min) - 0.5 || v > static_cast<double>(max) + 0.5) return false;
    sortie = std::clamp(Arrondi(v), min, max);
    return true;
}

// Splits a data line into its first `n` fields (trimmed), the leading ";" skipped.
bool Decouper(std::string_view ligne, int n, std::vector<std::string_view>& champs) {
    champs.clear();
    // Det_PointVirg works 1-based, hence the debut - 1 in substr.
    int debut = 2; // 1-based: the first field starts after the leading ";"
    for (int k = 0; k < n; ++k) {
        const int fin = Det_PointVirg(ligne, debut);
        // 0 means no ';' is left, so the line has fewer than n fields.
        if (fin == 0) return false;
        champs.push_back(Trim(ligne.substr(static_cast<std::size_t>(debut - 1),
                                           static_cast<std::size_t>(fin - debut))));
        debut = fin + 1;
    }
    return true;
}

// Reads a whole content into `grille`, which starts as a new grid. index_divers_ is never reset,
// so each Lecteur reads one content only.
class Lecteur {
  public:
    Lecteur() = default;

    std::optional<Erreur_Lecture> Lire(std::string_view contenu) {
        // Writers leave out blank lines, and earlier ones line 1 too: a line 1 that the file does
        // not give is blank, not the first position a new grid starts with.
        grille.Table_Positions[grid::Colonne_Reference][0].clear();
        std::size_t debut = 0;
        Section etat = Section::Aucune;
        int numero = 0;
        while (debut < contenu.size()) {
            // Lines are split on '\n'. The CR is removed below, so both CR LF and LF-only files
            // read. A final line without a newline is still read, and a trailing '\n' adds no
            // empty line because the loop stops at the end.
            std::size_t fin = contenu.find('\n', debut);
            if (fin == std::string_view::npos) fin = contenu.size();
            std::string_view brute = contenu.substr(debut, fin - debut);
            debut = fin + 1;
            // numero counts every physical line, blank ones included, so error messages point at
            // the line as seen in the file.
            ++numero;
            if (!brute.empty() && brute.back() == '\r') brute.remove_suffix(1);
            // The conversion comes before Trim, and champs_ will view into `texte`, which lives
            // only for this iteration.
            const std::string texte = base::Windows1252_Vers_Utf8(brute);
            const std::string_view ligne = Trim(texte);

            // The first line must be exactly "DIVERS" once trimmed; even a blank first line is
            // refused.
            if (etat == Section::Aucune) {
                if (ligne != "DIVERS")
                    return Erreur_Lecture{numero, "ce n'est pas une Grille de Composition (la "
                                                  "section DIVERS est attendue en tête)."};
                etat = Section::DIVERS;
                continue;
            }
            // The guard below keeps suivante out of use past TABLES2. There it names no section,
            // and its empty name would otherwise match a blank line.
            const auto suivante = static_cast<Section>(static_cast<int>(etat) + 1);
            if (etat != Section::TABLES2 && ligne == Nom_Section(suivante)) {
                etat = suivante;
                continue;
            }
            // A section name is never data: say what is wrong with the order of the sections
            // rather than call the name an incomplete line of the section before it.
            if (const Section nommee = Section_Nommee(ligne); nommee != Section::Aucune) {
                // A name already reached repeats a section. Any other name jumps ahead: TABLES2
                // right after DIVERS gives "la section TABLES2 arrive avant la section TABLES1.".
                if (nommee <= etat)
                    return Erreur_Lecture{numero, "la section " + std::string(ligne) +
                                                      " apparaît une seconde fois."};
                return Erreur_Lecture{numero, "la section " + std::string(ligne) +
                                                  " arrive avant la section " +
                                                  std::string(Nom_Section(suivante)) + "."};
            }
            // Blank lines carry nothing; skipping them keeps hand-edited files readable.
            if (ligne.empty()) continue;
            // Handlers return errors with ligne 0; the physical line number is added here.
            if (auto erreur = Ligne_Donnees(etat, ligne)) {
                erreur->ligne = numero;
                return erreur;
            }
        }
        // Sections may be empty, but all four must appear. Empty content stays at Aucune and
        // reports DIVERS as missing, with no line number.
        if (etat != Section::TABLES2) {
            const auto manquante = etat == Section::Aucune
                                       ? Section::DIVERS
                                       : static_cast<Section>(static_cast<int>(etat) + 1);
            return Erreur_Lecture{0, "Fichier incomplet : la section " +
                                         std::string(Nom_Section(manquante)) + " est absente."};
        }
        return std::nullopt;
    }

    // Public so that Lire_Contenu can move the grid out once Lire has succeeded.
    Grille grille;

  private:
    std::optional<Erreur_Lecture> Ligne_Donnees(Section etat, std::string_view ligne) {
        switch (etat) {
        case Section::DIVERS:
            return EcrireGrilleDIVERS(ligne);
        case Section::TABLES1:
            return EcrireGrilleTABLES1(ligne);
        case Section::FILTRE_VOICEUR:
            return EcrireFILTRE_VOICEUR(ligne);
        case Section::TABLES2:
            return EcrireGrilleTABLES2(ligne);
        case Section::Aucune:
            break;
        }
        return std::nullopt;
    }

    // Example: Manque("TABLES1", 5) gives "ligne de la section TABLES1 incomplète (5 champs
    // séparés par « ; » attendus).".
    static Erreur_Lecture Manque(std::string_view section, int n) {
        const std::string_view pluriel = n > 1 ? "s" : "";
        return {0, "ligne de la section " + std::string(section) + " incomplète (" +
                       std::to_string(n) + " champ" + std::string(pluriel) + " séparé" +
                       std::string(pluriel) + " par « ; » attendu" + std::string(pluriel) + ")."};
    }

    static Erreur_Lecture Hors_Limites(std::string_view quoi, std::string_view valeur) {
        return {0, std::string(quoi) + " hors limites : « " + std::string(valeur) + " »."};
    }

    std::optional<Erreur_Lecture> EcrireGrilleDIVERS(std::string_view ligne) {
        // The index is taken before any check, so it is the line's 0-based place among the
        // non-blank DIVERS lines.
        const int index = index_divers_++;
        if (index >= Champs_DIVERS_Lus) return std::nullopt; // later lines are ignored
        if (!Decouper(ligne, 1, champs_)) return Manque("DIVERS", 1);
        const std::string_view v = champs_[0];
        auto& r = grille.Reglages_Ecoute;
        long long n = 0;
        // Both lambdas read the current field `v` through `n` and write the target field only
        // after the range check has passed.
        const auto octet = [&](std::uint8_t& champ) -> std::optional<Erreur_Lecture> {
            if (!Entier_Dans(v, 0, 255, n)) return Hors_Limites("valeur sur 8 bits", v);
            champ = static_cast<std::uint8_t>(n);
            return std::nullopt;
        };
        const auto mot = [&](std::int16_t& champ) -> std::optional<Erreur_Lecture> {
            if (!Entier_Dans(v, std::numeric_limits<std::int16_t>::min(),
                             std::numeric_limits<std::int16_t>::max(), n))
                return Hors_Limites("valeur sur 16 bits", v);
            champ = static_cast<std::int16_t>(n);
            return std::nullopt;
        };
        switch (index) {
        case 0:
            // The metric is stored as the text that grid::Texte_Metrique gives for the index
            // Indice_Metrique finds, not as written in the file.
            grille.Metrique_Courante = grid::Texte_Metrique(grid::Indice_Metrique(v));
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            break; // family switches: written, never read back
        case 5:
            // Whatever field 5 holds, the key is set to "#".
            grille.Clef.assign(1, '#');
            break; // the grid always works in sharps
        case 6:
            return mot(r.Tessiture);
        case 7:
            return mot(r.Octave_Ecoute);
        case 8:
            r.Tempo = std::string(v);
            break;
        case 9:
            r.Debut_Lecture = std::string(v);
            break;
        case 10:
            r.Fin_Lecture = std::string(v);
            break;
        case 11:
            r.Volume_Lecteur = std::string(v);
            break;
        case 12:
            return octet(r.Volume_Instrument);
        case 13:
            return octet(r.Dynamique);
        case 14:
            return octet(r.Programme);
        case 15:
            return octet(r.Volume_Actif);
        case 16:
            return octet(r.Programme_Actif);
        case 17:
            // The line count must be read before the tables, because Numero_Ligne checks line
            // numbers against Nombre_Lignes. The section order guarantees this, and a DIVERS
            // section without it leaves the new grid's count in place.
            if (!Entier_Dans(v, 1, grid::Lignes_Max, n)) return Hors_Limites("nombre de lignes", v);
            grille.FixerNombreLignes(static_cast<int>(n));
            break;
        case 18:
            return octet(r.Volume_Metronome);
        case 19:
            return octet(r.Son_Metronome);
        case 20:
            return octet(r.PreRoll_Actif);
        // Indexes 21..24 are the accompaniment fields, present only when the writer found one of
        // them different from its default.
        case 21:
            return octet(r.Accompagnement);
        case 22:
            return octet(r.Basse_Active);
        case 23:
            return octet(r.Batterie_Active);
        case 24:
            return octet(r.Decompte);
        default:
            break;
        }
        return std::nullopt;
    }

    // `premier` is the number the section gives the first line. TABLES1 counts from 1, while
    // FILTRE_VOICEUR and TABLES2 count from 0. With 8 lines, TABLES1 accepts 1..8 and the others
    // 0..7, all mapped to 0..7.
    std::optional<Erreur_Lecture> Numero_Ligne(std::string_view v, int premier, int& ligne) {
        long long n = 0;
        if (!Entier_Dans(v, premier, grille.Nombre_Lignes - 1 + premier, n))
            return Hors_Limites("numéro de ligne", v);
        ligne = static_cast<int>(n) - premier;
        return std::nullopt;
    }

    std::optional<Erreur_Lecture> EcrireGrilleTABLES1(std::string_view ligne) {
        if (!Decouper(ligne, 5, champs_)) return Manque("TABLES1", 5);
        int l = 0;
        if (auto e = Numero_Ligne(champs_[0], 1, l)) return e;
        const auto i = static_cast<std::size_t>(l);
        // The position goes into the reference column. A repeated line number overwrites the
        // earlier row.
        grille.Table_Positions[grid::Colonne_Reference][i] = std::string(champs_[1]);
        grille.Lignes[i].Tonalite = std::string(champs_[2]);
        grille.Lignes[i].Accord = std::string(champs_[3]);
        grille.Lignes[i].Gamme = std::string(champs_[4]);
        return std::nullopt;
    }

    std::optional<Erreur_Lecture> EcrireFILTRE_VOICEUR(std::string_view ligne) {
        if (!Decouper(ligne, 2, champs_)) return Manque("FILTRE_VOICEUR", 2);
        int l = 0;
        if (auto e = Numero_Ligne(champs_[0], 0, l)) return e;
        long long voix = 0;
        if (!Entier_Dans(champs_[1], 0, grid::Voix_Voicing - 1, voix))
            return Hors_Limites("numéro de voix", champs_[1]);
        // Each entry turns one voice off for one line; voices not listed keep the new grid's
        // value. A repeated entry changes nothing.
        grille.Lignes[static_cast<std::size_t>(l)].Filtre_Voiceur[static_cast<std::size_t>(voix)] =
            false;
        return std::nullopt;
    }

    std::optional<Erreur_Lecture> EcrireGrilleTABLES2(std::string_view ligne) {
        if (!Decouper(ligne, 3, champs_)) return Manque("TABLES2", 3);
        int l = 0;
        if (auto e = Numero_Ligne(champs_[0], 0, l)) return e;
        long long colonne = 0;
        if (!Entier_Dans(champs_[1], 1, grid::Colonnes_Positions - 1, colonne))
            return Hors_Limites("colonne de position", champs_[1]);
        // Column numbers start at 1, as in the writer's TABLES2 loop.
        grille.Table_Positions[static_cast<std::size_t>(colonne)][static_cast<std::size_t>(l)] =
            std::string(champs_[2]);
        return std::nullopt;
    }

    // index_divers_ is the index the next DIVERS line gets. champs_ holds views into the current
    // line's text and is reused for every line.
    int index_divers_ = 0;
    std::vector<std::string_view> champs_;
};

// Writes ";a;b;" followed by CR LF: the leading ';' is the one Decouper skips, and the ';' after
// each field is what Decouper needs to find that field's end. Example: {"3", "1"} gives ";3;1;"
// and CR LF.
void Ligne_Champs(std::string& out, std::initializer_list<std::string_view> champs) {
    out += ';';
    for (const auto champ : champs) {
        out += champ;
        out += ';';
    }
    out += Fin_Ligne;
}

} // namespace

// A debut below 1 counts as 1, and a debut past the end gives 0. Example: ";a;" with debut 2
// searches from index 1, finds the ';' at index 2 and returns 3.
int Det_PointVirg(std::string_view texte, int debut) {
    if (debut < 1) debut = 1;
    if (static_cast<std::size_t>(debut) > texte.size()) return 0;
    const auto p = texte.find(';', static_cast<std::size_t>(debut - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string LireGrille(const Grille& grille, int ligne) {
    // An invalid line index gives "", just like a blank line.
    if (!grille.Ligne_Valide(ligne)) return {};
    const auto& l = grille.Lignes[static_cast<std::size_t>(ligne)];
    const auto position = Trim(grille.Position(ligne));
    const auto tonalite = Trim(l.Tonalite);
    const auto accord = Trim(l.Accord);
    const auto gamme = Trim(l.Gamme);
    // A blank line gives "", which Texte_Fichier_Grille takes as the sign to leave the line out.
    if (position.empty() && tonalite.empty() && accord.empty() && gamme.empty()) return {};
    std::string out;
    // Numero is written as it stands; the four other fields are trimmed.
    Ligne_Champs(out, {l.Numero, position, tonalite, accord, gamme});
    out.resize(out.size() - Fin_Ligne.size());
    return out;
}

std::string Texte_Fichier_Grille(const Grille& grille, const Familles_Actives& familles) {
    const auto& r = grille.Reglages_Ecoute;
    const auto n = [](int v) { return std::to_string(v); };
    std::string out;
    out.reserve(16 * 1024);
    out += "DIVERS";
    out += Fin_Ligne;
    // The order must match the reader's switch, cases 0..20. Field 5 is always "#", and the four
    // family switches are written here only.
    const std::string divers[Champs_DIVERS] = {
        std::string(Trim(grille.Metrique_Courante)),
        n(familles[0]),
        n(familles[1]),
        n(familles[2]),
        n(familles[3]),
        "#",
        n(r.Tessiture),
        n(r.Octave_Ecoute),
        std::string(Trim(r.Tempo)),
        std::string(Trim(r.Debut_Lecture)),
        std::string(Trim(r.Fin_Lecture)),
        std::string(Trim(r.Volume_Lecteur)),
        n(r.Volume_Instrument),
        n(r.Dynamique),
        n(r.Programme),
        n(r.Volume_Actif),
        n(r.Programme_Actif),
        n(grille.Nombre_Lignes),
        n(r.Volume_Metronome),
        n(r.Son_Metronome),
        n(r.PreRoll_Actif),
    };
    for (const auto& champ : divers)
        Ligne_Champs(out, {champ});
    // "Default" means what a default-constructed Reglages_Ecoute holds. All four fields are
    // written as soon as one differs, because the reader takes them by position.
    const grid::Reglages_Ecoute defaut;
    if (r.Accompagnement != defaut.Accompagnement || r.Basse_Active != defaut.Basse_Active ||
        r.Batterie_Active != defaut.Batterie_Active || r.Decompte != defaut.Decompte) {
        const std::string accompagnement[Champs_DIVERS_Accompagnement] = {
            n(r.Accompagnement), n(r.Basse_Active), n(r.Batterie_Active), n(r.Decompte)};
        for (const auto& champ : accompagnement)
            Ligne_Champs(out, {champ});
    }

    out += "TABLES1";
    out += Fin_Ligne;
    for (int j = 0; j < grille.Nombre_Lignes; ++j) {
        const std::string ligne = LireGrille(grille, j);
        if (ligne.empty()) {
            // Line 1 is written even when blank: readers, this one's earlier versions included,
            // start from a new grid whose line 1 holds a position.
            if (j == 0) Ligne_Champs(out, {grille.Lignes[0].Numero, "", "", "", ""});
            continue;
        }
        out += ligne;
        out += Fin_Ligne;
    }

    out += "FILTRE_VOICEUR";
    out += Fin_Ligne;
    // Only voices switched off are written, with lines and voices numbered from 0, as
    // EcrireFILTRE_VOICEUR reads them.
    for (int j = 0; j < grille.Nombre_Lignes; ++j)
        for (int i = 0; i < grid::Voix_Voicing; ++i)
            if (!grille.Lignes[static_cast<std::size_t>(j)]
                     .Filtre_Voiceur[static_cast<std::size_t>(i)])
                Ligne_Champs(out, {n(j), n(i)});

    out += "TABLES2";
    out += Fin_Ligne;
    // Only non-blank positions of columns 1 and up are written, as "line;column;value" with lines
    // counted from 0.
    for (int j = 0; j < grille.Nombre_Lignes; ++j)
        for (int i = 1; i < grid::Colonnes_Positions; ++i) {
            const auto valeur = Trim(grille.Position(j, i));
            if (!valeur.empty()) Ligne_Champs(out, {n(j), n(i), valeur});
        }
    return out;
}

namespace {

Lecture_Grille Lire_Contenu(std::string_view contenu, std::string_view nom) {
    Lecteur lecteur;
    if (auto erreur = lecteur.Lire(contenu)) return {std::nullopt, Texte_Erreur(*erreur, nom)};
    Grille& g = lecteur.grille;
    g.Marquer_Toutes_Lignes();
    g.Marquer_Enregistre();
    g.Choisir_Ligne_Courante(0);
    return {std::move(g), {}};
}

} // namespace

Lecture_Grille Lire_Texte_Grille(std::string_view contenu) {
    return Lire_Contenu(contenu, {});
}

Lecture_Grille Lire_Fichier_Grille(const std::string& chemin) {
    // Every message names the file: it may have come from the command line, unseen.
    const std::string nom = std::filesystem::path(chemin).filename().string();
    const auto echec = [&](std::string detail) {
        return Lecture_Grille{std::nullopt, Texte_Erreur({0, std::move(detail)}, nom)};
    };
    std::error_code ec;
    // The size is checked first, so an oversized file is refused before any buffer is allocated. A
    // file_size error gives the system's message.
    const auto taille = std::filesystem::file_size(chemin, ec);
    if (ec) return echec(ec.message());
    if (taille > Taille_Max_Fichier_Grille)
        return echec("Fichier trop volumineux pour être une Grille de Composition.");
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return echec(std::strerror(errno));
    std::string contenu(static_cast<std::size_t>(taille), '\0');
    f.read(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    // If fewer bytes arrive than the size announced, the content is cut to what was read. Only
    // badbit counts as a failure.
    contenu.resize(static_cast<std::size_t>(f.gcount()));
    if (f.bad()) return echec(std::strerror(errno));
    auto lecture = Lire_Contenu(contenu, nom);
    // The caption is set only on success. Lire_Texte_Grille leaves it as in a new grid.
    if (lecture.grille) lecture.grille->Caption = chemin;
    return lecture;
}

Ecriture_Grille Ecrire_Fichier_Grille(Grille& grille, const std::string& chemin,
                                      const Familles_Actives& familles) {
    // The conversion to Windows-1252 comes before the write. The caption and the saved mark change
    // only when the writer returns "".
    const std::string erreur = base::Ecrire_Fichier_Atomique(
        chemin, base::Utf8_Vers_Windows1252(Texte_Fichier_Grille(grille, familles)));
    if (!erreur.empty()) return {false, erreur};
    grille.Caption = chemin;
    grille.Marquer_Enregistre();
    return {true, {}};
}

} // namespace quarnel::io
