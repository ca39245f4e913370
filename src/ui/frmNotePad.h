// The main window: one composition grid shown as column groups side by side, scrolling together,
// with the input field that edits the chosen cell. It translates user events into commands that
// its session (session/session.h) applies, and shows every change record in one place,
// Montrer_Changement, which then tells every open view through the signal Grille_Changee.
#pragma once

#include "analysis/gammes.h"
#include "grid/document.h"
#include "grid/edition.h"
#include "midi/ecoute.h"
#include "midi/lecteur.h"
#include "midi/ports.h"
#include "midi/sortie_midi.h"
#include "session/session.h"
#include "ui/Groupe_Colonnes.h"
#include "ui/fenetres.h"
#include "ui/frmPositions.h"
#include "ui/gestes.h"
#include "ui/settings_adapter.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRect;
class QScrollArea;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace quarnel::ui {

class Bandeau_Communes;
class Groupe_Accords;
class Groupe_Accords_Degres;
class Groupe_Degre;
class Groupe_Emprunts;
class Groupe_Gammes;
class Groupe_Notes_Accord;
class Groupe_Notes_Exterieures;
class Groupe_Positions;
class Groupe_Tonalites;
class Fenetre_Instrument;
class Notation_Latine;
class Recuperation;
class frmEcoute;

class frmNotePad : public QMainWindow {
    Q_OBJECT
  public:
    // `Fichier_Demarrage` is the grid file named on the command line, or "Non".
    explicit frmNotePad(std::unique_ptr<io::Magasin_Reglages> reglages,
                        std::string Fichier_Demarrage = "Non", QWidget* parent = nullptr);
    ~frmNotePad() override;

    grid::Grille& Document() { return document_; }
    const grid::Grille& Document() const { return document_; }
    session::Session& Session() { return session_; }

    // The one road of a change: the session applies the command, then the change is shown.
    session::Changement Appliquer(const session::Commande& commande);
    // Shows a change record: the rows it lists (all of them when it says so), the chord-note
    // and common-note strips, the caption and the "Edition" menu; then emits Grille_Changee.
    void Montrer_Changement(const session::Changement& changement);

    int Grille_Active() const { return Grille_Active_; }
    int Vue_Courante() const { return Vue_Courante_; }
    bool Type_Notation() const { return reglages_demarrage_.Type_Notation; }
    const std::string& Fichier_Demarrage() const { return Fichier_Demarrage_; }
    Notation_Latine* Fenetre_Notation_Latine() const;

    // The save prompt before the grid is discarded. Callers stop on `Annuler`.
    grid::Reponse_VerifDirty VerifDirty();

    // "Nouvelle Grille de Composition": save prompt, choice of metre, new grid.
    void Commande_Nouvelle_Grille();
    // Makes a new grid in that metre and shows it.
    void InitNouveau(const std::string& metrique);

    // Sizes the window to the usable part of a screen (no larger than it) and places it there.
    void Placer_Sur_Ecran(const QRect& disponible);

    // Views of the analysis columns: 1 "Gammes", 2 "Notes", 3 "Accords".
    void Afficher_Vue(int vue);

    // --- "Fichier" commands (frmNotePad_fichier.cpp). ---
    // "Ouvrir": save prompt, open dialog, then the file.
    void Commande_Ouvrir();
    // Reads a grid file into a new document that replaces the current one only when the whole
    // file was read; otherwise says why and keeps the grid. Answers whether it was opened.
    bool Ouvrir_Fichier(const QString& chemin);
    // Puts a grid just read (a file, an import) in place of the current one and analyses it.
    void Ouvrir_Grille(grid::Grille lue);
    // "Exporter en MusicXML…" and "Importer…" (the import asks the save question first).
    void Commande_Export_MusicXML();
    void Commande_Importer();
    void Commande_Enregistrer();
    void Commande_Enregistrer_Sous();
    // A grid recovered from a copy takes the place of the current one
    // (frmNotePad_recuperation.cpp).
    void Afficher_Grille_Recuperee(grid::Grille grille);
    // "Exporter une Grille de Composition au format Texte CSV (;)".
    void Commande_Export_CSV();

