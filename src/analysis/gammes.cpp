/*
 * Builds the note spellings of keys and scales for the grid's scale column and colours the scale
 * notes that fall outside the line's key. It also maps a chord's suffix to a fixed list of
 * playable scales, built from offsets above the chord's root with section headers between them. A
 * click on a scale cell refreshes that list in a caller-held Gammes_Accord and, when the suffix
 * has no list, answers a message to show. A separate name table turns scale names into sharp-spelt
 * notes and intervals for playback, using the same shared scale catalogue as the scale column.
 */
#include "analysis/gammes.h"

#include <algorithm>

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;
// Splits a text into its leading root and the rest, as structured bindings show below.
constexpr auto Couper = Couper_Texte;

} // namespace

std::array<std::string_view, 7> Ecriture_Gammes(std::string_view tonalite, std::string_view clef) {
    std::array<std::string_view, 7> notes{};
    const Tonalite_Lue cle = Lire_Tonalite(tonalite);
    if (!cle.Valide()) return notes;
    const auto& decalages = theory::Decalages_Degres[static_cast<std::size_t>(cle.Famille)];
    for (std::size_t d = 0; d < 7; ++d)
        notes[d] = Nom_Note(cle.Tonique + decalages[d], clef);
    return notes;
}

// ---- Scale column ---------------------------------------------------------------------------

std::array<std::string_view, 8> Notes_Gamme_Ligne(std::string_view gamme, std::string_view clef) {
    std::array<std::string_view, 8> notes{};
    // For example "D Dorien" splits into the tonic "D" and the scale name, which is then looked up
    // in the catalogue.
    const auto [tonique, nom] = Couper(gamme);
    const int t = Classe_Note(tonique);
    // An unknown tonic or scale name gives eight empty names, that is a row with no notes.
    if (t < 0) return notes;
    const theory::Gamme* g = theory::Chercher_Gamme(nom);
    if (g == nullptr) return notes;
    // Scales with more than eight notes are cut to the eight cells; shorter ones leave trailing
    // cells empty.
    for (std::size_t k = 0; k < g->Nombre_Notes && k < notes.size(); ++k)
        notes[k] = Nom_Note(t + g->Demi_Tons[k], clef);
    return notes;
}

void Aff_Alt_ds_Gam(Affichage_Gamme& affichage, std::string_view tonalite,
                    std::string_view /*clef*/) {
    // The key's twelve-bit pitch-class set; each scale note is tested against it by bit.
    const Masque_Notes cle = Masque_Tonalite(Lire_Tonalite(tonalite));
    for (std::size_t k = 0; k < affichage.Notes.size(); ++k) {
        // Cell 0 is the scale's caption, so note k goes to cell k + 1.
        Couleurs_Cellule& c = affichage.Couleurs[k + 1];
        // Every note cell is reset first, so colours left from an earlier scale never remain.
        c = {Couleur_Texte_Bouton, Couleur_Fond_Gamme};
        const std::string_view note = affichage.Notes[k];
        // An empty cell keeps the plain colours.
        if (note.empty()) continue;
        // The key's notes and the scale's are spelt alike: the pitch class decides.
        const int classe = Classe_Note(Trim(note));
        // A name that cannot be read is coloured as an alteration, like a note outside the key.
        if (classe < 0 || (cle & (1u << classe)) == 0)
            c = {Couleur_Texte_Alteration, Couleur_Fond_Alteration};
    }
}

Affichage_Gamme Maj_Game(std::string_view gamme, std::string_view tonalite, std::string_view clef) {
    Affichage_Gamme a;
    // A blank scale leaves the display in its default state.
    if (Trim(gamme).empty()) return a;
    // An exact text match with the line's key picks the caption colour; no trimming is done here.
    a.Couleurs[0].Texte = gamme == tonalite ? Couleur_Gamme_Tonalite : Couleur_Gamme_Autre;
    a.Notes = Notes_Gamme_Ligne(gamme, clef);
    Aff_Alt_ds_Gam(a, tonalite, clef);
    return a;
}

