// The large scenes: the title, victory and defeat, the base and its announcements, the university, the
// hall of fame and the banners.
#include "game_colours.h"
#include "picture_kit.h"
#include "pictures_art.h"
#include "terrain_ground.h"

namespace assetgen::art {
namespace {

// Converts entry i of kPlayerColours, held as 8-bit channels in a corvane::Rgb, into a Colour
// through Rgb8; the scenes in this file use entries 0, 1, 2 and 5.
Colour Player(int i) {
    const corvane::Rgb c = kPlayerColours[static_cast<std::size_t>(i)];
    return Rgb8(c.r, c.g, c.b);
}

const Colour kGoldTop = Rgb8(255, 236, 150), kGoldBottom = Rgb8(214, 140, 30), kInk = Rgb8(30, 24, 40);

// Paints the sky from the top edge down to `horizon`, then adds a glow on the horizon line at 70%
// of the width, e.g. x 448 in the 640-wide Intro, with 35% of the width as its size argument.
void DuskSky(Scene& s, double horizon) {
    s.VerticalGradient(0, 0, s.Width(), horizon, Rgb8(22, 30, 72), Rgb8(236, 132, 70));
    s.Glow(s.Width() * 0.7, horizon, s.Width() * 0.35, Rgb8(255, 200, 120), 0.6);
}

void DaySky(Scene& s, double horizon) {
    s.VerticalGradient(0, 0, s.Width(), horizon, Rgb8(70, 130, 210), Rgb8(190, 222, 244));
}

corvane::PicData Intro() {
    Scene s(640, 400);
    DuskSky(s, 300);
    s.Stars(80, 120, 7);
    s.Ridge(250, 70, 5, 1, Rgb8(92, 82, 120), Rgb8(70, 62, 96));
    s.Ridge(290, 50, 7, 2, Rgb8(50, 52, 70), Rgb8(40, 42, 56));
    // The grass edge is a function of x; dividing by the 640 width hands PeriodicFbm a position
    // running from 0 to 1 across the scene, and the edge stays between y 312 and 330 whenever
    // PeriodicFbm stays within -1 to 1.
    s.Texture([](double u, double v) { return Scale(GrassAt(u, v), 0.55); }, 96,
              [](double x) { return 330 - 18 * (0.5 + 0.5 * PeriodicFbm(x / 640, 0.3, 3, 2, 3)); });
    s.Sprite(44, 440, 150, 96, Player(1));
    s.Sprite(43, 540, 200, 64, Player(1));
    s.Sprite(15, 40, 230, 128, Player(0));
    s.Sprite(16, 200, 250, 128, Player(0));
    s.Sprite(17, 360, 286, 64, Player(0));
    // The x argument 320 is half the 640 width; halving the width gives the title x in each of the
    // other scenes too: 200, 128, 272, 64 and 234.
    s.Title("CORVANE", 320, 26, 78, kGoldTop, kGoldBottom, kInk);
    s.Title("KOMMANDO UND STRATEGIE", 320, 124, 16, Rgb8(250, 250, 250), Rgb8(200, 210, 230), kInk, 0.05);
    return s.Finish();
}

corvane::PicData Fin() {
    Scene s(400, 300);
    DaySky(s, 220);
    s.Burst(80, 60, 40, Player(2));
    s.Burst(320, 50, 34, Player(0));
    s.Burst(250, 110, 26, Player(5));
    s.Ridge(230, 60, 3, 4, Rgb8(96, 150, 70), Rgb8(60, 110, 50));
    s.Sprite(49, 160, 100, 96, Player(0));
    s.Sprite(15, 20, 200, 80, Player(0));
    s.Sprite(22, 300, 200, 80, Player(0));
    s.Title("SIEG!", 200, 236, 44, kGoldTop, kGoldBottom, kInk);
    return s.Finish();
}

corvane::PicData Dead() {
    Scene s(400, 300);
    // Dead paints its own darker gradient instead of DaySky or DuskSky, down to y 220, the same
    // value it passes to Ridge.
    s.VerticalGradient(0, 0, 400, 220, Rgb8(40, 20, 24), Rgb8(150, 60, 40));
    s.Ridge(220, 30, 3, 5, Rgb8(60, 50, 46), Rgb8(30, 26, 26));
    // The ruins of a base: broken walls, smoke.
    s.SetColour(Rgb8(90, 84, 80));
    cairo_t* cr = s.Cr();
    for (int i = 0; i < 5; ++i) {
        // The five walls stand at x 90, 138, 186, 234 and 282, each 30 wide on a base at y 230.
        // The outline rises to 230 - h on the left, dips to 230 - h + 14 at x + 16 and ends at 230
        // - 0.6 h, which gives a jagged top. h is 40 plus 30 times Hash01 of the wall's index.
        const double x = 90 + 48 * i, h = 40 + 30 * Hash01(i, 0, 9);
        cairo_move_to(cr, x, 230);
        cairo_line_to(cr, x, 230 - h);
        cairo_line_to(cr, x + 16, 230 - h + 14);
        cairo_line_to(cr, x + 30, 230 - h * 0.6);
        cairo_line_to(cr, x + 30, 230);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    s.Smoke(150, 170, 30, 3);
    s.Smoke(260, 180, 24, 4);
    s.Sprite(15, 40, 190, 80, Rgb8(80, 76, 72));
    s.Title("AUS", 200, 244, 40, Rgb8(240, 220, 210), Rgb8(170, 60, 50), kInk);
    return s.Finish();
}

corvane::PicData Base() {
    // The header (604 x 154) and below it the radar mast (112 x 92) that appears at (200, 2) once bought.
    Scene s(604, 246);
    DaySky(s, 120);
    s.Ridge(110, 40, 4, 6, Rgb8(120, 150, 170), Rgb8(100, 130, 150));
    // The edge formula divides by the 604 width, so the noise input runs from 0 to 1. The grass
    // top stays between y 112 and 118 for PeriodicFbm values within -1 to 1.
    s.Texture([](double u, double v) { return GrassAt(u, v); }, 128,
              [](double x) { return 118 - 6 * (0.5 + 0.5 * PeriodicFbm(x / 604, 0.2, 4, 2, 8)); });
    cairo_t* cr = s.Cr();
    s.SetColour(Rgb8(150, 140, 124));
    cairo_rectangle(cr, 0, 138, 604, 16); // the parade ground road
    cairo_fill(cr);
    // Left: fuel tanks and the motor pool; right of the radar's place: the headquarters, a hangar and the
    // helicopter pad. The radar mast, once bought, stands at (200, 2) to (312, 94), which stays open.
    for (int i = 0; i < 3; ++i) {
        // The three tanks stand at x 130, 152 and 174, each 18 wide, so the last one ends at 192,
        // short of the radar opening at 200. A 3-unit dark band caps each top.
        s.VerticalGradient(130 + 22 * i, 84, 18, 40, Rgb8(220, 224, 228), Rgb8(150, 156, 164));
        s.SetColour(Rgb8(70, 74, 82));
        cairo_rectangle(cr, 130 + 22 * i, 84, 18, 3);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // Six tree crowns of radius 13 sit at x 12 to 107 in steps of 19. Each takes its green and
        // its lift of up to 6 from Hash01 of its index, and the row ends at 120, before the first
        // tank.
        s.SetColour(Mix(Rgb8(40, 90, 44), Rgb8(60, 112, 50), Hash01(i, 1, 12)));
        cairo_arc(cr, 12 + 19 * i, 100 - 6 * Hash01(i, 0, 12), 13, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    s.Sprite(15, 4, 92, 56, Player(1));
    s.Sprite(14, 58, 96, 52, Player(1));
    s.Sprite(20, 108, 100, 48, Player(1));
    s.Sprite(3, 318, 20, 124, Player(1));
    // The hangar: a vaulted roof with an open door.
    s.VerticalGradient(450, 70, 100, 64, Rgb8(170, 176, 180), Rgb8(110, 116, 122));
    s.SetColour(Rgb8(140, 146, 152));
    // Angles from pi to 2 pi pass through 3 pi / 2, which points up in Cairo's y-down space. This
    // fills the upper half-disc, a roof spanning x 450 to 550 that rises to y 42.
    cairo_arc(cr, 500, 92, 50, M_PI, 2 * M_PI);
    cairo_fill(cr);
    s.SetColour(Rgb8(40, 42, 48));
    // The door spans x 474 to 526 and ends at y 134, the bottom of the hangar's gradient, so it
    // opens onto the ground.
    cairo_rectangle(cr, 474, 98, 52, 36);
    cairo_fill(cr);
    s.SetColour(Player(1));
    cairo_rectangle(cr, 450, 64, 100, 6);
    cairo_fill(cr);
    s.Sprite(41, 470, 4, 64, Player(1));
    // The helicopter pad.
    s.SetColour(Rgb8(90, 94, 100));
    cairo_save(cr);
    cairo_translate(cr, 580, 128);
    // The path is built under a 22 by 8 scale, which gives an ellipse around (580, 128); restoring
    // before the fill keeps the path but drops the scale.
    cairo_scale(cr, 22, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(250, 250, 250));
    cairo_set_line_width(cr, 2);
    // Three strokes draw an H centred on the pad: uprights at x 575 and 585 from y 123 to 133,
    // joined by a bar at y 128.
    cairo_move_to(cr, 575, 123);
    cairo_line_to(cr, 575, 133);
    cairo_move_to(cr, 585, 123);
    cairo_line_to(cr, 585, 133);
    cairo_move_to(cr, 575, 128);
    cairo_line_to(cr, 585, 128);
    cairo_stroke(cr);
    s.Sprite(40, 556, 76, 48, Player(1));
    cairo_reset_clip(cr);
    // The radar piece: a lattice mast with a dish, on a transparent ground.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 154, 604, 92);
    // Clipping to rows 154 to 246 and painting with CLEAR wipes to transparent whatever the
    // earlier steps left there. The operator goes back to OVER at once, because otherwise every
    // later fill would erase instead of paint.
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    s.SetColour(Rgb8(70, 76, 84));
    cairo_set_line_width(cr, 3);
    // This is an A-frame from (40, 244) up to (56, 190) and back down to (72, 244). The four rungs
    // at y 230, 218, 206 and 194 narrow by 3 per side so that they roughly follow the legs.
    cairo_move_to(cr, 40, 244);
    cairo_line_to(cr, 56, 190);
    cairo_line_to(cr, 72, 244);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 44 + 3 * i, 230 - 12 * i);
        cairo_line_to(cr, 68 - 3 * i, 230 - 12 * i);
    }
    cairo_stroke(cr);
    s.SetColour(Rgb8(220, 226, 232));
    cairo_save(cr);
    // The dish is half of a 34 by 14 ellipse around (56, 180), tilted by -0.35 radians; angles 0
    // to pi give the half below the centre in the unrotated frame.
    cairo_translate(cr, 56, 180);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 34, 14);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(90, 96, 104));
    cairo_move_to(cr, 56, 186);
    cairo_line_to(cr, 62, 166);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    s.Glow(62, 164, 6, Rgb8(255, 80, 60), 1);
    // This restores the clip and operator saved before the strip, ahead of Finish.
    cairo_restore(cr);
    return s.Finish({}, true);
}

// `sprite` picks the main sprite and `flagOwner` the player colour used by every sprite on the
// card. `war` switches the sky to dusk tones and adds two smoke plumes and a third sprite, and
// `seed` feeds both Ridge and Smoke.
corvane::PicData Announcement(int sprite, int flagOwner, bool war, std::uint32_t seed) {
    Scene s(200, 240);
    if (war)
        s.VerticalGradient(0, 0, 200, 170, Rgb8(70, 60, 70), Rgb8(220, 140, 90));
    else
        s.VerticalGradient(0, 0, 200, 170, Rgb8(90, 150, 220), Rgb8(250, 210, 150));
    s.Glow(150, 150, 90, Rgb8(255, 220, 160), 0.6);
    s.Ridge(170, 30, 3, seed, Rgb8(96, 150, 70), Rgb8(50, 100, 44));
    if (war) {
        s.Smoke(40, 120, 18, seed);
        // seed + 1 keeps the second plume from reusing the first plume's seed. ScenePictures gives
        // each card a seed of its own, from 21 to 23.
        s.Smoke(170, 110, 14, seed + 1);
    }
    s.Sprite(sprite, 36, 80, 128, Player(flagOwner));
    s.Sprite(49, 110, 40, 80, Player(flagOwner));
    if (war)
        s.Sprite(17, 10, 160, 64, Player(flagOwner));
    return s.Finish();
}

corvane::PicData University() {
    Scene s(256, 160);
    DaySky(s, 130);
    // A constant edge puts the grass top at y 128, within the steps that run from 118 to 130.
    s.Texture([](double u, double v) { return GrassAt(u, v); }, 96, [](double) { return 128; });
    cairo_t* cr = s.Cr();
    const Colour marble = Rgb8(236, 230, 214);
    s.SetColour(Scale(marble, 0.85));
    cairo_rectangle(cr, 48, 118, 160, 12); // steps
    cairo_fill(cr);
    s.SetColour(marble);
    // The pediment is a triangle from x 40 to 216 with its apex at (128, 18), and it sits over a
    // beam from x 52 to 204 at y 56 to 66.
    cairo_move_to(cr, 40, 56);
    cairo_line_to(cr, 128, 18);
    cairo_line_to(cr, 216, 56);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 52, 56, 152, 10);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // The seven columns stand at x 58, 80, and so on up to 190, each 10 wide, so the last ends
        // at 200, inside the beam's 204. They run from the beam's underside at 66 down to the
        // steps at 118 and shade down to 75% marble.
        s.VerticalGradient(58 + 22 * i, 66, 10, 52, marble, Scale(marble, 0.75));
    }
    s.SetColour(Rgb8(60, 80, 130));
    cairo_arc(cr, 128, 40, 8, 0, 2 * M_PI);
    cairo_fill(cr);
    s.Title("UNIVERSITAS", 128, 136, 14, kGoldTop, kGoldBottom, kInk, 0);
    return s.Finish();
}