    // --- Analysis (frmNotePad_analyse.cpp). ---
    // The analysis run (`Command1` "Exécuter") over the marked lines, after `avant` when given,
    // redrawing suspended: the lines that changed are painted again and the current view
    // re-applied. Answers them.
    std::vector<int> Executer(const session::Commande& avant = {});
    // The borrowed-note cells of the current line show their counts (header held down).
    bool Mode_Statistique() const { return Mode_Statistique_; }
    // Whether the run shows its progress bar (off while a file fills the grid).
    void Fixer_Affichage_Progression(bool oui) { Affichage_Progression_ = oui; }

    // --- Listening (frmNotePad_ecoute.cpp). ---
    // The players of the main window (quick play, degree chords) and of the listening bar; tests
    // put recording fakes in their place. Without them, FluidSynth players are made at first use.
    void Fixer_Lecteurs(std::unique_ptr<midi::Lecteur> principal,
                        std::unique_ptr<midi::Lecteur> barre);
    // Where the outputs come from: the list "Réglages" and the bar show, and how a chosen one is
    // opened. Tests give fakes; the machine's ALSA sequencer otherwise.
    using Ouvreur_Ports = std::function<midi::Ouverture_Port(const std::string&)>;
    void Fixer_Sorties(const midi::Lister_Ports& lister, Ouvreur_Ports ouvrir);
    // F12 and the tool-bar button: opens the bar, or closes it when it is open.
    void Basculer_Barre_Ecoute();
    frmEcoute* Barre_Ecoute() const;
    // The "Instrument" panel (F10), built hidden with the window.
    Fenetre_Instrument* Panneau_Instrument() const;
    // Held for the time of a modal window or a file dialog: the position keypad closes, the main
    // window leaves the top and the listening bar goes away; the bar comes back at its place
    // when the outermost guard ends, so that chained dialogs never show it between them.
    class Garde_Dialogue {
      public:
        explicit Garde_Dialogue(frmNotePad* fenetre);
        ~Garde_Dialogue();
        Garde_Dialogue(const Garde_Dialogue&) = delete;
        Garde_Dialogue& operator=(const Garde_Dialogue&) = delete;

      private:
        frmNotePad* fenetre_;
    };
    // Whether a guard is held (a modal window of the main window is running).
    bool Dialogue_En_Cours() const { return gardes_dialogue_ > 0; }

  signals:
    // The grid changed: every view that shows the grid reads the lines the record lists again.
    void Grille_Changee(const quarnel::session::Changement& changement);
    // The start-up timer asks for the command-line grid file to be opened.
    void ouvertureFichierDemandee(const QString& chemin);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Text typed where nothing takes it (a grid, a button) goes to the input field, where
    // entries are made.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void construireFenetre();
    void construireEcoute(QMenu* outils, QMenu* fichier, QWidget* barre_outils);
    void Suivre_Changement(const session::Changement& changement);
    // The rows of those lines painted from the document: positions, cells and analysis.
    void Aff_Lignes(const std::vector<int>& lignes);
    void construireInstrument(QMenu* outils); // frmNotePad_instrument.cpp
    void Montrer_Instrument();
    void Commande_Export_Tramel();
    void Commande_Reglages();
    void Jouer_Ligne(int ligne);
    void Jouer_Accord_Degre(int ligne, int colonne);
    void Jouer_Fichier(const midi::MidiFileWriter& fichier);
    void Sonder_Jeu_Rapide();
    midi::Reglages_Son Son() const;
    midi::Lecteur& Lecteur_Principal();
    // The players' SoundFonts loaded in the background a moment after the window shows, so that
    // the first sound does not wait for them while start-up stays as quick.
    void Precharger_Lecteurs();
    // Opens the stored output for both players the first time one of them is needed.
    void Port_En_Service();
    // Opens the output named and hands it to both players; "" when it opened, else why not
    // (the built-in synthesizer then plays).
    std::string Changer_Sortie(const std::string& nom);
    const midi::Lister_Ports& Lister_Ports() const;
    // The output that sounds now, as the lists name it: a port that did not open is not it.
    std::string Sortie_En_Service() const;
    midi::Lecteur& Lecteur_Barre();
    void construireMenus();
    void construireMenuEdition(QMenu* edition);
    void construireBarreOutils(QWidget* parent, QWidget* conteneur);
    void lierDefilementVertical();
    void Garder_Sur_Ecran();
    void lierGroupes();
    void fixerNombreLignesVues(int n);

