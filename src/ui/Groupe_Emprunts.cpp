/*
 * Builds the borrowed-note group: twelve columns plus a filler in `Grid6`, under the caption
 * `Label7`. An event filter on the caption turns left-button presses and releases into the
 * `entete` signal. The window answers with `Afficher_Entete` and fresh cells; the caption itself
 * only swaps its text.
 */
#include "ui/Groupe_Emprunts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ui/outils_qt.h"

namespace quarnel::ui {

Groupe_Emprunts::Groupe_Emprunts(QWidget* parent) : Groupe_Colonnes(parent) {
    setObjectName(QStringLiteral("Groupe_Emprunts"));
    // Note names, or their counts while the heading is held down.
    std::vector<int> largeurs(Colonnes, Largeur_Notes({QStringLiteral("99")}));
    largeurs.push_back(Largeur_Notes()); // the filler
    Grid6_ = Ajouter_Grille(grid::Code_Colonne::Emprunts, "Grid6", largeurs, {}, 0);
    Palette_Grille(Grid6_, analysis::Couleur_Texte_Emprunt, analysis::Couleur_Fond_Emprunt);
    Label7_ = Legende(QStringLiteral("Altérations"), "Label7", QStringLiteral("#005900"),
                      QStringLiteral("#FFFF00"), this);
    // The caption is sized for its longest text, so swapping texts on press never needs more
    // width.
    Ajuster_Legende(Grid6_, Label7_,
                    {QStringLiteral("Féquence des Emprunts"), QStringLiteral("Emprunts")});
    disposition()->addWidget(Label7_, 0, 0);
    // Pressed, the current line's counts; released, the names again.
    Label7_->installEventFilter(new Filtre_Evenements(this, [this](QObject*, QEvent* e) {
        const QEvent::Type t = e->type();
        // A double click counts as a press, so a quick second press still shows the counts.
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
            t != QEvent::MouseButtonRelease)
            return false;
        // Other buttons are left to the caption's normal handling.
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        emit entete(t != QEvent::MouseButtonRelease);
        // Returning true keeps the left-button events from reaching the caption itself.
        return true;
    }));
}

void Groupe_Emprunts::Afficher_Ligne(int ligne,
                                     const std::array<analysis::Cellule_Emprunt, 12>& cellules) {
    // Only the twelve pitch-class columns are painted; the filler stays empty.
    for (int c = 0; c < Colonnes; ++c) {
        const analysis::Cellule_Emprunt& cellule = cellules[static_cast<std::size_t>(c)];
        Peindre(Grid6_, ligne, c, qs(cellule.Texte), Couleur(cellule.Couleur_Texte),
                Couleur(cellule.Couleur_Fond));
    }
}

void Groupe_Emprunts::Afficher_Entete(bool presse) {
    // The caption reads "Altérations" until the first call here.
    Label7_->setText(presse ? QStringLiteral("Féquence des Emprunts") : QStringLiteral("Emprunts"));
}

} // namespace quarnel::ui
