// Chord charts built to hurt the reader: megabytes that ask for more than a grid holds, a line or
// a word without end, chords outside the bars. Shared by the core reader's test and the command
// line's, which run each one under a memory and a time limit. Built on demand, never stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel_hostiles {

struct Grille_Hostile {
    std::string_view nom;
    std::string (*contenu)();
    std::string_view message; // the start of the refusal, with the file's name; "" when read
    int lignes = 0;           // when read: the grid lines holding a chord
    int accords = 0;          // and the chords of the file: lines, merged and dropped together
};

inline std::string Repete(std::string_view motif, std::size_t fois) {
    std::string s(motif);
    s.reserve(motif.size() * fois);
    while (s.size() * 2 <= motif.size() * fois)
        s += s;
    s.append(s, 0, motif.size() * fois - s.size());
    return s;
}

constexpr std::size_t Mo = 1024 * 1024;

inline const std::vector<Grille_Hostile>& Grilles_Hostiles() {
    static const std::vector<Grille_Hostile> cas = {
        // Each "%" repeats fourteen chords: 4 MB once asked for gigabytes.
        {"pourcent.txt",
         [] { return "7/4\n| C D E F G A B C D E F G A B |" + Repete("%|", 2 * Mo); },
         "Le fichier « pourcent.txt » va au-delà de la mesure 127, la dernière qu'une grille "
         "peut tenir."},
        // Inline ChordPro chords, one measure each, up to the size the import accepts.
        {"crochets.cho", [] { return Repete("[C]", 32 * Mo / 3); },
         "Le fichier « crochets.cho » va au-delà de la mesure 127"},
        // The cases below cost time in proportion to their size, so they are kept to what shows
        // the behaviour; the benchmarks time them at 1 and 8 MB.
        // One line, one bar of a quarter of a million chords.
        {"ligne.txt", [] { return "| " + Repete("C ", Mo / 4) + "|"; },
         "La mesure 1 de « ligne.txt » tient 262144 accords ; elle n'a que 8 croches."},
        // A million empty lines after the chart.
        {"retours.txt", [] { return "| C | G7 |" + std::string(Mo, '\n'); }, "", 2, 2},
        // Empty bars: measures past the grid's last hold no chord, so are read.
        {"barres.txt", [] { return "| C " + Repete("| ", Mo / 4); }, "", 1, 1},
        // A word of a megabyte that starts like a chord: quoted in 40 characters.
        {"mot.txt", [] { return "| C | C7" + std::string(Mo, '9') + " |"; },
         "Le fichier « mot.txt » contient un accord illisible : « C7999999999999999999999999999"
         "99999999999… »."},
        // A label of half a megabyte before the first bar line.
        {"etiquette.txt", [] { return "Intro " + Repete("x ", Mo / 4) + "C | F | G7"; }, "", 3, 3},
        // Chords in a remark, past what the answer may name.
        {"remarques.txt", [] { return "| C | x" + Repete(" G", Mo); },
         "Le fichier « remarques.txt » a plus de 128 accords hors des mesures."},
        // A metre of a megabyte.
        {"metrique.cho", [] { return "{time: " + std::string(Mo, '9') + "}\n{sog}\n| C |\n{eog}"; },
         "La métrique 9999999999999999999999999999999999999999… de « metrique.cho » n'existe pas"},
        // Chords before the first and after the last bar line, and in a label and a remark.
        {"avant.txt", [] { return std::string("C | Am | F | G7 |"); }, "", 4, 4},
        {"apres.txt", [] { return std::string("| C | Am | F | G7"); }, "", 4, 4},
        {"marges.txt", [] { return std::string("Solo C x | F |\n| G | x2 Am"); }, "", 2, 4},
    };
    return cas;
}

} // namespace quarnel_hostiles
