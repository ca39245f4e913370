#include "midi/accompagnement.h"

#include <algorithm>

#include "base/index.h"
#include "midi/ecoute.h"
#include "midi/instruments.h"
#include "midi/messages.h"
#include "theory/notes.h"

namespace quarnel::midi {

namespace {

using base::Index;

// The metre as pulses gathered in groups, one flag set per eighth-note slot of a measure.
struct Metre {
    int slots = 8;                  // slots of a measure
    bool en_croches = false;        // N/8: the pulse is the eighth, the beat the group
    std::vector<bool> pulsation;    // a pulse starts on that slot
    std::vector<bool> debut_groupe; // a group starts on that slot
    bool Temps(long slot) const {
        return en_croches ? debut_groupe[Index(slot)] : pulsation[Index(slot)];
    }
};

Metre Lire_Metre(std::string_view metrique) {
    const std::string_view m = theory::Trim(metrique);
    struct Forme {
        std::string_view nom;
        std::vector<int> groupes; // in pulses
    };
    static const Forme formes[] = {
        {"2/4", {2}},       {"3/4", {3}},    {"4/4", {2, 2}}, {"5/4", {3, 2}},
        {"7/4", {2, 2, 3}}, {"5/8", {3, 2}}, {"6/8", {3, 3}}, {"7/8", {3, 2, 2}},
    };
    const Forme* forme = &formes[2]; // an unknown metre is written as 4/4
    for (const Forme& f : formes)
        if (f.nom == m) forme = &f;
    Metre metre;
    metre.en_croches = forme->nom[2] == '8';
    const int pas = metre.en_croches ? 1 : 2;
    int pulses = 0;
    for (const int g : forme->groupes)
        pulses += g;
    metre.slots = pulses * pas;
    metre.pulsation.assign(Index(metre.slots), false);
    metre.debut_groupe.assign(Index(metre.slots), false);
    int slot = 0;
    for (const int g : forme->groupes) {
        metre.debut_groupe[Index(slot)] = true;
        for (int k = 0; k < g; ++k, slot += pas)
            metre.pulsation[Index(slot)] = true;
    }
    return metre;
}

// A note of a track: from tick `debut` to tick `fin`.
struct Note_Piste {
    long debut = 0;
    long fin = 0;
    int note = 0;
    int velocite = 0;
};

// The notes of a track written as note-on and note-off pairs in time order, those of one tick in
// the order given and the note-offs first, so that a note struck again is not cut by its own end.
void Ecrire_Notes(MidiFileWriter& fichier, int canal, const std::vector<Note_Piste>& notes) {
    struct Evenement {
        long tick;
        bool on;
        int note;
        int velocite;
    };
    std::vector<Evenement> evenements;
    evenements.reserve(notes.size() * 2);
    for (const Note_Piste& n : notes) {
        evenements.push_back({n.debut, true, n.note, n.velocite});
        evenements.push_back({n.fin, false, n.note, n.velocite});
    }
    std::stable_sort(evenements.begin(), evenements.end(),
                     [](const Evenement& a, const Evenement& b) {
                         return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
                     });
    long tick = 0;
    for (const Evenement& e : evenements) {
        const long attente = std::clamp(e.tick - tick, 0L, Attente_Max);
        fichier.channelEvent(Statut(e.on ? Statut_Note_On : Statut_Note_Off, canal), e.note,
                             e.velocite, static_cast<std::uint32_t>(attente));
        tick = std::max(tick, e.tick);
    }
}

// The slots a chord lasts, [debut, fin): to the next chord, to the line after the range, or the
// length of a last chord with nothing after it.
struct Etendue {
    long debut = 0;
    long fin = 0;
};
Etendue Etendue_Accord(const Liste_Accords_Ecoute& liste, std::size_t i) {
    const long debut = liste.Accords[i].Slot;
    long fin = debut + Duree_Dernier_Accord / Ticks_Par_Slot;
    if (i + 1 < liste.Accords.size())
        fin = liste.Accords[i + 1].Slot;
    else if (liste.Slot_Fin)
        fin = *liste.Slot_Fin;
    return {debut, std::max(fin, debut)};
}

// Ten thousand measures, as for the metronome: far beyond any grid, and a bound on what absurd
// positions cost. A chord longer than that holds its last stroke; the drums stop there.
constexpr long Mesures_Max = 10000;
long Slots_Max(const Metre& metre) {
    return Mesures_Max * metre.slots;
}

long Dans_Mesure(const Metre& metre, long slot) {
    return ((slot - 1) % metre.slots + metre.slots) % metre.slots;
}

// The root's note for the bass, C2..B2, and a pitch class's note above it within an octave.
int Note_Basse(int classe) {
    return 36 + classe;
}

} // namespace

Reglages_Accompagnement Reglages_Accompagnement_Grille(const grid::Reglages_Ecoute& r) {
    Reglages_Accompagnement a;
    if (r.Accompagnement < Nombre_Motifs)
        a.Motif = static_cast<Motif_Accompagnement>(r.Accompagnement);
    a.Basse = r.Basse_Active != 0;
    a.Batterie = r.Batterie_Active != 0;
    a.Decompte = r.Decompte <= Decompte_Max ? r.Decompte : 0;
    return a;
}

void Ecrire_Reglages_Accompagnement(const Reglages_Accompagnement& a, grid::Reglages_Ecoute& r) {
    r.Accompagnement = static_cast<std::uint8_t>(a.Motif);
    r.Basse_Active = a.Basse ? 1 : 0;
    r.Batterie_Active = a.Batterie ? 1 : 0;
    r.Decompte = static_cast<std::uint8_t>(std::clamp(a.Decompte, 0, Decompte_Max));
}

Motif_Accompagnement Motif_Joue(Motif_Accompagnement motif, std::string_view metrique) {
    if (motif == Motif_Accompagnement::Valse && theory::Trim(metrique) != "3/4")
        return Motif_Accompagnement::Basse_Et_Accords;
    return motif;
}

int Canal_Basse(int canal_voicing) {
    int canal = (std::clamp(canal_voicing, 0, 15) + 1) % 16;
    if (canal == Canal_Metronome) canal = (canal + 1) % 16;
    return canal;
}

long Ticks_Mesure(std::string_view metrique) {
    return static_cast<long>(Lire_Metre(metrique).slots) * Ticks_Par_Slot;
}

long Ticks_Decompte(const Barre_Ecoute& barre) {
    return std::clamp(barre.Accompagnement.Decompte, 0, Decompte_Max) *
           Ticks_Mesure(barre.Metrique_Courante);
}

std::vector<long> Temps_Mesure(std::string_view metrique) {
    const Metre metre = Lire_Metre(metrique);
    std::vector<long> temps;
    for (long s = 0; s < metre.slots; ++s)
        if (metre.Temps(s)) temps.push_back(s * Ticks_Par_Slot);
    return temps;
}

int Pistes_Accompagnement(const Barre_Ecoute& barre) {
    return (barre.Accompagnement.Basse ? 1 : 0) + (barre.Accompagnement.Batterie ? 1 : 0);
}

void Ecrire_Motif_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                          const Liste_Accords_Ecoute& liste, long depart) {
    if (liste.Accords.empty()) return;
    const Motif_Accompagnement motif =
        Motif_Joue(barre.Accompagnement.Motif, barre.Metrique_Courante);
    const Metre metre = Lire_Metre(barre.Metrique_Courante);
    const int decalage = Decalages_Octave[Index(std::clamp(barre.Octave_Ecoute, 0, 2))];
    const int velocite = Donnee(barre.Son.Dynamique);
    const long premier = liste.Accords.front().Slot;
    const auto tick = [&](long slot) { return depart + (slot - premier) * Ticks_Par_Slot; };
    // With the bass line on, the pattern's own bass notes are left to it.
    const bool basse_du_motif = !barre.Accompagnement.Basse;

    std::vector<Note_Piste> notes;
    for (std::size_t i = 0; i < liste.Accords.size(); ++i) {
        const Accord_Ecoute& a = liste.Accords[i];
        const Etendue e = Etendue_Accord(liste, i);
        std::vector<int> voicing;
        for (const int n : a.Notes)
            if (n != 0 && n + decalage >= 0 && n + decalage <= Note_Max)
                voicing.push_back(n + decalage);

        // The strokes: the chord's start, then the pattern's points within the chord.
        std::vector<long> coups{e.debut};
        const long borne = std::min(e.fin, e.debut + Slots_Max(metre));
        for (long s = e.debut + 1; s < borne; ++s) {
            const long m = Dans_Mesure(metre, s);
            const bool point = motif == Motif_Accompagnement::Arpege   ? true
                               : motif == Motif_Accompagnement::Noires ? metre.Temps(m)
                                                                       : metre.pulsation[Index(m)];
            if (point) coups.push_back(s);
        }
        for (std::size_t k = 0; k < coups.size(); ++k) {
            const long debut = tick(coups[k]);
            const long suivant = k + 1 < coups.size() ? coups[k + 1] : e.fin;
            long fin = tick(suivant) - Ecart_Accords;
            if (fin <= debut) fin = debut + 1;
            switch (motif) {
            case Motif_Accompagnement::Arpege: {
                if (voicing.empty()) break;
                std::vector<int> montee = voicing;
                std::sort(montee.begin(), montee.end());
                notes.push_back({debut, fin, montee[k % montee.size()], velocite});
                break;
            }
            case Motif_Accompagnement::Basse_Et_Accords:
            case Motif_Accompagnement::Valse: {
                // The chord's first stroke is its bass; alone, it also strikes the chord.
                const bool basse =
                    k == 0 || metre.debut_groupe[Index(Dans_Mesure(metre, coups[k]))];
                if (basse && basse_du_motif && a.Racine >= 0)
                    notes.push_back({debut, fin, Note_Basse(a.Racine), velocite});
                if (!basse || coups.size() == 1) {
                    // The waltz's chords are short: an eighth, the bass ringing under them.
                    const long fin_accord =
                        motif == Motif_Accompagnement::Valse
                            ? std::min(fin, debut + Ticks_Par_Slot - Ecart_Accords)
                            : fin;
                    for (const int n : voicing)
                        notes.push_back({debut, fin_accord, n, velocite});
                }
                break;
            }
            case Motif_Accompagnement::Noires:
            case Motif_Accompagnement::Accords_Tenus:
                for (const int n : voicing)
                    notes.push_back({debut, fin, n, velocite});
                break;
            }
        }
    }
    Ecrire_Notes(fichier, barre.Son.Canal_MIDI, notes);
}

