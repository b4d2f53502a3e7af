// What the server takes from a client: an honest client's turn whole, with both copies agreeing after
// it, and single commands and records that the rules allow or refuse (a refusal changes nothing).
#include "server_scene.h"

#include "game/model/unit_types.h"

#include <algorithm>
#include <functional>

namespace corvane {
namespace {

using test::ClientSeat;
using test::ServerScene;

TEST(Referee, AnHonestClientsTurnIsTakenWholeAndBothCopiesAgree) {
    ServerScene s;
    auto& g = s.g;
    g.AddUnit(0, kTypeBase, 5, 5);
    const auto soldier = g.AddUnit(0, kTypeSoldier, 6, 5).id;
    const auto dozer = g.AddUnit(0, kTypeBulldozer, 5, 7).id;
    const auto transporter = g.AddUnit(0, kTypeTransporter, 4, 5).id;
    const auto city = g.AddCity(0, 12, 12).id;
    g.AddUnit(1, kTypeBase, 20, 20);
    // Serve builds the game from the scene, so units added before it are part of the server's
    // document.
    AuthoritativeGame& game = s.Serve();

    ClientSeat client(CORVANE_DATA_DIR);
    client.Open(game.StreamFor(0));
    client.StartTurn();
    const std::string s0 = std::to_string(soldier), c0 = std::to_string(city);
    // Steps, one taken back; a soldier bought and boarding; roads (the second retiles the first), a
    // flag, a road blown up; the city window's purchases; radar, peace, holding.
    const std::vector<std::string> actions = {"select " + s0,
                                              "step e",
                                              "undo",
                                              "step s",
                                              "buy 11 5,5",
                                              "cursor 5,5",
                                              "select",
                                              "step w",
                                              "select " + std::to_string(transporter),
                                              "step n",
                                              "select " + std::to_string(dozer),
                                              "cursor 8,8",
                                              "road",
                                              "cursor 9,8",
                                              "road",
                                              "cursor 7,7",
                                              "road",
                                              "cursor 9,9",
                                              "flag",
                                              "select " + s0,
                                              "attack 7,7",
                                              "escape",
                                              "bank " + c0,
                                              "fort " + c0,
                                              "farm " + c0,
                                              "research " + c0 + " army",
                                              "tax " + c0 + " 30",
                                              "radar",
                                              "offer 1 50",
                                              "select " + s0,
                                              "hold"};
    // Every action must be taken by the client; an action it rejects sends nothing and fails here.
    for (const std::string& line : actions)
        EXPECT_TRUE(client.Act(line)) << line;
    const auto sent = client.TakeSent();
    // Among the lines sent, at least one must start with UPDGRND.
    EXPECT_TRUE(
        std::any_of(sent.begin(), sent.end(), [](const auto& m) { return m.line.starts_with("UPDGRND"); }));
    // Each message is delivered as slot 0 in the order sent and must be applied; then both
    // documents must hold the same bytes.
    test::ExpectAllApplied(sent, test::Deliver(game, 0, sent));
    EXPECT_EQ(test::StateBytes(game.Doc()), test::StateBytes(client.doc));
}

TEST(Referee, ATurnOfFoundingTradingAndConquestIsTakenWholeToo) {
    ServerScene s;
    auto& g = s.g;
    g.Relate(0, 1, Relation::War);
    g.Relate(0, 2, Relation::Allied);
    g.AddUnit(0, kTypeBase, 3, 3);
    const auto transporter = g.AddUnit(0, kTypeTransporter, 3, 3).id;
    // The Porcupine starts aboard the transporter on the base; it is held as a reference so its id
    // can be read after Serve.
    Unit& porcupine = g.AddUnit(0, kTypePorcupine, 3, 3);
    porcupine.carrier = transporter;
    g.doc.SetTile(7, 6, 91);  // a city site
    g.doc.SetTile(11, 3, 92); // iron
    const auto founder = g.AddUnit(0, kTypeSoldier, 6, 6).id;
    const auto dozer = g.AddUnit(0, kTypeBulldozer, 10, 3).id;
    const auto city = g.AddCity(0, 12, 8).id;
    const auto mine = g.AddMine(0, kTypeIronMine, 12, 6, 5).id;
    const auto truck = g.AddUnit(0, kTypeTruck, 12, 5).id;
    const auto spare = g.AddUnit(0, kTypeTruck, 12, 6).id;
    const auto grizzli = g.AddUnit(0, kTypeGrizzli, 8, 9).id;
    g.AddUnit(1, kTypeSoldier, 8, 10, 1);
    const auto invader = g.AddUnit(0, kTypeSoldier, 14, 10).id;
    g.AddCity(1, 15, 10);
    const auto raider = g.AddUnit(0, kTypeSoldier, 14, 14).id;
    g.AddMine(1, kTypeGoldMine, 15, 14);
    const auto friendly = g.AddUnit(0, kTypeSoldier, 19, 3).id;
    g.AddCity(2, 20, 3);
    // This fills a 3 × 4 block with tile 60, the tile the Table cases use for ocean, so the shark
    // can swim; the wreck sits at its north.
    for (int y = 19; y <= 22; ++y)
        for (int x = 0; x <= 2; ++x)
            g.doc.SetTile(x, y, 60);
    g.doc.SetTile(1, 20, 129); // a wreck
    const auto shark = g.AddUnit(0, kTypeShark, 1, 21).id;
    const auto walker = g.AddUnit(0, kTypeSoldier, 3, 8).id;
    AuthoritativeGame& game = s.Serve();

    ClientSeat client(CORVANE_DATA_DIR);
    client.Open(game.StreamFor(0));
    client.StartTurn();
    auto id = [](std::uint16_t v) { return std::to_string(v); };
    const std::string m = id(mine);
    // The Porcupine cannot walk: its step puts it down on the base where its transport stands.
    ASSERT_TRUE(client.Act("select " + id(porcupine.id)));
    // The client's answer to this step is not checked; only the carrier is checked later.
    client.Act("step e");
    for (const std::string& line :
         std::vector<std::string>{"select " + id(founder),
                                  "step e", // founds a city
                                  "select " + id(dozer),
                                  "step e", // opens an iron mine
                                  "select " + id(truck),
                                  "step s",
                                  "load " + m + " " + id(truck),
                                  "unload " + m + " " + id(truck),
                                  "load " + m + " " + id(truck),
                                  "select " + id(truck),
                                  "step s",
                                  "step s", // sells the ore
                                  "assign " + m + " " + id(spare),
                                  "select " + id(grizzli),
                                  "step s", // fights and moves into the cell it took
                                  "select " + id(invader),
                                  "step e", // takes Bär's city
                                  "select " + id(raider),
                                  "step e", // captures Bär's mine
                                  "select " + id(friendly),
                                  "step e", // takes over Chen's city
                                  "select " + id(shark),
                                  "step n", // explores the wreck
                                  "select " + id(walker),
                                  "goto 3,12",
                                  "bank " + id(city)}) {
        EXPECT_TRUE(client.Act(line)) << line;
    }
    const auto sent = client.TakeSent();
    // Each of these command names must start at least one line sent, so every kind of turn event
    // is refereed.
    for (const char* command : {"ESTABLISHCITY", "ESTABLISHMINE", "LOADTRUCK", "SELLORE", "ASSIGNTRUCK",
                                "ATTACK", "INVADE", "TREASURE"})
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const auto& message) {
            return message.line.starts_with(command);
        })) << command;
    test::ExpectAllApplied(sent, test::Deliver(game, 0, sent));
    EXPECT_EQ(test::StateBytes(game.Doc()), test::StateBytes(client.doc));
    // On the server the Porcupine has left its transport, and the Grizzli stands on the cell it
    // won at y 10.
    EXPECT_EQ(s.UnitOf(porcupine.id).carrier, 0);
    EXPECT_EQ(s.UnitOf(grizzli).y, 10);
}