    // Display of the document.
    void Aff_Grille();
    void Aff_Positions();
    void Aff_Cellule_Position(int ligne, int colonne_vue);
    void Aff_Legende();
    int Colonne_Table(int colonne_vue) const;
    void Surligner(int ligne, int colonne_vue);

    // User events. Every press and release on a grid cell comes to one dispatch, which looks
    // the gesture up in the gesture table and runs its command.
    void Pression_Grille(const Evenement_Grille& e);
    void Executer_Commande(Commande commande, const Evenement_Grille& e);
    // The column's ordinary handling of a press (either button).
    void Clic_Cellule(const Evenement_Grille& e);
    // The right-click menu of a cell: the selection sizes, then the cell's commands.
    void Menu_Cellule(Grille_Lignes* g, const QPoint& position);
    // Clears the selection of every line grid but `sauf`.
    void Effacer_Selections(const QTableWidget* sauf);
    QTableWidget* Grille_Du_Code(grid::Code_Colonne code, int cellule) const;
    void Grid1_Pression(int ligne, int colonne);
    void Grille_Ligne_Pression(int grille, int ligne);
    void Grille_Analyse_Pression(int disposition, int ligne);
    // Enter in the input field; answers whether a key, chord or scale typed was written.
    bool Text2_Entree();
    void Ligne_Suivante(int ligne, int colonne_vue);
    // The arrows, Page Up and Down, Ctrl+Home and Ctrl+End: the line they lead to, or nothing
    // for another key.
    std::optional<int> Ligne_Touche(const QKeyEvent* touche) const;
    // Moves the current line with such a key; false for another key.
    bool Deplacer_Ligne(const QKeyEvent* touche);
    // Makes that line current as a click on the column last clicked does.
    void Aller_Ligne(int ligne);
    void HScroll1_Change(int valeur);
    void Recalcul_Positions();
    void Coherence_Mesures();
    void A_Propos();
    void Placer_Tutoriels();
    void Fin_Timer_Demarrage();

    // The save dialog: the chosen path, or "" when cancelled.
    std::string GetFileName3();
    // Writes the grid to a file; false (after saying why) when it could not be written.
    bool Ecrire_Grille(const std::string& chemin);
    void Afficher_Message(const grid::Message& message);
    void construireMenuFichier(QMenu* fichier);
    std::string GetFileNameCSV(const QString& dossier);

    // Editing, the common-note strip, the advice and the transposition box
    // (frmNotePad_edition.cpp).
    void Installer_Edition();
    // Whether a key typed in the input field goes to the "Edition" menu rather than the field.
    static bool Raccourci_Pour_Menu(const QLineEdit* champ, const QKeyEvent* touche);
    void Maj_Menu_Edition();
    QTableWidget* Grille_Edition() const;
    grid::Bloc Bloc_Actif() const;
    void Aff_Apres_Modification();
    void Commande_Annuler();
    void Commande_Couper();
    void Commande_Copier();
    void Commande_Coller();
    void Commande_Effacer_Cellule();
    void Commande_Effacer_Ligne();
    void Commande_Inserer_Ligne();
    void Commande_Supprimer_Ligne();
    void Aff_Bandeau();
    void Placer_Barres_Bloc();
    void Clic_Ligne_Communes(int colonne, int ligne);
    void Clic_Analyse_Communes(QTableWidget* g, int code, int ligne, int colonne);
    void Apres_Saisie_Communes();
    void Choisir_Selection(int item);
    void Proposition_Cliquee(int cellule);
    void Proposition_Entree();
    void Commande_Armure_Conseillee();
    void Tonalites_Adjacentes_Clic(int ligne);
    void Combo1_Choix(int index);
    void Command19_Clic();

