#include "recovery/copie.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "base/fichier_atomique.h"
#include "base/windows1252.h"

namespace quarnel::recovery {

namespace fs = std::filesystem;

namespace {

std::string Note_De(const std::string& copie) {
    return copie.substr(0, copie.size() - Extension_Copie.size()) + std::string(Extension_Note);
}

} // namespace

Ecrivain_Copies::Ecrivain_Copies() : fil_([this] { Boucle(); }) {}

Ecrivain_Copies::~Ecrivain_Copies() {
    {
        const std::lock_guard verrou(m_);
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
    fini_.wait(verrou, [this] { return taches_.empty() && !en_cours_; });
}

std::string Ecrivain_Copies::Derniere_Erreur() const {
    const std::lock_guard verrou(m_);
    return erreur_;
}

void Ecrivain_Copies::Boucle() {
    std::unique_lock verrou(m_);
    bool derniere_ecrite = false;
    for (;;) {
        travail_.wait(verrou, [this] { return arret_ || !taches_.empty(); });
        if (taches_.empty()) return; // stopping, and nothing left to do
        Tache t = std::move(taches_.front());
        taches_.pop_front();
        en_cours_ = true;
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
        erreur_ = std::move(erreur);
        if (taches_.empty()) fini_.notify_all();
    }
}

Copie_Grille::Copie_Grille(std::string dossier)
    : dossier_(std::move(dossier)), proprietaire_(Nouveau_Proprietaire()) {
    if (dossier_.empty()) return;
    std::error_code ec;
    fs::create_directories(dossier_, ec);
    if (ec) return;
    // Grids are the user's work: the folder is theirs alone.
    fs::permissions(dossier_, fs::perms::owner_all, fs::perm_options::replace, ec);
    verrou_ = std::make_unique<Verrou_Proprietaire>(dossier_, proprietaire_);
}

void Copie_Grille::Ecrire(const grid::Grille& grille) {
    if (!Active() || !grille.DDirty()) return;
    std::string octets = base::Utf8_Vers_Windows1252(io::Texte_Fichier_Grille(grille));
    const std::string original = grille.Sans_Titre() ? std::string() : grille.Caption;
    const std::string copie =
        (fs::path(dossier_) / (Nom_Copie(original, proprietaire_) + std::string(Extension_Copie)))
            .string();
    if (copie == copie_ && octets == octets_) return;
    Note_Copie note{original, Maintenant_Ms(), static_cast<long>(::getpid()), proprietaire_};
    ecrivain_.Ecrire(copie, octets, Note_De(copie), Texte_Note(note));
    // Saved under another name since: the former copy is now out of date.
    if (!copie_.empty() && copie_ != copie)
        ecrivain_.Supprimer(copie_, Note_De(copie_), /*si_ecrite=*/true);
    copie_ = copie;
    octets_ = std::move(octets);
}

void Copie_Grille::Retirer() {
    garde_.reset();
    if (copie_.empty()) return;
    ecrivain_.Supprimer(copie_, Note_De(copie_));
    copie_.clear();
    octets_.clear();
}

io::Ecriture_Grille Copie_Grille::Enregistrer(grid::Grille& grille, const std::string& chemin) {
    io::Ecriture_Grille ecriture = io::Ecrire_Fichier_Grille(grille, chemin);
    if (ecriture.ok) Retirer();
    return ecriture;
}

void Copie_Grille::Adopter(const Copie_Orpheline& recuperee, const grid::Grille& grille) {
    Retirer();
    if (recuperee.note && !recuperee.note->Original.empty())
        garde_ = Garde{recuperee.note->Original, recuperee.Temps_Ms};
    Ecrire(grille);
    // Only once this window's own copy holds the grid may the old one go.
    if (Active() && !copie_.empty())
        ecrivain_.Supprimer(recuperee.Copie, recuperee.Note, /*si_ecrite=*/true);
}

bool Copie_Grille::Ecrasement_A_Confirmer(const std::string& chemin) const {
    return garde_ && garde_->chemin == chemin && Modifie_Apres(chemin, garde_->temps_ms);
}

} // namespace quarnel::recovery
