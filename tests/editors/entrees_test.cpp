/*
 * Tests the three entry dialogs for a grid line: key (F2), chord (F3) and scale (F4). Each dialog
 * is built from the line's texts: its chord and the keys shared with it, its key and scale cells,
 * or a list of scales. The test then drives it the way a user would, with Choisir_* calls followed
 * by OK or Annuler, and reads the answer. For the chord and key dialogs the answer comes from
 * Reponse_Entree, and for the scale dialog from Reponse_Gamme. Appliquer_Dialogue_* then writes
 * that answer into the grid under one undo record, which Restaurer_Annulation takes back. The
 * answer is only written after OK has set it.
 */
#include "editors/entrees.h"

#include "analysis/analyse.h"
#include "grid/annulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quarnel;
using editors::Dialogue_Accord;
using editors::Dialogue_Gamme;
using editors::Dialogue_Tonalite;
using grid::Grille;

namespace {

// A list as one text, the separator written "sep".
std::string Texte(const std::vector<std::string>& liste) {
    // Joins the entries with ", " so that a whole list can be compared with one expected string.
    std::string r;
    for (const std::string& e : liste) {
        if (!r.empty()) r += ", ";
        // The degree separator is compared by value and written "sep", so the expected lists below
        // can show where it falls.
        r += e == editors::Separateur_Degres ? "sep" : e;
    }
    return r;
}

// Each test builds a fresh default grid. The tests index Lignes[0] to Lignes[3] without resizing,
// so they rely on the default grid having at least four lines.
std::unique_ptr<Grille> Nouvelle_Grille() {
    return std::make_unique<Grille>();
}

} // namespace

// ---- F2 -----------------------------------------------------------------------------------------

TEST(DialogueTonalite, ChordPanelKeepsMajorAndHarmonicMinorKeysOfTheChord) {
    auto g = Nouvelle_Grille();
    g->Lignes[0].Accord = "C 7M";
    // The analysis runs first because Preparer_Dialogue_Tonalite reads the chord and its common
    // keys from the analysed grid.
    analysis::Analyser_Tout(*g);
    const editors::Ouverture_Tonalite o = editors::Preparer_Dialogue_Tonalite(*g, 0);
    EXPECT_EQ(o.Accord_Ligne, "C 7M");
    // C 7M (c e g b) lies in these keys; C MinM and the MajH keys are filtered out.
    Dialogue_Tonalite d(o.Accord_Ligne, o.Tonalites_Communes_Ligne);
    // A non-empty chord opens the chord panel rather than the free panel.
    ASSERT_TRUE(d.Panneau_Accord());
    EXPECT_EQ(d.Entete(), "Entrer une Tonalité contenant l'accord : C 7M");
    EXPECT_EQ(Texte(d.ListBox1()), "C Maj, G Maj, E MinH");
    // The first key of the list is preselected at opening.
    EXPECT_EQ(d.Selection_Tonalite(), 0);

    d.Choisir_Tonalite(1);
    // The repetition count is the index plus one, so index 2 gives 3 lines.
    d.Choisir_Repetitions(2); // "3"
    d.OK();
    EXPECT_EQ(d.Reponse_Entree(), "G Maj");
    EXPECT_EQ(d.Repetitions_Tonalite(), 3);

    analysis::Analyseur suite;
    const grid::Resultat_Saisie r = editors::Appliquer_Dialogue_Tonalite(*g, 0, d, suite);
    EXPECT_TRUE(r.Accepte);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g->Lignes[std::size_t(i)].Tonalite, "G Maj") << i;
    EXPECT_EQ(g->Lignes[3].Tonalite, "");
    // One restore clears all three lines, so the whole repetition was a single undo record.
    ASSERT_TRUE(grid::Restaurer_Annulation(*g).Effectuee);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g->Lignes[std::size_t(i)].Tonalite, "") << i;
}

