// The manual page of the headless program against its --help, and its --version against the
// project's version. Commands are added often; the page must not fall behind the list.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace quarnel_cli_test;

namespace {

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);)
        lignes.push_back(l);
    return lignes;
}

std::set<std::string> Options_De(const std::string& texte) {
    static const std::regex option(R"(--[a-z][a-z0-9-]*)");
    std::set<std::string> r;
    for (auto it = std::sregex_iterator(texte.begin(), texte.end(), option);
         it != std::sregex_iterator(); ++it)
        r.insert(it->str());
    return r;
}

// What --help announces: every command with the options shown with it, and the global options.
struct Aide {
    std::map<std::string, std::set<std::string>> commandes;
    std::set<std::string> globales;
};

Aide Lire_Aide(const std::string& texte) {
    Aide aide;
    enum class Partie { Debut, Commandes, Globales, Par_Commande } partie = Partie::Debut;
    for (const std::string& l : Lignes(texte)) {
        if (l == "Commands:") {
            partie = Partie::Commandes;
            continue;
        }
        if (l == "Options:") {
            partie = Partie::Globales;
            continue;
        }
        if (l.rfind("Options of one command", 0) == 0) {
            partie = Partie::Par_Commande;
            continue;
        }
        // Entries start two blanks in; deeper lines continue a description.
        if (l.size() < 3 || l.compare(0, 2, "  ") != 0 || l[2] == ' ' || l[2] == '(') continue;
        const std::string entree = l.substr(2);
        switch (partie) {
        case Partie::Debut:
            break;
        case Partie::Commandes: {
            const std::string nom = entree.substr(0, entree.find(' '));
            aide.commandes[nom].merge(Options_De(entree.substr(nom.size())));
            break;
        }
        case Partie::Globales:
            aide.globales.merge(Options_De(entree));
            break;
        case Partie::Par_Commande: {
            // "export-voicing, quick-play --channel N   ...": the names before the first option.
            const std::string noms = entree.substr(0, entree.find(" --"));
            std::set<std::string> options = Options_De(entree);
            std::istringstream in(noms);
            for (std::string nom; std::getline(in, nom, ',');) {
                nom.erase(0, nom.find_first_not_of(' '));
                aide.commandes[nom].insert(options.begin(), options.end());
            }
            break;
        }
        }
    }
    return aide;
}

// The troff source as plain words: font changes dropped, escaped hyphens and quotes restored.
std::string Sans_Troff(std::string l) {
    l = std::regex_replace(l, std::regex(R"(\\f[BIRP])"), "");
    l = std::regex_replace(l, std::regex(R"(\\\(dq)"), "\"");
    return std::regex_replace(l, std::regex(R"(\\-)"), "-");
}

// The page's text per command (a ".TP" / ".B name" heading of the COMMANDS section, up to the
// next heading), and the text of its OPTIONS section under the key "".
std::map<std::string, std::string> Lire_Page(const std::string& source) {
    std::map<std::string, std::string> blocs;
    std::string section;
    std::string courant;
    int retrait = 0;
    bool apres_tp = false;
    for (const std::string& brute : Lignes(source)) {
        const std::string l = Sans_Troff(brute);
        if (l.rfind(".SH ", 0) == 0) {
            section = l.substr(4);
            courant = section == "OPTIONS" ? "" : "\x01";
            retrait = 0;
            continue;
        }
        if (l.rfind(".RS", 0) == 0) ++retrait;
        if (l.rfind(".RE", 0) == 0) --retrait;
        if (section == "COMMANDS" && l.rfind(".SS", 0) == 0) courant = "\x01";
        if (section == "COMMANDS" && retrait == 0 && apres_tp && l.rfind(".B ", 0) == 0) {
            const std::string titre = l.substr(3);
            courant = titre.substr(0, titre.find(' '));
        }
        apres_tp = retrait == 0 && l == ".TP";
        if (courant != "\x01") blocs[courant] += l + "\n";
    }
    return blocs;
}

bool Contient_Option(const std::string& texte, const std::string& option) {
    return Options_De(texte).contains(option);
}

