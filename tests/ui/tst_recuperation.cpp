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
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "base/windows1252.h"
#include "io/grid_file.h"
#include "io/settings.h"
#include "recovery/copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quarnel;
using quarnel::ui::frmNotePad;

namespace {

namespace fs = std::filesystem;

// A window over the recovery folder of the environment, as the program makes it; `fichier` is
// the grid named on the command line.
std::unique_ptr<frmNotePad> nouvelleFenetre(const QString& fichier = QStringLiteral("Non")) {
    auto w = std::make_unique<frmNotePad>(std::make_unique<io::Magasin_Memoire>(),
                                          fichier.toStdString());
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

QLabel* ligneEtat(frmNotePad* w) {
    return w->findChild<QLabel*>(QStringLiteral("Text3"));
}

// The boxes a window shows at start, each answered as the user would: the recovery questions with
// the buttons given in turn ("Supprimer" confirmed, "Supprimer puis Annuler" not), and any save
// question with "Non" (counted: after a recovery there must be none).
class Reponses {
  public:
    explicit Reponses(QStringList boutons) : boutons_(std::move(boutons)) { suivante(); }
    ~Reponses() { arreter(veille_); }
    const QStringList& textes() const { return textes_; }
    const QStringList& confirmations() const { return confirmations_; }
    int sauvegardes() const { return sauvegardes_; }
    // Whether "Supprimer" stood between the two other buttons of a question.
    bool supprimerAuMilieu() const { return supprimer_au_milieu_; }

  private:
    void suivante() {
        veille_ = quandModal<QMessageBox>(
            [this](QMessageBox* b) {
                if (b->objectName() == QStringLiteral("Question_Recuperation")) {
                    question(b);
                } else if (b->objectName() == QStringLiteral("Confirmation_Suppression")) {
                    confirmations_ << b->text();
                    QTest::mouseClick(boutonTexte(b, confirmation_), Qt::LeftButton);
                } else if (b->objectName() == QStringLiteral("VerifDirty")) {
                    ++sauvegardes_;
                    QTest::mouseClick(b->button(QMessageBox::No), Qt::LeftButton);
                } else {
                    QTest::qFail(qPrintable(QStringLiteral("unexpected box: ") + b->text()),
                                 __FILE__, __LINE__);
                    b->reject();
                }
                suivante();
            },
            60000);
    }
    void question(QMessageBox* b) {
        textes_ << b->text();
        // A question not expected is put off, so that the test goes on to fail.
        QString bouton = textes_.size() <= boutons_.size() ? boutons_[textes_.size() - 1]
                                                           : QStringLiteral("Plus tard");
        confirmation_ = QStringLiteral("Supprimer");
        if (bouton == QStringLiteral("Supprimer puis Annuler")) {
            bouton = QStringLiteral("Supprimer");
            confirmation_ = QStringLiteral("Annuler");
        }
        const int x_supprimer = boutonTexte(b, QStringLiteral("Supprimer"))->x();
        const int x_recuperer = boutonTexte(b, QStringLiteral("Récupérer"))->x();
        const int x_plus_tard = boutonTexte(b, QStringLiteral("Plus tard"))->x();
        if (x_supprimer > std::min(x_recuperer, x_plus_tard) &&
            x_supprimer < std::max(x_recuperer, x_plus_tard))
            supprimer_au_milieu_ = true;
        QTest::mouseClick(boutonTexte(b, bouton), Qt::LeftButton);
    }

    QStringList boutons_;
    QStringList textes_;
    QStringList confirmations_;
    QString confirmation_;
    int sauvegardes_ = 0;
    bool supprimer_au_milieu_ = false;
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

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window opens `original`, takes a chord on line 3, then ends without closing, as in a crash:
// its copy stays. Gives back the grid it had, as its file would hold it ("" when it went wrong).
std::string laisserCopie(const QString& original, const QString& accord) {
    auto a = nouvelleFenetre();
    if (!a) return {};
    QTest::qWait(700); // past the start-up question, which has nothing to offer
    if (!a->Ouvrir_Fichier(original) || !entrer(a.get(), "Grid3", 3, accord).isEmpty()) return {};
    ui::Recuperation* r = recuperation(a.get());
    if (!QTest::qWaitFor([&] { return !r->Copie().Chemin_Copie().empty(); }, 5000)) return {};
    r->Copie().Attendre();
    return io::Texte_Fichier_Grille(a->Document());
}

// A copy and note as a window of another process leaves them; `machine` is where it ran.
void deposerCopie(const QString& dossier, const std::string& nom, long pid,
                  const std::string& proprietaire, const std::string& machine) {
    QDir().mkpath(dossier);
    const recovery::Note_Copie note{"/m/" + nom, 1, pid, proprietaire, machine};
    const std::string base =
        (fs::path(dossier.toStdString()) / recovery::Nom_Copie(note.Original, proprietaire))
            .string();
    grid::Grille g;
    g.Nouvelle_Grille("4/4");
    g.Lignes[0].Accord = "C 7";
    g.Marquer_Modifie();
    io::Ecrire_Fichier_Grille(g, base + ".zic2");
    QFile f(QString::fromStdString(base + ".note"));
    if (f.open(QIODevice::WriteOnly)) f.write(recovery::Texte_Note(note).c_str());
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
            QCOMPARE(reponses.confirmations().size(),
                     bouton == QStringLiteral("Supprimer") ? 1 : 0);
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

    // A double-click on the grid after a crash: the program starts with that file named.
    void leFichierRecupereNommeAuDemarrageNEstPasRelu() {
        QTemporaryDir fichiers;
        const QString original = fichiers.filePath(QStringLiteral("Blues.zic2"));
        QVERIFY(ecrireGrilleRiche(original));
        const QByteArray sur_disque = lire(original);
        const std::string attendu = laisserCopie(original, QStringLiteral("G 7"));
        QVERIFY(!attendu.empty());

        Reponses reponses({QStringLiteral("Récupérer")});
        // Named as a launcher may name it: another spelling of the same file.
        auto b = nouvelleFenetre(fichiers.path() + QStringLiteral("/./Blues.zic2"));
        QVERIFY(b);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
        QTest::qWait(300);
        QCOMPARE(reponses.sauvegardes(), 0);
        QCOMPARE(io::Texte_Fichier_Grille(b->Document()), attendu);
        QCOMPARE(texte(grille(b.get(), "Grid3"), 3), QStringLiteral("G 7"));
        QVERIFY(b->Document().DDirty());
        QCOMPARE(b->windowTitle(), original);
        QCOMPARE(lire(original), sur_disque);
        recuperation(b.get())->Copie().Attendre();
        QCOMPARE(nombreCopies(dossier_), 1);
    }

    void unAutreFichierNommeAuDemarrageSOuvreEtLaGrilleRecupereeResteProposee() {
        QTemporaryDir fichiers;
        const QString original = fichiers.filePath(QStringLiteral("Blues.zic2"));
        const QString autre = fichiers.filePath(QStringLiteral("Rock.zic2"));
        QVERIFY(ecrireGrilleRiche(original));
        QVERIFY(ecrireGrille(autre, {{0, "", "E m"}}));
        const std::string attendu = laisserCopie(original, QStringLiteral("G 7"));
        QVERIFY(!attendu.empty());
        {
            Reponses reponses({QStringLiteral("Récupérer")});
            auto b = nouvelleFenetre(autre);
            QVERIFY(b);
            QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), autre, 5000);
            QCOMPARE(reponses.sauvegardes(), 0);
            QVERIFY(!b->Document().DDirty());
            QCOMPARE(b->Document().Lignes[0].Accord, std::string("E m"));
            recuperation(b.get())->Copie().Attendre();
            QCOMPARE(nombreCopies(dossier_), 1);
            b->close(); // nothing to save: nothing asked
            QCOMPARE(reponses.sauvegardes(), 0);
            QCOMPARE(nombreCopies(dossier_), 1);
        }
        // The recovered grid is offered at the next start, as it was.
        Reponses reponses({QStringLiteral("Récupérer")});
        auto c = nouvelleFenetre();
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
        QVERIFY(reponses.textes()[0].contains(QStringLiteral("« Blues.zic2 »")));
        QCOMPARE(io::Texte_Fichier_Grille(c->Document()), attendu);
    }

    void nonALaQuestionGardeLaCopieDeLaGrilleRecuperee() {
        QTemporaryDir fichiers;
        const QString original = fichiers.filePath(QStringLiteral("Blues.zic2"));
        QVERIFY(ecrireGrilleRiche(original));
        QVERIFY(!laisserCopie(original, QStringLiteral("G 7")).empty());
        std::string attendu;
        {
            Reponses reponses({QStringLiteral("Récupérer")});
            auto b = nouvelleFenetre();
            QVERIFY(b);
            QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
            // One more change, closed at once: well before its copy was due.
            QCOMPARE(entrer(b.get(), "Grid3", 5, QStringLiteral("D 7")), QString());
            attendu = io::Texte_Fichier_Grille(b->Document());
            b->close();
            QCOMPARE(reponses.sauvegardes(), 1); // answered "Non"
            recuperation(b.get())->Copie().Attendre();
            QCOMPARE(nombreCopies(dossier_), 1);
        }
        Reponses reponses({QStringLiteral("Récupérer")});
        auto c = nouvelleFenetre();
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
        QCOMPARE(io::Texte_Fichier_Grille(c->Document()), attendu);
        QCOMPARE(texte(grille(c.get(), "Grid3"), 5), QStringLiteral("D 7"));
    }

    void leVerrouDecideQuelleCopieEstProposee() {
        const pid_t enfant = ::fork();
        if (enfant == 0) ::_exit(0);
        int statut = 0;
        ::waitpid(enfant, &statut, 0);
        // Held by a window this machine cannot see (its process id means nothing here).
        deposerCopie(dossier_, "tenu.zic2", enfant, "tenu", "ailleurs");
        const int tenu = ::open(QFile::encodeName(dossier_ + QStringLiteral("/tenu.lock")),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(tenu >= 0);
        QCOMPARE(::flock(tenu, LOCK_EX), 0);
        // Free, while its process id is that of a live process (this one).
        deposerCopie(dossier_, "libre.zic2", ::getpid(), "libre", recovery::Nom_Machine());
        QFile libre(dossier_ + QStringLiteral("/libre.lock"));
        QVERIFY(libre.open(QIODevice::WriteOnly));
        libre.close();
        const QStringList avant = QDir(dossier_).entryList(QDir::Files);

        Reponses reponses({QStringLiteral("Plus tard")});
        auto w = nouvelleFenetre();
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 1, 5000);
        QTest::qWait(300);
        QCOMPARE(reponses.textes().size(), 1);
        QVERIFY2(reponses.textes()[0].contains(QStringLiteral("« libre.zic2 »")),
                 qPrintable(reponses.textes()[0]));
        // Nothing of either was removed.
        for (const QString& fichier : avant)
            QVERIFY2(QFileInfo::exists(dossier_ + QLatin1Char('/') + fichier), qPrintable(fichier));
        ::close(tenu);
    }

    void supprimerDemandeConfirmationEtSeTientALEcart() {
        QTemporaryDir fichiers;
        const QString original = fichiers.filePath(QStringLiteral("Blues.zic2"));
        QVERIFY(ecrireGrilleRiche(original));
        QVERIFY(!laisserCopie(original, QStringLiteral("G 7")).empty());

        // Cancelled: the question comes back, and the copy stays.
        Reponses reponses({QStringLiteral("Supprimer puis Annuler"), QStringLiteral("Plus tard")});
        auto w = nouvelleFenetre();
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(reponses.textes().size(), 2, 5000);
        QCOMPARE(reponses.textes()[1], reponses.textes()[0]);
        QCOMPARE(reponses.confirmations(),
                 QStringList{QStringLiteral("Supprimer pour de bon la copie de « Blues.zic2 » ? "
                                            "Les modifications qu'elle garde seront perdues.")});
        QVERIFY(!reponses.supprimerAuMilieu());
        QCOMPARE(nombreCopies(dossier_), 1);
    }

    void uneCopieQuiNePeutEtreEcriteEstDiteUneFois() {
        // The folder's path is taken by a file: as a full disk, nothing can be written there.
        QVERIFY(QDir().mkpath(QFileInfo(dossier_).path()));
        QFile bouchon(dossier_);
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
        bouchon.close();

        auto w = nouvelleFenetre();
        QVERIFY(w);
        QTest::qWait(700);
        QLabel* etat = ligneEtat(w.get());
        QCOMPARE(entrer(w.get(), "Grid3", 0, QStringLiteral("D m7")), QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            etat->text(),
            QStringLiteral("La copie de récupération n'a pas pu être écrite : un fichier se trouve "
                           "à la place du dossier. Nouvel essai à la prochaine modification."),
            5000);
        // Not said again at the next change that fails.
        etat->clear();
        QCOMPARE(entrer(w.get(), "Grid3", 1, QStringLiteral("E 7")), QString());
        QTest::qWait(2 * ui::Recuperation::Delai_Copie_Ms);
        QCOMPARE(etat->text(), QString());

        // Mended: the next change writes the copy.
        QVERIFY(QFile::remove(dossier_));
        QCOMPARE(entrer(w.get(), "Grid3", 2, QStringLiteral("A 7")), QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            etat->text(), QStringLiteral("La copie de récupération est de nouveau écrite."), 5000);
        QCOMPARE(nombreCopies(dossier_), 1);
        const QString copie = QString::fromStdString(recuperation(w.get())->Copie().Chemin_Copie());
        QVERIFY(lire(copie).contains("A 7"));
    }
};

QTEST_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
