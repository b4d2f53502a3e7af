// The city windows' pictures, one per ground, and the mine windows' scenes with their factory pieces.
#include "game_colours.h"
#include "picture_kit.h"
#include "pictures_art.h"
#include "terrain_ground.h"

namespace assetgen::art {
namespace {

// Same as the icon file's helper: a player's kPlayerColours entry as a Colour.
Colour Player(int i) {
    const corvane::Rgb c = kPlayerColours[static_cast<std::size_t>(i)];
    return Rgb8(c.r, c.g, c.b);
}

using GroundTexture = Colour (*)(double, double);

// Sky, distant ridges and the textured ground, with the ground's top line at `horizon`.
void Landscape(Scene& s, double horizon, Colour skyTop, Colour skyBottom, Colour far, GroundTexture ground,
               std::uint32_t seed) {
    // The sky reaches horizon + 10, past the ground's lowest possible top line at horizon + 8.
    s.VerticalGradient(0, 0, s.Width(), horizon + 10, skyTop, skyBottom);
    s.Clouds(4, horizon - 30, seed + 7);
    // The ridge starts at the horizon with amplitude 50. Its lower colour is the far colour moved
    // 30% toward the sky's bottom.
    s.Ridge(horizon, 50, 4, seed, far, Mix(far, skyBottom, 0.3));
    // 120 pixels per texture repeat. The function pointer is wrapped in a lambda to fit the
    // std::function parameter.
    s.Texture([ground](double u, double v) { return ground(u, v); }, 120,
              [horizon, seed, &s](double x) {
                  // The top line is horizon + 8 - 10 * (0.5 + 0.5 * f). For f = 0 that is horizon
                  // + 3. Using seed + 1 keeps this line apart from the ridge's shape.
                  return horizon + 8 - 10 * (0.5 + 0.5 * PeriodicFbm(x / s.Width(), 0.7, 3, 2, seed + 1));
              });
}

Colour Snowy(double u, double v) {
    return SnowAt(u, v);
}
Colour Sandy(double u, double v) {
    return SandAt(u, v);
}
Colour Grassy(double u, double v) {
    return GrassAt(u, v);
}
Colour Wooded(double u, double v) {
    return Mix(GrassAt(u, v), Rgb8(50, 90, 40), 0.35);
}

// ground 0 is grass (the default case), 1 snow, 2 desert, 3 forest. It also indexes small and
// large, so it must be 0..3.
corvane::PicData City(int ground) {
    Scene s(496, 232);
    // The city types' sprites, drawn large: the town, then the large town in the middle.
    const int small[4] = {1, 4, 5, 6}, large[4] = {9, 57, 58, 59};
    switch (ground) {
    case 1:
        Landscape(s, 120, Rgb8(120, 150, 200), Rgb8(220, 230, 246), Rgb8(200, 210, 230), Snowy, 31);
        break;
    case 2:
        Landscape(s, 130, Rgb8(90, 150, 220), Rgb8(250, 226, 170), Rgb8(220, 170, 120), Sandy, 32);
        break;
    case 3:
        Landscape(s, 110, Rgb8(90, 150, 210), Rgb8(200, 226, 240), Rgb8(50, 100, 70), Wooded, 33);
        break;
    default:
        Landscape(s, 120, Rgb8(80, 140, 220), Rgb8(200, 226, 244), Rgb8(110, 150, 120), Grassy, 34);
        break;
    }
    // A road through the town, then the houses along it.
    cairo_t* cr = s.Cr();
    // The road's colour follows the ground. Grass and forest share the same grey-brown.
    s.SetColour(ground == 1 ? Rgb8(170, 180, 200) : ground == 2 ? Rgb8(180, 140, 96) : Rgb8(150, 140, 124));
    // The road enters at the bottom left and leaves the right edge between y = 206 and 222.
    cairo_move_to(cr, 0, 232);
    cairo_curve_to(cr, 120, 200, 360, 214, 496, 206);
    cairo_line_to(cr, 496, 222);
    cairo_curve_to(cr, 360, 230, 160, 222, 40, 232);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Two 128-pixel towns at the sides. The 192-pixel large town spans x = 150..342, near the
    // middle.
    s.Sprite(small[ground], 10, 90, 128, Player(1));
    s.Sprite(large[ground], 150, 40, 192, Player(1));
    s.Sprite(small[ground], 350, 96, 128, Player(1));
    return s.Finish();
}

// factoryWidth and factoryHeight size the factory piece below the scene. glow colours its windows.
struct MineLook {
    int sprite; // the mine's sprite
    Colour glow;
    int factoryWidth, factoryHeight;
    GroundTexture ground;
    Colour skyTop, skyBottom, far;
};

// A works hall filling (x, y, w, h): saw-tooth roof, chimney with smoke, lit windows.
void Factory(Scene& s, double x, double y, double w, double h, Colour glow) {
    cairo_t* cr = s.Cr();
    // The roof line is at 45% of h. The hall spans 78% of w, starting 2 pixels in.
    const double roof = y + h * 0.45, bottom = y + h - 1;
    const double hallX = x + 2, hallW = w * 0.78;
    s.VerticalGradient(hallX, roof, hallW, bottom - roof, Rgb8(176, 168, 158), Rgb8(120, 112, 104));
    // At least 3 teeth, one per 28 pixels of hall. For Iron, w = 180 gives hallW = 140.4 and 5
    // teeth, each rising 14% of h.
    const int teeth = std::max(3, static_cast<int>(hallW / 28));
    s.SetColour(Player(1));
    for (int i = 0; i < teeth; ++i) {
        const double tx = hallX + hallW * i / teeth, tw = hallW / teeth;
        cairo_move_to(cr, tx, roof);
        cairo_line_to(cr, tx + tw, roof - h * 0.14);
        cairo_line_to(cr, tx + tw, roof);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    s.SetColour(Rgb8(60, 56, 54));
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, hallX, roof, hallW, bottom - roof);
    cairo_stroke(cr);
    // At least 2 windows, one per 22 pixels: 6 for Iron. Each slot is (hallW - 12) / windows wide,
    // less 6 pixels for the gap.
    const int windows = std::max(2, static_cast<int>(hallW / 22));
    for (int i = 0; i < windows; ++i) {
        s.SetColour(glow);
        cairo_rectangle(cr, hallX + 6 + (hallW - 12) * i / windows, roof + (bottom - roof) * 0.3,
                        (hallW - 12) / windows - 6, (bottom - roof) * 0.3);
        cairo_fill(cr);
    }
    // The chimney and its smoke.
    const double cx = x + w * 0.84, cw = std::max(8.0, w * 0.07);
    s.VerticalGradient(cx, y + h * 0.25, cw, bottom - y - h * 0.25, Rgb8(150, 80, 64), Rgb8(100, 50, 40));
    s.SetColour(Rgb8(230, 230, 230));
    cairo_rectangle(cr, cx, y + h * 0.3, cw, 4);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        s.SetColour(Mix(Rgb8(110, 106, 104), Rgb8(200, 198, 196), i / 3.0), 0.9);
        // Each puff moves 6 pixels left and 9 up, grows by 3 pixels, and lightens toward
        // grey-white.
        cairo_arc(cr, cx + cw / 2 - 6 * i, y + h * 0.22 - 9 * i, 5 + 3 * i, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The scene (404 x 252), then from row 254 the factory piece on a transparent ground.
corvane::PicData Mine(const MineLook& m, std::uint32_t seed) {
    // The first clip keeps the landscape and sprites inside the 404 by 252 scene. The strip from
    // row 252 down is then cleared to transparent, with the clear operator undone by
    // cairo_restore. The factory is drawn clipped to its own box at row 254. Finish({}, true)
    // turns the cleared pixels into the transparent key.
    Scene s(404, 254 + m.factoryHeight);
    cairo_t* cr = s.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 404, 252);
    cairo_clip(cr);
    Landscape(s, 110, m.skyTop, m.skyBottom, m.far, m.ground, seed);
    s.Sprite(m.sprite, 20, 40, 192, Player(1));
    s.Sprite(29, 150, 176, 72, Player(1)); // a truck waiting
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 252, 404, 2 + m.factoryHeight);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 254, m.factoryWidth, m.factoryHeight);
    cairo_clip(cr);
    Factory(s, 0, 254, m.factoryWidth, m.factoryHeight, m.glow);
    cairo_restore(cr);
    return s.Finish({}, true);
}

} // namespace

