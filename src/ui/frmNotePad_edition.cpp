// The "Edition" menu of the main window, the common-note strip above the grid with its block
// markers and "Sélection" menu, the advised key signature, the adjacent keys and the
// transposition box. The rules live in the core (grid/edition.h, analysis/communes.h,
// analysis/armure.h, analysis/transposition.h); this is the window's side: reading the selected
// block, the system clipboard, the dialogs, and repainting what the commands changed.
#include "ui/frmNotePad.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

#include "analysis/analyse.h"
#include "analysis/armure.h"
#include "analysis/communes.h"
#include "analysis/transposition.h"
#include "grid/annulation.h"
#include "grid/edition.h"
#include "ui/Avertissement2.h"
#include "ui/Bandeau_Communes.h"
#include "ui/Fenetre_Instrument.h"
#include "ui/Groupe_Positions.h"
#include "ui/frmArmure.h"
#include "ui/frmTip.h"
#include "ui/frmTonalites_Adjacentes.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"
#include "ui/recuperation.h"

namespace quarnel::ui {

// Typing in the input field keeps its own editing keys while it has text to work on; otherwise
// the menu's shortcuts act on the grid, since a click on a cell always leaves the focus there.
bool frmNotePad::Raccourci_Pour_Menu(const QLineEdit* champ, const QKeyEvent* touche) {
    if (touche->matches(QKeySequence::Copy) || touche->matches(QKeySequence::Cut))
        return !champ->hasSelectedText();
    if (touche->matches(QKeySequence::Paste) || touche->matches(QKeySequence::Undo) ||
        touche->key() == Qt::Key_Delete)
        return champ->text().isEmpty();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Building

void frmNotePad::construireMenuEdition(QMenu* edition) {
    auto entree = [this, edition](const QString& texte, const char* nom,
                                  const QKeySequence& raccourci, void (frmNotePad::*f)()) {
        QAction* a = edition->addAction(texte);
        a->setObjectName(QLatin1String(nom));
        a->setShortcut(raccourci);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    M_Annuler_ = entree(QStringLiteral("Annuler"), "M_Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z),
                        &frmNotePad::Commande_Annuler);
    edition->addSeparator();
    M_Couper_ = entree(QStringLiteral("Couper"), "M_Couper", QKeySequence(Qt::CTRL | Qt::Key_X),
                       &frmNotePad::Commande_Couper);
    M_Copier_ = entree(QStringLiteral("Copier"), "M_Copier", QKeySequence(Qt::CTRL | Qt::Key_C),
                       &frmNotePad::Commande_Copier);
    M_Coller_ = entree(QStringLiteral("Coller"), "M_Coller", QKeySequence(Qt::CTRL | Qt::Key_V),
                       &frmNotePad::Commande_Coller);
    edition->addSeparator();
    entree(QStringLiteral("Effacer Cellule"), "M_Effacer_Cellule", QKeySequence(Qt::Key_Delete),
           &frmNotePad::Commande_Effacer_Cellule);
    entree(QStringLiteral("Effacer Ligne"), "M_Effacer_Ligne", QKeySequence(Qt::Key_F7),
           &frmNotePad::Commande_Effacer_Ligne);
    entree(QStringLiteral("Insérer une ligne en dessous"), "M_Inserer_Ligne",
           QKeySequence(Qt::Key_F8), &frmNotePad::Commande_Inserer_Ligne);
    entree(QStringLiteral("Supprimer une  ligne"), "M_Supprimer_Ligne", QKeySequence(Qt::Key_F9),
           &frmNotePad::Commande_Supprimer_Ligne);
    edition->addSeparator();
    entree(QStringLiteral("Recalcul de positions"), "M_Recalcul", QKeySequence(Qt::Key_F11),
           &frmNotePad::Recalcul_Positions);
    // Other windows' commands record for undo too: the menu is brought up to date as it opens.
    connect(edition, &QMenu::aboutToShow, this, &frmNotePad::Maj_Menu_Edition);

    // The popup "Sélection" of the grids' right button; each cell adds its own commands.
    Menu_Selection_ = new QMenu(QStringLiteral("Sélection"), this);
    Menu_Selection_->setObjectName(QStringLiteral("M_Selection"));
    auto* groupe = new QActionGroup(Menu_Selection_);
    for (int i = 0; i < static_cast<int>(analysis::Items_Selection.size()); ++i) {
        QAction* a = Menu_Selection_->addAction(qs(analysis::Items_Selection[std::size_t(i)]));
        a->setObjectName(QStringLiteral("M_Selection_%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == document_.Taille_Selection);
        groupe->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { Choisir_Selection(i); });
    }
}

void frmNotePad::Installer_Edition() {
    // The marker bars of the block, over the grid area.
    auto barre = [this](const char* nom, int rgb) {
        auto* f = new QFrame(zone_grilles_);
        f->setObjectName(QLatin1String(nom));
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, Couleur(rgb));
        f->setPalette(p);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->hide();
        return f;
    };
    Barre_Ligne_Courante_ = barre("Barre_Ligne_Courante", analysis::Couleur_Barre_Ligne_Courante);
    Barre_Debut_Bloc_ = barre("Barre_Debut_Bloc", analysis::Couleur_Barre_Debut_Bloc);
    Maj_Menu_Edition();
}

// ---------------------------------------------------------------------------------------------
// The menu's state, the selected block

void frmNotePad::Maj_Menu_Edition() {
    if (M_Annuler_ == nullptr) return;
    const int colonne = Grille_Active_ == grid::Grille_Positions
                            ? Colonne_Table(std::max(Grid1_->currentColumn(), 1))
                            : 0;
    const grid::Menu_Edition m =
        grid::Etat_Menu_Edition(document_, Grille_Active_, colonne, HScroll1_->value() == 1);
    M_Annuler_->setEnabled(m.Annuler);
    M_Couper_->setEnabled(m.Couper);
    M_Copier_->setEnabled(m.Copier);
    M_Coller_->setEnabled(m.Coller);
}

QTableWidget* frmNotePad::Grille_Edition() const {
    switch (Grille_Active_) {
    case grid::Grille_Positions:
        return Grid1_;
    case grid::Grille_Tonalites:
        return Grid2_;
    case grid::Grille_Accords:
        return Grid3_;
    case grid::Grille_Gammes:
        return Grid18_;
    default:
        return nullptr;
    }
}

grid::Bloc frmNotePad::Bloc_Actif() const {
    grid::Bloc b;
    b.Ligne_Debut = b.Ligne_Fin = document_.Ligne_Courante();
    const QTableWidget* g = Grille_Edition();
    if (g == nullptr) return b;
    int haut = g->currentRow();
    int bas = haut;
    int gauche = g->currentColumn();
    int droite = gauche;
    // The range holding the current cell, or the last one drawn.
    const QList<QTableWidgetSelectionRange> zones = g->selectedRanges();
    for (const QTableWidgetSelectionRange& z : zones)
        if (zones.size() == 1 || (z.topRow() <= haut && haut <= z.bottomRow())) {
            haut = z.topRow();
            bas = z.bottomRow();
            gauche = z.leftColumn();
            droite = z.rightColumn();
        }
    if (haut < 0) return b;
    b.Ligne_Debut = haut;
    b.Ligne_Fin = bas;
    if (g == Grid1_) {
        // Column 0 holds the line numbers, not positions.
        b.Colonne_Debut = Colonne_Table(std::max(gauche, 1));
        b.Colonne_Fin = Colonne_Table(std::max(droite, 1));
    }
    return b;
}

// ---------------------------------------------------------------------------------------------
// Commands

session::Changement frmNotePad::Appliquer(const session::Commande& commande) {
    const session::Changement c = session_.Appliquer(commande);
    Montrer_Changement(c);
    return c;
}

void frmNotePad::Aff_Lignes(const std::vector<int>& lignes) {
    // Painting stays enabled: each cell written asks for its own rectangle only, and the next
    // frame paints those rows, not the whole grid (suspending would repaint everything after).
    for (int l : lignes) {
        for (int c = 0; c <= Groupe_Positions::Colonnes_Vues; ++c)
            Aff_Cellule_Position(l, c);
        Ecrire_Texte(Grid18_, l, 0, qs(document_.Lignes[static_cast<std::size_t>(l)].Gamme));
        Aff_Ligne_Analyse(l);
    }
    if (!lignes.empty()) Aff_Entetes_Degres();
}

void frmNotePad::Montrer_Changement(const session::Changement& c) {
    if (c.Presse_Papiers) QGuiApplication::clipboard()->setText(qs(*c.Presse_Papiers));
    if (c.Effectue) {
        if (c.Tout) {
            Aff_Apres_Modification();
        } else {
            Aff_Lignes(c.Lignes);
            analysis::Aff_Communes(document_);
            Aff_Bandeau();
            Aff_Legende();
        }
        // The chord-note strip shows the current line's chord: it follows that chord's changes.
        const int courante = document_.Ligne_Courante();
        if (document_.Ligne_Valide(courante) && (c.Tout || c.Contient(courante)))
            Aff_Notes_Accord(document_.Lignes[static_cast<std::size_t>(courante)].Accord);
    }
    Maj_Menu_Edition();
    if (c.Effectue) emit Grille_Changee(c);
}

void frmNotePad::Aff_Apres_Modification() {
    QTableWidget* g = Grille_Edition();
    const int ligne = g != nullptr ? g->currentRow() : -1;
    const int colonne = g != nullptr ? g->currentColumn() : -1;
    Aff_Grille();
    if (g != nullptr && document_.Ligne_Valide(document_.Ligne_Courante())) {
        const QSignalBlocker bloque(g);
        // Refilling the grid may have dropped its current cell as well.
        if (ligne != document_.Ligne_Courante() || colonne < 0 || g->currentRow() < 0)
            g->setCurrentCell(document_.Ligne_Courante(), std::max(colonne, g == Grid1_ ? 1 : 0),
                              QItemSelectionModel::ClearAndSelect);
    }
    // The orange highlight marks the position being typed: it follows the current cell, and never
    // stays on a row whose position an insertion or a deletion moved.
    // The input field shows that cell's text again, not the text of a line that moved away.
    if (g == Grid1_ && Grid1_->currentRow() >= 0)
        Grid1_Pression(Grid1_->currentRow(), std::max(Grid1_->currentColumn(), 1));
    else
        Surligner(-1, -1);
    analysis::Aff_Communes(document_);
    Aff_Bandeau();
    Aff_Legende();
}

void frmNotePad::Commande_Copier() {
    grid::Resultat_Edition r;
    if (Grille_Active_ == grid::Grille_Propositions)
        r = grid::Copier_Texte(document_, document_.Tampon_Copie,
                               document_.Analyse.Communes.Colonne_Propositions);
    else if (Grille_Active_ == grid::Grille_Notes_Accord ||
             Grille_Active_ == grid::Grille_Emprunts ||
             Grille_Active_ == grid::Grille_Notes_Exterieures)
        r = grid::Copier_Texte(document_, texte_analyse_.toStdString(), Grille_Active_);
    else
        r = grid::Copier(document_, Grille_Active_, Bloc_Actif());
    // Copying changes no cell: nothing to repaint, and the strip keeps its chosen proposal.
    if (r.Presse_Papiers) QGuiApplication::clipboard()->setText(qs(*r.Presse_Papiers));
    Maj_Menu_Edition();
}

void frmNotePad::Commande_Couper() {
    const int colonne = Grille_Active_;
    const grid::Bloc bloc = Bloc_Actif();
    Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Couper(g, colonne, bloc, suite));
    });
}

