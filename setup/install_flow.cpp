// The installer's steps, from opening its own archive to the colour check.
#include "install_flow.h"

#include "library_check.h"
#include "setup_strings.h"

#include "archive/archive_error.h"
#include "base/text_encoding.h"
#include "platform/desktop_entries.h"
#include "platform/platform_error.h"
#include "platform/process_launch.h"
#include "platform/published_window.h"
#include "platform/uninstall_info.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace corvane::setup {

namespace fs = std::filesystem;

// Only the first "%s" is replaced; a message without one comes back unchanged, e.g. Format("Cannot
// open %s", "a.dat") gives "Cannot open a.dat".
std::string Format(const char* message, const std::string& argument) {
    std::string text = message;
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// Integer division drops the remainder: 1536 bytes gives "1 KB" and 1023 gives "0 KB".
std::string KilobyteText(std::uint64_t bytes) {
    return std::to_string(bytes / 1024) + " KB";
}

std::optional<std::uint64_t> FreeSpace(const std::string& directory) {
    if (directory.empty() || directory.front() != '/')
        return std::nullopt;
    fs::path existing = directory;
    std::error_code ec;
    // Walks up to the nearest ancestor that exists: for "/opt/new/Corvane" with only /opt present,
    // /opt is measured. The loop stops at "/", which has no relative path.
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    struct statvfs st {};
    if (!fs::is_directory(existing, ec) || ::statvfs(existing.c_str(), &st) != 0)
        return std::nullopt;
    // Blocks available to an unprivileged user times the fragment size, i.e. the bytes such a user
    // could still write.
    return std::uint64_t{st.f_bavail} * st.f_frsize;
}

std::string InitialDirectory() {
    if (auto registered = platform::ReadUninstallPath(); registered && !registered->empty())
        return *registered;
    if (const char* programFiles = std::getenv("ProgramFiles"); programFiles && *programFiles)
        return std::string(programFiles) + "/Corvane";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty this gives "/Corvane".
    return std::string(home && *home ? home : "") + "/Corvane";
}

// Does nothing for a program it does not find.
void CloseRunningPrograms() {
    if (auto companion = platform::FindWindowByTitlePrefix("Scoutlamp v"))
        platform::PostCommand(*companion, 2);
    if (auto client = platform::FindWindowByTitle({"Corvane"}))
        platform::PostQuit(*client);
}

Installer::Installer(fs::path carrier, fs::path volumeDirectory)
    : carrier_(std::move(carrier)), volumeDirectory_(std::move(volumeDirectory)) {}

void Installer::OpenArchive(SetupUser& user) {
    // Kept for the later steps, including CheckClientLibraries, which has no user parameter.
    user_ = &user;
    try {
        reader_.Open(carrier_);
    } catch (const ArchiveOpenError&) {
        user_->ShowMessage(Format(kMsgFileNotFound, carrier_.string()), SetupUser::Icon::Error);
        throw SetupExit{0};
    }
    try {
        // The trailer must be read before the title; it yields the installed size. A bad signature
        // ends the installer with exit code 0 after the message.
        installedSize_ = reader_.ReadTrailer();
    } catch (const ArchiveSignatureError&) {
        user_->ShowMessage(kMsgDamaged, SetupUser::Icon::Error);
        throw SetupExit{0};
    }
    // After the title the reader stands at the first entry, where Unpack later continues from.
    title_ = Cp1252ToUtf8(reader_.ReadTitle());
    CheckClientLibraries();
}

// The packed client is read from a second reader, so the installation's own reading position stays at the
// first entry. An archive without the client (or with one that is not ours to read) is not checked.
void Installer::CheckClientLibraries() {
    std::vector<std::uint8_t> client;
    try {
        ArchiveReader reader;
        reader.Open(carrier_);
        // The trailer and title are read in the same order as OpenArchive, since entries can only
        // be reached after them.
        reader.ReadTrailer();
        reader.ReadTitle();
        while (const auto entry = reader.NextEntry())
            if (entry->name == kClientFile) {
                client = reader.ReadEntryData();
                break;
            }
    } catch (const std::exception&) {
        return; // the installation reports a damaged archive itself, entry by entry
    }
    // Nothing is checked when no entry is named kClientFile or when that entry has no bytes.
    if (client.empty())
        return;
    std::vector<std::string> missing;
    try {
        // A client that is not a readable 64-bit ELF file raises ElfError, and installing goes on
        // unchecked.
        missing = MissingLibraries(NeededLibraries(client), LibrarySearch::OfThisSystem());
    } catch (const ElfError&) {
        return;
    }
    if (missing.empty())
        return;
    std::string libraries, packages;
    // Joined with ", ", and each package is prefixed with a space: missing libz.so.1 and
    // libpng16.so.16 give "libz.so.1, libpng16.so.16" and " zlib1g libpng16-16".
    for (const std::string& library : missing)
        libraries += (libraries.empty() ? "" : ", ") + library;
    for (const std::string& package : PackagesFor(missing))
        packages += " " + package;
    // The inner Format fills the message's first "%s" with the libraries; the outer one then finds
    // the next "%s" and fills it with the packages.
    user_->ShowMessage(Format(Format(kMsgMissingLibraries, libraries).c_str(), packages),
                       SetupUser::Icon::Error);
    throw SetupExit{kExitMissingLibraries};
}

void Installer::Install(SetupUser& user, std::string directory, bool companion,
                        std::optional<int> colourDepth) {
    user_ = &user;
    // The trailing slash lets every later step append a file name directly and makes
    // CreateDirectoryChain create the last folder too.
    if (!directory.ends_with('/'))
        directory += '/';
    // Steps run in this order so the files exist before the uninstall entry, the autostart entry
    // and the menu items point at them, and before the companion and the ReadMe are opened.
    CreateDirectoryChain(directory);
    Unpack(directory);
    WriteRegistry(directory, companion);
    CreateProgramGroup(directory);
    if (companion)
        platform::StartProgram(directory + kCompanionFile, {}, directory);
    // readMeFound_ is set only by Unpack, so the ReadMe is opened only when the archive held one.
    if (readMeFound_)
        platform::OpenWithDefaultHandler(directory + "ReadMe.Txt", directory);
    // Only a depth from 4 to 8 bits shows the colour message; no screen at all shows nothing.
    if (colourDepth && *colourDepth >= 4 && *colourDepth <= 8)
        user_->ShowMessage(kMsgColours, SetupUser::Icon::None);
}

// Every folder on the way, from the top; one that exists already is fine.
void Installer::CreateDirectoryChain(const std::string& directory) {
    // The search starts at index 1 so a leading "/" is not taken as a folder: "/home/a/Corvane/"
    // makes "/home", "/home/a", then "/home/a/Corvane".
    for (std::size_t at = directory.find('/', 1); at != std::string::npos; at = directory.find('/', at + 1)) {
        const std::string prefix = directory.substr(0, at);
        // Skips the empty step between doubled slashes, as in "/home//a/".
        if (prefix.empty() || prefix.back() == '/')
            continue;
        // A folder that already exists is accepted; any other failure shows the error text and
        // ends the installer with code 0.
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            user_->ShowMessage(Format(kMsgCannotCreateDir, directory) + std::strerror(errno),
                               SetupUser::Icon::Error);
            throw SetupExit{0};
        }
    }
}

