/*
 * Builds the modal window that shows where a borrowed note comes from. The constructor lays out
 * two group boxes from one Origine_Emprunt: first the line's chord, key and own key table (entry 4
 * of Tonalites), then the sentence about the note and the four origin keys, each a bold caption
 * over a two-row table made by grilleTonalite and hidden when its Affichee is false. Origine
 * copies its five views into owned strings and passes them to Det_Origine_Emprunt. Afficher builds
 * the window on the stack and runs it until Quitter accepts it.
 */
#include "ui/Form1.h"

#include "ui/outils_qt.h"

#include "ui/placement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

// Pixel width of a column and height of a row; grilleTonalite derives the table's fixed size from
// both, so changing one resizes the table while its scrollbars stay off.
constexpr int Largeur_Colonne = 72;
constexpr int Hauteur_Rangee = 22;

// Notes are kept lower-case; the window shows them as the grid does, capitalised.
QString nomNote(std::string_view note) {
    // Only the first character is raised: "c#" becomes "C#", "bb" becomes "Bb". An empty note
    // stays empty because of the isEmpty check.
    QString n = qs(note);
    if (!n.isEmpty()) n[0] = n[0].toUpper();
    return n;
}

// Each label gets an object name so it can be found by name. Plain text keeps chord and key names
// from being read as rich text. `valeur` labels are bold, which sets the values apart from the
// linking words between them.
QLabel* etiquette(const QString& nom, const QString& t, QWidget* parent, bool valeur = false) {
    auto* l = new QLabel(t, parent);
    l->setObjectName(nom);
    l->setTextFormat(Qt::PlainText);
    if (valeur) {
        QFont police = l->font();
        police.setBold(true);
        l->setFont(police);
    }
    return l;
}

// Two rows of seven: the key's notes, then its degree chords, the line's chord and the borrowed
// note picked out in red.
QTableWidget* grilleTonalite(const QString& nom, const analysis::Grille_Origine& g,
                             QWidget* parent) {
    auto* grille = new QTableWidget(2, 7, parent);
    grille->setObjectName(nom);
    grille->horizontalHeader()->hide();
    grille->verticalHeader()->hide();
    grille->horizontalHeader()->setDefaultSectionSize(Largeur_Colonne);
    grille->verticalHeader()->setDefaultSectionSize(Hauteur_Rangee);
    grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setSelectionMode(QAbstractItemView::NoSelection);
    grille->setFocusPolicy(Qt::NoFocus);
    // frameWidth is one side of the frame, so it is doubled. With a 1-pixel frame the table is
    // fixed at 7*72+2 = 506 by 2*22+2 = 46 pixels, exactly seven columns and two rows.
    const int cadre = 2 * grille->frameWidth();
    grille->setFixedSize(7 * Largeur_Colonne + cadre, 2 * Hauteur_Rangee + cadre);
    // Notes and Accords are read at indices 0 to 6, so each must hold at least seven entries.
    for (int c = 0; c < 7; ++c) {
        const auto i = static_cast<std::size_t>(c);
        auto* note = new QTableWidgetItem(nomNote(g.Notes[i]));
        auto* accord = new QTableWidgetItem(QString::fromStdString(g.Accords[i]));
        note->setTextAlignment(Qt::AlignCenter);
        accord->setTextAlignment(Qt::AlignCenter);
        // Colonne_Note and Colonne_Accord each mark at most one column. A value outside 0..6, such
        // as -1, matches no column and nothing turns red.
        if (c == g.Colonne_Note) {
            note->setForeground(Couleur(analysis::Couleur_Texte_Marque));
            note->setBackground(Couleur(analysis::Couleur_Fond_Note_Marquee));
        }
        if (c == g.Colonne_Accord) {
            accord->setForeground(Couleur(analysis::Couleur_Texte_Marque));
            accord->setBackground(Couleur(analysis::Couleur_Fond_Accord_Marque));
        }
        grille->setItem(0, c, note);
        grille->setItem(1, c, accord);
    }
    return grille;
}

} // namespace

