/*
 * Handles the file dialogs and result boxes for MusicXML export and for score or chord sheet
 * import. Both directions share the folder last used, keep a wait cursor only while the exchange
 * core works, and turn any error text into a warning box with a single OK button. Import goes
 * through Importer_Chemin, which catches every exception so that a failed import becomes an error
 * message. When a grid is produced, it is followed by either frmApproximations, listing the chords
 * that were approximated, merged or left out, or a short tip holding the import's remark. Success
 * is reported by a non-empty path or an engaged optional.
 */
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
    // Shared by export and import for the life of the process; it changes only after a dialog is
    // accepted.
    static QString dossier = QDir::homePath();
    return dossier;
}

// Sets the wait cursor for the life of a scope. Since the destructor restores it, the cursor also
// comes back when an exception leaves the scope.
class Curseur_Occupe {
  public:
    Curseur_Occupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Curseur_Occupe() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is forbidden: two copies would each restore the override cursor, popping one too
    // many from Qt's cursor stack.
    Curseur_Occupe(const Curseur_Occupe&) = delete;
    Curseur_Occupe& operator=(const Curseur_Occupe&) = delete;
};

// The error text is wrapped by grid::Message_Desole and shown with only an OK button.
void Refuser(QWidget* parent, const std::string& erreur) {
    Avertissement2::Afficher(parent, qs(grid::Message_Desole(erreur).texte), grid::Boutons_OK);
}

} // namespace

// Returns the chosen path after a successful export, and an empty string on cancel or failure.
QString Exporter_En_MusicXML(QWidget* parent, const grid::Grille& grille) {
    // completeBaseName drops only the last suffix, so a caption "a.b.grille" suggests "a.b".
    QString nom = QFileInfo(qs(grille.Caption)).completeBaseName();
    if (grille.Sans_Titre() || nom.isEmpty()) nom = QStringLiteral("Sans titre");
    // Beside the grid's file, as the PDF export.
    const QString dossier =
        grille.Sans_Titre() ? Dernier_Dossier() : QFileInfo(qs(grille.Caption)).absolutePath();
    // A titled grid is exported beside its own file; an untitled one goes to the folder last used.
    QFileDialog dialogue(parent, QStringLiteral("Exporter en MusicXML"), dossier,
                         QStringLiteral("MusicXML (*.musicxml);;MusicXML compressé (*.mxl)"));
    dialogue.setObjectName(QStringLiteral("Dialogue_Export_MusicXML"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("musicxml"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogue.selectFile(nom + QStringLiteral(".musicxml"));
    // When the filter changes, the default suffix changes with it: a name typed as "chanson" with
    // the compressed filter selected becomes "chanson.mxl".
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&dialogue](const QString& f) {
                         dialogue.setDefaultSuffix(f.contains(QStringLiteral(".mxl"))
                                                       ? QStringLiteral("mxl")
                                                       : QStringLiteral("musicxml"));
                     });
    // Cancel, or acceptance with no file selected, ends here with nothing written and the
    // remembered folder unchanged.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    // The folder is remembered as soon as a file is chosen, even if the export then fails.
    Dernier_Dossier() = QFileInfo(chemin).absolutePath();
    std::string erreur;
    {
        // The inner braces end the wait cursor before any warning appears, so the message box is
        // not shown under it.
        Curseur_Occupe occupe;
        // The core receives the path with native separators, converted to std::string by En_Std.
        const std::string fichier = En_Std(QDir::toNativeSeparators(chemin));
        try {
            // An empty string means success; anything else is the message to show.
            erreur = exchange::Exporter_MusicXML(grille, fichier);
        } catch (const std::exception& e) {
            // Only std::exception is caught here; the file name alone, not the full path, goes
            // into the message.
            erreur = exchange::Message_Exception(exchange::Nom_Fichier(fichier), &e);
        }
    }
    if (!erreur.empty()) {
        Refuser(parent, erreur);
        return {};
    }
    return chemin;
}

// Only an existing file can be picked; "Tous les fichiers" lets any extension through to the core,
// which decides whether it can read it.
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
    // The remembered folder is updated before the import, so a failed import still starts the next
    // dialog there.
    return Importer_Chemin(parent, En_Std(QDir::toNativeSeparators(chemin)));
}

// Also callable directly with a path. Every outcome is a grid or std::nullopt, and the user has
// already seen any refusal or note.
std::optional<grid::Grille> Importer_Chemin(QWidget* parent, const std::string& chemin) {
    exchange::Resultat_Import import;
    {
        // As with export, the wait cursor covers only the core's work and is gone before any box
        // opens.
        Curseur_Occupe occupe;
        // The core answers every refusal itself; this is the last edge before the event loop.
        try {
            import = exchange::Importer_Fichier(chemin);
        } catch (const std::exception& e) {
            import = {};
            import.erreur = exchange::Message_Exception(exchange::Nom_Fichier(chemin), &e);
        } catch (...) {
            import = {};
            import.erreur = exchange::Message_Exception(exchange::Nom_Fichier(chemin), nullptr);
        }
    }
    // No grid means refusal, whatever the other fields hold; import.erreur is the message shown.
    if (!import.grille) {
        Refuser(parent, import.erreur);
        return std::nullopt;
    }
    // The approximations box shows the remark itself at its top, so the tip is used only when
    // there is nothing else to list.
    if (frmApproximations::A_Montrer(import)) {
        frmApproximations boite(import, parent);
        boite.exec();
    } else if (!import.remarque.empty()) {
        frmTip::Afficher(parent, qs(import.remarque));
    }
    // Moves the engaged optional out of the local result instead of copying the grid.
    return std::move(import.grille);
}