void frmNotePad::Commande_Effacer_Cellule() {
    const int colonne = Grille_Active_;
    const grid::Bloc bloc = Bloc_Actif();
    Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Effacer_Cellule(g, colonne, bloc, suite));
    });
}

void frmNotePad::Commande_Coller() {
    const QTableWidget* g = Grille_Edition();
    if (g == nullptr) return;
    const int ligne = g->currentRow() >= 0 ? g->currentRow() : document_.Ligne_Courante();
    const int colonne =
        g == Grid1_ ? Colonne_Table(std::max(Grid1_->currentColumn(), 1)) : grid::Colonne_Reference;
    const int active = Grille_Active_;
    const std::string texte = QGuiApplication::clipboard()->text().toStdString();
    Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Coller(g, active, ligne, colonne, texte, suite));
    });
}

void frmNotePad::Commande_Effacer_Ligne() {
    Appliquer([](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Effacer_Ligne(g, suite));
    });
}

void frmNotePad::Commande_Inserer_Ligne() {
    Appliquer([](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Inserer_Ligne(g, suite));
    });
}

void frmNotePad::Commande_Supprimer_Ligne() {
    Appliquer([](grid::Grille& g, grid::Suite_Entree& suite) {
        return session::Retour_Edition(grid::Supprimer_Ligne(g, suite));
    });
}

