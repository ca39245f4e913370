// The advanced scale search: the refusals before opening, the context built from the grid's
// block, both note sets, the scale kinds, the choice and the write-back over the block.
#include "search/gammes_avancees.h"

#include "analysis/analyse.h"
#include "theory/modes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace quarnel;
using namespace quarnel::search;

namespace {

// A context whose common notes are all of class normal.
Contexte_Recherche Contexte_Normal(const std::vector<std::string>& notes) {
    Contexte_Recherche c;
    for (const auto& n : notes) {
        const auto pc = static_cast<std::size_t>(theory::Index_Tonique(n));
        c.Notes_Communes[pc] = n;
        c.Notes_Normales[pc] = n;
    }
    return c;
}

std::vector<std::string> Textes(const Resultat_Gammes& r) {
    std::vector<std::string> t;
    for (const auto& l : r.Lignes)
        t.push_back((l.Entete ? "# " : "") + l.Texte);
    return t;
}

const Ligne_Gamme* Ligne(const Resultat_Gammes& r, std::string_view texte) {
    for (const auto& l : r.Lignes)
        if (l.Texte == texte) return &l;
    return nullptr;
}

TEST(RechercheGammes, SansAlterationsSurLesNotesDeDo) {
    const Contexte_Recherche c = Contexte_Normal({"c", "d", "e", "f", "g", "a", "b"});
    const Resultat_Gammes r = Rechercher_Gammes(c, Option_Gammes::Sans_Alterations);
    EXPECT_EQ(Textes(r),
              (std::vector<std::string>{
                  "# BLUES", "# PENTATONIQUES  MINEURES", "D Pentatonique Mineure",
                  "E Pentatonique Mineure", "A Pentatonique Mineure", "# MAJEURES", "C Majeur",
                  "# MINEURES  HARMONIQUES", "# MINEURES MELODIQUES", "# MAJEURES  HARMONIQUES"}));
    EXPECT_FALSE(r.Avertissement);
    const Ligne_Gamme* d = Ligne(r, "D Pentatonique Mineure");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Notes, (std::vector<std::string>{"d", "f", "g", "a", "c"}));
    EXPECT_EQ(d->Classes, std::vector<Classe_Note>(5, Classe_Note::Normale));
}

TEST(RechercheGammes, BluesSurLaSeulementAvecSesSixNotes) {
    const std::vector<std::string> blues = {"a", "c", "d", "d#", "e", "g"};
    const Resultat_Gammes r =
        Rechercher_Gammes(Contexte_Normal(blues), Option_Gammes::Sans_Alterations);
    const Ligne_Gamme* a = Ligne(r, "A Blues");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Notes, blues);

    // The same notes with d# shown in yellow: a borrowed note is left out of this note set.
    Contexte_Recherche marque = Contexte_Normal(blues);
    marque.Notes_Normales[3].clear();
    marque.Notes_Marquees[3] = "d#";
    EXPECT_EQ(Ligne(Rechercher_Gammes(marque, Option_Gammes::Sans_Alterations), "A Blues"),
              nullptr);
    // Without d# at all, neither.
    EXPECT_EQ(Ligne(Rechercher_Gammes(Contexte_Normal({"a", "c", "d", "e", "g"}),
                                      Option_Gammes::Sans_Alterations),
                    "A Blues"),
              nullptr);
}

TEST(RechercheGammes, UsuellesSeulementLesTonalitesCommunes) {
    // The notes of C major and A harmonic minor, g# brought by a borrowing; C harmonic major
    // (c d e f g g# b) fits them too but is no common key.
    Contexte_Recherche c;
    for (const std::string n : {"c", "d", "e", "f", "g", "g#", "a", "b"})
        c.Notes_Tonalites_Communes[static_cast<std::size_t>(theory::Index_Tonique(n))] = n;
    c.Notes_Emprunts[8] = "g#";
    c.Gammes_Tonalites_Communes[0] = "C Majeur";
    c.Gammes_Tonalites_Communes[1] = "A Mineur Harmonique";
    const Resultat_Gammes r = Rechercher_Gammes(c, Option_Gammes::Usuelles);
    EXPECT_EQ(Textes(r),
              (std::vector<std::string>{"# MAJEURES", "C Majeur", "# MINEURES  HARMONIQUES",
                                        "A Mineur Harmonique", "# MINEURES MELODIQUES",
                                        "# MAJEURES  HARMONIQUES"}));
    const Ligne_Gamme* a = Ligne(r, "A Mineur Harmonique");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Notes, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g#"}));
    EXPECT_EQ(a->Classes.back(), Classe_Note::Marquee);
    EXPECT_EQ(a->Classes.front(), Classe_Note::Normale);
}

