// ArchiveReader: trailer, title, entry headers, one-shot inflation and volume continuation.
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

// Inflates one zlib stream into at most `limit` bytes. A stream that needs more room, is damaged or ends
// early fails; one that yields fewer bytes is accepted. The output grows with what the stream really
// yields, so a header claiming gigabytes cannot make us allocate them up front.
std::vector<std::uint8_t> Inflate(std::vector<std::uint8_t>& input, std::uint32_t limit) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw EntryExtractError("damaged data");
    // One spare byte keeps next_out valid even when the room is zero (zlib refuses a null buffer).
    std::size_t room = std::min<std::size_t>(limit, std::max<std::size_t>(input.size() * 4, 4096));
    std::vector<std::uint8_t> out(room + 1);
    zs.next_in = input.data();
    zs.avail_in = static_cast<uInt>(input.size());
    std::size_t produced = 0;
    int rc = Z_OK;
    // Every Z_OK means progress; without any possible (input used up, or no room left) inflate says
    // Z_BUF_ERROR, so the loop ends.
    while (rc == Z_OK) {
        if (produced == room && room < limit) {
            room = std::min<std::size_t>(limit, room * 2);
            out.resize(room + 1);
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(room - produced);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced = room - zs.avail_out;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw EntryExtractError("damaged data");
    out.resize(produced);
    return out;
}

} // namespace

ArchiveReader::ArchiveReader() = default;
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

void ArchiveReader::SkipPendingData() {
    if (!current_)
        return;
    const std::uint64_t skip = std::min<std::uint64_t>(current_->compressedSize, Remaining());
    if (fseeko(file_.get(), static_cast<off_t>(position_ + skip), SEEK_SET) == 0)
        position_ += skip;
    else
        position_ = limit_;
    current_.reset();
    carried_.clear();
    refusal_.clear();
}

std::optional<ArchiveEntry> ArchiveReader::NextEntry() {
    SkipPendingData();
    auto entry = ReadHeader();
    while (entry && volumes_ && archive::IsVolumeContinuationName(entry->name)) {
        if (!SwitchVolume(*entry)) {
            // The continuation itself is the failed entry; its carried bytes are skipped with it.
            current_ = entry;
            return entry;
        }
        entry = ReadHeader();
        if (entry && archive::IsVolumeContinuationName(entry->name))
            carried_.clear(); // a volume that only continues again carries nothing useful over
    }
    if (!entry) {
        carried_.clear();
        return std::nullopt;
    }
    current_ = entry;
    return entry;
}

// Takes the carried bytes of the split file, opens the next volume and makes it the current one.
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
    carried_.resize(std::min<std::uint64_t>(continuation.compressedSize, Remaining()));
    if (!ReadBytes(carried_.data(), carried_.size()))
        carried_.clear();
    std::FILE* next = nullptr;
    while (!(next = std::fopen(volume.c_str(), "rb"))) {
        if (!prompt_ || !prompt_(continuation.name))
            throw VolumeCancelledError(continuation.name);
    }
    file_.reset(next);
    volumesOpened_.insert(key);
    position_ = 0;
    limit_ = 0;
    if (fseeko(file_.get(), 0, SEEK_END) == 0 && ftello(file_.get()) > 0)
        limit_ = static_cast<std::uint64_t>(ftello(file_.get()));
    fseeko(file_.get(), 0, SEEK_SET);
    return true;
}

std::vector<std::uint8_t> ArchiveReader::TakeCompressedData() {
    if (!current_)
        throw EntryExtractError("no entry");
    if (!refusal_.empty()) {
        const std::string reason = refusal_;
        SkipPendingData();
        throw EntryExtractError(reason);
    }
    std::vector<std::uint8_t> data = std::move(carried_);
    carried_.clear();
    const std::size_t carried = data.size();
    data.resize(carried + std::min<std::uint64_t>(current_->compressedSize, Remaining()));
    if (!ReadBytes(data.data() + carried, data.size() - carried))
        position_ = limit_;
    return data;
}

std::vector<std::uint8_t> ArchiveReader::ReadEntryData() {
    auto data = TakeCompressedData();
    const ArchiveEntry entry = *current_;
    current_.reset();
    return Inflate(data, entry.uncompressedSize);
}

void ArchiveReader::ExtractEntry(const std::string& directory) {
    auto data = TakeCompressedData();
    const ArchiveEntry entry = *current_;
    current_.reset();
    // The bytes are read first, so a refused or damaged entry never stops the ones behind it.
    if (!archive::IsPlainFileName(entry.name))
        throw EntryExtractError("unsafe file name");
    const auto bytes = Inflate(data, entry.uncompressedSize);
    archive::WriteEntryFile(directory, Cp1252ToUtf8(entry.name), bytes);
}

void ArchiveReader::Close() {
    file_.reset();
    current_.reset();
    carried_.clear();
    refusal_.clear();
}

} // namespace corvane
