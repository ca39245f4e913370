/*
 * Runs the advanced scale search as a modal dialog over a search::Contexte_Recherche. The state
 * etat_ computes the scale list for the chosen option (usual scales or scales without
 * accidentals). afficher rewrites the nine-column list from etat_.Resultat(), colouring header
 * lines and the marked and normal notes. Clicking a line picks a scale into Label2, and
 * double-clicking Label2 empties it. An event filter turns Copy on the list into a tab-separated
 * copy of the selection. Ouvrir_Form7 refuses with a tip when Preparer_Recherche_Gammes does, and
 * otherwise writes the chosen scale into the grid after the dialog closes.
 */
#include "ui/Form7.h"

#include "ui/fenetres.h"

#include "ui/frmTip.h"
#include "ui/placement.h"
#include "ui/recherche_notes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarnel::ui {

namespace {

// Column 0 holds the line number, column 1 the text, columns 2 to 8 the seven notes.
constexpr int Colonnes_Liste = 9; // number, scale name, seven notes

} // namespace

Form7::Form7(const search::Contexte_Recherche& contexte, QWidget* parent)
    : QDialog(parent), etat_(contexte) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Recherche Avancée de Gammes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* menus = new QMenuBar(this);
    QMenu* edition = menus->addMenu(QStringLiteral("Edition"));
    edition->setObjectName(QStringLiteral("M_Edition"));
    QAction* copier = edition->addAction(QStringLiteral("Copier"));
    copier->setObjectName(QStringLiteral("M_Copier"));
    copier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copier, &QAction::triggered, this, &Form7::Copier);
    QAction* quitter = edition->addAction(QStringLiteral("Quitter"));
    quitter->setObjectName(QStringLiteral("M_Quitter"));
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, &QDialog::reject);
    // The actions are also added to the dialog so their shortcuts work within the whole window.
    addAction(copier);
    addAction(quitter);

    Option2_2_ = new QRadioButton(QString::fromUtf8(search::Texte_Option_Usuelles), this);
    Option2_2_->setObjectName(QStringLiteral("Option2_2"));
    Option2_0_ = new QRadioButton(QString::fromUtf8(search::Texte_Option_Sans_Alterations), this);
    Option2_0_->setObjectName(QStringLiteral("Option2_0"));
    Option2_2_->setChecked(true);
    // Each option button hands its option to the state and redraws the whole list.
    connect(Option2_2_, &QRadioButton::clicked, this,
            [this] { choisirOption(search::Option_Gammes::Usuelles); });
    connect(Option2_0_, &QRadioButton::clicked, this,
            [this] { choisirOption(search::Option_Gammes::Sans_Alterations); });

    Grid2_ = Creer_Liste(this, search::Lignes_Max_Gammes, {40, 190, 40, 40, 40, 40, 40, 40, 40},
                         search::Lignes_Numerotees_Gammes);
    // ContiguousSelection gives a single rectangular selection, which is what Copier reads.
    Grid2_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The minimum width is the column widths 40+190+7*40 = 510, plus both frame sides and 20 more
    // pixels.
    Grid2_->setMinimumSize(40 + 190 + 7 * 40 + 2 * Grid2_->frameWidth() + 20, 320);
    connect(Grid2_, &QTableWidget::cellClicked, this, [this](int ligne, int) { clicLigne(ligne); });
    // The filter catches Copy on the list and a double-click on Label2.
    Grid2_->installEventFilter(this);

    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setToolTip(QStringLiteral("Choisir une gamme en cliquant dessus"));
    Label2_->setAlignment(Qt::AlignCenter);
    Label2_->setMinimumSize(200, 26);
    Label2_->setFrameShape(QFrame::Panel);
    Label2_->setFrameShadow(QFrame::Sunken);
    QFont gras = Label2_->font();
    gras.setBold(true);
    Label2_->setFont(gras);
    Label2_->installEventFilter(this);
    auto* legende = new QLabel(QStringLiteral("Gamme"), this);
    legende->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command11"));
    ok->setToolTip(QStringLiteral("Ecrire une gamme"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Command10"));
    // The state is told before the dialog closes, so Ecrire_Gamme read after exec reflects OK or
    // Annuler.
    connect(ok, &QPushButton::clicked, this, [this] {
        etat_.OK();
        accept();
    });
    connect(annuler, &QPushButton::clicked, this, [this] {
        etat_.Annuler();
        reject();
    });

    auto* options = new QHBoxLayout;
    options->addWidget(Option2_2_);
    options->addWidget(Option2_0_);
    options->addStretch(1);
    auto* choix = new QVBoxLayout;
    choix->addWidget(Label2_);
    choix->addWidget(legende);
    auto* bas = new QHBoxLayout;
    bas->addLayout(choix);
    bas->addStretch(1);
    bas->addWidget(ok);
    bas->addWidget(annuler);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menus);
    l->addLayout(options);
    l->addWidget(Grid2_);
    l->addLayout(bas);

    afficher();
    adjustSize();
    centrerSurEcran(this);
}

void Form7::choisirOption(search::Option_Gammes option) {
    etat_.Choisir_Option(option);
    afficher();
}

void Form7::clicLigne(int ligne) {
    etat_.Cliquer_Ligne(ligne - 1); // list line 1 is the first result line
    Label2_->setText(QString::fromStdString(etat_.Label2()));
}

