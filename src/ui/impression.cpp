/*
 * Builds the print-preview and PDF-export dialogs around the chart layout. `Refuser_Si_Vide` stops
 * either command when the grid has no measures. `Interrupteurs` makes the two check boxes bound to
 * the shared `Choix_Impression`, and `Options` turns those choices, plus the grid's title, into
 * `chart::Options_Impression`. Printing lays the pages out again at every `paintRequested`, so the
 * preview follows the paper and the switches. Export lays out once and writes the file through
 * `chart_qt::Ecrire_Pdf`. The switches live in one function-local static, so a choice made in one
 * dialog is what the next one starts from.
 */
#include "ui/impression.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/grille_imprimee.h"
#include "ui/Avertissement2.h"
#include "ui/chart_qt/pdf_grille.h"
#include "ui/chart_qt/peintre_grille.h"
#include "ui/frmNotePad.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"

namespace quarnel::ui {

namespace {

// One instance for the whole program, shared by preview and export; both switches start off.
Choix_Impression& Choix() {
    static Choix_Impression choix;
    return choix;
}

// Reads the switches at each call, so a box ticked in an open dialog applies to the next layout.
chart::Options_Impression Options(const grid::Grille& grille) {
    chart::Options_Impression o;
    o.Titre = chart::Titre_Grille(grille);
    o.Analyse = Choix().Analyse;
    o.Gammes = Choix().Gammes;
    return o;
}

// A grid with nothing to print says so instead of opening a dialog.
bool Refuser_Si_Vide(frmNotePad* fenetre) {
    // A trial count of measures decides. Only when it is empty is the full layout run, with
    // default options, to obtain its refusal text and buttons.
    const auto essai = chart::Calcul_Mesures(fenetre->Document(), false);
    if (!essai.Mesures.empty()) return false;
    const auto r = chart::Mise_En_Page(fenetre->Document(), {});
    // With no refusal from the layout, nothing is shown, yet the command still stops.
    if (r.Refus) Avertissement2::Afficher(fenetre, qs(r.Refus->texte), r.Refus->boutons);
    return true;
}

std::pair<QCheckBox*, QCheckBox*> Interrupteurs(QWidget* parent) {
    auto* analyse = new QCheckBox(QStringLiteral("Table d'analyse"), parent);
    analyse->setObjectName(QStringLiteral("Check_Analyse"));
    analyse->setChecked(Choix().Analyse);
    auto* gammes = new QCheckBox(QStringLiteral("Gammes sous les accords"), parent);
    gammes->setObjectName(QStringLiteral("Check_Gammes"));
    gammes->setChecked(Choix().Gammes);
    // The lambdas write straight into `Choix()`. Their connections end with `parent`, but the
    // values they set outlast the dialog.
    QObject::connect(analyse, &QCheckBox::toggled, parent, [](bool b) { Choix().Analyse = b; });
    QObject::connect(gammes, &QCheckBox::toggled, parent, [](bool b) { Choix().Gammes = b; });
    return {analyse, gammes};
}

} // namespace

void Preparer_Imprimante(QPrinter& imprimante) {
    // Zero printer margins and full-page mode leave the whole sheet's coordinates to the painter.
    imprimante.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    imprimante.setFullPage(true);
}

void Ajouter_Menu_Impression(QMenu* fichier, frmNotePad* fenetre) {
    QAction* imprimer = fichier->addAction(QStringLiteral("Imprimer…"));
    imprimer->setObjectName(QStringLiteral("M_Imprimer"));
    imprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(imprimer, &QAction::triggered, fenetre,
                     [fenetre] { Commande_Imprimer(fenetre); });
    QAction* pdf = fichier->addAction(QStringLiteral("Exporter en PDF…"));
    pdf->setObjectName(QStringLiteral("M_Export_PDF"));
    QObject::connect(pdf, &QAction::triggered, fenetre,
                     [fenetre] { Commande_Exporter_PDF(fenetre); });
}

void Commande_Imprimer(frmNotePad* fenetre) {
    // The guard lives until the function returns, so it covers every dialog opened below, the
    // system's print dialog included.
    const frmNotePad::Garde_Dialogue garde(fenetre);
    TPas_Devant(fenetre);
    // Checked before any printer is built, so an empty grid opens no preview.
    if (Refuser_Si_Vide(fenetre)) return;

    QPrinter imprimante(QPrinter::HighResolution);
    Preparer_Imprimante(imprimante);
    imprimante.setDocName(qs(chart::Titre_Grille(fenetre->Document())));
    // The preview is built here, whole, so that its switches and its print button stand in
    // rows of their own, all visible on a small screen.
    QDialog apercu(fenetre);
    apercu.setObjectName(QStringLiteral("Apercu_Impression"));
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    auto* colonne = new QVBoxLayout(&apercu);
    // `apercu` is declared after `imprimante`, so the dialog and its preview are destroyed before
    // the printer they draw on.
    auto* vue = new QPrintPreviewWidget(&imprimante, &apercu);
    vue->setObjectName(QStringLiteral("Vue_Apercu"));
    vue->fitToWidth();

    auto* rangee = new QHBoxLayout;
    const auto [analyse, gammes] = Interrupteurs(&apercu);
    rangee->addWidget(analyse);
    rangee->addWidget(gammes);
    rangee->addStretch();
    auto* precedente = new QPushButton(QStringLiteral("◀"), &apercu);
    precedente->setObjectName(QStringLiteral("Page_Precedente"));
    precedente->setToolTip(QStringLiteral("Page précédente"));
    auto* page = new QLabel(&apercu);
    page->setObjectName(QStringLiteral("Page_Apercu"));
    auto* suivante = new QPushButton(QStringLiteral("▶"), &apercu);
    suivante->setObjectName(QStringLiteral("Page_Suivante"));
    suivante->setToolTip(QStringLiteral("Page suivante"));
    auto* largeur = new QPushButton(QStringLiteral("Pleine largeur"), &apercu);
    largeur->setObjectName(QStringLiteral("Pleine_Largeur"));
    auto* entiere = new QPushButton(QStringLiteral("Page entière"), &apercu);
    entiere->setObjectName(QStringLiteral("Page_Entiere"));
    for (QWidget* w : std::initializer_list<QWidget*>{precedente, page, suivante, largeur, entiere})
        rangee->addWidget(w);
    colonne->addLayout(rangee);
    colonne->addWidget(vue, 1);

    auto* boutons = new QDialogButtonBox(&apercu);
    QPushButton* imprimer =
        boutons->addButton(QStringLiteral("Imprimer…"), QDialogButtonBox::AcceptRole);
    imprimer->setObjectName(QStringLiteral("Imprimer"));
    QPushButton* fermer =
        boutons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    fermer->setObjectName(QStringLiteral("Fermer"));
    colonne->addWidget(boutons);

    // The counter follows the page shown. The preview signals a change only when scrolling
    // brings another page to the middle of the view, not when a button chose the page (it then
    // knows the page before it scrolls): the buttons update the counter themselves.
    const auto montrer_page = [vue, page] {
        page->setText(QStringLiteral("Page %1 / %2").arg(vue->currentPage()).arg(vue->pageCount()));
    };
    QObject::connect(vue, &QPrintPreviewWidget::previewChanged, page, montrer_page);
    QObject::connect(precedente, &QPushButton::clicked, vue, [vue, montrer_page] {
        // On page 1, ◀ asks for page 0. What happens then is up to QPrintPreviewWidget, and the
        // label shows whatever `currentPage` reports afterwards.
        vue->setCurrentPage(vue->currentPage() - 1);
        montrer_page();
    });
    QObject::connect(suivante, &QPushButton::clicked, vue, [vue, montrer_page] {
        vue->setCurrentPage(vue->currentPage() + 1);
        montrer_page();
    });
    QObject::connect(largeur, &QPushButton::clicked, vue, &QPrintPreviewWidget::fitToWidth);
    QObject::connect(entiere, &QPushButton::clicked, vue, &QPrintPreviewWidget::fitInView);
    // `Interrupteurs` connected its slot first, so `Choix()` already holds the new value when this
    // redraw runs `paintRequested`.
    QObject::connect(analyse, &QCheckBox::toggled, vue, &QPrintPreviewWidget::updatePreview);
    QObject::connect(gammes, &QCheckBox::toggled, vue, &QPrintPreviewWidget::updatePreview);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &apercu, &QDialog::reject);
    // The system's print dialog chooses the printer and the paper; the preview then prints what
    // it shows, laid out again for that paper.
    QObject::connect(boutons, &QDialogButtonBox::accepted, &apercu, [&apercu, &imprimante, vue] {
        QPrintDialog dialogue(&imprimante, &apercu);
        // Cancelling the system dialog leaves the preview open.
        if (dialogue.exec() != QDialog::Accepted) return;
        // `print()` emits `paintRequested` for the printer as the user just set it up, so the
        // chart is laid out again for that paper.
        vue->print();
        apercu.accept();
    });
    // Laid out again for every drawing: the user may change the paper or a switch meanwhile.
    QObject::connect(vue, &QPrintPreviewWidget::paintRequested, &apercu, [fenetre](QPrinter* p) {
        // The current switches, then the printer's page layout through `Fixer_Page`, shape the
        // layout before the whole grid is painted.
        chart::Options_Impression o = Options(fenetre->Document());
        chart_qt::Fixer_Page(o, p->pageLayout());
        chart_qt::Peindre_Grille(*p, chart::Mise_En_Page(fenetre->Document(), o));
    });
    // Large enough to read a page, within a small screen.
    if (const QScreen* ecran = fenetre->screen()) {
        const QRect place = ecran->availableGeometry();
        // Example: an available area of 1366 × 728 gives a dialog of 1000 × 688.
        apercu.resize(std::min(place.width() - 20, 1000), std::min(place.height() - 40, 740));
    }
    apercu.exec();
}

