// Any bytes given to the MIDI file reader must end in notes or a message naming the file, never a
// crash, a hang or memory beyond the reader's limits; notes read are in order, each ends after it
// starts, and the chords found from them make a grid or a refusal naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/notes.h"
#include "midi/midi_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contenu(reinterpret_cast<const char*>(data), size);
    const auto f = quarnel::midi::Lire_Fichier_Midi(contenu, "f");
    if (!f.erreur.empty()) {
        if (f.erreur.find("« f »") == std::string::npos || !f.Notes.empty()) std::abort();
        return 0;
    }
    if (f.Notes.size() > quarnel::midi::Notes_Max_Midi || f.Division <= 0) std::abort();
    for (std::size_t i = 0; i < f.Notes.size(); ++i) {
        const auto& n = f.Notes[i];
        if (n.Fin < n.Debut || n.Hauteur < 0 || n.Hauteur > 127 ||
            n.Canal == quarnel::midi::Canal_Batterie)
            std::abort();
        if (i > 0 && n.Debut < f.Notes[i - 1].Debut) std::abort();
    }
    const auto r =
        quarnel::exchange::Importer_Notes_Texte(contenu, "f", quarnel::exchange::Decoupe::Auto);
    if (!r.Import.grille && r.Import.erreur.find("« f »") == std::string::npos) std::abort();
    return 0;
}
