// Whole files written so that a failure never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::base {

// Writes bytes to `chemin` through a temporary file renamed over it; "" on success, otherwise
// the system's description of the error, or Message_Lien_Etranger. Shared by every writer of
// whole files.
//
// A symbolic link is kept: the file it points to is the one replaced, as the user's own links
// (a synced folder, a dotfiles manager) expect. Another user's link in a shared folder (sticky and
// writable by all, such as /tmp) is never followed: whoever planted it would choose which of the
// user's files gets replaced. The rule is the one the system applies when it protects links.
//
// The temporary file is created with the permissions of the file it replaces (those of a new
// file otherwise), so the bytes are never readable by more people than the file's; the set-id
// and sticky bits are not carried over. The folder is synced after the rename.
std::string Ecrire_Fichier_Atomique(const std::string& chemin, std::string_view octets);

// Why a save refuses to follow `lien`, the path of the link as the save reached it.
std::string Message_Lien_Etranger(std::string_view lien);

} // namespace quarnel::base
