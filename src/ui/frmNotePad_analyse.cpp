// The main window's analysis side: typing keys, chords and scales, the analysis run and the
// painting of its results (degree, chord notes, enrichments, borrowed notes, notes outside, scale
// column, degree-chord panel), the clicks on the analysis columns, the borrowed-note header
// gesture and the origins window. Every result comes from the core; this only paints it.
#include "ui/frmNotePad.h"

#include "analysis/analyse.h"
#include "analysis/communes.h"
#include "analysis/degres.h"
#include "analysis/emprunts.h"
#include "analysis/gammes.h"
#include "base/index.h"
#include "grid/input.h"
#include "theory/chords.h"
#include "ui/Avertissement2.h"
#include "ui/Form1.h"
#include "ui/Groupe_Accords_Degres.h"
#include "ui/Groupe_Degre.h"
#include "ui/Groupe_Emprunts.h"
#include "ui/Groupe_Gammes.h"
#include "ui/Groupe_Notes_Accord.h"
#include "ui/Groupe_Notes_Exterieures.h"
#include "ui/Groupe_Tonalites.h"
#include "ui/Notation_Latine.h"
#include "ui/outils_qt.h"
#include "ui/recuperation.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>
#include <functional>

namespace quarnel::ui {

namespace {

using base::Index;

// Builds the button's style sheet: the background is the name of the colour `Couleur(fond)` gives,
// while the grey border and the padding stay fixed.
QString Style_Bouton(int fond) {
    return QStringLiteral("QPushButton { background: %1; border: 1px solid #606060;"
                          " padding: 2px 8px; }")
        .arg(Couleur(fond).name());
}

// The busy pointer and suspended painting for the time of a run; painting resumes once.
class Travail_En_Cours {
  public:
    // Remembers whether painting was on before, so the destructor restores that state rather than
    // forcing painting on; a guard made while painting is already off leaves it off.
    explicit Travail_En_Cours(QWidget* w) : w_(w), avant_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Restores the cursor, then painting, at the end of the scope that holds the guard; each
    // override cursor set in the constructor is popped here exactly once.
    ~Travail_En_Cours() {
        QGuiApplication::restoreOverrideCursor();
        w_->setUpdatesEnabled(avant_);
    }
    // Copying is forbidden because a copy would restore the cursor and the painting state a second
    // time.
    Travail_En_Cours(const Travail_En_Cours&) = delete;
    Travail_En_Cours& operator=(const Travail_En_Cours&) = delete;

