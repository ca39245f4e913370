/*
 * Builds a format 1 Standard MIDI File as one in-memory byte string: a 14-byte header whose track
 * count (bytes 10 and 11) and division (bytes 12 and 13) are patched in place, then one chunk per
 * entry of tracks_, which keeps each chunk's offset and length. Every event goes through insert,
 * which either appends at the very end of the last track and leaves it open, or splices bytes into
 * an earlier place and shifts the later tracks. close seals the open track before the bytes are
 * read or another chunk follows.
 */
#include "midi/midi_file_writer.h"

#include "base/fichier_atomique.h"
#include "base/windows1252.h"

namespace quarnel::midi {

namespace {

// Four variable-length bytes hold 28 bits. Encode_Variable_Length stops at four bytes, so every
// writer checks its deltas and lengths against this first.
constexpr std::uint32_t Largest_Delta = 0x0FFFFFFF;

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The variable-length quantity into `buffer` (at least 4 bytes); answers its length.
std::size_t Encode_Variable_Length(std::uint32_t value, char* buffer) {
    // Seven-bit groups are taken least significant first, then written in reverse with the
    // continuation bit on all but the last. Example: 200 gives groups 0x48 and 0x01, written as
    // 0x81 0x48; 0 gives the single byte 0x00.
    char inverse[4];
    std::size_t n = 0;
    do {
        inverse[n++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && n < 4);
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(inverse[n - 1 - i] | (i + 1 < n ? 0x80 : 0));
    return n;
}

// Counts up to the exponent: 8 gives 3, 1 gives 0. Only called with denominators already checked
// to be powers of two.
int Log2(int power_of_two) {
    int n = 0;
    while ((1 << n) < power_of_two)
        ++n;
    return n;
}

} // namespace

std::string Variable_Length(std::uint32_t value) {
    char buffer[4];
    return std::string(buffer, Encode_Variable_Length(value, buffer));
}

void MidiFileWriter::newFile() {
    file_.assign("MThd", 4);
    Put32(file_, 6);
    Put16(file_, 1); // format 1: tracks played together
    Put16(file_, 0);
    Put16(file_, 384);
    tracks_.clear();
    // Must be false before addTrack: close would otherwise append an end-of-track and read
    // tracks_.back() from the vector just emptied.
    open_ = false;
    current_ = 0;
    division_ = 384;
    events_ = 0;
    time_signature_ = false;
    tempo_ = false;
    addTrack();
}

int MidiFileWriter::addTrack() {
    // A whole chunk at once: "MTrk", length 4, and only its end-of-track (delta 0, FF 2F 00),
    // which Track.length counts.
    static constexpr char chunk[] = {'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, '\xFF', 0x2F, 0};
    close();
    tracks_.push_back(Track{file_.size(), 4});
    file_.append(chunk, sizeof chunk);
    file_[10] = static_cast<char>((tracks_.size() >> 8) & 0xFF);
    file_[11] = static_cast<char>(tracks_.size() & 0xFF);
    return trackCount();
}

bool MidiFileWriter::selectTrack(int number) {
    if (number < 1 || number > trackCount()) return false;
    current_ = number - 1;
    return true;
}

void MidiFileWriter::reserve(std::size_t bytes) {
    file_.reserve(file_.size() + bytes);
}

void MidiFileWriter::close() const {
    if (!open_) return;
    static constexpr char fin[] = {0, '\xFF', 0x2F, 0};
    file_.append(fin, sizeof fin);
    // Track.length already counts the 4 end-of-track bytes while the track is open, so only the
    // length field at start+4 is left to write, big-endian.
    const Track& t = tracks_.back();
    for (std::size_t k = 0; k < 4; ++k)
        file_[t.start + 4 + k] = static_cast<char>((t.length >> (8 * (3 - k))) & 0xFF);
    open_ = false;
}

void MidiFileWriter::insert(std::size_t index, std::string_view encoded, std::size_t offset) {
    Track& t = tracks_[index];
    if (index + 1 == tracks_.size() && offset + 4 == t.length) {
        // The usual case, the end of the last track: appended, its end-of-track and length
        // written once the file is asked for.
        if (!open_) {
            // Drops the trailing end-of-track only on the first append after a seal; while open_
            // stays set, the file simply ends in this track's events.
            file_.resize(file_.size() - 4);
            open_ = true;
        }
        file_.append(encoded);
        t.length += encoded.size();
        return;
    }
    // Seals first so the bytes are whole, then inserts 8 bytes past the chunk start (after "MTrk"
    // and its length), rewrites this track's length and moves every later start. Example: 7 bytes
    // put into an empty track 0 move track 1 from offset 26 to 33.
    close();
    file_.insert(t.start + 8 + offset, encoded);
    t.length += encoded.size();
    for (std::size_t k = 0; k < 4; ++k)
        file_[t.start + 4 + k] = static_cast<char>((t.length >> (8 * (3 - k))) & 0xFF);
    for (std::size_t i = index + 1; i < tracks_.size(); ++i)
        tracks_[i].start += encoded.size();
}

bool MidiFileWriter::setDivision(int ticks) {
    if (ticks < 1 || ticks > 0x7FFF) return false;
    division_ = ticks;
    // The top bit stays clear because ticks is at most 0x7FFF, so the division reads as ticks per
    // quarter note.
    file_[12] = static_cast<char>((ticks >> 8) & 0xFF);
    file_[13] = static_cast<char>(ticks & 0xFF);
    return true;
}

bool MidiFileWriter::setTimeSignature(int numerator, int denominator) {
    if (numerator < 1 || numerator > 255 || denominator < 1 || denominator > 128 ||
        (denominator & (denominator - 1)) != 0)
        return false;
    // Clocks per metronome click: a quarter note (24), or an eighth in the metres in eighths;
    // eight 32nd notes per quarter note. The denominator is stored as a power of two.
    const char event[] = {0,
                          '\xFF',
                          0x58,
                          4,
                          static_cast<char>(numerator),
                          static_cast<char>(Log2(denominator)),
                          static_cast<char>(denominator >= 8 ? 12 : 24),
                          8};
    close();
    // A second call overwrites the 8 bytes in place, with no change to the length or to the event
    // count. Example: 6/8 is stored as 00 FF 58 04 06 03 0C 08.
    if (time_signature_) {
        file_.replace(tracks_[0].start + 8, sizeof event, event, sizeof event);
    } else {
        insert(0, std::string_view(event, sizeof event), 0);
        time_signature_ = true;
        ++events_;
    }
    return true;
}

bool MidiFileWriter::setTempo(long microseconds) {
    if (microseconds < 1 || microseconds > 0xFFFFFF) return false;
    const char event[] = {0,
                          '\xFF',
                          0x51,
                          3,
                          static_cast<char>((microseconds >> 16) & 0xFF),
                          static_cast<char>((microseconds >> 8) & 0xFF),
                          static_cast<char>(microseconds & 0xFF)};
    const std::size_t offset = time_signature_ ? 8 : 0; // after the time signature
    close();
    // The 7-byte tempo event sits after the 8-byte time signature when there is one. A time
    // signature added later goes in front of it at offset 0, so the offset still holds on the next
    // call.
    if (tempo_) {
        file_.replace(tracks_[0].start + 8 + offset, sizeof event, event, sizeof event);
    } else {
        insert(0, std::string_view(event, sizeof event), offset);
        tempo_ = true;
        ++events_;
    }
    return true;
}

bool MidiFileWriter::channelEvent(int status, int data1, int data2, std::uint32_t delta) {
    const int kind = status & 0xF0;
    const bool one_byte = kind == 0xC0 || kind == 0xD0;
    // `kind` drops the channel nibble: 0xC3 is a program change on channel 3 (counted from 0) and
    // takes one data byte.
    if (status < 0x80 || status > 0xEF || data1 < 0 || data1 > 127 || delta > Largest_Delta ||
        (!one_byte && (data2 < 0 || data2 > 127)))
        return false;
    // Files of the layer export hold tens of thousands of these: one insertion each.
    char event[7];
    std::size_t n = Encode_Variable_Length(delta, event);
    event[n++] = static_cast<char>(status);
    event[n++] = static_cast<char>(data1);
    if (!one_byte) event[n++] = static_cast<char>(data2);
    append(std::string_view(event, n));
    ++events_;
    return true;
}

bool MidiFileWriter::metaText(int type, std::string_view text, std::uint32_t delta) {
    if (type < 0x01 || type > 0x0F || delta > Largest_Delta) return false;
    // The length written after the type is the byte count of the converted text, not of the UTF-8
    // input.
    const std::string octets = base::Utf8_Vers_Windows1252(text);
    if (octets.size() > Largest_Delta) return false;
    std::string event = Variable_Length(delta);
    event += static_cast<char>(0xFF);
    event += static_cast<char>(type);
    event += Variable_Length(static_cast<std::uint32_t>(octets.size()));
    event += octets;
    append(event);
    ++events_;
    return true;
}

bool MidiFileWriter::metaTempo(long microseconds, std::uint32_t delta) {
    if (microseconds < 1 || microseconds > 0xFFFFFF || delta > Largest_Delta) return false;
    std::string event = Variable_Length(delta);
    event += "\xFF\x51\x03";
    event += static_cast<char>((microseconds >> 16) & 0xFF);
    event += static_cast<char>((microseconds >> 8) & 0xFF);
    event += static_cast<char>(microseconds & 0xFF);
    append(event);
    ++events_;
    return true;
}

std::string MidiFileWriter::save(const std::string& path) const {
    return base::Ecrire_Fichier_Atomique(path, bytes());
}

} // namespace quarnel::midi
