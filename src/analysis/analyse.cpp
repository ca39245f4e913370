/*
 * Turns the key and chord typed on each grid line into the analysis record the window shows. That
 * record holds the degree numeral, chord notes, enrichments, borrowed notes, notes outside,
 * interval names, degree chords and scale cells. Executer first clears the results of marked lines
 * that are empty, then analyses every marked line in ascending order with one Contexte_Run,
 * clearing each flag as it goes. It then resets the common-note display if any line changed and
 * recomputes the advised key signature. The borrowed-note column assignment lives in
 * grille.Analyse and is read and written back on every line, so the lines share it in order.
 */
#include "analysis/analyse.h"

#include "analysis/armure.h"
#include "analysis/communes.h"
#include "base/index.h"

#include "analysis/degres.h"
#include "analysis/emprunts.h"
#include "analysis/gammes.h"
#include "theory/chords.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace quarnel::analysis {

namespace {

using theory::Trim;

using base::Index;

// A key read once: tonic, family (order "Maj", "MinH", "MinM", "MajH") and its seven notes.
struct Cle {
    // The parsed key text; every other field is only meaningful when it is valid.
    theory::Tonalite_Lue lue;
    // Pitch class of each of the seven degrees: the tonic plus the family's offset for that
    // degree, folded by Classe12.
    std::array<int, 7> notes{};
    // Set of the key's pitch classes, one bit per class, used by Degre to test chord notes.
    theory::Masque_Notes masque = 0;
    bool valide() const { return lue.Valide(); }
};

// On an invalid key this returns early, with notes all zero and an empty mask, so callers must
// check valide() before trusting either.
Cle Lire_Cle(std::string_view tonalite) {
    Cle c;
    c.lue = theory::Lire_Tonalite(tonalite);
    if (!c.valide()) return c;
    c.masque = theory::Masque_Tonalite(c.lue);
    for (std::size_t d = 0; d < 7; ++d)
        c.notes[d] = static_cast<int>(
            theory::Classe12(c.lue.Tonique + theory::Decalages_Degres[Index(c.lue.Famille)][d]));
    return c;
}

using theory::Accord_Lu;
using theory::Lire_Accord;

// Degree numerals by semitones from the tonic to the root, per family.
constexpr std::array<std::array<std::string_view, 12>, 4> Noms_Degres = {{
    {"I", "", "II", "", "III", "IV", "", "V", "", "VI", "", "VII"},
    {"I", "", "II", "III", "", "IV", "", "V", "VI", "", "", "VII"},
    {"I", "", "II", "IIIb", "", "IV", "", "V", "", "VI", "", "VII"},
    {"I", "", "II", "", "III", "IV", "", "V", "VIb", "", "", "VII"},
}};

// The result is empty when the key or chord is invalid, or when any present chord note (absent
// ones are -1) falls outside the key's mask. Otherwise the family's row is indexed by the root's
// distance in semitones above the tonic; for example, in row 1 a distance of 3 gives "III" and 4
// gives "".
std::string_view Degre(const Cle& cle, const Accord_Lu& accord) {
    if (!cle.valide() || !accord.Valide()) return {};
    for (int n : accord.Notes)
        if (n >= 0 && (cle.masque & (1u << n)) == 0) return {};
    return Noms_Degres[Index(cle.lue.Famille)]
                      [theory::Classe12(accord.Classe_Racine - cle.lue.Tonique)];
}

// The enrichments (seventh, ninth, eleventh, thirteenth) a key offers a chord of that degree.
std::array<int, 4> Enrichissements(const Cle& cle, const Accord_Lu& accord,
                                   std::string_view degre) {
    // -1 marks a slot with no enrichment; with no degree, all four stay -1.
    std::array<int, 4> e{-1, -1, -1, -1};
    if (degre.empty()) return e;
    // Position of the root among the seven key notes; if it were missing, find gives 7, and the %
    // 7 in s still keeps every index in 0..6.
    const int r = static_cast<int>(
        std::find(cle.notes.begin(), cle.notes.end(), accord.Classe_Racine) - cle.notes.begin());
    const auto s = [&](int k) { return cle.notes[Index((r + k) % 7)]; };
    // Slots in order: seventh (6 degrees up), ninth (1 up), eleventh (3 up), thirteenth (5 up).
    // With the root on the first degree, this reads notes[6], notes[1], notes[3], notes[5].
    e = {s(6), s(1), s(3), s(5)};
    // A suspended chord has no third: the third becomes the available note.
    if (accord.Chiffrage == "sus4" || accord.Chiffrage == "7sus4") e[2] = s(2);
    // A candidate equal to the chord's fourth note is already sounding, so it is not offered
    // again; a triad's -1 never matches a real class.
    for (int& n : e)
        if (n == accord.Notes[3]) n = -1;
    if (cle.lue.Famille == 3) { // harmonic major
        if (degre == "III" && (accord.Chiffrage == "7" || accord.Chiffrage == "b9")) e[2] = s(2);
        if (degre == "I" && (accord.Chiffrage == "7M5#" || accord.Chiffrage == "5#")) e[3] = s(4);
    }
    return e;
}

// -1 (absent) gives an empty view; a present class must be 0..11 to index the sharp names.
std::string_view Nom(int classe) {
    return classe >= 0 ? theory::Dieses_Minuscules[Index(classe)] : std::string_view{};
}

// Every key text a candidate key can have ("C# Maj", "Db Maj"), by spelling, tonic and family,
// built at compile time: the origins of the borrowed notes are views into it.
struct Nom_Cle {
    // Fixed capacity of eight characters, so the table can be built in a constant expression.
    std::array<char, 8> texte{};
    // Number of characters of texte in use; the text has no terminator.
    std::size_t taille = 0;
};
// 96 = 2 spellings x 12 tonics x 4 families, at index (b * 12 + n) * 4 + f. Each text is the tonic
// spelling, a space and the family name; constant evaluation rejects any text that would overrun
// the eight characters.
constexpr std::array<Nom_Cle, 96> Noms_Tonalites = [] {
    std::array<Nom_Cle, 96> t{};
    for (std::size_t b = 0; b < 2; ++b)
        for (std::size_t n = 0; n < 12; ++n)
            for (std::size_t f = 0; f < 4; ++f) {
                Nom_Cle& c = t[(b * 12 + n) * 4 + f];
                for (char ch : (b ? theory::Bemols_Majuscules : theory::Dieses_Majuscules)[n])
                    c.texte[c.taille++] = ch;
                c.texte[c.taille++] = ' ';
                for (char ch : theory::Familles_Mode[f])
                    c.texte[c.taille++] = ch;
            }
    return t;
}();

// Views point into the static table, so they outlive the call and the candidate. Example: flats,
// tonic 1, family 2 gives (12 + 1) * 4 + 2 = 54. Empty candidates and families outside 0..3 give
// an empty view.
std::string_view Nom_Tonalite(const Tonalite_Candidate& t) {
    if (t.Vide() || t.Famille < 0 || t.Famille > 3) return {};
    const std::size_t i =
        (static_cast<std::size_t>(t.Bemols ? 12 : 0) + static_cast<std::size_t>(t.Tonique % 12)) *
            4 +
        static_cast<std::size_t>(t.Famille);
    return {Noms_Tonalites[i].texte.data(), Noms_Tonalites[i].taille};
}

// The colour of each tonic, by pitch class: both spellings of a black key share it.
constexpr std::array<int, 12> Couleurs_Pere_Castel = {
    0x0000FF, 0xE0EFC9, 0x00FF00, 0x008000, 0xFFFF00, 0xFF8000,
    0xFFE0C0, 0xFF0000, 0xC00000, 0x800080, 0xEBEBEB, 0x808080,
};

// Semitones of the notes above the tonic for playback; the ninths and elevenths carry no
// seventh, their fourth pitch is the extension above the octave.
struct Intervalles_Jeu {
    // Matched exactly against the trimmed suffix by Det_Accord.
    std::string_view chiffrage;
    std::array<int, 3> tons; // the third is -1 for a triad
};
// Example: "9" gives {4, 7, 14}, so the fourth played note is 14 semitones up, the ninth above the
// octave, with no seventh.
constexpr std::array<Intervalles_Jeu, 34> Table_Jeu = {{
    {"", {4, 7, -1}},      {"Aucun", {4, 7, -1}},  {"m", {3, 7, -1}},     {"5#", {4, 8, -1}},
    {"m5#", {3, 8, -1}},   {"mb5", {3, 6, -1}},    {"sus4", {5, 7, -1}},  {"7M", {4, 7, 11}},
    {"m7M", {3, 7, 11}},   {"7M5#", {4, 8, 11}},   {"7", {4, 7, 10}},     {"m7", {3, 7, 10}},
    {"m7b5", {3, 6, 10}},  {"7dim", {3, 6, 9}},    {"7sus4", {5, 7, 10}}, {"9", {4, 7, 14}},
    {"9sus", {5, 7, 14}},  {"m9", {3, 7, 14}},     {"mb9", {3, 7, 13}},   {"mb5b9", {3, 6, 13}},
    {"mb59", {3, 6, 14}},  {"9#", {4, 7, 15}},     {"9#sus", {5, 7, 15}}, {"b9", {4, 7, 13}},
    {"b9sus", {5, 7, 13}}, {"5#9#", {4, 8, 15}},   {"11", {4, 7, 17}},    {"m11", {3, 7, 17}},
    {"11#", {4, 7, 18}},   {"m11#", {3, 7, 18}},   {"5#11", {4, 8, 17}},  {"5#11#", {4, 8, 18}},
    {"mb511", {3, 6, 17}}, {"mb5b11", {3, 6, 16}},
}};

// The results of the borrowings and the window's column assignment, in the document's form.
void Copier_Emprunts(const Analyse_Emprunts& emprunts, grid::Resultat_Ligne& r) {
    // Copies all twelve borrowed-note columns, each with up to five origin keys turned into key
    // texts that stay valid because they view Noms_Tonalites.
    for (std::size_t c = 0; c < 12; ++c) {
        r.Textes_Emprunts[c] = emprunts.Textes_Emprunts[c];
        r.Occurrences_Emprunts[c] = emprunts.Occurrences_Emprunts[c];
        for (std::size_t s = 0; s < 5; ++s)
            r.Origines_Emprunts[c][s] = Nom_Tonalite(emprunts.Origines_Emprunts[c][s]);
    }
}

// Cells 1..8 take the eight scale notes and cells 0 and 9 are blanked; all ten cells take the
// display's colours.
void Copier_Gamme(const Affichage_Gamme& affichage, grid::Resultat_Ligne& r) {
    auto& cellules = r.Cellules_Gamme;
    cellules[0].Texte = {};
    for (std::size_t k = 0; k < 8; ++k)
        cellules[k + 1].Texte = affichage.Notes[k];
    cellules[9].Texte = {};
    for (std::size_t k = 0; k < 10; ++k) {
        cellules[k].Couleur_Texte = affichage.Couleurs[k].Texte;
        cellules[k].Couleur_Fond = affichage.Couleurs[k].Fond;
    }
}

// What a run reads once for all its lines: the degree-chord panel's choices, and a record whose
// texts keep their storage from line to line.
struct Contexte_Run {
    // The degree-chord panel's size, cycle and suspension are read once here instead of once per
    // line.
    explicit Contexte_Run(const grid::Grille& grille)
        : taille(Lire_Taille(grille.Analyse.Taille_Accords)),
          cycle(Lire_Cycle(grille.Analyse.Cycle_Accords)),
          suspension(grille.Analyse.Suspension_Grille) {}
    Taille_Degres taille;
    Cycle_Degres cycle;
    bool suspension;
    // Reused across lines so its strings keep their capacity; Ecriture_Gammes_Acc3 rewrites it for
    // each line.
    Accords_Degres_Ligne record;
};

// The line's degree chords, copied into the document.
void Degres_Ligne(const grid::Grille& grille, std::string_view tonalite, std::string_view accord,
                  std::string_view degre, Contexte_Run& contexte, grid::Accords_Degres_Ligne& r) {
    // The display is derived from the record just filled, so these two calls must stay in this
    // order.
    Accords_Degres_Ligne& record = contexte.record;
    Ecriture_Gammes_Acc3(tonalite, accord, degre, contexte.taille, contexte.cycle,
                         contexte.suspension, grille.Clef, record);
    const Affichage_Degres affichage = Affichage_Gammes_Acc(record);
    r.Taille = record.Texte_Taille();
    r.Cycle = record.Texte_Cycle();
    r.Indice_Degre = record.Degre;
    for (std::size_t k = 0; k < 7; ++k) {
        // assign copies into the document's existing string storage.
        r.Cellules[k].Texte.assign(affichage.Cellules[k].Texte);
        r.Cellules[k].Couleur_Texte = affichage.Cellules[k].Couleur_Texte;
        r.Cellules[k].Couleur_Fond = affichage.Cellules[k].Couleur_Fond;
        r.Entetes[k] = affichage.Entetes[k];
    }
}

// The advised key signature of the whole grid, brought up to date after every run.
void Maj_Armure(grid::Grille& grille) {
    // std::as_const makes Calcul_Armure read the grid through a const reference before the three
    // texts are moved in.
    Armure_Conseillee armure = Calcul_Armure(std::as_const(grille));
    grille.Analyse.Armure_Tonalite = std::move(armure.Armure_Tonalite);
    grille.Analyse.Armure_Relative = std::move(armure.Armure_Relative);
    grille.Analyse.Armure_Texte = std::move(armure.Armure_Texte);
}

// Fills the line's result in place and clears its flag. The result depends on the grid's key
// spelling and on the borrowed-note columns left by earlier lines.
void Analyser(grid::Grille& grille, int ligne, Contexte_Run& contexte) {
    const grid::Ligne_Grille& l = grille.Lignes[Index(ligne)];
    grid::Resultat_Ligne& r = grille.Analyse.Lignes[Index(ligne)];
    const std::string_view tonalite = Trim(l.Tonalite);
    const std::string_view accord = Trim(l.Accord);
    const Cle cle = Lire_Cle(tonalite);
    const Accord_Lu lu = Lire_Accord(accord);

    // Degree, chord notes, enrichments.
    const std::string_view degre = Degre(cle, lu);
    r.Degre = degre;
    const std::array<int, 4> enrichissements = Enrichissements(cle, lu, degre);
    for (std::size_t k = 0; k < 4; ++k) {
        r.Notes_Accord[k] = Nom(lu.Notes[k]);
        r.Enrichissements[k] = Nom(enrichissements[k]);
    }

    // Borrowed notes, in the columns the window gave their pitch classes.
    Colonnes_Emprunts_Etat colonnes{grille.Analyse.Colonnes_Emprunts,
                                    grille.Analyse.Derniere_Colonne_Emprunts};
    // The column state is copied out of the grid, updated by AEmprunts, then written back below,
    // so a pitch class keeps its column on later lines and in later runs.
    const Analyse_Emprunts emprunts =
        AEmprunts(tonalite, accord, degre, grille.Clef, Toutes_Familles, colonnes);
    grille.Analyse.Colonnes_Emprunts = colonnes.Colonnes_Emprunts;
    grille.Analyse.Derniere_Colonne_Emprunts = colonnes.Derniere_Colonne_Emprunts;
    Copier_Emprunts(emprunts, r);

    // Notes outside: what neither the chord, its enrichments nor its borrowings use.
    r.Notes_Exterieures.fill({});
    // Twelve-bit set of the pitch classes already used by the chord, its enrichments or its
    // borrowings.
    std::uint16_t pris = 0;
    bool autres = false; // any enrichment or borrowed note
    for (int n : lu.Notes)
        if (n >= 0) pris = static_cast<std::uint16_t>(pris | (1u << n));
    for (int n : enrichissements)
        if (n >= 0) {
            pris = static_cast<std::uint16_t>(pris | (1u << n));
            autres = true;
        }
    for (std::string_view e : emprunts.Textes_Emprunts)
        if (const int n = theory::Classe_Note(e); n >= 0) {
            pris = static_cast<std::uint16_t>(pris | (1u << n));
            autres = true;
        }
    // Number of unused classes. Example: three chord classes plus four distinct enrichment classes
    // take 7, leaving 5 listed below.
    const int nombre = 12 - std::popcount(pris);
    // Notes outside are listed only when something besides the chord was found, the line has a
    // key, and at least one but not all classes are used. They are listed in ascending class
    // order, spelled with sharps, and capped by the array size.
    if (autres && !tonalite.empty() && nombre >= 1 && nombre <= 11) {
        std::size_t k = 0;
        for (int n = 0; n < 12 && k < r.Notes_Exterieures.size(); ++n)
            if ((pris & (1u << n)) == 0)
                r.Notes_Exterieures[k++] = theory::Dieses_Minuscules[Index(n)];
    }

    // Interval names above the root.
    for (std::size_t k = 0; k < 4; ++k) {
        // Slots 0..3 take simple intervals of the chord notes above the root and slots 5..8
        // compound intervals of the enrichments; slot 4 stays blank between the two groups.
        const int n = lu.Notes[k];
        r.Intervalles_Ligne[k] = n >= 0
                                     ? Intervalles_Simples[theory::Classe12(n - lu.Classe_Racine)]
                                     : std::string_view{};
        const int e = enrichissements[k];
        r.Intervalles_Ligne[k + 5] =
            e >= 0 ? Intervalles_Composes[theory::Classe12(e - lu.Classe_Racine)]
                   : std::string_view{};
    }
    // The added fourth of an eleventh chord is named as the eleventh.
    if (r.Intervalles_Ligne[3] == "4") r.Intervalles_Ligne[3] = Intervalles_Composes[5];
    r.Intervalles_Ligne[4] = {};

    // Key notes, degree chords and the scale column.
    r.Notes_Tonalite = Ecriture_Gammes(tonalite, grille.Clef);
    Degres_Ligne(grille, tonalite, accord, degre, contexte, r.Accords_Degres);
    Copier_Gamme(Maj_Game(l.Gamme, l.Tonalite, grille.Clef), r);

    // Once cleared, Executer skips this line in later runs until it is marked again.
    grille.Lignes_A_Calculer[Index(ligne)] = false;
    r.Couleur_Degre = Concordance_Tona_Acc(tonalite, accord, degre);
    r.Couleur_Tonalite = Couleur_Pere_Castel(tonalite);
}

} // namespace