// Everything --help names that the page does not document where it belongs.
std::vector<std::string> Absents_De_La_Page(const std::string& aide_texte,
                                            const std::string& page_source) {
    const Aide aide = Lire_Aide(aide_texte);
    const auto page = Lire_Page(page_source);
    std::vector<std::string> absents;
    for (const auto& [nom, options] : aide.commandes) {
        const auto bloc = page.find(nom);
        if (bloc == page.end()) {
            absents.push_back("command " + nom);
            continue;
        }
        for (const auto& o : options)
            if (!Contient_Option(bloc->second, o)) absents.push_back(nom + " " + o);
    }
    const auto options_page = page.find("");
    for (const auto& o : aide.globales)
        if (options_page == page.end() || !Contient_Option(options_page->second, o))
            absents.push_back("option " + o);
    return absents;
}

const std::string Page_Cli = QUARNEL_SOURCE_DIR "/data/man/quarnel-cli.1.in";

TEST(CliManual, DocumentsEveryCommandAndOptionThatHelpLists) {
    const Sortie aide = Lancer({"--help"});
    ASSERT_EQ(aide.code, 0);
    const std::string page = Lire(Page_Cli);
    ASSERT_FALSE(page.empty()) << Page_Cli;
    // The reading of --help must find something, or an empty list would pass.
    const Aide lue = Lire_Aide(aide.out);
    ASSERT_TRUE(lue.commandes.contains("chord"));
    ASSERT_TRUE(lue.commandes.at("analyse").contains("--block"));
    ASSERT_TRUE(lue.commandes.at("quick-play").contains("--channel"));
    ASSERT_TRUE(lue.globales.contains("--clef"));

    const std::vector<std::string> absents = Absents_De_La_Page(aide.out, page);
    std::string liste;
    for (const auto& a : absents)
        liste += "\n  " + a;
    EXPECT_TRUE(absents.empty()) << "data/man/quarnel-cli.1.in lacks what --help lists:" << liste;
}

TEST(CliManual, ReportsACommandOrOptionDocumentedNowhereOrElsewhere) {
    const std::string aide = "Usage: quarnel-cli COMMAND\n\nCommands:\n"
                             "  chord \"ROOT SUFFIX\"              a chord\n"
                             "  play FILE [--loop]               plays\n"
                             "  analyse [--size N] FILE          the analysis\n"
                             "\nOptions:\n"
                             "  --clef #|b                      spelling\n"
                             "  --quiet                         less\n"
                             "\nOptions of one command follow its name:\n"
                             "  analyse, chord --cycle N        order\n"
                             "                                  a --continued line\n";
    // analyse documents --cycle but not --size (that chord's text mentions it does not count);
    // chord lacks --cycle; play and --quiet are documented nowhere.
    const std::string page = ".SH OPTIONS\n.TP\n.B \\-\\-clef\nspelling\n"
                             ".SH COMMANDS\n.SS Some\n"
                             ".TP\n.B chord \\fI\"ROOT SUFFIX\"\\fR\nA chord, not \\-\\-size.\n"
                             ".TP\n.B analyse \\fIFILE\\fR\n.RS\n.TP\n.B \\-\\-cycle\n.RE\n";
    EXPECT_EQ(Absents_De_La_Page(aide, page),
              (std::vector<std::string>{"analyse --size", "chord --cycle", "command play",
                                        "option --quiet"}));
}

TEST(CliVersion, AnswersTheProjectVersion) {
    std::smatch m;
    const std::string cmake = Lire(QUARNEL_SOURCE_DIR "/CMakeLists.txt");
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(quarnel VERSION ([0-9.]+))")));
    for (const auto& args : {std::vector<std::string_view>{"--version"},
                             std::vector<std::string_view>{"--clef", "b", "--version"}}) {
        const Sortie s = Lancer_Shell(Ligne_Commande(args));
        EXPECT_EQ(s.code, 0);
        EXPECT_EQ(s.out, "quarnel-cli " + m[1].str() + "\n");
        EXPECT_EQ(s.err, "");
    }
}

} // namespace
