/*
 * Builds the chord entry dialog around a Dialogue_Accord state, etat_, which supplies every list,
 * header and initial selection and records each choice the widgets report. The constructor asks
 * etat_ which panels to show: degrees, list, free choice, or the first two under tabs. Each
 * closing button runs one action of etat_ through fermer before accepting. Every cancel path goes
 * through reject, which tells etat_ to cancel, and etat_ stays readable afterwards through Etat().
 * Fenetre_Accord runs the line's chord entry command inside Appliquer_Fenetre.
 */
#include "ui/EntrerAccord.h"

#include "ui/fenetres.h"

#include "ui/dialogues_entree.h"
#include "ui/placement.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

using editors::Dialogue_Accord;

// Header label in the chord dialog's own text and background colours, used at the top of each of
// the three panels.
QLabel* entete(const QString& texte, QWidget* parent) {
    return enteteDialogue(texte, editors::Couleur_Texte_Entete_Accord,
                          editors::Couleur_Fond_Entete_Accord, parent);
}

} // namespace

EntrerAccord::EntrerAccord(std::string_view Tonalite_Ligne, std::string_view Gamme_Ligne,
                           QWidget* parent)
    : QDialog(parent), etat_(Tonalite_Ligne, Gamme_Ligne, "#") {
    setObjectName(QStringLiteral("EntrerAccord"));
    setWindowTitle(qs(editors::Titre_Dialogue_Accord));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* principal = new QVBoxLayout(this);
    switch (etat_.Panneaux()) {
    case Dialogue_Accord::Panneau::Libre:
        principal->addWidget(panneauLibre());
        break;
    case Dialogue_Accord::Panneau::Liste:
        principal->addWidget(panneauListe());
        break;
    case Dialogue_Accord::Panneau::Par_Degres:
        principal->addWidget(panneauDegres());
        break;
    // Each panel builder overwrites ok_panneau_ with its own OK, so it is read right after each
    // addTab to keep both buttons. In a dialog only one push button is the default at a time, and
    // the list panel, built second, took that role. The degrees' OK is therefore made the default
    // again to match tab 0, and each tab change hands the role to the OK of the tab in view.
    case Dialogue_Accord::Panneau::Onglets: {
        auto* onglets = new QTabWidget(this);
        onglets->setObjectName(QStringLiteral("SSTab1"));
        onglets->addTab(panneauDegres(), qs(editors::Onglet_Degres));
        QPushButton* ok_degres = ok_panneau_;
        onglets->addTab(panneauListe(), qs(editors::Onglet_Liste));
        QPushButton* ok_liste = ok_panneau_;
        onglets->setCurrentIndex(0);
        ok_degres->setDefault(true);
        connect(onglets, &QTabWidget::currentChanged, this, [ok_degres, ok_liste](int i) {
            (i == 0 ? ok_degres : ok_liste)->setDefault(true);
        });
        principal->addWidget(onglets);
        break;
    }
    }
    // The size is fixed from the finished layout before centring, so the centring uses the real
    // size.
    adjustSize();
    centrerSurEcran(this);
}

// The state's action runs before accept, so etat_ already holds the answer when exec returns to
// the caller. For example, the degrees' OK passes &Dialogue_Accord::OK_Degres, which is called on
// etat_ through the member pointer.
void EntrerAccord::fermer(void (Dialogue_Accord::*action)()) {
    (etat_.*action)();
    accept();
}

