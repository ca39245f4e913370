/*
 * Tests the crash recovery of modified grids. A window's Copie_Grille writes each change as a copy
 * (.zic2) with a note (.note) naming the original file, the time, the process and an owner, and
 * the owner's lock file (.lock) tells whether that window still runs. Copies_A_Proposer lists the
 * copies whose owner is gone and clears leftovers, and Lire_Copie reads one back. Adopter,
 * Enregistrer and Retirer then decide what becomes of it. Copie_Grille writes in the background,
 * so tests call Attendre before looking at files.
 */
#include "recovery/copie.h"
#include "recovery/copies.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "base/windows1252.h"

using namespace quarnel;
using namespace quarnel::recovery;

namespace {

namespace fs = std::filesystem;

// Each instance gets its own folder under the system temp folder, named from the process id and a
// counter shared by all instances, and removes it when destroyed.
class Dossier_Temporaire {
  public:
    Dossier_Temporaire() {
        chemin_ = fs::temp_directory_path() / ("quarnel_recovery_" + std::to_string(::getpid()) +
                                               "_" + std::to_string(compteur_++));
        fs::create_directories(chemin_);
    }
    ~Dossier_Temporaire() {
        std::error_code ec;
        // Owner permissions are added back first so that remove_all can enter a folder a test made
        // read-only. Errors only land in ec and are never thrown from the destructor.
        fs::permissions(chemin_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(chemin_, ec);
    }
    fs::path operator/(std::string_view nom) const { return chemin_ / nom; }
    std::string str() const { return chemin_.string(); }

  private:
    fs::path chemin_;
    static inline int compteur_ = 0;
};

std::string Lire_Octets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecrire_Octets(const fs::path& p, std::string_view octets) {
    std::ofstream f(p, std::ios::binary);
    f << octets;
}

// Counts the entries of dossier itself, not of its subfolders, whose extension equals the given
// one, dot included, such as ".zic2".
std::size_t Nombre_Fichiers(const fs::path& dossier, std::string_view extension) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().extension() == extension) ++n;
    return n;
}

// A grid with every kind of content the file carries, the listening settings included.
grid::Grille Grille_Modifiee() {
    grid::Grille g;
    g.Metrique_Courante = "6/8";
    g.FixerNombreLignes(60);
    g.Lignes[0].Tonalite = "D Maj";
    g.Lignes[0].Accord = "A m7";
    g.Lignes[0].Gamme = "C Mineur mélodique";
    g.Table_Positions[1][2] = "2.1";
    g.Table_Positions[7][2] = "9.1";
    g.Lignes[2].Accord = "G 7";
    g.Reglages_Ecoute.Tempo = "96";
    g.Reglages_Ecoute.Programme = 25;
    // Marked modified because an unmodified grid leaves no copy, as
    // AGridAsItsFileHoldsItLeavesNoCopy checks.
    g.Marquer_Modifie();
    return g;
}

// A copy and its note as a window of another process leaves them.
void Deposer_Copie(const Dossier_Temporaire& d, const Note_Copie& note) {
    // Both files share the base name Nom_Copie gives for the original and owner. The copy holds
    // the grid's file text converted to Windows-1252, the same bytes a window's copy holds.
    const std::string base = Nom_Copie(note.Original, note.Proprietaire);
    Ecrire_Octets(d / (base + ".zic2"),
                  base::Utf8_Vers_Windows1252(io::Texte_Fichier_Grille(Grille_Modifiee())));
    Ecrire_Octets(d / (base + ".note"), Texte_Note(note));
}

// A process id that no longer runs: a child that ended and was reaped.
long Pid_Mort() {
    // The child exits at once and waitpid reaps it, so the id belongs to no process, not even a
    // zombie. The system may still hand it to a later process.
    const pid_t enfant = ::fork();
    if (enfant == 0) ::_exit(0);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    return static_cast<long>(enfant);
}

// Another process holding an owner's lock until told to end, with system calls only (the child
// of a threaded program may not allocate).
class Processus_Verrouilleur {
  public:
    explicit Processus_Verrouilleur(const std::string& verrou) {
        int pret[2];
        if (::pipe(pret) != 0 || ::pipe(fin_) != 0) return;
        const char* chemin = verrou.c_str();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(chemin, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            const bool ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            const char c = ok ? '1' : '0';
            (void)!::write(pret[1], &c, 1);
            char attente = 0;
            (void)!::read(fin_[0], &attente, 1);
            ::_exit(0);
        }
        ::close(pret[1]);
        char c = 0;
        if (::read(pret[0], &c, 1) != 1 || c != '1') pid_ = -pid_;
        ::close(pret[0]);
    }
    ~Processus_Verrouilleur() {
        if (pid_ == 0) return;
        (void)!::write(fin_[1], "x", 1);
        int statut = 0;
        ::waitpid(pid_ < 0 ? -pid_ : pid_, &statut, 0);
    }
    long pid() const { return pid_; }

  private:
    long pid_ = 0;
    int fin_[2] = {-1, -1};
};

} // namespace