void Form7::afficher() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The list is shown once, at the end.
    Grid2_->setUpdatesEnabled(false);
    const search::Resultat_Gammes& r = etat_.Resultat();
    const int n = static_cast<int>(r.Lignes.size());
    // Columns 1 to 8 of every row after the header are cleared, and column 0 is left alone. A
    // missing item is created only for a row that will receive a result (i <= n); rows past the
    // result stay without items.
    for (int i = 1; i < Grid2_->rowCount(); ++i)
        for (int c = 1; c < Colonnes_Liste; ++c) {
            QTableWidgetItem* it = Grid2_->item(i, c);
            if (it == nullptr) {
                if (i > n) continue;
                it = new QTableWidgetItem;
                Grid2_->setItem(i, c, it);
            }
            // Text and both colour roles are reset, so a line that was a header or a marked note
            // in the last list carries nothing over.
            it->setText(QString());
            it->setData(Qt::BackgroundRole, QVariant());
            it->setData(Qt::ForegroundRole, QVariant());
        }
    for (int i = 0; i < n; ++i) {
        const search::Ligne_Gamme& l = r.Lignes[static_cast<std::size_t>(i)];
        Ecrire_Cellule(Grid2_, i + 1, 1, QString::fromStdString(l.Texte));
        // A header line is coloured across columns 1 to 8 with the header colours, and its notes
        // are not written.
        if (l.Entete) {
            for (int c = 1; c < Colonnes_Liste; ++c)
                Colorer_Cellule(Grid2_, i + 1, c, search::Couleur_Fond_Entete_Gammes,
                                search::Couleur_Texte_Entete_Gammes);
            continue;
        }
        for (std::size_t k = 0; k < l.Notes.size(); ++k) {
            const int c = 2 + static_cast<int>(k);
            Ecrire_Cellule(Grid2_, i + 1, c, QString::fromStdString(l.Notes[k]));
            // Notes of any other class keep the cleared, default colours.
            if (l.Classes[k] == search::Classe_Note::Marquee)
                Colorer_Cellule(Grid2_, i + 1, c, search::Couleur_Fond_Note_Marquee,
                                search::Couleur_Texte_Note_Marquee);
            else if (l.Classes[k] == search::Classe_Note::Normale)
                Colorer_Cellule(Grid2_, i + 1, c, search::Couleur_Fond_Note_Normale,
                                search::Couleur_Texte_Note_Normale);
        }
    }
    Grid2_->scrollToTop();
    Grid2_->setUpdatesEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    // The warning is shown only after the list is repainted and the cursor restored.
    if (r.Avertissement) frmTip::Afficher(this, QString::fromStdString(*r.Avertissement));
}

void Form7::Copier() {
    QClipboard* presse_papiers = QGuiApplication::clipboard();
    // The clipboard is emptied first, so Copy with no selection leaves it empty.
    presse_papiers->clear();
    const QList<QTableWidgetSelectionRange> zones = Grid2_->selectedRanges();
    if (zones.isEmpty()) return;
    // Only the first range is used. Cells are joined by tabs and lines by '\r': two rows of two
    // cells give "a\tb\rc\td". A missing item copies as an empty cell.
    const QTableWidgetSelectionRange& z = zones.front();
    QStringList lignes;
    for (int i = z.topRow(); i <= z.bottomRow(); ++i) {
        QStringList cellules;
        for (int c = z.leftColumn(); c <= z.rightColumn(); ++c) {
            const QTableWidgetItem* it = Grid2_->item(i, c);
            cellules << (it != nullptr ? it->text() : QString());
        }
        lignes << cellules.join(QLatin1Char('\t'));
    }
    presse_papiers->setText(lignes.join(QLatin1Char('\r')));
}

bool Form7::eventFilter(QObject* objet, QEvent* evenement) {
    // The list would copy its current cell alone: "Copier" takes the whole selection.
    if (objet == Grid2_ &&
        (evenement->type() == QEvent::ShortcutOverride || evenement->type() == QEvent::KeyPress)) {
        // Accepting ShortcutOverride makes the list claim Ctrl+C, so the menu shortcut does not
        // also fire. The following KeyPress then runs Copier once.
        if (static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Copy)) {
            if (evenement->type() == QEvent::KeyPress) Copier();
            evenement->accept();
            return true;
        }
    }
    if (objet == Label2_ && evenement->type() == QEvent::MouseButtonDblClick) {
        // The chosen scale is emptied in the state as well as on screen, so a later OK has nothing
        // to write from it.
        etat_.Vider_Label2();
        Label2_->clear();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

grid::Resultat_Saisie Ouvrir_Form7(QWidget* parent, grid::Grille& grille,
                                   grid::Suite_Entree& suite) {
    const search::Preparation_Recherche_Gammes p = search::Preparer_Recherche_Gammes(grille);
    // On refusal, the reason is shown as a tip and an empty Resultat_Saisie means nothing changed.
    if (p.Refus) {
        frmTip::Afficher(parent, QString::fromStdString(*p.Refus));
        return {};
    }
    Form7 fenetre(p.Contexte, parent);
    fenetre.exec();
    // Contexte and Ecrire_Gamme are read after exec while the window still lives.
    return search::Ecrire_Reponse_Gammes(grille, fenetre.Contexte(), fenetre.Ecrire_Gamme(), suite);
}

Retour_Fenetre Fenetre_Recherche_Avancee(QWidget* parent, session::Session& s) {
    // The write result is dropped, and an empty Suite_Dialogue is returned.
    return Appliquer_Fenetre(s, [&](grid::Grille& g, grid::Suite_Entree& suite) {
        Ouvrir_Form7(parent, g, suite);
        return Suite_Dialogue{};
    });
}

} // namespace quarnel::ui
