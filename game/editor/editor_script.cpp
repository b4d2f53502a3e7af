// Parsing of editor lines: strict about numbers and cells, so a typing error stops the script before
// the map is written rather than painting somewhere unexpected.
#include "game/editor/editor_script.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A tool name, matched exactly and with case, by PaintToolNamed.
struct ToolName {
    std::string_view name;
    PaintTool tool;
};
// Names are tried in this order, and numbers are matched only against the tools listed here, so a
// tool missing from the table cannot be chosen by number either.
constexpr std::array<ToolName, 12> kToolNames = {{
    {"grass", PaintTool::Grass},
    {"forest", PaintTool::Forest},
    {"mountain", PaintTool::Mountain},
    {"road", PaintTool::Road},
    {"ocean", PaintTool::Ocean},
    {"desert", PaintTool::Desert},
    {"snow", PaintTool::Snow},
    {"city", PaintTool::CitySite},
    {"resource", PaintTool::Resource},
    {"bones", PaintTool::Bones},
    {"farm", PaintTool::Farm},
    {"wreck", PaintTool::Wreck},
}};

// The line is split on spaces, tabs and carriage returns, and runs of separators give no empty
// words; for example, "  paint   3,4\r" gives "paint" and "3,4".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Only a whole int is accepted: from_chars allows a leading '-' but no '+' or spaces, and trailing
// text or an out-of-range value fails. For example, "12" gives 12, while "12x" and "" give
// nullopt.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The text must be X,Y with both parts whole numbers; "3,4" passes, but "3;4" fails for lack of a
// comma and "3,4,5" fails because "4,5" is not a number.
MapCell Cell(const CCorvane95Map& map, std::string_view text) {
    const std::size_t comma = text.find(',');
    const auto x = comma == std::string_view::npos ? std::nullopt : Number(text.substr(0, comma));
    const auto y = comma == std::string_view::npos ? std::nullopt : Number(text.substr(comma + 1));
    if (!x || !y)
        throw EditorScriptError("expected a cell X,Y, not '" + std::string(text) + "'");
    // Bounds are checked against the map before the narrowing cast.
    if (*x < 0 || *y < 0 || *x >= map.width || *y >= map.height)
        throw EditorScriptError("cell " + std::string(text) + " is outside the " + std::to_string(map.width) +
                                "x" + std::to_string(map.height) + " map");
    return {static_cast<std::uint8_t>(*x), static_cast<std::uint8_t>(*y)};
}

// The count includes the verb itself.
void ExpectWords(const std::vector<std::string_view>& words, std::size_t count, const char* usage) {
    if (words.size() != count)
        throw EditorScriptError(std::string("usage: ") + usage);
}

} // namespace

// Names are tried first; a number is accepted only when it equals the numeric value of a tool in
// the table.
std::optional<PaintTool> PaintToolNamed(std::string_view name) {
    for (const ToolName& t : kToolNames)
        if (t.name == name)
            return t.tool;
    if (const auto n = Number(name))
        for (const ToolName& t : kToolNames)
            if (static_cast<int>(t.tool) == *n)
                return t.tool;
    return std::nullopt;
}

void ApplyEditorLine(EditorSession& session, std::string_view line) {
    const CCorvane95Map& map = session.Map();
    const auto words = Words(line);
    // Words never yields an empty word, so front() always has a character; any first word starting
    // with # makes the whole line a comment.
    if (words.empty() || words[0].front() == '#')
        return;
    const std::string_view verb = words[0];
    if (verb == "tool") {
        ExpectWords(words, 2, "tool NAME");
        const auto tool = PaintToolNamed(words[1]);
        if (!tool)
            throw EditorScriptError("unknown tool '" + std::string(words[1]) + "'");
        session.SetPaintTool(*tool);
    } else if (verb == "brush") {
        ExpectWords(words, 2, "brush N");
        const auto n = Number(words[1]);
        // SetBrushSize only clamps to 1..16, so without this check 3 would pass and 20 would
        // silently become 16.
        if (!n || (*n != 1 && *n != 2 && *n != 4 && *n != 8 && *n != 16))
            throw EditorScriptError("the brush is 1, 2, 4, 8 or 16 cells, not '" + std::string(words[1]) +
                                    "'");
        session.SetBrushSize(*n);
    } else if (verb == "paint" || verb == "drag") {
        // paint takes exactly one cell, and drag takes one or more.
        if (words.size() < 2 || (verb == "paint" && words.size() != 2))
            throw EditorScriptError(verb == "paint" ? "usage: paint X,Y" : "usage: drag X,Y X,Y ...");
        // Every cell is parsed before the stroke begins, so a bad cell throws while the map is
        // still untouched.
        std::vector<MapCell> cells;
        for (std::size_t i = 1; i < words.size(); ++i)
            cells.push_back(Cell(map, words[i]));
        // The whole line is one stroke, so a single undo reverts every cell it painted.
        session.BeginStroke();
        for (const MapCell c : cells)
            session.PaintAt(c.x, c.y);
        session.EndStroke();
    } else if (verb == "tile") {
        ExpectWords(words, 3, "tile CODE X,Y");
        const auto code = Number(words[1]);
        // The range is checked before the cast to TileCode.
        if (!code || *code < 0 || *code > 255)
            throw EditorScriptError("a tile code is 0-255, not '" + std::string(words[1]) + "'");
        const MapCell c = Cell(map, words[2]);
        // SetTile runs outside any stroke, so it records its own undo step.
        session.SetTile(c.x, c.y, static_cast<TileCode>(*code));
    } else if (verb == "undo" || verb == "redo") {
        ExpectWords(words, 1, verb == "undo" ? "undo" : "redo");
        // Undo or redo with no history is an error rather than a no-op, so the script stops there.
        if (verb == "undo" ? !session.CanUndo() : !session.CanRedo())
            throw EditorScriptError("nothing to " + std::string(verb));
        if (verb == "undo")
            session.Undo();
        else
            session.Redo();
    } else {
        throw EditorScriptError("unknown command '" + std::string(verb) + "'");
    }
}

// Lines count from 1 and include blank and comment lines, so the number in the error matches the
// stream. Lines before a bad one stay applied to the map, and the return value counts every line
// read.
int RunEditorScript(EditorSession& session, std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            ApplyEditorLine(session, line);
        } catch (const EditorScriptError& e) {
            throw EditorScriptError("line " + std::to_string(number) + ": " + e.what());
        }
    }
    return number;
}

} // namespace corvane
