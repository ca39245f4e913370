/*
 * Converts between Windows-1252 bytes and UTF-8 text. Bytes below 0x80 and from 0xA0 to 0xFF stand
 * for the code point of the same value. The 32 bytes from 0x80 to 0x9F go through Plage_80_9F in
 * both directions. The reverse direction decodes each UTF-8 sequence by hand and looks its code
 * point up with Octet_Windows1252.
 */
#include "base/windows1252.h"

#include <array>
#include <cstdint>

namespace quarnel::base {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char32_t, 32> Plage_80_9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Encodes a code point of at most U+FFFF, which covers every value produced here. ASCII takes one
// byte, up to U+07FF takes two, and the rest take three; 0xE9 gives C3 A9.
void Ajouter_Utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte for a code point, or -1 if it has none. The zero test keeps the table's undefined slots
// from matching anything.
int Octet_Windows1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < Plage_80_9F.size(); ++i)
        if (Plage_80_9F[i] != 0 && Plage_80_9F[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

std::string Windows1252_Vers_Utf8(std::string_view octets) {
    std::string out;
    // Each byte from 0x80 up grows to two or three bytes; the extra eighth only sizes the buffer
    // ahead.
    out.reserve(octets.size() + octets.size() / 8);
    for (const char c : octets) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) {
            out += c;
        } else if (b < 0xA0) {
            const char32_t cp = Plage_80_9F[b - 0x80];
            Ajouter_Utf8(out, cp != 0 ? cp : U'\uFFFD');
        } else {
            // Here a byte is its own Latin-1 code point: 0xE9 gives é.
            Ajouter_Utf8(out, b);
        }
    }
    return out;
}

std::string Utf8_Vers_Windows1252(std::string_view texte) {
    std::string out;
    out.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        const auto b0 = static_cast<std::uint8_t>(texte[i]);
        char32_t cp = 0;
        std::size_t longueur = 0;
        if (b0 < 0x80) {
            cp = b0;
            longueur = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            longueur = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            longueur = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            longueur = 4;
        }
        // The sequence is invalid when the lead byte is a continuation byte or unknown, or when
        // the text ends before the sequence does.
        bool valide = longueur != 0 && i + longueur <= texte.size();
        for (std::size_t k = 1; valide && k < longueur; ++k) {
            const auto b = static_cast<std::uint8_t>(texte[i + k]);
            if ((b & 0xC0) != 0x80)
                valide = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // Only the lead byte is consumed, so each byte after it is read again as a new start and
        // gives its own result.
        if (!valide) {
            out += '?';
            ++i;
            continue;
        }
        // A decoded code point the table lacks, such as any CJK character, becomes '?'.
        const int octet = Octet_Windows1252(cp);
        out += octet >= 0 ? static_cast<char>(octet) : '?';
        i += longueur;
    }
    return out;
}

} // namespace quarnel::base
