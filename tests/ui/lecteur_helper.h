// A player that records the files it is given instead of sounding them, and the pitches a
// recorded file plays, for the window tests that click something to hear it.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/lecteur.h"

class Lecteur_Enregistreur final : public quarnel::midi::Lecteur {
  public:
    explicit Lecteur_Enregistreur(std::vector<std::string>& journal) : journal_(journal) {}
    quarnel::midi::Ouverture_Lecteur Ouvrir_Et_Jouer(const std::string& chemin) override {
        std::ifstream f(chemin, std::ios::binary);
        journal_.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        etat_ = quarnel::midi::Etat_Lecteur::Lecture;
        quarnel::midi::Ouverture_Lecteur o;
        o.ok = true;
        return o;
    }
    void Arreter() override { etat_ = quarnel::midi::Etat_Lecteur::Arrete; }
    void Fixer_Volume(int) override {}
    void Fixer_Boucle(bool) override {}
    // Each file ends as soon as it is polled: the window must then stop and clean up.
    quarnel::midi::Etat_Lecteur Etat() override {
        const auto e = etat_;
        etat_ = quarnel::midi::Etat_Lecteur::Arrete;
        return e;
    }
    std::string Position() override { return "00:00"; }

  private:
    std::vector<std::string>& journal_;
    quarnel::midi::Etat_Lecteur etat_ = quarnel::midi::Etat_Lecteur::Arrete;
};

// The note-ons of a file as the pitches they sound, track after track (the writer never uses
// running status).
inline std::vector<int> Notes_Jouees(const std::string& o) {
    const auto u = [&o](std::size_t i) { return static_cast<unsigned char>(o[i]); };
    std::vector<int> notes;
    std::size_t i = 14;
    while (i + 8 <= o.size()) {
        const std::size_t fin =
            i + 8 + ((u(i + 4) << 24) | (u(i + 5) << 16) | (u(i + 6) << 8) | u(i + 7));
        i += 8;
        while (i < fin) {
            while (u(i) & 0x80)
                ++i; // the delta's continuation bytes
            ++i;
            const unsigned statut = u(i);
            if (statut == 0xFF) {
                i += 3 + u(i + 2);
            } else {
                if ((statut & 0xF0) == 0x90) notes.push_back(u(i + 1));
                i += ((statut & 0xF0) == 0xC0 || (statut & 0xF0) == 0xD0) ? 2 : 3;
            }
        }
    }
    return notes;
}
