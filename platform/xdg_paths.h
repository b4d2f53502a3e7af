// The desktop's per-user directories, as the XDG base directory rules define them.
#pragma once

#include <filesystem>

namespace corvane::platform {

// $XDG_CONFIG_HOME, else $HOME/.config.
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::filesystem::path DataHome();
// $XDG_RUNTIME_DIR, else a private folder of ours in the temporary directory (created, mode 0700).
std::filesystem::path RuntimeDir();

} // namespace corvane::platform
