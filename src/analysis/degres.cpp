#include "analysis/degres.h"

#include "analysis/gammes.h"
#include "theory/chords.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;

// Root and suffix as written: these only compare and hand on the texts, so the theory's cut is
// enough (the run's own reading of the chord has its notes).
using Accord_Lu = theory::Texte_Coupe;
constexpr auto Lire_Accord = theory::Couper_Texte;

// The degree-chord table of a family for the panel's size, with or without suspension.
const theory::Table_Degres& Table_Panneau(int famille, Taille_Degres taille, bool suspension) {
    using theory::Sorte_Degres;
    switch (taille) {
    case Taille_Degres::Septiemes:
        return theory::Degres(famille,
                              suspension ? Sorte_Degres::Septiemes_Sus : Sorte_Degres::Septiemes);
    case Taille_Degres::Neuviemes:
        return theory::Degres(famille, Sorte_Degres::Neuviemes);
    case Taille_Degres::Onziemes:
        return theory::Degres(famille, Sorte_Degres::Onziemes);
    case Taille_Degres::Trois_Notes:
        break;
    }
    return theory::Degres(famille, suspension ? Sorte_Degres::Triades_Sus : Sorte_Degres::Triades);
}

// The suffix of degree d under the switch. The "MajH" tonic is suspended like the "Maj" one: the
// switch has always rewritten both, and a recomputed line must show what the switch showed.
std::string_view Suffixe_Degre(int famille, Taille_Degres taille, bool suspension, std::size_t d) {
    if (suspension && taille == Taille_Degres::Trois_Notes && famille == 3 && d == 0) return "sus4";
    return Table_Panneau(famille, taille, suspension)[d];
}

// Root, one blank and suffix, or the root alone for the major triad; built in one step, as the
// run writes 7 chords on every line.
void Ecrire_Accord(std::string& cible, std::string_view racine, std::string_view suffixe) {
    std::array<char, 16> tampon{};
    std::size_t n = racine.copy(tampon.data(), 2);
    if (!suffixe.empty()) {
        tampon[n++] = ' ';
        n += suffixe.copy(tampon.data() + n, tampon.size() - n);
    }
    cible.assign(tampon.data(), n);
}

bool Meme_Accord(const Accord_Lu& a, std::string_view racine, std::string_view suffixe) {
    return a.Tete == racine && a.Reste == suffixe;
}

} // namespace

Taille_Degres Lire_Taille(std::string_view texte) {
    for (std::size_t i = 0; i < Tailles_Accords_Degres.size(); ++i)
        if (Tailles_Accords_Degres[i] == texte) return static_cast<Taille_Degres>(i);
    return Taille_Degres::Trois_Notes;
}

Cycle_Degres Lire_Cycle(std::string_view texte) {
    for (std::size_t i = 0; i < Cycles_Degres.size(); ++i)
        if (Cycles_Degres[i] == texte) return static_cast<Cycle_Degres>(i);
    return Cycle_Degres::Secondes;
}

std::int16_t Index_Degre(std::string_view degre) {
    degre = Trim(degre);
    if (degre == "IIIb") return 2;
    if (degre == "VIb") return 5;
    for (std::size_t d = 0; d < Chiffres_Degres.size(); ++d)
        if (Chiffres_Degres[d] == degre) return static_cast<std::int16_t>(d);
    return 0;
}

std::array<Accord_Degre, 7> Accords_Degres_Ligne::Liste(Cycle_Degres cycle) const {
    std::array<Accord_Degre, 7> liste;
    const auto& ordre = Ordres_Cycles[static_cast<std::size_t>(cycle)];
    for (std::size_t i = 0; i < 7; ++i) {
        const auto d = static_cast<std::size_t>(ordre[i]);
        liste[i] = {Accords[d], Chiffres_Degres[d]};
    }
    return liste;
}

