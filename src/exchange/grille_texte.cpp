// Text chord charts: bars between "|", "%" for the bar before, "|:" ... ":|" for a passage played
// twice, and ChordPro songs (their grid sections read as charts; chords inline in the lyrics carry
// no timing and take one measure each).
//
// A repeated passage becomes a second position column of the same lines, the grid's own way of
// playing a passage again, rather than a copy of its lines.
//
// The file comes from anywhere, so the reader walks it line by line and word by word without a
// table of either, and keeps nothing the grid could not hold: past measure 127 it refuses, past
// the grid's lines it only counts (to say how many the file asks for), and a bar's words past its
// eighths are only counted. Its memory is the grid's size, its time one walk of the text per pass.
//
// Chords outside the bars of a line are not lost: chords before the first bar line that follow
// the line's last other word ("C | Am |", "Intro: C G | F |") form a bar with no opening line,
// chords after the last bar line up to the first other word ("| C | G7", "| C | G7 x2") one with
// no closing line. A word that reads as a chord is a chord, so a section letter that is also a
// chord ("A", "C") is written with a colon or in brackets to be a label ("A:", "[A]"). A chord
// left in a label or a remark ("Solo C x", "| C | x2 G") is named in the answer with its line.
// ChordPro grids keep their format's margins: the words beside the bars are never chords there.
#include <algorithm>

#include "exchange/echange.h"
#include "grid/positions.h"

namespace quarnel::exchange {

namespace {

constexpr std::size_t Symbole_Max = 64; // a longer word is no chord symbol
constexpr std::size_t Nom_Directive_Max = 32;
constexpr std::size_t Ecartes_Max = grid::Lignes_Max; // chords named outside bars, then a refusal

std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

// Calls `f(ligne, numero)` on each line of the text, numbered from 1, until it answers false.
template <typename F> bool Pour_Chaque_Ligne(std::string_view texte, F&& f) {
    std::size_t debut = 0, numero = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view l = texte.substr(debut, fin - debut);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (!f(l, ++numero)) return false;
        debut = fin + 1;
    }
    return true;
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
    // No known name is this long: a longer one is kept cut, and matches none.
    for (const char c : ligne.substr(0, std::min(sep, Nom_Directive_Max)))
        d.nom += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (sep != std::string_view::npos) d.valeur = theory::Trim(ligne.substr(sep + 1));
    return d;
}

// The words and bar marks of a chart line, one at a time.
enum class Marque { Aucune, Barre, Debut_Reprise, Fin_Reprise, Fin_Et_Debut };
struct Jeton {
    Marque marque = Marque::Aucune;
    std::string_view mot;
    std::size_t debut = 0; // its place in the line
};
class Jetons {
  public:
    explicit Jetons(std::string_view ligne) : ligne_(ligne) {}

    std::optional<Jeton> Suivant() {
        while (i_ < ligne_.size() && Blanc(ligne_[i_]))
            ++i_;
        if (i_ >= ligne_.size()) return std::nullopt;
        const std::size_t debut = i_;
        const auto suit = [&](std::string_view s) { return ligne_.substr(i_).starts_with(s); };
        if (suit(":|:")) {
            i_ += 3;
            return Jeton{Marque::Fin_Et_Debut, {}, debut};
        }
        if (suit(":|")) {
            i_ += 2;
            while (i_ < ligne_.size() && ligne_[i_] == '|')
                ++i_;
            return Jeton{Marque::Fin_Reprise, {}, debut};
        }
        if (suit("|:")) {
            i_ += 2;
            return Jeton{Marque::Debut_Reprise, {}, debut};
        }
        if (ligne_[i_] == '|') {
            while (i_ < ligne_.size() && ligne_[i_] == '|') // "||" is one bar line
                ++i_;
            return Jeton{Marque::Barre, {}, debut};
        }
        while (i_ < ligne_.size() && !Blanc(ligne_[i_]) && ligne_[i_] != '|' &&
               !(ligne_[i_] == ':' && i_ + 1 < ligne_.size() && ligne_[i_ + 1] == '|'))
            ++i_;
        return Jeton{Marque::Aucune, ligne_.substr(debut, i_ - debut), debut};
    }

