/*
 * Tests for the scale side of the analysis, all with sharps or flats chosen by the spelling
 * argument. A scale name or a line's key becomes lower-case note cells. Maj_Game colours each note
 * cell by whether the key holds that note, and Aff_Alt_ds_Gam redoes that marking in place when
 * the key changes. Maj_ListeGammes and Clic_Cellule_Gamme both write the same Gammes_Accord state,
 * which records the chord that was last listed and whether it had a list. Det_Gamme11 turns a
 * tonic and a scale name into pitches for playback.
 */
#include "analysis/gammes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::analysis {
namespace {

using Huit = std::array<std::string_view, 8>;

// One expected row: the scale text as typed in the scale column, the spelling, and eight note
// cells, with empty strings after the scale's last note.
struct Cas_Notes_Gamme {
    std::string_view gamme;
    std::string_view clef;
    Huit notes;
};

// Seven-note scales leave the eighth cell empty, the diminished scale fills all eight and
// pentatonics fill five. Every row with {} expects all eight cells empty, whether the name is
// known without notes, unknown, has an unknown tonic, is a section header or is blank.
constexpr Cas_Notes_Gamme Notes_Gammes[] = {
    {"C Majeur", "#", {"c", "d", "e", "f", "g", "a", "b", ""}},
    {"C Dim", "#", {"c", "d", "d#", "f", "f#", "g#", "a", "b"}},
    {"D Penta mineur", "#", {"d", "f", "g", "a", "c", "", "", ""}},
    {"A MinH", "#", {"a", "b", "c", "d", "e", "f", "g#", ""}},
    {"F Mineur mélodique", "b", {"f", "g", "ab", "bb", "c", "d", "e", ""}},
    {"Db Blues", "#", {"c#", "e", "f#", "g", "g#", "b", "", ""}},
    {"C MinMeLy", "#", {}},         // known, but without notes
    {"C Inconnue", "#", {}},        // unknown name
    {"H Majeur", "#", {}},          // unknown tonic
    {"----- Modes Grecs", "#", {}}, // a section header is no scale
    {"", "#", {}},
};

// Each row is checked on its own, so a failure names the scale text that produced it.
TEST(Gammes, NotesDuneGamme) {
    for (const auto& c : Notes_Gammes)
        EXPECT_EQ(Notes_Gamme_Ligne(c.gamme, c.clef), c.notes) << c.gamme;
}

// Ecriture_Gammes gives the seven notes of a key, and the spelling argument decides sharps or
// flats rather than the tonic as written: "Db MajH" with "#" comes out as c# d# f f# g# a c.
TEST(Gammes, NotesDeLaTonaliteDuneLigne) {
    struct Cas {
        std::string_view tonalite;
        std::string_view clef;
        std::array<std::string_view, 7> notes;
    };
    // A family name that is not one of the key families, such as Dorien, yields seven empty cells,
    // just like an empty key.
    const Cas cas[] = {
        {"C Maj", "#", {"c", "d", "e", "f", "g", "a", "b"}},
        {"A MinH", "#", {"a", "b", "c", "d", "e", "f", "g#"}},
        {"C MinM", "b", {"c", "d", "eb", "f", "g", "a", "b"}},
        {"Db MajH", "#", {"c#", "d#", "f", "f#", "g#", "a", "c"}},
        {"", "#", {}},
        {"C Dorien", "#", {}}, // not a key family
    };
    for (const auto& c : cas)
        EXPECT_EQ(Ecriture_Gammes(c.tonalite, c.clef), c.notes) << c.tonalite;
}

// Normale is the colour pair of a note the key holds and Marquee the pair of a note it lacks. The
// tests compare whole pairs, so both text and background must change together.
constexpr Couleurs_Cellule Normale{Couleur_Texte_Bouton, Couleur_Fond_Gamme};
constexpr Couleurs_Cellule Marquee{Couleur_Texte_Alteration, Couleur_Fond_Alteration};

// Couleurs[0] is the scale-name cell, Couleurs[1..8] are the eight note cells and Couleurs[9]
// stays at its default. For example, C Dim is c d d# f f# g# a b, and against C major the notes
// d#, f# and g# sit at note indices 2, 4 and 5, so Couleurs[3], [5] and [6] are marked.
TEST(Gammes, ColonneDesGammesMarqueLesNotesHorsTonalite) {
    struct Cas {
        std::string_view gamme;
        std::string_view tonalite;
        int couleur_gamme;
        std::array<bool, 8> marquees;
    };
    // The name cell is Couleur_Gamme_Tonalite only when the scale text equals the key text
    // exactly: "C Majeur" has the same notes as "C Maj" but still gets Couleur_Gamme_Autre.
    const Cas cas[] = {
        // b flat is the only note of C Mixolydian that C major lacks.
        {"C Mixolydien", "C Maj", Couleur_Gamme_Autre, {0, 0, 0, 0, 0, 0, 1, 0}},
        // The scale written exactly as the key is blue and marks nothing.
        {"C Maj", "C Maj", Couleur_Gamme_Tonalite, {}},
        {"C Majeur", "C Maj", Couleur_Gamme_Autre, {}},
        {"E Mineur harmonique", "E MinM", Couleur_Gamme_Autre, {0, 0, 0, 0, 0, 1, 0, 0}},
        // Without a key, every note is marked; the empty eighth cell never is.
        {"A Pmin", "", Couleur_Gamme_Autre, {1, 1, 1, 1, 1, 0, 0, 0}},
        {"C Dim", "C Maj", Couleur_Gamme_Autre, {0, 0, 1, 0, 1, 1, 0, 0}},
    };
    for (const auto& c : cas) {
        const Affichage_Gamme a = Maj_Game(c.gamme, c.tonalite, "#");
        EXPECT_EQ(a.Couleurs[0], (Couleurs_Cellule{c.couleur_gamme, Couleur_Fond_Gamme}))
            << c.gamme;
        // The notes shown are exactly those Notes_Gamme_Ligne gives for the same name, so the
        // display never spells a scale differently from the list of its notes.
        EXPECT_EQ(a.Notes, Notes_Gamme_Ligne(c.gamme, "#"));
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(a.Couleurs[k + 1], c.marquees[k] ? Marquee : Normale)
                << c.gamme << " cell " << k + 1;
        EXPECT_EQ(a.Couleurs[9], (Couleurs_Cellule{}));
    }
}

// Every one of the ten cells returns to a single colour pair, the scale-name cell included, and no
// notes are kept.
TEST(Gammes, LigneSansGammeRevientAuNoirSurVertSansNotes) {
    const Affichage_Gamme a = Maj_Game("", "C Maj", "#");
    EXPECT_EQ(a.Notes, Huit{});
    for (const auto& c : a.Couleurs)
        EXPECT_EQ(c, (Couleurs_Cellule{0x000000, 0xC6E1DC}));
}

// G major against C major marks only f#, its seventh note, which sits in Couleurs[7]. Re-marking
// against G major then clears every note cell without recomputing the notes.
TEST(Gammes, ReMarquageApresChangementDeTonalite) {
    // A line keeps its scale while its key changes: the marking follows the new key.
    Affichage_Gamme a = Maj_Game("G Majeur", "C Maj", "#");
    EXPECT_EQ(a.Couleurs[7], Marquee); // f#
    Aff_Alt_ds_Gam(a, "G Maj", "#");
    for (std::size_t k = 1; k <= 8; ++k)
        EXPECT_EQ(a.Couleurs[k], Normale);
}

// Maj_Gam2 picks a default scale name from a key. MinM keys get the harmonic minor of the same
// tonic. MajH keys also get the harmonic minor of their tonic: F# MajH gives f# g# a b c# d f.
TEST(Gammes, GammeParDefautApresUneTonalite) {
    struct Cas {
        std::string_view tonalite;
        std::string_view gamme;
        Huit notes;
    };
    const Cas cas[] = {
        {"E MinM", "E Mineur harmonique", {"e", "f#", "g", "a", "b", "c", "d#", ""}},
        {"C Maj", "C Majeur", {"c", "d", "e", "f", "g", "a", "b", ""}},
        {"F# MajH", "F# Mineur harmonique", {"f#", "g#", "a", "b", "c#", "d", "f", ""}},
        {"Bb MinH", "Bb Mineur harmonique", {"a#", "c", "c#", "d#", "f", "f#", "a", ""}},
        {"", "", {}},
    };
    // When a default is found, the name cell's text colour is Couleur_Gamme_Autre, and for an
    // empty key it is Couleur_Texte_Gamme. Cells 1 to 9 are always left at their defaults, so no
    // marking is done here.
    for (const auto& c : cas) {
        const Gamme_Par_Defaut r = Maj_Gam2(c.tonalite, "#");
        EXPECT_EQ(r.Gamme, c.gamme);
        EXPECT_EQ(r.Affichage.Notes, c.notes) << c.tonalite;
        EXPECT_EQ(r.Affichage.Couleurs[0].Texte,
                  c.gamme.empty() ? Couleur_Texte_Gamme : Couleur_Gamme_Autre);
        for (std::size_t k = 1; k < 10; ++k)
            EXPECT_EQ(r.Affichage.Couleurs[k], (Couleurs_Cellule{}));
    }
}

// ---- Playable scales ------------------------------------------------------------------------

TEST(Gammes, ListeDesGammesJouablesDunAccordMineurSept) {
    // Header strings such as Entete_GU and Entete_MG sit between the groups of scales, so
    // positions in the list count the headers too.
    const std::vector<std::string> attendu = {std::string(Entete_GU),
                                              "G Majeur",
                                              "C Majeur",
                                              "A Penta mineur",
                                              "B Penta mineur",
                                              "E Penta mineur",
                                              std::string(Entete_MG),
                                              "A Dorien",
                                              "A Phrygien",
                                              "A Aéolien",
                                              std::string(Entete_MH),
                                              "A Dorien 4#",
                                              std::string(Entete_MM),
                                              "A Dorien b2",
                                              std::string(Entete_MS),
                                              "A Blues"};
    EXPECT_EQ(Liste_Gammes("A m7", "#"), attendu);
}

// Each row gives the list length, its first and last entries, and one entry picked by index. Some
// chords, such as "C 5#", open on a header other than Entete_GU, and "G 7" holds the spelling "E
// Penta mineure" exactly as written.
TEST(Gammes, ListesParSuffixe) {
    // Length, first and last entries, and one entry that shows the offset or the odd spelling.
    struct Cas {
        std::string_view accord;
        std::size_t taille;
        std::string_view premiere;
        std::string_view derniere;
        std::size_t indice;
        std::string_view entree;
    };
    const Cas cas[] = {
        {"C", 22, Entete_GU, "C Blues", 2, "G Majeur"},
        {"C sus4", 4, Entete_GU, "C Blues", 2, Entete_MS},
        {"G 7sus4", 4, Entete_GU, Entete_MS, 2, "C Majeur"},
        {"G 7", 16, Entete_GU, "G Par tons", 3, "E Penta mineure"},
        {"F 7M", 15, Entete_GU, "F Harmonique double", 6, "E Penta mineur"},
        {"D m", 19, Entete_GU, "D Blues", 16, "D Napolitain Majeur"},
        {"B m7b5", 14, Entete_GU, "B Demi Diminué", 2, "D Mineur mélodique"},
        {"B mb5", 14, Entete_GU, "B Demi Diminué", 1, "C Majeur"},
        {"C m7M", 6, Entete_GU2, "C Napolitain Mineur", 1, "C Mineur harmonique"},
        {"B 7dim", 6, Entete_MH, "B Demi Diminué", 1, "C Mineur harmonique"},
        {"C 5#", 7, Entete_MH, "C Augmenté", 1, "A Mineur harmonique"},
        {"C 7M5#", 7, Entete_MH, "C Augmenté", 2, "C Ionien 5#"},
        {"C 5#9", 5, Entete_MH, "C Lydien 5#", 1, "A Mineur harmonique"},
        {"C 9", 11, Entete_GU, "C Majeur harmonique", 7, "C Bartok"},
        {"G b9", 5, Entete_MH, "G Harmonique double", 1, "C Mineur harmonique"},
        {"E 9#", 5, Entete_MH, "E Majeur Hongrois", 1, "G# Mineur harmonique"},
        {"D m9", 14, Entete_GU, "D Dorien 4#", 4, "A Mineur harmonique"},
        {"E mb9", 7, Entete_MG, "E Napolitain Mineur", 3, "E Dorien b2"},
        {"B mb5b9", 11, Entete_GU, "B Superlocrien", 4, Entete_MG2},
        {"B mb5b11", 2, Entete_GU, "C Mineur harmonique", 1, "C Mineur harmonique"},
        {"B mb511", 9, Entete_GU, "B Aéolien b5", 2, "A Mineur harmonique"},
        {"C 11", 14, Entete_GU, "C Harmonique double", 3, "F Mineur harmonique"},
        {"A m11", 15, Entete_GU, "A Napolitain Mineur", 2, "F Majeur"},
        {"F 11#", 9, Entete_GU, "F Bartok", 1, "C Majeur"},
        {"D m11#", 6, Entete_GU, "D Majeur Hongrois", 1, "A Mineur harmonique"},
        {"C 5#11", 2, Entete_GU, "A Mineur harmonique", 1, "A Mineur harmonique"},
        // Wrapping past B, and a root in the other spelling.
        {"A# m7", 16, Entete_GU, "A# Blues", 1, "G# Majeur"},
        {"Bb m7", 16, Entete_GU, "A# Blues", 2, "C# Majeur"},
    };
    for (const auto& c : cas) {
        const auto l = Liste_Gammes(c.accord, "#");
        // The size is asserted before l[c.indice] is read, so a short list stops the row instead
        // of indexing past its end.
        ASSERT_EQ(l.size(), c.taille) << c.accord;
        EXPECT_EQ(l.front(), c.premiere) << c.accord;
        EXPECT_EQ(l.back(), c.derniere) << c.accord;
        EXPECT_EQ(l[c.indice], c.entree) << c.accord;
    }
}

// A blank chord leaves the earlier list and flag untouched. A suffix with no scale list clears the
// list and sets Liste_Gammes_Absente.
TEST(Gammes, EtatDeLaListe) {
    Gammes_Accord etat;
    Maj_ListeGammes("A m7", "#", etat);
    EXPECT_EQ(etat.Liste_Gammes_Accord.size(), 16u);
    EXPECT_FALSE(etat.Liste_Gammes_Absente);

    // An empty chord leaves everything as it was.
    Maj_ListeGammes("  ", "#", etat);
    EXPECT_EQ(etat.Liste_Gammes_Accord.size(), 16u);

    // A suffix without a list empties it and says so.
    Maj_ListeGammes("C 9sus", "#", etat);
    EXPECT_TRUE(etat.Liste_Gammes_Accord.empty());
    EXPECT_TRUE(etat.Liste_Gammes_Absente);
}

// The state starts with a stale absent flag and another chord. Every row therefore checks that the
// click records its own chord and sets the flag afresh. An empty chord, or one with a list, opens
// the scale dialog without a message. A chord without a list warns with OK alone when there is no
// key, and offers the advanced search with OK/Non when there is one.
TEST(Gammes, ClicSurLaCelluleDeGamme) {
    using Action = Suite_Clic_Gamme::Action;
    struct Cas {
        std::string_view accord;
        std::string_view tonalite;
        Action action;
        bool absente;
        std::string_view texte;
        int boutons;
    };
    const Cas cas[] = {
        {"A m7", "C Maj", Action::Dialogue_Gamme, false, "", 0},
        {"", "C Maj", Action::Dialogue_Gamme, false, "", 0},
        {"C 5#11", "", Action::Dialogue_Gamme, false, "", 0},
        {"C 9sus", "", Action::Avertissement, true,
         "La recherche simple ne peut pas trouver de Gammes.\nIl est recommandé d'entrer une "
         "Tonalité pour votre Accord, puis d'utiliser la Recherche Avancée.",
         grid::Boutons_OK},
        {"C 9sus", "C Maj", Action::Recherche_Avancee, true,
         "La recherche simple ne peut pas trouver de Gammes.\nSouhaitez-vous utiliser la "
         "Recherche Avancée ?",
         grid::Boutons_OK_Non},
    };
    for (const auto& c : cas) {
        Gammes_Accord etat;
        etat.Liste_Gammes_Absente = true; // left over from an earlier chord
        etat.Accord_Liste_Gammes = "D m";
        const Suite_Clic_Gamme s = Clic_Cellule_Gamme(c.accord, c.tonalite, "#", etat);
        EXPECT_EQ(s.action, c.action) << c.accord;
        EXPECT_EQ(etat.Liste_Gammes_Absente, c.absente) << c.accord;
        EXPECT_EQ(etat.Accord_Liste_Gammes, c.accord);
        if (c.texte.empty()) {
            EXPECT_FALSE(s.message.has_value());
        } else {
            ASSERT_TRUE(s.message.has_value());
            EXPECT_EQ(s.message->texte, c.texte);
            EXPECT_EQ(s.message->boutons, c.boutons);
        }
    }
}

// ---- Pitches for playback -------------------------------------------------------------------

TEST(Gammes, GammeEnHauteurs) {
    struct Cas {
        std::string_view tonique;
        std::string_view nom;
        int nombre;
        // The later entries are semitones above the tonic: D Diminuée gives e=2, f=3 and c#=11,
        // and unused slots are 0.
        std::array<int, 8> intervalles; // [0] = the tonic's pitch class
        std::array<std::string_view, 8> notes;
    };
    // The notes are always lower-case sharps, even for a flat tonic: Bb Majeur starts a# and lists
    // d# for its fourth.
    const Cas cas[] = {
        {"C", "Lydien 2#", 7, {0, 3, 4, 6, 7, 9, 11, 0}, {"c", "d#", "e", "f#", "g", "a", "b", ""}},
        {"C", "Eolb5", 7, {0, 2, 3, 5, 6, 8, 10, 0}, {"c", "d", "d#", "f", "f#", "g#", "a#", ""}},
        {"D",
         "Diminuée",
         8,
         {2, 2, 3, 5, 6, 8, 9, 11},
         {"d", "e", "f", "g", "g#", "a#", "b", "c#"}},
        {"A", "Pmin", 5, {9, 3, 5, 7, 10, 0, 0, 0}, {"a", "c", "d", "e", "g", "", "", ""}},
        {"Bb", "Majeur", 7, {10, 2, 4, 5, 7, 9, 11, 0}, {"a#", "c", "d", "d#", "f", "g", "a", ""}},
        // Spellings the scale column accepts must play too.
        {"C", "Diminué", 8, {0, 2, 3, 5, 6, 8, 9, 11}, {"c", "d", "d#", "f", "f#", "g#", "a", "b"}},
        {"D", "Penta mineur", 5, {2, 3, 5, 7, 10, 0, 0, 0}, {"d", "f", "g", "a", "c", "", "", ""}},
    };
    for (const auto& c : cas) {
        const auto r = Det_Gamme11(c.tonique, c.nom);
        ASSERT_TRUE(r.has_value()) << c.nom;
        EXPECT_EQ(r->Nb_Notes_Accord_Jeu, c.nombre) << c.nom;
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(r->Intervalles_Accord_Jeu[k], c.intervalles[k]) << c.nom << " " << k;
            EXPECT_EQ(r->Notes_Accord_Jeu[k], c.notes[k]) << c.nom << " " << k;
        }
    }
}

// Names the scale column shows without pitches, trailing text after a valid name, an empty name
// and an unknown tonic all give an empty optional.
TEST(Gammes, GammeSansHauteursLaisseLeResultatPrecedent) {
    for (const auto nom : {"MinMeLy", "Pentama", "Blues2", "Pmaj", "Inconnue", "Diminué 1", ""})
        EXPECT_FALSE(Det_Gamme11("C", nom).has_value()) << nom;
    EXPECT_FALSE(Det_Gamme11("H", "Majeur").has_value());
}

} // namespace
} // namespace quarnel::analysis
