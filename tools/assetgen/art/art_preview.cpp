// assetgen art-preview: paints a sample battlefield with the map editor's own tools and draws it with the
// graphic set, as the map view would, so that artists can judge joins and readability at each zoom.
#include "game/editor/map_painter.h"
#include "generator_registry.h"
#include "graphic_set_art.h"

#include "base/random_source.h"
#include "game/model/corvane95_map.h"
#include "pictures/graphic_set.h"

#include <cairo.h>

#include <filesystem>
#include <stdexcept>

namespace assetgen::art {
namespace {

using corvane::PaintTool;

// Sets the painter's tool and brush size before every PaintAt, so each stroke in PaintSampleMap
// carries its own settings instead of inheriting those of the stroke before it.
void Paint(corvane::MapPainter& painter, PaintTool tool, int brush, int x, int y) {
    painter.tool = tool;
    painter.brushSize = brush;
    painter.PaintAt(x, y);
}

// Builds a 48 by 48 map with CreateMap, then paints broad terrain, then roads as runs of
// single-cell strokes, then city sites, farms, resources and debris. The map and the painter share
// one random source, whose seed is fixed in Run. All the strokes fall inside the 30 by 24 cells
// that Run draws.
void PaintSampleMap(corvane::CCorvane95Map& map, corvane::SeededRandom& random) {
    map.CreateMap({.width = 48, .height = 48}, random);
    corvane::MapPainter painter(map, random);
    Paint(painter, PaintTool::Forest, 9, 2, 2);
    Paint(painter, PaintTool::Forest, 5, 9, 9);
    Paint(painter, PaintTool::Mountain, 3, 4, 4);
    Paint(painter, PaintTool::Mountain, 2, 7, 6);
    Paint(painter, PaintTool::Ocean, 8, 18, 2);
    Paint(painter, PaintTool::Ocean, 4, 24, 8);
    Paint(painter, PaintTool::Mountain, 1, 20, 4);
    Paint(painter, PaintTool::Desert, 6, 2, 14);
    Paint(painter, PaintTool::Desert, 3, 7, 18);
    Paint(painter, PaintTool::Forest, 10, 14, 12);
    Paint(painter, PaintTool::Snow, 4, 17, 15);
    Paint(painter, PaintTool::Snow, 2, 20, 19);
    // Road along row 11 from x 0 to 29, one cell per stroke with brush 1, so it spans the full
    // preview width.
    for (int x = 0; x < 30; ++x)
        Paint(painter, PaintTool::Road, 1, x, 11);
    // Column 12 from row 11 down to row 23, meeting the row-11 road at cell (12, 11).
    for (int y = 11; y < 24; ++y)
        Paint(painter, PaintTool::Road, 1, 12, y);
    for (int y = 2; y < 11; ++y)
        Paint(painter, PaintTool::Road, 1, 15, y);
    for (int x = 0; x < 12; ++x)
        Paint(painter, PaintTool::Road, 1, x, 16);
    for (int x = 13; x < 27; ++x)
        Paint(painter, PaintTool::Road, 1, x, 18);
    // The city site sits just below that crossing, with farms at (14, 12) and (13, 13) beside it.
    Paint(painter, PaintTool::CitySite, 1, 13, 12);
    Paint(painter, PaintTool::Farm, 1, 14, 12);
    Paint(painter, PaintTool::Farm, 1, 13, 13);
    Paint(painter, PaintTool::Resource, 1, 11, 9);
    Paint(painter, PaintTool::Resource, 1, 4, 16);
    Paint(painter, PaintTool::Resource, 1, 18, 16);
    Paint(painter, PaintTool::CitySite, 1, 5, 17);
    Paint(painter, PaintTool::Bones, 1, 3, 19);
    Paint(painter, PaintTool::Wreck, 1, 21, 5);
}

// Converts a palette-indexed PicImage into an RGB24 cairo surface and saves it as PNG. Each index
// is looked up in the colour table and stored as 0x00RRGGBB. Rows are addressed by the surface
// stride, which may be wider than 4 × width. The flush before touching the data and the mark_dirty
// after it bracket the direct pixel writes as cairo requires.
void WritePng(const corvane::PicImage& image, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.Width(), image.Height());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const corvane::Rgb c = image.ColourTable()[image.Pixel(x, y)];
            *reinterpret_cast<std::uint32_t*>(data + y * stride + 4 * x) = c.r << 16 | c.g << 8 | c.b;
        }
    cairo_surface_mark_dirty(surface);
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    // The surface is destroyed before the status is checked, so a failed write still frees it
    // before throwing.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("Error creating file: " + path);
}

