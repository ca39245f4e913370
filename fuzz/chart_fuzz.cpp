// Any text given to the chord-chart reader (bars, repeats, ChordPro, chord symbols) must end in a
// grid or a message naming the file, never a crash or a hang; every chord of a grid read is one
// the grid's chord column accepts. Messages and the chords named in the answer quote the file
// shortly, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/echange.h"
#include "theory/chords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contenu(reinterpret_cast<const char*>(data), size);
    const auto lecture = quarnel::exchange::Lire_Grille_Texte(contenu, "f");
    if (!lecture.piece) {
        if (lecture.erreur.find("« f »") == std::string::npos || lecture.erreur.size() > 400)
            std::abort();
        return 0;
    }
    const auto import = quarnel::exchange::Construire_Grille(*lecture.piece, "f");
    if (!import.grille) {
        if (import.erreur.find("« f »") == std::string::npos || import.erreur.size() > 400)
            std::abort();
        return 0;
    }
    for (const auto& e : import.ecartes)
        if (e.Lu.empty() || e.Lu.size() > 4 * 40 + 3) std::abort();
    for (int j = 0; j < import.grille->Nombre_Lignes; ++j) {
        const auto& accord = import.grille->Lignes[static_cast<std::size_t>(j)].Accord;
        if (accord.empty()) continue;
        const auto blanc = accord.find(' ');
        const std::string racine = accord.substr(0, blanc);
        const std::string suffixe = blanc == std::string::npos ? "" : accord.substr(blanc + 1);
        if (!quarnel::theory::CTRL_Note(racine) || !quarnel::theory::CTRL_ChiffrageAccord(suffixe))
            std::abort();
    }
    return 0;
}
