// Drawing the battlefield: the order and occupancy of objects on a cell, the kinds' picture rules and
// the visibility of other players' units.
#include "game/testing/test_support.h"
#include "test_graphic_set.h"

#include "ui/battlefield_painter.h"

#include "game/model/unit_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

using test::PlayerColourIndex;
using test::SpriteColour;

// Fixture with a pinned map and two named players. The view is a 10 by 10 cell window at zoom 0
// with the cursor on window cell (0,0), so each cell is 32 pixels and the window fills the 320 by
// 320 back buffer.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::CreatePinnedMap(doc, {48, 48, false, false, 10, "", ""});
        doc.players[0].SetName("Anna");
        doc.players[1].SetName("Bert");
        // Repeats the width, height and two flags given to CreatePinnedMap, so the view and the
        // document share one map shape.
        view.map = {48, 48, false, false};
        view.mapX = 10;
        view.mapY = 10;
        view.zoom = 0;
        view.cursorX = 0;
        view.cursorY = 0;
    }

    // Builds the object kind that KindOfType picks for the type, narrows every value to one byte
    // and hands the object to the document. The caller must name a T that matches that kind,
    // because the static_cast on the result checks nothing.
    template <class T>
    T& Add(int type, int owner, int x, int y) {
        auto object = MakeObject(KindOfType(static_cast<std::uint8_t>(type)));
        object->type = static_cast<std::uint8_t>(type);
        object->owner = static_cast<std::uint8_t>(owner);
        object->x = static_cast<std::uint8_t>(x);
        object->y = static_cast<std::uint8_t>(y);
        return static_cast<T&>(*doc.AddObject(std::move(object)));
    }

    // The colour in the middle of a cell, away from the recolour corner and the transparent pixel.
    std::uint8_t Middle(int wx, int wy) const { return back.Pixel(wx * 32 + 16, wy * 32 + 16); }
    // Top-left pixel of a cell, the spot where the test sprites carry the recolour key.
    std::uint8_t Corner(int wx, int wy) const { return back.Pixel(wx * 32, wy * 32); }

    // Returns what DrawAll returns, which is the object under the cursor cell, or null when none
    // is there.
    const GameObject* Draw(const DrawState& state = {}) { return painter.DrawAll(back, view, state); }

    CCorvane95Doc doc;
    ViewGeometry view;
    // 320 pixels is the 10 cells of mapX and mapY times the 32 pixels of a cell at zoom 0.
    PicImage back{320, 320, Palette{}};
    BattlefieldPainter painter{doc, test::TestSprites()};
};

// The truck is listed after the city, yet the city's picture stays on top and the cell counts as a
// structure.
TEST_F(PainterTest, ACityKeepsItsCellAgainstLaterTransports) {
    Add<Unit>(15, 0, 2, 2); // added first, so listed after the city
    Add<City>(4, 0, 2, 2);
    Draw();
    EXPECT_EQ(Middle(2, 2), SpriteColour(UnitTypeOf(4).picture));
    EXPECT_EQ(painter.OccupancyAt(view, {2, 2}), kDrawnStructure);
}

TEST_F(PainterTest, AUnitListedBeforeTheCityIsDrawnUnderIt) {
    Add<City>(4, 0, 3, 3);
    Add<Unit>(11, 0, 3, 3); // newest first: listed before the city
    Draw();
    EXPECT_EQ(Middle(3, 3), SpriteColour(UnitTypeOf(4).picture));
    EXPECT_EQ(painter.OccupancyAt(view, {3, 3}), kDrawnStructure);
}

// Types 18 and 11 share one cell, and 11, added last and so listed first, is the one drawn. On the
// second cell the transport type 31 shows over the soldier, and the cell counts as a transport.
TEST_F(PainterTest, TheFirstUnitOfACellWinsAndTransportsShowBesideUnits) {
    Add<Unit>(18, 0, 1, 1);
    Add<Unit>(11, 0, 1, 1);
    Draw();
    EXPECT_EQ(Middle(1, 1), SpriteColour(UnitTypeOf(11).picture));
    EXPECT_EQ(painter.OccupancyAt(view, {1, 1}), kDrawnUnit);

    Add<Unit>(31, 0, 4, 1);
    Add<Unit>(11, 0, 4, 1);
    Draw();
    EXPECT_EQ(Middle(4, 1), SpriteColour(UnitTypeOf(31).picture));
    EXPECT_EQ(painter.OccupancyAt(view, {4, 1}), kDrawnTransport);
}