  private:
    QWidget* w_;
    bool avant_;
};

constexpr int Colonnes_Emprunts = Groupe_Emprunts::Colonnes;
constexpr int Colonnes_Degres = Groupe_Accords_Degres::Colonnes;

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void frmNotePad::construireAnalyse() {
    // Colours the suspension button and sets the two combos from the document's saved analysis
    // choices.
    Command8_->setStyleSheet(
        Style_Bouton(analysis::Couleur_Suspension(document_.Analyse.Suspension_Grille)));
    {
        // The blockers keep the combos from emitting change signals while they take the document's
        // texts; they are released at the closing brace.
        const QSignalBlocker b2(Combo2_);
        const QSignalBlocker b3(Combo3_);
        Combo2_->setCurrentText(qs(document_.Analyse.Taille_Accords));
        Combo3_->setCurrentText(qs(document_.Analyse.Cycle_Accords));
    }
    Aff_Entetes_Degres();
}

// ---------------------------------------------------------------------------------------------
// The run and its painting

std::vector<int> frmNotePad::Executer(const session::Commande& avant) {
    // Applies a command through the session, shows what changed, and returns the lines the session
    // reports in its change, after painting has resumed.
    std::vector<int> lignes;
    {
        // The guard lives only in this block: painting stays off until the selections below are
        // put back, then resumes once when the block closes.
        Travail_En_Cours travail(central_);
        // Each grid's current row is kept so the repaint does not lose the user's place; a row of
        // -1 means no current cell and is not restored.
        const int rangees[4] = {Grid1_->currentRow(), Grid2_->currentRow(), Grid3_->currentRow(),
                                Grid18_->currentRow()};
        const int colonne1 = Grid1_->currentColumn();
        const bool progression = Affichage_Progression_;
        // The bar shows only the start and the end of the run; nothing moves it in between.
        if (progression) {
            ProgressBar1_->setRange(0, document_.Nombre_Lignes);
            ProgressBar1_->setValue(0);
            ProgressBar1_->show();
        }
        // The session runs the marked lines after the command, as after every other one.
        const session::Commande rien = [](grid::Grille&, grid::Suite_Entree&) {
            return session::Retour_Commande{};
        };
        // An empty `avant` tests false and is replaced by the no-op, so calling with no command
        // re-runs the marked lines only.
        const session::Changement c = session_.Appliquer(avant ? avant : rien);
        if (progression) {
            ProgressBar1_->setValue(document_.Nombre_Lignes);
            ProgressBar1_->hide();
        }
        lignes = c.Lignes;
        Montrer_Changement(c);
        Afficher_Vue(Vue_Courante_);
        // If the first grid had a row but no column (-1), the cursor goes to column 0.
        if (rangees[0] >= 0) Grid1_->setCurrentCell(rangees[0], std::max(colonne1, 0));
        if (rangees[1] >= 0) Grid2_->setCurrentCell(rangees[1], 0);
        if (rangees[2] >= 0) Grid3_->setCurrentCell(rangees[2], 0);
        if (rangees[3] >= 0) Grid18_->setCurrentCell(rangees[3], 0);
    }
    return lignes;
}

// Repaints one line's analysis cells; a line outside the grid or beyond the result rows is
// ignored. The shown `ligne_clic_degres_` is reset when this line was the highlighted one, because
// the repaint cleared its highlight.
void frmNotePad::Aff_Ligne_Analyse(int l) {
    if (l < 0 || l >= Grid7_->rowCount() || l >= grid::Lignes_Resultats) return;
    const grid::Ligne_Grille& ligne = document_.Lignes[Index(l)];
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(l)];
    // The cells an entry may have re-spelled.
    tonalites_->Afficher_Ligne(l, qs(ligne.Tonalite), r.Couleur_Tonalite);
    Ecrire_Texte(Grid3_, l, 0, qs(ligne.Accord));
    degre_->Afficher_Ligne(l, qs(r.Degre), r.Couleur_Degre);
    notes_accord_->Afficher_Ligne(l, r);
    Aff_Emprunts_Ligne(l);
    exterieures_->Afficher_Ligne(l, r);
    // The scale column: the line's own scale text, then its notes.
    gammes_->Afficher_Ligne(l, qs(ligne.Gamme), r);
    accords_degres_->Afficher_Ligne(l, r);
    if (l == ligne_clic_degres_) ligne_clic_degres_ = -1; // repainted: no longer highlighted
}

// Precondition: `l` is a valid line below `grid::Lignes_Resultats`, since this indexes the results
// without checking. The line's texts and counts are copied into an `Analyse_Emprunts` so
// `Cellules_Emprunts` can build the cells.
void frmNotePad::Aff_Emprunts_Ligne(int l) {
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(l)];
    analysis::Analyse_Emprunts emprunts;
    emprunts.Textes_Emprunts = r.Textes_Emprunts;
    emprunts.Occurrences_Emprunts = r.Occurrences_Emprunts;
    // The counts show on the current line only, while the header is held down.
    const bool statistique = Mode_Statistique_ && l == document_.Ligne_Courante();
    emprunts_->Afficher_Ligne(l, analysis::Cellules_Emprunts(emprunts, statistique));
}

void frmNotePad::Aff_Analyse_Grille() {
    // No highlight survives a full repaint.
    ligne_clic_degres_ = -1;
    const int n = std::min(document_.Nombre_Lignes, grid::Lignes_Resultats);
    for (int l = 0; l < n; ++l)
        Aff_Ligne_Analyse(l);
    Aff_Entetes_Degres();
    Command8_->setStyleSheet(
        Style_Bouton(analysis::Couleur_Suspension(document_.Analyse.Suspension_Grille)));
    const QSignalBlocker b2(Combo2_);
    const QSignalBlocker b3(Combo3_);
    Combo2_->setCurrentText(qs(document_.Analyse.Taille_Accords));
    Combo3_->setCurrentText(qs(document_.Analyse.Cycle_Accords));
}

// Each header column takes its numeral from the cycle's order. If the order begins {0, 3}, column
// 0 shows `Chiffres_Degres[0]` and column 1 shows `Chiffres_Degres[3]`.
void frmNotePad::Aff_Entetes_Degres() {
    // The numerals over the panel follow the cycle order of the whole grid.
    const analysis::Cycle_Degres cycle = analysis::Lire_Cycle(document_.Analyse.Cycle_Accords);
    const auto& ordre = analysis::Ordres_Cycles[Index(static_cast<int>(cycle))];
    std::array<std::string_view, 7> chiffres{};
    for (int c = 0; c < Colonnes_Degres; ++c)
        chiffres[Index(c)] = analysis::Chiffres_Degres[Index(ordre[Index(c)])];
    accords_degres_->Afficher_Entetes(chiffres);
}

