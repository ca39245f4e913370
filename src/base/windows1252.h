// Grid files and CSV exports are Windows-1252 on disk and UTF-8 inside the program.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::base {

// Every byte has a meaning except 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which become U+FFFD.
std::string Windows1252_Vers_Utf8(std::string_view octets);

// Characters that Windows-1252 cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8_Vers_Windows1252(std::string_view texte);

} // namespace quarnel::base
