// The per-user settings store over QSettings, in a temporary place.
#include "ui/qt_settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel;
using namespace quarnel::ui;

namespace {
// Maps a missing key to "<absent>", so a QCOMPARE can tell a missing key from one stored with an
// empty value.
QString lu(const Magasin_QSettings& m, std::string_view section, std::string_view cle) {
    return QString::fromStdString(m.Lire(section, cle).value_or("<absent>"));
}
} // namespace

class TestQtSettings : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void relit_ce_qui_est_ecrit_avec_les_accents();
    void regle_de_lecture_du_noyau();

  private:
    // Lives as long as the test object, so every test case writes into the same settings folder.
    QTemporaryDir dossier_;
};

void TestQtSettings::initTestCase() {
    QVERIFY(dossier_.isValid());
    // Both formats point at the temporary folder before any store is built, so no test reads or
    // writes the real user settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier_.path());
}

void TestQtSettings::relit_ce_qui_est_ecrit_avec_les_accents() {
    {
        Magasin_QSettings m;
        QVERIFY(m.Fichier().startsWith(dossier_.path()));
        QVERIFY(m.Fichier().contains(QStringLiteral("Quarnel")));
        QVERIFY(!m.Lire("Répertoire", "Repert_Ouvrir").has_value());
        m.Ecrire("Répertoire", "Repert_Ouvrir", "/home/élise/grilles");
        m.Ecrire("Répertoire_CSV", "Repert_SaveAs_CSV", "c:\\");
        // An empty value must come back as an empty string, not as a missing key, as checked
        // below.
        m.Ecrire("NomDevice_MIDI", "NomDevice", "");
        // Flushed to disk so that the second store, built from the file, sees these writes.
        m.Synchroniser();
    }
    // A new store reads the file back.
    const Magasin_QSettings relu;
    QCOMPARE(lu(relu, "Répertoire", "Repert_Ouvrir"), QString::fromUtf8("/home/élise/grilles"));
    QCOMPARE(lu(relu, "Répertoire_CSV", "Repert_SaveAs_CSV"), QString::fromUtf8("c:\\"));
    QCOMPARE(lu(relu, "NomDevice_MIDI", "NomDevice"), QString::fromUtf8(""));
    // Sections are distinct, and names are case-sensitive.
    QVERIFY(!relu.Lire("Repertoire", "Repert_Ouvrir").has_value());
    QVERIFY(!relu.Lire("Répertoire", "repert_ouvrir").has_value());
}

void TestQtSettings::regle_de_lecture_du_noyau() {
    Magasin_QSettings m;
    // "25" is stored here, yet the read below expects the default "1".
    m.Ecrire("Octave_MIDI", "Octave", "25");
    // The reread after syncing shows that the default answered here was also written back,
    // replacing "25".
    QCOMPARE(io::Lire_Reglage(m, "Octave_MIDI", "Octave", "1"), std::string("1"));
    // A key never written gets its default, and that default is written back too.
    QCOMPARE(io::Lire_Reglage(m, "Canal_MIDI", "Canal", "0"), std::string("0"));
    m.Synchroniser();
    const Magasin_QSettings relu;
    QCOMPARE(lu(relu, "Octave_MIDI", "Octave"), QString::fromUtf8("1"));
    QCOMPARE(lu(relu, "Canal_MIDI", "Canal"), QString::fromUtf8("0"));
}

QTEST_MAIN(TestQtSettings)
#include "tst_qt_settings.moc"
