// The main window's side of the "Instrument" panel: its entry in "Outils" (F10), its tool-bar
// button, and the player its clicks sound through.
#include "ui/frmNotePad.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

#include "midi/jeu_notes.h"
#include "ui/Fenetre_Instrument.h"

namespace quarnel::ui {

void frmNotePad::construireInstrument(QMenu* outils) {
    instrument_ = new Fenetre_Instrument(
        *reglages_,
        [this] {
            return Source_Instrument{&document_, document_.Ligne_Courante(), Type_Notation()};
        },
        [this](const std::vector<std::string>& notes, midi::Jeu_Notes jeu) {
            const auto fichier =
                midi::Fichier_Notes(notes, jeu, document_.Metrique_Courante, Son());
            if (!fichier) return;
            // A new click cuts the note still sounding rather than being ignored.
            if (sondage_rapide_.isActive()) {
                Lecteur_Principal().Arreter();
                Sonder_Jeu_Rapide();
            }
            Jouer_Fichier(*fichier);
        },
        this);
    addDockWidget(Qt::BottomDockWidgetArea, instrument_);
    instrument_->hide();
    // It follows every change of the grid as the other views do; the current line, which moves
    // without changing the grid, is followed where the strip follows it.
    connect(this, &frmNotePad::Grille_Changee, instrument_, [this] { instrument_->Rafraichir(); });

    QAction* action = instrument_->toggleViewAction();
    action->setText(QStringLiteral("Instrument"));
    action->setObjectName(QStringLiteral("M_Instrument"));
    action->setShortcut(QKeySequence(Qt::Key_F10));
    action->setToolTip(QStringLiteral("Voir la ligne sur un clavier ou un manche"));
    outils->addAction(action);

    auto* l = barre_ != nullptr ? qobject_cast<QHBoxLayout*>(barre_->layout()) : nullptr;
    if (l == nullptr) return;
    auto* bouton = new QPushButton(QStringLiteral("Instrument"), barre_);
    bouton->setObjectName(QStringLiteral("Command_Instrument"));
    bouton->setToolTip(QStringLiteral("Voir la ligne sur un clavier ou un manche (F10)"));
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setFixedHeight(26);
    bouton->setCheckable(true);
    bouton->setStyleSheet(QStringLiteral("QPushButton { background: #E8E8E8; border: 1px solid "
                                         "#606060; padding: 2px 10px; }"
                                         "QPushButton:checked { border: 2px solid #000000; }"));
    l->insertWidget(l->indexOf(Command22_) + 1, bouton);
    connect(bouton, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::toggled, bouton, &QPushButton::setChecked);
}

Fenetre_Instrument* frmNotePad::Panneau_Instrument() const {
    return instrument_;
}

void frmNotePad::Montrer_Instrument() {
    instrument_->show();
    instrument_->raise();
    instrument_->Rafraichir();
}

} // namespace quarnel::ui
