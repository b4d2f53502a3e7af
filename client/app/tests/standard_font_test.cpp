// The standard font record: its 60 bytes, the default and the face mapping.
#include "ui/standard_font.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Encoding a default record and checking single bytes of the 60-byte layout.
TEST(StandardFont, DefaultRecordBytes) {
    const QByteArray bytes = EncodeFontRecord({});
    ASSERT_EQ(bytes.size(), 60);
    // -15 stored little-endian: its low byte is 0xF1, and byte 3 being 0xFF shows the sign carried
    // into the top byte.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xF1); // -15
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xFF);
    // Weight 400 is 0x0190, stored low byte first as 0x90 then 0x01.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16]), 0x90); // weight 400
    EXPECT_EQ(static_cast<unsigned char>(bytes[17]), 0x01);
    EXPECT_EQ(bytes[23], 1); // default character set
    EXPECT_EQ(bytes[24], 4); // outline precision
    // The face name starts at byte 28 and ends with a zero byte.
    EXPECT_EQ(bytes.mid(28, 6), QByteArray("Arial\0", 6));
}

TEST(StandardFont, RoundTripAndDamagedRecords) {
    FontRecord r;
    r.height = -20;
    r.weight = 700;
    r.italic = 1;
    r.faceName = "Liberation Serif";
    FontRecord back;
    ASSERT_TRUE(DecodeFontRecord(EncodeFontRecord(r), back));
    EXPECT_EQ(back.height, -20);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.faceName, "Liberation Serif");
    // A record one byte short of 60 is refused.
    EXPECT_FALSE(DecodeFontRecord(QByteArray(59, '\0'), back));
}

} // namespace
} // namespace corvane
