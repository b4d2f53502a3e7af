// The local turn cycle: hot-seat rotation, rounds, players wiped out, victory, the turn economy and a
// game saved in the middle of a round.
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/testing/rules_game.h"

#include "game/formats/hotseat_files.h"
#include "game/model/string_table.h"
#include "game/play/local_game.h"
#include "game/play/local_turn.h"
#include "game/rules/city_economy.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

using test::RulesGame;

// These are the log entries expected for the dead and victory dialogs: the dialog kind's number
// followed by the argument 0.
const std::string kDead = "dialog " + std::to_string(static_cast<int>(DialogKind::Dead)) + " 0";
const std::string kVictory = "dialog " + std::to_string(static_cast<int>(DialogKind::Victory)) + " 0";

// Three players at one computer, each with a base and a soldier, in round 5 of a game without connection.
struct HotSeat : RulesGame {
    // The closed link means no server, so the local turn cycle runs everything itself. Each
    // player's last turn equals the current round, so no turns are missed. Each player gets units
    // of types 3 and 11, six columns apart.
    HotSeat() {
        link.SetState(ConnectionState::Closed);
        doc.turnNumber = 5;
        doc.turnTime = 100000;
        for (int p = 0; p < 3; ++p) {
            P(p).SetLastTurn(5);
            AddUnit(p, 3, 2 + 6 * p, 2);
            AddUnit(p, 11, 2 + 6 * p, 3);
        }
    }
    void Strip(int player) {
        // The next object is fetched before the current one is removed, so the walk does not
        // follow a link from an object that is gone.
        for (GameObject* o = doc.objects.First(); o;) {
            GameObject* next = o->Next();
            if (o->owner == player)
                doc.RemoveObject(o);
            o = next;
        }
    }
    // Counts exact matches in the user log, to check that a picture or dialog was shown once and
    // not repeated.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(user.log.begin(), user.log.end(), entry));
    }
};

// Player 0 ends his turn while player 1 owns nothing. Player 1 is marked dead and skipped, and the
// turn passes to player 2 without starting a new round.
TEST(LocalTurn, RotationSkipsTheDeadAndCountsRounds) {
    HotSeat g;
    g.Strip(1);
    auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 2);
    EXPECT_EQ(out.wipedOut, std::vector<int>{1});
    EXPECT_EQ(g.P(1).Status() & kStatusDeadB, kStatusDeadB);
    EXPECT_EQ(out.roundsPassed, 0);
    EXPECT_EQ(g.doc.turnNumber, 5);
    EXPECT_TRUE(g.user.Saw("sound FIN.WAV"));
    // Message 63101 names the player who was wiped out. Message 63100 names the player whose turn
    // begins, and every other player gets a report that he enters the game.
    EXPECT_EQ(g.user.Args("message 63101"), std::vector<std::string>{"Bär"});
    EXPECT_EQ(g.Count(kDead), 1);
    EXPECT_EQ(g.user.Args("message 63100"), std::vector<std::string>{"Chen"});
    EXPECT_TRUE(g.reports.Has("*ALL*|IDS_ENTERSGAME,Chen"));

    out = EndLocalTurn(g.ctx); // past the end: a new round, one day later
    EXPECT_EQ(out.player, 0);
    EXPECT_EQ(out.roundsPassed, 1);
    EXPECT_EQ(g.doc.turnNumber, 6);
    // A new round moves the game time on by one round's seconds. The player who starts is stamped
    // with the new round number and the new time.
    EXPECT_EQ(g.doc.turnTime, 100000u + kSecondsPerRound);
    EXPECT_EQ(g.P(0).LastTurn(), 6);
    EXPECT_EQ(g.P(0).TimeStamp(), 100000u + kSecondsPerRound);

    out = EndLocalTurn(g.ctx); // the dead player is passed over without a word
    EXPECT_EQ(out.player, 2);
    EXPECT_TRUE(out.wipedOut.empty());
    EXPECT_EQ(g.Count(kDead), 1);
}

// A player without a base cannot be wiped out, even when he owns no objects, so the turn still
// goes to him.
TEST(LocalTurn, PlayersWithoutBaseAreNeverWipedOut) {
    HotSeat g;
    g.Strip(1);
    g.P(1).SetStatus(0); // still looking for a place for the base
    EXPECT_EQ(EndLocalTurn(g.ctx).player, 1);
    EXPECT_FALSE(g.P(1).IsDead());
}

