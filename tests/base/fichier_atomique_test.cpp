// The writer every save goes through: whose links it follows, and the permissions of what it
// writes.
#include "base/fichier_atomique.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using quarnel::base::Ecrire_Fichier_Atomique;

namespace {

// A per-test folder under the system temp directory. The process id and the test's name keep runs
// and tests from sharing it. It is removed with all its contents when the object goes out of
// scope.
class Dossier_Temporaire {
  public:
    Dossier_Temporaire()
        : chemin_(fs::temp_directory_path() /
                  ("quarnel_base_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(chemin_);
    }
    ~Dossier_Temporaire() {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        fs::remove_all(chemin_, ec);
    }
    fs::path operator/(std::string_view nom) const { return chemin_ / nom; }
    const fs::path& Chemin() const { return chemin_; }

  private:
    fs::path chemin_;
};

// Reads the whole file as raw bytes. A missing file reads as an empty string.
std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Ecrire(const fs::path& chemin, std::string_view octets) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

// What a folder holds: a temporary file left behind shows here.
std::set<std::string> Entrees(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier))
        noms.insert(e.path().filename().string());
    return noms;
}

// Keeps the permission, set-id and sticky bits. A failed stat leaves the zeroed struct, so the
// result is 0.
mode_t Mode(const fs::path& chemin) {
    struct stat s {};
    ::stat(chemin.c_str(), &s);
    return s.st_mode & 07777;
}

// A folder with the given mode and owner (modes are set after creation: the umask would narrow
// them).
fs::path Dossier(const fs::path& chemin, mode_t mode, uid_t proprietaire) {
    fs::create_directory(chemin);
    ::chmod(chemin.c_str(), mode);
    // Passing -1 as gid leaves the group unchanged. chown to another user needs root, which the
    // tests calling this check first.
    if (::chown(chemin.c_str(), proprietaire, static_cast<gid_t>(-1)) != 0)
        ADD_FAILURE() << "chown";
    return chemin;
}

// A link owned by `proprietaire`, as if that user had made it.
void Lien(const fs::path& cible, const fs::path& lien, uid_t proprietaire) {
    fs::create_symlink(cible, lien);
    // lchown changes the owner of the link itself, not of what it points to.
    if (::lchown(lien.c_str(), proprietaire, static_cast<gid_t>(-1)) != 0)
        ADD_FAILURE() << "lchown";
}

struct Utilisateurs {
    uid_t autre;        // a stranger who plants links
    uid_t proprietaire; // the owner of the shared folders
};

// Returns nothing when either account is missing, so the tests can stop with a clear message.
std::optional<Utilisateurs> Utilisateurs_Systeme() {
    // getpwnam answers in one buffer: each uid is taken before the next call.
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return std::nullopt;
    const uid_t autre = nobody->pw_uid;
    const passwd* daemon = ::getpwnam("daemon");
    if (daemon == nullptr) return std::nullopt;
    return Utilisateurs{autre, daemon->pw_uid};
}

} // namespace

// A link is refused only when three things hold together. Its owner is neither the user nor the
// folder's owner, and the folder is both sticky and writable by all (01777). Dropping either bit
// (0777, 01775), or owning the link, makes it followed.
TEST(FichierAtomique, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the links must belong to other users (lchown)";
    const auto u = Utilisateurs_Systeme();
    ASSERT_TRUE(u) << "the users nobody and daemon are needed";
    Dossier_Temporaire t;
    const fs::path maison = t / "maison";
    fs::create_directory(maison);
    const fs::path cible = maison / ".bashrc";

    struct Cas {
        const char* quoi;
        mode_t dossier;
        uid_t lien;
        bool cible_existe;
        bool suivi;
    };
    const Cas cas[] = {
        {"a stranger's link in a sticky folder writable by all", 01777, u->autre, true, false},
        {"the same, to a file not there yet", 01777, u->autre, false, false},
        {"the user's own link there", 01777, ::geteuid(), true, true},
        {"a link of the folder's owner", 01777, u->proprietaire, true, true},
        {"a stranger's link, folder writable by all but not sticky", 0777, u->autre, true, true},
        {"a stranger's link, sticky folder not writable by all", 01775, u->autre, true, true},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A fresh shared folder per case, owned by the same owner, so one case's link cannot
        // affect the next.
        const fs::path partage =
            Dossier(t / ("partage" + std::to_string(n++)), c.dossier, u->proprietaire);
        const fs::path lien = partage / "grille.zic2";
        Lien(cible, lien, c.lien);
        // The target is removed, then recreated only when the case wants it to exist. This undoes
        // any write from the previous case.
        fs::remove(cible);
        if (c.cible_existe) Ecrire(cible, "export PATH=/usr/bin\n");

        // An empty string means the write succeeded.
        const std::string erreur = Ecrire_Fichier_Atomique(lien.string(), "grille");

        if (c.suivi) {
            EXPECT_EQ(erreur, "");
            EXPECT_EQ(Lire(cible), "grille");
        } else {
            EXPECT_EQ(erreur, "Le lien symbolique « " + lien.string() +
                                  " » appartient à un autre utilisateur, dans un dossier "
                                  "partagé : il n'est pas suivi.");
            // A refused write must neither create the target nor change an existing one.
            EXPECT_EQ(fs::exists(cible), c.cible_existe);
            if (c.cible_existe) {
                EXPECT_EQ(Lire(cible), "export PATH=/usr/bin\n");
            }
        }
        // The link stays as it was, and no temporary file is left on either side.
        EXPECT_TRUE(fs::is_symlink(lien));
        EXPECT_EQ(fs::read_symlink(lien), cible);
        EXPECT_EQ(Entrees(partage), std::set<std::string>{"grille.zic2"});
        EXPECT_EQ(Entrees(maison), c.cible_existe || c.suivi ? std::set<std::string>{".bashrc"}
                                                             : std::set<std::string>{});
    }
}

