#include "ui/help_links.h"

#include "ui/frmTip.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quarnel::ui {

bool ouvrirPageWeb(const std::string& adresse) {
    const QUrl url(QString::fromStdString(adresse), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

void ouvrirPageWeb(QWidget* parent, const std::string& adresse) {
    if (ouvrirPageWeb(adresse)) return;
    frmTip::Afficher(parent, QStringLiteral("La page n'a pas pu être ouverte : aucun navigateur "
                                            "ne l'a prise.\rSon adresse :\r%1")
                                 .arg(QString::fromStdString(adresse)));
}

} // namespace quarnel::ui
