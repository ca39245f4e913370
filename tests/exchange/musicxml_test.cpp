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

#include "io/grid_file.h"
#include "theory/chords.h"
#include "theory/lecture.h"

namespace quarnel::exchange {
namespace {

namespace fs = std::filesystem;

const fs::path Donnees = QUARNEL_TEST_DATA_DIR;

class Echange : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() /
                   ("quarnel_echange_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }
    std::string Chemin(std::string_view nom) const { return (dossier_ / nom).string(); }

    // Exports, checks the file against the schema, and answers its XML text.
    std::string Exporter_Valide(const grid::Grille& g, std::string_view nom = "grille.musicxml") {
        const std::string chemin = Chemin(nom);
        EXPECT_EQ(Exporter_MusicXML(g, chemin), "");
        std::string xml_chemin = chemin;
        if (chemin.ends_with(".mxl")) {
            // The container's score, unpacked with the system's own tool.
            const std::string cible = Chemin("deballe");
            EXPECT_EQ(std::system(("cd '" + dossier_.string() +
                                   "' && mkdir -p deballe && cd deballe && "
                                   "python3 -c 'import zipfile,sys; "
                                   "zipfile.ZipFile(sys.argv[1]).extractall()' '" +
                                   chemin + "'")
                                      .c_str()),
                      0);
            EXPECT_TRUE(fs::exists(cible + "/META-INF/container.xml"));
            std::ifstream mime(cible + "/mimetype");
            std::string type;
            std::getline(mime, type);
            EXPECT_EQ(type, "application/vnd.recordare.musicxml");
            xml_chemin = cible + "/score.musicxml";
        }
        const fs::path schema = Donnees / "musicxml-4.0";
        const std::string commande = "XML_CATALOG_FILES='" + (schema / "catalog.xml").string() +
                                     "' xmllint --noout --nonet --schema '" +
                                     (schema / "musicxml.xsd").string() + "' '" + xml_chemin +
                                     "' > '" + Chemin("xmllint.txt") + "' 2>&1";
        const int code = std::system(commande.c_str());
        std::ifstream sortie(Chemin("xmllint.txt"));
        std::stringstream texte;
        texte << sortie.rdbuf();
        EXPECT_EQ(code, 0) << texte.str();
        std::ifstream f(xml_chemin, std::ios::binary);
        std::stringstream xml;
        xml << f.rdbuf();
        return xml.str();
    }

    fs::path dossier_;
};

// ---- The format's rules, apart from the program ----------------------------------------------

// Semitones of degrees 1..13 of the kinds an export may hold.
std::map<std::string, std::map<int, int>> Kinds_Reference() {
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
    static const std::map<char, int> pas = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                            {'G', 7}, {'A', 9}, {'B', 11}};
    static const std::map<int, int> dominante = {{1, 0}, {2, 2},  {3, 4}, {4, 5},  {5, 7},
                                                 {6, 9}, {7, 10}, {9, 2}, {11, 5}, {13, 9}};
    const int racine = pas.at(h.child("root").child_value("root-step")[0]) +
                       h.child("root").child("root-alter").text().as_int();
    const auto kinds = Kinds_Reference();
    const auto kind = kinds.find(h.child_value("kind"));
    EXPECT_NE(kind, kinds.end()) << h.child_value("kind");
    if (kind == kinds.end()) return {};
    std::map<int, int> degres = kind->second;
    std::set<int> ajouts;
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
    std::set<int> notes;
    for (const auto& [d, s] : degres)
        notes.insert(((racine + s) % 12 + 12) % 12);
    for (const int s : ajouts)
        notes.insert(((racine + s) % 12 + 12) % 12);
    return notes;
}

std::set<int> Notes_Grille(const std::string& accord) {
    std::set<int> notes;
    for (const int n : theory::Lire_Accord(accord).Notes)
        if (n >= 0) notes.insert(n);
    return notes;
}

// A grid's lines as "line: chord @ column=position ...", lines with a chord only, and scales.
std::vector<std::string> Vue(const grid::Grille& g) {
    std::vector<std::string> v;
    for (int j = 0; j < g.Nombre_Lignes; ++j) {
        const auto& l = g.Lignes[static_cast<std::size_t>(j)];
        if (l.Accord.empty()) continue;
        std::string t = std::to_string(j + 1) + ": " + l.Accord + " @";
        for (int c = 1; c < grid::Colonnes_Positions; ++c)
            if (!g.Position(j, c).empty()) t += " " + std::to_string(c) + "=" + g.Position(j, c);
        if (!l.Gamme.empty()) t += " [" + l.Gamme + "]";
        v.push_back(t);
    }
    return v;
}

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

TEST_F(Echange, EveryCatalogueChordOnSeveralRootsMeansTheSameNotes) {
    for (const std::string racine : {"C", "F#", "A#", "E"}) {
        grid::Grille g;
        g.InitNouveau("4/4");
        int j = 0;
        for (const auto suffixe : theory::Chiffrages_Valides) {
            g.Lignes[static_cast<std::size_t>(j)].Accord =
                suffixe.empty() ? racine : racine + " " + std::string(suffixe);
            g.Table_Positions[1][static_cast<std::size_t>(j)] = std::to_string(j + 1) + ".1.1";
            ++j;
        }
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
            EXPECT_EQ(std::string(h.child("kind").attribute("text").value()),
                      theory::Lire_Accord(accord).Chiffrage)
                << accord;
            ++lues;
        }
        EXPECT_EQ(lues, j);
    }
}

