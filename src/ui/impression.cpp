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
#include <QMenu>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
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

Choix_Impression& Choix() {
    static Choix_Impression choix;
    return choix;
}

chart::Options_Impression Options(const grid::Grille& grille) {
    chart::Options_Impression o;
    o.Titre = chart::Titre_Grille(grille);
    o.Analyse = Choix().Analyse;
    o.Gammes = Choix().Gammes;
    return o;
}

// A grid with nothing to print says so instead of opening a dialog.
bool Refuser_Si_Vide(frmNotePad* fenetre) {
    const auto essai = chart::Calcul_Mesures(fenetre->Document(), false);
    if (!essai.Mesures.empty()) return false;
    const auto r = chart::Mise_En_Page(fenetre->Document(), {});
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
    QObject::connect(analyse, &QCheckBox::toggled, parent, [](bool b) { Choix().Analyse = b; });
    QObject::connect(gammes, &QCheckBox::toggled, parent, [](bool b) { Choix().Gammes = b; });
    return {analyse, gammes};
}

} // namespace

void Preparer_Imprimante(QPrinter& imprimante) {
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
    const frmNotePad::Garde_Dialogue garde(fenetre);
    TPas_Devant(fenetre);
    if (Refuser_Si_Vide(fenetre)) return;

    QPrinter imprimante(QPrinter::HighResolution);
    Preparer_Imprimante(imprimante);
    imprimante.setDocName(qs(chart::Titre_Grille(fenetre->Document())));
    QPrintPreviewDialog apercu(&imprimante, fenetre);
    apercu.setObjectName(QStringLiteral("Apercu_Impression"));
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    auto* vue = apercu.findChild<QPrintPreviewWidget*>();
    // The two switches in a row of their own under Qt's tool bar, which is too full to show
    // them on a small screen.
    auto* rangee = new QWidget(&apercu);
    auto* disposition = new QHBoxLayout(rangee);
    disposition->setContentsMargins(6, 0, 6, 0);
    const auto [analyse, gammes] = Interrupteurs(rangee);
    disposition->addWidget(analyse);
    disposition->addWidget(gammes);
    disposition->addStretch();
    if (auto* colonne = qobject_cast<QBoxLayout*>(apercu.layout()))
        colonne->insertWidget(1, rangee);
    else if (auto* barre = apercu.findChild<QToolBar*>())
        barre->addWidget(rangee);
    if (vue) {
        QObject::connect(analyse, &QCheckBox::toggled, vue, &QPrintPreviewWidget::updatePreview);
        QObject::connect(gammes, &QCheckBox::toggled, vue, &QPrintPreviewWidget::updatePreview);
    }
    // Wide enough for Qt's whole tool bar, print button included, on a 1024-pixel screen.
    if (const QScreen* ecran = fenetre->screen()) {
        const QRect place = ecran->availableGeometry();
        apercu.resize(std::min(place.width() - 20, 1000), std::min(place.height() - 40, 740));
    }
    // Laid out again for every drawing: the user may change the paper or a switch meanwhile.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [fenetre](QPrinter* p) {
                         chart::Options_Impression o = Options(fenetre->Document());
                         chart_qt::Fixer_Page(o, p->pageLayout());
                         chart_qt::Peindre_Grille(*p, chart::Mise_En_Page(fenetre->Document(), o));
                     });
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
    if (choix.exec() != QDialog::Accepted) return;

    const grid::Grille& grille = fenetre->Document();
    QString dossier = QDir::homePath();
    QString nom = QStringLiteral("grille.pdf");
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
    if (QFileInfo(chemin).fileName().trimmed().isEmpty()) return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto x = chart_qt::Ecrire_Pdf(grille, Options(grille), En_Std(chemin));
    QGuiApplication::restoreOverrideCursor();
    if (!x.erreur.empty())
        Avertissement2::Afficher(fenetre, chemin + QStringLiteral(" : ") + qs(x.erreur),
                                 grid::Boutons_OK);
}

} // namespace quarnel::ui