void Ecriture_Gammes_Acc3(std::string_view tonalite, std::string_view accord,
                          std::string_view degre, Taille_Degres taille, Cycle_Degres cycle,
                          bool suspension, std::string_view clef, Accords_Degres_Ligne& record) {
    record.Accord.assign(accord);
    const Accord_Lu lu = Lire_Accord(accord);
    record.A_Degre = !lu.Tete.empty() && !Trim(degre).empty();
    record.Degre = record.A_Degre ? Index_Degre(degre) : std::int16_t{0};
    record.Taille = taille;
    record.Cycle = cycle;
    record.Suspension = suspension;

    const Tonalite_Lue cle = Lire_Tonalite(tonalite);
    if (!cle.Valide()) {
        if (record.Calcul != 0) {
            for (auto& a : record.Accords)
                a.clear();
            record.Calcul = 0;
        }
        return;
    }
    const bool bemols = clef != "#";
    // With the switch on, the chords depend on the line's own chord too: always rebuilt.
    const auto calcul = static_cast<std::uint16_t>(
        suspension ? 0xFFFF
                   : (1u << 9) | (unsigned(bemols) << 8) | (unsigned(taille) << 6) |
                         (unsigned(cle.Famille) << 4) | unsigned(cle.Tonique));
    if (calcul != 0xFFFF && calcul == record.Calcul) return;
    const auto& decalages = theory::Decalages_Degres[static_cast<std::size_t>(cle.Famille)];
    const auto& racines = theory::Table_Majuscules(clef);
    for (std::size_t d = 0; d < 7; ++d) {
        const std::string_view racine = racines[Classe12(cle.Tonique + decalages[d])];
        std::string_view suffixe = Suffixe_Degre(cle.Famille, taille, suspension, d);
        if (suspension) {
            // Never suspend the line's own chord out of its panel.
            const std::string_view simple = Suffixe_Degre(cle.Famille, taille, false, d);
            if (simple != suffixe && Meme_Accord(lu, racine, simple)) suffixe = simple;
        }
        Ecrire_Accord(record.Accords[d], racine, suffixe);
    }
    record.Calcul = calcul;
}

Accords_Degres_Ligne Ecriture_Gammes_Acc3(std::string_view tonalite, std::string_view accord,
                                          std::string_view degre, Taille_Degres taille,
                                          Cycle_Degres cycle, bool suspension,
                                          std::string_view clef) {
    Accords_Degres_Ligne record;
    Ecriture_Gammes_Acc3(tonalite, accord, degre, taille, cycle, suspension, clef, record);
    return record;
}

Affichage_Degres Affichage_Gammes_Acc(const Accords_Degres_Ligne& record) {
    Affichage_Degres affichage;
    const auto& ordre = Ordres_Cycles[static_cast<std::size_t>(record.Cycle)];
    // The seven chords of a key have seven different roots, so the column showing the chord of
    // the line's degree is where the cycle puts that degree.
    const bool rouge = record.A_Degre && !Trim(record.Accord).empty() &&
                       !record.Accords[static_cast<std::size_t>(record.Degre)].empty();
    for (std::size_t i = 0; i < 7; ++i) {
        const auto d = static_cast<std::size_t>(ordre[i]);
        affichage.Cellules[i].Texte = record.Accords[d];
        affichage.Entetes[i] = Chiffres_Degres[d];
        if (rouge && ordre[i] == record.Degre) {
            affichage.Cellules[i].Couleur_Texte = Couleur_Accord_Ligne;
            affichage.Colonne_Rouge = static_cast<int>(i);
        }
    }
    return affichage;
}

bool Suspension_Proposee(Taille_Degres taille) {
    return taille == Taille_Degres::Trois_Notes || taille == Taille_Degres::Septiemes;
}

std::array<std::string, 4> Notes_Accord_Degre(std::string_view accord, std::string_view clef) {
    std::array<std::string, 4> notes;
    const Accord_Lu lu = Lire_Accord(accord);
    if (lu.Tete.empty()) return notes;
    for (int k = 0; k < 4; ++k)
        notes[static_cast<std::size_t>(k)] = theory::Note_Accord(lu.Tete, lu.Reste, clef, k);
    return notes;
}

bool Octave_Superieure(const Accords_Degres_Ligne& record, int colonne) {
    if (record.Cycle != Cycle_Degres::Secondes || colonne < 0 || colonne > 6) return false;
    const int premiere = Classe_Note(Lire_Accord(record.Accords[0]).Tete);
    const int cliquee =
        Classe_Note(Lire_Accord(record.Accords[static_cast<std::size_t>(colonne)]).Tete);
    return premiere >= 0 && cliquee >= 0 && cliquee < premiere;
}

} // namespace quarnel::analysis