TEST(RechercheGammes, AvertissementQuandLaListeEstPleine) {
    const Contexte_Recherche c = Contexte_Normal({"c", "d", "e", "f", "g", "a", "b"});
    const Resultat_Gammes r = Rechercher_Gammes(c, Option_Gammes::Sans_Alterations, 4);
    ASSERT_TRUE(r.Avertissement);
    EXPECT_EQ(*r.Avertissement,
              " Attention !...\n\n Je n'ai plus assez de lignes pour afficher des "
              "gammes.\n\n Vous devez cliquer sur le bouton'Effacer'");
    // BLUES and the four lines of the minor pentatonics; the major scales come with more than
    // four lines used and stop the search.
    EXPECT_EQ(r.Lignes.size(), 5u);
}

TEST(RechercheGammesEtat, ChoixOptionsEtOK) {
    Recherche_Gammes f(Contexte_Normal({"c", "d", "e", "f", "g", "a", "b"}));
    EXPECT_EQ(f.Option(), Option_Gammes::Usuelles);
    // No common key: only the four family headers.
    EXPECT_EQ(f.Resultat().Lignes.size(), 4u);
    f.Choisir_Option(Option_Gammes::Sans_Alterations);
    f.Cliquer_Ligne(6); // C Majeur
    EXPECT_EQ(f.Label2(), "C Majeur");
    EXPECT_EQ(f.Contexte().Gamme_Choisie, "C Majeur");
    EXPECT_EQ(f.Contexte().Notes_Gamme_Choisie,
              (std::array<std::string, 7>{"c", "d", "e", "f", "g", "a", "b"}));
    // Switching options keeps the chosen scale's display.
    f.Choisir_Option(Option_Gammes::Usuelles);
    EXPECT_EQ(f.Label2(), "C Majeur");
    f.OK();
    EXPECT_TRUE(f.Ecrire_Gamme());

    // A header line empties the choice; a double click on the label empties it too.
    Recherche_Gammes g(Contexte_Normal({"c", "d", "e", "f", "g", "a", "b"}));
    g.Choisir_Option(Option_Gammes::Sans_Alterations);
    g.Cliquer_Ligne(0);
    EXPECT_EQ(g.Label2(), "");
    EXPECT_EQ(g.Contexte().Gamme_Choisie, "");
    g.Cliquer_Ligne(2);
    g.Vider_Label2();
    g.OK();
    EXPECT_FALSE(g.Ecrire_Gamme());
}

// ---- From the grid ---------------------------------------------------------------------------

grid::Grille Grille(const std::vector<std::pair<std::string, std::string>>& lignes) {
    grid::Grille g;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        g.Lignes[i].Tonalite = lignes[i].first;
        g.Lignes[i].Accord = lignes[i].second;
    }
    analysis::Analyser_Tout(g);
    g.Choisir_Ligne_Courante(static_cast<int>(lignes.size()) - 1);
    g.Taille_Selection = g.Ligne_Courante();
    return g;
}

TEST(PreparerRechercheGammes, Refus) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> lignes;
        std::string refus;
    } cas[] = {
        // Four common notes (c, c#, f, g): too few to look for scales.
        {"quatre_notes",
         {{"A# MinH", "C# 7M5#"}, {"C MinH", "F m"}, {"C MinH", "G 7"}, {"F MinH", "C 7"}},
         " Désolé !...\n\n Je ne peux pas trouver de gammes dans cette sélection. \n\n Chaque "
         "ligne de la sélection doit possèder une tonalité et un accord.\n\n Si c'est bien le "
         "cas, alors vous ètes sur une limitation de la recherche avancée."},
        // A line without a chord clears the common notes.
        {"ligne_sans_accord",
         {{"C Maj", "C"}, {"C Maj", ""}},
         " Désolé !...\n\n Je ne peux pas trouver de gammes dans cette sélection. \n\n Chaque "
         "ligne de la sélection doit possèder une tonalité et un accord.\n\n Si c'est bien le "
         "cas, alors vous ètes sur une limitation de la recherche avancée."},
        {"accord_hors_tonalite",
         {{"C Maj", "C"}, {"C Maj", "E 7"}},
         "Attention!\n\nLigne 2 : un Accord n'appartient au Mode correspondant."},
    };
    for (const Cas& c : cas) {
        grid::Grille g = Grille(c.lignes);
        const Preparation_Recherche_Gammes p = Preparer_Recherche_Gammes(g);
        ASSERT_TRUE(p.Refus) << c.nom;
        EXPECT_EQ(*p.Refus, c.refus) << c.nom;
    }
}

