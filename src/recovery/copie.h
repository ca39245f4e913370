// The recovery copy of one window's grid, and the thread that writes it.
//
// The window hands over a snapshot (the grid file's bytes, made on its own thread, where the
// document lives) and goes on; the writer thread owns that snapshot and does the slow part
// (writing, syncing, renaming) so that typing never waits for the disk. Writes and removals
// are done in the order asked, so that a save's removal never comes before the write that
// preceded it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "grid/document.h"
#include "io/grid_file.h"
#include "recovery/copies.h"

namespace quarnel::recovery {

class Ecrivain_Copies {
  public:
    Ecrivain_Copies();
    // Finishes what was asked, then stops.
    ~Ecrivain_Copies();
    Ecrivain_Copies(const Ecrivain_Copies&) = delete;
    Ecrivain_Copies& operator=(const Ecrivain_Copies&) = delete;

    // The note first, then the copy: a copy is never without the note that names its owner.
    // A write still waiting for the same copy is replaced: only the latest state matters.
    void Ecrire(std::string copie, std::string octets, std::string note, std::string texte_note);
    // `si_ecrite`: only when the write just before succeeded (a copy replacing another).
    void Supprimer(std::string copie, std::string note, bool si_ecrite = false);
    // Returns once everything asked so far is done.
    void Attendre();
    // The last failure, "" when the last operation succeeded.
    std::string Derniere_Erreur() const;

  private:
    struct Tache {
        bool ecrire = false;
        std::string copie, octets, note, texte_note;
        bool si_ecrite = false;
    };
    void Boucle();

    mutable std::mutex m_;
    std::condition_variable travail_;
    std::condition_variable fini_;
    std::deque<Tache> taches_;
    bool en_cours_ = false;
    bool arret_ = false;
    std::string erreur_;
    std::thread fil_;
};

// One window's copy: written on request while the grid is modified, removed once the grid is
// saved or replaced. It outlives nothing: a window that ends without closing (a crash) leaves the
// copy for the next start.
class Copie_Grille {
  public:
    // Creates the folder when needed and takes the owner's lock; without either the window
    // keeps no copy (Active() is false) and says nothing: saving still works.
    explicit Copie_Grille(std::string dossier);
    Copie_Grille(const Copie_Grille&) = delete;
    Copie_Grille& operator=(const Copie_Grille&) = delete;

    bool Active() const { return verrou_ && verrou_->Tenu(); }
    const std::string& Dossier() const { return dossier_; }
    const std::string& Proprietaire() const { return proprietaire_; }
    // The path of the copy this window keeps now, "" when it keeps none.
    const std::string& Chemin_Copie() const { return copie_; }

    // A snapshot of a modified grid for the writer; nothing for a grid as its file holds it, or
    // when nothing changed since the last snapshot.
    void Ecrire(const grid::Grille& grille);
    // The grid was saved, replaced or closed: its copy goes.
    void Retirer();
    // Saves the grid to its file; the copy goes on success only, so that a failed save loses
    // nothing.
    io::Ecriture_Grille Enregistrer(grid::Grille& grille, const std::string& chemin);

    // A copy recovered into this window becomes this window's: written again under this owner,
    // then the old one removed. Until the grid is saved or replaced, saving over `Original`
    // asks first when the file changed on disk after the copy was made.
    void Adopter(const Copie_Orpheline& recuperee, const grid::Grille& grille);
    // Whether a save to `chemin` would overwrite changes made on disk after the recovered copy.
    bool Ecrasement_A_Confirmer(const std::string& chemin) const;

    void Attendre() { ecrivain_.Attendre(); }
    std::string Derniere_Erreur() const { return ecrivain_.Derniere_Erreur(); }

  private:
    std::string dossier_;
    std::string proprietaire_;
    std::unique_ptr<Verrou_Proprietaire> verrou_;
    std::string copie_;  // the copy written last
    std::string octets_; // what it holds
    struct Garde {
        std::string chemin;
        std::int64_t temps_ms;
    };
    std::optional<Garde> garde_;
    Ecrivain_Copies ecrivain_; // last: it finishes its work before the rest goes
};

} // namespace quarnel::recovery
