// setup: installs Corvane from the archive appended to this program.
//   setup                                        the dialog over the blue backdrop
//   setup --unattended [--dir DIR] [--no-companion]  no window; defaults; messages to standard error
#include "backdrop_window.h"
#include "install_flow.h"
#include "setup_dialog.h"
#include "setup_strings.h"

#include <QApplication>
#include <QMessageBox>

#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

using namespace corvane::setup;

// Without a window every question takes its default answer, except the disk prompt: nobody can insert a
// disk, so it is cancelled instead of waiting for ever. Each message is one line on standard error.
class UnattendedUser final : public SetupUser {
public:
    void ShowMessage(const std::string& text, Icon) override { Print(text); }
    bool AskNextDisk(const std::string& text) override {
        Print(text);
        return false;
    }
    void SetStatus(const std::string&) override {}
    void SetProgress(std::uint32_t) override {}

private:
    static void Print(std::string text) {
        for (auto& c : text)
            if (c == '\n')
                c = ' ';
        std::cerr << text << std::endl;
    }
};

int RunUnattended(std::optional<std::string> directory, bool companion) {
    UnattendedUser user;
    CloseRunningPrograms();
    if (!directory)
        directory = InitialDirectory();
    Installer installer(corvane::ArchiveReader::OwnProgramPath(), std::filesystem::current_path());
    try {
        installer.OpenArchive(user);
        // The dialog would keep "Installieren" disabled here.
        if (!FreeSpace(*directory)) {
            user.ShowMessage(std::string("Verfügbarer Platz: ") + kMsgInvalidTarget, SetupUser::Icon::Error);
            return 1;
        }
        installer.Install(user, *directory, companion, std::nullopt);
    } catch (const SetupExit& e) {
        return e.code;
    }
    user.ShowMessage(kMsgCompleted, SetupUser::Icon::Information);
    return 0;
}

int RunDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    Installer installer(corvane::ArchiveReader::OwnProgramPath(), std::filesystem::current_path());
    SetupDialog dialog(installer);
    BackdropWindow backdrop;
    backdrop.ShowMaximized();
    try {
        dialog.Initialise();
    } catch (const SetupExit& e) {
        return e.code;
    }
    const bool installed = dialog.exec() == QDialog::Accepted;
    if (installed) {
        QMessageBox box(QMessageBox::Information, dialog.windowTitle(), QString::fromUtf8(kMsgCompleted));
        box.setWindowIcon(SetupIcon());
        box.exec();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool unattended = false, companion = true;
    std::optional<std::string> directory;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unattended") == 0) {
            unattended = true;
        } else if (std::strcmp(argv[i], "--no-companion") == 0) {
            companion = false;
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            // A relative directory on the command line means one below the current directory.
            const std::string given = argv[++i];
            directory = given.empty() ? given : std::filesystem::absolute(given).string();
        } else if (unattended || std::strncmp(argv[i], "--", 2) == 0) {
            std::cerr << "Usage: setup [--unattended [--dir DIR] [--no-companion]]\n";
            return 2;
        }
    }
    if (unattended)
        return RunUnattended(directory, companion);
    return RunDialog(argc, argv);
}