Gamme_Par_Defaut Maj_Gam2(std::string_view tonalite, std::string_view clef) {
    Gamme_Par_Defaut r;
    const auto [tonique, famille] = Couper(tonalite);
    if (tonique.empty()) return r;
    // The tonic is copied as written.
    r.Gamme = std::string(tonique);
    // Only the family "Maj" gives a major scale; every other family text, "MinH" or not, gives the
    // harmonic minor. "D MinH" becomes "D Mineur harmonique".
    r.Gamme += famille == "Maj" ? " Majeur" : " Mineur harmonique";
    r.Affichage.Couleurs[0].Texte =
        r.Gamme == tonalite ? Couleur_Gamme_Tonalite : Couleur_Gamme_Autre;
    // Only the notes are filled here; the cell colours keep their defaults, since Aff_Alt_ds_Gam
    // is not called.
    r.Affichage.Notes = Notes_Gamme_Ligne(r.Gamme, clef);
    return r;
}

// ---- Playable scales ------------------------------------------------------------------------

namespace {

// An entry of a list: a section header (decalage < 0) or a scale on the root + decalage.
struct Entree_Liste {
    // Semitones above the chord's root, or -1 for a header whose text is shown as it stands.
    int decalage;
    std::string_view texte;
};
// The header entries are shared by every list below.
constexpr Entree_Liste GU{-1, Entete_GU};
constexpr Entree_Liste GU2{-1, Entete_GU2};
constexpr Entree_Liste MG{-1, Entete_MG};
constexpr Entree_Liste MG2{-1, Entete_MG2};
constexpr Entree_Liste MH{-1, Entete_MH};
constexpr Entree_Liste MM{-1, Entete_MM};
constexpr Entree_Liste MS{-1, Entete_MS};

// For a major triad on C, {7, " Majeur"} lists "G Majeur" and {2, " Penta mineur"} lists "D Penta
// mineur".
constexpr auto L_Majeur = std::to_array<Entree_Liste>({GU,
                                                       {0, " Majeur"},
                                                       {7, " Majeur"},
                                                       {2, " Penta mineur"},
                                                       {4, " Penta mineur"},
                                                       {9, " Penta mineur"},
                                                       {11, " Penta mineur"},
                                                       MG,
                                                       {0, " Ionien"},
                                                       {0, " Lydien"},
                                                       {0, " Mixolydien"},
                                                       MH,
                                                       {0, " Superphrygien"},
                                                       {0, " Lydien 2#"},
                                                       MM,
                                                       {0, " Bartok"},
                                                       {0, " Mixolydien b13"},
                                                       MS,
                                                       {0, " MajH"},
                                                       {0, " Majeur Hongrois"},
                                                       {0, " Harmonique double"},
                                                       {0, " Blues"}});
// Entries with offset 0 name a scale on the chord's own root.
constexpr auto L_Sus4 = std::to_array<Entree_Liste>({GU, {0, " Majeur"}, MS, {0, " Blues"}});
// A 7sus4 on G lists "F Majeur" (10 above) and "C Majeur" (5 above).
constexpr auto L_7Sus4 = std::to_array<Entree_Liste>({GU, {10, " Majeur"}, {5, " Majeur"}, MS});
// For a dominant seventh on G, {5, " Majeur"} gives "C Majeur".
constexpr auto L_7 = std::to_array<Entree_Liste>({GU,
                                                  {5, " Majeur"},
                                                  {0, " Penta mineur"},
                                                  {9, " Penta mineure"},
                                                  MG,
                                                  {0, " Mixolydien"},
                                                  MH,
                                                  {0, " Superphrygien"},
                                                  MM,
                                                  {0, " Bartok"},
                                                  {0, " Mixolydien b13"},
                                                  MS,
                                                  {0, " Majeur Hongrois"},
                                                  {0, " Harmonique double"},
                                                  {0, " Demi Diminué"},
                                                  {0, " Par tons"}});
constexpr auto L_7M = std::to_array<Entree_Liste>({GU,
                                                   {0, " Majeur"},
                                                   {7, " Majeur"},
                                                   {2, " Penta mineur"},
                                                   {4, " Penta mineur"},
                                                   {9, " Penta mineur"},
                                                   {11, " Penta mineur"},
                                                   MG,
                                                   {0, " Ionien"},
                                                   {0, " Lydien"},
                                                   MH,
                                                   {0, " Lydien 2#"},
                                                   MS,
                                                   {0, " MajH"},
                                                   {0, " Harmonique double"}});
// For a minor chord on A (9), offset 10 gives (9 + 10) mod 12 = 7, that is "G Majeur", and offset
// 3 gives "C Majeur".
constexpr auto L_m = std::to_array<Entree_Liste>({GU,
                                                  {10, " Majeur"},
                                                  {3, " Majeur"},
                                                  {8, " Majeur"},
                                                  MG,
                                                  {0, " Dorien"},
                                                  {0, " Phrygien"},
                                                  {0, " Aéolien"},
                                                  MH,
                                                  {0, " Mineur harmonique"},
                                                  {0, " Dorien 4#"},
                                                  MM,
                                                  {0, " Mineur mélodique"},
                                                  {0, " Dorien b2"},
                                                  MS,
                                                  {0, " Mineur Hongrois"},
                                                  {0, " Napolitain Majeur"},
                                                  {0, " Napolitain Mineur"},
                                                  {0, " Blues"}});
constexpr auto L_m7 = std::to_array<Entree_Liste>({GU,
                                                   {10, " Majeur"},
                                                   {3, " Majeur"},
                                                   {0, " Penta mineur"},
                                                   {2, " Penta mineur"},
                                                   {7, " Penta mineur"},
                                                   MG,
                                                   {0, " Dorien"},
                                                   {0, " Phrygien"},
                                                   {0, " Aéolien"},
                                                   MH,
                                                   {0, " Dorien 4#"},
                                                   MM,
                                                   {0, " Dorien b2"},
                                                   MS,
                                                   {0, " Blues"}});
// Shared by "m7b5" and "mb5" in Listes_Suffixes.
constexpr auto L_m7b5 = std::to_array<Entree_Liste>({GU,
                                                     {1, " Majeur"},
                                                     {3, " Mineur mélodique"},
                                                     MG,
                                                     {0, " Locrien"},
                                                     MH,
                                                     {0, " Locrien b6"},
                                                     {0, " Altéré"},
                                                     MM,
                                                     {0, " Aéolien b5"},
                                                     {0, " Superlocrien"},
                                                     MS,
                                                     {0, " Diminué"},
                                                     {0, " Demi Diminué"}});
// Opens with the GU2 header rather than GU.
constexpr auto L_m7M = std::to_array<Entree_Liste>({GU2,
                                                    {0, " Mineur harmonique"},
                                                    {0, " Mineur mélodique"},
                                                    MS,
                                                    {0, " Napolitain Majeur"},
                                                    {0, " Napolitain Mineur"}});
// A list may start straight with a section header, with no entry under GU.
constexpr auto L_7dim = std::to_array<Entree_Liste>(
    {MH, {1, " Mineur harmonique"}, {0, " Altéré"}, MS, {0, " Diminué"}, {0, " Demi Diminué"}});
// Shared by "5#" and "7M5#".
constexpr auto L_5d = std::to_array<Entree_Liste>({MH,
                                                   {9, " Mineur harmonique"},
                                                   {0, " Ionien 5#"},
                                                   MM,
                                                   {0, " Lydien 5#"},
                                                   MS,
                                                   {0, " Augmenté"}});
constexpr auto L_5d9 = std::to_array<Entree_Liste>(
    {MH, {9, " Mineur harmonique"}, {0, " Ionien 5#"}, MM, {0, " Lydien 5#"}});
constexpr auto L_9 = std::to_array<Entree_Liste>({GU,
                                                  {0, " Majeur"},
                                                  MG,
                                                  {0, " Ionien"},
                                                  {0, " Lydien"},
                                                  {0, " Mixolydien"},
                                                  MM,
                                                  {0, " Bartok"},
                                                  {0, " Mixolydien b13"},
                                                  MS,
                                                  {0, " Majeur harmonique"}});
constexpr auto L_b9 = std::to_array<Entree_Liste>(
    {MH, {5, " Mineur harmonique"}, {0, " Superphrygien"}, MS, {0, " Harmonique double"}});
constexpr auto L_9d = std::to_array<Entree_Liste>(
    {MH, {4, " Mineur harmonique"}, {0, " Lydien 2#"}, MS, {0, " Majeur Hongrois"}});
constexpr auto L_m9 = std::to_array<Entree_Liste>({GU,
                                                   {10, " Majeur"},
                                                   {3, " Majeur"},
                                                   {0, " Mineur harmonique"},
                                                   {7, " Mineur harmonique"},
                                                   {0, " Penta mineur"},
                                                   {2, " Penta mineur"},
                                                   {7, " Penta mineur"},
                                                   {0, " Mineur mélodique"},
                                                   MG,
                                                   {0, " Dorien"},
                                                   {0, " Aéolien"},
                                                   MH,
                                                   {0, " Dorien 4#"}});
constexpr auto L_mb9 = std::to_array<Entree_Liste>({MG,
                                                    {0, " Phrygien"},
                                                    MM,
                                                    {0, " Dorien b2"},
                                                    MS,
                                                    {0, " Napolitain Majeur"},
                                                    {0, " Napolitain Mineur"}});
// Uses the MG2 header in place of MG.
constexpr auto L_mb5b9 = std::to_array<Entree_Liste>({GU,
                                                      {1, " Majeur"},
                                                      {1, " Mineur harmonique"},
                                                      {10, " Mineur harmonique"},
                                                      MG2,
                                                      {0, " Locrien"},
                                                      MH,
                                                      {0, " Locrien b6"},
                                                      {0, " Altéré"},
                                                      MM,
                                                      {0, " Superlocrien"}});
// A single scale under its header.
constexpr auto L_mb5b11 = std::to_array<Entree_Liste>({GU, {1, " Mineur harmonique"}});
constexpr auto L_mb511 = std::to_array<Entree_Liste>({GU,
                                                      {1, " Majeur"},
                                                      {10, " Mineur harmonique"},
                                                      MG,
                                                      {0, " Locrien"},
                                                      MH,
                                                      {0, " Locrien b6"},
                                                      MM,
                                                      {0, " Aéolien b5"}});
constexpr auto L_11 = std::to_array<Entree_Liste>({GU,
                                                   {0, " Majeur"},
                                                   {5, " Majeur"},
                                                   {5, " Mineur harmonique"},
                                                   MG,
                                                   {0, " Ionien"},
                                                   {0, " Mixolydien"},
                                                   MH,
                                                   {0, " Superphrygien"},
                                                   MM,
                                                   {0, " Mixolydien b13"},
                                                   MS,
                                                   {0, " Majeur harmonique"},
                                                   {0, " Harmonique double"}});
constexpr auto L_m11 = std::to_array<Entree_Liste>({GU,
                                                    {10, " Majeur"},
                                                    {8, " Majeur"},
                                                    {3, " Majeur"},
                                                    {0, " Mineur harmonique"},
                                                    {0, " Mineur mélodique"},
                                                    MG,
                                                    {0, " Dorien"},
                                                    {0, " Phrygien"},
                                                    {0, " Aéolien"},
                                                    MM,
                                                    {0, " Dorien b2"},
                                                    MS,
                                                    {0, " Napolitain Majeur"},
                                                    {0, " Napolitain Mineur"}});
constexpr auto L_11d = std::to_array<Entree_Liste>({GU,
                                                    {7, " Majeur"},
                                                    {4, " Mineur harmonique"},
                                                    MG,
                                                    {0, " Lydien"},
                                                    MH,
                                                    {0, " Lydien 2#"},
                                                    MM,
                                                    {0, " Bartok"}});
constexpr auto L_m11d = std::to_array<Entree_Liste>(
    {GU, {7, " Mineur harmonique"}, MH, {0, " Dorien 4#"}, MS, {0, " Majeur Hongrois"}});
constexpr auto L_5d11 = std::to_array<Entree_Liste>({GU, {9, " Mineur harmonique"}});

// A suffix with its list.
struct Liste_Suffixe {
    std::string_view suffixe;
    std::span<const Entree_Liste> entrees;
};

// One entry per suffix the playable-scale lists know. Two lists each serve two suffixes.
constexpr std::array<Liste_Suffixe, 27> Listes_Suffixes = {{
    {"", L_Majeur},       {"sus4", L_Sus4},   {"7sus4", L_7Sus4}, {"7", L_7},
    {"7M", L_7M},         {"m", L_m},         {"m7", L_m7},       {"m7b5", L_m7b5},
    {"mb5", L_m7b5},      {"m7M", L_m7M},     {"7dim", L_7dim},   {"5#", L_5d},
    {"7M5#", L_5d},       {"5#9", L_5d9},     {"9", L_9},         {"b9", L_b9},
    {"9#", L_9d},         {"m9", L_m9},       {"mb9", L_mb9},     {"mb5b9", L_mb5b9},
    {"mb5b11", L_mb5b11}, {"mb511", L_mb511}, {"11", L_11},       {"m11", L_m11},
    {"11#", L_11d},       {"m11#", L_m11d},   {"5#11", L_5d11},
}};

// Keys computed at compile time, in the order of Listes_Suffixes, so a lookup compares integers.
constexpr auto Cles_Listes = [] {
    std::array<std::uint64_t, Listes_Suffixes.size()> cles{};
    for (std::size_t i = 0; i < cles.size(); ++i)
        cles[i] = Cle_Courte(Listes_Suffixes[i].suffixe);
    return cles;
}();

// The suffix is trimmed before hashing; the first matching key wins and nullptr means no list.
const Liste_Suffixe* Chercher_Liste(std::string_view suffixe) {
    const std::uint64_t cle = Cle_Courte(Trim(suffixe));
    for (std::size_t i = 0; i < Cles_Listes.size(); ++i)
        if (Cles_Listes[i] == cle) return &Listes_Suffixes[i];
    return nullptr;
}

} // namespace

