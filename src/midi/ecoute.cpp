/*
 * Builds the listening bar's state from a chord grid and writes it out as a MIDI file.
 * Ouvrir_Barre_Ecoute copies each grid line into a column and clamps the settings. Placer_Voicing
 * then lays each column's voicing onto a row per pitch class, according to the tessitura. Filtrer,
 * Retablir and Basculer_Note change which cells are silenced and keep Filtre_Voiceur in step with
 * them. Construire_Liste_Accords gathers the sounding notes of the columns from the start cursor
 * on. Preparer_Fichier_Voicing must run before Ecrire_Fichier_Voicing, which writes the voicing,
 * metronome and accompaniment tracks. The file also holds the quick-play file, the cache folder
 * and saving.
 */
#include "midi/ecoute.h"

#include "base/index.h"
#include "base/nombres.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "analysis/analyse.h"
#include "analysis/gammes.h"
#include "midi/instruments.h"
#include "midi/messages.h"
#include "theory/chords.h"
#include "theory/notes.h"

namespace quarnel::midi {

namespace {

using base::Index;

// A number the grid keeps as text ("120"), or `defaut` when it is not one; within [min, max].
int Nombre_Texte(std::string_view texte, int defaut, int minimum, int maximum) {
    // Text with no leading number falls back to `defaut`, and the result is then clamped. For
    // example, volume "0" becomes 1 and volume "abc" becomes 50.
    return std::clamp(base::Nombre_En_Tete<int>(texte).value_or(defaut), minimum, maximum);
}

// The measure number of a position (the number before its first dot); 0 when there is none.
long Mesure(std::string_view position) {
    const long n = base::Nombre_En_Tete<long>(position).value_or(0);
    // A negative number becomes 0. The million cap bounds the measure arithmetic that callers do
    // with the result.
    return n < 0 ? 0 : std::min(n, 1000000L);
}

bool Blanc(std::string_view texte) {
    // Text made only of whitespace counts as blank.
    return theory::Trim(texte).empty();
}

// Events appended with the time waited since the previous one: the wait is carried to the next
// event written, so that a chord without notes still takes its time.
class Piste {
  public:
    explicit Piste(MidiFileWriter& fichier) : fichier_(fichier) {}
    // Negative waits are ignored, so the running clock never goes back.
    void Attendre(long ticks) { attente_ += std::max(0L, ticks); }
    // Each event consumes the whole pending wait. Events written with no Attendre between them
    // therefore share a tick, which is how a chord's notes are struck together.
    void Evenement(int statut, int d1, int d2) {
        // Callers refuse such waits first (Verifier_Durees); should one come here all the same,
        // the event is written early rather than dropped: a lost note-off sounds for ever.
        fichier_.channelEvent(statut, d1, d2,
                              static_cast<std::uint32_t>(std::min(attente_, Attente_Max)));
        attente_ = 0;
    }

