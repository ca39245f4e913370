/*
 * Proposes chord substitutes for a line's degree in a major key and writes the chosen one into the
 * grid. Proposer_Substituts checks the degree and the key family, then lists that degree's row of
 * a fixed table. Accord_Substitut turns a choice such as "V 7" into a chord by adding the
 * numeral's semitone distance to the key's tonic index. Ecrire_Substitut writes that chord, reruns
 * the analysis and refreshes the common-scale display.
 */
#include "analysis/substitutions.h"

#include "analysis/communes.h"
#include "grid/annulation.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <array>

namespace quarnel::analysis {

namespace {

using theory::Trim;

struct Chiffre {
    std::string_view nom;
    int distance;
};
// Semitones above the tonic for each numeral, flat degrees included; Distance_Chiffre reads it.
constexpr std::array<Chiffre, 12> Distances_Chiffres = {{{"I", 0},
                                                         {"IIb", 1},
                                                         {"II", 2},
                                                         {"IIIb", 3},
                                                         {"III", 4},
                                                         {"IV", 5},
                                                         {"Vb", 6},
                                                         {"V", 7},
                                                         {"VIb", 8},
                                                         {"VI", 9},
                                                         {"VIIb", 10},
                                                         {"VII", 11}}};

struct Substituts_Du_Degre {
    std::string_view degre;
    std::array<std::string_view, 6> substituts;
};
// Each row holds up to six substitutes; unused slots stay empty views, which Substituts_Degre
// skips.
constexpr std::array<Substituts_Du_Degre, 7> Table_Substituts = {{
    {"I", {"III m7", "VI m7"}},
    {"II", {"II 7"}},
    {"III", {"III 7"}},
    {"IV", {"II m7"}},
    {"V", {"VII m7b5", "IIb 7", "VIb 7dim", "IV m7b5", "IV 7", "VIIb 7"}},
    {"VI", {"VI 7"}},
    {"VII", {"V 7", "VII 7dim"}},
}};

} // namespace

int Distance_Chiffre(std::string_view chiffre) {
    chiffre = Trim(chiffre);
    for (const Chiffre& c : Distances_Chiffres)
        if (c.nom == chiffre) return c.distance;
    // An unknown numeral gives 0, the same distance as "I".
    return 0;
}

std::vector<std::string_view> Substituts_Degre(std::string_view degre) {
    std::vector<std::string_view> r;
    degre = Trim(degre);
    for (const Substituts_Du_Degre& s : Table_Substituts) {
        if (s.degre != degre) continue;
        for (std::string_view t : s.substituts)
            if (!t.empty()) r.push_back(t);
    }
    // Empty for a degree absent from the table.
    return r;
}

Propositions_Substitution Proposer_Substituts(std::string_view tonalite, std::string_view accord,
                                              std::string_view degre) {
    Propositions_Substitution p;
    // No degree: the refusal says there is no chord when the chord text is empty, otherwise that
    // the chord lies outside the key.
    if (Trim(degre).empty()) {
        p.message = grid::Message{
            std::string(Trim(accord).empty() ? Refus_Pas_D_Accord : Refus_Hors_Tonalite),
            grid::Boutons_OK};
        return p;
    }
    // Substitutes are offered only for keys whose family reads "Maj".
    if (theory::Trim_Copy(theory::Modal(Trim(tonalite))) != "Maj") {
        p.message = grid::Message{std::string(Refus_Pas_Majeur), grid::Boutons_OK};
        return p;
    }
    p.Degre = std::string(Trim(degre));
    for (std::string_view s : Substituts_Degre(p.Degre))
        p.Substituts.emplace_back(s);
    return p;
}

Propositions_Substitution Proposer_Substituts(const grid::Grille& grille, int ligne) {
    // A line outside the grid, or at or past Lignes_Resultats, is handled as a line with no chord
    // and no degree, so it gets the no-chord refusal.
    if (!grille.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats)
        return Proposer_Substituts("", "", "");
    const grid::Ligne_Grille& l = grille.Lignes[static_cast<std::size_t>(ligne)];
    return Proposer_Substituts(l.Tonalite, l.Accord,
                               grille.Analyse.Lignes[static_cast<std::size_t>(ligne)].Degre);
}

std::string Accord_Substitut(std::string_view tonalite, std::string_view choix,
                             std::string_view clef) {
    choix = Trim(choix);
    const int t = theory::Index_Tonique(theory::Tonal(Trim(tonalite)));
    if (t < 0 || choix.empty()) return {};
    // Example: "V 7" splits into numeral "V" and figure "7", giving the table entry at t + 7
    // followed by " 7". A choice without a blank is all numeral and gives a bare note name.
    const auto blanc = choix.find(' ');
    const std::string_view chiffre = choix.substr(0, blanc);
    const std::string_view chiffrage =
        blanc == std::string_view::npos ? std::string_view{} : Trim(choix.substr(blanc + 1));
    const theory::Table_Notes& table = theory::Table_Majuscules(clef);
    std::string r(table[static_cast<std::size_t>(t + Distance_Chiffre(chiffre))]);
    if (!chiffrage.empty()) {
        r += ' ';
        r += chiffrage;
    }
    return r;
}

grid::Resultat_Saisie Ecrire_Substitut(grid::Grille& grille, int ligne, std::string_view choix,
                                       grid::Suite_Entree& suite) {
    grid::Resultat_Saisie r;
    choix = Trim(choix);
    // Nothing is written and Accepte stays false for an empty choice, "Annuler", an invalid line
    // or a key whose tonic cannot be read.
    if (choix.empty() || choix == "Annuler" || !grille.Ligne_Valide(ligne)) return r;
    grid::Ligne_Grille& l = grille.Lignes[static_cast<std::size_t>(ligne)];
    const std::string accord = Accord_Substitut(l.Tonalite, choix, grille.Clef);
    if (accord.empty()) return r;

    // Key and chord are saved before the change; the chord cell is reported only when its text
    // actually differs.
    grid::Sauv_TonAcc(grille, ligne);
    r.Sauvegarde = grid::Grille_Accords;
    if (l.Accord != accord) {
        l.Accord = accord;
        r.Cellules.push_back({ligne, grid::Grille_Accords});
    }
    grille.Marquer_Ligne(ligne);
    grid::Uniformiser_Alterations(grille, r.Cellules);
    // Commons are cleared before the analysis reruns and shown again only after it and after the
    // line becomes current.
    RAZ_Communes(grille.Analyse.Communes);
    grille.Marquer_Modifie();
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    grille.Choisir_Ligne_Courante(ligne);
    Aff_Communes(grille);
    r.Accepte = true;
    return r;
}

} // namespace quarnel::analysis