bool Suffixe_A_Liste(std::string_view suffixe) {
    return Chercher_Liste(suffixe) != nullptr;
}

std::vector<std::string> Liste_Gammes(std::string_view accord, std::string_view /*clef*/) {
    std::vector<std::string> liste;
    // The chord's suffix picks the list; a suffix without a list gives an empty vector.
    const Liste_Suffixe* l = Chercher_Liste(theory::Chiffrage_Trim(accord));
    if (l == nullptr) return liste;
    // A root in either spelling is read; only an unknown one falls back to C.
    const int r = std::max(Classe_Note(theory::Tonique_Trim(accord)), 0);
    liste.reserve(l->entrees.size());
    for (const Entree_Liste& e : l->entrees) {
        // Headers are copied verbatim, without a root.
        if (e.decalage < 0) {
            liste.emplace_back(e.texte);
            continue;
        }
        // Roots are always spelt with sharps, whatever the clef: Classe12 of root plus offset
        // picks the upper-case sharp name.
        std::string texte(theory::Dieses_Majuscules[Classe12(r + e.decalage)]);
        texte += e.texte;
        liste.push_back(std::move(texte));
    }
    return liste;
}

void Maj_ListeGammes(std::string_view accord, std::string_view clef, Gammes_Accord& etat) {
    // A blank chord leaves the whole state unchanged.
    if (Trim(accord).empty()) return;
    etat.Liste_Gammes_Accord = Liste_Gammes(accord, clef);
    // The flag is only set here, never cleared; Clic_Cellule_Gamme clears it before calling.
    if (etat.Liste_Gammes_Accord.empty()) etat.Liste_Gammes_Absente = true;
}