namespace {

// One list of the box: its heading, a sentence saying what it holds, and its table.
QTableWidget* Ajouter_Liste(QWidget* boite, QVBoxLayout* disposition, const QString& nom_objet,
                            const QString& titre, const QString& explication,
                            const QStringList& colonnes, const std::vector<QStringList>& lignes) {
    // The title is HTML-escaped because the label renders rich text for the bold tag.
    auto* entete = new QLabel(QStringLiteral("<b>%1</b>").arg(titre.toHtmlEscaped()), boite);
    entete->setObjectName(nom_objet + QStringLiteral("_Titre"));
    disposition->addWidget(entete);
    auto* texte = new QLabel(explication, boite);
    texte->setWordWrap(true);
    disposition->addWidget(texte);
    // Each row must hold at least as many strings as there are headings, since cells are read by
    // column index.
    auto* table =
        new QTableWidget(static_cast<int>(lignes.size()), static_cast<int>(colonnes.size()), boite);
    table->setObjectName(nom_objet);
    table->setHorizontalHeaderLabels(colonnes);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < static_cast<int>(lignes.size()); ++i)
        for (int c = 0; c < static_cast<int>(colonnes.size()); ++c)
            table->setItem(i, c, new QTableWidgetItem(lignes[static_cast<std::size_t>(i)][c]));
    // Columns share the table's width equally instead of fitting their contents.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    disposition->addWidget(table);
    return table;
}

} // namespace

// A remark alone does not justify the box; Importer_Chemin shows it as a tip instead.
bool frmApproximations::A_Montrer(const exchange::Resultat_Import& import) {
    return !import.approximations.empty() || !import.fusionnes.empty() || !import.ecartes.empty();
}

// Lists the import's remark, if any, then up to three tables, each added only when its list has
// entries, in the order approximated, merged, left out.
frmApproximations::frmApproximations(const exchange::Resultat_Import& import, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmApproximations"));
    setWindowTitle(QStringLiteral("Accords à vérifier"));
    auto* disposition = new QVBoxLayout(this);
    if (!import.remarque.empty()) {
        auto* texte = new QLabel(qs(import.remarque), this);
        texte->setObjectName(QStringLiteral("Remarque_Import"));
        texte->setWordWrap(true);
        disposition->addWidget(texte);
    }
    // Headings shared by the tables, built once.
    const QString ligne = QStringLiteral("Ligne");
    const QString position = QStringLiteral("Position");
    const QString fichier = QStringLiteral("Dans le fichier");
    if (!import.approximations.empty()) {
        std::vector<QStringList> lignes;
        for (const auto& a : import.approximations)
            lignes.push_back({QString::number(a.Ligne), qs(a.Position), qs(a.Lu), qs(a.Ecrit)});
        Ajouter_Liste(this, disposition, QStringLiteral("Table_Approximations"),
                      QStringLiteral("Accords approchés"),
                      QStringLiteral("La grille n'a pas ces accords : chacun est remplacé par "
                                     "l'accord le plus proche sur la même fondamentale."),
                      {ligne, position, fichier, QStringLiteral("Dans la grille")}, lignes);
    }
    if (!import.fusionnes.empty()) {
        std::vector<QStringList> lignes;
        for (const auto& f : import.fusionnes)
            lignes.push_back({QString::number(f.Ligne), qs(f.Position), qs(f.Lu), qs(f.Garde)});
        Ajouter_Liste(this, disposition, QStringLiteral("Table_Fusionnes"),
                      QStringLiteral("Accords fusionnés"),
                      QStringLiteral("Ces accords tombent sur la même croche qu'un autre : la "
                                     "grille garde le premier."),
                      {ligne, position, fichier, QStringLiteral("Gardé")}, lignes);
    }
    // Chords left out have no grid line or position, so their table has only two columns: where
    // they were in the file and what was read.
    if (!import.ecartes.empty()) {
        std::vector<QStringList> lignes;
        for (const auto& e : import.ecartes)
            lignes.push_back({qs(e.Ou), qs(e.Lu)});
        Ajouter_Liste(this, disposition, QStringLiteral("Table_Ecartes"),
                      QStringLiteral("Accords écartés"),
                      QStringLiteral("Ces accords n'ont pas de place dans la grille : ils ne "
                                     "sont pas importés."),
                      {QStringLiteral("Où"), fichier}, lignes);
    }
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    disposition->addWidget(boutons);
    // Fixed starting size; the tables scroll when their rows do not fit.
    resize(560, 360);
}

} // namespace quarnel::ui
