/*
 * Small helpers built from event filters, signal connections and the settings store. The cell hint
 * keeps one saved status text, shared by the filters of every grid, and puts it back only if the
 * field still shows the hint. The input-field helper blocks undo and redo while the field is
 * empty, and resets the text after each entry so its history is dropped. The note-gesture
 * functions read the shared gesture table. The caption-width helpers measure the title in bold and
 * raise the content's minimum width, never lowering it.
 */
#include "ui/aides_debutant.h"

#include "io/settings.h"
#include "ui/Groupe_Colonnes.h"
#include "ui/frmTip.h"
#include "ui/outils_qt.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace quarnel::ui {

namespace {

constexpr std::string_view Section_Conseils = "Conseils";
constexpr std::string_view Cle_Conseil_Demarrage = "Conseil_Demarrage";

} // namespace

void Installer_Indication_Cellules(QLabel* champ, const std::vector<Grille_Lignes*>& grilles) {
    const QString indication = qs(Indication_Clic_Droit);
    // What the field showed before the pointer came over a grid.
    auto avant = std::make_shared<QString>();
    QPointer<QLabel> cible(champ);
    for (Grille_Lignes* g : grilles) {
        g->viewport()->installEventFilter(
            new Filtre_Evenements(g, [cible, avant, indication](QObject*, QEvent* e) {
                // Once the label has been destroyed, the `QPointer` is null and the filter does
                // nothing.
                if (!cible) return false;
                // The extra comparison stops a repeated Enter from saving the hint itself as the
                // text to restore.
                if (e->type() == QEvent::Enter && cible->text() != indication) {
                    *avant = cible->text();
                    cible->setText(indication);
                } else if (e->type() == QEvent::Leave && cible->text() == indication) {
                    cible->setText(*avant);
                }
                return false;
            }));
    }
}

void Champ_Sans_Historique(QLineEdit* champ) {
    champ->installEventFilter(new Filtre_Evenements(champ, [champ](QObject*, QEvent* e) {
        // Only key presses are examined; the callback answers false for every other event.
        if (e->type() != QEvent::KeyPress) return false;
        const auto* touche = static_cast<QKeyEvent*>(e);
        // A key the window's disabled "Annuler" let through: nothing of this entry to undo.
        return champ->text().isEmpty() &&
               (touche->matches(QKeySequence::Undo) || touche->matches(QKeySequence::Redo));
    }));
    // Connected after the window's own handler: the entry is made, then its history dropped
    // (setText forgets the undo history, even with the same text).
    QObject::connect(champ, &QLineEdit::returnPressed, champ,
                     [champ] { champ->setText(champ->text()); });
}

bool Geste_Basculer_Note(Qt::MouseButton bouton, Qt::KeyboardModifiers touches) {
    // Middle and extra buttons never match the toggle gesture.
    if (bouton != Qt::LeftButton && bouton != Qt::RightButton) return false;
    const Geste_Note* g =
        Trouver_Geste_Note(bouton == Qt::LeftButton ? Bouton::Gauche : Bouton::Droit,
                           Touches_De(touches), Moment::Pression);
    return g != nullptr && g->commande == Commande_Note::Basculer;
}

// The menu is the connection's context object, so the connection is dropped when the menu is
// destroyed.
void Remplir_Menu_Note(QMenu& menu, bool actif, const std::function<void()>& basculer) {
    for (const Geste_Note& g : Gestes_Notes_Ecoute) {
        QAction* a =
            menu.addAction(qs(Entree_Menu(g.libelle, Texte_Geste(g.bouton, g.touches, g.moment))));
        a->setEnabled(actif);
        switch (g.commande) {
        case Commande_Note::Basculer:
            QObject::connect(a, &QAction::triggered, &menu, basculer);
            break;
        }
    }
}

bool Afficher_Conseil_Demarrage(QWidget* parent, io::Magasin_Reglages& reglages) {
    // The tip counts as already shown only when the stored value is "1"; an absent key or any
    // other value shows it.
    if (reglages.Lire(Section_Conseils, Cle_Conseil_Demarrage).value_or("") == "1") return false;
    // The flag is stored before the tip is displayed.
    reglages.Ecrire(Section_Conseils, Cle_Conseil_Demarrage, "1");
    frmTip::Afficher(parent, qs(Conseil_Demarrage));
    return true;
}

int Largeur_Titre(const QWidget* fenetre) {
    QFont police = fenetre->font();
    police.setBold(true);
    const int barre = fenetre->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenetre);
    // The icon and three buttons, each about as wide as the bar is high, and some margin.
    return QFontMetrics(police).horizontalAdvance(fenetre->windowTitle()) + 5 * barre;
}

void Ajuster_Au_Titre(QWidget* fenetre, QWidget* contenu) {
    // The margin is twice the style's left margin when the window has no layout; otherwise the
    // layout's own left and right margins are used.
    int marges = 2 * fenetre->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    if (const QLayout* l = fenetre->layout())
        marges = l->contentsMargins().left() + l->contentsMargins().right();
    const int voulu = Largeur_Titre(fenetre) - marges;
    // Continuing the example with 22 pixels of margin: the minimum width becomes at least 228, and
    // a larger minimum is kept as it is.
    if (contenu->minimumWidth() < voulu) contenu->setMinimumWidth(voulu);
}

} // namespace quarnel::ui
