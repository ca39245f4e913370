// MusicXML out and back in. Every exported file is validated against the MusicXML 4.0 schema by
// xmllint (no network: the schema's addresses go through the catalog beside it), and every
// exported chord is read back by the format's own rules, written here apart from the program's
// reader: the kind's intervals, an added degree counted from a dominant chord, an altered or
// subtracted degree from the chord's own.
#include "exchange/echange.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "entrees_hostiles.h"
#include "io/grid_file.h"
#include "theory/chords.h"
#include "theory/lecture.h"

namespace quarnel::exchange {
namespace {

namespace fs = std::filesystem;

// Directory of test data, fixed at build time; the schema and its catalog, and the scores from
// other programs, are looked up under it.
const fs::path Donnees = QUARNEL_TEST_DATA_DIR;

// Gives each test a scratch directory of its own, created before the test and removed with all its
// contents after it. Every file a test writes or exports goes through Chemin, so nothing outlives
// the test.
class Echange : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name both go into the directory's name, so two test
        // binaries run in parallel, or two tests of one run, never write into the same files.
        dossier_ = fs::temp_directory_path() /
                   ("quarnel_echange_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // create_directories also makes any missing parents and does not fail when the directory
        // is already there.
        fs::create_directories(dossier_);
    }
    // remove_all takes everything the test left: exports, unpacked containers, xmllint's output
    // and the zips built for the refusals.
    void TearDown() override { fs::remove_all(dossier_); }
    // Joins a bare name to the test's directory. A name holding a slash would reach into a
    // subdirectory, which the unpacking step below relies on for "deballe".
    std::string Chemin(std::string_view nom) const { return (dossier_ / nom).string(); }

    // Exports, checks the file against the schema, and answers its XML text.
    std::string Exporter_Valide(const grid::Grille& g, std::string_view nom = "grille.musicxml") {
        // The name decides how the output is checked: a name ending in .mxl is treated as a zip
        // container and unpacked first, and any other name is validated as it stands.
        const std::string chemin = Chemin(nom);
        // An empty string from Exporter_MusicXML means the file was written. Any other value is
        // the error text, which the failing check prints. The validation still runs afterwards.
        EXPECT_EQ(Exporter_MusicXML(g, chemin), "");
        std::string xml_chemin = chemin;
        if (chemin.ends_with(".mxl")) {
            // The container's score, unpacked with the system's own tool.
            const std::string cible = Chemin("deballe");
            // std::system answers 0 only when the shell chain and Python both succeed. A non-zero
            // status fails the test, but the checks that follow still run against whatever was
            // unpacked.
            EXPECT_EQ(std::system(("cd '" + dossier_.string() +
                                   "' && mkdir -p deballe && cd deballe && "
                                   "python3 -c 'import zipfile,sys; "
                                   "zipfile.ZipFile(sys.argv[1]).extractall()' '" +
                                   chemin + "'")
                                      .c_str()),
                      0);
            // A container must hold META-INF/container.xml, and its mimetype entry must carry the
            // MusicXML container type on its first line.
            EXPECT_TRUE(fs::exists(cible + "/META-INF/container.xml"));
            std::ifstream mime(cible + "/mimetype");
            std::string type;
            std::getline(mime, type);
            EXPECT_EQ(type, "application/vnd.recordare.musicxml");
            // The score inside the container is expected under the name score.musicxml. From here
            // on, both the schema check and the returned text use that file instead of the zip.
            xml_chemin = cible + "/score.musicxml";
        }
        // The schema's imports name remote addresses. XML_CATALOG_FILES maps them to the local
        // copies beside it, and --nonet forbids any fetch, so the check runs offline.
        const fs::path schema = Donnees / "musicxml-4.0";
        const std::string commande = "XML_CATALOG_FILES='" + (schema / "catalog.xml").string() +
                                     "' xmllint --noout --nonet --schema '" +
                                     (schema / "musicxml.xsd").string() + "' '" + xml_chemin +
                                     "' > '" + Chemin("xmllint.txt") + "' 2>&1";
        // xmllint's messages go to a file so that a failure can print them. The exit code is 0
        // only when the document is well formed and valid against the schema.
        const int code = std::system(commande.c_str());
        std::ifstream sortie(Chemin("xmllint.txt"));
        std::stringstream texte;
        texte << sortie.rdbuf();
        EXPECT_EQ(code, 0) << texte.str();
        // Read in binary so the returned text is byte for byte what was written. The tests parse
        // it with pugixml.
        std::ifstream f(xml_chemin, std::ios::binary);
        std::stringstream xml;
        xml << f.rdbuf();
        return xml.str();
    }