void Installer::Unpack(const std::string& directory) {
    // When an entry continues on another volume, the user is asked for its disk; true tries again,
    // false gives up.
    reader_.EnableVolumes(volumeDirectory_, [this](const std::string& volume) {
        return user_->AskNextDisk(Format(kMsgNextDisk, Cp1252ToUtf8(volume)));
    });
    std::uint32_t runningTotal = 0;
    while (true) {
        std::optional<ArchiveEntry> entry;
        try {
            entry = reader_.NextEntry();
        } catch (const VolumeCancelledError&) {
            // A cancelled disk prompt ends the installer with -1.
            throw SetupExit{-1};
        }
        if (!entry)
            break;
        // Progress is the sum of uncompressed sizes so far in KB: entries of 3000 and 5000 bytes
        // give 2, then 7.
        runningTotal += entry->uncompressedSize;
        user_->SetProgress(runningTotal / 1024);
        const std::string name = Cp1252ToUtf8(entry->name);
        // Compared with the archive's own name before conversion, and case matters.
        if (entry->name == "ReadMe.Txt")
            readMeFound_ = true;
        user_->SetStatus(kStatusUncompressing + name);
        try {
            reader_.ExtractEntry(directory);
        } catch (const EntryExtractError& e) {
            user_->ShowMessage(Format(kMsgCannotWrite, directory + name) + "\n(" + e.what() + ")",
                               SetupUser::Icon::Error);
        }
    }
    reader_.Close();
}

void Installer::WriteRegistry(const std::string& directory, bool companion) {
    user_->SetStatus(kMsgWritingRegistry);
    try {
        platform::WriteUninstallInfo(directory);
    } catch (const platform::PlatformError&) {
        // A failure here is only reported; the installation continues.
        user_->ShowMessage(kMsgUninstallInfoFailed, SetupUser::Icon::None);
    }
    if (!companion)
        return;
    try {
        platform::WriteAutostartEntry("Scoutlamp", directory + kCompanionFile);
    } catch (const platform::PlatformError&) {
        user_->ShowMessage(kMsgCompanionFailed, SetupUser::Icon::None);
    }
}

void Installer::CreateProgramGroup(const std::string& directory) {
    // For each of the five items the group is made again before the item is added; a failure at
    // either call is reported and the loop goes on.
    for (const auto& item : kGroupItems) {
        user_->SetStatus(kMsgCreatingMenuItem);
        try {
            platform::CreateProgramGroup("Corvane");
        } catch (const platform::PlatformError&) {
            user_->ShowMessage(kMsgGroupFailed, SetupUser::Icon::Error);
        }
        try {
            platform::AddProgramGroupItem("Corvane", directory + item.file, item.title);
        } catch (const platform::PlatformError&) {
            user_->ShowMessage(kMsgItemFailed, SetupUser::Icon::Error);
        }
    }
}

} // namespace corvane::setup