// An absolute XDG_STATE_HOME is used as given. When it is empty or relative, the folder falls back
// to .local/state under home, and with neither value the result is empty.
TEST(Recuperation, TheFolderFollowsXdgStateHomeElseTheHomeFolder) {
    struct Cas {
        const char* xdg;
        const char* home;
        const char* attendu;
    };
    for (const Cas& c :
         {Cas{"/tmp/etat", "/home/u", "/tmp/etat/quarnel/recovery"},
          Cas{"", "/home/u", "/home/u/.local/state/quarnel/recovery"},
          // A relative value is to be ignored.
          Cas{"etat", "/home/u", "/home/u/.local/state/quarnel/recovery"}, Cas{"", "", ""}}) {
        SCOPED_TRACE(std::string(c.xdg) + "|" + c.home);
        EXPECT_EQ(Dossier_Recuperation(c.xdg, c.home), c.attendu);
    }
}

TEST(Recuperation, CopyNamesKeepTheGridNameAndTellSameNamedGridsApart) {
    const std::string a = Nom_Copie("/home/u/jazz/Blues.zic2", "4711-0a0b0c0d");
    const std::string b = Nom_Copie("/home/u/rock/Blues.zic2", "4711-0a0b0c0d");
    // Two grids named Blues in different folders get different names. The same path and owner
    // always give the same name, which starts with the grid's stem and ends with the owner.
    EXPECT_EQ(a.rfind("Blues-", 0), 0u) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Nom_Copie("/home/u/jazz/Blues.zic2", "4711-0a0b0c0d")) << "stable";
    EXPECT_NE(a, Nom_Copie("/home/u/jazz/Blues.zic2", "4712-0a0b0c0d")) << "one per owner";
    EXPECT_TRUE(a.ends_with("-4711-0a0b0c0d")) << a;

    struct Cas {
        std::string original;
        std::string debut;
    };
    // No original gives "Sans titre" and a leading dot is dropped. Line breaks and tabs become
    // underscores, and a name made of the extension alone gives "Grille".
    for (const Cas& c : {Cas{"", "Sans titre-"}, Cas{"/d/.cache.zic2", "cache-"},
                         Cas{"/d/a\nb\tc.zic2", "a_b_c-"}, Cas{"/d/.zic2", "Grille-"}}) {
        SCOPED_TRACE(c.original);
        EXPECT_EQ(Nom_Copie(c.original, "1-0").rfind(c.debut, 0), 0u)
            << Nom_Copie(c.original, "1-0");
    }
    // A long name is cut short, never inside a character.
    std::string long_nom = "/d/";
    // Forty "é" make 80 bytes of UTF-8. The cut name must fit in 61 bytes, start with whole "é"
    // and hold no '?' once converted to Windows-1252, the sign that no character was split.
    for (int i = 0; i < 40; ++i)
        long_nom += "é";
    const std::string coupe = Nom_Copie(long_nom + ".zic2", "1-0");
    EXPECT_LE(coupe.size(), 48u + 1 + 8 + 4);
    EXPECT_EQ(coupe.rfind("éééé", 0), 0u);
    EXPECT_EQ(base::Utf8_Vers_Windows1252(coupe).find('?'), std::string::npos) << coupe;

    EXPECT_EQ(Nom_Grille("/home/u/jazz/Blues.zic2"), "Blues.zic2");
    EXPECT_EQ(Nom_Grille(""), "Sans titre");
}

TEST(Recuperation, NotesReadBackAndDamagedNotesAreRefused) {
    const Note_Copie note{"/home/u/dos\\sier/ligne\nnouvelle.zic2", 1765625400123, 4711,
                          "4711-0a0b0c0d"};
    // The backslash and line break in the original survive the round trip. A note without a
    // machine line reads back with an empty machine.
    EXPECT_EQ(Lire_Note(Texte_Note(note)), note);
    EXPECT_EQ(Lire_Note(Texte_Note(Note_Copie{"", 1, 2, "2-0"})), (Note_Copie{"", 1, 2, "2-0"}));
    const Note_Copie ailleurs{"/a", 1, 2, "2-0", "poste\\2"};
    EXPECT_EQ(Lire_Note(Texte_Note(ailleurs)), ailleurs);
    // A note written before the machine was noted: this machine's.
    EXPECT_EQ(Lire_Note("original=/a\ntemps=1\npid=2\nproprietaire=2-0\n"),
              (Note_Copie{"/a", 1, 2, "2-0", ""}));

    const std::string entiere = Texte_Note(note);
    // Each damaged text must be refused: cut short, missing the owner, a non-numeric time, pid 0,
    // an unknown escape, an owner that is a path or starts with a dot, binary garbage, and empty
    // text.
    for (const std::string& abimee :
         {entiere.substr(0, entiere.size() - 3), std::string("original=/a\ntemps=1\npid=2\n"),
          std::string("original=/a\ntemps=x\npid=2\nproprietaire=2-0\n"),
          std::string("original=/a\ntemps=1\npid=0\nproprietaire=2-0\n"),
          std::string("original=/a\\q\ntemps=1\npid=2\nproprietaire=2-0\n"),
          // An owner names a lock file beside the note, nothing elsewhere.
          std::string("original=/a\ntemps=1\npid=2\nproprietaire=../../x\n"),
          std::string("original=/a\ntemps=1\npid=2\nproprietaire=.cache\n"),
          std::string("\x01\x02 garbage"), std::string()}) {
        SCOPED_TRACE(abimee);
        EXPECT_FALSE(Lire_Note(abimee));
    }
}