    // Set in SetUp; it is the only state the fixture holds across a test.
    fs::path dossier_;
};

// ---- The format's rules, apart from the program ----------------------------------------------

// Semitones of degrees 1..13 of the kinds an export may hold.
std::map<std::string, std::map<int, int>> Kinds_Reference() {
    // Semitones above the root for each degree of a kind, after the MusicXML kind values. Example:
    // "minor-seventh" on D (2) gives 2, 5, 9 and 0, that is D, F, A and C.
    return {
        {"major", {{1, 0}, {3, 4}, {5, 7}}},
        {"minor", {{1, 0}, {3, 3}, {5, 7}}},
        {"augmented", {{1, 0}, {3, 4}, {5, 8}}},
        {"diminished", {{1, 0}, {3, 3}, {5, 6}}},
        {"dominant", {{1, 0}, {3, 4}, {5, 7}, {7, 10}}},
        {"major-seventh", {{1, 0}, {3, 4}, {5, 7}, {7, 11}}},
        {"minor-seventh", {{1, 0}, {3, 3}, {5, 7}, {7, 10}}},
        {"diminished-seventh", {{1, 0}, {3, 3}, {5, 6}, {7, 9}}},
        {"augmented-seventh", {{1, 0}, {3, 4}, {5, 8}, {7, 10}}},
        {"half-diminished", {{1, 0}, {3, 3}, {5, 6}, {7, 10}}},
        {"major-minor", {{1, 0}, {3, 3}, {5, 7}, {7, 11}}},
        {"major-sixth", {{1, 0}, {3, 4}, {5, 7}, {6, 9}}},
        {"minor-sixth", {{1, 0}, {3, 3}, {5, 7}, {6, 9}}},
        {"suspended-second", {{1, 0}, {2, 2}, {5, 7}}},
        {"suspended-fourth", {{1, 0}, {4, 5}, {5, 7}}},
    };
}

// The pitch classes a <harmony> means.
std::set<int> Notes_Harmonie(pugi::xml_node h) {
    // Pitch classes of the natural steps. Any other letter makes at() throw, so a root outside A
    // to G ends the test with an exception.
    static const std::map<char, int> pas = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                            {'G', 7}, {'A', 9}, {'B', 11}};
    // Degrees as counted from a dominant seventh chord, the rule for an added degree; compound
    // degrees fold into the octave (9 is 2, 11 is 5, 13 is 9).
    static const std::map<int, int> dominante = {{1, 0}, {2, 2},  {3, 4}, {4, 5},  {5, 7},
                                                 {6, 9}, {7, 10}, {9, 2}, {11, 5}, {13, 9}};
    // The root is its step plus root-alter; an absent alter reads as 0. Example: B with alter -1
    // gives 11 - 1 = 10.
    const int racine = pas.at(h.child("root").child_value("root-step")[0]) +
                       h.child("root").child("root-alter").text().as_int();
    const auto kinds = Kinds_Reference();
    // The kind's text content chooses the intervals; its text attribute plays no part in the
    // notes.
    const auto kind = kinds.find(h.child_value("kind"));
    // An unknown kind fails with its name and yields an empty set, which then differs from the
    // grid's notes unless those are empty too.
    EXPECT_NE(kind, kinds.end()) << h.child_value("kind");
    if (kind == kinds.end()) return {};
    std::map<int, int> degres = kind->second;
    std::set<int> ajouts;
    // Each degree element is applied in document order. "add" goes into a separate set using the
    // dominant table plus the alteration; "alter" shifts a degree the kind already holds, and at()
    // throws if the kind lacks it; any other type removes the degree. Example: dominant on C with
    // add 9, alter -1 adds 2 - 1 = 1, C sharp.
    for (auto d : h.children("degree")) {
        const int valeur = d.child("degree-value").text().as_int();
        const int alteration = d.child("degree-alter").text().as_int();
        const std::string type = d.child_value("degree-type");
        if (type == "add")
            ajouts.insert(dominante.at(valeur) + alteration);
        else if (type == "alter")
            degres.at(valeur) += alteration;
        else
            degres.erase(valeur);
    }
    // Adding 12 after the first modulo keeps negative sums in 0 to 11. Example: root C flat is 0 -
    // 1 = -1; -1 % 12 is -1, and (-1 + 12) % 12 gives 11.
    std::set<int> notes;
    for (const auto& [d, s] : degres)
        notes.insert(((racine + s) % 12 + 12) % 12);
    for (const int s : ajouts)
        notes.insert(((racine + s) % 12 + 12) % 12);
    return notes;
}

// The program's own reading of a grid chord, kept to non-negative values, so the comparison is
// between pitch-class sets alone.
std::set<int> Notes_Grille(const std::string& accord) {
    std::set<int> notes;
    for (const int n : theory::Lire_Accord(accord).Notes)
        if (n >= 0) notes.insert(n);
    return notes;
}

// A grid's lines as "line: chord @ column=position ...", lines with a chord only, and scales.
std::vector<std::string> Vue(const grid::Grille& g) {
    std::vector<std::string> v;
    // Only the first Nombre_Lignes lines count; chords stored past that count are not shown.
    for (int j = 0; j < g.Nombre_Lignes; ++j) {
        const auto& l = g.Lignes[static_cast<std::size_t>(j)];
        if (l.Accord.empty()) continue;
        std::string t = std::to_string(j + 1) + ": " + l.Accord + " @";
        for (int c = 1; c < grid::Colonnes_Positions; ++c)
            if (!g.Position(j, c).empty()) t += " " + std::to_string(c) + "=" + g.Position(j, c);
        // The scale, if any, closes the entry in brackets, so a scale lost on export or import
        // shows up as a difference.
        if (!l.Gamme.empty()) t += " [" + l.Gamme + "]";
        v.push_back(t);
    }
    return v;
}

// Builds a grid of the given metre from literal lines. Each pair's string is the chord of the next
// line; its list fills columns 1, 2 and so on in order, and an empty string leaves that cell
// empty. Example: {"C 9", {"3.4.2", "", "6.2.1"}} puts 3.4.2 in column 1 and 6.2.1 in column 3.
grid::Grille
Grille_De(std::string_view metrique,
          std::initializer_list<std::pair<std::string, std::vector<std::string>>> lignes) {
    grid::Grille g;
    g.InitNouveau(metrique);
    int j = 0;
    for (const auto& [accord, positions] : lignes) {
        g.Lignes[static_cast<std::size_t>(j)].Accord = accord;
        for (std::size_t c = 0; c < positions.size(); ++c)
            g.Table_Positions[c + 1][static_cast<std::size_t>(j)] = positions[c];
        ++j;
    }
    return g;
}

