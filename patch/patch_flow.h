// The patcher's single pass: find the installation, close the client and the companion, unpack the
// appended archive over the installed files, report, and start the client again.
#pragma once

#include <filesystem>
#include <string>

namespace corvane::patch {

// How the patcher talks to its user: message boxes without an owner window.
class PatchUser {
public:
    enum class Icon { None, Information, Error };
    virtual ~PatchUser() = default;
    // Returns when the user has confirmed the message.
    virtual void ShowMessage(const std::string& text, const std::string& caption, Icon icon) = 0;
};

// The closing summary: a header naming the archive's title, then up to eleven file names and, from the
// twelfth file on, one line "     ..." in their place. A failed file turns the text into "Error", and
// later files keep being added to that.
class PatchReport {
public:
    explicit PatchReport(const std::string& title);
    void Listed(const std::string& name);
    void Failed();
    const std::string& Text() const { return text_; }
    int ListedCount() const { return listed_; }

private:
    std::string text_;
    int listed_ = 0;
};

// The program the patcher starts afterwards, in the install directory.
inline constexpr const char* kClientProgram = "corvane98";

// Runs the patch from the archive riding on `carrier`; returns the exit code: -1 when no installation is
// registered, 1 when the carrier is missing or damaged, 0 otherwise.
int RunPatch(PatchUser& user, const std::filesystem::path& carrier);

} // namespace corvane::patch
