// The program's name, version and release date as the about windows show them.
#pragma once

#include <QString>

#include "quarnel_version.h"

namespace quarnel::ui {

inline QString nomProgramme() {
    return QStringLiteral("Quarnel");
}
inline QString versionProgramme() {
    return QStringLiteral("Version " QUARNEL_VERSION);
}
inline QString dateVersion() {
    return QStringLiteral("12/12/2026");
}

} // namespace quarnel::ui
