// The patch flow.
#include "patch_flow.h"

#include "patch_strings.h"

#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "base/text_encoding.h"
#include "platform/process_launch.h"
#include "platform/published_window.h"
#include "platform/uninstall_info.h"

namespace corvane::patch {

PatchReport::PatchReport(const std::string& title)
    : text_(std::string(kMsgReportHead) + title + kMsgReportFiles) {}

// Counts every file but writes only the first eleven names; the twelfth call adds the single "
// ..." line and later calls only raise the count, so 20 files give eleven names, one "...", and a
// count of 20.
void PatchReport::Listed(const std::string& name) {
    ++listed_;
    if (listed_ < 12)
        text_ += "\n     " + name;
    else if (listed_ == 12)
        text_ += "\n     ...";
}

void PatchReport::Failed() {
    text_ = kReportError;
}

int RunPatch(PatchUser& user, const std::filesystem::path& carrier) {
    using Icon = PatchUser::Icon;
    // Information without a directory is as good as none: there is nowhere to patch.
    const auto registered = platform::ReadUninstallPath();
    if (!platform::UninstallInfoExists() || !registered || registered->empty()) {
        user.ShowMessage(kMsgNoInstallInfo, kCaptionInstallError, Icon::Error);
        return -1;
    }
    // A trailing slash is ensured because every later path is built by plain concatenation:
    // "/home/u/Corvane" becomes "/home/u/Corvane/" and the client path
    // "/home/u/Corvane/corvane98".
    const std::string directory = registered->ends_with('/') ? *registered : *registered + "/";

    // Asked now, they have until the user confirms the next message to end.
    if (auto companion = platform::FindWindowByTitlePrefix("Scoutlamp v"))
        platform::PostCommand(*companion, 2);
    // Only the first match in enumeration order, the oldest published window, is asked to quit;
    // other client windows stay open.
    if (auto client = platform::FindWindowByTitle({"Corvane 95", "Corvane 98"}))
        platform::PostQuit(*client);
    user.ShowMessage(kMsgWillUpdate, kCaptionPatch, Icon::Information);

    // Only open and signature failures are caught here; both end the run with 1 before any file is
    // written.
    ArchiveReader reader;
    try {
        reader.Open(carrier);
        reader.ReadTrailer(); // the installed size means nothing to the patcher
    } catch (const ArchiveOpenError&) {
        user.ShowMessage(kMsgPatchNotFound, kCaptionPatch, Icon::Error);
        return 1;
    } catch (const ArchiveSignatureError&) {
        user.ShowMessage(kMsgCorrupted, kCaptionPatch, Icon::Error);
        return 1;
    }
    PatchReport report(Cp1252ToUtf8(reader.ReadTitle()));
    bool readMe = false;
    while (auto entry = reader.NextEntry()) {
        const std::string name = Cp1252ToUtf8(entry->name);
        try {
            // A failed entry shows its own message and the loop goes on with the next one, so one
            // unwritable file does not stop the rest.
            reader.ExtractEntry(directory);
            report.Listed(name);
            if (entry->name == "ReadMe.Txt")
                readMe = true;
        } catch (const EntryExtractError& e) {
            user.ShowMessage(std::string(kMsgCannotWrite) + directory + name + " (" + e.what() + ")",
                             kCaptionError, Icon::Error);
            report.Failed();
        }
    }
    reader.Close();
    user.ShowMessage(report.Text(), kCaptionPatch, Icon::Information);

    // Started with the install directory as working directory; a failed start, like failed files,
    // still leaves the exit code 0.
    if (!platform::StartProgram(directory + kClientProgram, {}, directory))
        user.ShowMessage(kMsgCannotStartClient, kCaptionPatch, Icon::Error);
    // The file the flag was set for; names are case-sensitive here.
    if (readMe)
        platform::OpenWithDefaultHandler("ReadMe.Txt", directory);
    return 0;
}

} // namespace corvane::patch
