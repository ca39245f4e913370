// The compressed MusicXML container (".mxl"): a zip holding "mimetype", "META-INF/container.xml"
// naming the score, and the score itself. Read through libzip from memory, with limits on the
// number of entries, their names and the size they unpack to, since a zip from elsewhere can
// claim anything.
#include <zip.h>

#include <array>
#include <cstdint>
#include <memory>

#include "base/fichier_atomique.h"
#include "exchange/echange.h"

#include <pugixml.hpp>

namespace quarnel::exchange {

namespace {

constexpr std::string_view Type_Mime = "application/vnd.recordare.musicxml";
constexpr std::string_view Nom_Partition = "score.musicxml";

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

std::string Conteneur() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<container>\n  <rootfiles>\n    <rootfile full-path=\"" +
           std::string(Nom_Partition) +
           "\" media-type=\"application/vnd.recordare.musicxml+xml\"/>\n  </rootfiles>\n"
           "</container>\n";
}

struct Fermer_Zip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, Fermer_Zip>;

// The zip's bytes, built in memory so that the file is then written whole or not at all.
std::optional<std::string> Archive(const std::string& partition) {
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t* tampon = zip_source_buffer_create(nullptr, 0, 0, &erreur);
    if (!tampon) return std::nullopt;
    zip_source_keep(tampon);
    zip_t* z = zip_open_from_source(tampon, ZIP_TRUNCATE, &erreur);
    if (!z) {
        zip_source_free(tampon);
        return std::nullopt;
    }
    const std::string conteneur = Conteneur();
    const auto ajouter = [&](const char* nom, std::string_view octets, bool stocke) {
        zip_source_t* s = zip_source_buffer(z, octets.data(), octets.size(), 0);
        if (!s) return false;
        const zip_int64_t i = zip_file_add(z, nom, s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(s);
            return false;
        }
        return !stocke ||
               zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0) == 0;
    };
    // "mimetype" first and stored, as the container's readers look for it at a fixed place.
    const bool ok = ajouter("mimetype", Type_Mime, true) &&
                    ajouter("META-INF/container.xml", conteneur, false) &&
                    ajouter(std::string(Nom_Partition).c_str(), partition, false);
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(tampon);
        return std::nullopt;
    }
    std::string octets;
    if (zip_source_open(tampon) == 0) {
        zip_source_seek(tampon, 0, SEEK_END);
        const zip_int64_t taille = zip_source_tell(tampon);
        zip_source_seek(tampon, 0, SEEK_SET);
        if (taille > 0) {
            octets.resize(static_cast<std::size_t>(taille));
            if (zip_source_read(tampon, octets.data(), static_cast<zip_uint64_t>(taille)) != taille)
                octets.clear();
        }
        zip_source_close(tampon);
    }
    zip_source_free(tampon);
    if (octets.empty()) return std::nullopt;
    return octets;
}

bool Termine_Par(std::string_view texte, std::string_view fin) {
    if (texte.size() < fin.size()) return false;
    for (std::size_t i = 0; i < fin.size(); ++i) {
        char c = texte[texte.size() - fin.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != fin[i]) return false;
    }
    return true;
}

