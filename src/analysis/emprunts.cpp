/*
 * Finds the keys a chord belongs to and the notes those keys hold that the line's key lacks. It
 * then turns those notes into the twelve "Altérations" cells, their counts and the data of the
 * origins window. A suffix is looked up in a degree table and each listed degree gives a candidate
 * key from the chord's root. Each key's notes record it in per-pitch-class origin slots. Borrowed
 * pitch classes take grid columns from a state object that callers keep across lines, and cell
 * texts are read back to count origins and to build MIDI note lists.
 */
#include "analysis/emprunts.h"

#include <algorithm>
#include <bit>

#include "theory/chords.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;

// Degrees (0 = I) on which a suffix is a degree chord, per family "Maj", "MinH", "MinM"; -1 ends
// a list. The "MajH" family never offers candidate keys.
struct Degres_Suffixe {
    // Compared through its Cle_Courte key in Cles_Degres_Candidats, not as text.
    std::string_view suffixe;
    // Index [family][k]: up to three degrees per family, read until the first N. A row of all N is
    // found by the lookup yet yields no key, as for "mb11", "b11" and "5#9#".
    std::array<std::array<std::int8_t, 3>, 3> degres;
};

// Degree indices into a family's Decalages_Degres row; N marks the end of a degree list.
constexpr std::int8_t I = 0, II = 1, III = 2, IV = 3, V = 4, VI = 5, VII = 6, N = -1;

// For example "7" is degree V in "Maj" and "MinH" and degree V or IV in "MinM", so a seventh chord
// gives up to four candidate keys.
constexpr std::array<Degres_Suffixe, 34> Degres_Candidats = {{
    {"", {{{I, IV, V}, {VI, V, N}, {V, IV, N}}}},
    {"m", {{{II, III, VI}, {I, IV, N}, {I, II, N}}}},
    {"7M", {{{I, IV, N}, {VI, N, N}, {N, N, N}}}},
    {"7", {{{V, N, N}, {V, N, N}, {V, IV, N}}}},
    {"m7", {{{II, III, VI}, {IV, N, N}, {II, N, N}}}},
    {"6", {{{I, V, IV}, {VI, N, N}, {IV, N, N}}}},
    {"mb5", {{{VII, N, N}, {II, VII, N}, {VII, VI, N}}}},
    {"m7b5", {{{VII, N, N}, {II, N, N}, {VII, VI, N}}}},
    {"m6", {{{II, N, N}, {IV, N, N}, {I, II, N}}}},
    {"7dim", {{{N, N, N}, {VII, N, N}, {N, N, N}}}},
    {"m7M", {{{N, N, N}, {I, N, N}, {I, N, N}}}},
    {"7M5#", {{{N, N, N}, {III, N, N}, {III, N, N}}}},
    {"5#", {{{N, N, N}, {III, N, N}, {III, N, N}}}},
    {"11", {{{I, V, N}, {V, N, N}, {V, N, N}}}},
    {"m11", {{{II, III, VI}, {I, N, N}, {I, II, N}}}},
    {"11#", {{{IV, N, N}, {VI, N, N}, {IV, N, N}}}},
    {"mb511", {{{VII, N, N}, {II, N, N}, {VI, N, N}}}},
    {"5#11", {{{N, N, N}, {III, N, N}, {N, N, N}}}},
    {"m11#", {{{N, N, N}, {IV, N, N}, {N, N, N}}}},
    {"mb5b11", {{{N, N, N}, {VII, N, N}, {VII, N, N}}}},
    {"5#11#", {{{N, N, N}, {N, N, N}, {III, N, N}}}},
    {"mb11", {{{N, N, N}, {N, N, N}, {N, N, N}}}},
    {"b11", {{{N, N, N}, {N, N, N}, {N, N, N}}}},
    {"sus4", {{{I, V, N}, {V, N, N}, {V, N, N}}}},
    {"7sus4", {{{V, N, N}, {V, N, N}, {V, N, N}}}},
    {"9", {{{I, IV, V}, {N, N, N}, {V, IV, N}}}},
    {"mb9", {{{III, N, N}, {N, N, N}, {II, N, N}}}},
    {"m9", {{{II, VI, N}, {I, IV, N}, {I, N, N}}}},
    {"mb5b9", {{{VII, N, N}, {VII, II, N}, {VII, N, N}}}},
    {"5#9", {{{N, N, N}, {III, N, N}, {III, N, N}}}},
    {"b9", {{{N, N, N}, {V, N, N}, {N, N, N}}}},
    {"9#", {{{N, N, N}, {VI, N, N}, {N, N, N}}}},
    {"mb59", {{{N, N, N}, {N, N, N}, {VI, N, N}}}},
    {"5#9#", {{{N, N, N}, {N, N, N}, {N, N, N}}}},
}};

