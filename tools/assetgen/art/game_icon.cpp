// assetgen icon: the game's desktop icon, drawn at every size the hicolor theme asks for into
// OUTDIR/hicolor/NxN/apps/corvane.png. Each size is drawn afresh, so the small ones stay sharp.
#include "game_colours.h"
#include "generator_registry.h"
#include "picture_kit.h"
#include "sprite_painter.h"

#include <cairo.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace assetgen::art {
namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kTankSprite = 15; // the unit of the title pictures

void DrawIcon(int size, const std::string& path) {
    Scene s(size, size);
    cairo_t* cr = s.Cr();
    const double k = size / 64.0;
    // A tile of the battlefield: sky over grass, with a dark rim that holds on light and dark panels.
    RoundRect(1 * k, 1 * k, 62 * k, 62 * k, 10 * k)(cr);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(ground, 0.0, 0.35, 0.58, 0.84);
    cairo_pattern_add_color_stop_rgb(ground, 0.55, 0.62, 0.80, 0.94);
    cairo_pattern_add_color_stop_rgb(ground, 0.56, 0.39, 0.60, 0.24);
    cairo_pattern_add_color_stop_rgb(ground, 1.0, 0.16, 0.38, 0.17);
    cairo_set_source(cr, ground);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ground);
    s.SetColour(Rgb8(30, 24, 40));
    cairo_set_line_width(cr, size <= 24 ? 1.0 : 2 * k);
    cairo_stroke(cr);
    // The player's unit in the first player's colour, as large as the panel allows.
    const corvane::Rgb red = kPlayerColours[0];
    const int unit = static_cast<int>(size * 0.78);
    const double at = (size - unit) / 2.0;
    s.Sprite(kTankSprite, at, at + 2 * k, unit, Rgb8(red.r, red.g, red.b));
    if (cairo_surface_write_to_png(s.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Run(const std::string& outDir) {
    for (const int size : kIconSizes) {
        const std::string dir =
            outDir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(dir);
        DrawIcon(size, dir + "/corvane.png");
    }
}

const Registration kRegistration(Generator{"icon", "the desktop icon at every hicolor size (PNG)", Run});

} // namespace
} // namespace assetgen::art
