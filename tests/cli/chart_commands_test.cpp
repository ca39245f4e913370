// export-pdf: the chord chart as a PDF, read back with poppler-utils (pdfinfo, pdffonts,
// pdftotext -bbox): page count and size, embedded fonts, each chord inside its measure's square
// and corner, measure numbers in order, the analysis table; a grid without chords refused.
#include "cli_runner.h"

#include "analysis/analyse.h"
#include "chart/grille_imprimee.h"
#include "io/grid_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

using namespace quarnel_cli_test;
using namespace quarnel;
namespace fs = std::filesystem;

namespace {

const fs::path Exemple = fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2";

class PdfCommands : public Dossier_Commandes {};

#ifdef QUARNEL_PDF

// A poppler tool's output on a PDF; `apres` follows the file's name (" -": to standard output).
std::string Outil(const std::string& outil, const std::string& pdf, const std::string& apres = "") {
    const Sortie s = Lancer_Shell(outil + " " + Citer(pdf) + apres);
    EXPECT_EQ(s.code, 0) << outil << "\n" << s.err;
    return s.out;
}

// A word of pdftotext -bbox, in points from the page's top-left corner.
struct Mot {
    std::string texte;
    double x0, y0, x1, y1;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

std::vector<std::vector<Mot>> Mots_Par_Page(const std::string& pdf) {
    const std::string html = Outil("pdftotext -bbox", pdf, " -");
    std::vector<std::vector<Mot>> pages;
    const std::regex mot(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::size_t debut = 0;
    while (true) {
        const std::size_t p = html.find("<page ", debut);
        if (p == std::string::npos) break;
        std::size_t fin = html.find("</page>", p);
        if (fin == std::string::npos) fin = html.size();
        const std::string contenu = html.substr(p, fin - p);
        auto& mots = pages.emplace_back();
        for (std::sregex_iterator i(contenu.begin(), contenu.end(), mot), e; i != e; ++i)
            mots.push_back({(*i)[5], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]),
                            std::stod((*i)[4])});
        debut = fin;
    }
    return pages;
}

constexpr double Points_Par_Mm = 72.0 / 25.4;

bool Dans(const Mot& m, const chart::Rect& r, double marge_mm = 0.5) {
    const double x = m.cx() / Points_Par_Mm, y = m.cy() / Points_Par_Mm;
    return x >= r.x - marge_mm && x <= r.droite() + marge_mm && y >= r.y - marge_mm &&
           y <= r.bas() + marge_mm;
}

// The same layout as the command's, for where each text must stand.
chart::Grille_Imprimee Attendue(const std::string& fichier, bool analyse = false) {
    auto lecture = io::Lire_Fichier_Grille(fichier);
    EXPECT_TRUE(lecture.grille.has_value());
    grid::Grille g = std::move(*lecture.grille);
    analysis::Analyser_Tout(g);
    chart::Options_Impression o;
    o.Titre = fs::path(fichier).filename().string();
    o.Analyse = analyse;
    return chart::Mise_En_Page(g, o);
}

// Every chord printed once, inside its own zone of its square; the measure numbers over their
// squares, running in order down the rows and along each row.
void Verifier_Grille(const std::string& fichier, const std::string& pdf) {
    const auto attendue = Attendue(fichier);
    const auto pages = Mots_Par_Page(pdf);
    ASSERT_EQ(pages.size(), attendue.Pages.size());
    int precedent = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::pair<std::pair<double, double>, int>> numeros; // (y, x), number
        for (const auto& m : attendue.Pages[p].Mesures) {
            // The root, and its suffix in smaller type right after it (a word of its own).
            for (const auto& a : m.Accords) {
                int trouves = 0;
                for (const auto& r : pages[p]) {
                    if (r.texte != a.Racine || !Dans(r, a.Zone_Accord)) continue;
                    bool suffixe = a.Chiffrage.empty();
                    for (const auto& c : pages[p])
                        suffixe = suffixe || (c.texte == a.Chiffrage && Dans(c, a.Zone_Accord) &&
                                              std::abs(c.x0 - r.x1) < 1.0);
                    if (suffixe) ++trouves;
                }
                EXPECT_EQ(trouves, 1) << "measure " << m.Numero << " " << a.Accord << " at "
                                      << chart::Nom_Place(a.Place);
            }
            int trouves = 0;
            for (const auto& w : pages[p])
                if (w.texte == std::to_string(m.Numero) && Dans(w, m.Zone_Numero)) {
                    numeros.push_back({{std::round(w.y0), w.x0}, m.Numero});
                    ++trouves;
                }
            EXPECT_EQ(trouves, 1) << "number of measure " << m.Numero;
        }
        std::sort(numeros.begin(), numeros.end());
        for (const auto& [ou, n] : numeros) {
            EXPECT_EQ(n, precedent + 1) << "page " << p + 1;
            precedent = n;
        }
    }
    EXPECT_EQ(precedent, attendue.Nombre_Mesures);
}

#endif

} // namespace

#ifdef QUARNEL_PDF

