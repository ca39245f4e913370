#include "recovery/copies.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "grid/document.h"

namespace quarnel::recovery {

namespace fs = std::filesystem;

namespace {

// Long enough to recognise the grid, short enough for any file system with the stamp added.
constexpr std::size_t Longueur_Max_Nom = 48;

bool Finit_Par(std::string_view texte, std::string_view fin) {
    return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// Cut at a character boundary, never inside a UTF-8 sequence.
std::string Couper_Utf8(std::string texte, std::size_t max) {
    if (texte.size() <= max) return texte;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(texte[n]) & 0xC0) == 0x80)
        --n;
    texte.resize(n);
    return texte;
}

// A path may hold any byte but NUL: line breaks and backslashes are escaped in the note.
std::string Echapper(std::string_view texte) {
    std::string r;
    for (const char c : texte) {
        if (c == '\\')
            r += "\\\\";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\r')
            r += "\\r";
        else
            r += c;
    }
    return r;
}

std::optional<std::string> Desechapper(std::string_view texte) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\\') {
            r += texte[i];
            continue;
        }
        if (++i == texte.size()) return std::nullopt;
        switch (texte[i]) {
        case '\\':
            r += '\\';
            break;
        case 'n':
            r += '\n';
            break;
        case 'r':
            r += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return r;
}

std::optional<long long> Entier(std::string_view texte) {
    if (texte.empty() || texte.size() > 19) return std::nullopt;
    long long v = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::string> Lire_Petit_Fichier(const fs::path& chemin) {
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::string texte;
    char tampon[4096];
    std::size_t n = 0;
    // A note is a few lines: anything much larger is not one.
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0 && texte.size() < 64 * 1024)
        texte.append(tampon, n);
    std::fclose(f);
    return texte;
}

std::int64_t Date_Fichier_Ms(const fs::path& chemin) {
    struct stat s {};
    if (::stat(chemin.c_str(), &s) != 0) return 0;
    return static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000;
}

std::string Chemin_Verrou(const std::string& dossier, std::string_view proprietaire) {
    return (fs::path(dossier) / (std::string(proprietaire) + std::string(Extension_Verrou)))
        .string();
}

// The errors by which a file system says it keeps no locks.
bool Sans_Verrous(int erreur) {
    return erreur == ENOLCK || erreur == EOPNOTSUPP || erreur == ENOSYS || erreur == EINVAL;
}

// Removes a lock file that nobody holds, holding it meanwhile so that no owner takes a lock on
// a name about to vanish (an owner that does finds its file gone and makes another).
void Retirer_Verrou_Libre(const fs::path& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat ouvert {};
    struct stat nomme {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &ouvert) == 0 &&
        ::stat(chemin.c_str(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev &&
        ouvert.st_ino == nomme.st_ino)
        ::unlink(chemin.c_str());
    ::close(fd);
}

} // namespace

std::string Dossier_Recuperation(std::string_view xdg_state_home, std::string_view home) {
    fs::path racine;
    if (!xdg_state_home.empty() && xdg_state_home.front() == '/')
        racine = fs::path(xdg_state_home);
    else if (!home.empty())
        racine = fs::path(home) / ".local" / "state";
    else
        return {};
    return (racine / "quarnel" / "recovery").string();
}

std::string Dossier_Recuperation() {
    const char* etat = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    return Dossier_Recuperation(etat != nullptr ? etat : "", home != nullptr ? home : "");
}

std::int64_t Maintenant_Ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Nom_Grille(std::string_view chemin_original) {
    const std::string nom = fs::path(chemin_original).filename().string();
    return nom.empty() ? std::string(grid::Titre_Sans_Titre) : nom;
}

std::string Empreinte_Chemin(std::string_view chemin_original) {
    // FNV-1a: stable from one run to the next, unlike std::hash.
    std::uint32_t h = 2166136261u;
    for (const char c : chemin_original) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    char texte[9];
    std::snprintf(texte, sizeof texte, "%08x", h);
    return texte;
}