// Same degree rule as the analysis, for callers holding only the two texts.
std::string_view Det_Degre(std::string_view tonalite, std::string_view accord) {
    return Degre(Lire_Cle(tonalite), Lire_Accord(accord));
}

// Out-of-key colour only when the line has some key or chord text but no degree; a fully empty
// line stays normal.
int Concordance_Tona_Acc(std::string_view tonalite, std::string_view accord,
                         std::string_view degre) {
    const bool contenu = !Trim(tonalite).empty() || !Trim(accord).empty();
    return (contenu && degre.empty()) ? grid::Couleur_Degre_Hors_Tonalite
                                      : grid::Couleur_Degre_Normale;
}

// The tonic comes from the head of the key text; an unreadable tonic gives white.
int Couleur_Pere_Castel(std::string_view tonalite) {
    const int tonique = theory::Classe_Note(theory::Couper_Texte(tonalite).Tete);
    return tonique >= 0 ? Couleurs_Pere_Castel[Index(tonique)] : grid::Couleur_Blanche;
}

// Clears only the degree, notes, enrichments, borrowings and notes outside; the intervals, scale
// cells and degree chords are left as they were. An occurrence of -1 means none.
void Raz_Ligne(grid::Resultat_Ligne& r) {
    r.Degre = {};
    r.Notes_Accord.fill({});
    r.Enrichissements.fill({});
    r.Textes_Emprunts.fill({});
    r.Occurrences_Emprunts.fill(-1);
    r.Notes_Exterieures.fill({});
}