QWidget* EntrerAccord::panneauDegres() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("Panneau_Degres"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(entete(QString::fromStdString(etat_.Entete_Degres()), p));
    // Label2_ starts empty and is filled from etat_.Label2() only when a degree list is activated
    // or takes the focus.
    Label2_ = new QLabel(p);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setMinimumWidth(160);
    Label2_->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 3px; }")
                               .arg(Couleur(editors::Couleur_Fond_Entete_Accord).name()));
    v->addWidget(Label2_);
    auto* grille = new QGridLayout;
    // There are seven degrees, and Degres(), Chiffres_Degres and Combo1_ are all indexed 0 to 6
    // together, so each must hold at least seven entries.
    for (int d = 0; d < 7; ++d) {
        const editors::Liste_Degre& l = etat_.Degres()[static_cast<std::size_t>(d)];
        auto* chiffre = new QLabel(qs(editors::Chiffres_Degres[static_cast<std::size_t>(d)]), p);
        auto* combo = new QComboBox(p);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(d));
        for (const std::string& a : l.Accords)
            combo->addItem(QString::fromStdString(a));
        combo->setCurrentIndex(l.Selection);
        // An inactive degree's list is disabled but still shows its entries and selection.
        combo->setEnabled(l.Active);
        // Only the user's choice sets the answer: the lists take the focus by click or tab.
        combo->setFocusPolicy(Qt::StrongFocus);
        // The dialog filters each degree list's events to learn when it takes the focus (see
        // eventFilter).
        combo->installEventFilter(this);
        // This uses activated rather than currentIndexChanged, so the initial setCurrentIndex
        // above never reaches etat_. Only a selection made by the user calls Choisir_Degre, and
        // the label is refreshed from the state right after.
        connect(combo, &QComboBox::activated, this, [this, d](int i) {
            etat_.Choisir_Degre(d, i);
            Label2_->setText(QString::fromStdString(etat_.Label2()));
        });
        // Kept so that eventFilter can tell which degree an event concerns.
        Combo1_[static_cast<std::size_t>(d)] = combo;
        grille->addWidget(chiffre, 0, d, Qt::AlignHCenter);
        grille->addWidget(combo, 1, d);
    }
    v->addLayout(grille);
    auto* boutons = new QHBoxLayout;
    auto* ok = boutonDialogue(QStringLiteral("OK"), QStringLiteral("Command_OK_Degres"), p);
    ok->setDefault(true);
    // Read by the constructor's tab setup right after this panel is added.
    ok_panneau_ = ok;
    auto* annuler =
        boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command_Annuler_Degres"), p);
    auto* tonales = boutonDialogue(QStringLiteral("Séquences Tonales"),
                                   QStringLiteral("Command_Sequences_Tonales_Degres"), p,
                                   editors::Couleur_Sequences_Tonales);
    // Both closing actions leave through fermer, so the sequence button also closes the dialog,
    // with Sequences_Tonales recorded in etat_.
    connect(ok, &QPushButton::clicked, this, [this]() { fermer(&Dialogue_Accord::OK_Degres); });
    connect(annuler, &QPushButton::clicked, this, &EntrerAccord::reject);
    connect(tonales, &QPushButton::clicked, this,
            [this]() { fermer(&Dialogue_Accord::Sequences_Tonales); });
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    boutons->addStretch(1);
    boutons->addWidget(tonales);
    v->addLayout(boutons);
    // No degree list holds the focus at opening.
    ok->setFocus();
    return p;
}

QWidget* EntrerAccord::panneauListe() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("Panneau_Liste"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(entete(QString::fromStdString(etat_.Entete_Liste()), p));
    auto* liste = new QListWidget(p);
    liste->setObjectName(QStringLiteral("List1"));
    for (const std::string& a : etat_.List1())
        liste->addItem(QString::fromStdString(a));
    // The list opens with no current row, so Choisir_Liste is called only when the user moves to a
    // row.
    liste->setCurrentRow(-1);
    connect(liste, &QListWidget::currentRowChanged, this,
            [this](int r) { etat_.Choisir_Liste(r); });
    v->addWidget(liste);
    auto* boutons = new QHBoxLayout;
    auto* ok = boutonDialogue(QStringLiteral("OK"), QStringLiteral("Command_OK_Liste"), p);
    ok->setDefault(true);
    ok_panneau_ = ok;
    auto* annuler =
        boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command_Annuler_Liste"), p);
    auto* modales = boutonDialogue(QStringLiteral("Séquences Modales"),
                                   QStringLiteral("Command_Sequences_Modales_Liste"), p,
                                   editors::Couleur_Sequences_Modales);
    connect(ok, &QPushButton::clicked, this, [this]() { fermer(&Dialogue_Accord::OK_Liste); });
    connect(annuler, &QPushButton::clicked, this, &EntrerAccord::reject);
    connect(modales, &QPushButton::clicked, this,
            [this]() { fermer(&Dialogue_Accord::Sequences_Modales); });
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    boutons->addStretch(1);
    boutons->addWidget(modales);
    v->addLayout(boutons);
    return p;
}

