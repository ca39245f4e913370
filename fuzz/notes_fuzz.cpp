// Any bytes given to the score reader of notes (plain MusicXML; the container goes through the
// same reader once unpacked) must end in a grid of the chords found or a message naming the file,
// never a crash, a hang or memory past the readers' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/notes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contenu(reinterpret_cast<const char*>(data), size);
    const auto lu = quarnel::exchange::Lire_Notes_MusicXML(contenu, "f");
    if (!lu.piece) {
        if (lu.erreur.find("« f »") == std::string::npos) std::abort();
        return 0;
    }
    for (const auto& n : lu.piece->Notes)
        if (n.Fin < n.Debut || n.Hauteur < 0 || n.Hauteur > 127) std::abort();
    const auto r = quarnel::exchange::Construire_Grille_Notes(*lu.piece,
                                                              quarnel::exchange::Decoupe::Auto, "f");
    if (!r.Import.grille && r.Import.erreur.find("« f »") == std::string::npos) std::abort();
    return 0;
}
