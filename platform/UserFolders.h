#pragma once

#include <filesystem>

namespace ovl {

// The user's configuration folder: $XDG_CONFIG_HOME, or when it is unset or empty ~/.config
// (%APPDATA% on Windows).
std::filesystem::path UserConfigFolder();

} // namespace ovl
