// cvtool archive ...: build, list and unpack the install archives that setup and patch carry.
#include "command_registry.h"

#include "archive/archive_error.h"
#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "archive/entry_output.h"
#include "base/text_encoding.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace cvtool {
namespace {

namespace fs = std::filesystem;
using corvane::ArchiveReader;

// Args knows exact counts only; a file list takes as many words as there are.
std::vector<std::string> AllPositional(Args& args) {
    // Finds the positional words by trying counts 0, 1, 2, … until Positional accepts one; each
    // wrong count throws UsageError and the loop moves on. For "out.exe a.txt b.txt", counts 0 to
    // 2 throw and count 3 returns all three words. An error whose message starts with "unknown
    // option" is rethrown at once, since no count would be accepted then. After 65535 tries the
    // last error is rethrown, so the loop always ends.
    for (std::size_t n = 0;; ++n) {
        try {
            return args.Positional(n);
        } catch (const UsageError& e) {
            if (std::string_view(e.what()).starts_with("unknown option") || n > 65535)
                throw;
        }
    }
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    // Opening at the end makes tellg report the file's size, which sizes the buffer before seeking
    // back to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("Can't read " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short or failed read leaves the stream failed, so a partly filled buffer is never
    // returned.
    if (!in)
        throw std::runtime_error("Can't read " + path.string());
    return bytes;
}

// Returns what ReadTrailer gives, which ArchiveList reports as the installed size. Open and
// signature errors become runtime errors naming the file; any other exception passes through
// unchanged.
std::uint32_t OpenArchive(ArchiveReader& reader, const std::string& file) {
    try {
        reader.Open(file);
        return reader.ReadTrailer();
    } catch (const corvane::ArchiveOpenError& e) {
        throw std::runtime_error("Can't open " + file + " (" + e.what() + ")");
    } catch (const corvane::ArchiveSignatureError&) {
        throw std::runtime_error("Not a Corvane archive (incomplete or corrupted): " + file);
    }
}

int ArchiveBuild(Args& args) {
    // --title is taken before AllPositional runs, so neither it nor its value is counted among the
    // positional words.
    const auto title = args.Option("title");
    if (!title)
        throw UsageError("--title is required");
    auto words = AllPositional(args);
    if (words.empty())
        throw UsageError("expected OUT and the files to pack");
    // The first word is the output and the rest are inputs, so "OUT" alone builds an archive with
    // no entries. Each entry is stored under its bare file name: "dir/a.txt" becomes "a.txt".
    const std::string out = words.front();
    std::vector<corvane::ArchiveFile> files;
    for (auto it = words.begin() + 1; it != words.end(); ++it)
        files.push_back({corvane::Utf8ToCp1252(fs::path(*it).filename().string()), ReadFile(*it)});
    const auto summary = corvane::WriteArchive(out, corvane::Utf8ToCp1252(*title), files);
    // A nonzero titleOffset in the summary is taken to mean the archive went behind an existing
    // program.
    std::cerr << out << ": " << files.size() << " entries, installed size " << summary.installedSize
              << (summary.titleOffset ? " (appended to the program)" : "") << "\n";
    return 0;
}

int ArchiveList(Args& args) {
    // Positional(1) throws unless exactly one word is left, so index 0 always exists.
    const auto file = args.Positional(1)[0];
    ArchiveReader reader;
    // The reader is used in the order Open and trailer, then title, then entries; ArchiveExtract
    // keeps the same order.
    const std::uint32_t installed = OpenArchive(reader, file);
    nlohmann::ordered_json j;
    j["title"] = corvane::Cp1252ToUtf8(reader.ReadTitle());
    j["installedSize"] = installed;
    j["entries"] = nlohmann::ordered_json::array();
    while (auto entry = reader.NextEntry())
        j["entries"].push_back({{"name", corvane::Cp1252ToUtf8(entry->name)},
                                {"compressedSize", entry->compressedSize},
                                {"uncompressedSize", entry->uncompressedSize}});
    // ordered_json keeps keys in insertion order, so the output reads title, installedSize,
    // entries, indented by two spaces.
    std::cout << j.dump(2) << "\n";
    return 0;
}

int ArchiveExtract(Args& args) {
    const auto words = args.Positional(2);
    const std::string& file = words[0];
    const std::string& dir = words[1];
    ArchiveReader reader;
    // Further volumes lie beside the archive; there is nobody to ask for a missing one.
    reader.EnableVolumes(fs::absolute(file).parent_path(), [](const std::string&) { return false; });
    OpenArchive(reader, file);
    // The title is read and dropped, so that NextEntry is reached in the same order as in
    // ArchiveList.
    reader.ReadTitle();
    std::error_code ec;
    // The error_code overload keeps a directory that can't be made from throwing here; the failure
    // then shows as a write error for each entry.
    fs::create_directories(dir, ec);
    int failed = 0;
    try {
        while (auto entry = reader.NextEntry()) {
            // A single entry's write failure is reported and counted, and extraction goes on with
            // the next entry.
            try {
                reader.ExtractEntry(dir);
            } catch (const corvane::EntryExtractError& e) {
                // The message names the path the entry would have had, built from DIR and the
                // entry name converted to UTF-8.
                std::cerr << "Can't write file: "
                          << corvane::archive::OutputPath(dir, corvane::Cp1252ToUtf8(entry->name)) << " ("
                          << e.what() << ")\n";
                ++failed;
            }
        }
    } catch (const corvane::VolumeCancelledError&) {
        // A cancelled volume stops the whole extraction, unlike a per-entry failure.
        throw std::runtime_error("Missing volume beside " + file);
    }
    // Exit code 1 when at least one entry could not be written, even though the others were
    // unpacked.
    return failed ? 1 : 0;
}

// Built at namespace scope, so the three commands are registered during static initialization,
// before any dispatch.
const Registration registration({
    {{"archive", "build"},
     "--title TITLE OUT FILES...",
     "Packs FILES (stored under their file names) into an install archive titled TITLE.\n"
     "When OUT is a program the archive is appended to it, replacing one it already carries.",
     ArchiveBuild},
    {{"archive", "list"},
     "FILE",
     "Title, installed size and entries (name, compressed and uncompressed size) as JSON.",
     ArchiveList},
    {{"archive", "extract"},
     "FILE DIR",
     "Unpacks every entry into DIR, following continuation volumes that lie beside FILE.",
     ArchiveExtract},
});

} // namespace
} // namespace cvtool