    // Analysis display and the analysis columns' events (frmNotePad_analyse.cpp).
    void construireAnalyse();
    void Aff_Ligne_Analyse(int ligne);
    void Aff_Emprunts_Ligne(int ligne);
    void Aff_Analyse_Grille();
    void Aff_Entetes_Degres();
    void Appliquer_Vue_Analyse(int vue);
    bool Saisie_Cellule(); // whether the text was written
    void Aff_Notes_Accord(std::string_view accord);
    void Clic_Analyse(int grille, int ligne, int colonne);
    void Clic_Degres(int ligne, int colonne);
    bool Clic_Origine_Emprunt(int ligne, int colonne); // false: no borrowed note there
    void Clic_Gamme_Ctrl(int ligne);
    void Entete_Emprunts(bool presse);
    void Changer_Accords_Degres();
    void Command8_Clic();

    // The windows opened from the menus, the tool bar and the gestures (frmNotePad_fenetres.cpp).
    void construireMenuEntrees(QMenu* entrees);
    void construireMenuOutils(QMenu* outils);
    void construireBoutonsFenetres(QWidget* barre);
    void lierFenetres();
    // A window's command (ui/fenetres.h) under the dialog guard: its change shown, the view
    // applied again, then the window the user asked for next.
    void Ouvrir_Fenetre(const std::function<Retour_Fenetre()>& fenetre);
    // Closes the keypad; a bar it had taken away comes back (at the outermost guard's end when
    // one is held).
    void Fermer_Dialogue_Positions();
    void Commande_Positions();
    void Commande_Tonalite(int ligne);
    void Commande_Accord(int ligne);
    void Commande_Gamme(int ligne);
    void Commande_Sequence_Tonale(int ligne);
    void Commande_Sequence_Modale();
    void Commande_Substitution_Ligne(int ligne);
    void Commande_Recherche_Accord();
    void Commande_Recherche_Tonalite();
    void Commande_Recherche_Avancee();
    // The advanced search on the current line alone ("1 ligne"), as the scale column and the
    // scale dialog start it.
    void Recherche_Avancee_Une_Ligne();
    // The position dialog follows the presses and releases on the position grid.
    void Suivre_Positions(const Evenement_Grille& e);
    Minuterie_Positions::Cellule Cellule_Positions() const;

    // The listening bar around dialogs (frmNotePad_ecoute.cpp). Closing answers whether the bar
    // was open; reopening puts it back where it was, reading the grid as it now is.
    bool Fermer_Barre_Ecoute();
    void Rouvrir_Barre_Ecoute();

    std::unique_ptr<io::Magasin_Reglages> reglages_;
    io::Reglages_Demarrage reglages_demarrage_;
    Liens_Web liens_;
    session::Session session_;
    grid::Grille& document_{session_.Document()};
    int gardes_dialogue_ = 0;      // guards held, outermost first
    bool barre_a_rouvrir_ = false; // the outermost guard took the bar away
    std::string Fichier_Demarrage_;
    QString dossier_enregistrement_; // folder of the last save dialog
    QString nom_fichier_csv_;        // file name left from the last CSV dialog
    int Grille_Active_ = 1;
    int Vue_Courante_ = 1;
    // The column and cell of the last press on a grid, where the keyboard moves the line.
    Evenement_Grille colonne_clic_{grid::Code_Colonne::Positions, 0, 1};
    bool Entree_Ligne_Suivante_ = false; // Enter in a key, chord or scale goes one line down
    int ligne_surlignee_ = -1;
    int colonne_surlignee_ = -1;
    bool Mode_Statistique_ = false;
    bool Affichage_Progression_ = true;
    int ligne_clic_degres_ = -1;            // line of the degree chord last clicked
    analysis::Gammes_Accord Gammes_Accord_; // scales playable on the chord last asked

    QTimer Timer_Demarrage_;
    std::unique_ptr<midi::Lecteur> lecteur_;       // quick play and degree chords
    std::unique_ptr<midi::Lecteur> lecteur_barre_; // the listening bar's
    // The output both players sound on, opened once from the stored choice, then by "Réglages";
    // null for the built-in synthesizer.
    const midi::Lister_Ports* lister_ports_ = nullptr;
    Ouvreur_Ports ouvrir_port_;
    std::shared_ptr<midi::Port_Sortie> port_sortie_;
    bool sortie_ouverte_ = false;
    QPointer<frmEcoute> barre_ecoute_;
    QPoint place_barre_;
    bool barre_placee_ = false;
    QTimer sondage_rapide_;                 // watches the quick play, every 10 ms
    std::string fichier_rapide_;            // the file of the quick play, removed when it stops
    QLabel* Text3_ = nullptr;               // the status field
    QPushButton* Command22_ = nullptr;      // the MIDI layer export
    QPushButton* Command_Ecoute_ = nullptr; // the listening bar
    QPointer<Notation_Latine> notation_latine_;
    Fenetre_Instrument* instrument_ = nullptr;
    Recuperation* recuperation_ = nullptr; // the recovery copy of the grid

