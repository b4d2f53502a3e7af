// Writing one unpacked entry into the target directory, piece by piece as it is inflated.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace corvane::archive {

// The output path: the directory, a separator unless it already ends with one, and the file name.
std::string OutputPath(const std::string& directory, const std::string& fileName);

// An entry on its way to directory/fileName. The bytes go into a temporary file beside the final name,
// which Commit() renames over it; until then (disk full, damaged data, a killed process) nothing stands
// under the final name, and an existing symbolic link there is replaced rather than followed out of the
// directory. Destroyed without Commit(), the temporary file is removed. Programs (an ELF image or a "#!"
// script) are made executable. Every step throws EntryExtractError with the system's text for the error.
class EntryFileWriter {
public:
    EntryFileWriter(const std::string& directory, const std::string& fileName);
    ~EntryFileWriter();
    EntryFileWriter(const EntryFileWriter&) = delete;
    EntryFileWriter& operator=(const EntryFileWriter&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    void Commit();

private:
    [[noreturn]] void Abandon(int error);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    // The first bytes, which tell a program from a data file.
    std::array<std::uint8_t, 4> head_{};
    std::size_t headSize_ = 0;
};

} // namespace corvane::archive
