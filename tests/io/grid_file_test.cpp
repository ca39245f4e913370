/*
 * Checks the grid file reader and writer and the CSV export. Texte_Fichier_Grille and
 * Lire_Texte_Grille work on text in memory; Ecrire_Fichier_Grille and Lire_Fichier_Grille go
 * through real files. The text tests compare the exact CR LF layout of the DIVERS, TABLES1,
 * FILTRE_VOICEUR and TABLES2 sections, check that a grid survives a write and a read with
 * Attendre_Egales, and check the message given for damaged input. The disk tests each get their
 * own Dossier_Temporaire. They cause failures with a file-size limit, a read-only folder, a path
 * through a file, a missing folder or an existing folder, and follow symbolic links. After a
 * failure the old file, the modified flag and the folder's contents must be unchanged. Text is
 * passed through Utf8_Vers_Windows1252 before it is read back, because the reader expects the
 * bytes as they are on disk.
 */
#include "io/grid_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/csv_export.h"
#include "base/windows1252.h"

using namespace quarnel;
using io::Lire_Texte_Grille;
using io::Texte_Fichier_Grille;

namespace {

namespace fs = std::filesystem;

// Opens in binary mode, so CR bytes and single-byte accented characters come back unchanged for
// the byte-for-byte comparisons below.
std::string Lire_Octets(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes the bytes exactly as given, with no newline translation, so each case controls its own
// CR, LF and non-text bytes.
void Ecrire_Octets(const fs::path& p, std::string_view octets) {
    std::ofstream f(p, std::ios::binary);
    f << octets;
}

// Creates a fresh folder under the system temp directory for each instance. Its name combines the
// process id and a per-process counter, so two instances in one run, or two test processes running
// at once, never share a folder.
class Dossier_Temporaire {
  public:
    Dossier_Temporaire() {
        chemin_ = fs::temp_directory_path() /
                  ("quarnel_io_" + std::to_string(::getpid()) + "_" + std::to_string(compteur_++));
        fs::create_directories(chemin_);
    }
    ~Dossier_Temporaire() {
        std::error_code ec;
        // The owner's rights are added back first because one failure case leaves the folder
        // read-only, and remove_all could not delete its entries otherwise. The error_code
        // overloads keep the destructor from throwing.
        fs::permissions(chemin_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(chemin_, ec);
    }
    fs::path operator/(std::string_view nom) const { return chemin_ / nom; }
    const fs::path& chemin() const { return chemin_; }

  private:
    fs::path chemin_;
    // The counter is shared by every instance and goes up once per construction, which gives each
    // folder a distinct suffix.
    static inline int compteur_ = 0;
};

// Fills the first line, a middle line and the last of 60 lines, uses accented names, a voicer
// filter and non-default listening values, so that one write and read touches both ends of the
// tables. Table_Positions is indexed column first and line second: Table_Positions[31][59] is what
// Position(59, 31) returns in the LF test below.
grid::Grille Grille_Remplie() {
    grid::Grille g;
    g.Metrique_Courante = "6/8";
    // Sets the size to 60 lines before anything is stored at index 59, which is the last of those
    // 60 lines.
    g.FixerNombreLignes(60);
    g.Table_Positions[1][0] = "1.1";
    g.Lignes[0].Tonalite = "D Maj";
    g.Lignes[0].Accord = "A m7";
    g.Lignes[0].Gamme = "C Mineur mélodique";
    g.Table_Positions[1][2] = "2.1";
    g.Lignes[2].Accord = "G 7";
    g.Table_Positions[5][2] = "9.1";
    g.Table_Positions[31][59] = "40.2";
    g.Lignes[59].Gamme = "E Aéolien b5";
    g.Lignes[3].Filtre_Voiceur = {true, false, true, false};
    g.Reglages_Ecoute.Tempo = "96";
    g.Reglages_Ecoute.Programme = 25;
    g.Reglages_Ecoute.Son_Metronome = 39;
    // A negative value checks that a signed field survives the text form. The damaged-file test
    // below looks for its ";-3;" line.
    g.Reglages_Ecoute.Tessiture = -3;
    return g;
}

// Compares every line up to Lignes_Max, not only the first Nombre_Lignes, so content left beyond
// the line count would also show up. Position columns are compared from 1 upward, so column 0 is
// not checked.
void Attendre_Egales(const grid::Grille& a, const grid::Grille& b) {
    EXPECT_EQ(a.Metrique_Courante, b.Metrique_Courante);
    EXPECT_EQ(a.Nombre_Lignes, b.Nombre_Lignes);
    EXPECT_EQ(a.Reglages_Ecoute, b.Reglages_Ecoute);
    for (int j = 0; j < grid::Lignes_Max; ++j) {
        const auto& la = a.Lignes[static_cast<std::size_t>(j)];
        const auto& lb = b.Lignes[static_cast<std::size_t>(j)];
        EXPECT_EQ(la.Numero, lb.Numero) << j;
        EXPECT_EQ(la.Tonalite, lb.Tonalite) << j;
        EXPECT_EQ(la.Accord, lb.Accord) << j;
        EXPECT_EQ(la.Gamme, lb.Gamme) << j;
        EXPECT_EQ(la.Filtre_Voiceur, lb.Filtre_Voiceur) << j;
        for (int i = 1; i < grid::Colonnes_Positions; ++i)
            EXPECT_EQ(a.Position(j, i), b.Position(j, i)) << j << "," << i;
    }
}

} // namespace

// A default grid writes a DIVERS header followed by its 21 fields, each in the form ";value;" and
// each ending in CR LF. TABLES1 then holds a single line, numbered " 1" with a padded number and
// followed by its position and three empty fields. FILTRE_VOICEUR is empty, and TABLES2 holds the
// reference position for line index 0. None of the four accompaniment fields is written.
TEST(FichierGrille, ANewGridWritesTheDefaultFields) {
    const grid::Grille g;
    EXPECT_EQ(
        Texte_Fichier_Grille(g),
        "DIVERS\r\n;4/4;\r\n;1;\r\n;1;\r\n;1;\r\n;1;\r\n;#;\r\n;0;\r\n;1;\r\n;120;\r\n"
        ";1;\r\n;24;\r\n;50;\r\n;100;\r\n;100;\r\n;0;\r\n;0;\r\n;0;\r\n;48;\r\n;100;\r\n"
        ";2;\r\n;0;\r\nTABLES1\r\n; 1;1.1.1;;;;\r\nFILTRE_VOICEUR\r\nTABLES2\r\n;0;1;1.1.1;\r\n");
}

// A successful save clears the modified flag and sets Caption to the path. A read sets the same
// Caption and leaves the grid unmodified.
TEST(FichierGrille, RoundTripsFieldForFieldThroughADiskFile) {
    Dossier_Temporaire dossier;
    grid::Grille g = Grille_Remplie();
    g.Marquer_Modifie();
    const auto chemin = (dossier / "grille.zic2").string();
    const auto ecriture = io::Ecrire_Fichier_Grille(g, chemin);
    ASSERT_TRUE(ecriture.ok) << ecriture.erreur;
    EXPECT_FALSE(g.DDirty());
    EXPECT_EQ(g.Caption, chemin);

    // Accented names are Windows-1252 on disk.
    const std::string octets = Lire_Octets(chemin);
    EXPECT_NE(octets.find("C Mineur m\xE9lodique"), std::string::npos);
    EXPECT_NE(octets.find("; 3;2.1;;G 7;;\r\n"), std::string::npos); // numbered from 1

    // The read result holds the grid only on success. On failure erreur carries the message, which
    // is streamed into the assertion.
    const auto lecture = io::Lire_Fichier_Grille(chemin);
    ASSERT_TRUE(lecture.grille) << lecture.erreur;
    EXPECT_EQ(lecture.grille->Caption, chemin);
    EXPECT_FALSE(lecture.grille->DDirty());
    Attendre_Egales(g, *lecture.grille);
}

// Each case changes one of the four accompaniment values. Once any of them differs from its
// default, all four are written, in the order Accompagnement, Basse_Active, Batterie_Active,
// Decompte. With all of them at their defaults, nothing follows the 21 fields.
TEST(FichierGrille, TheAccompanimentFollowsTheOtherListeningFieldsOnlyWhenSet) {
    const std::string divers = "DIVERS\r\n;4/4;\r\n;1;\r\n;1;\r\n;1;\r\n;1;\r\n;#;\r\n;0;\r\n"
                               ";1;\r\n;120;\r\n;1;\r\n;24;\r\n;50;\r\n;100;\r\n;100;\r\n;0;\r\n"
                               ";0;\r\n;0;\r\n;48;\r\n;100;\r\n;2;\r\n;0;\r\n";
    const std::string reste =
        "TABLES1\r\n; 1;1.1.1;;;;\r\nFILTRE_VOICEUR\r\nTABLES2\r\n;0;1;1.1.1;\r\n";
    const struct {
        std::string_view nom;
        void (*regler)(grid::Reglages_Ecoute&);
        std::string_view lignes; // after the 21 fields every file has
    } cas[] = {
        {"defaults", [](grid::Reglages_Ecoute&) {}, ""},
        {"waltz", [](grid::Reglages_Ecoute& r) { r.Accompagnement = 4; },
         ";4;\r\n;0;\r\n;0;\r\n;0;\r\n"},
        {"bass", [](grid::Reglages_Ecoute& r) { r.Basse_Active = 1; },
         ";0;\r\n;1;\r\n;0;\r\n;0;\r\n"},
        {"drums", [](grid::Reglages_Ecoute& r) { r.Batterie_Active = 1; },
         ";0;\r\n;0;\r\n;1;\r\n;0;\r\n"},
        {"count-in", [](grid::Reglages_Ecoute& r) { r.Decompte = 2; },
         ";0;\r\n;0;\r\n;0;\r\n;2;\r\n"},
    };
    for (const auto& c : cas) {
        grid::Grille g;
        c.regler(g.Reglages_Ecoute);
        const std::string texte = Texte_Fichier_Grille(g);
        EXPECT_EQ(texte, divers + std::string(c.lignes) + reste) << c.nom;
        // The writer's text is UTF-8 while the reader expects the Windows-1252 bytes of a file on
        // disk, so the text is converted before it is read back.
        const auto lecture = Lire_Texte_Grille(base::Utf8_Vers_Windows1252(texte));
        ASSERT_TRUE(lecture.grille) << c.nom << ": " << lecture.erreur;
        EXPECT_EQ(lecture.grille->Reglages_Ecoute, g.Reglages_Ecoute) << c.nom;
    }
    // A file of an earlier version has none of them: the defaults. Lines a later version may add
    // after them are ignored, as these were by the earlier readers.
    const auto ancienne = Lire_Texte_Grille(divers + reste);
    ASSERT_TRUE(ancienne.grille) << ancienne.erreur;
    EXPECT_EQ(ancienne.grille->Reglages_Ecoute, grid::Reglages_Ecoute{});
    // Of the six extra lines, the reader takes the first four (3, 1, 1, 1) and skips "7" and "x".
    // Nombre_Lignes still being 48 shows that the extra lines did not shift the other fields.
    const auto future =
        Lire_Texte_Grille(divers + ";3;\r\n;1;\r\n;1;\r\n;1;\r\n;7;\r\n;x;\r\n" + reste);
    ASSERT_TRUE(future.grille) << future.erreur;
    EXPECT_EQ(future.grille->Reglages_Ecoute.Accompagnement, 3);
    EXPECT_EQ(future.grille->Reglages_Ecoute.Decompte, 1);
    EXPECT_EQ(future.grille->Nombre_Lignes, 48);
}

TEST(FichierGrille, OnlyTheTenthLineFilledNumbersItTenInTables1AndNineInTables2) {
    grid::Grille g;
    g.Table_Positions[1][0].clear();
    g.Table_Positions[1][9] = "5.1.1";
    g.Lignes[9].Accord = "C";
    g.Numeroter_Lignes(false);
    const std::string texte = Texte_Fichier_Grille(g);
    EXPECT_NE(texte.find("TABLES1\r\n;1;;;;;\r\n;10;5.1.1;;C;;\r\nFILTRE_VOICEUR"),
              std::string::npos);
    EXPECT_NE(texte.find("TABLES2\r\n;9;1;5.1.1;\r\n"), std::string::npos);
}

// The first ";#;" in the text is the accidental field of DIVERS. Changing it to ";b;" still reads
// back as Clef "#", and the switches passed to the writer have no effect on what is read.
TEST(FichierGrille, IgnoresTheFamilySwitchesAndTheAccidentalMarkWhenReading) {
    std::string texte = Texte_Fichier_Grille(grid::Grille{}, {false, false, true, false});
    const auto p = texte.find(";#;");
    texte.replace(p, 3, ";b;");
    const auto lecture = Lire_Texte_Grille(texte);
    ASSERT_TRUE(lecture.grille) << lecture.erreur;
    EXPECT_EQ(lecture.grille->Clef, "#");
}

// The first ";48;" in a default grid's text is the stored line count. Setting it to 60 makes the
// reader resize the grid, renumber the last line as " 60" and mark all 60 lines to be computed.
TEST(FichierGrille, ResizesToTheStoredLineCountAndRenumbers) {
    std::string texte = Texte_Fichier_Grille(grid::Grille{});
    texte.replace(texte.find(";48;"), 4, ";60;");
    const auto lecture = Lire_Texte_Grille(texte);
    ASSERT_TRUE(lecture.grille) << lecture.erreur;
    EXPECT_EQ(lecture.grille->Nombre_Lignes, 60);
    EXPECT_EQ(lecture.grille->Lignes[59].Numero, " 60");
    for (int j = 0; j < 60; ++j)
        EXPECT_TRUE(lecture.grille->Lignes_A_Calculer[static_cast<std::size_t>(j)]);
}

TEST(FichierGrille, ReadsLfOnlyFilesAndSkipsBlankLines) {
    std::string texte = Texte_Fichier_Grille(Grille_Remplie());
    std::string lf;
    for (char c : texte)
        if (c != '\r') lf += c;
    lf.insert(lf.find("TABLES2"), "\n  \n");
    const auto lecture = Lire_Texte_Grille(lf);
    ASSERT_TRUE(lecture.grille) << lecture.erreur;
    EXPECT_EQ(lecture.grille->Position(59, 31), "40.2");
}

// Each case must give no grid and a message containing the expected text. remplacer changes only
// the first match in the full text, and its EXPECT_NE reports a pattern that is missing, which
// would make the case meaningless.
TEST(FichierGrille, RefusesDamagedFilesWithTheLineAndTheReason) {
    const std::string bon = Texte_Fichier_Grille(Grille_Remplie());
    const auto remplacer = [&](std::string_view avant, std::string_view apres) {
        std::string t = bon;
        const auto p = t.find(avant);
        EXPECT_NE(p, std::string::npos) << avant;
        t.replace(p, avant.size(), apres);
        return t;
    };
    struct Cas {
        std::string contenu;
        std::string attendu; // part of the message
    } cas[] = {
        {"", "DIVERS est absente"},
        {"Bonjour\r\nDIVERS\r\n", "Ligne 1 du fichier : ce n'est pas une Grille"},
        {std::string("\x7F"
                     "ELF\0\0\x01\x02",
                     8),
         "Ligne 1 du fichier"},
        {remplacer("FILTRE_VOICEUR\r\n", ""), "section TABLES1 incomplète"},
        {bon.substr(0, bon.find("TABLES2")), "TABLES2 est absente"},
        {remplacer(";100;", ";300;"), "Ligne 14 du fichier : valeur sur 8 bits hors limites"},
        {remplacer(";60;", ";200;"), "nombre de lignes hors limites"},
        {remplacer(";60;", ";0;"), "nombre de lignes hors limites"},
        {remplacer("; 3;2.1;;G 7;;", ";61;2.1;;G 7;;"), "numéro de ligne hors limites"},
        {remplacer("; 3;2.1;;G 7;;", ";3;2.1;G 7"), "section TABLES1 incomplète"},
        {remplacer(";59;31;40.2;", ";59;32;40.2;"), "colonne de position hors limites"},
        {remplacer(";59;31;40.2;", ";60;31;40.2;"), "numéro de ligne hors limites"},
        {remplacer(";3;1;", ";3;4;"), "numéro de voix hors limites"},
        {remplacer(";-3;", ";99999;"), "valeur sur 16 bits hors limites"},
    };
    for (const auto& c : cas) {
        const auto lecture = Lire_Texte_Grille(c.contenu);
        EXPECT_FALSE(lecture.grille) << c.attendu;
        EXPECT_NE(lecture.erreur.find(c.attendu), std::string::npos)
            << "got: " << lecture.erreur << " expected: " << c.attendu;
    }
}

TEST(FichierGrille, AGridWithABlankFirstLineReadsBackAsSaved) {
    grid::Grille six_huit = Grille_Remplie();
    six_huit.Table_Positions[1][0].clear();
    six_huit.Lignes[0].Tonalite.clear();
    six_huit.Lignes[0].Accord.clear();
    six_huit.Lignes[0].Gamme.clear();
    grid::Grille vide;
    vide.Table_Positions[1][0].clear();
    // Line 1 blank in TABLES1 but with a position in another column.
    grid::Grille autre_colonne = vide;
    autre_colonne.Table_Positions[3][0] = "1.2.1";
    for (const grid::Grille* g : {&six_huit, &vide, &autre_colonne}) {
        const std::string texte = Texte_Fichier_Grille(*g);
        // Line 1 is written, blank, so that earlier versions do not give it a position either.
        EXPECT_NE(texte.find("TABLES1\r\n; 1;;;;;\r\n"), std::string::npos);
        const auto lecture = Lire_Texte_Grille(base::Utf8_Vers_Windows1252(texte));
        ASSERT_TRUE(lecture.grille) << lecture.erreur;
        Attendre_Egales(*g, *lecture.grille);
        EXPECT_EQ(Texte_Fichier_Grille(*lecture.grille), texte);
    }
    // A file of an earlier version left a blank line 1 out: it is blank, not "1.1.1".
    const auto ancienne = Lire_Texte_Grille("DIVERS\r\n;6/8;\r\nTABLES1\r\n; 2;1.2;;C;;\r\n"
                                            "FILTRE_VOICEUR\r\nTABLES2\r\n;1;1;1.2;\r\n");
    ASSERT_TRUE(ancienne.grille) << ancienne.erreur;
    EXPECT_EQ(ancienne.grille->Position(0), "");
    EXPECT_EQ(ancienne.grille->Position(1), "1.2");
}

// Inputs on which writing what was read and reading it again once gave another grid (found by
// the file fuzzer); each must now read back as it was read.
TEST(FichierGrille, WhatWasReadWritesAndReadsBackTheSame) {
    const std::string_view cas[] = {
        // Line 1 blank: it was left out, then read back as a new grid's "1.1.1".
        "DIVERS\n;6/8;\nTABLES1\n; 1;;;;;\n; 2;1.2;;C;;\nFILTRE_VOICEUR\nTABLES2\n",
        "DIVERS\nTABLES1\nFILTRE_VOICEUR\nTABLES2\n",
        "DIVERS\nTABLES1\n; 1; ; \t;  ;;\nFILTRE_VOICEUR\nTABLES2\n;0;4;1.2.1;\n",
        // The reference position given by TABLES2 alone.
        "DIVERS\nTABLES1\nFILTRE_VOICEUR\nTABLES2\n;0;1;3.1.1;\n",
    };
    for (const std::string_view texte : cas) {
        const auto lue = Lire_Texte_Grille(texte);
        ASSERT_TRUE(lue.grille) << texte << ": " << lue.erreur;
        const std::string ecrit = base::Utf8_Vers_Windows1252(Texte_Fichier_Grille(*lue.grille));
        const auto relue = Lire_Texte_Grille(ecrit);
        ASSERT_TRUE(relue.grille) << ecrit << ": " << relue.erreur;
        SCOPED_TRACE(texte);
        Attendre_Egales(*lue.grille, *relue.grille);
        EXPECT_EQ(base::Utf8_Vers_Windows1252(Texte_Fichier_Grille(*relue.grille)), ecrit);
    }
}

TEST(FichierGrille, DamagedFileMessagesNameTheFileAndTheSectionOutOfPlace) {
    Dossier_Temporaire dossier;
    const std::string bon = Texte_Fichier_Grille(Grille_Remplie());
    const auto tables1 = bon.find("TABLES1\r\n");
    struct Cas {
        std::string contenu;
        std::string attendu;
    } cas[] = {
        {"DIVERS\r\n;4/4;\r\nTABLES2\r\n",
         "Ligne 3 du fichier « abime.zic2 » : la section TABLES2 arrive avant la section TABLES1."},
        {"", "« abime.zic2 » : Fichier incomplet : la section DIVERS est absente."},
        // A section twice: named, rather than an incomplete line of the section before it.
        {bon.substr(0, tables1) + "TABLES1\r\n" + bon.substr(tables1),
         "Ligne 24 du fichier « abime.zic2 » : la section TABLES1 apparaît une seconde fois."},
        {bon + "TABLES2\r\n", "la section TABLES2 apparaît une seconde fois."},
        {bon + "DIVERS\r\n", "la section DIVERS apparaît une seconde fois."},
        {"DIVERS\r\n4/4\r\n", "Ligne 2 du fichier « abime.zic2 » : ligne de la section DIVERS "
                              "incomplète (1 champ séparé par « ; » attendu)."},
    };
    for (const auto& c : cas) {
        Ecrire_Octets(dossier / "abime.zic2", c.contenu);
        const auto lecture = io::Lire_Fichier_Grille((dossier / "abime.zic2").string());
        EXPECT_FALSE(lecture.grille);
        EXPECT_NE(lecture.erreur.find(c.attendu), std::string::npos)
            << "got: " << lecture.erreur << "\nexpected: " << c.attendu;
    }
    // Even a file that cannot be opened gets a message starting with its name.
    EXPECT_EQ(io::Lire_Fichier_Grille((dossier / "absent.zic2").string())
                  .erreur.rfind("« absent.zic2 » : ", 0),
              0u);
}

// Seeking to Taille_Max_Fichier_Grille + 1 and writing one byte gives a file of that limit plus 2
// bytes, which must be refused as too large.
TEST(FichierGrille, RefusesAHugeFileWithoutReadingIt) {
    Dossier_Temporaire dossier;
    const auto chemin = dossier / "enorme.zic2";
    {
        std::ofstream f(chemin, std::ios::binary);
        f.seekp(static_cast<std::streamoff>(io::Taille_Max_Fichier_Grille) + 1);
        f.put('x');
    }
    const auto lecture = io::Lire_Fichier_Grille(chemin.string());
    EXPECT_FALSE(lecture.grille);
    EXPECT_NE(lecture.erreur.find("trop volumineux"), std::string::npos);
    EXPECT_FALSE(io::Lire_Fichier_Grille((dossier / "absent.zic2").string()).erreur.empty());
}

// The read-only case is skipped when running as root, since root can still write in such a folder.
// SIGXFSZ is ignored so that going past the 64-byte size limit makes the write fail with an error
// instead of ending the process.
TEST(FichierGrille, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    // Faults for every user, root included, and a read-only folder, which root writes into.
    enum class Panne { Dossier_Par_Un_Fichier, Taille_Limitee, Dossier_Lecture_Seule };
    for (const Panne panne :
         {Panne::Dossier_Par_Un_Fichier, Panne::Taille_Limitee, Panne::Dossier_Lecture_Seule}) {
        if (panne == Panne::Dossier_Lecture_Seule && ::geteuid() == 0) continue;
        SCOPED_TRACE(static_cast<int>(panne));
        Dossier_Temporaire dossier;
        const auto ancien = dossier / "grille.zic2";
        Ecrire_Octets(ancien, "ancien contenu");
        // The path saved to: the old file itself, or a file "inside" it, as if it were a folder.
        auto chemin = ancien;
        rlimit avant{};
        ::getrlimit(RLIMIT_FSIZE, &avant);
        const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
        switch (panne) {
        case Panne::Dossier_Par_Un_Fichier:
            chemin = ancien / "grille.zic2";
            break;
        case Panne::Taille_Limitee: {
            rlimit petit = avant;
            petit.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &petit);
            break;
        }
        case Panne::Dossier_Lecture_Seule:
            fs::permissions(dossier.chemin(), fs::perms::owner_read | fs::perms::owner_exec,
                            fs::perm_options::replace);
            break;
        }
        grid::Grille g = Grille_Remplie();
        g.Marquer_Modifie();
        const auto ecriture = io::Ecrire_Fichier_Grille(g, chemin.string());
        ::setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, ancien_signal);
        fs::permissions(dossier.chemin(), fs::perms::owner_all, fs::perm_options::replace);

        // A failed save must keep the modified flag and the default Caption, leave the old bytes
        // in place and leave exactly one entry in the folder.
        EXPECT_FALSE(ecriture.ok);
        EXPECT_FALSE(ecriture.erreur.empty());
        EXPECT_TRUE(g.DDirty());
        EXPECT_EQ(g.Caption, "Sans titre");
        EXPECT_EQ(Lire_Octets(ancien), "ancien contenu");
        // No temporary file left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator{}),
                  1);
    }
}

