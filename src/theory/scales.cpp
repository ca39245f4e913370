/*
 * Holds the catalogue of named scales, each as a rising list of semitones above the tonic, and
 * answers lookups on it. A name is found by binary search over an index sorted at compile time;
 * static assertions check that every name is distinct and non-empty. Scale text is split into
 * tonic and name by Couper_Texte, and its notes are read from a 48-entry table at the tonic's
 * class plus each semitone. Three translation tables map between short codes, long names and list
 * names. Reconnaitre works the other way round, naming the scale formed by a tonic and the notes
 * that follow it.
 */
#include "theory/scales.h"

#include <algorithm>

#include "theory/lecture.h"
#include "theory/notes.h"

namespace quarnel::theory {

namespace {

using Notes = std::array<std::uint8_t, 8>;

// Example: Majeur {0, 2, 4, 5, 7, 9, 11, 0} stops at k = 7, and an eight-note list with no
// trailing 0 gives 8. A 0 anywhere but first would cut the count short, so each list rises from 0
// and never repeats it.
constexpr std::uint8_t Taille(const Notes& n) {
    // Semitone lists are ascending from 0; the first 0 after entry 0 ends the list.
    std::uint8_t k = 1;
    while (k < 8 && n[k] != 0)
        ++k;
    return k;
}

constexpr Gamme G(std::string_view nom, Notes n) {
    return {nom, Taille(n), n};
}
// A note count of 0 means the name is found, but Det_Notes_Gammes writes no note for it.
constexpr Gamme Sans_Notes(std::string_view nom) {
    return {nom, 0, {}};
}

constexpr Notes Majeur = {0, 2, 4, 5, 7, 9, 11};
constexpr Notes Majeur_Harmonique = {0, 2, 4, 5, 7, 8, 11};
constexpr Notes Mineur_Harmonique = {0, 2, 3, 5, 7, 8, 11};
constexpr Notes Mineur_Melodique = {0, 2, 3, 5, 7, 9, 11};
constexpr Notes Mystique = {0, 2, 4, 6, 7, 10};
constexpr Notes Harmonique_Double = {0, 1, 4, 5, 7, 8, 11};
constexpr Notes Diminue = {0, 2, 3, 5, 6, 8, 9, 11};
constexpr Notes Mineur_Hongrois = {0, 2, 3, 6, 7, 8, 11};
constexpr Notes Majeur_Hongrois = {0, 3, 4, 6, 7, 9, 10};
constexpr Notes Pentatonique_Mineur = {0, 3, 5, 7, 10};
constexpr Notes Bartok = {0, 2, 4, 6, 7, 9, 10};
constexpr Notes Eolien_b5 = {0, 2, 3, 5, 6, 8, 10};
constexpr Notes Alter = {0, 1, 3, 4, 6, 7, 9};
constexpr Notes Demi_Diminue = {0, 1, 3, 4, 6, 7, 9, 10};
constexpr Notes Augmente = {0, 3, 4, 7, 8, 11};
constexpr Notes Blues = {0, 3, 5, 6, 7, 10};
constexpr Notes Par_Tons = {0, 2, 4, 6, 8, 10};
constexpr Notes Harm_D_Aug = {0, 1, 4, 6, 7, 8, 11};
constexpr Notes Unitonique = {0, 2, 4, 6, 8, 10, 11};
constexpr Notes Dorien = {0, 2, 3, 5, 7, 9, 10};
constexpr Notes Phrygien = {0, 1, 3, 5, 7, 8, 10};
constexpr Notes Lydien = {0, 2, 4, 6, 7, 9, 11};
constexpr Notes Mixolydien = {0, 2, 4, 5, 7, 9, 10};
constexpr Notes Eolien = {0, 2, 3, 5, 7, 8, 10};
constexpr Notes Locrien = {0, 1, 3, 5, 6, 8, 10};
constexpr Notes Locrien_b6 = {0, 1, 3, 5, 6, 9, 10};
constexpr Notes Ionien_5d = {0, 2, 4, 5, 8, 9, 11};
constexpr Notes Dorien_4d = {0, 2, 3, 6, 7, 9, 10};
constexpr Notes Superphrygien = {0, 1, 4, 5, 7, 8, 10};
constexpr Notes Lydien_2d = {0, 3, 4, 6, 7, 9, 11};
constexpr Notes Altere = {0, 1, 3, 4, 6, 8, 9};
constexpr Notes Dorien_b2 = {0, 1, 3, 5, 7, 9, 10};
constexpr Notes Lydien_5d = {0, 2, 4, 6, 8, 9, 11};
constexpr Notes Mixolydien_b13 = {0, 2, 4, 5, 7, 8, 10};
constexpr Notes Superlocrien = {0, 1, 3, 4, 6, 8, 10};
constexpr Notes Oriental = {0, 1, 4, 5, 6, 9, 10};
// The Neapolitan scales: minor second, minor third and perfect fourth, as the mode construction
// catalogue builds them. A set with both thirds and no fourth would not be these scales.
constexpr Notes Napolitain_Majeur = {0, 1, 3, 5, 7, 9, 11};
constexpr Notes Napolitain_Mineur = {0, 1, 3, 5, 7, 8, 11};

} // namespace

// Short codes, long names and aliases each point to one shared semitone list. Names are
// case-sensitive, so "Harmonique Double" and "Harmonique double" are separate entries.
constexpr std::array<Gamme, 65> Catalogue_Gammes = {
    G("Maj", Majeur),
    G("Majeur", Majeur),
    G("Ionien", Majeur),
    G("MajH", Majeur_Harmonique),
    G("Majeur harmonique", Majeur_Harmonique),
    G("MinH", Mineur_Harmonique),
    G("Mineur harmonique", Mineur_Harmonique),
    G("MinM", Mineur_Melodique),
    G("Mineur mélodique", Mineur_Melodique),
    G("Mystique", Mystique),
    G("HarmD", Harmonique_Double),
    G("Harmonique Double", Harmonique_Double),
    G("Harmonique double", Harmonique_Double),
    G("Dim", Diminue),
    G("Diminué", Diminue),
    G("Diminué 1", Diminue),
    G("Diminuée 1", Diminue),
    G("MinHg", Mineur_Hongrois),
    G("Mineur Hongrois", Mineur_Hongrois),
    G("MajHg", Majeur_Hongrois),
    G("Majeur Hongrois", Majeur_Hongrois),
    G("Pmin", Pentatonique_Mineur),
    G("Pentatonique mineur", Pentatonique_Mineur),
    G("Penta mineur", Pentatonique_Mineur),
    G("Bartok", Bartok),
    G("Eolb5", Eolien_b5),
    G("Aéolien b5", Eolien_b5),
    G("Alter", Alter),
    G("DDim", Demi_Diminue),
    G("Demi Diminué", Demi_Diminue),
    G("Demi diminué", Demi_Diminue),
    G("Diminué 2", Demi_Diminue),
    G("Diminuée 2", Demi_Diminue),
    G("Aug", Augmente),
    G("Augmenté", Augmente),
    G("Blues", Blues),
    G("PTons", Par_Tons),
    G("Par Tons", Par_Tons),
    G("Arabe", Par_Tons),
    G("Harm_D_Aug", Harm_D_Aug),
    G("TziganeAug", Mineur_Hongrois),
    G("TziganeMin", Harmonique_Double),
    G("Unitonique", Unitonique),
    G("Dorien", Dorien),
    G("Phrygien", Phrygien),
    G("Lydien", Lydien),
    G("Mixolydien", Mixolydien),
    G("Aéolien", Eolien),
    G("Locrien", Locrien),
    G("Locrien b6", Locrien_b6),
    G("Ionien 5#", Ionien_5d),
    G("Dorien 4#", Dorien_4d),
    G("Superphrygien", Superphrygien),
    G("Lydien 2#", Lydien_2d),
    G("Altéré", Altere),
    G("Dorien b2", Dorien_b2),
    G("Lydien 5#", Lydien_5d),
    G("Mixolydien b13", Mixolydien_b13),
    G("Superlocrien", Superlocrien),
    G("Oriental", Oriental),
    G("Napolitain Majeur", Napolitain_Majeur),
    G("Napolitain Mineur", Napolitain_Mineur),
    Sans_Notes("MinMeLy"),
    Sans_Notes("Pmaj"),
    Sans_Notes("Blues2"),
};

// The names CTRL_Gamme accepts. Each one is also a catalogue name, so any name accepted here is
// found by Chercher_Gamme. Catalogue names such as "Dorien" are not listed and are refused.
constexpr std::array<std::string_view, 32> Gammes_Valides = {
    "Maj",
    "Majeur",
    "MajH",
    "Majeur harmonique",
    "MinH",
    "Mineur harmonique",
    "MinM",
    "Mineur mélodique",
    "HarmD",
    "Harmonique Double",
    "Harmonique double",
    "Dim",
    "Diminué",
    "MinHg",
    "Mineur Hongrois",
    "MajHg",
    "Majeur Hongrois",
    "Pmin",
    "Pentatonique mineur",
    "Penta mineur",
    "Bartok",
    "Eolb5",
    "Aéolien b5",
    "Alter",
    "DDim",
    "Demi Diminué",
    "Demi diminué",
    "Aug",
    "Augmenté",
    "Blues",
    "PTons",
    "Par Tons",
};

namespace {

// A short array that was not filled to its declared size would leave value-initialised rows.
constexpr bool Tous_Remplis() {
    for (const Gamme& g : Catalogue_Gammes)
        if (g.Nom.empty()) return false;
    for (std::string_view v : Gammes_Valides)
        if (v.empty()) return false;
    return true;
}
static_assert(Tous_Remplis());

// Catalogue indexes sorted by name, for a binary search: scale notes are looked up for every
// line of every analysis.
constexpr std::array<std::uint8_t, Catalogue_Gammes.size()> Index_Trie = [] {
    // Indexes 0..64 fit in uint8_t. The sort uses the same name comparison as the lower_bound in
    // Chercher_Gamme, so the search order and the sorted order agree.
    std::array<std::uint8_t, Catalogue_Gammes.size()> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<std::uint8_t>(i);
    std::sort(t.begin(), t.end(), [](std::uint8_t a, std::uint8_t b) {
        return Catalogue_Gammes[a].Nom < Catalogue_Gammes[b].Nom;
    });
    return t;
}();

constexpr bool Noms_Uniques() {
    // After sorting, equal names sit next to each other, so comparing neighbours finds any
    // duplicate. With a duplicate, lower_bound could return either of two scales.
    for (std::size_t i = 1; i < Index_Trie.size(); ++i)
        if (Catalogue_Gammes[Index_Trie[i - 1]].Nom == Catalogue_Gammes[Index_Trie[i]].Nom)
            return false;
    return true;
}
static_assert(Noms_Uniques());

struct Traduction {
    std::string_view De;
    std::string_view Vers;
};

// Maps a short code to its long name, for Trad_GamNomMin_GamNomMax; a code missing here leaves the
// text unchanged.
constexpr std::array<Traduction, 13> Codes_Vers_Noms = {{
    {"Maj", "Majeur"},
    {"MinH", "Mineur harmonique"},
    {"MinM", "Mineur mélodique"},
    {"Pmin", "Pentatonique mineur"},
    {"HarmD", "Harmonique Double"},
    {"MinHg", "Mineur Hongrois"},
    {"MajHg", "Majeur Hongrois"},
    {"Dim", "Diminué"},
    {"PTons", "Par Tons"},
    {"Eolb5", "Aéolien b5"},
    {"Alter", "Altéré"},
    {"Aug", "Augmenté"},
    {"DDim", "Demi diminué"},
}};

// Maps French and English long names to short codes, for Trad_GamNomMax_GamNomMin. Matching is
// exact, so each accepted spelling needs its own row.
constexpr std::array<Traduction, 27> Noms_Vers_Codes = {{
    {"Majeur", "Maj"},
    {"Major", "Maj"},
    {"Mineur harmonique", "MinH"},
    {"Minor harmonic", "MinH"},
    {"Mineur mélodique", "MinM"},
    {"Minor melodic", "MinM"},
    {"Mineur Hongrois", "MinHg"},
    {"Minor Hungarian", "MinHg"},
    {"Diminué", "Dim"},
    {"Diminished", "Dim"},
    {"Penta mineur", "Pmin"},
    {"Minor penta", "Pmin"},
    {"Harmonique double", "HarmD"},
    {"Double harmonic", "HarmD"},
    {"Blues", "Blues"},
    {"Bartok", "Bartok"},
    {"Par tons", "PTons"},
    {"By tones", "PTons"},
    {"Eolien b5", "Eolb5"},
    {"b5 Aeolian", "Eolb5"},
    {"Aéolien b5", "Eolb5"},
    {"Altéré", "Alter"},
    {"Altered", "Alter"},
    {"Demi diminuée", "DDim"},
    {"Half diminished", "DDim"},
    {"Augmenté", "Aug"},
    {"Augmented", "Aug"},
}};

// Maps the display names of scale lists to codes, for Det_Chiff_Gammes. In the catalogue,
// "MinMeLy", "Pmaj" and "Blues2" have no notes, and "Arabe" gives the whole-tone list.
constexpr std::array<Traduction, 16> Listes_Vers_Codes = {{
    {"Majeur", "Maj"},
    {"Majeur Harmonique", "MajH"},
    {"Mineur Harmonique", "MinH"},
    {"Mineur Mélodique", "MinM"},
    {"Mineur Mélodique Lydien", "MinMeLy"},
    {"Mystique", "Mystique"},
    {"Pentatonique Majeure", "Pmaj"},
    {"Pentatonique Mineure", "Pmin"},
    {"Blues", "Blues"},
    {"Blues2", "Blues2"},
    {"Par Tons", "PTons"},
    {"Arabe", "Arabe"},
    {"Harmonique Double Augmenté", "Harm_D_Aug"},
    {"Tzigane Augmentée", "TziganeAug"},
    {"Tzigane Mineure", "TziganeMin"},
    {"Unitonique", "Unitonique"},
}};

template <std::size_t N>
const Traduction* Chercher(const std::array<Traduction, N>& table, std::string_view de) {
    for (const Traduction& t : table)
        if (t.De == de) return &t;
    return nullptr;
}

// With an empty name the result ends in the blank, for example "D ".
std::string Joindre(std::string_view tonique, std::string_view nom) {
    std::string r;
    r.reserve(tonique.size() + 1 + nom.size());
    r += tonique;
    r += ' ';
    r += nom;
    return r;
}

template <typename Suite>
std::string Reconnaitre(std::string_view clef, int count, std::string_view tonique,
                        const Suite& notes) {
    static constexpr std::string_view non_trouve = "Non trouvé";
    const int t = Index_Tonique(tonique);
    // notes holds the notes after the tonic, so count − 1 of them are read; patterns exist only
    // for counts 5 to 7.
    if (t < 0 || count < 5 || count > 7 || notes.size() < static_cast<std::size_t>(count - 1))
        return std::string(non_trouve);

    // Semitones of each following note above the tonic.
    std::array<int, 6> ecarts{};
    for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(count); ++k) {
        const int n = Index_Tonique(notes[k]);
        if (n < 0) return std::string(non_trouve);
        // Each note's distance above the tonic, 0..11, wrapping past B: tonic "A" (9) and note "c"
        // (0) give 3. A repeat of the tonic gives 0, which no pattern starts with, so the scale is
        // not found. Notes must be given in rising order from the tonic.
        ecarts[k] = n >= t ? n - t : n + 12 - t;
    }
    // Compares only as many leading distances as the pattern has. count decides which patterns
    // apply, so notes beyond count − 1 are never read.
    const auto suit = [&](std::initializer_list<int> attendus) {
        std::size_t k = 0;
        for (int a : attendus)
            if (ecarts[k++] != a) return false;
        return true;
    };

