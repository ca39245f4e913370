// Runs the headless program as a script would: arguments in, exit status, output and errors out.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel_cli_test {

using json = nlohmann::ordered_json;

struct Sortie {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string Citer(std::string_view arg) {
    std::string r = "'";
    for (const char c : arg) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

// Runs a shell command line, collecting standard output, standard error and the exit status.
inline Sortie Lancer_Shell(const std::string& ligne) {
    const auto fichier_err =
        std::filesystem::temp_directory_path() /
        std::string("quarnel_cli_test_").append(std::to_string(::getpid())).append(".err");
    Sortie s;
    const std::string commande =
        std::string(ligne).append(" 2>").append(Citer(fichier_err.string()));
    FILE* p = ::popen(commande.c_str(), "r");
    if (p == nullptr) return s;
    std::array<char, 4096> tampon{};
    std::size_t n = 0;
    while ((n = std::fread(tampon.data(), 1, tampon.size(), p)) > 0)
        s.out.append(tampon.data(), n);
    const int statut = ::pclose(p);
    s.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    std::ifstream err(fichier_err);
    std::stringstream contenu;
    contenu << err.rdbuf();
    s.err = contenu.str();
    std::filesystem::remove(fichier_err);
    return s;
}

template <typename Arguments> std::string Ligne_Commande(const Arguments& args) {
    std::string ligne = Citer(QUARNEL_CLI);
    for (const auto& a : args)
        ligne.append(" ").append(Citer(a));
    return ligne;
}
inline std::string Ligne_Commande(std::initializer_list<std::string_view> args) {
    return Ligne_Commande<std::initializer_list<std::string_view>>(args);
}

inline Sortie Lancer(std::initializer_list<std::string_view> args) {
    return Lancer_Shell(Ligne_Commande(args));
}

// A command that must refuse: its exit code, nothing on standard output, and standard error
// holding `erreur`.
template <typename Arguments>
void Verifier_Refus(const Arguments& args, int code, std::string_view erreur) {
    const std::string ligne = Ligne_Commande(args);
    const Sortie s = Lancer_Shell(ligne);
    EXPECT_EQ(s.code, code) << ligne << "\n" << s.err;
    EXPECT_EQ(s.out, "") << ligne;
    EXPECT_NE(s.err.find(erreur), std::string::npos) << ligne << "\n" << s.err;
}

// Runs a command that must succeed and answers its one JSON document.
inline json Json_De(std::initializer_list<std::string_view> args) {
    const Sortie s = Lancer(args);
    EXPECT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(s.err, "");
    return json::parse(s.out);
}

// A test with its own temporary folder, named after the test and emptied afterwards.
class Dossier_Commandes : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = std::filesystem::temp_directory_path() /
                   ("quarnel_cli_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dossier_);
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }
    std::string Chemin(std::string_view nom) const { return (dossier_ / nom).string(); }

    std::filesystem::path dossier_;
};

} // namespace quarnel_cli_test
