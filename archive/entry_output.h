// Writing one unpacked entry into the target directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace corvane::archive {

// The output path: the directory, a separator unless it already ends with one, and the file name.
std::string OutputPath(const std::string& directory, const std::string& fileName);

// Writes the bytes as directory/fileName. The file is written beside its final name and then renamed over
// it, so a failure (disk full, a killed process) never leaves a half-written file behind, and an existing
// symbolic link is replaced rather than followed out of the directory. Programs (an ELF image or a "#!"
// script) are made executable. Throws EntryExtractError with the system's text for the error.
void WriteEntryFile(const std::string& directory, const std::string& fileName,
                    std::span<const std::uint8_t> bytes);

} // namespace corvane::archive