  private:
    MidiFileWriter& fichier_;
    long attente_ = 0;
};

} // namespace

Reglages_Son Reglages_Son_Grille(const grid::Reglages_Ecoute& r, int canal_midi) {
    Reglages_Son s;
    // The channel is clamped to 0..15. The grid's byte flags become true when nonzero.
    s.Canal_MIDI = std::clamp(canal_midi, 0, 15);
    s.Programme_Actif = r.Programme_Actif != 0;
    s.Programme = r.Programme;
    s.Volume_Actif = r.Volume_Actif != 0;
    s.Volume_Instrument = r.Volume_Instrument;
    s.Dynamique = r.Dynamique;
    s.Volume_Metronome = r.Volume_Metronome;
    s.Son_Metronome = r.Son_Metronome;
    s.PreRoll_Actif = r.PreRoll_Actif != 0;
    return s;
}

const Colonne_Ecoute* Barre_Ecoute::Colonne(int numero) const {
    // `numero` is 1-based. Zero, negative or past-the-end numbers give nullptr, which callers use
    // as the end of the grid.
    if (numero < 1 || numero > static_cast<int>(Colonnes.size())) return nullptr;
    return &Colonnes[Index(numero - 1)];
}

std::array<std::string_view, 12> Barre_Ecoute::Titres_Notes() const {
    std::array<std::string_view, 12> titres{};
    // The bottom row is titled with the tessitura's own note, and each row up is one class higher.
    // With Tessiture 3, the row just above the bottom takes index 4.
    for (int rang = Rang_Haut; rang <= Rang_Bas; ++rang)
        titres[Index(rang - Rang_Haut)] =
            Notes_Tessiture[Index((std::clamp(Tessiture, 0, 11) + Rang_Bas - rang) % 12)];
    return titres;
}

int Barre_Ecoute::Rang_Note(int classe) const {
    const int t = std::clamp(Tessiture, 0, 11);
    // Rang_Note is the inverse of Titres_Notes. The double modulo keeps negative differences in
    // 0..11. With t = 3 and class 1: (1 - 3) % 12 = -2, plus 12 gives 10, so the class sits 10
    // rows above Rang_Bas.
    return Rang_Bas - (((classe - t) % 12) + 12) % 12;
}

int Barre_Ecoute::Numero_Rang(int rang) const {
    // The bottom row sounds as MIDI note 60 + Tessiture, and each row up adds a semitone. With
    // Tessiture 2, the bottom row is 62.
    return 60 + std::clamp(Tessiture, 0, 11) + (Rang_Bas - rang);
}

void Barre_Ecoute::Placer_Voicing(bool retablir) {
    for (Colonne_Ecoute& c : Colonnes) {
        // Every cell is cleared first, so a column whose first voice is blank ends up empty. When
        // two voices share a pitch class, the later voice overwrites the cell.
        c.Cellules.fill(Cellule_Voicing{});
        if (Blanc(c.Notes_Voicing[0])) continue;
        for (std::size_t voix = 0; voix < c.Notes_Voicing.size(); ++voix) {
            const int classe = Classe_Tessiture(c.Notes_Voicing[voix]);
            if (classe < 0) continue; // another spelling is neither shown nor played
            Cellule_Voicing& cellule = c.Cellules[Index(Rang_Note(classe) - Rang_Haut)];
            cellule.Note = c.Notes_Voicing[voix];
            // With `retablir` set, every placed note sounds whatever Filtre_Voiceur says.
            cellule.Blanche = !retablir && !c.Filtre_Voiceur[voix];
        }
        // The filter names one voice to silence: index 2 for Sans_Quintes, 1 for Sans_Tierces. The
        // value 4 means none, and no voice has that index. It applies only when voice 2 is
        // present, on top of the per-voice flags.
        const std::size_t voix_filtree = Valeur_Filtre == Filtre_Sans_Quintes   ? 2
                                         : Valeur_Filtre == Filtre_Sans_Tierces ? 1
                                                                                : 4;
        if (voix_filtree < 4 && !Blanc(c.Notes_Voicing[2])) {
            const int classe = Classe_Tessiture(c.Notes_Voicing[voix_filtree]);
            if (classe >= 0) c.Cellules[Index(Rang_Note(classe) - Rang_Haut)].Blanche = true;
        }
    }
}

void Barre_Ecoute::Recalculer_Filtre_Voiceur() {
    // The flags are derived from the cells, so this must run after Placer_Voicing. A voice plays
    // unless its cell holds a note and is silenced. A voice with no class, or an empty cell, stays
    // on, and voices sharing a cell take that cell's state.
    for (Colonne_Ecoute& c : Colonnes) {
        for (std::size_t voix = 0; voix < c.Notes_Voicing.size(); ++voix) {
            const int classe = Classe_Tessiture(c.Notes_Voicing[voix]);
            const Cellule_Voicing* cellule =
                classe < 0 ? nullptr : &c.Cellules[Index(Rang_Note(classe) - Rang_Haut)];
            c.Filtre_Voiceur[voix] =
                cellule == nullptr || cellule->Note.empty() || !cellule->Blanche;
        }
    }
}

void Barre_Ecoute::Filtrer(int valeur) {
    // Any value other than the two filters becomes Filtre_Aucun. Cells are placed before the flags
    // are recomputed, so the flags reflect the filtered cells.
    Valeur_Filtre =
        (valeur == Filtre_Sans_Quintes || valeur == Filtre_Sans_Tierces) ? valeur : Filtre_Aucun;
    Placer_Voicing();
    Recalculer_Filtre_Voiceur();
}

void Barre_Ecoute::Retablir() {
    Valeur_Filtre = Filtre_Aucun;
    // Placing with `retablir` unsilences every cell, so every flag recomputed afterwards is true.
    Placer_Voicing(true);
    Recalculer_Filtre_Voiceur();
}

bool Barre_Ecoute::Basculer_Note(int colonne, int rang) {
    // A column or row out of range, or an empty cell, changes nothing and returns false.
    if (colonne < 1 || colonne > static_cast<int>(Colonnes.size()) || rang < Rang_Haut ||
        rang > Rang_Bas)
        return false;
    Cellule_Voicing& cellule = Colonnes[Index(colonne - 1)].Cellules[Index(rang - Rang_Haut)];
    if (cellule.Note.empty()) return false;
    cellule.Blanche = !cellule.Blanche;
    Recalculer_Filtre_Voiceur();
    return true;
}

void Barre_Ecoute::Changer_Tessiture(int tessiture) {
    Tessiture = std::clamp(tessiture, 0, 11);
    // Re-placing reads the current Filtre_Voiceur, so silenced voices stay silenced at the new
    // tessitura. The flags need no recomputing.
    Placer_Voicing();
}

std::vector<int> Barre_Ecoute::Notes_Sonnantes(int colonne) const {
    std::vector<int> notes;
    const Colonne_Ecoute* c = Colonne(colonne);
    if (c == nullptr) return notes;
    // Rows are scanned from Rang_Haut down to Rang_Bas, and Numero_Rang falls as the row rises, so
    // notes come highest first. An unknown column gives an empty list.
    for (int rang = Rang_Haut; rang <= Rang_Bas; ++rang) {
        const Cellule_Voicing& cellule = c->Cellules[Index(rang - Rang_Haut)];
        if (!cellule.Note.empty() && !cellule.Blanche) notes.push_back(Numero_Rang(rang));
    }
    return notes;
}

Barre_Ecoute Ouvrir_Barre_Ecoute(const grid::Grille& grille, int canal_midi, int valeur_filtre) {
    Barre_Ecoute b;
    // Only lines the analysis covers receive voicing notes. The others keep blank voices and stay
    // silent.
    const int n = std::clamp(grille.Nombre_Lignes, 0, Colonnes_Max + 1);
    b.Colonnes.resize(Index(n));
    for (int j = 0; j < n; ++j) {
        const grid::Ligne_Grille& l = grille.Lignes[Index(j)];
        Colonne_Ecoute& c = b.Colonnes[Index(j)];
        c.Tonalite = l.Tonalite;
        c.Accord = l.Accord;
        c.Gamme = l.Gamme;
        c.Position = grille.Position(j);
        c.Filtre_Voiceur = l.Filtre_Voiceur;
        if (Index(j) < grille.Analyse.Lignes.size()) {
            const auto& notes = grille.Analyse.Lignes[Index(j)].Notes_Accord;
            for (std::size_t k = 0; k < notes.size(); ++k)
                c.Notes_Voicing[k] = std::string(notes[k]);
        }
    }
    const grid::Reglages_Ecoute& r = grille.Reglages_Ecoute;
    b.Metrique_Courante = grille.Metrique_Courante;
    b.Tessiture = std::clamp<int>(r.Tessiture, 0, 11);
    b.Octave_Ecoute = std::clamp<int>(r.Octave_Ecoute, 0, 2);
    b.Tempo = Nombre_Texte(r.Tempo, 120, Tempo_Min, Tempo_Max);
    b.Debut_Lecture = Nombre_Texte(r.Debut_Lecture, 1, 1, Colonnes_Max);
    // The end cursor defaults to column 24 and is at least 2.
    b.Fin_Lecture = Nombre_Texte(r.Fin_Lecture, 24, 2, Colonnes_Max + 1);
    b.Volume_Lecteur = Volume_Grille(r);
    b.Son = Reglages_Son_Grille(r, canal_midi);
    b.Accompagnement = Reglages_Accompagnement_Grille(r);
    b.Valeur_Filtre = valeur_filtre;
    // Cells are placed last, once the tessitura and filter are set.
    b.Placer_Voicing();
    return b;
}

int Volume_Grille(const grid::Reglages_Ecoute& reglages) {
    return Nombre_Texte(reglages.Volume_Lecteur, 50, 1, 100);
}

std::optional<grid::Message> Verifier_Debut(const Barre_Ecoute& barre) {
    const Colonne_Ecoute* c = barre.Colonne(barre.Debut_Lecture);
    // The start column must have a measure position and then a chord. nullopt means playback may
    // start.
    if (c == nullptr || Blanc(c->Position))
        return grid::Message{
            "Il n'y a pas de N° de mesure à la position indiquée par le curseur 'Début'." +
                std::string(grid::Saut_Ligne),
            grid::Boutons_OK};
    if (Blanc(c->Accord))
        return grid::Message{
            "Il n'y a pas d'accord à la position indiquée par le curseur 'Début'." +
                std::string(grid::Saut_Ligne),
            grid::Boutons_OK};
    return std::nullopt;
}

Liste_Accords_Ecoute Construire_Liste_Accords(const Barre_Ecoute& barre) {
    Liste_Accords_Ecoute liste;
    // Root and fifth come from voices 0 and 2. A negative class, for a spelling the tessitura does
    // not take, tells the bass line and the patterns to skip that note.
    const auto accord_de = [&](int colonne, long slot) {
        Accord_Ecoute a;
        const std::vector<int> notes = barre.Notes_Sonnantes(colonne);
        // At most a.Notes.size() sounding notes are kept. Unused entries stay 0, and the file
        // writers skip those.
        for (std::size_t k = 0; k < notes.size() && k < a.Notes.size(); ++k)
            a.Notes[k] = notes[k];
        a.Slot = slot;
        if (const Colonne_Ecoute* c = barre.Colonne(colonne)) {
            a.Racine = Classe_Tessiture(c->Notes_Voicing[0]);
            a.Quinte = Classe_Tessiture(c->Notes_Voicing[2]);
        }
        return a;
    };
    const std::string& metrique = barre.Metrique_Courante;
    long premiere_mesure = 1;
    int derniere = barre.Debut_Lecture - 1;
    for (int colonne = barre.Debut_Lecture; colonne <= barre.Fin_Lecture; ++colonne) {
        const Colonne_Ecoute* c = barre.Colonne(colonne);
        // The list stops at the first column lacking a chord or a position, even before
        // Fin_Lecture.
        if (c == nullptr || Blanc(c->Accord) || Blanc(c->Position)) break;
        if (colonne == barre.Debut_Lecture) {
            premiere_mesure = Mesure(c->Position);
            const std::string debut_mesure = std::to_string(premiere_mesure) + ".1.1";
            const long slot_debut = Slot_Position(debut_mesure, metrique, premiere_mesure);
            // Compared by slot, so that "3.1" in the metres in eighths counts as a first beat.
            if (Slot_Position(c->Position, metrique, premiere_mesure) != slot_debut) {
                const Colonne_Ecoute* avant = barre.Colonne(colonne - 1);
                const bool precedent = avant != nullptr && !Blanc(avant->Accord);
                liste.Accords.push_back(accord_de(precedent ? colonne - 1 : colonne, slot_debut));
            }
        }
        liste.Accords.push_back(
            accord_de(colonne, Slot_Position(c->Position, metrique, premiere_mesure)));
        derniere = colonne;
    }
    if (liste.Accords.empty()) return liste;
    const Colonne_Ecoute* suivante = barre.Colonne(derniere + 1);
    // Slot_Fin is the position of the column after the last chord, when that column has one.
    // Without it, the last chord lasts Duree_Dernier_Accord.
    if (suivante != nullptr && !Blanc(suivante->Position))
        liste.Slot_Fin = Slot_Position(suivante->Position, metrique, premiere_mesure);
    return liste;
}

std::optional<grid::Message> Verifier_Durees(const Barre_Ecoute& barre) {
    const Liste_Accords_Ecoute liste = Construire_Liste_Accords(barre);
    for (std::size_t i = 0; i < liste.Accords.size(); ++i) {
        const long fin = i + 1 < liste.Accords.size() ? liste.Accords[i + 1].Slot
                         : liste.Slot_Fin             ? *liste.Slot_Fin
                                                      : liste.Accords[i].Slot;
        // The list is rebuilt exactly as playback builds it. Each chord's length in ticks, less
        // Ecart_Accords, must fit Attente_Max, the largest wait Piste writes. A last chord with no
        // Slot_Fin counts as zero slots.
        if ((fin - liste.Accords[i].Slot) * Ticks_Par_Slot - Ecart_Accords > Attente_Max)
            return grid::Message{"Deux positions sont trop éloignées l'une de l'autre pour un "
                                 "fichier MIDI : ni la lecture ni l'export ne sont possibles.",
                                 grid::Boutons_OK};
    }
    return std::nullopt;
}

int Tempo_Fichier(int tempo, bool doubler) {
    const int t = doubler ? 2 * tempo : tempo;
    // A tempo above 298 becomes Tempo_Plafond, and one below 1 becomes 1.
    return t > 298 ? Tempo_Plafond : std::max(t, 1);
}

void Preparer_Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre) {
    fichier.newFile();
    fichier.addTrack();
    fichier.addTrack();
    // One track is added per switched-on accompaniment track, so Ecrire_Pistes_Accompagnement
    // finds a track to select for each.
    for (int k = 0; k < Pistes_Accompagnement(barre); ++k)
        fichier.addTrack();
    const int tempo = Tempo_Fichier(barre.Tempo, barre.Doubler_Tempo);
    // This is microseconds per quarter, rounded to nearest. At 120, (60000000 + 60) / 120 =
    // 500000.
    fichier.setTempo((60000000L + tempo / 2) / tempo);
    Fixer_Metrique(fichier, barre.Metrique_Courante);
    fichier.setDivision(Ticks_Par_Noire);
}

