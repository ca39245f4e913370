// The listening bar "Barre d'Ecoute et de Recherche du Voicing - F12": the grid as one column per
// line with each chord voiced in the chosen tessitura, notes to silence, and the range of lines
// to play through the media player with a running measure counter. A tool window that stays in
// front of the main window; its state is the core's midi::Barre_Ecoute.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "grid/document.h"
#include "io/settings.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"
#include "midi/ports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace quarnel::ui {

// "Filtrage": the filter of the bar, set at once on each choice; "Annuler" puts back the one the
// dialog opened with.
class Filtrage : public QDialog {
    Q_OBJECT
  public:
    Filtrage(int valeur, std::function<void(int)> appliquer, QWidget* parent = nullptr);
    // "Annuler", Esc and the close box all put back the filter the dialog opened with.
    void reject() override;

  private:
    int initiale_;
    std::function<void(int)> appliquer_;
};

class frmEcoute : public QWidget {
    Q_OBJECT
  public:
    // The player and the port lister are the program's (fakes in tests); the store keeps the
    // chord export's folder.
    frmEcoute(midi::Lecteur& lecteur, const midi::Lister_Ports& ports,
              io::Magasin_Reglages& reglages, QWidget* parent = nullptr);
    ~frmEcoute() override;

    // Opens the bar on the grid: refused, with the warning shown, when the reference positions
    // are not in order. `canal_midi` is the settings' channel 0..15.
    bool Ouvrir(const grid::Grille& grille, int canal_midi);
    // The grid read again after a change, keeping the bar's own choices (filter, cursors,
    // tempo...); playback is not stopped.
    void Rafraichir(const grid::Grille& grille, int canal_midi);

    const midi::Barre_Ecoute& Etat() const { return barre_; }
    bool En_Lecture() const { return en_lecture_; }
    // The filter in force and the display mode, kept between openings during a run.
    int Filtre_Garde() const { return barre_.Valeur_Filtre; }

    void Jouer();
    void Arreter();
    // Alt + click on a voicing cell (also offered by the cell's right-click menu).
    void Basculer_Note(int colonne, int rang);

    // Said once per run when no audio output opens; shared with the main window's quick play.
    static bool Signaler_Sans_Audio(QWidget* parent);
    // The bar's own status line: why a Play sounds nothing, said at every press.
    QString Statut() const;

  signals:
    // The settings the grid keeps changed (tessitura, octave, tempo, cursors, voice flags).
    void reglagesModifies();
    // "Réglages" from the bar's menu.
    void reglagesDemandes();
    // The bar closed itself ("Quitter", its menu, its close box).
    void fermee();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

  private:
    void construire();
    void remplir();
    // "Valse" offered in 3/4 only.
    void Offrir_Valse();
    void peindre_voicing();
    void activer_commandes(bool actif);
    void sonder();
    void exporter_accords();
    // The start-cursor and length checks of Play and of the chord export; false, after the
    // warning, when refused.
    bool verifier_lecture();
    void filtrer();
    void fixer_debut(int valeur);
    void fixer_fin(int valeur);
    void menu_cellule(int rang, int colonne, const QPoint& ou);

    midi::Lecteur& lecteur_;
    const midi::Lister_Ports& ports_;
    io::Magasin_Reglages& reglages_;
    midi::Barre_Ecoute barre_;
    std::string fichier_joue_;
    bool en_lecture_ = false;
    bool rejouer_ = false; // the grid changed during a repeating play: the next pass restarts
    bool detail_ = true;
    bool remplissage_ = false;

    QMenuBar* menus_ = nullptr;
    QScrollBar* debut_ = nullptr;
    QScrollBar* fin_ = nullptr;
    QScrollBar* tempo_ = nullptr;
    QLabel* debut_valeur_ = nullptr;
    QLabel* fin_valeur_ = nullptr;
    QLabel* tempo_valeur_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* mesure_ = nullptr;
    QComboBox* racine_ = nullptr;
    QComboBox* octave_ = nullptr;
    QCheckBox* doubler_ = nullptr;
    QCheckBox* repeter_ = nullptr;
    QCheckBox* metronome_ = nullptr;
    QComboBox* accompagnement_ = nullptr;
    QCheckBox* basse_ = nullptr;
    QCheckBox* batterie_ = nullptr;
    QComboBox* decompte_ = nullptr;
    QPushButton* filtrer_ = nullptr;
    QPushButton* retablir_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* quitter_ = nullptr;
    QPushButton* detail_bouton_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* statut_ = nullptr;
    QTimer* sondage_ = nullptr;
};

} // namespace quarnel::ui
