// The map's tool tip: the ground and its move cost, and what the current player may see on the cell.
#include "game/model/tile_codes.h"
#include "game/model/unit_types.h"
#include "game/testing/test_support.h"

#include "ui/cell_info.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

Unit& AddUnit(CCorvane95Doc& doc, int type, int owner, int x, int y, int strength) {
    auto u = std::make_unique<Unit>();
    u->type = static_cast<std::uint8_t>(type);
    u->owner = static_cast<std::uint8_t>(owner);
    u->x = static_cast<std::uint8_t>(x);
    u->y = static_cast<std::uint8_t>(y);
    u->strength = static_cast<std::uint8_t>(strength);
    u->moves = 14;
    Unit& ref = *u;
    doc.AddObject(std::move(u));
    return ref;
}

TEST(CellInfo, GroundCostAndTheObjectsThePlayerSees) {
    CCorvane95Doc doc;
    test::CreatePinnedMap(doc, {48, 48, true, true, 10, "", ""});
    doc.playerCount = 2;
    doc.players[0].SetName("Anna");
    doc.players[1].SetName("Bert");
    TileCode grass = 0, ocean = 0;
    for (int t = 255; t >= 0; --t) {
        if (TerrainClassOfTile(static_cast<TileCode>(t)) == TerrainClass::Grass)
            grass = static_cast<TileCode>(t);
        if (TerrainClassOfTile(static_cast<TileCode>(t)) == TerrainClass::Ocean)
            ocean = static_cast<TileCode>(t);
    }
    doc.SetTile(5, 5, grass);
    doc.SetTile(9, 9, ocean);
    AddUnit(doc, kTypeSoldier, 0, 5, 5, 8);
    AddUnit(doc, kTypePanther, 1, 5, 5, 3);
    AddUnit(doc, kTypeCommando, 1, 6, 5, 2); // a commando of another player stays hidden

    const QStringList lines = CellInfo(doc, 0, 5, 5, nullptr).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("(Zugkosten 2)"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Anna: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Anzahl 8")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Bert: ")));
    EXPECT_EQ(CellInfo(doc, 0, 6, 5, nullptr).count(u'\n'), 0);
    EXPECT_EQ(CellInfo(doc, 1, 6, 5, nullptr).count(u'\n'), 1); // his own commando

    // A soldier cannot walk on the ocean; a selected destroyer's cost counts there.
    EXPECT_TRUE(CellInfo(doc, 0, 9, 9, nullptr).endsWith(QStringLiteral("(nicht zu betreten)")));
    const Unit& ship = AddUnit(doc, kTypeDestroyer, 0, 10, 9, 1);
    EXPECT_TRUE(CellInfo(doc, 0, 9, 9, &ship).contains(QStringLiteral("Zugkosten")));
    EXPECT_TRUE(CellInfo(doc, 0, 99, 99, nullptr).isEmpty());
}

} // namespace
} // namespace corvane
