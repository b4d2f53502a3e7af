// Cities, mines, the base, overlays and markers.
#include "structure_sprites.h"

#include "sprite_kit.h"

namespace assetgen::art {
namespace {

using namespace kit;

// A house: walls and a roof in the owner's colour.
void House(SpritePainter& p, double x, double y, double w, double h, Colour walls, bool flat = false) {
    // Every FillShaded call in this file passes its shape's own top and bottom y as the last two
    // arguments, here the wall top y - h and the ground line y, so keep them in step when a shape
    // moves or resizes.
    p.FillShaded(Rect(x, y - h, w, h), walls, 1.05, 0.85, y - h, y);
    // With flat set, a team-coloured bar lies along the wall top. Otherwise a triangular roof
    // overhangs one unit on each side, with its apex w * 0.45 above the wall, so w = 9 gives a
    // peak 4.05 high.
    if (flat)
        p.Fill(Rect(x - 0.5, y - h - 1.5, w + 1, 1.8), kTeam);
    else
        p.Fill(Poly({{x - 1, y - h + 0.3}, {x + w / 2, y - h - w * 0.45}, {x + w + 1, y - h + 0.3}}), kTeam);
    // The door is drawn last so that it sits over the walls. It is 0.26 w wide, starts at 0.38 w
    // and rises 0.55 h from the ground line.
    p.Fill(Rect(x + w * 0.38, y - h * 0.55, w * 0.26, h * 0.55), Rgb8(90, 60, 40));
}

// Takes a centre x, a ground line y and a radius r.
void Igloo(SpritePainter& p, double cx, double y, double r) {
    // An arc from pi to 2 pi in cairo's y-down space runs over the top, so each arc here fills a
    // dome that stands on the ground line y.
    p.Fill([=](cairo_t* cr) { cairo_arc(cr, cx, y, r, M_PI, 2 * M_PI); }, kWhite);
    // An inner arc at 0.62 r, stopped just short of the ground on both sides, gives the dome a
    // course line.
    p.Stroke([=](cairo_t* cr) { cairo_arc(cr, cx, y, r * 0.62, M_PI * 1.05, M_PI * 1.95); },
             Rgb8(180, 200, 226), 0.7);
    // The entrance is a smaller dome shifted 0.35 r to the right in the team colour. Its dark
    // opening is drawn after it, at about half that radius.
    p.Fill([=](cairo_t* cr) { cairo_arc(cr, cx + r * 0.35, y, r * 0.42, M_PI, 2 * M_PI); }, kTeam);
    p.Fill([=](cairo_t* cr) { cairo_arc(cr, cx + r * 0.35, y, r * 0.24, M_PI, 2 * M_PI); }, Rgb8(40, 40, 50));
}

// Uses the same x, ground-line y, width and height convention as House.
void Adobe(SpritePainter& p, double x, double y, double w, double h) {
    p.FillShaded(Rect(x, y - h, w, h), Rgb8(216, 176, 120), 1.1, 0.85, y - h, y);
    // The roof is a team-coloured half disc of radius 0.38 w, standing on the wall top at the
    // building's centre.
    p.Fill([=](cairo_t* cr) { cairo_arc(cr, x + w / 2, y - h, w * 0.38, M_PI, 2 * M_PI); }, kTeam);
    p.Fill(Rect(x + w * 0.35, y - h * 0.5, w * 0.3, h * 0.5), Rgb8(100, 70, 44));
}

// Uses the same x, ground-line y, width and height convention as House.
void Chalet(SpritePainter& p, double x, double y, double w, double h) {
    p.FillShaded(Rect(x, y - h, w, h), Rgb8(150, 100, 58), 1.1, 0.85, y - h, y);
    // The roof is steeper than House's, with its apex 0.75 w above the wall top, and it overhangs
    // 1.5 on each side.
    p.Fill(Poly({{x - 1.5, y - h + 1}, {x + w / 2, y - h - w * 0.75}, {x + w + 1.5, y - h + 1}}), kTeam);
    // A glazed window sits in the upper half of the wall.
    p.Fill(Rect(x + w * 0.3, y - h * 0.6, w * 0.4, h * 0.3), kGlass);
}

// Takes a base y and height h. The triangle is 0.64 h wide, and the trunk hangs 1.5 below y.
void Pine(SpritePainter& p, double x, double y, double h) {
    p.Fill(Poly({{x - h * 0.32, y}, {x, y - h}, {x + h * 0.32, y}}), Rgb8(44, 96, 56));
    p.Fill(Rect(x - 0.6, y, 1.2, 1.5), Rgb8(96, 64, 36));
}

// The team band covers the top 3 units.
void Tower(SpritePainter& p, double x, double y, double w, double h) {
    p.FillShaded(Rect(x, y - h, w, h), Rgb8(176, 184, 196), 1.15, 0.8, y - h, y);
    p.Fill(Rect(x, y - h, w, 3), kTeam);
    // Window strips start 4.5 below the top, just under the band, and repeat every 2.4 until 1.5
    // above the ground. For y = 27 and h = 14 that gives strips at 17.5, 19.9, 22.3 and 24.7, four
    // in all.
    for (double wy = y - h + 4.5; wy < y - 1.5; wy += 2.4)
        p.Fill(Rect(x + 1, wy, w - 2, 1), kGlass);
}

// The pole stands on y and is h tall. The pennant hangs from its top and reaches out to x + 7.
void Flagpole(SpritePainter& p, double x, double y, double h) {
    p.Fill(Rect(x, y - h, 0.9, h), kDarkMetal);
    p.Fill(Poly({{x + 0.9, y - h}, {x + 7, y - h + 2}, {x + 0.9, y - h + 4.5}}), kTeam);
}

// A mine in a hill: timbered entrance, a cart of ore before it.
void Mine(SpritePainter& p, Colour ore, bool glitter) {
    p.FillShaded([](cairo_t* cr) { cairo_arc(cr, 14, 26, 12, M_PI, 2 * M_PI); }, Rgb8(132, 110, 84), 1.15,
                 0.8, 14, 26);
    p.Fill([](cairo_t* cr) { cairo_arc(cr, 14, 26, 5, M_PI, 2 * M_PI); }, Rgb8(24, 20, 18));
    p.Stroke(
        [](cairo_t* cr) {
            cairo_move_to(cr, 9, 26);
            cairo_line_to(cr, 9, 20.5);
            cairo_line_to(cr, 19, 20.5);
            cairo_line_to(cr, 19, 26);
        },
        kWood, 1.6);
    p.Fill(Poly({{21, 19}, {29, 19}, {28, 24}, {22, 24}}), kTeam); // the cart
    // Three ore lumps sit 2.2 apart on the cart. The (i == 1) term raises the middle one by one
    // unit, to y 17.5.
    for (int i = 0; i < 3; ++i)
        p.Fill(Circle(22.8 + 2.2 * i, 18.5 - (i == 1), 1.6), ore);
    // The glint at (25, 17) lands on the raised middle lump.
    if (glitter)
        p.Fill(Circle(25, 17, 0.8), kWhite);
    // Wheel comes from the kit namespace.
    Wheel(p, 23, 25, 1.4);
    Wheel(p, 27, 25, 1.4);
    Flagpole(p, 6, 15, 9);
}

void Sawmill(SpritePainter& p) {
    // Everything in this drawing is at fixed positions on the sprite grid, so callers cannot move
    // it.
    p.FillShaded(Rect(5, 13, 17, 12), kWood, 1.1, 0.8, 13, 25);
    p.Fill(Poly({{3.5, 14}, {13.5, 6}, {23.5, 14}}), kTeam);
    p.Fill(Circle(24.5, 19, 4.5), Rgb8(190, 196, 200));
    p.Fill(Circle(24.5, 19, 1.3), kDarkMetal);
    // Two rounded logs lie along the ground in front, at x 6 and 12.
    for (int i = 0; i < 2; ++i)
        p.Fill(RoundRect(6 + 6 * i, 23 - 0.5, 6, 3, 1.5), Rgb8(126, 84, 46));
    p.Fill(Rect(11, 18, 4, 7), Rgb8(70, 46, 30));
}

void OilField(SpritePainter& p) {
    // The two frame legs meet at (12, 13), where the pivot disc is later drawn over them.
    p.Stroke(Line(7, 26, 12, 13), kDarkMetal, 1.3); // the pump jack's frame
    p.Stroke(Line(17, 26, 12, 13), kDarkMetal, 1.3);
    p.Fill(Poly({{2, 12}, {24, 10}, {24.5, 12.5}, {2.5, 14.5}}), kTeam); // walking beam
    p.Fill(Poly({{22.5, 9}, {27, 10}, {26, 17}, {22.5, 15}}), kMetal);   // horse head
    p.Stroke(Line(25, 16, 25, 26), kDarkMetal, 0.7);
    p.Fill(Circle(12, 13, 1.4), kDarkMetal);
    p.FillShaded(RoundRect(2, 19, 5, 7, 1), Rgb8(70, 70, 76), 1.3, 0.8, 19, 26);
}

// A factory block with a chimney and smoke, drawn beside a mine.
void Works(SpritePainter& p, double x, Colour glow) {
    p.FillShaded(Rect(x, 14, 11, 12), Rgb8(150, 140, 132), 1.1, 0.8, 14, 26);
    // The roof is a sawtooth polygon with three teeth, each rising to y 11 and dropping back to
    // 14.
    p.Fill(Poly({{x, 14},
                 {x + 3.6, 11},
                 {x + 3.6, 14},
                 {x + 7.2, 11},
                 {x + 7.2, 14},
                 {x + 11, 11},
                 {x + 11, 14}}),
           kTeam);
    p.Fill(Rect(x + 8, 4, 2.4, 8), Rgb8(120, 70, 56));
    p.Fill(Circle(x + 9.5, 2.8, 1.8), Rgb8(200, 200, 204));
    // The lit window takes its colour from the caller, so each works can show its own glow.
    p.Fill(Rect(x + 2, 19, 6, 3), glow);
}

} // namespace

// Ids 0 to 9 and 50 to 59 have drawings. True means something was drawn, and any other id returns
// false without touching the painter.
bool DrawStructure(SpritePainter& p, int sprite) {
    switch (sprite) {
    case 0: // sawmill
        Sawmill(p);
        return true;
    // Houses are listed back to front in height order only by position. The small one at ground 20
    // stands higher in the picture.
    case 1: // city on grass
        House(p, 3, 26, 9, 8, kWall);
        House(p, 18, 26, 11, 10, kWall);
        House(p, 11, 20, 8, 7, kWall);
        return true;
    case 2: // iron mine
        Mine(p, Rgb8(160, 80, 56), false);
        return true;
    case 3: // the base: a walled headquarters under its flag
        // The wall runs from x 2 to 30. The five merlons at 2, 8.2, 14.4, 20.6 and 26.8 are each
        // 3.4 wide, so the last one ends at 30.2.
        p.FillShaded(Rect(2, 18, 28, 8), kStone, 1.1, 0.8, 18, 26);
        for (int i = 0; i < 5; ++i)
            p.Fill(Rect(2 + 6.2 * i, 16, 3.4, 2.5), kStone);
        p.FillShaded(Rect(9, 10, 14, 9), Rgb8(120, 128, 116), 1.15, 0.8, 10, 19);
        p.Fill(Rect(8, 9, 16, 2), kTeam);
        p.Fill(Rect(14, 20, 4, 6), Rgb8(60, 50, 40));
        p.Fill(Rect(11, 12.5, 2.5, 2), kGlass);
        p.Fill(Rect(18.5, 12.5, 2.5, 2), kGlass);
        Flagpole(p, 15.5, 9, 8);
        return true;
    case 4: // city on snow: igloos
        Igloo(p, 9, 26, 7);
        Igloo(p, 22, 26, 6.5);
        Igloo(p, 16, 17, 4.5);
        p.Fill(Rect(20, 4, 1.2, 15), kDarkMetal);
        p.Fill(Rect(21.2, 4, 9, 6.5), kTeam); // a big flag: the igloos alone show little colour
        return true;
    case 5: // city in the desert
        Adobe(p, 3, 26, 10, 9);
        Adobe(p, 17, 26, 12, 11);
        Adobe(p, 11, 17, 8, 5);
        return true;
    case 6: // city in the forest
        Pine(p, 4, 25, 11);
        Chalet(p, 7, 26, 9, 7);
        Chalet(p, 18, 26, 10, 8);
        Pine(p, 29, 25, 10);
        return true;
    case 7: // oil field
        OilField(p);
        return true;
    case 8: // gold mine
        Mine(p, Rgb8(250, 210, 60), true);
        return true;
    case 9: // metropolis: towers
        Tower(p, 2, 27, 7, 14);
        Tower(p, 10, 27, 8, 24);
        Tower(p, 19, 27, 6, 18);
        Tower(p, 24.5, 27, 6, 11);
        return true;
    // The same sprite as id 0 with a works placed at x 2, over the building's left part.
    case 50: // sawmill with factory
        Sawmill(p);
        Works(p, 2, Rgb8(240, 160, 60));
        return true;
    case 51: // oil refinery
        OilField(p);
        p.FillShaded(RoundRect(19, 17, 10, 9, 2), Rgb8(200, 200, 206), 1.15, 0.8, 17, 26);
        p.Fill(Rect(19, 20, 10, 1.6), kTeam);
        p.Fill(Rect(26, 5, 1.8, 12), kDarkMetal);
        p.Fill(Poly({{26.9, 5}, {25, 2}, {26.9, 0.5}, {28.5, 2.5}}), Rgb8(250, 150, 40)); // the flare
        return true;
    case 52: // iron works
        // Ids 52 and 53 reuse the mine drawings of ids 2 and 8, with a works at x 19 that covers
        // the cart side.
        Mine(p, Rgb8(160, 80, 56), false);
        Works(p, 19, Rgb8(250, 120, 40));
        return true;
    case 53: // gold works
        Mine(p, Rgb8(250, 210, 60), true);
        Works(p, 19, Rgb8(250, 220, 90));
        return true;
    // Overlay badges such as this one and id 55 draw only into their corner, so they can be laid
    // over another structure.
    case 54: { // a truck assigned: a small truck badge in the lower left corner
        p.Fill(RoundRect(1, 21, 13, 10, 2.5), Rgb8(250, 236, 170));
        p.Fill(Rect(2.5, 24.5, 6, 3.5), kTeam);
        p.Fill(RoundRect(8.5, 23, 4, 5, 1), kTeam);
        Wheel(p, 4.5, 28.5, 1.4);
        Wheel(p, 10.5, 28.5, 1.4);
        return true;
    }
    case 55: // arms factory: a badge in the upper right corner
        p.FillShaded(Rect(19, 6, 12, 8), Rgb8(150, 140, 132), 1.1, 0.8, 6, 14);
        p.Fill(Poly({{19, 6}, {22, 3}, {22, 6}, {25, 3}, {25, 6}, {28, 3}, {28, 6}, {31, 3}, {31, 6}}),
               kTeam);
        p.Fill(Rect(28.5, 0.5, 2, 5), Rgb8(120, 70, 56));
        p.Fill(Rect(21, 9, 5, 2.5), Rgb8(250, 170, 60));
        return true;
    // The braces are needed because this case declares constants. Without them, jumping to the
    // later case labels would skip their initialisation.
    case 56: { // fort: a crenellated rampart with a gate across the front, towers at both ends
        const Colour stone = Rgb8(156, 148, 136);
        const Colour shadow = Rgb8(88, 82, 76);
        p.FillShaded(Rect(3, 25, 26, 6), stone, 1.15, 0.75, 25, 31);
        // The loop places merlons at x 6, 10, 14, 18 and 22, five in all, between the two towers.
        for (double x = 6; x < 26; x += 4)
            p.Fill(Rect(x, 23, 2, 2.2), stone);
        p.Fill(RoundRect(13.5, 26, 5, 5, 2), shadow); // the gate
        // The towers span 0.5 to 6.5 and 25.5 to 31.5, covering the rampart ends.
        for (double x : {0.5, 25.5}) {
            p.FillShaded(Rect(x, 20, 6, 11), stone, 1.2, 0.7, 20, 31);
            p.Fill(Rect(x, 17.5, 6, 3), kTeam);          // the owner's colours on the tower tops
            p.Fill(Rect(x + 2.4, 24, 1.2, 2.5), shadow); // an arrow slit
        }
        p.Fill(Rect(28.2, 10, 1, 8), shadow); // the banner on the right tower
        p.Fill(Poly({{29.2, 10}, {32, 12}, {29.2, 14}}), kTeam);
        return true;
    }
    case 57: // large city on snow
        Igloo(p, 7, 27, 6.5);
        Igloo(p, 25, 27, 6);
        Igloo(p, 16, 23, 7.5);
        Igloo(p, 10, 14, 4.5);
        Igloo(p, 22, 14, 4.5);
        Flagpole(p, 15.5, 14, 10);
        return true;
    case 58: // large city in the desert
        Adobe(p, 1, 27, 9, 8);
        Adobe(p, 22, 27, 9, 9);
        Adobe(p, 10, 27, 12, 13);
        Adobe(p, 3, 17, 7, 5);
        Adobe(p, 22, 17, 7, 6);
        p.Fill(Rect(15, 3, 2.2, 11), Rgb8(216, 176, 120)); // the minaret
        p.Fill(Circle(16.1, 3.5, 1.8), kTeam);
        return true;
    case 59: // large city in the forest
        Chalet(p, 1, 27, 8, 6);
        Chalet(p, 11, 27, 10, 9);
        Chalet(p, 23, 27, 8, 6);
        Chalet(p, 5, 16, 7, 5);
        Chalet(p, 19, 16, 7, 5);
        Pine(p, 15.5, 13, 10);
        return true;
    default:
        return false;
    }
}

// Ids 0 to 3 draw markers. Any other id draws nothing.
void DrawMarker(SpritePainter& p, int marker) {
    switch (marker) {
    case 0: { // the explosion
        std::vector<std::pair<double, double>> star;
        // Sixteen points alternate between radius 14.5 (even i) and 7 (odd i), pi / 8 apart, which
        // makes an eight-pointed star centred on (16, 16).
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8, r = i % 2 ? 7 : 14.5;
            star.emplace_back(16 + r * std::cos(a), 16 + r * std::sin(a));
        }
        p.Fill(Poly(star), Rgb8(240, 120, 30));
        p.Fill(Circle(16, 16, 7.5), Rgb8(252, 200, 60));
        p.Fill(Circle(15, 15, 3.5), Rgb8(255, 250, 220));
        p.Fill(Circle(8, 26, 3), Rgb8(90, 86, 84));
        p.Fill(Circle(25, 7, 2.5), Rgb8(90, 86, 84));
        break;
    }
    case 1: // attack: a red cross-hair
        p.Stroke(Circle(16, 16, 10), Rgb8(232, 40, 36), 2.4);
        // Four ticks at 0, 90, 180 and 270 degrees run from radius 5 to 14.5, crossing the ring of
        // radius 10.
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            p.Stroke(Line(16 + 5 * std::cos(a), 16 + 5 * std::sin(a), 16 + 14.5 * std::cos(a),
                          16 + 14.5 * std::sin(a)),
                     Rgb8(232, 40, 36), 2.4);
        }
        p.Fill(Circle(16, 16, 1.6), Rgb8(232, 40, 36));
        break;
    case 2: // go to: an arrow down onto a ring
        p.Stroke(EllipsePath(16, 25, 9, 3.5), Rgb8(120, 232, 110), 2.2);
        // The arrow's tip at (16, 22) lands inside the ring, whose top edge is at y 21.5.
        p.Fill(Poly({{12, 3}, {20, 3}, {20, 12}, {25, 12}, {16, 22}, {7, 12}, {12, 12}}),
               Rgb8(120, 232, 110));
        break;
    case 3: { // the cursor: four corner brackets in the player's colour
        // The corners sit at 2 and 30 on each axis, and each bracket arm is 8 long.
        const double a = 2, b = 30, l = 8;
        for (double x : {a, b})
            for (double y : {a, b}) {
                // The arms point inward: from the corner at 2 they run +8, and from the corner at
                // 30 they run -8.
                const double dx = x == a ? l : -l, dy = y == a ? l : -l;
                p.Stroke(
                    [=](cairo_t* cr) {
                        cairo_move_to(cr, x + dx, y);
                        cairo_line_to(cr, x, y);
                        cairo_line_to(cr, x, y + dy);
                    },
                    kTeam, 2.6);
            }
        break;
    }
    default:
        break;
    }
}

} // namespace assetgen::art
