// What the window tests share beside the grids: a shown main window over a settings store, its
// menu commands and named controls, the lists and settings a test reads back, a fixed list of
// MIDI ports, grid files written for a test, and the searches by notes.
#pragma once

#include "grille_helper.h"
#include "ui/frmNotePad.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analyse.h"
#include "grid/input.h"
#include "io/grid_file.h"
#include "io/settings.h"
#include "midi/ports.h"

// Settings the store holds before the window reads it, by (section, key).
using Reglages = std::map<std::pair<std::string, std::string>, std::string>;

// Gives the next main window a recovery folder of its own, so that a window a test leaves
// modified never offers its copy to the test's next window.
inline void etatIsole() {
    static std::vector<std::unique_ptr<QTemporaryDir>> dossiers;
    dossiers.push_back(std::make_unique<QTemporaryDir>());
    qputenv("XDG_STATE_HOME", dossiers.back()->path().toLocal8Bit());
}

// A shown main window; `vue` receives its settings store so that the test can look into it, and
// `fichier` is the grid named on the command line ("Non": none). nullptr when it never shows.
inline std::unique_ptr<quarnel::ui::frmNotePad>
fenetre(quarnel::io::Magasin_Memoire** vue = nullptr, const Reglages& initiales = {},
        std::string fichier = "Non") {
    auto magasin = std::make_unique<quarnel::io::Magasin_Memoire>();
    for (const auto& [cle, valeur] : initiales)
        magasin->Ecrire(cle.first, cle.second, valeur);
    if (vue != nullptr) *vue = magasin.get();
    etatIsole();
    auto w = std::make_unique<quarnel::ui::frmNotePad>(std::move(magasin), std::move(fichier));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
}

// A settings value as text, "<absent>" when the store does not hold it.
inline QString lu(const quarnel::io::Magasin_Memoire& m, const char* section, const char* cle) {
    return QString::fromStdString(m.Lire(section, cle).value_or("<absent>"));
}

// The MIDI ports a machine would list, without asking the sequencer.
class Ports_Fixes final : public quarnel::midi::Lister_Ports {
  public:
    explicit Ports_Fixes(std::vector<std::string> noms, bool synthetiseur = false)
        : noms_(std::move(noms)), synthetiseur_(synthetiseur) {}
    std::vector<std::string> Noms_Ports() const override { return noms_; }
    bool Synthetiseur_Disponible() const override { return synthetiseur_; }

  private:
    std::vector<std::string> noms_;
    bool synthetiseur_;
};

inline QAction* action(QWidget* w, const char* nom) {
    return w->findChild<QAction*>(QLatin1String(nom));
}

// A named child control; a missing one is reported, so that the crash that follows is explained.
template <typename T> T* enfant(QWidget* w, const char* nom) {
    T* c = w->findChild<T*>(QLatin1String(nom));
    if (c == nullptr) qWarning("missing control %s", nom);
    return c;
}

// Chooses an entry of a list as the user does, so that the "activated" signal reaches the window.
inline void choisir(QComboBox* c, int index) {
    c->setCurrentIndex(index);
    emit c->activated(index);
}

inline QStringList textes(const QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

// The searches by notes (Form4, Form5): the count line, and the notes ticked on the keyboard row.
inline QString label4(QWidget* f) {
    return f->findChild<QLabel*>(QStringLiteral("Label4"))->text();
}
inline void cocher(QWidget* f, std::initializer_list<int> colonnes) {
    QTableWidget* rangee = grille(f, "Grid1");
    for (const int c : colonnes)
        presser(rangee, 1, c);
}

// A press on the cell of a column of the main window, then the text typed there; gives back the
// warning it raised ("" when none).
inline QString entrer(quarnel::ui::frmNotePad* w, const char* nom, int ligne,
                      const QString& saisie) {
    presser(grille(w, nom), ligne, 0);
    return taper(w, saisie);
}

// A line of a grid written for a test: its key and chord ("" leaves the cell empty).
struct Ligne_Donnee {
    int ligne;
    const char* tonalite;
    const char* accord;
};

// Writes a grid file in 4/4 with these lines, entered as the user types them; `filtre` is line 0's
// voicing filter. Gives back whether the file was written.
inline bool ecrireGrille(const QString& chemin, std::initializer_list<Ligne_Donnee> lignes,
                         quarnel::grid::Filtre_Voix filtre = {true, true, true, true}) {
    quarnel::grid::Grille g;
    g.Nouvelle_Grille("4/4");
    quarnel::analysis::Analyseur suite;
    for (const Ligne_Donnee& l : lignes) {
        if (*l.tonalite != '\0') quarnel::grid::Entrer_Mode(g, l.tonalite, l.ligne, suite);
        if (*l.accord != '\0') quarnel::grid::Entrer_Accord(g, l.accord, l.ligne, suite);
    }
    g.Lignes[0].Filtre_Voiceur = filtre;
    return quarnel::io::Ecrire_Fichier_Grille(g, chemin.toStdString()).ok;
}

// Opens in the window a grid holding these lines, as a file is opened; false when it could not.
inline bool remplir(quarnel::ui::frmNotePad& w, std::initializer_list<Ligne_Donnee> lignes) {
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("grille.zic2"));
    return ecrireGrille(chemin, lignes) && w.Ouvrir_Fichier(chemin);
}
