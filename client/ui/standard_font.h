// The client's standard font: a 60-byte font record stored as "Settings" / "Font", written with the
// Arial default at the first start; the face is mapped to a font this system has.
#pragma once

#include <QByteArray>
#include <QFont>

#include <cstdint>
#include <string>

namespace corvane {

struct FontRecord {
    std::int32_t height = -15; // negative: character height in pixels
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 1;      // the default character set
    std::uint8_t outPrecision = 4; // outline fonts
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName = "Arial"; // up to 31 characters
};

inline constexpr int kFontRecordSize = 60;

QByteArray EncodeFontRecord(const FontRecord& record);
// False when the bytes are not a font record (wrong size).
bool DecodeFontRecord(const QByteArray& bytes, FontRecord& record);
// The font for a record: "Arial" and the old sans faces become the system's sans font.
QFont FontFromRecord(const FontRecord& record);
// The record of a font the player chose: its pixel height (negative, as stored), weight, style and face.
FontRecord FontRecordFromFont(const QFont& font);
// Reads "Font", writing the default record when it is missing or damaged, makes it the standard font
// and returns it.
QFont LoadStandardFont();
// The client's standard font as last loaded or chosen in the options.
QFont StandardFont();
void SetStandardFont(const QFont& font);

} // namespace corvane