    std::string_view nom;
    if (count == 5) {
        if (suit({2, 4, 7, 9}))
            nom = "Pentatonique Majeur";
        else if (suit({3, 5, 7, 10}))
            nom = "Pentatonique Mineur";
    } else if (count == 6) {
        if (suit({3, 5, 6, 7, 10})) nom = "Pentatonique Mineur Blues";
    } else {
        for (std::size_t f = 0; f < Familles_Mode.size() && nom.empty(); ++f) {
            bool egal = true;
            for (std::size_t k = 0; k < 6; ++k)
                egal = egal && ecarts[k] == Decalages_Degres[f][k + 1];
            if (egal) nom = Familles_Mode[f];
        }
    }
    if (nom.empty()) return std::string(non_trouve);
    // The tonic is trimmed, respelled to the clef and capitalised: "db" with clef "#" gives "C#
    // ...".
    return Joindre(Note_Majusc(Conversion_Alteration(Trim(tonique), clef)), nom);
}

} // namespace

bool CTRL_Gamme(std::string_view code) {
    code = Trim(code);
    return std::find(Gammes_Valides.begin(), Gammes_Valides.end(), code) != Gammes_Valides.end();
}

const Gamme* Chercher_Gamme(std::string_view nom) {
    nom = Trim(nom);
    // lower_bound over the sorted indexes, with a comparator that takes an index and a name. The
    // equality check after it turns "first not less" into "found".
    const auto it = std::lower_bound(
        Index_Trie.begin(), Index_Trie.end(), nom,
        [](std::uint8_t i, std::string_view n) { return Catalogue_Gammes[i].Nom < n; });
    if (it == Index_Trie.end() || Catalogue_Gammes[*it].Nom != nom) return nullptr;
    return &Catalogue_Gammes[*it];
}

