// The main window's doors to the other windows: the "Entrées" and "Outils" entries, the tool-bar
// buttons and the cell gestures that open the entry dialogs, the sequence editors, the position
// dialog and the searches, and the repainting once they have written into the grid.
#include "ui/frmNotePad.h"

#include "analysis/analyse.h"
#include "analysis/communes.h"
#include "analysis/gammes.h"
#include "ui/Avertissement2.h"
#include "ui/Groupe_Positions.h"
#include "ui/fenetres.h"
#include "ui/outils_qt.h"
#include "ui/placement.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace quarnel::ui {

namespace {

// The family boxes of the main window ("Maj", "MinH", "MinM", "MajH") are all ticked and stay so.
constexpr search::Familles_Recherche Familles_Fenetre = {true, true, true, true};

// Adds an entry whose label is read as UTF-8. The shortcut is set only when the sequence is
// non-empty, so the "Outils" entries, which pass {}, get none.
QAction* ajouter(QMenu* menu, const char* texte, const char* nom, const QKeySequence& raccourci) {
    QAction* a = menu->addAction(QString::fromUtf8(texte));
    a->setObjectName(QLatin1String(nom));
    if (!raccourci.isEmpty()) a->setShortcut(raccourci);
    return a;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Menus and tool bar

void frmNotePad::construireMenuEntrees(QMenu* entrees) {
    QAction* positions = ajouter(entrees, "Entrer des Positions", "M_Positions", Qt::Key_F1);
    connect(positions, &QAction::triggered, this, &frmNotePad::Commande_Positions);
    QAction* tonalite = ajouter(entrees, "Entrer une Tonalité", "M_Tonalite", Qt::Key_F2);
    // The lambda reads the current line when the entry is triggered, not when the menu is built,
    // so F2 always acts on the line selected at that moment.
    connect(tonalite, &QAction::triggered, this,
            [this] { Commande_Tonalite(document_.Ligne_Courante()); });
    QAction* accord = ajouter(entrees, "Entrer un Accord", "M_Accord", Qt::Key_F3);
    connect(accord, &QAction::triggered, this,
            [this] { Commande_Accord(document_.Ligne_Courante()); });
    QAction* gamme = ajouter(entrees, "Entrer une Gamme", "M_Gamme", Qt::Key_F4);
    connect(gamme, &QAction::triggered, this,
            [this] { Commande_Gamme(document_.Ligne_Courante()); });
    QAction* tonale =
        ajouter(entrees, "Entrer une Séquence Tonale", "M_Sequence_Tonale", Qt::Key_F5);
    connect(tonale, &QAction::triggered, this,
            [this] { Commande_Sequence_Tonale(document_.Ligne_Courante()); });
    QAction* modale =
        ajouter(entrees, "Entrer une Séquence Modale", "M_Sequence_Modale", Qt::Key_F6);
    // The modal sequence dialog takes no line, so its slot is connected directly, like F1.
    connect(modale, &QAction::triggered, this, &frmNotePad::Commande_Sequence_Modale);
    entrees->addSeparator();
}

// Both searches open from this menu only, with no shortcut; they search every family in
// Familles_Fenetre.
void frmNotePad::construireMenuOutils(QMenu* outils) {
    QAction* accord =
        ajouter(outils, "Déterminer un Accord par ses notes", "M_Recherche_Accord", {});
    connect(accord, &QAction::triggered, this, &frmNotePad::Commande_Recherche_Accord);
    QAction* tonalite =
        ajouter(outils, "Déterminer une Tonalité par ses notes", "M_Recherche_Tonalite", {});
    connect(tonalite, &QAction::triggered, this, &frmNotePad::Commande_Recherche_Tonalite);
    outils->addSeparator();
}

void frmNotePad::construireBoutonsFenetres(QWidget* barre) {
    auto* l = qobject_cast<QHBoxLayout*>(barre->layout());
    // The buttons are inserted by index into a horizontal box. With any other layout the method
    // returns before creating Command26_ or Command_A_.
    if (l == nullptr) return;
    auto bouton = [barre](const QString& texte, const char* nom, const QString& bulle) {
        auto* b = new QPushButton(texte, barre);
        b->setObjectName(QLatin1String(nom));
        b->setToolTip(bulle);
        // A click on a button leaves the keyboard focus where it was, usually on a grid cell, so
        // the menu shortcuts keep acting on the grid.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(26);
        b->setStyleSheet(QStringLiteral("QPushButton { background: #E0E0E0; border: 1px solid "
                                        "#606060; padding: 2px 8px; }"));
        return b;
    };
    // After the three view buttons.
    Command26_ =
        bouton(QStringLiteral("F5"), "Command26", QStringLiteral("Utiliser des progressions type"));
    l->insertWidget(3, Command26_);
    // The advanced scale search belongs to the "Gammes" view: after the buttons every view shows,
    // so that a change of view moves none of them.
    Command_A_ =
        bouton(QStringLiteral("A"), "Command_A", QStringLiteral("Recherche avancée de Gammes"));
    // If Command22_ is not in the layout, indexOf returns -1 and the button goes first.
    l->insertWidget(l->indexOf(Command22_) + 1, Command_A_);
    vue_gammes_.push_back(Command_A_);
}

// Connects Command26_ and Command_A_, so it must run after construireBoutonsFenetres has created
// them.
void frmNotePad::lierFenetres() {
    connect(Command26_, &QPushButton::clicked, this,
            [this] { Commande_Sequence_Tonale(document_.Ligne_Courante()); });
    connect(Command_A_, &QPushButton::clicked, this, &frmNotePad::Commande_Recherche_Avancee);

    // The position dialog's writing timer: its writes go through the session like any other.
    connect(&minuterie_, &Minuterie_Positions::positionEcrite, this,
            [this](const session::Changement& c) { Montrer_Changement(c); });
    // A refused position is reported in a modal box. The guard makes the bar and the keypad step
    // aside until OK is pressed.
    connect(&minuterie_, &Minuterie_Positions::positionRefusee, this,
            [this](const QString& message) {
                const Garde_Dialogue garde(this);
                Avertissement2::Afficher(this, message, grid::Boutons_OK);
            });
    connect(&minuterie_, &Minuterie_Positions::dialogueAFermer, this, [this] {
        if (dialogue_positions_) dialogue_positions_->Fermer_Par_Commande();
    });
    // The bar cannot come back while a dialog holds the guard. The flag records the request, and
    // otherwise the bar reopens at once.
    connect(&minuterie_, &Minuterie_Positions::barreARouvrir, this, [this] {
        if (Dialogue_En_Cours())
            barre_a_rouvrir_ = true;
        else
            Rouvrir_Barre_Ecoute();
    });
}

// ---------------------------------------------------------------------------------------------
// Before and after a window

void frmNotePad::Fermer_Dialogue_Positions() {
    if (dialogue_positions_) dialogue_positions_->Fermer_Par_Commande();
    // The keypad had taken the bar away: the guard running, or this command, brings it back.
    if (!pave_.Rend_Barre()) return;
    if (Dialogue_En_Cours())
        barre_a_rouvrir_ = true;
    else
        Rouvrir_Barre_Ecoute();
}

// ---------------------------------------------------------------------------------------------
// Entries

void frmNotePad::Commande_Positions() {
    // F1 again: the keypad keeps the bar it had taken away.
    const bool avait_barre = pave_.Rend_Barre();
    // Only one position dialog exists at a time: a second F1 closes the current one before opening
    // another.
    if (dialogue_positions_) dialogue_positions_->Fermer_Par_Commande();
    TPas_Devant(this);
    // Fermer_Barre_Ecoute is called first, so it runs every time. The dialog is told the bar is
    // away if that call closed it or if the keypad was already holding it.
    const bool barre = Fermer_Barre_Ecoute() || avait_barre;
    dialogue_positions_ =
        frmPositions::Ouvrir(this, pave_, document_, document_.Ligne_Courante(), barre);
    // The timer is started once the dialog is open. Its signals reach the slots connected in
    // lierFenetres.
    minuterie_.Demarrer();
}

// Without a current row, the document's current line is used. Column 0 holds line numbers, and no
// column gives -1; both map to Colonne_Reference. For example, column 3 maps through
// Colonne_Table(3).
Minuterie_Positions::Cellule frmNotePad::Cellule_Positions() const {
    Minuterie_Positions::Cellule c;
    c.Ligne = Grid1_->currentRow() >= 0 ? Grid1_->currentRow() : document_.Ligne_Courante();
    const int colonne = Grid1_->currentColumn();
    c.Colonne = colonne >= 1 ? Colonne_Table(colonne) : grid::Colonne_Reference;
    c.Ligne_Pressee = ligne_pressee_positions_;
    return c;
}

// Only left-button events on the positions column are followed. The pressed line is recorded even
// with no dialog open, so Cellule_Positions can report it later.
void frmNotePad::Suivre_Positions(const Evenement_Grille& e) {
    if (e.colonne != grid::Code_Colonne::Positions || e.bouton != Bouton::Gauche) return;
    if (e.moment == Moment::Pression) ligne_pressee_positions_ = e.ligne;
    // Cell 0 is the line-number column, so it is not passed to the dialog.
    if (!dialogue_positions_ || e.cellule < 1) return;
    if (e.moment == Moment::Pression) {
        dialogue_positions_->Suivre_Pression(Colonne_Table(e.cellule));
    } else if (e.moment == Moment::Relachement) {
        // For a drag, the dialog gets the top row of the first selected range. With no selection,
        // it gets the released row.
        int premiere = e.ligne;
        const QList<QTableWidgetSelectionRange> zones = Grid1_->selectedRanges();
        if (!zones.isEmpty()) premiere = zones.first().topRow();
        dialogue_positions_->Suivre_Relachement(document_, premiere);
    }
}

// Runs the window, shows its change, then opens any windows it asked for. Each of those calls back
// in here, nesting another guard inside this one.
void frmNotePad::Ouvrir_Fenetre(const std::function<Retour_Fenetre()>& fenetre) {
    // The windows chained after this one stay under the same guard: the bar never shows
    // between them.
    const Garde_Dialogue garde(this);
    const Retour_Fenetre r = fenetre();
    Montrer_Changement(r.Changement);
    // The current view is redrawn only when the window actually wrote to the grid.
    if (r.Changement.Effectue) Afficher_Vue(Vue_Courante_);
    if (r.Recherche_Avancee) Recherche_Avancee_Une_Ligne();
    if (r.Sequence_Tonale) Commande_Sequence_Tonale(document_.Ligne_Courante());
    if (r.Sequence_Modale) Commande_Sequence_Modale();
}

void frmNotePad::Commande_Tonalite(int ligne) {
    // Capturing the line by reference is sound because Ouvrir_Fenetre calls the lambda before this
    // method returns.
    Ouvrir_Fenetre([&] { return Fenetre_Tonalite(this, session_, ligne); });
}

void frmNotePad::Commande_Accord(int ligne) {
    Ouvrir_Fenetre([&] { return Fenetre_Accord(this, session_, ligne); });
}

void frmNotePad::Commande_Gamme(int ligne) {
    Ouvrir_Fenetre([&] { return Fenetre_Gamme(this, session_, ligne, Gammes_Accord_); });
}

void frmNotePad::Commande_Sequence_Tonale(int ligne) {
    Ouvrir_Fenetre([&] { return Fenetre_Sequence_Tonale(this, session_, ligne); });
}

void frmNotePad::Commande_Sequence_Modale() {
    Ouvrir_Fenetre([&] { return Fenetre_Sequence_Modale(this, session_); });
}

void frmNotePad::Commande_Substitution_Ligne(int ligne) {
    // Substitution searches all four families, since the window's family boxes are fixed in
    // Familles_Fenetre.
    Ouvrir_Fenetre([&] { return Fenetre_Substitution(this, session_, ligne, Familles_Fenetre); });
}

// ---------------------------------------------------------------------------------------------
// Searches

void frmNotePad::Commande_Recherche_Accord() {
    Ouvrir_Fenetre([&] { return Fenetre_Recherche_Accord(this, session_, Familles_Fenetre); });
}

void frmNotePad::Commande_Recherche_Tonalite() {
    Ouvrir_Fenetre([&] { return Fenetre_Recherche_Tonalite(this, session_, Familles_Fenetre); });
}

void frmNotePad::Commande_Recherche_Avancee() {
    // The strip is repainted after the window closes, whether or not anything was written.
    Ouvrir_Fenetre([&] { return Fenetre_Recherche_Avancee(this, session_); });
    // The search refreshed the common notes even when nothing was written.
    Aff_Bandeau();
}

void frmNotePad::Recherche_Avancee_Une_Ligne() {
    // Forcing the one-line block size resets Bouton_Droit_ and the checked "Sélection" entry
    // before the search opens.
    Choisir_Selection(0); // "1 ligne"
    Commande_Recherche_Avancee();
}

// The line becomes current before the decision, so the dialog or search opened from here acts on
// the clicked line.
void frmNotePad::Clic_Gamme_Ctrl(int ligne) {
    if (!document_.Ligne_Valide(ligne)) return;
    document_.Choisir_Ligne_Courante(ligne);
    const grid::Ligne_Grille& l = document_.Lignes[static_cast<std::size_t>(ligne)];
    // The core chooses the action from the line's chord and key, the document's clef and the known
    // scales of the chord.
    const analysis::Suite_Clic_Gamme suite =
        analysis::Clic_Cellule_Gamme(l.Accord, l.Tonalite, document_.Clef, Gammes_Accord_);
    using Action = analysis::Suite_Clic_Gamme::Action;
    switch (suite.action) {
    case Action::Dialogue_Gamme:
        Commande_Gamme(ligne);
        break;
    case Action::Avertissement:
        if (suite.message) Afficher_Message(*suite.message);
        break;
    case Action::Recherche_Avancee:
        // The advanced search opens only when there is a message and the user answers OK. Any
        // other answer, or no message, does nothing.
        if (suite.message && Avertissement2::Afficher(this, qs(suite.message->texte),
                                                      grid::Boutons_OK_Non) == QLatin1String("OK"))
            Recherche_Avancee_Une_Ligne();
        break;
    }
}

} // namespace quarnel::ui