TEST(Recuperation, TheLockDecidesAndTheProcessIdOnlyBreaksTiesOnItsOwnMachine) {
    // getpid gives an id known to run, and Pid_Mort one known not to.
    const long vivant = static_cast<long>(::getpid());
    const long mort = Pid_Mort();
    struct Cas {
        Etat_Verrou verrou;
        long pid;
        const char* machine;
        bool actif;
    };
    // A known lock state decides alone. Only with Inconnu does the pid count, and only when the
    // note's machine is "ici" or empty, an empty machine counting as this one.
    for (const Cas& c : {
             // A held lock: live, whatever the id says (a process of another machine).
             Cas{Etat_Verrou::Tenu, mort, "ici", true},
             Cas{Etat_Verrou::Tenu, mort, "ailleurs", true},
             // A free lock: gone, even if some process runs under that id now.
             Cas{Etat_Verrou::Libre, vivant, "ici", false},
             Cas{Etat_Verrou::Libre, vivant, "ailleurs", false},
             // Nothing to test: the id tells here; elsewhere the owner is taken as live.
             Cas{Etat_Verrou::Inconnu, vivant, "ici", true},
             Cas{Etat_Verrou::Inconnu, mort, "ici", false},
             Cas{Etat_Verrou::Inconnu, mort, "", false}, // a note older than the field
             Cas{Etat_Verrou::Inconnu, mort, "ailleurs", true},
         }) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.verrou)) + " " + c.machine +
                     (c.pid == vivant ? " vivant" : " mort"));
        EXPECT_EQ(
            Proprietaire_Actif(c.verrou, Note_Copie{"/m/a.zic2", 1, c.pid, "p", c.machine}, "ici"),
            c.actif);
    }
}

TEST(Recuperation, OnlyCopiesWhoseOwnerNoLongerHoldsItsLockAreOfferedAndNoLiveOneIsTouched) {
    Dossier_Temporaire d;
    const long mort = Pid_Mort();
    // The parent's id is a live process that is not the copy's owner, just as a reused id would
    // be.
    const long vivant = static_cast<long>(::getppid());
    const std::string ici = Nom_Machine();
    enum class Verrou { Tenu, Libre, Absent };
    struct Cas {
        const char* nom;
        Verrou verrou;
        long pid;
        std::string machine;
        bool propose;
    };
    const std::vector<Cas> cas = {
        // Held, by a process this machine does not know (another machine, a container).
        {"tenu_inconnu", Verrou::Tenu, mort, "ailleurs", false},
        {"tenu_ici", Verrou::Tenu, mort, ici, false},
        // Free, while the id was reused by some other program.
        {"libre_reutilise", Verrou::Libre, vivant, ici, true},
        {"libre_mort", Verrou::Libre, mort, ici, true},
        // No lock file: the id decides here, nothing is taken elsewhere.
        {"absent_vivant", Verrou::Absent, vivant, ici, false},
        {"absent_mort", Verrou::Absent, mort, ici, true},
        {"absent_ailleurs", Verrou::Absent, mort, "ailleurs", false},
    };
    std::vector<int> tenus;
    // Each case gets its own original path, owner and time i+1. A held lock stays open in tenus
    // until the end, a free one is a lock file closed at once, and an absent one has no file.
    for (std::size_t i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        const std::string proprietaire = c.nom;
        Deposer_Copie(d, {std::string("/m/") + c.nom + ".zic2", static_cast<std::int64_t>(i + 1),
                          c.pid, proprietaire, c.machine});
        const auto verrou = d / (proprietaire + ".lock");
        if (c.verrou == Verrou::Absent) continue;
        // A lock held on another open file: refused to this process's test as to any other.
        const int fd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        if (c.verrou == Verrou::Tenu) {
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            tenus.push_back(fd);
        } else {
            ::close(fd);
        }
    }

    std::vector<std::string> noms;
    // Copies are offered under the file name of their original, and the expected list keeps the
    // order of the cases.
    for (const Copie_Orpheline& c : Copies_A_Proposer(d.str()))
        noms.push_back(c.Nom);
    std::vector<std::string> attendus;
    for (const Cas& c : cas)
        if (c.propose) attendus.push_back(std::string(c.nom) + ".zic2");
    EXPECT_EQ(noms, attendus);
    // Nothing of an owner that may run was removed: copy, note, lock file.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string base = Nom_Copie(std::string("/m/") + c.nom + ".zic2", c.nom);
        EXPECT_TRUE(fs::exists(d / (base + ".zic2")));
        EXPECT_TRUE(fs::exists(d / (base + ".note")));
        // The lock file exists exactly when the case made one, so none was removed, not even that
        // of an owner that is gone.
        EXPECT_EQ(fs::exists(d / (std::string(c.nom) + ".lock")), c.verrou != Verrou::Absent);
    }
    // Closing these descriptors releases the held locks before the folder is removed.
    for (const int fd : tenus)
        ::close(fd);
}