std::string Nom_Copie(std::string_view chemin_original, std::string_view proprietaire) {
    std::string nom = chemin_original.empty() ? std::string(grid::Titre_Sans_Titre)
                                              : fs::path(chemin_original).filename().string();
    if (!chemin_original.empty()) {
        // The extension says nothing: every copy is a grid file.
        const auto point = nom.rfind('.');
        if (point != std::string::npos) nom.resize(point);
    }
    for (char& c : nom)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == 0x7F) c = '_';
    // A leading dot would hide the copy from whoever looks into the folder.
    while (!nom.empty() && nom.front() == '.')
        nom.erase(0, 1);
    nom = Couper_Utf8(std::move(nom), Longueur_Max_Nom);
    if (nom.empty()) nom = "Grille";
    return nom + "-" + Empreinte_Chemin(chemin_original) + "-" + std::string(proprietaire);
}

std::string Nouveau_Proprietaire() {
    std::random_device alea;
    char texte[32];
    std::snprintf(texte, sizeof texte, "%ld-%08x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(alea()));
    return texte;
}

std::string Nom_Machine() {
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0) return {};
    return nom;
}

std::string Texte_Note(const Note_Copie& note) {
    return "original=" + Echapper(note.Original) + "\ntemps=" + std::to_string(note.Temps_Ms) +
           "\npid=" + std::to_string(note.Pid) + "\nproprietaire=" + Echapper(note.Proprietaire) +
           "\nmachine=" + Echapper(note.Machine) + "\n";
}

std::optional<Note_Copie> Lire_Note(std::string_view texte) {
    std::map<std::string, std::string, std::less<>> champs;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        if (fin == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(fin + 1);
        const auto egal = ligne.find('=');
        if (egal == std::string_view::npos) return std::nullopt;
        champs.emplace(std::string(ligne.substr(0, egal)), std::string(ligne.substr(egal + 1)));
    }
    const auto cherche = [&](std::string_view cle) -> const std::string* {
        const auto it = champs.find(cle);
        return it == champs.end() ? nullptr : &it->second;
    };
    const std::string* original = cherche("original");
    const std::string* temps = cherche("temps");
    const std::string* pid = cherche("pid");
    const std::string* proprietaire = cherche("proprietaire");
    if (!original || !temps || !pid || !proprietaire) return std::nullopt;
    Note_Copie note;
    const auto o = Desechapper(*original);
    const auto p = Desechapper(*proprietaire);
    const auto t = Entier(*temps);
    const auto n = Entier(*pid);
    if (!o || !p || !t || !n || *n <= 0 || p->empty()) return std::nullopt;
    // The owner names its lock file beside the note: nothing that leads elsewhere.
    if (p->find('/') != std::string::npos || p->front() == '.') return std::nullopt;
    if (const std::string* machine = cherche("machine")) {
        const auto m = Desechapper(*machine);
        if (!m) return std::nullopt;
        note.Machine = *m;
    }
    note.Original = *o;
    note.Proprietaire = *p;
    note.Temps_Ms = *t;
    note.Pid = static_cast<long>(*n);
    return note;
}