// With no local player and round 0, the first turn goes to slot 0. No round passes and no economy
// runs, but the seat is still handed over and status 62215 is shown.
TEST(LocalTurn, FirstTurnOfANewGameGoesToSlotZero) {
    HotSeat g;
    g.doc.localPlayer = kNoPlayer;
    g.doc.turnNumber = 0;
    for (int p = 0; p < 3; ++p)
        g.P(p).SetLastTurn(0);
    const auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 0);
    EXPECT_EQ(g.doc.turnNumber, 0);
    EXPECT_FALSE(out.report) << "no economy in the first round";
    EXPECT_TRUE(out.handOver);
    EXPECT_TRUE(g.user.Saw("status 62215"));
}

// When only player 0 remains of two, he wins at once. Message 63102 names him, the victory dialog
// appears, and the winner record reads 1.
TEST(LocalTurn, LastPlayerStandingWinsOnce) {
    HotSeat g;
    g.doc.playerCount = 2;
    g.Strip(1);
    auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 0);
    EXPECT_TRUE(out.lastOneLeft);
    EXPECT_EQ(g.user.Args("message 63102"), std::vector<std::string>{"Adler"});
    EXPECT_TRUE(out.victory);
    EXPECT_EQ(g.Count(kVictory), 1);
    EXPECT_EQ(FinishedWinner(g.doc), 1);

    // The winner is already recorded, so ending the next turn neither wins again nor shows the
    // dialog again.
    out = EndLocalTurn(g.ctx);
    EXPECT_FALSE(out.victory);
    EXPECT_EQ(g.Count(kVictory), 1) << "the victory is shown once";
}

// A capitulated player still counts as present, while dead players of both kinds count as gone.
// Even then, the no-victory option or a minimum player count in settings byte 0 above the players
// present holds the victory back.
TEST(LocalTurn, VictoryWaitsForTheLastOpponentAndRespectsTheGameOption) {
    HotSeat g;
    g.P(1).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
    EXPECT_FALSE(EndOfGameCheck(g.ctx)) << "capitulated is not gone; without a connection nobody is asked";
    g.P(1).SetStatus(kStatusBaseEstablished | kStatusDeadB);
    g.P(2).SetStatus(kStatusBaseEstablished | kStatusDeadA);
    g.doc.gameOptions = kGameOptionNoVictory;
    EXPECT_FALSE(EndOfGameCheck(g.ctx));
    g.doc.gameOptions = 0;
    g.doc.settings.bytesB[0] = 4; // fewer players than the game's minimum
    EXPECT_FALSE(EndOfGameCheck(g.ctx));
    g.doc.settings.bytesB[0] = 0;
    EXPECT_TRUE(EndOfGameCheck(g.ctx));
}

// The server's replies to "KILL", one line at a time.
class Replies final : public ReplySource {
public:
    // An empty queue answers "[END]", so a reader that waits for the end marker always finds one.
    std::string ReadLine() override { return lines.empty() ? "[END]" : Pop(); }
    std::deque<std::string> lines;

private:
    std::string Pop() {
        auto l = lines.front();
        lines.pop_front();
        return l;
    }
};

// In a connected game, a capitulated opponent gives the victory from turn 4 on, after question
// 63110. Every remaining opponent gets a KILL line, and IWIN follows.
TEST(EndOfGame, OnlineWinByCapitulationKillsEveryRemainingOpponent) {
    RulesGame g; // connected
    Replies replies;
    // Each KILL is answered by one text line and then the end marker. The text lines are shown to
    // the user.
    replies.lines = {"Bär ist erledigt", "[END]", "Chen ist erledigt", "[END]"};
    g.ctx.replies = &replies;
    g.P(1).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
    g.P(2).SetStatus(kStatusBaseEstablished);
    g.P(0).SetRelationTo(2, Relation::Allied);
    City& taken = g.AddCity(1, 5, 5);
    City& allied = g.AddCity(2, 8, 8);
    g.doc.turnNumber = 3;
    EXPECT_FALSE(EndOfGameCheck(g.ctx)) << "not before the fourth turn";
    EXPECT_FALSE(g.user.SawPrefix("ask"));
    g.doc.turnNumber = 4;
    EXPECT_TRUE(EndOfGameCheck(g.ctx));
    EXPECT_TRUE(g.user.Saw("ask 63110"));
    EXPECT_TRUE(g.Sent("KILL B\xE4r"));
    EXPECT_TRUE(g.Sent("KILL Chen"));
    EXPECT_TRUE(g.Sent("IWIN"));
    EXPECT_TRUE(g.user.Saw("text Chen ist erledigt"));
    EXPECT_TRUE(g.P(1).IsDead());
    // The capitulated player's city passes to the winner, but the ally's city stays with its
    // owner.
    EXPECT_EQ(taken.owner, 0);
    EXPECT_EQ(allied.owner, 2) << "an ally keeps what is his";
    EXPECT_EQ(FinishedWinner(g.doc), 0) << "a server game's byte E is not ours";
}

