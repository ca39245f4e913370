// The "Fichier" commands of the main window: opening and saving grid files and the CSV export.
// The file formats and every rule about them live in the core (io/); this is the dialogs' side.
#include "ui/frmNotePad.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include "analysis/analyse.h"
#include "io/csv_export.h"
#include "io/grid_file.h"
#include "io/reglages_dialogue.h"
#include "io/settings.h"
#include "midi/lecteur.h"
#include "ui/Avertissement2.h"
#include "ui/Echange_Grilles.h"
#include "ui/Notation_Latine.h"
#include "ui/Options1.h"
#include "ui/impression.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"
#include "ui/recuperation.h"

namespace quarnel::ui {

namespace {

// The busy pointer for the time of a file operation.
class Curseur_Occupe {
  public:
    Curseur_Occupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Curseur_Occupe() { QGuiApplication::restoreOverrideCursor(); }
    Curseur_Occupe(const Curseur_Occupe&) = delete;
    Curseur_Occupe& operator=(const Curseur_Occupe&) = delete;
};

// Where grid files are opened from at first: the user's home, where people keep their files
// (the program's own folder is not theirs on this platform).
std::string Dossier_Depart() {
    return En_Std(QDir::toNativeSeparators(QDir::homePath()));
}

const QString Filtre_Grilles = QStringLiteral("Quarnel(*.zic2)");

} // namespace

void frmNotePad::construireMenuFichier(QMenu* fichier) {
    QAction* ouvrir = fichier->addAction(QStringLiteral("Ouvrir"));
    ouvrir->setObjectName(QStringLiteral("M_OuvrirFichierTexte"));
    ouvrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(ouvrir, &QAction::triggered, this, &frmNotePad::Commande_Ouvrir);

    QAction* enregistrer = fichier->addAction(QStringLiteral("Enregistrer"));
    enregistrer->setObjectName(QStringLiteral("M_EnregFormatTexte"));
    enregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(enregistrer, &QAction::triggered, this, &frmNotePad::Commande_Enregistrer);

    QAction* sous = fichier->addAction(QStringLiteral("Enregistrer sous"));
    sous->setObjectName(QStringLiteral("M_EnregSousFormatTexte"));
    connect(sous, &QAction::triggered, this, &frmNotePad::Commande_Enregistrer_Sous);

    fichier->addSeparator();
    QAction* csv = fichier->addAction(
        QStringLiteral("Exporter une Grille de Composition au format Texte CSV (;)"));
    csv->setObjectName(QStringLiteral("M_ExportCSV"));
    connect(csv, &QAction::triggered, this, &frmNotePad::Commande_Export_CSV);
    QAction* tramel = fichier->addAction(QStringLiteral("Exporter un tramel MIDI"));
    tramel->setObjectName(QStringLiteral("M_Export_Tramel"));
    connect(tramel, &QAction::triggered, this, &frmNotePad::Commande_Export_Tramel);
    Ajouter_Menu_Impression(fichier, this);
    QAction* musicxml = fichier->addAction(QStringLiteral("Exporter en MusicXML…"));
    musicxml->setObjectName(QStringLiteral("M_Export_MusicXML"));
    connect(musicxml, &QAction::triggered, this, &frmNotePad::Commande_Export_MusicXML);
    QAction* importer = fichier->addAction(QStringLiteral("Importer…"));
    importer->setObjectName(QStringLiteral("M_Importer"));
    connect(importer, &QAction::triggered, this, &frmNotePad::Commande_Importer);

    fichier->addSeparator();
    QAction* reglages = fichier->addAction(QStringLiteral("Réglages"));
    reglages->setObjectName(QStringLiteral("M_Reglages"));
    connect(reglages, &QAction::triggered, this, &frmNotePad::Commande_Reglages);

    // The file named on the command line is opened itself, once, by the start-up timer.
    connect(this, &frmNotePad::ouvertureFichierDemandee, this,
            [this](const QString& chemin) { Ouvrir_Fichier(chemin); });
}

void frmNotePad::Commande_Reglages() {
    const Garde_Dialogue garde(this);
    io::Reglages_Memoire memoire = io::Memoire_Reglages(reglages_demarrage_);
    Port_En_Service();
    memoire.NomDevice = Sortie_En_Service();
    // The Latin-notation switch acts at once, even if the dialog is then cancelled.
    const auto sur_notation = [this](bool actif) {
        reglages_demarrage_.Type_Notation = actif;
        if (actif && !notation_latine_) notation_latine_ = new Notation_Latine(this);
    };
    const auto reponse = Options1::Ouvrir(this, *reglages_, memoire, document_.Reglages_Ecoute,
                                          sur_notation, Lister_Ports());
    if (reponse) {
        io::Appliquer_Reglages(*reponse, document_, memoire);
        reglages_demarrage_.Canal_MIDI = memoire.Canal_MIDI;
        reglages_demarrage_.Silencieux = memoire.Silencieux;
        reglages_demarrage_.Octave = memoire.Octave;
        reglages_demarrage_.Type_Notation = memoire.Type_Notation;
        Entree_Ligne_Suivante_ = memoire.Entree_Ligne_Suivante;
        // A bank chosen here serves the next sound, not the next start.
        const std::string soundfont = midi::Choisir_SoundFont(
            reglages_->Lire(io::Section_SoundFont, io::Cle_SoundFont).value_or(std::string()));
        if (lecteur_) lecteur_->Fixer_SoundFont(soundfont);
        if (lecteur_barre_) lecteur_barre_->Fixer_SoundFont(soundfont);
        // Another output serves the next sound too; one that does not open is said at once, and
        // tried again when it is chosen again (plugged in since).
        if (memoire.NomDevice != Sortie_En_Service()) {
            const std::string erreur = Changer_Sortie(memoire.NomDevice);
            if (!erreur.empty()) Avertissement2::Afficher(this, qs(erreur), grid::Boutons_OK);
        }
        recuperation_->Grille_Modifiee();
    }
    if (!reglages_demarrage_.Type_Notation && notation_latine_ && notation_latine_->isVisible())
        notation_latine_->hide();
}

void frmNotePad::Commande_Ouvrir() {
    const Garde_Dialogue garde(this);
    if (VerifDirty() == grid::Reponse_VerifDirty::Annuler) return;
    const std::string dossier =
        io::Lire_Reglage_Dossier(*reglages_, "Répertoire", "Repert_Ouvrir", Dossier_Depart());
    QFileDialog dialogue(this, QStringLiteral("Ouvrir une Grille de Composition"), qs(dossier),
                         Filtre_Grilles);
    dialogue.setObjectName(QStringLiteral("Dialogue_Ouvrir"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    io::Ecrire_Reglage(*reglages_, "Répertoire", "Repert_Ouvrir",
                       En_Std(QDir::toNativeSeparators(QFileInfo(chemin).absolutePath())));
    Ouvrir_Fichier(chemin);
}

bool frmNotePad::Ouvrir_Fichier(const QString& chemin) {
    // A path that does not exist (any more) is not read: the grid stays as it is, unannounced.
    if (!QFileInfo(chemin).isFile()) return false;
    io::Lecture_Grille lecture;
    {
        Curseur_Occupe occupe;
        lecture = io::Lire_Fichier_Grille(En_Std(QDir::toNativeSeparators(chemin)));
    }
    if (!lecture.grille) {
        // The grid on screen stays as it was: a damaged file must never leave a half-read grid
        // that a later save would write over the user's file.
        Avertissement2::Afficher(this, qs(lecture.erreur), grid::Boutons_OK);
        return false;
    }
    Ouvrir_Grille(std::move(*lecture.grille));
    return true;
}

void frmNotePad::Ouvrir_Grille(grid::Grille lue) {
    // A file's voicing filter does not survive opening: every voice sounds again.
    for (auto& ligne : lue.Lignes)
        ligne.Filtre_Voiceur = {true, true, true, true};
    recuperation_->Retirer_Copie();
    {
        Curseur_Occupe occupe;
        Montrer_Changement(session_.Remplacer(std::move(lue)));
    }
    Ligne_Suivante(0, 1);
}

void frmNotePad::Commande_Export_MusicXML() {
    const Garde_Dialogue garde(this);
    Exporter_En_MusicXML(this, document_);
}

void frmNotePad::Commande_Importer() {
    const Garde_Dialogue garde(this);
    if (VerifDirty() == grid::Reponse_VerifDirty::Annuler) return;
    if (auto grille = Importer_Grille(this)) Ouvrir_Grille(std::move(*grille));
}

void frmNotePad::Commande_Enregistrer() {
    Fermer_Dialogue_Positions();
    const std::string chemin = document_.Sans_Titre() ? GetFileName3() : document_.Caption;
    if (chemin.empty()) return; // a cancelled dialog leaves everything as it was
    Ecrire_Grille(chemin);
}

void frmNotePad::Commande_Enregistrer_Sous() {
    const Garde_Dialogue garde(this);
    const std::string chemin = GetFileName3();
    if (!chemin.empty()) Ecrire_Grille(chemin);
}

std::string frmNotePad::GetFileNameCSV(const QString& dossier) {
    QFileDialog dialogue(this,
                         QStringLiteral("Enregistrer une Grille de Composition au format CSV"),
                         dossier, QStringLiteral("Fichiers CSV(*.csv)"));
    dialogue.setObjectName(QStringLiteral("GetFileNameCSV"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("csv"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!nom_fichier_csv_.isEmpty()) dialogue.selectFile(nom_fichier_csv_);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    if (QFileInfo(chemin).fileName().trimmed().isEmpty()) return {};
    nom_fichier_csv_ = QFileInfo(chemin).fileName();
    io::Ecrire_Reglage(*reglages_, "Répertoire_CSV", "Repert_SaveAs_CSV",
                       En_Std(QDir::toNativeSeparators(QFileInfo(chemin).absolutePath())));
    return En_Std(chemin);
}

void frmNotePad::Commande_Export_CSV() {
    const Garde_Dialogue garde(this);
    const std::string dossier =
        io::Lire_Reglage_Dossier(*reglages_, "Répertoire_CSV", "Repert_SaveAs_CSV",
                                 En_Std(QDir::toNativeSeparators(QDir::homePath())));
    const std::string chemin = GetFileNameCSV(qs(dossier));
    if (QString::fromStdString(chemin).trimmed().isEmpty()) return;
    std::string erreur;
    {
        Curseur_Occupe occupe;
        erreur = io::Exporter_CSV(document_, chemin);
    }
    if (!erreur.empty()) Avertissement2::Afficher(this, qs(erreur), grid::Boutons_OK);
}

} // namespace quarnel::ui