Verrou_Proprietaire::Verrou_Proprietaire(const std::string& dossier,
                                         const std::string& proprietaire)
    : chemin_(Chemin_Verrou(dossier, proprietaire)) {
    // Someone may remove the file between our open and our lock (it took the file for a dead
    // process's leftover): the lock must be on the file that the name still points to.
    for (int essai = 0; essai < 5; ++essai) {
        const int fd = ::open(chemin_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            erreur_ = std::strerror(errno);
            return;
        }
        if (::flock(fd, LOCK_EX) != 0) {
            if (Sans_Verrous(errno)) {
                // Without locks the open file stands for the owner, and its process id tells.
                fd_ = fd;
                return;
            }
            erreur_ = std::strerror(errno);
            ::close(fd);
            return;
        }
        struct stat ouvert {};
        struct stat nomme {};
        if (::fstat(fd, &ouvert) == 0 && ::stat(chemin_.c_str(), &nomme) == 0 &&
            ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
    erreur_ = std::strerror(EAGAIN);
}

Verrou_Proprietaire::~Verrou_Proprietaire() {
    if (fd_ < 0) return;
    // Removed while still locked, so that nobody takes a lock on a name about to vanish.
    if (!garder_) ::unlink(chemin_.c_str());
    ::close(fd_);
}

Etat_Verrou Tester_Verrou(const std::string& dossier, std::string_view proprietaire) {
    const int fd = ::open(Chemin_Verrou(dossier, proprietaire).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Etat_Verrou::Inconnu;
    // A shared lock is refused only while the owner holds its exclusive one. Taking it for a
    // moment keeps no one waiting for long: the owner's lock request simply waits its turn.
    Etat_Verrou etat = Etat_Verrou::Libre;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        etat = errno == EWOULDBLOCK ? Etat_Verrou::Tenu : Etat_Verrou::Inconnu;
    ::close(fd);
    return etat;
}

bool Processus_Vivant(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool Proprietaire_Actif(Etat_Verrou verrou, const Note_Copie& note, std::string_view machine) {
    switch (verrou) {
    case Etat_Verrou::Tenu:
        return true;
    case Etat_Verrou::Libre:
        return false;
    case Etat_Verrou::Inconnu:
        break;
    }
    // A process id says something only where it was taken; elsewhere, wrongly taking a live
    // window's copy would lose its work, wrongly keeping a dead one only puts the offer off.
    if (!note.Machine.empty() && note.Machine != machine) return true;
    return Processus_Vivant(note.Pid);
}

std::vector<Copie_Orpheline> Copies_A_Proposer(const std::string& dossier) {
    std::vector<Copie_Orpheline> copies;
    std::error_code ec;
    std::map<std::string, fs::path> grilles;
    std::map<std::string, fs::path> notes;
    std::vector<fs::path> verrous;
    for (const auto& entree : fs::directory_iterator(dossier, ec)) {
        const fs::path& p = entree.path();
        const std::string nom = p.filename().string();
        if (nom.empty() || nom.front() == '.') continue; // the atomic writer's temporaries
        if (!entree.is_regular_file(ec)) continue;
        if (Finit_Par(nom, Extension_Copie))
            grilles[nom.substr(0, nom.size() - Extension_Copie.size())] = p;
        else if (Finit_Par(nom, Extension_Note))
            notes[nom.substr(0, nom.size() - Extension_Note.size())] = p;
        else if (Finit_Par(nom, Extension_Verrou))
            verrous.push_back(p);
    }
    const std::string machine = Nom_Machine();
    // The owners named by a note still there: their lock files tell about those copies.
    std::set<std::string, std::less<>> nommes;
    for (const auto& [base, note_chemin] : notes) {
        if (grilles.count(base) != 0) continue;
        // The note goes last when a copy is removed: alone, it is what a crash left between.
        const auto texte = Lire_Petit_Fichier(note_chemin);
        const auto note = texte ? Lire_Note(*texte) : std::nullopt;
        if (!note) continue;
        if (Proprietaire_Actif(Tester_Verrou(dossier, note->Proprietaire), *note, machine))
            nommes.insert(note->Proprietaire);
        else
            fs::remove(note_chemin, ec);
    }
    for (const auto& [base, grille] : grilles) {
        Copie_Orpheline c;
        c.Copie = grille.string();
        const auto n = notes.find(base);
        if (n != notes.end()) {
            c.Note = n->second.string();
            const auto texte = Lire_Petit_Fichier(n->second);
            if (texte) c.note = Lire_Note(*texte);
        }
        if (c.note) {
            nommes.insert(c.note->Proprietaire);
            if (Proprietaire_Actif(Tester_Verrou(dossier, c.note->Proprietaire), *c.note, machine))
                continue;
        }
        if (c.note) {
            c.Nom = Nom_Grille(c.note->Original);
            c.Temps_Ms = c.note->Temps_Ms;
        } else {
            // A damaged note or a file put there by hand is still a grid someone may want.
            c.Nom = grille.filename().string();
            c.Temps_Ms = Date_Fichier_Ms(grille);
        }
        copies.push_back(std::move(c));
    }
    for (const fs::path& v : verrous) {
        const std::string nom = v.filename().string();
        if (nommes.count(std::string_view(nom).substr(0, nom.size() - Extension_Verrou.size())) ==
            0)
            Retirer_Verrou_Libre(v);
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a.Temps_Ms < b.Temps_Ms; });
    return copies;
}

std::string Supprimer_Copie(const std::string& copie, const std::string& note) {
    std::error_code ec;
    // The copy first: a crash in between leaves a note alone, which the next start clears.
    if (!copie.empty() && !fs::remove(copie, ec) && ec) return ec.message();
    if (!note.empty() && !fs::remove(note, ec) && ec) return ec.message();
    return {};
}

std::string Texte_Question(const Copie_Orpheline& copie) {
    const std::time_t t = static_cast<std::time_t>(copie.Temps_Ms / 1000);
    std::tm local{};
    ::localtime_r(&t, &local);
    char date[64];
    std::strftime(date, sizeof date, "%d/%m/%Y à %H:%M", &local);
    return "Quarnel s'est arrêté sans enregistrer « " + copie.Nom + " » (modifié le " + date +
           "). Récupérer la grille ?";
}

io::Lecture_Grille Lire_Copie(const Copie_Orpheline& copie) {
    io::Lecture_Grille lecture = io::Lire_Fichier_Grille(copie.Copie);
    if (!lecture.grille) return lecture;
    const std::string original = copie.note ? copie.note->Original : std::string();
    lecture.grille->Caption = original.empty() ? std::string(grid::Titre_Sans_Titre) : original;
    lecture.grille->Marquer_Modifie();
    return lecture;
}

bool Modifie_Apres(const std::string& chemin, std::int64_t temps_ms) {
    std::error_code ec;
    if (!fs::exists(chemin, ec)) return false;
    return Date_Fichier_Ms(chemin) > temps_ms;
}

std::string Texte_Ecrasement(std::string_view chemin) {
    return "Le fichier « " + Nom_Grille(chemin) +
           " » a été modifié sur le disque après la copie de récupération.\nL'écraser avec la "
           "grille récupérée ?";
}

std::string Texte_Confirmation_Suppression(const Copie_Orpheline& copie) {
    return "Supprimer pour de bon la copie de « " + copie.Nom +
           " » ? Les modifications qu'elle garde seront perdues.";
}

bool Meme_Fichier(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const bool meme = fs::equivalent(a, b, ec);
    if (!ec) return meme;
    const fs::path pa = fs::absolute(a, ec).lexically_normal();
    const fs::path pb = fs::absolute(b, ec).lexically_normal();
    return !ec && pa == pb;
}

std::string Raison_Echec(std::string_view message_systeme) {
    struct Raison {
        int erreur;
        const char* texte;
    };
    static constexpr Raison Raisons[] = {
        {ENOSPC, "le disque est plein"},
        {EDQUOT, "le quota du disque est atteint"},
        {EFBIG, "le fichier dépasse la taille permise"},
        {EROFS, "le disque est en lecture seule"},
        {EACCES, "l'accès au dossier est refusé"},
        {EPERM, "l'opération n'est pas permise"},
        {ENOTDIR, "un fichier se trouve à la place du dossier"},
        {EEXIST, "un fichier se trouve à la place du dossier"},
        {ENOENT, "le dossier n'existe plus"},
        {EIO, "erreur d'entrée-sortie du disque"},
        {ENAMETOOLONG, "le chemin est trop long"},
        {EMFILE, "trop de fichiers sont ouverts"},
        {ENFILE, "trop de fichiers sont ouverts"},
        {ENOLCK, "le dossier ne permet pas de verrou"},
    };
    // The writers give the system's own words; they are compared in the same language.
    for (const Raison& r : Raisons)
        if (message_systeme == std::strerror(r.erreur) ||
            message_systeme == std::generic_category().message(r.erreur))
            return r.texte;
    return std::string(message_systeme);
}

std::string Texte_Avis(const Avis_Copie& avis) {
    switch (avis.genre) {
    case Avis_Copie::Genre::Aucun:
        break;
    case Avis_Copie::Genre::Echec:
        return "La copie de récupération n'a pas pu être écrite : " + avis.raison +
               ". Nouvel essai à la prochaine modification.";
    case Avis_Copie::Genre::Retablie:
        return "La copie de récupération est de nouveau écrite.";
    }
    return {};
}

} // namespace quarnel::recovery