// Adler (0) at war with Bär (1); Chen (2) is dead. Adler's soldier S0 stands alone on grass, his soldier
// I0 next to Bär's open city C1 and soldier T1; a bulldozer, a city and a base of his own.
struct Table : ServerScene {
    // Object ids filled in by the constructor, so cases can name units by member pointer.
    std::uint16_t s0, i0, dozer, c0, base0, c1, t1, base1;
    Table() {
        base0 = g.AddUnit(0, kTypeBase, 3, 3).id;
        s0 = g.AddUnit(0, kTypeSoldier, 6, 5).id;
        dozer = g.AddUnit(0, kTypeBulldozer, 3, 5).id;
        c0 = g.AddCity(0, 12, 3).id;
        i0 = g.AddUnit(0, kTypeSoldier, 14, 14).id;
        base1 = g.AddUnit(1, kTypeBase, 20, 20).id;
        c1 = g.AddCity(1, 15, 15).id;
        t1 = g.AddUnit(1, kTypeSoldier, 15, 13).id;
        g.Relate(0, 1, Relation::War);
        // Chen is marked dead, so his lines must be refused.
        g.P(2).SetStatus(kStatusDeadA | kStatusDeadB);
    }
};

// A unit's record with some of its fields changed.
std::vector<std::uint8_t> UnitRecordOf(const Unit& u, const std::function<void(Unit&)>& change) {
    // Only the listed fields are copied into a fresh Unit before the change is applied; the result
    // is serialized by UnitRecord and returned as a byte vector.
    Unit c;
    c.id = u.id;
    c.type = u.type;
    c.owner = u.owner;
    c.x = u.x;
    c.y = u.y;
    c.strength = u.strength;
    c.moves = u.moves;
    c.level = u.level;
    c.carrier = u.carrier;
    c.unitFlags = u.unitFlags;
    change(c);
    const auto r = UnitRecord(c);
    return {r.begin(), r.end()};
}