// A half wreath of leaves round (cx, cy), on the left or the right.
void Laurel(Scene& s, double cx, double cy, double r, bool left) {
    cairo_t* cr = s.Cr();
    for (int i = 0; i < 8; ++i) {
        // In y-down space pi / 2 points straight down. Each leaf steps 0.32 radians further round
        // to one side, starting 0.35 off the bottom; the last leaf sits at 0.35 + 7 * 0.32 = 2.59
        // radians, about 148 degrees, so the wreath climbs past the side toward the top.
        const double a = M_PI / 2 + (left ? 1 : -1) * (0.35 + i * 0.32);
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // The colour moves from the darker green toward the lighter one by i / 8 and reaches 7/8
        // on the last leaf.
        s.SetColour(Mix(Rgb8(60, 120, 50), Rgb8(130, 180, 70), i / 8.0));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Each leaf is a unit circle rotated by the angle plus or minus 1.1, then scaled to 8 by
        // 3.5; the restore before the fill keeps the path in place.
        cairo_rotate(cr, a + (left ? 1 : -1) * 1.1);
        cairo_scale(cr, 8, 3.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

corvane::PicData HallOfFame() {
    Scene s(544, 100);
    s.VerticalGradient(0, 0, 544, 100, Rgb8(40, 30, 70), Rgb8(110, 50, 60));
    s.Stars(60, 100, 11);
    // The wreaths stand at x 60 and 484, each 60 from an edge of the 544-wide strip, and both
    // halves use radius 34 around y 54.
    for (double x : {60.0, 484.0}) {
        Laurel(s, x, 54, 34, true);
        Laurel(s, x, 54, 34, false);
    }
    cairo_t* cr = s.Cr();
    // A cup on each side.
    for (double x : {60.0, 484.0}) {
        // The cup has a gradient bowl 32 wide from y 32 to 62, then an 8-wide stem down to 76 and
        // a 28-wide foot down to 82. One cairo_fill paints both rectangles.
        s.VerticalGradient(x - 16, 32, 32, 30, kGoldTop, kGoldBottom);
        s.SetColour(kGoldBottom);
        cairo_rectangle(cr, x - 4, 62, 8, 14);
        cairo_rectangle(cr, x - 14, 76, 28, 6);
        cairo_fill(cr);
    }
    s.Title("BESTENLISTE", 272, 28, 40, kGoldTop, kGoldBottom, kInk);
    return s.Finish();
}

corvane::PicData Logo() {
    Scene s(128, 128);
    s.Fill(Rgb8(24, 28, 44));
    cairo_t* cr = s.Cr();
    // The gradient runs from y 8 to 120, close to the disc's span of 6 to 122, and destroying it
    // after the fill releases this function's own reference.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 120);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.5, 0.1);
    cairo_arc(cr, 64, 64, 58, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    s.SetColour(Rgb8(30, 50, 110));
    // The blue disc of radius 50 over the gold disc of radius 58 leaves an 8-unit gold ring.
    cairo_arc(cr, 64, 64, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    s.Glow(50, 44, 40, Rgb8(120, 160, 240), 0.5);
    s.Title("CV", 64, 40, 44, Rgb8(255, 255, 255), Rgb8(190, 200, 230), kInk, 0.1);
    return s.Finish();
}

corvane::PicData Banner() {
    Scene s(468, 60);
    s.VerticalGradient(0, 0, 468, 60, Rgb8(24, 34, 80), Rgb8(90, 50, 70));
    // The glow is centred on the bottom edge, at x 234 and y 60.
    s.Glow(234, 60, 200, Rgb8(240, 150, 80), 0.5);
    s.Sprite(43, 4, 4, 52, Player(0));
    s.Sprite(15, 412, 6, 52, Player(1));
    s.Title("CORVANE", 234, 12, 36, kGoldTop, kGoldBottom, kInk);
    return s.Finish();
}

} // namespace

std::vector<PictureJob> ScenePictures() {
    // Each entry pairs an output file name with the function that builds it. The three
    // announcement cards bind their fixed arguments through lambdas.
    return {
        {"Intro.pic", Intro},
        {"Fin.pic", Fin},
        {"Dead.pic", Dead},
        {"Base.pic", Base},
        {"BaseEstablish.pic", [] { return Announcement(3, 1, false, 21); }},
        {"BaseConquered.pic", [] { return Announcement(3, 0, true, 22); }},
        {"CityConquered.pic", [] { return Announcement(1, 0, true, 23); }},
        {"University.pic", University},
        {"HOF.pic", HallOfFame},
        {"CVLogo.pic", Logo},
        {"CVBanner.pic", Banner},
    };
}

} // namespace assetgen::art
