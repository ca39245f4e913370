#include "ui/settings_adapter.h"

#include <QSettings>
#include <QString>

namespace quarnel::ui {

namespace {

QString cheminCle(std::string_view section, std::string_view cle) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
}

class Magasin_QSettings final : public io::Magasin_Reglages {
  public:
    Magasin_QSettings() : settings_(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")) {}

    std::optional<std::string> Lire(std::string_view section, std::string_view cle) const override {
        const QString chemin = cheminCle(section, cle);
        if (!settings_.contains(chemin)) return std::nullopt;
        return settings_.value(chemin).toString().toStdString();
    }

    void Ecrire(std::string_view section, std::string_view cle, std::string_view valeur) override {
        settings_.setValue(cheminCle(section, cle),
                           QString::fromUtf8(valeur.data(), static_cast<qsizetype>(valeur.size())));
    }

  private:
    QSettings settings_;
};

} // namespace

std::unique_ptr<io::Magasin_Reglages> makeUserSettingsStore() {
    return std::make_unique<Magasin_QSettings>();
}

Liens_Web Lire_Liens_Web(io::Magasin_Reglages& magasin) {
    Liens_Web l;
    l.Aide = io::Lire_Reglage(magasin, "Liens_Web", "Aide", "https://quarnel.org/manuel.html");
    l.Don = io::Lire_Reglage(magasin, "Liens_Web", "Don", "https://quarnel.org/a-propos.html");
    l.Site = io::Lire_Reglage(magasin, "Liens_Web", "Site", "https://quarnel.org/");
    return l;
}

} // namespace quarnel::ui