// The grid's tempo counts quarter notes whatever the metre, as its MIDI files sound it: the
// printed mark of an x/8 metre counts twice as many eighths, and sound@tempo stays in quarters.
TEST_F(Echange, TheMetronomeMarkMeansTheTempoThatSounds) {
    struct Cas {
        const char* metrique;
        const char* unite;
        const char* par_minute;
    };
    for (const Cas& c : {Cas{"4/4", "quarter", "100"}, Cas{"3/4", "quarter", "100"},
                         Cas{"6/8", "eighth", "200"}, Cas{"7/8", "eighth", "200"}}) {
        SCOPED_TRACE(c.metrique);
        grid::Grille g = Grille_De(c.metrique, {{"C 7M", {"1.1.1"}}});
        g.Reglages_Ecoute.Tempo = "100";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Exporter_Valide(g).c_str()));
        const auto direction =
            doc.child("score-partwise").child("part").child("measure").child("direction");
        const auto metronome = direction.child("direction-type").child("metronome");
        EXPECT_STREQ(metronome.child_value("beat-unit"), c.unite);
        EXPECT_STREQ(metronome.child_value("per-minute"), c.par_minute);
        EXPECT_STREQ(direction.child("sound").attribute("tempo").value(), "100");
    }
}

TEST_F(Echange, ScoreHoldsMetreTempoKeyScalesAndFullMeasures) {
    grid::Grille g =
        Grille_De("3/4", {{"D m7", {"1.1.1", "3.1.1"}}, {"G 7", {"1.2.2"}}, {"C 7M", {"2.1.1"}}});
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
    EXPECT_STREQ(
        doc.child("score-partwise").child("part-list").child("score-part").child_value("part-name"),
        "Sans titre");
    // The passage played again (column 2) appears again; every measure is filled with rests,
    // and the scale stands under its chord.
    std::vector<std::string> vu;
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
        EXPECT_EQ(duree, 6) << mesure;
        vu.push_back(mesure);
    }
    EXPECT_EQ(
        vu, (std::vector<std::string>{"1 Dm7@0 [D Dorien] G7@3", "2 C7M@0", "3 Dm7@0 [D Dorien]"}));
}

