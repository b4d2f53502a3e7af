// The battlefield download and the server's refusals.
#include "battlefield_download.h"

#include "online_connection.h"
#include "progress_window.h"

#include "../dialogs/dialog_support.h"

#include "base/text_encoding.h"
#include "client/net/lobby_exchanges.h"

#include <QDir>
#include <QSaveFile>

#include <optional>

namespace corvane {

// The Windows-1252 bytes are converted to UTF-8 first because QString::fromStdString reads UTF-8,
// so accented letters above 0x7F test as letters; an empty name is refused.
bool SafeBattlefieldName(const std::string& name) {
    const QString text = QString::fromStdString(Cp1252ToUtf8(name));
    if (text.isEmpty())
        return false;
    // One character outside letters, digits, blank, '-', '_' and the apostrophe refuses the whole
    // name, so '/', '\\', '.' and ':' never reach the path.
    for (const QChar c : text)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'-' && c != u'_' && c != u'\'')
            return false;
    return true;
}

DownloadResult DownloadBattlefieldFile(QWidget* parent, OnlineConnection& connection, const std::string& name,
                                       const QString& directory, const QString& progressText) {
    if (!SafeBattlefieldName(name)) {
        // Our own words: the game never had to guard against such a name.
        ShowGameBox(parent, QMessageBox::Warning,
                    QStringLiteral("Der Name des Schlachtfeldes \"%1\" taugt nicht als Dateiname.")
                        .arg(RecordText(name)));
        return DownloadResult::Failed;
    }
    // A file that cannot be written is not asked for at all: the bytes would have nowhere to go.
    QSaveFile file(QDir(directory).filePath(RecordText(name) + QStringLiteral(".Map")));
    // QSaveFile writes to a temporary file and replaces NAME.Map only in commit(); on every return
    // below that does not commit, the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly))
        return DownloadResult::Failed;

    // Stays empty when the server refuses, and error then holds the server's text.
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;
    bool written = false;
    {
        // The window lives only in this block, so it is closed before any server text is shown.
        ProgressWindow progress(progressText, parent);
        const bool done = connection.Exchange([&](CClientSocket& socket) {
            bytes = DownloadBattlefield(socket, name, error, [&](int got, int count) {
                // The range changes only when the count does, normally at the first call.
                if (progress.Maximum() != count)
                    progress.SetRange(count);
                progress.SetPosition(got);
            });
            if (!bytes)
                return;
            // True only when every byte was written and commit() succeeded.
            written = file.write(reinterpret_cast<const char*>(bytes->data()),
                                 static_cast<qint64>(bytes->size())) == static_cast<qint64>(bytes->size()) &&
                      file.commit();
            // Runs on the same socket, and only after the battlefield arrived.
            connection.Sync(socket);
        });
        // No message is shown here, and the file is left uncommitted.
        if (!done)
            return DownloadResult::Lost;
    }
    if (!bytes) {
        ShowServerText(parent, error);
        return DownloadResult::Failed;
    }
    return written ? DownloadResult::Written : DownloadResult::Failed;
}

} // namespace corvane
