// The installer's work apart from its windows: finding the archive, the free space, the directory chain,
// unpacking with progress, the uninstall information, the autostart entry, the program group, starting
// the companion and the ReadMe. The dialog and the unattended mode drive it through SetupUser.
#pragma once

#include "archive/archive_reader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace corvane::setup {

// How the installer talks to its user: message boxes, the disk prompt, the status line, the progress bar.
class SetupUser {
public:
    enum class Icon { None, Information, Error };
    virtual ~SetupUser() = default;
    virtual void ShowMessage(const std::string& text, Icon icon) = 0;
    // OK tries again (true), Cancel gives up (false).
    virtual bool AskNextDisk(const std::string& text) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgress(std::uint32_t kilobytes) = 0;
};

// Ends the installer at once with this exit code (after its message has been shown).
struct SetupExit {
    int code;
};

// "%s" in a message replaced by the argument.
std::string Format(const char* message, const std::string& argument);
// "%d KB" with bytes / 1024.
std::string KilobyteText(std::uint64_t bytes);

// The free space where the directory would be created, or nullopt when it is not a valid place for one:
// empty, relative, or below something that is not a folder.
std::optional<std::uint64_t> FreeSpace(const std::string& directory);

// The directory offered at start: the registered installation's, else $ProgramFiles/Corvane, else
// $HOME/Corvane.
std::string InitialDirectory();

// Asks a running companion (command 2) and a running client titled "Corvane" (quit) to close.
void CloseRunningPrograms();

// The files of the program group: title and file in the target directory.
struct GroupItem {
    const char* title;
    const char* file;
};
inline constexpr GroupItem kGroupItems[] = {
    {"Corvane", "corvane98"},       {"Scoutlamp", "Scoutlamp.exe"}, {"Corvane Help", "Corvane98.hlp"},
    {"UnInstall", "UnInstall.exe"}, {"Read Me", "ReadMe.Txt"},
};
inline constexpr const char* kCompanionFile = "Scoutlamp.exe";
inline constexpr const char* kClientFile = "corvane98";
// Nothing was installed because the client could not start here.
inline constexpr int kExitMissingLibraries = 1;

class Installer {
public:
    // The archive rides on `carrier`; further volumes are looked for in `volumeDirectory`.
    Installer(std::filesystem::path carrier, std::filesystem::path volumeDirectory);

    // Opens the archive and reads installed size and title; messages 2 or 3 and SetupExit{0} on failure.
    // Then checks that the packed client's shared libraries are on this system: when some are not, a
    // message naming them and their Debian packages, and SetupExit{kExitMissingLibraries}.
    void OpenArchive(SetupUser& user);
    std::uint32_t InstalledSize() const { return installedSize_; }
    const std::string& Title() const { return title_; } // UTF-8

    // Installs into the directory. colourDepth is the screen's bits per pixel, when there is a screen.
    // Throws SetupExit when the directory cannot be made (0) or a disk is not inserted (-1).
    void Install(SetupUser& user, std::string directory, bool companion, std::optional<int> colourDepth);

    bool ReadMeFound() const { return readMeFound_; }

private:
    void CheckClientLibraries();
    void CreateDirectoryChain(const std::string& directory);
    void Unpack(const std::string& directory);
    void WriteRegistry(const std::string& directory, bool companion);
    void CreateProgramGroup(const std::string& directory);

    SetupUser* user_ = nullptr; // the one of the running call
    std::filesystem::path carrier_;
    std::filesystem::path volumeDirectory_;
    ArchiveReader reader_;
    std::uint32_t installedSize_ = 0;
    std::string title_;
    bool readMeFound_ = false;
};

} // namespace corvane::setup