TEST(Recuperation, AWindowsLockTellsWhileItLivesAndItsFileStaysWithACopyLeftBehind) {
    Dossier_Temporaire d;
    // A window of this very process: alive, then gone as a crash leaves it (its file stays).
    auto fenetre = std::make_unique<Verrou_Proprietaire>(d.str(), "fenetre");
    ASSERT_TRUE(fenetre->Tenu()) << fenetre->Erreur();
    // This copy's pid is this very process, which holds the lock, so it is not offered.
    Deposer_Copie(d, {"", 4000, static_cast<long>(::getpid()), "fenetre", Nom_Machine()});
    EXPECT_EQ(Tester_Verrou(d.str(), "fenetre"), Etat_Verrou::Tenu);
    EXPECT_TRUE(Copies_A_Proposer(d.str()).empty());
    // Garder_Fichier keeps the lock file when the lock is dropped, as a crash would. The state
    // goes from Tenu to Libre, and the copy, whose original is empty, is offered as "Sans titre".
    fenetre->Garder_Fichier();
    fenetre.reset();
    EXPECT_EQ(Tester_Verrou(d.str(), "fenetre"), Etat_Verrou::Libre);
    ASSERT_EQ(Copies_A_Proposer(d.str()).size(), 1u);
    EXPECT_EQ(Copies_A_Proposer(d.str()).front().Nom, "Sans titre");

    // A window that leaves nothing takes its file with it.
    { Verrou_Proprietaire autre(d.str(), "autre"); }
    // Destroyed without Garder_Fichier, the lock file is removed, so testing it gives Inconnu
    // rather than Libre.
    EXPECT_FALSE(fs::exists(d / "autre.lock"));
    EXPECT_EQ(Tester_Verrou(d.str(), "autre"), Etat_Verrou::Inconnu);
}

TEST(Recuperation, LeftoversGoButCopiesAndTheirNotesStayUntilDecided) {
    Dossier_Temporaire d;
    const long mort = Pid_Mort();
    // A note whose copy is gone (a crash between the two removals), of a dead process.
    Ecrire_Octets(d / "seule.note", Texte_Note({"/m/seule.zic2", 1, mort, "x"}));
    // The lock file a dead process left, one still held, and one a note still names.
    Ecrire_Octets(d / (std::to_string(mort) + "-00000001.lock"), "");
    const int tenu = ::open((d / "tenu.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
    // This note names the owner "nomme", whose free lock file must stay because a note still names
    // it.
    Deposer_Copie(d, {"/m/gardee.zic2", 5, mort, "nomme"});
    Ecrire_Octets(d / "nomme.lock", "");
    // A copy put there by hand, and one whose note is damaged.
    // Both damaged: the section TABLES2 comes out of its place.
    Ecrire_Octets(d / "a la main.zic2", "DIVERS\r\n;4/4;\r\nTABLES2\r\n");
    Ecrire_Octets(d / "abimee.zic2", "DIVERS\r\n;4/4;\r\nTABLES2\r\n");
    Ecrire_Octets(d / "abimee.note", "original=/m/x.zic2\ntem");

    auto copies = Copies_A_Proposer(d.str());
    // Three copies are offered. First comes gardee, with a good note, then the hand-made copy and
    // the one with a damaged note. Those two have no note, their file name as Nom and a time above
    // zero.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies.front().Nom, "gardee.zic2");
    copies.erase(copies.begin());
    for (const Copie_Orpheline& c : copies) {
        EXPECT_FALSE(c.note);
        EXPECT_EQ(c.Nom, fs::path(c.Copie).filename().string());
        EXPECT_GT(c.Temps_Ms, 0);
    }
    // The lone note of a dead owner and the unnamed lock of a dead process are cleared. The held
    // lock, the named lock, all three copies and the damaged note stay.
    EXPECT_FALSE(fs::exists(d / "seule.note"));
    EXPECT_FALSE(fs::exists(d / (std::to_string(mort) + "-00000001.lock")));
    EXPECT_TRUE(fs::exists(d / "tenu.lock"));
    EXPECT_TRUE(fs::exists(d / "nomme.lock"));
    ::close(tenu);
    EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 3u);
    EXPECT_TRUE(fs::exists(d / "abimee.note"));

    // A damaged copy is read as any damaged file: the reader's message, nothing half-read.
    const auto lecture = Lire_Copie(copies.front());
    EXPECT_FALSE(lecture.grille);
    EXPECT_FALSE(lecture.erreur.empty());
    EXPECT_TRUE(fs::exists(copies.front().Copie)) << "never deleted behind the user's back";

    // Supprimer_Copie returns an empty string on success, and the copy file is gone.
    EXPECT_EQ(Supprimer_Copie(copies.back().Copie, copies.back().Note), "");
    EXPECT_FALSE(fs::exists(copies.back().Copie));
}

TEST(Recuperation, AModifiedGridIsCopiedAndReadBackAsTheModifiedGridOfItsFile) {
    Dossier_Temporaire d;
    const std::string dossier = (d / "etat" / "recovery").string();
    grid::Grille g = Grille_Modifiee();
    g.Caption = (d / "Blues.zic2").string();
    const auto avant = Maintenant_Ms();
    {
        Copie_Grille copie(dossier);
        ASSERT_TRUE(copie.Active());
        // Missing parent folders are made, and the recovery folder is open to its owner only.
        EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);
        copie.Ecrire(g);
        copie.Attendre();
        EXPECT_EQ(copie.Derniere_Erreur(), "");
        ASSERT_TRUE(fs::exists(copie.Chemin_Copie()));
        // The copy is written in the background, hence Attendre before reading it.
        EXPECT_EQ(Lire_Octets(copie.Chemin_Copie()),
                  base::Utf8_Vers_Windows1252(io::Texte_Fichier_Grille(g)));
        // The window lives: its copy is not offered.
        EXPECT_TRUE(Copies_A_Proposer(dossier).empty());
    } // gone without closing, as a crash

    // The Copie_Grille was destroyed without Retirer, so its copy stays. Its lock being free, the
    // copy is now offered even though its pid is this live process.
    const auto copies = Copies_A_Proposer(dossier);
    ASSERT_EQ(copies.size(), 1u);
    const Copie_Orpheline& c = copies.front();
    ASSERT_TRUE(c.note);
    EXPECT_EQ(c.note->Original, g.Caption);
    EXPECT_EQ(c.note->Pid, static_cast<long>(::getpid()));
    // The copy's time is taken when it is written, so it is not earlier than avant.
    EXPECT_GE(c.Temps_Ms, avant);
    EXPECT_EQ(c.Nom, "Blues.zic2");
    const auto lecture = Lire_Copie(c);
    ASSERT_TRUE(lecture.grille) << lecture.erreur;
    EXPECT_EQ(lecture.grille->Caption, g.Caption);
    // Read back, the grid keeps its original's path as caption and is marked modified, so it still
    // asks to be saved.
    EXPECT_TRUE(lecture.grille->DDirty());
    EXPECT_EQ(io::Texte_Fichier_Grille(*lecture.grille), io::Texte_Fichier_Grille(g));
    EXPECT_EQ(lecture.grille->Reglages_Ecoute, g.Reglages_Ecoute);

    // A grid never saved comes back under no name.
    Copie_Orpheline sans_titre = c;
    // With the original cleared, the read grid is captioned "Sans titre".
    sans_titre.note->Original.clear();
    EXPECT_EQ(Lire_Copie(sans_titre).grille->Caption, "Sans titre");
}

