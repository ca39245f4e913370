/*
 * The layer-choice dialog and the MIDI layer export that uses it. The dialog has one check box per
 * entry of `midi::Types_Tramels`; each box starts from the settings store and writes its state
 * back at once whenever it is toggled. Because of this, "Annuler" keeps those changes and only
 * makes `Choisir` return nothing. The export then runs in order: choose the layers, build the
 * whole file in memory, ask for a name, turn that name into the "-mly" path, confirm replacement,
 * save, and store the folder. At each exit it reports a status through `statut`.
 */
#include "ui/Type_Tramels.h"

#include "base/index.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Avertissement2.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"
#include "ui/remplacement.h"

namespace quarnel::ui {

namespace {

using base::Index;

} // namespace

Type_Tramels::Type_Tramels(io::Magasin_Reglages& reglages, QWidget* parent)
    : QDialog(parent), reglages_(reglages) {
    setObjectName(QStringLiteral("Type_Tramels"));
    setWindowTitle(QStringLiteral("Choix de Tramels"));
    setModal(true);

    auto* basiques = new QGroupBox(QStringLiteral("Tramels Basiques"), this);
    basiques->setObjectName(QStringLiteral("Frame1"));
    auto* autres = new QGroupBox(QStringLiteral("Autres Tramels"), this);
    autres->setObjectName(QStringLiteral("Frame2"));
    auto* l_basiques = new QVBoxLayout(basiques);
    auto* l_autres = new QVBoxLayout(autres);
    for (int k = 0; k < midi::Nombre_Tramels; ++k) {
        const midi::Type_Tramel& type = midi::Types_Tramels[Index(k)];
        // Boxes with an index up to and including `Tramel_Gammes` go in the first group; all the
        // others go in the second.
        const bool basique = k <= midi::Tramel_Gammes;
        auto* boite = new QCheckBox(qs(type.Boite), basique ? basiques : autres);
        boite->setObjectName(QStringLiteral("Check1_%1").arg(k));
        // A box is ticked only when the stored value is exactly "1"; when the key is absent, the
        // type's `Defaut` is read in its place.
        boite->setChecked(
            io::Lire_Reglage(reglages_, midi::Section_Tramels, type.Cle, type.Defaut) == "1");
        (basique ? l_basiques : l_autres)->addWidget(boite);
        boites_[Index(k)] = boite;
    }
    // This runs before any `toggled` connection exists, so unticking the dependent boxes here does
    // not rewrite their settings while the dialog is being built.
    Appliquer_Tonalites();
    for (int k = 0; k < midi::Nombre_Tramels; ++k) {
        // Unticking "Tonalités" makes `Appliquer_Tonalites` untick the two dependent boxes, and
        // their own handlers then store "0" for them as well.
        connect(boites_[Index(k)], &QCheckBox::toggled, this, [this, k](bool coche) {
            const midi::Type_Tramel& type = midi::Types_Tramels[Index(k)];
            io::Ecrire_Reglage(reglages_, midi::Section_Tramels, type.Cle, coche ? "1" : "0");
            if (k == midi::Tramel_Tonalites) Appliquer_Tonalites();
        });
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command2"));
    // All settings are already written by this point, so "OK" and "Annuler" differ only in the
    // dialog's result.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* cadres = new QHBoxLayout;
    cadres->addWidget(basiques);
    cadres->addWidget(autres);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(cadres);
    tout->addLayout(boutons);
}

void Type_Tramels::Appliquer_Tonalites() {
    const bool tonalites = boites_[midi::Tramel_Tonalites]->isChecked();
    for (const int k : {midi::Tramel_Alterations, midi::Tramel_Enrichissements}) {
        // The box is unticked before it is disabled, so a layer that needs the key is never left
        // requested while "Tonalités" is off.
        if (!tonalites) boites_[Index(k)]->setChecked(false);
        boites_[Index(k)]->setEnabled(tonalites);
    }
}

// The answer is read from the boxes, not from the settings store.
midi::Tramels_Demandes Type_Tramels::Boites() const {
    midi::Tramels_Demandes d{};
    for (int k = 0; k < midi::Nombre_Tramels; ++k)
        d[Index(k)] = boites_[Index(k)]->isChecked();
    return d;
}

std::optional<midi::Tramels_Demandes> Type_Tramels::Choisir(QWidget* parent,
                                                            io::Magasin_Reglages& reglages) {
    Type_Tramels dialogue(reglages, parent);
    // Any result other than `Accepted` (the "Annuler" button, Escape, or the close box) gives
    // `nullopt`.
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    return dialogue.Boites();
}

QString Exporter_Tramel_MIDI(QWidget* parent, const grid::Grille& document,
                             io::Magasin_Reglages& reglages,
                             const std::function<void(const QString&)>& statut) {
    // `statut` may be an empty function; every status message is then silently dropped.
    const auto dire = [&](std::string_view texte) {
        if (statut) statut(qs(texte));
    };
    // Any earlier status is cleared before the dialog opens.
    dire("");
    if (parent != nullptr) TPas_Devant(parent);
    const auto demandes = Type_Tramels::Choisir(parent, reglages);
    // Cancelling the dialog and ticking no box at all are treated the same way: nothing is
    // written, and no cancellation status is shown.
    if (!demandes || std::none_of(demandes->begin(), demandes->end(), [](bool b) { return b; }))
        return {};

    // The whole file is built before the save dialog, so that a grid beyond the file's limits
    // is refused before the user picks a name.
    midi::Export_Tramel x;
    // The wait cursor covers only the build, and it is restored before any warning or file dialog
    // appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    x = midi::Construire_Tramel(document, *demandes);
    QGuiApplication::restoreOverrideCursor();
    // A refused build shows its own text and buttons; no file dialog is opened.
    if (x.refus) {
        Avertissement2::Afficher(parent, qs(x.refus->texte), x.refus->boutons);
        return {};
    }

    // The remembered folder; the user's home folder in native separators is used when none is
    // stored.
    const std::string dossier =
        io::Lire_Reglage_Dossier(reglages, "CheminsM", "Masque_Midi",
                                 QDir::toNativeSeparators(QDir::homePath()).toStdString());
    QFileDialog dialogue(parent, QStringLiteral("Générer un tramel MIDI"), qs(dossier),
                         QStringLiteral("Fichier MIDI(*.mid)"));
    dialogue.setObjectName(QStringLiteral("Dialogue_Tramel"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    // The chosen name is not the file written: the question is asked below about the "-mly" one.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A selection whose file name is blank after trimming, such as a bare folder, counts as a
    // cancel.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty() ||
        QFileInfo(dialogue.selectedFiles().constFirst()).fileName().trimmed().isEmpty()) {
        dire(midi::Statut_Annulation);
        return {};
    }
    const QString choisi = dialogue.selectedFiles().constFirst();
    // The chosen file itself is left alone: only the "-mly" file is (re)written, in one go.
    const std::string chemin = midi::Nom_Fichier_Tramel(choisi.toStdString());
    if (!Confirmer_Remplacement(parent, QString::fromStdString(chemin))) {
        dire(midi::Statut_Annulation);
        return {};
    }
    // `save` answers an error text, which is empty on success.
    const std::string erreur = x.fichier->save(chemin);
    // The folder of the chosen name is remembered even when the write fails.
    io::Ecrire_Reglage(reglages, "CheminsM", "Masque_Midi",
                       QDir::toNativeSeparators(QFileInfo(choisi).absolutePath()).toStdString());
    if (!erreur.empty()) {
        dire(midi::Statut_Echec);
        Avertissement2::Afficher(parent, qs(erreur), grid::Boutons_OK);
        return {};
    }
    dire(midi::Statut_Effectue);
    // The path answered is the derived "-mly" path, not the name picked in the dialog.
    return QString::fromStdString(chemin);
}

} // namespace quarnel::ui
