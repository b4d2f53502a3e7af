// Windows-1252 <-> UTF-8.
#include "base/text_encoding.h"

#include <array>
#include <cstdint>

namespace corvane {
namespace {

// Code points of bytes 0x80-0x9F; 0 marks the five bytes Windows-1252 leaves undefined (kept as C1 controls).
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes 0x80-0x9F that have a table entry map to that entry; the undefined ones, and every other
// byte, map to their own value.
char32_t CodePointOf(std::uint8_t b) {
    if (b >= 0x80 && b < 0xA0 && kHighTable[b - 0x80] != 0)
        return kHighTable[b - 0x80];
    return b;
}

// Writes the one-, two- or three-byte form; CodePointOf only yields values below 0x10000, so there
// is no four-byte case. For example, 0x20AC gives 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The inverse of CodePointOf: a linear search of the 32 table entries, with '?' for anything
// unmatched.
char ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp)
            return static_cast<char>(0x80 + i);
    if (cp >= 0x80 && cp < 0xA0) // an undefined byte that came in as a C1 control goes back unchanged
        return static_cast<char>(cp);
    return '?';
}

} // namespace

// Each input byte becomes one code point, so the output is one to three times the input's length;
// the reservation covers pure ASCII.
std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, CodePointOf(static_cast<std::uint8_t>(c)));
    return out;
}

// The lead byte gives the sequence length and its payload bits, and each continuation byte adds
// six more; a well-formed four-byte sequence decodes but ends as '?'.
std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<std::uint8_t>(text[i]);
        char32_t cp;
        std::size_t len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text yields a single '?' and stops.
        if (i + len > text.size()) {
            out += '?';
            break;
        }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            auto c = static_cast<std::uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // After a bad continuation byte only the lead byte is consumed, so the next byte is
        // decoded afresh: "\xc3A" gives "?A".
        out += valid ? ByteOf(cp) : '?';
        i += valid ? len : 1;
    }
    return out;
}

} // namespace corvane
