// corvane98: the game client. Start-up: the data directory, the settings, the uninstall information,
// the graphic set, the standard font, the main frame with its published title, and a game named on the
// command line or else the start dialog.
#include "standard_font.h"
#include "ui/command_ids.h"
#include "window_messages.h"

#include "platform/uninstall_info.h"
#include "ui/app_settings.h"
#include "ui/client_graphics.h"
#include "ui/dialogs/start_dialog.h"
#include "ui/main_frame.h"
#include "ui/ui_strings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: corvane98 [GAME.Sav | BATTLEFIELD.Map]\n"
    "\n"
    "Corvane 98, the turn-based strategy war game.\n"
    "Without a file the start dialog comes up: \"Lokales Spiel starten\" sets up a hot-seat game\n"
    "(players, battlefield, first turn) for up to ten players at this computer. A saved game opens\n"
    "where it was left, handed to the player whose turn it is; a battlefield opens to be looked at.\n"
    "The data files (pictures, names, battlefields) are read from the program's own directory.\n"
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
    // The data files (graphic set, names, maps, games) lie beside the program.
    const QString gameDir = QApplication::applicationDirPath();
    QDir::setCurrent(gameDir);
    try {
        corvane::platform::WriteUninstallInfo(QDir::toNativeSeparators(gameDir).toStdString());
    } catch (const std::exception&) {
        // A failure to write is ignored: only the patcher misses the directory.
    }

    const QString title = QString::fromStdString(corvane::UiText(corvane::ui::kWindowTitle));
    try {
        corvane::Graphics().EnsureLoaded();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, title, QString::fromUtf8(e.what()));
        return 1;
    }
    const QFont standardFont = corvane::LoadStandardFont();
    (void)standardFont; // the dialogs that show it arrive with the options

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

    bool fileGiven = false;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        if (arg.endsWith(QStringLiteral(".Sav"), Qt::CaseInsensitive) ||
            arg.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive)) {
            // Relative to where we were started; failing that, beside the program (a shipped map).
            const QString fromStart = startDir.absoluteFilePath(arg);
            frame.OpenGame(QFileInfo::exists(fromStart) ? fromStart : arg);
            fileGiven = true;
            break;
        }
    }
    if (!fileGiven) {
        // The start dialog once the main window stands: a local game, or on to the empty frame.
        QTimer::singleShot(0, &frame, [&frame] {
            if (corvane::RunStartDialog(&frame) == corvane::kStartLocal)
                frame.RunCommand(corvane::cmd::kFileNew);
        });
    }
    return QApplication::exec();
}
