// The setup dialog offscreen: its start, the free space and "(ungült. Ziel)", the folder browser, an
// installation through the button, a damaged archive, and the backdrop's bands and lettering.
#include "backdrop_window.h"
#include "setup_dialog.h"
#include "setup_strings.h"

#include "archive/archive_writer.h"
#include "platform/tests/platform_test_support.h"
#include "platform/uninstall_info.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace corvane::setup {
namespace {

using test::ScratchHome;
namespace fs = std::filesystem;

// One QApplication for the whole test program, since widgets need one and Qt allows only one at a
// time. The offscreen platform is chosen unless the environment already names one, so the tests
// need no display.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps a reference to argc and uses argv after SetUp has
        // returned.
        static int argc = 1;
        static char name[] = "setup_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
// Registered during static initialisation so gtest calls SetUp before the first test; gtest owns
// the environment from then on.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

std::vector<std::uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

class SetupDialogTest : public ::testing::Test {
protected:
    // ProgramFiles is cleared so the default directory comes from the scratch home unless a test
    // sets it.
    void SetUp() override {
        ::unsetenv("ProgramFiles");
        home.UseRecordingOpener();
        carrier = home.Root() / "setup";
        WriteArchive(carrier, "Corvane v1.81 German",
                     {{"Tips.txt", Text("tip")},
                      {"ReadMe.Txt", Text("lies mich")},
                      {"Big.pic", std::vector<std::uint8_t>(9000, 7)}});
    }

    // The dialog after its initialisation, with the message boxes recorded.
    std::unique_ptr<SetupDialog> Open() {
        // A fresh installer on each Open, so every call reads the carrier as it is at that moment.
        // The hooks record texts instead of showing boxes, the disk prompt is always cancelled,
        // and exitNow records the code instead of ending the test process.
        installer = std::make_unique<Installer>(carrier, home.Root());
        auto dialog = std::make_unique<SetupDialog>(*installer);
        dialog->showMessage = [this](const QString& text, SetupUser::Icon) {
            messages.push_back(text.toStdString());
        };
        dialog->askNextDisk = [this](const QString& text) {
            messages.push_back(text.toStdString());
            return false;
        };
        dialog->exitNow = [this](int code) { exitCode = code; };
        dialog->Initialise();
        return dialog;
    }
    // Marks the current test failed, without stopping it, when no child has that object name.
    template <typename T>
    static T* Child(SetupDialog& d, const char* name) {
        auto* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScratchHome home;
    fs::path carrier;
    std::unique_ptr<Installer> installer;
    std::vector<std::string> messages;
    std::optional<int> exitCode;
};

TEST_F(SetupDialogTest, StartsWithTheArchiveAndTheDefaultDirectory) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Tessarine Setup (Corvane v1.81 German)");
    EXPECT_EQ(dialog->Directory().toStdString(), (home.Root() / "home/Corvane").string());
    // Each file counts in whole 4 KB blocks: 3 and 9 bytes take one block each and 9000 bytes take
    // three, so 20 KB, and the progress maximum is 20.
    EXPECT_EQ(Child<QLabel>(*dialog, "neededSpace")->text(), "20 KB"); // three entries of 4 + 4 + 12 KB
    EXPECT_TRUE(Child<QLabel>(*dialog, "freeSpace")->text().endsWith(" KB"));
    EXPECT_TRUE(Child<QPushButton>(*dialog, "install")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "install")->isDefault());
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "companion")->isChecked());
    EXPECT_EQ(Child<QLabel>(*dialog, "status")->text(), "");
    EXPECT_EQ(Child<QProgressBar>(*dialog, "progress")->maximum(), 20);
    EXPECT_TRUE(messages.empty());
    // 4100096 / 1024 = 4004.
    EXPECT_EQ(KilobyteText(4100096), "4004 KB");
}

TEST_F(SetupDialogTest, DirectoryComesFromARegisteredInstallationOrProgramFiles) {
    ::setenv("ProgramFiles", (home.Root() / "Programme").c_str(), 1);
    EXPECT_EQ(Open()->Directory().toStdString(), (home.Root() / "Programme/Corvane").string());
    // A registered installation takes precedence over ProgramFiles, and its path comes back with a
    // trailing slash.
    platform::WriteUninstallInfo("/opt/Spiele/Corvane");
    EXPECT_EQ(Open()->Directory().toStdString(), "/opt/Spiele/Corvane/");
    ::unsetenv("ProgramFiles");
}