void Ecrire_Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre,
                            const Liste_Accords_Ecoute& liste) {
    const Reglages_Son& son = barre.Son;
    const int canal = son.Canal_MIDI;
    const int decalage = Decalages_Octave[Index(std::clamp(barre.Octave_Ecoute, 0, 2))];
    const int velocite = Donnee(son.Dynamique);
    // The pre-roll is also used when the metronome is on, since its four lead-in clicks play in
    // that time.
    const long preroll = (son.PreRoll_Actif || barre.Metronome) ? Duree_PreRoll : 0;
    // The voicing waits out the pre-roll and the count-in, and the accompaniment tracks get the
    // same start. With pre-roll and one count-in measure of 3/4, the start is Duree_PreRoll + 6 ×
    // Ticks_Par_Slot.
    const long depart = preroll + Ticks_Decompte(barre);

    // The voicing.
    fichier.selectTrack(2);
    fichier.metaText(Meta_Nom_Piste, "Tramel__Voicing", 0);
    Ecrire_Programme(fichier, canal, son.Programme_Actif, son.Programme);
    if (son.Volume_Actif) Ecrire_Volume(fichier, canal, son.Volume_Instrument);
    // Motif_Joue sends Valse outside 3/4 down this path as well.
    if (Motif_Joue(barre.Accompagnement.Motif, barre.Metrique_Courante) !=
        Motif_Accompagnement::Accords_Tenus) {
        Ecrire_Motif_Voicing(fichier, barre, liste, depart);
    } else {
        Piste voicing(fichier);
        voicing.Attendre(depart);
        for (std::size_t i = 0; i < liste.Accords.size(); ++i) {
            const Accord_Ecoute& a = liste.Accords[i];
            // With the next chord 4 slots later, a note lasts 4 × Ticks_Par_Slot − Ecart_Accords.
            // The wait of Ecart_Accords after the note-offs makes the step exactly 4 slots, with a
            // gap before the same note sounds again.
            long duree = Duree_Dernier_Accord - Ecart_Accords;
            if (i + 1 < liste.Accords.size())
                duree = (liste.Accords[i + 1].Slot - a.Slot) * Ticks_Par_Slot - Ecart_Accords;
            else if (liste.Slot_Fin)
                duree = (*liste.Slot_Fin - a.Slot) * Ticks_Par_Slot - Ecart_Accords;
            std::vector<int> notes;
            // Entries of 0 are empty. Notes shifted outside 0..Note_Max are dropped, but their
            // chord still waits its time through Piste.
            for (const int n : a.Notes)
                if (n != 0 && n + decalage >= 0 && n + decalage <= Note_Max)
                    notes.push_back(n + decalage);
            for (const int n : notes)
                voicing.Evenement(Statut(Statut_Note_On, canal), n, velocite);
            voicing.Attendre(duree);
            for (const int n : notes)
                voicing.Evenement(Statut(Statut_Note_Off, canal), n, velocite);
            voicing.Attendre(Ecart_Accords);
        }
    }

    // The metronome: four clicks in the pre-roll, then four a measure; the count-in's clicks
    // come between the two, on the beats of the metre.
    fichier.selectTrack(3);
    Ecrire_Volume(fichier, Canal_Metronome, son.Volume_Metronome);
    const int decompte = std::clamp(barre.Accompagnement.Decompte, 0, Decompte_Max);
    // The metronome track is written when the metronome is on or a count-in is asked for. The
    // volume is set in either case.
    if (barre.Metronome || decompte > 0) {
        const int note = Note_Percussion(son.Son_Metronome);
        Piste clics(fichier);
        const auto clic = [&](int v, long longueur) {
            clics.Evenement(Statut(Statut_Note_On, Canal_Metronome), note, v);
            clics.Attendre(Duree_Clic);
            clics.Evenement(Statut(Statut_Note_Off, Canal_Metronome), note, v);
            clics.Attendre(longueur - Duree_Clic);
        };
        if (barre.Metronome)
            for (int k = 0; k < 4; ++k)
                clic(Velocite_Clic_Fort, Ticks_Par_Noire);
        else
            clics.Attendre(preroll);
        const std::vector<long> temps = Temps_Mesure(barre.Metrique_Courante);
        const long mesure = Ticks_Mesure(barre.Metrique_Courante);
        // Each count-in click lasts until the next beat, and the last until the measure's end. In
        // 6/8 the beats are slots 0 and 3, giving two clicks of 3 slots each, the first strong.
        for (int m = 0; m < decompte; ++m)
            for (std::size_t k = 0; k < temps.size(); ++k)
                clic(k == 0 ? Velocite_Clic_Fort : Velocite_Clic_Faible,
                     (k + 1 < temps.size() ? temps[k + 1] : mesure) - temps[k]);
        if (barre.Metronome) {
            const Colonne_Ecoute* debut = barre.Colonne(barre.Debut_Lecture);
            long mesure_fin = -1;
            // The metronome counts measures up to the last position found scanning back from
            // Fin_Lecture. With measures 3 to 10, that is 8 measures and 32 clicks, four a measure
            // whatever the metre. When no position is found, mesure_fin stays -1 and the count
            // clamps to 0.
            for (int c = barre.Fin_Lecture; c >= barre.Debut_Lecture && mesure_fin < 0; --c)
                if (const Colonne_Ecoute* col = barre.Colonne(c);
                    col != nullptr && !Blanc(col->Position))
                    mesure_fin = Mesure(col->Position);
            const long mesure_debut = debut == nullptr ? 0 : Mesure(debut->Position);
            // Ten thousand measures: far beyond any grid, and a bound on what absurd positions
            // cost.
            const long mesures = std::clamp(mesure_fin - mesure_debut + 1, 0L, 10000L);
            for (long k = 0; k < 4 * mesures; ++k)
                clic(k % 4 == 0 ? Velocite_Clic_Fort : Velocite_Clic_Faible, Ticks_Par_Noire);
        }
    }

    // The accompaniment is written last, from track 4 on, starting at the same tick as the
    // voicing.
    Ecrire_Pistes_Accompagnement(fichier, barre, liste, depart);
}

