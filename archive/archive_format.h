// The layout of the install archive that setup and patch carry after their own program image:
// title, zlib-compressed entries, an end marker, and a 12-byte trailer at the very end of the file.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::archive {

inline constexpr std::string_view kSignature = "CVrn";
inline constexpr std::uint32_t kTrailerSize = 12;
inline constexpr std::size_t kMaxTitleLength = 63;
inline constexpr std::uint32_t kEntryHeaderSize = 10;
// Each entry counts towards the installed size in whole blocks of this many bytes.
inline constexpr std::uint32_t kBlockSize = 4096;

// The entry's share of the installed size: its uncompressed size rounded up to whole blocks.
constexpr std::uint64_t RoundedSize(std::uint32_t uncompressedSize) {
    return (std::uint64_t{uncompressedSize} + kBlockSize - 1) / kBlockSize * kBlockSize;
}

// True for an entry (or volume) name that can only name a file inside the target directory: not empty,
// not absolute, no separator of either platform, no "..", no NUL and no drive prefix such as "C:".
bool IsPlainFileName(std::string_view name);

// A name beginning with "disk" in any letter case marks a volume continuation entry.
bool IsVolumeContinuationName(std::string_view name);

} // namespace corvane::archive
