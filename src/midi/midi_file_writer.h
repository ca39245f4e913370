// A writer of Standard MIDI Files (format 1). Every listening feature and the layer export build
// a whole file here in memory, then save it in one go.
//
// Events are appended to the current track in call order, each with its delta time in ticks
// since the previous event of the same track. The time signature and the tempo are file settings:
// they are written at tick 0 of the first track, which carries nothing else. Running status is
// never used, so every event stands on its own for the simplest readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::midi {

class MidiFileWriter {
  public:
    // A new file holds one empty track (the first track) and no settings.
    MidiFileWriter() { newFile(); }

    // Discards any previous content: one empty first track, division 384, no time signature,
    // no tempo; the first track is current.
    void newFile();
    // Adds an empty track at the end and answers its number (1 for the first track); the
    // current track does not change.
    int addTrack();
    // Makes track `number` (1-based) current; false, and nothing changes, outside the file.
    bool selectTrack(int number);
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    int currentTrack() const { return current_ + 1; }
    // Room for about that many more bytes of events, for callers that know they will write
    // many: the file then grows without being copied again and again.
    void reserve(std::size_t bytes);

    // Ticks per quarter note, 1 to 32767 (false otherwise).
    bool setDivision(int ticks);
    int division() const { return division_; }
    // Numerator 1 to 255 and a denominator that is a power of two from 1 to 128 (false otherwise).
    bool setTimeSignature(int numerator, int denominator);
    // Microseconds per quarter note, 1 to 16777215 (false otherwise).
    bool setTempo(long microseconds);

    // A channel event: status 0x80 to 0xEF (message kind plus channel), its data bytes 0 to 127.
    // Program change (0xC_) and channel pressure (0xD_) carry one data byte: `data2` is ignored.
    // False, and nothing is written, for a status or a data byte out of range or a delta above
    // the largest variable-length quantity (0x0FFFFFFF).
    bool channelEvent(int status, int data1, int data2, std::uint32_t delta);
    // A text meta event (type 0x01 text, 0x02 to 0x07 the other text kinds, 0x03 track name).
    // The UTF-8 text is stored in Windows-1252, the code page of the program's other files.
    bool metaText(int type, std::string_view text, std::uint32_t delta);
    // A set-tempo meta event (0x51) in the current track.
    bool metaTempo(long microseconds, std::uint32_t delta);

    // Channel and meta events written in the file, the settings' meta events included and the
    // end-of-track events not counted.
    int eventCount() const { return events_; }

    // The whole file: header chunk, then one track chunk per track, each closed by exactly one
    // end-of-track event at delta 0. The file is kept whole but for the last track's end, so
    // this costs nothing.
    const std::string& bytes() const {
        close();
        return file_;
    }
    // Writes the file to `path`, replacing any file there, through a temporary file in the same
    // folder: a failure leaves a former file whole and no partial file behind. "" on success,
    // otherwise the system's description of the error.
    std::string save(const std::string& path) const;

  private:
    struct Track {
        std::size_t start = 0;  // offset of its "MTrk"
        std::size_t length = 0; // its events, end-of-track included
    };
    // Puts encoded events at the end of track `index` (before its end-of-track), or at `offset`
    // bytes into its events.
    void insert(std::size_t index, std::string_view encoded, std::size_t offset);
    // Writes the end-of-track and the length of the last track, left open while appending.
    void close() const;
    void append(std::string_view encoded) {
        const Track& t = tracks_[static_cast<std::size_t>(current_)];
        insert(static_cast<std::size_t>(current_), encoded, t.length - 4);
    }

    mutable std::string file_;
    mutable bool open_ = false; // the last track lacks its end-of-track and its length
    std::vector<Track> tracks_;
    int current_ = 0;
    int division_ = 384;
    int events_ = 0;
    bool time_signature_ = false; // the settings' events at the start of the first track
    bool tempo_ = false;
};

// A delta time as a variable-length quantity, seven bits per byte, most significant first.
std::string Variable_Length(std::uint32_t value);

} // namespace quarnel::midi
