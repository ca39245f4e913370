/*
 * Turns the rows of a grid into a MIDI file with one track per requested layer (modes, chords,
 * scales, borrowings, enrichments), or into a refusal message. Construire_Tramel sets the order:
 * when the key is not "#" or some line still awaits computation, it works on a re-analysed copy in
 * sharps. Evenements_Tramels then reads the rows into a slot table and builds each layer's events
 * with their notes. Refus_Tramel_Vide rejects an export where no event sounds. Only then does
 * Fichier_Tramels write the tracks. Nom_Fichier_Tramel derives the exported file's name from the
 * one chosen.
 */
#include "midi/tramel.h"

#include "base/index.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "analysis/analyse.h"
#include "analysis/emprunts.h"
#include "grid/input.h"
#include "midi/messages.h"
#include "theory/lecture.h"
#include "theory/notes.h"

namespace quarnel::midi {

namespace {

using base::Index;

// A chord the analysis cannot read gives an empty set of notes. Interval texts go through atoi, so
// a non-numeric one counts as 0.
analysis::Notes_Jeu Notes_Accord(std::string_view accord) {
    const theory::Texte_Coupe c = theory::Couper_Texte(accord);
    analysis::Accord_Jeu jeu;
    analysis::Notes_Jeu notes;
    if (!analysis::Det_Accord(c.Tete, c.Reste, jeu)) return notes;
    notes.Nb_Notes_Accord_Jeu = jeu.Nb_Notes_Accord_Jeu;
    for (std::size_t k = 0; k < jeu.Notes_Accord_Jeu.size(); ++k) {
        notes.Notes_Accord_Jeu[k] = jeu.Notes_Accord_Jeu[k];
        notes.Intervalles_Accord_Jeu[k] = std::atoi(jeu.Intervalles_Accord_Jeu[k].c_str());
    }
    return notes;
}

// A scale or mode that Det_Gamme11 cannot read gives an empty set of notes rather than failing.
analysis::Notes_Jeu Notes_Gamme(std::string_view texte) {
    const theory::Texte_Coupe c = theory::Couper_Texte(texte);
    return analysis::Det_Gamme11(c.Tete, c.Reste).value_or(analysis::Notes_Jeu{});
}

// The text meta event written before each layer's notes. It is prefixed by the layer's kind; any
// layer not handled here gets an empty text.
std::string Texte_Evenement(int couche, const std::string& texte) {
    switch (couche) {
    case Tramel_Tonalites:
        return "Mode " + texte;
    case Tramel_Accords:
        return "Accord " + texte;
    case Tramel_Gammes:
        return "Gamme " + texte;
    case Tramel_Enrichissements: {
        // The line number goes: the text starts at "- Enrichissements de".
        const std::size_t tiret = texte.find("- ");
        return tiret == std::string::npos ? texte : texte.substr(tiret);
    }
    default:
        return {};
    }
}

grid::Message Refus_Ligne(int ligne, std::string_view detail) {
    return grid::Message_Desole("La ligne " + std::to_string(ligne) + " " + std::string(detail) +
                                " Le tramel MIDI n'a pas été généré.");
}

// A file of silent tracks is no export: when no chosen layer sounds a note, the user is told
// what the first line lacks (the layers are read from it down to the first incomplete line).
std::optional<grid::Message> Refus_Tramel_Vide(const grid::Grille& grille, const Tramels& t,
                                               const Tramels_Demandes& demandes) {
    // One event with at least one note anywhere is enough to accept the export.
    for (const auto& couche : t.Couches)
        for (const Evenement_Tramel& e : couche)
            if (e.Notes.Nb_Notes_Accord_Jeu > 0) return std::nullopt;
    std::string manque;
    // This reads Lignes[0] unconditionally. The chord is checked whether or not its layer was
    // requested, while the mode and scale are checked only for their own layers.
    const grid::Ligne_Grille& l = grille.Lignes[0];
    if (theory::Trim(grille.Position(0)).empty())
        manque = "n'a pas de position.";
    else if (demandes[Tramel_Tonalites] && theory::Trim(l.Tonalite).empty())
        manque = "n'a pas de tonalité.";
    else if (theory::Trim(l.Accord).empty())
        manque = "n'a pas d'accord.";
    else if (demandes[Tramel_Gammes] && theory::Trim(l.Gamme).empty())
        manque = "n'a pas de gamme.";
    const std::string raison =
        manque.empty() ? "aucune ligne ne donne de note." : "la ligne 1 " + manque;
    return grid::Message_Desole("Le tramel MIDI serait vide : " + raison +
                                " Le tramel MIDI n'a pas été généré.");
}

} // namespace

Tramels Evenements_Tramels(const grid::Grille& grille, const Tramels_Demandes& demandes) {
    Tramels t;
    struct Harmonies {
        int ligne = 0;
        std::array<std::string, Nombre_Tramels> textes;
    };
    std::map<long, Harmonies> slots; // the slot table, in slot order

    // Reading stops at the first row lacking a position or a field some requested layer needs.
    // Rows below such a row are never exported, even when complete.
    const int n = std::min(grille.Nombre_Lignes, static_cast<int>(grille.Lignes.size()));
    for (int j = 0; j < n; ++j) {
        const grid::Ligne_Grille& l = grille.Lignes[Index(j)];
        const std::string position = theory::Trim_Copy(grille.Position(j));
        const bool sans_tonalite = theory::Trim(l.Tonalite).empty();
        if (position.empty() || (demandes[Tramel_Tonalites] && sans_tonalite) ||
            (demandes[Tramel_Accords] && theory::Trim(l.Accord).empty()) ||
            (demandes[Tramel_Gammes] && theory::Trim(l.Gamme).empty()))
            break;
        // Two rows on the same slot share one entry of the table: the later row's texts and line
        // number replace the earlier ones.
        const long slot = Slot_Position(position, grille.Metrique_Courante);
        if (slot < 0 || slot > Slot_Max_Tramel) {
            t.Refus = Refus_Ligne(j + 1, "est au-delà de la dernière position qu'un tramel MIDI "
                                         "peut contenir (" +
                                             position + ").");
            return t;
        }
        const std::string numero = std::to_string(j + 1);
        const std::string tonalite = theory::Trim_Copy(l.Tonalite);
        Harmonies& h = slots[slot];
        h.ligne = j + 1;
        h.textes[Tramel_Tonalites] = tonalite;
        h.textes[Tramel_Accords] = l.Accord;
        h.textes[Tramel_Gammes] = l.Gamme;
        // The borrowing and enrichment texts always begin with the line number, so they are never
        // empty. Their layers therefore get one event per slot, notes or not.
        h.textes[Tramel_Alterations] =
            numero + " - Emprunts sur Accord de " + l.Accord + " appartenant au Mode " + tonalite;
        h.textes[Tramel_Enrichissements] =
            numero + " - Enrichissements de " + l.Accord + " appartenant au Mode " + tonalite;
    }

    // Events come out in slot order because the map is ordered, whatever the order of the rows.
    for (int couche = 0; couche < Nombre_Tramels; ++couche) {
        if (!demandes[Index(couche)]) continue;
        auto& evenements = t.Couches[Index(couche)];
        for (const auto& [slot, h] : slots) {
            const std::string& texte = h.textes[Index(couche)];
            if (theory::Trim(texte).empty()) continue;
            // The limit applies per layer. When one layer reaches it, every layer is cleared, so a
            // refused result carries no partial events.
            if (static_cast<int>(evenements.size()) == Evenements_Max_Tramel) {
                t.Refus =
                    Refus_Ligne(h.ligne, "dépasse les " + std::to_string(Evenements_Max_Tramel) +
                                             " harmonies qu'une piste du tramel MIDI peut "
                                             "contenir.");
                t.Couches = {};
                return t;
            }
            Evenement_Tramel e;
            e.Slot = slot;
            e.Ligne = h.ligne;
            e.Texte = texte;
            const auto& resultats = grille.Analyse.Lignes;
            // Borrowings and enrichments come from the analysis of the event's line. A line the
            // analysis results do not reach leaves the event without notes.
            const bool analysee = Index(h.ligne - 1) < resultats.size();
            switch (couche) {
            case Tramel_Tonalites:
            case Tramel_Gammes:
                e.Notes = Notes_Gamme(texte);
                break;
            case Tramel_Accords:
                e.Notes = Notes_Accord(texte);
                break;
            case Tramel_Alterations:
                if (analysee)
                    e.Notes = analysis::Det_Emprunts(resultats[Index(h.ligne - 1)].Textes_Emprunts);
                break;
            default:
                if (analysee)
                    e.Notes = analysis::Det_Enrichissements(
                        resultats[Index(h.ligne - 1)].Enrichissements);
                break;
            }
            evenements.push_back(std::move(e));
        }
    }
    return t;
}

MidiFileWriter Fichier_Tramels(const Tramels& tramels, const Tramels_Demandes& demandes,
                               std::string_view metrique) {
    MidiFileWriter fichier;
    Fichier_Tramels(fichier, tramels, demandes, metrique);
    return fichier;
}

void Fichier_Tramels(MidiFileWriter& fichier, const Tramels& tramels,
                     const Tramels_Demandes& demandes, std::string_view metrique) {
    fichier.newFile();
    // An estimate for reserve: 64 bytes of header, then per event 64 bytes plus 8 per note for
    // each of up to 11 octaves (a 4-byte note on and a 4-byte note off).
    std::size_t octets = 64;
    for (const auto& evenements : tramels.Couches) // every octave on and off, 4 bytes each
        for (const Evenement_Tramel& e : evenements)
            octets += 64 + 8 * 11 * static_cast<std::size_t>(e.Notes.Nb_Notes_Accord_Jeu);
    fichier.reserve(octets);
    fichier.setDivision(Ticks_Par_Noire);
    fichier.setTempo(Tempo_120);
    Fixer_Metrique(fichier, metrique);
    for (int couche = 0; couche < Nombre_Tramels; ++couche) {
        if (!demandes[Index(couche)]) continue;
        const Type_Tramel& type = Types_Tramels[Index(couche)];
        const int canal = type.Canal;
        fichier.selectTrack(fichier.addTrack());
        fichier.metaText(Meta_Nom_Piste, type.Nom_Piste, 0);
        Ecrire_Volume(fichier, canal, Volume_Tramel);

        const auto& evenements = tramels.Couches[Index(couche)];
        // Delta times are relative. An event without notes writes no note off to spend its
        // duration, so that duration is carried into the next event's text meta event.
        long attente = 0; // carried over an event without notes
        for (std::size_t i = 0; i < evenements.size(); ++i) {
            const Evenement_Tramel& e = evenements[i];
            fichier.metaText(Meta_Texte, Texte_Evenement(couche, e.Texte),
                             static_cast<std::uint32_t>(attente));
            attente = 0;
            // Every octave of the MIDI range, from the lowest note of the root's name.
            std::vector<int> notes;
            if (e.Notes.Nb_Notes_Accord_Jeu > 0) {
                // Normalised to a pitch class 0 to 11 even when the first interval is negative.
                // For example, -3 gives ((-3 % 12) + 12) % 12 = 9.
                const int racine = ((e.Notes.Intervalles_Accord_Jeu[0] % 12) + 12) % 12;
                // The root is repeated in every octave up to Note_Max. An upper interval that
                // would pass Note_Max is dropped in that octave only, so the top octave may be
                // incomplete.
                for (int octave = racine; octave <= Note_Max; octave += 12) {
                    notes.push_back(octave);
                    for (int k = 1; k < e.Notes.Nb_Notes_Accord_Jeu; ++k) {
                        const int note = octave + e.Notes.Intervalles_Accord_Jeu[Index(k)];
                        if (note <= Note_Max) notes.push_back(note);
                    }
                }
            }
            // Each event lasts until the next event's slot: a gap of 2 slots lasts 2 *
            // Ticks_Par_Slot ticks. The last event gets the fixed Duree_Dernier_Evenement.
            const long duree = i + 1 < evenements.size()
                                   ? (evenements[i + 1].Slot - e.Slot) * Ticks_Par_Slot
                                   : Duree_Dernier_Evenement;
            for (const int note : notes)
                fichier.channelEvent(Statut(Statut_Note_On, canal), note, Velocite_Tramel, 0);
            attente = duree;
            // All notes start together. The first note off carries the whole duration, the others
            // follow at delta 0, so the notes end together.
            for (const int note : notes) {
                fichier.channelEvent(Statut(Statut_Note_Off, canal), note, Velocite_Tramel,
                                     static_cast<std::uint32_t>(attente));
                attente = 0;
            }
        }
    }
}

// The file is kept only when no refusal came back; on a refusal `fichier` stays empty.
Export_Tramel Construire_Tramel(const grid::Grille& grille, const Tramels_Demandes& demandes) {
    Export_Tramel x;
    MidiFileWriter fichier;
    x.refus = Construire_Tramel(grille, demandes, fichier);
    if (!x.refus) x.fichier = std::move(fichier);
    return x;
}

std::optional<grid::Message> Construire_Tramel(const grid::Grille& grille,
                                               const Tramels_Demandes& demandes,
                                               MidiFileWriter& fichier) {
    // When the grid is already in sharps with nothing left to compute, it is used as is and not
    // copied. Otherwise the copy is changed and analysed, never the caller's grid.
    const grid::Grille* source = &grille;
    std::optional<grid::Grille> copie;
    const bool a_calculer = std::any_of(grille.Lignes_A_Calculer.begin(),
                                        grille.Lignes_A_Calculer.end(), [](bool b) { return b; });
    if (grille.Clef != "#" || a_calculer) {
        copie = grille;
        if (copie->Clef != "#") {
            copie->Clef.assign(1, '#'); // (not = "#": GCC 12 -O3 warns falsely, -Wrestrict)
            std::vector<grid::Cellule_Modifiee> modifiees;
            grid::Uniformiser_Alterations(*copie, modifiees);
            // Changing the accidentals makes every line's analysis stale, so all lines are marked
            // before Executer recomputes them.
            copie->Marquer_Toutes_Lignes();
        }
        analysis::Executer(*copie);
        source = &*copie;
    }
    const Tramels t = Evenements_Tramels(*source, demandes);
    if (t.Refus) return t.Refus;
    if (auto vide = Refus_Tramel_Vide(*source, t, demandes)) return vide;
    // The file is written only after both refusals have been checked, so a refused export leaves
    // `fichier` as the caller gave it.
    Fichier_Tramels(fichier, t, demandes, source->Metrique_Courante);
    return std::nullopt;
}

// Only the part after the last '/' changes; the directory is kept.
std::string Nom_Fichier_Tramel(std::string_view choisi) {
    const std::size_t barre = choisi.find_last_of('/');
    const std::size_t debut = barre == std::string_view::npos ? 0 : barre + 1;
    std::string nom(choisi.substr(debut));
    std::string minuscules = nom;
    std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    // The search for ".mid" ignores ASCII case and takes its first occurrence, cutting everything
    // after it. For example, "/tmp/Song.MID" gives "/tmp/Song-mly.mid" and "x.midi" gives
    // "x-mly.mid".
    const std::size_t mid = minuscules.find(".mid");
    // The "-mly" check is case-sensitive and looks at the whole name before any cut. "a-mly.mid"
    // thus stays "a-mly.mid" instead of gaining a second suffix.
    const bool mly = nom.find("-mly") != std::string::npos;
    if (mid != std::string::npos) nom.resize(mid);
    if (!mly) nom += "-mly";
    return std::string(choisi.substr(0, debut)) + nom + ".mid";
}

} // namespace quarnel::midi
