// The stroke font.
#include "stroke_font.h"

#include <map>
#include <sstream>

namespace assetgen::art {
namespace {

// Strokes separated by '|', points "x,y" separated by blanks, on a grid 4 wide and 6 high.
const std::map<char, const char*>& Glyphs() {
    // The points within one stroke join into a single polyline, and separate strokes are not
    // joined.
    static const std::map<char, const char*> glyphs = {
        {'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"},
        {'B', "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3"},
        {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
        {'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
        {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
        {'F', "4,0 0,0 0,6|0,3 3,3"},
        {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.4,3.5"},
        {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
        {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
        {'J', "4,0 4,5 3,6 1,6 0,5"},
        {'K', "0,0 0,6|4,0 0,3.6|1.4,2.6 4,6"},
        {'L', "0,0 0,6 4,6"},
        {'M', "0,6 0,0 2,3 4,0 4,6"},
        {'N', "0,6 0,0 4,6 4,0"},
        {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
        {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
        {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.6,4.6 4,6"},
        {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
        {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {'T', "0,0 4,0|2,0 2,6"},
        {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
        {'V', "0,0 2,6 4,0"},
        {'W', "0,0 1,6 2,3 3,6 4,0"},
        {'X', "0,0 4,6|4,0 0,6"},
        {'Y', "0,0 2,3 4,0|2,3 2,6"},
        {'Z', "0,0 4,0 0,6 4,6"},
        {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.5,1 0.5,5"},
        {'1', "1,1 2,0 2,6|1,6 3,6"},
        {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
        {'3', "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.5,3 3,3"},
        {'4', "3,6 3,0 0,4 4,4"},
        {'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6"},
        {'6', "4,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
        {'7', "0,0 4,0 1.5,6"},
        {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
        {'9', "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0,6"},
        {'!', "2,0 2,4|2,5.7 2,6"},
        {'.', "2,5.7 2,6"},
        {'-', "1,3 3,3"},
        {'$', "4,1 3,0.5 1,0.5 0,1.5 1,2.8 3,3.2 4,4.5 3,5.5 1,5.5 0,5|2,0 2,6"},
    };
    return glyphs;
}

// This is 4 units of glyph width plus a gap of 1.6.
constexpr double kAdvance = 5.6; // grid units per letter, space included

} // namespace

double TextWidth(const std::string& text, double height) {
    // The last letter's gap is left out: "AUS" at height 40 is (3 * 5.6 - 1.6) * 40 / 6 = 101.3
    // wide.
    return text.empty() ? 0 : (static_cast<double>(text.size()) * kAdvance - 1.6) * height / 6;
}

// This only adds to the current path; the caller strokes or fills it.
double TextPath(cairo_t* cr, const std::string& text, double x, double y, double height, double slant) {
    const double unit = height / 6;
    double cursor = x;
    for (char ch : text) {
        auto it = Glyphs().find(ch);
        // A character missing from the map, such as a blank, draws nothing but still advances the
        // cursor.
        if (it != Glyphs().end()) {
            std::stringstream strokes(it->second);
            std::string stroke;
            while (std::getline(strokes, stroke, '|')) {
                std::stringstream points(stroke);
                std::string point;
                bool first = true;
                while (points >> point) {
                    const auto comma = point.find(',');
                    // The text before the comma is x and the text after it is y, both in grid
                    // units.
                    const double gx = std::stod(point.substr(0, comma)),
                                 gy = std::stod(point.substr(comma + 1));
                    // Slant shifts x by how far the point sits above row 6, the bottom of the
                    // glyph. The bottom stays put and the top moves right by height * slant, e.g.
                    // 0.8 for height 16 and slant 0.05.
                    const double px = cursor + gx * unit + (6 - gy) * unit * slant, py = y + gy * unit;
                    if (first)
                        cairo_move_to(cr, px, py);
                    else
                        cairo_line_to(cr, px, py);
                    first = false;
                }
            }
        }
        cursor += kAdvance * unit;
    }
    // The returned advance includes the final gap, so for non-empty text it is 1.6 grid units more
    // than TextWidth.
    return cursor - x;
}

} // namespace assetgen::art
