#include "ui/help_links.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quarnel::ui {

void ouvrirPageWeb(const std::string& adresse) {
    const QUrl url(QString::fromStdString(adresse), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return;
    (void)QDesktopServices::openUrl(url);
}

} // namespace quarnel::ui