void frmNotePad::Commande_Annuler() {
    Montrer_Changement(session_.Annuler());
}

// ---------------------------------------------------------------------------------------------
// The strip and the block

void frmNotePad::Aff_Bandeau() {
    if (Picture5_ == nullptr) return;
    Picture5_->Afficher(document_.Analyse.Communes);
    Placer_Barres_Bloc();
    // The strip follows the current line and every change shown: so does the instrument panel.
    if (instrument_ != nullptr) instrument_->Rafraichir();
}

void frmNotePad::Placer_Barres_Bloc() {
    if (Barre_Ligne_Courante_ == nullptr) return;
    const analysis::Bloc_Selection bloc =
        analysis::Det_Bloc(document_.Ligne_Courante(), document_.Taille_Selection);
    QWidget* zone = Barre_Ligne_Courante_->parentWidget();
    const int gauche = Grid1_->x();
    // Across every grid shown, up to the right edge of the last one.
    int droite = gauche;
    for (const QTableWidget* g : grilles_lignes_)
        if (g->isVisibleTo(zone))
            droite = std::max(droite, g->mapTo(zone, QPoint(g->width(), 0)).x());
    const int largeur = droite - gauche;
    // y of a row boundary in the grid area; nothing when the row is scrolled out of sight.
    auto bord = [this, zone](int ligne, bool bas) -> std::optional<int> {
        if (!document_.Ligne_Valide(ligne) || ligne >= Grid2_->rowCount()) return std::nullopt;
        const QRect r = Grid2_->visualRect(Grid2_->model()->index(ligne, 0));
        if (!r.isValid() || r.bottom() < 0 || r.top() > Grid2_->viewport()->height())
            return std::nullopt;
        return Grid2_->viewport()->mapTo(zone, QPoint(0, bas ? r.bottom() : r.top())).y();
    };
    const auto placer = [&](QWidget* barre, std::optional<int> y) {
        barre->setVisible(y.has_value());
        if (!y) return;
        barre->setGeometry(gauche, *y - 1, largeur, 3);
        barre->raise();
    };
    placer(Barre_Ligne_Courante_, bord(bloc.Derniere, true));
    placer(Barre_Debut_Bloc_, bord(bloc.Premiere, false));
}

