// The open grid of a window and the one road by which it changes.
//
// A session owns the document and the work that follows every entry (the analysis). Every
// command that writes the grid, whatever window or gesture it comes from, is handed to
// `Session::Appliquer`: the session runs it, lets it make its undo record, analyses the lines it
// marked, and compares the grid with what it was, so that the answer lists every line that
// differs whatever the command itself reports. That answer is one change record (`Changement`):
// the lines to show again (or all of them), whether rows moved, the clipboard text and the
// message the command left, the undo state and the document's version, which grows only when
// something really changed.
//
// How a view follows the grid: it never copies the document. The main window shows each change
// record in one place and passes it on through one signal; a view reads the document again for
// the lines the record lists (every line when `Tout` is set) and may skip a record whose version
// it has already seen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/document.h"
#include "grid/edition.h"
#include "grid/input.h"
#include "grid/message.h"

namespace quarnel::session {

// What one command did to the grid, as every view needs to know it.
struct Changement {
    bool Effectue = false; // some cell, position or analysis result differs from before
    // Every line must be shown again: rows were inserted or removed, the line count or the
    // grid's settings changed, or a new document replaced the old one.
    bool Tout = false;
    std::vector<int> Lignes;       // lines that differ, ascending (every line in use when Tout)
    bool Rangees_Deplacees = false; // rows moved: positions below the first listed line shifted
    std::optional<std::string> Presse_Papiers; // the text for the system clipboard
    std::optional<grid::Message> message;       // what the command asks the window to say
    bool Annuler = false;                       // "Annuler" is enabled after the command
    int Ligne_Courante = 0;
    std::uint64_t Version = 0; // the document's version after the command

    bool Contient(int ligne) const;
};

// What a command tells the session beyond the document itself. Everything is optional: the
// session finds the changed lines on its own.
struct Retour_Commande {
    bool Rangees_Deplacees = false;
    std::optional<std::string> Presse_Papiers;
    std::optional<grid::Message> message;
    std::optional<int> Ligne_Courante; // where the cursor goes, when the command says
};

// What the grid's own operations answer, as a command's return.
Retour_Commande Retour_Edition(const grid::Resultat_Edition& resultat);
Retour_Commande Retour_Saisie(const grid::Resultat_Saisie& resultat);

// A command: writes the document through its operations, using the entry continuation given.
using Commande = std::function<Retour_Commande(grid::Grille&, grid::Suite_Entree&)>;

class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    grid::Grille& Document() { return document_; }
    const grid::Grille& Document() const { return document_; }
    // The continuation the entries use: the analysis of the marked lines.
    grid::Suite_Entree& Suite() { return *suite_; }
    std::uint64_t Version() const { return version_; }

    // Runs a command, analyses what it left marked and answers what changed.
    Changement Appliquer(const Commande& commande);
    // "Annuler" (Ctrl+Z): the undo record written back, through the same road.
    Changement Annuler();
    // A new document in place of the current one (a file opened, a new grid): the window-life
    // analysis state is kept, every line is analysed and shown again.
    Changement Remplacer(grid::Grille nouveau);
    // The whole grid analysed again (the degree-chord panel's choices changed).
    Changement Analyser_Tout();

  private:
    struct Instantane;
    Changement Comparer(const Instantane& avant, const Retour_Commande& retour);

    grid::Grille document_;
    std::unique_ptr<grid::Suite_Entree> suite_;
    std::uint64_t version_ = 0;
};

} // namespace quarnel::session
