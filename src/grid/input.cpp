/*
 * Turns text that is typed, picked in a dialog or returned by a search into grid cells for the
 * key, chord and scale columns. `CTRL_Syntaxe` checks and normalises typed text. `Saisie_Texte`
 * either reports a refusal with an optional flat-to-sharp hint or hands the normalised text to
 * `Entrer_Mode`, `Entrer_Accord` or `Entrer_Gamme`. Each entry records what it is about to change
 * for undo, writes through `Ecrire` so that only changed cells land in
 * `Resultat_Saisie::Cellules`, marks the line and usually runs the analysis through
 * `Suite_Entree`. `Uniformiser_Alterations` respells all three columns of every line against
 * `grille.Clef` and adds those cells too.
 */
#include "grid/input.h"

#include "base/index.h"
#include "grid/annulation.h"

#include "theory/chords.h"
#include "theory/lecture.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"

#include <algorithm>
#include <array>

namespace quarnel::grid {

namespace {

using theory::Trim;

using base::Index;

// ASCII-only case changes; accented and other bytes pass through unchanged.
char Majuscule(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char Minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "dO" -> "Do", "BB" -> "Bb": the way a typed root is brought to the note tables' case.
std::string Capitaliser(std::string_view texte) {
    std::string r(texte);
    std::transform(r.begin(), r.end(), r.begin(), Minuscule);
    // An empty text stays empty.
    if (!r.empty()) r[0] = Majuscule(r[0]);
    return r;
}

bool Parmi(std::string_view texte, std::initializer_list<std::string_view> liste) {
    return std::find(liste.begin(), liste.end(), texte) != liste.end();
}

// Writes a cell and notes it when its text changes.
void Ecrire(std::string& cellule, std::string_view texte, int ligne, int colonne,
            std::vector<Cellule_Modifiee>& modifiees) {
    if (cellule == texte) return;
    cellule.assign(texte);
    modifiees.push_back({ligne, colonne});
}

// The key part of Entrer_Mode: the normalised key, or nothing when the root or family is bad.
std::optional<std::string> Tonalite_Entree(std::string_view texte) {
    // The head becomes the root and the rest the family. Either one converting to "Faux" refuses
    // the whole key; otherwise they are joined by one blank.
    const theory::Texte_Coupe d = theory::Couper_Texte(texte);
    const std::string racine = theory::Conversion_Latine(Capitaliser(d.Tete));
    const std::string famille = theory::Normaliser_Famille(d.Reste);
    if (racine == "Faux" || famille == "Faux") return std::nullopt;
    return racine + " " + famille;
}

// Writes a key on a line with its default scale; the common part of the key entries.
Resultat_Saisie Ecrire_Tonalite(Grille& grille, std::string_view texte, int ligne,
                                Suite_Entree& suite, bool sauver = true) {
    Resultat_Saisie r;
    // A line outside the grid is refused before anything changes.
    if (!grille.Ligne_Valide(ligne)) return r;
    const std::string_view t = Trim(texte);
    // The modified flag is set even when the key is then refused.
    grille.Marquer_Modifie();
    const std::optional<std::string> tonalite = Tonalite_Entree(t);
    if (!tonalite) return r;

    // `sauver` is false when the caller has already recorded the line, so that earlier record is
    // kept.
    if (sauver) Sauv_Col_Tonalites(grille, ligne, ligne);
    // `Sauvegarde` names the column recorded, even when the key cell was unchanged.
    r.Sauvegarde = Grille_Tonalites;
    Ligne_Grille& l = grille.Lignes[Index(ligne)];
    Ecrire(l.Tonalite, *tonalite, ligne, Grille_Tonalites, r.Cellules);
    grille.Marquer_Ligne(ligne);
    // A default scale is set only when the line has none, a blank scale counting as none; an
    // existing scale is kept.
    if (Trim(l.Gamme).empty()) {
        suite.Maj_Gam2(grille, ligne);
        // Listed only when `Maj_Gam2` left a scale on the line.
        if (!l.Gamme.empty()) r.Cellules.push_back({ligne, Grille_Gammes});
    }
    r.Accepte = true;
    return r;
}

void Ajouter(std::vector<int>& lignes, const std::vector<int>& autres) {
    lignes.insert(lignes.end(), autres.begin(), autres.end());
}

} // namespace

// Normalises typed text for one column. The tonic is upper-cased, a key family is reduced to "Maj"
// or "MinH", and a chord figure or scale name is kept as typed once its check passes. A refused
// text, or any other column, gives nothing; "c#" in the key column gives "C# Maj".
std::optional<std::string> CTRL_Syntaxe(int grille_active, std::string_view texte) {
    const std::string_view t = Trim(texte);
    const theory::Texte_Coupe d = theory::Couper_Texte(t);
    std::string tonique(Trim(d.Tete));
    std::transform(tonique.begin(), tonique.end(), tonique.begin(), Majuscule);
    const std::string_view reste = d.Reste;

    // Without a blank only a note can stand alone: "C", "C#"; "Cm" is refused.
    if (t.find(' ') == std::string_view::npos && t.size() >= 2 && t[1] != '#') return std::nullopt;
    // Flat tonics are refused: the grid is spelled in sharps.
    if (!theory::CTRL_Note(tonique)) return std::nullopt;

    switch (grille_active) {
    case Grille_Tonalites:
        // An empty family is read as major, so a bare tonic makes a major key.
        if (Parmi(reste, {"Maj", "maj", "MAJ", ""})) return tonique + " Maj";
        if (Parmi(reste, {"MinH", "m", "min", "Min", "minh", "MINH"})) return tonique + " MinH";
        return std::nullopt;
    case Grille_Accords:
        if (!theory::CTRL_ChiffrageAccord(reste)) return std::nullopt;
        return tonique + " " + std::string(reste);
    case Grille_Gammes:
        if (!theory::CTRL_Gamme(reste)) return std::nullopt;
        return tonique + " " + std::string(reste);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> Conseil_Bemol(int grille_active, std::string_view texte) {
    const std::string_view t = Trim(texte);
    // Only a letter A to G followed by 'b' counts as a flat.
    if (t.size() < 2 || t[1] != 'b') return std::nullopt;
    const char lettre = Majuscule(t[0]);
    if (lettre < 'A' || lettre > 'G') return std::nullopt;
    // One semitone under the natural note, Cb and Fb included.
    const int valeur = theory::Valeur_Note_Majuscule(std::string(1, lettre));
    // `(valeur + 11) % 12` steps one semitone down and wraps, so the lowest note's predecessor is
    // the table's last entry.
    const std::string diese(theory::Dieses_Majuscules[Index((valeur + 11) % 12)]);
    const std::string_view reste = Trim(t.substr(2));
    const std::string propose = reste.empty() ? diese : diese + " " + std::string(reste);
    // The rest of the text is kept only if the sharp form then passes `CTRL_Syntaxe`; otherwise
    // the hint names the sharp note alone.
    return std::string(Conseil_Bemols) + (CTRL_Syntaxe(grille_active, propose) ? propose : diese);
}

Resultat_Saisie Saisie_Texte(Grille& grille, int grille_active, int ligne, std::string_view texte,
                             Suite_Entree& suite) {
    const std::optional<std::string> accepte = CTRL_Syntaxe(grille_active, texte);
    // On refusal nothing is written. The key, chord and scale columns each get their own message,
    // with a sharp hint on a new line for a flat; other columns get no message.
    if (!accepte) {
        Resultat_Saisie r;
        switch (grille_active) {
        case Grille_Tonalites:
            r.message = Message_Desole(Erreur_Syntaxe_Tonalite);
            break;
        case Grille_Accords:
            r.message = Message_Desole(Erreur_Syntaxe_Accord);
            break;
        case Grille_Gammes:
            r.message = Message_Desole(Erreur_Syntaxe_Gamme);
            break;
        default:
            break;
        }
        if (r.message)
            if (const auto conseil = Conseil_Bemol(grille_active, texte))
                r.message->texte += std::string(Saut_Ligne) + *conseil;
        return r;
    }
    switch (grille_active) {
    case Grille_Tonalites:
        // The entries receive the normalised text, not the raw input.
        return Entrer_Mode(grille, *accepte, ligne, suite);
    case Grille_Accords:
        return Entrer_Accord(grille, *accepte, ligne, suite);
    // Only the scale column reaches the default, since `CTRL_Syntaxe` accepts nothing in other
    // columns.
    default:
        return Entrer_Gamme(grille, *accepte, ligne, suite);
    }
}

Resultat_Saisie Entrer_Mode(Grille& grille, std::string_view texte, int ligne,
                            Suite_Entree& suite) {
    Resultat_Saisie r = Ecrire_Tonalite(grille, texte, ligne, suite);
    // The analysis runs only when the key was written.
    if (r.Accepte) r.Lignes_Analysees = suite.Executer_Analyse(grille);
    return r;
}

Resultat_Saisie Entrer_Mode_Barre_Gammes(Grille& grille, std::string_view texte, int ligne,
                                         Suite_Entree& suite) {
    Resultat_Saisie r = Ecrire_Tonalite(grille, texte, ligne, suite);
    // No analysis runs here; the written cells and any cell respelled against `grille.Clef` are
    // listed.
    if (r.Accepte) Uniformiser_Alterations(grille, r.Cellules);
    return r;
}

Resultat_Saisie Entrer_Tonalite_Dialogue(Grille& grille, std::string_view texte, int ligne,
                                         int nombre, Suite_Entree& suite) {
    Resultat_Saisie r;
    const int fin =
        std::min({ligne + nombre, grille.Nombre_Lignes, Derniere_Ligne_Dialogue_Tonalite + 1});
    const int debut = std::max(ligne, 0);
    // Each entry records its own line for undo; "Annuler" must give every written line back, so
    // the whole range is recorded first and that record kept. A refused text keeps the former one.
    const Annulation ancien = grille.Annulation;
    if (debut < fin) Sauv_Col_Tonalites(grille, debut, fin - 1);
    Annulation enregistrement = grille.Annulation;
    std::vector<int> ecrites;
    for (int i = debut; i < fin; ++i) {
        Resultat_Saisie une = Entrer_Mode(grille, texte, i, suite);
        if (!une.Accepte) break; // the same text is refused on every line
        r.Accepte = true;
        r.Sauvegarde = une.Sauvegarde;
        r.Cellules.insert(r.Cellules.end(), une.Cellules.begin(), une.Cellules.end());
        Ajouter(r.Lignes_Analysees, une.Lignes_Analysees);
        ecrites.push_back(i);
    }
    // A refused first line brings back the record from before the dialog, since the range record
    // above covers no change.
    grille.Annulation = r.Accepte ? std::move(enregistrement) : ancien;
    for (int i : ecrites)
        suite.Aff_Alt_ds_Gam(grille, i);
    return r;
}

Resultat_Saisie Entrer_Accord(Grille& grille, std::string_view texte, int ligne,
                              Suite_Entree& suite) {
    Resultat_Saisie r;
    if (!grille.Ligne_Valide(ligne)) return r;
    const std::string_view t = Trim(texte);
    grille.Marquer_Modifie();
    const theory::Texte_Coupe d = theory::Couper_Texte(t);
    const std::string racine = theory::Conversion_Latine(Capitaliser(d.Tete));
    const std::string_view chiffrage = d.Reste;
    const auto& entree = theory::Chiffrages_Entree;
    // The root must convert and the figure must match an entry of `Chiffrages_Entree` exactly;
    // otherwise nothing is recorded.
    if (racine == "Faux" || std::find(entree.begin(), entree.end(), chiffrage) == entree.end())
        return r;

    Sauv_Col_Accords(grille, ligne, ligne);
    r.Sauvegarde = Grille_Accords;
    // With an empty figure the trailing blank is trimmed away, leaving the root alone.
    std::string accord = std::string(Trim(racine + " " + std::string(chiffrage)));

    // Sixth chords are stored as the minor seventh (or half-diminished) chord a major sixth up,
    // which has the same notes.
    std::string_view equivalent;
    if (chiffrage == "6" || chiffrage == "13") equivalent = "m7";
    if (chiffrage == "m6" || chiffrage == "m13") equivalent = "m7b5";
    if (!equivalent.empty()) {
        // An unknown root falls back to index 0, and a flat root keeps flat spelling for the
        // substituted root.
        const int i = std::max(theory::Index_Tonique(racine), 0);
        const bool bemol = racine.size() == 2 && racine[1] == 'b';
        const theory::Table_Notes& table =
            bemol ? theory::Bemols_Majuscules : theory::Dieses_Majuscules;
        // The new root is nine table steps above the old one, so "C 6" becomes the m7 chord on the
        // note a major sixth above C.
        accord = theory::Note_Majusc(table[Index(i + 9)]) + " " + std::string(equivalent);
    }

    Ecrire(grille.Lignes[Index(ligne)].Accord, accord, ligne, Grille_Accords, r.Cellules);
    grille.Marquer_Ligne(ligne);
    // The chord is written after the substitution, then every line is respelled against the clef.
    Uniformiser_Alterations(grille, r.Cellules);
    r.Accepte = true;
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    return r;
}

Resultat_Saisie Entrer_Gamme(Grille& grille, std::string_view texte, int ligne,
                             Suite_Entree& suite) {
    Resultat_Saisie r;
    const std::string_view t = Trim(texte);
    // An empty text, or one starting with '-', is refused before any record is made.
    if (t.empty() || t.front() == '-' || !grille.Ligne_Valide(ligne)) return r;

    Sauv_Col_Gammes(grille, ligne, ligne);
    r.Sauvegarde = Grille_Gammes;
    // The stored name is the translated form, not the typed one.
    const std::string nom = theory::Trad_GamNomMin_GamNomMax(t);
    const std::array<std::string, 8> notes = theory::Notes_Gamme(nom, grille.Clef);

    Ecrire(grille.Lignes[Index(ligne)].Gamme, nom, ligne, Grille_Gammes, r.Cellules);
    // The results hold views into the note tables, never into a temporary.
    auto& cellules = grille.Analyse.Lignes[Index(ligne)].Cellules_Gamme;
    const theory::Table_Notes& table = theory::Table_Minuscules(grille.Clef);
    // Slot 0 of the scale group is left untouched; the eight scale notes fill slots 1 to 8, and an
    // empty note leaves an empty view.
    for (std::size_t k = 0; k < notes.size(); ++k)
        cellules[k + 1].Texte = notes[k].empty()
                                    ? std::string_view{}
                                    : table[Index(theory::Valeur_Note_Minuscule(notes[k]))];
    grille.Marquer_Ligne(ligne);
    grille.Marquer_Modifie();
    // No analysis runs here; the group is filled directly and its alterations shown.
    suite.Aff_Alt_ds_Gam(grille, ligne);
    r.Accepte = true;
    return r;
}

Resultat_Saisie Ecrire_Recherche_Tonalite(Grille& grille, std::string_view resultat, int ligne,
                                          Suite_Entree& suite) {
    const std::string_view t = Trim(resultat);
    if (t.empty() || !grille.Ligne_Valide(ligne)) return {};
    // Recorded before the raw result is written, so undo returns the key the line held before the
    // search.
    Sauv_Col_Tonalites(grille, ligne, ligne);
    std::vector<Cellule_Modifiee> modifiees;
    Ligne_Grille& l = grille.Lignes[Index(ligne)];
    Ecrire(l.Tonalite, t, ligne, Grille_Tonalites, modifiees);
    grille.Marquer_Ligne(ligne);
    grille.Marquer_Modifie();
    // Respelling comes before the key is normalised, so `Ecrire_Tonalite` reads the respelled
    // text.
    Uniformiser_Alterations(grille, modifiees);
    // The record made above keeps the key the line had before the search.
    const std::string tonalite = l.Tonalite;
    // `sauver` false keeps the earlier record; this pass normalises the key and adds a default
    // scale.
    Resultat_Saisie r = Ecrire_Tonalite(grille, tonalite, ligne, suite, false);
    if (r.Accepte) r.Lignes_Analysees = suite.Executer_Analyse(grille);
    modifiees.insert(modifiees.end(), r.Cellules.begin(), r.Cellules.end());
    r.Cellules = std::move(modifiees);
    // Accepted even when `Ecrire_Tonalite` refuses the respelled key; the raw result stays written
    // and listed, with no analysis run.
    r.Accepte = true;
    r.Sauvegarde = Grille_Tonalites;
    suite.Aff_Alt_ds_Gam(grille, ligne);
    return r;
}

Resultat_Saisie Ecrire_Recherche_Accord(Grille& grille, std::string_view resultat,
                                        std::optional<std::string_view> tonalite, int ligne,
                                        Suite_Entree& suite) {
    Resultat_Saisie r;
    const std::string_view t = Trim(resultat);
    if (t.empty() || !grille.Ligne_Valide(ligne)) return r;
    // A key written with the chord is undone with it: the record must hold both.
    const bool avec_tonalite = tonalite && !Trim(*tonalite).empty();
    if (avec_tonalite)
        Sauv_Ton_Acc_Gam(grille, ligne, ligne);
    else
        Sauv_Col_Accords(grille, ligne, ligne);
    r.Sauvegarde = Grille_Accords;
    Ligne_Grille& l = grille.Lignes[Index(ligne)];
    // The result is written as given, without the syntax check that typed chords get.
    Ecrire(l.Accord, t, ligne, Grille_Accords, r.Cellules);
    // The chosen key goes in before the run, so that the line is analysed in it.
    if (avec_tonalite) Ecrire(l.Tonalite, Trim(*tonalite), ligne, Grille_Tonalites, r.Cellules);
    grille.Marquer_Ligne(ligne);
    grille.Marquer_Modifie();
    Uniformiser_Alterations(grille, r.Cellules);
    r.Accepte = true;
    r.Lignes_Analysees = suite.Executer_Analyse(grille);
    return r;
}

void Uniformiser_Alterations(Grille& grille, std::vector<Cellule_Modifiee>& modifiees) {
    // Covers every line, not just the edited ones, so `modifiees` can gain cells on other lines;
    // unchanged cells are not listed.
    for (int i = 0; i < grille.Nombre_Lignes; ++i) {
        Ligne_Grille& l = grille.Lignes[Index(i)];
        const auto respell = [&](std::string& cellule, int colonne) {
            Ecrire(cellule, theory::Uniformiser_Alterations(cellule, grille.Clef), i, colonne,
                   modifiees);
        };
        respell(l.Tonalite, Grille_Tonalites);
        respell(l.Accord, Grille_Accords);
        respell(l.Gamme, Grille_Gammes);
    }
}

} // namespace quarnel::grid
