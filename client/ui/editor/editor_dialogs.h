// The map editor's dialogs: the new battlefield dialog (also the map properties) and the tile chooser.
#pragma once

#include "game/editor/editor_session.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace corvane {

// "Karte &laden" ends the new battlefield dialog with this result.
inline constexpr int kNewBattlefieldLoad = 1168;

// "New Battlefield" (or, for properties, "Map Properties", with the size shown but fixed).
class NewBattlefieldDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Create, Properties };
    NewBattlefieldDialog(Mode mode, const MapProperties& initial, QWidget* parent = nullptr);
    // What the fields hold, sizes rounded down to a multiple of 4.
    MapProperties Result() const;
    // Refuses numbers out of range and keeps the dialog open.
    void accept() override;

private:
    static void RoundSide(QLineEdit& edit);

    QLineEdit* name_;
    QLineEdit* width_;
    QLineEdit* height_;
    QCheckBox* wrapEastWest_;
    QCheckBox* wrapNorthSouth_;
    QLineEdit* maxPlayers_;
    QCheckBox* cargo_;
    QCheckBox* hercule_;
    QPlainTextEdit* description_;
    QPlainTextEdit* hints_;
};

// The creation dialog's starting values: "NewMap", 100 x 100, ten players, "My Latest Creation!".
MapProperties NewBattlefieldDefaults();

// "Feld selektieren": tile codes 0-199, 20 columns by 10 rows, in the pictures of the graphic set. A
// click ends it with the code under the pointer; closing it with a key chooses nothing.
class TileChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit TileChooserDialog(QWidget* parent = nullptr);
    // The code a click at this point of the client area picks.
    static int CodeAt(QPoint point, QSize client);
    std::optional<int> Chosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage tiles_;
    std::optional<int> chosen_;
};

} // namespace corvane