void frmNotePad::Clic_Ligne_Communes(int colonne, int ligne) {
    if (!document_.Ligne_Valide(ligne)) return;
    const bool cle = colonne == grid::Grille_Tonalites;
    Combo1_->setVisible(cle);
    Command19_->setVisible(cle);
    analysis::Clic_Cellule_Communes(document_, ligne, colonne, Bouton_Droit_);
    Aff_Bandeau();
    Maj_Menu_Edition();
}

void frmNotePad::Clic_Analyse_Communes(QTableWidget* g, int code, int ligne, int colonne) {
    if (!document_.Ligne_Valide(ligne)) return;
    if (code != 0) {
        Grille_Active_ = code;
        const QTableWidgetItem* it = g->item(ligne, colonne);
        texte_analyse_ = it != nullptr ? it->text().trimmed() : QString();
    }
    // The window's own handling has shown the notes of a left click; a right click opens
    // "Sélection" and leaves the notes empty.
    if (Bouton_Droit_)
        analysis::Aff_Notes_Com(document_, ligne, true);
    else if (g == Grid14_ && !analysis::Bloc_Analyse_Complet(document_, ligne))
        analysis::Clic_Colonne_Analyse(document_, ligne, true);
    Aff_Bandeau();
    Maj_Menu_Edition();
}

void frmNotePad::Apres_Saisie_Communes() {
    // Every entry refreshes the strip for the current line; a position entry its notes only.
    // The entries of the other columns have refreshed the displays themselves.
    if (Grille_Active_ == grid::Grille_Positions)
        analysis::Aff_Notes_Com(document_, document_.Ligne_Courante(), Bouton_Droit_);
    Aff_Bandeau();
    Maj_Menu_Edition();
}

void frmNotePad::Choisir_Selection(int item) {
    const QList<QAction*> items = Menu_Selection_->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == item);
    Bouton_Droit_ = false; // the chord-cell click of the current line shows its notes again
    analysis::Choisir_Taille_Selection(document_, item);
    Aff_Bandeau();
}

void frmNotePad::Proposition_Cliquee(int cellule) {
    document_.Tampon_Copie = analysis::Clic_Proposition(document_.Analyse.Communes, cellule);
    Grille_Active_ = grid::Grille_Propositions;
    Picture5_->Afficher(document_.Analyse.Communes);
    Maj_Menu_Edition();
}

void frmNotePad::Proposition_Entree() {
    const std::string texte = Picture5_->Proposition_Courante().toStdString();
    if (texte.empty()) return;
    const int colonne = document_.Analyse.Communes.Colonne_Propositions;
    bool accepte = false;
    Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        const grid::Resultat_Saisie r = analysis::Ecrire_Proposition(g, texte, suite);
        accepte = r.Accepte;
        return session::Retour_Saisie(r);
    });
    // Keys are followed by the key-cell click, which proposes again for the new keys.
    if (accepte && colonne == grid::Grille_Tonalites) {
        analysis::Clic_Cellule_Communes(document_, document_.Ligne_Courante(), colonne);
        Aff_Bandeau();
    }
}

