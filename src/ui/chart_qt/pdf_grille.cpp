#include "ui/chart_qt/pdf_grille.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdio>
#include <memory>

#include "base/fichier_atomique.h"
#include "ui/chart_qt/peintre_grille.h"

namespace quarnel::chart_qt {

Export_Pdf Ecrire_Pdf(const grid::Grille& grille, const chart::Options_Impression& options,
                      const std::string& chemin) {
    Export_Pdf r;
    chart::Options_Impression o = options;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    Fixer_Page(o, a4);
    r.mise_en_page = chart::Mise_En_Page(grille, o);
    if (r.mise_en_page.Refus) return r;

    // Written in memory first, then replacing the file whole: a failure leaves no half a PDF.
    QByteArray octets;
    {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&tampon);
        pdf.setPageLayout(a4);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Quarnel"));
        pdf.setTitle(QString::fromStdString(o.Titre));
        if (!Peindre_Grille(pdf, r.mise_en_page)) {
            r.erreur = "Le PDF n'a pas pu être dessiné.";
            return r;
        }
    }
    r.erreur = base::Ecrire_Fichier_Atomique(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    return r;
}

Export_Pdf Ecrire_Pdf_Sans_Fenetre(const grid::Grille& grille,
                                   const chart::Options_Impression& options,
                                   const std::string& chemin) {
    std::unique_ptr<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        // Only this command needs Qt: no display is wanted, whatever the environment says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The command answers on its own streams: Qt's notes about a desktop session it does
        // not need (no runtime folder, no display) would only blur its standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(m));
        });
        static int argc = 1;
        static char nom[] = "quarnel-cli";
        static char* argv[] = {nom, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return Ecrire_Pdf(grille, options, chemin);
}

} // namespace quarnel::chart_qt
