/*
 * Checks conversion between UTF-8 and the single-byte Windows-1252 encoding. The program's
 * accented names survive a round trip, and a few characters map to their single bytes. Characters
 * the code page cannot hold, and truncated or non-UTF-8 input, become '?'. An undefined byte read
 * back becomes U+FFFD.
 */
#include "base/windows1252.h"

#include <gtest/gtest.h>

using namespace quarnel::base;

TEST(Windows1252, RoundTripsTheProgramsAccentedTexts) {
    for (const char* texte : {"C Mineur mélodique", "Aéolien b5", "Altéré", "Diminué", "Réglages",
                              "Chœurs Aahs", "73 Short\u00A0Güiro", "€ – ‘x’ “y” …", "plain"}) {
        const std::string disque = Utf8_Vers_Windows1252(texte);
        EXPECT_EQ(Windows1252_Vers_Utf8(disque), texte);
    }
    EXPECT_EQ(Utf8_Vers_Windows1252("é"), "\xE9");
    EXPECT_EQ(Utf8_Vers_Windows1252("œ"), "\x9C");
    EXPECT_EQ(Utf8_Vers_Windows1252("€"), "\x80");
}

TEST(Windows1252, ReplacesWhatItCannotHold) {
    EXPECT_EQ(Utf8_Vers_Windows1252("a\u4E2Db"), "a?b");
    EXPECT_EQ(Utf8_Vers_Windows1252("a\xC3"), "a?");    // truncated sequence
    EXPECT_EQ(Utf8_Vers_Windows1252("\xFF\xFE"), "??"); // not UTF-8 at all
    EXPECT_EQ(Windows1252_Vers_Utf8("\x81"), "\uFFFD"); // undefined byte
}
