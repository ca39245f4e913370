// The "Instrument" panel: the current line of the grid on a piano, a guitar or a bass, each note
// marked with its role. The picture is the core's SVG, painted as it is; a click is placed on
// the core's rectangles, never on pixels. The panel keeps no copy of the grid: each refresh
// reads the document and the current line through the source it was given, so that whatever
// owns them may change without the panel knowing.
#pragma once

#include <QDockWidget>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagram/instrument.h"
#include "grid/document.h"
#include "io/settings.h"
#include "midi/jeu_notes.h"

class QComboBox;
class QLabel;
class QMenu;
class QSvgRenderer;

namespace quarnel::ui {

// Where the choices of the panel are kept.
inline constexpr std::string_view Section_Instrument = "Instrument";
inline constexpr std::string_view Cle_Instrument = "Instrument"; // piano, guitar, bass
inline constexpr std::string_view Cle_Etiquettes = "Etiquettes"; // notes, intervals

// What the panel shows: a document, its current line, the spelling of the names.
struct Source_Instrument {
    const grid::Grille* grille = nullptr;
    int ligne = -1;
    bool latin = false; // "Notation Latine": note names as Latin names
};

// The picture itself: paints the SVG at the largest size that keeps its proportions, and
// answers a press with the place under it.
class Vue_Instrument : public QWidget {
    Q_OBJECT
  public:
    explicit Vue_Instrument(QWidget* parent = nullptr);
    ~Vue_Instrument() override;
    void Afficher(const diagram::Schema& schema, const std::string& svg);
    void Afficher_Message(const QString& message);
    const diagram::Schema& Schema_Affiche() const { return schema_; }
    const std::string& Svg() const { return svg_; }
    bool Vide() const { return svg_.empty(); }
    // The rectangle of the widget where the picture is painted.
    QRectF Cadre() const;
    // The widget point where a point of the picture lands (for tests and tools).
    QPoint Point_Ecran(int x, int y) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void placePressee(const diagram::Place& place);
    void menuDemande(const QPoint& global);
    void copieDemandee();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The picture's texts, painted by the widget itself: Qt's SVG renderer lays out every text
    // anew at each paint, which made the labels cost three times the rest of the picture.
    std::unique_ptr<QSvgRenderer> rendu_;
    diagram::Schema schema_;
    std::string svg_;
    std::vector<diagram::Texte_Schema> textes_;
    QString message_;
};

class Fenetre_Instrument : public QDockWidget {
    Q_OBJECT
  public:
    using Source = std::function<Source_Instrument()>;
    // Plays pitches named with their octave ("C#4"), together or one after another.
    using Jouer = std::function<void(const std::vector<std::string>&, midi::Jeu_Notes)>;

    Fenetre_Instrument(io::Magasin_Reglages& reglages, Source source, Jouer jouer,
                       QWidget* parent = nullptr);
    ~Fenetre_Instrument() override;

    Vue_Instrument* Vue() const { return vue_; }
    const std::optional<diagram::Roles_Ligne>& Roles() const { return roles_; }
    diagram::Options_Schema Options() const;

  public slots:
    // Draws the current line again from the document. Cheap when nothing it shows has changed;
    // while the panel is hidden it only notes that a refresh is due.
    void Rafraichir();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Choix_Modifie();
    void Menu(const QPoint& global);
    void Copier();

    io::Magasin_Reglages& reglages_;
    Source source_;
    Jouer jouer_;
    QComboBox* Combo_Instrument_ = nullptr;
    QComboBox* Combo_Etiquettes_ = nullptr;
    Vue_Instrument* vue_ = nullptr;
    std::optional<diagram::Roles_Ligne> roles_;
    bool a_rafraichir_ = true;
    // What the picture shows, to skip drawing it again when a refresh changes nothing.
    struct Dessin {
        std::optional<diagram::Roles_Ligne> roles;
        diagram::Options_Schema options;
    };
    std::optional<Dessin> dessin_;
};

} // namespace quarnel::ui
