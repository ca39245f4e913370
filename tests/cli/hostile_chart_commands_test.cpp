// `quarnel-cli import` on the hostile charts, under a memory and a time limit: each refused with
// its limit named or read whole, never an internal error, nothing written on a refusal, and every
// chord of a file read a line or listed in the answer.
#include "cli_runner.h"

#include "../exchange/grilles_hostiles.h"

#include <filesystem>
#include <fstream>

using namespace quarnel_cli_test;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Asan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Asan = true;
#else
constexpr bool Asan = false;
#endif
#else
constexpr bool Asan = false;
#endif

// The address-space cap cannot hold a program built with the address sanitizer, which reserves
// terabytes up front: there the sanitizer's own cap on resident memory stands in for it.
std::string Limites() {
    if (Asan) return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=384\" ";
    return "prlimit --as=268435456 ";
}

class HostileCharts : public Dossier_Commandes {};

} // namespace

TEST_F(HostileCharts, EachIsRefusedOrReadWithinTheLimits) {
    for (const auto& c : quarnel_hostiles::Grilles_Hostiles()) {
        const std::string entree = Chemin(c.nom), sortie = Chemin("sortie.zic2");
        std::ofstream(entree, std::ios::binary) << c.contenu();
        const Sortie s =
            Lancer_Shell(Limites() + "timeout 60 " + Ligne_Commande({"import", entree, sortie}));
        fs::remove(entree);
        EXPECT_EQ(s.err.find("internal error"), std::string::npos) << c.nom << ": " << s.err;
        if (!c.message.empty()) {
            EXPECT_EQ(s.code, 1) << c.nom << ": " << s.err;
            EXPECT_FALSE(fs::exists(sortie)) << c.nom;
            const auto j = json::parse(s.out, nullptr, false);
            ASSERT_TRUE(j.is_object() && j.contains("message")) << c.nom << ": " << s.out;
            EXPECT_TRUE(j["message"].get<std::string>().starts_with(c.message))
                << c.nom << ": " << j["message"];
            continue;
        }
        EXPECT_EQ(s.code, 0) << c.nom << ": " << s.err;
        const auto j = json::parse(s.out, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("lines")) << c.nom << ": " << s.out;
        EXPECT_EQ(j["lines"], c.lignes) << c.nom;
        EXPECT_EQ(j["lines"].get<std::size_t>() + j["merged"].size() + j["dropped"].size(),
                  static_cast<std::size_t>(c.accords))
            << c.nom;
        EXPECT_TRUE(fs::exists(sortie)) << c.nom;
        fs::remove(sortie);
    }
}

TEST_F(HostileCharts, ChordsLeftOutsideTheBarsAreListedWithTheirLine) {
    std::ofstream(Chemin("solo.txt")) << "Solo C x | F |\n| G | x2 Am\n";
    const auto j = Json_De({"import", Chemin("solo.txt"), Chemin("solo.zic2")});
    EXPECT_EQ(j["lines"], 2);
    EXPECT_EQ(j["dropped"], json::parse(R"([{"where":"ligne 1 du fichier","read":"C"},
                                            {"where":"ligne 2 du fichier","read":"Am"}])"));
}