// For four roots, one line per catalogue chiffrage, each on beat 1 of its own measure. The export
// must validate, and each measure's harmony, read by the reference rules above, must mean the same
// pitch classes as the program's reading of the chord.
TEST_F(Echange, EveryCatalogueChordOnSeveralRootsMeansTheSameNotes) {
    for (const std::string racine : {"C", "F#", "A#", "E"}) {
        grid::Grille g;
        g.InitNouveau("4/4");
        int j = 0;
        for (const auto suffixe : theory::Chiffrages_Valides) {
            g.Lignes[static_cast<std::size_t>(j)].Accord =
                suffixe.empty() ? racine : racine + " " + std::string(suffixe);
            // Line j goes to measure j + 1, so measures and lines match one to one; the reading
            // loop uses the count of measures read as the line index.
            g.Table_Positions[1][static_cast<std::size_t>(j)] = std::to_string(j + 1) + ".1.1";
            ++j;
        }
        // Makes the grid's line count the number of catalogue chords, so the export covers exactly
        // those lines.
        g.FixerNombreLignes(j);
        // A flat key signature spells the roots in flats: the notes must not change.
        g.Lignes[0].Tonalite = racine == "A#" ? "A# Maj" : "C Maj";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Exporter_Valide(g).c_str()));
        int lues = 0;
        for (auto m : doc.child("score-partwise").child("part").children("measure")) {
            const auto h = m.child("harmony");
            ASSERT_TRUE(h) << "measure " << m.attribute("number").value();
            const std::string accord = g.Lignes[static_cast<std::size_t>(lues)].Accord;
            EXPECT_EQ(Notes_Harmonie(h), Notes_Grille(accord)) << accord;
            // The kind's text attribute must equal the chiffrage the program reads from the chord,
            // so a program that shows this text shows the grid's own notation.
            EXPECT_EQ(std::string(h.child("kind").attribute("text").value()),
                      theory::Lire_Accord(accord).Chiffrage)
                << accord;
            ++lues;
        }
        // Equal counts show that no catalogue chord was left without a measure and that no extra
        // measure appeared.
        EXPECT_EQ(lues, j);
    }
}

// The grid's tempo counts quarter notes whatever the metre, as its MIDI files sound it: the
// printed mark of an x/8 metre counts twice as many eighths, and sound@tempo stays in quarters.
TEST_F(Echange, TheMetronomeMarkMeansTheTempoThatSounds) {
    // Each case gives a metre and the beat unit and count expected in the printed mark.
    struct Cas {
        const char* metrique;
        const char* unite;
        const char* par_minute;
    };
    // With a grid tempo of 100 quarters, 4/4 and 3/4 print 100 quarters. 6/8 and 7/8 print eighths
    // at 200, since an eighth lasts half a quarter. sound@tempo stays 100 in every case.
    for (const Cas& c : {Cas{"4/4", "quarter", "100"}, Cas{"3/4", "quarter", "100"},
                         Cas{"6/8", "eighth", "200"}, Cas{"7/8", "eighth", "200"}}) {
        SCOPED_TRACE(c.metrique);
        grid::Grille g = Grille_De(c.metrique, {{"C 7M", {"1.1.1"}}});
        g.Reglages_Ecoute.Tempo = "100";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Exporter_Valide(g).c_str()));
        // The mark is looked for in the first measure's first direction only.
        const auto direction =
            doc.child("score-partwise").child("part").child("measure").child("direction");
        const auto metronome = direction.child("direction-type").child("metronome");
        EXPECT_STREQ(metronome.child_value("beat-unit"), c.unite);
        EXPECT_STREQ(metronome.child_value("per-minute"), c.par_minute);
        EXPECT_STREQ(direction.child("sound").attribute("tempo").value(), "100");
    }
}

// Three chord lines in 3/4, one of them played twice through column 2, plus a key, a scale and a
// tempo; the test checks the header and then measure by measure what the score holds.
TEST_F(Echange, ScoreHoldsMetreTempoKeyScalesAndFullMeasures) {
    grid::Grille g =
        Grille_De("3/4", {{"D m7", {"1.1.1", "3.1.1"}}, {"G 7", {"1.2.2"}}, {"C 7M", {"2.1.1"}}});
    // F major has one flat, hence fifths -1 below.
    g.Lignes[0].Tonalite = "F Maj";
    g.Lignes[0].Gamme = "D Dorien";
    g.Reglages_Ecoute.Tempo = "92";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Exporter_Valide(g).c_str()));
    const auto part = doc.child("score-partwise").child("part");
    const auto attributs = part.child("measure").child("attributes");
    EXPECT_STREQ(attributs.child("time").child_value("beats"), "3");
    EXPECT_STREQ(attributs.child("time").child_value("beat-type"), "4");
    EXPECT_STREQ(attributs.child("key").child_value("fifths"), "-1");
    EXPECT_STREQ(part.child("measure").child("direction").child("sound").attribute("tempo").value(),
                 "92");
    // With no caption set, the single part is named "Sans titre".
    EXPECT_STREQ(
        doc.child("score-partwise").child("part-list").child("score-part").child_value("part-name"),
        "Sans titre");
    // The passage played again (column 2) appears again; every measure is filled with rests,
    // and the scale stands under its chord.
    std::vector<std::string> vu;
    // Walks each measure's children in order, adding up rest durations. Each harmony is recorded
    // as step, kind text, "@" and the duration reached so far, which is its offset in divisions.
    // The expected 6 for a full 3/4 measure implies two divisions to the quarter, so the G 7 at
    // 1.2.2, the second half of beat 2, is counted at 2 + 1 = 3.
    for (auto m : part.children("measure")) {
        int duree = 0;
        std::string mesure = m.attribute("number").value();
        for (auto e : m.children()) {
            if (std::string_view(e.name()) == "note") duree += e.child("duration").text().as_int();
            if (std::string_view(e.name()) == "harmony")
                mesure += " " + std::string(e.child("root").child_value("root-step")) +
                          e.child("kind").attribute("text").value() + "@" + std::to_string(duree);
            if (std::string_view(e.name()) == "direction" &&
                e.child("direction-type").child("words"))
                mesure += " [" + std::string(e.child("direction-type").child_value("words")) + "]";
        }
        // Six divisions is a full 3/4 measure at two to the quarter; a shorter sum means missing
        // rests.
        EXPECT_EQ(duree, 6) << mesure;
        vu.push_back(mesure);
    }
    // Measure 3 repeats the D m7 from column 2 together with its scale. The G 7 appears only where
    // its own position puts it.
    EXPECT_EQ(
        vu, (std::vector<std::string>{"1 Dm7@0 [D Dorien] G7@3", "2 C7M@0", "3 Dm7@0 [D Dorien]"}));
}