TEST(Recuperation, AGridAsItsFileHoldsItLeavesNoCopy) {
    Dossier_Temporaire d;
    Copie_Grille copie(d.str());
    grid::Grille g;
    copie.Ecrire(g);
    copie.Attendre();
    // An unmodified grid writes nothing, and Chemin_Copie stays empty.
    EXPECT_EQ(copie.Chemin_Copie(), "");
    EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 0u);
}

TEST(Recuperation, ACopyFollowsTheGridAndGoesWhenTheGridIsReplaced) {
    Dossier_Temporaire d;
    Copie_Grille copie(d.str());
    grid::Grille g = Grille_Modifiee();
    copie.Ecrire(g);
    // Chemin_Copie is known as soon as Ecrire returns, before Attendre.
    const std::string sans_titre = copie.Chemin_Copie();
    g.Lignes[5].Accord = "F 7";
    copie.Ecrire(g);
    copie.Attendre();
    // Both writes go to the same file, and the second change reaches it.
    EXPECT_NE(Lire_Octets(sans_titre).find("F 7"), std::string::npos);
    // Saved elsewhere and changed again: one copy, under the new name.
    g.Caption = (d / "Neuf.zic2").string();
    copie.Ecrire(g);
    copie.Attendre();
    // A new caption gives a new name. The copy under the old name is removed with its note,
    // leaving one of each.
    EXPECT_FALSE(fs::exists(sans_titre));
    EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 1u);
    EXPECT_EQ(Nombre_Fichiers(d / "", ".note"), 1u);
    // Retirer removes the copy and its note.
    copie.Retirer();
    copie.Attendre();
    EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 0u);
    EXPECT_EQ(Nombre_Fichiers(d / "", ".note"), 0u);
}

TEST(Recuperation, ASuccessfulSaveRemovesTheCopyAndAFailedOneKeepsIt) {
    // The faults of the file tests: a path through a file, a full disk, a read-only folder.
    enum class Panne { Aucune, Dossier_Par_Un_Fichier, Taille_Limitee, Dossier_Lecture_Seule };
    for (const Panne panne : {Panne::Aucune, Panne::Dossier_Par_Un_Fichier, Panne::Taille_Limitee,
                              Panne::Dossier_Lecture_Seule}) {
        // Root is not held back by folder permissions, so that case is skipped.
        if (panne == Panne::Dossier_Lecture_Seule && ::geteuid() == 0) continue;
        SCOPED_TRACE(static_cast<int>(panne));
        Dossier_Temporaire d;
        fs::create_directories(d / "grilles");
        const auto ancien = d / "grilles" / "grille.zic2";
        Ecrire_Octets(ancien, "ancien contenu");
        Copie_Grille copie((d / "recovery").string());
        grid::Grille g = Grille_Modifiee();
        copie.Ecrire(g);
        copie.Attendre();
        const std::string chemin_copie = copie.Chemin_Copie();
        ASSERT_TRUE(fs::exists(chemin_copie));

        auto chemin = ancien;
        rlimit avant{};
        ::getrlimit(RLIMIT_FSIZE, &avant);
        // SIGXFSZ is ignored so that a write past the file size limit fails with an error instead
        // of ending the process.
        const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
        switch (panne) {
        case Panne::Aucune:
            break;
        case Panne::Dossier_Par_Un_Fichier:
            // ancien is a regular file, so a path through it cannot be created.
            chemin = ancien / "grille.zic2";
            break;
        case Panne::Taille_Limitee: {
            rlimit petit = avant;
            // The size limit of 64 bytes applies to this process, so writing the grid's file
            // fails.
            petit.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &petit);
            break;
        }
        case Panne::Dossier_Lecture_Seule:
            fs::permissions(d / "grilles", fs::perms::owner_read | fs::perms::owner_exec,
                            fs::perm_options::replace);
            break;
        }
        const auto ecriture = copie.Enregistrer(g, chemin.string());
        ::setrlimit(RLIMIT_FSIZE, &avant);
        // The limit, the signal and the folder's permissions are restored right after the save,
        // before Attendre and the checks, so the faults touch only Enregistrer.
        std::signal(SIGXFSZ, ancien_signal);
        fs::permissions(d / "grilles", fs::perms::owner_all, fs::perm_options::replace);
        copie.Attendre();

        // A successful save removes the copy and clears the modified flag. A failed one keeps
        // both, so the changes stay recoverable.
        EXPECT_EQ(ecriture.ok, panne == Panne::Aucune) << ecriture.erreur;
        EXPECT_EQ(fs::exists(chemin_copie), panne != Panne::Aucune);
        EXPECT_EQ(g.DDirty(), panne != Panne::Aucune);
    }
}

