// Text chord charts: bars between "|", "%" for the bar before, "|:" ... ":|" for a passage played
// twice, and ChordPro songs (their grid sections read as charts; chords inline in the lyrics carry
// no timing and take one measure each).
//
// A repeated passage becomes a second position column of the same lines, the grid's own way of
// playing a passage again, rather than a copy of its lines.
#include <algorithm>

#include "exchange/echange.h"
#include "grid/positions.h"

namespace quarnel::exchange {

namespace {

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

std::vector<std::string_view> Lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view l = texte.substr(debut, fin - debut);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lignes.push_back(l);
        debut = fin + 1;
    }
    return lignes;
}

bool Blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A ChordPro directive "{name: value}" or "{name}": its name (lower case) and value.
struct Directive {
    std::string nom;
    std::string_view valeur;
};
std::optional<Directive> Lire_Directive(std::string_view ligne) {
    ligne = theory::Trim(ligne);
    if (ligne.size() < 2 || ligne.front() != '{' || ligne.back() != '}') return std::nullopt;
    ligne = ligne.substr(1, ligne.size() - 2);
    const std::size_t sep = ligne.find_first_of(": ");
    Directive d;
    for (const char c : ligne.substr(0, sep))
        d.nom += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (sep != std::string_view::npos) d.valeur = theory::Trim(ligne.substr(sep + 1));
    return d;
}

// The words and bar marks of a chart line.
enum class Marque { Aucune, Barre, Debut_Reprise, Fin_Reprise, Fin_Et_Debut };
struct Jeton {
    Marque marque = Marque::Aucune;
    std::string_view mot;
};
std::vector<Jeton> Decouper(std::string_view ligne) {
    std::vector<Jeton> jetons;
    std::size_t i = 0;
    while (i < ligne.size()) {
        if (Blanc(ligne[i])) {
            ++i;
            continue;
        }
        const auto suit = [&](std::string_view s) { return ligne.substr(i).starts_with(s); };
        if (suit(":|:")) {
            jetons.push_back({Marque::Fin_Et_Debut, {}});
            i += 3;
        } else if (suit(":|")) {
            jetons.push_back({Marque::Fin_Reprise, {}});
            i += 2;
            while (i < ligne.size() && ligne[i] == '|')
                ++i;
        } else if (suit("|:")) {
            jetons.push_back({Marque::Debut_Reprise, {}});
            i += 2;
        } else if (ligne[i] == '|') {
            jetons.push_back({Marque::Barre, {}});
            while (i < ligne.size() && ligne[i] == '|') // "||" is one bar line
                ++i;
        } else {
            const std::size_t debut = i;
            while (i < ligne.size() && !Blanc(ligne[i]) && ligne[i] != '|' &&
                   !(ligne[i] == ':' && i + 1 < ligne.size() && ligne[i + 1] == '|'))
                ++i;
            jetons.push_back({Marque::Aucune, ligne.substr(debut, i - debut)});
        }
    }
    return jetons;
}

// What a bar holds: chords with their places, or a slot with no new chord.
struct Case {
    std::string lu; // "" for a slot that only passes time ("." or "/"), or "N.C."
    theory::Symbole_Lu symbole;
};

class Lecteur_Grille {
  public:
    Lecteur_Grille(std::string_view nom, std::string metrique)
        : nom_(nom), metrique_(std::move(metrique)), longueur_(Croches_Mesure(metrique_)) {}

    std::string erreur;

    // One chart line; false on a refusal.
    bool Ligne(std::string_view ligne) {
        const auto jetons = Decouper(ligne);
        const auto premiere = std::find_if(jetons.begin(), jetons.end(), [](const Jeton& j) {
            return j.marque != Marque::Aucune;
        });
        if (premiere == jetons.end()) return true;
        // Words before the first bar mark are a label ("A", "Intro:"); after the last, a remark.
        std::vector<std::string_view> mesure;
        bool ouverte = false;
        for (auto j = premiere; j != jetons.end(); ++j) {
            if (j->marque == Marque::Aucune) {
                mesure.push_back(j->mot);
                continue;
            }
            if (ouverte && !Mesure(mesure)) return false;
            mesure.clear();
            ouverte = true;
            if (j->marque == Marque::Fin_Reprise || j->marque == Marque::Fin_Et_Debut) {
                if (!Reprise()) return false;
            }
            if (j->marque == Marque::Debut_Reprise || j->marque == Marque::Fin_Et_Debut)
                debut_reprise_ = mesures_.size();
        }
        return true;
    }

    // An inline ChordPro chord: a measure of its own.
    bool Accord_Seul(std::string_view symbole) { return Mesure({symbole}); }

    Piece_Lue Piece() && {
        Piece_Lue p;
        p.Metrique = metrique_;
        p.Accords = std::move(accords_);
        return p;
    }

