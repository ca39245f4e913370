/*
 * Checks the scale catalogue: reading "root scale" text into an eight-entry array of note names,
 * translating between scale codes and display names, the grid column's check of scale codes, and
 * naming a scale from its notes. Notes_Gamme returns a new array, while Det_Notes_Gammes writes
 * into a caller's array. The cases therefore also pin which texts leave that array alone, which
 * clear it, and that a shorter scale empties entries a longer one filled. The helper Joindre turns
 * an array into one readable line so that whole scales compare as single strings.
 */
#include "theory/scales.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "theory/notes.h"

using namespace quarnel::theory;

namespace {

// The filled entries of a note list, capitalised and joined by blanks: "C D E F G A B".
std::string Joindre(const std::array<std::string, 8>& notes) {
    std::string r;
    for (const std::string& n : notes) {
        // Entries past the scale's length are empty, so a five-note scale joins to five names
        // without doubled blanks.
        if (n.empty()) continue;
        if (!r.empty()) r += ' ';
        // The arrays hold lowercase names, and capitalising each one lets the expected lines read
        // like "C D# F".
        r += Note_Majusc(n);
    }
    return r;
}

} // namespace

// Each row lists every code and name that reads as one scale, with its notes on C. The
// one-argument Notes_Gamme spells with sharps, as the expected D# and G# show.
TEST(ScaleNotes, EveryCodeAndNameOnC) {
    struct Ligne {
        std::vector<std::string_view> noms;
        std::string_view sur_do;
    } lignes[] = {
        {{"Maj", "Majeur", "Ionien"}, "C D E F G A B"},
        {{"MajH", "Majeur harmonique"}, "C D E F G G# B"},
        {{"MinH", "Mineur harmonique"}, "C D D# F G G# B"},
        {{"MinM", "Mineur mélodique"}, "C D D# F G A B"},
        {{"Mystique"}, "C D E F# G A#"},
        {{"HarmD", "Harmonique Double", "Harmonique double"}, "C C# E F G G# B"},
        {{"Dim", "Diminué", "Diminué 1", "Diminuée 1"}, "C D D# F F# G# A B"},
        {{"MinHg", "Mineur Hongrois"}, "C D D# F# G G# B"},
        {{"MajHg", "Majeur Hongrois"}, "C D# E F# G A A#"},
        {{"Pmin", "Pentatonique mineur", "Penta mineur"}, "C D# F G A#"},
        {{"Bartok"}, "C D E F# G A A#"},
        {{"Eolb5", "Aéolien b5"}, "C D D# F F# G# A#"},
        {{"Alter"}, "C C# D# E F# G A"},
        {{"DDim", "Demi Diminué", "Demi diminué", "Diminué 2", "Diminuée 2"},
         "C C# D# E F# G A A#"},
        {{"Aug", "Augmenté"}, "C D# E G G# B"},
        {{"Blues"}, "C D# F F# G A#"},
        {{"PTons", "Par Tons"}, "C D E F# G# A#"},
        {{"Arabe"}, "C D E F# G# A#"},
        {{"Harm_D_Aug"}, "C C# E F# G G# B"},
        {{"TziganeAug"}, "C D D# F# G G# B"},
        {{"TziganeMin"}, "C C# E F G G# B"},
        {{"Unitonique"}, "C D E F# G# A# B"},
        {{"Dorien"}, "C D D# F G A A#"},
        {{"Phrygien"}, "C C# D# F G G# A#"},
        {{"Lydien"}, "C D E F# G A B"},
        {{"Mixolydien"}, "C D E F G A A#"},
        {{"Aéolien"}, "C D D# F G G# A#"},
        {{"Locrien"}, "C C# D# F F# G# A#"},
        {{"Locrien b6"}, "C C# D# F F# A A#"},
        {{"Ionien 5#"}, "C D E F G# A B"},
        {{"Dorien 4#"}, "C D D# F# G A A#"},
        {{"Superphrygien"}, "C C# E F G G# A#"},
        {{"Lydien 2#"}, "C D# E F# G A B"},
        {{"Altéré"}, "C C# D# E F# G# A"},
        {{"Dorien b2"}, "C C# D# F G A A#"},
        {{"Lydien 5#"}, "C D E F# G# A B"},
        {{"Mixolydien b13"}, "C D E F G G# A#"},
        {{"Superlocrien"}, "C C# D# E F# G# A#"},
        {{"Oriental"}, "C C# E F F# A A#"},
        // The Neapolitan scales: minor second and minor third, then a perfect fourth.
        {{"Napolitain Majeur"}, "C C# D# F G A B"},
        {{"Napolitain Mineur"}, "C C# D# F G G# B"},
    };
    // Counts every name tried, so that the total can be compared with the catalogue afterwards.
    std::size_t vus = 0;
    for (const auto& l : lignes)
        for (std::string_view nom : l.noms) {
            const std::string texte = "C " + std::string(nom);
            EXPECT_EQ(Joindre(Notes_Gamme(texte)), l.sur_do) << texte;
            ++vus;
        }
    // Every catalogue entry with notes is covered above.
    std::size_t avec_notes = 0;
    // The comparison holds only if the catalogue has one entry with notes per name listed above. A
    // name added to the catalogue without a row here makes the counts differ.
    for (const Gamme& g : Catalogue_Gammes)
        if (g.Nombre_Notes > 0) ++avec_notes;
    EXPECT_EQ(vus, avec_notes);
}

