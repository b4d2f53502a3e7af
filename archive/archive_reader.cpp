// ArchiveReader: trailer, title, entry headers, inflation in pieces and volume continuation.
#include "archive_reader.h"

#include "archive_error.h"
#include "archive_format.h"
#include "entry_output.h"

#include "base/text_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Compressed bytes are read and inflated in pieces of these sizes: all the memory an entry takes.
constexpr std::size_t kInputChunk = 64 * 1024;
constexpr std::size_t kOutputChunk = 256 * 1024;

std::optional<std::uint64_t> AvailableSpace(const std::filesystem::path& directory) {
    std::error_code ec;
    const auto space = std::filesystem::space(directory, ec);
    if (ec)
        return std::nullopt;
    return space.available;
}

std::string Kilobytes(std::uint64_t bytes) {
    return std::to_string(bytes / 1024) + " KB";
}

class InflateStream {
public:
    InflateStream() {
        if (inflateInit(&zs_) != Z_OK)
            throw EntryExtractError("damaged data");
    }
    ~InflateStream() { inflateEnd(&zs_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream* operator->() { return &zs_; }
    z_stream* get() { return &zs_; }

private:
    z_stream zs_{};
};

} // namespace

ArchiveReader::ArchiveReader() : spaceQuery_(AvailableSpace) {}
ArchiveReader::~ArchiveReader() = default;

std::filesystem::path ArchiveReader::OwnProgramPath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

void ArchiveReader::EnableVolumes(std::filesystem::path volumeDirectory, NextVolumePrompt prompt) {
    volumes_ = true;
    volumeDirectory_ = std::move(volumeDirectory);
    prompt_ = std::move(prompt);
}

void ArchiveReader::SetSpaceQuery(SpaceQuery query) {
    spaceQuery_ = std::move(query);
}

void ArchiveReader::Open(const std::filesystem::path& path) {
    Close();
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f)
        throw ArchiveOpenError(std::strerror(path.empty() ? ENOENT : errno));
    file_.reset(f);
    position_ = 0;
    limit_ = 0;
    std::error_code ec;
    volumesOpened_ = {std::filesystem::weakly_canonical(path, ec).string()};
}

std::uint32_t ArchiveReader::ReadTrailer() {
    if (!file_ || fseeko(file_.get(), 0, SEEK_END) != 0)
        throw ArchiveSignatureError("no trailer");
    const off_t size = ftello(file_.get());
    std::array<std::uint8_t, archive::kTrailerSize> trailer{};
    if (size < static_cast<off_t>(trailer.size()) || fseeko(file_.get(), size - 12, SEEK_SET) != 0 ||
        std::fread(trailer.data(), 1, trailer.size(), file_.get()) != trailer.size())
        throw ArchiveSignatureError("no trailer");
    if (std::memcmp(trailer.data(), archive::kSignature.data(), archive::kSignature.size()) != 0)
        throw ArchiveSignatureError("signature mismatch");
    titleOffset_ = Le32(trailer.data() + 4);
    // A title offset past the trailer's start can only come from a damaged file.
    limit_ = static_cast<std::uint64_t>(size) - archive::kTrailerSize;
    if (titleOffset_ > limit_)
        throw ArchiveSignatureError("title offset outside the file");
    return Le32(trailer.data() + 8);
}

std::string ArchiveReader::ReadTitle() {
    if (!file_ || fseeko(file_.get(), static_cast<off_t>(titleOffset_), SEEK_SET) != 0)
        return {};
    position_ = titleOffset_;
    // At most 64 bytes: up to and including the NUL. A title without one keeps its first 63 bytes.
    std::string title;
    for (std::size_t i = 0; i <= archive::kMaxTitleLength; ++i) {
        char c = 0;
        if (!ReadBytes(&c, 1) || c == '\0')
            break;
        title += c;
    }
    if (title.size() > archive::kMaxTitleLength)
        title.resize(archive::kMaxTitleLength);
    return title;
}

