// The small pictures of the dialogs: the new game, the players, peace, mail, war reports, alliances and
// the service banner. Those that dialogs show on their face colour have a flat background.
#include "game_colours.h"
#include "picture_kit.h"
#include "pictures_art.h"
#include "stroke_font.h"

namespace assetgen::art {
namespace {

// Converts a player's entry in kPlayerColours into the kit's Colour. The index goes straight into
// the table, and the callers in this file pass 0, 1 and 4.
Colour Player(int i) {
    const corvane::Rgb c = kPlayerColours[static_cast<std::size_t>(i)];
    return Rgb8(c.r, c.g, c.b);
}

// Close to a dialog's face, so the picture looks right even where it is not replaced.
const Colour kFace = Rgb8(212, 208, 200);
// Dark ink for outlines, eyes and the lettering's outline in these pictures.
const Colour kInk = Rgb8(30, 24, 40);

// Adds a closed rounded-rectangle sub path but does not fill it, so the caller chooses fill or
// stroke. The four quarter arcs run clockwise from the top right corner, and cairo_arc joins each
// arc to the previous one with a straight line, which makes the straight sides. cairo_new_sub_path
// stops a stray line from any current point. r should not exceed half of w or h, or the corners
// cross.
void RoundedBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A wooden board spans 4..148 by 20..172. On it sits an 8x8 grid of 16-pixel tiles at 12..140 by
// 32..160, which leaves an 8-pixel rim of wood on each side. Finish(kFace) gives the face colour
// its own palette entry.
corvane::PicData NewGame() {
    // A small battlefield on a map table: real tiles, a few units.
    Scene s(152, 192);
    s.Fill(kFace);
    cairo_t* cr = s.Cr();
    s.SetColour(Rgb8(110, 76, 46));
    RoundedBox(cr, 4, 20, 144, 152, 8);
    cairo_fill(cr);
    // Terrain codes passed to Tile, row-major: map[y][x] is row y, column x.
    const int map[8][8] = {
        {60, 60, 58, 58, 58, 0, 5, 4},   {60, 57, 1, 0, 15, 12, 4, 5},      {60, 53, 0, 91, 30, 30, 2, 4},
        {60, 53, 155, 35, 0, 1, 0, 28},  {60, 56, 0, 34, 30, 30, 30, 29},   {60, 60, 56, 59, 125, 0, 163, 0},
        {62, 60, 60, 60, 59, 1, 63, 63}, {60, 62, 60, 60, 60, 55, 63, 111},
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            s.Tile(map[y][x], 12 + 16 * x, 32 + 16 * y, 16);
    // Units sit on grid cells at 12 + 16*column, 32 + 16*row. For example (60, 64) is column 3,
    // row 2.
    s.Sprite(1, 12 + 48, 32 + 32, 16, Player(0));
    s.Sprite(15, 12 + 96, 32 + 64, 16, Player(1));
    s.Sprite(38, 12, 32 + 96, 16, Player(1));
    s.Sprite(17, 12 + 64, 32 + 48, 16, Player(0));
    // Centred at x = 76, half the 152-pixel width, on the strip above the board.
    s.Title("TRAINING", 76, 4, 10, Rgb8(255, 236, 150), Rgb8(214, 140, 30), kInk, 0.08);
    // Drawn last and at 48 pixels, so it overlaps the board's lower right corner above the tiles.
    s.Sprite(49, 96, 140, 48, Player(0));
    return s.Finish(kFace);
}

// A head and shoulders: the commander.
void Commander(Scene& s, double cx, double cy, double k, Colour uniform, Colour cap) {
    // Every offset is scaled by k around the head's centre (cx, cy). With k = 1 the shoulders span
    // 60 pixels and reach cy + 34. The order matters: shoulders, then head, then cap, each
    // painting over the one before.
    cairo_t* cr = s.Cr();
    s.SetColour(uniform);
    cairo_move_to(cr, cx - 30 * k, cy + 34 * k);
    cairo_curve_to(cr, cx - 28 * k, cy + 10 * k, cx + 28 * k, cy + 10 * k, cx + 30 * k, cy + 34 * k);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(250, 214, 60));
    cairo_rectangle(cr, cx - 24 * k, cy + 16 * k, 10 * k, 3 * k);
    cairo_rectangle(cr, cx + 14 * k, cy + 16 * k, 10 * k, 3 * k);
    cairo_fill(cr);
    s.SetColour(Rgb8(226, 180, 140));
    cairo_arc(cr, cx, cy, 13 * k, 0, 2 * M_PI);
    cairo_fill(cr);
    s.SetColour(kInk);
    cairo_arc(cr, cx - 4.5 * k, cy + 1 * k, 1.6 * k, 0, 2 * M_PI);
    cairo_arc(cr, cx + 4.5 * k, cy + 1 * k, 1.6 * k, 0, 2 * M_PI);
    cairo_fill(cr);
    // The mouth is stroked in the ink colour still set from the eyes.
    cairo_set_line_width(cr, 1.5 * k);
    cairo_move_to(cr, cx - 4 * k, cy + 7 * k);
    cairo_line_to(cr, cx + 4 * k, cy + 7 * k);
    cairo_stroke(cr);
    s.SetColour(cap);
    cairo_move_to(cr, cx - 16 * k, cy - 6 * k);
    cairo_curve_to(cr, cx - 14 * k, cy - 22 * k, cx + 14 * k, cy - 22 * k, cx + 16 * k, cy - 6 * k);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(kInk);
    // The brim: an ink band where the cap meets the forehead.
    cairo_rectangle(cr, cx - 17 * k, cy - 7 * k, 34 * k, 4 * k);
    cairo_fill(cr);
    s.SetColour(Rgb8(250, 214, 60));
    cairo_arc(cr, cx, cy - 13 * k, 3 * k, 0, 2 * M_PI);
    cairo_fill(cr);
}

corvane::PicData Human() {
    Scene s(72, 72);
    s.Fill(kFace);
    // With the head at y = 32 and k = 1, the shoulders end at y = 66, inside the 72-pixel picture.
    Commander(s, 36, 32, 1.0, Rgb8(70, 90, 60), Rgb8(60, 80, 52));
    return s.Finish(kFace);
}

// A monitor showing a battlefield; `robot` adds the machine's face.
corvane::PicData Computer(bool robot) {
    Scene s(72, 72);
    s.Fill(kFace);
    cairo_t* cr = s.Cr();
    // The robot variant returns early, so the monitor below is drawn only when robot is false.
    if (robot) {
        s.VerticalGradient(14, 10, 44, 40, Rgb8(190, 196, 206), Rgb8(110, 116, 128));
        s.SetColour(Rgb8(60, 66, 76));
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 14, 10, 44, 40);
        cairo_stroke(cr);
        s.Glow(27, 26, 8, Rgb8(255, 60, 40), 1);
        s.Glow(45, 26, 8, Rgb8(255, 60, 40), 1);
        s.SetColour(Rgb8(40, 44, 52));
        // Five mouth slots, 6 pixels apart, filled in one call.
        for (int i = 0; i < 5; ++i)
            cairo_rectangle(cr, 22 + 6 * i, 38, 4, 6);
        cairo_fill(cr);
        // The antenna: cairo_fill cleared the path, so this starts a new one. It is stroked with
        // the slot colour and the width of 2 set before.
        cairo_move_to(cr, 36, 10);
        cairo_line_to(cr, 36, 3);
        cairo_stroke(cr);
        s.Glow(36, 3, 4, Rgb8(120, 230, 120), 1);
        s.VerticalGradient(22, 52, 28, 16, Rgb8(150, 156, 166), Rgb8(100, 106, 116));
        return s.Finish(kFace);
    }
    s.SetColour(Rgb8(70, 74, 82));
    RoundedBox(cr, 6, 6, 60, 46, 4);
    cairo_fill(cr);
    // A 3x2 grid of tiles inside the 6..66 by 6..52 bezel. The top row is 0, 0, 28 and the bottom
    // row is 60, 4, 4.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            s.Tile(y == 0 ? (x == 2 ? 28 : 0) : (x == 0 ? 60 : 4), 12 + 16 * x, 12 + 16 * y, 16);
    // Placed on the top row, middle column, at (28, 12).
    s.Sprite(11, 28, 12, 16, Player(0));
    s.SetColour(Rgb8(70, 74, 82));
    // The stand's neck, then a graded foot under it.
    cairo_rectangle(cr, 30, 52, 12, 8);
    cairo_fill(cr);
    s.VerticalGradient(16, 60, 40, 6, Rgb8(120, 124, 132), Rgb8(70, 74, 82));
    return s.Finish(kFace);
}

corvane::PicData Peace() {
    Scene s(224, 240);
    s.Fill(kFace);
    cairo_t* cr = s.Cr();
    s.Glow(112, 110, 100, Rgb8(255, 250, 210), 0.8);
    // A dove with an olive branch.
    s.SetColour(Rgb8(250, 250, 252));
    // The unit circle is scaled to radii 58 by 30. The path keeps that shape after cairo_restore,
    // so the body fills as an ellipse.
    cairo_save(cr);
    cairo_translate(cr, 112, 112);
    cairo_scale(cr, 58, 30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // The head, right of the body.
    cairo_arc(cr, 160, 96, 20, 0, 2 * M_PI);
    cairo_fill(cr);
    // The tail, a triangle left of the body.
    cairo_move_to(cr, 60, 112);
    cairo_line_to(cr, 16, 90);
    cairo_line_to(cr, 24, 130);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(236, 238, 244));
    // The raised wing, drawn over the body in a slightly darker white.
    cairo_move_to(cr, 90, 100);
    cairo_curve_to(cr, 70, 40, 120, 20, 150, 30);
    cairo_curve_to(cr, 130, 60, 130, 90, 120, 104);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(150, 156, 170));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 100, 80);
    cairo_curve_to(cr, 110, 60, 130, 45, 146, 36);
    cairo_stroke(cr);
    s.SetColour(Rgb8(240, 170, 40));
    // The beak points right from the head, and the eye sits just behind it.
    cairo_move_to(cr, 178, 92);
    cairo_line_to(cr, 196, 98);
    cairo_line_to(cr, 178, 102);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(kInk);
    cairo_arc(cr, 166, 92, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    s.SetColour(Rgb8(90, 120, 50));
    cairo_set_line_width(cr, 3);
    // The branch's stem hangs from the beak.
    cairo_move_to(cr, 192, 100);
    cairo_curve_to(cr, 200, 120, 196, 140, 186, 156);
    cairo_stroke(cr);
    // Five leaves step 10 pixels down and 2 left along the stem. Odd leaves turn +0.6 rad and sit
    // 9 pixels right of their anchor (arc centre at +1 scaled by 9); even leaves turn -0.6 and sit
    // 9 pixels left.
    for (int i = 0; i < 5; ++i) {
        s.SetColour(Rgb8(110, 150, 60));
        cairo_save(cr);
        cairo_translate(cr, 196 - i * 2.0, 112 + i * 10.0);
        cairo_rotate(cr, i % 2 ? 0.6 : -0.6);
        cairo_scale(cr, 9, 3.5);
        cairo_arc(cr, i % 2 ? 1 : -1, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Centred at x = 112, half the 224-pixel width.
    s.Title("FRIEDEN", 112, 196, 24, Rgb8(120, 170, 240), Rgb8(40, 90, 180), kInk, 0.08);
    return s.Finish(kFace);
}

// A sheet w by h, rotated by tilt radians about its own centre. The 30% black shadow is offset (3,
// 4) in the rotated frame, so it turns with the sheet. save/restore keeps the rotation from
// leaking, so the caller draws its content untilted.
void Paper(Scene& s, double x, double y, double w, double h, double tilt) {
    cairo_t* cr = s.Cr();
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, tilt);
    s.SetColour(Rgb8(0, 0, 0), 0.3);
    cairo_rectangle(cr, -w / 2 + 3, -h / 2 + 4, w, h);
    cairo_fill(cr);
    s.SetColour(Rgb8(246, 240, 222));
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

corvane::PicData NewMail() {
    Scene s(128, 128);
    // A full gradient and a plain Finish(), so this picture has no flat background entry.
    s.VerticalGradient(0, 0, 128, 128, Rgb8(70, 110, 170), Rgb8(30, 50, 100));
    cairo_t* cr = s.Cr();
    // The envelope, its flap and a red seal.
    s.SetColour(Rgb8(0, 0, 0), 0.3);
    cairo_rectangle(cr, 18, 38, 100, 66);
    cairo_fill(cr);
    s.VerticalGradient(14, 34, 100, 66, Rgb8(250, 246, 234), Rgb8(220, 212, 190));
    s.SetColour(Rgb8(200, 190, 166));
    cairo_set_line_width(cr, 2);
    // The lower fold lines, from the bottom corners to the middle.
    cairo_move_to(cr, 14, 100);
    cairo_line_to(cr, 64, 66);
    cairo_line_to(cr, 114, 100);
    cairo_stroke(cr);
    s.SetColour(Rgb8(236, 230, 212));
    // The flap is filled and then traced again, because cairo_fill consumes the path.
    cairo_move_to(cr, 14, 34);
    cairo_line_to(cr, 64, 74);
    cairo_line_to(cr, 114, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(190, 180, 156));
    cairo_move_to(cr, 14, 34);
    cairo_line_to(cr, 64, 74);
    cairo_line_to(cr, 114, 34);
    cairo_stroke(cr);
    s.SetColour(Rgb8(190, 40, 36));
    // The seal over the flap's tip at (64, 74), with a highlight up and to the left.
    cairo_arc(cr, 64, 72, 11, 0, 2 * M_PI);
    cairo_fill(cr);
    s.SetColour(Rgb8(240, 110, 90));
    cairo_arc(cr, 61, 69, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    s.Burst(104, 22, 14, Rgb8(255, 220, 80));
    return s.Finish();
}

corvane::PicData WarReport() {
    Scene s(128, 128);
    s.VerticalGradient(0, 0, 128, 128, Rgb8(110, 86, 60), Rgb8(70, 52, 36));
    // The paper is tilted -0.05 rad, but the sketch below is drawn untilted on top of it.
    Paper(s, 22, 10, 84, 108, -0.05);
    cairo_t* cr = s.Cr();
    // A map sketch with the front and a stamp.
    s.SetColour(Rgb8(150, 170, 120));
    cairo_rectangle(cr, 32, 34, 60, 44);
    cairo_fill(cr);
    s.SetColour(Rgb8(90, 140, 190));
    // Water along the bottom of the map area, which ends at y = 78.
    cairo_move_to(cr, 32, 60);
    cairo_curve_to(cr, 50, 54, 60, 80, 92, 70);
    cairo_line_to(cr, 92, 78);
    cairo_line_to(cr, 32, 78);
    cairo_close_path(cr);
    cairo_fill(cr);
    s.SetColour(Rgb8(200, 40, 36));
    cairo_set_line_width(cr, 2.5);
    // The red front line is stroked first. Then two crosses at x = 52 and 74 are added and stroked
    // together by the single stroke that follows.
    cairo_move_to(cr, 40, 40);
    cairo_curve_to(cr, 60, 50, 70, 40, 86, 48);
    cairo_stroke(cr);
    for (double x : {52.0, 74.0}) {
        cairo_move_to(cr, x - 4, 42);
        cairo_line_to(cr, x + 4, 50);
        cairo_move_to(cr, x + 4, 42);
        cairo_line_to(cr, x - 4, 50);
    }
    cairo_stroke(cr);
    s.SetColour(Rgb8(100, 90, 80));
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 32, 88 + 7 * i);
        // (i == 2) is 0 or 1, so only the third text line is 12 pixels shorter.
        cairo_line_to(cr, 92 - 12 * (i == 2), 88 + 7 * i);
    }
    cairo_stroke(cr);
    cairo_save(cr);
    // The stamp is rotated 0.3 rad about (86, 24), with a box drawn 40 by 16 around that point.
    cairo_translate(cr, 86, 24);
    cairo_rotate(cr, 0.3);
    s.SetColour(Rgb8(200, 40, 36), 0.85);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, -20, -8, 40, 16);
    cairo_stroke(cr);
    // The lettering is added as a path and stroked with a thinner line, still in the stamp's 85%
    // red.
    TextPath(cr, "GEHEIM", -16, -4, 8, 0);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    return s.Finish();
}

