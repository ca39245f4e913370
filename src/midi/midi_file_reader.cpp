/*
 * Parses a Standard MIDI File held in memory into a Fichier_Midi_Lu: format, division, the notes
 * of every track as start and end ticks, tempo and time signature changes, the first valid key
 * signature, and counts of drum and unreleased notes. Lire_Fichier_Midi builds a one-use Lecteur.
 * Lire checks the header and walks the chunks, handing each MTrk to Lire_Piste, which reads events
 * through a bounds-checked Curseur and passes meta events to Lire_Meta. Any refusal returns a
 * result holding only a French message in erreur, and limits on size, tracks, events and notes
 * bound the work.
 */
#include "midi/midi_file_reader.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <tuple>

namespace quarnel::midi {

namespace {

// Every message of this reader quotes the file name this way, with French guillemets and inner
// spaces.
std::string Guillemets(std::string_view nom) {
    return "« " + std::string(nom) + " »";
}

// A damaged file: what was found, by the reader's own words.
struct Refus {
    std::string texte;
};

// Reads big-endian numbers and variable-length quantities inside [pos, fin), each read checked
// against the end first.
class Curseur {
  public:
    Curseur(std::string_view octets, std::size_t debut, std::size_t fin)
        : o_(octets), pos_(debut), fin_(fin) {}
    bool Fini() const { return pos_ >= fin_; }
    std::size_t Reste() const { return fin_ - pos_; }
    std::size_t Position() const { return pos_; }
    bool Octet(int& valeur) {
        if (pos_ >= fin_) return false;
        valeur = static_cast<unsigned char>(o_[pos_++]);
        return true;
    }
    // At most four bytes, as the format allows: a longer quantity is damage, not a bigger number.
    bool Quantite(std::uint32_t& valeur) {
        valeur = 0;
        // Each byte adds seven bits, and a set high bit means more bytes follow: 0x81 0x00 gives
        // 128.
        for (int i = 0; i < 4; ++i) {
            int b = 0;
            if (!Octet(b)) return false;
            valeur = (valeur << 7) | static_cast<std::uint32_t>(b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        // Four bytes that all have their high bit set make the quantity unreadable, so a value
        // never exceeds 28 bits.
        return false;
    }
    // Refuses to move past fin_ and leaves the position unchanged, which lets the SysEx branch
    // reject lengths beyond the chunk.
    bool Sauter(std::size_t n) {
        if (n > Reste()) return false;
        pos_ += n;
        return true;
    }
    // No bounds check: callers compare n with Reste first, as the meta branch does.
    std::string_view Octets(std::size_t n) const { return o_.substr(pos_, n); }

  private:
    std::string_view o_;
    std::size_t pos_;
    std::size_t fin_;
};

// Big-endian read with no bounds check. Callers make sure that i + 4 lies inside o.
std::uint32_t Lire32(std::string_view o, std::size_t i) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<unsigned char>(o[i + k]);
    return v;
}
// Big-endian read with no bounds check. Callers make sure that i + 2 lies inside o.
unsigned Lire16(std::string_view o, std::size_t i) {
    return (static_cast<unsigned>(static_cast<unsigned char>(o[i])) << 8) |
           static_cast<unsigned char>(o[i + 1]);
}

// Data bytes each channel message carries, by its kind (status >> 4, 8..14).
constexpr std::array<int, 16> Donnees_Message = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 2, 0};

// Reads one file in one pass. o_ and nom_ are views, so the bytes and the name must outlive it.
class Lecteur {
  public:
    Lecteur(std::string_view octets, std::string_view nom) : o_(octets), nom_(nom) {}