TEST(Recuperation, ARecoveredCopyBecomesTheWindowsOwnAndGuardsTheFileChangedSince) {
    Dossier_Temporaire d;
    fs::create_directories(d / "grilles");
    const auto original = d / "grilles" / "Blues.zic2";
    Ecrire_Octets(original, "version du disque");
    const long mort = Pid_Mort();
    // The note is a minute old and the original was just written, so the file on disk is newer
    // than the copy.
    const Note_Copie note{original.string(), Maintenant_Ms() - 60'000, mort,
                          std::to_string(mort) + "-00000001"};
    Deposer_Copie(d, note);
    const auto copies = Copies_A_Proposer(d.str());
    ASSERT_EQ(copies.size(), 1u);

    Copie_Grille copie(d.str());
    auto lecture = Lire_Copie(copies.front());
    ASSERT_TRUE(lecture.grille);
    // Adopter moves the orphan into this window's own copy, named with its owner, and removes the
    // orphan's copy and note.
    copie.Adopter(copies.front(), *lecture.grille);
    copie.Attendre();
    EXPECT_FALSE(fs::exists(copies.front().Copie));
    EXPECT_FALSE(fs::exists(copies.front().Note));
    ASSERT_TRUE(fs::exists(copie.Chemin_Copie()));
    EXPECT_NE(copie.Chemin_Copie().find(copie.Proprietaire()), std::string::npos);

    // The file on disk is newer than the copy: overwriting it asks first; another path does not.
    EXPECT_TRUE(copie.Ecrasement_A_Confirmer(original.string()));
    EXPECT_FALSE(copie.Ecrasement_A_Confirmer((d / "Autre.zic2").string()));
    // Not newer: no question.
    fs::last_write_time(original, fs::last_write_time(original) - std::chrono::hours(1));
    EXPECT_FALSE(copie.Ecrasement_A_Confirmer(original.string()));
    fs::last_write_time(original, fs::file_time_type::clock::now());
    // Once saved, the grid is the file's again.
    ASSERT_TRUE(copie.Enregistrer(*lecture.grille, original.string()).ok);
    // Even with a modification time an hour ahead, a file saved by this window is no longer
    // guarded.
    fs::last_write_time(original, fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(copie.Ecrasement_A_Confirmer(original.string()));
    // The overwrite question names the file by its file name between French quotation marks.
    EXPECT_NE(Texte_Ecrasement(original.string()).find("« Blues.zic2 »"), std::string::npos);
}

TEST(Recuperation, TheQuestionNamesTheGridAndTheLocalDate) {
    const char* tz = std::getenv("TZ");
    const std::string ancien = tz != nullptr ? tz : "";
    ::setenv("TZ", "CET-1", 1); // one hour east of UTC, no time-zone data needed
    ::tzset();
    Copie_Orpheline c;
    c.Nom = "Blues.zic2";
    c.Temps_Ms = 1765625400000; // 2025-12-13 11:30 UTC
    const std::string texte = Texte_Question(c);
    // TZ is restored before the check, so a failing expectation does not leave it changed for
    // later tests.
    if (tz != nullptr)
        ::setenv("TZ", ancien.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // 11:30 UTC shows as 12:30 one hour east, with the date written day/month/year.
    EXPECT_EQ(texte, "Quarnel s'est arrêté sans enregistrer « Blues.zic2 » (modifié le 13/12/2025 "
                     "à 12:30). Récupérer la grille ?");
}

namespace {

// A copy left by a process that died, of a grid saved at `original`, read back as the window
// reads it when the user answers "Récupérer".
struct Recuperee {
    Copie_Orpheline orpheline;
    grid::Grille grille;
};
// The note is a minute old and its owner starts with the dead pid. The function returns the one
// offered copy and the grid Lire_Copie reads from it.
Recuperee Deposer_Et_Lire(const Dossier_Temporaire& d, const std::string& original) {
    const long mort = Pid_Mort();
    Deposer_Copie(d, {original, Maintenant_Ms() - 60'000, mort, std::to_string(mort) + "-0"});
    const auto copies = Copies_A_Proposer(d.str());
    EXPECT_EQ(copies.size(), 1u);
    return {copies.front(), *Lire_Copie(copies.front()).grille};
}

// Returns the bytes of the last .zic2 the directory iteration meets, or empty if there is none.
// Because that iteration order is unspecified, it is meant for a folder holding a single copy.
std::string Contenu_Unique(const fs::path& dossier) {
    std::string trouve;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().extension() == ".zic2") trouve = Lire_Octets(e.path());
    return trouve;
}

} // namespace

TEST(Recuperation, ARecoveredGridKeepsACopyUntilItIsSaved) {
    Dossier_Temporaire d;
    // A second temporary folder keeps the original outside the recovery folder.
    Dossier_Temporaire grilles;
    const std::string original = (grilles / "Blues.zic2").string();
    auto [orpheline, grille] = Deposer_Et_Lire(d, original);
    grille.Lignes[9].Accord = "B 7";
    const std::string attendu = base::Utf8_Vers_Windows1252(io::Texte_Fichier_Grille(grille));
    {
        Copie_Grille copie(d.str());
        copie.Adopter(orpheline, grille);
        EXPECT_TRUE(copie.Recuperee());
        // Replaced without saving ("Non"): the grid stays in this window's copy.
        copie.Retirer();
        copie.Attendre();
        // After Retirer the grid is no longer recovered. The orphan's copy is gone, and the one
        // copy left, this window's, holds the recovered grid with B 7.
        EXPECT_FALSE(copie.Recuperee());
        EXPECT_FALSE(fs::exists(orpheline.Copie));
        EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 1u);
        EXPECT_EQ(Contenu_Unique(d / ""), attendu);
        // The next grid of the window, even one of the same file, never takes that copy's name.
        grid::Grille suivante = Grille_Modifiee();
        suivante.Caption = original;
        copie.Ecrire(suivante);
        // Writing the next grid and then removing it leaves the kept copy untouched.
        copie.Retirer();
        copie.Attendre();
        EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 1u);
        EXPECT_EQ(Contenu_Unique(d / ""), attendu);
        EXPECT_TRUE(Copies_A_Proposer(d.str()).empty()) << "the window still runs";
    } // closed normally
    // Closed normally, the window no longer holds its lock, so its kept copy is offered again
    // under the original's name.
    const auto copies = Copies_A_Proposer(d.str());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front().Nom, "Blues.zic2");
    ASSERT_TRUE(Lire_Copie(copies.front()).grille);
    EXPECT_EQ(Lire_Copie(copies.front()).grille->Lignes[9].Accord, "B 7");

    // Recovered again, then saved: no copy is left at all.
    {
        Copie_Grille copie(d.str());
        grid::Grille g = *Lire_Copie(copies.front()).grille;
        copie.Adopter(copies.front(), g);
        // Saving the adopted grid to its original, then Retirer, clears every copy, note and lock
        // file.
        ASSERT_TRUE(copie.Enregistrer(g, original).ok);
        copie.Retirer();
        copie.Attendre();
    }
    EXPECT_EQ(Nombre_Fichiers(d / "", ".zic2"), 0u);
    EXPECT_EQ(Nombre_Fichiers(d / "", ".note"), 0u);
    EXPECT_TRUE(Copies_A_Proposer(d.str()).empty());
    EXPECT_EQ(Nombre_Fichiers(d / "", ".lock"), 0u) << "leftover locks cleared";
}