// The target is set to mode 0640 beforehand. Each save through a relative link, or through a link
// to that link, must rewrite the target, keep the link a link, and keep the target's permissions.
TEST(FichierGrille, SavingThroughASymbolicLinkWritesTheFileItPointsTo) {
    Dossier_Temporaire dossier;
    fs::create_directories(dossier / "synchro");
    const auto reel = dossier / "synchro" / "grille.zic2";
    Ecrire_Octets(reel, "ancien contenu");
    // A relative link, then a link to that link.
    fs::create_symlink(fs::path("synchro") / "grille.zic2", dossier / "lien.zic2");
    fs::create_symlink(dossier / "lien.zic2", dossier / "lien_du_lien.zic2");
    ::chmod(reel.c_str(), 0640);

    for (const char* nom : {"lien.zic2", "lien_du_lien.zic2"}) {
        SCOPED_TRACE(nom);
        grid::Grille g = Grille_Remplie();
        g.Lignes[0].Accord = nom;
        const auto ecriture = io::Ecrire_Fichier_Grille(g, (dossier / nom).string());
        ASSERT_TRUE(ecriture.ok) << ecriture.erreur;
        EXPECT_TRUE(fs::is_symlink(dossier / nom));
        EXPECT_EQ(g.Caption, (dossier / nom).string());
        EXPECT_EQ(Lire_Octets(reel), base::Utf8_Vers_Windows1252(Texte_Fichier_Grille(g)));
        EXPECT_EQ(fs::status(reel).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    // The CSV export shares the writer.
    fs::create_symlink(fs::path("synchro") / "export.csv", dossier / "export.csv");
    EXPECT_EQ(io::Exporter_CSV(Grille_Remplie(), (dossier / "export.csv").string()), "");
    EXPECT_TRUE(fs::is_symlink(dossier / "export.csv"));
    EXPECT_EQ(Lire_Octets(dossier / "synchro" / "export.csv").rfind("MESURES;", 0), 0u);
    // Nothing but the files and the links: no temporary file in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator{}), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier / "synchro"), fs::directory_iterator{}),
              2);

    // A link loop is refused and left alone.
    fs::create_symlink("boucle_b", dossier / "boucle_a");
    fs::create_symlink("boucle_a", dossier / "boucle_b");
    grid::Grille g;
    EXPECT_FALSE(io::Ecrire_Fichier_Grille(g, (dossier / "boucle_a").string()).ok);
    EXPECT_TRUE(fs::is_symlink(dossier / "boucle_a"));
}

// The failure message must be exactly the system text for EFBIG. The original bytes and the single
// folder entry must remain.
TEST(FichierGrille, AFullDiskKeepsTheOldFileAndTheModifiedFlag) {
    Dossier_Temporaire dossier;
    const auto chemin = dossier / "grille.zic2";
    Ecrire_Octets(chemin, "ancien contenu");
    grid::Grille g = Grille_Remplie();
    g.Marquer_Modifie();
    // A file-size limit makes writes fail the way a full disk does, even for root.
    rlimit avant{};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit petit = avant;
    petit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &petit);
    const auto ecriture = io::Ecrire_Fichier_Grille(g, chemin.string());
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien_signal);
    EXPECT_FALSE(ecriture.ok);
    EXPECT_EQ(ecriture.erreur, std::strerror(EFBIG));
    EXPECT_TRUE(g.DDirty());
    EXPECT_EQ(Lire_Octets(chemin), "ancien contenu");
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator{}), 1);
}

