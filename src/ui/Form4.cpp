/*
 * Runs the chord search by notes as a modal dialog. Construire_Recherche builds the note row
 * (Grid1), the result list (Grid2) and Label4, and the callback it is given calls etat_.Ecrire. A
 * click on the note row goes to etat_.Cliquer_Note, then the row and the list are redrawn from the
 * state. A click on the list only picks a result and updates Label4. Ouvrir_Form4 prepares the
 * parameters from the grid, runs the dialog and writes its answer back through search.
 */
#include "ui/Form4.h"

#include "ui/fenetres.h"

#include "ui/placement.h"
#include "ui/recherche_notes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

Form4::Form4(const search::Parametres_Recherche_Accord& parametres, QWidget* parent)
    : QDialog(parent), etat_(parametres) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Rechercher un Accord par ses notes "));

    const Controles_Recherche c = Construire_Recherche(
        this, etat_.Noms_Notes(), {34, 120, 130}, search::Couleur_Fond_Label4_Accord,
        search::Couleur_Texte_Label4_Accord, QStringLiteral("Cochez trois ou quatre notes :"),
        [this] { etat_.Ecrire(); });
    Grid1_ = c.Grid1;
    Grid2_ = c.Grid2;
    Label4_ = c.Label4;
    connect(Grid1_, &QTableWidget::cellClicked, this, &Form4::clicNote);
    connect(Grid2_, &QTableWidget::cellClicked, this, &Form4::clicResultat);

    // The row is drawn from the state before the first display, so notes already ticked in the
    // parameters show at once.
    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    adjustSize();
    centrerSurEcran(this);
}

void Form4::clicNote(int ligne, int colonne) {
    // The wait cursor covers the new search and the redraw. Each setOverrideCursor here is paired
    // with one restoreOverrideCursor, or the cursor would stay busy.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    etat_.Cliquer_Note(ligne, colonne);
    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    QGuiApplication::restoreOverrideCursor();
}

void Form4::clicResultat(int ligne, int colonne) {
    etat_.Cliquer_Resultat(ligne, colonne);
    Label4_->setText(QString::fromStdString(etat_.Label4()));
    // Row 0 is the header. Only result rows get a current cell, and it is always placed in column
    // 1.
    if (ligne >= 1) Grid2_->setCurrentCell(ligne, 1);
}

void Form4::afficher() {
    const search::Resultat_Accords& r = etat_.Resultat();
    // Jaune picks one background for every result row. The chord column is drawn in black and the
    // key column in blue (0x0000FF).
    const int fond = r.Jaune ? search::Couleur_Liste_Jaune : search::Couleur_Liste_Blanche;
    Ecrire_Cellule(Grid2_, 0, 1, QString::fromStdString(r.Entete));
    Ecrire_Cellule(Grid2_, 0, 2, QString::fromUtf8(search::Entete_Tonalite_Courante));
    // Lignes is read for every row 1..Lignes_Resultat_Recherche without a size check, so it must
    // hold at least that many entries.
    for (int i = 1; i <= search::Lignes_Resultat_Recherche; ++i) {
        const search::Ligne_Resultat_Accord& l = r.Lignes[static_cast<std::size_t>(i - 1)];
        Ecrire_Cellule(Grid2_, i, 1, QString::fromStdString(l.Accord));
        Ecrire_Cellule(Grid2_, i, 2, QString::fromStdString(l.Tonalite));
        Colorer_Cellule(Grid2_, i, 1, fond, 0x000000);
        Colorer_Cellule(Grid2_, i, 2, fond, 0x0000FF);
    }
    Label4_->setText(QString::fromStdString(etat_.Label4()));
}

search::Reponse_Recherche_Accord
Form4::Rechercher(QWidget* parent, const search::Parametres_Recherche_Accord& parametres) {
    // Reponse is read after exec returns while the window still lives, and the return copies it
    // out.
    Form4 fenetre(parametres, parent);
    fenetre.exec();
    return fenetre.Reponse();
}

grid::Resultat_Saisie Ouvrir_Form4(QWidget* parent, grid::Grille& grille,
                                   const search::Familles_Recherche& familles,
                                   grid::Suite_Entree& suite) {
    const search::Parametres_Recherche_Accord p =
        search::Preparer_Recherche_Accord(grille, familles);
    const search::Reponse_Recherche_Accord reponse = Form4::Rechercher(parent, p);
    return search::Ecrire_Reponse_Accord(grille, reponse, suite);
}

Retour_Fenetre Fenetre_Recherche_Accord(QWidget* parent, session::Session& s,
                                        const search::Familles_Recherche& familles) {
    // The write result of Ouvrir_Form4 is dropped here, and an empty Suite_Dialogue is handed to
    // Appliquer_Fenetre.
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        Ouvrir_Form4(parent, g, familles, suite);
        return Suite_Dialogue{};
    });
}

} // namespace quarnel::ui
