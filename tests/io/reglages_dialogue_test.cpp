/*
 * Checks the settings dialog. It opens from a key store (Magasin_Memoire), the settings held in
 * memory (Reglages_Memoire), the grid's listening settings and a list of output names. Its
 * controls change Etat(). OK() writes the MIDI keys to the store and returns a Reponse_Reglages,
 * which Appliquer_Reglages copies into the grid and the memory. The fixture gives each test an
 * empty store and default memory and listening values.
 */
#include "io/reglages_dialogue.h"

#include <gtest/gtest.h>

using namespace quarnel;
using namespace quarnel::io;

namespace {

class ReglagesDialogue : public ::testing::Test {
  protected:
    Magasin_Memoire magasin;
    Reglages_Memoire memoire;
    grid::Reglages_Ecoute ecoute;

    // Returns "<absent>" for a missing key, so the tests can tell a key never written from one
    // written empty.
    std::string Lu(std::string_view section, std::string_view cle) const {
        return magasin.Lire(section, cle).value_or("<absent>");
    }
};

} // namespace

// The first output is chosen because the memory names none. Programme_Actif, which is not set,
// stays off. Loading creates the notation key with its default.
TEST_F(ReglagesDialogue, LoadsTheStoreTheMemoryAndTheGrid) {
    memoire.Canal_MIDI = 9;
    memoire.Octave = 2;
    memoire.Silencieux = 1;
    ecoute.Volume_Instrument = 80;
    ecoute.Dynamique = 64;
    ecoute.Programme = 25;
    ecoute.Volume_Actif = 1;
    ecoute.PreRoll_Actif = 1;
    ecoute.Volume_Metronome = 12;
    ecoute.Son_Metronome = 39;
    const Reglages_Dialogue d(magasin, memoire, ecoute, {"Synth A", "Synth B"});
    const Etat_Reglages& e = d.Etat();
    EXPECT_FALSE(e.Notation_Latine);
    EXPECT_EQ(Lu("Type_de_Notation", "TypeNotation"), "0"); // a missing key is created
    EXPECT_EQ(e.Port(), "Synth A");
    EXPECT_EQ(e.Canal, 9);
    EXPECT_EQ(e.Octave, 2);
    EXPECT_TRUE(e.Silencieux);
    EXPECT_EQ(e.Volume_Instrument, 80);
    EXPECT_EQ(e.Dynamique, 64);
    EXPECT_EQ(e.Programme, 25);
    EXPECT_TRUE(e.Volume_Actif);
    EXPECT_FALSE(e.Programme_Actif);
    EXPECT_TRUE(e.PreRoll_Actif);
    EXPECT_EQ(e.Volume_Metronome, 12);
    EXPECT_EQ(e.Son_Metronome, 39);
}

// Only the stored "0" leaves the box unticked. "25" is also unticked because, as the LireReglage
// test shows, that value is replaced by the default "0" when read.
TEST_F(ReglagesDialogue, AnyStoredNotationButZeroTicksTheBox) {
    const struct {
        const char* stocke;
        bool coche;
    } cas[] = {{"0", false}, {"1", true}, {"2", true}, {"25", false}};
    for (const auto& c : cas) {
        magasin.Ecrire("Type_de_Notation", "TypeNotation", c.stocke);
        const Reglages_Dialogue d(magasin, memoire, ecoute, {});
        EXPECT_EQ(d.Etat().Notation_Latine, c.coche) << c.stocke;
    }
}

// Each value outside its list opens as the default shown here. The controls then refuse
// out-of-list choices and keep the values they already had.
TEST_F(ReglagesDialogue, ValuesOutsideTheirListsShowTheDefaults) {
    memoire.Canal_MIDI = 16;
    memoire.Octave = -1;
    ecoute.Volume_Instrument = 200;
    ecoute.Programme = 97;
    ecoute.Son_Metronome = 46;
    Reglages_Dialogue d(magasin, memoire, ecoute, {});
    EXPECT_EQ(d.Etat().Canal, 0);
    EXPECT_EQ(d.Etat().Octave, 1);
    EXPECT_EQ(d.Etat().Volume_Instrument, 127);
    EXPECT_EQ(d.Etat().Programme, 0);
    EXPECT_EQ(d.Etat().Son_Metronome, 2);
    // The controls refuse what their lists do not hold.
    d.Choisir_Canal(16);
    d.Choisir_Programme(-1);
    d.Regler_Dynamique(-5);
    EXPECT_EQ(d.Etat().Canal, 0);
    EXPECT_EQ(d.Etat().Programme, 0);
    EXPECT_EQ(d.Etat().Dynamique, 0);
}

