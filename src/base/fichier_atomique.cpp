#include "base/fichier_atomique.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <unistd.h>

namespace quarnel::base {

std::string Ecrire_Fichier_Atomique(const std::string& chemin, std::string_view octets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Through a symbolic link (a synced folder, a dotfiles manager) the file written is the one
    // the link points to, so the link stays and the real file gets the grid. The renaming must
    // then happen beside that file.
    fs::path cible(chemin);
    for (int liens = 0; liens < 40 && fs::is_symlink(fs::symlink_status(cible, ec)); ++liens) {
        const fs::path pointee = fs::read_symlink(cible, ec);
        if (ec) return ec.message();
        cible = pointee.is_absolute() ? pointee : cible.parent_path() / pointee;
    }
    if (fs::is_symlink(fs::symlink_status(cible, ec))) return std::strerror(ELOOP);
    if (fs::is_directory(cible, ec)) return std::strerror(EISDIR);
    const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
    std::random_device alea;
    std::string nom = ".";
    nom += cible.filename().string();
    nom += ".tmp";
    nom += std::to_string(alea());
    const fs::path temporaire = dossier / nom;

    std::FILE* f = std::fopen(temporaire.c_str(), "wbx");
    if (f == nullptr) return std::strerror(errno);
    bool ok = std::fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    int erreur = ok ? 0 : errno;
    if (ok && (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0)) {
        ok = false;
        erreur = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        erreur = errno;
    }
    if (ok) {
        // Keep the permissions of the file being replaced.
        const auto statut = fs::status(cible, ec);
        if (!ec && fs::exists(statut))
            fs::permissions(temporaire, statut.permissions(), fs::perm_options::replace, ec);
        fs::rename(temporaire, cible, ec);
        if (!ec) return {};
        const std::string message = ec.message();
        fs::remove(temporaire, ec);
        return message;
    }
    fs::remove(temporaire, ec);
    return std::strerror(erreur != 0 ? erreur : EIO);
}

} // namespace quarnel::base
