/*
 * Runs the key search by notes as a modal dialog built with the same Construire_Recherche layout
 * as the chord search. The state etat_, made from the family boxes and the key signature, owns the
 * ticked notes, the result and the answer. A note click recomputes through etat_.Cliquer_Note and
 * redraws both tables, while a result click only picks a key. Ouvrir_Form5 runs the dialog with
 * "#" and writes the answer into the grid through search::Ecrire_Reponse_Tonalite.
 */
#include "ui/Form5.h"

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

Form5::Form5(const search::Familles_Recherche& familles, std::string_view clef, QWidget* parent)
    : QDialog(parent), etat_(clef, familles) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Recherche de Tonalités"));

    // Same builder as Form4, with this search's sizes, Label4 colours and prompt. Its write
    // callback calls etat_.Ecrire.
    const Controles_Recherche c = Construire_Recherche(
        this, etat_.Noms_Notes(), {34, 100, 230}, search::Couleur_Fond_Label4_Tonalite,
        search::Couleur_Texte_Label4_Tonalite, QStringLiteral("Cochez les notes :"),
        [this] { etat_.Ecrire(); });
    Grid1_ = c.Grid1;
    Grid2_ = c.Grid2;
    Label4_ = c.Label4;
    connect(Grid1_, &QTableWidget::cellClicked, this, &Form5::clicNote);
    connect(Grid2_, &QTableWidget::cellClicked, this, &Form5::clicResultat);

    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    adjustSize();
    centrerSurEcran(this);
}

void Form5::clicNote(int ligne, int colonne) {
    // The wait cursor covers the search and the redraw, and is restored once both are done.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    etat_.Cliquer_Note(ligne, colonne);
    Maj_Rangee_Notes(Grid1_, etat_.Notes_Choisies());
    afficher();
    QGuiApplication::restoreOverrideCursor();
}

// The column is ignored: Cliquer_Resultat takes only the row, so a click anywhere on a line picks
// its key.
void Form5::clicResultat(int ligne, int) {
    etat_.Cliquer_Resultat(ligne);
    Label4_->setText(QString::fromStdString(etat_.Label4()));
    // Row 0 is the header, so only result rows become current, always in column 1.
    if (ligne >= 1) Grid2_->setCurrentCell(ligne, 1);
}

void Form5::afficher() {
    const search::Resultat_Tonalites& r = etat_.Resultat();
    Ecrire_Cellule(Grid2_, 0, 1, QString::fromStdString(etat_.Entete()));
    // Lignes may be shorter than the list. Rows past n are written with empty strings, so with 3
    // results, rows 4 to Lignes_Resultat_Recherche lose whatever an earlier search left there.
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
    // Reponse is read while the window still lives, then copied into the return value.
    return fenetre.Reponse();
}

grid::Resultat_Saisie Ouvrir_Form5(QWidget* parent, grid::Grille& grille,
                                   const search::Familles_Recherche& familles,
                                   grid::Suite_Entree& suite) {
    // The key signature passed in is always "#".
    const search::Reponse_Recherche_Tonalite reponse = Form5::Rechercher(parent, familles, "#");
    return search::Ecrire_Reponse_Tonalite(grille, reponse, suite);
}

Retour_Fenetre Fenetre_Recherche_Tonalite(QWidget* parent, session::Session& s,
                                          const search::Familles_Recherche& familles) {
    // The write result of Ouvrir_Form5 is dropped, and an empty Suite_Dialogue is returned.
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        Ouvrir_Form5(parent, g, familles, suite);
        return Suite_Dialogue{};
    });
}

} // namespace quarnel::ui