// A player killed earlier who still owns a soldier still gets his turn. It starts with the dead
// picture and the second dead flag, and no income report.
TEST(LocalTurn, DeadPlayerSeesDeadPictureAtEveryTurnStart) {
    HotSeat g;
    g.P(1).SetStatus(kStatusBaseEstablished | kStatusDeadA); // killed, still owns a soldier
    auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 1);
    EXPECT_TRUE(out.deadAtStart);
    EXPECT_EQ(g.P(1).Status() & kStatusDeadB, kStatusDeadB);
    EXPECT_FALSE(out.report);
    EXPECT_EQ(g.Count(kDead), 1);
}

// Ending player 2's turn starts a new round and player 0's turn. Because player 0's record is
// ahead of the round, no economy runs, and his last turn is simply set to the new round, 6.
TEST(LocalTurn, NoEconomyWhenTheRecordIsNotBehindTheTurn) {
    HotSeat g;
    g.AddCity(0, 5, 5, 0, 300);
    g.P(0).SetLastTurn(200); // a record ahead of the game pays nothing rather than 56 turns' worth
    g.doc.localPlayer = 2;
    const int money = g.P(0).Money();
    EXPECT_FALSE(EndLocalTurn(g.ctx).report);
    EXPECT_EQ(g.P(0).Money(), money);
    EXPECT_EQ(g.P(0).LastTurn(), 6);
}

// Player 0's turn start finishes the factory being built, which is reported by message 61355 with
// the city's name. It also completes the type-17 research, which delivers exactly one unit and
// opens the new-unit dialog.
TEST(LocalTurn, TurnStartCompletesResearchAndFinishesFactories) {
    HotSeat g;
    City& city = g.AddCity(0, 5, 5, kCityUniversity | kCityFactoryBuilding, 400);
    city.food = 99;
    city.research = 17;
    g.doc.localPlayer = 2;
    EndLocalTurn(g.ctx);
    EXPECT_EQ(city.cityFlags & kCityFactory, kCityFactory);
    EXPECT_EQ(g.user.Args("message 61355"), std::vector<std::string>{"Ostwehr"});
    EXPECT_TRUE(g.user.SawPrefix("dialog " + std::to_string(static_cast<int>(DialogKind::NewUnit))));
    int panthers = 0;
    for (const auto& o : g.doc.objects)
        panthers += o.type == 17 && o.owner == 0;
    EXPECT_EQ(panthers, 1);
}

// Players 1 and 2 are automated and player 2 owns nothing. Ending player 0's turn passes it to
// player 1 without a hand-over and without anything reaching the user port.
TEST(LocalTurn, NobodyAtAnAutomatedSlotIsSpokenTo) {
    HotSeat g;
    g.P(1).SetStatus(kStatusBaseEstablished | kStatusAutomated);
    g.P(2).SetStatus(kStatusBaseEstablished | kStatusAutomated);
    g.Strip(2);
    const auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 1);
    EXPECT_FALSE(out.handOver);
    EXPECT_TRUE(g.user.log.empty()) << g.user.log.front();
    // Player 2 is wiped out at this step, but because he is automated no sound is played.
    EndLocalTurn(g.ctx); // player 2 is wiped out without a picture
    EXPECT_TRUE(g.P(2).IsDead());
    EXPECT_FALSE(g.user.Saw("sound FIN.WAV"));
}

// A computer player's seat is operated at this computer when there is no server: its units get their
// moves back and its cities pay; online the seat is left to whoever operates it.
TEST(LocalTurn, AComputerSeatRunsItsEconomyOnlyWithoutAServer) {
    // The automated player 1 is one turn behind. Without a server his turn start runs here, giving
    // a report, moves back and income. Online none of that happens.
    for (const bool online : {false, true}) {
        HotSeat g;
        g.link.SetState(online ? ConnectionState::InGame : ConnectionState::Closed);
        g.P(1).SetStatus(kStatusBaseEstablished | kStatusAutomated);
        g.P(1).SetLastTurn(4);
        g.doc.localPlayer = 0;
        Unit* soldier = nullptr;
        // HotSeat gives each player exactly one unit of type 11, so a soldier is always found
        // here.
        for (auto& o : g.doc.objects)
            if (o.owner == 1 && o.type == 11)
                soldier = static_cast<Unit*>(&o);
        soldier->moves = 10;
        const int money = g.P(1).Money();
        const auto out = EndLocalTurn(g.ctx);
        EXPECT_EQ(out.player, 1);
        EXPECT_EQ(out.report.has_value(), !online);
        EXPECT_EQ(soldier->moves > 10, !online);
        EXPECT_EQ(g.P(1).Money() > money, !online) << "the floor of a player with a base";
    }
}

