/*
 * Holds the state of the three entry dialogs and turns their answers into grid entries. F2 keeps
 * only the line's candidate keys of the Maj and MinH families. F3 builds seven degree lists from a
 * per-family model, or a chord list from a table of scale rows found by a case-folded name. F4
 * offers the scales prepared for the line's chord or a free tonic and scale. Each dialog is built,
 * receives index choices that are range-checked and silently ignored when out of range, then
 * answers on OK or clears its answer on Annuler. The matching `Appliquer_` function then reads
 * that answer and enters nothing when it is blank.
 */
#include "editors/entrees.h"

#include "analysis/analyse.h"
#include "analysis/communes.h"
#include "base/index.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <algorithm>

namespace quarnel::editors {

namespace {

using theory::Trim;

using base::Index;

// Negative `i` is rejected before the size comparison, so `Index` only ever sees a non-negative
// value.
bool Dans(int i, std::size_t taille) {
    return i >= 0 && Index(i) < taille;
}

// A chord text: root, one blank, suffix; the major triad is the root alone.
std::string Accord(std::string_view racine, std::string_view chiffrage) {
    // Accord("D", "m7") gives "D m7"; Accord("C", "") gives "C", because the major triad carries
    // no suffix and so no blank.
    std::string r(racine);
    if (!chiffrage.empty()) {
        r += ' ';
        r += chiffrage;
    }
    return r;
}

// The upper-case name `decalage` semitones above the tonic index in a note table.
std::string_view Racine(const theory::Table_Notes& table, int tonique, int decalage) {
    return table[Index(tonique + decalage)];
}

// ---- F3's degree lists ------------------------------------------------------------------------

// One item of a list: the suffix on the degree's root, or the separator.
struct Item_Degre {
    // Empty for a separator item; `Listes_Degres` replaces that item with `Separateur_Degres`
    // rather than joining it to a root.
    std::string_view chiffrage;
    bool separateur = false;
};
constexpr Item_Degre Sep{{}, true};

// `active` false makes `Choisir_Degre` and `Focus_Degre` ignore the list; with `neant` set, "root
// Néant" is pushed before any items.
struct Modele_Degre {
    std::vector<Item_Degre> items;
    bool active = true;
    bool neant = false; // the root followed by " Néant", alone
};

using Modele_Famille = std::array<Modele_Degre, 7>;

const Modele_Famille& Modele_Maj() {
    static const Modele_Famille m = {{
        {{{""}, {"7M"}, Sep, {"9"}, {"11"}}},
        {{{"m"}, {"m7"}, Sep, {"m9"}, {"m11"}}},
        {{{"m"}, {"m7"}, Sep, {"mb9"}, {"m11"}}},
        {{{""}, {"7M"}, Sep, {"9"}, {"11#"}}},
        {{{""}, {"7"}, Sep, {"9"}, {"11"}}},
        {{{"m"}, {"m7"}, Sep, {"m9"}, {"m11"}}},
        {{{"mb5"}, {"m7b5"}, Sep, {"mb5b9"}, {"mb511"}}},
    }};
    return m;
}

// Degree III puts its separator after the triad, so its seventh stands among the extended chords.
const Modele_Famille& Modele_MinH() {
    static const Modele_Famille m = {{
        {{{"m"}, {"m7M"}, Sep, {"m9"}, {"m11"}}},
        {{{"mb5"}, {"m7b5"}, Sep, {"mb5b9"}, {"mb511"}}},
        {{{"5#"}, Sep, {"7M5#"}, {"5#9"}, {"5#11"}}},
        {{{"m"}, {"m7"}, Sep, {"m9"}, {"m11#"}}},
        {{{""}, {"7"}, Sep, {"b9"}, {"11"}}},
        {{{""}, {"7M"}, Sep, {"9#"}, {"11#"}}},
        {{{"mb5"}, {"7dim"}, Sep, {"mb5b9"}, {"mb5b11"}}},
    }};
    return m;
}

// No separators in this family. Degree III is inactive and holds only "root Néant": it gets
// Selection 0, but choosing or focusing it changes nothing.
const Modele_Famille& Modele_MinM() {
    static const Modele_Famille m = {{
        {{{"m"}, {"m9"}, {"m11"}}},
        {{{"m"}, {"m7"}, {"m11"}}},
        {{}, false, true},
        {{{""}, {"7"}, {"9"}}},
        {{{""}, {"7"}, {"9"}}},
        {{{"mb5"}, {"m7b5"}}},
        {{{"mb5"}, {"m7b5"}}},
    }};
    return m;
}

// Harmonic major: degree I keeps its four chords without a separator; degrees II to VII come from
// the degree tables, laid out like the other families, so that no list is left empty.
const Modele_Famille& Modele_MajH() {
    // Built once by the lambda. Degrees II to VII read suffixes 0 to 3 of `Accords_Degres[d]` in
    // the column of the "MajH" family, with a separator after the second.
    static const Modele_Famille m = [] {
        Modele_Famille t;
        t[0] = {{{""}, {"7M"}, {"9"}, {"11"}}};
        const int f = theory::Index_Famille("MajH");
        for (std::size_t d = 1; d < 7; ++d) {
            const auto& s = theory::Accords_Degres[d];
            t[d] = {{{s[0][Index(f)]}, {s[1][Index(f)]}, Sep, {s[2][Index(f)]}, {s[3][Index(f)]}}};
        }
        return t;
    }();
    return m;
}

// ---- F3's scale table -------------------------------------------------------------------------

struct Accord_Gamme {
    // Semitones above the scale's tonic index; for example, decalage 9 on a tonic at index 2 reads
    // table entry 11.
    int decalage;
    std::string_view chiffrage;
};

// `noms` holds every spelling that selects the row; `bemols` makes the roots come from the flat
// table whatever the clef.
struct Ligne_Gamme {
    std::vector<std::string_view> noms;
    std::vector<Accord_Gamme> accords;
    bool bemols = false; // roots from the flat table
};

// Searched in order and the first matching name wins, so a name must not appear in two rows if the
// later row is to be reached.
const std::vector<Ligne_Gamme>& Table_Gammes() {
    static const std::vector<Ligne_Gamme> t = {
        {{"Maj", "Majeur"},
         {{0, ""},
          {5, ""},
          {9, "m"},
          {4, "m"},
          {2, "m"},
          {11, "mb5"},
          {7, "7"},
          {0, "7M"},
          {5, "7M"},
          {9, "m7"},
          {2, "m7"},
          {11, "m7b5"},
          {0, "9"},
          {5, "9"},
          {9, "m9"},
          {2, "m9"},
          {9, "m11"},
          {2, "m11"}}},
        {{"Ionien"}, {{0, ""}, {0, "7M"}, {9, "m7"}}},
        {{"Dorien"}, {{0, "m"}, {0, "m7"}, {0, "m9"}, {0, "m11"}, {9, "m7b5"}}},
        {{"Phrygien"}, {{0, "m"}, {0, "m7"}, {0, "mb9"}, {0, "m11"}}},
        {{"Lydien"}, {{0, ""}, {0, "7M"}, {0, "9"}, {0, "11#"}}},
        {{"Mixolydien"}, {{0, ""}, {0, "7"}, {0, "9"}, {0, "11"}, {9, "m7"}}},
        {{"Aéolien"}, {{0, "m"}, {0, "m7"}, {0, "m9"}, {0, "m11"}}},
        {{"Locrien", "Locrien b6"}, {{0, "mb5"}, {0, "m7b5"}, {0, "mb5b9"}, {0, "mb511"}}},
        {{"MinH", "Mineur harmonique"}, {{0, "m"}, {0, "m7M"}, {0, "m9"}, {0, "m11"}}},
        {{"Ionien 5#", "Lydien 5#"}, {{0, "5#"}, {0, "7M5#"}, {0, "5#9"}}},
        {{"Dorien 4#"}, {{0, "m"}, {0, "m7"}, {0, "m9"}, {0, "m11#"}}},
        {{"Superphrygien"}, {{0, ""}, {0, "7"}, {0, "b9"}, {0, "11"}}},
        {{"Lydien 2#"}, {{0, ""}, {0, "7M"}, {0, "9#"}, {0, "11#"}, {9, "m7"}}},
        {{"MinM", "Mineur mélodique"}, {{0, "m"}, {0, "m7M"}, {0, "m9"}, {0, "m11"}}},
        {{"Dorien b2"}, {{0, "m"}, {0, "m7"}, {0, "mb9"}, {0, "m11"}, {9, "m7b5"}}},
        {{"Bartok"}, {{0, ""}, {0, "7"}, {0, "9"}, {0, "11#"}}},
        {{"Mixolydien b13"}, {{0, ""}, {0, "7"}, {0, "9"}, {0, "11"}}},
        // The code offers the chords of its own name: all four lie inside the scale.
        {{"Aéolien b5", "Eolb5"}, {{0, "mb5"}, {0, "m7b5"}, {0, "mb59"}, {0, "mb511"}}},
        {{"Superlocrien"}, {{0, "mb5"}, {0, "m7b5"}, {0, "mb5b9"}}},
        {{"MinHg", "Mineur Hongrois"}, {{0, "m"}, {0, "m7M"}, {0, "m9"}, {0, "m11#"}}},
        {{"MajHg", "Majeur Hongrois"}, {{0, ""}, {0, "7"}, {0, "9#"}, {0, "11#"}}},
        {{"Napolitain Majeur", "Napolitain Mineur"},
         {{0, "m"}, {0, "m7M"}, {0, "mb9"}, {0, "m11"}}},
        {{"Dim", "Diminué"}, {{0, "mb5"}, {0, "7dim"}}},
        {{"Pmin", "Pentatonique mineur", "Penta mineur"}, {{0, "m"}, {0, "m7"}, {3, ""}}},
        {{"Harmonique Double"}, {{0, ""}, {0, "7M"}, {0, "b9"}, {0, "11"}}},
        {{"HarmD"}, {{0, ""}, {0, "7M"}, {0, "b9"}, {0, "11"}}, true},
        {{"Blues"}, {{0, "7"}, {0, "sus4"}, {0, "7sus4"}, {0, "m"}, {0, "m7"}}},
        {{"PTons", "Par Tons"}, {{0, "5#"}, {0, "5#9"}}},
        // The grid shows the code "Alter" under its display name.
        {{"Alter", "Altéré"}, {{0, "mb5"}, {0, "7dim"}, {0, "mb5b9"}}},
        {{"DDim", "Demi Diminué"}, {{0, "mb5"}, {0, "7dim"}, {0, "7"}, {0, "9#"}, {0, "b9"}}},
        {{"Aug", "Augmenté"}, {{0, "5#"}, {0, "7M5#"}}},
    };
    return t;
}

// Letters compared without regard to case: ASCII, and the accented capitals of the names.
std::string Replier(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c >= 'A' && c <= 'Z') {
            r += static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < texte.size() &&
                   static_cast<unsigned char>(texte[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(texte[i + 1]) <= 0x9E) {
            // UTF-8 capitals À..Þ fold to à..þ by their second byte.
            r += c;
            // For example "É" (C3 89) becomes "é" (C3 A9); `++i` then skips the consumed second
            // byte.
            r += static_cast<char>(static_cast<unsigned char>(texte[i + 1]) + 0x20);
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// Linear scan over every row and name. The returned pointer refers into the static table and stays
// valid; nullptr means no row matched.
const Ligne_Gamme* Chercher_Ligne_Gamme(std::string_view nom) {
    const std::string cle = Replier(nom);
    for (const Ligne_Gamme& l : Table_Gammes())
        for (std::string_view n : l.noms)
            if (Replier(n) == cle) return &l;
    return nullptr;
}

} // namespace

// Copies the twelve names into owned strings, so a dialog keeps its tonics independently of the
// table.
std::array<std::string, 12> Toniques_Entree(std::string_view clef) {
    const theory::Table_Notes& table = theory::Table_Majuscules(clef);
    std::array<std::string, 12> t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = std::string(table[i]);
    return t;
}

// ---- F2 ---------------------------------------------------------------------------------------

Dialogue_Tonalite::Dialogue_Tonalite(std::string_view accord_ligne,
                                     std::span<const std::string> tonalites_communes,
                                     std::string_view clef)
    : panneau_accord_(!Trim(accord_ligne).empty()), accord_(Trim(accord_ligne)),
      toniques_(Toniques_Entree(clef)) {
    // Blank entries are skipped, and the kept keys stay in their given order. A key is kept only
    // when its family, read by `theory::Modal` and trimmed, is exactly "Maj" or "MinH".
    for (const std::string& t : tonalites_communes) {
        const std::string_view cle = Trim(t);
        if (cle.empty()) continue;
        const std::string famille = theory::Trim_Copy(theory::Modal(cle));
        if (famille == "Maj" || famille == "MinH") tonalites_.emplace_back(cle);
    }
    // The first key is preselected; with an empty list the selection stays -1 and OK answers "".
    if (!tonalites_.empty()) selection_tonalite_ = 0;
}

std::string Dialogue_Tonalite::Entete() const {
    if (!panneau_accord_) return std::string(Entete_Tonalite_Libre);
    return std::string(Entete_Tonalite_Accord) + accord_;
}

// Like the other setters, an out-of-range index leaves the current choice unchanged.
void Dialogue_Tonalite::Choisir_Tonalite(int index) {
    if (Dans(index, tonalites_.size())) selection_tonalite_ = index;
}
void Dialogue_Tonalite::Choisir_Tonique(int index) {
    if (Dans(index, toniques_.size())) tonique_ = index;
}
void Dialogue_Tonalite::Choisir_Famille(int index) {
    if (Dans(index, Familles_Entree_Tonalite.size())) famille_ = index;
}
// The list item 0..15 maps to a count of 1..16, so item 3 repeats the key on four lines.
void Dialogue_Tonalite::Choisir_Repetitions(int item) {
    if (item >= 0 && item < Repetitions_Max) repetitions_ = item + 1;
}

// The chord panel answers the selected key. The free panel joins a tonic and a family: tonique_ 2
// with famille_ 1 gives toniques_[2] + " MinH".
void Dialogue_Tonalite::OK() {
    if (panneau_accord_) {
        reponse_ = selection_tonalite_ >= 0 ? tonalites_[Index(selection_tonalite_)] : "";
    } else {
        reponse_ = toniques_[Index(tonique_)] + " " +
                   std::string(Familles_Entree_Tonalite[Index(famille_)]);
    }
}

// An empty answer makes `Appliquer_Dialogue_Tonalite` enter nothing.
void Dialogue_Tonalite::Annuler() {
    reponse_.clear();
}

// An invalid line or a blank chord returns an empty opening, and the dialog then shows its free
// panel.
Ouverture_Tonalite Preparer_Dialogue_Tonalite(grid::Grille& grille, int ligne) {
    Ouverture_Tonalite o;
    if (!grille.Ligne_Valide(ligne)) return o;
    o.Accord_Ligne = theory::Trim_Copy(grille.Lignes[Index(ligne)].Accord);
    if (o.Accord_Ligne.empty()) return o;
    // The pending analysis is run before the candidates are read, and the flag is cleared so the
    // next opening does not run it again.
    if (grille.Analyse.Analyse_En_Attente) {
        analysis::Executer(grille);
        grille.Analyse.Analyse_En_Attente = false;
    }
    const analysis::Liste_Tonalites candidats = analysis::Candidats_Ligne(grille, ligne);
    // The strip proposes the first ten.
    for (int i = 0; i < std::min(candidats.Nombre, 10); ++i)
        o.Tonalites_Communes_Ligne.emplace_back(candidats.Tonalites[Index(i)]);
    return o;
}

grid::Resultat_Saisie Appliquer_Dialogue_Tonalite(grid::Grille& grille, int ligne,
                                                  const Dialogue_Tonalite& dialogue,
                                                  grid::Suite_Entree& suite) {
    // A blank or all-whitespace answer returns a default result and leaves the grid untouched.
    if (Trim(dialogue.Reponse_Entree()).empty()) return {};
    return grid::Entrer_Tonalite_Dialogue(grille, dialogue.Reponse_Entree(), ligne,
                                          dialogue.Repetitions_Tonalite(), suite);
}

// ---- F3 ---------------------------------------------------------------------------------------

std::array<Liste_Degre, 7> Listes_Degres(std::string_view tonalite, std::string_view clef) {
    // The key is split into tonic and family. Family indices 0 to 3 pick a model; any other
    // family, or an unknown tonic, leaves seven default lists (empty, active, Selection -1). "D
    // MinH", for example, uses `Modele_MinH`.
    std::array<Liste_Degre, 7> listes;
    const theory::Texte_Coupe c = theory::Couper_Texte(tonalite);
    const int t = theory::Index_Tonique(c.Tete);
    const Modele_Famille* modele = nullptr;
    const int f = theory::Index_Famille(c.Reste);
    if (f == 0) modele = &Modele_Maj();
    if (f == 1) modele = &Modele_MinH();
    if (f == 2) modele = &Modele_MinM();
    if (f == 3) modele = &Modele_MajH();
    if (t < 0 || modele == nullptr) return listes;

    const theory::Table_Notes& table = theory::Table_Majuscules(clef);
    // Degree d's root lies `Decalages_Degres[f][d]` semitones above the tonic, spelt from the
    // table the clef selects.
    const auto& decalages = theory::Decalages_Degres[Index(f)];
    for (std::size_t d = 0; d < 7; ++d) {
        const Modele_Degre& m = (*modele)[d];
        const std::string_view racine = Racine(table, t, decalages[d]);
        Liste_Degre& l = listes[d];
        l.Active = m.active;
        // A separator item becomes the dash string. It stays selectable, and `Entrer_Accord` is
        // left to refuse it.
        if (m.neant) l.Accords.push_back(std::string(racine) + " Néant");
        for (const Item_Degre& item : m.items)
            l.Accords.push_back(item.separateur ? std::string(Separateur_Degres)
                                                : Accord(racine, item.chiffrage));
        // Every non-empty list starts on its first item, which `Focus_Degre` then reports.
        l.Selection = l.Accords.empty() ? -1 : 0;
    }
    return listes;
}

// "E Pentatonique mineur" finds the Pmin row and gives "E m", "E m7", then the bare name of the
// root three semitones above the tonic. An unknown tonic or row gives an empty list.
std::vector<std::string> Liste_Accords_Gamme(std::string_view gamme, std::string_view clef) {
    std::vector<std::string> liste;
    const theory::Texte_Coupe c = theory::Couper_Texte(gamme);
    const int t = theory::Index_Tonique(c.Tete);
    const Ligne_Gamme* ligne = Chercher_Ligne_Gamme(c.Reste);
    if (t < 0 || ligne == nullptr) return liste;
    const theory::Table_Notes& table =
        ligne->bemols ? theory::Bemols_Majuscules : theory::Table_Majuscules(clef);
    for (const Accord_Gamme& a : ligne->accords)
        liste.push_back(Accord(Racine(table, t, a.decalage), a.chiffrage));
    return liste;
}

// The panel follows which cells are non-empty: both give Onglets, the key alone Par_Degres, the
// scale alone Liste, and neither Libre. Only the lists of the panels shown are computed.
Dialogue_Accord::Dialogue_Accord(std::string_view tonalite_ligne, std::string_view gamme_ligne,
                                 std::string_view clef)
    : tonalite_(Trim(tonalite_ligne)), gamme_(Trim(gamme_ligne)), toniques_(Toniques_Entree(clef)) {
    const bool cle = !tonalite_.empty();
    const bool gamme = !gamme_.empty();
    panneau_ = cle && gamme ? Panneau::Onglets
               : cle        ? Panneau::Par_Degres
               : gamme      ? Panneau::Liste
                            : Panneau::Libre;
    if (cle) degres_ = Listes_Degres(tonalite_, clef);
    if (gamme) liste_ = Liste_Accords_Gamme(gamme_, clef);
}

std::string Dialogue_Accord::Entete_Degres() const {
    return std::string(Entete_Accord_Degres) + tonalite_;
}
std::string Dialogue_Accord::Entete_Liste() const {
    return std::string(Entete_Accord_Liste) + gamme_;
}

// A bad degree, an inactive list or a bad item is ignored. The answer is left alone here;
// `OK_Degres` takes it from `label2_`.
void Dialogue_Accord::Choisir_Degre(int degre, int item) {
    if (!Dans(degre, degres_.size())) return;
    Liste_Degre& l = degres_[Index(degre)];
    if (!l.Active || !Dans(item, l.Accords.size())) return;
    l.Selection = item;
    label2_ = l.Accords[Index(item)];
}

// Both the label and the answer take the list's current choice, or "" for an empty list.
void Dialogue_Accord::Focus_Degre(int degre) {
    if (!Dans(degre, degres_.size())) return;
    const Liste_Degre& l = degres_[Index(degre)];
    if (!l.Active) return;
    label2_ = l.Selection >= 0 ? l.Accords[Index(l.Selection)] : "";
    reponse_ = label2_;
}

void Dialogue_Accord::OK_Degres() {
    reponse_ = theory::Trim_Copy(label2_);
}

void Dialogue_Accord::Choisir_Liste(int item) {
    if (Dans(item, liste_.size())) selection_liste_ = item;
}

// The list is not preselected, so OK before any choice answers "".
void Dialogue_Accord::OK_Liste() {
    reponse_ = selection_liste_ >= 0 ? theory::Trim_Copy(liste_[Index(selection_liste_)]) : "";
}

void Dialogue_Accord::Choisir_Tonique(int index) {
    if (Dans(index, toniques_.size())) tonique_ = index;
}
void Dialogue_Accord::Choisir_Type(int index) {
    if (Dans(index, Types_Accord_Libre.size())) type_ = index;
}

// "M" maps to an empty suffix and `Trim_Copy` drops the trailing blank, so the major triad is the
// tonic alone. The "------" type gives a separator-like answer that the entry refuses.
void Dialogue_Accord::OK_Libre() {
    const std::string_view type = Types_Accord_Libre[Index(type_)];
    reponse_ = theory::Trim_Copy(toniques_[Index(tonique_)] + " " +
                                 std::string(type == "M" ? std::string_view{} : type));
}

void Dialogue_Accord::Annuler() {
    reponse_.clear();
}

// The answer is cleared, so nothing is entered and only the follow-up request reaches the main
// window.
void Dialogue_Accord::Sequences_Tonales() {
    reponse_.clear();
    suite_.Sequence_Tonale = true;
}

void Dialogue_Accord::Sequences_Modales() {
    reponse_.clear();
    suite_.Sequence_Modale = true;
}

grid::Resultat_Saisie Appliquer_Dialogue_Accord(grid::Grille& grille, int ligne,
                                                const Dialogue_Accord& dialogue,
                                                grid::Suite_Entree& suite) {
    // A blank answer or an invalid line enters nothing.
    if (Trim(dialogue.Reponse_Entree()).empty() || !grille.Ligne_Valide(ligne)) return {};
    // A separator ("------------------------", "F# ------") is refused by the entry itself.
    return grid::Entrer_Accord(grille, dialogue.Reponse_Entree(), ligne, suite);
}

// ---- F4 ---------------------------------------------------------------------------------------

const std::array<std::string_view, 41> Gammes_Entree_Libre = {
    "Majeur",
    "Mineur harmonique",
    "Mineur mélodique",
    "Pentatonique mineur",
    Separateur_Gammes,
    "Ionien",
    "Dorien",
    "Phrygien",
    "Lydien",
    "Diminuée",
    "Mixolydien",
    "Aéolien",
    "Locrien",
    Separateur_Gammes,
    "Mineur harmonique",
    "Locrien b6",
    "Ionien 5#",
    "Dorien 4#",
    "Superphrygien",
    "Lydien 2#",
    "Altéré",
    Separateur_Gammes,
    "Mineur mélodique",
    "Dorien b2",
    "Lydien 5#",
    "Bartok",
    "Mixolydien b13",
    "Aéolien b5",
    "Superlocrien",
    Separateur_Gammes,
    "Majeur harmonique",
    "Majeur Hongrois",
    "Mineur Hongrois",
    "Napolitain Majeur",
    "Napolitain Mineur",
    "Harmonique Double",
    "Diminué",
    "Demi Diminué",
    "Augmenté",
    "Par Tons",
    "Blues",
};

// The list panel opens only when the line has a chord and its list is not flagged absent. Blank
// entries are dropped, and preselecting the first entry also sets the answer. The tonics always
// use sharps.
Dialogue_Gamme::Dialogue_Gamme(bool accord_present,
                               std::span<const std::string> liste_gammes_accord,
                               bool liste_gammes_absente, std::string_view accord_liste_gammes)
    : panneau_liste_(accord_present && !liste_gammes_absente), accord_(accord_liste_gammes),
      toniques_(Toniques_Entree("#")) {
    if (!panneau_liste_) return;
    for (const std::string& e : liste_gammes_accord)
        if (!Trim(e).empty()) liste_.push_back(e);
    if (!liste_.empty()) Choisir_Liste(0);
}

std::string Dialogue_Gamme::Entete() const {
    return panneau_liste_ ? std::string(Entete_Gamme_Accord) + accord_
                          : std::string(Entete_Gamme_Libre);
}

// The answer is normalised to the first word, one blank, then the trimmed rest: "E   Dorien "
// gives "E Dorien". An entry without a blank gets a trailing blank, which
// `Appliquer_Dialogue_Gamme` trims.
void Dialogue_Gamme::Choisir_Liste(int item) {
    if (!Dans(item, liste_.size())) return;
    selection_liste_ = item;
    const std::string& e = liste_[Index(item)];
    const auto blanc = e.find(' ');
    reponse_ = blanc == std::string::npos
                   ? e + " "
                   : e.substr(0, blanc) + " " + theory::Trim_Copy(e.substr(blanc + 1));
}

void Dialogue_Gamme::Choisir_Tonique(int index) {
    if (Dans(index, toniques_.size())) tonique_ = index;
}
void Dialogue_Gamme::Choisir_Gamme(int index) {
    if (Dans(index, Gammes_Entree_Libre.size())) gamme_ = index;
}

// State "OK" is set first. The list panel keeps the answer set by `Choisir_Liste`. In the free
// panel, a separator name (any '-') clears both answer and state, so the later apply step enters
// nothing.
void Dialogue_Gamme::OK() {
    etat_ = "OK";
    if (panneau_liste_) return;
    const std::string_view nom = Gammes_Entree_Libre[Index(gamme_)];
    if (nom.find('-') != std::string_view::npos) {
        reponse_.clear();
        etat_.clear();
    } else {
        reponse_ = toniques_[Index(tonique_)] + " " + std::string(nom);
    }
}

// Only the state is cleared; a leftover answer is ignored because applying requires "OK".
void Dialogue_Gamme::Annuler() {
    etat_.clear();
}

// Like cancelling, this leaves the state empty so no scale is entered; only the F6 follow-up is
// requested.
void Dialogue_Gamme::Sequences_Modales() {
    etat_.clear();
    suite_.Sequence_Modale = true;
}

grid::Resultat_Saisie Appliquer_Dialogue_Gamme(grid::Grille& grille, int ligne,
                                               const Dialogue_Gamme& dialogue,
                                               grid::Suite_Entree& suite) {
    // Four conditions must all hold: state "OK", a valid line, a non-empty trimmed answer, and an
    // answer that does not start with '-', which would mark a separator.
    const std::string reponse = theory::Trim_Copy(dialogue.Reponse_Gamme());
    if (dialogue.Etat_Gamme() != "OK" || !grille.Ligne_Valide(ligne) || reponse.empty() ||
        reponse.front() == '-')
        return {};
    return grid::Entrer_Gamme(grille, reponse, ligne, suite);
}

} // namespace quarnel::editors