// Returns false, leaving jeu untouched, for an unknown suffix or an unreadable tonic. The root
// text is lowercased (ASCII only), and intervals are stored as decimal semitone strings, the
// root's being its pitch class.
bool Det_Accord(std::string_view tonique, std::string_view chiffrage, Accord_Jeu& jeu) {
    const std::string_view t = Trim(tonique);
    const std::string_view c = Trim(chiffrage);
    const auto entree = std::find_if(Table_Jeu.begin(), Table_Jeu.end(),
                                     [&](const Intervalles_Jeu& e) { return e.chiffrage == c; });
    const int a = theory::Classe_Note(t);
    if (entree == Table_Jeu.end() || a < 0) return false;

    jeu.Notes_Accord_Jeu[0] = std::string(t);
    std::transform(jeu.Notes_Accord_Jeu[0].begin(), jeu.Notes_Accord_Jeu[0].end(),
                   jeu.Notes_Accord_Jeu[0].begin(),
                   [](char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; });
    jeu.Intervalles_Accord_Jeu[0] = std::to_string(a);
    // Four notes only when the table gives a fourth pitch; triads leave slot 3 empty.
    jeu.Nb_Notes_Accord_Jeu = entree->tons[2] >= 0 ? 4 : 3;
    for (std::size_t k = 0; k < 3; ++k) {
        const int ton = entree->tons[k];
        jeu.Notes_Accord_Jeu[k + 1] =
            ton >= 0 ? std::string(theory::Dieses_Minuscules[Index(a + ton)]) : "";
        jeu.Intervalles_Accord_Jeu[k + 1] = ton >= 0 ? std::to_string(ton) : "";
    }
    return true;
}