void Commande_Exporter_PDF(frmNotePad* fenetre) {
    const frmNotePad::Garde_Dialogue garde(fenetre);
    TPas_Devant(fenetre);
    if (Refuser_Si_Vide(fenetre)) return;

    QDialog choix(fenetre);
    choix.setObjectName(QStringLiteral("Choix_Export_PDF"));
    choix.setWindowTitle(QStringLiteral("Exporter en PDF"));
    choix.setMinimumWidth(320);
    auto* disposition = new QVBoxLayout(&choix);
    const auto [analyse, gammes] = Interrupteurs(&choix);
    disposition->addWidget(analyse);
    disposition->addWidget(gammes);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choix);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    disposition->addWidget(boutons);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &choix, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &choix, &QDialog::reject);
    // Cancelling here writes nothing and opens no save dialog.
    if (choix.exec() != QDialog::Accepted) return;

    const grid::Grille& grille = fenetre->Document();
    QString dossier = QDir::homePath();
    QString nom = QStringLiteral("grille.pdf");
    // An untitled grid suggests grille.pdf in the home folder. Otherwise `Caption` is read as a
    // path: "songs/Blues.grl" suggests Blues.pdf in the folder songs.
    if (!grille.Sans_Titre()) {
        const QFileInfo info(qs(grille.Caption));
        dossier = info.absolutePath();
        nom = info.completeBaseName() + QStringLiteral(".pdf");
    }
    QFileDialog dialogue(fenetre, QStringLiteral("Exporter la grille en PDF"), dossier,
                         QStringLiteral("PDF(*.pdf)"));
    dialogue.setObjectName(QStringLiteral("GetFileNamePDF"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogue.selectFile(nom);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    // A name made only of blanks writes nothing.
    if (QFileInfo(chemin).fileName().trimmed().isEmpty()) return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The options are built after the switch dialog closed, so they hold the choices just made.
    // The wait cursor is restored before any error box appears.
    const auto x = chart_qt::Ecrire_Pdf(grille, Options(grille), En_Std(chemin));
    QGuiApplication::restoreOverrideCursor();
    // Only a non-empty `erreur` is shown; a successful export says nothing.
    if (!x.erreur.empty())
        Avertissement2::Afficher(fenetre, chemin + QStringLiteral(" : ") + qs(x.erreur),
                                 grid::Boutons_OK);
}

} // namespace quarnel::ui
