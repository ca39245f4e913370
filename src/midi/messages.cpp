/*
 * Writes the program's common MIDI messages (bank and program select, channel volume, time
 * signature) through MidiFileWriter, and turns grid positions into eighth-note slot numbers.
 * Fixer_Metrique and Slot_Position accept only the metres listed in grid::Metriques, reading each
 * one's first and third characters as the numerator and denominator digits.
 */
#include "midi/messages.h"

#include "base/nombres.h"
#include <string>

#include "grid/positions.h"
#include "theory/notes.h"

namespace quarnel::midi {

namespace {

// The number at the start of a text, as the program reads numbers: blanks skipped, digits up to
// the first other character; 0 when there is none.
long Nombre(std::string_view texte) {
    const long n = base::Nombre_En_Tete<long>(texte).value_or(0);
    // Absurd numbers read from files stay far from overflowing the slot arithmetic.
    if (n < 0) return 0;
    return n > 1000000 ? 1000000 : n;
}

} // namespace

std::optional<int> Numero_Programme(bool programme_actif, int programme) {
    if (!programme_actif || programme < 1 || programme > 96) return std::nullopt;
    return programme - 1;
}

void Ecrire_Programme(MidiFileWriter& fichier, int canal, bool programme_actif, int programme) {
    const auto numero = Numero_Programme(programme_actif, programme);
    if (!numero) return;
    fichier.channelEvent(Statut(Statut_Controle, canal), Controle_Banque_Grossier, 0, 0);
    fichier.channelEvent(Statut(Statut_Controle, canal), Controle_Banque_Fin, 0, 0);
    fichier.channelEvent(Statut(Statut_Programme, canal), *numero, Donnee_Programme_Ignoree, 0);
}

void Ecrire_Volume(MidiFileWriter& fichier, int canal, int volume, std::uint32_t delta) {
    fichier.channelEvent(Statut(Statut_Controle, canal), Controle_Volume, Donnee(volume), delta);
}

void Fixer_Metrique(MidiFileWriter& fichier, std::string_view metrique) {
    const std::string_view m = theory::Trim(metrique);
    for (const auto connue : grid::Metriques) {
        if (m != connue) continue;
        // Every listed metre is read as digit, slash, digit: "6/8" gives 6 and 8.
        fichier.setTimeSignature(connue[0] - '0', connue[2] - '0');
        return;
    }
    fichier.setTimeSignature(4, 4);
}

long Slot_Position(std::string_view position, std::string_view metrique, long premiere_mesure) {
    const std::string_view p = theory::Trim(position);
    const std::string_view m = theory::Trim(metrique);
    bool connue = false;
    for (const auto c : grid::Metriques)
        connue = connue || c == m;
    if (!connue || p.empty()) return 0;

    const std::size_t point1 = p.find('.');
    const long mesure = Nombre(p.substr(0, point1));
    // Only the last character counts as s: "3.2.1" gives 1, and a position ending in a non-digit
    // gives 0.
    const long s = (p.back() >= '0' && p.back() <= '9') ? p.back() - '0' : 0;
    const long n = m[0] - '0';
    // Eighth metres have no beat field. In 6/8 with premiere_mesure 1, "2.4" gives (2 - 1) * 6 + 4
    // = 10.
    if (m[2] == '8') return (mesure - premiere_mesure) * n + s;
    long temps = 0;
    if (point1 != std::string_view::npos) {
        const std::string_view reste = p.substr(point1 + 1);
        temps = Nombre(reste.substr(0, reste.find('.')));
    }
    // Quarter metres give two slots per beat. In 4/4, "2.3.1" gives (2 - 1) * 8 + 2 * (3 - 1) + 1
    // = 13. With no point, temps stays 0 and the beat term is -2.
    return (mesure - premiere_mesure) * 2 * n + 2 * (temps - 1) + s;
}

} // namespace quarnel::midi