std::vector<PictureJob> PlacePictures() {
    return {
        {"CityGrass.pic", [] { return City(0); }},
        {"CitySnow.pic", [] { return City(1); }},
        {"CityDesert.pic", [] { return City(2); }},
        {"CityForest.pic", [] { return City(3); }},
        {"Iron.pic",
         [] {
             // Fields in order: mine sprite, window glow, factory 180 by 95, ground, sky top and
             // bottom, far ridge. The last argument is the seed for Landscape.
             return Mine({2, Rgb8(250, 120, 40), 180, 95, Grassy, Rgb8(90, 140, 210), Rgb8(210, 226, 240),
                          Rgb8(130, 120, 110)},
                         41);
         }},
        {"Wood.pic",
         [] {
             return Mine({0, Rgb8(250, 200, 110), 272, 164, Wooded, Rgb8(90, 150, 210), Rgb8(210, 230, 240),
                          Rgb8(50, 100, 70)},
                         42);
         }},
        {"Oil.pic",
         [] {
             return Mine({7, Rgb8(250, 170, 60), 164, 169, Sandy, Rgb8(90, 150, 220), Rgb8(250, 226, 170),
                          Rgb8(220, 170, 120)},
                         43);
         }},
        {"Gold.pic",
         [] {
             return Mine({8, Rgb8(255, 226, 90), 164, 121, Snowy, Rgb8(120, 150, 200), Rgb8(220, 230, 246),
                          Rgb8(200, 210, 230)},
                         44);
         }},
    };
}

} // namespace assetgen::art