void Det_Notes_Gammes(std::string_view scale, std::array<std::string, 8>& notes_gamme,
                      std::string_view clef) {
    scale = Trim(scale);
    // An empty scale, or one starting with "-", returns before the clearing below, so the caller's
    // previous notes are kept. Notes_Gamme passes a fresh array and so gets eight empty names in
    // that case.
    if (scale.empty() || scale.front() == '-') return;
    for (std::string& n : notes_gamme)
        n.clear();

    const Texte_Coupe texte = Couper_Texte(scale);
    const int i = Index_Tonique(texte.Tete);
    // From here on, an unknown tonic or scale name leaves all eight notes empty.
    if (i < 0) return;
    const Gamme* g = Chercher_Gamme(texte.Reste);
    if (g == nullptr) return;
    const Table_Notes& table = Table_Minuscules(clef);
    // The class is at most 11 and every semitone at most 11, so the index stays within the 48
    // entries. Example: tonic "D" with name "Dorien" and clef "b" gives 2 + {0, 2, 3, 5, 7, 9,
    // 10}, that is d e f g a b c. Entries past the note count stay empty.
    for (std::size_t k = 0; k < g->Nombre_Notes; ++k)
        notes_gamme[k] = table[static_cast<std::size_t>(i) + g->Demi_Tons[k]];
}

