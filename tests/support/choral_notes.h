// A four-voice chorale phrase written by hand, with its chords known, as a MusicXML score
// (partwise or timewise) and as a Standard MIDI File (format 0 or 1) written with the program's own
// writer: the fixture of the chords-from-notes tests and benchmark.
//
// Two measures of 4/4 in C major, one chord a beat: C F G C | A m F G C. The bass passes through
// B between the second C and the A minor (an eighth off the beat), and the soprano holds the F
// chord's C into the G chord, tied, a 4-3 suspension resolved on the second half of the beat.
// Soprano and alto share the first part, tenor and bass the second (each pair two voices with a
// backup between them), and the two parts count time in different divisions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "midi/midi_file_writer.h"

namespace choral_notes {

struct Note {
    int Hauteur;             // MIDI key, 60 the middle C
    int Croches;             // length in eighths
    bool Liee_Suite = false; // tied to the next note of the voice
};
using Voix = std::vector<Note>;

// The chords of the phrase, one a beat, as the grid writes them.
inline const std::vector<std::string> Accords = {"C", "F", "G", "C", "A m", "F", "G", "C"};

// Soprano, alto, tenor, bass: the phrase `repetitions` times (a fourth lower every other time,
// for a longer piece).
inline std::vector<Voix> Voix_Choral(int repetitions = 1) {
    const std::vector<Voix> phrase = {
        {{76, 2}, {77, 2}, {74, 2}, {72, 2}, {72, 2}, {72, 2, true}, {72, 1}, {71, 1}, {72, 2}},
        {{67, 2}, {69, 2}, {67, 2}, {67, 2}, {64, 2}, {65, 2}, {62, 2}, {64, 2}},
        {{64, 2}, {65, 2}, {59, 2}, {64, 2}, {57, 2}, {57, 2}, {59, 2}, {55, 2}},
        {{48, 2}, {53, 2}, {55, 2}, {48, 1}, {47, 1}, {45, 2}, {53, 2}, {43, 2}, {48, 2}},
    };
    std::vector<Voix> v(4);
    for (int r = 0; r < repetitions; ++r)
        for (std::size_t i = 0; i < 4; ++i)
            for (Note n : phrase[i]) {
                n.Hauteur += r % 2 == 1 ? -5 : 0;
                v[i].push_back(n);
            }
    return v;
}

// The pitch as MusicXML spells it (sharps).
inline std::string Hauteur_Xml(int h) {
    static const char* pas[] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
    static const int alt[] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    const int c = h % 12;
    std::string r = "<pitch><step>" + std::string(pas[c]) + "</step>";
    if (alt[c] != 0) r += "<alter>1</alter>";
    return r + "<octave>" + std::to_string(h / 12 - 1) + "</octave></pitch>";
}

// The notes of one voice that fall in measure m (8 eighths each), in `divisions` per quarter.
inline std::string Voix_Mesure(const Voix& v, int m, int numero_voix, int divisions, bool& liee) {
    std::string r;
    int t = 0;
    for (const Note& n : v) {
        if (t >= 8 * m && t < 8 * (m + 1)) {
            r += "<note>" + Hauteur_Xml(n.Hauteur) + "<duration>" +
                 std::to_string(n.Croches * divisions / 2) + "</duration>";
            if (liee) r += "<tie type=\"stop\"/>";
            if (n.Liee_Suite) r += "<tie type=\"start\"/>";
            r += "<voice>" + std::to_string(numero_voix) + "</voice></note>";
        }
        if (t >= 8 * m && t < 8 * (m + 1)) liee = n.Liee_Suite;
        t += n.Croches;
    }
    return r;
}

inline int Mesures(const std::vector<Voix>& voix) {
    int t = 0;
    for (const Note& n : voix[0])
        t += n.Croches;
    return t / 8;
}

// The phrase as a MusicXML score: two parts, two voices each.
inline std::string MusicXML_Choral(const std::vector<Voix>& voix, bool timewise = false) {
    const int mesures = Mesures(voix);
    const int divisions[2] = {2, 8};
    // The measures of each part, as element texts.
    std::vector<std::vector<std::string>> parties(2);
    for (int p = 0; p < 2; ++p) {
        bool liee[2] = {false, false};
        for (int m = 0; m < mesures; ++m) {
            std::string x;
            if (m == 0)
                x += "<attributes><divisions>" + std::to_string(divisions[p]) +
                     "</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                     "<beat-type>4</beat-type></time></attributes>";
            x += Voix_Mesure(voix[static_cast<std::size_t>(2 * p)], m, 1, divisions[p], liee[0]);
            x += "<backup><duration>" + std::to_string(4 * divisions[p]) + "</duration></backup>";
            x +=
                Voix_Mesure(voix[static_cast<std::size_t>(2 * p + 1)], m, 2, divisions[p], liee[1]);
            parties[static_cast<std::size_t>(p)].push_back(x);
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string liste = "<part-list><score-part id=\"P1\"><part-name>SA</part-name>"
                              "</score-part><score-part id=\"P2\"><part-name>TB</part-name>"
                              "</score-part></part-list>";
    if (!timewise) {
        xml += "<score-partwise version=\"4.0\">" + liste;
        for (int p = 0; p < 2; ++p) {
            xml += "<part id=\"P" + std::to_string(p + 1) + "\">";
            for (int m = 0; m < mesures; ++m)
                xml += "<measure number=\"" + std::to_string(m + 1) + "\">" +
                       parties[static_cast<std::size_t>(p)][static_cast<std::size_t>(m)] +
                       "</measure>";
            xml += "</part>";
        }
        return xml + "</score-partwise>";
    }
    xml += "<score-timewise version=\"4.0\">" + liste;
    for (int m = 0; m < mesures; ++m) {
        xml += "<measure number=\"" + std::to_string(m + 1) + "\">";
        for (int p = 0; p < 2; ++p)
            xml += "<part id=\"P" + std::to_string(p + 1) + "\">" +
                   parties[static_cast<std::size_t>(p)][static_cast<std::size_t>(m)] + "</part>";
        xml += "</measure>";
    }
    return xml + "</score-timewise>";
}

// One track's channel events from voices: (tick, status, key, velocity), note-offs first at
// equal ticks, with tied notes joined.
inline std::vector<std::tuple<long, int, int, int>> Evenements(const std::vector<Voix>& voix,
                                                               int canal, int division) {
    std::vector<std::tuple<long, int, int, int>> e;
    for (const Voix& v : voix) {
        long t = 0;
        long debut = -1;
        for (const Note& n : v) {
            if (debut < 0) debut = t;
            t += n.Croches * division / 2;
            if (n.Liee_Suite) continue;
            e.emplace_back(debut, 0x90 | canal, n.Hauteur, 80);
            e.emplace_back(t, 0x80 | canal, n.Hauteur, 0);
            debut = -1;
        }
    }
    std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) < std::get<0>(b) ||
               (std::get<0>(a) == std::get<0>(b) && std::get<1>(a) < std::get<1>(b));
    });
    return e;
}

