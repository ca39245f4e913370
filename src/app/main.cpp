// The window program: Qt application, then the start-up sequence.
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quarnel"));
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    return quarnel::ui::Main(application);
}