void Fichier_Voicing(MidiFileWriter& fichier, const Barre_Ecoute& barre) {
    Preparer_Fichier_Voicing(fichier, barre);
    // The chord list is built here, so callers that already hold one can call
    // Ecrire_Fichier_Voicing directly.
    Ecrire_Fichier_Voicing(fichier, barre, Construire_Liste_Accords(barre));
}

MidiFileWriter Fichier_Voicing(const Barre_Ecoute& barre) {
    MidiFileWriter fichier;
    Fichier_Voicing(fichier, barre);
    return fichier;
}

std::optional<MidiFileWriter> Fichier_Jeu_Rapide(std::string_view accord, std::string_view gamme,
                                                 std::string_view metrique,
                                                 const Reglages_Son& son) {
    analysis::Accord_Jeu jeu;
    if (Blanc(accord) ||
        !analysis::Det_Accord(theory::Tonique_Trim(accord), theory::Chiffrage_Trim(accord), jeu))
        return std::nullopt;
    const std::string_view g = theory::Trim(gamme);
    const std::size_t blanc = g.find(' ');
    // The scale text is split at its first space and the rest is trimmed. Text without a space
    // gives no scale track.
    const auto notes_gamme =
        blanc == std::string_view::npos
            ? std::nullopt
            : analysis::Det_Gamme11(g.substr(0, blanc), theory::Trim(g.substr(blanc + 1)));

    MidiFileWriter fichier;
    fichier.addTrack();
    fichier.addTrack();
    fichier.setTempo(Tempo_120);
    Fixer_Metrique(fichier, metrique);
    fichier.setDivision(Ticks_Par_Noire);
    const int canal = son.Canal_MIDI;
    const int velocite = Donnee(son.Dynamique);

    // The chord, its root between 48 (c) and 59 (b).
    fichier.selectTrack(2);
    Ecrire_Programme(fichier, canal, son.Programme_Actif, son.Programme);
    Ecrire_Volume(fichier, canal, son.Volume_Instrument);
    // The intervals are text, and atoi reads non-numeric text as 0. Every other note is the root
    // plus its interval.
    const int racine = 48 + std::atoi(jeu.Intervalles_Accord_Jeu[0].c_str());
    std::vector<int> notes{racine};
    for (int k = 1; k < jeu.Nb_Notes_Accord_Jeu; ++k)
        notes.push_back(racine + std::atoi(jeu.Intervalles_Accord_Jeu[Index(k)].c_str()));
    Piste piste_accord(fichier);
    // All chord notes start together and stop together after Duree_Accord_Rapide.
    for (const int n : notes)
        piste_accord.Evenement(Statut(Statut_Note_On, canal), n, velocite);
    piste_accord.Attendre(Duree_Accord_Rapide);
    for (const int n : notes)
        piste_accord.Evenement(Statut(Statut_Note_Off, canal), n, velocite);

    // The scale, one note after the other, from one quarter note after the start.
    fichier.selectTrack(3);
    Ecrire_Volume(fichier, canal, son.Volume_Instrument);
    if (notes_gamme) {
        const int tonique = 48 + notes_gamme->Intervalles_Accord_Jeu[0];
        Piste piste_gamme(fichier);
        piste_gamme.Attendre(Duree_Note_Gamme);
        for (int k = 0; k < notes_gamme->Nb_Notes_Accord_Jeu; ++k) {
            // Note 0 is the tonic itself. Each note sounds for Duree_Note_Gamme, with no gap
            // before the next.
            const int n = tonique + (k == 0 ? 0 : notes_gamme->Intervalles_Accord_Jeu[Index(k)]);
            piste_gamme.Evenement(Statut(Statut_Note_On, canal), n, velocite);
            piste_gamme.Attendre(Duree_Note_Gamme);
            piste_gamme.Evenement(Statut(Statut_Note_Off, canal), n, velocite);
        }
    }
    return fichier;
}

