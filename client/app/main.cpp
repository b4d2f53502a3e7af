// corvane98: the game client. Start-up: the data directory, the settings, the uninstall information,
// the graphic set, the standard font, the main frame with its published title, and a game named on the
// command line or else the start dialog.
#include "game_directory.h"
#include "ui/command_ids.h"
#include "ui/standard_font.h"
#include "window_messages.h"

#include "platform/published_window.h"
#include "platform/uninstall_info.h"
#include "ui/app_settings.h"
#include "ui/client_graphics.h"
#include "ui/dialogs/start_dialog.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/main_frame.h"
#include "ui/online/online_commands.h"
#include "ui/online/online_connection.h"
#include "ui/sound/sound_system.h"

#include "base/text_encoding.h"
#include "ui/ui_strings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: corvane98 [GAME.Sav | BATTLEFIELD.Map | ONLINE-GAME]\n"
    "\n"
    "Corvane 98, the turn-based strategy war game.\n"
    "Without a file the start dialog comes up: \"Lokales Spiel starten\" sets up a hot-seat game\n"
    "(players, battlefield, first turn) for up to ten players at this computer. A saved game opens\n"
    "where it was left, handed to the player whose turn it is; a battlefield opens to be looked at.\n"
    "Any other name is an online game: the client logs in to the server of its settings (the\n"
    "setup wizard comes first when no account is set up yet) and opens that game directly.\n"
    "\"Mit Internet verbinden\" logs in and shows the lobby of the server's games; the server is\n"
    "set in Internet > Einstellungen (default 127.0.0.1:22220, a corvanet-server on this computer).\n"
    "The data files (pictures, names, battlefields) are read from the program's own directory or,\n"
    "installed from the packages, from /usr/share/games/corvane.\n"
    "\n"
    "  -h, --help   show this text\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    // The game speaks German; Qt's own buttons ("Ja", "Nein", "Abbrechen") should too. Without the
    // translation files they stay in English, which is still playable.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // A file named on the command line is found from where the player started us.
    const QDir startDir = QDir::current();
    // The data files (graphic set, names, maps, games) lie beside the program, or where the packages put
    // them.
    const QString programDir = QApplication::applicationDirPath();
    const QString gameDir = corvane::FindGameDirectory(programDir);
    QDir::setCurrent(gameDir);
    // Only the installer's game directory is the patcher's to update; the packages update themselves.
    if (gameDir == programDir) {
        try {
            corvane::platform::WriteUninstallInfo(QDir::toNativeSeparators(gameDir).toStdString());
        } catch (const std::exception&) {
            // A failure to write is ignored: only the patcher misses the directory.
        }
    }

    // Our icon on every window: the desktop's icon theme has it where the packages installed it; a
    // build has it beside the game directory.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths()
                               << QDir(gameDir).filePath(QStringLiteral("../icons")));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("corvane")));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.tessarine.corvane"));

    const QString title = QString::fromStdString(corvane::UiText(corvane::ui::kWindowTitle));
    try {
        corvane::Graphics().EnsureLoaded();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromUtf8(e.what()));
        return 1;
    }
    corvane::LoadStandardFont();

    corvane::CMainFrame frame;
    const QByteArray placement = corvane::ReadSettingBytes("Settings", "Window");
    if (placement.isEmpty() || !frame.restoreGeometry(placement)) {
        // Maximized; the full screen first, for desktops without a window manager to do it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            frame.setGeometry(screen->availableGeometry());
        frame.showMaximized();
    } else if (frame.isMinimized())
        frame.showNormal();
    else
        frame.show();
    corvane::WindowMessages messages(title.toStdString(), frame);
    corvane::StartBackgroundMusic(); // when "bMusic" is on; silent without a sound font or device
    // The companion program hears of every online turn that was ended.
    corvane::OnlineConnection::Instance().turnEnded = [] {
        if (const auto companion = corvane::platform::FindWindowByTitlePrefix("Scoutlamp v"))
            corvane::platform::PostCommand(*companion, 1006);
    };

    bool fileGiven = false;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        if (arg.startsWith(u'-'))
            continue; // Qt's own options
        if (arg.endsWith(QStringLiteral(".Sav"), Qt::CaseInsensitive) ||
            arg.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive)) {
            // Relative to where we were started; failing that, beside the program (a shipped map).
            const QString fromStart = startDir.absoluteFilePath(arg);
            frame.OpenGame(QFileInfo::exists(fromStart) ? fromStart : arg);
        } else {
            // Any other name is a game on the server: logged in, it opens without the start dialog.
            const std::string game = corvane::Utf8ToCp1252(arg.toStdString());
            QTimer::singleShot(0, &frame, [&frame, game] { frame.Online().StartWithGame(game); });
        }
        fileGiven = true;
        break;
    }
    if (fileGiven)
        QTimer::singleShot(0, &frame, [&frame] { corvane::TipsAtStartUp(&frame); });
    if (!fileGiven) {
        // The start dialog once the main window stands: the server's lobby, a local game, or on to the
        // empty frame.
        QTimer::singleShot(0, &frame, [&frame] {
            // A map left unsaved by a crash comes first; taken back, the editor is where the player was.
            if (frame.OfferEditorAutosave())
                return;
            const int choice = corvane::RunStartDialog(&frame);
            // The tips are read at every start; their window shows unless the player turned it off.
            corvane::TipsAtStartUp(&frame);
            switch (choice) {
            case corvane::kStartLocal:
                frame.RunCommand(corvane::cmd::kFileNew);
                break;
            case corvane::kStartInternet:
                frame.RunCommand(corvane::cmd::kConnect);
                break;
            default:
                break;
            }
        });
    }
    return QApplication::exec();
}