  private:
    std::string_view ligne_;
    std::size_t i_ = 0;
};

theory::Symbole_Lu Symbole(std::string_view mot) {
    if (mot.size() > Symbole_Max) return {};
    return theory::Lire_Symbole_Accord(mot);
}
bool Emplacement(std::string_view mot) {
    return mot == "." || mot == "/" || mot == "-";
}
bool Sans_Accord(std::string_view mot) {
    return mot == "N.C." || mot == "NC" || mot == "N.C";
}
// A word a bar can hold: a chord symbol, "N.C.", "%" or a slot.
bool Mot_De_Mesure(std::string_view mot) {
    return Emplacement(mot) || Sans_Accord(mot) || mot == "%" || Symbole(mot).Lu;
}

// What a bar holds: chords with their places, or a slot with no new chord.
struct Case {
    std::string lu; // "" for a slot that only passes time ("." or "/"), or "N.C."
    theory::Symbole_Lu symbole;
};

class Lecteur_Grille {
  public:
    // `marges`: words before the first and after the last bar line are never chords (ChordPro).
    Lecteur_Grille(std::string_view nom, std::string metrique, bool marges)
        : nom_(nom), metrique_(std::move(metrique)), marges_(marges),
          longueur_(static_cast<std::size_t>(Croches_Mesure(metrique_))) {}

    std::string erreur;

    // One chart line, numbered in the file; false on a refusal.
    bool Ligne(std::string_view ligne, std::size_t numero) {
        const std::size_t derniere_barre = ligne.rfind('|');
        // Before the first bar line, the label runs to the last word that no bar can hold.
        std::size_t fin_etiquette = 0;
        if (!marges_) {
            Jetons avant(ligne);
            while (const auto j = avant.Suivant()) {
                if (j->marque != Marque::Aucune) break;
                if (!Mot_De_Mesure(j->mot)) fin_etiquette = j->debut + j->mot.size();
            }
        }
        en_cours_ = {};
        bool ouverte = false;  // a bar line was read
        bool remarque = false; // after the last bar line, a word no bar can hold was read
        Jetons jetons(ligne);
        while (const auto j = jetons.Suivant()) {
            if (j->marque == Marque::Aucune) {
                if (!ouverte || j->debut > derniere_barre) {
                    if (marges_) continue;
                    // Before the first bar line, a label up to its last word no bar can hold;
                    // after the last, a remark from its first one.
                    if (ouverte && !remarque) remarque = !Mot_De_Mesure(j->mot);
                    if (ouverte ? remarque : j->debut < fin_etiquette) {
                        if (Symbole(j->mot).Lu && !Ecarter(j->mot, numero)) return false;
                        continue;
                    }
                }
                if (!Mot(j->mot)) return false;
                continue;
            }
            // Slots alone before the first bar line make no measure.
            if (ouverte || en_cours_.accord) {
                if (!Fermer()) return false;
            }
            en_cours_ = {};
            ouverte = true;
            if (j->marque == Marque::Fin_Reprise || j->marque == Marque::Fin_Et_Debut) {
                if (!Reprise()) return false;
            }
            if (j->marque == Marque::Debut_Reprise || j->marque == Marque::Fin_Et_Debut)
                debut_reprise_ = premieres_;
        }
        return !en_cours_.accord || Fermer();
    }

    // An inline ChordPro chord: a measure of its own.
    bool Accord_Seul(std::string_view symbole) {
        en_cours_ = {};
        return Mot(symbole) && Fermer();
    }

    // The chords read, or none past the grid's lines (the refusal in `erreur`).
    std::optional<Piece_Lue> Piece() {
        if (lignes_ > static_cast<std::size_t>(grid::Lignes_Max)) {
            Refus("Le fichier " + Guillemets(nom_) + " demande " + std::to_string(lignes_) +
                  " lignes ; une grille en tient " + std::to_string(grid::Lignes_Max) +
                  " au plus.");
            return std::nullopt;
        }
        Piece_Lue p;
        p.Metrique = metrique_;
        p.Accords = std::move(accords_);
        p.Ecartes = std::move(ecartes_);
        return p;
    }