void Ecrire_Pistes_Accompagnement(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                                  const Liste_Accords_Ecoute& liste, long depart) {
    const Metre metre = Lire_Metre(barre.Metrique_Courante);
    const long premier = liste.Accords.empty() ? 1 : liste.Accords.front().Slot;
    const auto tick = [&](long slot) { return depart + (slot - premier) * Ticks_Par_Slot; };
    const int velocite = Donnee(barre.Son.Dynamique);
    int piste = 4;

    if (barre.Accompagnement.Basse) {
        fichier.selectTrack(piste++);
        const int canal = Canal_Basse(barre.Son.Canal_MIDI);
        fichier.metaText(Meta_Nom_Piste, "Tramel__Basse", 0);
        Ecrire_Programme(fichier, canal, true, Programme_Basse);
        std::vector<Note_Piste> notes;
        for (std::size_t i = 0; i < liste.Accords.size(); ++i) {
            const Accord_Ecoute& a = liste.Accords[i];
            if (a.Racine < 0) continue;
            const Etendue e = Etendue_Accord(liste, i);
            const int racine = Note_Basse(a.Racine);
            const int ecart_quinte = a.Quinte < 0 ? 7 : (a.Quinte - a.Racine + 12) % 12;
            const int quinte = racine + (ecart_quinte >= 6 && ecart_quinte <= 8 ? ecart_quinte : 7);
            // The next chord's root, when it changes: approached on this chord's last beat.
            int cible = -1;
            if (i + 1 < liste.Accords.size() && liste.Accords[i + 1].Racine >= 0 &&
                liste.Accords[i + 1].Racine != a.Racine)
                cible = Note_Basse(liste.Accords[i + 1].Racine);
            // Measure by measure: the root on the first beat, the fifth half-way.
            long debut_mesure = e.debut;
            const long borne = std::min(e.fin, e.debut + Slots_Max(metre));
            while (debut_mesure < borne) {
                long fin_mesure = debut_mesure + 1;
                while (fin_mesure < e.fin && Dans_Mesure(metre, fin_mesure) != 0)
                    ++fin_mesure;
                std::vector<long> temps{debut_mesure};
                for (long s = debut_mesure + 1; s < fin_mesure; ++s)
                    if (metre.Temps(Dans_Mesure(metre, s))) temps.push_back(s);
                std::vector<std::pair<long, int>> frappes{{temps[0], racine}};
                const std::size_t n = temps.size();
                if (n >= 2) frappes.push_back({temps[n / 2], quinte});
                if (n >= 2 && cible >= 0 && fin_mesure == e.fin) {
                    const int avant = frappes.back().first == temps[n - 1]
                                          ? frappes[frappes.size() - 2].second
                                          : frappes.back().second;
                    if (frappes.back().first == temps[n - 1]) frappes.pop_back();
                    frappes.push_back({temps[n - 1], avant < cible ? cible - 1 : cible + 1});
                }
                for (std::size_t k = 0; k < frappes.size(); ++k) {
                    const long debut = tick(frappes[k].first);
                    const long suivant = k + 1 < frappes.size() ? frappes[k + 1].first : fin_mesure;
                    const long fin = std::max(tick(suivant) - Ecart_Accords, debut + 1);
                    notes.push_back({debut, fin,
                                     std::clamp(frappes[k].second, Basse_Min, Basse_Max),
                                     velocite});
                }
                debut_mesure = fin_mesure;
            }
        }
        Ecrire_Notes(fichier, canal, notes);
    }

    if (barre.Accompagnement.Batterie && !liste.Accords.empty()) {
        fichier.selectTrack(piste++);
        fichier.metaText(Meta_Nom_Piste, "Tramel__Batterie", 0);
        const int grosse_caisse = Note_Percussion(Percussion_Grosse_Caisse);
        const int caisse_claire = Note_Percussion(Percussion_Caisse_Claire);
        const int charleston = Note_Percussion(Percussion_Charleston);
        const long fin = std::min(Etendue_Accord(liste, liste.Accords.size() - 1).fin,
                                  premier + Slots_Max(metre));
        std::vector<Note_Piste> notes;
        notes.reserve(static_cast<std::size_t>(std::max(0L, fin - premier)) * 2);
        for (long s = premier; s < fin; ++s) {
            const long m = Dans_Mesure(metre, s);
            const long debut = tick(s);
            const long arret = debut + Ticks_Par_Slot - Ecart_Accords;
            // The kick on the first pulse of each group (on the measure's first beat in N/8),
            // the snare on the other pulses (on the other groups in N/8).
            const bool groupe = metre.debut_groupe[Index(m)];
            const bool kick = metre.en_croches ? m == 0 : groupe;
            const bool snare =
                metre.en_croches ? groupe && m != 0 : metre.pulsation[Index(m)] && !groupe;
            if (kick) notes.push_back({debut, arret, grosse_caisse, Velocite_Clic_Fort});
            if (snare) notes.push_back({debut, arret, caisse_claire, Velocite_Caisse_Claire});
            notes.push_back({debut, arret, charleston, Velocite_Charleston});
        }
        Ecrire_Notes(fichier, Canal_Metronome, notes);
    }
}

} // namespace quarnel::midi
