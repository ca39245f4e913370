// The "Instrument" panel: it follows the current line and the grid's changes, a click on a key
// or a fret reaches the player with that pitch, its menu plays the chord and the scale, Ctrl+C
// copies the picture, its choices are kept, and it fits a 1024x768 screen beside the grid.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include "fenetre_helper.h"
#include "lecteur_helper.h"
#include "ui/Fenetre_Instrument.h"

using namespace quarnel;
using quarnel::ui::Fenetre_Instrument;
using quarnel::ui::frmNotePad;

namespace {

// The place of the picture shown, by id.
const diagram::Place* place(Fenetre_Instrument* p, const std::string& id) {
    for (const diagram::Place& pl : p->Vue()->Schema_Affiche().Places)
        if (pl.Id == id) return &pl;
    return nullptr;
}

void cliquer(Fenetre_Instrument* p, const std::string& id) {
    const diagram::Place* pl = place(p, id);
    QVERIFY2(pl != nullptr, id.c_str());
    QTest::mouseClick(p->Vue(), Qt::LeftButton, {},
                      p->Vue()->Point_Ecran(pl->X + pl->Largeur / 2, pl->Y + pl->Hauteur - 4));
}

std::string racine(Fenetre_Instrument* p) {
    return p->Roles() ? p->Roles()->Notes[0].empty() ? "-" : p->Roles()->Notes[0].front() : "";
}

bool contient(Fenetre_Instrument* p, const char* texte) {
    return p->Vue()->Svg().find(texte) != std::string::npos;
}

} // namespace

class TestFenetreInstrument : public QObject {
    Q_OBJECT

    std::unique_ptr<frmNotePad> w_;
    io::Magasin_Memoire* reglages_ = nullptr;
    std::vector<std::string> joues_;
    std::vector<std::string> joues_barre_;

    Fenetre_Instrument* ouvrir() {
        QTest::keyClick(w_.get(), Qt::Key_F10);
        Fenetre_Instrument* p = w_->Panneau_Instrument();
        return p != nullptr && p->isVisible() ? p : nullptr;
    }

  private slots:
    void init() {
        joues_.clear();
        w_ = fenetre(&reglages_);
        QVERIFY(w_);
        w_->Fixer_Lecteurs(std::make_unique<Lecteur_Enregistreur>(joues_),
                           std::make_unique<Lecteur_Enregistreur>(joues_barre_));
        QCOMPARE(entrer(w_.get(), "Grid2", 0, QStringLiteral("C Maj")), QString());
        QCOMPARE(entrer(w_.get(), "Grid3", 0, QStringLiteral("D m7")), QString());
        QCOMPARE(entrer(w_.get(), "Grid18", 0, QStringLiteral("C Maj")), QString());
        QCOMPARE(entrer(w_.get(), "Grid2", 1, QStringLiteral("C MinH")), QString());
        QCOMPARE(entrer(w_.get(), "Grid3", 1, QStringLiteral("G 7")), QString());
        presser(grille(w_.get(), "Grid3"), 0);
    }
    void cleanup() { w_.reset(); }

