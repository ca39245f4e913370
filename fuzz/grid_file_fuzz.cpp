// Any bytes given to the grid-file reader must end in a grid or a message, never a crash, a hang
// or a read beyond the tables; a grid read must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/grid_file.h"
#include "base/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contenu(reinterpret_cast<const char*>(data), size);
    const auto lecture = quarnel::io::Lire_Texte_Grille(contenu);
    if (!lecture.grille) {
        if (lecture.erreur.empty()) std::abort();
        return 0;
    }
    const std::string texte =
        quarnel::base::Utf8_Vers_Windows1252(quarnel::io::Texte_Fichier_Grille(*lecture.grille));
    const auto relue = quarnel::io::Lire_Texte_Grille(texte);
    if (!relue.grille) std::abort();
    const std::string encore =
        quarnel::base::Utf8_Vers_Windows1252(quarnel::io::Texte_Fichier_Grille(*relue.grille));
    if (encore != texte) std::abort();
    return 0;
}
