#include "base/erreurs_systeme.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quarnel::base {

namespace {

// The errors a file dialog, a save or a read can meet. No description here may hold another
// one of the platform's whole (such as "No such device" inside "No such device or address"),
// or the replacement would cut it.
constexpr std::array<std::pair<int, std::string_view>, 22> Erreurs = {{
    {ENOENT, "fichier ou dossier introuvable"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EISDIR, "c'est un dossier"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {EEXIST, "le fichier existe déjà"},
    {ENOTEMPTY, "le dossier n'est pas vide"},
    {ENOSPC, "plus de place sur le disque"},
    {EDQUOT, "quota d'espace disque dépassé"},
    {EFBIG, "fichier trop gros"},
    {EROFS, "disque en lecture seule"},
    {ENAMETOOLONG, "nom de fichier trop long"},
    {ELOOP, "trop de liens symboliques à la suite"},
    {EIO, "erreur de lecture ou d'écriture sur le disque"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts sur le système"},
    {EXDEV, "déplacement impossible d'un disque à un autre"},
    {EBUSY, "fichier ou périphérique occupé"},
    {ETXTBSY, "fichier occupé"},
    {EAGAIN, "ressource momentanément indisponible"},
    {ENOMEM, "mémoire insuffisante"},
    {EINVAL, "argument invalide"},
}};

} // namespace

std::string_view Erreur_Systeme_Francais(int numero) {
    for (const auto& [n, texte] : Erreurs)
        if (n == numero) return texte;
    return {};
}

std::string Traduire_Erreurs_Systeme(std::string texte) {
    for (const auto& [n, francais] : Erreurs) {
        const std::string anglais = std::strerror(n);
        if (anglais.empty()) continue;
        for (std::size_t i = texte.find(anglais); i != std::string::npos;
             i = texte.find(anglais, i + francais.size())) {
            texte.replace(i, anglais.size(), francais);
            // A description that stands alone on its line begins it with a capital.
            const bool debut = i == 0 || texte[i - 1] == '\r' || texte[i - 1] == '\n';
            if (debut && texte[i] >= 'a' && texte[i] <= 'z')
                texte[i] = static_cast<char>(texte[i] - 'a' + 'A');
        }
    }
    return texte;
}

} // namespace quarnel::base
