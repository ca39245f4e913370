#include "midi/midi_file_writer.h"

#include "io/grid_file.h"
#include "io/windows1252.h"

namespace quarnel::midi {

namespace {

constexpr std::uint32_t Largest_Delta = 0x0FFFFFFF;

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

int Log2(int power_of_two) {
    int n = 0;
    while ((1 << n) < power_of_two)
        ++n;
    return n;
}

} // namespace

std::string Variable_Length(std::uint32_t value) {
    std::string out;
    out += static_cast<char>(value & 0x7F);
    while ((value >>= 7) != 0)
        out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

void MidiFileWriter::newFile() {
    tracks_.assign(1, Track{});
    current_ = 0;
    division_ = 384;
    numerator_ = 0;
    denominator_ = 4;
    tempo_ = 0;
}

int MidiFileWriter::addTrack() {
    tracks_.push_back(Track{});
    return trackCount();
}

bool MidiFileWriter::selectTrack(int number) {
    if (number < 1 || number > trackCount()) return false;
    current_ = number - 1;
    return true;
}

bool MidiFileWriter::setDivision(int ticks) {
    if (ticks < 1 || ticks > 0x7FFF) return false;
    division_ = ticks;
    return true;
}

bool MidiFileWriter::setTimeSignature(int numerator, int denominator) {
    if (numerator < 1 || numerator > 255 || denominator < 1 || denominator > 128 ||
        (denominator & (denominator - 1)) != 0)
        return false;
    numerator_ = numerator;
    denominator_ = denominator;
    return true;
}

bool MidiFileWriter::setTempo(long microseconds) {
    if (microseconds < 1 || microseconds > 0xFFFFFF) return false;
    tempo_ = microseconds;
    return true;
}

bool MidiFileWriter::channelEvent(int status, int data1, int data2, std::uint32_t delta) {
    const int kind = status & 0xF0;
    const bool one_byte = kind == 0xC0 || kind == 0xD0;
    if (status < 0x80 || status > 0xEF || data1 < 0 || data1 > 127 || delta > Largest_Delta ||
        (!one_byte && (data2 < 0 || data2 > 127)))
        return false;
    Track& t = tracks_[static_cast<std::size_t>(current_)];
    t.data += Variable_Length(delta);
    t.data += static_cast<char>(status);
    t.data += static_cast<char>(data1);
    if (!one_byte) t.data += static_cast<char>(data2);
    ++t.events;
    return true;
}

bool MidiFileWriter::metaText(int type, std::string_view text, std::uint32_t delta) {
    if (type < 0x01 || type > 0x0F || delta > Largest_Delta) return false;
    const std::string octets = io::Utf8_Vers_Windows1252(text);
    if (octets.size() > Largest_Delta) return false;
    Track& t = tracks_[static_cast<std::size_t>(current_)];
    t.data += Variable_Length(delta);
    t.data += static_cast<char>(0xFF);
    t.data += static_cast<char>(type);
    t.data += Variable_Length(static_cast<std::uint32_t>(octets.size()));
    t.data += octets;
    ++t.events;
    return true;
}

bool MidiFileWriter::metaTempo(long microseconds, std::uint32_t delta) {
    if (microseconds < 1 || microseconds > 0xFFFFFF || delta > Largest_Delta) return false;
    Track& t = tracks_[static_cast<std::size_t>(current_)];
    t.data += Variable_Length(delta);
    t.data += "\xFF\x51\x03";
    t.data += static_cast<char>((microseconds >> 16) & 0xFF);
    t.data += static_cast<char>((microseconds >> 8) & 0xFF);
    t.data += static_cast<char>(microseconds & 0xFF);
    ++t.events;
    return true;
}

int MidiFileWriter::eventCount() const {
    int n = (numerator_ != 0 ? 1 : 0) + (tempo_ != 0 ? 1 : 0);
    for (const Track& t : tracks_)
        n += t.events;
    return n;
}

std::string MidiFileWriter::bytes() const {
    std::string out;
    out.reserve(64);
    out += "MThd";
    Put32(out, 6);
    Put16(out, 1); // format 1: tracks played together
    Put16(out, static_cast<unsigned>(tracks_.size()));
    Put16(out, static_cast<unsigned>(division_));
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        std::string events;
        if (i == 0) {
            if (numerator_ != 0) {
                // Clocks per metronome click: a quarter note (24), or an eighth in the metres in
                // eighths; eight 32nd notes per quarter note.
                const int clocks = 96 / denominator_ >= 24 ? 24 : 96 / denominator_;
                events += '\0';
                events += "\xFF\x58\x04";
                events += static_cast<char>(numerator_);
                events += static_cast<char>(Log2(denominator_));
                events += static_cast<char>(clocks);
                events += static_cast<char>(8);
            }
            if (tempo_ != 0) {
                events += '\0';
                events += "\xFF\x51\x03";
                events += static_cast<char>((tempo_ >> 16) & 0xFF);
                events += static_cast<char>((tempo_ >> 8) & 0xFF);
                events += static_cast<char>(tempo_ & 0xFF);
            }
        }
        events += tracks_[i].data;
        events += std::string("\0\xFF\x2F\0", 4);
        out += "MTrk";
        Put32(out, static_cast<std::uint32_t>(events.size()));
        out += events;
    }
    return out;
}

std::string MidiFileWriter::save(const std::string& path) const {
    return io::Ecrire_Fichier_Atomique(path, bytes());
}

} // namespace quarnel::midi