TEST(DialogueTonalite, FreePanelAndEmptyAnswers) {
    // No chord and no keys: the free panel, with a tonic list and a family list.
    Dialogue_Tonalite libre("", {});
    EXPECT_FALSE(libre.Panneau_Accord());
    EXPECT_EQ(libre.Entete(), "Entrer une Tonalité");
    // Tonics are spelled with sharps by default; passing "b" as the third argument switches to
    // flats (see below).
    EXPECT_EQ(libre.List1()[10], "A#");
    EXPECT_EQ(libre.Repetitions_Tonalite(), 1);
    // OK with nothing chosen answers the first tonic and the first family.
    libre.OK();
    EXPECT_EQ(libre.Reponse_Entree(), "C Maj");
    libre.Choisir_Tonique(10);
    libre.Choisir_Famille(1);
    libre.OK();
    // Tonic 10 with family 1 gives "A# MinH".
    EXPECT_EQ(libre.Reponse_Entree(), "A# MinH");
    libre.Annuler();
    // Annuler empties an answer that an earlier OK had set.
    EXPECT_EQ(libre.Reponse_Entree(), "");

    EXPECT_EQ(Dialogue_Tonalite("", {}, "b").List1()[10], "Bb");

    // A chord no key holds: "OK" answers nothing.
    // Only "Maj" and "MinH" keys are offered, in their order.
    const std::vector<std::string> cles = {"A MinM", "", "F Maj", "C MajH", " D MinH "};
    // "A MinM" and "C MajH" are dropped and so is the empty entry, while " D MinH " is trimmed
    // before it is kept.
    EXPECT_EQ(Texte(Dialogue_Tonalite("D m", cles).ListBox1()), "F Maj, D MinH");

    Dialogue_Tonalite vide("C 7M", {});
    // With no key to offer, nothing is selected, so the OK below has nothing to answer.
    EXPECT_EQ(vide.Selection_Tonalite(), -1);
    vide.OK();
    EXPECT_EQ(vide.Reponse_Entree(), "");
}

// ---- F3 -----------------------------------------------------------------------------------------

TEST(DialogueAccord, DegreeListsOfEveryFamilyOnD) {
    // One case per key and degree: the key text, the degree index 0 to 6, the expected chord list,
    // and whether that list is enabled.
    struct Cas {
        const char* tonalite;
        int degre;
        const char* attendu;
        bool active;
    } cas[] = {
        {"D Maj", 0, "D, D 7M, sep, D 9, D 11", true},
        {"D Maj", 2, "F# m, F# m7, sep, F# mb9, F# m11", true},
        {"D Maj", 3, "G, G 7M, sep, G 9, G 11#", true},
        {"D Maj", 6, "C# mb5, C# m7b5, sep, C# mb5b9, C# mb511", true},
        {"D MinH", 0, "D m, D m7M, sep, D m9, D m11", true},
        {"D MinH", 2, "F 5#, sep, F 7M5#, F 5#9, F 5#11", true},
        {"D MinH", 4, "A, A 7, sep, A b9, A 11", true},
        {"D MinH", 5, "A#, A# 7M, sep, A# 9#, A# 11#", true},
        {"D MinH", 6, "C# mb5, C# 7dim, sep, C# mb5b9, C# mb5b11", true},
        {"D MinM", 0, "D m, D m9, D m11", true},
        {"D MinM", 1, "E m, E m7, E m11", true},
        {"G MinM", 2, "A# Néant", false},
        {"D MinM", 3, "G, G 7, G 9", true},
        {"D MinM", 5, "B mb5, B m7b5", true},
        {"D MajH", 0, "D, D 7M, D 9, D 11", true},
        {"D MajH", 1, "E mb5, E m7b5, sep, E mb59, E mb511", true},
        {"D MajH", 2, "F# m, F# m7, sep, F# mb9, F# mb11", true},
        {"D MajH", 3, "G m, G m7M, sep, G m9, G m11#", true},
        {"D MajH", 5, "A# 5#, A# 7M5#, sep, A# 5#9#, A# 5#11#", true},
        {"D MajH", 6, "C# mb5, C# 7dim, sep, C# mb5b9, C# mb511", true},
        {"Db Maj", 1, "D# m, D# m7, sep, D# m9, D# m11", true}, // a flat tonic reads too
    };
    for (const Cas& c : cas) {
        // Listes_Degres gives one list per degree of the key, and the case picks its degree from
        // them.
        const auto listes = editors::Listes_Degres(c.tonalite);
        const editors::Liste_Degre& l = listes[std::size_t(c.degre)];
        EXPECT_EQ(Texte(l.Accords), c.attendu) << c.tonalite << " " << c.degre;
        EXPECT_EQ(l.Active, c.active) << c.tonalite << " " << c.degre;
        // A known key preselects the first chord of every degree list it checks, even the disabled
        // "Néant" list.
        EXPECT_EQ(l.Selection, 0) << c.tonalite << " " << c.degre;
    }
    // An unknown family ("Dorien"), an unknown tonic letter ("H") or an empty text leaves every
    // list empty, with selection -1.
    for (const char* inconnue : {"D Dorien", "H Maj", ""})
        for (const auto& l : editors::Listes_Degres(inconnue)) {
            EXPECT_TRUE(l.Accords.empty()) << inconnue;
            EXPECT_EQ(l.Selection, -1);
        }
}

