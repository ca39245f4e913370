/*
 * Opens web addresses through QDesktopServices. On Unix desktops other than macOS, it can route
 * http and https addresses to an `Ouverture_Pages` object, which looks for a browser before
 * running xdg-open. The two-argument `ouvrirPageWeb` stores the asking window in `Demandeur` for
 * the length of its call. This lets the handler, run from inside `openUrl`, show its failure box
 * over that window.
 */
#include "ui/help_links.h"

#include "ui/frmTip.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace quarnel::ui {

namespace {

// The window asking for the page, for the box that says it did not open.
QPointer<QWidget>& Demandeur() {
    // A QPointer turns null when its window is destroyed, so a deleted window is not handed to the
    // box as parent.
    static QPointer<QWidget> fenetre;
    return fenetre;
}

// Whether xdg-open will find a program to show a web page: a browser named in BROWSER, the
// desktop's choice for web addresses, or one of the browsers it tries in turn.
bool Navigateur_Present() {
    // Any non-empty BROWSER counts, without checking the program it names.
    if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
    QProcess choix;
    choix.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/https")});
    // The desktop's choice counts only when the query finishes within three seconds, exits with 0
    // and prints something. Otherwise the fixed list of browsers is searched on PATH.
    if (choix.waitForFinished(3000) && choix.exitCode() == 0 &&
        !choix.readAllStandardOutput().trimmed().isEmpty())
        return true;
    for (const char* nom : {"x-www-browser", "www-browser", "firefox", "firefox-esr", "chromium",
                            "chromium-browser", "google-chrome", "epiphany", "konqueror", "falkon",
                            "seamonkey", "links2", "elinks", "links", "lynx", "w3m"})
        if (!QStandardPaths::findExecutable(QLatin1String(nom)).isEmpty()) return true;
    return false;
}

QString Message_Page(const QString& cause, const QString& adresse) {
    return QStringLiteral("La page n'a pas pu être ouverte : %1.\rSon adresse :\r%2")
        .arg(cause, adresse);
}

constexpr const char* Schemas[] = {"http", "https"};

class Ouverture_Pages : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Going with the application: the handlers must not outlive the object they call.
    ~Ouverture_Pages() override {
        for (const char* schema : Schemas)
            QDesktopServices::unsetUrlHandler(QLatin1String(schema));
    }

  public slots:
    void ouvrir(const QUrl& url) {
        const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        QString cause;
        // A missing xdg-open and a missing browser give the same message. A false `startDetached`
        // means xdg-open itself could not be started.
        if (xdg.isEmpty() || !Navigateur_Present())
            cause = QStringLiteral("aucun navigateur n'est installé");
        else if (!QProcess::startDetached(xdg, {url.toString()}))
            cause = QStringLiteral("aucun navigateur ne l'a prise");
        // Nothing is shown on success, since xdg-open reports back no result here.
        if (!cause.isEmpty()) frmTip::Afficher(Demandeur(), Message_Page(cause, url.toString()));
    }
};

} // namespace

bool ouvrirPageWeb(const std::string& adresse) {
    const QUrl url(QString::fromStdString(adresse), QUrl::StrictMode);
    // A malformed or scheme-less address gives false before reaching the desktop. StrictMode
    // refuses invalid characters instead of correcting them.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

void ouvrirPageWeb(QWidget* parent, const std::string& adresse) {
    // Set for this call only, so a later page opened without a parent does not reuse this window.
    Demandeur() = parent;
    const bool ouverte = ouvrirPageWeb(adresse);
    Demandeur() = nullptr;
    // This box covers a refusal by `ouvrirPageWeb` itself, such as a bad address, which never
    // reaches the handler.
    if (ouverte) return;
    frmTip::Afficher(parent, Message_Page(QStringLiteral("aucun navigateur ne l'a prise"),
                                          QString::fromStdString(adresse)));
}

void Installer_Ouverture_Pages() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    static QPointer<Ouverture_Pages> installee;
    // A second call, or one before the application exists, does nothing. The QPointer turns null
    // once the application deletes the object.
    if (installee || QCoreApplication::instance() == nullptr) return;
    // Parented to the application, so it is deleted with it, and its destructor removes both
    // handlers.
    installee = new Ouverture_Pages(QCoreApplication::instance());
    for (const char* schema : Schemas)
        QDesktopServices::setUrlHandler(QLatin1String(schema), installee, "ouvrir");
#endif
}

} // namespace quarnel::ui

#include "help_links.moc"