// A name that stays inside the archive: no absolute path, no drive, no "..".
bool Nom_Sur(std::string_view nom) {
    if (nom.empty() || nom[0] == '/' || nom[0] == '\\' || (nom.size() > 1 && nom[1] == ':'))
        return false;
    std::size_t debut = 0;
    while (debut <= nom.size()) {
        const std::size_t fin = nom.find_first_of("/\\", debut);
        const std::string_view partie =
            nom.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        if (partie == "..") return false;
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    return true;
}

// Where a grid cell's text cannot be written, the export says so rather than write a file no
// reader takes.
std::string Exporter(const grid::Grille& grille, const std::string& chemin) {
    std::string nom = Nom_Fichier(grille.Caption);
    if (const auto point = nom.rfind('.'); point != std::string::npos && point > 0)
        nom.resize(point);
    if (nom.empty()) nom = "Sans titre";
    const std::string partition = Texte_MusicXML(grille, nom);
    if (!Xml_Valide(partition))
        return "Impossible d'exporter " + Guillemets(Nom_Fichier(chemin)) +
               " : un texte de la grille contient des caractères que MusicXML ne peut pas écrire.";
    std::string octets = partition;
    if (Termine_Par(chemin, ".mxl")) {
        auto archive = Archive(partition);
        if (!archive)
            return "Impossible de préparer l'archive de " + Guillemets(Nom_Fichier(chemin)) + ".";
        octets = std::move(*archive);
    }
    const std::string erreur = base::Ecrire_Fichier_Atomique(chemin, octets);
    if (!erreur.empty())
        return "Impossible d'écrire " + Guillemets(Nom_Fichier(chemin)) + " : " + erreur;
    return {};
}

// The container's description only names the score: a bigger one is no container.
constexpr std::size_t Taille_Max_Conteneur = 64u * 1024u;

Lecture_Piece Lire_Archive(std::string_view octets, std::string_view nom) {
    Lecture_Piece r;
    const auto refus = [&](std::string texte) {
        r.erreur = std::move(texte);
        return r;
    };
    const std::string endommage = "L'archive " + Guillemets(nom) + " est endommagée.";
    const std::string trop_grande =
        "L'archive " + Guillemets(nom) + " est trop grande une fois décompressée (plus de " +
        std::to_string(Taille_Max_Decompressee / (1024 * 1024)) + " Mo).";
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t* source = zip_source_buffer_create(octets.data(), octets.size(), 0, &erreur);
    if (!source) return refus(endommage);
    Zip z(zip_open_from_source(source, ZIP_RDONLY, &erreur));
    if (!z) {
        zip_source_free(source);
        zip_error_fini(&erreur);
        return refus(endommage);
    }
    const zip_int64_t nombre = zip_get_num_entries(z.get(), 0);
    if (nombre < 0) return refus(endommage);
    if (static_cast<std::size_t>(nombre) > Entrees_Max_Archive)
        return refus("L'archive " + Guillemets(nom) + " contient trop de fichiers (plus de " +
                     std::to_string(Entrees_Max_Archive) + ").");
    // Each declared size is compared with what is left under the cap, so the sum never wraps
    // (a zip64 entry may declare up to 2^64 - 1 bytes).
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < nombre; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return refus(endommage);
        if (!Nom_Sur(st.name))
            return refus("L'archive " + Guillemets(nom) +
                         " contient un nom de fichier interdit : « " + Extrait(st.name) + " ».");
        if (st.size > Taille_Max_Decompressee - total) return refus(trop_grande);
        total += st.size;
    }
    // One entry's bytes, never more than it declared (a lying header is damage, not a bigger
    // file), read by pieces: nothing is set aside on the header's word alone.
    const auto lire = [&](const char* entree, std::size_t plafond) -> std::optional<std::string> {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z.get(), entree, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > plafond)
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(z.get(), st.index, 0);
        if (!f) return std::nullopt;
        std::string contenu;
        std::array<char, 65536> tampon;
        zip_int64_t lu = 0;
        while ((lu = zip_fread(f, tampon.data(), tampon.size())) > 0) {
            if (static_cast<zip_uint64_t>(lu) > st.size - contenu.size()) break;
            contenu.append(tampon.data(), static_cast<std::size_t>(lu));
        }
        zip_fclose(f);
        if (lu != 0 || contenu.size() != st.size) return std::nullopt;
        return contenu;
    };
    std::string chemin_partition;
    if (const auto conteneur = lire("META-INF/container.xml", Taille_Max_Conteneur)) {
        pugi::xml_document doc;
        if (doc.load_buffer(conteneur->data(), conteneur->size()))
            chemin_partition = doc.child("container")
                                   .child("rootfiles")
                                   .child("rootfile")
                                   .attribute("full-path")
                                   .as_string();
    }
    if (chemin_partition.empty()) {
        // No container: the first score at the archive's top.
        for (zip_int64_t i = 0; i < nombre && chemin_partition.empty(); ++i) {
            const char* n = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
            if (n == nullptr) continue;
            const std::string_view v = n;
            if (v.find('/') == std::string_view::npos &&
                (Termine_Par(v, ".musicxml") || Termine_Par(v, ".xml")))
                chemin_partition = v;
        }
    }
    if (chemin_partition.empty() || !Nom_Sur(chemin_partition))
        return refus("L'archive " + Guillemets(nom) + " ne contient pas de partition MusicXML.");
    const auto partition = lire(chemin_partition.c_str(), Taille_Max_Decompressee);
    if (!partition) return refus(endommage);
    return Lire_MusicXML(*partition, nom);
}

} // namespace

std::string Exporter_MusicXML(const grid::Grille& grille, const std::string& chemin) {
    try {
        return Exporter(grille, chemin);
    } catch (const std::exception& e) {
        return Message_Exception(Nom_Fichier(chemin), &e);
    } catch (...) {
        return Message_Exception(Nom_Fichier(chemin), nullptr);
    }
}

Lecture_Piece Lire_MXL(std::string_view octets, std::string_view nom) {
    try {
        return Lire_Archive(octets, nom);
    } catch (const std::exception& e) {
        return {std::nullopt, Message_Exception(nom, &e)};
    } catch (...) {
        return {std::nullopt, Message_Exception(nom, nullptr)};
    }
}

} // namespace quarnel::exchange