// Tempo is not shown in the dialog but still comes back unchanged, because the expected listening
// settings start as a copy of ecoute. The channel is stored as "9" even though it is shown as 10.
TEST_F(ReglagesDialogue, OkStoresTheMidiKeysAndAnswersTheGridValues) {
    ecoute.Tempo = "96"; // a player field the dialog does not show
    Reglages_Dialogue d(magasin, memoire, ecoute, {"Synth A"});
    d.Cliquer_Notation_Latine(true);
    d.Choisir_Canal(9); // shown as "10"
    d.Choisir_Octave(0);
    d.Cocher_Silencieux(true);
    d.Regler_Volume_Instrument(90);
    d.Cocher_Volume_Actif(true);
    d.Regler_Dynamique(70);
    d.Choisir_Programme(1);
    d.Cocher_Programme_Actif(true);
    d.Cocher_PreRoll_Actif(true);
    d.Regler_Volume_Metronome(127);
    d.Choisir_Son_Metronome(39);
    const Reponse_Reglages r = d.OK();

    const std::pair<const char*, const char*> cles[] = {
        {"Type_de_Notation", "TypeNotation"}, {"Canal_MIDI", "Canal"},
        {"Silencieux_MIDI", "Silencieux"},    {"Octave_MIDI", "Octave"},
        {"NomDevice_MIDI", "NomDevice"},
    };
    const char* attendus[] = {"1", "9", "1", "0", "Synth A"};
    for (std::size_t i = 0; i < std::size(cles); ++i)
        EXPECT_EQ(Lu(cles[i].first, cles[i].second), attendus[i]) << cles[i].first;

    EXPECT_TRUE(r.Memoire.Type_Notation);
    EXPECT_EQ(r.Memoire.Canal_MIDI, 9);
    EXPECT_EQ(r.Memoire.Silencieux, 1);
    EXPECT_EQ(r.Memoire.Octave, 0);
    EXPECT_EQ(r.Memoire.NomDevice, "Synth A");

    grid::Reglages_Ecoute attendu = ecoute;
    attendu.Volume_Instrument = 90;
    attendu.Volume_Actif = 1;
    attendu.Dynamique = 70;
    attendu.Programme = 1;
    attendu.Programme_Actif = 1;
    attendu.PreRoll_Actif = 1;
    attendu.Volume_Metronome = 127;
    attendu.Son_Metronome = 39;
    EXPECT_EQ(r.Ecoute, attendu);
}

// With no outputs, OK stores an empty device name, along with the default channel and notation.
TEST_F(ReglagesDialogue, WithoutAPortTheNameStoredIsEmpty) {
    Reglages_Dialogue d(magasin, memoire, ecoute, {});
    d.OK();
    EXPECT_EQ(Lu("NomDevice_MIDI", "NomDevice"), "");
    EXPECT_EQ(Lu("Canal_MIDI", "Canal"), "0");
    EXPECT_EQ(Lu("Type_de_Notation", "TypeNotation"), "0");
}

// Cliquer_Notation_Latine changes Type_Notation() at once. The store keeps what loading wrote, and
// the absent Canal key shows that OK was never run.
TEST_F(ReglagesDialogue, TheLatinBoxSwitchesAtOnceButStoresOnlyOnOk) {
    Reglages_Dialogue d(magasin, memoire, ecoute, {});
    EXPECT_TRUE(d.Cliquer_Notation_Latine(true));
    EXPECT_TRUE(d.Type_Notation());
    // Cancelling stores nothing: the key keeps what loading wrote.
    EXPECT_EQ(Lu("Type_de_Notation", "TypeNotation"), "0");
    EXPECT_EQ(Lu("Canal_MIDI", "Canal"), "<absent>");
}

// Applying the answer updates the grid's metronome volume and the memory's channel, but must not
// mark the grid as modified.
TEST_F(ReglagesDialogue, ApplyingLeavesTheGridUnmodified) {
    grid::Grille grille;
    ASSERT_FALSE(grille.DDirty());
    Reglages_Dialogue d(magasin, memoire, grille.Reglages_Ecoute, {});
    d.Regler_Volume_Metronome(3);
    d.Choisir_Canal(4);
    Appliquer_Reglages(d.OK(), grille, memoire);
    EXPECT_EQ(grille.Reglages_Ecoute.Volume_Metronome, 3);
    EXPECT_FALSE(grille.DDirty());
    EXPECT_EQ(memoire.Canal_MIDI, 4);
}

