// Recovery copies of open grids: what survives a crash, a killed process or a power cut.
//
// Each main window owns at most one copy at a time: an ordinary grid file in the recovery folder,
// with a small note beside it (original path, time, process id, machine, owner). A window holds a
// lock file for its whole life; a copy is offered at start only when its owner no longer holds
// that lock. The lock decides, not the process id: an id is reused, two windows of one process
// must not offer each other's copies, and a home shared between machines or containers sees ids
// of processes it cannot see. The id only breaks the tie when the lock says nothing (its file
// gone, or a file system without locks), and then only on the machine that wrote the note:
// anywhere else such a copy is taken as live, never offered nor deleted.
//
// A lock file stays as long as its owner has a copy in the folder, so that a copy left for the
// next start (a crash, or a recovered grid the user did not save) keeps the lock that tells.
//
// This file holds the pieces with no thread in them: names, notes, the lock, the listing and
// the texts of the questions. The window's copy and its writer thread are in recovery/copie.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/grid_file.h"

namespace quarnel::recovery {

inline constexpr std::string_view Extension_Copie = ".zic2";
inline constexpr std::string_view Extension_Note = ".note";
inline constexpr std::string_view Extension_Verrou = ".lock";

// "$XDG_STATE_HOME/quarnel/recovery", or "$HOME/.local/state/quarnel/recovery". A relative or
// empty XDG_STATE_HOME is ignored, as the XDG rules ask. "" when neither gives a folder.
std::string Dossier_Recuperation(std::string_view xdg_state_home, std::string_view home);
// The same from the environment.
std::string Dossier_Recuperation();

// Milliseconds since the epoch, as the notes store them.
std::int64_t Maintenant_Ms();

// The name shown for a grid: the file name of its path, or "Sans titre" for a grid never saved.
std::string Nom_Grille(std::string_view chemin_original);

// Eight hexadecimal digits from the full path, so that two grids of the same name kept in
// different folders get different copies.
std::string Empreinte_Chemin(std::string_view chemin_original);

// The copy's name without its extension: the grid's file name without extension (or "Sans
// titre"), made safe for a file name and kept short, the path's stamp and the owner.
std::string Nom_Copie(std::string_view chemin_original, std::string_view proprietaire);

// A new owner name for this process: its id and a random part, since ids are reused.
std::string Nouveau_Proprietaire();

// The name of this machine as the notes store it (the host name; a container has its own).
std::string Nom_Machine();

// The note beside a copy.
struct Note_Copie {
    std::string Original;    // the grid's file, "" for a grid never saved
    std::int64_t Temps_Ms{}; // when the copy was written
    long Pid{};              // the process that wrote it
    std::string Proprietaire;
    std::string Machine{}; // where that process ran; "" in notes older than the field: this one
    friend bool operator==(const Note_Copie&, const Note_Copie&) = default;
};
std::string Texte_Note(const Note_Copie& note);
// None when the text is not a whole note, or names an owner that is no plain file name.
std::optional<Note_Copie> Lire_Note(std::string_view texte);

// The lock a window holds while it lives, on "<owner>.lock" in the recovery folder. It goes
// with the window (or with the process, when it dies); the file goes with it unless the window
// leaves a copy behind (Garder_Fichier). On a file system that has no locks the file is still
// made and kept open: the owner's process id then tells, as for any lock that cannot be tested.
class Verrou_Proprietaire {
  public:
    Verrou_Proprietaire(const std::string& dossier, const std::string& proprietaire);
    ~Verrou_Proprietaire();
    Verrou_Proprietaire(const Verrou_Proprietaire&) = delete;
    Verrou_Proprietaire& operator=(const Verrou_Proprietaire&) = delete;
    bool Tenu() const { return fd_ >= 0; }
    const std::string& Erreur() const { return erreur_; }
    // The file stays when the lock goes: a copy of this owner stays for the next start.
    void Garder_Fichier() { garder_ = true; }

  private:
    std::string chemin_;
    std::string erreur_;
    int fd_ = -1;
    bool garder_ = false;
};

// What an owner's lock file says.
enum class Etat_Verrou {
    Tenu,    // someone holds it: the owner runs
    Libre,   // it is there and free: the owner is gone, whatever runs under its process id
    Inconnu, // nothing to test: the file is missing, or the file system has no locks
};
Etat_Verrou Tester_Verrou(const std::string& dossier, std::string_view proprietaire);

// Whether the process runs here (a process of another user counts as running).
bool Processus_Vivant(long pid);
// Whether the owner of a note may still run, from what its lock says; the process id breaks the
// tie only when the note was written on `machine`, else the owner is taken as live.
bool Proprietaire_Actif(Etat_Verrou verrou, const Note_Copie& note, std::string_view machine);

// A copy left by a window that no longer runs.
struct Copie_Orpheline {
    std::string Copie; // path of the grid file
    std::string Note;  // path of its note, "" when there is none (a file put there by hand)
    std::optional<Note_Copie> note; // none when the note is missing or damaged
    std::string Nom;                // the name shown in the question
    std::int64_t Temps_Ms{};        // when it was written (the note, else the file's date)
};

// The copies to offer at start, oldest first. Leftovers that hold no grid (a note whose copy is
// gone, a free lock file that no note names any more) are removed on the way; copies never are.
std::vector<Copie_Orpheline> Copies_A_Proposer(const std::string& dossier);

// Removes a copy and its note; "" on success, else the system's description of the error.
std::string Supprimer_Copie(const std::string& copie, const std::string& note);

// "Quarnel s'est arrêté sans enregistrer « NOM » (modifié le DATE). Récupérer la grille ?",
// the date in local time.
std::string Texte_Question(const Copie_Orpheline& copie);

// Reads a copy as the grid it saves: named after its original file (or "Sans titre") and
// modified, so that "Enregistrer" writes there. A damaged copy gives the reader's message.
io::Lecture_Grille Lire_Copie(const Copie_Orpheline& copie);

// Whether the file at `chemin` was written after the time given (false when it is missing).
bool Modifie_Apres(const std::string& chemin, std::int64_t temps_ms);

// The question before a recovered grid overwrites its file changed on disk since the copy.
std::string Texte_Ecrasement(std::string_view chemin);

// The confirmation that "Supprimer" asks before a copy is deleted for good.
std::string Texte_Confirmation_Suppression(const Copie_Orpheline& copie);

// Whether two paths name the same file: the same file on disk when both exist, else the same
// absolute path. Never for an empty path.
bool Meme_Fichier(const std::string& a, const std::string& b);

// Why a copy could not be written, in French, from the system's description of the error (the
// usual causes are named; any other keeps the system's words).
std::string Raison_Echec(std::string_view message_systeme);

// What the window says about its copies: a copy that could not be written, or copies written
// again after that.
struct Avis_Copie {
    enum class Genre { Aucun, Echec, Retablie };
    Genre genre = Genre::Aucun;
    std::string raison; // for Echec, in French
    friend bool operator==(const Avis_Copie&, const Avis_Copie&) = default;
};
// The status line's text; "" for Aucun.
std::string Texte_Avis(const Avis_Copie& avis);

} // namespace quarnel::recovery