// Player 1's unit gets its owner's colour on the recolour corner. The opposite corner, (31,31), is
// a transparent pixel, so the ground's colour shows there.
TEST_F(PainterTest, OwnerColourReplacesTheRecolourKey) {
    Add<Unit>(11, 1, 5, 5);
    Draw();
    EXPECT_EQ(Corner(5, 5), PlayerColourIndex(1));
    EXPECT_EQ(back.Pixel(5 * 32 + 31, 5 * 32 + 31), test::TileColour(static_cast<int>(doc.TileAt(5, 5))));
}

// With amount 5 the bar covers the bottom three rows, 29 to 31. Columns 0 to 15 carry player 0's
// colour and columns 16 to 31 player 1's. The row just above the bar keeps the sprite.
TEST_F(PainterTest, MineAmountBar) {
    auto& mine = Add<Mine>(2, 0, 6, 6);
    mine.amount = 5;
    Draw();
    const int y = 6 * 32 + 29;
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(back.Pixel(6 * 32, y + row), PlayerColourIndex(0));
        EXPECT_EQ(back.Pixel(6 * 32 + 15, y + row), PlayerColourIndex(0));
        EXPECT_EQ(back.Pixel(6 * 32 + 16, y + row), PlayerColourIndex(1));
        EXPECT_EQ(back.Pixel(6 * 32 + 31, y + row), PlayerColourIndex(1));
    }
    EXPECT_NE(back.Pixel(6 * 32 + 16, y - 1), PlayerColourIndex(1));
}

// With both flags set, type 7 is drawn with sprite 54, and the right half of row 30 shows no
// player-1 bar colour.
TEST_F(PainterTest, MineWithFactoryAndTruck) {
    auto& mine = Add<Mine>(7, 0, 6, 6);
    mine.mineFlags = kMineFactory | kMineTruckAssigned;
    Draw();
    EXPECT_EQ(Middle(6, 6), SpriteColour(54));
    EXPECT_NE(back.Pixel(6 * 32 + 16, 6 * 32 + 30), PlayerColourIndex(1));
}

// Population 501 with the fort flag switches to sprite 56. Population 500 keeps the type's own
// picture, so the limit lies between 500 and 501.
TEST_F(PainterTest, BigCitiesAndTheirOverlays) {
    auto& city = Add<City>(5, 0, 1, 1);
    city.population = 501;
    city.cityFlags = kCityFort;
    auto& town = Add<City>(1, 0, 2, 1);
    town.population = 500;
    Draw();
    EXPECT_EQ(Middle(1, 1), SpriteColour(56));
    EXPECT_EQ(Middle(2, 1), SpriteColour(UnitTypeOf(1).picture));
}

// Each truck stands in its own column of row 7, and its level byte alone chooses the sprite
// checked in the middle of that cell.
TEST_F(PainterTest, TruckPictureFollowsItsCargo) {
    struct Case {
        int cargo, sprite;
    } cases[] = {{0x00, 29}, {0x13, 31}, {0x21, 30}, {0x35, 46}, {0x49, 32}};
    int x = 0;
    for (const Case& c : cases) {
        auto& truck = Add<Unit>(14, 0, x, 7);
        truck.level = static_cast<std::uint8_t>(c.cargo);
        ++x;
    }
    Draw();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Middle(i, 7), SpriteColour(cases[i].sprite)) << i;
}

// Player 1 owns both units and the view belongs to player 0. Type 20 stays hidden even with radar
// and shows only once the players are allied. Type 16 needs only the radar.
TEST_F(PainterTest, StealthUnitsOfOthersNeedRadarOrAlliance) {
    Add<Unit>(20, 1, 1, 8); // never seen by an enemy
    Add<Unit>(16, 1, 2, 8); // seen with a radar
    Draw();
    EXPECT_EQ(painter.OccupancyAt(view, {1, 8}), kDrawnNone);
    EXPECT_EQ(painter.OccupancyAt(view, {2, 8}), kDrawnNone);
    doc.players[0].SetStatus(kStatusRadar);
    Draw();
    EXPECT_EQ(painter.OccupancyAt(view, {1, 8}), kDrawnNone);
    EXPECT_EQ(painter.OccupancyAt(view, {2, 8}), kDrawnUnit);
    doc.players[0].SetRelationTo(1, Relation::Allied);
    Draw();
    EXPECT_EQ(painter.OccupancyAt(view, {1, 8}), kDrawnUnit);
}

