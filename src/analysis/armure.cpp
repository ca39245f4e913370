#include "analysis/armure.h"

#include "theory/lecture.h"
#include "theory/notes.h"

namespace quarnel::analysis {

namespace {

using theory::Trim;

// The tonic of a row's major key or relative minor ("Bb Majeur" -> "Bb").
constexpr std::string_view Tonique_De(std::string_view texte) {
    return texte.substr(0, texte.find(' '));
}

// First row whose major key (or relative minor) has this tonic; -1 when none.
int Chercher_Ligne(const Table_Armures_Grille& table, std::string_view tonique, bool majeur) {
    for (int r = 0; r < static_cast<int>(table.size()); ++r) {
        const auto& ligne = table[static_cast<std::size_t>(r)];
        if (Tonique_De(majeur ? ligne.Majeure : ligne.Relative) == tonique) return r;
    }
    return -1;
}

// The row a key votes for, or -1: its tonic looked up in the rows' own texts as written (in the
// note tables' capitalisation), then in the other spelling of the same note, so that every key
// whose tonic is a note name votes ("Gb MinH" finds "F# Mineur"); any other tonic only as
// written ("Cb Maj"). Worked out once for the 12
// pitch classes in both spellings, since the advice runs after every analysis.
int Ligne_Du_Vote(std::string_view tonique, bool majeur) {
    using Lignes = std::array<std::array<std::array<std::int8_t, 12>, 2>, 2>; // [majeur][bemol]
    static const Lignes lignes = [] {
        const auto table = Table_Armures();
        Lignes t{};
        for (std::size_t m = 0; m < 2; ++m)
            for (std::size_t b = 0; b < 2; ++b)
                for (std::size_t p = 0; p < 12; ++p) {
                    const auto& ecrite = b ? theory::Bemols_Majuscules : theory::Dieses_Majuscules;
                    const auto& autre = b ? theory::Dieses_Majuscules : theory::Bemols_Majuscules;
                    int r = Chercher_Ligne(table, ecrite[p], m == 1);
                    if (r < 0) r = Chercher_Ligne(table, autre[p], m == 1);
                    t[m][b][p] = static_cast<std::int8_t>(r);
                }
        return t;
    }();
    const int p = theory::Classe_Note(tonique);
    // A tonic that is no note name can still be a row's own text ("Cb").
    if (p < 0) return Chercher_Ligne(Table_Armures(), tonique, majeur);
    const bool bemol = tonique.size() == 2 && (tonique[1] == 'b' || tonique[1] == 'B');
    return lignes[majeur ? 1 : 0][bemol ? 1 : 0][static_cast<std::size_t>(p)];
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
        const auto [tonique, famille] = theory::Couper_Texte(cle);
        bool majeur = false;
        if (famille == "Maj" || famille == "MajH")
            majeur = true;
        else if (famille != "MinH" && famille != "MinM")
            continue; // no key of the four families

        const int r = Ligne_Du_Vote(tonique, majeur);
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

    const int n = theory::Classe_Note(tonique);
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