namespace {

// The suffixes for which Ctrl + click on a scale cell opens the scale entry dialog.
constexpr std::array<std::string_view, 27> Suffixes_Dialogue_Gamme = {
    "",     "sus4",  "m",     "mb5",    "7M", "m7",   "m7M", "7",    "7sus4",
    "m7b5", "7dim",  "9",     "b9",     "9#", "m9",   "mb9", "11",   "11#",
    "m11",  "mb5b9", "mb511", "mb5b11", "5#", "7M5#", "5#9", "5#11", "m11#"};

} // namespace

Suite_Clic_Gamme Clic_Cellule_Gamme(std::string_view accord, std::string_view tonalite,
                                    std::string_view clef, Gammes_Accord& etat) {
    // Cleared first so that the flag reflects this click alone.
    etat.Liste_Gammes_Absente = false;
    const bool a_accord = !Trim(accord).empty();
    if (a_accord) {
        Maj_ListeGammes(accord, clef, etat);
        // Remembers which chord the current list was built for; a blank chord forgets it.
        etat.Accord_Liste_Gammes = std::string(accord);
    } else {
        etat.Accord_Liste_Gammes.clear();
    }
    Suite_Clic_Gamme suite;
    // With no chord the suffix is "", which is in the table, so the click returns a default suite
    // with no message.
    const std::string suffixe = a_accord ? theory::Chiffrage_Trim(accord) : std::string();
    // A suffix in the table needs no message: the caller goes on with the scale entry dialog.
    if (std::find(Suffixes_Dialogue_Gamme.begin(), Suffixes_Dialogue_Gamme.end(), suffixe) !=
        Suffixes_Dialogue_Gamme.end())
        return suite;
    std::string texte = "La recherche simple ne peut pas trouver de Gammes.";
    texte += grid::Saut_Ligne;
    // Without a key the advanced search is not offered: the message only warns, with an OK button.
    if (Trim(tonalite).empty()) {
        texte += "Il est recommandé d'entrer une Tonalité pour votre Accord, puis d'utiliser la "
                 "Recherche Avancée.";
        suite.action = Suite_Clic_Gamme::Action::Avertissement;
        suite.message = grid::Message{texte, grid::Boutons_OK};
    } else {
        // With a key the user is asked, with OK and No buttons, whether to open the advanced
        // search.
        texte += "Souhaitez-vous utiliser la Recherche Avancée ?";
        suite.action = Suite_Clic_Gamme::Action::Recherche_Avancee;
        suite.message = grid::Message{texte, grid::Boutons_OK_Non};
    }
    return suite;
}