// Analyses one line with a fresh context; unlike Executer, it leaves the common notes and the key
// signature as they were.
void Analyser_Ligne(grid::Grille& grille, int ligne) {
    if (ligne < 0 || ligne >= grille.Nombre_Lignes) return;
    Contexte_Run contexte(grille);
    Analyser(grille, ligne, contexte);
}

// n caps the line count at Lignes_Max. Marked empty lines are reset first, then analysed like any
// other marked line. The returned indexes are the analysed lines, in ascending order.
std::vector<int> Executer(grid::Grille& grille) {
    std::vector<int> lignes;
    const int n = std::min(grille.Nombre_Lignes, grid::Lignes_Max);
    for (int i = 0; i < n; ++i) {
        const grid::Ligne_Grille& l = grille.Lignes[Index(i)];
        if (grille.Lignes_A_Calculer[Index(i)] && Trim(l.Tonalite).empty() &&
            Trim(l.Accord).empty())
            Raz_Ligne(grille.Analyse.Lignes[Index(i)]);
    }
    Contexte_Run contexte(grille);
    for (int i = 0; i < n; ++i) {
        if (!grille.Lignes_A_Calculer[Index(i)]) continue;
        Analyser(grille, i, contexte);
        lignes.push_back(i);
    }
    // The common-note and selection displays spoke of the lines before the change.
    if (!lignes.empty()) RAZ_Communes(grille.Analyse.Communes);
    grille.Analyse.Analyse_En_Attente = false;
    // The key signature is recomputed even when no line was analysed.
    Maj_Armure(grille);
    return lignes;
}

