// Army, navy and air-force unit drawings.
#include "unit_sprites.h"

#include "sprite_kit.h"

namespace assetgen::art {
namespace {

using namespace kit;

// ---- Army -------------------------------------------------------------------------------------------

struct TankLook {
    // Defaults describe a medium tank: the hull spans x 5 to 27 and sits on the track line at y
    // 20, and the turret is a 10 by 5.5 box at (11, 11). Each Army case changes only the fields it
    // needs, and the rest keep these values.
    double hullX0 = 5, hullX1 = 27, trackY = 20, trackH = 6.5;
    double turretX = 11, turretY = 11, turretW = 10, turretH = 5.5;
    double gunLength = 9, gunWidth = 1.8;
    bool twinGun = false, skirts = false, antiAir = false;
};

// Layers are filled in order (tracks, skirts, hull, gun, turret, mantlet, anti-air barrels), so
// each later fill covers the earlier ones. Moving the turret fill before the barrel would expose
// the barrel's rear end, which starts 1 unit inside the turret.
void Tank(SpritePainter& p, const TankLook& t) {
    Tracks(p, t.hullX0 - 1, t.hullX1 + 1, t.trackY, t.trackH);
    if (t.skirts)
        p.FillShaded(Rect(t.hullX0 - 1, t.trackY - 0.5, t.hullX1 - t.hullX0 + 2, 3), kMetal, 1.1, 0.8,
                     t.trackY, t.trackY + 3);
    // The hull is a trapezoid whose base runs 1.5 units beyond the hull ends at trackY + 0.5 and
    // whose top is 5 units higher and narrower. With the defaults the base runs x 3.5 to 28.5 at y
    // 20.5 and the top runs 6 to 25.5 at y 15.5.
    p.Fill(Poly({{t.hullX0 - 1.5, t.trackY + 0.5},
                 {t.hullX1 + 1.5, t.trackY + 0.5},
                 {t.hullX1 - 1.5, t.trackY - 4.5},
                 {t.hullX0 + 1, t.trackY - 4.5}}),
           kTeam);
    // The gun axis lies 45% of the way down the turret and starts at its right edge. With the
    // defaults gy = 11 + 5.5 * 0.45 = 13.475 and gx = 21.
    const double gy = t.turretY + t.turretH * 0.45, gx = t.turretX + t.turretW;
    if (t.twinGun) {
        // The two barrels sit 1.1 above and 1.1 below the single-gun axis, so they are 2.2 apart
        // centre to centre.
        Barrel(p, gx - 1, gy - 1.1, gx + t.gunLength, gy - 1.1, t.gunWidth);
        Barrel(p, gx - 1, gy + 1.1, gx + t.gunLength, gy + 1.1, t.gunWidth);
    } else {
        Barrel(p, gx - 1, gy, gx + t.gunLength, gy, t.gunWidth);
        // Only single guns longer than 9 get a muzzle block, 2.5 long and 1.6 gun widths tall, at
        // the tip. Of the tanks here, only the Tiger (12) and the Scorpion (10) qualify. Twin guns
        // never get one.
        if (t.gunLength > 9)
            p.Fill(Rect(gx + t.gunLength - 2.5, gy - t.gunWidth * 0.8, 2.5, t.gunWidth * 1.6), kDarkMetal);
    }
    p.Fill(RoundRect(t.turretX, t.turretY, t.turretW, t.turretH, 2), kTeam);
    p.Fill(Rect(t.turretX + 1.5, t.turretY + t.turretH - 1.4, t.turretW - 3, 1.2),
           kDarkMetal); // mantlet shadow
    // Two thin barrels rise from the turret's top edge, each leaning 3 units back for every 5 up.
    if (t.antiAir) {
        Barrel(p, t.turretX + 2, t.turretY, t.turretX - 1, t.turretY - 5, 1.1);
        Barrel(p, t.turretX + 3.5, t.turretY, t.turretX + 0.5, t.turretY - 5, 1.1);
    }
}

// Draws in a local frame whose origin is on the ground line at (x, 27), scaled uniformly, with the
// figure extending to negative y. Pose 2 crouches, pose 1 wears a visored helmet and carries a
// shoulder launcher, and any other value gets the standard helmet and a rifle.
void Soldier(SpritePainter& p, double x, double scale, int pose) {
    // Save and Restore bracket the translate and scale, so the caller's transform is unchanged
    // afterwards.
    p.Save();
    p.Translate(x, 27);
    p.ScaleBy(scale, scale);
    // Legs, body, head and helmet; the rifle held across the chest.
    if (pose == 2) { // crouching
        p.Fill(Poly({{-3, 0}, {-1, -6}, {2, -6}, {4, 0}, {2, 0}, {0.5, -3}, {-1, 0}}), kDarkMetal);
        p.Fill(RoundRect(-3, -13, 6, 8, 2), kTeam);
        p.Fill(Circle(0.5, -15.5, 2.6), kSkin);
        p.Fill(Poly({{-2.4, -16}, {3.4, -16}, {3, -18.2}, {-2, -18.2}}), Rgb8(40, 40, 40));
        Barrel(p, -1, -9, 9, -11, 1.2);
        p.Fill(Poly({{3, -10}, {6, -14}, {7, -13}, {4.5, -9.5}}), kWhite); // the blade
    } else {
        p.Fill(Poly({{-3, 0}, {-1.5, -8}, {1.5, -8}, {3, 0}, {1.2, 0}, {0, -5}, {-1.2, 0}}), kDarkMetal);
        p.Fill(RoundRect(-3.2, -16, 6.4, 9, 2), kTeam);
        p.Fill(Circle(0, -18.5, 2.6), kSkin);
        // The helmet circle is larger than the head circle and drawn after it, so it covers the
        // top of the head.
        if (pose == 1) { // helmet with visor, launcher on the shoulder
            p.Fill(Circle(0, -19.2, 3.0), Rgb8(50, 56, 52));
            p.Fill(Rect(0, -19.5, 3.2, 1.6), kGlass);
            p.Fill(RoundRect(-7, -17.5, 14, 3.2, 1.5), Rgb8(70, 84, 60));
            p.Fill(Rect(6.5, -17.8, 2, 3.8), kDarkMetal);
        } else {
            p.Fill(Poly({{-2.8, -19}, {2.8, -19}, {2.4, -21.5}, {-2.4, -21.5}}), Rgb8(64, 76, 56));
            Barrel(p, -3, -11, 7, -14.5, 1.4);
        }
    }
    p.Restore();
}

// Any cargo value outside 1 to 4 falls to the default branch and leaves the bed empty, the same as
// 0. The wheels are drawn last so they sit over the chassis strip.
void Truck(SpritePainter& p, int cargo) {
    // Cab on the right, bed on the left, cargo by kind: 0 none, 1 iron, 2 wood, 3 oil, 4 gold.
    p.Fill(Rect(3, 19, 26, 3), kDarkMetal);
    p.Fill(RoundRect(20, 11, 9, 10, 2), kTeam);
    p.Fill(Rect(24.5, 12.5, 3.5, 4), kGlass);
    p.Fill(Rect(3, 16, 17, 3.5), kWood);
    switch (cargo) {
    case 1:
        // Four lumps are spaced 3.6 apart from x 6 to 16.8. Odd-numbered lumps sit 1 higher and
        // take the second colour.
        for (int i = 0; i < 4; ++i)
            p.Fill(Circle(6 + 3.6 * i, 14.2 - (i % 2), 2.6), i % 2 ? Rgb8(150, 76, 52) : Rgb8(118, 100, 96));
        break;
    case 2:
        // Each log is stacked 2.6 higher and 2 shorter than the one below it. The end-grain circle
        // tracks the log's right end: log 1 ends at 4 + 13 = 17, and its circle is centred at
        // 16.4, 12.1.
        for (int i = 0; i < 3; ++i) {
            p.Fill(RoundRect(4, 13.4 - 2.6 * i, 15 - 2 * i, 2.6, 1.3), Rgb8(132, 86, 48));
            p.Fill(Circle(18.4 - 2 * i, 14.7 - 2.6 * i, 1.2), Rgb8(220, 180, 120));
        }
        break;
    case 3:
        // The shading range 9.5 to 16.5 is the tank's own top and bottom.
        p.FillShaded(RoundRect(3.5, 9.5, 16, 7, 3.5), Rgb8(60, 60, 66), 1.4, 0.7, 9.5, 16.5);
        p.Fill(Rect(10, 8, 3, 2), kDarkMetal);
        break;
    case 4:
        // Three bars stand 5 apart on the bed between y 13 and 16. A fourth bar is set between y
        // 10 and 13, straddling the first two.
        for (int i = 0; i < 3; ++i)
            p.FillShaded(Poly({{4 + 5 * i, 16}, {8.5 + 5 * i, 16}, {8 + 5 * i, 13}, {4.6 + 5 * i, 13}}),
                         Rgb8(250, 206, 60), 1.2, 0.8, 13, 16);
        p.FillShaded(Poly({{6.5, 13}, {11, 13}, {10.5, 10}, {7.1, 10}}), Rgb8(250, 206, 60), 1.2, 0.8, 10,
                     13);
        break;
    default:
        break;
    }
    Wheel(p, 7, 23, 3);
    Wheel(p, 13, 23, 3);
    Wheel(p, 25, 23, 3);
}

// Draws in a frame rotated by `angle` radians about the tail at (x0, y0), with the body lying
// along +x. Since y grows downward, a negative angle lifts the nose. The nose cone reaches width *
// 1.4 past `length`, and the two fins flare backwards from the tail.
void Missile(SpritePainter& p, double x0, double y0, double angle, double length, double width) {
    p.Save();
    p.Translate(x0, y0);
    p.Rotate(angle);
    p.Fill(RoundRect(0, -width / 2, length, width, width / 2), kWhite);
    p.Fill(Poly({{length - 0.5, -width / 2}, {length + width * 1.4, 0}, {length - 0.5, width / 2}}), kTeam);
    p.Fill(Poly({{0, -width / 2}, {-1.5, -width * 1.2}, {3, -width / 2}}), kDarkMetal);
    p.Fill(Poly({{0, width / 2}, {-1.5, width * 1.2}, {3, width / 2}}), kDarkMetal);
    p.Restore();
}

// Unknown numbers fall to the default case and draw nothing. Every number that DrawUnit sends here
// has its own case.
void Army(SpritePainter& p, int sprite) {
    switch (sprite) {
    case 17: // Soldat
        Soldier(p, 15, 1.2, 0);
        break;
    case 47: // AlphaWarrior
        Soldier(p, 15, 1.25, 1);
        break;
    case 13: // Commando
        Soldier(p, 13, 1.35, 2);
        break;
    case 10: { // Panther: fast motorised infantry
        p.Fill(Poly({{3, 21}, {29, 21}, {27, 15}, {18, 15}, {16, 12}, {8, 12}, {6, 15}, {3, 16}}), kTeam);
        p.Fill(Poly({{17, 15}, {19.5, 10}, {20.5, 10}, {19, 15}}), kGlass);
        p.Fill(Circle(11, 10, 2.2), kSkin);
        Barrel(p, 12, 8.5, 21, 7, 1.3);
        Wheel(p, 8, 22, 4);
        Wheel(p, 24, 22, 4);
        break;
    }
    case 11: { // M-31 light tank
        TankLook t;
        // These comma-joined assignments form one statement that changes only the listed fields
        // and keeps every other TankLook default.
        t.hullX0 = 7, t.hullX1 = 25, t.turretX = 12, t.turretW = 8, t.turretY = 12, t.turretH = 5,
        t.gunLength = 7;
        Tank(p, t);
        break;
    }
    case 12: { // Elf: wheeled scout car
        p.Fill(Poly({{3, 22}, {29, 22}, {28, 17}, {24, 14}, {6, 14}, {3, 17}}), kTeam);
        p.Fill(RoundRect(11, 9.5, 8, 5, 2), kTeam);
        Barrel(p, 18, 11.5, 28, 11.5, 1.3);
        p.Fill(Rect(6, 15.5, 20, 1.3), kDarkMetal);
        for (int i = 0; i < 3; ++i)
            Wheel(p, 7 + 9 * i, 23, 3.3);
        break;
    }
    case 14: { // Transporter: armoured troop carrier
        p.Fill(Poly({{3, 22}, {29, 22}, {29, 14}, {25, 10}, {5, 10}, {3, 12}}), kTeam);
        p.Fill(Rect(24.5, 11.5, 3, 3), kGlass);
        for (int i = 0; i < 3; ++i)
            p.Fill(Rect(7 + 5.5 * i, 13, 3.5, 2.2), kDarkMetal);
        for (int i = 0; i < 4; ++i)
            Wheel(p, 6.5 + 6.3 * i, 23, 3.1);
        break;
    }
    case 15: { // Tiger: battle tank, long gun
        TankLook t;
        // With a gun length of 12 this tank gets the muzzle block in Tank. All its other
        // dimensions are the defaults.
        t.gunLength = 12, t.turretX = 9, t.turretW = 11;
        Tank(p, t);
        break;
    }
    case 22: { // Grizzli: heavy tank with anti-aircraft guns
        TankLook t;
        t.hullX0 = 4, t.hullX1 = 27, t.turretW = 12, t.turretX = 9, t.turretH = 6, t.turretY = 11;
        t.gunLength = 9, t.gunWidth = 2.2, t.antiAir = true;
        Tank(p, t);
        break;
    }
    case 18: { // Scorpion: heavy tank with skirts
        TankLook t;
        t.hullX0 = 4, t.hullX1 = 27, t.turretX = 8, t.turretW = 13, t.turretH = 6.5, t.turretY = 10;
        t.gunLength = 10, t.gunWidth = 2.4, t.skirts = true;
        Tank(p, t);
        break;
    }
    case 16: { // Corvane: the heaviest tank, twin guns
        TankLook t;
        // This is the only tank that sets twinGun, skirts and antiAir together, so it takes every
        // optional branch in Tank except the muzzle block.
        t.hullX0 = 3, t.hullX1 = 28, t.trackH = 7, t.trackY = 20, t.turretX = 7, t.turretW = 14;
        t.turretH = 7, t.turretY = 9, t.gunLength = 10, t.gunWidth = 1.7, t.twinGun = true, t.skirts = true;
        t.antiAir = true;
        Tank(p, t);
        // The star is filled after Tank so that it lies on top of the turret, which here spans x 7
        // to 21 and y 9 to 16.
        p.Fill(Circle(12, 12.5, 1.4), Rgb8(250, 222, 80)); // the commander's star
        break;
    }
    case 28: { // Bulldozer
        Tracks(p, 6, 24, 20, 6.5);
        p.Fill(Poly({{6, 20.5}, {24, 20.5}, {23, 14}, {8, 14}}), kTeam);
        p.Fill(RoundRect(9, 7, 8, 8, 1.5), kTeam);
        p.Fill(Rect(11, 8.5, 4.5, 4), kGlass);
        p.Stroke(Line(22, 17, 26, 20), kDarkMetal, 1.5);
        // The blade is shaded over its full height, 12 to 27, and drawn after the arm so it covers
        // the arm's end at (26, 20).
        p.FillShaded(Poly({{25, 12}, {29.5, 12}, {30, 27}, {25.5, 27}}), kMetal, 1.3, 0.8, 12, 27);
        break;
    }
    // The truck sprites map onto cargo kinds as follows: 29 none, 31 iron, 30 wood, 46 oil, and 32
    // gold.
    case 29:
        Truck(p, 0);
        break;
    case 31:
        Truck(p, 1);
        break;
    case 30:
        Truck(p, 2);
        break;
    case 46:
        Truck(p, 3);
        break;
    case 32:
        Truck(p, 4);
        break;
    case 48: { // Porcupine: defence post with anti-tank spikes
        // Two crossed spikes are drawn at x 6 and x 26, each an X 6 units wide between y 21 and
        // 27. The stone base is drawn afterwards and covers their inner arms.
        for (int i = 0; i < 2; ++i) {
            const double x = i ? 26 : 6;
            p.Stroke(Line(x - 3, 27, x + 3, 21), kDarkMetal, 1.4);
            p.Stroke(Line(x - 3, 21, x + 3, 27), kDarkMetal, 1.4);
        }
        p.FillShaded(Poly({{6, 26}, {26, 26}, {24, 17}, {8, 17}}), kStone, 1.1, 0.8, 17, 26);
        // An arc from pi to 2 pi passes through the top of the circle because y points down, so
        // this fills a dome of radius 8 standing on y 17.
        p.Fill([](cairo_t* cr) { cairo_arc(cr, 16, 17, 8, M_PI, 2 * M_PI); }, kTeam);
        p.Fill(Rect(11, 14.5, 10, 1.6), kTread);
        Barrel(p, 20, 15.3, 25, 15.3, 1.2);
        break;
    }
    case 24: { // Striker: fixed missile launcher
        p.FillShaded(Rect(5, 22, 22, 5), kStone, 1.1, 0.8, 22, 27);
        p.Fill(Poly({{9, 22}, {13, 22}, {15, 16}, {13, 16}}), kTeam);
        p.Stroke(Line(7, 21, 24, 9), kDarkMetal, 1.6);
        // The missile's tail is at (8, 18.5), and the angle of -0.6 radians tilts it about 34
        // degrees upward along the launch rail.
        Missile(p, 8, 18.5, -0.6, 15, 3);
        p.Fill(Rect(16, 19, 8, 3), kTeam);
        break;
    }
    case 23: { // Patriot: four-tube missile battery
        p.FillShaded(Rect(3, 22, 26, 5), kStone, 1.1, 0.8, 22, 27);
        // The launcher box is rotated -0.55 radians about (10, 21). The tube mouths sit at local x
        // 16.2 and y -6.5, -4.6, -2.5 and -0.6, with the lower pair pushed down a further 0.2.
        p.Save();
        p.Translate(10, 21);
        p.Rotate(-0.55);
        p.Fill(Rect(0, -8, 17, 8), kTeam);
        for (int i = 0; i < 4; ++i)
            p.Fill(Circle(16.2, -6.5 + 1.9 * i + (i > 1 ? 0.2 : 0), 0.8), kDarkMetal);
        p.Fill(Rect(0, -4.3, 17, 0.8), kDarkMetal);
        // Restore comes before the base block, so that block is drawn upright in sprite
        // coordinates.
        p.Restore();
        p.Fill(Rect(6, 17, 5, 5), kMetal);
        break;
    }
    case 20: {                                          // Artillery: towed howitzer
        p.Stroke(Line(4, 26, 15, 20), kDarkMetal, 1.8); // the trail
        // The barrel runs from (14, 17) up to (29, 7). The shield and wheel drawn afterwards hide
        // its breech.
        Barrel(p, 14, 17, 29, 7, 2.4);
        p.Fill(Poly({{12, 21}, {19, 21}, {20, 13}, {14, 12}}), kTeam); // shield
        Wheel(p, 15, 23, 4.2);
        break;
    }
    case 26: { // AirFreedom: tracked anti-aircraft guns with radar
        Tracks(p, 4, 28, 20, 6.5);
        p.Fill(Poly({{3.5, 20.5}, {28.5, 20.5}, {27, 15}, {6, 15}}), kTeam);
        p.Fill(RoundRect(11, 10, 10, 5.5, 2), kTeam);
        Barrel(p, 19, 11, 27, 3, 1.3);
        Barrel(p, 20.5, 12.5, 29, 4.5, 1.3);
        // A radar mast rises from y 10 to 6 at x 9, and its dish is centred at (8, 5.5).
        p.Stroke(Line(9, 10, 9, 6), kDarkMetal, 1);
        p.Fill(EllipsePath(8, 5.5, 3.5, 1.6), kMetal);
        break;
    }
    case 27: { // Scud: launcher truck with a big missile
        p.Fill(Rect(2, 19, 27, 3), kDarkMetal);
        p.Fill(RoundRect(22, 12, 7, 9, 1.5), kTeam);
        p.Fill(Rect(25, 13.5, 3, 3.5), kGlass);
        // The missile is drawn before the wheels, so the wheels cover the rear of the bed.
        Missile(p, 3, 17, -0.3, 19, 3.6);
        for (int i = 0; i < 4; ++i)
            Wheel(p, 5 + 6.3 * i, 23, 2.9);
        break;
    }
    case 33: { // Nuclear missile on its pad
        p.FillShaded(Rect(6, 24, 20, 4), kStone, 1.1, 0.8, 24, 28);
        p.FillShaded(RoundRect(12.5, 6, 7, 18, 3.5), kWhite, 1.05, 0.85, 6, 24);
        p.Fill(Poly({{12.5, 7.5}, {16, 1}, {19.5, 7.5}}), kTeam);
        p.Fill(Poly({{12.5, 20}, {9.5, 24}, {12.5, 24}}), kTeam);
        p.Fill(Poly({{19.5, 20}, {22.5, 24}, {19.5, 24}}), kTeam);
        p.Fill(Circle(16, 14, 2.6), Rgb8(250, 214, 40));
        for (int i = 0; i < 3; ++i) {
            // Three wedges are placed 120 degrees apart, the first centred straight up because y
            // points down. Each wedge spans 1 radian and has a radius of 2.4, which keeps it
            // inside the yellow disc of radius 2.6.
            const double a = -M_PI / 2 + i * 2 * M_PI / 3;
            p.Fill(
                [a](cairo_t* cr) {
                    cairo_move_to(cr, 16, 14);
                    cairo_arc(cr, 16, 14, 2.4, a - 0.5, a + 0.5);
                    cairo_close_path(cr);
                },
                Rgb8(30, 30, 30));
        }
        break;
    }
    case 25: { // HawkEye: fixed anti-aircraft site
        // The shading range 20 to 28 is the ellipse's own top and bottom (24 minus and plus 4).
        p.FillShaded(EllipsePath(16, 24, 12, 4), Rgb8(170, 150, 110), 1.1, 0.8, 20, 28);
        p.Fill(RoundRect(10, 16, 12, 7, 2), kTeam);
        Barrel(p, 17, 17, 27, 5, 1.4);
        Barrel(p, 15, 17, 25, 5, 1.4);
        p.Stroke(Line(7, 22, 7, 12), kDarkMetal, 1);
        p.Fill(EllipsePath(7, 11, 4, 1.8), kMetal);
        break;
    }
    default:
        break;
    }
}

// ---- Navy -------------------------------------------------------------------------------------------

void Navy(SpritePainter& p, int sprite) {
    // Each surface ship draws its wake before its hull, so the hull covers the wake. The submarine
    // has neither and uses a white waterline instead.
    switch (sprite) {
    case 34: // Scout: patrol boat
        Wake(p, 5, 26, 22);
        Hull(p, 6, 26, 20, 3, kTeam);
        p.Fill(RoundRect(12, 13, 8, 4.5, 1.5), kWall);
        p.Fill(Rect(17, 14, 2.5, 1.5), kGlass);
        Barrel(p, 22, 16, 26, 15, 1.1);
        break;
    case 39: // Cargo: containers on deck, bridge aft
        Wake(p, 2, 29, 23);
        Hull(p, 2, 28, 21, 3.5, Rgb8(70, 76, 84));
        p.Fill(Rect(4, 11, 5, 7), kWall);
        p.Fill(Rect(4.5, 12, 4, 1.5), kGlass);
        // Odd-numbered containers start 1 lower and are 1 shorter, so every container's bottom
        // lands at y 18: for example 13.5 + 4.5 and 14.5 + 3.5.
        for (int i = 0; i < 4; ++i)
            p.Fill(Rect(10 + 4.2 * i, 13.5 + (i % 2 ? 1 : 0), 3.8, 4.5 - (i % 2 ? 1 : 0)), kTeam);
        break;
    case 38: // Destroyer
        Wake(p, 2, 29, 23);
        Hull(p, 3, 28, 21, 3, kTeam);
        p.Fill(Poly({{9, 18}, {19, 18}, {18, 13}, {11, 13}}), kMetal);
        p.Fill(Rect(13, 9, 1.2, 4), kDarkMetal);
        p.Fill(RoundRect(21, 15.5, 4, 2.5, 1), kMetal);
        Barrel(p, 24, 16.5, 28.5, 16, 1);
        break;
    case 37: // Shark: submarine
        p.Stroke(Line(3, 22.5, 29, 22.5), kWhite, 1.2);
        p.Fill(EllipsePath(16, 21.5, 13, 3), kTeam);
        p.Fill(Poly({{12, 19}, {19, 19}, {18, 13}, {13.5, 13}}), kTeam);
        p.Fill(Rect(15, 10, 1, 3), kDarkMetal);
        p.Fill(Rect(12.5, 17, 7, 1.2), kDarkMetal);
        break;
    case 35: // Shooter: missile cruiser
        Wake(p, 2, 29, 23);
        Hull(p, 2, 28, 21, 3.2, kTeam);
        p.Fill(Poly({{8, 18}, {19, 18}, {18, 11}, {10, 11}}), kMetal);
        p.Fill(Rect(14, 6, 1.2, 5), kDarkMetal);
        p.Fill(EllipsePath(14.6, 6, 2.5, 1), kMetal);
        // The launcher is a white box rotated -0.7 radians about (21, 17.5), so it points up and
        // forward.
        p.Save();
        p.Translate(21, 17.5);
        p.Rotate(-0.7);
        p.Fill(Rect(0, -1.5, 7, 3), kWhite);
        p.Restore();
        break;
    case 36: // Captain: battleship
        Wake(p, 1, 30, 23);
        Hull(p, 1, 29, 21, 3.6, kTeam);
        p.Fill(Poly({{10, 18}, {20, 18}, {18.5, 10}, {12, 10}}), kMetal);
        p.Fill(Rect(14, 5, 1.5, 5), kDarkMetal);
        p.Fill(Rect(11, 11, 2.2, 4), kDarkMetal); // funnel
        p.Fill(RoundRect(21, 15, 5, 3, 1), kMetal);
        p.Fill(RoundRect(4, 15, 5, 3, 1), kMetal);
        // Each turret gets two barrels 1.4 apart. The fore pair reaches x 30 and the aft pair
        // reaches back to x 0.8.
        for (int i = 0; i < 2; ++i) {
            Barrel(p, 25, 15.5 + i * 1.4, 30, 15 + i * 1.4, 0.8);
            Barrel(p, 5, 15.5 + i * 1.4, 0.8, 15 + i * 1.4, 0.8);
        }
        break;
    default:
        break;
    }
}

// ---- Air force (seen from above, nose east) ----------------------------------------------------------

void Air(SpritePainter& p, int sprite) {
    // The nose points to larger x, so the wings extend along y. The Predator's wings span y 2 to
    // 30.
    switch (sprite) {
    case 42: // Predator: drone, long straight wings
        p.Fill(RoundRect(5, 14.8, 22, 2.6, 1.3), kMetal);
        p.Fill(Poly({{15, 15}, {17.5, 15}, {17.5, 2}, {16, 2}}), kTeam);
        p.Fill(Poly({{15, 17}, {17.5, 17}, {17.5, 30}, {16, 30}}), kTeam);
        p.Fill(Poly({{6, 15.5}, {3, 10}, {4.5, 10}, {8, 15.5}}), kMetal);
        p.Fill(Poly({{6, 16.5}, {3, 22}, {4.5, 22}, {8, 16.5}}), kMetal);
        p.Fill(EllipsePath(25, 16.1, 2.5, 1.6), kWhite);
        break;
    case 41: // Hercule: four-engined transport
        p.Fill(RoundRect(3, 13, 26, 6, 3), kMetal);
        p.Fill(Poly({{13, 13}, {18, 13}, {17, 1.5}, {14.5, 1.5}}), kTeam);
        p.Fill(Poly({{13, 19}, {18, 19}, {17, 30.5}, {14.5, 30.5}}), kTeam);
        // Four engine pods are centred at these y values, two on each wing.
        for (double y : {5.5, 9.5, 22.5, 26.5})
            p.Fill(RoundRect(16.5, y - 1, 4, 2, 1), kDarkMetal);
        p.Fill(Poly({{4, 14}, {1.5, 8.5}, {4, 8.5}, {7, 14}}), kTeam);
        p.Fill(Poly({{4, 18}, {1.5, 23.5}, {4, 23.5}, {7, 18}}), kTeam);
        p.Fill(EllipsePath(27, 16, 1.8, 1.6), kGlass);
        break;
    case 40:                                            // Apache: attack helicopter
        p.Fill(RoundRect(3, 15, 14, 2.2, 1.1), kMetal); // tail boom
        p.Fill(Rect(3, 12, 2, 8), kMetal);
        p.Fill(EllipsePath(19, 16, 8, 4), kTeam);
        p.Fill(EllipsePath(24, 16, 3, 2.4), kGlass);
        p.Fill(Rect(15, 10.5, 6, 1.6), kDarkMetal);
        p.Fill(Rect(15, 19.9, 6, 1.6), kDarkMetal);
        // The two rotor strokes cross at (19, 16), where the hub circle is filled afterwards.
        p.Stroke(Line(8, 5, 30, 27), kDarkMetal, 1.4);
        p.Stroke(Line(8, 27, 30, 5), kDarkMetal, 1.4);
        p.Fill(Circle(19, 16, 1.6), kDarkMetal);
        break;
    case 44: // Eagle: heavy bomber, swept wings
        p.Fill(RoundRect(3, 14, 26, 4, 2), kMetal);
        p.Fill(Poly({{12, 14}, {20, 14}, {11, 1.5}, {8, 1.5}}), kTeam);
        p.Fill(Poly({{12, 18}, {20, 18}, {11, 30.5}, {8, 30.5}}), kTeam);
        p.Fill(Poly({{5, 14.5}, {2, 9}, {4.5, 9}, {9, 14.5}}), kTeam);
        p.Fill(Poly({{5, 17.5}, {2, 23}, {4.5, 23}, {9, 17.5}}), kTeam);
        for (double y : {6.5, 25.5})
            p.Fill(RoundRect(11.5, y - 1, 4, 2, 1), kDarkMetal);
        p.Fill(EllipsePath(27, 16, 1.8, 1.4), kGlass);
        break;
    case 43: // Falcon: delta-winged interceptor
        p.Fill(Poly({{3, 14.5}, {30, 16}, {3, 17.5}}), kMetal);
        p.Fill(Poly({{6, 16}, {20, 16}, {8, 3}, {5, 3}}), kTeam);
        p.Fill(Poly({{6, 16}, {20, 16}, {8, 29}, {5, 29}}), kTeam);
        p.Fill(EllipsePath(21, 16, 3, 1.2), kGlass);
        break;
    case 45: // Furtif: stealth flying wing
        p.Fill(
            Poly(
                {{29, 16}, {9, 2}, {5, 4}, {8, 9}, {4, 12.5}, {7, 16}, {4, 19.5}, {8, 23}, {5, 28}, {9, 30}}),
            kTeam);
        p.Fill(Poly({{29, 16}, {18, 13}, {14, 16}, {18, 19}}), Rgb8(40, 44, 50));
        p.Fill(EllipsePath(23, 16, 2.5, 1.2), kGlass);
        break;
    default:
        break;
    }
}

} // namespace

// Sprite 49 (the flag) is drawn here, 34 to 39 go to Navy, and 40 to 45 go to Air. The Army
// numbers are 10 to 18, 20, 22 to 33 and 46 to 48. Any other number, including 19 and 21, draws
// nothing and returns false.
bool DrawUnit(SpritePainter& p, int sprite) {
    if (sprite == 49) { // the flag
        p.Fill(Rect(9, 3, 1.6, 24), kDarkMetal);
        p.Fill(
            [](cairo_t* cr) {
                // The cloth runs from the pole at x 10.5 to x 26, with its top and bottom edges
                // waving through matching curves 10 units apart.
                cairo_move_to(cr, 10.5, 4);
                cairo_curve_to(cr, 16, 2, 20, 7, 26, 5);
                cairo_line_to(cr, 26, 15);
                cairo_curve_to(cr, 20, 17, 16, 12, 10.5, 14);
                cairo_close_path(cr);
            },
            kTeam);
        // The stone base at the foot of the pole is drawn last, so it covers the pole's bottom
        // end.
        p.FillShaded(EllipsePath(10, 27, 5, 1.6), kStone, 1.1, 0.8, 25, 29);
        return true;
    }
    if (sprite >= 34 && sprite <= 39) {
        Navy(p, sprite);
        return true;
    }
    if ((sprite >= 40 && sprite <= 45)) {
        Air(p, sprite);
        return true;
    }
    if ((sprite >= 10 && sprite <= 18) || sprite == 20 || (sprite >= 22 && sprite <= 33) || sprite == 46 ||
        sprite == 47 || sprite == 48) {
        Army(p, sprite);
        return true;
    }
    return false;
}

} // namespace assetgen::art