// The suspension button shows only in view 3, and only when the chord size read from the document
// offers suspension.
void frmNotePad::Appliquer_Vue_Analyse(int vue) {
    const bool suspension_offerte =
        analysis::Suspension_Proposee(analysis::Lire_Taille(document_.Analyse.Taille_Accords));
    Command8_->setVisible(vue == 3 && suspension_offerte);
}

// ---------------------------------------------------------------------------------------------
// Typing into the key, chord and scale columns

bool frmNotePad::Saisie_Cellule() {
    // Times the entry for the optional trace below.
    QElapsedTimer chrono;
    chrono.start();
    const int colonne = Grille_Active_;
    // Key column → `Grid2_`, chord column → `Grid3_`; any other active column is taken as the
    // scale column, `Grid18_`.
    QTableWidget* g = colonne == grid::Grille_Tonalites ? Grid2_
                      : colonne == grid::Grille_Accords ? Grid3_
                                                        : Grid18_;
    // Without a current cell in that grid, the document's current line is used; an invalid line
    // rejects the entry before anything is applied.
    const int ligne = g->currentRow() >= 0 ? g->currentRow() : document_.Ligne_Courante();
    if (!document_.Ligne_Valide(ligne)) return false;

    const std::string texte = Text2_->text().toStdString();
    bool accepte = false;
    session::Changement changement;
    std::size_t analysees = 0;
    {
        // The command runs inside `Appliquer`: `accepte` is set there and read after it returns. A
        // rejected entry still returns the session's change, so its message can be shown below.
        changement = session_.Appliquer([&](grid::Grille& d, grid::Suite_Entree& suite) {
            const grid::Resultat_Saisie r = grid::Saisie_Texte(d, colonne, ligne, texte, suite);
            accepte = r.Accepte;
            session::Retour_Commande retour = session::Retour_Saisie(r);
            // The click behaviour of the column on the line, as after a press on it.
            if (accepte) retour.Ligne_Courante = ligne;
            return retour;
        });
        if (accepte) {
            // Counts the lines the session re-analysed, for the trace.
            analysees = changement.Lignes.size();
            Montrer_Changement(changement);
            Appliquer_Vue_Analyse(Vue_Courante_);
            g->setCurrentCell(ligne, 0);
            Text2_->clear();
            // An accepted chord shows its four notes in `Grid15_`; an accepted key clears them by
            // passing an empty chord.
            if (colonne == grid::Grille_Accords)
                Aff_Notes_Accord(document_.Lignes[Index(ligne)].Accord);
            else if (colonne == grid::Grille_Tonalites)
                Aff_Notes_Accord({});
            analysis::Clic_Cellule_Communes(document_, ligne, colonne);
        }
    }
    // The forced repaint makes the measured time include painting the grid, not only the analysis.
    if (qEnvironmentVariableIsSet("QUARNEL_TRACE_SAISIE")) {
        // The frame the user waits for: the grid painted again.
        central_->repaint();
        std::fprintf(stderr, "Saisie: %zu ligne(s) analysee(s), grille repeinte en %.2f ms\n",
                     analysees, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
    }
    // A message from the session is shown and ends the entry here, so the Latin notation is not
    // refreshed.
    if (changement.message) {
        Afficher_Message(*changement.message);
        return accepte;
    }
    // View 2 selects the notes layout, view 3 the degrees layout, and any other view the scales
    // layout.
    if (accepte && Type_Notation()) {
        const int disposition = Vue_Courante_ == 2   ? Notation_Latine::Disposition_Notes
                                : Vue_Courante_ == 3 ? Notation_Latine::Disposition_Degres
                                                     : Notation_Latine::Disposition_Gammes;
        Grille_Analyse_Pression(disposition, ligne);
    }
    return accepte;
}

// Splits the chord into head and rest and writes notes 0 to 3 into row 0 of `Grid15_`; an empty
// chord writes four empty cells, clearing the row.
void frmNotePad::Aff_Notes_Accord(std::string_view accord) {
    const analysis::Texte_Coupe coupe = analysis::Couper_Texte(accord);
    for (int k = 0; k < 4; ++k) {
        const std::string note =
            accord.empty() ? std::string()
                           : theory::Note_Accord(coupe.Tete, coupe.Reste, document_.Clef, k);
        Ecrire_Texte(Grid15_, 0, k, qs(note));
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks on the analysis columns

void frmNotePad::Clic_Analyse(int grille, int ligne, int colonne) {
    // Lines beyond the result rows have no analysis to act on, and a right click is left to the
    // menu.
    if (!document_.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats) return;
    // A right click opens the selection menu.
    if (Bouton_Droit_) return;
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(ligne)];
    // The enrichments belong to the chord-note group for copying.
    Grille_Active_ = grille == 5 ? 4 : grille;
    if ((grille == 4 || grille == 5) && colonne >= 0 && colonne < 4) {
        // The interval of the note above the chord's root.
        const std::size_t slot = Index(grille == 4 ? colonne : 5 + colonne);
        Text2_->setText(qs(r.Intervalles_Ligne[slot]));
    } else {
        Text2_->clear();
    }
    analysis::Clic_Colonne_Analyse(document_, ligne, grille == 6);
}

// Empty cells and out-of-range columns are ignored. Otherwise the clicked chord becomes the
// current line's shown notes, is highlighted, and is played.
void frmNotePad::Clic_Degres(int ligne, int colonne) {
    if (Bouton_Droit_ || !document_.Ligne_Valide(ligne) || colonne < 0 ||
        colonne >= Colonnes_Degres)
        return;
    QTableWidgetItem* it = Grid14_->item(ligne, colonne);
    if (it == nullptr || it->text().isEmpty()) return;
    document_.Choisir_Ligne_Courante(ligne);
    Aff_Notes_Accord(it->text().toStdString());
    // Only the chord last clicked stands out.
    const int avant = ligne_clic_degres_;
    // The previous row is repainted first, to drop its highlight, before the new cell is coloured
    // and its row recorded.
    if (avant >= 0) Aff_Ligne_Analyse(avant);
    it->setBackground(Couleur(analysis::Couleur_Fond_Clic));
    ligne_clic_degres_ = ligne;
    analysis::Clic_Colonne_Analyse(document_, ligne, true);
    Jouer_Accord_Degre(ligne, colonne);
}

// Returns true when the click opened the origins window; false lets the caller treat it as an
// ordinary click. `Origines_Emprunts` is indexed by the note's class.
bool frmNotePad::Clic_Origine_Emprunt(int ligne, int colonne) {
    if (!document_.Ligne_Valide(ligne) || ligne >= grid::Lignes_Resultats || colonne < 0 ||
        colonne >= Colonnes_Emprunts)
        return false;
    const grid::Resultat_Ligne& r = document_.Analyse.Lignes[Index(ligne)];
    const std::string_view note = r.Textes_Emprunts[Index(colonne)];
    const int classe = analysis::Classe_Note(note);
    // A negative class marks an empty cell.
    if (classe < 0) return false; // an empty cell: an ordinary click
    document_.Choisir_Ligne_Courante(ligne);
    const grid::Ligne_Grille& l = document_.Lignes[Index(ligne)];
    Form1::Afficher(this, Form1::Origine(note, l.Accord, l.Tonalite,
                                         r.Origines_Emprunts[Index(classe)], document_.Clef));
    return true;
}

// While the header is held, the current line shows its counts; on release it is repainted without
// them.
void frmNotePad::Entete_Emprunts(bool presse) {
    emprunts_->Afficher_Entete(presse);
    Mode_Statistique_ = presse;
    const int ligne = document_.Ligne_Courante();
    if (document_.Ligne_Valide(ligne) && ligne < grid::Lignes_Resultats) Aff_Emprunts_Ligne(ligne);
}

// ---------------------------------------------------------------------------------------------
// The degree-chord panel's size, cycle and suspension

void frmNotePad::Changer_Accords_Degres() {
    // The combo texts are read before the run, so the command stores the values chosen at the time
    // of the click.
    const std::string taille = Combo2_->currentText().toStdString();
    const std::string cycle = Combo3_->currentText().toStdString();
    Executer([&](grid::Grille& g, grid::Suite_Entree&) {
        g.Analyse.Taille_Accords = taille;
        g.Analyse.Cycle_Accords = cycle;
        // Every line's degree chords follow the new choice.
        g.Marquer_Toutes_Lignes();
        return session::Retour_Commande{};
    });
}

// Toggles the grid's suspension and re-analyses all lines. The button is recoloured after
// `Executer` returns, so its colour follows the new state.
void frmNotePad::Command8_Clic() {
    Executer([](grid::Grille& g, grid::Suite_Entree&) {
        g.Analyse.Suspension_Grille = !g.Analyse.Suspension_Grille;
        // The toggle counts as a change to the document.
        g.Marquer_Modifie();
        g.Marquer_Toutes_Lignes();
        return session::Retour_Commande{};
    });
    Command8_->setStyleSheet(
        Style_Bouton(analysis::Couleur_Suspension(document_.Analyse.Suspension_Grille)));
}

} // namespace quarnel::ui
