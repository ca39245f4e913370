#include "ui/Form5.h"

#include "ui/placement.h"
#include "ui/recherche_notes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

Form5::Form5(const search::Familles_Recherche& familles, std::string_view clef, QWidget* parent)
    : QDialog(parent), etat_(clef, familles) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Recherche de Tonalités"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    Grid1_ = Creer_Rangee_Notes(this, etat_.Noms_Notes());
    Grid2_ = Creer_Liste(this, search::Lignes_Resultat_Recherche, {34, 100, 230},
                         search::Lignes_Resultat_Recherche);
    Grid2_->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid2_->setFixedWidth(34 + 100 + 230 + 2 * Grid2_->frameWidth() + 20);
    Grid2_->setMinimumHeight(260);

    Label4_ = new QLabel(this);
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label4_->setAutoFillBackground(true);
    QFont gras = Label4_->font();
    gras.setBold(true);
    gras.setPointSize(12);
    Label4_->setFont(gras);
    QPalette pal = Label4_->palette();
    pal.setColor(QPalette::Window, Couleur_RGB(search::Couleur_Fond_Label4_Tonalite));
    pal.setColor(QPalette::WindowText, Couleur_RGB(search::Couleur_Texte_Label4_Tonalite));
    Label4_->setPalette(pal);
    Label4_->setAlignment(Qt::AlignCenter);
    Label4_->setMinimumHeight(28);

    auto* ecrire = new QPushButton(QStringLiteral("Ecrire"), this);
    ecrire->setObjectName(QStringLiteral("Command3"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command1"));
    connect(ecrire, &QPushButton::clicked, this, [this] {
        etat_.Ecrire();
        accept();
    });
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid1_, &QTableWidget::cellClicked, this, &Form5::clicNote);
    connect(Grid2_, &QTableWidget::cellClicked, this, &Form5::clicResultat);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(ecrire);
    boutons->addWidget(annuler);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Cochez les notes :"), this));
    l->addWidget(Grid1_);
    l->addWidget(Grid2_);
    l->addWidget(Label4_);
    l->addLayout(boutons);

    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    adjustSize();
    centrerSurEcran(this);
}

void Form5::clicNote(int ligne, int colonne) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    etat_.Cliquer_Note(ligne, colonne);
    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    QGuiApplication::restoreOverrideCursor();
}

void Form5::clicResultat(int ligne, int) {
    etat_.Cliquer_Resultat(ligne);
    Label4_->setText(QString::fromStdString(etat_.Label4()));
    if (ligne >= 1) Grid2_->setCurrentCell(ligne, 1);
}

void Form5::afficher() {
    const search::Resultat_Tonalites& r = etat_.Resultat();
    Ecrire_Cellule(Grid2_, 0, 1, QString::fromStdString(etat_.Entete()));
    const int n = static_cast<int>(r.Lignes.size());
    for (int i = 1; i <= search::Lignes_Resultat_Recherche; ++i) {
        QString cle, notes;
        if (i <= n) {
            const search::Ligne_Resultat_Tonalite& l = r.Lignes[static_cast<std::size_t>(i - 1)];
            cle = QString::fromStdString(l.Tonalite);
            notes = QString::fromStdString(l.Texte_Notes());
        }
        Ecrire_Cellule(Grid2_, i, 1, cle);
        Ecrire_Cellule(Grid2_, i, 2, notes);
    }
    Label4_->setText(QString::fromStdString(etat_.Label4()));
}

search::Reponse_Recherche_Tonalite Form5::Rechercher(QWidget* parent,
                                                     const search::Familles_Recherche& familles,
                                                     std::string_view clef) {
    Form5 fenetre(familles, clef, parent);
    fenetre.exec();
    return fenetre.Reponse();
}

grid::Resultat_Saisie Ouvrir_Form5(QWidget* parent, grid::Grille& grille,
                                   const search::Familles_Recherche& familles,
                                   grid::Suite_Entree& suite) {
    const search::Reponse_Recherche_Tonalite reponse = Form5::Rechercher(parent, familles, "#");
    return search::Ecrire_Reponse_Tonalite(grille, reponse, suite);
}

} // namespace quarnel::ui