  private:
    // A measure read: the chords it holds in accords_, and the grid lines it asks for (more than
    // it holds past the grid's last line, where chords are only counted).
    struct Mesure_Lue {
        std::vector<std::size_t> accords;
        std::size_t lignes = 0;
    };
    // The bar being read: its first words, at most one per eighth, and how many it has.
    struct Mesure_En_Cours {
        std::vector<Case> cases;
        std::size_t mots = 0;
        bool repetition = false;   // "%"
        bool emplacements = false; // "." or "/" mark beats: every word is one slot
        bool accord = false;       // a chord, "N.C." or "%": a measure even outside bar lines
    };

    std::string_view nom_;
    std::string metrique_;
    bool marges_;
    std::size_t longueur_;
    int mesure_suivante_ = 1;
    std::size_t lignes_ = 0; // grid lines asked for so far
    std::vector<Accord_Place> accords_;
    std::vector<Accord_Ecarte> ecartes_;
    // The measures of the first pass the grid can reach, then how many there were in all.
    std::vector<Mesure_Lue> mesures_;
    std::size_t premieres_ = 0;
    Mesure_Lue derniere_; // the last measure read, which "%" repeats
    std::size_t debut_reprise_ = 0;
    std::vector<int> colonnes_ = std::vector<int>(grid::Lignes_Max, 1);
    Mesure_En_Cours en_cours_;

    bool Refus(std::string texte) {
        erreur = std::move(texte);
        return false;
    }
    bool Refus_Illisible(std::string_view mot) {
        return Refus("Le fichier " + Guillemets(nom_) + " contient un accord illisible : « " +
                     Extrait(mot) + " ».");
    }
    bool Refus_Mesures() {
        return Refus("Le fichier " + Guillemets(nom_) + " va au-delà de la mesure " +
                     std::to_string(Mesures_Max) + ", la dernière qu'une grille peut tenir.");
    }

    // A chord the file writes outside any bar.
    bool Ecarter(std::string_view mot, std::size_t numero) {
        if (ecartes_.size() >= Ecartes_Max)
            return Refus("Le fichier " + Guillemets(nom_) + " a plus de " +
                         std::to_string(Ecartes_Max) + " accords hors des mesures.");
        ecartes_.push_back({"ligne " + std::to_string(numero) + " du fichier", Extrait(mot)});
        return true;
    }

    // One word of the bar being read. Words past the bar's eighths are only counted: the bar is
    // refused when it closes, with their number.
    bool Mot(std::string_view mot) {
        auto& b = en_cours_;
        if (b.repetition) return Refus_Illisible("%");
        if (mot == "%" && b.mots > 0) return Refus_Illisible(mot);
        if (++b.mots > longueur_) return true;
        if (mot == "%") {
            b.repetition = b.accord = true;
        } else if (Emplacement(mot)) {
            b.emplacements = true;
            b.cases.push_back({});
        } else if (Sans_Accord(mot)) {
            b.accord = true;
            b.cases.push_back({std::string(mot), {}});
        } else {
            auto s = Symbole(mot);
            if (!s.Lu) return Refus_Illisible(mot);
            b.accord = true;
            b.cases.push_back({std::string(mot), std::move(s)});
        }
        return true;
    }

    // A measure of the first pass begins.
    int Nouvelle_Mesure() {
        ++premieres_;
        derniere_ = {};
        return mesure_suivante_++;
    }
    void Mesure_Finie(int m) {
        if (m <= Mesures_Max) mesures_.push_back(derniere_);
    }

    // A chord on the next grid line; past the grid's last line, only counted.
    bool Placer(Accord_Place a) {
        if (a.Mesure > Mesures_Max) return Refus_Mesures();
        const std::size_t ligne = lignes_++;
        ++derniere_.lignes;
        if (ligne >= static_cast<std::size_t>(grid::Lignes_Max)) return true;
        a.Ligne = static_cast<int>(ligne);
        a.Colonne = grid::Colonne_Reference;
        derniere_.accords.push_back(accords_.size());
        accords_.push_back(std::move(a));
        return true;
    }

