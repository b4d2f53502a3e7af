// assetgen clip: the lobby's animation "corvane.gif", a globe turning beside the word CORVANET, about three
// seconds that loop without a seam. The frames are drawn in true colour (the globe pixel by pixel, the word
// with Cairo), share one palette chosen for all of them, and are written with giflib.
#include "generator_registry.h"

#include "pictures/colour_quantiser.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

namespace assetgen::clip {
namespace {

constexpr int kWidth = 320, kHeight = 64, kFrames = 30, kFrameHundredths = 10;
constexpr double kPi = std::numbers::pi;

using corvane::Rgb;

// Land where a few slow waves over the sphere add up above a level: continents, the same at every build.
bool IsLand(double x, double y, double z) {
    const double v = std::sin(2.1 * x + 0.7) * std::cos(1.7 * y - 0.4) + 0.6 * std::sin(3.3 * z + 1.9 * x) +
                     0.35 * std::sin(5.1 * y + 4.3 * z + 0.5) + 0.2 * std::cos(7.7 * x - 6.1 * z);
    return v > 0.25;
}

void DrawGlobe(std::vector<Rgb>& frame, double turn) {
    const double cx = 32, cy = 32, radius = 28;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < 64; ++px) {
            const double sx = (px + 0.5 - cx) / radius, sy = (py + 0.5 - cy) / radius;
            const double rr = sx * sx + sy * sy;
            if (rr > 1)
                continue;
            const double sz = std::sqrt(1 - rr);
            // The globe leans a little towards us; turning it is a rotation about its axis.
            const double tilt = 0.35;
            const double y = sy * std::cos(tilt) - sz * std::sin(tilt);
            const double z0 = sy * std::sin(tilt) + sz * std::cos(tilt);
            const double x = sx * std::cos(turn) + z0 * std::sin(turn);
            const double z = -sx * std::sin(turn) + z0 * std::cos(turn);
            const double light = std::clamp(0.25 + 0.85 * (-0.45 * sx - 0.5 * sy + 0.74 * sz), 0.15, 1.0);
            double r, g, b;
            if (IsLand(x, y, z)) {
                const bool ice = std::abs(y) > 0.85;
                r = ice ? 230 : 70 + 60 * std::abs(x), g = ice ? 235 : 150, b = ice ? 240 : 60;
            } else {
                r = 25, g = 80, b = 170;
            }
            // Meridians and parallels every 30 degrees, faintly.
            const double lat = std::asin(std::clamp(y, -1.0, 1.0)), lon = std::atan2(x, z);
            const double grid =
                std::min(std::abs(std::remainder(lat, kPi / 6)), std::abs(std::remainder(lon, kPi / 6)));
            const double line = grid < 0.03 ? 0.35 : 0;
            Rgb& out = frame[static_cast<std::size_t>(py * kWidth + px)];
            auto mix = [&](double c, double over) {
                return static_cast<std::uint8_t>(
                    std::clamp((c * (1 - line) + over * line) * light, 0.0, 255.0));
            };
            out = {mix(r, 255), mix(g, 230), mix(b, 150)};
        }
}

std::vector<Rgb> DrawFrame(int index) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.04, 0.06, 0.16);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.01, 0.02, 0.06);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 34);
    // A gleam runs over the letters once per loop.
    const double gleam = 60 + (kWidth + 80.0) * index / kFrames;
    cairo_pattern_t* gold = cairo_pattern_create_linear(gleam - 40, 0, gleam + 40, 0);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.85, 0.65, 0.2);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 1.0, 0.97, 0.8);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.85, 0.65, 0.2);
    cairo_set_source(cr, gold);
    cairo_move_to(cr, 74, 45);
    cairo_show_text(cr, "CORVANET");
    cairo_pattern_destroy(gold);
    cairo_surface_flush(surface);

    std::vector<Rgb> frame(static_cast<std::size_t>(kWidth * kHeight));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto* p = data + y * stride + 4 * x; // B, G, R, unused on little-endian machines
            frame[static_cast<std::size_t>(y * kWidth + x)] = {p[2], p[1], p[0]};
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    DrawGlobe(frame, 2 * kPi * index / kFrames);
    return frame;
}

void WriteGif(const std::string& path, const std::vector<std::vector<Rgb>>& frames) {
    std::vector<Rgb> sample;
    for (const auto& f : frames)
        for (std::size_t i = 0; i < f.size(); i += 3)
            sample.push_back(f[i]);
    const corvane::Palette palette = corvane::QuantisePalette(sample, {});
    corvane::PaletteMatcher matcher(palette);

    GifColorType colours[256];
    for (std::size_t i = 0; i < 256; ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif || !map)
        throw std::runtime_error(path + ": cannot be written");
    bool ok = true;
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK;
    // Loop for ever.
    static const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (const auto& frame : frames) {
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, kFrameHundredths, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        ok = ok && EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
        std::vector<GifPixelType> indices = matcher.MatchAll(frame);
        for (int y = 0; y < kHeight && ok; ++y)
            ok = EGifPutLine(gif, indices.data() + y * kWidth, kWidth) == GIF_OK;
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error(path + ": cannot be written");
    // giflib makes its files readable by their owner only; the game's files are for everyone to read.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

void Run(const std::string& outDir) {
    std::vector<std::vector<Rgb>> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(DrawFrame(i));
    // The lettering loaded the font library's caches; they go now, so a leak checker sees nothing left.
    cairo_debug_reset_static_data();
    FcFini();
    WriteGif(outDir + "/corvane.gif", frames);
}

const Registration kRegistration(Generator{"clip", "the lobby animation corvane.gif", Run});

} // namespace
} // namespace assetgen::clip
