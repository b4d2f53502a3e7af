// The picture kit.
#include "picture_kit.h"

#include "indexed_canvas.h"
#include "object_sprites.h"
#include "stroke_font.h"
#include "terrain_tiles.h"

namespace assetgen::art {

// Uses an ARGB32 surface so that Finish can read alpha. Round joins and caps become the default
// for every stroke drawn in the scene.
Scene::Scene(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context is destroyed before the surface it draws on.
Scene::~Scene() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Clamps each channel because Scale and Add can push a Colour outside [0, 1].
void Scene::SetColour(Colour c, double alpha) {
    cairo_set_source_rgba(cr_, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

void Scene::Fill(Colour c) {
    SetColour(c);
    cairo_paint(cr_);
}

void Scene::VerticalGradient(double x, double y, double w, double h, Colour top, Colour bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, g);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

// Traces a polygon from the bottom-left corner along a skyline sampled every 2 pixels, then to the
// bottom-right corner. Fbm lies roughly in [-1, 1], so the crest stays roughly between baseY -
// amplitude and baseY. Because the noise is periodic in u = x / width, the two ends of the skyline
// meet at the same height. The gradient runs from the highest possible crest down to the bottom.
void Scene::Ridge(double baseY, double amplitude, int bumps, std::uint32_t seed, Colour top, Colour bottom) {
    cairo_move_to(cr_, 0, height_);
    for (int x = 0; x <= width_; x += 2) {
        const double u = double(x) / width_;
        cairo_line_to(cr_, x, baseY - amplitude * (0.5 + 0.5 * PeriodicFbm(u, 0.5, bumps, 3, seed)));
    }
    cairo_line_to(cr_, width_, height_);
    cairo_close_path(cr_);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amplitude, 0, height_);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

// Overwrites pixels directly with opaque colours sampled at (x / scale, y / scale). When topY is
// given, each column starts at ceil(topY(x)), never above row 0, leaving the pixels above it
// untouched.
void Scene::Texture(const std::function<Colour(double, double)>& texture, double scale,
                    const std::function<double(double)>& topY) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int x = 0; x < width_; ++x) {
        const double top = topY ? topY(x) : 0;
        for (int y = std::max(0, static_cast<int>(std::ceil(top))); y < height_; ++y) {
            const Colour c = texture(x / scale, y / scale);
            auto q = [](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
            *reinterpret_cast<std::uint32_t*>(data + y * stride + 4 * x) =
                0xff000000u | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

// A radial fade from `alpha` at the centre to fully clear at `radius`.
void Scene::Glow(double x, double y, double radius, Colour c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr_, g);
    cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

// Nine puffs with t running from 0 to 1. Each rises 2.2 × size over the run, drifts 0.8 × size
// right with up to ±0.15 × size of hashed jitter, and grows from 0.35 to 0.85 × size in radius.
// The puffs also lighten as they rise, and their alpha falls from 0.85 to 0.45.
void Scene::Smoke(double x, double y, double size, std::uint32_t seed) {
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double px = x + size * (0.8 * t + 0.3 * (Hash01(i, 0, seed) - 0.5));
        const double py = y - size * 2.2 * t;
        const double r = size * (0.35 + 0.5 * t);
        SetColour(Mix(Rgb8(70, 66, 64), Rgb8(150, 146, 144), t), 0.85 - 0.4 * t);
        cairo_arc(cr_, px, py, r, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
}

// Sixteen rays at 22.5° steps, each running from 0.3 × radius out to radius, with a light dot at
// each tip. The line width is radius / 14, but never below 1.
void Scene::Burst(double x, double y, double radius, Colour c) {
    cairo_set_line_width(cr_, std::max(1.0, radius / 14));
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        SetColour(c);
        cairo_move_to(cr_, x + radius * 0.3 * std::cos(a), y + radius * 0.3 * std::sin(a));
        cairo_line_to(cr_, x + radius * std::cos(a), y + radius * std::sin(a));
        cairo_stroke(cr_);
        SetColour(Rgb8(255, 250, 230));
        cairo_arc(cr_, x + radius * std::cos(a), y + radius * std::sin(a), radius / 12, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
}

// Draws one-pixel squares at floored positions so that each star fills exactly one pixel. Position
// and brightness come from the seed, so the same seed gives the same stars.
void Scene::Stars(int count, double maxY, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        SetColour(Rgb8(255, 255, 240), 0.4 + 0.6 * Hash01(i, 2, seed));
        cairo_rectangle(cr_, std::floor(Hash01(i, 0, seed) * width_), std::floor(Hash01(i, 1, seed) * maxY),
                        1, 1);
        cairo_fill(cr_);
    }
}

// Each cloud is five overlapping ellipses placed with y between 10 and maxY - 10. The scale is
// undone by cairo_restore before the fill; the path, already built in scaled space, stays
// elliptical.
void Scene::Clouds(int count, double maxY, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        const double x = Hash01(i, 0, seed) * width_, y = 10 + Hash01(i, 1, seed) * (maxY - 20);
        const double w = 30 + 40 * Hash01(i, 2, seed);
        for (int k = 0; k < 5; ++k) {
            const double px = x + (k - 2) * w * 0.22, py = y - (k % 2) * w * 0.08;
            SetColour(Rgb8(255, 255, 255), 0.8);
            cairo_save(cr_);
            cairo_translate(cr_, px, py);
            cairo_scale(cr_, w * 0.22, w * 0.13);
            cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr_);
            cairo_fill(cr_);
        }
    }
}

// Centres the text using TextWidth, minus half of the extra width the slant adds. new_path clears
// any leftover path before three passes: an offset drop shadow, a wide outline kept with
// stroke_preserve, and a thinner gradient stroke over the same path.
void Scene::Title(const std::string& text, double centreX, double y, double height, Colour top, Colour bottom,
                  Colour outline, double slant) {
    const double x = centreX - TextWidth(text, height) / 2 - height * slant / 2;
    const double stroke = height / 5;
    cairo_new_path(cr_);
    TextPath(cr_, text, x + stroke * 0.25, y + stroke * 0.35, height, slant);
    SetColour(Rgb8(0, 0, 0), 0.45); // drop shadow
    cairo_set_line_width(cr_, stroke * 1.9);
    cairo_stroke(cr_);
    TextPath(cr_, text, x, y, height, slant);
    SetColour(outline);
    cairo_set_line_width(cr_, stroke * 1.9);
    cairo_stroke_preserve(cr_);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, g);
    cairo_set_line_width(cr_, stroke);
    cairo_stroke(cr_);
    cairo_pattern_destroy(g);
}

// Paints the sprite and writes its pixels straight into the surface as opaque colours. Transparent
// and off-surface pixels are skipped, team pixels take `owner`, and x and y are truncated to whole
// pixels.
void Scene::Sprite(int sprite, double x, double y, int size, Colour owner) {
    const auto pixels = PaintObjectSprite(sprite, size);
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    auto q = [](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const SpritePixel& p = pixels[static_cast<std::size_t>(j * size + i)];
            const int px = static_cast<int>(x) + i, py = static_cast<int>(y) + j;
            if (p.kind == SpritePixel::Kind::Transparent || px < 0 || py < 0 || px >= width_ || py >= height_)
                continue;
            const Colour c = p.kind == SpritePixel::Kind::Team ? owner : p.colour;
            *reinterpret_cast<std::uint32_t*>(data + py * stride + 4 * px) =
                0xff000000u | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
        }
    cairo_surface_mark_dirty(surface_);
}

// Works like Sprite, but tiles have no transparency, so every on-surface pixel is written.
void Scene::Tile(int code, int x, int y, int size) {
    const auto pixels = PaintTile(code, size);
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    auto q = [](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_)
                continue;
            const Colour c = pixels[static_cast<std::size_t>(j * size + i)];
            *reinterpret_cast<std::uint32_t*>(data + py * stride + 4 * px) =
                0xff000000u | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
        }
    cairo_surface_mark_dirty(surface_);
}

// Quantises the scene. When keepTransparency is set, pixels with alpha below 128 become the
// transparent key. A background colour becomes fixed entry 2, and pixels that equal it exactly
// after unpremultiplying are pinned there. Reserving every fixed entry keeps art pixels off the
// keys and the background.
corvane::PicData Scene::Finish(std::optional<Colour> background, bool keepTransparency) {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    IndexedCanvas canvas(width_, height_);
    std::vector<corvane::Rgb> fixed = KeyColours();
    auto q = [](double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    std::optional<corvane::Rgb> flat;
    if (background) {
        flat = corvane::Rgb{q(background->r), q(background->g), q(background->b)};
        fixed.push_back(*flat);
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
            const unsigned a = p >> 24;
            if (a < 128 && keepTransparency) {
                canvas.SetFixed(x, y, kTransparentIndex);
                continue;
            }
            // Unpremultiply; pixels left clear without transparency show black.
            const double k = a ? 255.0 / a : 0;
            const corvane::Rgb c{static_cast<std::uint8_t>(std::min(255.0, ((p >> 16) & 0xff) * k)),
                                 static_cast<std::uint8_t>(std::min(255.0, ((p >> 8) & 0xff) * k)),
                                 static_cast<std::uint8_t>(std::min(255.0, (p & 0xff) * k))};
            // Only an exact byte match counts, so antialiased edges that blend into the background
            // stay art.
            if (flat && c == *flat)
                canvas.SetFixed(x, y, 2);
            else
                canvas.SetArt(x, y, {c.r / 255.0, c.g / 255.0, c.b / 255.0});
        }
    return canvas.Finish(fixed, static_cast<int>(fixed.size()));
}

} // namespace assetgen::art