std::uint64_t ArchiveReader::Remaining() const {
    return limit_ > position_ ? limit_ - position_ : 0;
}

bool ArchiveReader::ReadBytes(void* out, std::size_t count) {
    if (!file_ || count > Remaining())
        return false;
    const std::size_t n = std::fread(out, 1, count, file_.get());
    position_ += n;
    return n == count;
}

std::optional<ArchiveEntry> ArchiveReader::ReadHeader() {
    std::array<std::uint8_t, archive::kEntryHeaderSize> header{};
    if (!ReadBytes(header.data(), 4))
        return std::nullopt;
    ArchiveEntry entry;
    entry.compressedSize = Le32(header.data());
    if (entry.compressedSize == 0 || !ReadBytes(header.data() + 4, 6))
        return std::nullopt;
    entry.uncompressedSize = Le32(header.data() + 4);
    const std::size_t nameLength = header[8] | std::size_t{header[9]} << 8;
    entry.name.resize(nameLength);
    if (!ReadBytes(entry.name.data(), nameLength))
        return std::nullopt;
    return entry;
}

void ArchiveReader::MakeCurrent(const ArchiveEntry& entry) {
    current_ = entry;
    dataEnd_ = position_ + std::min<std::uint64_t>(entry.compressedSize, Remaining());
}

// Moves to the next header, past whatever of the current entry's data is still unread.
void ArchiveReader::SkipPendingData() {
    if (!current_)
        return;
    if (position_ != dataEnd_) {
        if (file_ && fseeko(file_.get(), static_cast<off_t>(dataEnd_), SEEK_SET) == 0)
            position_ = dataEnd_;
        else
            position_ = limit_;
    }
    current_.reset();
    carried_.reset();
    refusal_.clear();
}

std::optional<ArchiveEntry> ArchiveReader::NextEntry() {
    SkipPendingData();
    auto entry = ReadHeader();
    while (entry && volumes_ && archive::IsVolumeContinuationName(entry->name)) {
        if (!SwitchVolume(*entry)) {
            // The continuation itself is the failed entry; its carried bytes are skipped with it.
            MakeCurrent(*entry);
            return entry;
        }
        entry = ReadHeader();
        if (entry && archive::IsVolumeContinuationName(entry->name))
            carried_.reset(); // a volume that only continues again carries nothing useful over
    }
    if (!entry) {
        carried_.reset();
        return std::nullopt;
    }
    MakeCurrent(*entry);
    return entry;
}

// Leaves the split file's first bytes where they are, opens the next volume and makes it the current one.
// False (with refusal_ set) when the volume's name could lead outside its directory or the volume was
// already read in this run, which only a damaged or hostile archive does.
bool ArchiveReader::SwitchVolume(const ArchiveEntry& continuation) {
    refusal_.clear();
    if (!archive::IsPlainFileName(continuation.name)) {
        refusal_ = "unsafe file name";
        return false;
    }
    const std::filesystem::path volume = volumeDirectory_ / Cp1252ToUtf8(continuation.name);
    std::error_code ec;
    const std::string key = std::filesystem::weakly_canonical(volume, ec).string();
    if (volumesOpened_.count(key)) {
        refusal_ = "volume already read";
        return false;
    }
    std::FILE* next = nullptr;
    while (!(next = std::fopen(volume.c_str(), "rb"))) {
        if (!prompt_ || !prompt_(continuation.name))
            throw VolumeCancelledError(continuation.name);
    }
    // The old volume stays open, positioned at the carried bytes, until the split file has been read.
    const std::uint64_t carriedSize = std::min<std::uint64_t>(continuation.compressedSize, Remaining());
    carried_ = CarriedPart{std::move(file_), carriedSize};
    file_.reset(next);
    volumesOpened_.insert(key);
    position_ = 0;
    limit_ = 0;
    if (fseeko(file_.get(), 0, SEEK_END) == 0 && ftello(file_.get()) > 0)
        limit_ = static_cast<std::uint64_t>(ftello(file_.get()));
    fseeko(file_.get(), 0, SEEK_SET);
    return true;
}