    // The bar read becomes a measure.
    bool Fermer() {
        Mesure_En_Cours b = std::move(en_cours_);
        en_cours_ = {};
        if (b.repetition) {
            // The bar before, again: its chords on new lines.
            if (premieres_ == 0)
                return Refus("Le fichier " + Guillemets(nom_) +
                             " répète une mesure (%) avant d'en avoir écrit une.");
            const Mesure_Lue source = derniere_;
            const int m = Nouvelle_Mesure();
            for (std::size_t k = 0; k < source.lignes; ++k) {
                Accord_Place a;
                if (k < source.accords.size()) a = accords_[source.accords[k]];
                a.Mesure = m;
                if (!Placer(std::move(a))) return false;
            }
            Mesure_Finie(m);
            return true;
        }
        if (b.mots > longueur_)
            return Refus("La mesure " + std::to_string(mesure_suivante_) + " de " +
                         Guillemets(nom_) + " tient " + std::to_string(b.mots) +
                         " accords ; elle n'a que " + std::to_string(longueur_) + " croches.");
        const int m = Nouvelle_Mesure();
        const int n = static_cast<int>(b.cases.size());
        const int longueur = static_cast<int>(longueur_);
        const int temps = grid::Numerateur_Metrique(metrique_);
        const int par_temps = longueur / temps; // eighths per beat: 2, or 1 in metres in 8
        for (int k = 0; k < n; ++k) {
            Case& c = b.cases[static_cast<std::size_t>(k)];
            if (!c.symbole.Lu) continue;
            // One chord on the first beat; two split the measure in halves; more take one beat
            // each while there are beats enough, else share the measure evenly.
            int croche;
            if (b.emplacements || n > temps)
                croche = k * longueur / n;
            else if (n == 2)
                croche = k * (longueur / 2);
            else
                croche = k * par_temps;
            Accord_Place a;
            a.Mesure = m;
            a.Croche = croche;
            a.Lu = std::move(c.lu);
            a.Symbole = std::move(c.symbole);
            if (!Placer(std::move(a))) return false;
        }
        Mesure_Finie(m);
        return true;
    }