const std::vector<std::pair<std::string, std::string>> Sept_Lignes = {
    {"C Maj", "C"},   {"C Maj", "D m7"}, {"A MinH", "E 7"}, {"C Maj", "F"},
    {"C Maj", "G 7"}, {"A MinH", "A m"}, {"C Maj", "C 7M"}};

TEST(PreparerRechercheGammes, ContexteDuBloc) {
    grid::Grille g = Grille(Sept_Lignes);
    const Preparation_Recherche_Gammes p = Preparer_Recherche_Gammes(g);
    ASSERT_FALSE(p.Refus) << *p.Refus;
    const Contexte_Recherche& c = p.Contexte;
    EXPECT_EQ(c.Derniere_Ligne, 6);
    EXPECT_EQ(c.Clef, "#");
    EXPECT_EQ(c.Accords[0], "C 7M"); // the current line first
    EXPECT_EQ(c.Tonalites[4], "A MinH");
    EXPECT_EQ(c.Degres[0], "I");
    EXPECT_EQ(c.Degres[4], "V");
    // The keys' common notes: those of C major and A harmonic minor.
    for (const std::string n : {"c", "d", "e", "f", "a", "b"})
        EXPECT_EQ(c.Notes_Normales[static_cast<std::size_t>(theory::Index_Tonique(n))], n) << n;
    for (std::size_t pc = 0; pc < 12; ++pc) {
        EXPECT_FALSE(!c.Notes_Normales[pc].empty() && !c.Notes_Marquees[pc].empty());
        EXPECT_EQ(c.Notes_Communes[pc].empty(),
                  c.Notes_Normales[pc].empty() && c.Notes_Marquees[pc].empty());
    }
}

TEST(EcrireReponseGammes, SeptLignesEnUneAnnulation) {
    grid::Grille g = Grille(Sept_Lignes);
    analysis::Analyseur suite;
    Preparation_Recherche_Gammes p = Preparer_Recherche_Gammes(g);
    ASSERT_FALSE(p.Refus);
    p.Contexte.Gamme_Choisie = "C Majeur";
    const grid::Resultat_Saisie r = Ecrire_Reponse_Gammes(g, p.Contexte, true, suite);
    EXPECT_TRUE(r.Accepte);
    EXPECT_TRUE(g.DDirty());
    for (std::size_t l = 0; l < 7; ++l) {
        EXPECT_EQ(g.Lignes[l].Gamme, "C Maj") << l;
        const auto& cellules = g.Analyse.Lignes[l].Cellules_Gamme;
        EXPECT_EQ(cellules[0].Couleur_Texte, Sept_Lignes[l].first == "C Maj" ? 0x0000FF : 0x004000)
            << l;
        EXPECT_EQ(cellules[1].Texte, "c");
        EXPECT_EQ(cellules[7].Texte, "b");
        EXPECT_EQ(cellules[8].Texte, "");
        // g is no note of A harmonic minor: marked on those lines only.
        EXPECT_EQ(cellules[5].Couleur_Fond, Sept_Lignes[l].first == "A MinH" ? 0x669987 : 0xC6E1DC)
            << l;
    }
    // The analysis gives the same scale column back.
    const auto avant = g.Analyse.Lignes[2].Cellules_Gamme;
    analysis::Analyser_Tout(g);
    EXPECT_EQ(g.Analyse.Lignes[2].Cellules_Gamme, avant);

    EXPECT_TRUE(grid::Restaurer_Annulation(g).Effectuee);
    for (std::size_t l = 0; l < 7; ++l)
        EXPECT_EQ(g.Lignes[l].Gamme, "") << l;
}

TEST(EcrireReponseGammes, RienSansOKNiGamme) {
    grid::Grille g = Grille(Sept_Lignes);
    analysis::Analyseur suite;
    Contexte_Recherche c = Preparer_Recherche_Gammes(g).Contexte;
    c.Gamme_Choisie = "C Majeur";
    EXPECT_FALSE(Ecrire_Reponse_Gammes(g, c, false, suite).Accepte);
    c.Gamme_Choisie = " ";
    EXPECT_FALSE(Ecrire_Reponse_Gammes(g, c, true, suite).Accepte);
    EXPECT_EQ(g.Lignes[0].Gamme, "");
}

} // namespace