ArchiveEntry ArchiveReader::TakeCurrent() {
    if (!current_)
        throw EntryExtractError("no entry");
    if (!refusal_.empty()) {
        const std::string reason = refusal_;
        SkipPendingData();
        throw EntryExtractError(reason);
    }
    return *current_;
}

// The next piece of the current entry's stream: the carried bytes first, then those of this volume.
// Zero at the end of the data (or when the file cannot be read, which makes the stream end early).
std::size_t ArchiveReader::ReadCompressed(std::uint8_t* out, std::size_t count) {
    if (carried_) {
        const std::size_t n =
            std::fread(out, 1, std::min<std::uint64_t>(count, carried_->size), carried_->file.get());
        carried_->size -= n;
        if (n == 0 || carried_->size == 0)
            carried_.reset();
        if (n > 0)
            return n;
    }
    const std::size_t want = std::min<std::uint64_t>(count, dataEnd_ > position_ ? dataEnd_ - position_ : 0);
    const std::size_t n = want ? std::fread(out, 1, want, file_.get()) : 0;
    position_ += n;
    return n;
}

// Inflates the current entry's stream piece by piece into the sink. A stream that is damaged, ends
// early or yields more than the declared size throws "damaged data"; one that yields less is accepted.
void ArchiveReader::InflateCurrent(std::uint32_t declaredSize, const ChunkSink& sink) {
    InflateStream zs;
    std::vector<std::uint8_t> in(kInputChunk), out(kOutputChunk);
    std::uint64_t produced = 0;
    for (int rc = Z_OK; rc != Z_STREAM_END;) {
        if (zs->avail_in == 0) {
            zs->next_in = in.data();
            zs->avail_in = static_cast<uInt>(ReadCompressed(in.data(), in.size()));
            if (zs->avail_in == 0)
                throw EntryExtractError("damaged data");
        }
        zs->next_out = out.data();
        zs->avail_out = static_cast<uInt>(out.size());
        rc = inflate(zs.get(), Z_NO_FLUSH);
        // With room for output, inflate only fails to progress once the input is used up.
        if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && zs->avail_in == 0))
            throw EntryExtractError("damaged data");
        const std::size_t got = out.size() - zs->avail_out;
        produced += got;
        if (produced > declaredSize)
            throw EntryExtractError("damaged data");
        if (got > 0)
            sink(std::span(out).first(got));
    }
}

std::vector<std::uint8_t> ArchiveReader::ReadEntryData() {
    const ArchiveEntry entry = TakeCurrent();
    std::vector<std::uint8_t> bytes;
    try {
        InflateCurrent(entry.uncompressedSize, [&](std::span<const std::uint8_t> chunk) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        });
    } catch (...) {
        SkipPendingData();
        throw;
    }
    SkipPendingData();
    return bytes;
}

void ArchiveReader::ExtractEntry(const std::string& directory) {
    const ArchiveEntry entry = TakeCurrent();
    try {
        if (!archive::IsPlainFileName(entry.name))
            throw EntryExtractError("unsafe file name");
        // Checked against what the header promises, before the first byte lands on the disk.
        if (const auto available = spaceQuery_ ? spaceQuery_(directory) : std::nullopt;
            available && *available < entry.uncompressedSize)
            throw EntryExtractError("not enough disk space: " + Kilobytes(entry.uncompressedSize + 1023ull) +
                                    " needed, " + Kilobytes(*available) + " free");
        archive::EntryFileWriter file(directory, Cp1252ToUtf8(entry.name));
        InflateCurrent(entry.uncompressedSize,
                       [&](std::span<const std::uint8_t> chunk) { file.Write(chunk); });
        file.Commit();
    } catch (...) {
        SkipPendingData();
        throw;
    }
    SkipPendingData();
}

void ArchiveReader::Close() {
    file_.reset();
    current_.reset();
    carried_.reset();
    refusal_.clear();
}

} // namespace corvane
