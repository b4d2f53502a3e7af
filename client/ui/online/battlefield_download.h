// Fetching a battlefield from the server into the game directory ("GETMAP"), shared by the details
// dialog and the online battlefield list.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace corvane {

class OnlineConnection;

// A battlefield name that is safe as a file name: letters, digits, blank, '-', '_' and '\'' only, so
// that no name a server sends can write outside the game directory. Windows-1252, as listed.
bool SafeBattlefieldName(const std::string& name);

enum class DownloadResult {
    Written, // NAME.Map stands in the directory
    Failed,  // refused by the server, an unusable name, or a file that could not be written
    Lost,    // the connection broke (already told to the player)
};
// "GETMAP" with a progress window showing `progressText`, the bar advanced every 256 bytes, then the
// integrity exchange. An existing file is replaced only once the whole battlefield has arrived.
DownloadResult DownloadBattlefieldFile(QWidget* parent, OnlineConnection& connection, const std::string& name,
                                       const QString& directory, const QString& progressText);

} // namespace corvane
