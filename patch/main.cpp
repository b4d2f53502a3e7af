// patch: updates an installed Corvane from the archive appended to this program.
//   patch                 message boxes
//   patch --unattended    no window; every message confirmed at once and written to standard error
#include "patch_flow.h"

#include "archive/archive_reader.h"

#include <QApplication>
#include <QMessageBox>

#include <cstring>
#include <iostream>

namespace {

using corvane::patch::PatchUser;

class UnattendedUser final : public PatchUser {
public:
    // The caption and icon are dropped, and newlines become spaces, so each message is a single
    // line on standard error.
    void ShowMessage(const std::string& text, const std::string&, Icon) override {
        std::string line = text;
        for (auto& c : line)
            if (c == '\n')
                c = ' ';
        std::cerr << line << std::endl;
    }
};

class DialogUser final : public PatchUser {
public:
    void ShowMessage(const std::string& text, const std::string& caption, Icon icon) override {
        // Error maps to Critical and Information to Information; any other icon shows none.
        const QMessageBox::Icon boxIcon = icon == Icon::Error         ? QMessageBox::Critical
                                          : icon == Icon::Information ? QMessageBox::Information
                                                                      : QMessageBox::NoIcon;
        QMessageBox box(boxIcon, QString::fromStdString(caption), QString::fromStdString(text));
        // The box is kept on top and brought forward, and exec blocks until the user closes it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.raise();
        box.activateWindow();
        box.exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    bool unattended = false;
    // Repeating --unattended is accepted. Any other argument prints the usage and exits with 2
    // before anything is patched.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unattended") == 0) {
            unattended = true;
        } else {
            std::cerr << "Usage: patch [--unattended]\n";
            return 2;
        }
    }
    const auto self = corvane::ArchiveReader::OwnProgramPath();
    if (unattended) {
        UnattendedUser user;
        return corvane::patch::RunPatch(user, self);
    }
    // The QApplication is built only in the dialog path, so the unattended run needs no window
    // system, while the message boxes have the application they need.
    QApplication app(argc, argv);
    DialogUser user;
    return corvane::patch::RunPatch(user, self);
}
