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
#include <span>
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
    // The bytes free for new files in a directory, or nullopt when the system cannot tell.
    using SpaceQuery = std::function<std::optional<std::uint64_t>(const std::filesystem::path& directory)>;

    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The file of the running program, as the system reports it.
    static std::filesystem::path OwnProgramPath();

    // Follow volume continuation entries ("disk..."), opening the named files in volumeDirectory.
    // Without this call such an entry is an ordinary file.
    void EnableVolumes(std::filesystem::path volumeDirectory, NextVolumePrompt prompt);
    // Replaces the free-space question ExtractEntry asks (std::filesystem::space by default).
    void SetSpaceQuery(SpaceQuery query);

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
    // Unpacks the entry NextEntry returned into the directory (UTF-8), inflating it piece by piece straight
    // into the file, so memory stays at a few buffers whatever the entry's size. Refused before anything is
    // written when the directory has less room than the entry's declared size; a stream that is damaged,
    // ends early or yields more than the declared size leaves nothing under the entry's name. Throws
    // EntryExtractError; the reading position is at the next header either way.
    void ExtractEntry(const std::string& directory);
    // Inflates the entry NextEntry returned into memory (at most its declared size), writing it nowhere.
    // For small entries. Throws EntryExtractError.
    std::vector<std::uint8_t> ReadEntryData();
    void Close();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    // The start of a split file's stream, left behind in the previous volume.
    struct CarriedPart {
        File file;
        std::uint64_t size = 0;
    };
    using ChunkSink = std::function<void(std::span<const std::uint8_t>)>;

    std::uint64_t Remaining() const;
    bool ReadBytes(void* out, std::size_t count);
    std::optional<ArchiveEntry> ReadHeader();
    void MakeCurrent(const ArchiveEntry& entry);
    void SkipPendingData();
    ArchiveEntry TakeCurrent();
    std::size_t ReadCompressed(std::uint8_t* out, std::size_t count);
    void InflateCurrent(std::uint32_t declaredSize, const ChunkSink& sink);
    bool SwitchVolume(const ArchiveEntry& continuation);

    File file_;
    std::uint64_t position_ = 0;
    std::uint64_t limit_ = 0; // the data ends here: the trailer in the carrier, the file end in a volume
    std::uint32_t titleOffset_ = 0;

    std::optional<ArchiveEntry> current_; // returned by NextEntry, its data not read yet
    std::uint64_t dataEnd_ = 0;           // where the current entry's data ends in this volume
    std::optional<CarriedPart> carried_;
    std::string refusal_; // why the current entry cannot be extracted, before reading it
    SpaceQuery spaceQuery_;

    bool volumes_ = false;
    std::filesystem::path volumeDirectory_;
    NextVolumePrompt prompt_;
    std::set<std::string> volumesOpened_;
};

} // namespace corvane
