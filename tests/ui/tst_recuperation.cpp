// Recovery copies seen from the windows: a window that ends without closing (as in a crash)
// leaves its grid, and the next window offers it back exactly as it was.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/frmNotePad.h"
#include "ui/recuperation.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "base/windows1252.h"
#include "io/grid_file.h"
#include "io/settings.h"

using namespace quarnel;
using quarnel::ui::frmNotePad;

namespace {

namespace fs = std::filesystem;

// A window over the recovery folder of the environment, as the program makes it.
std::unique_ptr<frmNotePad> nouvelleFenetre() {
    auto w = std::make_unique<frmNotePad>(std::make_unique<io::Magasin_Memoire>());
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
}

ui::Recuperation* recuperation(frmNotePad* w) {
    return w->findChild<ui::Recuperation*>(QStringLiteral("Recuperation"));
}

int nombreCopies(const QString& dossier) {
    return static_cast<int>(
        QDir(dossier).entryList({QStringLiteral("*.zic2")}, QDir::Files).size());
}

// The recovery questions a window asks at start, each answered with a button; the texts asked.
class Reponses {
  public:
    explicit Reponses(QStringList boutons) : boutons_(std::move(boutons)) { suivante(); }
    ~Reponses() { arreter(veille_); }
    const QStringList& textes() const { return textes_; }

  private:
    void suivante() {
        veille_ = quandModal<QMessageBox>(
            [this](QMessageBox* b) {
                if (b->objectName() != QStringLiteral("Question_Recuperation")) return;
                textes_ << b->text();
                // A question not expected is put off, so that the test goes on to fail.
                const QString bouton = textes_.size() <= boutons_.size()
                                           ? boutons_[textes_.size() - 1]
                                           : QStringLiteral("Plus tard");
                QTest::mouseClick(boutonTexte(b, bouton), Qt::LeftButton);
                suivante();
            },
            60000);
    }
    QStringList boutons_;
    QStringList textes_;
    QPointer<QTimer> veille_;
};

// A grid with what a file carries beside its lines: settings of the listening bar, positions
// in a column the window does not show, a non-default metre.
bool ecrireGrilleRiche(const QString& chemin) {
    grid::Grille g;
    g.Nouvelle_Grille("6/8");
    g.FixerNombreLignes(40);
    g.Lignes[0].Tonalite = "D Maj";
    g.Lignes[0].Accord = "A m7";
    g.Table_Positions[1][2] = "2.1";
    g.Table_Positions[7][2] = "9.1";
    g.Reglages_Ecoute.Tempo = "96";
    g.Reglages_Ecoute.Programme = 25;
    g.Reglages_Ecoute.PreRoll_Actif = 1;
    return io::Ecrire_Fichier_Grille(g, chemin.toStdString()).ok;
}

} // namespace

class TestRecuperation : public QObject {
    Q_OBJECT

    QTemporaryDir etat_;
    QString dossier_; // the recovery folder

  private slots:
    void init() {
        QVERIFY(etat_.isValid());
        qputenv("XDG_STATE_HOME", etat_.path().toLocal8Bit());
        dossier_ = etat_.filePath(QStringLiteral("quarnel/recovery"));
        QDir(dossier_).removeRecursively();
    }

