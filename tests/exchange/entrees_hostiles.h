// Scores built to hurt a reader: the shapes that once took gigabytes, minutes or the program
// itself, made here at any size so that no large file is stored. Shared by the reader's tests
// and the command line's.
#pragma once

#include <cstdint>
#include <string>

namespace hostiles {

// A time-wise score of `parties` parts and `mesures` empty measures: a reader that keeps a list
// per part and measure grows as their product.
inline std::string Par_Mesure_Vide(int parties, long mesures) {
    std::string t = "<score-timewise><part-list>";
    for (int p = 0; p < parties; ++p)
        t += "<score-part id=\"P" + std::to_string(p) + "\"/>";
    t += "</part-list>";
    t.reserve(t.size() + static_cast<std::size_t>(mesures) * 10 + 20);
    for (long m = 0; m < mesures; ++m)
        t += "<measure/>";
    return t + "</score-timewise>";
}

// One measure holding `parts` shares: of `ids` parts, each once, or all of the last part when
// `ids` is smaller. A reader that searches the measure for each part grows as their product.
inline std::string Une_Mesure_De_Parties(int ids, int parts) {
    std::string t = "<score-timewise><part-list>";
    for (int p = 0; p < ids; ++p)
        t += "<score-part id=\"P" + std::to_string(p) + "\"/>";
    t += "</part-list><measure number=\"1\">";
    t += "<part id=\"P0\"><harmony><root><root-step>C</root-step></root><kind>major</kind>"
         "</harmony></part>";
    for (int p = 1; p < parts; ++p)
        t += "<part id=\"P" + std::to_string(p < ids ? p : ids - 1) + "\"/>";
    return t + "</measure></score-timewise>";
}

// A part-wise score whose one chord has a kind text of `octets` bytes: a message that quotes it
// whole is as long.
inline std::string Texte_De_Kind(std::size_t octets) {
    return "<score-partwise><part id=\"P1\"><measure><harmony><root><root-step>C</root-step>"
           "</root><kind text=\"" +
           std::string(octets, 'x') + "\">major</kind></harmony></measure></part></score-partwise>";
}

// A zip whose second entry, in the zip64 form, declares 2^64 - 2 bytes: added to the first
// entry's 10, a 64-bit sum wraps to 8. Built by hand, as no tool writes such a lie.
inline std::string Zip64_Qui_Deborde() {
    std::string octets;
    std::string central;
    const auto le = [](std::string& t, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            t += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    struct Entree {
        std::string nom;
        std::string donnees;
        std::uint64_t declare;
    };
    for (const Entree& e : {Entree{"a.txt", "0123456789", 10},
                            Entree{"score.musicxml", "<x/>", ~std::uint64_t{0} - 1}}) {
        const bool z64 = e.declare > 0xFFFFFFFFu;
        std::string extra;
        if (z64) {
            le(extra, 1, 2), le(extra, 16, 2), le(extra, e.declare, 8);
            le(extra, e.donnees.size(), 8);
        }
        const std::uint64_t position = octets.size();
        const auto entete = [&](std::string& t, bool dans_le_central) {
            le(t, dans_le_central ? 0x02014b50 : 0x04034b50, 4);
            if (dans_le_central) le(t, 45, 2);
            le(t, 45, 2), le(t, 0, 2), le(t, 0, 2), le(t, 0, 2), le(t, 0, 2);
            le(t, 0, 4); // the checksum is never reached
            le(t, z64 ? 0xFFFFFFFFu : e.donnees.size(), 4);
            le(t, z64 ? 0xFFFFFFFFu : e.donnees.size(), 4);
            le(t, e.nom.size(), 2), le(t, extra.size(), 2);
            if (dans_le_central)
                le(t, 0, 2), le(t, 0, 2), le(t, 0, 2), le(t, 0, 4), le(t, position, 4);
            t += e.nom + extra;
        };
        entete(octets, false);
        octets += e.donnees;
        entete(central, true);
    }
    const std::uint64_t debut = octets.size();
    octets += central;
    le(octets, 0x06054b50, 4), le(octets, 0, 2), le(octets, 0, 2), le(octets, 2, 2);
    le(octets, 2, 2), le(octets, central.size(), 4), le(octets, debut, 4), le(octets, 0, 2);
    return octets;
}

} // namespace hostiles
