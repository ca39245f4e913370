#include "analysis/armure.h"

#include "theory/notes.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;

// The first index 0..11 of a name in a 48-entry table, or -1.
int Index_Note(const theory::Table_Notes& table, std::string_view note) {
    for (int i = 0; i < 12; ++i)
        if (table[static_cast<std::size_t>(i)] == note) return i;
    return -1;
}

int Chercher_Ligne(const Table_Armures_Grille& table, std::string_view texte) {
    for (int r = 0; r < static_cast<int>(table.size()); ++r) {
        const auto& ligne = table[static_cast<std::size_t>(r)];
        if (ligne.Majeure == texte || ligne.Relative == texte) return r;
    }
    return -1;
}

} // namespace

Table_Armures_Grille Table_Armures() {
    return {{
        {"F Majeur", "D Mineur", "1 bémol : bb"},
        {"Bb Majeur", "G Mineur", "2 bémols : bb,eb"},
        {"Eb Majeur", "C Mineur", "3 bémols : bb,eb,ab"},
        {"Ab Majeur", "F Mineur", "4 bémols : bb,eb,ab,db"},
        {"Db Majeur", "Bb Mineur", "5 bémols : bb,eb,ab,db,gb"},
        {"Gb Majeur", "Eb Mineur", "6 bémols : bb,eb,ab,db,gb,cb"},
        {"Cb Majeur", "Ab Mineur", "7 bémols : bb,eb,ab,db,gb,cb,fb"},
        {"G Majeur", "E Mineur", "1 dièse : f#"},
        {"D Majeur", "B Mineur", "2 dièses : f#,c#"},
        {"A Majeur", "F# Mineur", "3 dièses : f#,c#,g#"},
        {"E Majeur", "C# Mineur", "4 dièses : f#,c#,g#,d#"},
        {"B Majeur", "G# Mineur", "5 dièses : f#,c#,g#,d#,a#"},
        {"F# Majeur", "D# Mineur", "6 dièses : f#,c#,g#,d#,a#,e#"},
        {"C# Majeur", "A# Mineur", "7 dièses :  f#,c#,g#,d#,a#,e#,b#"},
        {"C Majeur", "A Mineur", ""},
    }};
}

Armure_Conseillee Calcul_Armure(const grid::Grille& grille) {
    auto table = Table_Armures();
    bool une_tonalite = false;
    for (int j = 0; j < grille.Nombre_Lignes; ++j) {
        const std::string_view cle = Trim(grille.Lignes[static_cast<std::size_t>(j)].Tonalite);
        if (cle.empty()) continue;
        une_tonalite = true;
        const auto blanc = cle.find(' ');
        const std::string_view tonique = Trim(cle.substr(0, blanc));
        const std::string_view famille =
            blanc == std::string_view::npos ? std::string_view{} : Trim(cle.substr(blanc + 1));
        std::string_view genre;
        if (famille == "Maj" || famille == "MajH")
            genre = "Majeur";
        else if (famille == "MinH" || famille == "MinM")
            genre = "Mineur";
        else
            continue; // not a key of the four families: no vote

        int r = Chercher_Ligne(table, std::string(tonique) + " " + std::string(genre));
        if (r < 0) {
            const bool diese = grille.Clef != "b";
            const int i =
                Index_Note(diese ? theory::Dieses_Majuscules : theory::Bemols_Majuscules, tonique);
            if (i >= 0) {
                const auto autre = (diese ? theory::Bemols_Majuscules
                                          : theory::Dieses_Majuscules)[static_cast<std::size_t>(i)];
                r = Chercher_Ligne(table, std::string(autre) + " " + std::string(genre));
            }
        }
        if (r >= 0) ++table[static_cast<std::size_t>(r)].Votes;
    }
    if (!une_tonalite) return {};
    std::size_t choisie = 0;
    for (std::size_t r = 1; r < table.size(); ++r)
        if (table[r].Votes > table[choisie].Votes) choisie = r;
    const auto& l = table[choisie];
    return {std::string(l.Majeure), std::string(l.Relative), std::string(l.Armure)};
}

std::string Det_Adjac(int place, std::string_view tonique, std::string_view famille,
                      std::string_view clef) {
    struct Proposition {
        int decalage;
        std::string_view famille;
    };
    static constexpr std::array<Proposition, 5> Depuis_Majeur = {
        {{9, "MinH"}, {5, "Maj"}, {14, "MinH"}, {7, "Maj"}, {16, "MinH"}}};
    static constexpr std::array<Proposition, 5> Depuis_Mineur = {
        {{3, "Maj"}, {5, "MinH"}, {8, "Maj"}, {7, "MinH"}, {10, "Maj"}}};
    if (place < 1 || place > 5) return {};
    const std::array<Proposition, 5>* propositions = nullptr;
    if (famille == "Maj")
        propositions = &Depuis_Majeur;
    else if (famille == "MinH")
        propositions = &Depuis_Mineur;
    else
        return {};

    const std::string_view t = Trim(tonique);
    const bool bemol = t.size() == 2 && t[1] == 'b';
    const int n = Index_Note(bemol ? theory::Bemols_Majuscules : theory::Dieses_Majuscules, t);
    if (n < 0) return {};
    const auto& p = (*propositions)[static_cast<std::size_t>(place - 1)];
    const auto& sortie = clef == "b" ? theory::Bemols_Majuscules : theory::Dieses_Majuscules;
    return std::string(sortie[static_cast<std::size_t>(n + p.decalage)]) + " " +
           std::string(p.famille);
}

std::array<std::string, 5> Tonalites_Adjacentes(std::string_view tonique, std::string_view famille,
                                                std::string_view clef) {
    std::array<std::string, 5> r;
    for (int place = 1; place <= 5; ++place)
        r[static_cast<std::size_t>(place - 1)] = Det_Adjac(place, tonique, famille, clef);
    return r;
}

std::string Tonalite_Adjacente_Source(const grid::Grille& grille, int ligne) {
    if (!grille.Ligne_Valide(ligne)) return {};
    const auto propre = Trim(grille.Lignes[static_cast<std::size_t>(ligne)].Tonalite);
    if (!propre.empty() || ligne == 0) return std::string(propre);
    return std::string(Trim(grille.Lignes[static_cast<std::size_t>(ligne - 1)].Tonalite));
}

} // namespace quarnel::analysis