// The first link is the user's own, in a folder that is not shared. Only by checking every hop
// does the writer find the stranger's link behind it.
TEST(FichierAtomique, EveryLinkOfAChainIsCheckedNotOnlyTheFirst) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the links must belong to other users (lchown)";
    const auto u = Utilisateurs_Systeme();
    ASSERT_TRUE(u) << "the users nobody and daemon are needed";
    Dossier_Temporaire t;
    fs::create_directory(t / "maison");
    const fs::path cible = t / "maison" / ".bashrc";
    Ecrire(cible, "ancien");
    const fs::path partage = Dossier(t / "partage", 01777, u->proprietaire);
    // The user's own link, relative, to a name in the shared folder where a stranger put a link.
    Lien(cible, partage / "grille.zic2", u->autre);
    fs::create_directory(t / "documents");
    Lien("../partage/grille.zic2", t / "documents" / "grille.zic2", ::geteuid());

    const std::string erreur =
        Ecrire_Fichier_Atomique((t / "documents" / "grille.zic2").string(), "grille");

    // The error names the path as reached through the relative link, joined without being
    // normalised.
    EXPECT_NE(erreur.find("« " + (t / "documents" / "../partage/grille.zic2").string() + " »"),
              std::string::npos)
        << erreur;
    EXPECT_EQ(Lire(cible), "ancien");
    EXPECT_EQ(Entrees(t / "documents"), std::set<std::string>{"grille.zic2"});
    EXPECT_EQ(Entrees(partage), std::set<std::string>{"grille.zic2"});
}

// A new file gets 0666 minus the umask, so umask 022 gives 0644. An existing file keeps its
// permission bits whatever the umask, except set-id and sticky, so 04755 gives 0755.
TEST(FichierAtomique, ANewFileTakesTheUmaskAndAReplacedFileKeepsItsMode) {
    struct Cas {
        mode_t umask;
        std::optional<mode_t> avant; // none: a new file
        mode_t apres;
    };
    const Cas cas[] = {
        {022, std::nullopt, 0644},
        {077, std::nullopt, 0600},
        {002, std::nullopt, 0664},
        {022, 0600, 0600},
        {077, 0644, 0644},
        {022, 0666, 0666},
        {022, 0400, 0400},
        {022, 0750, 0750},
        // Set-id and sticky bits are not carried over to a file the user wrote.
        {022, 04755, 0755},
        {022, 02644, 0644},
    };
    Dossier_Temporaire t;
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "umask " << std::oct << c.umask << ", before " << (c.avant ? *c.avant : 0));
        const fs::path chemin = t / ("grille" + std::to_string(n++) + ".zic2");
        if (c.avant) {
            Ecrire(chemin, "ancien");
            ::chmod(chemin.c_str(), *c.avant);
        }
        // The umask belongs to the whole process. It is restored right after the call so it does
        // not carry into later cases or tests.
        const mode_t avant = ::umask(c.umask);
        const std::string erreur = Ecrire_Fichier_Atomique(chemin.string(), "nouveau");
        ::umask(avant);
        EXPECT_EQ(erreur, "");
        EXPECT_EQ(Lire(chemin), "nouveau");
        EXPECT_EQ(Mode(chemin), c.apres);
    }
    // One entry per case means the writer left no temporary file behind.
    EXPECT_EQ(Entrees(t.Chemin()).size(), std::size(cas)); // no temporary file left
}

// A directory, a link to one, a trailing slash, a missing parent folder and an empty path each
// return exactly the system's strerror text. The directory must stay empty afterwards.
TEST(FichierAtomique, WhatCannotBeAFileIsRefusedWithTheSystemsReason) {
    Dossier_Temporaire t;
    fs::create_directory(t / "dossier");
    fs::create_symlink("dossier", t / "lien_dossier");
    struct Cas {
        std::string chemin;
        int erreur;
    };
    const Cas cas[] = {
        {(t / "dossier").string(), EISDIR},
        {(t / "lien_dossier").string(), EISDIR},
        {(t / "dossier").string() + "/", EISDIR},
        {(t / "parti" / "grille.zic2").string(), ENOENT},
        {"", ENOENT},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        EXPECT_EQ(Ecrire_Fichier_Atomique(c.chemin, "x"), std::strerror(c.erreur));
    }
    EXPECT_TRUE(fs::is_empty(t / "dossier"));
}