// Built at compile time so that each lookup hashes the searched suffix once and compares integers.
// The order matches Degres_Candidats entry for entry.
constexpr auto Cles_Degres_Candidats = [] {
    std::array<std::uint64_t, Degres_Candidats.size()> cles{};
    for (std::size_t i = 0; i < cles.size(); ++i)
        cles[i] = Cle_Courte(Degres_Candidats[i].suffixe);
    return cles;
}();

// Linear scan answering the first entry whose key matches, or nullptr when the suffix is not in
// the table. The caller trims the suffix first.
const Degres_Suffixe* Chercher_Degres(std::string_view suffixe) {
    const std::uint64_t cle = Cle_Courte(suffixe);
    for (std::size_t i = 0; i < Cles_Degres_Candidats.size(); ++i)
        if (Cles_Degres_Candidats[i] == cle) return &Degres_Candidats[i];
    return nullptr;
}

// Root and suffix as written: these only compare and hand on the texts, so the theory's cut is
// enough (the run's own reading of the chord has its notes).
using Accord_Lu = theory::Texte_Coupe;
// Splits a chord text into Tete (root) and Reste (suffix); an empty Tete means no chord.
constexpr auto Lire_Accord = theory::Couper_Texte;

// The candidate keys' pitch classes the key lacks.
Masque_Notes Masque_Emprunts(std::string_view tonalite, const Total_Accord& total) {
    // Low 12 bits only, one per pitch class, so a borrowed set never has stray high bits after the
    // complement.
    return static_cast<Masque_Notes>(total.Notes_Tonalites_Accord &
                                     ~Masque_Tonalite(Lire_Tonalite(tonalite)) & 0x0FFF);
}

} // namespace

// The tonic is spelt from the flat or sharp upper-case table, chosen by Bemols, then a blank and
// the family code, for example "Bb Maj".
std::string Tonalite_Candidate::Texte() const {
    if (Vide()) return {};
    std::string t(theory::Table_Majuscules(Bemols ? "b" : "#")[Classe12(Tonique)]);
    t += ' ';
    t += theory::Familles_Mode[static_cast<std::size_t>(Famille)];
    return t;
}

namespace {

// Candidate keys of a chord: the keys into `total` (when given), the origins into `origines`
// (which must come in empty), so that a line's origins are written once, where they stay; answers
// the pitch classes the keys hold.
Masque_Notes Remplir_Total(std::string_view racine, std::string_view suffixe, std::string_view clef,
                           const Familles_Prises& familles, Total_Accord* total,
                           Origines_Ligne& origines) {
    // Stays 0 for an unknown suffix or root, or for a table row with no degree, so nothing is
    // borrowed.
    Masque_Notes tenues = 0;
    const Degres_Suffixe* table = Chercher_Degres(Trim(suffixe));
    const int r = Classe_Note(Trim(racine));
    if (table == nullptr || r < 0) return tenues;
    // Any clef other than "#" spells the found keys with flats.
    const bool bemols = clef != "#";
    // Counts the slots used per pitch class in `origines`. It starts at zero, which is why
    // `origines` must arrive empty.
    std::array<std::uint8_t, 12> remplis{}; // origin slots taken, per pitch class
    // f indexes both the family flags and the table columns "Maj", "MinH", "MinM".
    for (std::size_t f = 0; f < 3; ++f) {
        // "MinM" keys are always searched; "MajH" (f = 3) never is.
        if (f < 2 && !familles[f]) continue;
        const auto& decalages = theory::Decalages_Degres[f];
        for (const std::int8_t d : table->degres[f]) {
            if (d < 0) break;
            // The degree's offset is subtracted from the root to reach the tonic. If degree V lies
            // 7 semitones above the tonic, a G root (7) on that degree gives tonic 0.
            const std::size_t tonique = Classe12(r - decalages[static_cast<std::size_t>(d)]);
            const Tonalite_Candidate cle{static_cast<std::int8_t>(tonique),
                                         static_cast<std::int8_t>(f), bemols};
            // Only twelve keys are listed. Later keys are dropped from the list but still add
            // their notes and origins.
            if (total != nullptr &&
                total->Nombre_Tonalites < static_cast<int>(total->Tonalites.size()))
                total->Tonalites[static_cast<std::size_t>(total->Nombre_Tonalites++)] = cle;
            const Masque_Notes notes = Masques_Tonalites[f][tonique];
            tenues = static_cast<Masque_Notes>(tenues | notes);
            // Walks the key's set bits from the lowest pitch class up, clearing one bit per step.
            for (unsigned m = notes; m != 0; m &= m - 1) {
                const auto classe = static_cast<std::size_t>(std::countr_zero(m));
                // All five taken: the newest key replaces the last one.
                const std::size_t slot = remplis[classe] < 5 ? remplis[classe]++ : 4;
                origines[classe][slot] = cle;
            }
        }
    }
    return tenues;
}

} // namespace