TEST(Recuperation, ARecoveredGridThatCannotBeCopiedAgainStaysInTheCopyItCameFrom) {
    Dossier_Temporaire d;
    auto [orpheline, grille] = Deposer_Et_Lire(d, (d / "Blues.zic2").string());
    Copie_Grille copie(d.str());
    rlimit avant{};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petit = avant;
    petit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &petit);
    // Under the 64-byte limit the adopted grid cannot be written to this window's copy.
    copie.Adopter(orpheline, grille);
    copie.Attendre();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien_signal);
    copie.Retirer();
    copie.Attendre();
    // The copy and note the grid came from are kept, even after Retirer, so its changes are not
    // lost.
    EXPECT_TRUE(fs::exists(orpheline.Copie));
    EXPECT_TRUE(fs::exists(orpheline.Note));
}

TEST(Recuperation, TheRecoveredGridsFileIsKnownUnderAnyOfItsNames) {
    Dossier_Temporaire d;
    fs::create_directories(d / "grilles");
    const std::string original = (d / "grilles" / "Blues.zic2").string();
    Ecrire_Octets(original, "sur le disque");
    // The symbolic link gives the grids folder a second name.
    fs::create_symlink(d / "grilles", d / "lien");
    auto [orpheline, grille] = Deposer_Et_Lire(d, original);
    Copie_Grille copie(d.str());
    EXPECT_FALSE(copie.Original_Recupere(original)) << "nothing recovered yet";
    copie.Adopter(orpheline, grille);
    // The original's path, one with a "." segment and one through the link all name the recovered
    // file.
    for (const std::string& meme : {original, (d / "grilles" / "." / "Blues.zic2").string(),
                                    (d / "lien" / "Blues.zic2").string()}) {
        SCOPED_TRACE(meme);
        EXPECT_TRUE(copie.Original_Recupere(meme));
    }
    // Another file in the same folder and an empty path do not.
    for (const std::string& autre : {(d / "grilles" / "Rock.zic2").string(), std::string()}) {
        SCOPED_TRACE(autre);
        EXPECT_FALSE(copie.Original_Recupere(autre));
    }
    // For files that do not exist, paths still match once ".." segments are resolved. Two empty
    // paths are not the same file.
    EXPECT_TRUE(Meme_Fichier("/m/absent/a.zic2", "/m/absent/../absent/a.zic2"));
    EXPECT_FALSE(Meme_Fichier("", ""));
    copie.Retirer();
    EXPECT_FALSE(copie.Original_Recupere(original)) << "replaced: no longer the file's state";
}