TEST_F(PdfCommands, LExempleSurUneA4AvecSesPolicesIncorporees) {
    const std::string pdf = Chemin("exemple.pdf");
    const auto j = Json_De({"export-pdf", Exemple.string(), pdf});
    // Lines 1 and 2 sound again at measures 9 and 10 (their second position column).
    EXPECT_EQ(j.dump(), R"({"file":")" + pdf + R"(","pages":1,"measures":10})");

    const std::string info = Outil("pdfinfo", pdf);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(
        info, std::regex(R"(Page size: +595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
        << info;

    // Every font embedded: the "emb" column of each font line says "yes".
    const std::string polices = Outil("pdffonts", pdf);
    std::istringstream lignes(polices);
    std::string ligne;
    int nombre = 0;
    std::getline(lignes, ligne); // heading
    std::getline(lignes, ligne); // rule
    while (std::getline(lignes, ligne)) {
        if (ligne.empty()) continue;
        ++nombre;
        EXPECT_NE(ligne.find("DejaVu"), std::string::npos) << ligne;
        EXPECT_TRUE(std::regex_search(ligne, std::regex(R"( yes (yes|no) +(yes|no) )")))
            << "not embedded: " << ligne;
    }
    EXPECT_GT(nombre, 0) << polices;

    Verifier_Grille(Exemple.string(), pdf);

    // Text stays text: the heading can be searched.
    const std::string texte = Outil("pdftotext", pdf, " -");
    EXPECT_NE(texte.find("exemple"), std::string::npos);
    EXPECT_EQ(texte.find("exemple.zic2"), std::string::npos); // the grid's name, no extension
    EXPECT_NE(texte.find("Armure conseillée"), std::string::npos);
}

TEST_F(PdfCommands, DiagonaleEtCoinsAvecLAnalyse) {
    // Two chords on a diagonal, four and three in the corners, a repeat, then the table.
    grid::Grille g;
    g.Nouvelle_Grille("4/4");
    const std::vector<std::array<std::string, 3>> lignes = {
        {"1.1.1", "C Maj", "C 7M"},   {"2.1.1", "", "D m7"}, {"2.2.1", "", "G 7"},
        {"2.3.1", "", "E m7"},        {"2.4.1", "", "A 7"},  {"3.1.1", "", "D m7"},
        {"3.3.1", "", "G 7"},         {"3.4.1", "", "Bb 7"}, {"5.1.1", "", "C 7M"},
        {"5.3.1", "A MinH", "B m7b5"}};
    for (std::size_t j = 0; j < lignes.size(); ++j) {
        g.Ecrire_Position(static_cast<int>(j), 1, lignes[j][0]);
        g.Lignes[j].Tonalite = lignes[j][1];
        g.Lignes[j].Accord = lignes[j][2];
    }
    const std::string fichier = Chemin("coins.zic2");
    ASSERT_TRUE(io::Ecrire_Fichier_Grille(g, fichier).ok);

    const std::string pdf = Chemin("coins.pdf");
    const auto j = Json_De({"export-pdf", fichier, pdf, "--analysis"});
    EXPECT_EQ(j["measures"], 5);
    EXPECT_EQ(j["pages"], 2);
    const std::string sans_table = Chemin("sans_table.pdf");
    EXPECT_EQ(Json_De({"export-pdf", fichier, sans_table})["pages"], 1);
    Verifier_Grille(fichier, sans_table);

    const auto pages = Mots_Par_Page(pdf);
    ASSERT_EQ(pages.size(), 2u);
    bool titre = false, entete = false, degre = false;
    for (const auto& w : pages[1]) {
        titre = titre || w.texte == "Analyse";
        entete = entete || w.texte == "Enrichissements";
        degre = degre || w.texte == "II"; // B m7b5 in A MinH
    }
    EXPECT_TRUE(titre && entete && degre);
    EXPECT_NE(Outil("pdfinfo", pdf).find("Pages:           2\n"), std::string::npos);
}

#endif

TEST_F(PdfCommands, UneGrilleSansAccordNEcritRien) {
    grid::Grille g;
    g.Nouvelle_Grille("4/4");
    g.Lignes[0].Tonalite = "C Maj";
    const std::string fichier = Chemin("vide.zic2");
    ASSERT_TRUE(io::Ecrire_Fichier_Grille(g, fichier).ok);
    const std::string pdf = Chemin("vide.pdf");
    const Sortie s = Lancer({"export-pdf", fichier, pdf});
    EXPECT_EQ(s.code, 1) << s.err;
    EXPECT_FALSE(fs::exists(pdf));
#ifdef QUARNEL_PDF
    EXPECT_EQ(json::parse(s.out)["message"],
              "Désolé !!!\nLa grille ne contient aucun accord : il n'y a rien à imprimer.");
#else
    EXPECT_NE(s.out.find("not available"), std::string::npos) << s.out;
#endif
}

TEST_F(PdfCommands, ArgumentsRefuses) {
    const std::string e = Exemple.string();
    Verifier_Refus(std::vector<std::string>{"export-pdf", e}, 2, "export-pdf");
    Verifier_Refus(std::vector<std::string>{"export-pdf", e, Chemin("a.pdf"), "--landscape"}, 2,
                   "--landscape");
#ifdef QUARNEL_PDF
    Verifier_Refus(std::vector<std::string>{"export-pdf", Chemin("absent.zic2"), Chemin("a.pdf")},
                   1, "absent.zic2");
#else
    // Without Qt the command refuses before it reads the grid.
    Verifier_Refus(std::vector<std::string>{"export-pdf", Chemin("absent.zic2"), Chemin("a.pdf")},
                   1, "not available");
#endif
    EXPECT_FALSE(fs::exists(Chemin("a.pdf")));
}