Total_Accord Calcul_Total(std::string_view racine, std::string_view suffixe, std::string_view clef,
                          const Familles_Prises& familles) {
    // Starts with no key and empty origins, as Remplir_Total requires.
    Total_Accord total;
    total.Notes_Tonalites_Accord =
        Remplir_Total(racine, suffixe, clef, familles, &total, total.Origines);
    return total;
}

std::array<std::string_view, 12> Calcul_Emprunts(std::string_view tonalite, std::string_view racine,
                                                 std::string_view suffixe, std::string_view clef,
                                                 const Familles_Prises& familles,
                                                 Total_Accord& total) {
    std::array<std::string_view, 12> emprunts{};
    // `total` is replaced, not merged: the keys of an earlier chord never leak in.
    total = Calcul_Total(racine, suffixe, clef, familles);
    const Masque_Notes m = Masque_Emprunts(tonalite, total);
    // The mask has at most twelve bits, so n never passes the array's end; the cells after the
    // last name stay "".
    std::size_t n = 0;
    for (int classe = 0; classe < 12; ++classe)
        if ((m & (1u << classe)) != 0) emprunts[n++] = Nom_Note(classe, clef);
    return emprunts;
}

Analyse_Emprunts AEmprunts(std::string_view tonalite, std::string_view accord,
                           std::string_view degre, std::string_view clef,
                           const Familles_Prises& familles, Colonnes_Emprunts_Etat& colonnes) {
    Analyse_Emprunts resultat;
    const Accord_Lu a = Lire_Accord(accord);
    // A text without a root gives a result with all cells empty and every count -1.
    if (a.Tete.empty()) return resultat;
    const Masque_Notes tenues =
        Remplir_Total(a.Tete, a.Reste, clef, familles, nullptr, resultat.Origines_Emprunts);
    // Without a degree the cells stay empty but the origins are kept, so a Ctrl + click can still
    // show them.
    if (!Trim(degre).empty()) {
        const Masque_Notes m =
            static_cast<Masque_Notes>(tenues & ~Masque_Tonalite(Lire_Tonalite(tonalite)) & 0x0FFF);
        // Pitch classes are visited in rising order, so new columns go to the lower classes first.
        // A first line borrowing classes 1 and 6 puts them in columns 0 and 1; a later line
        // borrowing 6 and 10 reuses column 1 for class 6 and opens column 2 for class 10.
        for (int classe = 0; classe < 12; ++classe) {
            if ((m & (1u << classe)) == 0) continue;
            std::int16_t& colonne = colonnes.Colonnes_Emprunts[static_cast<std::size_t>(classe)];
            if (colonne < 0) {
                // Twelve pitch classes for twelve columns: a new one always finds a free column.
                if (colonnes.Derniere_Colonne_Emprunts >= 11) continue;
                // The column is written back into the caller's state, so every later line puts
                // this pitch class in the same column.
                colonne = ++colonnes.Derniere_Colonne_Emprunts;
            }
            resultat.Textes_Emprunts[static_cast<std::size_t>(colonne)] = Nom_Note(classe, clef);
        }
    }
    // The counts are rebuilt from the cell texts just filled.
    Calcul_Occurence(resultat);
    return resultat;
}

// The cells are indexed by column, not by pitch class, so each name is read back to its pitch
// class to find its origin slots.
void Calcul_Occurence(Analyse_Emprunts& emprunts) {
    for (std::size_t c = 0; c < 12; ++c) {
        const std::string_view note = emprunts.Textes_Emprunts[c];
        if (note.empty()) {
            emprunts.Occurrences_Emprunts[c] = -1;
            continue;
        }
        const int classe = Classe_Note(note);
        if (classe < 0) {
            emprunts.Occurrences_Emprunts[c] = -1;
            continue;
        }
        const Origines_Note& slots = emprunts.Origines_Emprunts[static_cast<std::size_t>(classe)];
        emprunts.Occurrences_Emprunts[c] = static_cast<std::int16_t>(
            std::count_if(slots.begin(), slots.begin() + 4,
                          [](const Tonalite_Candidate& t) { return !t.Vide(); }));
    }
}