corvane::PicData Alliance() {
    Scene s(200, 120);
    s.VerticalGradient(0, 0, 200, 120, Rgb8(60, 100, 170), Rgb8(170, 200, 236));
    s.Glow(100, 60, 80, Rgb8(255, 250, 220), 0.6);
    cairo_t* cr = s.Cr();
    // Two flags crossed over a chain's two links.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the two flags. For side 0, the pole stands at x = 50, turns +0.5 rad and
        // flies its flag toward +x. For side 1, the pole stands at x = 150, turns -0.5 and flies
        // toward -x. The 100-pixel poles lean together and cross.
        const double dir = side ? -1 : 1;
        cairo_save(cr);
        cairo_translate(cr, 100 - dir * 50, 112);
        cairo_rotate(cr, dir * 0.5);
        s.SetColour(Rgb8(70, 60, 50));
        cairo_rectangle(cr, -2, -100, 4, 100);
        cairo_fill(cr);
        s.SetColour(side ? Player(1) : Player(4));
        cairo_move_to(cr, 2 * dir, -98);
        cairo_curve_to(cr, 20 * dir, -104, 30 * dir, -88, 50 * dir, -94);
        cairo_line_to(cr, 50 * dir, -64);
        cairo_curve_to(cr, 30 * dir, -58, 20 * dir, -74, 2 * dir, -68);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The two links are ellipses with radii 14 by 10, 24 pixels apart, so they overlap. Each is
    // stroked after cairo_restore, so the width of 5 is not stretched by the 1.4 scale.
    s.SetColour(Rgb8(250, 214, 60));
    cairo_set_line_width(cr, 5);
    cairo_save(cr);
    cairo_translate(cr, 88, 80);
    cairo_scale(cr, 1.4, 1);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 112, 80);
    cairo_scale(cr, 1.4, 1);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    s.Title("ALLIANZ", 100, 96, 16, Rgb8(255, 255, 255), Rgb8(210, 220, 240), kInk, 0.08);
    return s.Finish();
}

