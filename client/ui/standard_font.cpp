// The standard font record and its setting.
#include "standard_font.h"

#include "app_settings.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

#include <cstring>

namespace corvane {
namespace {

// Writes v as four bytes, least significant first, so -15 is stored as F1 FF FF FF; offset + 3
// must lie inside out.
void Put32(QByteArray& out, int offset, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Reverses Put32: the four bytes are gathered least significant first through unsigned values, so
// a byte of 0x80 or more is not sign-extended.
std::int32_t Get32(const QByteArray& in, int offset) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

} // namespace

QByteArray EncodeFontRecord(const FontRecord& r) {
    // Starts all zero, so the unused bytes and the face's terminator need no writing.
    QByteArray out(kFontRecordSize, '\0');
    Put32(out, 0, r.height);
    Put32(out, 4, r.width);
    Put32(out, 8, r.escapement);
    Put32(out, 12, r.orientation);
    Put32(out, 16, r.weight);
    // Bytes 20 to 27 hold the eight one-byte fields in this order; DecodeFontRecord reads them
    // back in the same order.
    const std::uint8_t bytes[] = {r.italic,       r.underline,     r.strikeOut, r.charSet,
                                  r.outPrecision, r.clipPrecision, r.quality,   r.pitchAndFamily};
    for (int i = 0; i < 8; ++i)
        out[20 + i] = static_cast<char>(bytes[i]);
    // At most 31 face bytes go to offsets 28 to 58, so offset 59 stays zero and the face is always
    // terminated inside the record.
    const std::size_t n = std::min<std::size_t>(r.faceName.size(), 31);
    std::memcpy(out.data() + 28, r.faceName.data(), n);
    return out;
}

bool DecodeFontRecord(const QByteArray& in, FontRecord& r) {
    // Only the size is checked; any 60 bytes decode.
    if (in.size() != kFontRecordSize)
        return false;
    r.height = Get32(in, 0);
    r.width = Get32(in, 4);
    r.escapement = Get32(in, 8);
    r.orientation = Get32(in, 12);
    r.weight = Get32(in, 16);
    auto b = [&](int i) { return static_cast<std::uint8_t>(in[20 + i]); };
    r.italic = b(0);
    r.underline = b(1);
    r.strikeOut = b(2);
    r.charSet = b(3);
    r.outPrecision = b(4);
    r.clipPrecision = b(5);
    r.quality = b(6);
    r.pitchAndFamily = b(7);
    const char* face = in.constData() + 28;
    // strnlen stops after 32 bytes, the end of the record, even when a stored face has no
    // terminator.
    r.faceName.assign(face, strnlen(face, 32));
    return true;
}

QFont FontFromRecord(const FontRecord& r) {
    // The system font is the base, so Arial, MS Sans Serif and an empty face keep its family, and
    // a zero height keeps its size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString face = QString::fromLatin1(r.faceName.c_str());
    if (face != QLatin1String("Arial") && face != QLatin1String("MS Sans Serif") && !face.isEmpty())
        font.setFamily(face);
    // Heights of -15 and 15 both give 15 pixels.
    const int pixels = r.height < 0 ? -r.height : r.height;
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(r.weight / 1, 100, 900)));
    font.setItalic(r.italic != 0);
    font.setUnderline(r.underline != 0);
    font.setStrikeOut(r.strikeOut != 0);
    return font;
}

FontRecord FontRecordFromFont(const QFont& font) {
    FontRecord r;
    const int pixels = QFontInfo(font).pixelSize();
    // A font whose resolved pixel size is not positive is stored as -15, the record's default;
    // every field not set here keeps its default.
    r.height = -(pixels > 0 ? pixels : 15);
    r.weight = std::clamp(static_cast<int>(font.weight()), 100, 900);
    r.italic = font.italic() ? 1 : 0;
    r.underline = font.underline() ? 1 : 0;
    r.strikeOut = font.strikeOut() ? 1 : 0;
    // The record holds a Latin-1 face of up to 31 characters.
    r.faceName = font.family().toLatin1().left(31).toStdString();
    return r;
}

namespace {

QFont& CurrentStandardFont() {
    // A default QFont until LoadStandardFont or SetStandardFont sets it.
    static QFont font;
    return font;
}

} // namespace

QFont LoadStandardFont() {
    FontRecord record;
    // Bytes that are not exactly 60 long are replaced by the default record, which is written back
    // so the setting decodes at the next start.
    if (!DecodeFontRecord(ReadSettingBytes("Settings", "Font"), record)) {
        record = FontRecord{};
        WriteSettingBytes("Settings", "Font", EncodeFontRecord(record));
    }
    SetStandardFont(FontFromRecord(record));
    return StandardFont();
}

QFont StandardFont() {
    return CurrentStandardFont();
}

void SetStandardFont(const QFont& font) {
    CurrentStandardFont() = font;
}

} // namespace corvane