QWidget* EntrerAccord::panneauLibre() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("Panneau_Libre"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(entete(qs(editors::Entete_Accord_Libre), p));
    // The same caption heads the panel and frames the two lists.
    auto* cadre = new QGroupBox(qs(editors::Entete_Accord_Libre), p);
    cadre->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(cadre);
    auto* tonique = new QComboBox(cadre);
    tonique->setObjectName(QStringLiteral("ComboBox1"));
    for (const std::string& t : etat_.Toniques())
        tonique->addItem(QString::fromStdString(t));
    tonique->setCurrentIndex(etat_.Selection_Tonique());
    // Connected after the initial selection is set, so opening does not call Choisir_Tonique; the
    // type list below follows the same order.
    connect(tonique, &QComboBox::currentIndexChanged, this,
            [this](int i) { etat_.Choisir_Tonique(i); });
    auto* type = new QComboBox(cadre);
    type->setObjectName(QStringLiteral("ComboBox2"));
    // The types come from a fixed table rather than from etat_, so Selection_Type and Choisir_Type
    // index Types_Accord_Libre.
    for (std::string_view t : editors::Types_Accord_Libre)
        type->addItem(qs(t));
    type->setCurrentIndex(etat_.Selection_Type());
    connect(type, &QComboBox::currentIndexChanged, this, [this](int i) { etat_.Choisir_Type(i); });
    g->addWidget(new QLabel(QStringLiteral("Tonique"), cadre), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Type"), cadre), 0, 1);
    g->addWidget(tonique, 1, 0);
    g->addWidget(type, 1, 1);
    v->addWidget(cadre);
    auto* boutons = new QHBoxLayout;
    auto* ok = boutonDialogue(QStringLiteral("OK"), QStringLiteral("Command_OK_Libre"), p);
    ok->setDefault(true);
    ok_panneau_ = ok;
    auto* annuler =
        boutonDialogue(QStringLiteral("Annuler"), QStringLiteral("Command_Annuler_Libre"), p);
    auto* tonales = boutonDialogue(QStringLiteral("Séquences Tonales"),
                                   QStringLiteral("Command_Sequences_Tonales_Libre"), p,
                                   editors::Couleur_Sequences_Tonales);
    auto* modales = boutonDialogue(QStringLiteral("Séquences Modales"),
                                   QStringLiteral("Command_Sequences_Modales_Libre"), p,
                                   editors::Couleur_Sequences_Modales);
    connect(ok, &QPushButton::clicked, this, [this]() { fermer(&Dialogue_Accord::OK_Libre); });
    connect(annuler, &QPushButton::clicked, this, &EntrerAccord::reject);
    connect(tonales, &QPushButton::clicked, this,
            [this]() { fermer(&Dialogue_Accord::Sequences_Tonales); });
    connect(modales, &QPushButton::clicked, this,
            [this]() { fermer(&Dialogue_Accord::Sequences_Modales); });
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    boutons->addWidget(tonales);
    boutons->addWidget(modales);
    v->addLayout(boutons);
    return p;
}

// Reacts to FocusIn on any degree list, whether reached by click or tab. It tells etat_ which
// degree has the focus and shows its Label2 text. Every event, that one included, goes on to the
// base filter, so the list still receives it.
bool EntrerAccord::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn)
        for (int d = 0; d < 7; ++d)
            if (objet == Combo1_[static_cast<std::size_t>(d)]) {
                etat_.Focus_Degre(d);
                Label2_->setText(QString::fromStdString(etat_.Label2()));
            }
    return QDialog::eventFilter(objet, evenement);
}

// Reached by the Annuler buttons, the close box and Escape, so etat_ records the cancel on every
// path that closes without an answer.
void EntrerAccord::reject() {
    etat_.Annuler();
    QDialog::reject();
}

// The lambda runs inside Appliquer_Fenetre with the grid and entry sequence it supplies, and its
// result becomes this window's return.
Retour_Fenetre Fenetre_Accord(QWidget* parent, session::Session& s, int ligne) {
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        return Commande_Entrer_Accord(parent, g, ligne, suite);
    });
}

} // namespace quarnel::ui