// Liste_Accords_Gamme takes scale names written out in full or abbreviated, in either
// capitalisation. Scales it has no list for, like "D Diminuée" or "C Majeur harmonique", and an
// unknown tonic all give an empty list.
TEST(DialogueAccord, ScaleListsWhateverTheCapitals) {
    struct Cas {
        const char* gamme;
        const char* attendu;
    } cas[] = {
        {"E Pentatonique mineur", "E m, E m7, G"},
        {"C Majeur", "C, F, A m, E m, D m, B mb5, G 7, C 7M, F 7M, A m7, D m7, B m7b5, C 9, F 9, "
                     "A m9, D m9, A m11, D m11"},
        {"D Dorien", "D m, D m7, D m9, D m11, B m7b5"},
        {"C# HarmD", "Db, Db 7M, Db b9, Db 11"},
        {"C# Harmonique Double", "C#, C# 7M, C# b9, C# 11"},
        {"A Demi diminué", "A mb5, A 7dim, A 7, A 9#, A b9"}, // as the grid writes it
        {"A Demi Diminué", "A mb5, A 7dim, A 7, A 9#, A b9"},
        {"F Eolb5", "F mb5, F m7b5, F mb59, F mb511"},
        {"F Aéolien b5", "F mb5, F m7b5, F mb59, F mb511"},
        {"G Altéré", "G mb5, G 7dim, G mb5b9"},
        {"B Mineur harmonique", "B m, B m7M, B m9, B m11"},
        {"D Diminuée", ""},
        {"C Majeur harmonique", ""},
        {"X Majeur", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Texte(editors::Liste_Accords_Gamme(c.gamme)), c.attendu) << c.gamme;
}

TEST(DialogueAccord, PanelFollowsTheLinesOwnKeyAndScaleCells) {
    using P = Dialogue_Accord::Panneau;
    // The panel depends on which cells are filled. Neither gives Libre, only the scale gives
    // Liste, only the key gives Par_Degres (a blank " " scale counts as empty), and both give
    // Onglets.
    EXPECT_EQ(Dialogue_Accord("", "").Panneaux(), P::Libre);
    EXPECT_EQ(Dialogue_Accord("", "C Majeur").Panneaux(), P::Liste);
    EXPECT_EQ(Dialogue_Accord("C Maj", " ").Panneaux(), P::Par_Degres);
    EXPECT_EQ(Dialogue_Accord("C Maj", "C Majeur").Panneaux(), P::Onglets);
    Dialogue_Accord d("D MinH", "D Dorien");
    EXPECT_EQ(d.Entete_Degres(), " Entrer un accord appartenant à la Tonalité : D MinH");
    EXPECT_EQ(d.Entete_Liste(), " Entrer accord typique de la gamme : D Dorien");
    EXPECT_EQ(d.Selection_Liste(), -1);
}

TEST(DialogueAccord, AnswersOfEachPanel) {
    Dialogue_Accord d("C Maj", "C Dorien");
    // Nothing is chosen at opening.
    EXPECT_EQ(d.Label2(), "");
    d.OK_Degres();
    EXPECT_EQ(d.Reponse_Entree(), "");
    // Degree 4 of C Maj, index 1 of "G, G 7, sep, G 9, ..." is "G 7", and Label2 shows it at once.
    d.Choisir_Degre(4, 1);
    EXPECT_EQ(d.Label2(), "G 7");
    // Focusing degree 1 shows that degree's preselected index 0, "D m", and makes it the answer
    // without OK.
    d.Focus_Degre(1);
    EXPECT_EQ(d.Label2(), "D m");
    EXPECT_EQ(d.Reponse_Entree(), "D m");
    // Index 3 passes over the separator at index 2 and lands on "G 9".
    d.Choisir_Degre(4, 3);
    d.OK_Degres();
    EXPECT_EQ(d.Reponse_Entree(), "G 9");
    d.OK_Liste();
    EXPECT_EQ(d.Reponse_Entree(), ""); // nothing selected
    // Index 4 of the C Dorien list is its fifth entry, the m7b5 chord, just as it is in the D
    // Dorien list above.
    d.Choisir_Liste(4);
    d.OK_Liste();
    EXPECT_EQ(d.Reponse_Entree(), "A m7b5");
    // Asking for the modal sequences editor clears the answer and sets the flag that Suite()
    // reports.
    d.Sequences_Modales();
    EXPECT_EQ(d.Reponse_Entree(), "");
    EXPECT_TRUE(d.Suite().Sequence_Modale);
    EXPECT_FALSE(d.Suite().Sequence_Tonale);

    // The disabled list of a melodic minor key never answers.
    Dialogue_Accord m("G MinM", "");
    // Degree 2 of G MinM is the disabled "A# Néant" list, so neither choosing nor focusing it
    // shows a chord.
    m.Choisir_Degre(2, 0);
    m.Focus_Degre(2);
    EXPECT_EQ(m.Label2(), "");

    Dialogue_Accord libre("", "");
    libre.OK_Libre();
    // The free panel's defaults are the first tonic and the plain triad, which gives "C".
    EXPECT_EQ(libre.Reponse_Entree(), "C");
    libre.Choisir_Tonique(6);
    libre.OK_Libre();
    EXPECT_EQ(libre.Reponse_Entree(), "F#");
    libre.Choisir_Type(4);
    libre.OK_Libre();
    EXPECT_EQ(libre.Reponse_Entree(), "F# m7");
    // Type 7 is the separator row of the type list, and it is answered as the tonic followed by
    // dashes.
    libre.Choisir_Type(7);
    libre.OK_Libre();
    EXPECT_EQ(libre.Reponse_Entree(), "F# ------");
    libre.Sequences_Tonales();
    EXPECT_EQ(libre.Reponse_Entree(), "");
    EXPECT_TRUE(libre.Suite().Sequence_Tonale);
    EXPECT_EQ(Dialogue_Accord("", "", "b").Toniques()[3], "Eb");
}

TEST(DialogueAccord, SeparatorsAreNotEntered) {
    auto g = Nouvelle_Grille();
    g->Lignes[0].Tonalite = "C Maj";
    g->Lignes[0].Accord = "C";
    analysis::Analyser_Tout(*g);
    analysis::Analyseur suite;
    // Type 7 is the free panel's separator type, whose answer must be refused.
    for (const int type : {7}) {
        Dialogue_Accord libre("", "");
        libre.Choisir_Type(type);
        libre.OK_Libre();
        EXPECT_FALSE(editors::Appliquer_Dialogue_Accord(*g, 0, libre, suite).Accepte);
    }
    Dialogue_Accord degres("C Maj", "");
    // Degree 0, index 2 is the "sep" entry of "C, C 7M, sep, ...", so the answer is the separator
    // itself.
    degres.Choisir_Degre(0, 2);
    degres.OK_Degres();
    EXPECT_EQ(degres.Reponse_Entree(), editors::Separateur_Degres);
    EXPECT_FALSE(editors::Appliquer_Dialogue_Accord(*g, 0, degres, suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Accord, "C");
    // A refused entry leaves the chord as it was and opens no undo record.
    EXPECT_FALSE(g->Annulation.Active);

    // Degree 1, index 1 of C Maj is "D m7". Once it is written, the analysis names the line degree
    // "II".
    degres.Choisir_Degre(1, 1);
    degres.OK_Degres();
    EXPECT_TRUE(editors::Appliquer_Dialogue_Accord(*g, 0, degres, suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Accord, "D m7");
    EXPECT_EQ(g->Analyse.Lignes[0].Degre, "II");
    ASSERT_TRUE(grid::Restaurer_Annulation(*g).Effectuee);
    EXPECT_EQ(g->Lignes[0].Accord, "C");
}

// ---- F4 -----------------------------------------------------------------------------------------

TEST(DialogueGamme, FreePanel) {
    // No list panel, no list and no chord: the dialog opens on the free scale panel.
    Dialogue_Gamme d(false, {}, false, "");
    EXPECT_FALSE(d.Panneau_Liste());
    EXPECT_EQ(d.Entete(), "Entrer une gamme");
    // Entry 4 of the free scale list is a separator made of 40 dashes, and entry 40 is "Blues".
    EXPECT_EQ(editors::Gammes_Entree_Libre[4], std::string(40, '-'));
    EXPECT_EQ(editors::Gammes_Entree_Libre[40], "Blues");
    d.Choisir_Tonique(2);
    // Tonic 2 is D and scale 6 is Dorien. OK sets the state to "OK" and the answer to the joined
    // name.
    d.Choisir_Gamme(6);
    d.OK();
    EXPECT_EQ(d.Etat_Gamme(), "OK");
    EXPECT_EQ(d.Reponse_Gamme(), "D Dorien");
    d.Choisir_Gamme(9);
    d.OK();
    EXPECT_EQ(d.Reponse_Gamme(), "D Diminuée");
    // OK on a separator clears both the state and the answer, not only the answer.
    d.Choisir_Gamme(13); // a separator: no answer at all
    d.OK();
    EXPECT_EQ(d.Etat_Gamme(), "");
    EXPECT_EQ(d.Reponse_Gamme(), "");
    // As with the other dialogs, this sets the flag for the modal sequences editor.
    d.Sequences_Modales();
    EXPECT_TRUE(d.Suite().Sequence_Modale);
}

TEST(DialogueGamme, ListPanelAnswersAndHeaders) {
    // A header line, a scale, an empty entry and a scale with padded spaces.
    const std::vector<std::string> liste = {"--- Gammes usuelles ---", "G Majeur", "",
                                            "G  Mixolydien  "};
    Dialogue_Gamme d(true, liste, false, "G 7");
    ASSERT_TRUE(d.Panneau_Liste());
    EXPECT_EQ(d.Entete(), "Entrer une gamme jouable sur l'accord : G 7");
    // The empty entry is dropped, so three lines remain.
    EXPECT_EQ(d.List1().size(), 3u);
    EXPECT_EQ(d.Selection_Liste(), 0);
    // The answer follows the selection even before OK, so at opening it is the header line.
    EXPECT_EQ(d.Reponse_Gamme().front(), '-');
    d.Choisir_Liste(2);
    // Spaces are collapsed and trimmed: "G  Mixolydien  " answers "G Mixolydien".
    EXPECT_EQ(d.Reponse_Gamme(), "G Mixolydien");
    d.Choisir_Liste(1);
    d.OK();
    EXPECT_EQ(d.Reponse_Gamme(), "G Majeur");

    auto g = Nouvelle_Grille();
    analysis::Analyseur suite;
    EXPECT_TRUE(editors::Appliquer_Dialogue_Gamme(*g, 0, d, suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Gamme, "G Majeur");
    ASSERT_TRUE(grid::Restaurer_Annulation(*g).Effectuee);
    EXPECT_EQ(g->Lignes[0].Gamme, "");

    d.Choisir_Liste(0);
    d.OK();
    // OK on the header line does not give an answer that Appliquer_Dialogue_Gamme accepts.
    EXPECT_FALSE(editors::Appliquer_Dialogue_Gamme(*g, 0, d, suite).Accepte);
    d.Annuler();
    d.Choisir_Liste(1);
    // After Annuler, choosing a line without OK again is not enough for the entry to be accepted.
    EXPECT_FALSE(editors::Appliquer_Dialogue_Gamme(*g, 0, d, suite).Accepte);
    EXPECT_EQ(g->Lignes[0].Gamme, "");

    // A chord whose suffix has no list opens the free panel.
    EXPECT_FALSE(Dialogue_Gamme(true, {}, true, "C sus4").Panneau_Liste());
}
