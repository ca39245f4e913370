// The MIDI file reader: files of the program's own writer read back (format 1, and format 0 made
// from it), the details other writers use (running status, note-on at velocity 0, notes never
// released, chunks of unknown types), and hostile files refused within the reader's limits.
#include "midi/midi_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/midi_file_writer.h"

namespace quarnel::midi {
namespace {

std::string Octets(std::initializer_list<int> l) {
    std::string s;
    for (const int b : l)
        s += static_cast<char>(b);
    return s;
}

std::string Entier32(std::size_t v) {
    return Octets({static_cast<int>((v >> 24) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                   static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)});
}

// A file from its header fields and track chunks' bodies.
std::string Fichier(int format, int pistes, int division, const std::vector<std::string>& corps) {
    std::string f = "MThd" + Entier32(6) +
                    Octets({0, format, pistes >> 8, pistes & 0xFF, division >> 8, division & 0xFF});
    for (const auto& c : corps)
        f += "MTrk" + Entier32(c.size()) + c;
    return f;
}

TEST(LireFichierMidi, ReadsBackWhatTheWriterWrote) {
    MidiFileWriter w;
    w.setDivision(240);
    w.setTimeSignature(3, 4);
    w.setTempo(400000);
    w.selectTrack(w.addTrack());
    w.channelEvent(0x90, 60, 100, 0);
    w.channelEvent(0x90, 64, 90, 0);
    w.channelEvent(0x80, 60, 0, 240);
    w.channelEvent(0x90, 64, 0, 240); // note-on at velocity 0 ends the note
    w.selectTrack(w.addTrack());
    w.channelEvent(0x91, 40, 70, 120);
    w.channelEvent(0x81, 40, 0, 360);

    const auto r = Lire_Fichier_Midi(w.bytes(), "a.mid");
    ASSERT_EQ(r.erreur, "");
    EXPECT_EQ(r.Format, 1);
    EXPECT_EQ(r.Division, 240);
    EXPECT_EQ(r.Pistes, 3);
    ASSERT_EQ(r.Signatures.size(), 1u);
    EXPECT_EQ(r.Signatures[0].Numerateur, 3);
    EXPECT_EQ(r.Signatures[0].Denominateur, 4);
    ASSERT_EQ(r.Tempos.size(), 1u);
    EXPECT_EQ(r.Tempos[0].Microsecondes, 400000);
    ASSERT_EQ(r.Notes.size(), 3u);
    // By start: the two notes of the second track's first beat, then the third track's.
    EXPECT_EQ(r.Notes[0].Hauteur, 60);
    EXPECT_EQ(r.Notes[0].Fin, 240);
    EXPECT_EQ(r.Notes[1].Hauteur, 64);
    EXPECT_EQ(r.Notes[1].Fin, 480);
    EXPECT_EQ(r.Notes[2].Hauteur, 40);
    EXPECT_EQ(r.Notes[2].Debut, 120);
    EXPECT_EQ(r.Notes[2].Fin, 480);
    EXPECT_EQ(r.Notes[2].Canal, 1);
    EXPECT_EQ(r.Notes[2].Piste, 2);
    EXPECT_EQ(r.Notes_Sans_Fin, 0u);
}

TEST(LireFichierMidi, RunningStatusDrumsUnknownChunksAndNotesNeverReleased) {
    // Running status across a meta event, a drum note, a note struck again while it sounds, and
    // a note the track never releases; an unknown chunk between the header and the track.
    const std::string piste = Octets({0x00, 0x90, 60,   100,            // C on
                                      0x00, 64,   100,                  // E on (running status)
                                      0x00, 0xFF, 0x01, 0x02, 'h', 'i', // text
                                      0x60, 60,   0,         // C off (running status, velocity 0)
                                      0x00, 0x99, 36,   100, // drum
                                      0x10, 0x89, 36,   0,   //
                                      0x00, 0x90, 64,   100, // E struck again: the first E ends
                                      0x20, 0xFF, 0x2F, 0x00});
    std::string f = Fichier(0, 1, 96, {});
    f += "XFIH" + Entier32(3) + "abc";
    f += "MTrk" + Entier32(piste.size()) + piste;
    const auto r = Lire_Fichier_Midi(f, "b.mid");
    ASSERT_EQ(r.erreur, "");
    EXPECT_EQ(r.Format, 0);
    EXPECT_EQ(r.Notes_Batterie, 1u);
    EXPECT_EQ(r.Notes_Sans_Fin, 1u);
    ASSERT_EQ(r.Notes.size(), 3u);
    EXPECT_EQ(r.Notes[0].Hauteur, 60);
    EXPECT_EQ(r.Notes[0].Fin, 0x60);
    EXPECT_EQ(r.Notes[1].Hauteur, 64);
    EXPECT_EQ(r.Notes[1].Fin, 0x70);
    EXPECT_EQ(r.Notes[2].Debut, 0x70);
    EXPECT_EQ(r.Notes[2].Fin, 0x90); // ended with its track
}

TEST(LireFichierMidi, HostileFilesAreRefusedWithinLimits) {
    const std::string note = Octets({0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0});
    // Endless running status: one status byte, then notes past the reader's limit, each struck
    // with the status of the first.
    const std::string paire = Octets({0x00, 60, 0, 0x00, 61, 100});
    std::string sans_fin = Octets({0x00, 0x90, 60, 100});
    sans_fin.reserve(paire.size() * (Notes_Max_Midi + 10));
    for (std::size_t i = 0; i < Notes_Max_Midi + 10; ++i)
        sans_fin += paire;
    std::vector<std::string> pistes_vides(Pistes_Max_Midi + 1, Octets({0x00, 0xFF, 0x2F, 0x00}));
    struct Cas {
        const char* nom;
        std::string octets;
        const char* refus;
    };
    const std::vector<Cas> cas = {
        {"huge track length",
         Fichier(1, 1, 96, {}) + "MTrk" + Octets({0xFF, 0xFF, 0xFF, 0xF0}) + note,
         "annonce plus d'octets que le fichier n'en a"},
        {"giant variable-length quantity",
         Fichier(0, 1, 96, {Octets({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100})}),
         "a une durée illisible"},
        {"giant meta length",
         Fichier(0, 1, 96, {Octets({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'x'})}),
         "a un message illisible"},
        {"running status never set", Fichier(0, 1, 96, {Octets({0x00, 60, 100})}),
         "a un message sans statut"},
        {"data byte out of range", Fichier(0, 1, 96, {Octets({0x00, 0x90, 60, 0x90})}),
         "a un message illisible"},
        {"cut in a message", Fichier(0, 1, 96, {Octets({0x00, 0x90, 60})}),
         "s'arrête au milieu d'un message"},
        {"endless running status", Fichier(0, 1, 96, {sans_fin}), "a trop de notes"},
        {"many tracks declared", Fichier(1, 60000, 96, {note}), "a trop de pistes"},
        {"many tracks present", Fichier(1, 1, 96, pistes_vides), "a trop de pistes"},
        {"format 2", Fichier(2, 1, 96, {note}), "de format 2"},
        {"SMPTE time", Fichier(1, 1, 0xE728, {note}), "SMPTE"},
        {"no track", Fichier(1, 0, 96, {}), "il n'a aucune piste"},
        {"truncated header", std::string("MThd") + Entier32(6) + Octets({0, 1}),
         "n'est pas un fichier MIDI"},
        {"no MIDI at all", "<score-partwise/>", "n'est pas un fichier MIDI"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = Lire_Fichier_Midi(c.octets, "h.mid");
        EXPECT_NE(r.erreur.find(c.refus), std::string::npos) << r.erreur;
        EXPECT_NE(r.erreur.find("« h.mid »"), std::string::npos) << r.erreur;
        EXPECT_TRUE(r.Notes.empty());
    }
    // Past the size limit, refused before anything is read.
    const std::string gros(Taille_Max_Fichier_Midi + 1, '\0');
    EXPECT_NE(Lire_Fichier_Midi("MThd" + gros, "g.mid").erreur.find("trop grand"),
              std::string::npos);
}

} // namespace
} // namespace quarnel::midi
