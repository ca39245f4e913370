// The main window's side of listening: the listening bar (F12, its tool-bar button, taken away
// for the time of a dialog and put back at its place), the MIDI layer export, the quick play of a
// line (Alt + click on a scale cell) and the degree-chord panel's clicks.
#include "ui/frmNotePad.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include "io/reglages_dialogue.h"
#include "midi/ecoute_affichage.h"
#include "midi/jeu_accord.h"
#include "midi/ports.h"
#include "ui/Notation_Latine.h"
#include "ui/Type_Tramels.h"
#include "ui/frmEcoute.h"
#include "ui/lecteur_veille.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"
#include "ui/recuperation.h"

namespace quarnel::ui {

namespace {

const midi::Lister_Ports& Ports_Systeme() {
    static const midi::Lister_Sorties_Systeme ports;
    return ports;
}

std::unique_ptr<midi::Lecteur> Nouveau_Lecteur(io::Magasin_Reglages& reglages) {
    const std::string choix =
        reglages.Lire(io::Section_SoundFont, io::Cle_SoundFont).value_or(std::string());
    // The chosen file as it is: one that fails to load is named once when sound is first needed,
    // and the system's bank plays instead.
    return std::make_unique<Lecteur_Veille>(std::make_unique<midi::Lecteur_FluidSynth>(
        choix.empty() ? midi::SoundFont_Par_Defaut() : choix));
}

} // namespace

frmNotePad::Garde_Dialogue::Garde_Dialogue(frmNotePad* fenetre) : fenetre_(fenetre) {
    if (fenetre_->gardes_dialogue_++ > 0) return;
    // The keypad hands over the bar it took away: the guard puts it back, not the keypad's
    // timer, which would show it over the dialog.
    bool barre = false;
    if (fenetre_->dialogue_positions_) {
        barre = fenetre_->pave_.Rend_Barre();
        fenetre_->dialogue_positions_->Fermer_Par_Commande();
    }
    TPas_Devant(fenetre_);
    fenetre_->barre_a_rouvrir_ = fenetre_->Fermer_Barre_Ecoute() || barre;
}

frmNotePad::Garde_Dialogue::~Garde_Dialogue() {
    if (--fenetre_->gardes_dialogue_ > 0) return;
    if (fenetre_->barre_a_rouvrir_) {
        fenetre_->barre_a_rouvrir_ = false;
        fenetre_->Rouvrir_Barre_Ecoute();
    }
}

void frmNotePad::construireEcoute(QMenu* outils, QMenu* fichier, QWidget* barre_outils) {
    (void)barre_outils;
    QAction* ecoute = outils->addAction(QStringLiteral("Barre d'écoute"));
    ecoute->setObjectName(QStringLiteral("M_Barre_Ecoute"));
    ecoute->setShortcut(QKeySequence(Qt::Key_F12));
    connect(ecoute, &QAction::triggered, this, &frmNotePad::Basculer_Barre_Ecoute);
    connect(Command_Ecoute_, &QPushButton::clicked, this, &frmNotePad::Basculer_Barre_Ecoute);

    (void)fichier; // its entry stands beside the CSV export (construireMenuFichier)
    connect(Command22_, &QPushButton::clicked, this, &frmNotePad::Commande_Export_Tramel);

    Text3_ = new QLabel(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    statusBar()->addWidget(Text3_, 1);
    statusBar()->setSizeGripEnabled(false);

    sondage_rapide_.setInterval(10);
    connect(&sondage_rapide_, &QTimer::timeout, this, &frmNotePad::Sonder_Jeu_Rapide);
}

void frmNotePad::Fixer_Lecteurs(std::unique_ptr<midi::Lecteur> principal,
                                std::unique_ptr<midi::Lecteur> barre) {
    if (barre_ecoute_) {
        barre_ecoute_->close();
        delete barre_ecoute_;
    }
    lecteur_ = std::move(principal);
    lecteur_barre_ = std::move(barre);
    if (sortie_ouverte_) {
        lecteur_->Fixer_Port(port_sortie_);
        lecteur_barre_->Fixer_Port(port_sortie_);
    }
}

void frmNotePad::Fixer_Sorties(const midi::Lister_Ports& lister, Ouvreur_Ports ouvrir) {
    lister_ports_ = &lister;
    ouvrir_port_ = std::move(ouvrir);
}

const midi::Lister_Ports& frmNotePad::Lister_Ports() const {
    return lister_ports_ ? *lister_ports_ : Ports_Systeme();
}

void frmNotePad::Port_En_Service() {
    if (!sortie_ouverte_) {
        const std::string nom = reglages_->Lire("NomDevice_MIDI", "NomDevice").value_or("");
        // A port gone since the last run: said on the status line, the synthesizer plays.
        const std::string erreur = Changer_Sortie(nom);
        if (!erreur.empty() && Text3_) Text3_->setText(qs(erreur));
    }
}

std::string frmNotePad::Sortie_En_Service() const {
    return port_sortie_ ? port_sortie_->Nom() : std::string(midi::Nom_Synthetiseur_Interne);
}

std::string frmNotePad::Changer_Sortie(const std::string& nom) {
    sortie_ouverte_ = true;
    midi::Ouverture_Port o;
    if (!midi::Est_Synthetiseur_Interne(nom))
        o = ouvrir_port_ ? ouvrir_port_(nom) : midi::Ouvrir_Port_Sortie(nom);
    // The players let go of the former port (all-notes-off) before it closes.
    if (lecteur_) lecteur_->Fixer_Port(o.port);
    if (lecteur_barre_) lecteur_barre_->Fixer_Port(o.port);
    port_sortie_ = std::move(o.port);
    return o.erreur;
}

midi::Lecteur& frmNotePad::Lecteur_Principal() {
    // Made on first use or by the background load after start-up, never before the window shows.
    Port_En_Service();
    if (!lecteur_) {
        lecteur_ = Nouveau_Lecteur(*reglages_);
        lecteur_->Fixer_Port(port_sortie_);
    }
    return *lecteur_;
}

void frmNotePad::Precharger_Lecteurs() {
    Lecteur_Principal().Precharger();
    Lecteur_Barre().Precharger();
}

midi::Lecteur& frmNotePad::Lecteur_Barre() {
    Port_En_Service();
    if (!lecteur_barre_) {
        lecteur_barre_ = Nouveau_Lecteur(*reglages_);
        lecteur_barre_->Fixer_Port(port_sortie_);
    }
    return *lecteur_barre_;
}

frmEcoute* frmNotePad::Barre_Ecoute() const {
    return barre_ecoute_;
}

midi::Reglages_Son frmNotePad::Son() const {
    return midi::Reglages_Son_Grille(document_.Reglages_Ecoute, reglages_demarrage_.Canal_MIDI);
}

void frmNotePad::Basculer_Barre_Ecoute() {
    if (barre_ecoute_ && barre_ecoute_->isVisible()) {
        barre_ecoute_->close();
        return;
    }
    // The keypad gives way to the bar, which it would otherwise cover.
    if (dialogue_positions_) {
        pave_.Rend_Barre();
        dialogue_positions_->Fermer_Par_Commande();
    }
    if (!barre_ecoute_) {
        barre_ecoute_ = new frmEcoute(Lecteur_Barre(), Lister_Ports(), *reglages_, this);
        connect(barre_ecoute_, &frmEcoute::reglagesModifies, this, [this] {
            midi::Ecrire_Reglages_Grille(barre_ecoute_->Etat(), document_);
            recuperation_->Grille_Modifiee();
        });
        // The main window's own "Réglages", which takes the bar away and puts it back.
        connect(barre_ecoute_, &frmEcoute::reglagesDemandes, this, &frmNotePad::Commande_Reglages);
    }
    TPas_Devant(this);
    if (barre_ecoute_->Ouvrir(document_, reglages_demarrage_.Canal_MIDI)) {
        if (barre_placee_) barre_ecoute_->move(place_barre_);
    }
}

bool frmNotePad::Fermer_Barre_Ecoute() {
    if (!barre_ecoute_ || !barre_ecoute_->isVisible()) return false;
    place_barre_ = barre_ecoute_->pos();
    barre_placee_ = true;
    barre_ecoute_->close();
    return true;
}

void frmNotePad::Rouvrir_Barre_Ecoute() {
    // Never over a modal window: the outermost guard brings it back.
    if (!barre_ecoute_ || barre_ecoute_->isVisible() || Dialogue_En_Cours()) return;
    if (barre_ecoute_->Ouvrir(document_, reglages_demarrage_.Canal_MIDI) && barre_placee_)
        barre_ecoute_->move(place_barre_);
}

void frmNotePad::Suivre_Changement(const session::Changement& changement) {
    // The bar reads the grid again (its columns are cheap to rebuild whole); playback goes on.
    if (barre_ecoute_ && barre_ecoute_->isVisible())
        barre_ecoute_->Rafraichir(document_, reglages_demarrage_.Canal_MIDI);
    // The Latin window shows the current line: it follows that line's changes.
    const int ligne = document_.Ligne_Courante();
    if (notation_latine_ && notation_latine_->isVisible() &&
        (changement.Tout || changement.Contient(ligne))) {
        const int disposition = Vue_Courante_ == 2   ? Notation_Latine::Disposition_Notes
                                : Vue_Courante_ == 3 ? Notation_Latine::Disposition_Degres
                                                     : Notation_Latine::Disposition_Gammes;
        Grille_Analyse_Pression(disposition, ligne);
    }
}

void frmNotePad::Commande_Export_Tramel() {
    const Garde_Dialogue garde(this);
    Exporter_Tramel_MIDI(this, document_, *reglages_,
                         [this](const QString& statut) { Text3_->setText(statut); });
}

void frmNotePad::Jouer_Fichier(const midi::MidiFileWriter& fichier) {
    // One quick play at a time.
    if (sondage_rapide_.isActive()) return;
    const auto ecrit = midi::Ecrire_Fichier_Ecoute(fichier, midi::Dossier_Ecoute());
    if (!ecrit.erreur.empty()) {
        Text3_->setText(qs(ecrit.erreur));
        return;
    }
    midi::Lecteur& lecteur = Lecteur_Principal();
    lecteur.Fixer_Boucle(false);
    lecteur.Fixer_Volume(midi::Volume_Grille(document_.Reglages_Ecoute));
    const auto ouverture = lecteur.Ouvrir_Et_Jouer(ecrit.chemin);
    // A SoundFont that did not load is named once, in the status field: no box in the way of
    // the next click.
    if (!ouverture.soundfont_remplacee.empty())
        Text3_->setText(qs(midi::Message_SoundFont_Remplacee(ouverture.soundfont_remplacee)));
    if (!ouverture.ok) {
        midi::Supprimer_Fichier_Ecoute(ecrit.chemin);
        // A click that sounds nothing says why, every time.
        Text3_->setText(qs(ouverture.erreur).section(QLatin1Char('\n'), 0, 0));
        return;
    }
    fichier_rapide_ = ecrit.chemin;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    sondage_rapide_.start();
}

void frmNotePad::Sonder_Jeu_Rapide() {
    if (Lecteur_Principal().Etat() != midi::Etat_Lecteur::Arrete) return;
    sondage_rapide_.stop();
    // A port gone in the middle of a chord: said where the click's other messages go.
    if (const std::string panne = Lecteur_Principal().Panne_Sortie(); !panne.empty())
        Text3_->setText(qs(panne));
    Lecteur_Principal().Arreter();
    midi::Supprimer_Fichier_Ecoute(fichier_rapide_);
    fichier_rapide_.clear();
    QApplication::restoreOverrideCursor();
}

void frmNotePad::Jouer_Ligne(int ligne) {
    if (!document_.Ligne_Valide(ligne)) return;
    const grid::Ligne_Grille& l = document_.Lignes[static_cast<std::size_t>(ligne)];
    // Both the chord and the scale are needed.
    if (theory::Trim(l.Accord).empty() || theory::Trim(l.Gamme).empty()) return;
    const auto fichier =
        midi::Fichier_Jeu_Rapide(l.Accord, l.Gamme, document_.Metrique_Courante, Son());
    if (fichier) Jouer_Fichier(*fichier);
}

void frmNotePad::Jouer_Accord_Degre(int ligne, int colonne) {
    const QTableWidgetItem* it = Grid14_->item(ligne, colonne);
    const QTableWidgetItem* premier = Grid14_->item(ligne, 0);
    if (it == nullptr || premier == nullptr) return;
    const auto fichier = midi::Fichier_Accord_Degre(En_Std(it->text()), En_Std(premier->text()),
                                                    Combo3_->currentIndex() == 0,
                                                    document_.Metrique_Courante, Son());
    if (fichier) Jouer_Fichier(*fichier);
}

} // namespace quarnel::ui