// Builds Standard.Set only when the file is missing, so an existing set is previewed as it stands.
// Then it loads the set, paints the sample map and writes one PNG per zoom level.
void Run(const std::string& outDir) {
    const std::string setPath = outDir + "/Standard.Set";
    if (!std::filesystem::exists(setPath))
        corvane::WritePicFile(setPath, BuildGraphicSet());
    corvane::SharedPalette shared;
    corvane::SpriteTables tables;
    corvane::LoadGraphicSet(setPath, shared, tables);
    // A fixed seed, so the sample map comes out of the same random sequence on every run.
    corvane::SeededRandom random(5);
    corvane::CCorvane95Map map;
    PaintSampleMap(map, random);
    // Units of several owners on the map, as the view draws them.
    struct Piece {
        // sprite is an object-sprite index, x and y are cells, owner picks the player colour, and
        // dithered switches to PutSpriteDithered.
        int sprite, x, y, owner;
        bool dithered;
    };
    // Drawn in array order. Some cells hold several pieces: (5, 17) gets sprites 3, 9, 55 and 56,
    // and (13, 12) gets 9 and 56.
    const Piece pieces[] = {{9, 13, 12, 0, false},  {15, 10, 11, 0, false}, {17, 12, 14, 0, false},
                            {38, 22, 4, 1, false},  {43, 8, 8, 2, false},   {2, 11, 9, 1, false},
                            {29, 16, 11, 3, false}, {16, 2, 11, 4, false},  {37, 19, 7, 5, true},
                            {3, 5, 17, 6, false},   {49, 6, 14, 7, false},  {44, 17, 17, 8, false},
                            {22, 20, 11, 9, false}, {56, 13, 12, 0, false}, {9, 5, 17, 2, false},
                            {55, 5, 17, 2, false},  {56, 5, 17, 2, false}};
    // Each zoom draws the same 30 by 24 cell window. s is the cell size in pixels; for example, a
    // 16-pixel cell gives a 480 by 384 view.
    for (int zoom = 0; zoom < corvane::kZoomLevelCount; ++zoom) {
        const int s = corvane::CellSize(zoom), cellsX = 30, cellsY = 24;
        corvane::PicImage view(static_cast<std::uint16_t>(s * cellsX), static_cast<std::uint16_t>(s * cellsY),
                               shared.Colours());
        // Tiles go first, then pieces, then the marker, so objects are drawn after the ground
        // beneath them.
        for (int j = 0; j < cellsY; ++j)
            for (int i = 0; i < cellsX; ++i)
                corvane::PutSprite(view, tables.Tile(zoom, map.TileAt(i, j)), i * s, j * s);
        for (const Piece& p : pieces) {
            const auto& sprite = tables.ObjectSprite(zoom, p.sprite);
            if (p.dithered)
                corvane::PutSpriteDithered(view, sprite, p.x * s, p.y * s, tables.Keys(),
                                           tables.PlayerColour(p.owner));
            else
                corvane::PutSpriteRecoloured(view, sprite, p.x * s, p.y * s, tables.Keys(),
                                             tables.PlayerColour(p.owner));
        }
        // Marker 3 at cell (14, 14), recoloured in player 0's colour.
        corvane::PutSpriteRecoloured(view, tables.Marker(zoom, 3), 14 * s, 14 * s, tables.Keys(),
                                     tables.PlayerColour(0));
        // Files are named preview-zoom0.png, preview-zoom1.png and so on.
        WritePng(view, outDir + "/preview-zoom" + std::to_string(zoom) + ".png");
    }
}

const Registration kRegistration(Generator{
    "art-preview", "a sample battlefield drawn with Standard.Set at each zoom (preview-zoomN.png)", Run});

} // namespace
} // namespace assetgen::art
