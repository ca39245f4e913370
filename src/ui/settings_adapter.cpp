#include "ui/settings_adapter.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>

namespace quarnel::ui {

namespace {

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

class QtSettingsStore final : public SettingsStore {
  public:
    QtSettingsStore() : settings_(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")) {}

    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) override {
        const QString path = keyPath(section, key);
        if (!settings_.contains(path)) {
            settings_.setValue(path, QString::fromStdString(fallback));
            return fallback;
        }
        return settings_.value(path).toString().toStdString();
    }

    void write(const std::string& section, const std::string& key,
               const std::string& value) override {
        settings_.setValue(keyPath(section, key), QString::fromStdString(value));
    }

  private:
    QSettings settings_;
};

} // namespace

std::unique_ptr<SettingsStore> makeUserSettingsStore() {
    return std::make_unique<QtSettingsStore>();
}

Reglages_Demarrage Lire_Reglages_Demarrage(SettingsStore& store) {
    Reglages_Demarrage r;
    // A drive root means nothing on this platform: the user's home folder stands in for it.
    const std::string defaut_repert = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    r.Repert = store.read("Croquelin", "Repert", defaut_repert);
    if (!QFileInfo(QString::fromStdString(r.Repert)).isDir()) {
        r.Repert = defaut_repert;
        store.write("Croquelin", "Repert", r.Repert);
    }
    r.Canal = store.read("Canal_MIDI", "Canal", "0");
    r.Silencieux = store.read("Silencieux_MIDI", "Silencieux", "0");
    r.Octave = store.read("Octave_MIDI", "Octave", "1");
    r.Type_Notation = store.read("Type_de_Notation", "TypeNotation", "0") != "0";
    return r;
}

Liens_Web Lire_Liens_Web(SettingsStore& store) {
    Liens_Web l;
    l.Aide = store.read("Liens_Web", "Aide", "https://quarnel.org/manuel.html");
    l.Don = store.read("Liens_Web", "Don", "https://quarnel.org/a-propos.html");
    l.Site = store.read("Liens_Web", "Site", "https://quarnel.org/");
    return l;
}

} // namespace quarnel::ui
