// The MIDI files: the writer's bytes, the slot rule, the listening bar's chord list and voicing
// table, the layer export's events and refusals, and where the files played are written. The
// files' whole event lists are read back by an independent parser (check_midi_files.py).
#include "midi/ecoute.h"
#include "midi/messages.h"
#include "midi/midi_file_writer.h"
#include "midi/tramel.h"

#include "analysis/analyse.h"
#include "grid/document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace quarnel;
using namespace quarnel::midi;
namespace fs = std::filesystem;

namespace {

// Each value becomes one char, so 0xE0 or 0xFF go in as that raw byte and the result compares byte
// for byte with the writer's bytes().
std::string Octets(std::initializer_list<int> valeurs) {
    std::string s;
    for (const int v : valeurs)
        s += static_cast<char>(v);
    return s;
}

// One grid line's cells as the tests fill them; an empty string leaves that cell blank.
struct Ligne {
    std::string position, tonalite, accord, gamme;
};

// A grid of those lines in that metre, analysed as the window leaves it.
grid::Grille Grille(std::string_view metrique, std::initializer_list<Ligne> lignes) {
    grid::Grille g;
    // The slot and bar arithmetic of the lines written below uses the metre set here.
    g.InitNouveau(metrique);
    int j = 0;
    for (const Ligne& l : lignes) {
        // Line j takes its position from the j-th entry, so the lines keep the order of the list.
        g.Ecrire_Position(j, 1, l.position);
        g.Lignes[static_cast<std::size_t>(j)].Tonalite = l.tonalite;
        g.Lignes[static_cast<std::size_t>(j)].Accord = l.accord;
        g.Lignes[static_cast<std::size_t>(j)].Gamme = l.gamme;
        ++j;
    }
    // Analysis runs once, after every line is filled, so it works on the complete grid rather than
    // line by line.
    analysis::Analyser_Tout(g);
    return g;
}

// A folder made fresh for one test and deleted with all its contents when the object is destroyed.
// The process id and the running test's name in its path keep parallel runs and different tests
// apart. It must be built inside a running test, because its name is read from the current test.
class Dossier_Temporaire {
  public:
    Dossier_Temporaire()
        : chemin_(fs::temp_directory_path() /
                  ("quarnel_midi_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(chemin_);
    }
    ~Dossier_Temporaire() { fs::remove_all(chemin_); }
    // Joins a name under the folder without creating anything, so a path inside a missing
    // subfolder can be built too.
    fs::path operator/(std::string_view nom) const { return chemin_ / nom; }
    const fs::path& chemin() const { return chemin_; }

  private:
    fs::path chemin_;
};

} // namespace

// ---- The writer --------------------------------------------------------------------------------

TEST(MidiFileWriter, VariableLengthDeltas) {
    // Each byte carries seven bits, highest group first, and every byte but the last has its top
    // bit set. So 1536 = 12 × 128 + 0 gives 0x8C 0x00, 3048 = 23 × 128 + 104 gives 0x97 0x68, and
    // 0x4000 needs a third byte. 0x0FFFFFFF is the largest value that four bytes hold.
    const struct {
        std::uint32_t valeur;
        std::string octets;
    } cas[] = {{0, Octets({0x00})},
               {127, Octets({0x7F})},
               {128, Octets({0x81, 0x00})},
               {1536, Octets({0x8C, 0x00})},
               {3048, Octets({0x97, 0x68})},
               {0x3FFF, Octets({0xFF, 0x7F})},
               {0x4000, Octets({0x81, 0x80, 0x00})},
               {0x0FFFFFFF, Octets({0xFF, 0xFF, 0xFF, 0x7F})}};
    for (const auto& c : cas)
        EXPECT_EQ(Variable_Length(c.valeur), c.octets) << c.valeur;
}

TEST(MidiFileWriter, WritesEveryByteOfASmallFile) {
    // No division is set, so the header carries 0x0180 = 384. The two tracks are the first,
    // holding time signature and tempo, and the one added.
    MidiFileWriter f;
    f.setTimeSignature(6, 8);
    f.setTempo(500000);
    f.selectTrack(f.addTrack());
    f.metaText(Meta_Nom_Piste, "Tramel__Accords (à muter)", 0);
    // A program change takes a single data byte, so 127 is dropped and only 40 is written.
    f.channelEvent(0xC3, 40, 127, 0); // one data byte, whatever is handed
    f.channelEvent(0x93, 60, 64, 0);
    f.channelEvent(0x93, 64, 64, 0); // its own status byte again: no running status
    f.channelEvent(0x83, 60, 64, 1536);

    // The first track's 19 bytes are 8 of time signature, 7 of tempo and 4 of end of track.
    std::string attendu = "MThd" + Octets({0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0x80});
    attendu += "MTrk" + Octets({0, 0, 0, 19});
    attendu += Octets({0, 0xFF, 0x58, 4, 6, 3, 12, 8}); // 6/8: denominator 2^3
    // 0x07A120 = 500000 microseconds per quarter note.
    attendu += Octets({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20});
    attendu += Octets({0, 0xFF, 0x2F, 0});
    // The writer turns the UTF-8 à of the name into the single byte 0xE0.
    const std::string nom = "Tramel__Accords (\xE0 muter)"; // Windows-1252
    // The length is 4 bytes before the name, then the name, then 3 for the program change. After
    // that come 8 for the two note-ons, 5 for the note-off with its two-byte delta for 1536, and 4
    // for end of track.
    attendu += "MTrk" + Octets({0, 0, 0, static_cast<int>(4 + nom.size() + 3 + 8 + 5 + 4)});
    attendu += Octets({0, 0xFF, 0x03, static_cast<int>(nom.size())}) + nom;
    attendu += Octets({0, 0xC3, 40});
    attendu += Octets({0, 0x93, 60, 64, 0, 0x93, 64, 64});
    attendu += Octets({0x8C, 0x00, 0x83, 60, 64});
    attendu += Octets({0, 0xFF, 0x2F, 0});
    EXPECT_EQ(f.bytes(), attendu);
    // Seven events: time signature, tempo, name and the four channel events; neither end-of-track
    // event is counted.
    EXPECT_EQ(f.eventCount(), 7);
}

TEST(MidiFileWriter, TracksWrittenInAnyOrderAndSettingsSetTwice) {
    MidiFileWriter f;
    // Track 1 exists from the start, so these two calls create tracks 2 and 3.
    f.addTrack();
    f.addTrack();
    f.selectTrack(3);
    f.channelEvent(0x99, 37, 100, 0);
    f.selectTrack(2);
    f.channelEvent(0x90, 60, 100, 200);
    // The size is read while writing goes on. It is the header, then three chunks of 8 header
    // bytes and 4 end-of-track bytes. Then come the 4-byte drum note and the 5-byte note, whose
    // delta 200 = 128 + 72 is 0x81 0x48. No tempo or time signature is set yet, so track 1 holds
    // only its end.
    EXPECT_EQ(f.bytes().size(), 14u + 3 * 12u + 4u + 5u); // read in between
    // Only the last tempo is written, and only once.
    f.setTempo(600000);
    f.setTempo(500000);
    f.setTimeSignature(3, 4);
    f.selectTrack(3);
    f.channelEvent(0x89, 37, 100, 360);
    const std::string eot = Octets({0, 0xFF, 0x2F, 0});
    std::string attendu = "MThd" + Octets({0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0x80});
    // For 3/4 the numerator is 3 and the denominator is 2^2.
    attendu += "MTrk" + Octets({0, 0, 0, 19, 0, 0xFF, 0x58, 4, 3, 2, 24, 8});
    attendu += Octets({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + eot;
    attendu += "MTrk" + Octets({0, 0, 0, 9, 0x81, 0x48, 0x90, 60, 100}) + eot;
    // Delta 360 = 2 × 128 + 104 is 0x82 0x68, and the track length is 13 = 4 + 9.
    attendu += "MTrk" + Octets({0, 0, 0, 13, 0, 0x99, 37, 100, 0x82, 0x68, 0x89, 37, 100}) + eot;
    EXPECT_EQ(f.bytes(), attendu);
    // Five events: one time signature, one tempo despite two calls, and three channel events.
    EXPECT_EQ(f.eventCount(), 5);
}

TEST(MidiFileWriter, RefusesWhatAFileCannotHold) {
    // Every call here is refused with false and leaves the file as it was.
    MidiFileWriter f;
    // 0x7F has no top bit, so it is not a status; 0xF0 is a system status, not a channel one.
    EXPECT_FALSE(f.channelEvent(0x7F, 1, 1, 0));
    EXPECT_FALSE(f.channelEvent(0xF0, 1, 1, 0));
    // 128 does not fit a seven-bit data byte.
    EXPECT_FALSE(f.channelEvent(0x90, 128, 1, 0));
    EXPECT_FALSE(f.channelEvent(0x90, 60, 128, 0));
    // 0x10000000 is one past the largest four-byte delta.
    EXPECT_FALSE(f.channelEvent(0x90, 60, 1, 0x10000000));
    // The denominator is written as a power of two, and 6 is not one.
    EXPECT_FALSE(f.setTimeSignature(7, 6));
    // Only track 1 exists.
    EXPECT_FALSE(f.selectTrack(2));
    EXPECT_EQ(f.eventCount(), 0);
    // The file is the header plus one track of 8 chunk-header bytes and 4 end-of-track bytes, so
    // nothing refused was written.
    EXPECT_EQ(f.bytes().size(), 14u + 8u + 4u);
}

TEST(MidiFileWriter, SavingReplacesTheFileOrSaysWhyNot) {
    Dossier_Temporaire d;
    MidiFileWriter f;
    f.channelEvent(0x90, 60, 100, 0);
    const fs::path cible = d / "piste.mid";
    // The file already has content, so the check below shows that saving replaces it.
    std::ofstream(cible) << "ancien contenu";
    EXPECT_EQ(f.save(cible.string()), "");
    // The file is read back in binary so the bytes compare exactly.
    std::ifstream lu(cible, std::ios::binary);
    std::stringstream s;
    s << lu.rdbuf();
    EXPECT_EQ(s.str(), f.bytes());

    // The subfolder is never created, so saving there has to fail.
    const fs::path absent = d / "dossier_absent" / "piste.mid";
    EXPECT_NE(f.save(absent.string()), "");
    EXPECT_FALSE(fs::exists(absent));
    // Only piste.mid remains in the folder, so the failed save left no file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator{}), 1);
}

// ---- Messages and slots ------------------------------------------------------------------------

TEST(Messages, ProgramSentOnlyForAnActiveInstrument) {
    // Instruments are numbered from 1 and programs from 0; instrument 0, or an inactive one, sends
    // no program change.
    EXPECT_EQ(Numero_Programme(true, 1), 0);
    EXPECT_EQ(Numero_Programme(true, 96), 95);
    EXPECT_EQ(Numero_Programme(true, 0), std::nullopt);
    EXPECT_EQ(Numero_Programme(false, 5), std::nullopt);
    // The channel goes into the low four bits: 0x90 with channel 9 gives 0x99.
    EXPECT_EQ(Statut(Statut_Note_On, 9), 0x99);
}

TEST(Slots, EighthNoteSlotOfAPosition) {
    // Slots are eighth notes counted from 1 at the start of bar premiere. A 4/4 bar has 8, so
    // 2.1.1 is 9 and 1.3.1 is (3 − 1) × 2 + 1 = 5. In 2/4, 3.2.2 is 2 × 4 + 2 + 2 = 12. In 6/8 and
    // 5/8 the second field counts eighths, so 2.3 in 5/8 is 5 + 3 = 8. 9/8 gives 0, and 255.1.1 in
    // 4/4 is 254 × 8 + 1 = 2033.
    const struct {
        std::string_view position, metrique;
        long premiere, slot;
    } cas[] = {{"1.1.1", "4/4", 1, 1},  {"1.1.2", "4/4", 1, 2}, {"1.3.1", "4/4", 1, 5},
               {"2.1.1", "4/4", 1, 9},  {"2.1.1", "3/4", 1, 7}, {"3.2.2", "2/4", 1, 12},
               {"2.1.1", "7/4", 1, 15}, {"1.1", "6/8", 1, 1},   {"1.4", "6/8", 1, 4},
               {"2.1", "6/8", 1, 7},    {"2.3", "5/8", 1, 8},   {"3.1.1", "6/8", 3, 1},
               {"3.3.1", "4/4", 3, 5},  {"2.1.1", "9/8", 1, 0}, {"255.1.1", "4/4", 1, 2033}};
    for (const auto& c : cas)
        EXPECT_EQ(Slot_Position(c.position, c.metrique, c.premiere), c.slot)
            << c.position << " " << c.metrique;
}

// ---- The listening bar
// ---------------------------------------------------------------------------

TEST(Barre_Ecoute, TessituraRowsAndNotes) {
    // A C major seventh with the tessitura on e rises from e 64 through g and b, so c lands on 72.
    // Notes_Sonnantes lists the notes highest first.
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(Grille("4/4", {{"1.1.1", "C Maj", "C 7M", ""}}), 0);
    b.Changer_Tessiture(4); // "e"
    const std::array<std::string_view, 12> titres = {"d#", "d",  "c#", "c",  "b", "a#",
                                                     "a",  "g#", "g",  "f#", "f", "e"};
    // There are twelve rows, one per semitone, from d# at the top down to e.
    EXPECT_EQ(b.Titres_Notes(), titres);
    const auto& cellules = b.Colonnes[0].Cellules;
    // Cells are indexed from Rang_Haut, and each row down is a semitone lower: c 72 on row 8, b 71
    // on row 9, g 67 on row 13, e 64 on row 16.
    EXPECT_EQ(cellules[8 - Rang_Haut].Note, "c");
    EXPECT_EQ(cellules[16 - Rang_Haut].Note, "e");
    EXPECT_EQ(cellules[13 - Rang_Haut].Note, "g");
    EXPECT_EQ(cellules[9 - Rang_Haut].Note, "b");
    EXPECT_EQ(b.Notes_Sonnantes(1), (std::vector<int>{72, 71, 67, 64}));
}

TEST(Barre_Ecoute, SilencedNotesFiltersAndRestoring) {
    grid::Grille g = Grille("4/4", {{"1.1.1", "C Maj", "C 7", ""}, {"2.1.1", "", "F", ""}});
    // The flags go root, third, fifth, seventh, as the F column's flags below show.
    g.Lignes[0].Filtre_Voiceur = {true, true, true, false}; // the seventh silenced
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
    EXPECT_EQ(b.Notes_Sonnantes(1), (std::vector<int>{67, 64, 60}));

    // A filter acts on every column: C loses g 67 and F loses its c.
    b.Filtrer(Filtre_Sans_Quintes);
    EXPECT_EQ(b.Notes_Sonnantes(1), (std::vector<int>{64, 60}));
    EXPECT_EQ(b.Notes_Sonnantes(2), (std::vector<int>{69, 65}));
    EXPECT_EQ(b.Colonnes[1].Filtre_Voiceur, (grid::Filtre_Voix{true, true, false, true}));

    // The fifths the first filter whitened stay silenced: the flags remember them.
    b.Filtrer(Filtre_Sans_Tierces);
    EXPECT_EQ(b.Notes_Sonnantes(2), std::vector<int>{65});

    // Retablir sets every flag back, including the seventh that was silenced in the grid before
    // the bar opened, so b♭ 70 sounds.
    b.Retablir();
    EXPECT_EQ(b.Notes_Sonnantes(1), (std::vector<int>{70, 67, 64, 60}));
    // Basculer_Note takes a column and a row. Row 16 is c here, so the root's flag is cleared, and
    // the second call sets it again.
    EXPECT_TRUE(b.Basculer_Note(1, 16)); // c, row 16
    EXPECT_EQ(b.Colonnes[0].Filtre_Voiceur, (grid::Filtre_Voix{false, true, true, true}));
    EXPECT_TRUE(b.Basculer_Note(1, 16));
    EXPECT_EQ(b.Notes_Sonnantes(1), (std::vector<int>{70, 67, 64, 60}));
    // Toggling an empty cell returns false and changes no flag.
    EXPECT_FALSE(b.Basculer_Note(1, 15)); // c#: an empty cell
}

TEST(Barre_Ecoute, ANoteInFlatSpellingIsNeitherShownNorPlayed) {
    Barre_Ecoute b = Ouvrir_Barre_Ecoute(Grille("4/4", {{"1.1.1", "C Maj", "C", ""}}), 0);
    // Only sharp spellings are placed: db and ab match no cell, the empty entry is nothing, and
    // only f 65 sounds.
    b.Colonnes[0].Notes_Voicing = {"db", "f", "ab", ""};
    b.Placer_Voicing();
    EXPECT_EQ(b.Notes_Sonnantes(1), std::vector<int>{65});
}

// The bar and the quick play both take the player's volume from the grid through Volume_Grille:
// a blank or garbled value must not mute one and not the other.
TEST(Barre_Ecoute, PlayerVolumeReadOneWay) {
    // Blank or non-numeric text gives 50, and numbers are held to 1..100. Surrounding spaces and a
    // trailing % are ignored.
    const std::pair<const char*, int> cas[] = {{"75", 75},   {"", 50},     {"abc", 50}, {"0", 1},
                                               {"250", 100}, {" 30 ", 30}, {"80%", 80}};
    for (const auto& [texte, attendu] : cas) {
        SCOPED_TRACE(texte);
        grid::Grille g = Grille("4/4", {{"1.1.1", "C Maj", "C", ""}});
        g.Reglages_Ecoute.Volume_Lecteur = texte;
        EXPECT_EQ(Volume_Grille(g.Reglages_Ecoute), attendu);
        EXPECT_EQ(Ouvrir_Barre_Ecoute(g, 0).Volume_Lecteur, attendu);
    }
}

TEST(Construire_Liste_Accords, SlotsEndsAndTheAddedFirstChord) {
    // Each expected chord lists its notes highest first, padded with 0, then its slot, then two
    // further fields. Slots count from the first eighth of the start's bar. Slot_Fin is the slot
    // of the line that ends the last chord, or none.
    const struct {
        std::string_view nom;
        std::vector<Ligne> lignes;
        int debut, fin;
        std::vector<Accord_Ecoute> accords;
        std::optional<long> fin_slot;
    } cas[] = {
        {"two chords, nothing after",
         {{"1.1.1", "C Maj", "C", ""}, {"1.3.1", "", "F", ""}},
         1,
         24,
         {{{67, 64, 60, 0}, 1, 0, 7}, {{69, 65, 60, 0}, 5, 5, 0}},
         std::nullopt},
        {"the line after the range ends the last chord",
         {{"1.1.1", "C Maj", "C", ""}, {"2.1.1", "", "F", ""}, {"3.1.1", "", "G", ""}},
         1,
         2,
         {{{67, 64, 60, 0}, 1, 0, 7}, {{69, 65, 60, 0}, 9, 5, 0}},
         17},
        {"a third line without chord stops the list and ends it",
         {{"1.1.1", "C Maj", "C", ""}, {"2.1.1", "", "F", ""}, {"2.3.1", "", "", ""}},
         1,
         24,
         {{{67, 64, 60, 0}, 1, 0, 7}, {{69, 65, 60, 0}, 9, 5, 0}},
         13},
        {"a start at 3.3.1 plays the previous chord from 3.1.1",
         {{"1.1.1", "C Maj", "C", ""}, {"3.3.1", "", "F", ""}},
         2,
         24,
         {{{67, 64, 60, 0}, 1, 0, 7}, {{69, 65, 60, 0}, 5, 5, 0}},
         std::nullopt},
        {"without a chord before, the start's own chord from 3.1.1",
         {{"1.1.1", "C Maj", "", ""}, {"3.3.1", "", "F", ""}},
         2,
         24,
         {{{69, 65, 60, 0}, 1, 5, 0}, {{69, 65, 60, 0}, 5, 5, 0}},
         std::nullopt},
    };
    for (const auto& c : cas) {
        // The lines are written here rather than through Grille, so that each case sets only
        // position, key and chord.
        grid::Grille g = Grille("4/4", {});
        for (std::size_t j = 0; j < c.lignes.size(); ++j) {
            g.Ecrire_Position(static_cast<int>(j), 1, c.lignes[j].position);
            g.Lignes[j].Tonalite = c.lignes[j].tonalite;
            g.Lignes[j].Accord = c.lignes[j].accord;
        }
        analysis::Analyser_Tout(g);
        Barre_Ecoute b = Ouvrir_Barre_Ecoute(g, 0);
        // Debut_Lecture and Fin_Lecture are column numbers counted from 1, so a start of 2 is the
        // second line.
        b.Debut_Lecture = c.debut;
        b.Fin_Lecture = c.fin;
        const Liste_Accords_Ecoute l = Construire_Liste_Accords(b);
        EXPECT_EQ(l.Accords, c.accords) << c.nom;
        // With an end of 2, the third line at 3.1.1 ends F at slot 17 = 2 × 8 + 1. The chordless
        // line at 2.3.1 ends it at 13.
        EXPECT_EQ(l.Slot_Fin, c.fin_slot) << c.nom;
    }
}

TEST(Fichier_Voicing, TempoOctaveAndStartCheck) {
    // Doubling multiplies by two and holds the result to at most 300: 149 gives 298, while 150 and
    // 160 both give 300. Without doubling the tempo is kept as it is.
    const struct {
        int tempo;
        bool doubler;
        int attendu;
    } tempos[] = {
        {160, true, 300}, {149, true, 298}, {150, true, 300}, {240, false, 240}, {40, true, 80}};
    for (const auto& t : tempos)
        EXPECT_EQ(Tempo_Fichier(t.tempo, t.doubler), t.attendu) << t.tempo;

    Barre_Ecoute b = Ouvrir_Barre_Ecoute(Grille("4/4", {{"1.1.1", "C Maj", "C", ""}}), 0);
    b.Octave_Ecoute = 2; // "-1", tessitura "c": row 16 is 48
    const std::string octets = Fichier_Voicing(b).bytes();
    // The C sounds an octave down, as a note-on for 48 at velocity 100, and never at 60.
    EXPECT_NE(octets.find(Octets({0x90, 48, 100})), std::string::npos);
    EXPECT_EQ(octets.find(Octets({0x90, 60, 100})), std::string::npos);

    // The start column holds both a position and a chord, so nothing is reported.
    EXPECT_EQ(Verifier_Debut(b), std::nullopt);
    // The second column has no position. Once it is given one, its missing chord is reported
    // instead, so the position is checked first.
    b.Debut_Lecture = 2;
    ASSERT_TRUE(Verifier_Debut(b));
    EXPECT_EQ(Verifier_Debut(b)->texte,
              "Il n'y a pas de N° de mesure à la position indiquée par le curseur 'Début'.\n");
    b.Colonnes[1].Position = "2.1.1";
    EXPECT_EQ(Verifier_Debut(b)->texte,
              "Il n'y a pas d'accord à la position indiquée par le curseur 'Début'.\n");
}

TEST(Fichier_Ecoute, PerUserFolderAndRemovalWhenPlaybackStops) {
    // An absolute cache folder is used as given; a relative or absent one falls back to .cache
    // under the home folder.
    EXPECT_EQ(Dossier_Ecoute("/x/cache", "/home/u"), "/x/cache/quarnel");
    EXPECT_EQ(Dossier_Ecoute("relatif", "/home/u"), "/home/u/.cache/quarnel");
    EXPECT_EQ(Dossier_Ecoute(nullptr, "/home/u"), "/home/u/.cache/quarnel");

    Dossier_Temporaire d;
    const std::string dossier = (d / "cache" / "quarnel").string();
    // Neither cache folder exists yet, and the file is still written, as voicing.mid, into a
    // folder that now exists.
    const Fichier_Ecoute f = Ecrire_Fichier_Ecoute(MidiFileWriter{}, dossier);
    EXPECT_EQ(f.erreur, "");
    EXPECT_EQ(f.chemin, dossier + "/voicing.mid");
    EXPECT_TRUE(fs::exists(f.chemin));
    Supprimer_Fichier_Ecoute(f.chemin);
    EXPECT_FALSE(fs::exists(f.chemin));
}

TEST(Fichier_Jeu_Rapide, NeedsAPlayableChord) {
    const Reglages_Son son;
    // An empty chord, or one the player cannot read, gives no file.
    EXPECT_FALSE(Fichier_Jeu_Rapide("", "C Majeur", "4/4", son));
    EXPECT_FALSE(Fichier_Jeu_Rapide("H 7", "C Majeur", "4/4", son));
    // A scale without notes leaves its track with the volume alone.
    const auto f = Fichier_Jeu_Rapide("C", "C MinMeLy", "4/4", son);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->trackCount(), 3);
    EXPECT_EQ(f->eventCount(), 2 + 1 + 6 + 1);
}

// ---- The layer export --------------------------------------------------------------------------

TEST(Tramels, LinesReadUpToTheFirstMissingCell) {
    // Of the five flags, only the second is set: it requests the chords layer alone.
    const Tramels_Demandes accords{false, true, false, false, false};
    const grid::Grille g = Grille("4/4", {{"1.1.1", "C Maj", "C", ""},
                                          {"2.1.1", "", "G 7", ""},
                                          {"3.1.1", "", "", ""},
                                          {"4.1.1", "", "F", ""}});
    // Reading stops at the 3.1.1 line, which has no chord, so F at 4.1.1 is never reached. That
    // leaves C at slot 1 and G 7 at slot 9.
    const Tramels t = Evenements_Tramels(g, accords);
    ASSERT_FALSE(t.Refus);
    ASSERT_EQ(t.Couches[Tramel_Accords].size(), 2u);
    EXPECT_EQ(t.Couches[Tramel_Accords][0].Slot, 1);
    EXPECT_EQ(t.Couches[Tramel_Accords][1].Slot, 9);
    EXPECT_EQ(t.Couches[Tramel_Accords][1].Texte, "G 7");
    // Keys chosen: the second line has no key of its own, so only the first is read.
    const Tramels cles = Evenements_Tramels(g, {true, true, false, false, false});
    EXPECT_EQ(cles.Couches[Tramel_Accords].size(), 1u);
}

TEST(Tramels, ALaterLineOnTheSameSlotReplacesTheEarlier) {
    // Both lines fall on 1.1.1, so one event remains: the later line's.
    const grid::Grille g =
        Grille("4/4", {{"1.1.1", "C Maj", "C", ""}, {"1.1.1", "C Maj", "D m", ""}});
    const Tramels t = Evenements_Tramels(g, {false, true, false, false, false});
    ASSERT_EQ(t.Couches[Tramel_Accords].size(), 1u);
    EXPECT_EQ(t.Couches[Tramel_Accords][0].Texte, "D m");
}

TEST(Tramels, BorrowingsAndEnrichmentsTexts) {
    const grid::Grille g = Grille("4/4", {{"1.1.1", "C Maj", "G 7", "G Mixolydien"}});
    // Keys, plus the last two layers: borrowings and enrichments.
    const Tramels_Demandes tous{true, false, false, true, true};
    const Tramels t = Evenements_Tramels(g, tous);
    ASSERT_EQ(t.Couches[Tramel_Alterations].size(), 1u);
    // The borrowings text begins with the line number.
    EXPECT_EQ(t.Couches[Tramel_Alterations][0].Texte,
              "1 - Emprunts sur Accord de G 7 appartenant au Mode C Maj");
    const std::string octets = Fichier_Tramels(t, tous, "4/4").bytes();
    // Layer 4 names the harmony without the line number; layer 3 has an empty text.
    EXPECT_NE(octets.find("\xFF\x01\x32- Enrichissements de G 7 appartenant au Mode C Maj"),
              std::string::npos);
    // A text meta event of length 0.
    EXPECT_NE(octets.find(Octets({0xFF, 0x01, 0x00})), std::string::npos);
    // The track name carries à as the single byte 0xE0.
    EXPECT_NE(octets.find("Tramel__Enrichissements (\xE0 muter)"), std::string::npos);
}

TEST(Tramels, LimitsRefusedNamingTheLine) {
    // Slot 2032 is the last one: 254.4.2 in 4/4; 255.1.1 is beyond.
    const grid::Grille dernier =
        Grille("4/4", {{"1.1.1", "C Maj", "C", ""}, {"254.4.2", "", "F", ""}});
    // 254.4.2 in 4/4 is 253 × 8 + 3 × 2 + 2 = 2032, so it is accepted.
    EXPECT_FALSE(Evenements_Tramels(dernier, {false, true, false, false, false}).Refus);
    const grid::Grille au_dela =
        Grille("4/4", {{"1.1.1", "C Maj", "C", ""}, {"255.1.1", "", "F", ""}});
    const Tramels t = Evenements_Tramels(au_dela, {false, true, false, false, false});
    ASSERT_TRUE(t.Refus);
    // The refusal names the line that goes past the last slot.
    EXPECT_NE(t.Refus->texte.find("La ligne 2 "), std::string::npos) << t.Refus->texte;

    grid::Grille pleine;
    pleine.FixerNombreLignes(128);
    for (int j = 0; j < 128; ++j) {
        pleine.Ecrire_Position(j, 1, std::to_string(j + 1) + ".1.1");
        pleine.Lignes[static_cast<std::size_t>(j)].Accord = "C";
    }
    analysis::Analyser_Tout(pleine);
    const Tramels trop = Evenements_Tramels(pleine, {false, true, false, false, false});
    ASSERT_TRUE(trop.Refus);
    EXPECT_NE(trop.Refus->texte.find("La ligne 128 "), std::string::npos) << trop.Refus->texte;
    EXPECT_NE(trop.Refus->texte.find("127"), std::string::npos);
}

TEST(Tramels, AGridShownInFlatsIsExportedInSharpsAndLeftAsItWas) {
    grid::Grille g = Grille("4/4", {{"1.1.1", "C Maj", "C", ""}});
    // A flat key signature on the grid, with a chord spelt in flats.
    g.Clef = "b";
    g.Lignes[0].Accord = "Db 7";
    const Export_Tramel x = Construire_Tramel(g, {false, true, false, false, false});
    ASSERT_TRUE(x.fichier);
    // The file spells the chord C# 7, while the grid's chord and key signature come back
    // unchanged.
    EXPECT_NE(x.fichier->bytes().find("Accord C# 7"), std::string::npos);
    EXPECT_EQ(g.Lignes[0].Accord, "Db 7");
    EXPECT_EQ(g.Clef, "b");
}

// A file of silent tracks is refused, saying what the first line lacks; a grid that sounds at
// least one note is exported.
TEST(Tramels, AnExportThatWouldSoundNothingIsRefused) {
    const Tramels_Demandes accords{false, true, false, false, false};
    const Tramels_Demandes cles_gammes{true, false, true, false, false};
    // Each refusal is the fixed text wrapped around the reason drawn from the first line. When
    // keys and scales are requested, the first line needs both. A line with a chord but no key is
    // still exported.
    const struct {
        const char* nom;
        grid::Grille g;
        Tramels_Demandes demandes;
        const char* refus; // "" when exported
    } cas[] = {
        {"grille neuve", grid::Grille(), accords, "la ligne 1 n'a pas d'accord."},
        {"sans position", Grille("4/4", {{"", "C Maj", "C", ""}}), accords,
         "la ligne 1 n'a pas de position."},
        {"sans tonalité", Grille("4/4", {{"1.1.1", "", "", "C Majeur"}}), cles_gammes,
         "la ligne 1 n'a pas de tonalité."},
        {"sans gamme", Grille("4/4", {{"1.1.1", "C Maj", "C", ""}}), cles_gammes,
         "la ligne 1 n'a pas de gamme."},
        // Lines read, but a chord the player cannot read sounds nothing.
        {"accord illisible", Grille("4/4", {{"1.1.1", "", "H 7", ""}}), accords,
         "aucune ligne ne donne de note."},
        {"un accord", Grille("4/4", {{"1.1.1", "", "C", ""}}), accords, ""},
        {"des tonalités sans accord", Grille("4/4", {{"1.1.1", "C Maj", "", "C Majeur"}}),
         cles_gammes, ""},
    };
    for (const auto& c : cas) {
        const Export_Tramel x = Construire_Tramel(c.g, c.demandes);
        // An empty refus marks a case that must be exported.
        if (std::string_view(c.refus).empty()) {
            EXPECT_FALSE(x.refus) << c.nom;
            EXPECT_TRUE(x.fichier) << c.nom;
            continue;
        }
        ASSERT_TRUE(x.refus) << c.nom;
        EXPECT_FALSE(x.fichier) << c.nom;
        EXPECT_EQ(x.refus->texte, "Désolé !!!\nLe tramel MIDI serait vide : " +
                                      std::string(c.refus) + " Le tramel MIDI n'a pas été généré.")
            << c.nom;
    }
}

TEST(Tramels, NameOfTheFileWritten) {
    const struct {
        // Any trailing .mid is removed before -mly.mid is added, whatever its case and even when
        // repeated. An existing -mly is not added twice, and a folder whose name ends in .mid is
        // left alone.
        std::string_view choisi, ecrit;
    } cas[] = {{"/d/piste.mid", "/d/piste-mly.mid"},
               {"/d/piste-mly.mid", "/d/piste-mly.mid"},
               {"/d/piste", "/d/piste-mly.mid"},
               {"/d/piste.MID", "/d/piste-mly.mid"},
               {"/d/piste.mid.mid", "/d/piste-mly.mid"},
               {"/d.mid/piste", "/d.mid/piste-mly.mid"},
               {"piste-mly", "piste-mly.mid"}};
    for (const auto& c : cas)
        EXPECT_EQ(Nom_Fichier_Tramel(c.choisi), c.ecrit) << c.choisi;
}
