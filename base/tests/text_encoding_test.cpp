// Windows-1252 and UTF-8.
#include "base/text_encoding.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Every byte but zero must survive the trip to UTF-8 and back, including the five undefined bytes
// that are kept as C1 controls.
TEST(TextEncoding, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("Stra\xdf"
                           "e \x80"),
              "Straße €");
    EXPECT_EQ(Utf8ToCp1252("Öl – 5 €"), "\xd6l \x96 5 \x80");
    // A character outside Windows-1252 becomes one '?', not one per UTF-8 byte.
    EXPECT_EQ(Utf8ToCp1252("日本"), "??");
    EXPECT_EQ(Utf8ToCp1252("\xff\xc3"), "??") << "broken UTF-8 does not crash";
}

} // namespace
} // namespace corvane