TEST(Referee, CommandsAndRecordsTheRulesAllowAreTakenAndOthersChangeNothing) {
    using Send = std::function<ApplyResult(Table&)>;
    // Sends a text built from the Table as one line of the given slot.
    auto line = [](int slot, std::function<std::string(const Table&)> text) {
        return [slot, text](Table& t) { return t.game->ApplyLine(slot, text(t)); };
    };
    auto record = [](int slot, std::function<std::vector<std::uint8_t>(const Table&)> bytes) {
        return [slot, bytes](Table& t) { return t.game->ApplyRecord(slot, bytes(t)); };
    };
    // Sends slot 0's record of a unit moved to x, y with the given moves left: from 6,5 a step to
    // 6,6 may leave 12 but not 13, two cells to 6,7 may leave 10, and three cells to 6,8 may not.
    auto unitMoved = [record](std::uint16_t Table::*unit, int x, int y, int moves) {
        return record(0, [unit, x, y, moves](const Table& t) {
            return UnitRecordOf(t.UnitOf(t.*unit), [&](Unit& u) {
                u.x = static_cast<std::uint8_t>(x);
                u.y = static_cast<std::uint8_t>(y);
                u.moves = static_cast<std::uint8_t>(moves);
            });
        });
    };
    // Reads an id out of the Table through a member pointer, for use after the Table has been
    // built.
    auto id = [](std::uint16_t Table::*member) { return [member](const Table& t) { return t.*member; }; };
    // Builds head + number + rest, for example "INVADE " + c1 + ",6".
    auto text = [](const char* head, auto first, const char* rest = "") {
        return [head, first, rest](const Table& t) { return head + std::to_string(first(t)) + rest; };
    };
    struct Case {
        const char* what;
        Send send;
        bool taken;
        // Runs on the scene before Serve, so its changes are part of the game the server starts
        // from.
        std::function<void(Table&)> before = {};
    };
    const std::vector<Case> cases = {
        {"a soldier bought at the own base", line(0, [](const Table&) { return "BUYUNIT 500,11,3,3"; }),
         true},
        {"a unit at another's base", line(0, [](const Table&) { return "BUYUNIT 500,11,20,20"; }), false},
        {"a unit beyond the player's technology", line(0, [](const Table&) { return "BUYUNIT 500,29,3,3"; }),
         false},
        {"a unit without the money", line(0, [](const Table&) { return "BUYUNIT 500,11,3,3"; }), false,
         [](Table& t) { t.g.P(0).SetMoney(40); }},
        {"a bank for the own city", line(0, text("BUYBANK ", id(&Table::c0))), true},
        {"a bank for another's city", line(0, text("BUYBANK ", id(&Table::c1))), false},
        {"the own unit sold", line(0, text("SELLUNIT ", id(&Table::s0))), true},
        {"another's unit sold", line(0, text("SELLUNIT ", id(&Table::t1))), false},
        {"a step onto grass", unitMoved(&Table::s0, 6, 6, 12), true},
        {"a step with more moves left than it leaves", unitMoved(&Table::s0, 6, 6, 13), false},
        {"two cells, as far as the moves go", unitMoved(&Table::s0, 6, 7, 10), true},
        {"three cells, beyond the moves", unitMoved(&Table::s0, 6, 8, 10), false},
        {"a step into the ocean", unitMoved(&Table::s0, 7, 5, 13), false,
         [](Table& t) { t.g.doc.SetTile(7, 5, 60); }},
        {"moves raised in place", unitMoved(&Table::s0, 6, 5, 15), false},
        {"another's unit moved",
         record(0, [](const Table& t) { return UnitRecordOf(t.UnitOf(t.t1), [](Unit& u) { u.y = 12; }); }),
         false},
        {"a record with a bad checksum",
         record(0,
                [](const Table& t) {
                    auto r = UnitRecordOf(t.UnitOf(t.s0), [](Unit&) {});
                    // Flipping the lowest bit of the last byte breaks the record's checksum.
                    r.back() ^= 1;
                    return r;
                }),
         false},
        {"a record cut short",
         record(0,
                [](const Table& t) {
                    auto r = UnitRecordOf(t.UnitOf(t.s0), [](Unit&) {});
                    // Dropping the last byte leaves a record shorter than a full one.
                    r.pop_back();
                    return r;
                }),
         false},
        {"capitulating", line(0, [](const Table&) { return "UPDSTAT Adler,33,50,0,0"; }), true},
        {"another player's status", line(0, [](const Table&) { return "UPDSTAT B\xE4r,33,50,0,0"; }), false},
        {"the automated mark", line(0, [](const Table&) { return "UPDSTAT Adler,129,50,0,0"; }), false},
        {"the base mark cleared", line(0, [](const Table&) { return "UPDSTAT Adler,0,50,0,0"; }), false},
        {"a dead player's purchase", line(2, [](const Table&) { return "BUYUNIT 500,11,3,3"; }), false},
        {"a slot that is no player", line(7, [](const Table&) { return "BUYRADAR"; }), false},
        {"a treasure draw out of range", line(0, [](const Table&) { return "TREASURE 6,5,15"; }), false},
        {"the city taken for its income", line(0, text("INVADE ", id(&Table::c1), ",6")), true},
        {"a city taken for more money", line(0, text("INVADE ", id(&Table::c1), ",100")), false},
        {"a fight with a plausible outcome",
         line(0,
              [](const Table& t) {
                  // i0 keeps its 8 and t1 ends with 8, inside the range of 6 to 8 men who may
                  // stay.
                  return "ATTACK " + std::to_string(t.i0) + ",8," + std::to_string(t.t1) + ",8";
              }),
         true},
        // Support 10, so the blow is 4 to 11 against a defence of 32: 6 to 8 men stay.
        {"a fight no draw ends so",
         line(0,
              [](const Table& t) {
                  // t1 left with 2 lies below the 6 that even the highest blow of 11 leaves.
                  return "ATTACK " + std::to_string(t.i0) + ",8," + std::to_string(t.t1) + ",2";
              }),
         false},
        {"a fight that makes the attacker stronger",
         line(0,
              [](const Table& t) {
                  // An attacker that started with 8 cannot end with 9.
                  return "ATTACK " + std::to_string(t.i0) + ",9," + std::to_string(t.t1) + ",8";
              }),
         false},
        {"a fight before the declaration of war",
         line(0,
              [](const Table& t) {
                  // This is the same line as the plausible fight, but the case resets the relation
                  // to Neutral first.
                  return "ATTACK " + std::to_string(t.i0) + ",8," + std::to_string(t.t1) + ",8";
              }),
         false, [](Table& t) { t.g.Relate(0, 1, Relation::Neutral); }},
        {"war declared on a neutral player", line(0, [](const Table&) { return "DECLAREWAR 1"; }), true,
         [](Table& t) { t.g.Relate(0, 1, Relation::Neutral); }},
        {"war declared again", line(0, [](const Table&) { return "DECLAREWAR 1"; }), false},
        {"a line that is no command", line(0, [](const Table&) { return "GIVEMONEY 1000"; }), false},
        {"a command with a field missing", line(0, [](const Table&) { return "BUYUNIT 500,11,3"; }), false},
    };
    // Each case gets a fresh Table, so a case cannot depend on the results of another.
    for (const Case& c : cases) {
        Table t;
        if (c.before)
            c.before(t);
        t.Serve();
        const auto before = test::StateBytes(t.Doc());
        const ApplyResult result = c.send(t);
        EXPECT_EQ(result.applied, c.taken) << c.what << ": " << result.why;
        // A refusal must give a reason and leave every byte of the document as it was.
        if (!result.applied) {
            EXPECT_FALSE(result.why.empty()) << c.what;
            EXPECT_EQ(test::StateBytes(t.Doc()), before) << c.what;
        }
    }
}