std::array<std::string, 8> Notes_Gamme(std::string_view scale, std::string_view clef) {
    std::array<std::string, 8> n;
    Det_Notes_Gammes(scale, n, clef);
    return n;
}

std::string Trad_GamNomMin_GamNomMax(std::string_view scale) {
    scale = Trim(scale);
    const Texte_Coupe texte = Couper_Texte(scale);
    // With no name after the tonic, or a name that is not a short code, the trimmed text comes
    // back unchanged. A tonic "C" with code "Dim" gives "C Diminué".
    if (texte.Reste.empty()) return std::string(scale);
    const Traduction* t = Chercher(Codes_Vers_Noms, texte.Reste);
    return t == nullptr ? std::string(scale) : Joindre(texte.Tete, t->Vers);
}

std::string Trad_GamNomMax_GamNomMin(std::string_view scale) {
    const Texte_Coupe texte = Couper_Texte(scale);
    // Unlike the forward translation, a missing or unknown name gives "" rather than the input.
    if (texte.Reste.empty()) return {};
    const Traduction* t = Chercher(Noms_Vers_Codes, texte.Reste);
    return t == nullptr ? std::string() : Joindre(texte.Tete, t->Vers);
}

std::string Det_Chiff_Gammes(std::string_view scale) {
    const Texte_Coupe texte = Couper_Texte(scale);
    const Traduction* t = Chercher(Listes_Vers_Codes, texte.Reste);
    // An unknown list name still gives the tonic followed by one blank.
    return Joindre(texte.Tete, t == nullptr ? std::string_view() : t->Vers);
}

std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::span<const std::string> notes) {
    return Reconnaitre(clef, count, tonique, notes);
}

std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::span<const std::string_view> notes) {
    return Reconnaitre(clef, count, tonique, notes);
}

std::string Reconnaitre_Gamme(std::string_view clef, int count, std::string_view tonique,
                              std::initializer_list<std::string_view> notes) {
    // std::initializer_list has no operator[], so the notes are viewed through a span for the
    // indexed reads in Reconnaitre.
    return Reconnaitre(clef, count, tonique,
                       std::span<const std::string_view>(notes.begin(), notes.size()));
}

} // namespace quarnel::theory