// Marks every line so Executer analyses the whole grid.
void Analyser_Tout(grid::Grille& grille) {
    grille.Marquer_Toutes_Lignes();
    Executer(grille);
}

// Takes the grid by value, so the caller's grid, its flags and its column assignment are left as
// they were.
std::vector<grid::Resultat_Ligne> Analyser_Grille(grid::Grille grille) {
    Analyser_Tout(grille);
    const auto debut = grille.Analyse.Lignes.begin();
    return {debut, debut + std::min(grille.Nombre_Lignes, grid::Lignes_Max)};
}

std::vector<int> Analyseur::Executer_Analyse(grid::Grille& grille) {
    return Executer(grille);
}

// Replaces the line's scale by the default for its key and refreshes that line's scale cells.
void Analyseur::Maj_Gam2(grid::Grille& grille, int ligne) {
    if (!grille.Ligne_Valide(ligne)) return;
    grid::Ligne_Grille& l = grille.Lignes[Index(ligne)];
    const Gamme_Par_Defaut defaut = analysis::Maj_Gam2(l.Tonalite, grille.Clef);
    l.Gamme = defaut.Gamme;
    Copier_Gamme(defaut.Affichage, grille.Analyse.Lignes[Index(ligne)]);
}

// The cells are copied into a display, recoloured by analysis::Aff_Alt_ds_Gam, and only the
// colours are written back; the cell texts are never changed here.
void Analyseur::Aff_Alt_ds_Gam(grid::Grille& grille, int ligne) {
    if (!grille.Ligne_Valide(ligne)) return;
    const grid::Ligne_Grille& l = grille.Lignes[Index(ligne)];
    grid::Resultat_Ligne& r = grille.Analyse.Lignes[Index(ligne)];
    Affichage_Gamme affichage;
    for (std::size_t k = 0; k < 8; ++k)
        affichage.Notes[k] = r.Cellules_Gamme[k + 1].Texte;
    for (std::size_t k = 0; k < 10; ++k)
        affichage.Couleurs[k] = {r.Cellules_Gamme[k].Couleur_Texte,
                                 r.Cellules_Gamme[k].Couleur_Fond};
    analysis::Aff_Alt_ds_Gam(affichage, l.Tonalite, grille.Clef);
    for (std::size_t k = 0; k < 10; ++k) {
        r.Cellules_Gamme[k].Couleur_Texte = affichage.Couleurs[k].Texte;
        r.Cellules_Gamme[k].Couleur_Fond = affichage.Couleurs[k].Fond;
    }
}

} // namespace quarnel::analysis
