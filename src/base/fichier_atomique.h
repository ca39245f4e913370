// Whole files written so that a failure never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::base {

// Writes bytes to `chemin` through a temporary file renamed over it; "" on success, otherwise
// the system's description of the error. A symbolic link is kept: the file it points to is the
// one replaced. Shared by every writer of whole files.
std::string Ecrire_Fichier_Atomique(const std::string& chemin, std::string_view octets);

} // namespace quarnel::base
