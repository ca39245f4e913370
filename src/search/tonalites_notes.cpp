/*
 * Builds the table of 48 keys and searches it for those that hold every ticked note.
 * Table_Gammes_Tonalites spells the seven degrees of each key once for a given clef.
 * Recherche_Tonalites keeps that table, the ticked notes and their count, and reruns
 * Rechercher_Tonalites after every note click, copying the preselected key into its answer. Ecrire
 * marks the answer for writing, and Ecrire_Reponse_Tonalite then passes it to the grid's key entry
 * at the current line.
 */
#include "search/tonalites_notes.h"

#include "base/index.h"
#include "theory/modes.h"
#include "theory/notes.h"

#include <algorithm>

namespace quarnel::search {

namespace {

using base::Index;

} // namespace

// Entry f*12 + t is family f on tonic t, so index 14 is the second family on class 2. Names use
// the clef's upper-case tonic, and notes use the lower-case spelling from Note_Degre.
std::array<Gamme_Tonalite, Nombre_Gammes_Tonalites> Table_Gammes_Tonalites(std::string_view clef) {
    std::array<Gamme_Tonalite, Nombre_Gammes_Tonalites> table;
    const theory::Table_Notes& toniques = theory::Table_Majuscules(clef);
    const theory::Table_Notes& minuscules = theory::Table_Minuscules(clef);
    for (int f = 0; f < theory::Nombre_Familles; ++f)
        for (int t = 0; t < 12; ++t) {
            Gamme_Tonalite& g = table[Index(f * 12 + t)];
            const std::string_view famille = theory::Familles_Mode[Index(f)];
            g.Nom = std::string(toniques[Index(t)]) + " " + std::string(famille);
            for (int d = 0; d < 7; ++d)
                g.Notes[Index(d)] = theory::Note_Degre(minuscules[Index(t)], famille, clef, d);
        }
    return table;
}

std::string Ligne_Resultat_Tonalite::Texte_Notes() const {
    std::string t;
    for (const std::string& n : Notes)
        t += "   " + n;
    return t;
}

Resultat_Tonalites Rechercher_Tonalites(const Notes_Recherche_Choisies& notes,
                                        std::string_view clef,
                                        const std::array<Gamme_Tonalite, 48>& table,
                                        const Familles_Recherche& familles) {
    Resultat_Tonalites r;
    // The ticked notes are compared by name, as the note row shows them.
    const theory::Table_Notes& noms = theory::Table_Minuscules(clef);
    // Ticked classes are packed at the front of choisies in ascending order, with nombre counting
    // them. With nothing ticked, nombre is 0 and every key passes.
    std::array<std::string_view, 12> choisies{};
    int nombre = 0;
    for (int pc = 0; pc < 12; ++pc)
        if (notes[Index(pc)]) choisies[Index(nombre++)] = noms[Index(pc)];

    for (const Gamme_Tonalite& g : table) {
        int tenues = 0;
        // A key passes only when each ticked name appears among its seven notes. A note the key
        // spells differently does not count.
        for (int k = 0; k < nombre; ++k)
            if (std::find(g.Notes.begin(), g.Notes.end(), choisies[Index(k)]) != g.Notes.end())
                ++tenues;
        if (tenues != nombre) continue;
        Ligne_Resultat_Tonalite l;
        // The family is read back from the key's name. When its box is off, the line keeps its
        // notes but its key text stays empty, so Cliquer_Resultat ignores it.
        const int famille = theory::Index_Famille(theory::Modal(g.Nom));
        if (famille >= 0 && familles[Index(famille)]) l.Tonalite = g.Nom;
        l.Notes = g.Notes;
        r.Lignes.push_back(std::move(l));
    }
    if (!r.Lignes.empty()) r.Label4 = r.Lignes.front().Tonalite; // the first key is preselected
    return r;
}

// The table is built once here, so the clef cannot change for this window.
Recherche_Tonalites::Recherche_Tonalites(std::string_view clef, const Familles_Recherche& familles)
    : clef_(clef), familles_(familles), table_(Table_Gammes_Tonalites(clef)) {}

std::array<std::string_view, 12> Recherche_Tonalites::Noms_Notes() const {
    std::array<std::string_view, 12> noms{};
    const theory::Table_Notes& table = theory::Table_Minuscules(clef_);
    for (std::size_t i = 0; i < 12; ++i)
        noms[i] = table[i];
    return noms;
}

void Recherche_Tonalites::Cliquer_Note(int ligne, int colonne) {
    // Only row 1, columns 0..11, changes the ticks, and an eighth tick is ignored. Any other click
    // still falls through to the rerun below.
    if (ligne == 1 && colonne >= 0 && colonne < 12) {
        bool& note = notes_[Index(colonne)];
        if (note) {
            note = false;
            --nb_notes_;
        } else if (nb_notes_ < Notes_Max_Tonalites) {
            note = true;
            ++nb_notes_;
        }
    }
    // The answer is overwritten with the new preselection, so a key clicked earlier is replaced
    // after each note click.
    entete_.clear();
    resultat_ = Rechercher_Tonalites(notes_, clef_, table_, familles_);
    reponse_.Resultat_Recherche = resultat_.Label4;
}

void Recherche_Tonalites::Cliquer_Resultat(int ligne) {
    if (ligne < 1 || ligne > static_cast<int>(resultat_.Lignes.size())) return;
    const std::string& cle = resultat_.Lignes[Index(ligne - 1)].Tonalite;
    if (theory::Trim(cle).empty()) return;
    resultat_.Label4 = cle;
    reponse_.Resultat_Recherche = cle;
}

void Recherche_Tonalites::Ecrire() {
    // The label is copied again, so the answer matches what the label shows at the moment Ecrire
    // is called.
    reponse_.Resultat_Recherche = resultat_.Label4;
    reponse_.Ecrire_Resultat = true;
}

grid::Resultat_Saisie Ecrire_Reponse_Tonalite(grid::Grille& grille,
                                              const Reponse_Recherche_Tonalite& reponse,
                                              grid::Suite_Entree& suite) {
    // Returns a default Resultat_Saisie without touching the grid.
    if (!reponse.Ecrire_Resultat || theory::Trim(reponse.Resultat_Recherche).empty()) return {};
    return grid::Ecrire_Recherche_Tonalite(grille, reponse.Resultat_Recherche,
                                           grille.Ligne_Courante(), suite);
}

} // namespace quarnel::search
