/*
 * Finds the chord that three or four ticked pitch classes form, and lists the keys each chord
 * belongs to. Classes_Choisies collects the ticked classes in order from C. Identifier_Accords
 * then tries every rotation's interval pattern against Motifs_Accords and looks up keys in
 * Table_Total through Calcul_Total. When three notes give no first line, Triades adds each missing
 * class in turn and keeps the four-note chords that pass the family filter. Recherche_Accords
 * reruns Rechercher_Accords on every note click and carries the chosen chord and key into its
 * answer, which Ecrire_Reponse_Accord writes into the grid.
 */
#include "search/accords_notes.h"

#include "analysis/communes.h"
#include "base/index.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <algorithm>
#include <utility>

namespace quarnel::search {

namespace {

using theory::Trim;

using base::Index;

// One key of the chord-to-key table: semitones above the root and family (order "Maj", "MinH",
// "MinM", "MajH").
struct Cle_Relative {
    std::int8_t Decalage;
    std::int8_t Famille;
};
// These codes also index theory::Familles_Mode and the caller's Familles_Recherche boxes.
constexpr std::int8_t Maj = 0, MinH = 1, MinM = 2, MajH = 3;

struct Ligne_Total {
    std::string_view Chiffrage;
    std::array<Cle_Relative, 10> Cles;
    // Only the first Nombre entries are filled; the rest of Cles stays zero ({0, Maj}) and must
    // not be read.
    int Nombre;
};

// Each listed key's scale holds every note of the chord; "mb59" is handled apart since it reads
// the caller's family boxes.
constexpr std::array<Ligne_Total, 26> Table_Total = {{
    {"",
     {{{0, Maj},
       {7, Maj},
       {5, Maj},
       {4, MinH},
       {5, MinH},
       {5, MinM},
       {7, MinM},
       {0, MajH},
       {5, MajH},
       {8, MajH}}},
     10},
    {"m",
     {{{10, Maj},
       {8, Maj},
       {3, Maj},
       {0, MinH},
       {7, MinH},
       {0, MinM},
       {10, MinM},
       {8, MajH},
       {7, MajH}}},
     9},
    {"7M", {{{0, Maj}, {7, Maj}, {4, MinH}, {0, MajH}}}, 4},
    {"7", {{{5, Maj}, {5, MinH}, {5, MinM}, {7, MinM}, {5, MajH}, {8, MajH}}}, 6},
    {"m7", {{{10, Maj}, {8, Maj}, {3, Maj}, {7, MinH}, {10, MinM}, {8, MajH}}}, 6},
    {"mb5", {{{1, Maj}, {10, MinH}, {1, MinH}, {1, MinM}, {3, MinM}, {10, MajH}}}, 6},
    {"m7b5", {{{1, Maj}, {10, MinH}, {1, MinM}, {3, MinM}, {10, MajH}}}, 5},
    {"7dim", {{{1, MinH}, {1, MajH}}}, 2},
    {"m7M", {{{0, MinH}, {0, MinM}, {7, MajH}}}, 3},
    {"7M5#", {{{9, MinH}, {9, MinM}, {4, MajH}}}, 3},
    {"5#", {{{9, MinH}, {9, MinM}, {4, MajH}}}, 3},
    {"11", {{{0, Maj}, {5, Maj}, {5, MinH}, {5, MinM}, {0, MajH}, {5, MajH}}}, 6},
    {"m11", {{{10, Maj}, {8, Maj}, {3, Maj}, {0, MinH}, {0, MinM}, {10, MinM}}}, 6},
    {"11#", {{{7, Maj}, {4, MinH}, {7, MinM}}}, 3},
    {"m11#", {{{7, MinH}, {7, MajH}}}, 2},
    {"mb511", {{{1, Maj}, {10, MinH}, {3, MinM}, {1, MajH}}}, 4},
    {"mb5b11", {{{1, MinH}, {1, MinM}}}, 2},
    {"sus4", {{{0, Maj}, {5, Maj}, {5, MinH}, {5, MinM}, {0, MajH}, {5, MajH}}}, 6},
    {"7sus4", {{{5, Maj}, {5, MinH}, {5, MinM}, {5, MajH}}}, 4},
    {"9", {{{0, Maj}, {7, Maj}, {5, Maj}, {5, MinM}, {7, MinM}, {0, MajH}}}, 6},
    {"m9", {{{10, Maj}, {3, Maj}, {0, MinH}, {7, MinH}, {0, MinM}, {7, MajH}}}, 6},
    {"mb9", {{{8, Maj}, {10, MinM}, {8, MajH}}}, 3},
    {"mb5b9", {{{1, Maj}, {1, MinH}, {10, MinH}, {1, MinM}, {1, MajH}}}, 5},
    {"5#9", {{{9, MinH}, {9, MinM}}}, 2},
    {"9#", {{{4, MinH}}}, 1},
    {"b9", {{{5, MinH}, {5, MajH}, {8, MajH}}}, 3},
}};

std::string Nom_Cle(int classe, int famille, std::string_view clef) {
    // Wraps the class into 0..11: root "g" (7) with the "7" row's {5, Maj} gives 12, so 0, the
    // first upper-case name of the clef followed by " Maj".
    std::string t(theory::Table_Majuscules(clef)[Index(((classe % 12) + 12) % 12)]);
    t += ' ';
    t += theory::Familles_Mode[Index(famille)];
    return t;
}

// "C 7M", "C# m7", "C": the root with its first letter in upper case, then the suffix.
std::string Texte_Accord(std::string_view racine, std::string_view chiffrage) {
    std::string t = theory::Note_Majusc(racine);
    if (!chiffrage.empty()) {
        t += ' ';
        t += chiffrage;
    }
    return t;
}

// The suffix of a chord text: what follows its first blank, trimmed.
std::string_view Chiffrage_Texte(std::string_view accord) {
    // "C# m7" gives "m7"; "C" (a major triad) gives "", which is the major triad's own suffix.
    const std::size_t blanc = accord.find(' ');
    return blanc == std::string_view::npos ? std::string_view{} : Trim(accord.substr(blanc + 1));
}

// The pattern of one rotation: the labels of the notes above the root, in rotation order.
std::string Motif_Rotation(const std::array<int, 4>& classes, int nombre, int debut) {
    std::string motif;
    // With classes {0, 4, 7}: start 0 gives intervals 4 and 7, so "M5" (major). Start 1 roots on 4
    // and wraps to 7 and 0, giving "m5#", which no row names.
    const int racine = classes[Index(debut)];
    for (int k = 1; k < nombre; ++k) {
        const int note = classes[Index((debut + k) % nombre)];
        motif += Etiquettes_Intervalles[Index(((note - racine) % 12 + 12) % 12)];
    }
    return motif;
}

// Ticked pitch classes in order from C; answers how many.
int Classes_Choisies(const Notes_Recherche_Choisies& notes, std::array<int, 4>& classes) {
    int n = 0;
    for (int pc = 0; pc < 12; ++pc)
        if (notes[Index(pc)]) {
            // Only the first four classes are stored, but n keeps counting, so the caller can
            // reject five or more.
            if (n < 4) classes[Index(n)] = pc;
            ++n;
        }
    return n;
}

// Lignes is left as it is; only the header, colour and chosen chord are reset.
void RAZ_Resultat(Resultat_Accords& r) {
    r.Jaune = false;
    r.Label4.clear();
    r.Entete.clear();
}

// `Identifier_Accords`: the direct search; answers the last chord found (written or not).
std::string Identifier_Accords(const std::array<int, 4>& classes, int nombre,
                               const Parametres_Recherche_Accord& p, Resultat_Accords& r) {
    const theory::Table_Notes& noms = theory::Table_Minuscules(p.Clef_Recherche);
    std::string dernier;
    int ligne = 0;
    // Each ticked class is tried as the root, lowest class first.
    for (int debut = 0; debut < nombre; ++debut) {
        const std::string_view* chiffrage = Chercher_Motif(Motif_Rotation(classes, nombre, debut));
        if (chiffrage == nullptr) continue;
        r.Jaune = false;
        r.Entete = Entete_Accords;
        const std::string_view racine = noms[Index(classes[Index(debut)])];
        const std::vector<std::string> cles =
            Calcul_Total(racine, *chiffrage, p.Clef_Recherche, p.Familles);
        std::string texte = Texte_Accord(racine, *chiffrage);
        // A chord no key holds keeps its line, empty.
        if (!cles.empty()) r.Lignes[Index(ligne)].Accord = texte;
        // The line counter moves even for a chord with no key, so that chord's line stays empty.
        ++ligne;
        dernier = std::move(texte);
    }
    // This is the last chord matched, even one whose line stayed empty; the caller filters it by
    // family.
    return dernier;
}

// `Triades`: the four-note chords that hold the three notes, by added pitch class from C.
void Triades(const std::array<int, 4>& trois, const Parametres_Recherche_Accord& p,
             Resultat_Accords& r) {
    const theory::Table_Notes& noms = theory::Table_Minuscules(p.Clef_Recherche);
    // Clears every line, including any that the direct search filled after an empty first line.
    r.Lignes.fill({});
    int ligne = 0;
    for (int ajout = 0; ajout < 12; ++ajout) {
        if (ajout == trois[0] || ajout == trois[1] || ajout == trois[2]) continue;
        std::array<int, 4> classes = {trois[0], trois[1], trois[2], ajout};
        // Sorting matches the order Classes_Choisies gives, so rotations start from the lowest
        // class.
        std::sort(classes.begin(), classes.end());
        for (int debut = 0; debut < 4 && ligne < Lignes_Resultat_Recherche; ++debut) {
            const std::string_view* chiffrage = Chercher_Motif(Motif_Rotation(classes, 4, debut));
            if (chiffrage == nullptr) continue;
            // The header is set as soon as a pattern matches, even if the family filter then
            // rejects it.
            r.Entete = Entete_Triades;
            if (!PriseEnCompte_Modes(*chiffrage, p.Familles)) continue;
            const std::string_view racine = noms[Index(classes[Index(debut)])];
            Ligne_Resultat_Accord& l = r.Lignes[Index(ligne)];
            // The key column is filled only when the line's current key is among the chord's keys.
            const std::string_view courante = Trim(p.Tonalite_Courante);
            if (!courante.empty())
                for (const std::string& cle :
                     Calcul_Total(racine, *chiffrage, p.Clef_Recherche, p.Familles))
                    if (cle == courante) l.Tonalite = cle;
            l.Accord = Texte_Accord(racine, *chiffrage);
            // Label4 follows the last line written; Rechercher_Accords later replaces it with the
            // first line.
            r.Label4 = l.Accord;
            ++ligne;
        }
    }
    // With no completion found, the list stays white and header and chosen chord are cleared.
    if (ligne > 0)
        r.Jaune = true;
    else
        RAZ_Resultat(r);
}

} // namespace

// Linear search over the fixed table; the pointer returned is valid for the whole program.
const std::string_view* Chercher_Motif(std::string_view motif) {
    for (const Motif_Accord& m : Motifs_Accords)
        if (m.Motif == motif) return &m.Chiffrage;
    return nullptr;
}

std::vector<std::string> Calcul_Total(std::string_view racine, std::string_view chiffrage,
                                      std::string_view clef, const Familles_Recherche& familles) {
    std::vector<std::string> cles;
    // A root name missing from the clef's table gives 12 or more, hence no key.
    const int tonique = theory::Rang_Note(clef, racine);
    if (tonique >= 12) return cles;
    // "mb59" has no row in Table_Total; its keys depend on the family boxes.
    if (chiffrage == "mb59") {
        if (familles[MinM]) cles.push_back(Nom_Cle(tonique + 3, MinM, clef));
        if (familles[MajH]) cles.push_back(Nom_Cle(tonique + 10, MajH, clef));
        return cles;
    }
    for (const Ligne_Total& l : Table_Total) {
        if (l.Chiffrage != chiffrage) continue;
        for (int k = 0; k < l.Nombre; ++k)
            cles.push_back(
                Nom_Cle(tonique + l.Cles[Index(k)].Decalage, l.Cles[Index(k)].Famille, clef));
        // Only the first row with that suffix is used.
        break;
    }
    return cles;
}

bool PriseEnCompte_Modes(std::string_view chiffrage, const Familles_Recherche& filtre) {
    // f is the family index; a suffix counts if it appears for that family at any degree and size.
    for (std::size_t f = 0; f < 4; ++f) {
        if (!filtre[f]) continue;
        for (const auto& degre : theory::Accords_Degres)
            for (const auto& taille : degre)
                if (taille[f] == chiffrage) return true;
    }
    return false;
}

int Resultat_Accords::Nombre_Lignes() const {
    int n = 0;
    for (int i = 0; i < Lignes_Resultat_Recherche; ++i)
        if (!Lignes[Index(i)].Accord.empty() || !Lignes[Index(i)].Tonalite.empty()) n = i + 1;
    return n;
}

Resultat_Accords Rechercher_Accords(const Notes_Recherche_Choisies& notes,
                                    const Parametres_Recherche_Accord& p) {
    Resultat_Accords r;
    std::array<int, 4> classes{};
    const int nombre = Classes_Choisies(notes, classes);
    // Fewer than three or more than four ticked classes give an empty white list.
    if (nombre < 3 || nombre > 4) {
        RAZ_Resultat(r);
        return r;
    }
    std::string trouve = Identifier_Accords(classes, nombre, p, r);
    // The family filter judges the last chord found only.
    if (!PriseEnCompte_Modes(Chiffrage_Texte(trouve), p.Familles)) trouve.clear();
    r.Label4 = trouve;
    // Completion runs only for three notes whose first line is empty, either because no rotation
    // matched or because the chord found has no key.
    if (nombre == 3 && r.Lignes[0].Accord.empty()) Triades(classes, p, r);
    if (!r.Label4.empty()) {
        r.Label4 = r.Lignes[0].Accord; // the first result is preselected
    } else {
        r.Entete.clear();
        // Clears the first line even if the direct search wrote it.
        r.Lignes[0].Accord.clear();
    }
    return r;
}

// ---- The window's state ---------------------------------------------------------------------

Recherche_Accords::Recherche_Accords(Parametres_Recherche_Accord parametres)
    : parametres_(std::move(parametres)) {}

std::array<std::string_view, 12> Recherche_Accords::Noms_Notes() const {
    std::array<std::string_view, 12> noms{};
    const theory::Table_Notes& table = theory::Table_Minuscules(parametres_.Clef_Recherche);
    // Copies the clef's lower-case names, C first, as views into that table.
    for (std::size_t i = 0; i < 12; ++i)
        noms[i] = table[i];
    return noms;
}

void Recherche_Accords::Cliquer_Note(int ligne, int colonne) {
    if (ligne == 1 && colonne >= 0 && colonne < 12) {
        bool& note = notes_[Index(colonne)];
        if (note) {
            note = false;
            --nb_notes_;
        } else if (nb_notes_ < 4) {
            note = true;
            ++nb_notes_;
        }
    }
    resultat_ = Rechercher_Accords(notes_, parametres_);
    reponse_.Resultat_Recherche = resultat_.Label4;
    // A key chosen beside a former result does not belong to the new one.
    reponse_.Tonalite_Choisie.clear();
}

void Recherche_Accords::Cliquer_Resultat(int ligne, int colonne) {
    // Result lines are numbered from 1, while Lignes counts from 0.
    if (ligne < 1 || ligne > Lignes_Resultat_Recherche) return;
    const Ligne_Resultat_Accord& l = resultat_.Lignes[Index(ligne - 1)];
    // The key column chooses the line's key, even a blank one, together with the line's chord.
    if (colonne == 2) {
        reponse_.Tonalite_Choisie = std::string(Trim(l.Tonalite));
        resultat_.Label4 = l.Accord;
    } else if (colonne == 1 && !Trim(l.Accord).empty()) {
        reponse_.Tonalite_Choisie.clear();
        resultat_.Label4 = l.Accord;
    } else {
        return;
    }
    reponse_.Resultat_Recherche = resultat_.Label4;
}

void Recherche_Accords::Ecrire() {
    reponse_.Resultat_Recherche = resultat_.Label4;
    // A blank chord or key is never flagged for writing.
    reponse_.Ecrire_Resultat = !reponse_.Resultat_Recherche.empty();
    reponse_.Ecrire_Tonalite = !reponse_.Tonalite_Choisie.empty();
}

// ---- The grid's command ---------------------------------------------------------------------

Parametres_Recherche_Accord Preparer_Recherche_Accord(grid::Grille& grille,
                                                      const Familles_Recherche& familles) {
    Parametres_Recherche_Accord p;
    // The search always spells notes with sharps, whatever the grid uses.
    p.Clef_Recherche = "#";
    p.Familles = familles;
    const int ligne = grille.Ligne_Courante();
    // A negative source means no key cell governs the line, so Tonalite_Courante stays "".
    const int source = grille.Ligne_Tonalite(ligne);
    if (source >= 0) p.Tonalite_Courante = Trim(grille.Lignes[Index(source)].Tonalite);
    // The chord column of the current line is recorded before the window can change it.
    if (grille.Ligne_Valide(ligne)) grid::Sauv_Col_Accords(grille, ligne, ligne);
    return p;
}

grid::Resultat_Saisie Ecrire_Reponse_Accord(grid::Grille& grille,
                                            const Reponse_Recherche_Accord& reponse,
                                            grid::Suite_Entree& suite) {
    if (!reponse.Ecrire_Resultat || Trim(reponse.Resultat_Recherche).empty()) return {};
    std::optional<std::string_view> tonalite;
    // Without the key flag the writer gets no key at all, not an empty one.
    if (reponse.Ecrire_Tonalite) tonalite = reponse.Tonalite_Choisie;
    grid::Resultat_Saisie r = grid::Ecrire_Recherche_Accord(
        grille, reponse.Resultat_Recherche, tonalite, grille.Ligne_Courante(), suite);
    // Common notes and keys are refreshed only when the grid accepted the entry.
    if (r.Accepte) analysis::Aff_Communes(grille);
    return r;
}

} // namespace quarnel::search
