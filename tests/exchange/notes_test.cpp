// Chords from the notes of a score or a MIDI file: a chorale phrase written here as MusicXML and
// as MIDI (format 0 and 1, by the program's own writer) comes back as the grid of its chords; the
// readers' details (ties, backup, divisions, transposing parts, pickups, metres the grid lacks);
// files without notes refused.
#include "exchange/notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/choral_notes.h"
#include "grid/dimensions.h"

namespace quarnel::exchange {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Accords_Grille(const grid::Grille& g) {
    std::vector<std::string> r;
    for (int j = 0; j < g.Nombre_Lignes; ++j)
        if (!g.Lignes[static_cast<std::size_t>(j)].Accord.empty())
            r.push_back(g.Lignes[static_cast<std::size_t>(j)].Accord);
    return r;
}
std::vector<std::string> Positions_Grille(const grid::Grille& g) {
    std::vector<std::string> r;
    for (int j = 0; j < g.Nombre_Lignes; ++j)
        if (!g.Lignes[static_cast<std::size_t>(j)].Accord.empty())
            r.push_back(g.Position(j, grid::Colonne_Reference));
    return r;
}

const std::vector<std::string> Positions_Temps = {"1.1.1", "1.2.1", "1.3.1", "1.4.1",
                                                  "2.1.1", "2.2.1", "2.3.1", "2.4.1"};

TEST(AccordsDesNotes, TheChoralePhraseGivesItsChordsOnEveryBeat) {
    const auto voix = choral_notes::Voix_Choral();
    struct Cas {
        const char* nom;
        std::string octets;
        const char* fichier;
    };
    const std::vector<Cas> cas = {
        {"MusicXML partwise", choral_notes::MusicXML_Choral(voix), "choral.musicxml"},
        {"MusicXML timewise", choral_notes::MusicXML_Choral(voix, true), "choral.xml"},
        {"MIDI format 1", choral_notes::Midi_Choral(voix, 1), "choral.mid"},
        {"MIDI format 0", choral_notes::Midi_Choral(voix, 0), "choral.midi"},
        {"MIDI format 1 with drums", choral_notes::Midi_Choral(voix, 1, true), "batterie.mid"},
        {"MIDI format 0 with drums", choral_notes::Midi_Choral(voix, 0, true), "batterie0.mid"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = Importer_Notes_Texte(c.octets, c.fichier, Decoupe::Temps);
        ASSERT_TRUE(r.Import.grille) << r.Import.erreur;
        const auto& g = *r.Import.grille;
        EXPECT_EQ(g.Metrique_Courante, "4/4");
        EXPECT_EQ(Accords_Grille(g), choral_notes::Accords);
        EXPECT_EQ(Positions_Grille(g), Positions_Temps);
        EXPECT_EQ(r.Import.Lignes, 8);
        // Passing note and suspension aside, every chord explains most of what sounds.
        EXPECT_TRUE(r.Incertains.empty());
        const bool batterie = std::string(c.nom).ends_with("drums");
        EXPECT_EQ(r.Import.remarque.find("notes de batterie (canal 10) ignorées") !=
                      std::string::npos,
                  batterie)
            << r.Import.remarque;
    }
}

TEST(AccordsDesNotes, TheCutChosenDecidesWhereChordsMayChange) {
    const std::string xml = choral_notes::MusicXML_Choral(choral_notes::Voix_Choral());
    struct Cas {
        Decoupe decoupe;
        std::vector<std::string> temps; // the beat and half each chord may start on
    };
    const std::vector<Cas> cas = {
        {Decoupe::Mesure, {"1.1"}},
        {Decoupe::Demi_Mesure, {"1.1", "3.1"}},
        {Decoupe::Temps, {"1.1", "2.1", "3.1", "4.1"}},
    };
    for (const auto& c : cas) {
        const auto r = Importer_Notes_Texte(xml, "choral.musicxml", c.decoupe);
        ASSERT_TRUE(r.Import.grille) << r.Import.erreur;
        const auto positions = Positions_Grille(*r.Import.grille);
        EXPECT_FALSE(positions.empty());
        for (const auto& p : positions)
            EXPECT_NE(std::find(c.temps.begin(), c.temps.end(), p.substr(p.find('.') + 1)),
                      c.temps.end())
                << p;
    }
    // As the music asks: the chorale changes on every beat and nowhere else.
    const auto r = Importer_Notes_Texte(xml, "choral.musicxml", Decoupe::Auto);
    ASSERT_TRUE(r.Import.grille) << r.Import.erreur;
    EXPECT_EQ(Positions_Grille(*r.Import.grille), Positions_Temps);
    EXPECT_EQ(Accords_Grille(*r.Import.grille), choral_notes::Accords);
    EXPECT_EQ(Lire_Decoupe("half"), Decoupe::Demi_Mesure);
    EXPECT_EQ(Lire_Decoupe("bar"), std::nullopt);
}

// A score whose parts are written by hand: `mesures` is the inside of each measure of one part.
std::string Partition(const std::vector<std::string>& mesures, const std::string& attributs) {
    std::string xml = "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"/>"
                      "</part-list><part id=\"P1\">";
    for (std::size_t i = 0; i < mesures.size(); ++i)
        xml += "<measure number=\"" + std::to_string(i + 1) + "\">" +
               (i == 0 ? "<attributes>" + attributs + "</attributes>" : "") + mesures[i] +
               "</measure>";
    return xml + "</part></score-partwise>";
}
std::string Note(const char* step, int octave, int duree, const std::string& plus = "",
                 int alter = 0) {
    return std::string("<note><pitch><step>") + step + "</step>" +
           (alter != 0 ? "<alter>" + std::to_string(alter) + "</alter>" : "") + "<octave>" +
           std::to_string(octave) + "</octave></pitch><duration>" + std::to_string(duree) +
           "</duration>" + plus + "</note>";
}

TEST(AccordsDesNotes, MusicXmlReaderDetails) {
    // A chord written with <chord/> whose C is tied over the bar, a grace note left out, a cue
    // note in another voice that takes time but does not sound, a divisions change, and a
    // transposing part (a clarinet in B flat sounds a tone lower).
    const std::string xml = Partition(
        {Note("C", 4, 8, "<tie type=\"start\"/>") + Note("E", 4, 8, "<chord/>") +
             Note("G", 4, 8, "<chord/>") +
             "<note><grace/><pitch><step>F</step><octave>4</octave></pitch></note>" +
             "<backup><duration>8</duration></backup>" +
             "<note><cue/><pitch><step>B</step><octave>4</octave></pitch><duration>8</duration>"
             "</note>",
         "<attributes><divisions>2</divisions></attributes>" +
             Note("C", 4, 2, "<tie type=\"stop\"/>") + Note("A", 3, 2)},
        "<divisions>4</divisions><transpose><chromatic>-2</chromatic></transpose>"
        "<time><beats>2</beats><beat-type>4</beat-type></time>");
    const auto lu = Lire_Notes_MusicXML(xml, "details.musicxml");
    ASSERT_TRUE(lu.piece) << lu.erreur;
    const auto& p = *lu.piece;
    ASSERT_EQ(p.Notes.size(), 4u);
    EXPECT_EQ(p.Notes[0].Hauteur, 58); // C written, B flat sounding
    EXPECT_DOUBLE_EQ(p.Notes[0].Debut, 0);
    EXPECT_DOUBLE_EQ(p.Notes[0].Fin, 3); // tied over the bar: one quarter more
    EXPECT_EQ(p.Notes[1].Hauteur, 62);
    EXPECT_DOUBLE_EQ(p.Notes[1].Fin, 2);
    EXPECT_EQ(p.Notes[3].Hauteur, 55); // the A of the second measure, a G sounding
    EXPECT_DOUBLE_EQ(p.Notes[3].Debut, 3);
    EXPECT_DOUBLE_EQ(p.Notes[3].Fin, 4);
    ASSERT_EQ(p.Mesures.size(), 2u);
    EXPECT_DOUBLE_EQ(p.Mesures[1].Debut, 2);
    EXPECT_DOUBLE_EQ(p.Mesures[1].Longueur, 2);
    EXPECT_EQ(p.Mesures[1].Numerateur, 2);
    EXPECT_EQ(p.Mesures[1].Numero, "2");

    // A time-wise score has its numbers on the measures that hold the parts.
    const auto temps = Lire_Notes_MusicXML(
        choral_notes::MusicXML_Choral(choral_notes::Voix_Choral(), true), "choral.xml");
    ASSERT_TRUE(temps.piece) << temps.erreur;
    ASSERT_EQ(temps.piece->Mesures.size(), 2u);
    EXPECT_EQ(temps.piece->Mesures[1].Numero, "2");
    EXPECT_EQ(temps.piece->Notes.size(), 33u); // 34 written, the suspension's two tied as one
}

TEST(AccordsDesNotes, PickupsAndMetresTheGridLacks) {
    // A quarter-note pickup in 3/2: it fills the end of the first measure, and 3/2 is written
    // in 3/4 with its half notes as quarters.
    const std::string triade = Note("G", 3, 8) + "<backup><duration>8</duration></backup>" +
                               Note("B", 3, 8) + "<backup><duration>8</duration></backup>" +
                               Note("D", 4, 8);
    const std::string xml = Partition(
        {Note("D", 4, 4) + Note("F", 4, 4, "<chord/>", 1) + Note("A", 4, 4, "<chord/>"),
         triade + triade + triade,
         Note("C", 4, 24) + "<backup><duration>24</duration></backup>" + Note("E", 4, 24) +
             "<backup><duration>24</duration></backup>" + Note("G", 4, 24)},
        "<divisions>4</divisions><time><beats>3</beats><beat-type>2</beat-type></time>");
    const auto r = Importer_Notes_Texte(xml, "levee.musicxml", Decoupe::Temps);
    ASSERT_TRUE(r.Import.grille) << r.Import.erreur;
    const auto& g = *r.Import.grille;
    EXPECT_EQ(g.Metrique_Courante, "3/4");
    EXPECT_NE(r.Import.remarque.find("3/2 est écrite en 3/4"), std::string::npos)
        << r.Import.remarque;
    const auto accords = Accords_Grille(g);
    const auto positions = Positions_Grille(g);
    // The pickup's quarter is the last eighth of the first measure.
    EXPECT_EQ(accords, (std::vector<std::string>{"D", "G", "C"}));
    EXPECT_EQ(positions, (std::vector<std::string>{"1.3.2", "2.1.1", "3.1.1"}));
}

TEST(AccordsDesNotes, ChordsThatExplainLittleAreNamed) {
    // Seven semitones at once: no chord of the catalogue holds half of them.
    std::string cluster;
    const std::vector<std::pair<const char*, int>> notes = {{"C", 0}, {"C", 1}, {"D", 0}, {"D", 1},
                                                            {"E", 0}, {"F", 0}, {"F", 1}};
    for (const auto& [step, alter] : notes)
        cluster += Note(step, 4, 8, cluster.empty() ? "" : "<chord/>", alter);
    const auto r = Importer_Notes_Texte(Partition({cluster}, "<divisions>2</divisions>"),
                                        "cluster.musicxml", Decoupe::Mesure);
    ASSERT_TRUE(r.Import.grille) << r.Import.erreur;
    ASSERT_EQ(r.Incertains.size(), 1u);
    EXPECT_EQ(r.Incertains[0].Ligne, 1);
    EXPECT_EQ(r.Incertains[0].Position, "1.1.1");
    EXPECT_LT(r.Incertains[0].Pourcentage, 50);
    EXPECT_GT(r.Incertains[0].Pourcentage, 0);
}

TEST(AccordsDesNotes, HostileScoresAreRefusedOrReadWithinLimits) {
    std::string parties = "<score-partwise><part-list/>";
    for (int i = 0; i < 65; ++i)
        parties += "<part id=\"P" + std::to_string(i) + "\"/>";
    parties += "</score-partwise>";
    struct Cas {
        std::string xml;
        const char* refus;
    };
    const std::vector<Cas> cas = {
        {std::string(1'000'001, '<'), "compte trop d'éléments XML"},
        {parties, "a trop de parties"},
        {"<score-partwise><part-list", "est endommagé"},
    };
    for (const auto& c : cas) {
        const auto r = Lire_Notes_MusicXML(c.xml, "h.musicxml");
        EXPECT_FALSE(r.piece);
        EXPECT_NE(r.erreur.find(c.refus), std::string::npos) << r.erreur;
        EXPECT_NE(r.erreur.find("« h.musicxml »"), std::string::npos) << r.erreur;
    }
    // Twenty thousand notes of one pitch sounding at once, each tied to nothing: read in one walk
    // (a reader that looked back over the notes still sounding would take hours).
    std::string pile = Note("C", 4, 4, "<tie type=\"stop\"/>");
    for (int i = 0; i < 20'000; ++i)
        pile += Note("C", 4, 4, "<chord/><tie type=\"stop\"/><tie type=\"start\"/>");
    const auto lu = Lire_Notes_MusicXML(Partition({pile}, "<divisions>1</divisions>"), "p.xml");
    ASSERT_TRUE(lu.piece) << lu.erreur;
    EXPECT_EQ(lu.piece->Notes.size(), 20'001u);
}

TEST(AccordsDesNotes, FilesWithoutNotesAreRefused) {
    const auto voix = choral_notes::Voix_Choral();
    std::vector<choral_notes::Voix> vides(4);
    midi::MidiFileWriter seul_tempo;
    seul_tempo.setTempo(500000);
    midi::MidiFileWriter batterie;
    batterie.selectTrack(batterie.addTrack());
    batterie.channelEvent(0x99, 36, 100, 0);
    batterie.channelEvent(0x89, 36, 0, 96);
    struct Cas {
        std::string octets;
        const char* fichier;
        const char* refus;
    };
    const std::vector<Cas> cas = {
        {seul_tempo.bytes(), "vide.mid", "Le fichier « vide.mid » ne contient aucune note."},
        {batterie.bytes(), "tambour.mid",
         "Le fichier « tambour.mid » ne contient aucune note hors de la batterie."},
        {Partition({"<note><rest/><duration>4</duration></note>"}, "<divisions>1</divisions>"),
         "silence.musicxml", "Le fichier « silence.musicxml » ne contient aucune note."},
        {"MThd", "court.mid", "Le fichier « court.mid » n'est pas un fichier MIDI."},
        {"<opus/>", "opus.xml", "Le fichier « opus.xml » n'est pas une partition MusicXML."},
    };
    for (const auto& c : cas) {
        const auto r = Importer_Notes_Texte(c.octets, c.fichier, Decoupe::Auto);
        EXPECT_FALSE(r.Import.grille);
        EXPECT_EQ(r.Import.erreur, c.refus);
    }
}

} // namespace
} // namespace quarnel::exchange