inline void Ecrire_Piste(quarnel::midi::MidiFileWriter& f,
                         const std::vector<std::tuple<long, int, int, int>>& e) {
    long avant = 0;
    for (const auto& [t, statut, cle, velocite] : e) {
        f.channelEvent(statut, cle, velocite, static_cast<std::uint32_t>(t - avant));
        avant = t;
    }
}

// The phrase as a Standard MIDI File: format 1 with the upper voices, the lower voices and (when
// asked) a drum track on channel 10 each in its own track; or format 0, everything in one track.
inline std::string Midi_Choral(const std::vector<Voix>& voix, int format, bool batterie = false) {
    quarnel::midi::MidiFileWriter f;
    const int division = 96;
    f.setDivision(division);
    f.setTimeSignature(4, 4);
    f.setTempo(600000);
    const std::vector<Voix> hautes(voix.begin(), voix.begin() + 2);
    const std::vector<Voix> basses(voix.begin() + 2, voix.end());
    // A bass drum on every beat, as loud as the voices and lower than the bass.
    std::vector<Voix> tambour(1);
    for (int i = 0; i < 4 * Mesures(voix); ++i)
        tambour[0].push_back({36, 2});
    if (format == 0) {
        auto e = Evenements(hautes, 0, division);
        const auto b = Evenements(basses, 1, division);
        e.insert(e.end(), b.begin(), b.end());
        if (batterie) {
            const auto d = Evenements(tambour, 9, division);
            e.insert(e.end(), d.begin(), d.end());
        }
        std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) {
            return std::get<0>(a) < std::get<0>(b);
        });
        Ecrire_Piste(f, e);
        std::string octets = f.bytes();
        octets[9] = 0; // one track holding everything: format 0
        return octets;
    }
    f.selectTrack(f.addTrack());
    Ecrire_Piste(f, Evenements(hautes, 0, division));
    f.selectTrack(f.addTrack());
    Ecrire_Piste(f, Evenements(basses, 1, division));
    if (batterie) {
        f.selectTrack(f.addTrack());
        Ecrire_Piste(f, Evenements(tambour, 9, division));
    }
    return f.bytes();
}

} // namespace choral_notes
