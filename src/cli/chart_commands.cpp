// The chord chart of a grid as a PDF. The only command that needs Qt (its PDF writer, on the
// offscreen platform): a build without Qt keeps the command and says it is not there.
#include <string>

#include "analysis/analyse.h"
#include "chart/grille_imprimee.h"
#include "cli/commands.h"
#ifdef QUARNEL_PDF
#include "ui/chart_qt/pdf_grille.h"
#endif

namespace quarnel::cli {

using json = nlohmann::ordered_json;

json Commande_Export_Pdf(Arguments args, const Options&) {
    Arguments_Commande a(args, "export-pdf");
    chart::Options_Impression options;
    options.Analyse = a.Drapeau("--analysis");
    options.Gammes = a.Drapeau("--scales");
    const auto fichiers = a.Positionnels(2, 2);
#ifdef QUARNEL_PDF
    grid::Grille grille = Lire_Grille(fichiers[0]);
    analysis::Analyser_Tout(grille);
    options.Titre = chart::Titre_Grille(grille);
    const chart_qt::Export_Pdf x = chart_qt::Ecrire_Pdf_Sans_Fenetre(grille, options, fichiers[1]);
    if (x.mise_en_page.Refus) throw Reponse_Refus(json{{"message", x.mise_en_page.Refus->texte}});
    if (!x.erreur.empty()) throw Erreur_Fichier(fichiers[1] + ": " + x.erreur);
    return json{{"file", fichiers[1]},
                {"pages", x.mise_en_page.Pages.size()},
                {"measures", x.mise_en_page.Nombre_Mesures}};
#else
    throw Reponse_Refus(
        json{{"message", "export-pdf is not available: this quarnel-cli was built without Qt"}});
#endif
}

} // namespace quarnel::cli
