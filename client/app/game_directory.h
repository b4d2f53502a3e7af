// Where corvane98 finds its data files: beside the program (a build, or the installer's game directory)
// or, for the packages, under share/games/corvane of the prefix the program is installed in.
#pragma once

#include <QString>

namespace corvane {

// The system-wide place the packages put the data in.
inline constexpr const char* kInstalledGameDir = "/usr/share/games/corvane";

// The directory holding the data files for a program started from programDir: programDir itself when the
// data lies beside it, else <prefix>/share/games/corvane for a program in <prefix>/games (so a package
// unpacked under another root finds its own data), else kInstalledGameDir. When none holds the data,
// programDir, so the missing files are reported from there.
QString FindGameDirectory(const QString& programDir);

} // namespace corvane
