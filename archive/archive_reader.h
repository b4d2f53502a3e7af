// ArchiveReader: finds the install archive at the end of a program file and unpacks its entries one by one,
// following volume continuation entries into further files when the installer asks for it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

struct ArchiveEntry {
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::string name; // as stored: Windows-1252 bytes
};

class ArchiveReader {
public:
    // Asked while the next volume cannot be opened, with its file name; true tries again, false gives up.
    using NextVolumePrompt = std::function<bool(const std::string& volumeName)>;

    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The file of the running program, as the system reports it.
    static std::filesystem::path OwnProgramPath();

    // Follow volume continuation entries ("disk..."), opening the named files in volumeDirectory.
    // Without this call such an entry is an ordinary file.
    void EnableVolumes(std::filesystem::path volumeDirectory, NextVolumePrompt prompt);

    // Throws ArchiveOpenError.
    void Open(const std::filesystem::path& file);
    // The installed size. Throws ArchiveSignatureError.
    std::uint32_t ReadTrailer();
    // The title (Windows-1252, at most 63 bytes); leaves the reading position at the first entry.
    std::string ReadTitle();
    // The next entry's header, or nullopt at the end marker or the end of the data. With volumes enabled,
    // a continuation entry opens the next volume and yields the header of the file split across it; throws
    // VolumeCancelledError when the prompt gives up.
    std::optional<ArchiveEntry> NextEntry();
    // Unpacks the entry NextEntry returned into the directory (UTF-8). Throws EntryExtractError; the reading
    // position is at the next header either way.
    void ExtractEntry(const std::string& directory);
    // Inflates the entry NextEntry returned without writing it anywhere. Throws EntryExtractError.
    std::vector<std::uint8_t> ReadEntryData();
    void Close();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    std::uint64_t Remaining() const;
    bool ReadBytes(void* out, std::size_t count);
    std::optional<ArchiveEntry> ReadHeader();
    void SkipPendingData();
    std::vector<std::uint8_t> TakeCompressedData();
    bool SwitchVolume(const ArchiveEntry& continuation);

    File file_;
    std::uint64_t position_ = 0;
    std::uint64_t limit_ = 0; // the data ends here: the trailer in the carrier, the file end in a volume
    std::uint32_t titleOffset_ = 0;

    std::optional<ArchiveEntry> current_; // returned by NextEntry, its data not read yet
    std::vector<std::uint8_t> carried_;   // bytes of a split file from the previous volume
    std::string refusal_;                 // why the current entry cannot be extracted, before reading it

    bool volumes_ = false;
    std::filesystem::path volumeDirectory_;
    NextVolumePrompt prompt_;
    std::set<std::string> volumesOpened_;
};

} // namespace corvane