  private:
    std::string_view nom_;
    std::string metrique_;
    int longueur_;
    int mesure_suivante_ = 1;
    int ligne_suivante_ = 0;
    std::vector<Accord_Place> accords_;
    // Every measure read, as the indices of its chords in accords_ (its first pass).
    std::vector<std::vector<std::size_t>> mesures_;
    std::size_t debut_reprise_ = 0;
    std::vector<int> colonnes_ = std::vector<int>(grid::Lignes_Max + 1, 1);

    bool Refus(std::string texte) {
        erreur = std::move(texte);
        return false;
    }

    bool Mesure(const std::vector<std::string_view>& mots) {
        if (mots.size() == 1 && mots[0] == "%") {
            // The bar before, again: its chords on new lines.
            if (mesures_.empty())
                return Refus("Le fichier " + Guillemets(nom_) +
                             " répète une mesure (%) avant d'en avoir écrit une.");
            const auto precedente = mesures_.back();
            const int m = mesure_suivante_++;
            mesures_.emplace_back();
            for (const std::size_t i : precedente) {
                Accord_Place a = accords_[i];
                a.Mesure = m;
                a.Ligne = ligne_suivante_++;
                a.Colonne = 1;
                mesures_.back().push_back(accords_.size());
                accords_.push_back(std::move(a));
            }
            return true;
        }
        std::vector<Case> cases;
        bool emplacements = false; // "." or "/" mark beats: every word is one slot
        for (const auto mot : mots) {
            if (mot == "." || mot == "/" || mot == "-") {
                emplacements = true;
                cases.push_back({});
            } else if (mot == "N.C." || mot == "NC" || mot == "N.C") {
                cases.push_back({std::string(mot), {}});
            } else {
                auto s = theory::Lire_Symbole_Accord(mot);
                if (!s.Lu) {
                    std::string vu(mot.substr(0, 40));
                    return Refus("Le fichier " + Guillemets(nom_) +
                                 " contient un accord illisible : « " + vu + " ».");
                }
                cases.push_back({std::string(mot), std::move(s)});
            }
        }
        const int m = mesure_suivante_++;
        mesures_.emplace_back();
        const int n = static_cast<int>(cases.size());
        if (n > longueur_)
            return Refus("La mesure " + std::to_string(m) + " de " + Guillemets(nom_) + " tient " +
                         std::to_string(n) + " accords ; elle n'a que " +
                         std::to_string(longueur_) + " croches.");
        const int temps = grid::Numerateur_Metrique(metrique_);
        const int par_temps = longueur_ / temps; // eighths per beat: 2, or 1 in metres in 8
        for (int k = 0; k < n; ++k) {
            Case& c = cases[static_cast<std::size_t>(k)];
            if (!c.symbole.Lu) continue;
            // One chord on the first beat; two split the measure in halves; more take one beat
            // each while there are beats enough, else share the measure evenly.
            int croche;
            if (emplacements || n > temps)
                croche = k * longueur_ / n;
            else if (n == 2)
                croche = k * (longueur_ / 2);
            else
                croche = k * par_temps;
            if (ligne_suivante_ >= grid::Lignes_Max + 1) ligne_suivante_ = grid::Lignes_Max;
            Accord_Place a;
            a.Mesure = m;
            a.Croche = croche;
            a.Lu = c.lu;
            a.Symbole = std::move(c.symbole);
            a.Ligne = ligne_suivante_++;
            mesures_.back().push_back(accords_.size());
            accords_.push_back(std::move(a));
        }
        return true;
    }

    // ":|": the measures since "|:" (or the start) sound again, as a further position column of
    // the lines they already have.
    bool Reprise() {
        const std::size_t fin = mesures_.size();
        for (std::size_t k = debut_reprise_; k < fin; ++k) {
            const int m = mesure_suivante_++;
            for (const std::size_t i : mesures_[k]) {
                Accord_Place a = accords_[i];
                const auto ligne =
                    static_cast<std::size_t>(std::clamp(a.Ligne, 0, grid::Lignes_Max));
                a.Mesure = m;
                a.Colonne = ++colonnes_[ligne];
                if (a.Colonne >= grid::Colonnes_Positions)
                    return Refus("Le fichier " + Guillemets(nom_) + " répète un passage plus de " +
                                 std::to_string(grid::Colonnes_Positions - 2) + " fois.");
                accords_.push_back(std::move(a));
            }
        }
        debut_reprise_ = fin;
        return true;
    }
};

std::string Metrique_Lue(std::string_view texte) {
    texte = theory::Trim(texte);
    for (const auto m : grid::Metriques)
        if (texte == m) return std::string(m);
    return {};
}