// Unused entries stay "", and every name is spelled in the given clef, including the root ("Bb
// Maj" under "#" starts with "a#"). A lowercase root and surrounding blanks are accepted.
TEST(ScaleNotes, FillsOnlyAsManyEntriesAsTheScaleHas) {
    struct Cas {
        std::string_view texte;
        std::string_view clef;
        std::array<std::string_view, 8> notes;
    } cas[] = {
        {"A Pmin", "#", {"a", "c", "d", "e", "g", "", "", ""}},
        {"C Dim", "#", {"c", "d", "d#", "f", "f#", "g#", "a", "b"}},
        {"C Blues", "b", {"c", "eb", "f", "gb", "g", "bb", "", ""}},
        {"Bb Maj", "b", {"bb", "c", "d", "eb", "f", "g", "a", ""}},
        {"Bb Maj", "#", {"a#", "c", "d", "d#", "f", "g", "a", ""}},
        {"Db Lydien", "#", {"c#", "d#", "f", "g", "g#", "a#", "c", ""}},
        {"A# Mineur harmonique", "b", {"bb", "c", "db", "eb", "f", "gb", "a", ""}},
        {"B DDim", "#", {"b", "c", "d", "d#", "f", "f#", "g#", "a"}},
        {"g Dorien", "#", {"g", "a", "a#", "c", "d", "e", "f", ""}},
        {"  E Maj  ", "#", {"e", "f#", "g#", "a", "b", "c#", "d#", ""}},
    };
    for (const auto& c : cas) {
        // The whole array is compared, so an eight-note scale such as Dim must fill entry 7 and a
        // five-note scale must leave entries 5 to 7 empty.
        const std::array<std::string, 8> n = Notes_Gamme(c.texte, c.clef);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(n[k], c.notes[k]) << c.texte << ' ' << c.clef << " entry " << k;
    }
}

// Text that is empty, blank-only or starts with "-" returns before touching the array. The
// deliberately odd last entry "x" must therefore survive unchanged.
TEST(ScaleNotes, EmptyOrDashTextLeavesTheNotesAlone) {
    const std::array<std::string, 8> avant = {"c", "d", "e", "f", "g", "a", "b", "x"};
    for (std::string_view texte : {"", "-", "- Maj", "   "}) {
        std::array<std::string, 8> n = avant;
        Det_Notes_Gammes(texte, n);
        EXPECT_EQ(n, avant) << '"' << texte << '"';
    }
}

// Every case here clears all eight entries. That includes codes the catalogue knows without notes
// (MinMeLy, Pmaj, Blues2), names in the wrong letter case, an invalid root such as "H" or "Cb",
// and a root with no scale.
TEST(ScaleNotes, UnknownOrNoteLessScalesClearEveryEntry) {
    for (std::string_view texte : {"C MinMeLy", "C Pmaj", "C Blues2", "C Majeur Harmonique",
                                   "C maj", "H Maj", "C", "Cb Maj", "C Pentatonique Majeure"}) {
        std::array<std::string, 8> n = {"c", "d", "d#", "f", "f#", "g#", "a", "b"};
        Det_Notes_Gammes(texte, n);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(n[k], "") << texte << " entry " << k;
    }
}

// The same array is reused: Dim fills all eight entries, and Blues on D, with six notes, must
// empty entries 6 and 7 rather than leave Dim's names there.
TEST(ScaleNotes, ShorterScaleEmptiesTheEighthEntryLeftByALongerOne) {
    std::array<std::string, 8> n;
    Det_Notes_Gammes("C Dim", n);
    ASSERT_EQ(n[7], "b");
    Det_Notes_Gammes("D Blues", n);
    EXPECT_EQ(Joindre(n), "D F G G# A C");
    EXPECT_EQ(n[6], "");
    EXPECT_EQ(n[7], "");
}

