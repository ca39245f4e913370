// The import's face: the box that lists what the grid could not take as the file said it (chords
// merged on one eighth, chords given no place), and the refusal box naming the file.
#include "modal_helper.h"
#include "ui/Avertissement2.h"
#include "ui/Echange_Grilles.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace quarnel;
using namespace quarnel::ui;

namespace {

// Builds a MusicXML harmony from a root step and a kind. `suite` goes inside the element, after
// the kind, for extras such as an offset.
std::string Harmonie(std::string_view pas, std::string_view kind, std::string_view suite = "") {
    return "<harmony><root><root-step>" + std::string(pas) + "</root-step></root><kind>" +
           std::string(kind) + "</kind>" + std::string(suite) + "</harmony>";
}
// A rest lasting `duree` divisions, which moves the import's position forward without sounding
// anything.
std::string Note(int duree) {
    return "<note><rest/><duration>" + std::to_string(duree) + "</duration></note>";
}

// Reads one column from every row of a table; every cell in that column must hold an item.
QStringList Colonne(const QTableWidget* table, int colonne) {
    QStringList v;
    for (int i = 0; i < table->rowCount(); ++i)
        v << table->item(i, colonne)->text();
    return v;
}

} // namespace

class TestEchangeGrilles : public QObject {
    Q_OBJECT
  private slots:
    void fusionnes_et_ecartes_sont_listes();
    void un_refus_nomme_le_fichier();
};

void TestEchangeGrilles::fusionnes_et_ecartes_sont_listes() {
    QTemporaryDir dossier;
    const std::string chemin = QDir(dossier.path()).filePath("seizes.musicxml").toStdString();
    // With 4 divisions per quarter, a division is a sixteenth. C at 0 and D m at 1 share the first
    // eighth, so one is merged into the other. G's offset of 40 carries it past the 16 divisions
    // the rests fill, and "H" is no note step, so both are set aside. The temporary stream closes
    // at the end of the statement, before the import reads the file.
    std::ofstream(chemin)
        << "<score-partwise><part id=\"P1\"><measure><attributes><divisions>4</divisions>"
           "</attributes>" +
               Harmonie("C", "major") + Note(1) + Harmonie("D", "minor") + Note(1) +
               Harmonie("G", "dominant", "<offset>40</offset>") + Harmonie("H", "major") +
               Note(14) + "</measure></part></score-partwise>";
    bool vue = false;
    quandModal<frmApproximations>([&](frmApproximations* boite) {
        vue = true;
        QCOMPARE(boite->windowTitle(), QStringLiteral("Accords à vérifier"));
        // This score is expected to raise no approximation table, only the merged and the
        // discarded lists.
        QVERIFY(boite->findChild<QTableWidget*>(QStringLiteral("Table_Approximations")) == nullptr);
        auto* fusionnes = boite->findChild<QTableWidget*>(QStringLiteral("Table_Fusionnes"));
        auto* ecartes = boite->findChild<QTableWidget*>(QStringLiteral("Table_Ecartes"));
        QVERIFY(fusionnes && ecartes);
        QVERIFY(boite->findChild<QLabel*>(QStringLiteral("Table_Fusionnes_Titre"))
                    ->text()
                    .contains(QStringLiteral("Accords fusionnés")));
        QVERIFY(boite->findChild<QLabel*>(QStringLiteral("Table_Ecartes_Titre"))
                    ->text()
                    .contains(QStringLiteral("Accords écartés")));
        QCOMPARE(Colonne(fusionnes, 1), QStringList{QStringLiteral("1.1.1")});
        QCOMPARE(Colonne(fusionnes, 2), QStringList{QStringLiteral("Dm")});
        QCOMPARE(Colonne(fusionnes, 3), QStringList{QStringLiteral("C")});
        // Both discarded chords come from the single measure, so each is reported as "mesure 1".
        QCOMPARE(Colonne(ecartes, 0),
                 (QStringList{QStringLiteral("mesure 1"), QStringLiteral("mesure 1")}));
        QCOMPARE(Colonne(ecartes, 1), (QStringList{QStringLiteral("G7"), QStringLiteral("H")}));
        // Accepting closes the box so that Importer_Chemin, which waits on it, can return.
        boite->accept();
    });
    const auto grille = Importer_Chemin(nullptr, chemin);
    QVERIFY(vue);
    QVERIFY(grille.has_value());
    QCOMPARE(QString::fromStdString(grille->Lignes[0].Accord), QStringLiteral("C"));
}

void TestEchangeGrilles::un_refus_nomme_le_fichier() {
    QTemporaryDir dossier;
    const std::string chemin = QDir(dossier.path()).filePath("vide.musicxml").toStdString();
    // A single empty measure holds no symbol, so the import refuses the file.
    std::ofstream(chemin) << "<score-partwise><part id=\"P1\"><measure/></part></score-partwise>";
    QString message;
    quandModal<Avertissement2>([&](Avertissement2* boite) {
        message = boite->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        boite->accept();
    });
    QVERIFY(!Importer_Chemin(nullptr, chemin).has_value());
    // The message names the file by its base name in French quotes, not by its full temporary
    // path.
    QVERIFY2(message.contains(
                 QStringLiteral("La partition « vide.musicxml » ne contient aucun symbole")),
             qPrintable(message));
}

// QTEST_MAIN creates the QApplication that the windows, and the timers the modal watcher runs on
// qApp, need.
QTEST_MAIN(TestEchangeGrilles)
#include "tst_Echange_Grilles.moc"
