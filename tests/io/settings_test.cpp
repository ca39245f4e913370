/*
 * Checks how settings are read from a key store. Lire_Reglage returns the stored value, or writes
 * the default back when the key is missing or holds "25". Lire_Reglage_Dossier does the same for a
 * folder that no longer exists. Lire_Reglages_Demarrage reads the start-up keys, creating each of
 * them on a first run and replacing out-of-range values with their defaults.
 */
#include "io/settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

using namespace quarnel::io;

// A missing key and the value "25" both give the default and store it. A valid "2" is returned
// unchanged.
TEST(LireReglage, WritesTheDefaultBackWhenTheKeyIsMissingOrHoldsTheMarker) {
    Magasin_Memoire m;
    EXPECT_EQ(Lire_Reglage(m, "Canal_MIDI", "Canal", "0"), "0");
    EXPECT_EQ(m.Lire("Canal_MIDI", "Canal"), "0");

    m.Ecrire("Octave_MIDI", "Octave", "25");
    EXPECT_EQ(Lire_Reglage(m, "Octave_MIDI", "Octave", "1"), "1");
    EXPECT_EQ(m.Lire("Octave_MIDI", "Octave"), "1");

    m.Ecrire("Octave_MIDI", "Octave", "2");
    EXPECT_EQ(Lire_Reglage(m, "Octave_MIDI", "Octave", "1"), "2");
}

// mkdtemp makes a unique real folder. Once it has been removed, the default path is returned and
// also written back to the store.
TEST(LireReglage, ReplacesAFolderThatNoLongerExists) {
    // A folder of its own, so that parallel runs never remove each other's.
    std::string modele =
        (std::filesystem::temp_directory_path() / "quarnel_settings_XXXXXX").string();
    ASSERT_NE(::mkdtemp(modele.data()), nullptr);
    const std::filesystem::path dossier = modele;
    Magasin_Memoire m;
    m.Ecrire("Répertoire", "Repert_Ouvrir", dossier.string());
    EXPECT_EQ(Lire_Reglage_Dossier(m, "Répertoire", "Repert_Ouvrir", "/home/u"), dossier.string());
    std::filesystem::remove(dossier);
    EXPECT_EQ(Lire_Reglage_Dossier(m, "Répertoire", "Repert_Ouvrir", "/home/u"), "/home/u");
    EXPECT_EQ(m.Lire("Répertoire", "Repert_Ouvrir"), "/home/u");
}

// An empty store gets each of the five keys with its default. Only the first value of each
// expected pair is compared.
TEST(LireReglagesDemarrage, CreatesEveryKeyOnAFirstRun) {
    Magasin_Memoire m;
    const auto r = Lire_Reglages_Demarrage(m, "/home/u");
    EXPECT_EQ(r.Repert_Croquelin, "/home/u");
    EXPECT_EQ(r.Canal_MIDI, 0);
    EXPECT_EQ(r.Octave, 1);
    EXPECT_FALSE(r.Type_Notation);
    const std::pair<const char*, const char*> attendus[][2] = {
        {{"Croquelin", "Repert"}, {"/home/u", ""}},        {{"Canal_MIDI", "Canal"}, {"0", ""}},
        {{"Silencieux_MIDI", "Silencieux"}, {"0", ""}},    {{"Octave_MIDI", "Octave"}, {"1", ""}},
        {{"Type_de_Notation", "TypeNotation"}, {"0", ""}},
    };
    for (const auto& a : attendus)
        EXPECT_EQ(m.Lire(a[0].first, a[0].second), a[1].first);
}

// "2" counts as the Latin notation because anything other than "0" does. Octave 7 is out of range
// and gives the default 1, while channel 9 is kept.
TEST(LireReglagesDemarrage, ReadsStoredValuesAndRejectsOutOfRangeOnes) {
    Magasin_Memoire m;
    m.Ecrire("Type_de_Notation", "TypeNotation", "2");
    m.Ecrire("Canal_MIDI", "Canal", "9");
    m.Ecrire("Octave_MIDI", "Octave", "7");
    const auto r = Lire_Reglages_Demarrage(m, "/home/u");
    EXPECT_TRUE(r.Type_Notation); // anything but "0" switches the Latin window on
    EXPECT_EQ(r.Canal_MIDI, 9);
    EXPECT_EQ(r.Octave, 1);
}