std::string Dossier_Ecoute(const char* xdg_cache_home, const char* home) {
    namespace fs = std::filesystem;
    // Relative values are to be ignored, as the base directory rules say.
    if (xdg_cache_home != nullptr && fs::path(xdg_cache_home).is_absolute())
        return (fs::path(xdg_cache_home) / "quarnel").string();
    if (home != nullptr && fs::path(home).is_absolute())
        return (fs::path(home) / ".cache" / "quarnel").string();
    std::error_code ec;
    const fs::path temporaire = fs::temp_directory_path(ec);
    // With HOME "/h" the result is "/h/.cache/quarnel". Failing both variables, the result is the
    // system temporary directory, or "/tmp" when that cannot be found.
    return ((ec ? fs::path("/tmp") : temporaire) / "quarnel").string();
}

std::string Dossier_Ecoute() {
    return Dossier_Ecoute(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

Fichier_Ecoute Ecrire_Fichier_Ecoute(const MidiFileWriter& fichier, const std::string& dossier) {
    namespace fs = std::filesystem;
    Fichier_Ecoute f;
    f.chemin = (fs::path(dossier) / Nom_Fichier_Ecoute).string();
    std::error_code ec;
    // Missing parent folders are created too. On failure `chemin` is still set and `erreur` holds
    // the message, and nothing is saved.
    fs::create_directories(dossier, ec);
    if (ec) {
        f.erreur = ec.message();
        return f;
    }
    // Whatever save returns is passed on as `erreur`.
    f.erreur = fichier.save(f.chemin);
    return f;
}

void Supprimer_Fichier_Ecoute(const std::string& chemin) {
    std::error_code ec;
    // The error_code overload means a missing file or a failed removal raises nothing.
    std::filesystem::remove(chemin, ec);
}

} // namespace quarnel::midi
