/*
 * Tests how MIDI output ports are listed for listening, using listers with fixed answers in place
 * of the platform's sequencer. Ports_MIDI_Sortie is checked for keeping the platform's order and
 * for cutting and trimming names. Lire_Ports_Sortie is checked for the warning when no output
 * exists and for its handling of any thrown exception. It is also checked for putting the built-in
 * synthesizer first and the virtual port last.
 */
#include "midi/ports.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace quarnel::midi;

namespace {

// A lister with fixed answers, or one that fails as a missing sequencer does.
class Ports_Fixes final : public Lister_Ports {
  public:
    // With echoue set, Noms_Ports throws std::runtime_error. The two other flags are the answers
    // of Synthetiseur_Disponible and Sequenceur_Disponible.
    explicit Ports_Fixes(std::vector<std::string> noms, bool echoue = false,
                         bool synthetiseur = false, bool sequenceur = false)
        : noms_(std::move(noms)), echoue_(echoue), synthetiseur_(synthetiseur),
          sequenceur_(sequenceur) {}
    std::vector<std::string> Noms_Ports() const override {
        if (echoue_) throw std::runtime_error("no sequencer");
        return noms_;
    }
    bool Synthetiseur_Disponible() const override { return synthetiseur_; }
    bool Sequenceur_Disponible() const override { return sequenceur_; }

  private:
    std::vector<std::string> noms_;
    bool echoue_;
    bool synthetiseur_;
    bool sequenceur_;
};

// Throws an int rather than a std::exception, so the tests check that Lire_Ports_Sortie copes with
// an exception of any type.
class Lister_Etrange final : public Lister_Ports {
  public:
    std::vector<std::string> Noms_Ports() const override { throw 42; }
};

} // namespace

TEST(PortsMidiSortie, KeepsThePlatformOrderCutAndTrimmed) {
    // Each name is cut to 31 characters, then trimmed. The first keeps exactly 31, and the second
    // loses its spaces and tab. The third's cut ends on a space that trimming removes, and the
    // fourth loses " 4".
    const Ports_Fixes lister({"Midi Through:Midi Through Port-0 14:0", "  Synth\t",
                              "Piano numérique très très long nom",
                              "Ab cdefghijklmnopqrstuvwxyz0123 4"});
    const std::vector<std::string> attendus = {
        "Midi Through:Midi Through Port-", // 31 characters
        "Synth",
        "Piano numérique très très long", // characters counted, not bytes; then trimmed
        "Ab cdefghijklmnopqrstuvwxyz0123",
    };
    EXPECT_EQ(Ports_MIDI_Sortie(lister), attendus);
}

TEST(LirePortsSortie, NoPortOrAFailingServiceGiveNoNameAndTheWarning) {
    const quarnel::grid::Message avertissement{
        "Vous n'avez pas d'interface MIDI. L'écoute ne peut pas fonctionner.",
        quarnel::grid::Boutons_OK};
    const Ports_Fixes aucun({});
    const Ports_Fixes en_panne({"Synth"}, true);
    const Lister_Etrange etrange;
    // An empty list, a lister that throws std::runtime_error and one that throws an int all give
    // the same result: no names, and the warning with an OK button.
    for (const Lister_Ports* lister :
         std::array<const Lister_Ports*, 3>{&aucun, &en_panne, &etrange}) {
        const Liste_Ports_Sortie liste = Lire_Ports_Sortie(*lister);
        EXPECT_TRUE(liste.noms.empty());
        EXPECT_EQ(liste.avertissement, avertissement);
    }
}

TEST(LirePortsSortie, ListsThePortsWithoutAWarning) {
    // Names read through Lire_Ports_Sortie are trimmed as well, and a non-empty list brings no
    // warning.
    const Liste_Ports_Sortie liste = Lire_Ports_Sortie(Ports_Fixes({"Synth A", " Synth B "}));
    EXPECT_EQ(liste.noms, (std::vector<std::string>{"Synth A", "Synth B"}));
    EXPECT_FALSE(liste.avertissement);
}

// The built-in synthesizer is an output: first in the list, and no warning, even without a
// sequencer.
TEST(LirePortsSortie, TheBuiltInSynthesizerComesFirstTheVirtualPortLastAndNoWarning) {
    const struct {
        Ports_Fixes lister;
        std::vector<std::string> noms;
    } cas[] = {
        {Ports_Fixes({"Synth"}, false, true), {"Synthétiseur interne", "Synth"}},
        {Ports_Fixes({}, false, true), {"Synthétiseur interne"}},
        {Ports_Fixes({"Synth"}, true, true), {"Synthétiseur interne"}}, // no sequencer
        // Where a sequencer runs, our virtual port comes last.
        {Ports_Fixes({"Synth"}, false, true, true),
         {"Synthétiseur interne", "Synth", "Port virtuel Quarnel"}},
        {Ports_Fixes({}, false, false, true), {"Port virtuel Quarnel"}},
    };
    // Once the synthesizer is available, a failing port listing leaves it alone in the list, still
    // without a warning. The virtual port appears only when Sequenceur_Disponible is true.
    for (const auto& c : cas) {
        const Liste_Ports_Sortie liste = Lire_Ports_Sortie(c.lister);
        EXPECT_EQ(liste.noms, c.noms);
        EXPECT_FALSE(liste.avertissement);
    }
}