// The values start-up read from the store are the ones the dialog opens with.
TEST(MemoireReglages, TheDialogOpensWithWhatStartUpRead) {
    Magasin_Memoire magasin;
    magasin.Ecrire("Canal_MIDI", "Canal", "3");
    magasin.Ecrire("Silencieux_MIDI", "Silencieux", "1");
    magasin.Ecrire("Octave_MIDI", "Octave", "0");
    magasin.Ecrire("Type_de_Notation", "TypeNotation", "1");
    // Lire_Reglages_Demarrage reads the stored keys and Memoire_Reglages turns them into the
    // memory that the dialog opens with.
    const Reglages_Memoire memoire = Memoire_Reglages(Lire_Reglages_Demarrage(magasin, "/home/u"));
    const Reglages_Dialogue d(magasin, memoire, grid::Reglages_Ecoute{}, {});
    EXPECT_EQ(d.Etat().Canal, 3);
    EXPECT_TRUE(d.Etat().Silencieux);
    EXPECT_EQ(d.Etat().Octave, 0);
    EXPECT_TRUE(d.Type_Notation());
}

// The output list opens on the output in use, the user may pick another, and OK stores it.
TEST_F(ReglagesDialogue, TheOutputListOpensOnTheOutputInUseAndStoresTheOneChosen) {
    const std::vector<std::string> sorties = {"Synthétiseur interne", "Synth A",
                                              "Port virtuel Quarnel"};
    // Cases, as: output in use, control choice, index the list opens on, name stored. A name that
    // is not in the list opens on index 0, and choice 7, beyond the three entries, is ignored.
    const struct {
        std::string en_service;
        int choix; // -1: left as it opened
        int ouvert;
        std::string stocke;
    } cas[] = {
        {"", -1, 0, "Synthétiseur interne"},
        {"Synth A", -1, 1, "Synth A"},
        {"Synth B", -1, 0, "Synthétiseur interne"}, // unplugged since: the first
        {"Synth A", 2, 1, "Port virtuel Quarnel"},
        {"Synth A", 7, 1, "Synth A"}, // out of the list: kept
    };
    for (const auto& c : cas) {
        Reglages_Memoire m = memoire;
        m.NomDevice = c.en_service;
        Reglages_Dialogue d(magasin, m, ecoute, sorties);
        EXPECT_EQ(d.Etat().Port_Choisi, c.ouvert) << c.en_service;
        if (c.choix >= 0) d.Choisir_Port(c.choix);
        const Reponse_Reglages r = d.OK();
        EXPECT_EQ(r.Memoire.NomDevice, c.stocke) << c.en_service << " " << c.choix;
        EXPECT_EQ(Lu("NomDevice_MIDI", "NomDevice"), c.stocke);
    }
}

// Unlike the notation key, loading does not create the "Saisie" key. OK writes "1" or "0", and
// Lire_Entree_Ligne_Suivante reads that value at the next opening.
TEST_F(ReglagesDialogue, EnterGoingToTheNextLineIsOffUntilTickedAndKeptByOk) {
    {
        Reglages_Dialogue d(magasin, memoire, ecoute, {});
        EXPECT_FALSE(d.Etat().Entree_Ligne_Suivante);
        EXPECT_EQ(Lu("Saisie", "Entree_Ligne_Suivante"), "<absent>"); // loading writes nothing
        d.Cocher_Entree_Ligne_Suivante(true);
        EXPECT_TRUE(d.OK().Memoire.Entree_Ligne_Suivante);
    }
    EXPECT_EQ(Lu("Saisie", "Entree_Ligne_Suivante"), "1");
    EXPECT_TRUE(Lire_Entree_Ligne_Suivante(magasin));
    Reglages_Dialogue d(magasin, memoire, ecoute, {});
    EXPECT_TRUE(d.Etat().Entree_Ligne_Suivante);
    d.Cocher_Entree_Ligne_Suivante(false);
    d.OK();
    EXPECT_EQ(Lu("Saisie", "Entree_Ligne_Suivante"), "0");
    EXPECT_FALSE(Lire_Entree_Ligne_Suivante(magasin));
}