TEST(LocalTurn, SinglePlayerRoundPassesOnlyWithABase) {
    HotSeat g;
    g.doc.playerCount = 1;
    g.P(0).SetStatus(0);
    EndLocalTurn(g.ctx);
    EXPECT_EQ(g.doc.turnNumber, 5);
    g.P(0).SetStatus(kStatusBaseEstablished);
    const auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(g.doc.turnNumber, 6);
    EXPECT_EQ(g.doc.turnTime, 100000u + kSecondsPerRound);
    EXPECT_FALSE(out.handOver);
    EXPECT_FALSE(out.victory) << "a game of one is never won";
}

// The round ends at 8 while player 0 last started at 6, so two turns are paid. The ghost town of
// population 85 is deleted during the turn start, and player 1's city is not counted.
TEST(LocalTurn, EconomyPaysTheCitiesAndMinesOfEveryTurnMissed) {
    HotSeat g;
    g.doc.turnNumber = 7;
    g.P(0).SetLastTurn(6); // two turns since the last start once the round is over
    City& a = g.AddCity(0, 5, 5, kCityBank, 2000);
    City& b = g.AddCity(0, 9, 9, 0, 300);
    b.taxRate = 70; // over-taxed from now on
    City& ghost = g.AddCity(0, 12, 12, 0, 85);
    ghost.SetName("Leer");
    const std::uint16_t ghostId = ghost.id; // the ghost town is deleted by the turn start
    for (City* c : {&a, &b, &ghost})
        c->food = 99;             // well fed: the sum stays above the floor
    g.AddCity(1, 14, 14, 0, 500); // not ours
    Mine& truckMine = g.AddMine(0, 8, 3, 9, 12);
    truckMine.mineFlags = kMineTruckAssigned;
    Mine& plain = g.AddMine(0, 2, 3, 11, 1);
    Unit& soldier = g.AddUnit(0, 11, 4, 4);
    soldier.moves = 10;

    // The expected figures, reckoned on twin cities.
    int citySum = 0;
    // The twins carry only the fields the economy reads, so the expected income is worked out
    // without changing the real cities that later checks compare.
    for (const City* c : {&a, &b, &ghost}) {
        City twin;
        twin.x = c->x;
        twin.y = c->y;
        twin.population = c->population;
        twin.taxRate = c->taxRate;
        twin.food = c->food;
        twin.cityFlags = c->cityFlags;
        citySum += RunCityEconomy(twin, g.doc).income;
    }
    // Mines are expected to pay (9 + 0 + 1) * 15 = 150 per turn.
    const int mineSum = (9 + 0 + 1) * 15;
    const int money = g.P(0).Money();

    // The preview works out the same sums as a turn start, but it leaves the money, the mine stock
    // and the population as they were.
    const CityReport preview = PreviewIncome(g.ctx);
    EXPECT_EQ(preview.citySum, citySum);
    EXPECT_EQ(preview.mineSum, mineSum);
    EXPECT_EQ(preview.title, "Erwartetes Einkommen");
    EXPECT_EQ(g.P(0).Money(), money) << "the preview changes nothing";
    EXPECT_EQ(truckMine.amount, 12);
    EXPECT_EQ(a.population, 2000);

    // Ending player 2's turn closes the round and starts player 0's turn, which runs his economy.
    g.doc.localPlayer = 2;
    const auto out = EndLocalTurn(g.ctx);
    ASSERT_TRUE(out.report);
    const CityReport& r = *out.report;
    EXPECT_EQ(r.turns, 2);
    EXPECT_EQ(r.caption, "2 Züge");
    EXPECT_EQ(r.citySum, citySum);
    EXPECT_EQ(r.mineSum, mineSum);
    // Both turns pay the same per-turn sums, so the total is 2 * (citySum + mineSum) and is added
    // to the money.
    EXPECT_EQ(r.total, 2 * (citySum + mineSum));
    EXPECT_EQ(g.P(0).Money(), money + r.total);
    // The ghost town still has its row although it was deleted.
    ASSERT_EQ(r.rows.size(), 3u);
    // Over the two turns the truck mine's stock falls from 12 to 3, while the plain mine's stock
    // rises from 1 to 3.
    EXPECT_EQ(truckMine.amount, 3);
    EXPECT_EQ(plain.amount, 3) << "a mine without truck stocks up once per turn missed";
    EXPECT_GT(soldier.moves, 10);
    EXPECT_EQ(g.doc.objects.FindById(ghostId), nullptr) << "the ghost town is gone";
    EXPECT_EQ(g.user.Args("message 63103"), std::vector<std::string>{"Leer"});
    EXPECT_TRUE(g.user.Saw("sound FRIC.WAV"));
    // The over-taxed city shows "zu hoch" in its tax column. The ghost town shows "Geister"
    // instead of its population. The banked city shows ten times its population, a 50% tax and its
    // income followed by "$".
    for (const auto& row : r.rows) {
        if (row.cityId == b.id) {
            EXPECT_EQ(row.cells[2], "zu hoch");
        } else if (row.ghostTown) {
            EXPECT_EQ(row.cells[1], "Geister");
        } else {
            EXPECT_EQ(row.cells[1], std::to_string(a.population * 10));
            EXPECT_EQ(row.cells[2], "50%");
            EXPECT_EQ(row.cells[4], std::to_string(row.income) + "$");
        }
    }
    // The last turn ends up at the new round number, 8.
    EXPECT_EQ(g.P(0).LastTurn(), 8);
}

