// Any bytes given to the score reader (plain MusicXML or the zip container) must end in a grid or
// a message naming the file, never a crash or a hang; a grid read must export and read back with
// the same chords on the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/echange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contenu(reinterpret_cast<const char*>(data), size);
    const auto lecture = contenu.starts_with("PK") ? quarnel::exchange::Lire_MXL(contenu, "f")
                                                   : quarnel::exchange::Lire_MusicXML(contenu, "f");
    if (!lecture.piece) {
        if (lecture.erreur.find("« f »") == std::string::npos) std::abort();
        return 0;
    }
    const auto import = quarnel::exchange::Construire_Grille(*lecture.piece, "f");
    if (!import.grille) {
        if (import.erreur.find("« f »") == std::string::npos) std::abort();
        return 0;
    }
    const std::string xml = quarnel::exchange::Texte_MusicXML(*import.grille, "f");
    const auto retour = quarnel::exchange::Importer_Texte(xml, "f");
    if (!retour.grille) std::abort();
    for (int j = 0; j < import.grille->Nombre_Lignes; ++j)
        if (import.grille->Lignes[static_cast<std::size_t>(j)].Accord !=
            retour.grille->Lignes[static_cast<std::size_t>(j)].Accord)
            std::abort();
    return 0;
}
