// The catalogue of constructed modes: 33 modes and scales in four groups, each given by its
// successive steps, with the notes of a mode from a tonic and the chords built on its degrees.
// The modal sequence editor drives it. Its names are its own spellings, independent of the mode
// names of the four families.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quarnel::theory {

struct Mode_Construit {
    std::string_view Nom;
    std::uint8_t Nombre_Notes;          // 5 to 8
    std::array<std::uint8_t, 8> Ecarts; // [0] = 0, [k] = step from note k-1 to note k
};

inline constexpr std::array<Mode_Construit, 7> Modes_Groupe_1 = {{
    {"Ionien", 7, {0, 2, 2, 1, 2, 2, 2}},
    {"Dorien", 7, {0, 2, 1, 2, 2, 2, 1}},
    {"Phrygien", 7, {0, 1, 2, 2, 2, 1, 2}},
    {"Lydien", 7, {0, 2, 2, 2, 1, 2, 2}},
    {"Mixolydien", 7, {0, 2, 2, 1, 2, 2, 1}},
    {"Aéolien", 7, {0, 2, 1, 2, 2, 1, 2}},
    {"Locrien", 7, {0, 1, 2, 2, 1, 2, 2}},
}};

inline constexpr std::array<Mode_Construit, 7> Modes_Groupe_2 = {{
    {"Mineur harmonique", 7, {0, 2, 1, 2, 2, 1, 3}},
    {"Locrien b6", 7, {0, 1, 2, 2, 1, 3, 1}},
    {"Ionien 5#", 7, {0, 2, 2, 1, 3, 1, 2}},
    {"Dorien 4#", 7, {0, 2, 1, 3, 1, 2, 1}},
    {"Superphrygien", 7, {0, 1, 3, 1, 2, 1, 2}},
    {"Lydien 2#", 7, {0, 3, 1, 2, 1, 2, 2}},
    {"Altéré", 7, {0, 1, 2, 1, 2, 2, 1}},
}};

inline constexpr std::array<Mode_Construit, 7> Modes_Groupe_3 = {{
    {"Mineur mélodique", 7, {0, 2, 1, 2, 2, 2, 2}},
    {"Dorien b2", 7, {0, 1, 2, 2, 2, 2, 1}},
    {"Lydien 5#", 7, {0, 2, 2, 2, 2, 1, 2}},
    {"Bartok", 7, {0, 2, 2, 2, 1, 2, 1}},
    {"Mixolydien b13", 7, {0, 2, 2, 1, 2, 1, 2}},
    {"Aéolien b5", 7, {0, 2, 1, 2, 1, 2, 2}},
    {"Superlocrien", 7, {0, 1, 2, 1, 2, 2, 2}},
}};

inline constexpr std::array<Mode_Construit, 12> Modes_Groupe_4 = {{
    {"Majeur harmonique", 7, {0, 2, 2, 1, 2, 1, 3}},
    {"Majeur Hongrois", 7, {0, 3, 1, 2, 1, 2, 1}},
    {"Mineur Hongrois", 7, {0, 2, 1, 3, 1, 1, 3}},
    {"Napolitain Majeur", 7, {0, 1, 2, 2, 2, 2, 2}},
    {"Napolitain Mineur", 7, {0, 1, 2, 2, 2, 1, 3}},
    {"Harmonique Double", 7, {0, 1, 3, 1, 2, 1, 3}},
    {"Diminué", 8, {0, 2, 1, 2, 1, 2, 1, 2}},
    {"Demi Diminué", 8, {0, 1, 2, 1, 2, 1, 2, 1}},
    {"Augmenté", 6, {0, 3, 1, 3, 1, 3}},
    {"Par Tons", 6, {0, 2, 2, 2, 2, 2}},
    {"Blues", 6, {0, 3, 2, 1, 1, 3}},
    {"Pentatonique mineur", 5, {0, 3, 2, 2, 3}},
}};

inline constexpr int Nombre_Groupes_Modes = 4;

// The modes of a group numbered 1 to 4; an empty list for any other group.
std::span<const Mode_Construit> Modes_Du_Groupe(int groupe);
// One mode of a group; nullptr when the group or the index is out of range.
const Mode_Construit* Mode_Du_Catalogue(int groupe, int mode);

using Notes_Mode_Table = std::array<std::string, 12>;
using Accords_Mode_Table = std::array<std::array<std::string, 7>, 12>; // [degree][row]

// Lower-case sharp names of a mode's notes from a tonic (either case and spelling accepted);
// entries from the mode's note count on are empty. An unknown tonic, group or mode gives an
// all-empty list.
Notes_Mode_Table Calcul_Notes_Mode(std::string_view tonique, int mode, int groupe);

// Chords on each degree of a mode whose `nombre_notes` notes are given: [i][0] the three-note
// chord, [i][1..3] the four-note chords (stacked-note naming, "" when no pattern matches);
// rows 4 to 6 and degrees from nombre_notes on stay empty. A five-note scale fills rows 0 and 1
// only: its notes give no stack of thirds for the others.
Accords_Mode_Table Calcul_Accords_Mode(const Notes_Mode_Table& notes, int nombre_notes);

// State of the modal editor: the current group and mode, and the last notes and chords built.
class Catalogue_Modes {
  public:
    // Current group (1 to 4) and mode index in it; an out-of-range choice is refused (false).
    bool Choisir_Mode(int groupe, int mode);
    int Groupe_Courant() const { return groupe_; }
    int Mode_Courant() const { return mode_; }
    const Mode_Construit* Mode_Choisi() const { return Mode_Du_Catalogue(groupe_, mode_); }

    // Notes of a mode from a tonic into Notes_Mode (cleared first).
    void Det_Notes_Mode(std::string_view tonique, int mode, int groupe);
    // Notes of the current mode from a tonic.
    void Det_Notes_Mode(std::string_view tonique) { Det_Notes_Mode(tonique, mode_, groupe_); }
    // Chords of the current mode built from Notes_Mode into Accords_Mode (cleared first).
    void Det_Accords_Mode();

    const Notes_Mode_Table& Notes_Mode() const { return notes_; }
    const Accords_Mode_Table& Accords_Mode() const { return accords_; }

  private:
    int groupe_ = 1;
    int mode_ = 0;
    Notes_Mode_Table notes_;
    Accords_Mode_Table accords_;
};

} // namespace quarnel::theory