// A food value of -4, stored in a byte, makes the city starve. Its own income stays below 5, while
// the city sum is raised to the floor of 5. A single turn is captioned "Gestern", and starvation
// is reported by message 63104.
TEST(LocalTurn, CitySumHasAFloorAndStarvationIsReported) {
    HotSeat g;
    City& c = g.AddCity(0, 5, 5, 0, 300);
    c.food = static_cast<std::uint8_t>(-4); // starving: no farms around
    g.doc.localPlayer = 2;
    auto out = EndLocalTurn(g.ctx);
    ASSERT_TRUE(out.report);
    EXPECT_LT(out.report->rows[0].income, 5);
    EXPECT_EQ(out.report->citySum, 5);
    EXPECT_EQ(out.report->cityIncome, out.report->rows[0].income);
    EXPECT_EQ(out.report->caption, "Gestern");
    EXPECT_EQ(out.report->rows[0].cells[3], "Verhungern");
    EXPECT_TRUE(g.user.SawPrefix("message 63104"));
}

// Player 1 has his turn start and income before the save. The loaded game resumes with player 1 in
// round 5, and ending his turn moves on without paying him again.
TEST(LocalTurn, SavedInTheMiddleOfARoundTheNextPlayerContinues) {
    const auto dir = std::filesystem::temp_directory_path() / "corvane_local_turn_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Runde.Sav").string();
    HotSeat g;
    g.AddCity(1, 5, 5, 0, 400);
    g.P(1).SetLastTurn(4);
    g.doc.SetMapPath("Borelia.Map");
    ASSERT_TRUE(EndLocalTurn(g.ctx).report); // player 1 has had his turn start and his income
    const int moneyOfOne = g.P(1).Money();
    // The winner record reads settings byte E, so setting it to 3 here shows up as winner 3 after
    // loading.
    g.doc.settings.byteE = 3; // a victory already shown
    SaveGameFile(g.doc, path);

    HotSeat h;
    LoadGameFile(h.doc, path);
    EXPECT_EQ(h.doc.localPlayer, 1);
    EXPECT_EQ(h.doc.turnNumber, 5);
    EXPECT_EQ(h.doc.turnTime, 100000u);
    EXPECT_EQ(FinishedWinner(h.doc), 3);
    EXPECT_EQ(h.P(1).LastTurn(), 5);
    // Loading does not pay again; the end of player 1's turn hands over to player 2, then a new round.
    auto out = EndLocalTurn(h.ctx);
    EXPECT_EQ(out.player, 2);
    EXPECT_EQ(h.P(1).Money(), moneyOfOne);
    out = EndLocalTurn(h.ctx);
    EXPECT_EQ(out.player, 0);
    EXPECT_EQ(h.doc.turnNumber, 6);
    EXPECT_TRUE(out.report);
    std::filesystem::remove_all(dir);
}