std::array<Cellule_Emprunt, 12> Cellules_Emprunts(const Analyse_Emprunts& emprunts,
                                                  bool statistique) {
    std::array<Cellule_Emprunt, 12> cellules;
    for (std::size_t c = 0; c < 12; ++c) {
        const std::int16_t compte = emprunts.Occurrences_Emprunts[c];
        // An empty cell has count -1, so even in counts mode it shows an empty text in the default
        // colours.
        if (statistique && compte >= 0)
            cellules[c] = {std::to_string(compte), Couleur_Texte_Compte, Couleur_Fond_Compte};
        else
            cellules[c].Texte = std::string(emprunts.Textes_Emprunts[c]);
    }
    return cellules;
}

std::string_view Origine_Emprunt::Texte_Tonalites() const {
    // Nombre counts the origins beyond the first one, so 0 means a single origin is shown.
    return Nombre == 0 ? "à la tonalité suivante," : "aux tonalités suivantes,";
}

std::string_view Origine_Emprunt::Texte_Appartenance() const {
    return Nombre == 0 ? "à laquelle il appartient aussi : " : "auxquelles il appartient aussi : ";
}

namespace {

// The degree-chord table of a family for a chord size class ("", "6", "7", "9", "11", "13").
const theory::Table_Degres& Table_Taille(int famille, int taille) {
    using theory::Sorte_Degres;
    // Size classes: 1 ("6") and 5 ("13") use the sixth chords, 2 sevenths, 3 ninths, 4 elevenths;
    // 0 and any other value fall back to the triads.
    switch (taille) {
    case 1:
    case 5:
        return theory::Degres(famille, Sorte_Degres::Sixtes);
    case 2:
        return theory::Degres(famille, Sorte_Degres::Septiemes);
    case 3:
        return theory::Degres(famille, Sorte_Degres::Neuviemes);
    case 4:
        return theory::Degres(famille, Sorte_Degres::Onziemes);
    default:
        return theory::Degres(famille, Sorte_Degres::Triades);
    }
}

// Expects a fresh grid: the two columns are set only while still -1.
void Remplir_Grille_Origine(Grille_Origine& g, std::string_view tonalite, const Accord_Lu& accord,
                            int taille, int note, bool origine, std::string_view clef) {
    g.Tonalite.assign(Trim(tonalite));
    const Tonalite_Lue cle = Lire_Tonalite(g.Tonalite);
    // An unreadable key keeps its caption but gets no notes or chords.
    if (!cle.Valide()) return;
    g.Notes = Ecriture_Gammes(g.Tonalite, clef);
    const auto& table = Table_Taille(cle.Famille, taille);
    const auto& decalages = theory::Decalages_Degres[static_cast<std::size_t>(cle.Famille)];
    const int racine = Classe_Note(accord.Tete);
    // A suspended chord is in no degree table: the degree chord on its root stands for it.
    const bool suspendu = accord.Reste == "sus4" || accord.Reste == "7sus4";
    for (std::size_t d = 0; d < 7; ++d) {
        // Degree d's note: the tonic plus that degree's offset in the key's family.
        const int classe = static_cast<int>(Classe12(cle.Tonique + decalages[d]));
        std::string& texte = g.Accords[d];
        texte.assign(theory::Table_Majuscules(clef)[static_cast<std::size_t>(classe)]);
        // An empty degree suffix (the major triad) leaves the root alone, with no trailing blank.
        if (!table[d].empty()) {
            texte += ' ';
            texte += table[d];
        }
        // A suspended chord matches on its root alone, whatever the degree chord's suffix.
        const bool meme = classe == racine && (suspendu || table[d] == accord.Reste);
        if (meme && g.Colonne_Accord < 0) g.Colonne_Accord = static_cast<int>(d);
        // Only the origin grids, slots 0..3, mark the borrowed note; the line's own key does not.
        if (origine && classe == note && g.Colonne_Note < 0) g.Colonne_Note = static_cast<int>(d);
    }
}

template <typename Texte>
Origine_Emprunt Origine_Des_Textes(std::string_view note, std::string_view accord,
                                   std::string_view tonalite, std::span<const Texte> origines,
                                   std::string_view clef) {
    Origine_Emprunt r;
    r.Note.assign(Trim(note));
    r.Accord.assign(Trim(accord));
    r.Tonalite.assign(Trim(tonalite));
    // Positions beyond the span read as empty, so a short list of origins is accepted.
    const auto origine = [&](std::size_t s) -> std::string_view {
        return s < origines.size() ? Trim(std::string_view(origines[s])) : std::string_view{};
    };
    std::array<std::string_view, 5> cles{};
    // The first origin is kept even when it equals the line's key.
    cles[0] = origine(0);
    std::size_t suivante = 1;
    for (std::size_t s = 1; s < 4; ++s) {
        const std::string_view o = origine(s);
        // Slots 1..3 drop empty texts and the line's own key, and the rest move up with no gaps.
        // With origins "C Maj", "G Maj", "", "A MinH" and key "G Maj", cles holds "C Maj" then "A
        // MinH", and Nombre is 1.
        if (o.empty() || o == r.Tonalite) continue;
        cles[suivante++] = o;
    }
    r.Nombre = static_cast<std::int16_t>(suivante - 1);
    cles[4] = r.Tonalite;

    const Accord_Lu lu = Lire_Accord(r.Accord);
    const int taille = theory::Numero_Taille_Accord(r.Accord);
    const int classe_note = Classe_Note(r.Note);
    for (std::size_t s = 0; s < 5; ++s) {
        Grille_Origine& g = r.Tonalites[s];
        Remplir_Grille_Origine(g, cles[s], lu, taille, classe_note, s < 4, clef);
        // Unused slots, with an empty key, keep Affichee false.
        if (g.Tonalite.empty()) continue;
        if (s == 4) {
            g.Affichee = true;
        } else if (s <= static_cast<std::size_t>(r.Nombre)) {
            // The window shows the major and harmonic minor origins only.
            const Tonalite_Lue cle = Lire_Tonalite(g.Tonalite);
            g.Affichee = cle.Famille == 0 || cle.Famille == 1;
        }
    }
    return r;
}

} // namespace

