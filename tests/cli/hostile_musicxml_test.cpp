// Scores from strangers, built here at the sizes that once took gigabytes, minutes or the program
// itself. Each goes through the reader (in a child process) and through `quarnel-cli import`,
// under a limit on the address space (`prlimit --as`; the reader's child sets the same limit
// itself) and on time: refused or read within them, a French message naming the file, no file
// left behind, never an internal error, and every chord a line or named in the answer.
//
// AddressSanitizer reserves terabytes of address space for its own bookkeeping, so a sanitized
// build cannot run under an address-space limit: there the peak resident memory of each child is
// checked instead, against a bound that the old readers passed many times over.
#include "cli_runner.h"

#include "../exchange/entrees_hostiles.h"
#include "exchange/echange.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sous_ASan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sous_ASan = true;
#else
constexpr bool Sous_ASan = false;
#endif
#else
constexpr bool Sous_ASan = false;
#endif

constexpr long Espace_Max = 1024L * 1024 * 1024; // bytes of address space, without the sanitizer
constexpr long Memoire_Max_Mo = Sous_ASan ? 1200 : 400; // peak resident memory of one child
// A guard against a hang, not a timing: a sanitized build on a busy machine is slow.
constexpr auto Duree_Max = std::chrono::seconds(Sous_ASan ? 120 : 60);

struct Issue {
    bool fini = false; // ended by itself within the time limit
    int statut = -1;
    long pic_mo = 0; // peak resident memory
    std::string sortie;
    std::string erreurs;
};

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

// Runs `enfant` in a child process, its output and errors into files, and waits for it within
// the time limit.
Issue Dans_Un_Enfant(const fs::path& dossier, const std::function<void()>& enfant) {
    const fs::path sortie = dossier / "sortie.txt";
    const fs::path erreurs = dossier / "erreurs.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        enfant();
        ::_exit(127);
    }
    Issue r;
    rusage usage{};
    int statut = 0;
    const auto limite = std::chrono::steady_clock::now() + Duree_Max;
    for (;;) {
        if (::wait4(pid, &statut, WNOHANG, &usage) == pid) {
            r.fini = true;
            break;
        }
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &statut, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    r.pic_mo = usage.ru_maxrss / 1024;
    r.sortie = Lire(sortie);
    r.erreurs = Lire(erreurs);
    return r;
}

// The reader in a child: "lu LINES MERGED DROPPED" or "refus" and the message.
Issue Lecteur_Borne(const fs::path& dossier, const std::string& chemin) {
    return Dans_Un_Enfant(dossier, [&] {
        if (!Sous_ASan) {
            const rlimit limite{static_cast<rlim_t>(Espace_Max), static_cast<rlim_t>(Espace_Max)};
            ::setrlimit(RLIMIT_AS, &limite);
        }
        const auto r = quarnel::exchange::Importer_Fichier(chemin);
        const std::string t = r.grille ? "lu " + std::to_string(r.Lignes) + " " +
                                             std::to_string(r.fusionnes.size()) + " " +
                                             std::to_string(r.ecartes.size())
                                       : "refus\n" + r.erreur;
        [[maybe_unused]] const auto n = ::write(1, t.data(), t.size());
        ::_exit(0);
    });
}

// The command line in a child, under `prlimit --as` where the build allows it.
Issue Commande_Bornee(const fs::path& dossier, std::vector<std::string> args) {
    args.insert(args.begin(), QUARNEL_CLI);
    if (!Sous_ASan)
        args.insert(args.begin(), {"prlimit", "--as=" + std::to_string(Espace_Max), "--"});
    return Dans_Un_Enfant(dossier, [&] {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
    });
}

class HostileScores : public Dossier_Commandes {
  protected:
    // A zip holding `score` as its one score, deflated by Python's own zip module.
    void Zipper(const std::string& score, const std::string& chemin) {
        const std::string contenu = Chemin("contenu.xml");
        std::ofstream(contenu, std::ios::binary) << score;
        ASSERT_EQ(std::system(("python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], "
                               "\"w\", zipfile.ZIP_DEFLATED); z.write(sys.argv[2], "
                               "\"score.musicxml\"); z.close()' " +
                               Citer(chemin) + " " + Citer(contenu))
                                  .c_str()),
                  0);
        fs::remove(contenu);
    }
};