// The same grid is exported and read back as an uncompressed score and as a container, in 4/4, 6/8
// and 7/4. Chords, every column's positions and the scale must survive.
TEST_F(Echange, RoundTripsKeepChordsPositionsAndColumns) {
    struct Cas {
        std::string_view metrique;
        std::string_view fichier;
    };
    for (const auto& [metrique, fichier] :
         {Cas{"4/4", "aller.musicxml"}, Cas{"4/4", "aller.mxl"}, Cas{"6/8", "aller68.mxl"},
          Cas{"7/4", "aller74.musicxml"}}) {
        // Only 6/8 writes positions with two fields (measure.eighth); 4/4 and 7/4 write three
        // (measure.beat.part).
        const bool huit = metrique == "6/8";
        grid::Grille g =
            Grille_De(metrique, {{"A m7", {huit ? "1.1" : "1.1.1", huit ? "5.1" : "5.1.1"}},
                                 {"D 7", {huit ? "1.4" : "1.3.2", huit ? "5.4" : "5.3.2"}},
                                 {"G b11", {huit ? "2.1" : "2.1.1"}},
                                 {"C 9", {huit ? "3.6" : "3.4.2", "", huit ? "6.2" : "6.2.1"}},
                                 {"F# mb5b9", {huit ? "4.1" : "4.1.1"}}});
        g.Lignes[1].Gamme = "D Mixolydien";
        // The caption is a path with a folder and an extension; the expected part name is its
        // stem, "Ma grille".
        g.Caption = "/quelque/part/Ma grille.zic2";
        const std::string xml = Exporter_Valide(g, fichier);
        EXPECT_NE(xml.find("<part-name>Ma grille</part-name>"), std::string::npos);
        // Imports the file the export just wrote, by its path, so the extension chooses the reader
        // as it did the writer.
        const Resultat_Import r = Importer_Fichier(Chemin(fichier));
        ASSERT_TRUE(r.grille) << r.erreur;
        EXPECT_EQ(Vue(*r.grille), Vue(g)) << fichier;
        EXPECT_EQ(r.grille->Metrique_Courante, metrique);
        // No approximation: every chord was written in a form that reads back exactly.
        EXPECT_TRUE(r.approximations.empty());
        // Lignes counts the chord lines read, five here, one per chord line of the source grid.
        EXPECT_EQ(r.Lignes, 5);
        // The imported grid is marked as modified and has no title, so it is not tied to the path
        // it was read from.
        EXPECT_TRUE(r.grille->DDirty());
        EXPECT_TRUE(r.grille->Sans_Titre());
    }
}

// A score written by another notation program. Its chords become six lines, its key and tempo are
// taken over, and one chord that the grid cannot hold as written is reported.
TEST_F(Echange, ReadsAScoreAsOtherNotationProgramsWriteIt) {
    const Resultat_Import r =
        Importer_Fichier((Donnees / "exchange" / "autre_programme.musicxml").string());
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(Vue(*r.grille), (std::vector<std::string>{"1: D# 7M @ 1=1.1.1", "2: A# 7 @ 1=1.2.1",
                                                        "3: C m7 @ 1=1.4.1", "4: A# 7 @ 1=2.1.1",
                                                        "5: F m7 @ 1=2.3.1", "6: F m7 @ 1=3.1.1"}));
    EXPECT_EQ(r.grille->Lignes[0].Tonalite, "D# Maj");
    EXPECT_EQ(r.grille->Reglages_Ecoute.Tempo, "96");
    // Exactly one approximation: Lu is the file's own text, Ecrit is what the grid holds, and
    // Ligne counts from 1, matching "2: A# 7" in the view above.
    ASSERT_EQ(r.approximations.size(), 1u);
    EXPECT_EQ(r.approximations[0].Ligne, 2);
    EXPECT_EQ(r.approximations[0].Position, "1.2.1");
    EXPECT_EQ(r.approximations[0].Lu, "Bb9");
    EXPECT_EQ(r.approximations[0].Ecrit, "A# 7");
}

// ---- Files from elsewhere: every chord a line or named, every limit a refusal ----------------

// A harmony as notation programs write it; `suite` adds elements after the kind (an offset).
std::string Harmonie(std::string_view pas, std::string_view kind, std::string_view texte = "",
                     std::string_view suite = "") {
    // The text attribute is written only when given; `suite` goes after the kind, inside the
    // harmony. Example: Harmonie("G", "dominant", "", "<offset>40</offset>") gives a G7 moved 40
    // divisions later.
    return "<harmony><root><root-step>" + std::string(pas) + "</root-step></root><kind" +
           (texte.empty() ? "" : " text=\"" + std::string(texte) + "\"") + ">" + std::string(kind) +
           "</kind>" + std::string(suite) + "</harmony>";
}
// A rest of the given length in divisions. At Mesures' four divisions to the quarter, Note(16)
// fills a 4/4 measure and Note(1) is a sixteenth.
std::string Note(int duree) {
    return "<note><rest/><duration>" + std::to_string(duree) + "</duration></note>";
}
// A part's measures in 4/4, four divisions to the quarter.
std::string Mesures(const std::vector<std::string>& mesures) {
    // Only the first measure carries the divisions and the time signature; measures are numbered
    // from 1.
    std::string t;
    for (std::size_t i = 0; i < mesures.size(); ++i)
        t += "<measure number=\"" + std::to_string(i + 1) + "\">" +
             (i == 0 ? "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4"
                       "</beat-type></time></attributes>"
                     : "") +
             mesures[i] + "</measure>";
    return t;
}
// A part-wise score with one part per list of measures.
std::string Partition(const std::vector<std::vector<std::string>>& parties) {
    // Parts get ids P1, P2 and so on, used both in the part list and as the part's name.
    std::string liste;
    std::string corps;
    for (std::size_t p = 0; p < parties.size(); ++p) {
        const std::string id = "P" + std::to_string(p + 1);
        liste += "<score-part id=\"" + id + "\"><part-name>" + id + "</part-name></score-part>";
        corps += "<part id=\"" + id + "\">" + Mesures(parties[p]) + "</part>";
    }
    return "<score-partwise version=\"4.0\"><part-list>" + liste + "</part-list>" + corps +
           "</score-partwise>";
}

