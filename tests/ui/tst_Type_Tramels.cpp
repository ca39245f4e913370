// The layer choice dialog and the "Exporter un tramel MIDI" command.
#include "fenetre_helper.h"
#include "ui/Avertissement2.h"
#include "ui/Type_Tramels.h"

#include "analysis/analyse.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Finds the k-th layer check box by its object name "Check1_k". The tests below use indices 0 to 4
// in caption order: keys, chords, scales, alterations, enrichments.
QCheckBox* boite(QWidget* fenetre, int k) {
    return fenetre->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(k));
}

grid::Grille Grille_Deux_Accords(const char* seconde_position = "2.1.1") {
    grid::Grille g;
    g.Ecrire_Position(0, 1, "1.1.1");
    g.Ecrire_Position(1, 1, seconde_position);
    g.Lignes[0].Tonalite = "C Maj";
    g.Lignes[0].Accord = "C";
    g.Lignes[0].Gamme = "C Majeur";
    g.Lignes[1].Tonalite = "C Maj";
    g.Lignes[1].Accord = "G 7";
    g.Lignes[1].Gamme = "G Mixolydien";
    analysis::Analyser_Tout(g);
    return g;
}

// Answers the layer dialog with "OK", then the save dialog with `chemin` ("" cancels it).
void Repondre(const QString& chemin, QString* avertissement = nullptr) {
    // Each handler is set up from inside the one before it, following the order in which the
    // export opens its dialogs: layer choice, then file, then possibly a warning.
    quandModal<Type_Tramels>([chemin, avertissement](Type_Tramels* d) {
        quandModal<QFileDialog>([chemin, avertissement](QFileDialog* f) {
            if (chemin.isEmpty()) {
                f->reject();
                return;
            }
            // The warning handler is armed before the file is accepted. In aFailedWriteIsReported,
            // the warning only appears after the file has been chosen and the write fails.
            if (avertissement != nullptr)
                quandModal<Avertissement2>([avertissement](Avertissement2* a) {
                    *avertissement = a->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                    a->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
                });
            f->selectFile(chemin);
            static_cast<QDialog*>(f)->accept();
        });
        // Clicking "Command1" answers the layer dialog, after which the export goes on to the save
        // dialog handled above.
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
}

} // namespace

class TestTypeTramels : public QObject {
    Q_OBJECT
  private slots:
    // On an empty store, checks the captions and the default ticks (chords and scales only).
    // Alterations and enrichments start disabled, and the defaults are already in the store under
    // "Quarnel".
    void boitesDuPremierLancement() {
        io::Magasin_Memoire m;
        Type_Tramels d(m);
        QCOMPARE(d.windowTitle(), QStringLiteral("Choix de Tramels"));
        QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
                 QStringLiteral("Tramels Basiques"));
        QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(),
                 QStringLiteral("Autres Tramels"));
        const QStringList textes = {QStringLiteral("Tonalités"), QStringLiteral("Accords"),
                                    QStringLiteral("Gammes"), QStringLiteral("Altérations"),
                                    QStringLiteral("Enrichissements")};
        const bool coches[] = {false, true, true, false, false};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(boite(&d, k)->text(), textes[k]);
            QCOMPARE(boite(&d, k)->isChecked(), coches[k]);
        }
        QVERIFY(!boite(&d, 3)->isEnabled());
        QVERIFY(!boite(&d, 4)->isEnabled());
        QCOMPARE(lu(m, "Quarnel", "Modes"), QStringLiteral("0")); // defaults written back
        QCOMPARE(lu(m, "Quarnel", "Gammes"), QStringLiteral("1"));
    }

    // Each click writes its key to the store at once. Ticking keys (box 0) enables alterations
    // (box 3). Unticking keys clears and disables them again and also stores "Emprunts" as "0".
    void chaqueClicEstRetenuAussitot() {
        io::Magasin_Memoire m;
        Type_Tramels d(m);
        boite(&d, 0)->click();
        QVERIFY(boite(&d, 3)->isEnabled());
        QCOMPARE(lu(m, "Quarnel", "Modes"), QStringLiteral("1"));
        boite(&d, 3)->click();
        QCOMPARE(lu(m, "Quarnel", "Emprunts"), QStringLiteral("1"));
        boite(&d, 2)->click();
        QCOMPARE(lu(m, "Quarnel", "Gammes"), QStringLiteral("0"));
        // Without the keys, the alterations go unticked and disabled.
        boite(&d, 0)->click();
        QVERIFY(!boite(&d, 3)->isChecked());
        QVERIFY(!boite(&d, 3)->isEnabled());
        QCOMPARE(lu(m, "Quarnel", "Emprunts"), QStringLiteral("0"));

        // A second dialog on the same store reads the choices back: keys off, chords on, scales
        // off, alterations off, enrichments off.
        Type_Tramels encore(m);
        QCOMPARE(encore.Boites(), (midi::Tramels_Demandes{false, true, false, false, false}));
    }

    // "Command2" dismisses the layer dialog. The export returns an empty path and no save-dialog
    // handler is needed.
    void annulerNeDemandeRien() {
        io::Magasin_Memoire m;
        quandModal<Type_Tramels>([](Type_Tramels* d) {
            d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        });
        QStringList statuts;
        const QString chemin = Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords(), m,
                                                    [&](const QString& s) { statuts << s; });
        QVERIFY(chemin.isEmpty());
        // The only status is an empty string, the same one that opens the list in the successful
        // export. No cancellation message follows it.
        QCOMPARE(statuts, QStringList{QString()});
    }

    // Choosing "piste.mid" produces "piste-mly.mid": "-mly" is inserted before the extension, and
    // the chosen name is never created. The folder is remembered under "CheminsM"/"Masque_Midi"
    // with native separators.
    void exportJusquAuFichierMly() {
        QTemporaryDir dossier;
        io::Magasin_Memoire m;
        Repondre(dossier.filePath(QStringLiteral("piste.mid")));
        QStringList statuts;
        const QString chemin = Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords(), m,
                                                    [&](const QString& s) { statuts << s; });
        QCOMPARE(chemin, dossier.filePath(QStringLiteral("piste-mly.mid")));
        QVERIFY(QFile::exists(chemin));
        QVERIFY(!QFile::exists(dossier.filePath(QStringLiteral("piste.mid"))));
        QCOMPARE(statuts,
                 (QStringList{QString(), QStringLiteral("Export du tramel MIDI effectué")}));
        QCOMPARE(QString::fromStdString(m.Lire("CheminsM", "Masque_Midi").value_or("")),
                 QDir::toNativeSeparators(dossier.path()));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // The first 12 bytes are a Standard MIDI File header: "MThd", a header length of 6, format
        // 1 and three tracks.
        QVERIFY(octets.startsWith(QByteArray("MThd\0\0\0\x06\0\x01\0\x03", 12)));
        QVERIFY(octets.contains("Accord G 7"));
        QVERIFY(octets.contains("Gamme G Mixolydien"));
    }

    // The file written is "piste-mly.mid": the question is about it, never about "piste.mid",
    // which the export leaves alone.
    void theOverwriteQuestionNamesTheFileWritten() {
        QTemporaryDir dossier;
        io::Magasin_Memoire m;
        const QString choisi = dossier.filePath(QStringLiteral("piste.mid"));
        const QString ecrit = dossier.filePath(QStringLiteral("piste-mly.mid"));
        const auto ecrire = [](const QString& chemin) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        };
        const auto contenu = [](const QString& chemin) {
            QFile f(chemin);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Runs a full export with the fixed name "choisi". When question is given, it answers the
        // overwrite box with "Oui" or "Non" and keeps the box's text. With nullptr, no box handler
        // is armed, so the call expects no box to appear.
        const auto exporter = [&](QString* question, bool remplacer) {
            quandModal<Type_Tramels>([&, question, remplacer](Type_Tramels* d) {
                quandModal<QFileDialog>([&, question, remplacer](QFileDialog* f) {
                    if (question != nullptr)
                        quandModal<QMessageBox>([question, remplacer](QMessageBox* b) {
                            *question = b->text();
                            boutonTexte(b,
                                        remplacer ? QStringLiteral("Oui") : QStringLiteral("Non"))
                                ->click();
                        });
                    f->selectFile(choisi);
                    static_cast<QDialog*>(f)->accept();
                });
                d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            });
            return Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords(), m, [](const QString&) {});
        };

        ecrire(choisi); // only the chosen name exists: nothing to ask
        QCOMPARE(exporter(nullptr, false), ecrit);
        QCOMPARE(contenu(choisi), QByteArray("ancien"));

        // Once the written name exists, the box names that file. Answering "Non" returns an empty
        // path and leaves "ancien" in place. "Oui" replaces the file with MIDI data. The chosen
        // name keeps its old content throughout.
        ecrire(ecrit);
        QString question;
        QVERIFY(exporter(&question, false).isEmpty());
        QVERIFY2(question.contains(QDir::toNativeSeparators(ecrit)), qPrintable(question));
        QCOMPARE(contenu(ecrit), QByteArray("ancien"));
        QCOMPARE(exporter(&question, true), ecrit);
        QVERIFY(contenu(ecrit).startsWith("MThd"));
        QCOMPARE(contenu(choisi), QByteArray("ancien"));
    }

    // An empty path makes Repondre reject the save dialog. The export then returns empty, and its
    // last status is the cancellation message.
    void saveDialogCancelled() {
        io::Magasin_Memoire m;
        Repondre(QString());
        QStringList statuts;
        QVERIFY(Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords(), m, [&](const QString& s) {
                    statuts << s;
                }).isEmpty());
        QCOMPARE(statuts.last(), QStringLiteral("Annulation de l'export du tramel MIDI"));
    }

    // A directory named "occupe-mly.mid" already holds the name the export writes to, so the write
    // fails. The export returns empty, reports failure in the status, and shows a warning whose
    // text is captured.
    void aFailedWriteIsReported() {
        QTemporaryDir dossier;
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("occupe-mly.mid")));
        io::Magasin_Memoire m;
        QString avertissement;
        Repondre(dossier.filePath(QStringLiteral("occupe.mid")), &avertissement);
        QStringList statuts;
        QVERIFY(Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords(), m, [&](const QString& s) {
                    statuts << s;
                }).isEmpty());
        QCOMPARE(statuts.last(), QStringLiteral("Échec de l'export du tramel MIDI"));
        QVERIFY(!avertissement.isEmpty());
    }

    void aGridBeyondTheLastSlotIsRefusedBeforeTheSaveDialog() {
        io::Magasin_Memoire m;
        QString texte;
        quandModal<Type_Tramels>([&texte](Type_Tramels* d) {
            quandModal<Avertissement2>([&texte](Avertissement2* a) {
                texte = a->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                a->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
            });
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        QStringList statuts;
        QVERIFY(
            Exporter_Tramel_MIDI(nullptr, Grille_Deux_Accords("300.1.1"), m, [&](const QString& s) {
                statuts << s;
            }).isEmpty());
        QVERIFY2(texte.contains(QStringLiteral("La ligne 2 ")), qPrintable(texte));
        QCOMPARE(statuts, QStringList{QString()});
    }
};

// QTEST_MAIN provides a main() that creates the application object and runs each private slot as a
// test function.
QTEST_MAIN(TestTypeTramels)
#include "tst_Type_Tramels.moc"
