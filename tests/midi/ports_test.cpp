#include "midi/ports.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quarnel::midi;

namespace {

// A lister with fixed answers, or one that fails as a missing sequencer does.
class Ports_Fixes final : public Lister_Ports {
  public:
    explicit Ports_Fixes(std::vector<std::string> noms, bool echoue = false)
        : noms_(std::move(noms)), echoue_(echoue) {}
    std::vector<std::string> Noms_Ports() const override {
        if (echoue_) throw std::runtime_error("no sequencer");
        return noms_;
    }

  private:
    std::vector<std::string> noms_;
    bool echoue_;
};

class Lister_Etrange final : public Lister_Ports {
  public:
    std::vector<std::string> Noms_Ports() const override { throw 42; }
};

} // namespace

TEST(PortsMidiSortie, KeepsThePlatformOrderCutAndTrimmed) {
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

TEST(PortsMidiSortie, NoPortOrAFailingServiceGiveAnEmptyList) {
    EXPECT_TRUE(Ports_MIDI_Sortie(Ports_Fixes({})).empty());
    EXPECT_TRUE(Ports_MIDI_Sortie(Ports_Fixes({"Synth"}, true)).empty());
    EXPECT_TRUE(Ports_MIDI_Sortie(Lister_Etrange{}).empty());
}

TEST(PortsMidiSortie, TheMachinesOwnListNeverThrows) {
    // Without a sequencer (as on most build machines) this is empty; with one, every name fits.
    std::vector<std::string> ports;
    EXPECT_NO_THROW(ports = Ports_MIDI_Sortie());
    for (const std::string& nom : ports) {
        EXPECT_EQ(nom, Nom_Port(nom));
    }
}

TEST(PortsMidiSortie, TheWarningHasOneButton) {
    const auto message = Message_Pas_De_Port();
    EXPECT_EQ(message.texte, "Vous n'avez pas d'interface MIDI. L'écoute ne peut pas fonctionner.");
    EXPECT_EQ(message.boutons, quarnel::grid::Boutons_OK);
}
