// Fuzzes ArchiveReader on whole carrier files: trailer, title, headers, inflation and volume continuation
// (continuations name volumes that never exist, and the prompt gives up), extracting into a scratch
// directory that must end up holding nothing but plain files.
#include "archive/archive_error.h"
#include "archive/archive_reader.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-archive-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "target");
    }
    std::filesystem::path root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const auto carrier = scratch.root / "carrier";
    if (std::FILE* f = std::fopen(carrier.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    corvane::ArchiveReader reader;
    reader.EnableVolumes(scratch.root / "volumes", [](const std::string&) { return false; });
    try {
        reader.Open(carrier);
        reader.ReadTrailer();
        reader.ReadTitle();
        while (auto entry = reader.NextEntry()) {
            try {
                reader.ExtractEntry((scratch.root / "target").string());
            } catch (const corvane::EntryExtractError&) {
            }
        }
    } catch (const corvane::ArchiveSignatureError&) {
    } catch (const corvane::VolumeCancelledError&) {
    }
    // Nothing may appear beside the carrier and the target, and the target holds only files.
    for (const auto& e : std::filesystem::directory_iterator(scratch.root)) {
        const auto name = e.path().filename();
        if (name != "carrier" && name != "target")
            __builtin_trap();
    }
    for (const auto& e : std::filesystem::directory_iterator(scratch.root / "target")) {
        if (!e.is_regular_file() || e.is_symlink())
            __builtin_trap();
        std::filesystem::remove(e.path());
    }
    return 0;
}