    Fichier_Midi_Lu Lire() {
        Fichier_Midi_Lu r;
        // The size check runs before any parsing, and the limit is reported in whole megabytes,
        // rounded down.
        if (o_.size() > Taille_Max_Fichier_Midi)
            return Refuser("Le fichier MIDI " + Guillemets(nom_) + " est trop grand (plus de " +
                           std::to_string(Taille_Max_Fichier_Midi / (1024 * 1024)) + " Mo).");
        // The magic, the header length and the header's three 16-bit fields need 14 bytes.
        if (!Est_Fichier_Midi(o_) || o_.size() < 14)
            return Refuser("Le fichier " + Guillemets(nom_) + " n'est pas un fichier MIDI.");
        const std::uint32_t entete = Lire32(o_, 4);
        // The header must cover the six bytes read here and fit in the file. A longer header is
        // accepted, and its extra bytes are skipped because chunks start at 8 + entete.
        if (entete < 6 || entete > o_.size() - 8) return Endommage("son en-tête est tronqué");
        r.Format = static_cast<int>(Lire16(o_, 8));
        const unsigned pistes = Lire16(o_, 10);
        const unsigned division = Lire16(o_, 12);
        // Formats 0 and 1 are read, and any higher format is refused.
        if (r.Format > 1)
            return Refuser("Le fichier MIDI " + Guillemets(nom_) + " est de format " +
                           std::to_string(r.Format) +
                           " (des séquences indépendantes), que Quarnel ne lit pas.");
        // A set top bit means the division counts SMPTE frames rather than ticks per quarter note.
        if ((division & 0x8000u) != 0)
            return Refuser("Le fichier MIDI " + Guillemets(nom_) +
                           " compte son temps en images SMPTE, que Quarnel ne lit pas.");
        if (division == 0) return Endommage("sa division du temps est nulle");
        if (pistes > static_cast<unsigned>(Pistes_Max_Midi))
            return Refuser("Le fichier MIDI " + Guillemets(nom_) + " a trop de pistes (" +
                           std::to_string(pistes) + ", " + std::to_string(Pistes_Max_Midi) +
                           " au plus).");
        r.Division = static_cast<int>(division);

        std::size_t pos = 8 + entete;
        // Chunks are read while a full 8-byte chunk header remains; fewer trailing bytes are
        // ignored.
        while (o_.size() - pos >= 8) {
            const std::string_view type = o_.substr(pos, 4);
            const std::uint32_t longueur = Lire32(o_, pos + 4);
            pos += 8;
            // Written as a subtraction so that pos + longueur cannot overflow.
            if (longueur > o_.size() - pos) {
                // A chunk that claims more bytes than the file holds.
                return Endommage("la piste " + std::to_string(r.Pistes + 1) +
                                 " annonce plus d'octets que le fichier n'en a");
            }
            if (type == "MTrk") {
                // The header's track count is not relied on here: the MTrk chunks actually found
                // are counted against the limit.
                if (r.Pistes >= Pistes_Max_Midi)
                    return Refuser("Le fichier MIDI " + Guillemets(nom_) + " a trop de pistes (" +
                                   std::to_string(Pistes_Max_Midi) + " au plus).");
                // A track error discards everything read so far, and only its message is returned.
                if (auto refus = Lire_Piste(r, pos, pos + longueur)) return Refuser(refus->texte);
                ++r.Pistes;
            }
            // Chunks of other types are skipped, as the format asks.
            pos += longueur;
        }
        if (r.Pistes == 0) return Endommage("il n'a aucune piste");
        // Sorting notes by start, pitch, track, then channel makes their order independent of
        // track order. The stable sorts keep file order for tempos and signatures on the same
        // tick.
        std::sort(r.Notes.begin(), r.Notes.end(), [](const Note_Midi& a, const Note_Midi& b) {
            return std::tie(a.Debut, a.Hauteur, a.Piste, a.Canal) <
                   std::tie(b.Debut, b.Hauteur, b.Piste, b.Canal);
        });
        std::stable_sort(r.Tempos.begin(), r.Tempos.end(),
                         [](const auto& a, const auto& b) { return a.Tick < b.Tick; });
        std::stable_sort(r.Signatures.begin(), r.Signatures.end(),
                         [](const auto& a, const auto& b) { return a.Tick < b.Tick; });
        return r;
    }

  private:
    Fichier_Midi_Lu Refuser(std::string texte) {
        Fichier_Midi_Lu r;
        r.erreur = std::move(texte);
        return r;
    }
    Fichier_Midi_Lu Endommage(std::string_view cause) {
        return Refuser("Le fichier MIDI " + Guillemets(nom_) +
                       " est endommagé : " + std::string(cause) + ".");
    }
    Refus Piste_Endommagee(int piste, std::string_view cause) const {
        return {"Le fichier MIDI " + Guillemets(nom_) + " est endommagé : la piste " +
                std::to_string(piste + 1) + " " + std::string(cause) + "."};
    }