Origine_Emprunt Det_Origine_Emprunt(std::string_view note, std::string_view accord,
                                    std::string_view tonalite,
                                    std::span<const std::string> origines, std::string_view clef) {
    return Origine_Des_Textes(note, accord, tonalite, origines, clef);
}

Origine_Emprunt Det_Origine_Emprunt(std::string_view note, std::string_view accord,
                                    std::string_view tonalite, const Origines_Note& origines,
                                    std::string_view clef) {
    std::array<std::string, 5> textes;
    for (std::size_t s = 0; s < 5; ++s)
        textes[s] = origines[s].Texte();
    // An empty candidate gives "" through Texte(), which Origine_Des_Textes treats as an unused
    // slot.
    return Origine_Des_Textes(note, accord, tonalite, std::span<const std::string>(textes), clef);
}

namespace {

template <typename Texte> Notes_Jeu Notes_Des_Cellules(std::span<const Texte> cellules) {
    Notes_Jeu r;
    int premiere = -1;
    for (const auto& cellule : cellules) {
        const std::string_view note = Trim(cellule);
        // Past twelve notes the later cells are skipped, so the fixed arrays never overflow.
        if (note.empty() || r.Nb_Notes_Accord_Jeu >= 12) continue;
        const int classe = Classe_Note(note);
        if (classe < 0) continue;
        const auto n = static_cast<std::size_t>(r.Nb_Notes_Accord_Jeu++);
        std::string& nom = r.Notes_Accord_Jeu[n];
        nom = note;
        // Only ASCII upper-case letters are lowered; accidentals and other bytes are copied
        // unchanged.
        std::transform(nom.begin(), nom.end(), nom.begin(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        });
        if (premiere < 0) {
            premiere = classe;
            // Entry 0 holds the first note's absolute pitch class, not an interval. With cells "D"
            // and "F#", the intervals are [2, 4].
            r.Intervalles_Accord_Jeu[0] = classe;
        } else {
            // Each later note is stored as its distance above the first note, reduced to 0..11.
            r.Intervalles_Accord_Jeu[n] = static_cast<int>(Classe12(classe - premiere));
        }
    }
    return r;
}

} // namespace

Notes_Jeu Det_Emprunts(std::span<const std::string_view> cellules) {
    return Notes_Des_Cellules(cellules);
}
Notes_Jeu Det_Emprunts(std::span<const std::string> cellules) {
    return Notes_Des_Cellules(cellules);
}
Notes_Jeu Det_Enrichissements(std::span<const std::string_view> cellules) {
    // Only the first four cells count; a shorter span is taken whole.
    return Notes_Des_Cellules(cellules.first(std::min<std::size_t>(cellules.size(), 4)));
}
Notes_Jeu Det_Enrichissements(std::span<const std::string> cellules) {
    return Notes_Des_Cellules(cellules.first(std::min<std::size_t>(cellules.size(), 4)));
}

} // namespace quarnel::analysis
