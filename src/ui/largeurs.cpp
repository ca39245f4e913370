/*
 * Computes how wide a cell must be for the longest note, key, chord or scale text. The widest
 * tonic and the widest suffix are measured apart and added, so the sum covers the widest tonic
 * joined to the widest suffix. `Suffixes` gathers, without duplicates, every suffix a kind of
 * column can show: from the theory tables, the playable-scale lists and the scale catalogue.
 * `Largeur_Cellule` then adds the item view's margins.
 */
#include "ui/largeurs.h"

#include "analysis/gammes.h"
#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"
#include "theory/scales.h"
#include "ui/outils_qt.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace quarnel::ui {

namespace {

void ajouter(std::vector<std::string>& v, std::string_view s) {
    // Trimmed before the comparison, so " 7" and "7" count once. The first occurrence keeps its
    // place.
    s = theory::Trim(s);
    if (std::find(v.begin(), v.end(), s) == v.end()) v.emplace_back(s);
}

// The name after the tonic of a "C Majeur"-like text.
std::string_view apres_tonique(std::string_view texte) {
    const std::size_t blanc = texte.find(' ');
    // A text with no blank, such as a bare tonic, gives an empty name.
    return blanc == std::string_view::npos ? std::string_view{} : texte.substr(blanc + 1);
}

// Every scale name the playable-scale lists offer, whatever the chord.
std::vector<std::string> noms_des_listes() {
    std::vector<std::string> noms;
    for (std::string_view chiffrage : theory::Chiffrages_Entree) {
        const std::string accord =
            chiffrage.empty() ? std::string("C") : "C " + std::string(chiffrage);
        for (const std::string& entree : analysis::Liste_Gammes(accord, "#")) {
            const std::string_view e = theory::Trim(entree);
            // Only the part after the tonic is kept, so C stands for every tonic. Empty entries
            // and those starting with '-' are skipped.
            if (!e.empty() && e.front() != '-') ajouter(noms, apres_tonique(e));
        }
    }
    return noms;
}

std::vector<std::string_view> toniques() {
    std::vector<std::string_view> t;
    for (std::size_t i = 0; i < 12; ++i) {
        t.push_back(theory::Dieses_Majuscules[i]);
        // A note spelled alike in both tables is pushed once, one spelled differently twice.
        if (theory::Bemols_Majuscules[i] != theory::Dieses_Majuscules[i])
            t.push_back(theory::Bemols_Majuscules[i]);
    }
    return t;
}

} // namespace

std::vector<std::string> Suffixes(Sorte_Texte sorte) {
    std::vector<std::string> v;
    switch (sorte) {
    case Sorte_Texte::Tonalites:
        for (std::string_view f : theory::Familles_Mode)
            ajouter(v, f);
        break;
    case Sorte_Texte::Accords:
        for (std::string_view c : theory::Chiffrages_Entree)
            ajouter(v, c);
        break;
    case Sorte_Texte::Gammes:
        // What typing, the scale dialog and the lists can write: codes, their display names and
        // the names of the lists.
        for (const theory::Gamme& g : theory::Catalogue_Gammes) {
            ajouter(v, g.Nom);
            // Both the catalogue code and its translated form are measured.
            ajouter(v, apres_tonique(theory::Trad_GamNomMin_GamNomMax("C " + std::string(g.Nom))));
        }
        for (const std::string& n : noms_des_listes())
            ajouter(v, n);
        break;
    case Sorte_Texte::Propositions:
        for (std::string_view f : theory::Familles_Mode)
            ajouter(v, f);
        // A common scale is shown in its code form where it has one.
        for (const std::string& n : noms_des_listes()) {
            const std::string code = theory::Trad_GamNomMax_GamNomMin("C " + n);
            // A list name whose translation comes back empty has no code form and is kept as it
            // is.
            ajouter(v, code.empty() ? std::string_view(n) : apres_tonique(code));
        }
        break;
    case Sorte_Texte::Accords_Degres:
        for (const auto& famille : theory::Tables_Degres)
            for (const theory::Table_Degres* table : famille)
                for (std::string_view c : *table)
                    ajouter(v, c);
        // "7" is added after the degree tables, whatever they hold.
        ajouter(v, "7");
        break;
    }
    return v;
}

QStringList Noms_Notes() {
    QStringList noms;
    for (const theory::Table_Notes* t : {&theory::Dieses_Majuscules, &theory::Bemols_Majuscules,
                                         &theory::Dieses_Minuscules, &theory::Bemols_Minuscules})
        for (std::size_t i = 0; i < 12; ++i)
            noms << qs((*t)[i]);
    // `removeDuplicates` keeps the first occurrence of each name across the four tables.
    noms.removeDuplicates();
    return noms;
}

int Largeur_Texte(const QFontMetrics& fm, const QStringList& textes) {
    int largeur = 0;
    for (const QString& t : textes)
        largeur = std::max(largeur, fm.horizontalAdvance(t));
    return largeur;
}

int Largeur_Texte(const QFontMetrics& fm, Sorte_Texte sorte, bool latin) {
    QStringList debuts;
    for (std::string_view t : toniques())
        debuts << (latin ? qs(theory::Translation(t)).trimmed() : qs(t));
    QStringList fins;
    for (const std::string& s : Suffixes(sorte))
        fins << (s.empty() ? QString() : QLatin1Char(' ') + qs(s));
    return Largeur_Texte(fm, debuts) + Largeur_Texte(fm, fins);
}

int Largeur_Cellule(const QWidget* vue, int largeur_texte) {
    // An item view keeps the focus frame's margin plus one pixel on each side of the text.
    const int marge = vue->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vue) + 1;
    return largeur_texte + 2 * marge + 2;
}

} // namespace quarnel::ui