TEST(Recuperation, ACopyThatCannotBeWrittenIsSaidOnceAndTriedAgainAtTheNextChange) {
    using Genre = Avis_Copie::Genre;
    Dossier_Temporaire d;
    // The folder's path is taken by a file: nothing can be made there.
    const auto dossier = d / "recovery";
    Ecrire_Octets(dossier, "un fichier");
    // The folder's path is a file, so the copy starts inactive.
    Copie_Grille copie(dossier.string());
    EXPECT_FALSE(copie.Active());
    grid::Grille g = Grille_Modifiee();

    EXPECT_EQ(copie.Suivre().genre, Genre::Aucun) << "nothing said before a copy is due";
    copie.Ecrire(g);
    // Suivre gives each notice once. Here the failure is read without Attendre.
    const Avis_Copie avis = copie.Suivre();
    EXPECT_EQ(avis, (Avis_Copie{Genre::Echec, "un fichier se trouve à la place du dossier"}));
    EXPECT_EQ(Texte_Avis(avis), "La copie de récupération n'a pas pu être écrite : un fichier se "
                                "trouve à la place du dossier. Nouvel essai à la prochaine "
                                "modification.");
    g.Lignes[3].Accord = "E 7";
    copie.Ecrire(g);
    // A second failing change is not reported again.
    EXPECT_EQ(copie.Suivre().genre, Genre::Aucun) << "said once";

    // Mended: the next change writes the copy, and says so once.
    fs::remove(dossier);
    g.Lignes[4].Accord = "A 7";
    copie.Ecrire(g);
    copie.Attendre();
    // With the file removed, the next Ecrire makes the folder, Active becomes true, and the
    // recovery is reported once as Retablie.
    EXPECT_TRUE(copie.Active());
    ASSERT_TRUE(fs::exists(copie.Chemin_Copie()));
    EXPECT_EQ(copie.Suivre(), (Avis_Copie{Genre::Retablie, ""}));
    EXPECT_EQ(Texte_Avis({Genre::Retablie, ""}), "La copie de récupération est de nouveau écrite.");
    EXPECT_EQ(copie.Suivre().genre, Genre::Aucun);

    // A full disk on the writer's side: said once, and the same grid is written again.
    rlimit avant{};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petit = avant;
    petit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &petit);
    g.Lignes[5].Accord = "D 7";
    copie.Ecrire(g);
    copie.Attendre();
    // The writer's failure under the size limit comes as Echec with the French reason. The second
    // try under the same limit stays silent.
    EXPECT_EQ(copie.Suivre(), (Avis_Copie{Genre::Echec, "le fichier dépasse la taille permise"}));
    copie.Ecrire(g);
    copie.Attendre();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien_signal);
    EXPECT_EQ(copie.Suivre().genre, Genre::Aucun);
    // The copy on disk still lacks D 7, so writing the same grid again is not skipped and reports
    // Retablie.
    EXPECT_EQ(Lire_Octets(copie.Chemin_Copie()).find("D 7"), std::string::npos);
    copie.Ecrire(g); // the same grid: the copy is still behind it
    copie.Attendre();
    EXPECT_EQ(copie.Suivre().genre, Genre::Retablie);
    EXPECT_NE(Lire_Octets(copie.Chemin_Copie()).find("D 7"), std::string::npos);
}

TEST(Recuperation, FailuresAreToldInFrench) {
    struct Cas {
        std::string systeme;
        std::string raison;
    };
    for (const Cas& c : {
             // System messages are matched as strerror or generic_category word them and turned
             // into French reasons. An unknown message passes through unchanged.
             Cas{std::strerror(ENOSPC), "le disque est plein"},
             Cas{std::generic_category().message(EROFS), "le disque est en lecture seule"},
             Cas{std::strerror(EACCES), "l'accès au dossier est refusé"},
             Cas{std::strerror(ENOTDIR), "un fichier se trouve à la place du dossier"},
             Cas{"erreur inattendue", "erreur inattendue"},
         }) {
        SCOPED_TRACE(c.systeme);
        EXPECT_EQ(Raison_Echec(c.systeme), c.raison);
    }
}

TEST(Recuperation, DeletingACopyAsksWithTheGridsName) {
    Copie_Orpheline c;
    c.Nom = "Blues.zic2";
    // The question names the grid between French quotation marks and warns that its changes will
    // be lost.
    EXPECT_EQ(Texte_Confirmation_Suppression(c),
              "Supprimer pour de bon la copie de « Blues.zic2 » ? Les modifications qu'elle "
              "garde seront perdues.");
}
