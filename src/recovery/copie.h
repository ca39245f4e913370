// The recovery copy of one window's grid, and the thread that writes it.
//
// The window hands over a snapshot (the grid file's bytes, made on its own thread, where the
// document lives) and goes on; the writer thread owns that snapshot and does the slow part
// (writing, syncing, renaming) so that typing never waits for the disk. Writes and removals
// are done in the order asked, so that a save's removal never comes before the write that
// preceded it. The window learns how the writes went by asking (Suivre), never by a call from
// the writer's thread.
//
// A copy is the only place where an unsaved grid lives. So a recovered grid's copy is removed
// only once the grid is saved: replaced or closed without saving ("Non" at the save question),
// the grid stays in its copy, offered again at the next start.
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
    // Whether something asked is not done yet. Never waits.
    bool Occupe() const;

    // The writes finished since the last call: whether any, and the last one's error ("" when
    // it succeeded). Never waits.
    struct Bilan {
        bool ecrite = false;
        std::string erreur;
    };
    Bilan Prendre_Bilan();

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
    Bilan bilan_;
    std::thread fil_;
};

// One window's copy: written on request while the grid is modified, removed once the grid is
// saved or replaced (a recovered grid's only once saved). A window that ends without closing (a
// crash) leaves the copy for the next start.
class Copie_Grille {
  public:
    // Creates the folder when needed and takes the owner's lock. Without either the window
    // keeps no copy (Active() is false) and tries again at the next write; Suivre says so.
    explicit Copie_Grille(std::string dossier);
    // A copy left behind keeps the lock file that tells it is free.
    ~Copie_Grille();
    Copie_Grille(const Copie_Grille&) = delete;
    Copie_Grille& operator=(const Copie_Grille&) = delete;

    bool Active() const { return verrou_ && verrou_->Tenu(); }
    const std::string& Dossier() const { return dossier_; }
    const std::string& Proprietaire() const { return proprietaire_; }
    // The path of the copy this window keeps now, "" when it keeps none.
    const std::string& Chemin_Copie() const { return copie_; }

    // A snapshot of a modified grid for the writer; nothing for a grid as its file holds it, or
    // when nothing changed since the last snapshot that was written.
    void Ecrire(const grid::Grille& grille);
    // The grid was replaced or closed: its copy goes, unless it holds a recovered grid never
    // saved since; that copy stays for the next start.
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
    // Whether the grid is a recovered one not saved since; whether its file is `chemin`.
    bool Recuperee() const { return recuperee_.has_value(); }
    bool Original_Recupere(const std::string& chemin) const;

    // What to say of the writes since the last call, once each: the first failure of a run (with
    // its reason), then the first success after it. A failed write is tried again at the next
    // Ecrire, whatever the grid holds then. Never waits.
    Avis_Copie Suivre();
    bool Ecritures_En_Cours() const { return ecrivain_.Occupe(); }

    void Attendre() { ecrivain_.Attendre(); }
    std::string Derniere_Erreur() const { return ecrivain_.Derniere_Erreur(); }

  private:
    // The folder and the lock; "" when both are there, else why not (in French).
    std::string Activer();
    std::string Chemin_Copie_De(const std::string& original) const;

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
    // The recovered grid not saved since: the copy it came from (removed once this window's own
    // copy is written) and its file.
    struct Source_Recuperee {
        std::string copie, note, original;
    };
    std::optional<Source_Recuperee> recuperee_;
    // Copies left for the next start; each later copy takes a new name, never theirs.
    int laissees_ = 0;
    std::optional<std::string> echec_activation_; // a reason not said yet
    bool echec_dit_ = false;
    Ecrivain_Copies ecrivain_; // last: it finishes its work before the rest goes
};

} // namespace quarnel::recovery
