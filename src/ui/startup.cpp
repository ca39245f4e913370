/*
 * Starts the window program. It turns the command line into the start-up file name and installs
 * Qt's French texts when they are available. It then shows the start-up picture modally, builds
 * and shows the main window, and enters the event loop. An exception from reading the command
 * line, the picture or the window drops the window, shows a warning and ends with status 1.
 */
#include "ui/startup.h"

#include "ui/Avertissement2.h"
#include "ui/aides_debutant.h"
#include "ui/frmAbout1.h"
#include "ui/frmNotePad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <memory>

namespace quarnel::ui {

std::string Fichier_Ligne_Commande(const QStringList& arguments) {
    // The arguments after the program name are joined with spaces, so a path split at its blanks
    // comes back whole: ["prog", "My", "song"] gives "My song".
    const QString ligne = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    // No argument, or only blanks, gives "Non", which stands for no file.
    if (ligne.isEmpty()) return "Non";
    QString chemin = ligne;
    // The shell has normally removed them; a launcher may pass them on.
    if (chemin.size() >= 2 && chemin.startsWith(QLatin1Char('"')) &&
        chemin.endsWith(QLatin1Char('"')))
        chemin = chemin.mid(1, chemin.size() - 2);
    // A line that was only a pair of quotes leaves an empty path, which also answers "Non".
    return chemin.isEmpty() ? std::string("Non") : chemin.toStdString();
}

bool Charger_Traduction_Qt(QApplication& application) {
    auto* traduction = new QTranslator(&application);
    if (!traduction->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is deleted at once rather than left to its application parent until exit.
        delete traduction;
        return false;
    }
    QApplication::installTranslator(traduction);
    return true;
}

int Main(QApplication& application) {
    // The result is ignored: without the translation, Qt's own texts stay in their default
    // language.
    Charger_Traduction_Qt(application);
    std::unique_ptr<frmNotePad> principale;
    try {
        const std::string Fichier_Demarrage = Fichier_Ligne_Commande(application.arguments());
        {
            // The picture is scoped so that its dialog is destroyed before the main window is
            // built.
            frmAbout1 image;
            image.exec();
        }
        QElapsedTimer chrono;
        chrono.start();
        principale = std::make_unique<frmNotePad>(makeUserSettingsStore(), Fichier_Demarrage);
        principale->show();
        // Lets the shown window paint before the once-per-user advice opens over it.
        QApplication::processEvents();
        // Once per user: where the commands stand when the desktop takes Alt + click.
        Afficher_Conseil_Demarrage(principale.get(), *makeUserSettingsStore());
        // The time printed runs from just before the window was built until after the advice, in
        // milliseconds (nanoseconds / 1e6).
        if (qEnvironmentVariableIsSet("QUARNEL_TRACE_DEMARRAGE"))
            std::fprintf(stderr, "frmNotePad montree: %.1f ms\n",
                         static_cast<double>(chrono.nsecsElapsed()) / 1e6);
    } catch (const std::exception&) {
        // The window is destroyed before the warning, so no half-built window stays on screen
        // behind it.
        principale.reset();
        Avertissement2::Afficher(
            nullptr,
            QStringLiteral("Désolé ! Le logiciel ne peut pas démarrer. Le 'Lecteur Windows Media "
                           "PLayer' doit avoir été préalablement lancé au moins une fois avec un "
                           "fichier MIDI."),
            1);
        return 1;
    }
    // Reached only when start-up succeeded; the event loop's status becomes the program's status.
    return application.exec();
}

} // namespace quarnel::ui