// The carried soldier leaves the ship's picture on its cell. With unitsOnly set the city is not
// drawn, and the selected unit is left out for the cursor mark.
TEST_F(PainterTest, CarriedSelectedAndUnitsOnly) {
    auto& ship = Add<Unit>(31, 0, 3, 4);
    auto& rider = Add<Unit>(11, 0, 3, 4);
    rider.carrier = ship.id;
    Add<City>(1, 0, 5, 4);
    auto& picked = Add<Unit>(12, 0, 6, 4);
    DrawState state;
    state.selectedId = picked.id;
    state.unitsOnly = true;
    Draw(state);
    EXPECT_EQ(Middle(3, 4), SpriteColour(UnitTypeOf(31).picture));
    EXPECT_EQ(painter.OccupancyAt(view, {5, 4}), kDrawnNone);
    EXPECT_EQ(painter.OccupancyAt(view, {6, 4}), kDrawnNone);
}

// The selected unit is left to the cursor mark only while the mark draws it; the attack and goto
// markers do not, so the unit keeps its own place on the map.
TEST_F(PainterTest, SelectedUnitStaysUnderTheModeMarkers) {
    auto& picked = Add<Unit>(12, 0, 6, 4);
    struct Case {
        bool attackMode;
        bool gotoMode;
        std::uint8_t occupancy;
    };
    // Without a mode the selected unit is left out. In attack or goto mode it is drawn in its own
    // place with its own picture.
    for (const Case c :
         {Case{false, false, kDrawnNone}, Case{true, false, kDrawnUnit}, Case{false, true, kDrawnUnit}}) {
        DrawState state;
        state.selectedId = picked.id;
        state.attackMode = c.attackMode;
        state.gotoMode = c.gotoMode;
        Draw(state);
        EXPECT_EQ(painter.OccupancyAt(view, {6, 4}), c.occupancy) << c.attackMode << c.gotoMode;
        if (c.occupancy == kDrawnUnit) {
            EXPECT_EQ(Middle(6, 4), SpriteColour(UnitTypeOf(12).picture)) << c.attackMode << c.gotoMode;
        }
    }
}

// The default DrawState is drawn for player 0, who cannot see player 1's hidden base. With
// currentPlayer set to 1, the owner sees it as a structure.
TEST_F(PainterTest, HiddenBaseOnlyForItsOwner) {
    Add<Unit>(kTypeBase, 1, 2, 2);
    doc.players[1].SetStatus(kStatusBaseEstablished | kStatusBaseHidden);
    Draw();
    EXPECT_EQ(painter.OccupancyAt(view, {2, 2}), kDrawnNone);
    DrawState owner;
    owner.currentPlayer = 1;
    Draw(owner);
    EXPECT_EQ(painter.OccupancyAt(view, {2, 2}), kDrawnStructure);
}

// The unit is moved without a full redraw, and DrawCell repaints only window cell (0,0). That cell
// now holds no object and shows the bare ground.
TEST_F(PainterTest, OneCellRedrawAndTheObjectUnderTheCursor) {
    auto& unit = Add<Unit>(11, 0, 0, 0);
    EXPECT_EQ(Draw(), &unit);
    unit.x = 1;
    const GameObject* onCursor = painter.DrawCell(back, view, {}, {0, 0});
    EXPECT_EQ(onCursor, nullptr);
    EXPECT_EQ(Middle(0, 0), test::TileColour(static_cast<int>(doc.TileAt(0, 0))));
}

// In the normal mode the mark writes player 0's colour onto the recolour corner. Draw() runs again
// before the attack-mode mark so that it lands on a fresh buffer.
TEST_F(PainterTest, CursorMarkFollowsTheMode) {
    Draw();
    DrawState state;
    painter.DrawCursorMark(back, view, state);
    EXPECT_EQ(Corner(0, 0), PlayerColourIndex(0));
    state.attackMode = true;
    Draw();
    painter.DrawCursorMark(back, view, state);
    EXPECT_EQ(Corner(0, 0), test::kRecolour); // the transparent variant leaves the key as it is
}

// Sprites that let different pixels through, each its own way, so that a piece left out wrongly would
// show: transparent and recoloured pixels scattered differently in every sprite.
const SpriteTables& PatchySprites() {
    // Built once, on first use, and shared by every painter of the crowded-cell test.
    static const SpriteTables tables = [] {
        PicImage set = test::MakeTestSet();
        for (int z = 0; z < kZoomLevelCount; ++z)
            for (int k = 0; k < kObjectSpriteCount; ++k) {
                const SetPoint p = ObjectSpritePosition(z, k);
                const int s = CellSize(z);
                for (int y = 0; y < s; ++y)
                    for (int x = 0; x < s; ++x) {
                        // For example, sprite k = 0 at pixel (1,1) gives v = (1·1 + 1·2) % 11 = 3,
                        // which is recoloured, while pixel (0,0) gives v = 0, which is
                        // transparent. Values from 6 to 10 keep the test pixel.
                        const int v = (x * (k % 7 + 1) + y * (k % 5 + 2)) % 11;
                        if (v < 3)
                            set.Row(p.y + y)[p.x + x] = test::kTransparent;
                        else if (v < 6)
                            set.Row(p.y + y)[p.x + x] = test::kRecolour;
                    }
            }
        // The swatches and sprites are read from the patched set, so every piece has its own
        // pattern of holes and recolour keys.
        SpriteTables t;
        t.ReadSwatches(set);
        t.CutSprites(set);
        return t;
    }();
    return tables;
}

