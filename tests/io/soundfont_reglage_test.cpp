/*
 * Checks that the settings dialog shows the SoundFont path held in the store, and writes a new
 * choice back to it only through OK.
 */
#include "io/reglages_dialogue.h"

#include <gtest/gtest.h>

using namespace quarnel;

TEST(ReglagesSoundFont, ShownFromTheStoreAndStoredByOkOnly) {
    io::Magasin_Memoire magasin;
    magasin.Ecrire("Lecteur", "SoundFont", "/home/u/GrandPiano.sf2");
    {
        io::Reglages_Dialogue d(magasin, {}, {}, {});
        EXPECT_EQ(d.Etat().SoundFont, "/home/u/GrandPiano.sf2");
        d.Choisir_SoundFont("/autre.sf2"); // then "Annuler": nothing stored
    }
    EXPECT_EQ(magasin.Lire("Lecteur", "SoundFont"), "/home/u/GrandPiano.sf2");

    io::Reglages_Dialogue d(magasin, {}, {}, {});
    // An empty path is stored like any other choice: after OK, the store reads it back empty.
    d.Choisir_SoundFont("");
    const auto r = d.OK();
    EXPECT_EQ(r.Memoire.SoundFont, "");
    EXPECT_EQ(magasin.Lire("Lecteur", "SoundFont"), "");
}