// Suggested names start with the given name for slot 0. The scripted random value of 2 picks the
// third line for slot 1, and slot 2 wraps around to the first line.
TEST(LocalGame, PlayersAreAddedRemovedAndSuggested) {
    RulesGame g;
    PrepareLocalGame(g.doc, g.Sources());
    EXPECT_EQ(g.doc.localPlayer, kNoPlayer);
    test::ScriptedRandom random({2});
    SuggestPlayerNames(g.doc, {random, g.clock}, "Wotan", {"Kranz", "Wendt", "Falk"});
    EXPECT_EQ(g.P(0).Name(), "Wotan");
    EXPECT_EQ(g.P(1).Name(), "Falk") << "two lines skipped";
    EXPECT_EQ(g.P(2).Name(), "Kranz") << "wrapping at the end";
    // Added names are stored with a capital first letter. Passing a level of 3 makes the player
    // automated at that computer level.
    for (const char* name : {"anna", "berta"})
        AddLocalPlayer(g.doc, g.Sources(), name);
    AddLocalPlayer(g.doc, g.Sources(), "clara", 3); // a computer player
    EXPECT_EQ(g.P(0).Name(), "Anna");
    EXPECT_FALSE(g.P(0).IsAutomated());
    EXPECT_EQ(g.P(0).ComputerLevel(), 0);
    // Removing slot 0 moves the later players down whole, keeping the computer player's level. The
    // removed name is offered again in the last slot.
    RemoveLocalPlayer(g.doc, g.Sources(), 0);
    EXPECT_EQ(g.doc.playerCount, 2);
    EXPECT_EQ(g.P(0).Name(), "Berta");
    EXPECT_EQ(g.P(1).Name(), "Clara");
    EXPECT_TRUE(g.P(1).IsAutomated()) << "the computer player moved down whole";
    EXPECT_EQ(g.P(1).ComputerLevel(), 3);
    EXPECT_EQ(g.P(9).Name(), "Anna") << "offered again";
    // Adding stops at 10 players, which is the limit both for adding and for a game that can
    // start.
    while (AddLocalPlayer(g.doc, g.Sources(), "x"))
        ;
    EXPECT_EQ(g.doc.playerCount, 10);
    EXPECT_FALSE(CanAddPlayer(g.doc));
    EXPECT_TRUE(CanStartGame(g.doc));
    AddLocalPlayer(g.doc, g.Sources(), "EinSehrLangerNameDerNichtPasst");
    EXPECT_EQ(g.doc.playerCount, 10);
}

// A flat map of 20 by 16 tiles is saved under the default name, so both games below can load it.
TEST(LocalGame, CreatedOnAMapFileAndHandedToTheFirstPlayer) {
    const auto dir = std::filesystem::temp_directory_path() / "corvane_local_game_test";
    std::filesystem::create_directories(dir);
    {
        CCorvane95Map map;
        test::MakeFlatMap(map, 20, 16, 0);
        SaveMapFile(map, (dir / kDefaultLocalMap).string());
    }
    RulesGame one;
    // An empty map name falls back to the default map. A single player gets the first turn at
    // once.
    CreateLocalGame(one.doc, one.Sources(), "", {"solo"}, dir.string());
    EXPECT_EQ(one.doc.localPlayer, 0) << "a single player plays at once";
    EXPECT_EQ(one.doc.width, 20);
    EXPECT_EQ(one.doc.MapPath(), kDefaultLocalMap);

    RulesGame g;
    g.link.SetState(ConnectionState::Closed);
    CreateLocalGame(g.doc, g.Sources(), kDefaultLocalMap, {"Anna", "Bert"}, dir.string());
    EXPECT_EQ(g.doc.localPlayer, kNoPlayer);
    EXPECT_EQ(g.doc.playerCount, 2);
    // Two players start with no one at the seat and $225 each. The first turn end hands over to
    // player 0 with message 63100 and, since he has no base, the welcome tip.
    EXPECT_EQ(g.P(0).Money(), 225);
    const auto out = EndLocalTurn(g.ctx);
    EXPECT_EQ(out.player, 0);
    EXPECT_EQ(g.user.Args("message 63100"), std::vector<std::string>{"Anna"});
    EXPECT_TRUE(g.user.Saw("message 63106")) << "the welcome tip without a base";
    // A map file that does not exist makes game creation throw.
    EXPECT_THROW(CreateLocalGame(g.doc, g.Sources(), "Fehlt.Map", {"Anna"}, dir.string()), std::exception);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace corvane