corvane::PicData Corvanet() {
    Scene s(400, 64);
    s.Fill(kFace);
    cairo_t* cr = s.Cr();
    // A globe with the lines of the network round it.
    cairo_pattern_t* g = cairo_pattern_create_radial(22, 22, 2, 32, 32, 28);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.78, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.3, 0.65);
    cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Safe to release after the fill, since cairo_set_source holds its own reference to the
    // pattern.
    cairo_pattern_destroy(g);
    s.SetColour(Rgb8(90, 170, 90));
    // Two green land shapes on the globe.
    cairo_move_to(cr, 18, 20);
    cairo_curve_to(cr, 30, 12, 36, 26, 30, 34);
    cairo_curve_to(cr, 22, 40, 14, 30, 18, 20);
    cairo_fill(cr);
    cairo_move_to(cr, 38, 38);
    cairo_curve_to(cr, 48, 36, 50, 48, 40, 52);
    cairo_fill(cr);
    s.SetColour(Rgb8(250, 200, 60));
    cairo_set_line_width(cr, 1.6);
    // The orbit: an ellipse with radii 32 by 9, tilted -0.4 rad. It is stroked after restore so
    // the width of 1.6 stays even.
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 32, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    // Centred at x = 220, clear of the globe and orbit, which end near x = 64.
    s.Title("CORVANET", 220, 14, 30, Rgb8(120, 170, 240), Rgb8(30, 70, 160), kInk, 0.12);
    return s.Finish(kFace);
}