std::string Harmonie(std::string_view pas, std::string_view kind, std::string_view suite = "") {
    return "<harmony><root><root-step>" + std::string(pas) + "</root-step></root><kind>" +
           std::string(kind) + "</kind>" + std::string(suite) + "</harmony>";
}
std::string Note(int duree) {
    return "<note><rest/><duration>" + std::to_string(duree) + "</duration></note>";
}
std::string Une_Mesure(const std::string& contenu) {
    return "<score-partwise><part id=\"P1\"><measure><attributes><divisions>4</divisions>"
           "</attributes>" +
           contenu + "</measure></part></score-partwise>";
}

TEST_F(HostileScores, EachIsRefusedOrReadWithinTheLimits) {
    struct Cas {
        std::string nom;
        std::function<void(const std::string&)> ecrire;
        std::string refus; // the refusal, or "" for a file read
        std::size_t lignes = 0;
        std::vector<std::string> fusionnes = {}; // what each merged chord read
        std::vector<std::string> ecartes = {};   // what each dropped chord read
    };
    const auto texte = [](std::string contenu) {
        return [contenu = std::move(contenu)](const std::string& chemin) {
            std::ofstream(chemin, std::ios::binary) << contenu;
        };
    };
    const std::vector<Cas> cas = {
        {"temps.musicxml", texte(hostiles::Par_Mesure_Vide(300, 1'000'000)),
         "Le fichier « temps.musicxml » compte trop d'éléments XML (plus de 1000000)."},
        {"temps_sous_les_plafonds.musicxml", texte(hostiles::Par_Mesure_Vide(64, 999'000)),
         "La partition « temps_sous_les_plafonds.musicxml » ne contient aucun symbole "
         "d'accord."},
        {"temps.mxl",
         [&](const std::string& c) { Zipper(hostiles::Par_Mesure_Vide(3000, 2'000'000), c); },
         "Le fichier « temps.mxl » compte trop d'éléments XML (plus de 1000000)."},
        {"temps_sous_les_plafonds.mxl",
         [&](const std::string& c) { Zipper(hostiles::Par_Mesure_Vide(64, 999'000), c); },
         "La partition « temps_sous_les_plafonds.mxl » ne contient aucun symbole d'accord."},
        {"parties.musicxml", texte(hostiles::Une_Mesure_De_Parties(100'000, 100'000)),
         "La partition « parties.musicxml » a trop de parties (plus de 64)."},
        {"une_partie_cent_mille_fois.musicxml", texte(hostiles::Une_Mesure_De_Parties(64, 100'000)),
         "", 1},
        {"zip64.mxl", texte(hostiles::Zip64_Qui_Deborde()),
         "L'archive « zip64.mxl » est trop grande une fois décompressée (plus de 32 Mo)."},
        {"kind.musicxml", texte(hostiles::Texte_De_Kind(30u * 1024 * 1024)),
         "Le fichier « kind.musicxml » contient un accord au texte trop long (plus de 100 "
         "caractères) : « " +
             std::string(40, 'x') + "… »."},
        {"seizes.musicxml",
         texte(Une_Mesure(Harmonie("C", "major") + Note(1) + Harmonie("D", "minor") + Note(1) +
                          Harmonie("E", "minor") + Note(1) + Harmonie("F", "major") + Note(13))),
         "",
         2,
         {"Dm", "F"}},
        {"hors_mesure.musicxml",
         texte(Une_Mesure(Harmonie("C", "major") +
                          Harmonie("G", "dominant", "<offset>40</offset>") + Note(8) +
                          Harmonie("H", "major") + Note(8))),
         "",
         1,
         {},
         {"G7", "H"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string entree = Chemin(c.nom);
        const std::string grille = Chemin("grille.zic2");
        c.ecrire(entree);

        const Issue lecteur = Lecteur_Borne(dossier_, entree);
        ASSERT_TRUE(lecteur.fini);
        EXPECT_EQ(lecteur.statut, 0) << lecteur.erreurs;
        EXPECT_LE(lecteur.pic_mo, Memoire_Max_Mo);

        const Issue cli = Commande_Bornee(dossier_, {"import", entree, grille});
        ASSERT_TRUE(cli.fini);
        EXPECT_LE(cli.pic_mo, Memoire_Max_Mo);
        EXPECT_EQ(cli.erreurs, "");
        const json reponse = json::parse(cli.sortie, nullptr, false);
        ASSERT_FALSE(reponse.is_discarded()) << cli.sortie;
        if (!c.refus.empty()) {
            EXPECT_EQ(lecteur.sortie, "refus\n" + c.refus);
            EXPECT_EQ(cli.statut, 1);
            EXPECT_EQ(reponse, json({{"message", c.refus}}));
            EXPECT_FALSE(fs::exists(grille));
        } else {
            EXPECT_EQ(lecteur.sortie, "lu " + std::to_string(c.lignes) + " " +
                                          std::to_string(c.fusionnes.size()) + " " +
                                          std::to_string(c.ecartes.size()));
            EXPECT_EQ(cli.statut, 0);
            EXPECT_EQ(reponse["lines"], c.lignes);
            std::vector<std::string> fusionnes;
            for (const auto& f : reponse["merged"])
                fusionnes.push_back(f["read"]);
            EXPECT_EQ(fusionnes, c.fusionnes);
            std::vector<std::string> ecartes;
            for (const auto& e : reponse["dropped"])
                ecartes.push_back(e["read"]);
            EXPECT_EQ(ecartes, c.ecartes);
            EXPECT_TRUE(fs::exists(grille));
        }
        fs::remove(entree);
        fs::remove(grille);
    }
}

// The reader's memory grows with the file, no faster: the same shape at 1 and 8 MB, the peak's
// growth per megabyte within a fixed bound (the old time-wise reader took 250 MB per megabyte).
TEST_F(HostileScores, MemoryGrowsLinearlyWithTheScore) {
    std::vector<long> pics;
    for (const long mesures : {100'000L, 800'000L}) {
        const std::string entree = Chemin("temps.musicxml");
        std::ofstream(entree, std::ios::binary) << hostiles::Par_Mesure_Vide(64, mesures);
        const Issue lecteur = Lecteur_Borne(dossier_, entree);
        ASSERT_TRUE(lecteur.fini);
        EXPECT_NE(lecteur.sortie.find("ne contient aucun symbole d'accord"), std::string::npos);
        pics.push_back(lecteur.pic_mo);
    }
    constexpr long Mo_Par_Mo = Sous_ASan ? 40 : 20;
    EXPECT_LE(pics[1] - pics[0], 7 * Mo_Par_Mo) << pics[0] << " MB, then " << pics[1] << " MB";
}

TEST_F(HostileScores, AnExportOfAControlCharacterIsValidXml) {
    // The example grid with U+0001 in a scale cell, as a grid file may hold it.
    std::string grille = Lire(fs::path(QUARNEL_SOURCE_DIR) / "examples" / "exemple.zic2");
    const auto dorien = grille.find("D Dorien");
    ASSERT_NE(dorien, std::string::npos);
    grille.insert(dorien + 2, "\x01");
    std::ofstream(Chemin("controle.zic2"), std::ios::binary) << grille;
    for (const std::string sortie : {"controle.musicxml", "controle.mxl"}) {
        SCOPED_TRACE(sortie);
        const Issue cli =
            Commande_Bornee(dossier_, {"export-musicxml", Chemin("controle.zic2"), Chemin(sortie)});
        ASSERT_TRUE(cli.fini);
        EXPECT_EQ(cli.statut, 0) << cli.sortie << cli.erreurs;
        EXPECT_EQ(json::parse(cli.sortie), json({{"file", Chemin(sortie)}}));
        std::string xml = Chemin(sortie);
        if (sortie.ends_with(".mxl")) {
            xml = Chemin("score.musicxml");
            ASSERT_EQ(std::system(("cd " + Citer(dossier_.string()) +
                                   " && python3 -c 'import sys, zipfile; "
                                   "zipfile.ZipFile(sys.argv[1]).extract(\"score.musicxml\")' " +
                                   Citer(Chemin(sortie)))
                                      .c_str()),
                      0);
        }
        const fs::path schema = fs::path(QUARNEL_SOURCE_DIR) / "tests" / "data" / "musicxml-4.0";
        const Sortie xmllint =
            Lancer_Shell("XML_CATALOG_FILES=" + Citer((schema / "catalog.xml").string()) +
                         " xmllint --nonet --noout --schema " +
                         Citer((schema / "musicxml.xsd").string()) + " " + Citer(xml));
        EXPECT_EQ(xmllint.code, 0) << xmllint.err;
        EXPECT_NE(Lire(xml).find("<words>D Dorien</words>"), std::string::npos);
    }
}

} // namespace
