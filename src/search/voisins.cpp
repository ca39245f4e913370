/*
 * Builds the related-chords table for a key and keeps the state of the window that reads it.
 * Calcul_Table_Voisins fills up to nine rows: the key's degree chords, the same chords shifted to
 * a third below and a third above, then related keys taken from a fixed list per family. Each
 * related row starts at its own degree and drops the chords that row 1 already holds.
 * Preparer_Voisins resolves a grid line's key and chord. Recherche_Voisins builds the table from
 * that opening and tracks a chord cell in row 1 and a neighbour cell. After each change it
 * recomputes both chords' notes and the neighbour notes they share.
 */
#include "search/voisins.h"

#include "base/index.h"
#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <vector>

namespace quarnel::search {

namespace {

using theory::Trim;

using base::Index;

// A related key: semitones above the tonic, its family (order "Maj", "MinH", "MinM", "MajH"),
// and the degree (0..6) its row starts from. Its family flag must be on.
struct Voisine {
    // Added to the key's tonic modulo 12, so 9 from C gives A.
    int decalage;
    int famille;
    int depart;
};

// The header row shown above the seven degree columns.
constexpr std::array<std::string_view, 7> Entetes_Degres = {"I", "II", "III", "IV",
                                                            "V", "VI", "VII"};

// Local names so that the table below reads as family and degree.
constexpr int Maj = 0, MinH = 1, MinM = 2, MajH = 3;
constexpr int I = 0, II = 1, III = 2, IV = 3, V = 4, VI = 5, VII = 6;

// Rows 4 onwards for a key of each family.
const std::array<std::vector<Voisine>, 4>& Voisines() {
    // One list per family, in the same order as Familles_Mode. For a Maj key on C, {9, MinH, III}
    // gives the A MinH row starting from its third degree. Rows with index 3 + i follow list
    // order.
    static const std::array<std::vector<Voisine>, 4> t = {{
        {{5, Maj, V}, {7, Maj, IV}, {9, MinH, III}, {0, MinM, I}, {2, MinM, VII}, {0, MajH, I}},
        {{3, Maj, VI}, {0, MinM, I}, {3, MajH, VI}, {0, MajH, I}},
        {{10, Maj, II}, {0, Maj, I}, {0, MinH, I}},
        {{0, Maj, I}, {0, MinH, I}, {9, MinH, III}},
    }};
    return t;
}

// The seven degree chords of a key in a size, degree I first.
std::array<std::string, 7> Accords_Cle(int tonique, int famille, int taille,
                                       std::string_view clef) {
    std::array<std::string, 7> r;
    // The tonic is named from the sharp table, and the clef is passed on to Note_Degre.
    // Accords_Degres is indexed by degree, size and family. An empty suffix leaves the bare note;
    // otherwise note and suffix are joined by a space.
    const std::string_view nom_tonique = theory::Dieses_Majuscules[Index(tonique)];
    const std::string_view code = theory::Familles_Mode[Index(famille)];
    for (std::size_t d = 0; d < 7; ++d) {
        const std::string note =
            theory::Note_Majusc(theory::Note_Degre(nom_tonique, code, clef, static_cast<int>(d)));
        const std::string_view suffixe = theory::Accords_Degres[d][Index(taille)][Index(famille)];
        r[d] = suffixe.empty() ? note : note + " " + std::string(suffixe);
    }
    return r;
}

// The key name uses the clef's upper-case table and the family code, for example "C# MinH" style.
std::string Nom_Cle(int tonique, int famille, std::string_view clef) {
    return theory::Note_Majusc(theory::Table_Majuscules(clef)[Index(tonique)]) + " " +
           std::string(theory::Familles_Mode[Index(famille)]);
}

// Clamps a size index to 0..3, so -1 gives 0 and 5 gives 3.
int Borne_Taille(int taille) {
    return taille < 0 ? 0 : taille > 3 ? 3 : taille;
}

// The four notes of a chord text in the clef's spelling.
std::array<std::string, 4> Notes(std::string_view accord, std::string_view clef) {
    // Splits the chord text into root and suffix, then asks Note_Accord for notes 0 to 3 in the
    // given clef.
    std::array<std::string, 4> n;
    const std::string racine = theory::Tonique_Trim(accord);
    const std::string suffixe = theory::Chiffrage_Trim(accord);
    for (int k = 0; k < 4; ++k)
        n[Index(k)] = theory::Note_Accord(racine, suffixe, clef, k);
    return n;
}

} // namespace

Table_Voisins Calcul_Table_Voisins(std::string_view tonique, std::string_view famille,
                                   const std::array<int, 3>& tailles,
                                   const Familles_Voisins& familles, std::string_view clef) {
    Table_Voisins table;
    const int t = theory::Index_Tonique(tonique);
    const int f = theory::Index_Famille(Trim(famille));
    // An unknown tonic or family returns the default table untouched.
    if (t < 0 || f < 0) return table;

    // Rows 1 to 3: the key, then a third below and a third above each degree.
    table[0].Tonalite = Nom_Cle(t, f, clef);
    table[0].Accords = Accords_Cle(t, f, Borne_Taille(tailles[0]), clef);
    // Rows 2 and 3 use the second size and row 1 the first. Column d of row 2 takes degree (d + 5)
    // mod 7, a third below, and row 3 takes degree (d + 2) mod 7, a third above. For d = 0 these
    // are degrees VI and III.
    const std::array<std::string, 7> tierces = Accords_Cle(t, f, Borne_Taille(tailles[1]), clef);
    table[1].Tonalite = table[0].Tonalite;
    table[2].Tonalite = table[0].Tonalite;
    for (std::size_t d = 0; d < 7; ++d) {
        table[1].Accords[d] = tierces[(d + 5) % 7];
        table[2].Accords[d] = tierces[(d + 2) % 7];
    }

    // Rows 4 to 9: the related keys, each from its starting degree, without the chords that row
    // 1 already holds in the same column.
    const std::vector<Voisine>& voisines = Voisines()[Index(f)];
    for (std::size_t i = 0; i < voisines.size(); ++i) {
        const Voisine& v = voisines[i];
        // A related key whose family box is off leaves its row at its default, so the remaining
        // rows keep their fixed positions.
        if (!familles[Index(v.famille)]) continue;
        // Wraps the tonic: a Maj key on G (7) with offset 5 gives C (0).
        const int tv = (t + v.decalage) % 12;
        const std::array<std::string, 7> accords =
            Accords_Cle(tv, v.famille, Borne_Taille(tailles[2]), clef);
        Rangee_Voisins& rangee = table[3 + i];
        rangee.Tonalite = Nom_Cle(tv, v.famille, clef);
        for (std::size_t c = 0; c < 7; ++c) {
            // Column c takes degree (depart + c) mod 7, so a row starting from III shows degree
            // III under column I. A chord equal to row 1's chord in the same column is left blank.
            const std::string& a = accords[(Index(v.depart) + c) % 7];
            if (a != table[0].Accords[c]) rangee.Accords[c] = a;
        }
    }
    return table;
}

int Taille_Voisins(std::string_view accord) {
    // Size classes "", "6", "7", "9", "11", "13".
    constexpr std::array<int, 6> tailles = {0, 1, 1, 2, 3, 1};
    const int n = theory::Numero_Taille_Accord(Trim(accord));
    // Size numbers outside 0..5 fall back to list index 0.
    return n >= 0 && n < 6 ? tailles[Index(n)] : 0;
}

std::optional<Ouverture_Voisins> Preparer_Voisins(std::string_view tonalite,
                                                  std::string_view accord,
                                                  const Familles_Voisins& cases_familles) {
    // Without a chord the window does not open. The key is kept only when it is non-blank, of a
    // known family whose box is on, and with a known tonic. Otherwise the opening carries the
    // chord alone, and the table built from it stays empty.
    if (Trim(accord).empty()) return std::nullopt;
    Ouverture_Voisins o;
    o.Accord = std::string(Trim(accord));
    const std::string_view cle = Trim(tonalite);
    const std::string tonique = theory::Tonal(cle);
    const std::string famille = theory::Trim_Copy(theory::Modal(cle));
    const int f = theory::Index_Famille(famille);
    if (!cle.empty() && f >= 0 && cases_familles[Index(f)] && theory::Index_Tonique(tonique) >= 0) {
        o.Tonique = theory::Trim_Copy(tonique);
        o.Famille = famille;
    }
    return o;
}

std::optional<Ouverture_Voisins> Preparer_Voisins(const grid::Grille& grille, int ligne,
                                                  const Familles_Voisins& cases_familles) {
    // An invalid line gives no opening.
    if (!grille.Ligne_Valide(ligne)) return std::nullopt;
    const grid::Ligne_Grille& l = grille.Lignes[Index(ligne)];
    std::string tonalite = l.Tonalite;
    std::string accord = l.Accord;
    if (Trim(tonalite).empty()) {
        // The key in force comes from a line above; that line's chord stands in for a line
        // without one.
        const int source = grille.Ligne_Tonalite(ligne);
        // When no line above has a key, the line's own blank key and chord are passed on
        // unchanged.
        if (source >= 0) {
            tonalite = grille.Lignes[Index(source)].Tonalite;
            if (Trim(accord).empty()) accord = grille.Lignes[Index(source)].Accord;
        }
    }
    return Preparer_Voisins(tonalite, accord, cases_familles);
}

Recherche_Voisins::Recherche_Voisins(const Ouverture_Voisins& ouverture,
                                     const Familles_Voisins& familles, std::string_view clef,
                                     std::optional<std::array<int, 3>> tailles)
    : clef_(clef), ton_(ouverture.Tonique), chiff_(ouverture.Famille), acc_(ouverture.Accord),
      acc2_(ouverture.Accord), familles_(familles) {
    // Without explicit sizes, the first two lists follow the opening chord's size and the related
    // keys use size 0. Given sizes are clamped as well.
    const int taille = Taille_Voisins(acc_);
    tailles_ = tailles.value_or(std::array<int, 3>{taille, taille, 0});
    for (int& t : tailles_)
        t = Borne_Taille(t);
    Construire();
    // A blank opening chord falls back to row 1's degree I. The column search below still compares
    // against acc2_, the opening text.
    if (Trim(acc_).empty()) acc_ = table_[0].Accords[0];
    // The first row-1 column equal to the opening chord becomes the chord cell, with the neighbour
    // just below it in row 2. Cells are (column, row), and column n holds degree n. With no match,
    // both keep their defaults.
    for (int n = 1; n <= 7; ++n)
        if (table_[0].Accords[Index(n - 1)] == Trim(acc2_)) {
            accord_ = {n, 1};
            voisin_ = {n, 2};
            break;
        }
    selection_ = accord_;
    Afficher();
}

void Recherche_Voisins::Construire() {
    table_ = Calcul_Table_Voisins(ton_, chiff_, tailles_, familles_, clef_);
}

// Row 0 is the header, a blank corner then the degree numerals, and column 0 holds key names.
// Other cells map to table_[ligne - 1]. Cells out of range give an empty string.
std::string Recherche_Voisins::Cellule(int colonne, int ligne) const {
    if (colonne < 0 || colonne >= Colonnes_Voisins || ligne < 0 || ligne >= Lignes_Voisins)
        return {};
    if (ligne == 0)
        return colonne == 0 ? std::string() : std::string(Entetes_Degres[Index(colonne - 1)]);
    const Rangee_Voisins& r = table_[Index(ligne - 1)];
    return colonne == 0 ? r.Tonalite : r.Accords[Index(colonne - 1)];
}

void Recherche_Voisins::Choisir_Taille(int liste, int taille) {
    // With the latch on, one choice sets all three sizes. After the rebuild, the chord cell's new
    // text becomes the current chord unless that cell is now blank.
    if (liste < 0 || liste > 2 || taille < 0 || taille > 3) return;
    if (loquet_)
        tailles_ = {taille, taille, taille};
    else
        tailles_[Index(liste)] = taille;
    Construire();
    const std::string a = Cellule(accord_.Colonne, accord_.Ligne);
    if (!a.empty()) acc_ = a;
    Afficher();
}

void Recherche_Voisins::Cliquer(int colonne, int ligne) {
    // Row 0 and out-of-range cells are ignored, and a key cell only moves the selection. An empty
    // cell marks the neighbour as empty and leaves both tracked positions as they were.
    if (colonne < 0 || colonne >= Colonnes_Voisins || ligne < 1 || ligne >= Lignes_Voisins) return;
    selection_ = {colonne, ligne};
    if (colonne == 0) return; // a key name: nothing to choose
    if (Cellule(colonne, ligne).empty()) {
        voisin_vide_ = true;
        notes_voisin_ = Notes_Affichees{};
        return;
    }
    // A row-1 click moves the chord cell and a lower-row click moves the neighbour. With the latch
    // on, the other cell follows to the same column.
    if (ligne == 1) {
        accord_ = {colonne, 1};
        if (loquet_) voisin_.Colonne = colonne;
    } else {
        voisin_ = {colonne, ligne};
        if (loquet_) accord_ = {colonne, 1};
    }
    acc_ = Cellule(accord_.Colonne, accord_.Ligne);
    Afficher();
}

// Both note sets are rebuilt from scratch on each call. Shared notes are matched by pitch class,
// so a neighbour note spelled differently from the chord's note still counts as common.
void Recherche_Voisins::Afficher() {
    notes_accord_ = Notes_Affichees{};
    notes_accord_.Nom = acc_;
    notes_accord_.Notes = Notes(acc_, clef_);

    notes_voisin_ = Notes_Affichees{};
    const std::string voisin = Cellule(voisin_.Colonne, voisin_.Ligne);
    voisin_vide_ = voisin.empty();
    if (voisin_vide_) return;
    notes_voisin_.Nom = voisin;
    notes_voisin_.Notes = Notes(voisin, clef_);
    // Table rows up to 3, the key and its two third rows, take the thirds colour; related-key rows
    // take the other colour.
    notes_voisin_.Couleur_Fond = voisin_.Ligne <= 3 ? Couleur_Fond_Tierces : Couleur_Fond_Voisines;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string& n = notes_voisin_.Notes[k];
        if (n.empty()) continue;
        const int classe = theory::Valeur_Note_Minuscule(n);
        for (const std::string& a : notes_accord_.Notes)
            if (!a.empty() && theory::Valeur_Note_Minuscule(a) == classe)
                notes_voisin_.Communes[k] = true;
    }
}

std::optional<Recherche_Voisins::Reponse> Recherche_Voisins::Ecrire() const {
    // A selection in column 0 gives no answer. Otherwise the answer is the selected cell's chord
    // together with its row's key name.
    if (selection_.Colonne == 0) return std::nullopt;
    return Reponse{Cellule(selection_.Colonne, selection_.Ligne), Cellule(0, selection_.Ligne)};
}

grid::Resultat_Saisie Ecrire_Voisin(grid::Grille& grille, int ligne, std::string_view ecrire_acc,
                                    grid::Suite_Entree& suite) {
    // A blank chord returns a default result without entering anything in the grid.
    if (Trim(ecrire_acc).empty()) return {};
    return grid::Entrer_Accord(grille, ecrire_acc, ligne, suite);
}

} // namespace quarnel::search
