#include "diagram/instrument.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analyse.h"

namespace quarnel::diagram {
namespace {

// A grid on the heap (it is large) with one line filled and analysed.
std::unique_ptr<grid::Grille> Grille_Analysee(const std::string& tonalite,
                                              const std::string& accord, const std::string& gamme) {
    auto g = std::make_unique<grid::Grille>();
    g->Lignes[0].Tonalite = tonalite;
    g->Lignes[0].Accord = accord;
    g->Lignes[0].Gamme = gamme;
    analysis::Analyser_Tout(*g);
    return g;
}

Roles_Ligne Roles(const std::string& tonalite, const std::string& accord,
                  const std::string& gamme) {
    const auto g = Grille_Analysee(tonalite, accord, gamme);
    const auto r = Det_Roles(*g, 0);
    EXPECT_TRUE(r.has_value());
    return r.value_or(Roles_Ligne{});
}

// The role of each pitch class C..B, "-" for none.
std::vector<std::string> Par_Classe(const Roles_Ligne& r) {
    std::vector<std::string> v;
    for (const int role : r.Role)
        v.emplace_back(role == Sans_Role ? "-" : Noms_Roles[static_cast<std::size_t>(role)]);
    return v;
}

// Every element with an id, read back by an XML parser: id -> class and label text.
struct Element {
    std::string classe;
    std::string etiquette;
};
std::map<std::string, Element> Lire(const std::string& svg) {
    pugi::xml_document doc;
    const auto ok = doc.load_string(svg.c_str());
    EXPECT_TRUE(ok) << ok.description();
    std::map<std::string, Element> r;
    for (const auto& n : doc.select_nodes("//*[@id]")) {
        const pugi::xml_node e = n.node();
        r[e.attribute("id").value()] = {e.attribute("class").value(), e.child("text").text().get()};
    }
    return r;
}

std::string Svg(const Roles_Ligne& r, Instrument i, Etiquettes e = Etiquettes::Notes,
                bool latin = false) {
    return Ecrire_SVG(Disposer(r, {i, e, latin}));
}

TEST(DiagramRoles, EveryPitchClassTakesItsFirstRole) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        const char* gamme;
        std::vector<std::string> roles; // C, C#, D ... B
    };
    const Cas cas[] = {
        // Every note of D Dorien is already a chord note or an enrichment.
        {"C Maj",
         "D m7",
         "D Dorien",
         {"chord", "outside", "root", "borrowed", "enrichments", "chord", "outside", "enrichments",
          "borrowed", "chord", "borrowed", "enrichments"}},
        // The seventh f is the chord's own fourth note; every note of the scale is already
        // in the chord or its enrichments.
        {"C MinH",
         "G 7",
         "G Superphrygien",
         {"enrichments", "borrowed", "chord", "enrichments", "borrowed", "chord", "outside", "root",
          "enrichments", "borrowed", "outside", "chord"}},
        // No scale: the borrowed notes and the notes outside fill the rest.
        {"C Maj",
         "F 7M",
         "",
         {"chord", "outside", "enrichments", "outside", "chord", "root", "outside", "enrichments",
          "borrowed", "chord", "borrowed", "enrichments"}},
        // No chord: the scale alone.
        {"C Maj",
         "",
         "A Mineur harmonique",
         {"scale", "-", "scale", "-", "scale", "scale", "-", "-", "scale", "scale", "-", "scale"}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Par_Classe(Roles(c.tonalite, c.accord, c.gamme)), c.roles)
            << c.accord << " / " << c.gamme;
}

TEST(DiagramRoles, EachRoleListsItsNotesOnce) {
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    const std::array<std::vector<std::string>, Nombre_Roles> attendues = {
        {{"d"}, {"f", "a", "c"}, {"e", "g", "b"}, {}, {"d#", "g#", "a#"}, {"c#", "f#"}}};
    EXPECT_EQ(r.Notes, attendues);
}

TEST(DiagramRoles, ALineWithNothingToShowIsRefused) {
    auto g = Grille_Analysee("C Maj", "", "");
    EXPECT_FALSE(Det_Roles(*g, 0).has_value()); // a key alone
    EXPECT_FALSE(Det_Roles(*g, 1).has_value()); // an empty line
    EXPECT_FALSE(Det_Roles(*g, -1).has_value());
    EXPECT_FALSE(Det_Roles(*g, g->Nombre_Lignes).has_value());
}

TEST(DiagramSvg, KeysAndFretsCarryTheirIdsAndRoles) {
    struct Cas {
        Instrument instrument;
        const char* id;
        const char* classe;
    };
    const Cas d_m7[] = {
        {Instrument::Piano, "key-C3", "key white chord"},
        {Instrument::Piano, "key-C#3", "key black outside"},
        {Instrument::Piano, "key-D3", "key white root"},
        {Instrument::Piano, "key-D#4", "key black borrowed"},
        {Instrument::Piano, "key-F#4", "key black outside"},
        {Instrument::Piano, "key-C5", "key white chord"},
        // The root on the low E string at fret 10, on the A string at 5, the open D string.
        {Instrument::Guitare, "fret-6-10", "fret root"},
        {Instrument::Guitare, "fret-5-5", "fret root"},
        {Instrument::Guitare, "fret-4-0", "fret root"},
        {Instrument::Guitare, "fret-1-0", "fret enrichments"},
        {Instrument::Guitare, "fret-1-1", "fret chord"},
        {Instrument::Guitare, "fret-2-15", "fret root"},
        {Instrument::Basse, "fret-4-10", "fret root"},
        {Instrument::Basse, "fret-1-0", "fret enrichments"},
        {Instrument::Basse, "fret-1-1", "fret borrowed"},
    };
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    for (const auto& c : d_m7) {
        const auto e = Lire(Svg(r, c.instrument));
        ASSERT_TRUE(e.count(c.id)) << c.id;
        EXPECT_EQ(e.at(c.id).classe, c.classe) << c.id;
    }
    // G 7 over its key's fifth mode: the root on the low E string at fret 3 and the open G.
    const Roles_Ligne g7 = Roles("C MinH", "G 7", "G Superphrygien");
    const auto guitare = Lire(Svg(g7, Instrument::Guitare));
    EXPECT_EQ(guitare.at("fret-6-3").classe, "fret root");
    EXPECT_EQ(guitare.at("fret-3-0").classe, "fret root");
    EXPECT_EQ(guitare.at("fret-6-0").classe, "fret borrowed");
    const auto piano = Lire(Svg(g7, Instrument::Piano));
    EXPECT_EQ(piano.at("key-G#3").classe, "key black enrichments");
    EXPECT_EQ(piano.at("key-A#4").classe, "key black outside");
    // A place whose pitch class has no role has no role class.
    const auto gamme = Lire(Svg(Roles("C Maj", "", "A Mineur harmonique"), Instrument::Piano));
    EXPECT_EQ(gamme.at("key-C#3").classe, "key black");
    EXPECT_EQ(gamme.at("key-G#4").classe, "key black scale");
    EXPECT_EQ(gamme.at("key-G4").classe, "key white");
}

// The picture with its texts kept apart is the whole picture without its <text> elements, and
// the texts kept apart are exactly those elements: a painter that draws them itself misses none.
TEST(DiagramSvg, TextsKeptApartAreTheWholePicturesTexts) {
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    for (const Instrument i : {Instrument::Piano, Instrument::Guitare, Instrument::Basse}) {
        const Schema schema = Disposer(r, {i, Etiquettes::Notes, false});
        std::vector<Texte_Schema> textes;
        const std::string formes = Ecrire_SVG(schema, &textes);
        pugi::xml_document entier, sans;
        ASSERT_TRUE(entier.load_string(Ecrire_SVG(schema).c_str()));
        ASSERT_TRUE(sans.load_string(formes.c_str()));
        EXPECT_TRUE(sans.select_nodes("//text").empty());
        const auto elements = entier.select_nodes("//text");
        ASSERT_EQ(elements.size(), textes.size());
        std::size_t k = 0;
        for (const auto& n : elements) {
            const pugi::xml_node e = n.node();
            const Texte_Schema& t = textes[k++];
            EXPECT_EQ(e.text().get(), t.Texte);
            EXPECT_EQ(e.attribute("x").as_int(), t.X);
            EXPECT_EQ(e.attribute("y").as_int(), t.Y);
            EXPECT_EQ(e.attribute("font-size").as_int(), t.Taille);
            EXPECT_EQ(std::string(e.attribute("text-anchor").value()) == "middle", t.Centre);
            EXPECT_EQ(std::string(e.attribute("font-weight").value()) == "bold", t.Gras);
        }
        // Everything else is the same, element for element.
        EXPECT_EQ(entier.select_nodes("//*").size() - elements.size(),
                  sans.select_nodes("//*").size());
    }
}

TEST(DiagramSvg, TheInstrumentsHaveTheirKeysAndPlaces) {
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    struct Cas {
        Instrument instrument;
        const char* genre;
        int nombre;
        const char* premier;
        const char* dernier;
    };
    // Two octaves from C3 closed by C5; open strings and 15 frets.
    const Cas cas[] = {{Instrument::Piano, "key", 25, "key-C3", "key-C5"},
                       {Instrument::Guitare, "fret", 6 * 16, "fret-1-0", "fret-6-15"},
                       {Instrument::Basse, "fret", 4 * 16, "fret-1-0", "fret-4-15"}};
    for (const auto& c : cas) {
        const auto e = Lire(Svg(r, c.instrument));
        int n = 0;
        for (const auto& [id, el] : e)
            if (el.classe.rfind(c.genre, 0) == 0) ++n;
        EXPECT_EQ(n, c.nombre);
        EXPECT_TRUE(e.count(c.premier) && e.count(c.dernier)) << c.genre;
    }
    // The notes under the places: middle C is C4; string 1 of the guitar is the high E.
    const Schema guitare = Disposer(r, {Instrument::Guitare, Etiquettes::Notes, false});
    const auto note = [&guitare](const std::string& id) {
        for (const Place& p : guitare.Places)
            if (p.Id == id) return p.Note;
        return std::string("?");
    };
    EXPECT_EQ(note("fret-1-0"), "E4");
    EXPECT_EQ(note("fret-6-0"), "E2");
    EXPECT_EQ(note("fret-6-10"), "D3");
    EXPECT_EQ(note("fret-2-1"), "C4");
}

TEST(DiagramSvg, LabelsInNotesLatinNamesAndIntervals) {
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    struct Cas {
        const char* id;
        const char* note;
        const char* latin;
        const char* intervalle;
    };
    const Cas cas[] = {
        {"key-D3", "D", "Ré", "T"},      {"key-D#3", "D#", "Ré#", "b9"},
        {"key-E3", "E", "Mi", "9"},      {"key-F3", "F", "Fa", "m"},
        {"key-F#3", "F#", "Fa#", "M"},   {"key-G3", "G", "Sol", "4"},
        {"key-G#3", "G#", "Sol#", "b5"}, {"key-A3", "A", "La", "5"},
        {"key-A#3", "A#", "La#", "5#"},  {"key-B3", "B", "Si", "6"},
        {"key-C4", "C", "Do", "7"},      {"key-C#4", "C#", "Do#", "7M"},
    };
    const auto notes = Lire(Svg(r, Instrument::Piano));
    const auto latines = Lire(Svg(r, Instrument::Piano, Etiquettes::Notes, true));
    const auto intervalles = Lire(Svg(r, Instrument::Piano, Etiquettes::Intervalles));
    for (const auto& c : cas) {
        EXPECT_EQ(notes.at(c.id).etiquette, c.note) << c.id;
        EXPECT_EQ(latines.at(c.id).etiquette, c.latin) << c.id;
        EXPECT_EQ(intervalles.at(c.id).etiquette, c.intervalle) << c.id;
    }
    // Without a chord the intervals count from the scale's tonic.
    const Roles_Ligne gamme = Roles("C Maj", "", "A Mineur harmonique");
    const auto g = Lire(Svg(gamme, Instrument::Guitare, Etiquettes::Intervalles));
    EXPECT_EQ(g.at("fret-5-0").etiquette, "T");
    EXPECT_EQ(g.at("fret-1-4").etiquette, "7M"); // g#
    EXPECT_EQ(g.at("fret-1-2").etiquette, "");   // f#, not in the scale
}

TEST(DiagramSvg, ClicksFindTheKeySeenOnTop) {
    const Roles_Ligne r = Roles("C Maj", "D m7", "D Dorien");
    const Schema s = Disposer(r, {Instrument::Piano, Etiquettes::Notes, false});
    const auto centre = [&s](const std::string& id, bool haut) {
        for (const Place& p : s.Places)
            if (p.Id == id)
                return std::pair{p.X + p.Largeur / 2, haut ? p.Y + 5 : p.Y + p.Hauteur - 5};
        return std::pair{-1, -1};
    };
    const auto [nx, ny] = centre("key-C#4", true);
    ASSERT_NE(Place_En(s, nx, ny), nullptr);
    EXPECT_EQ(Place_En(s, nx, ny)->Id, "key-C#4");
    // The same x lower down, below the black key, is the white key beside it.
    const auto [bx, by] = centre("key-C#4", false);
    EXPECT_EQ(Place_En(s, bx, by + 40)->Id, "key-D4");
    const auto [cx, cy] = centre("key-C4", false);
    EXPECT_EQ(Place_En(s, cx, cy)->Id, "key-C4");
    EXPECT_EQ(Place_En(s, 0, 0), nullptr);
    EXPECT_EQ(Place_En(s, s.Largeur - 1, s.Hauteur - 1), nullptr);
}

TEST(DiagramPlay, ChordAndScaleClimbFromTheRootOctave) {
    struct Cas {
        const char* tonalite;
        const char* accord;
        const char* gamme;
        std::vector<std::string> accord_joue;
        std::vector<std::string> gamme_jouee;
    };
    const Cas cas[] = {
        {"C Maj",
         "D m7",
         "D Dorien",
         {"D3", "F3", "A3", "C4"},
         {"D3", "E3", "F3", "G3", "A3", "B3", "C4"}},
        // A ninth chord keeps its ninth above the fifth.
        {"C Maj", "C 9", "", {"C3", "E3", "G3", "D4"}, {}},
        {"C Maj", "", "B Locrien", {}, {"B3", "C4", "D4", "E4", "F4", "G4", "A4"}},
    };
    for (const auto& c : cas) {
        const Roles_Ligne r = Roles(c.tonalite, c.accord, c.gamme);
        EXPECT_EQ(Notes_Jeu_Accord(r), c.accord_joue) << c.accord;
        EXPECT_EQ(Notes_Jeu_Gamme(r), c.gamme_jouee) << c.gamme;
    }
}

} // namespace
} // namespace quarnel::diagram
