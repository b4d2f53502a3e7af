// The battlefield selection of a local game: the "*.Map" files of the game directory with their size
// and description, and a small picture of the chosen one.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace corvane {

// One map file as the list shows it. A file that cannot be read is listed with the reason and cannot be
// chosen.
struct BattlefieldEntry {
    QString path;        // the file
    QString name;        // "Karten Name": the file name without ".Map"
    QString size;        // "W x H"
    QString description; // the map's own description, or why it cannot be read
    bool readable = false;
};

// Every "*.Map" of a directory, by name.
std::vector<BattlefieldEntry> ListLocalBattlefields(const QString& directory);

// The map's terrain, one pixel per cell in the radar's colours; empty when the file cannot be read.
QImage BattlefieldPreview(const QString& path);

class BattlefieldList : public QDialog {
    Q_OBJECT
public:
    explicit BattlefieldList(const QString& directory, QWidget* parent = nullptr);
    // The chosen file once the list was closed with OK.
    std::optional<QString> Chosen() const { return chosen_; }

private:
    void SelectionChanged();
    void Choose();

    std::vector<BattlefieldEntry> maps_;
    QTreeWidget* list_;
    QWidget* preview_;
    QLabel* details_;
    QPushButton* ok_;
    std::optional<QString> chosen_;
};

// Runs the list over the local maps of `directory`; the chosen file, or nothing when it was cancelled.
std::optional<QString> RunBattlefieldList(QWidget* parent, const QString& directory);

} // namespace corvane