// The chords of a score's text: its harmonies other than N.C.
std::size_t Accords_Du_Texte(std::string_view xml) {
    // The XPath //harmony reaches every part, so chords of parts the import does not follow are
    // counted too; a kind of "none" is excluded.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    std::size_t n = 0;
    for (auto h : doc.select_nodes("//harmony"))
        n += std::string_view(h.node().child_value("kind")) == "none" ? 0 : 1;
    return n;
}

// A zip built here with the entries given, to show each limit of the container reader.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entrees,
                const std::string& chemin) {
    // Writes an archive with libzip. zip_source_buffer with freep 0 keeps pointers into the
    // strings without copying them, and zip_close reads them; `entrees` outlives the call, so they
    // stay valid. The archive's bytes are returned so the case table can write them under its own
    // name.
    int erreur = 0;
    zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
    EXPECT_NE(z, nullptr);
    for (const auto& [nom, contenu] : entrees) {
        zip_source_t* s = zip_source_buffer(z, contenu.data(), contenu.size(), 0);
        EXPECT_GE(zip_file_add(z, nom.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << nom;
    }
    EXPECT_EQ(zip_close(z), 0);
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream octets;
    octets << f.rdbuf();
    return octets.str();
}

// Every case is written to a file of its own name and imported by path. The import must give no
// grid, and its error must contain the expected message.
TEST_F(Echange, RefusesWhatItCannotReadNamingTheFile) {
    const std::string partition_vide =
        "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>x</part-name>"
        "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><note><rest/><duration>4"
        "</duration></note></measure></part></score-partwise>";
    // One byte past the decompressed limit. Spaces compress well, so the archive stays small while
    // its content exceeds the limit.
    std::string grand_zip_contenu(Taille_Max_Decompressee + 1, ' ');
    std::vector<std::pair<std::string, std::string>> trop;
    // From 0 up to Entrees_Max_Archive inclusive makes Entrees_Max_Archive + 1 entries, one more
    // than allowed.
    for (std::size_t i = 0; i <= Entrees_Max_Archive; ++i)
        trop.emplace_back("f" + std::to_string(i), "x");
    // 40 lines of four chords make 160 chords; at one grid line each, that asks for 160 lines,
    // over the 128 a grid holds.
    std::string cent_soixante;
    for (int i = 0; i < 40; ++i)
        cent_soixante += "| C D E F |\n";
    // 128 measures of one chord each; the last is measure 128, one past the 127 named in the
    // message.
    std::string cent_vingt_huit_mesures;
    for (int i = 0; i < 128; ++i)
        cent_vingt_huit_mesures += "| C |";
    // 65 parts, one over 64, built both part-wise and as bare ids for a time-wise score.
    std::string soixante_cinq_parties;
    std::string soixante_cinq_ids;
    for (int p = 0; p < 65; ++p)
        soixante_cinq_ids += "<score-part id=\"P" + std::to_string(p) + "\"/>";
    {
        std::vector<std::vector<std::string>> parties(65, {Harmonie("C", "major")});
        soixante_cinq_parties = Partition(parties);
    }
    // 127 silent whole measures, then a chord in measure 128, so the only chord lies past the
    // limit.
    std::vector<std::string> cent_vingt_huit(128, Note(16));
    cent_vingt_huit.back() = Harmonie("C", "major") + Note(16);
    // Elements_Max empty elements plus the root make one element over the limit.
    std::string elements = "<score-partwise>";
    for (std::size_t i = 0; i < Elements_Max; ++i)
        elements += "<a/>";
    elements += "</score-partwise>";
    // 5000 characters, far past the 100 allowed; the refusal quotes only the first 40 and an
    // ellipsis.
    const std::string long_texte(5000, 'x');
    const std::string quarante_x(40, 'x');
    struct Cas {
        std::string nom;
        std::string contenu;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"parties.musicxml", soixante_cinq_parties,
         "La partition « parties.musicxml » a trop de parties (plus de 64)."},
        {"parties_temps.musicxml",
         "<score-timewise><part-list>" + soixante_cinq_ids +
             "</part-list><measure/></score-timewise>",
         "La partition « parties_temps.musicxml » a trop de parties (plus de 64)."},
        {"elements.musicxml", elements,
         "Le fichier « elements.musicxml » compte trop d'éléments XML (plus de 1000000)."},
        {"attributs.musicxml",
         "<score-partwise><!--" + std::string(Attributs_Max + 1, '=') + "--></score-partwise>",
         "Le fichier « attributs.musicxml » compte trop d'attributs XML (plus de 2000000)."},
        {"long.musicxml", Partition({{Harmonie("C", "major", long_texte)}}),
         "Le fichier « long.musicxml » contient un accord au texte trop long (plus de 100 "
         "caractères) : « " +
             quarante_x + "… »."},
        {"loin.musicxml", Partition({cent_vingt_huit}),
         "Le fichier « loin.musicxml » va au-delà de la mesure 127, la dernière qu'une grille peut "
         "tenir."},
        {"metrique.musicxml",
         "<score-partwise><part id=\"P1\"><measure><attributes><time><beats>" +
             std::string(1000, '9') + "</beats><beat-type>4</beat-type></time></attributes>" +
             Harmonie("C", "major") + "</measure></part></score-partwise>",
         "La métrique " + std::string(40, '9') + "…/4 de « metrique.musicxml » n'existe pas"},
        {"entasses.musicxml", Partition({{[] {
             // Accords_Max + 1 harmonies in a single measure, one more chord than a score may
             // carry.
             std::string t;
             for (std::size_t i = 0; i <= Accords_Max; ++i)
                 t += Harmonie("C", "major");
             return t;
         }()}}),
         "La partition « entasses.musicxml » porte trop d'accords (plus de 2048)."},
        {"zip64.mxl", hostiles::Zip64_Qui_Deborde(),
         "L'archive « zip64.mxl » est trop grande une fois"},
        {"nom_long.mxl", Zip({{"../" + long_texte, partition_vide}}, Chemin("z6")),
         "L'archive « nom_long.mxl » contient un nom de fichier interdit : « ../" +
             std::string(37, 'x') + "… »."},
        {"prose.txt", "Une chanson\nsans la moindre barre de mesure.\n",
         "Le fichier « prose.txt » n'est ni une partition MusicXML ni une grille d'accords."},
        {"image.png", std::string("\x89PNG\r\n\x1a\n\0\0|C|", 13),
         "n'est ni une partition MusicXML"},
        {"abime.musicxml", "<score-partwise><part id=\"P1\"><measure>\n<harmony>",
         "Le fichier « abime.musicxml » est endommagé : son XML est illisible (ligne"},
        {"page.xml", "<html><body/></html>", "« page.xml » n'est pas une partition MusicXML."},
        {"vide.musicxml", partition_vide,
         "La partition « vide.musicxml » ne contient aucun symbole d'accord."},
        {"abime.mxl", "PK\x03\x04 ceci n'est plus une archive",
         "L'archive « abime.mxl » est endommagée."},
        {"douze.musicxml",
         "<score-partwise><part id=\"P1\"><measure><attributes><time><beats>12</beats><beat-type>8"
         "</beat-type></time></attributes><harmony><root><root-step>C</root-step></root><kind>major"
         "</kind></harmony></measure></part></score-partwise>",
         "La métrique 12/8 de « douze.musicxml » n'existe pas dans une grille"},
        {"illisible.txt", "| C | Hm7 | Xyz |",
         "Le fichier « illisible.txt » contient un accord illisible : « Hm7 »."},
        {"longue.txt", cent_soixante,
         "« longue.txt » demande 160 lignes ; une grille en tient 128 au plus."},
        {"mesures.txt", cent_vingt_huit_mesures, "« mesures.txt » va au-delà de la mesure 127"},
        {"pleine.txt", "| C D E F G A B C D |", "La mesure 1 de « pleine.txt » tient 9 accords"},
        {"sauts.mxl", Zip({{"../evasion.musicxml", partition_vide}}, Chemin("z1")),
         "L'archive « sauts.mxl » contient un nom de fichier interdit : « ../evasion.musicxml »."},
        {"absolu.mxl", Zip({{"/etc/score.musicxml", partition_vide}}, Chemin("z2")),
         "contient un nom de fichier interdit"},
        {"nombreux.mxl", Zip(trop, Chemin("z3")),
         "L'archive « nombreux.mxl » contient trop de fichiers"},
        {"bombe.mxl", Zip({{"score.musicxml", grand_zip_contenu}}, Chemin("z4")),
         "L'archive « bombe.mxl » est trop grande une fois décompressée"},
        {"sans_partition.mxl", Zip({{"lisez-moi.txt", "rien"}}, Chemin("z5")),
         "L'archive « sans_partition.mxl » ne contient pas de partition MusicXML."},
    };
    // For "image.png", the std::string built with an explicit length of 13 keeps its NUL bytes.
    for (const auto& c : cas) {
        const std::string chemin = Chemin(c.nom);
        // Binary mode writes the bytes unchanged. The temporary stream is flushed and closed at
        // the end of this statement, before the import opens the file.
        std::ofstream(chemin, std::ios::binary) << c.contenu;
        const Resultat_Import r = Importer_Fichier(chemin);
        EXPECT_FALSE(r.grille) << c.nom;
        // find rather than starts_with, because some cases check only a part of the message.
        EXPECT_NE(r.erreur.find(c.message), std::string::npos) << c.nom << ": " << r.erreur;
        // A message quotes the file, never more than a few words of it.
        EXPECT_LT(r.erreur.size(), 300u) << c.nom;
    }
}

// A DOCTYPE declares an entity that names a local file holding "Cmaj7" and puts it in the kind's
// text. If it were expanded, the chord would read as that text; reading plain "D" shows the file
// was not opened.
TEST_F(Echange, ExternalEntitiesAreNeverRead) {
    const std::string secret = Chemin("secret.txt");
    std::ofstream(secret) << "Cmaj7";
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [<!ENTITY s SYSTEM \"file://" + secret +
        "\">]>\n<score-partwise><part id=\"P1\"><measure><harmony><root><root-step>D</root-step>"
        "</root><kind text=\"&s;\">major</kind></harmony></measure></part></score-partwise>";
    // The import must still succeed: the unexpanded reference leaves the kind's text empty, and
    // the chord is read from root and kind alone.
    const Resultat_Import r = Importer_Texte(xml, "entite.musicxml");
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(r.grille->Lignes[0].Accord, "D"); // the entity stayed unexpanded
}

// Each case states a rule and what must come out of it: the lines, the chords merged with the one
// kept beside them, the chords dropped, and the remark. The loop then checks that these add up to
// every chord of the file.
TEST_F(Echange, EveryChordOfAScoreIsALineOrNamedInTheAnswer) {
    struct Cas {
        std::string regle;
        std::string xml;
        std::vector<std::string> lignes;
        std::vector<std::string> fusionnes; // "line position read>kept"
        std::vector<std::string> ecartes;   // "where: read"
        std::string remarque;
    };
    // In the first case a sixteenth is one division, but the grid holds eighths. C and D meet on
    // 1.1.1, where C is kept and D merged; E and F meet on 1.1.2, where E is kept and F merged.
    const std::vector<Cas> cas = {
        {"four chords on the four sixteenths of beat 1: two eighths, one kept on each",
         Partition({{Harmonie("C", "major") + Note(1) + Harmonie("D", "minor") + Note(1) +
                     Harmonie("E", "minor") + Note(1) + Harmonie("F", "major") + Note(13)}}),
         {"1: C @ 1=1.1.1", "2: E m @ 1=1.1.2"},
         {"1 1.1.1 Dm>C", "2 1.1.2 F>E m"},
         {},
         ""},
        {"an offset past the bar line or before it takes the chord out of its measure",
         Partition({{Harmonie("C", "major") + Harmonie("G", "dominant", "", "<offset>40</offset>") +
                         Harmonie("A", "minor", "", "<offset>-8</offset>") + Note(16),
                     Harmonie("F", "major") + Note(16)}}),
         {"1: C @ 1=1.1.1", "2: F @ 1=2.1.1"},
         {},
         {"mesure 1: G7", "mesure 1: Am"},
         ""},
        {"a root outside A-G, a Roman numeral, a kind with no readable text",
         Partition({{Harmonie("C", "major") + Note(4) + Harmonie("H", "minor") + Note(4) +
                     "<harmony><numeral><numeral-root text=\"IV\">4</numeral-root></numeral>"
                     "<kind>major</kind></harmony>" +
                     Note(4) + Harmonie("D", "other", "zz?") + Note(4)}}),
         {"1: C @ 1=1.1.1"},
         {},
         {"mesure 1: Hm", "mesure 1: IV", "mesure 1: Dzz?"},
         ""},
        {"N.C. is no chord; the chords of a second part are counted in the remark",
         Partition({{Harmonie("C", "major") + Note(8) + Harmonie("C", "none") + Note(8)},
                    {Harmonie("D", "minor") + Note(16), Harmonie("E", "major") + Note(16)}}),
         {"1: C @ 1=1.1.1"},
         {},
         {},
         "2 accords d'autres parties n'ont pas été lus : la grille suit la première partie qui "
         "porte des accords."},
    };
    for (const auto& c : cas) {
        // SCOPED_TRACE prints the case's rule with any failure inside the loop.
        SCOPED_TRACE(c.regle);
        const Resultat_Import r = Importer_Texte(c.xml, "p.musicxml");
        ASSERT_TRUE(r.grille) << r.erreur;
        EXPECT_EQ(Vue(*r.grille), c.lignes);
        std::vector<std::string> fusionnes;
        // Each merge is rendered as line, position, the chord read, ">" and the chord kept, for
        // comparison with the case table.
        for (const auto& f : r.fusionnes)
            fusionnes.push_back(std::to_string(f.Ligne) + " " + f.Position + " " + f.Lu + ">" +
                                f.Garde);
        EXPECT_EQ(fusionnes, c.fusionnes);
        std::vector<std::string> ecartes;
        for (const auto& e : r.ecartes)
            ecartes.push_back(e.Ou + ": " + e.Lu);
        EXPECT_EQ(ecartes, c.ecartes);
        EXPECT_EQ(r.remarque, c.remarque);
        // Nothing lost without a word: the chords of the file, all told.
        std::size_t autres = 0;
        // The remark begins with the count of chords left in other parts; stoul reads that leading
        // number, for example 2 in the fourth case.
        if (!r.remarque.empty()) autres = std::stoul(r.remarque);
        // Lines + merged + dropped + the remark's count must equal the file's own harmonies other
        // than N.C., so no chord disappears without a mention.
        EXPECT_EQ(static_cast<std::size_t>(r.Lignes) + r.fusionnes.size() + r.ecartes.size() +
                      autres,
                  Accords_Du_Texte(c.xml));
    }
}

// At two divisions to the quarter, D m7 followed by Note(4) lasts two quarters, so G 7 lands on
// beat 3, at 1.3.1. P1 holds only rests. The B major in P2's second share of measure 1 is the one
// chord the remark counts.
TEST_F(Echange, ATimeWiseScoreFollowsTheFirstPartHoldingChords) {
    // P2 holds the chords and comes first in the measures; P1 has its own share once, and a
    // second share of P2 in measure 1 is not read (a reader of the format takes the first).
    const std::string xml =
        "<score-timewise version=\"4.0\"><part-list><score-part id=\"P1\"/><score-part "
        "id=\"P2\"/></part-list>"
        "<measure number=\"1\"><part id=\"P2\"><attributes><divisions>2</divisions></attributes>" +
        Harmonie("D", "minor-seventh") + Note(4) + Harmonie("G", "dominant") + Note(4) +
        "</part><part id=\"P1\">" + Note(8) + "</part><part id=\"P2\">" + Harmonie("B", "major") +
        "</part></measure>"
        "<measure number=\"2\"><part id=\"P1\">" +
        Note(8) + "</part><part id=\"P2\">" + Harmonie("C", "major-seventh") + Note(8) +
        "</part></measure></score-timewise>";
    const Resultat_Import r = Importer_Texte(xml, "temps.musicxml");
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(Vue(*r.grille), (std::vector<std::string>{"1: D m7 @ 1=1.1.1", "2: G 7 @ 1=1.3.1",
                                                        "3: C 7M @ 1=2.1.1"}));
    EXPECT_EQ(r.remarque, "Un accord d'une autre partie n'a pas été lu : la grille suit la "
                          "première partie qui porte des accords.");
}

// The demonstration scores of another notation program, converted by that program (see the
// README beside them). The chords are counted by Python's own XML reader.
TEST_F(Echange, ScoresWrittenByAnotherProgramGiveEveryChordOrAreRefused) {
    // A Python script beside the test counts each score's harmonies with Python's own XML reader,
    // a count apart from the program's.
    const fs::path script =
        fs::path(QUARNEL_SOURCE_DIR) / "tests" / "exchange" / "compter_harmonies.py";
    for (const std::string fichier : {"Unclaimed_Gift.musicxml", "Brassed_Up.mxl",
                                      "Dynamic_Strings.mxl", "Fugue_1.mxl", "Reunion.mxl"}) {
        SCOPED_TRACE(fichier);
        const fs::path chemin = Donnees / "exchange" / fichier;
        const std::string sortie = Chemin("compte.txt");
        // The count is written to a file, since std::system gives back only an exit status.
        ASSERT_EQ(std::system(("python3 '" + script.string() + "' '" + chemin.string() + "' > '" +
                               sortie + "'")
                                  .c_str()),
                  0);
        std::size_t accords = 0;
        // If the file cannot be read, the count stays 0, and the score is then expected to be
        // refused.
        std::ifstream(sortie) >> accords;
        const Resultat_Import r = Importer_Fichier(chemin.string());
        // A score with no chord must be refused with exactly this message.
        if (accords == 0) {
            EXPECT_FALSE(r.grille);
            EXPECT_EQ(r.erreur,
                      "La partition « " + fichier + " » ne contient aucun symbole d'accord.");
            continue;
        }
        ASSERT_TRUE(r.grille) << r.erreur;
        // An empty remark means no chord was left in another part. Every counted chord must then
        // be a line or a merge, since each drop is reported below as a failure of its own.
        EXPECT_EQ(r.remarque, "");
        EXPECT_EQ(static_cast<std::size_t>(r.Lignes) + r.fusionnes.size() + r.ecartes.size(),
                  accords);
        for (const auto& e : r.ecartes)
            ADD_FAILURE() << "dropped " << e.Ou << ": " << e.Lu;
    }
}

// Neither chord has a root from A to G, so none reaches the grid. The refusal quotes the first one
// with its measure and counts the rest.
TEST_F(Echange, ChordsWithNoPlaceAtAllAreNamedInTheRefusal) {
    const Resultat_Import r = Importer_Texte(
        Partition({{Harmonie("H", "major") + Note(8) + Harmonie("X", "minor") + Note(8)}}),
        "h.musicxml");
    EXPECT_FALSE(r.grille);
    EXPECT_EQ(r.erreur, "Aucun accord de « h.musicxml » ne trouve place dans une grille (« H », "
                        "mesure 1, et un autre).");
}

// Control characters and bytes that are not UTF-8, in scale cells and in the caption. Both export
// forms must pass the schema check and keep only the text XML permits.
TEST_F(Echange, ExportsHoldOnlyWhatXmlAllows) {
    // A scale cell with a control character, a file name with one and with a byte that is no
    // UTF-8: each export is checked by the schema's validator, which refuses &#1; and raw bytes.
    grid::Grille g = Grille_De("4/4", {{"D m7", {"1.1.1"}}, {"G 7", {"2.1.1"}}});
    g.Lignes[0].Gamme = std::string("D \x01"
                                    "Dorien");
    g.Lignes[1].Gamme = std::string("\x02\x1F");
    // The expected title shows the control byte dropped, the stray byte turned into one
    // replacement character, and the character that XML forbids dropped, as the Texte_Xml test
    // below shows for each.
    g.Caption = std::string("/ici/Ma\x01 grille\xFF\xEF\xBF\xBE.zic2");
    for (const std::string_view fichier : {"controle.musicxml", "controle.mxl"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Exporter_Valide(g, fichier).c_str())) << fichier;
        const auto score = doc.child("score-partwise");
        EXPECT_STREQ(score.child("work").child_value("work-title"), "Ma grille\xEF\xBF\xBD");
        EXPECT_STREQ(score.child("part-list").child("score-part").child_value("part-name"),
                     "Ma grille\xEF\xBF\xBD");
        std::vector<std::string> mots;
        for (auto d : score.select_nodes("//words"))
            mots.emplace_back(d.node().child_value());
        // "D \x01Dorien" becomes "D Dorien". The second scale is made only of forbidden
        // characters, so it yields no words at all rather than an empty one.
        EXPECT_EQ(mots, std::vector<std::string>{"D Dorien"}) << fichier;
    }
}

// Texte_Xml drops characters XML forbids and replaces each byte that breaks UTF-8 with U+FFFD.
// Xml_Valide says whether text can stand in XML unchanged.
TEST(Texte_Xml, DropsWhatXmlForbidsAndReplacesWhatIsNoUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Cas {
        std::string entree;
        std::string sortie;
    };
    for (const auto& c : std::vector<Cas>{
             {"a\x01"
              "b\x1F\x7F",
              "ab\x7F"},
             {"\t\n\r", "\t\n\r"},
             {"\xEF\xBF\xBE\xEF\xBF\xBF|", "|"},                       // U+FFFE, U+FFFF
             {"\xED\xA0\x80", fffd + fffd + fffd},                     // a lone surrogate
             {"\xC0\xAF", fffd + fffd},                                // an overlong "/"
             {"\xE2\x82", fffd + fffd},                                // a character cut short
             {"\xC3\xA9\xF0\x9F\x8E\xB5", "\xC3\xA9\xF0\x9F\x8E\xB5"}, // é and a note
         }) {
        // The first check is the cleaned text, the second that cleaned text is always accepted,
        // the third that raw input is accepted only when cleaning leaves it unchanged.
        EXPECT_EQ(Texte_Xml(c.entree), c.sortie) << c.entree;
        EXPECT_TRUE(Xml_Valide(Texte_Xml(c.entree)));
        EXPECT_EQ(Xml_Valide(c.entree), c.entree == c.sortie) << c.entree;
    }
    // Character references are judged by the character they name: &#1;, &#xFFFE; and the surrogate
    // &#xD800; are refused like the raw characters, and an empty reference is refused outright.
    for (const auto& [reference, valide] :
         std::vector<std::pair<std::string, bool>>{{"&#65;", true},
                                                   {"&#x9;", true},
                                                   {"&#1;", false},
                                                   {"&#01;", false},
                                                   {"&#xFFFE;", false},
                                                   {"&#;", false},
                                                   {"&#xD800;", false},
                                                   {"&amp;", true}})
        EXPECT_EQ(Xml_Valide("<a>" + reference + "</a>"), valide) << reference;
}

// Extrait keeps at most 40 characters and adds an ellipsis only when it has cut something: 40
// characters stay whole, and 41 become 40 plus "…".
TEST(Extrait, QuotesFortyCharactersAtMost) {
    EXPECT_EQ(Extrait("C7"), "C7");
    EXPECT_EQ(Extrait(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(Extrait(std::string(41, 'x')), std::string(40, 'x') + "…");
    // Cut between characters, never inside one.
    std::string accents;
    // Each é takes two bytes in UTF-8. The cut must fall after 40 characters, that is 80 bytes,
    // not after 40 bytes.
    for (int i = 0; i < 50; ++i)
        accents += "é";
    std::string attendu;
    for (int i = 0; i < 40; ++i)
        attendu += "é";
    EXPECT_EQ(Extrait(accents), attendu + "…");
}

} // namespace
} // namespace quarnel::exchange
