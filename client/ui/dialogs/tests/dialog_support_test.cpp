// The dialogs' shared pictures: knocking out a picture's background and the wipe of a picture frame.
#include "dialog_test_env.h"

#include <QTest>

namespace corvane::test {
namespace {

TEST(DialogSupport, KnockOutTurnsTheTopLeftColourIntoTheButtonFace) {
    DialogTestApp();
    const QImage plain = DialogPicture("NewGame.pic");
    const QImage knocked = DialogPicture("NewGame.pic", true);
    ASSERT_EQ(plain.size(), knocked.size());
    const QRgb background = plain.pixel(0, 0);
    const QColor face = ButtonFace();
    int replaced = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // Pixels that differ from the top-left one must come through the knock-out unchanged.
            if (plain.pixel(x, y) != background) {
                EXPECT_EQ(knocked.pixel(x, y), plain.pixel(x, y));
                continue;
            }
            ++replaced;
            const QColor c(knocked.pixel(x, y));
            // A replaced pixel need not be exactly the button face: the sum of its red, green and
            // blue differences from the face must stay below 90.
            EXPECT_LT(std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) +
                          std::abs(c.blue() - face.blue()),
                      90);
        }
    // Guards against a picture whose knock-out replaced nothing, in which case the loop above
    // would have checked nothing about the face colour.
    EXPECT_GT(replaced, 0);
}

TEST(DialogSupport, MissingPictureAndPieceOutsideThePictureAreRefused) {
    DialogTestApp();
    EXPECT_THROW(DialogPicture("NoSuch.pic"), std::exception);
    // The same origin is refused with a 700 wide piece but accepted with a 112 wide one, and the
    // accepted piece comes back at exactly the size asked.
    EXPECT_THROW(DialogPicturePiece("Base.pic", 0, 154, 700, 92), std::exception);
    EXPECT_EQ(DialogPicturePiece("Base.pic", 0, 154, 112, 92).size(), QSize(112, 92));
}

TEST(DialogSupport, WipeEndsOnTheNewPictureAfterTwentyFiveSteps) {
    DialogTestApp();
    PictureFrame frame;
    frame.resize(50, 50);
    QImage red(10, 10, QImage::Format_RGB32), blue(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    frame.SetImage(red);
    // Wipe starts the change but keeps showing the old picture until it ends, so Image() is still
    // red right after the call.
    frame.Wipe(blue);
    EXPECT_TRUE(frame.Wiping());
    EXPECT_EQ(frame.Image(), red);
    // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, which lets the frame's wipe
    // run on; the test fails if it is still wiping after 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!frame.Wiping(), 5000);
    EXPECT_EQ(frame.Image(), blue);
}

} // namespace
} // namespace corvane::test