// A key directive ("Am", "Bb") as a grid key.
std::string Tonalite_Lue(std::string_view texte) {
    const auto s = theory::Lire_Symbole_Accord(texte);
    if (!s.Lu) return {};
    const auto racine = theory::Couper_Texte(s.Accord).Tete;
    const int classe = theory::Classe_Note(racine);
    const bool mineur = (s.Notes & (1u << theory::Classe12(classe + 3))) != 0 &&
                        (s.Notes & (1u << theory::Classe12(classe + 4))) == 0;
    return std::string(racine) + (mineur ? " MinH" : " Maj");
}

} // namespace

Lecture_Piece Lire_Grille_Texte(std::string_view texte, std::string_view nom) {
    Lecture_Piece r;
    const std::string ni_ni = "Le fichier " + Guillemets(nom) +
                              " n'est ni une partition MusicXML ni une grille d'accords.";
    if (texte.starts_with("\xEF\xBB\xBF")) texte.remove_prefix(3);
    if (texte.find('\0') != std::string_view::npos) {
        r.erreur = ni_ni;
        return r;
    }
    const auto lignes = Lignes(texte);

    // The settings first: they hold for the whole chart wherever they are written.
    std::string metrique = "4/4";
    int tempo = 0;
    std::string tonalite;
    bool chordpro = false, sections = false;
    for (const auto l : lignes) {
        if (const auto d = Lire_Directive(l)) {
            chordpro = true;
            if (d->nom == "time") {
                const std::string m = Metrique_Lue(d->valeur);
                if (m.empty()) {
                    r.erreur =
                        "La métrique " + std::string(d->valeur.substr(0, 20)) + " de " +
                        Guillemets(nom) +
                        " n'existe pas dans une grille (2/4, 3/4, 4/4, 5/4, 7/4, 5/8, 6/8, 7/8).";
                    return r;
                }
                metrique = m;
            } else if (d->nom == "tempo") {
                tempo = std::atoi(std::string(d->valeur.substr(0, 8)).c_str());
            } else if (d->nom == "key") {
                tonalite = Tonalite_Lue(d->valeur);
            } else if (d->nom == "start_of_grid" || d->nom == "sog") {
                sections = true;
            }
        } else if (!Metrique_Lue(l).empty()) {
            metrique = Metrique_Lue(l);
        }
    }

    // A song with chords in brackets and no bars is ChordPro even without a directive.
    if (!chordpro && std::none_of(lignes.begin(), lignes.end(), [](std::string_view l) {
            return l.find('|') != std::string_view::npos;
        }))
        chordpro = std::any_of(lignes.begin(), lignes.end(), [](std::string_view l) {
            const std::size_t debut = l.find('[');
            return debut != std::string_view::npos && l.find(']', debut) != std::string_view::npos;
        });

    Lecteur_Grille lecteur(nom, metrique);
    bool grille_vue = false;
    std::string remarque;
    if (chordpro && !sections) {
        // Chords inline in the lyrics: "[Am]Some words [F]more".
        for (const auto l : lignes) {
            if (Lire_Directive(l) || theory::Trim(l).starts_with("#")) continue;
            std::size_t i = 0;
            while ((i = l.find('[', i)) != std::string_view::npos) {
                const std::size_t fin = l.find(']', i);
                if (fin == std::string_view::npos) break;
                const auto symbole = theory::Trim(l.substr(i + 1, fin - i - 1));
                i = fin + 1;
                if (symbole.empty() || symbole.starts_with('*')) continue; // annotations
                grille_vue = true;
                if (!lecteur.Accord_Seul(symbole)) {
                    r.erreur = lecteur.erreur;
                    return r;
                }
            }
        }
        if (grille_vue)
            remarque = "Les accords de " + Guillemets(nom) +
                       " n'ont pas de durée dans le fichier : chacun occupe une mesure.";
    } else {
        bool dans_section = false;
        for (const auto l : lignes) {
            if (const auto d = Lire_Directive(l)) {
                if (d->nom == "start_of_grid" || d->nom == "sog") dans_section = true;
                if (d->nom == "end_of_grid" || d->nom == "eog") dans_section = false;
                continue;
            }
            if (chordpro && !dans_section) continue;
            if (l.find('|') == std::string_view::npos) continue; // a title or a comment
            grille_vue = true;
            if (!lecteur.Ligne(l)) {
                r.erreur = lecteur.erreur;
                return r;
            }
        }
    }
    if (!grille_vue) {
        r.erreur = ni_ni;
        return r;
    }
    Piece_Lue piece = std::move(lecteur).Piece();
    piece.Tempo = tempo;
    piece.Tonalite = tonalite;
    piece.Remarque = remarque;
    r.piece = std::move(piece);
    return r;
}

} // namespace quarnel::exchange