// The tips of the day's light bulb on the white of the tip frame: a glowing glass, the screw base and a
// few rays.
corvane::PicData Bulb() {
    // White is both the fill and the Finish background, so it gets its own palette entry.
    const Colour white = Rgb8(255, 255, 255);
    Scene s(64, 88);
    s.Fill(white);
    cairo_t* cr = s.Cr();
    s.Glow(32, 30, 30, Rgb8(255, 236, 120), 0.55);
    // Rays.
    s.SetColour(Rgb8(236, 176, 30));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // In Cairo y grows downward, so -150 to -30 degrees fan the rays over the top of the bulb.
    // Each ray runs from radius 25 to 30 around (32, 30). For example, -90 degrees runs from (32,
    // 5) to (32, 0).
    for (const double a : {-150.0, -120.0, -90.0, -60.0, -30.0}) {
        const double r = a * M_PI / 180;
        cairo_move_to(cr, 32 + 25 * std::cos(r), 30 + 25 * std::sin(r));
        cairo_line_to(cr, 32 + 30 * std::cos(r), 30 + 30 * std::sin(r));
    }
    cairo_stroke(cr);
    // The glass: a round top narrowing to the neck.
    cairo_new_path(cr);
    // The arc runs from 144 degrees over the top to 396 degrees. Its ends fall at about (17.4,
    // 40.6) and (46.6, 40.6), which is why the closing curve ends at (17.4, 40.6): the outline
    // joins the arc's start without a kink.
    cairo_arc(cr, 32, 30, 18, M_PI * 0.80, M_PI * 2.20);
    cairo_curve_to(cr, 46, 44, 41, 50, 41, 58);
    cairo_line_to(cr, 23, 58);
    cairo_curve_to(cr, 23, 50, 18, 44, 17.4, 40.6);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_radial(27, 24, 2, 32, 32, 22);
    cairo_pattern_add_color_stop_rgb(glass, 0, 1.0, 1.0, 0.92);
    cairo_pattern_add_color_stop_rgb(glass, 0.55, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.96, 0.74, 0.12);
    cairo_set_source(cr, glass);
    // cairo_fill_preserve keeps the glass outline so it can be stroked in brown next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    s.SetColour(Rgb8(150, 100, 20));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The glowing wire.
    s.SetColour(Rgb8(200, 90, 10));
    cairo_set_line_width(cr, 1.4);
    // The filament's two legs stand at x = 27 and 37, zig-zagging across the middle of the glass.
    cairo_move_to(cr, 27, 56);
    cairo_line_to(cr, 27, 38);
    cairo_curve_to(cr, 29, 32, 31, 40, 32, 34);
    cairo_curve_to(cr, 33, 40, 35, 32, 37, 38);
    cairo_line_to(cr, 37, 56);
    cairo_stroke(cr);
    // A highlight on the glass.
    s.SetColour(white, 0.8);
    cairo_set_line_width(cr, 3);
    // The highlight covers 1.05π to 1.35π, the upper left of the glass, at radius 13.
    cairo_arc(cr, 32, 30, 13, M_PI * 1.05, M_PI * 1.35);
    cairo_stroke(cr);
    // The screw base: grey rings and the contact.
    for (int i = 0; i < 4; ++i) {
        s.VerticalGradient(22, 58 + 5 * i, 20, 4, Rgb8(200, 204, 210), Rgb8(120, 124, 132));
        s.SetColour(Rgb8(80, 84, 92));
        cairo_set_line_width(cr, 0.8);
        cairo_rectangle(cr, 22, 58 + 5 * i, 20, 4);
        cairo_stroke(cr);
    }
    s.SetColour(Rgb8(60, 60, 66));
    cairo_move_to(cr, 25, 78);
    cairo_curve_to(cr, 27, 84, 37, 84, 39, 78);
    cairo_close_path(cr);
    cairo_fill(cr);
    return s.Finish(white);
}

} // namespace

// Maps each output file name to its painter. The two Computer entries wrap the call in lambdas
// because make takes no arguments.
std::vector<PictureJob> IconPictures() {
    return {
        {"NewGame.pic", NewGame},
        {"Human.pic", Human},
        {"Computer.pic", [] { return Computer(false); }},
        {"Computer2.pic", [] { return Computer(true); }},
        {"Paix.pic", Peace},
        {"NewMail.pic", NewMail},
        {"WarReport.pic", WarReport},
        {"Alliance.pic", Alliance},
        {"Corvanet.pic", Corvanet},
        {"Bulb.pic", Bulb},
    };
}

const std::vector<PictureJob>& Pictures() {
    // Built once on the first call, as a function-local static, by joining scenes, places and
    // icons in that order. Later calls return the same vector.
    static const std::vector<PictureJob> all = [] {
        std::vector<PictureJob> v = ScenePictures();
        for (auto& p : PlacePictures())
            v.push_back(p);
        for (auto& p : IconPictures())
            v.push_back(p);
        return v;
    }();
    return all;
}

} // namespace assetgen::art