// The parent folder does not exist. The message must be the system text for ENOENT, the flag must
// stay set, and no file may be created.
TEST(FichierGrille, ASaveIntoAVanishedFolderReportsTheError) {
    Dossier_Temporaire dossier;
    const auto chemin = dossier / "parti" / "grille.zic2";
    grid::Grille g;
    g.Marquer_Modifie();
    const auto ecriture = io::Ecrire_Fichier_Grille(g, chemin.string());
    EXPECT_FALSE(ecriture.ok);
    EXPECT_EQ(ecriture.erreur, std::strerror(ENOENT));
    EXPECT_TRUE(g.DDirty());
    EXPECT_FALSE(fs::exists(chemin));
}

// A folder already has the target name. The save fails, the folder stays a folder, and nothing is
// added beside it.
TEST(FichierGrille, ASaveOverAFolderFailsAndLeavesItAlone) {
    Dossier_Temporaire dossier;
    fs::create_directories(dossier / "dossier.zic2");
    grid::Grille g;
    EXPECT_FALSE(io::Ecrire_Fichier_Grille(g, (dossier / "dossier.zic2").string()).ok);
    EXPECT_TRUE(fs::is_directory(dossier / "dossier.zic2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator{}), 1);
}

TEST(ExportCSV, WritesAHeaderAndOneCrEndedRowPerLine) {
    grid::Grille g;
    g.Lignes[1].Tonalite = "C Maj";
    g.Lignes[1].Accord = "D m7";
    g.Lignes[1].Gamme = "C Majeur";
    g.Table_Positions[1][1] = " 2.1.1 ";
    std::string attendu =
        "MESURES;TONALITES;ACCORDS;GAMMES;\r1.1.1;;;;\r2.1.1;C Maj;D m7;C Majeur;\r";
    for (int j = 2; j < 48; ++j)
        attendu += ";;;;\r";
    EXPECT_EQ(io::Maj_strContentAna(g), attendu);

    Dossier_Temporaire dossier;
    g.Lignes[2].Gamme = "C Diminué";
    // Exporter_CSV returns an empty string on success and a non-empty message on failure, as the
    // missing folder in the last check shows. The accented scale name is written in its
    // single-byte form.
    EXPECT_EQ(io::Exporter_CSV(g, (dossier / "export.csv").string()), "");
    const std::string octets = Lire_Octets(dossier / "export.csv");
    EXPECT_EQ(octets.back(), '\r');
    EXPECT_NE(octets.find(";C Diminu\xE9;\r"), std::string::npos);
    EXPECT_NE(io::Exporter_CSV(g, (dossier / "absent" / "x.csv").string()), "");
}

// QUARNEL_SOURCE_DIR points to the source tree. The shipped example and every file in the
// grid_file seed corpus must read and then write back to identical bytes.
TEST(FichierGrille, ReadsTheShippedExampleAndFuzzSeeds) {
    const fs::path racine = QUARNEL_SOURCE_DIR;
    std::vector<fs::path> fichiers = {racine / "examples" / "exemple.zic2"};
    for (const auto& e : fs::directory_iterator(racine / "fuzz" / "corpus" / "grid_file"))
        fichiers.push_back(e.path());
    for (const auto& f : fichiers) {
        const auto lecture = io::Lire_Fichier_Grille(f.string());
        ASSERT_TRUE(lecture.grille) << f << ": " << lecture.erreur;
        // What was read writes back byte for byte (the seeds are written the way the program does).
        EXPECT_EQ(base::Utf8_Vers_Windows1252(Texte_Fichier_Grille(*lecture.grille)), Lire_Octets(f))
            << f;
    }
    const auto exemple = io::Lire_Fichier_Grille((racine / "examples" / "exemple.zic2").string());
    EXPECT_EQ(exemple.grille->Lignes[8].Gamme, "G Superphrygien");
    EXPECT_EQ(exemple.grille->Position(1, 2), "10.1.1");
}