    void uneFenetreTueeRendSaGrilleALaSuivante() {
        QTemporaryDir fichiers;
        const QString original = fichiers.filePath(QStringLiteral("Blues.zic2"));
        QVERIFY(ecrireGrilleRiche(original));
        const QByteArray sur_disque = [&] {
            QFile f(original);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        auto a = nouvelleFenetre();
        QVERIFY(a);
        QTest::qWait(700); // past the start-up question, which has nothing to offer
        QVERIFY(a->Ouvrir_Fichier(original));
        QCOMPARE(entrer(a.get(), "Grid3", 3, QStringLiteral("G 7")), QString());
        QVERIFY(a->Document().DDirty());
        ui::Recuperation* r = recuperation(a.get());
        QTRY_VERIFY_WITH_TIMEOUT(!r->Copie().Chemin_Copie().empty(), 5000);
        r->Copie().Attendre();
        const std::string attendu = io::Texte_Fichier_Grille(a->Document());
        a.reset(); // no closing: the copy stays, as after a crash

        QCOMPARE(nombreCopies(dossier_), 1);
        Reponses reponses({QStringLiteral("Récupérer")});
        auto b = nouvelleFenetre();
        QVERIFY(b);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
        QVERIFY2(reponses.textes()[0].startsWith(
                     QStringLiteral("Quarnel s'est arrêté sans enregistrer « Blues.zic2 » "
                                    "(modifié le ")),
                 qPrintable(reponses.textes()[0]));
        QVERIFY(reponses.textes()[0].endsWith(QStringLiteral("). Récupérer la grille ?")));

        const grid::Grille& g = b->Document();
        QCOMPARE(io::Texte_Fichier_Grille(g), attendu);
        QCOMPARE(g.Position(2, 7), std::string("9.1"));
        QCOMPARE(g.Reglages_Ecoute.Tempo, std::string("96"));
        QCOMPARE(g.Reglages_Ecoute.Programme, std::uint8_t{25});
        QCOMPARE(g.Metrique_Courante, std::string("6/8"));
        QCOMPARE(texte(grille(b.get(), "Grid3"), 3), QStringLiteral("G 7"));
        QVERIFY(g.DDirty());
        QCOMPARE(b->windowTitle(), original);
        // The copy is now the new window's own, and only that one is kept.
        recuperation(b.get())->Copie().Attendre();
        QCOMPARE(nombreCopies(dossier_), 1);
        QVERIFY(QFileInfo::exists(
            QString::fromStdString(recuperation(b.get())->Copie().Chemin_Copie())));

        // The file changed on disk after the copy: saving asks before overwriting it.
        fs::last_write_time(original.toStdString(),
                            fs::file_time_type::clock::now() + std::chrono::minutes(5));
        QString question;
        QCOMPARE(
            fermeSurBouton<ui::Avertissement2>(
                [&] { action(b.get(), "M_EnregFormatTexte")->trigger(); }, QStringLiteral("Non")),
            QString());
        QFile lu(original);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(lu.readAll(), sur_disque);
        lu.close();
        QVERIFY(b->Document().DDirty());
        QCOMPARE(fermeSur<ui::Avertissement2>(
                     [&] { action(b.get(), "M_EnregFormatTexte")->trigger(); },
                     [&](ui::Avertissement2* boite) {
                         question = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                         QTest::mouseClick(boutonTexte(boite, QStringLiteral("OK")),
                                           Qt::LeftButton);
                     }),
                 QString());
        QVERIFY2(question.contains(QStringLiteral("« Blues.zic2 » a été modifié sur le disque")),
                 qPrintable(question));
        // "Enregistrer" wrote the original file, and the copy went.
        QVERIFY(!b->Document().DDirty());
        QCOMPARE(io::Lire_Fichier_Grille(original.toStdString()).grille.has_value(), true);
        QCOMPARE(io::Texte_Fichier_Grille(*io::Lire_Fichier_Grille(original.toStdString()).grille),
                 attendu);
        recuperation(b.get())->Copie().Attendre();
        QCOMPARE(nombreCopies(dossier_), 0);
    }

    void lesCopiesDesFenetresOuvertesNeSontPasProposees() {
        auto a = nouvelleFenetre();
        auto b = nouvelleFenetre();
        QVERIFY(a && b);
        QTest::qWait(700);
        QCOMPARE(entrer(a.get(), "Grid3", 0, QStringLiteral("D m7")), QString());
        QCOMPARE(entrer(b.get(), "Grid3", 1, QStringLiteral("E 7")), QString());
        QTRY_COMPARE_WITH_TIMEOUT(nombreCopies(dossier_), 2, 5000);

        {
            // Both windows still run: a third one asks nothing.
            Reponses aucune({});
            auto c = nouvelleFenetre();
            QVERIFY(c);
            QTest::qWait(2000); // well past its start-up timer
            QCOMPARE(aucune.textes().size(), 0);
        }
        recuperation(a.get())->Copie().Attendre();
        a.reset();

        // Only the grid of the window gone is offered; "Plus tard" keeps it for the next start.
        for (const QString& bouton : {QStringLiteral("Plus tard"), QStringLiteral("Supprimer")}) {
            Reponses reponses({bouton});
            auto d = nouvelleFenetre();
            QVERIFY(d);
            QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
            QVERIFY(reponses.textes()[0].contains(QStringLiteral("« Sans titre »")));
            QVERIFY(!d->Document().DDirty());
            QCOMPARE(nombreCopies(dossier_), bouton == QStringLiteral("Plus tard") ? 2 : 1);
        }
    }

    void uneCopieAbimeeEstSignaleeEtGardee() {
        QVERIFY(QDir().mkpath(dossier_));
        const QString abimee = dossier_ + QStringLiteral("/abimee.zic2");
        QFile f(abimee);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("DIVERS\r\n;4/4;\r\nTABLES2\r\n");
        f.close();

        QString message;
        const QPointer<QTimer> avertissement = quandModal<ui::Avertissement2>(
            [&](ui::Avertissement2* boite) {
                message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                QTest::mouseClick(boutonTexte(boite, QStringLiteral("OK")), Qt::LeftButton);
            },
            60000);
        Reponses reponses({QStringLiteral("Récupérer")});
        auto w = nouvelleFenetre();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 5000);
        arreter(avertissement);
        QVERIFY2(message.contains(QStringLiteral("abimee.zic2")), qPrintable(message));
        QVERIFY(QFileInfo::exists(abimee));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sans titre"));
    }

    void uneFermetureNormaleRetireLaCopie() {
        auto w = nouvelleFenetre();
        QVERIFY(w);
        QTest::qWait(700);
        QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("D m7")), QString());
        QTRY_COMPARE_WITH_TIMEOUT(nombreCopies(dossier_), 1, 5000);
        QCOMPARE(fermeSur<QMessageBox>([&] { w->close(); },
                                       [](QMessageBox* boite) {
                                           QTest::mouseClick(boite->button(QMessageBox::No),
                                                             Qt::LeftButton);
                                       }),
                 QString());
        recuperation(w.get())->Copie().Attendre();
        QCOMPARE(nombreCopies(dossier_), 0);
    }
};

QTEST_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
