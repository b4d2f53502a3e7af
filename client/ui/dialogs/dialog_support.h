// What every game dialog shares: the pictures of the game directory as screen images, the picture frame
// with its top-to-bottom wipe, unit pictures on the button face, the heading font, and the purchase
// question and money message.
#pragma once

#include "game/play/play_session.h"
#include "pictures/pic_image.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QTimer;

class QPushButton;

namespace corvane {

// What a game dialog may ask of the windows around it: the map view with its radar and status panel,
// and the management window. The game's frame gives one; a dialog shown alone (tests) has none.
class GameWindows {
public:
    virtual ~GameWindows() = default;
    // Repaints the map, radar and status panel after a dialog changed the battlefield.
    virtual void RedrawMap() = 0;
    virtual void CentreMapOn(int x, int y) = 0;
    // The management window's row of an object, or all its rows, after a dialog changed them.
    virtual void RefreshRow(std::uint16_t id) = 0;
    virtual void RebuildLists() = 0;
    // Where the map shows on the screen (empty when unknown), so a window can keep clear of its centre.
    virtual QRect MapOnScreen() const { return {}; }
};

// What a game dialog works with: the rules (and through them the game) and the windows around it
// (may be null).
struct DialogEnv {
    QWidget* parent = nullptr;
    PlaySession& ctx;
    GameWindows* windows = nullptr;

    CCorvane95Doc& Doc() const { return ctx.doc; }
    void RefreshViews() const {
        if (windows)
            windows->RedrawMap();
    }
    void RefreshRow(std::uint16_t id) const {
        if (windows)
            windows->RefreshRow(id);
    }
    void RebuildLists() const {
        if (windows)
            windows->RebuildLists();
    }
    void CentreOn(int x, int y) const {
        if (windows)
            windows->CentreMapOn(x, y);
    }
    QRect MapOnScreen() const { return windows ? windows->MapOnScreen() : QRect(); }
};

// The platform's button face, which the dialogs' picture backgrounds blend into.
QColor ButtonFace();

// A picture of the game directory through its own colours. With `knockOut`, every pixel of the
// picture's top-left colour is drawn in the button face instead (the nearest palette entry, as the
// pictures have no transparency of their own). Throws PicError ("LoadPIC() Unable to find PIC X!").
// Each dialog reads its picture through its own colour table, so opening one never disturbs the map.
QImage DialogPicture(const std::string& file, bool knockOut = false);
// The same, but a picture that cannot be read gives an empty image: the player loses the picture,
// never the window or its news.
QImage OptionalDialogPicture(const std::string& file, bool knockOut = false);
// A text of the game's records (Windows-1252) as a window shows it.
QString RecordText(const std::string& cp1252);
// A piece of a picture, cut once and kept until the client exits (the base and mine windows' pieces).
QImage DialogPicturePiece(const std::string& file, int x, int y, int width, int height);
// The same piece as 8-bit pixels, for drawing other pieces transparently into it.
const PicImage& CachedPicture(const std::string& file);

// A unit type's picture at the 32-pixel zoom in its owner's colour, on the button face; with
// `exploded`, the explosion marker drawn over it (the attack dialog's lost men and machines).
QImage UnitPicture(int unitType, int owner, bool exploded = false);

// The 22-pixel serif heading of the picture dialogs.
QFont HeadingFont();

// A push button the tests find by its object name; Enter in a dialog's fields does not press it.
QPushButton* NamedButton(const QString& text, const char* objectName, QWidget* parent = nullptr);

// Shows an image stretched over the whole widget; Wipe() brings in a new image from the top down in
// 25 steps 40 ms apart (the band from top + height × k ÷ 50 to the bottom, k from 24 down to 0).
class PictureFrame : public QWidget {
    Q_OBJECT
public:
    explicit PictureFrame(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    // The image at its own pixel size; the frame hides when there is no image.
    void ShowAtOwnSize(const QImage& image);
    const QImage& Image() const { return image_; }
    void Wipe(const QImage& next);
    bool Wiping() const { return wipeStep_ >= 0; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void WipeStep();

    QImage image_;
    QImage next_;
    QTimer* timer_;
    int wipeStep_ = -1; // k while a wipe runs
};

// A message box of the game, in front of everything. Texts that carry their own line breaks (and
// leading blanks) get a box wide enough for their longest line, so no line is broken a second time.
// Returns the button pressed; Enter presses defaultButton when one is given.
int ShowGameBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// "Dafür reicht Ihr Geld nicht!" (exclamation icon, in front).
void ShowNoMoney(QWidget* parent);
// A Yes/No purchase question with a question icon, in front; true for Yes.
bool AskPurchase(QWidget* parent, int stringId, const std::vector<std::string>& args = {});
// A message box with a string-table text, in front.
void ShowInfo(QWidget* parent, int stringId, const std::vector<std::string>& args = {});

// Money a purchase may spend: the player's money less the $25 reserve, never below 0.
int SpendableMoney(const PlaySession& ctx);

} // namespace corvane
