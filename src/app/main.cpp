// The window program: Qt application, then the start-up sequence.
#include "ui/startup.h"

#include "quarnel_version.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it works without a display (scripts, package checks).
    // Only as the sole argument: anything else is the path of a grid file.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("quarnel " QUARNEL_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("Usage : quarnel [FICHIER.zic2]\n"
                  "Ouvre Quarnel, avec la grille de composition FICHIER si elle est donnée.\n\n"
                  "  --help     cette aide\n"
                  "  --version  la version du logiciel\n\n"
                  "Voir aussi : man quarnel, quarnel-cli --help");
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationVersion(QStringLiteral(QUARNEL_VERSION));
    // Ties the windows to the installed desktop entry: its icon and name in docks and switchers.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quarnel.Quarnel"));
    // The installed icon, found as the menu finds it; empty (the platform's default) when the
    // program runs from its build folder.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quarnel.Quarnel")));
    return quarnel::ui::Main(application);
}