TEST_F(Echange, RoundTripsKeepChordsPositionsAndColumns) {
    struct Cas {
        std::string_view metrique;
        std::string_view fichier;
    };
    for (const auto& [metrique, fichier] :
         {Cas{"4/4", "aller.musicxml"}, Cas{"4/4", "aller.mxl"}, Cas{"6/8", "aller68.mxl"},
          Cas{"7/4", "aller74.musicxml"}}) {
        const bool huit = metrique == "6/8";
        grid::Grille g =
            Grille_De(metrique, {{"A m7", {huit ? "1.1" : "1.1.1", huit ? "5.1" : "5.1.1"}},
                                 {"D 7", {huit ? "1.4" : "1.3.2", huit ? "5.4" : "5.3.2"}},
                                 {"G b11", {huit ? "2.1" : "2.1.1"}},
                                 {"C 9", {huit ? "3.6" : "3.4.2", "", huit ? "6.2" : "6.2.1"}},
                                 {"F# mb5b9", {huit ? "4.1" : "4.1.1"}}});
        g.Lignes[1].Gamme = "D Mixolydien";
        g.Caption = "/quelque/part/Ma grille.zic2";
        const std::string xml = Exporter_Valide(g, fichier);
        EXPECT_NE(xml.find("<part-name>Ma grille</part-name>"), std::string::npos);
        const Resultat_Import r = Importer_Fichier(Chemin(fichier));
        ASSERT_TRUE(r.grille) << r.erreur;
        EXPECT_EQ(Vue(*r.grille), Vue(g)) << fichier;
        EXPECT_EQ(r.grille->Metrique_Courante, metrique);
        EXPECT_TRUE(r.approximations.empty());
        EXPECT_EQ(r.Lignes, 5);
        EXPECT_TRUE(r.grille->DDirty());
        EXPECT_TRUE(r.grille->Sans_Titre());
    }
}

TEST_F(Echange, ReadsAScoreAsOtherNotationProgramsWriteIt) {
    const Resultat_Import r =
        Importer_Fichier((Donnees / "exchange" / "autre_programme.musicxml").string());
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(Vue(*r.grille), (std::vector<std::string>{"1: D# 7M @ 1=1.1.1", "2: A# 7 @ 1=1.2.1",
                                                        "3: C m7 @ 1=1.4.1", "4: A# 7 @ 1=2.1.1",
                                                        "5: F m7 @ 1=2.3.1", "6: F m7 @ 1=3.1.1"}));
    EXPECT_EQ(r.grille->Lignes[0].Tonalite, "D# Maj");
    EXPECT_EQ(r.grille->Reglages_Ecoute.Tempo, "96");
    ASSERT_EQ(r.approximations.size(), 1u);
    EXPECT_EQ(r.approximations[0].Ligne, 2);
    EXPECT_EQ(r.approximations[0].Position, "1.2.1");
    EXPECT_EQ(r.approximations[0].Lu, "Bb9");
    EXPECT_EQ(r.approximations[0].Ecrit, "A# 7");
}

// A zip built here with the entries given, to show each limit of the container reader.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entrees,
                const std::string& chemin) {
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

TEST_F(Echange, RefusesWhatItCannotReadNamingTheFile) {
    const std::string partition_vide =
        "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>x</part-name>"
        "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><note><rest/><duration>4"
        "</duration></note></measure></part></score-partwise>";
    std::string grand_zip_contenu(Taille_Max_Decompressee + 1, ' ');
    std::vector<std::pair<std::string, std::string>> trop;
    for (std::size_t i = 0; i <= Entrees_Max_Archive; ++i)
        trop.emplace_back("f" + std::to_string(i), "x");
    std::string cent_soixante;
    for (int i = 0; i < 40; ++i)
        cent_soixante += "| C D E F |\n";
    std::string cent_vingt_huit_mesures;
    for (int i = 0; i < 128; ++i)
        cent_vingt_huit_mesures += "| C |";
    struct Cas {
        std::string nom;
        std::string contenu;
        std::string message;
    };
    const std::vector<Cas> cas = {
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
    for (const auto& c : cas) {
        const std::string chemin = Chemin(c.nom);
        std::ofstream(chemin, std::ios::binary) << c.contenu;
        const Resultat_Import r = Importer_Fichier(chemin);
        EXPECT_FALSE(r.grille) << c.nom;
        EXPECT_NE(r.erreur.find(c.message), std::string::npos) << c.nom << ": " << r.erreur;
    }
}

TEST_F(Echange, ExternalEntitiesAreNeverRead) {
    const std::string secret = Chemin("secret.txt");
    std::ofstream(secret) << "Cmaj7";
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [<!ENTITY s SYSTEM \"file://" + secret +
        "\">]>\n<score-partwise><part id=\"P1\"><measure><harmony><root><root-step>D</root-step>"
        "</root><kind text=\"&s;\">major</kind></harmony></measure></part></score-partwise>";
    const Resultat_Import r = Importer_Texte(xml, "entite.musicxml");
    ASSERT_TRUE(r.grille) << r.erreur;
    EXPECT_EQ(r.grille->Lignes[0].Accord, "D"); // the entity stayed unexpanded
}

} // namespace
} // namespace quarnel::exchange
