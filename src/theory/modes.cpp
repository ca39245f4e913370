/*
 * Maps mode family codes and keys to names, indexes and degree notes. Family codes are found by
 * linear search in the order-A or order-B tables of modes.h, and keys are split at their first
 * blank into a tonic and a family. Typed family text is normalised to its exact code or refused as
 * "Faux". A degree's note is found by adding the family's semitone offset to the tonic's pitch
 * class and reading that index in a 48-entry note table.
 */
#include "theory/modes.h"

#include "theory/notes.h"

namespace quarnel::theory {

namespace {

// Linear search that returns the first exact, case-sensitive match, or -1 when there is none.
template <std::size_t N>
int Index_Dans(const std::array<std::string_view, N>& table, std::string_view texte) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == texte) return static_cast<int>(i);
    return -1;
}

// ASCII only: 'A'..'Z' move by 32 to 'a'..'z' and every other byte is unchanged; Majuscule does
// the reverse.
constexpr char Minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
constexpr char Majuscule(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// True when a is exactly b lower-cased, length included: ("minh", "MinH") holds, but ("Minh",
// "MinH") does not.
bool Tout_Minuscule(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != Minuscule(b[i])) return false;
    return true;
}

bool Tout_Majuscule(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != Majuscule(b[i])) return false;
    return true;
}

} // namespace

int Index_Famille(std::string_view code) {
    return Index_Dans(Familles_Mode, code);
}

int Index_Famille_B(std::string_view code) {
    return Index_Dans(Codes_Familles, code);
}

std::string Trad_Nom_Gam(std::string_view code) {
    const std::string_view texte = Trim(code);
    const std::size_t blanc = texte.find(' ');
    if (blanc == std::string_view::npos) {
        const int f = Index_Famille(texte);
        return f < 0 ? std::string() : std::string(Noms_Familles[static_cast<std::size_t>(f)]);
    }
    // A whole key: keep its tonic in front of the long name.
    const int f = Index_Famille(Trim(texte.substr(blanc + 1)));
    if (f < 0) return {};
    std::string r(texte.substr(0, blanc));
    r += ' ';
    r += Noms_Familles[static_cast<std::size_t>(f)];
    return r;
}

std::string Tonal(std::string_view tonalite) {
    // Nothing is trimmed, so a key that starts with a blank gives "".
    const std::string_view tete = tonalite.substr(0, 20);
    const std::size_t blanc = tete.find(' ');
    return std::string(blanc == std::string_view::npos ? tete : tete.substr(0, blanc));
}

std::string Modal(std::string_view tonalite) {
    // The family part keeps any extra blanks: "C  Maj" gives " Maj".
    const std::size_t blanc = tonalite.find(' ');
    return blanc == std::string_view::npos ? std::string()
                                           : std::string(tonalite.substr(blanc + 1));
}

std::string Normaliser_Famille(std::string_view famille) {
    const std::string_view f = Trim(famille);
    // An empty or all-blank family counts as the major family.
    if (f.empty()) return "Maj";
    for (const std::string_view code : Familles_Mode) {
        // The code as written, all lower case or all upper case; mixed spellings are refused.
        if (f == code || Tout_Minuscule(f, code) || Tout_Majuscule(f, code))
            return std::string(code);
    }
    return "Faux";
}

int Index_Tonique(std::string_view note) {
    return Classe_Note(note);
}

std::string Note_Degre(std::string_view tonique, std::string_view famille, std::string_view clef,
                       int degre) {
    if (degre < 0 || degre > 6) return {};
    const int f = Index_Famille(famille);
    if (f < 0) return {};
    const int i = Index_Tonique(tonique);
    if (i < 0) return {};
    // The tonic class is at most 11 and every offset is at most 11, so the index stays within the
    // first 24 of the 48 entries. Example: tonic "D" (2), family "MinH", degree 2 gives offset 3,
    // index 5 and the note "f". The family code must match exactly, case included.
    const int decalage =
        Decalages_Degres[static_cast<std::size_t>(f)][static_cast<std::size_t>(degre)];
    return std::string(Table_Minuscules(clef)[static_cast<std::size_t>(i + decalage)]);
}

const Table_Degres* Degres(std::string_view famille, std::string_view sorte) {
    const int f = Index_Famille(famille);
    const int s = Index_Dans(Noms_Sortes_Degres, sorte);
    if (f < 0 || s < 0) return nullptr;
    return &Degres(f, static_cast<Sorte_Degres>(s));
}

} // namespace quarnel::theory
