/*
 * Shows an instrument picture for one grid line in a dockable panel, and plays or copies it.
 * Fenetre_Instrument asks its Source callback for the grid and line, derives the line's roles, and
 * lays them out with the options from its two combos. It then hands the layout and its SVG to
 * Vue_Instrument. The view scales the shapes to fit, paints the texts itself and maps clicks back
 * to places. Its signals return to the panel, which plays notes through the Jouer callback or
 * fills the clipboard. The combo choices are written to the settings store and read back at
 * construction.
 */
#include "ui/Fenetre_Instrument.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "base/index.h"
#include "ui/outils_qt.h"

#include <array>
#include <span>

namespace quarnel::ui {

namespace {

constexpr int Largeur_Minimale = 300;

// The combo entries, in the order of the core's words.
constexpr std::array<std::string_view, 3> Mots_Instruments = {"piano", "guitar", "bass"};
constexpr std::array<std::string_view, 2> Mots_Etiquettes = {"notes", "intervals"};

// Gives the position of a stored word in mots. A missing setting or an unknown word gives 0,
// selecting piano or notes. The combos must list their entries in the same order as these arrays.
int Index_Mot(std::span<const std::string_view> mots, const std::optional<std::string>& mot) {
    for (std::size_t i = 0; i < mots.size(); ++i)
        if (mot && *mot == mots[i]) return static_cast<int>(i);
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The picture

Vue_Instrument::Vue_Instrument(QWidget* parent)
    : QWidget(parent), rendu_(std::make_unique<QSvgRenderer>()) {
    setObjectName(QStringLiteral("Vue_Instrument"));
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(QStringLiteral("Clic : jouer la note. Clic droit : jouer l'accord ou la gamme."));
}

Vue_Instrument::~Vue_Instrument() = default;

void Vue_Instrument::Afficher(const diagram::Schema& schema, const std::string& svg) {
    schema_ = schema;
    svg_ = svg;
    message_.clear();
    // Its texts apart: the panel paints them itself, faster than the SVG renderer.
    textes_.clear();
    const std::string formes = diagram::Ecrire_SVG(schema_, &textes_);
    rendu_->load(QByteArray::fromStdString(formes));
    updateGeometry();
    update();
}

void Vue_Instrument::Afficher_Message(const QString& message) {
    // Clearing svg_ sends paintEvent to the message path, and the empty load leaves the renderer
    // with nothing to draw.
    schema_ = {};
    svg_.clear();
    textes_.clear();
    message_ = message;
    rendu_->load(QByteArray());
    update();
}

QRectF Vue_Instrument::Cadre() const {
    // Returns the largest rectangle with the schema's proportions that fits the widget, centred; a
    // schema without size gives an empty frame. For example, a 470×210 schema in a 940×300 widget
    // gives scale min(2, 1.43) = 1.43, a 671×300 frame, 134 pixels in from the left.
    if (schema_.Largeur <= 0 || schema_.Hauteur <= 0) return {};
    const double echelle = std::min(width() / static_cast<double>(schema_.Largeur),
                                    height() / static_cast<double>(schema_.Hauteur));
    const QSizeF taille(schema_.Largeur * echelle, schema_.Hauteur * echelle);
    return {QPointF((width() - taille.width()) / 2, (height() - taille.height()) / 2), taille};
}

QPoint Vue_Instrument::Point_Ecran(int x, int y) const {
    const QRectF c = Cadre();
    if (c.isEmpty()) return {};
    // Gives the centre of schema cell (x, y) on screen, the 0.5 moving from the cell's corner to
    // its middle. With the frame above, cell (10, 5) lands near (134 + 10.5 × 1.43, 5.5 × 1.43) =
    // (149, 8).
    return QPointF(c.left() + (x + 0.5) * c.width() / schema_.Largeur,
                   c.top() + (y + 0.5) * c.height() / schema_.Hauteur)
        .toPoint();
}

QSize Vue_Instrument::sizeHint() const {
    if (schema_.Largeur <= 0) return {470, 210};
    return {schema_.Largeur, schema_.Hauteur};
}

QSize Vue_Instrument::minimumSizeHint() const {
    // Keeps the schema's proportions at 300 wide in integer arithmetic, so a 470×210 schema gives
    // 300 × 210 / 470 = 134. With no schema the height is 130.
    const int h = schema_.Largeur > 0 ? Largeur_Minimale * schema_.Hauteur / schema_.Largeur : 130;
    return {Largeur_Minimale, h};
}

void Vue_Instrument::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A picture is drawn only when it is loaded and the renderer is valid; otherwise the message
    // is shown.
    if (!svg_.empty() && rendu_->isValid()) {
        const QRectF cadre = Cadre();
        rendu_->render(&p, cadre);
        p.setRenderHint(QPainter::TextAntialiasing);
        // After this translate and scale the painter works in schema units, so each text's X, Y
        // and pixel size come straight from the schema.
        p.translate(cadre.topLeft());
        p.scale(cadre.width() / schema_.Largeur, cadre.height() / schema_.Hauteur);
        QFont police(QStringLiteral("sans-serif"));
        police.setStyleHint(QFont::SansSerif);
        for (const diagram::Texte_Schema& t : textes_) {
            // A size below 1 is raised to 1.
            police.setPixelSize(std::max(1, t.Taille));
            police.setBold(t.Gras);
            p.setFont(police);
            p.setPen(Couleur(t.Couleur));
            const QString texte = qs(t.Texte);
            QPointF ou(t.X, t.Y);
            // A centred text starts half its measured width to the left of its X.
            if (t.Centre) ou.rx() -= QFontMetricsF(police).horizontalAdvance(texte) / 2;
            p.drawText(ou, texte);
        }
        return;
    }
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
}

void Vue_Instrument::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QRectF c = Cadre();
    if (c.isEmpty()) return;
    const QPointF p = event->position();
    // Inverse of Point_Ecran: the screen point becomes a schema unit, truncated. Place_En decides
    // whether a place lies there, and only then is placePressee sent.
    const int x = static_cast<int>((p.x() - c.left()) * schema_.Largeur / c.width());
    const int y = static_cast<int>((p.y() - c.top()) * schema_.Hauteur / c.height());
    if (const diagram::Place* place = diagram::Place_En(schema_, x, y)) emit placePressee(*place);
}

void Vue_Instrument::contextMenuEvent(QContextMenuEvent* event) {
    emit menuDemande(event->globalPos());
}

bool Vue_Instrument::event(QEvent* event) {
    // Ctrl+C copies the picture while it has the focus, before the grid's "Copier" takes it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override keeps Ctrl+C from firing a window shortcut and delivers it to
        // keyPressEvent as a key press.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Vue_Instrument::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit copieDemandee();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The panel

Fenetre_Instrument::Fenetre_Instrument(io::Magasin_Reglages& reglages, Source source, Jouer jouer,
                                       QWidget* parent)
    : QDockWidget(QStringLiteral("Instrument"), parent), reglages_(reglages),
      source_(std::move(source)), jouer_(std::move(jouer)) {
    setObjectName(QStringLiteral("Instrument"));
    setAllowedAreas(Qt::AllDockWidgetAreas);

    auto* contenu = new QWidget(this);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(4, 2, 4, 4);
    colonne->setSpacing(2);
    auto* choix = new QHBoxLayout;
    Combo_Instrument_ = new QComboBox(contenu);
    Combo_Instrument_->setObjectName(QStringLiteral("Combo_Instrument"));
    Combo_Instrument_->addItems(
        {QStringLiteral("Piano"), QStringLiteral("Guitare"), QStringLiteral("Basse")});
    Combo_Instrument_->setToolTip(QStringLiteral("Instrument"));
    Combo_Etiquettes_ = new QComboBox(contenu);
    Combo_Etiquettes_->setObjectName(QStringLiteral("Combo_Etiquettes"));
    Combo_Etiquettes_->addItems({QStringLiteral("Noms des notes"), QStringLiteral("Intervalles")});
    Combo_Etiquettes_->setToolTip(QStringLiteral("Ce qui est écrit sur les notes"));
    choix->addWidget(Combo_Instrument_);
    choix->addWidget(Combo_Etiquettes_);
    choix->addStretch(1);
    colonne->addLayout(choix);
    vue_ = new Vue_Instrument(contenu);
    colonne->addWidget(vue_, 1);
    setWidget(contenu);

    // The stored choices are applied before the combos are connected, so opening neither writes
    // the settings back nor refreshes.
    Combo_Instrument_->setCurrentIndex(
        Index_Mot(Mots_Instruments, reglages_.Lire(Section_Instrument, Cle_Instrument)));
    Combo_Etiquettes_->setCurrentIndex(
        Index_Mot(Mots_Etiquettes, reglages_.Lire(Section_Instrument, Cle_Etiquettes)));
    connect(Combo_Instrument_, &QComboBox::currentIndexChanged, this,
            &Fenetre_Instrument::Choix_Modifie);
    connect(Combo_Etiquettes_, &QComboBox::currentIndexChanged, this,
            &Fenetre_Instrument::Choix_Modifie);

    connect(vue_, &Vue_Instrument::placePressee, this, [this](const diagram::Place& place) {
        // A pressed place plays its single note.
        if (jouer_) jouer_({place.Note}, midi::Jeu_Notes::Ensemble);
    });
    connect(vue_, &Vue_Instrument::menuDemande, this, &Fenetre_Instrument::Menu);
    connect(vue_, &Vue_Instrument::copieDemandee, this, &Fenetre_Instrument::Copier);
}

Fenetre_Instrument::~Fenetre_Instrument() = default;

diagram::Options_Schema Fenetre_Instrument::Options() const {
    diagram::Options_Schema o;
    // Each combo index picks the word at the same position, which the core reads back; an
    // unreadable word falls back to piano or notes.
    o.Instrument_Choisi =
        diagram::Lire_Instrument(Mots_Instruments[base::Index(Combo_Instrument_->currentIndex())])
            .value_or(diagram::Instrument::Piano);
    o.Etiquettes_Choisies =
        diagram::Lire_Etiquettes(Mots_Etiquettes[base::Index(Combo_Etiquettes_->currentIndex())])
            .value_or(diagram::Etiquettes::Notes);
    // Without a source, the notation is not Latin.
    o.Notation_Latine = source_ ? source_().latin : false;
    return o;
}

void Fenetre_Instrument::Choix_Modifie() {
    const diagram::Options_Schema o = Options();
    // The core's words are written here, so Index_Mot finds them at the next construction.
    reglages_.Ecrire(Section_Instrument, Cle_Instrument,
                     diagram::Mot_Instrument(o.Instrument_Choisi));
    reglages_.Ecrire(Section_Instrument, Cle_Etiquettes,
                     diagram::Mot_Etiquettes(o.Etiquettes_Choisies));
    Rafraichir();
}

void Fenetre_Instrument::Rafraichir() {
    // While the panel is hidden it only notes that a refresh is owed, and showEvent performs it.
    if (!isVisible()) {
        a_rafraichir_ = true;
        return;
    }
    a_rafraichir_ = false;
    const Source_Instrument s = source_ ? source_() : Source_Instrument{};
    // Without a grid there are no roles, and the panel shows the empty-line message.
    roles_ = s.grille != nullptr ? diagram::Det_Roles(*s.grille, s.ligne) : std::nullopt;
    const diagram::Options_Schema options = Options();
    // Nothing is redrawn when the roles and options equal those of the last drawing. dessin_ is
    // recorded before the empty case too, so a repeated empty line is skipped as well.
    if (dessin_ && dessin_->roles == roles_ && dessin_->options == options) return;
    dessin_ = Dessin{roles_, options};
    if (!roles_) {
        vue_->Afficher_Message(qs(diagram::Message_Ligne_Vide));
        return;
    }
    const diagram::Schema schema = diagram::Disposer(*roles_, options);
    vue_->Afficher(schema, diagram::Ecrire_SVG(schema));
}

void Fenetre_Instrument::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (a_rafraichir_) Rafraichir();
}

void Fenetre_Instrument::Menu(const QPoint& global) {
    QMenu menu(this);
    QAction* accord = menu.addAction(QStringLiteral("Jouer l'accord"));
    accord->setObjectName(QStringLiteral("M_Jouer_Accord"));
    QAction* gamme = menu.addAction(QStringLiteral("Jouer la gamme"));
    gamme->setObjectName(QStringLiteral("M_Jouer_Gamme"));
    menu.addSeparator();
    QAction* copier = menu.addAction(QStringLiteral("Copier l'image"));
    copier->setObjectName(QStringLiteral("M_Copier_Image"));
    copier->setShortcut(QKeySequence::Copy);
    const std::vector<std::string> notes_accord =
        roles_ ? diagram::Notes_Jeu_Accord(*roles_) : std::vector<std::string>{};
    const std::vector<std::string> notes_gamme =
        roles_ ? diagram::Notes_Jeu_Gamme(*roles_) : std::vector<std::string>{};
    accord->setEnabled(!notes_accord.empty());
    gamme->setEnabled(!notes_gamme.empty());
    // Copying is offered only when the view holds a picture.
    copier->setEnabled(!vue_->Vide());
    // The entries act through their own signal, whatever way they are triggered.
    connect(accord, &QAction::triggered, this, [this, &notes_accord] {
        if (jouer_) jouer_(notes_accord, midi::Jeu_Notes::Ensemble);
    });
    connect(gamme, &QAction::triggered, this, [this, &notes_gamme] {
        if (jouer_) jouer_(notes_gamme, midi::Jeu_Notes::Successif);
    });
    connect(copier, &QAction::triggered, this, &Fenetre_Instrument::Copier);
    menu.exec(global);
}

void Fenetre_Instrument::Copier() {
    if (vue_->Vide()) return;
    const std::string& svg = vue_->Svg();
    // The clipboard takes ownership of the mime data once it is set.
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/svg+xml"),
                     QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    // Programs that take no SVG get the picture at twice its size.
    const diagram::Schema& s = vue_->Schema_Affiche();
    // Rendering with no target rectangle fills the whole image, so the picture comes out at twice
    // the schema's size; a 470×210 schema gives 940×420.
    QImage image(2 * s.Largeur, 2 * s.Hauteur, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QSvgRenderer rendu(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QPainter p(&image);
    rendu.render(&p);
    p.end();
    donnees->setImageData(image);
    QApplication::clipboard()->setMimeData(donnees);
}

} // namespace quarnel::ui