// The column accepts its short codes and certain long names, matched in exact case after trimming
// blanks. Modes and other names that Notes_Gamme reads, such as Ionien, Mystique or Diminuée 1,
// are still refused.
TEST(ScaleColumn, AcceptsItsCodesAndNamesOnly) {
    for (std::string_view code :
         {"Maj", "Majeur harmonique", "Mineur mélodique", "Harmonique Double", "Harmonique double",
          "Diminué", "Penta mineur", "Aéolien b5", "Alter", "Demi Diminué", "Demi diminué",
          "Augmenté", "Blues", "PTons", " Par Tons "})
        EXPECT_TRUE(CTRL_Gamme(code)) << code;
    for (std::string_view code : {"Ionien", "Dorien", "majeur", "MAJ", "", "Diminuée 1",
                                  "Napolitain Majeur", "Mystique", "Pentatonique Mineur"})
        EXPECT_FALSE(CTRL_Gamme(code)) << code;
    // A scale the column accepts always has notes to show.
    for (std::string_view code : Gammes_Valides)
        EXPECT_NE(Chercher_Gamme(code), nullptr) << code << " has no notes";
}

// The root is kept and the code becomes its display name, with blanks trimmed. A code with no
// display name here, such as MajH, or a bare root comes back unchanged.
TEST(ScaleNames, CodeToDisplayName) {
    struct Cas {
        std::string_view texte;
        std::string_view attendu;
    } cas[] = {
        {"E Alter", "E Altéré"},
        {"E Blues", "E Blues"},
        {"C Maj", "C Majeur"},
        {"D# MinH", "D# Mineur harmonique"},
        {"F MinM", "F Mineur mélodique"},
        {"A Pmin", "A Pentatonique mineur"},
        {"B HarmD", "B Harmonique Double"},
        {"C MinHg", "C Mineur Hongrois"},
        {"C MajHg", "C Majeur Hongrois"},
        {"G Dim", "G Diminué"},
        {"G PTons", "G Par Tons"},
        {"G Eolb5", "G Aéolien b5"},
        {"G Aug", "G Augmenté"},
        {"G DDim", "G Demi diminué"},
        {"C MajH", "C MajH"},
        {"  C Majeur  ", "C Majeur"},
        {"C", "C"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Trad_GamNomMin_GamNomMax(c.texte), c.attendu) << c.texte;
}

// The French or English display name is mapped back to its code. Matching depends on letter case,
// so "Par tons" maps but "Par Tons" does not, and any unmatched name, or a bare root, gives "".
TEST(ScaleNames, DisplayNameFrenchOrEnglishToCode) {
    struct Cas {
        std::string_view texte;
        std::string_view attendu;
    } cas[] = {
        {"C Majeur", "C Maj"},
        {"C Major", "C Maj"},
        {"C Minor harmonic", "C MinH"},
        {"C Mineur mélodique", "C MinM"},
        {"C Minor Hungarian", "C MinHg"},
        {"C Diminished", "C Dim"},
        {"C Minor penta", "C Pmin"},
        {"C Double harmonic", "C HarmD"},
        {"C Blues", "C Blues"},
        {"C Bartok", "C Bartok"},
        {"C By tones", "C PTons"},
        {"C Par tons", "C PTons"},
        {"C Eolien b5", "C Eolb5"},
        {"C b5 Aeolian", "C Eolb5"},
        {"C Aéolien b5", "C Eolb5"},
        {"C Altered", "C Alter"},
        {"C Demi diminuée", "C DDim"},
        {"C Half diminished", "C DDim"},
        {"C Augmented", "C Aug"},
        {"C Par Tons", ""},
        {"C Dorien", ""},
        {"C", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Trad_GamNomMax_GamNomMin(c.texte), c.attendu) << c.texte;
}

// Det_Chiff_Gammes maps the long list's names, including those of scales without notes, to their
// codes. A name it does not know, or none at all, leaves the root followed by a single blank, e.g.
// "D ".
TEST(ScaleNames, LongListNameToCode) {
    struct Cas {
        std::string_view texte;
        std::string_view attendu;
    } cas[] = {
        {"C Majeur", "C Maj"},
        {"C Majeur Harmonique", "C MajH"},
        {"C Mineur Harmonique", "C MinH"},
        {"C Mineur Mélodique", "C MinM"},
        {"C Mineur Mélodique Lydien", "C MinMeLy"},
        {"C Pentatonique Majeure", "C Pmaj"},
        {"C Pentatonique Mineure", "C Pmin"},
        {"C Blues2", "C Blues2"},
        {"C Harmonique Double Augmenté", "C Harm_D_Aug"},
        {"D Tzigane Augmentée", "D TziganeAug"},
        {"D Tzigane Mineure", "D TziganeMin"},
        {"D Unitonique", "D Unitonique"},
        {"D Par Tons", "D PTons"},
        {"D Mineur harmonique", "D "},
        {"D", "D "},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Det_Chiff_Gammes(c.texte), c.attendu) << c.texte;
}

// Translation and the catalogue must agree, so each code produced leads to a scale whose first
// entry, the root, is filled.
TEST(ScaleNames, TranslatedCodesHaveNotes) {
    // Every code the translations produce, except the ones known without notes, gives notes.
    for (std::string_view texte : {"C Majeur", "C Major", "C Minor penta", "C Altered"}) {
        const std::string code = Trad_GamNomMax_GamNomMin(texte);
        EXPECT_FALSE(Notes_Gamme(code)[0].empty()) << texte << " -> " << code;
    }
    for (std::string_view texte : {"C Mystique", "C Arabe", "C Tzigane Mineure"}) {
        const std::string code = Det_Chiff_Gammes(texte);
        EXPECT_FALSE(Notes_Gamme(code)[0].empty()) << texte << " -> " << code;
    }
}

// Five notes can name only the two pentatonics, six only the minor blues, and seven Maj, MinH,
// MinM or MajH. Any other set, an unknown tonic or an unknown note gives "Non trouvé". The root in
// the answer is capitalised and spelled in the clef: "c#" under "b" gives "Db".
TEST(ScaleRecognition, NamesFiveSixAndSevenNoteScales) {
    struct Cas {
        std::string_view clef;
        std::string_view tonique;
        std::vector<std::string_view> notes;
        std::string_view attendu;
    } cas[] = {
        {"#", "c", {"d", "e", "g", "a"}, "C Pentatonique Majeur"},
        {"#", "a", {"c", "d", "e", "g"}, "A Pentatonique Mineur"},
        {"#", "f#", {"g#", "a#", "c#", "d#"}, "F# Pentatonique Majeur"},
        {"b", "c#", {"d#", "f", "g#", "a#"}, "Db Pentatonique Majeur"},
        {"#", "c", {"d", "e", "f", "a"}, "Non trouvé"},
        {"#", "c", {"d#", "f", "f#", "g", "a#"}, "C Pentatonique Mineur Blues"},
        {"#", "a", {"c", "d", "d#", "e", "g"}, "A Pentatonique Mineur Blues"},
        {"b", "e", {"g", "a", "bb", "b", "d"}, "E Pentatonique Mineur Blues"},
        {"#", "c", {"d", "e", "g", "a", "b"}, "Non trouvé"},
        {"#", "c", {"d#", "f", "g", "g#", "a#"}, "Non trouvé"},
        {"#", "c", {"d", "e", "f", "g", "a", "b"}, "C Maj"},
        {"#", "c", {"d", "d#", "f", "g", "g#", "b"}, "C MinH"},
        {"#", "c", {"d", "d#", "f", "g", "a", "b"}, "C MinM"},
        {"#", "c", {"d", "e", "f", "g", "g#", "b"}, "C MajH"},
        {"#", "g", {"a", "b", "c", "d", "e", "f#"}, "G Maj"},
        {"b", "bb", {"c", "db", "eb", "f", "gb", "a"}, "Bb MinH"},
        {"#", "c", {"d", "d#", "f", "g", "g#", "a#"}, "Non trouvé"},
        {"#", "h", {"d", "e", "f", "g", "a", "b"}, "Non trouvé"},
        {"#", "c", {"d", "e", "f", "g", "x", "b"}, "Non trouvé"},
    };
    for (const auto& c : cas) {
        // The count includes the tonic, which is passed separately, so the list holds one note
        // fewer than the count.
        const int count = static_cast<int>(c.notes.size()) + 1;
        EXPECT_EQ(Reconnaitre_Gamme(c.clef, count, c.tonique, c.notes), c.attendu)
            << c.tonique << " with " << count << " notes";
    }
}

TEST(ScaleRecognition, OtherCountsOrMissingNotesAreNotFound) {
    const std::array<std::string, 7> notes = {"d", "e", "f", "g", "a", "b", "c"};
    // A count of 4, like the count of 8 below, is outside the five to seven notes any scale here
    // has, so neither is recognised.
    EXPECT_EQ(Reconnaitre_Gamme("#", 4, "c", std::span(notes).first(3)), "Non trouvé");
    EXPECT_EQ(Reconnaitre_Gamme("#", 8, "c", notes), "Non trouvé");
    // With a count of 7 but only five notes given, the scale is not recognised.
    EXPECT_EQ(Reconnaitre_Gamme("#", 7, "c", std::span(notes).first(5)), "Non trouvé");
    // With a count of 7, only the first six notes after the tonic are read. Here those are d e f g
    // a b, and the seventh, "c", is ignored.
    EXPECT_EQ(Reconnaitre_Gamme("#", 7, "c", notes), "C Maj"); // extra notes are not read
}
