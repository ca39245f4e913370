/*
 * Keeps one window's recovery copy up to date through a background writer thread. Copie_Grille
 * turns a modified grid into Windows-1252 bytes and queues tasks on Ecrivain_Copies. Each task
 * either writes a note and then its copy, or removes a copy and its note. The thread runs them
 * strictly in queue order. The queue, the busy flag, the last error and the write summary are
 * shared under one mutex. The window reads the outcome by polling Suivre, which takes the writer's
 * summary.
 */
#include "recovery/copie.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "base/fichier_atomique.h"
#include "base/windows1252.h"

namespace quarnel::recovery {

namespace fs = std::filesystem;

namespace {

// Drops the last Extension_Copie.size() characters and appends the note extension, so `copie` must
// end with Extension_Copie, as every path from Chemin_Copie_De does.
std::string Note_De(const std::string& copie) {
    return copie.substr(0, copie.size() - Extension_Copie.size()) + std::string(Extension_Note);
}

} // namespace

// The thread starts in the initializer list; fil_ is the last member, so the queue and mutex exist
// before Boucle first locks them.
Ecrivain_Copies::Ecrivain_Copies() : fil_([this] { Boucle(); }) {}

Ecrivain_Copies::~Ecrivain_Copies() {
    {
        const std::lock_guard verrou(m_);
        // Set under the lock so the wait predicate in Boucle sees it; Boucle returns only once the
        // queue is empty, so pending tasks still run before join.
        arret_ = true;
    }
    travail_.notify_all();
    fil_.join();
}

void Ecrivain_Copies::Ecrire(std::string copie, std::string octets, std::string note,
                             std::string texte_note) {
    {
        const std::lock_guard verrou(m_);
        Tache t{true, std::move(copie), std::move(octets), std::move(note), std::move(texte_note),
                false};
        // Merges only with the last queued task, and only when it is a write of the same copy. A
        // removal queued in between prevents the merge, so order is kept. A task already taken by
        // the thread is no longer in the queue and is never replaced.
        if (!taches_.empty() && taches_.back().ecrire && taches_.back().copie == t.copie)
            taches_.back() = std::move(t);
        else
            taches_.push_back(std::move(t));
    }
    travail_.notify_one();
}

void Ecrivain_Copies::Supprimer(std::string copie, std::string note, bool si_ecrite) {
    {
        const std::lock_guard verrou(m_);
        taches_.push_back(Tache{false, std::move(copie), {}, std::move(note), {}, si_ecrite});
    }
    travail_.notify_one();
}

void Ecrivain_Copies::Attendre() {
    std::unique_lock verrou(m_);
    // Woken by Boucle when the queue empties; en_cours_ covers the task popped but still running.
    fini_.wait(verrou, [this] { return taches_.empty() && !en_cours_; });
}

std::string Ecrivain_Copies::Derniere_Erreur() const {
    const std::lock_guard verrou(m_);
    return erreur_;
}

bool Ecrivain_Copies::Occupe() const {
    const std::lock_guard verrou(m_);
    return en_cours_ || !taches_.empty();
}

Ecrivain_Copies::Bilan Ecrivain_Copies::Prendre_Bilan() {
    const std::lock_guard verrou(m_);
    // Resetting to an empty Bilan makes each finished write reported only once.
    return std::exchange(bilan_, Bilan{});
}

void Ecrivain_Copies::Boucle() {
    std::unique_lock verrou(m_);
    // The outcome of the latest write this thread ran. A conditional removal is skipped when that
    // write failed, so the older copy survives. Before any write it is false, so a conditional
    // removal is skipped.
    bool derniere_ecrite = false;
    for (;;) {
        travail_.wait(verrou, [this] { return arret_ || !taches_.empty(); });
        if (taches_.empty()) return; // stopping, and nothing left to do
        Tache t = std::move(taches_.front());
        taches_.pop_front();
        en_cours_ = true;
        // The disk work runs unlocked, so Ecrire, Occupe and Prendre_Bilan never wait for it.
        verrou.unlock();
        std::string erreur;
        if (t.ecrire) {
            erreur = base::Ecrire_Fichier_Atomique(t.note, t.texte_note);
            if (erreur.empty()) erreur = base::Ecrire_Fichier_Atomique(t.copie, t.octets);
            derniere_ecrite = erreur.empty();
        } else if (!t.si_ecrite || derniere_ecrite) {
            erreur = Supprimer_Copie(t.copie, t.note);
        }
        verrou.lock();
        en_cours_ = false;
        // Only writes update the summary; a removal's error reaches erreur_ alone.
        if (t.ecrire) bilan_ = Bilan{true, erreur};
        erreur_ = std::move(erreur);
        if (taches_.empty()) fini_.notify_all();
    }
}

Copie_Grille::Copie_Grille(std::string dossier)
    : dossier_(std::move(dossier)), proprietaire_(Nouveau_Proprietaire()) {
    Activer();
}

Copie_Grille::~Copie_Grille() {
    // Keeping the lock file lets the next start see this owner as gone and offer what it left.
    if (verrou_ && (!copie_.empty() || laissees_ > 0)) verrou_->Garder_Fichier();
}

std::string Copie_Grille::Activer() {
    if (Active()) return {};
    if (dossier_.empty()) return "aucun dossier personnel n'est connu";
    std::error_code ec;
    fs::create_directories(dossier_, ec);
    if (ec) return Raison_Echec(ec.message());
    // Grids are the user's work: the folder is theirs alone.
    fs::permissions(dossier_, fs::perms::owner_all, fs::perm_options::replace, ec);
    verrou_ = std::make_unique<Verrou_Proprietaire>(dossier_, proprietaire_);
    return verrou_->Tenu() ? std::string() : Raison_Echec(verrou_->Erreur());
}

std::string Copie_Grille::Chemin_Copie_De(const std::string& original) const {
    std::string nom = Nom_Copie(original, proprietaire_);
    // A copy left for the next start keeps its name. For example, with laissees_ at 2 the new copy
    // gets "-2" before the extension.
    if (laissees_ > 0) nom += "-" + std::to_string(laissees_);
    return (fs::path(dossier_) / (nom + std::string(Extension_Copie))).string();
}

void Copie_Grille::Ecrire(const grid::Grille& grille) {
    if (!grille.DDirty()) return;
    if (!Active()) {
        // The reason is kept for Suivre, which reports it once; it is cleared as soon as
        // activation succeeds.
        echec_activation_ = Activer();
        if (!Active()) return;
        echec_activation_.reset();
    } else if (echec_dit_) {
        // The folder may have gone since: a copy that failed comes back as soon as it can.
        std::error_code ec;
        fs::create_directories(dossier_, ec);
    }
    std::string octets = base::Utf8_Vers_Windows1252(io::Texte_Fichier_Grille(grille));
    const std::string original = grille.Sans_Titre() ? std::string() : grille.Caption;
    const std::string copie = Chemin_Copie_De(original);
    // Same path and same bytes means nothing new to write. Suivre clears octets_ after a failure,
    // so that retry is not skipped.
    if (copie == copie_ && octets == octets_) return;
    Note_Copie note{original, Maintenant_Ms(), static_cast<long>(::getpid()), proprietaire_,
                    Nom_Machine()};
    ecrivain_.Ecrire(copie, octets, Note_De(copie), Texte_Note(note));
    // Saved under another name since: the former copy is now out of date.
    if (!copie_.empty() && copie_ != copie)
        ecrivain_.Supprimer(copie_, Note_De(copie_), /*si_ecrite=*/true);
    // Only once this window's own copy holds the grid may the recovered one go.
    if (recuperee_) ecrivain_.Supprimer(recuperee_->copie, recuperee_->note, /*si_ecrite=*/true);
    copie_ = copie;
    octets_ = std::move(octets);
}

void Copie_Grille::Retirer() {
    garde_.reset();
    if (recuperee_) {
        // Never saved anywhere: the grid stays in its copy (or, if this window could not write
        // one, in the copy it came from), offered at the next start.
        recuperee_.reset();
        // Clearing copie_ without queuing a removal leaves the copy on disk. The count gives the
        // next copy a different name.
        if (!copie_.empty()) ++laissees_;
        copie_.clear();
        octets_.clear();
        return;
    }
    if (copie_.empty()) return;
    ecrivain_.Supprimer(copie_, Note_De(copie_));
    copie_.clear();
    octets_.clear();
}

io::Ecriture_Grille Copie_Grille::Enregistrer(grid::Grille& grille, const std::string& chemin) {
    io::Ecriture_Grille ecriture = io::Ecrire_Fichier_Grille(grille, chemin);
    if (!ecriture.ok) return ecriture;
    // Saved: neither the copy the grid came from nor this window's is needed any more.
    if (recuperee_) ecrivain_.Supprimer(recuperee_->copie, recuperee_->note);
    recuperee_.reset();
    Retirer();
    return ecriture;
}

void Copie_Grille::Adopter(const Copie_Orpheline& recuperee, const grid::Grille& grille) {
    Retirer();
    const std::string original = recuperee.note ? recuperee.note->Original : std::string();
    // Without a recorded original path there is nothing to guard against overwriting.
    if (!original.empty()) garde_ = Garde{original, recuperee.Temps_Ms};
    recuperee_ = Source_Recuperee{recuperee.Copie, recuperee.Note, original};
    Ecrire(grille);
}

bool Copie_Grille::Ecrasement_A_Confirmer(const std::string& chemin) const {
    return garde_ && garde_->chemin == chemin && Modifie_Apres(chemin, garde_->temps_ms);
}

bool Copie_Grille::Original_Recupere(const std::string& chemin) const {
    return recuperee_ && Meme_Fichier(recuperee_->original, chemin);
}

Avis_Copie Copie_Grille::Suivre() {
    std::optional<std::string> raison = std::exchange(echec_activation_, std::nullopt);
    bool ecrite = false;
    const Ecrivain_Copies::Bilan bilan = ecrivain_.Prendre_Bilan();
    if (bilan.ecrite) {
        if (bilan.erreur.empty())
            ecrite = true;
        else
            raison = Raison_Echec(bilan.erreur);
    }
    if (raison) {
        // Written again at the next change, even a change back to these very bytes.
        octets_.clear();
        // Only the first failure of a run is reported; later ones stay silent until a success
        // produces Retablie.
        if (echec_dit_) return {};
        echec_dit_ = true;
        return {Avis_Copie::Genre::Echec, *raison};
    }
    if (ecrite && echec_dit_) {
        echec_dit_ = false;
        return {Avis_Copie::Genre::Retablie, {}};
    }
    return {};
}

} // namespace quarnel::recovery