TEST_F(SetupDialogTest, InvalidTargetDisablesInstallUntilCorrected) {
    auto dialog = Open();
    auto* install = Child<QPushButton>(*dialog, "install");
    auto* free = Child<QLabel>(*dialog, "freeSpace");
    home.Write(home.Root() / "a-file", "x");
    for (const std::string& bad :
         std::vector<std::string>{"", "Spiele/Corvane", (home.Root() / "a-file/Corvane").string()}) {
        dialog->SetDirectory(QString::fromStdString(bad));
        EXPECT_EQ(free->text(), QString::fromUtf8("(ungült. Ziel)")) << bad;
        EXPECT_FALSE(install->isEnabled()) << bad;
    }
    // Set through the line edit itself rather than SetDirectory, so the textChanged connection
    // alone must refresh the label and the button.
    Child<QLineEdit>(*dialog, "directory")
        ->setText(QString::fromStdString((home.Root() / "neu/Corvane").string()));
    EXPECT_TRUE(free->text().endsWith(" KB"));
    EXPECT_TRUE(install->isEnabled());
}

TEST_F(SetupDialogTest, BrowseCancelledKeepsTheDirectoryAChosenFolderGetsCorvane) {
    auto dialog = Open();
    const QString before = dialog->Directory();
    QString shownTitle;
    dialog->browseFolder = [&](const QString& title) -> std::optional<QString> {
        shownTitle = title;
        return std::nullopt;
    };
    Child<QPushButton>(*dialog, "browse")->click();
    EXPECT_EQ(shownTitle, QString::fromUtf8("Wählen Sie das Stammverzeichnis"));
    EXPECT_EQ(dialog->Directory(), before);
    // Both spellings must end in exactly one slash before Corvane.
    for (const QString chosen : {"/srv/spiele", "/srv/spiele/"}) {
        dialog->browseFolder = [&](const QString&) -> std::optional<QString> { return chosen; };
        Child<QPushButton>(*dialog, "browse")->click();
        EXPECT_EQ(dialog->Directory(), "/srv/spiele/Corvane");
    }
}

TEST_F(SetupDialogTest, InstallButtonInstallsWithoutTheCompanion) {
    auto dialog = Open();
    const fs::path target = home.Root() / "Spiele/Corvane";
    dialog->SetDirectory(QString::fromStdString(target.string()));
    Child<QRadioButton>(*dialog, "noCompanion")->setChecked(true);
    Child<QPushButton>(*dialog, "install")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(exitCode);
    // Offscreen screens have more than 8 bits per pixel: no colour warning, and nothing else went wrong.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(ScratchHome::Read(target / "Tips.txt"), "tip");
    EXPECT_EQ(platform::ReadUninstallPath(), target.string() + "/");
    EXPECT_FALSE(fs::exists(home.Root() / "config/autostart/Scoutlamp.desktop"));
    EXPECT_EQ(Child<QLabel>(*dialog, "status")->text(), QString::fromUtf8("Startmenüeintrag erstellen..."));
    // The bar ends at the real file sizes in kilobytes, not at the rounded needed size: (3 + 9 +
    // 9000) / 1024 = 8, while its maximum is 20.
    EXPECT_EQ(Child<QProgressBar>(*dialog, "progress")->value(), (3 + 9 + 9000) / 1024);
    EXPECT_TRUE(installer->ReadMeFound());
}

// Initialise throws the archive failure with code 0 after its message was shown; the inner catch
// checks the code and rethrows so EXPECT_THROW still sees the exception.
TEST_F(SetupDialogTest, DamagedArchiveEndsBeforeTheDialogIsUsable) {
    ScratchHome::Write(carrier, "just a program, no archive");
    EXPECT_THROW(
        try { Open(); } catch (const SetupExit& e) {
            EXPECT_EQ(e.code, 0);
            throw;
        },
        SetupExit);
    EXPECT_EQ(messages, std::vector<std::string>{"Unvollständige oder beschädigte Datei."});
    messages.clear();
    fs::remove(carrier);
    // With the carrier gone, the message names its full path.
    EXPECT_THROW(Open(), SetupExit);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Die Datei wurde (" + carrier.string() + ") nicht gefunden."});
}

// The backdrop is painted in bands four pixels tall, so each sampled row is compared with BandBlue
// of its band's first row, y / 4 * 4 (150 gives 148); blue runs from 255 at row 0 down to 4 at row
// 296 of 300.
TEST(BackdropWindowTest, BlueBandsAndLettering) {
    BackdropWindow backdrop;
    backdrop.resize(400, 300);
    const QImage image = backdrop.grab().toImage();
    for (int y : {0, 3, 4, 150, 297}) {
        const QColor c = image.pixelColor(390, y);
        EXPECT_EQ(c.red(), 0);
        EXPECT_EQ(c.blue(), BandBlue(y / 4 * 4, 300)) << y;
    }
    EXPECT_EQ(BandBlue(0, 300), 255);
    EXPECT_EQ(BandBlue(296, 300), 255 - 251);
    // The lettering area must hold both white and black pixels.
    int white = 0, black = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 300; ++x) {
            const QColor c = image.pixelColor(x, y);
            white += c == Qt::white;
            black += c == Qt::black;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 20);
    EXPECT_FALSE(backdrop.isEnabled());
}

} // namespace
} // namespace corvane::setup
