/*
 * Stores settings in QSettings under "section/key", converting between UTF-8 views and QString
 * both ways.
 */
#include "ui/qt_settings.h"

#include <QString>

namespace quarnel::ui {

namespace {

// QSettings reads the slash as a group: section "Affichage" with key "taille" gives
// "Affichage/taille".
QString Chemin(std::string_view section, std::string_view cle) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
}

} // namespace

Magasin_QSettings::Magasin_QSettings()
    : settings_(QSettings::UserScope, QStringLiteral("Quarnel"), QStringLiteral("Quarnel")) {}

std::optional<std::string> Magasin_QSettings::Lire(std::string_view section,
                                                   std::string_view cle) const {
    const QString chemin = Chemin(section, cle);
    // A key that is not stored gives nullopt rather than an empty string, so callers can tell an
    // unset value from one set to empty.
    if (!settings_.contains(chemin)) return std::nullopt;
    return settings_.value(chemin).toString().toStdString();
}

void Magasin_QSettings::Ecrire(std::string_view section, std::string_view cle,
                               std::string_view valeur) {
    settings_.setValue(Chemin(section, cle),
                       QString::fromUtf8(valeur.data(), static_cast<qsizetype>(valeur.size())));
}

void Magasin_QSettings::Synchroniser() {
    settings_.sync();
}

} // namespace quarnel::ui