TEST(Referee, ATakenCellIsEnteredFreeAndAStepIsTakenBackOnlyToWhereItBegan) {
    Table t;
    t.Serve();
    AuthoritativeGame& game = *t.game;
    // Invading c1 for 6 marks its cell 15,15 as one i0 may enter free from 14,14.
    ASSERT_TRUE(game.ApplyLine(0, "INVADE " + std::to_string(t.c1) + ",6").applied);
    const Unit& i0 = t.UnitOf(t.i0);
    const auto moveIn = UnitRecordOf(i0, [](Unit& u) { u.x = u.y = 15; });
    EXPECT_TRUE(game.ApplyRecord(0, moveIn).applied) << "the invader moves in at no cost";
    // The move into 15,15 leaves i0's moves at 14, unchanged.
    EXPECT_EQ(i0.moves, 14);
    // UNDOMOVE may only restore where the last step began, 14,14, not another cell.
    EXPECT_FALSE(game.ApplyLine(0, "UNDOMOVE " + std::to_string(t.i0) + ",14,15,20,0").applied);
    EXPECT_TRUE(game.ApplyLine(0, "UNDOMOVE " + std::to_string(t.i0) + ",14,14,14,0").applied);
    EXPECT_EQ(i0.x, 14);
    // The same record is refused a second time, since the free entry was used and the undo has
    // cleared it.
    EXPECT_FALSE(game.ApplyRecord(0, moveIn).applied) << "the free entry is used up";
}

} // namespace
} // namespace corvane