    // Returns a Refus to end the whole read, or nothing once the track is read. Notes pushed
    // before a failure are discarded along with r by the caller.
    std::optional<Refus> Lire_Piste(Fichier_Midi_Lu& r, std::size_t debut, std::size_t fin) {
        const int piste = r.Pistes;
        Curseur c(o_, debut, fin);
        // Kept in 64 bits so that many 28-bit deltas add up without overflow.
        std::int64_t tick = 0;
        int statut = 0; // the running status: the last channel message's status
        // The note sounding on each channel and key of this track: its index in r.Notes, or -1.
        std::array<std::array<std::int32_t, 128>, 16> ouvertes;
        for (auto& canal : ouvertes)
            canal.fill(-1);
        // Ends the open note at the current tick. A key with no open note simply stays at -1.
        const auto fermer = [&](int canal, int cle) {
            auto& i = ouvertes[static_cast<std::size_t>(canal)][static_cast<std::size_t>(cle)];
            if (i >= 0) r.Notes[static_cast<std::size_t>(i)].Fin = tick;
            i = -1;
        };
        while (!c.Fini()) {
            // evenements_ is incremented before reading, so even a track of meta events is
            // bounded, and the count runs across every track of the file.
            if (++evenements_ > Evenements_Max_Midi)
                return Refus{"Le fichier MIDI " + Guillemets(nom_) +
                             " a trop d'événements (plus de " +
                             std::to_string(Evenements_Max_Midi) + ")."};
            std::uint32_t delta = 0;
            if (!c.Quantite(delta)) return Piste_Endommagee(piste, "a une durée illisible");
            tick += delta;
            // r.Fin is the latest tick of any event, including meta events and ignored events.
            r.Fin = std::max(r.Fin, tick);
            int octet = 0;
            if (!c.Octet(octet)) return Piste_Endommagee(piste, "s'arrête au milieu d'un message");
            if (octet == 0xFF) {
                int type = 0;
                std::uint32_t longueur = 0;
                // The length is checked against the remainder before Octets, so d always lies
                // inside the chunk.
                if (!c.Octet(type) || !c.Quantite(longueur) || longueur > c.Reste())
                    return Piste_Endommagee(piste, "a un message illisible");
                const std::string_view d = c.Octets(longueur);
                c.Sauter(longueur);
                if (type == 0x2F) break; // end of track: what follows in the chunk is not music
                Lire_Meta(r, type, d, tick);
                continue;
            }
            // SysEx and escape messages are skipped whole by their length. Like meta events, they
            // leave the running status unchanged.
            if (octet == 0xF0 || octet == 0xF7) {
                std::uint32_t longueur = 0;
                if (!c.Quantite(longueur) || !c.Sauter(longueur))
                    return Piste_Endommagee(piste, "a un message illisible");
                continue;
            }
            // The remaining system bytes 0xF1 to 0xFE are refused.
            if (octet >= 0xF0) return Piste_Endommagee(piste, "a un message inconnu");
            int donnee1 = -1;
            if (octet < 0x80) {
                // Running status: the byte is the first data byte of a message like the last.
                if (statut == 0) return Piste_Endommagee(piste, "a un message sans statut");
                donnee1 = octet;
                octet = statut;
            } else {
                // Only channel statuses reach this point, so only they become the running status.
                statut = octet;
            }
            const int kind = octet >> 4;
            const int canal = octet & 0x0F;
            std::array<int, 2> d{0, 0};
            // Kinds C and D take one data byte and the other channel kinds take two; d[1] stays 0
            // for the one-byte kinds.
            const int n = Donnees_Message[static_cast<std::size_t>(kind)];
            for (int k = 0; k < n; ++k) {
                if (k == 0 && donnee1 >= 0) {
                    d[0] = donnee1;
                    continue;
                }
                if (!c.Octet(d[static_cast<std::size_t>(k)]))
                    return Piste_Endommagee(piste, "s'arrête au milieu d'un message");
                // Data bytes must have their top bit clear, and a status byte in their place is
                // refused.
                if (d[static_cast<std::size_t>(k)] >= 0x80)
                    return Piste_Endommagee(piste, "a un message illisible");
            }
            // A note-on with velocity 0 counts as a note-off: 0x90 60 0 closes the open key 60 on
            // channel 0.
            const bool debut_note = kind == 0x9 && d[1] > 0;
            const bool fin_note = kind == 0x8 || (kind == 0x9 && d[1] == 0);
            if (!debut_note && !fin_note) continue;
            // Notes on the drum channel are only counted. They are never stored, so they neither
            // open nor close entries in ouvertes.
            if (canal == Canal_Batterie) {
                if (debut_note) ++r.Notes_Batterie;
                continue;
            }
            // A key struck again while it sounds ends the note before it, as an instrument does.
            fermer(canal, d[0]);
            if (fin_note) continue;
            // The check comes before the push, so r.Notes never grows past Notes_Max_Midi.
            if (r.Notes.size() >= Notes_Max_Midi)
                return Refus{"Le fichier MIDI " + Guillemets(nom_) + " a trop de notes (plus de " +
                             std::to_string(Notes_Max_Midi) + ")."};
            ouvertes[static_cast<std::size_t>(canal)][static_cast<std::size_t>(d[0])] =
                static_cast<std::int32_t>(r.Notes.size());
            // The note begins with Fin equal to its start tick, and fermer moves Fin when the key
            // is released or the track ends.
            r.Notes.push_back({tick, tick, d[0], canal, piste, d[1]});
        }
        // Notes never released end with their track.
        for (int canal = 0; canal < 16; ++canal)
            for (int cle = 0; cle < 128; ++cle)
                if (ouvertes[static_cast<std::size_t>(canal)][static_cast<std::size_t>(cle)] >= 0) {
                    // Each note still open ends at the track's last tick, the end-of-track event's
                    // tick when there is one.
                    ++r.Notes_Sans_Fin;
                    fermer(canal, cle);
                }
        return std::nullopt;
    }

