// corvane98: the game client. Start-up: the data directory, the settings, the uninstall information,
// the graphic set, the standard font, the main frame with its published title, and a game named on the
// command line or else the start dialog.
#include "standard_font.h"
#include "window_messages.h"

#include "platform/uninstall_info.h"
#include "ui/app_settings.h"
#include "ui/client_graphics.h"
#include "ui/dialogs/start_dialog.h"
#include "ui/main_frame.h"
#include "ui/ui_strings.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    // The game speaks German; Qt's own buttons ("Ja", "Nein", "Abbrechen") should too. Without the
    // translation files they stay in English, which is still playable.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
            frame.OpenGame(arg);
            fileGiven = true;
            break;
        }
    }
    if (!fileGiven) {
        // The start dialog once the main window stands: a local game, or on to the empty frame.
        QTimer::singleShot(0, &frame, [&frame] {
            if (corvane::RunStartDialog(&frame) == corvane::kStartLocal)
                frame.RunCommand(57600);
        });
    }
    return QApplication::exec();
}
