// The editor's script lines (`cvtool map paint` reads them from anyone): any text is either applied or
// refused with an EditorScriptError, and undo always brings back the map as it was.
#include "base/random_source.h"
#include "game/editor/editor_script.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    CCorvane95Map map;
    NewMapSettings settings;
    settings.width = 48;
    settings.height = 48;
    settings.wrapEastWest = size % 2 == 1;
    settings.wrapNorthSouth = size % 3 == 1;
    SeededRandom random(1);
    map.CreateMap(settings, random);
    const std::vector<TileCode> blank = map.tiles;
    EditorSession session(map, random);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        RunEditorScript(session, in);
    } catch (const EditorScriptError&) {
    }
    while (session.CanUndo())
        session.Undo();
    // Fewer strokes than the undo bound always come back to the blank map.
    if (size < 100 && map.tiles != blank)
        std::abort();
    return 0;
}