Form1::Form1(const analysis::Origine_Emprunt& origine, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(analysis::Titre_Origines));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Read once because the chord name appears in both frames.
    const QString accord = QString::fromStdString(origine.Accord);

    // The line as it stands.
    auto* situation = new QGroupBox(qs(analysis::Cadre_Situation), this);
    situation->setObjectName(QStringLiteral("Frame1"));
    auto* phrase = new QHBoxLayout;
    phrase->addWidget(
        etiquette(QStringLiteral("Label2"), qs(analysis::Texte_Sur_Accord), situation));
    phrase->addWidget(etiquette(QStringLiteral("Label3"), accord, situation, true));
    phrase->addWidget(
        etiquette(QStringLiteral("Label4"), qs(analysis::Texte_Dans_Mode), situation));
    phrase->addWidget(etiquette(QStringLiteral("Label5"), QString::fromStdString(origine.Tonalite),
                                situation, true));
    phrase->addStretch(1);
    // Entry 4 of Tonalites is the line's own key and entries 0 to 3 are the origins, so Tonalites
    // must hold at least five entries.
    const analysis::Grille_Origine& propre = origine.Tonalites[4];
    auto* ls = new QVBoxLayout(situation);
    ls->addLayout(phrase);
    ls->addWidget(etiquette(QStringLiteral("Label1_4"), QString::fromStdString(propre.Tonalite),
                            situation, true));
    ls->addWidget(grilleTonalite(QStringLiteral("Grid1_4"), propre, situation));

    // Where the note comes from.
    auto* cadre_origine = new QGroupBox(qs(analysis::Cadre_Origine), this);
    cadre_origine->setObjectName(QStringLiteral("Frame2"));
    auto* lo = new QVBoxLayout(cadre_origine);
    auto* explication = new QHBoxLayout;
    explication->addWidget(
        etiquette(QStringLiteral("Label6"), qs(analysis::Texte_L_Accord), cadre_origine));
    explication->addWidget(etiquette(QStringLiteral("Label7"), accord, cadre_origine, true));
    explication->addWidget(
        etiquette(QStringLiteral("Label8"), qs(analysis::Texte_Permet), cadre_origine));
    explication->addWidget(etiquette(QStringLiteral("Label9"), QString::fromStdString(origine.Note),
                                     cadre_origine, true));
    explication->addWidget(
        etiquette(QStringLiteral("Label10"), qs(origine.Texte_Tonalites()), cadre_origine));
    explication->addStretch(1);
    lo->addLayout(explication);
    lo->addWidget(
        etiquette(QStringLiteral("Label11"), qs(origine.Texte_Appartenance()), cadre_origine));
    for (int i = 0; i < 4; ++i) {
        const analysis::Grille_Origine& g = origine.Tonalites[static_cast<std::size_t>(i)];
        // Object names follow the index, Label1_0 to Label1_3 and Grid1_0 to Grid1_3, beside
        // Label1_4 and Grid1_4 for the own key.
        auto* legende = etiquette(QStringLiteral("Label1_%1").arg(i),
                                  QString::fromStdString(g.Tonalite), cadre_origine, true);
        auto* grille = grilleTonalite(QStringLiteral("Grid1_%1").arg(i), g, cadre_origine);
        lo->addWidget(legende);
        lo->addWidget(grille);
        // Only the major and harmonic minor origins are shown.
        legende->setVisible(g.Affichee);
        grille->setVisible(g.Affichee);
    }

    auto* quitter = new QPushButton(qs(analysis::Bouton_Quitter), this);
    quitter->setObjectName(QStringLiteral("Command1"));
    quitter->setDefault(true);
    quitter->setMinimumWidth(90);
    // Quitter is the dialog's only button and the default one, so Enter also closes the window
    // through accept.
    connect(quitter, &QPushButton::clicked, this, &QDialog::accept);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(quitter);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(situation);
    colonne->addWidget(cadre_origine);
    colonne->addLayout(bas);
    // SetFixedSize holds the dialog at its layout's size, so hidden origin grids shrink it.
    // adjustSize runs before centring so the centring uses the final size.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centrerSurEcran(this);
}

analysis::Origine_Emprunt Form1::Origine(std::string_view note, std::string_view accord,
                                         std::string_view tonalite,
                                         const std::array<std::string_view, 5>& origines,
                                         std::string_view clef) {
    // The views are copied into owned strings so the span handed to Det_Origine_Emprunt refers to
    // storage that lives for the whole call.
    std::array<std::string, 5> textes;
    for (std::size_t s = 0; s < 5; ++s)
        textes[s] = std::string(origines[s]);
    return analysis::Det_Origine_Emprunt(note, accord, tonalite,
                                         std::span<const std::string>(textes), clef);
}

void Form1::Afficher(QWidget* parent, const analysis::Origine_Emprunt& origine) {
    // Built on the stack. exec blocks until the window is closed, and the window is destroyed on
    // return.
    Form1 fenetre(origine, parent);
    fenetre.exec();
}

} // namespace quarnel::ui