    QWidget* central_ = nullptr;
    QWidget* barre_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLabel* Label30_ = nullptr;
    QLabel* Label20_ = nullptr;
    QScrollBar* HScroll1_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
    QPushButton* Command17_ = nullptr;
    QPushButton* Command12_ = nullptr;
    QPushButton* Command18_ = nullptr;
    QPushButton* Command29_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    int Combo1_Precedent_ = 0; // the item of the last transposition made
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    // The column groups, left to right, and their grids as the groups built them.
    Groupe_Positions* positions_ = nullptr;
    Groupe_Tonalites* tonalites_ = nullptr;
    Groupe_Accords* accords_ = nullptr;
    Groupe_Degre* degre_ = nullptr;
    Groupe_Notes_Accord* notes_accord_ = nullptr;
    Groupe_Emprunts* emprunts_ = nullptr;
    Groupe_Notes_Exterieures* exterieures_ = nullptr;
    Groupe_Gammes* gammes_ = nullptr;
    Groupe_Accords_Degres* accords_degres_ = nullptr;
    QScrollArea* Zone_Grilles_ = nullptr; // scrolls the groups sideways together
    QWidget* zone_grilles_ = nullptr;     // holds the groups; the block bars are drawn over it
    QTableWidget* Grid1_ = nullptr;
    QTableWidget* Grid8_ = nullptr;
    QTableWidget* Grid2_ = nullptr;
    QTableWidget* Grid3_ = nullptr;
    QTableWidget* Grid7_ = nullptr;
    QTableWidget* Grid4_ = nullptr;
    QTableWidget* Grid5_ = nullptr;
    QTableWidget* Grid6_ = nullptr;
    QTableWidget* Grid9_ = nullptr;
    QTableWidget* Grid18_ = nullptr;
    QTableWidget* Grid14_ = nullptr;
    QTableWidget* Grid16_ = nullptr;
    QTableWidget* Grid15_ = nullptr;
    QPushButton* Command8_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    std::vector<Grille_Lignes*> grilles_lignes_; // every grid with one row per line
    std::vector<QWidget*> vue_notes_;            // shown in the "Notes" view
    std::vector<QWidget*> vue_gammes_;           // shown in the "Gammes" view
    std::vector<QWidget*> vue_accords_;          // shown in the "Accords" view

    // Editing and the strip (frmNotePad_edition.cpp).
    Bandeau_Communes* Picture5_ = nullptr;
    QAction* M_Annuler_ = nullptr;
    QAction* M_Couper_ = nullptr;
    QAction* M_Copier_ = nullptr;
    QAction* M_Coller_ = nullptr;
    QMenu* Menu_Selection_ = nullptr;
    std::vector<QAction*> actions_cellule_; // the cell's commands last added to the menu
    QPushButton* Command19_ = nullptr;
    QWidget* Barre_Ligne_Courante_ = nullptr;
    QWidget* Barre_Debut_Bloc_ = nullptr;
    bool Bouton_Droit_ = false;   // the last button pressed on the grids was the right one
    bool Command19_Tout_ = false; // Command19 last selected every line
    QString texte_analyse_;       // the analysis cell last clicked, for "Copier"

    // The windows (frmNotePad_fenetres.cpp).
    QPushButton* Command26_ = nullptr;
    QPushButton* Command_A_ = nullptr;
    editors::Pave_Positions pave_;
    QPointer<frmPositions> dialogue_positions_;
    int ligne_pressee_positions_ = 0; // line last pressed on the position grid
    Minuterie_Positions minuterie_{pave_, session_, [this] { return Cellule_Positions(); }};
};

} // namespace quarnel::ui
