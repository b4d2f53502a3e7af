// The two-layer sprite painter.
#include "sprite_painter.h"

namespace assetgen::art {
namespace {

// Team areas are drawn in a neutral grey, so that their anti-aliased borders blend toward grey.
constexpr Colour kTeamStandIn{0.55, 0.55, 0.58};

void SetColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b));
}

bool IsTeam(Colour c) {
    // kTeam has -1 channels, and only the red channel is tested.
    return c.r < 0;
}

} // namespace

SpritePainter::SpritePainter(int size)
    : size_(size), artSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)),
      maskSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)),
      art_(cairo_create(artSurface_)), mask_(cairo_create(maskSurface_)) {
    Both([&](cairo_t* cr) {
        // Both contexts get the same scale to 32 units, so with a size of 64 each unit is 2
        // pixels. Strokes get round joins and caps.
        cairo_scale(cr, size / 32.0, size / 32.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    });
}

SpritePainter::~SpritePainter() {
    // The contexts are destroyed before the surfaces they draw on.
    cairo_destroy(art_);
    cairo_destroy(mask_);
    cairo_surface_destroy(artSurface_);
    cairo_surface_destroy(maskSurface_);
}

void SpritePainter::Both(const std::function<void(cairo_t*)>& f) {
    // Every transform goes through here, which keeps the art and the mask aligned pixel for pixel.
    f(art_);
    f(mask_);
}

void SpritePainter::Fill(const Path& path, Colour c) {
    // The path is replayed on each context because a fill consumes it. The mask gets red for team
    // and black otherwise, so a later plain fill over a team area clears its mark.
    path(art_);
    SetColour(art_, IsTeam(c) ? kTeamStandIn : c);
    cairo_fill(art_);
    path(mask_);
    cairo_set_source_rgb(mask_, IsTeam(c) ? 1 : 0, 0, 0);
    cairo_fill(mask_);
}

void SpritePainter::FillShaded(const Path& path, Colour c, double top, double bottom, double y0, double y1) {
    if (IsTeam(c)) {
        // Team fills skip the shading and take the flat Fill.
        Fill(path, c);
        return;
    }
    path(art_);
    // The gradient runs in drawing units from y0 to y1, going from c scaled by `top` to c scaled
    // by `bottom`.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    const Colour a = Scale(c, top), b = Scale(c, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, Clamp01(a.r), Clamp01(a.g), Clamp01(a.b));
    cairo_pattern_add_color_stop_rgb(gradient, 1, Clamp01(b.r), Clamp01(b.g), Clamp01(b.b));
    cairo_set_source(art_, gradient);
    cairo_fill(art_);
    cairo_pattern_destroy(gradient);
    path(mask_);
    cairo_set_source_rgb(mask_, 0, 0, 0);
    cairo_fill(mask_);
}

void SpritePainter::Stroke(const Path& path, Colour c, double width) {
    // The width is set on both contexts so that the mask stroke covers the same pixels as the art.
    Both([&](cairo_t* cr) { cairo_set_line_width(cr, width); });
    path(art_);
    SetColour(art_, IsTeam(c) ? kTeamStandIn : c);
    cairo_stroke(art_);
    path(mask_);
    cairo_set_source_rgb(mask_, IsTeam(c) ? 1 : 0, 0, 0);
    cairo_stroke(mask_);
}

void SpritePainter::Save() {
    Both(cairo_save);
}
void SpritePainter::Restore() {
    Both(cairo_restore);
}
void SpritePainter::Translate(double x, double y) {
    Both([&](cairo_t* cr) { cairo_translate(cr, x, y); });
}
void SpritePainter::Rotate(double radians) {
    Both([&](cairo_t* cr) { cairo_rotate(cr, radians); });
}
void SpritePainter::ScaleBy(double sx, double sy) {
    Both([&](cairo_t* cr) { cairo_scale(cr, sx, sy); });
}

std::vector<SpritePixel> SpritePainter::Finish(bool outline) {
    cairo_surface_flush(artSurface_);
    cairo_surface_flush(maskSurface_);
    // Cairo ARGB32 holds premultiplied colour in 32-bit words with alpha in the top byte. Both
    // surfaces share size and format, so the art's stride serves the mask too.
    const unsigned char* art = cairo_image_surface_get_data(artSurface_);
    const unsigned char* mask = cairo_image_surface_get_data(maskSurface_);
    const int stride = cairo_image_surface_get_stride(artSurface_);
    std::vector<SpritePixel> out(static_cast<std::size_t>(size_ * size_));
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const auto p = *reinterpret_cast<const std::uint32_t*>(art + y * stride + 4 * x);
            const auto m = *reinterpret_cast<const std::uint32_t*>(mask + y * stride + 4 * x);
            const unsigned a = p >> 24;
            SpritePixel& px = out[static_cast<std::size_t>(y * size_ + x)];
            // Pixels under half opacity stay transparent.
            if (a < 128)
                continue;
            const unsigned ma = m >> 24, mr = (m >> 16) & 0xff;
            // A pixel is team when the mask is at least half opaque and its red is at least half
            // its alpha, that is, when team paint makes up at least half of the blended mask.
            if (ma >= 128 && mr * 2 >= ma) {
                px.kind = SpritePixel::Kind::Team;
                continue;
            }
            px.kind = SpritePixel::Kind::Art;
            // Dividing by alpha undoes the premultiplication and puts the channels in the range 0
            // to 1.
            px.colour = {((p >> 16) & 0xff) / double(a), ((p >> 8) & 0xff) / double(a),
                         (p & 0xff) / double(a)};
        }
    if (outline) {
        // Testing against a copy keeps new outline pixels from spawning more, so the outline is
        // one pixel thick and uses only the four direct neighbours.
        const auto before = out;
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < size_ && y < size_ &&
                   before[static_cast<std::size_t>(y * size_ + x)].kind != SpritePixel::Kind::Transparent;
        };
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                SpritePixel& px = out[static_cast<std::size_t>(y * size_ + x)];
                if (px.kind == SpritePixel::Kind::Transparent &&
                    (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                    px = {SpritePixel::Kind::Art, Rgb8(22, 24, 28)};
            }
    }
    return out;
}

SpritePainter::Path Rect(double x, double y, double w, double h) {
    return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

SpritePainter::Path RoundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // A new sub-path keeps the first arc from being joined to an earlier point. The four arcs
        // run clockwise, starting at the top right.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

SpritePainter::Path Circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    };
}

SpritePainter::Path EllipsePath(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The unit arc is built under an rx by ry scale; the restore drops the scale and keeps the
        // path.
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
}

SpritePainter::Path Poly(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (const auto& [x, y] : points)
            cairo_line_to(cr, x, y);
        cairo_close_path(cr);
    };
}

SpritePainter::Path Line(double x0, double y0, double x1, double y1) {
    return [=](cairo_t* cr) {
        // This is an open segment for Stroke; a fill would cover nothing.
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
}

} // namespace assetgen::art
