/*
 * Builds the notes and chords of a scale mode from the catalogue. Groups 1 to 4 map to fixed
 * tables of built modes, and a group and index pick one of them. Calcul_Notes_Mode walks the
 * mode's gaps from a tonic to list lower-case sharp names, and Calcul_Accords_Mode stacks those
 * names into chord names per degree. Catalogue_Modes keeps the chosen group and mode, the notes
 * and the chords. Det_Notes_Mode must run before Det_Accords_Mode, which reads notes_ with the
 * chosen mode's note count.
 */
#include "theory/mode_catalogue.h"

#include "theory/chords.h"
#include "theory/modes.h"
#include "theory/notes.h"

namespace quarnel::theory {

std::span<const Mode_Construit> Modes_Du_Groupe(int groupe) {
    switch (groupe) {
    case 1:
        return Modes_Groupe_1;
    case 2:
        return Modes_Groupe_2;
    case 3:
        return Modes_Groupe_3;
    case 4:
        return Modes_Groupe_4;
    default:
        // Any other group gives an empty span, so every lookup in it fails.
        return {};
    }
}

const Mode_Construit* Mode_Du_Catalogue(int groupe, int mode) {
    const std::span<const Mode_Construit> modes = Modes_Du_Groupe(groupe);
    // A negative or past-the-end index gives nullptr rather than reading outside the table.
    if (mode < 0 || static_cast<std::size_t>(mode) >= modes.size()) return nullptr;
    return &modes[static_cast<std::size_t>(mode)];
}

Notes_Mode_Table Calcul_Notes_Mode(std::string_view tonique, int mode, int groupe) {
    Notes_Mode_Table notes;
    const Mode_Construit* m = Mode_Du_Catalogue(groupe, mode);
    const int t = Index_Tonique(tonique);
    // An unknown mode or tonic leaves every entry as constructed.
    if (m == nullptr || t < 0) return notes;
    std::size_t position = static_cast<std::size_t>(t);
    for (std::size_t k = 0; k < m->Nombre_Notes; ++k) {
        // Each gap is added before the read, so notes[0] is the tonic only when Ecarts[0] is 0.
        position += m->Ecarts[k];
        notes[k] = Dieses_Minuscules[position];
    }
    return notes;
}

Accords_Mode_Table Calcul_Accords_Mode(const Notes_Mode_Table& notes, int nombre_notes) {
    Accords_Mode_Table accords; // every text starts empty
    // Only 5 to 8 notes are handled; any other count returns all texts empty.
    if (nombre_notes < 5 || nombre_notes > 8) return accords;
    const std::size_t n = static_cast<std::size_t>(nombre_notes);
    // The notes three times over, so that stacking above the last degrees wraps round the octave.
    const auto w = [&](std::size_t j) -> const std::string& { return notes[j % n]; };

    for (std::size_t i = 0; i < n; ++i) {
        if (n == 5) {
            // A pentatonic scale has no stack of thirds: its chords take neighbouring notes.
            accords[i][0] = Nommer_Accord_Empile(w(i), w(i + 1), w(i + 3), "", 3);
            accords[i][1] = Nommer_Accord_Empile(w(i), w(i + 1), w(i + 3), w(i + 4), 4);
            // Rows 2 and 3 stay empty: there is no added note that would make a meaningful
            // ninth or eleventh chord over five notes.
            continue;
        }
        accords[i][0] = Nommer_Accord_Empile(w(i), w(i + 2), w(i + 4), "", 3);
        // The seventh is six steps up, five in a six-note scale. For n = 7 and i = 0 this stacks
        // degrees 0, 2, 4 and 6.
        const std::size_t septieme = n == 6 ? i + 5 : i + 6;
        const std::size_t neuvieme = n == 6 ? i + 7 : i + 8;
        accords[i][1] = Nommer_Accord_Empile(w(i), w(i + 2), w(i + 4), w(septieme), 4);
        accords[i][2] = Nommer_Accord_Empile(w(i), w(i + 2), w(i + 4), w(neuvieme), 4);
        // Index i + 10 wraps modulo n: for n = 7 it is i + 3, an eleventh above.
        accords[i][3] = Nommer_Accord_Empile(w(i), w(i + 2), w(i + 4), w(i + 10), 4);
    }
    return accords;
}

bool Catalogue_Modes::Choisir_Mode(int groupe, int mode) {
    // An unknown choice leaves the previous group and mode in place.
    if (Mode_Du_Catalogue(groupe, mode) == nullptr) return false;
    groupe_ = groupe;
    mode_ = mode;
    return true;
}

void Catalogue_Modes::Det_Notes_Mode(std::string_view tonique, int mode, int groupe) {
    notes_ = Calcul_Notes_Mode(tonique, mode, groupe);
}

void Catalogue_Modes::Det_Accords_Mode() {
    const Mode_Construit* m = Mode_Choisi();
    // Without a chosen mode the table is reset to empty texts.
    accords_ = m == nullptr ? Accords_Mode_Table() : Calcul_Accords_Mode(notes_, m->Nombre_Notes);
}

} // namespace quarnel::theory
