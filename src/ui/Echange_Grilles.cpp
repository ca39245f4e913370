#include "ui/Echange_Grilles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "grid/message.h"
#include "ui/Avertissement2.h"
#include "ui/frmTip.h"
#include "ui/outils_qt.h"

namespace quarnel::ui {

namespace {

// The folder of the last export or import, for the next dialog (home at first).
QString& Dernier_Dossier() {
    static QString dossier = QDir::homePath();
    return dossier;
}

class Curseur_Occupe {
  public:
    Curseur_Occupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Curseur_Occupe() { QGuiApplication::restoreOverrideCursor(); }
    Curseur_Occupe(const Curseur_Occupe&) = delete;
    Curseur_Occupe& operator=(const Curseur_Occupe&) = delete;
};

void Refuser(QWidget* parent, const std::string& erreur) {
    Avertissement2::Afficher(parent, qs(grid::Message_Desole(erreur).texte), grid::Boutons_OK);
}

} // namespace

QString Exporter_En_MusicXML(QWidget* parent, const grid::Grille& grille) {
    QString nom = QFileInfo(qs(grille.Caption)).completeBaseName();
    if (grille.Sans_Titre() || nom.isEmpty()) nom = QStringLiteral("Sans titre");
    // Beside the grid's file, as the PDF export.
    const QString dossier =
        grille.Sans_Titre() ? Dernier_Dossier() : QFileInfo(qs(grille.Caption)).absolutePath();
    QFileDialog dialogue(parent, QStringLiteral("Exporter en MusicXML"), dossier,
                         QStringLiteral("MusicXML (*.musicxml);;MusicXML compressé (*.mxl)"));
    dialogue.setObjectName(QStringLiteral("Dialogue_Export_MusicXML"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("musicxml"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogue.selectFile(nom + QStringLiteral(".musicxml"));
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&dialogue](const QString& f) {
                         dialogue.setDefaultSuffix(f.contains(QStringLiteral(".mxl"))
                                                       ? QStringLiteral("mxl")
                                                       : QStringLiteral("musicxml"));
                     });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    Dernier_Dossier() = QFileInfo(chemin).absolutePath();
    std::string erreur;
    {
        Curseur_Occupe occupe;
        erreur = exchange::Exporter_MusicXML(grille, En_Std(QDir::toNativeSeparators(chemin)));
    }
    if (!erreur.empty()) {
        Refuser(parent, erreur);
        return {};
    }
    return chemin;
}

std::optional<grid::Grille> Importer_Grille(QWidget* parent) {
    QFileDialog dialogue(
        parent, QStringLiteral("Importer une partition ou une grille d'accords"), Dernier_Dossier(),
        QStringLiteral("Partitions et grilles d'accords (*.musicxml *.mxl *.xml *.txt *.cho "
                       "*.chordpro *.crd *.pro);;Tous les fichiers (*)"));
    dialogue.setObjectName(QStringLiteral("Dialogue_Importer"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chemin = dialogue.selectedFiles().constFirst();
    Dernier_Dossier() = QFileInfo(chemin).absolutePath();
    exchange::Resultat_Import import;
    {
        Curseur_Occupe occupe;
        import = exchange::Importer_Fichier(En_Std(QDir::toNativeSeparators(chemin)));
    }
    if (!import.grille) {
        Refuser(parent, import.erreur);
        return std::nullopt;
    }
    if (!import.approximations.empty()) {
        frmApproximations boite(import.approximations, qs(import.remarque), parent);
        boite.exec();
    } else if (!import.remarque.empty()) {
        frmTip::Afficher(parent, qs(import.remarque));
    }
    return std::move(import.grille);
}

frmApproximations::frmApproximations(const std::vector<exchange::Approximation>& approximations,
                                     const QString& remarque, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmApproximations"));
    setWindowTitle(QStringLiteral("Accords approchés"));
    auto* disposition = new QVBoxLayout(this);
    if (!remarque.isEmpty()) {
        auto* texte = new QLabel(remarque, this);
        texte->setWordWrap(true);
        disposition->addWidget(texte);
    }
    auto* explication = new QLabel(
        QStringLiteral("La grille n'a pas ces accords : chacun est remplacé par l'accord le plus "
                       "proche sur la même fondamentale."),
        this);
    explication->setWordWrap(true);
    disposition->addWidget(explication);
    auto* table = new QTableWidget(static_cast<int>(approximations.size()), 4, this);
    table->setObjectName(QStringLiteral("Table_Approximations"));
    table->setHorizontalHeaderLabels({QStringLiteral("Ligne"), QStringLiteral("Position"),
                                      QStringLiteral("Dans le fichier"),
                                      QStringLiteral("Dans la grille")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < static_cast<int>(approximations.size()); ++i) {
        const auto& a = approximations[static_cast<std::size_t>(i)];
        table->setItem(i, 0, new QTableWidgetItem(QString::number(a.Ligne)));
        table->setItem(i, 1, new QTableWidgetItem(qs(a.Position)));
        table->setItem(i, 2, new QTableWidgetItem(qs(a.Lu)));
        table->setItem(i, 3, new QTableWidgetItem(qs(a.Ecrit)));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    disposition->addWidget(table);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    disposition->addWidget(boutons);
    resize(520, 320);
}

} // namespace quarnel::ui
