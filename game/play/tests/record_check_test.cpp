// What the server runs on an object record a client sent: read its head, check it against the sender,
// apply it to the game's copy.
#include "base/errors.h"
#include "game/rules/record_rules.h"
#include "game/testing/rules_game.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(ObjectRecordCheck, OnlyTheOwnerChangesHisObjectAndKeepsIt) {
    RulesGame g;
    Unit& mine = g.AddUnit(0, kTypeSoldier, 3, 3);
    Unit& theirs = g.AddUnit(1, kTypeSoldier, 5, 5);
    City& city = g.AddCity(0, 7, 7);
    struct Case {
        const char* what;
        ObjectKind kind;
        std::uint16_t id;
        int recordOwner;
        bool allowed;
    };
    // A record passes only if its object exists and has the stated kind, belongs to the sender and
    // still names the sender as owner. Id 0 and an unknown id both fail the lookup.
    for (const Case c : {
             Case{"own unit", ObjectKind::Unit, mine.id, 0, true},
             Case{"own city", ObjectKind::City, city.id, 0, true},
             Case{"another player's unit", ObjectKind::Unit, theirs.id, 1, false},
             Case{"another's unit claimed as own", ObjectKind::Unit, theirs.id, 0, false},
             Case{"own unit handed to another", ObjectKind::Unit, mine.id, 1, false},
             Case{"the kind does not match", ObjectKind::City, mine.id, 0, false},
             Case{"no such object", ObjectKind::Unit, 999, 0, false},
             Case{"id 0", ObjectKind::Unit, 0, 0, false},
         })
        EXPECT_EQ(static_cast<bool>(CheckObjectRecord(g.doc, 0, c.kind, c.id, c.recordOwner)), c.allowed)
            << c.what;
}

// The moved copy shares the unit's id, so its record passes the check. ApplyObjectRecord then
// writes x and moves into the game's own unit and returns that same object.
TEST(ObjectRecordCheck, AnAllowedRecordIsAppliedToTheObjectItNames) {
    RulesGame g;
    Unit& unit = g.AddUnit(0, kTypeSoldier, 3, 3);
    // The client's copy after a step, as its record.
    Unit moved;
    moved.id = unit.id;
    moved.type = unit.type;
    moved.owner = unit.owner;
    moved.x = 4;
    moved.y = unit.y;
    moved.strength = unit.strength;
    moved.moves = 2;
    const auto record = UnitRecord(moved);
    const RecordFields head = ReadRecordHeader(record);
    EXPECT_EQ(head.owner, 0);
    ASSERT_TRUE(CheckObjectRecord(g.doc, 0, head.kind, head.id, head.owner));
    EXPECT_EQ(&ApplyObjectRecord(g.doc, record), &unit);
    EXPECT_EQ(unit.x, 4);
    EXPECT_EQ(unit.moves, 2);

    // Once the unit is removed, the same record names no object, and applying it throws
    // FormatError.
    g.doc.RemoveObject(&unit);
    EXPECT_THROW(ApplyObjectRecord(g.doc, record), FormatError);
}

} // namespace
} // namespace corvane