// ---- Pitches for playback -------------------------------------------------------------------

namespace {

// The names playback accepts, and the catalogue name holding their notes.
struct Nom_Jeu {
    // Matched against the trimmed scale name by exact text.
    std::string_view nom;
    // The name looked up in theory::Chercher_Gamme; several spellings may share one catalogue
    // entry.
    std::string_view catalogue;
};
// Aliases such as "Diminuée" and "Diminué" point at the "Dim" entry; other names point at
// themselves.
constexpr std::array<Nom_Jeu, 58> Noms_Gamme11 = {{
    {"Maj", "Maj"},
    {"Majeur", "Majeur"},
    {"MajH", "MajH"},
    {"Majeur harmonique", "Majeur harmonique"},
    {"MinH", "MinH"},
    {"Mineur harmonique", "Mineur harmonique"},
    {"MinM", "MinM"},
    {"Mineur mélodique", "Mineur mélodique"},
    {"Mystique", "Mystique"},
    {"HarmD", "HarmD"},
    {"Harmonique Double", "Harmonique Double"},
    {"Dim", "Dim"},
    {"Diminuée", "Dim"},
    {"MinHg", "MinHg"},
    {"Mineur Hongrois", "Mineur Hongrois"},
    {"MajHg", "MajHg"},
    {"Majeur Hongrois", "Majeur Hongrois"},
    {"Pmin", "Pmin"},
    {"Pentatonique mineur", "Pentatonique mineur"},
    {"Bartok", "Bartok"},
    {"Eolb5", "Eolb5"},
    {"Aéolien b5", "Aéolien b5"},
    {"Alter", "Alter"},
    {"DDim", "DDim"},
    {"Demi Diminué", "Demi Diminué"},
    {"Aug", "Aug"},
    {"Augmenté", "Augmenté"},
    {"Blues", "Blues"},
    {"PTons", "PTons"},
    {"Par Tons", "Par Tons"},
    {"Arabe", "Arabe"},
    {"Harm_D_Aug", "Harm_D_Aug"},
    {"TziganeAug", "TziganeAug"},
    {"TziganeMin", "TziganeMin"},
    {"Unitonique", "Unitonique"},
    {"Ionien", "Ionien"},
    {"Dorien", "Dorien"},
    {"Phrygien", "Phrygien"},
    {"Lydien", "Lydien"},
    {"Mixolydien", "Mixolydien"},
    {"Aéolien", "Aéolien"},
    {"Locrien", "Locrien"},
    {"Locrien b6", "Locrien b6"},
    {"Ionien 5#", "Ionien 5#"},
    {"Dorien 4#", "Dorien 4#"},
    {"Superphrygien", "Superphrygien"},
    {"Lydien 2#", "Lydien 2#"},
    {"Altéré", "Altéré"},
    {"Dorien b2", "Dorien b2"},
    {"Lydien 5#", "Lydien 5#"},
    {"Mixolydien b13", "Mixolydien b13"},
    {"Superlocrien", "Superlocrien"},
    {"Napolitain Majeur", "Napolitain Majeur"},
    {"Napolitain Mineur", "Napolitain Mineur"},
    // Spellings the scale column accepts too: a scale the grid holds must sound when played.
    {"Diminué", "Dim"},
    {"Penta mineur", "Penta mineur"},
    {"Harmonique double", "Harmonique double"},
    {"Demi diminué", "Demi diminué"},
}};

} // namespace

