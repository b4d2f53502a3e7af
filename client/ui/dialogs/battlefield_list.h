// The battlefield selection: the "*.Map" files of the game directory with their size and description,
// or, while connected, the server's battlefields with their download; and a small picture of the chosen one.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace corvane {

class OnlineConnection;

// One map file as the list shows it. A file that cannot be read is listed with the reason and cannot be
// chosen.
struct BattlefieldEntry {
    QString path;        // the file
    QString name;        // "Karten Name": the file name without ".Map"
    QString size;        // "W x H"
    QString description; // the map's own description, or why it cannot be read
    bool readable = false;
    std::string serverName; // online: the name as the server lists it (Windows-1252)
};

// Every "*.Map" of a directory, by name, then those of the player's own folder that the directory does
// not have under the same name.
std::vector<BattlefieldEntry> ListLocalBattlefields(const QString& directory,
                                                    const QString& ownDirectory = {});

// The player's own battlefields ("Karten" in his data folder): painted or downloaded where the game
// directory may not be written, as with the installed packages. Made when missing.
QString OwnBattlefieldDirectory();
// Where a new battlefield is stored: the game directory when it may be written, else the player's own.
QString BattlefieldStoreDirectory(const QString& gameDirectory);

// The map's terrain, one pixel per cell in the radar's colours; empty when the file cannot be read.
QImage BattlefieldPreview(const QString& path);

// A battlefield's picture drawn crisp in the middle of its square, framed like a sunken control.
class BattlefieldPreviewPane : public QWidget {
public:
    explicit BattlefieldPreviewPane(QWidget* parent, int side = 180);
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class BattlefieldList : public QDialog {
    Q_OBJECT
public:
    explicit BattlefieldList(const QString& directory, QWidget* parent = nullptr);
    // With a connection to a server, its battlefields ("MAPLST") and a download button; without one
    // (or while not connected), the local files.
    BattlefieldList(const QString& directory, OnlineConnection* online, QWidget* parent = nullptr);
    // The chosen file once the list was closed with OK (online: where the battlefield is or would be).
    std::optional<QString> Chosen() const { return chosen_; }
    // The connection broke while the list talked to the server.
    bool Lost() const { return lost_; }

private:
    void ListServerBattlefields();
    void SelectionChanged();
    void Choose();
    void Download();

    QString directory_;
    OnlineConnection* online_ = nullptr;
    std::vector<BattlefieldEntry> maps_;
    QTreeWidget* list_;
    BattlefieldPreviewPane* preview_;
    QLabel* details_;
    QPushButton* ok_;
    QPushButton* download_ = nullptr;
    std::optional<QString> chosen_;
    bool lost_ = false;
};

// Runs the list over the local maps of `directory`, or over the server's when `online` is connected; the
// chosen file, or nothing when it was cancelled.
std::optional<QString> RunBattlefieldList(QWidget* parent, const QString& directory,
                                          OnlineConnection* online = nullptr);

} // namespace corvane
