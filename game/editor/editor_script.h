// The editor's work as lines of text, for `cvtool map paint` and replays: each line is one command on
// an EditorSession, and each painting line is one stroke (one undo step).
#pragma once

#include "game/editor/editor_session.h"

#include <istream>
#include <stdexcept>
#include <string_view>

namespace corvane {

// A line the editor cannot carry out; the text says why (and, from RunEditorScript, on which line).
class EditorScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tool a name or number stands for ("forest", "2"); nullopt for anything else.
std::optional<PaintTool> PaintToolNamed(std::string_view name);

// Lines (blank lines and "#" comments are skipped):
//   tool NAME          grass forest mountain road ocean desert snow city resource bones farm
//                      wreck, or the tool's number
//   brush N            1, 2, 4, 8 or 16
//   paint X,Y          paint with the tool and brush
//   drag X,Y X,Y ...   paint at each cell in turn, as one stroke
//   tile CODE X,Y      set one cell to a tile code (0-255)
//   undo | redo
void ApplyEditorLine(EditorSession& session, std::string_view line);
// Every line of the stream; stops at the first bad line. Returns the number of lines applied.
int RunEditorScript(EditorSession& session, std::istream& in);

} // namespace corvane
