/*
 * Implements the tonal sequence editor: two constant catalogues of progressions written in
 * degrees, the turning of a run of their bars into chord names on a major tonic spelled in flats,
 * the editor's state, and the write-back into the grid. `Contexte_Grille` reads a grid line's
 * chord, degree and key. The constructor turns that key into a major tonic, taking the relative
 * major of a minor key. `Choisir`, `Choisir_Tonique` and `Fixer_Numero_Depart` each end in
 * `Lister`, which rebuilds the 128-row list through `Lister_Progression`. `Ecrire` packs that
 * list, and `Ecrire_Sequence_Tonale` splits each chord at "/" and writes the parts line by line
 * under one undo record.
 */
#include "editors/sequences_tonales.h"

#include "base/index.h"
#include "editors/mesures_sequence.h"
#include "grid/annulation.h"
#include "grid/positions.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include "base/nombres.h"
#include <algorithm>

namespace quarnel::editors {

namespace {

using theory::Trim;

// A separator has an empty name, empty cells and the flag set: `Chercher_Progression` never
// returns it, and listing it yields no chord on either tab.
constexpr Ligne_Catalogue Separateur{"", {}, true};

// Degrees relative to the major tonic; the minor progressions have their tonic on VI.
constexpr std::array<Ligne_Catalogue, 25> Pop_Rock = {{
    Separateur,
    {"Deux_Cinq_Un", {{{"II m"}, {"V"}, {"I"}}}},
    {"Deux_Cinq_Un_II", {{{"II m"}, {"IIb 7", true}, {"I"}}}},
    {"Cadence_Parfaite", {{{"I"}, {"V 7"}, {"I"}}}},
    {"Cadence_Rompue", {{{"I"}, {"V 7"}, {"VI m"}}}},
    {"Cadence_Plagale", {{{"I"}, {"IV"}, {"I"}}}},
    {"Cadence_Plagale_II", {{{"I"}, {"IV m", true}, {"I"}}}},
    {"Cadence_Plagale_III", {{{"I"}, {"V"}, {"VI m"}, {"IV"}, {"I"}}}},
    {"Cadence_Modale", {{{"I"}, {"V m", true}, {"I"}}}},
    {"Cadence_Complète", {{{"I"}, {"IV"}, {"V 7"}, {"I"}}}},
    {"Anatole", {{{"I"}, {"VI m"}, {"II m"}, {"V 7"}, {"I"}}}},
    {"Cadence_Plagale_Chromatique", {{{"I"}, {"I 7", true}, {"IV"}, {"IV m", true}, {"I"}}}},
    Separateur,
    {"Anatole_MajeurMineur_I", {{{"I"}, {"VI m"}, {"II m"}, {"III 7", true}, {"VI m"}}}},
    {"Anatole_MajeurMineur_II",
     {{{"VI m"}, {"II m"}, {"V"}, {"I"}, {"IV"}, {"VII mb5"}, {"III 7", true}, {"VI m"}}}},
    Separateur,
    {"Cadence_Parfaite_Mineure", {{{"VII m"}, {"III 7"}, {"VI m"}}}},
    {"Cadence_Plagale_Mineure", {{{"I"}, {"IV m", true}, {"I"}}}},
    {"Cadence_Sixte_Napolitaine", {{{"VI m"}, {"VIIb 7M", true}, {"VI m"}}}},
    {"Cadence_Modale_Mineure", {{{"VI m"}, {"III m", true}, {"VI m"}}}},
    {"Cadence_Modale_Mineure_II", {{{"VI m"}, {"VII m"}, {"VI m"}}}},
    {"Cadence_Mineure_Type_I", {{{"VI m"}, {"V"}, {"IV"}, {"V"}, {"VI m"}}}},
    {"Cadence_Mineure_Type_II", {{{"VI m"}, {"IV"}, {"V"}, {"VI m"}}}},
    {"Cadence_Hispanique", {{{"VI m"}, {"V"}, {"IV"}, {"III 7"}}}},
    Separateur,
}};

// Each Blues line fills all twelve bars, and "%" cells are resolved to real chords only in
// `Lister_Progression`.
constexpr std::array<Ligne_Catalogue, 8> Blues = {{
    Separateur,
    {"Blues Basique",
     {{{"I 7"},
       {"%"},
       {"%"},
       {"%"},
       {"IV 7"},
       {"%"},
       {"I 7"},
       {"%"},
       {"V 7"},
       {"IV 7"},
       {"I 7"},
       {"V 7"}}}},
    {"Blues Basique+",
     {{{"I 7"},
       {"IV 7"},
       {"I 7"},
       {"%"},
       {"IV 7"},
       {"%"},
       {"I 7"},
       {"%"},
       {"V 7"},
       {"IV 7"},
       {"I 7"},
       {"V 7"}}}},
    {"Blues Basique++",
     {{{"I 7"},
       {"IV 7"},
       {"I 7"},
       {"%"},
       {"IV 7"},
       {"Vb 7dim"},
       {"I 7"},
       {"%"},
       {"V 7"},
       {"IV 7"},
       {"I 7"},
       {"V 7"}}}},
    {"Blues Basique+++",
     {{{"I 7"},
       {"IV 7"},
       {"I 7"},
       {"%"},
       {"IV 7"},
       {"Vb 7dim"},
       {"I 7"},
       {"VI 7"},
       {"II 7"},
       {"V 7"},
       {"I 7"},
       {"V 7"}}}},
    Separateur,
    {"Blues Mineur",
     {{{"VI m7"},
       {"%"},
       {"%"},
       {"%"},
       {"II m7"},
       {"%"},
       {"VI m7"},
       {"%"},
       {"III m7"},
       {"II m7"},
       {"VI m7"},
       {"III 7"}}}},
    Separateur,
}};

using base::Index;

// The note `decalage` semitones above the tonic, in flats.
std::string Racine(std::string_view tonique, int decalage) {
    // The sum is reduced modulo 12 before indexing, so an offset past the octave wraps round: a
    // tonic value of 5 with offset 9 picks index 2.
    const int t = theory::Valeur_Note_Majuscule(Trim(tonique));
    return std::string(theory::Bemols_Majuscules[Index((t + decalage) % 12)]);
}

// Finds the trimmed name among the sharp spellings and returns the flat at the same index; a name
// not found there comes back trimmed and unchanged.
std::string Respeller_Bemol(std::string_view tonique) {
    const std::string_view t = Trim(tonique);
    for (int i = 0; i < 12; ++i)
        if (theory::Dieses_Majuscules[Index(i)] == t)
            return std::string(theory::Bemols_Majuscules[Index(i)]);
    return std::string(t);
}

// `n` is written only when the parse succeeds, so a caller's earlier value survives a refused
// text.
bool Est_Nombre(std::string_view t, int& n) {
    const auto lu = base::Nombre_Entier<int>(t);
    if (lu) n = *lu;
    return lu.has_value();
}

} // namespace

// Any tab other than Blues gives the Pop/Rock catalogue.
std::span<const Ligne_Catalogue> Catalogue_Progressions(Onglet onglet) {
    if (onglet == Onglet::Blues) return Blues;
    return Pop_Rock;
}

// Pop/Rock is searched before Blues and the first match wins; separators are skipped, so an empty
// name finds nothing.
const Ligne_Catalogue* Chercher_Progression(std::string_view nom, Onglet* onglet) {
    for (const Onglet o : {Onglet::Pop_Rock, Onglet::Blues})
        for (const Ligne_Catalogue& l : Catalogue_Progressions(o))
            if (!l.Separateur && l.Nom == nom) {
                if (onglet != nullptr) *onglet = o;
                return &l;
            }
    return nullptr;
}

int Couleur_Separateur(Onglet onglet) {
    return onglet == Onglet::Blues ? Couleur_Separateur_Blues : Couleur_Separateur_Pop_Rock;
}

// A numeral's index in the array is its number of semitones; an unknown numeral gives 0 and is
// read as "I".
int Decalage_Pop_Rock(std::string_view numeral) {
    constexpr std::array<std::string_view, 12> Numeraux = {
        "I", "IIb", "II", "IIIb", "III", "IV", "Vb", "V", "VIb", "VI", "VIIb", "VII"};
    const auto i = std::find(Numeraux.begin(), Numeraux.end(), numeral);
    return i == Numeraux.end() ? 0 : static_cast<int>(i - Numeraux.begin());
}

int Decalage_Blues(std::string_view numeral) {
    constexpr std::array<std::pair<std::string_view, int>, 7> Numeraux = {
        {{"I", 0}, {"II", 2}, {"III", 4}, {"IV", 5}, {"V", 7}, {"VI", 9}, {"VII", 11}}};
    for (const auto& [n, d] : Numeraux)
        if (n == numeral) return d;
    return 0;
}

// The columns are clamped to 1..12 and may come in either order. On Pop/Rock the first empty cell
// ends the listing: "Deux_Cinq_Un" over columns 1..12 gives three chords, then stops at column 4.
std::vector<std::string> Lister_Progression(Onglet onglet, const Ligne_Catalogue& ligne,
                                            std::string_view tonique, int colonne_debut,
                                            int colonne_fin) {
    std::vector<std::string> accords;
    const int debut = std::clamp(std::min(colonne_debut, colonne_fin), 1, Mesures_Catalogue);
    const int fin = std::clamp(std::max(colonne_debut, colonne_fin), 1, Mesures_Catalogue);
    std::string precedent;
    for (int c = debut; c <= fin; ++c) {
        std::string_view cellule = Trim(ligne.Cellules[Index(c - 1)].Texte);
        if (onglet == Onglet::Pop_Rock) {
            if (cellule.empty()) break;
            // Each chord is the root, a space, then the figure; the outer `Trim` drops the
            // trailing space that a bare numeral leaves.
            const auto [numeral, chiffrage] = theory::Couper_Texte(cellule);
            accords.push_back(std::string(
                Trim(Racine(tonique, Decalage_Pop_Rock(numeral)) + " " + std::string(chiffrage))));
            continue;
        }
        // A "%" bar repeats the nearest bar on its left that is not one, even outside the run.
        for (int g = c - 1; cellule == "%" && g >= 1; --g)
            cellule = Trim(ligne.Cellules[Index(g - 1)].Texte);
        // A "%" with nothing but "%" or empty cells to its left stays "%" here and lists nothing.
        if (cellule.empty() || cellule == "%") continue;
        const auto [numeral, suffixe] = theory::Couper_Texte(cellule);
        std::string chiffrage(suffixe);
        // A bare Blues numeral takes a figure: II, III and VI become minor, VII becomes "mb5", and
        // the others stay major.
        if (chiffrage.empty()) {
            // Whole strings are moved in: gcc 12 at -O3 warns falsely about short literals
            // assigned into a string.
            if (numeral == "II" || numeral == "III" || numeral == "VI")
                chiffrage = std::string("m");
            if (numeral == "VII") chiffrage = std::string("mb5");
        }
        std::string accord(Trim(Racine(tonique, Decalage_Blues(numeral)) + " " + chiffrage));
        // A bar that repeats the chord before it is shown as such.
        if (!accords.empty() && accord == precedent) {
            accords.push_back("%");
        } else {
            accords.push_back(accord);
        }
        precedent = std::move(accord);
    }
    return accords;
}

Contexte_Sequence Contexte_Grille(const grid::Grille& grille, int ligne) {
    Contexte_Sequence c;
    c.Ligne_Debut = ligne;
    // For a line outside the grid only `Ligne_Debut` is set, and the constructor then falls back
    // to C major.
    if (!grille.Ligne_Valide(ligne)) return c;
    const grid::Ligne_Grille& l = grille.Lignes[Index(ligne)];
    c.Accord_Courant = l.Accord;
    c.Degre_Courant = std::string(grille.Analyse.Lignes[Index(ligne)].Degre);
    // The line's own key, or the key in force there.
    const std::string tonalite =
        std::string(Trim(l.Tonalite).empty() ? grille.Tonalite_En_Vigueur(ligne)
                                             : std::string(Trim(l.Tonalite)));
    c.Tonique_Majeure = theory::Trim_Copy(theory::Tonal(tonalite));
    // Only the first three letters are kept, so "MinH" becomes "Min", which is the value the
    // constructor tests.
    c.Famille_Courante = theory::Trim_Copy(theory::Modal(tonalite)).substr(0, 3);
    c.Tonalite_Courante = theory::Trim_Copy(tonalite);
    return c;
}

Sequences_Tonales::Sequences_Tonales(const Contexte_Sequence& contexte) {
    std::string tonique = theory::Trim_Copy(contexte.Tonique_Majeure);
    if (tonique.empty()) tonique = std::string("C");
    // The editor writes in flats.
    tonique_majeure_ = Respeller_Bemol(tonique);
    clef_ = std::string("b");
    if (Trim(contexte.Famille_Courante) == "Min") {
        tonique_mineure_ = tonique_majeure_;
        // On a minor key the given tonic is the minor one: the major lies 3 semitones above it.
        // Otherwise the minor lies 9 above the major.
        tonique_majeure_ = Racine(tonique_mineure_, 3);
        famille_mineure_ = theory::Trim_Copy(theory::Modal(contexte.Tonalite_Courante));
        // A minor key whose family cannot be read counts as "MinH".
        if (famille_mineure_.empty()) famille_mineure_ = std::string("MinH");
        // The key as the grid shows it, in its own spelling.
        tonalite_mineure_ = theory::Trim_Copy(theory::Tonal(contexte.Tonalite_Courante)).empty()
                                ? tonique_mineure_ + " " + famille_mineure_
                                : theory::Trim_Copy(contexte.Tonalite_Courante);
    } else {
        tonique_mineure_ = Racine(tonique_majeure_, 9);
    }
    depart_ = std::clamp(contexte.Ligne_Debut + 1, 1, Lignes_Liste_Accords);
    Lister();
}

std::array<std::string, 12> Sequences_Tonales::Toniques() const {
    std::array<std::string, 12> t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = std::string(theory::Bemols_Majuscules[i]);
    return t;
}

int Sequences_Tonales::Index_Tonique() const {
    return theory::Valeur_Note_Majuscule(tonique_majeure_);
}

void Sequences_Tonales::Choisir_Tonique(int index) {
    // An index outside 0..11 is ignored and nothing is relisted.
    if (index < 0 || index >= 12) return;
    tonique_majeure_ = std::string(theory::Bemols_Majuscules[Index(index)]);
    tonique_mineure_ = Racine(tonique_majeure_, 9);
    // The legend's minor key follows the new tonic only when the editor was opened on a minor key.
    if (!famille_mineure_.empty()) tonalite_mineure_ = tonique_mineure_ + " " + famille_mineure_;
    Lister();
}

std::string Sequences_Tonales::Legende_Tonalite() const {
    if (famille_mineure_.empty()) return tonique_majeure_ + " Maj";
    return tonique_majeure_ + " (relative de " + tonalite_mineure_ + ")";
}

void Sequences_Tonales::Choisir(Onglet onglet, int ligne, int colonne_debut, int colonne_fin) {
    const auto catalogue = Catalogue_Progressions(onglet);
    // A line outside the catalogue leaves every field as it was. A separator line is accepted and
    // lists nothing.
    if (ligne < 0 || Index(ligne) >= catalogue.size()) return;
    onglet_ = onglet;
    // `onglet_` is the tab shown and `onglet_choisi_` the tab whose line is listed, so
    // `Afficher_Onglet` changes the view without changing the listing.
    onglet_choisi_ = onglet;
    ligne_ = ligne;
    // Any column at or below 0 means the name column, hence the whole line: (0, 5) takes bars 1 to
    // 12.
    if (std::min(colonne_debut, colonne_fin) <= 0) {
        debut_ = 1;
        fin_ = Mesures_Catalogue;
    } else {
        debut_ = std::min(colonne_debut, colonne_fin);
        fin_ = std::max(colonne_debut, colonne_fin);
    }
    Lister();
}

bool Sequences_Tonales::Fixer_Numero_Depart(std::string_view texte) {
    int n = 0;
    if (!Est_Nombre(Trim(texte), n) || n < 1 || n > Lignes_Liste_Accords) return false;
    depart_ = n;
    Lister();
    return true;
}

std::vector<std::string> Sequences_Tonales::Accords() const {
    std::vector<std::string> a;
    for (const Rangee_Sequence& r : liste_)
        if (!r.Accord.empty()) a.push_back(r.Accord);
    return a;
}

void Sequences_Tonales::Lister() {
    // Every call resets all 128 rows, so no chord from an earlier choice is left behind. The
    // numbers run from `depart_`: a start of 5 gives " 5" up to " 132".
    liste_.assign(Index(Lignes_Liste_Accords), {});
    for (int i = 0; i < Lignes_Liste_Accords; ++i)
        liste_[Index(i)].Mesure = std::string(" ").append(std::to_string(depart_ + i));
    // Before any choice the list holds numbers only.
    if (ligne_ < 0) return;
    const auto catalogue = Catalogue_Progressions(onglet_choisi_);
    const std::vector<std::string> accords = Lister_Progression(
        onglet_choisi_, catalogue[Index(ligne_)], tonique_majeure_, debut_, fin_);
    for (std::size_t i = 0; i < accords.size() && i < liste_.size(); ++i)
        liste_[i].Accord = accords[i];
}

Sequence_Tonale Sequences_Tonales::Ecrire() const {
    Sequence_Tonale s;
    s.Ecrire_Sequence = true;
    // The start number goes back to a 0-based line. All 128 rows are handed over trimmed, the
    // empty ones included; the write-back skips them.
    s.Ligne_Debut = depart_ - 1;
    s.Colonne_Mesures = std::clamp(Colonne_Mesures_Defaut, 2, grid::Colonnes_Positions - 1);
    s.Tonalite = tonique_majeure_ + " Maj";
    for (const Rangee_Sequence& r : liste_)
        s.Sequence_A_Ecrire.push_back({theory::Trim_Copy(r.Mesure), theory::Trim_Copy(r.Accord)});
    return s;
}

Resultat_Ecriture Ecrire_Sequence_Tonale(grid::Grille& grille, const Sequence_Tonale& sequence,
                                         grid::Suite_Entree& suite) {
    Resultat_Ecriture r;
    const int depart = std::max(sequence.Ligne_Debut, 0);
    const auto& rangees = sequence.Sequence_A_Ecrire;
    // Nothing is written for `Annuler`'s empty sequence, for a start past the last line, or when
    // the first row has no chord.
    if (!sequence.Ecrire_Sequence || depart >= grille.Nombre_Lignes || rangees.empty() ||
        Trim(rangees.front().Accord).empty())
        return r;
    const int colonne = std::clamp(sequence.Colonne_Mesures, 2, grid::Colonnes_Positions - 1);

    // The cells to write, found first so that the undo record covers exactly their lines.
    struct Ecriture {
        int ligne;
        std::string accord;
        std::string position;  // "" for a bar holding one chord: no position written
        std::string reference; // where the bar sounds, for a line without a reference position
    };
    std::vector<Ecriture> ecritures;
    int ligne = depart;
    // `mesure_jouee` counts the bars as they sound from the start line, for the reference
    // positions.
    int mesure_jouee = Mesure_Depart_Sequence(grille, depart);
    for (const Rangee_Sequence& rangee : rangees) {
        if (ligne >= grille.Nombre_Lignes) break;
        const std::string_view mesure = Trim(rangee.Mesure);
        const std::string_view accord = Trim(rangee.Accord);
        // An empty row advances neither the grid line nor the bar count.
        if (mesure.empty() || accord.empty()) continue;
        // "%" writes no line but adds one bar, which lengthens the chord before it.
        if (accord == "%") {
            ++mesure_jouee;
            continue;
        }
        std::vector<std::string_view> accords;
        // At most four parts are taken: "C/F/G" becomes three chords on three lines.
        for (std::string_view reste = accord; accords.size() < 4;) {
            const auto barre = reste.find('/');
            accords.push_back(Trim(reste.substr(0, barre)));
            if (barre == std::string_view::npos) break;
            reste.remove_prefix(barre + 1);
        }
        // Beats of the chords of one bar: two on 1 and 3, three on 1, 3 and 4.
        static constexpr std::array<std::array<std::string_view, 4>, 5> Temps = {{
            {},
            {},
            {".1", ".3"},
            {".1", ".3", ".4"},
            {".1", ".2", ".3", ".4"},
        }};
        // A line that has its own reference position keeps it, and the bars after it follow it.
        const std::string_view propre = Trim(grille.Position(ligne, grid::Colonne_Reference));
        if (!propre.empty()) {
            grid::Nombres_Position n;
            grid::Calcul_Nombre_de_Points(propre, n);
            // A readable bar number of 1 or more on the line resets the count, so the bars after
            // it follow that line's reference.
            if (n.mesure >= 1) mesure_jouee = n.mesure;
        }
        const int nombre = static_cast<int>(accords.size());
        // A bar can be cut short when the grid ends partway through its chords.
        for (int k = 0; k < nombre && ligne < grille.Nombre_Lignes; ++k) {
            std::string position;
            if (nombre > 1)
                position = std::string(mesure) + std::string(Temps[Index(nombre)][Index(k)]);
            ecritures.push_back(
                {ligne, std::string(accords[Index(k)]), std::move(position),
                 Position_Accord_Mesure(grille.Metrique_Courante, mesure_jouee, k, nombre)});
            ++ligne;
        }
        ++mesure_jouee;
    }
    // When nothing is found to write, no undo record is made and the grid is untouched.
    if (ecritures.empty()) return r;

    // The written lines are consecutive and ascending, so one saved range from the first to the
    // last covers all of them.
    grid::Sauv_Sequence(grille, ecritures.front().ligne, ecritures.back().ligne);
    for (const Ecriture& e : ecritures) {
        // The grid keeps its own spelling, whatever the editor's.
        grille.Lignes[Index(e.ligne)].Accord =
            theory::Uniformiser_Alterations(e.accord, grille.Clef);
        if (!e.position.empty())
            grille.Table_Positions[Index(colonne)][Index(e.ligne)] = e.position;
        std::string& reference =
            grille.Table_Positions[Index(grid::Colonne_Reference)][Index(e.ligne)];
        // Only an empty reference is filled in, so positions already in the grid are kept.
        if (Trim(reference).empty()) reference = e.reference;
        std::string& tonalite = grille.Lignes[Index(e.ligne)].Tonalite;
        // The key is written only where the line has none and the sequence carries one.
        if (Trim(tonalite).empty() && !Trim(sequence.Tonalite).empty())
            tonalite = theory::Uniformiser_Alterations(Trim(sequence.Tonalite), grille.Clef);
        r.Lignes.push_back(e.ligne);
    }
    // Every line is marked before the analysis, which may then recompute lines beyond the ones
    // written.
    grille.Marquer_Toutes_Lignes();
    grille.Marquer_Modifie();
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    r.Ecrit = true;
    return r;
}

} // namespace quarnel::editors