// ---------------------------------------------------------------------------------------------
// Key signature advice and adjacent keys

void frmNotePad::Commande_Armure_Conseillee() {
    const analysis::Armure_Conseillee armure = analysis::Calcul_Armure(document_);
    document_.Analyse.Armure_Tonalite = armure.Armure_Tonalite;
    document_.Analyse.Armure_Relative = armure.Armure_Relative;
    document_.Analyse.Armure_Texte = armure.Armure_Texte;
    const Garde_Dialogue garde(this);
    frmArmure::Afficher(this, armure);
}

void frmNotePad::Tonalites_Adjacentes_Clic(int ligne) {
    const std::string source = analysis::Tonalite_Adjacente_Source(document_, ligne);
    if (source.empty()) return;
    // Its boxes are modal like every other window's: the bar and the keypad make way.
    const Garde_Dialogue garde(this);
    const std::size_t blanc = source.find(' ');
    const std::string tonique = source.substr(0, blanc);
    const std::string famille =
        blanc == std::string::npos
            ? std::string()
            : QString::fromStdString(source.substr(blanc)).trimmed().toStdString();
    if (famille == "MinM" || famille == "MajH") {
        frmTip::Afficher(this, qs(analysis::Message_Pas_De_Modes_Adjacents));
        return;
    }
    const std::string choix = frmTonalites_Adjacentes::Choisir(this, tonique, famille, "#");
    if (choix.empty()) return;
    document_.Choisir_Ligne_Courante(ligne);
    Appliquer([&](grid::Grille& g, grid::Suite_Entree& suite) {
        const grid::Resultat_Saisie r = grid::Entrer_Mode(g, choix, ligne, suite);
        if (r.Accepte && !g.Lignes[static_cast<std::size_t>(ligne)].Gamme.empty())
            suite.Aff_Alt_ds_Gam(g, ligne);
        return session::Retour_Saisie(r);
    });
}

// ---------------------------------------------------------------------------------------------
// Transposition

void frmNotePad::Combo1_Choix(int index) {
    const QString item = Combo1_->itemText(index);
    if (item.isEmpty() || item == QStringLiteral("0")) return;
    const grid::Message question = analysis::Question_Transposition();
    QString reponse;
    {
        // A modal box like every other: the bar and the keypad make way until it is answered.
        const Garde_Dialogue garde(this);
        reponse =
            Avertissement2::Afficher(this, texteAffichable(qs(question.texte)), question.boutons);
    }
    if (reponse != QStringLiteral("OK")) {
        // Nothing was transposed: the box must not show a shift that was not made.
        Combo1_->setCurrentIndex(Combo1_Precedent_);
        return;
    }
    Combo1_Precedent_ = index;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int decalage = analysis::Decalage_Transposition(item.toStdString());
    // The lines selected in the key column, as they were when the box was used.
    const QList<QTableWidgetSelectionRange> zones = Grid2_->selectedRanges();
    int premiere = Grid2_->currentRow();
    int derniere = premiere;
    for (const QTableWidgetSelectionRange& z : zones) {
        premiere = premiere < 0 ? z.topRow() : std::min(premiere, z.topRow());
        derniere = std::max(derniere, z.bottomRow());
    }
    const int courante = Grid2_->currentRow();
    Appliquer([&](grid::Grille& g, grid::Suite_Entree&) {
        // Undone by one "Annuler" like every other write: a wrong selection transposed would
        // otherwise lose its spellings for good.
        if (premiere >= 0) {
            grid::Sauv_Ton_Acc_Gam(g, premiere, derniere);
            analysis::Transposer_Lignes(g, premiere, derniere, decalage);
        } else {
            grid::Desactiver_Annulation(g);
        }
        return session::Retour_Commande{};
    });
    QGuiApplication::restoreOverrideCursor();

    // The selection of the key column as it was.
    if (courante >= 0) Grid2_->setCurrentCell(courante, 0, QItemSelectionModel::NoUpdate);
    for (const QTableWidgetSelectionRange& z : zones)
        Grid2_->setRangeSelected(z, true);
}

void frmNotePad::Command19_Clic() {
    const int n = document_.Nombre_Lignes;
    Command19_Tout_ = !Command19_Tout_;
    for (QTableWidget* g : {Grid2_, Grid3_}) {
        g->clearSelection();
        g->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        g->setRangeSelected(QTableWidgetSelectionRange(0, 0, Command19_Tout_ ? n - 1 : 0, 0), true);
    }
    Grille_Active_ = grid::Grille_Tonalites;
    Maj_Menu_Edition();
}

} // namespace quarnel::ui