    // ":|": the measures since "|:" (or the start) sound again, as a further position column of
    // the lines they already have.
    bool Reprise() {
        const std::size_t fin = premieres_;
        for (std::size_t k = debut_reprise_; k < fin; ++k) {
            const int m = mesure_suivante_++;
            // Measures past the grid's last hold no chord: one would have been refused.
            if (k >= mesures_.size()) continue;
            if (mesures_[k].lignes > 0 && m > Mesures_Max) return Refus_Mesures();
            for (const std::size_t i : mesures_[k].accords) {
                Accord_Place a = accords_[i];
                a.Mesure = m;
                a.Colonne = ++colonnes_[static_cast<std::size_t>(a.Ligne)];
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
    const auto s = Symbole(theory::Trim(texte));
    if (!s.Lu) return {};
    const auto racine = theory::Couper_Texte(s.Accord).Tete;
    const int classe = theory::Classe_Note(racine);
    const bool mineur = (s.Notes & (1u << theory::Classe12(classe + 3))) != 0 &&
                        (s.Notes & (1u << theory::Classe12(classe + 4))) == 0;
    return std::string(racine) + (mineur ? " MinH" : " Maj");
}

// The bracketed chords of a ChordPro lyrics line, "[Am]Des [F]paroles", one at a time; none for
// a directive or a comment.
template <typename F> bool Pour_Chaque_Accord_Paroles(std::string_view l, F&& f) {
    if (Lire_Directive(l) || theory::Trim(l).starts_with("#")) return true;
    std::size_t i = 0;
    while ((i = l.find('[', i)) != std::string_view::npos) {
        const std::size_t fin = l.find(']', i);
        if (fin == std::string_view::npos) break;
        const auto symbole = theory::Trim(l.substr(i + 1, fin - i - 1));
        i = fin + 1;
        if (symbole.empty() || symbole.starts_with('*')) continue; // annotations
        if (!f(symbole)) return false;
    }
    return true;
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

    // The settings first: they hold for the whole chart wherever they are written.
    std::string metrique = "4/4";
    int tempo = 0;
    std::string tonalite;
    bool chordpro = false, sections = false, crochets = false;
    const bool barres = texte.find('|') != std::string_view::npos;
    const bool lues = Pour_Chaque_Ligne(texte, [&](std::string_view l, std::size_t) {
        if (const auto d = Lire_Directive(l)) {
            chordpro = true;
            if (d->nom == "time") {
                const std::string m = Metrique_Lue(d->valeur);
                if (m.empty()) {
                    r.erreur =
                        "La métrique " + Extrait(d->valeur) + " de " + Guillemets(nom) +
                        " n'existe pas dans une grille (2/4, 3/4, 4/4, 5/4, 7/4, 5/8, 6/8, 7/8).";
                    return false;
                }
                metrique = m;
            } else if (d->nom == "tempo") {
                tempo = std::atoi(std::string(d->valeur.substr(0, 8)).c_str());
            } else if (d->nom == "key") {
                tonalite = Tonalite_Lue(d->valeur);
            } else if (d->nom == "start_of_grid" || d->nom == "sog") {
                sections = true;
            }
        } else if (const std::string m = Metrique_Lue(l); !m.empty()) {
            metrique = m;
        } else if (!crochets) {
            const std::size_t debut = l.find('[');
            crochets =
                debut != std::string_view::npos && l.find(']', debut) != std::string_view::npos;
        }
        return true;
    });
    if (!lues) return r;
    // A song with chords in brackets and no bars is ChordPro even without a directive.
    if (!chordpro && !barres) chordpro = crochets;

    Lecteur_Grille lecteur(nom, metrique, chordpro);
    bool grille_vue = false;
    std::string remarque;
    if (chordpro && !sections) {
        // Chords inline in the lyrics: "[Am]Some words [F]more".
        const bool lu = Pour_Chaque_Ligne(texte, [&](std::string_view l, std::size_t) {
            return Pour_Chaque_Accord_Paroles(l, [&](std::string_view symbole) {
                grille_vue = true;
                return lecteur.Accord_Seul(symbole);
            });
        });
        if (!lu) {
            r.erreur = lecteur.erreur;
            return r;
        }
        if (grille_vue)
            remarque = "Les accords de " + Guillemets(nom) +
                       " n'ont pas de durée dans le fichier : chacun occupe une mesure.";
    } else {
        bool dans_section = false;
        std::size_t paroles = 0; // chords of the lyrics, which a song with grids leaves aside
        const bool lu = Pour_Chaque_Ligne(texte, [&](std::string_view l, std::size_t numero) {
            if (const auto d = Lire_Directive(l)) {
                if (d->nom == "start_of_grid" || d->nom == "sog") dans_section = true;
                if (d->nom == "end_of_grid" || d->nom == "eog") dans_section = false;
                return true;
            }
            if (chordpro && !dans_section) {
                return Pour_Chaque_Accord_Paroles(l, [&](std::string_view symbole) {
                    paroles += Symbole(symbole).Lu ? 1 : 0;
                    return true;
                });
            }
            if (l.find('|') == std::string_view::npos) return true; // a title or a comment
            grille_vue = true;
            return lecteur.Ligne(l, numero);
        });
        if (!lu) {
            r.erreur = lecteur.erreur;
            return r;
        }
        if (paroles > 0)
            remarque = "Le fichier " + Guillemets(nom) + " a aussi " + std::to_string(paroles) +
                       (paroles == 1 ? " accord" : " accords") +
                       " dans les paroles : seules ses grilles sont lues.";
    }
    if (!grille_vue) {
        r.erreur = ni_ni;
        return r;
    }
    auto piece = lecteur.Piece();
    if (!piece) {
        r.erreur = lecteur.erreur;
        return r;
    }
    piece->Tempo = tempo;
    piece->Tonalite = tonalite;
    piece->Remarque = remarque;
    r.piece = std::move(piece);
    return r;
}

} // namespace quarnel::exchange