std::optional<Notes_Jeu> Det_Gamme11(std::string_view tonique, std::string_view nom) {
    // Only surrounding blanks are forgiven; case and accents must match exactly.
    nom = Trim(nom);
    const auto it = std::find_if(Noms_Gamme11.begin(), Noms_Gamme11.end(),
                                 [nom](const Nom_Jeu& n) { return n.nom == nom; });
    if (it == Noms_Gamme11.end()) return std::nullopt;
    const theory::Gamme* g = theory::Chercher_Gamme(it->catalogue);
    const int a = Classe_Note(Trim(tonique));
    // An unknown catalogue entry, a scale without notes or an unreadable tonic all give no result.
    if (g == nullptr || g->Nombre_Notes == 0 || a < 0) return std::nullopt;
    Notes_Jeu r;
    r.Nb_Notes_Accord_Jeu = g->Nombre_Notes;
    for (std::size_t k = 0; k < g->Nombre_Notes; ++k) {
        // Playback notes are always spelt with sharps, from the tonic plus each step of the scale.
        r.Notes_Accord_Jeu[k] = std::string(Nom_Note(a + g->Demi_Tons[k], "#"));
        r.Intervalles_Accord_Jeu[k] = g->Demi_Tons[k];
    }
    // Entry 0 is overwritten with the tonic's absolute pitch class, as Notes_Des_Cellules stores
    // the first note; the other entries stay semitone steps above the tonic.
    r.Intervalles_Accord_Jeu[0] = a;
    return r;
}

} // namespace quarnel::analysis