    // Keeps only tempo (0x51), time signature (0x58) and key signature (0x59), and ignores short
    // payloads. The signature denominator is stored as a power of two, so bytes 6 and 3 give 6/8.
    static void Lire_Meta(Fichier_Midi_Lu& r, int type, std::string_view d, std::int64_t tick) {
        const auto u = [&](std::size_t i) { return static_cast<unsigned char>(d[i]); };
        if (type == 0x51 && d.size() >= 3) {
            // Three big-endian bytes of microseconds per quarter note: 07 A1 20 gives 500000,
            // which is 120 quarter notes a minute. A tempo of zero is dropped.
            const long us = (static_cast<long>(u(0)) << 16) | (static_cast<long>(u(1)) << 8) | u(2);
            if (us > 0) r.Tempos.push_back({tick, us});
        } else if (type == 0x58 && d.size() >= 2) {
            // A denominator beyond 2^7 is no metre anyone writes: the signature is left aside.
            if (u(0) > 0 && u(1) <= 7) r.Signatures.push_back({tick, u(0), 1 << u(1)});
        } else if (type == 0x59 && d.size() >= 2 && !r.Armure_Lue) {
            // The key signature is a signed byte, so 0xFE reads as -2, two flats. Only the first
            // valid key signature of the file is kept.
            const int quintes = static_cast<signed char>(u(0));
            if (quintes >= -7 && quintes <= 7 && u(1) <= 1) {
                r.Armure_Lue = true;
                r.Armure_Quintes = quintes;
                r.Armure_Mineure = u(1) == 1;
            }
        }
    }

    std::string_view o_;
    std::string_view nom_;
    // Shared by every track, so the event limit applies to the whole file.
    std::size_t evenements_ = 0;
};

} // namespace

// Checks only the four magic bytes; Lire verifies the rest.
bool Est_Fichier_Midi(std::string_view octets) {
    return octets.starts_with("MThd");
}

Fichier_Midi_Lu Lire_Fichier_Midi(std::string_view octets, std::string_view nom) {
    // A failed allocation becomes a message that says memory ran out, and any other exception
    // gives a plainer message.
    try {
        return Lecteur(octets, nom).Lire();
    } catch (const std::bad_alloc&) {
        Fichier_Midi_Lu r;
        r.erreur = "Le fichier MIDI « " + std::string(nom) +
                   " » n'a pas pu être lu : la mémoire a manqué.";
        return r;
    } catch (...) {
        Fichier_Midi_Lu r;
        r.erreur = "Le fichier MIDI « " + std::string(nom) + " » n'a pas pu être lu.";
        return r;
    }
}

} // namespace quarnel::midi
