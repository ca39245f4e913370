#include "base/erreurs_systeme.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quarnel::base {
namespace {

std::string Systeme(int numero) {
    return std::strerror(numero);
}

TEST(ErreursSysteme, LesDescriptionsDuSystemeSontMisesEnFrancais) {
    struct Cas {
        std::string texte;
        std::string attendu;
    };
    const Cas cas[] = {
        // Within a sentence, after the file's name.
        {"Le fichier « a.zic2 » n'a pas pu être lu : " + Systeme(ENOENT),
         "Le fichier « a.zic2 » n'a pas pu être lu : fichier ou dossier introuvable"},
        // Alone on its line it begins with a capital.
        {"Désolé !\r" + Systeme(EACCES), "Désolé !\rAccès refusé"},
        {Systeme(ENOSPC), "Plus de place sur le disque"},
        // Two of them, and one the table does not hold, which stays as the system wrote it.
        {Systeme(EISDIR) + " / " + Systeme(EROFS) + " / " + Systeme(EDOM),
         "C'est un dossier / disque en lecture seule / " + Systeme(EDOM)},
        // A French message without any is left alone.
        {"Désolé !\rErreur de syntaxe sur l'Accord", "Désolé !\rErreur de syntaxe sur l'Accord"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Traduire_Erreurs_Systeme(c.texte), c.attendu) << c.texte;
}

TEST(ErreursSysteme, ChaqueErreurDeFichierASonFrancais) {
    for (int numero : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, EEXIST, ENOSPC, EROFS, ENAMETOOLONG,
                       ELOOP, EIO, EXDEV})
        EXPECT_FALSE(Erreur_Systeme_Francais(numero).empty()) << numero;
    EXPECT_TRUE(Erreur_Systeme_Francais(0).empty());
    EXPECT_TRUE(Erreur_Systeme_Francais(EDOM).empty());
}

} // namespace
} // namespace quarnel::base