    void followsTheCurrentLineAndTheGrid() {
        // The menu entry, the button and the key are one toggle.
        QVERIFY(!w_->Panneau_Instrument()->isVisible());
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        QVERIFY(enfant<QPushButton>(w_.get(), "Command_Instrument")->isChecked());
        QCOMPARE(racine(p), std::string("d"));
        QVERIFY(contient(p, R"(<g id="key-D3" class="key white root")"));

        // A click on another line.
        presser(grille(w_.get(), "Grid1"), 1, 1);
        QCOMPARE(racine(p), std::string("g"));
        QVERIFY(contient(p, R"(<g id="key-G#3" class="key black enrichments")"));

        // A chord typed where the cursor stays (the last line): the panel shows it at once.
        const int derniere = w_->Document().Nombre_Lignes - 1;
        QCOMPARE(entrer(w_.get(), "Grid3", derniere, QStringLiteral("E 7")), QString());
        QCOMPARE(w_->Document().Ligne_Courante(), derniere);
        QCOMPARE(racine(p), std::string("e"));
        // Undone, the line has nothing left to show.
        QTest::keyClick(w_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!p->Roles().has_value());
        QVERIFY(p->Vue()->Vide());

        enfant<QPushButton>(w_.get(), "Command_Instrument")->click();
        QVERIFY(!p->isVisible());
    }

    void aClickPlaysThePitchUnderIt() {
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        cliquer(p, "key-C#4");
        QCOMPARE(joues_.size(), std::size_t{1});
        QCOMPARE(Notes_Jouees(joues_.back()), std::vector<int>{61});
        // A black key's neighbour, clicked low on the white key.
        cliquer(p, "key-D4");
        QCOMPARE(joues_.size(), std::size_t{2});
        QCOMPARE(Notes_Jouees(joues_.back()), std::vector<int>{62});

        // On the guitar, the low E string at fret 10 is D3.
        choisir(enfant<QComboBox>(p, "Combo_Instrument"), 1);
        cliquer(p, "fret-6-10");
        QCOMPARE(Notes_Jouees(joues_.back()), std::vector<int>{50});
        cliquer(p, "fret-1-0");
        QCOMPARE(Notes_Jouees(joues_.back()), std::vector<int>{64});
    }

    void theMenuPlaysTheChordAndTheScale_data() {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<std::vector<int>>("notes");
        QTest::newRow("accord") << QStringLiteral("M_Jouer_Accord")
                                << std::vector<int>{50, 53, 57, 60};
        QTest::newRow("gamme") << QStringLiteral("M_Jouer_Gamme")
                               << std::vector<int>{48, 50, 52, 53, 55, 57, 59};
    }
    void theMenuPlaysTheChordAndTheScale() {
        QFETCH(QString, entree);
        QFETCH(std::vector<int>, notes);
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        bool vu = false;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            vu = true;
            menu->findChild<QAction*>(entree)->trigger();
            menu->close();
        });
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5),
                               p->Vue()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(p->Vue(), &clic);
        QVERIFY(vu);
        QCOMPARE(joues_.size(), std::size_t{1});
        QCOMPARE(Notes_Jouees(joues_.back()), notes);
    }

    void ctrlCCopiesThePicture() {
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        QApplication::clipboard()->clear();
        p->Vue()->setFocus();
        QTest::keyClick(p->Vue(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* d = QApplication::clipboard()->mimeData();
        QVERIFY(d != nullptr);
        QCOMPARE(d->data(QStringLiteral("image/svg+xml")).toStdString(), p->Vue()->Svg());
        QVERIFY(d->hasImage());
    }

    void everyPictureIsValidSvgAndTheChoicesAreKept() {
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        for (int i = 0; i < 3; ++i) {
            choisir(enfant<QComboBox>(p, "Combo_Instrument"), i);
            for (int e = 0; e < 2; ++e) {
                choisir(enfant<QComboBox>(p, "Combo_Etiquettes"), e);
                QSvgRenderer rendu(QByteArray::fromStdString(p->Vue()->Svg()));
                QVERIFY2(rendu.isValid(), qPrintable(QString::number(i)));
            }
        }
        // Intervals on the bass: the open G string is the fourth above D.
        choisir(enfant<QComboBox>(p, "Combo_Instrument"), 2);
        choisir(enfant<QComboBox>(p, "Combo_Etiquettes"), 1);
        QVERIFY(contient(p, R"(<g id="fret-1-0" class="fret enrichments")"));
        QCOMPARE(lu(*reglages_, "Instrument", "Instrument"), QStringLiteral("bass"));
        QCOMPARE(lu(*reglages_, "Instrument", "Etiquettes"), QStringLiteral("intervals"));

        // A new window over the same settings starts with them.
        Fenetre_Instrument autre(*reglages_, {}, {});
        QCOMPARE(enfant<QComboBox>(&autre, "Combo_Instrument")->currentIndex(), 2);
        QCOMPARE(enfant<QComboBox>(&autre, "Combo_Etiquettes")->currentIndex(), 1);
    }

    void fitsBesideTheGridAt1024x768() {
        w_->Placer_Sur_Ecran(QRect(0, 0, 1024, 768));
        Fenetre_Instrument* p = ouvrir();
        QVERIFY(p != nullptr);
        for (int i = 0; i < 3; ++i) {
            choisir(enfant<QComboBox>(p, "Combo_Instrument"), i);
            QApplication::processEvents();
            QVERIFY(w_->width() <= 1024 && w_->height() <= 768);
            QVERIFY(w_->rect().contains(p->geometry()));
            // The whole picture shows at no less than its smallest size...
            const QRectF cadre = p->Vue()->Cadre();
            QVERIFY2(cadre.width() >= p->Vue()->minimumSizeHint().width() - 1,
                     qPrintable(QString::number(cadre.width())));
            QVERIFY(QRectF(p->Vue()->rect()).contains(cadre.adjusted(1, 1, -1, -1)));
            // ... and the grid keeps rows enough to work in.
            QVERIFY(grille(w_.get(), "Grid3")->viewport()->height() >= 150);
        }
    }
};

QTEST_MAIN(TestFenetreInstrument)
#include "tst_Fenetre_Instrument.moc"