// Crowded cells are drawn leaving out what later pieces cover; they must look exactly as if every
// piece had been drawn in turn.
TEST(CrowdedCells, LookAsIfEveryPieceWereDrawn) {
    static constexpr int kTypes[] = {kTypeCity,  kTypeIgloo,   kTypeIronMine,  kTypeSawmill,
                                     kTypeBase,  kTypeSoldier, kTypeTruck,     kTypeTransporter,
                                     kTypeCargo, kTypeHercule, kTypePorcupine, kTypeCommando,
                                     kTypeShark, kTypeTiger,   kTypeFlag};
    // The seed switches player 0's radar on odd seeds and player 1's hidden base on seeds that are
    // not multiples of 3. The alliance with player 2 is set every time, so every visibility rule
    // is exercised.
    for (int seed = 1; seed <= 12; ++seed) {
        CCorvane95Doc doc;
        test::CreatePinnedMap(doc, {48, 48, true, true, 10, "", ""});
        SeededRandom random(static_cast<std::uint32_t>(seed));
        doc.players[0].SetStatus(seed % 2 ? kStatusRadar : 0);
        doc.players[0].SetRelationTo(2, Relation::Allied);
        doc.players[1].SetStatus(seed % 3 ? kStatusBaseHidden | kStatusBaseEstablished : 0);
        // 600 objects on the 36 cells from (0,0) to (5,5), about 17 to a cell, so nearly every
        // cell is crowded.
        for (int i = 0; i < 600; ++i) {
            const int type = kTypes[random.Below(static_cast<int>(std::size(kTypes)))];
            auto o = MakeObject(KindOfType(static_cast<std::uint8_t>(type)));
            o->type = static_cast<std::uint8_t>(type);
            o->owner = static_cast<std::uint8_t>(random.Below(4));
            o->x = static_cast<std::uint8_t>(random.Below(6));
            o->y = static_cast<std::uint8_t>(random.Below(6));
            if (o->Kind() == ObjectKind::City) {
                auto& city = static_cast<City&>(*o);
                city.population = static_cast<std::uint16_t>(random.Below(1000));
                city.cityFlags = static_cast<std::uint8_t>(random.Below(256));
            } else if (o->Kind() == ObjectKind::Mine) {
                auto& mine = static_cast<Mine&>(*o);
                mine.amount = static_cast<std::uint8_t>(random.Below(14));
                mine.mineFlags = static_cast<std::uint8_t>(random.Below(4));
            } else {
                static_cast<Unit&>(*o).level = static_cast<std::uint8_t>(random.Below(96));
            }
            doc.AddObject(std::move(o));
        }
        ViewGeometry view;
        view.map = {48, 48, true, true};
        view.mapX = 8;
        view.mapY = 8;
        // Scrolled to 46 on the 48-cell wrapping map, the 8-cell window shows 46, 47 and then 0 to
        // 5, exactly the cells that hold the objects.
        view.scrollX = 46; // across both seams
        view.scrollY = 46;
        for (int zoom = 0; zoom < kZoomLevelCount; ++zoom) {
            view.zoom = zoom;
            // Eight cells across and down at this zoom's cell size.
            const auto side = static_cast<std::uint16_t>(8 * CellSize(zoom));
            PicImage drawn(side, side, Palette{});
            PicImage reference(side, side, Palette{});
            // Both painters use the same sprites. Only `plain` draws every piece, covered or not,
            // and its output serves as the reference.
            BattlefieldPainter painter(doc, PatchySprites());
            BattlefieldPainter plain(doc, PatchySprites());
            plain.drawCovered = true;
            // The third field of the state is set on every fourth seed, so both of its values meet
            // the crowded cells.
            const DrawState state{0, 0, seed % 4 == 0, false, false};
            painter.DrawAll(drawn, view, state);
            plain.DrawAll(reference, view, state);
            // Stops at the first seed and zoom whose pictures differ in any pixel.
            ASSERT_TRUE(std::equal(drawn.Pixels().begin(), drawn.Pixels().end(), reference.Pixels().begin()))
                << "seed " << seed << " zoom " << zoom;
        }
    }
}

} // namespace
} // namespace corvane
