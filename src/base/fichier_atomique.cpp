#include "base/fichier_atomique.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel::base {

namespace {

// Links followed before giving up, as the system counts them.
constexpr int Liens_Max = 40;

// A file descriptor, closed on every way out.
class Descripteur {
  public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    Descripteur(Descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept {
        std::swap(fd_, autre.fd_);
        return *this;
    }
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Liberer() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The folder and the name of a path as written: "a/b" gives "a" and "b", "b" gives "." and "b".
std::pair<std::string, std::string> Couper(const std::string& chemin) {
    const auto barre = chemin.find_last_of('/');
    if (barre == std::string::npos) return {".", chemin};
    return {barre == 0 ? "/" : chemin.substr(0, barre), chemin.substr(barre + 1)};
}

// Opened for reading so that it can be synced; a folder one may write to but not list still
// takes the file, unsynced.
Descripteur Ouvrir_Dossier(int depuis, const std::string& dossier) {
    int fd = ::openat(depuis, dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(depuis, dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return Descripteur(fd);
}

// The system's rule for protected links: in a folder that is sticky and writable by all, a link
// is followed only by its owner, or when it belongs to the folder's owner.
bool Lien_Etranger(const struct stat& dossier, const struct stat& lien) {
    const bool partage = (dossier.st_mode & S_ISVTX) != 0 && (dossier.st_mode & S_IWOTH) != 0;
    return partage && lien.st_uid != ::geteuid() && lien.st_uid != dossier.st_uid;
}

// Where the bytes go: the folder (held open, so that the checks, the temporary file and the
// rename all happen in the same one) and the name in it, with the mode of the file found there.
struct Destination {
    Descripteur dossier;
    std::string nom;
    bool existe = false;
    mode_t mode = 0;
    std::string erreur;
};

Destination Trouver_Destination(const std::string& chemin) {
    Destination d;
    const auto refus = [&d](std::string erreur) {
        d.erreur = std::move(erreur);
        return std::move(d);
    };
    if (chemin.empty()) return refus(std::strerror(ENOENT));
    std::string dossier;
    std::string nom;
    std::tie(dossier, nom) = Couper(chemin);
    std::string vu = chemin; // the entry as the user would name it, for the refusal
    d.dossier = Ouvrir_Dossier(AT_FDCWD, dossier);
    if (!d.dossier) return refus(std::strerror(errno));
    for (int liens = 0;; ++liens) {
        if (nom.empty() || nom == "." || nom == "..") return refus(std::strerror(EISDIR));
        // The entry is pinned, so that the owner checked and the link read are the same one.
        const Descripteur entree(
            ::openat(d.dossier.Fd(), nom.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entree) {
            if (errno != ENOENT) return refus(std::strerror(errno));
            d.nom = std::move(nom);
            return d;
        }
        struct stat s {};
        if (::fstat(entree.Fd(), &s) != 0) return refus(std::strerror(errno));
        if (!S_ISLNK(s.st_mode)) {
            if (S_ISDIR(s.st_mode)) return refus(std::strerror(EISDIR));
            d.nom = std::move(nom);
            d.existe = true;
            d.mode = s.st_mode & 0777;
            return d;
        }
        if (liens == Liens_Max) return refus(std::strerror(ELOOP));
        struct stat sd {};
        if (::fstat(d.dossier.Fd(), &sd) != 0) return refus(std::strerror(errno));
        if (Lien_Etranger(sd, s)) return refus(Message_Lien_Etranger(vu));
        char texte[PATH_MAX];
        const ssize_t n = ::readlinkat(entree.Fd(), "", texte, sizeof texte);
        if (n < 0) return refus(std::strerror(errno));
        if (n == 0) return refus(std::strerror(ENOENT));
        if (static_cast<std::size_t>(n) == sizeof texte) return refus(std::strerror(ENAMETOOLONG));
        const std::string cible(texte, static_cast<std::size_t>(n));
        const auto barre = vu.find_last_of('/');
        vu = cible.front() == '/' || barre == std::string::npos ? cible
                                                                : vu.substr(0, barre + 1) + cible;
        std::tie(dossier, nom) = Couper(cible);
        // A relative target is read from the link's own folder.
        Descripteur suivant = Ouvrir_Dossier(d.dossier.Fd(), dossier);
        if (!suivant) return refus(std::strerror(errno));
        d.dossier = std::move(suivant);
    }
}

int Ecrire_Tout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

std::string Message_Lien_Etranger(std::string_view lien) {
    std::string texte = "Le lien symbolique « ";
    texte += lien;
    texte += " » appartient à un autre utilisateur, dans un dossier partagé : il n'est pas suivi.";
    return texte;
}

std::string Ecrire_Fichier_Atomique(const std::string& chemin, std::string_view octets) {
    Destination d = Trouver_Destination(chemin);
    if (!d.erreur.empty()) return d.erreur;
    const int dossier = d.dossier.Fd();

    // Created with the final permissions: a new file gets those the user's umask gives, a
    // replaced file keeps its own.
    std::random_device alea;
    std::string temporaire;
    Descripteur f;
    for (int essai = 0; essai < 8 && !f; ++essai) {
        temporaire = "." + d.nom + ".tmp" + std::to_string(alea());
        f = Descripteur(::openat(dossier, temporaire.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 d.existe ? d.mode : 0666));
        if (!f && errno != EEXIST) break;
    }
    if (!f) return std::strerror(errno);
    // The umask narrowed the mode at creation; it is given back before any byte is written. A
    // folder that keeps no modes (a FAT stick) is no reason to refuse the save.
    if (d.existe) ::fchmod(f.Fd(), d.mode);
    int erreur = Ecrire_Tout(f.Fd(), octets);
    if (erreur == 0 && ::fsync(f.Fd()) != 0) erreur = errno;
    if (::close(f.Liberer()) != 0 && erreur == 0) erreur = errno;
    if (erreur == 0 && ::renameat(dossier, temporaire.c_str(), dossier, d.nom.c_str()) != 0)
        erreur = errno;
    if (erreur != 0) {
        ::unlinkat(dossier, temporaire.c_str(), 0);
        return std::strerror(erreur);
    }
    // The rename reaches the disk with the folder. Should that sync fail, the new file is whole and
    // in place, and a crash could at worst bring back the former one, whole: the save stands.
    ::fsync(dossier);
    return {};
}

} // namespace quarnel::base
