// A server game from creation on: its settings in the document, players joining up to the maximum, the
// game a player receives, the turns, and the end of the game (killing a player, winning).
#include "server_scene.h"

#include "base/errors.h"
#include "game/formats/map_file.h"
#include "game/model/game_options.h"
#include "game/model/unit_types.h"
#include "server/game/request_refused.h"

namespace corvane {
namespace {

using test::ClientSeat;
using test::ServerScene;

// Fixed time used both as the game's creation time and as the join time, so turnTime and the
// players' time stamps can be checked against it exactly.
constexpr std::uint32_t kNow = 1'700'000'000;

// Builds the path of a map in the game directory named by CORVANE_GAME_DIR; MapPath() later keeps
// only the file name.
std::string ShippedMap(const char* name) {
    return std::string(CORVANE_GAME_DIR) + "/" + name;
}

TEST(AuthoritativeGame, ANewGameOnAShippedBattlefieldTakesPlayersUpToItsMaximum) {
    NewGameOptions o = test::TestOptions();
    o.maxPlayers = 4;
    o.minPlayers = 3;
    o.factoriesOff = true;
    o.noPeace = true;
    o.lastAir = 40;
    // The same options set bits in the document: the server-game bit always, plus one bit each for
    // factoriesOff and noPeace; minPlayers goes to settings.bytesB[0] and lastAir to lastAirUnit.
    const auto game = AuthoritativeGame::Create(o, ShippedMap("Borelia.Map"), CORVANE_DATA_DIR, kNow, 7);
    const CCorvane95Doc& doc = game->Doc();
    namespace opt = game_options;
    EXPECT_EQ(doc.gameOptions, opt::kServerGame | opt::kNoFactories | opt::kNoPeace);
    EXPECT_EQ(doc.settings.bytesB[0], 3);
    EXPECT_EQ(doc.lastAirUnit, 40);
    // The width comes from the Borelia map itself, not from the options.
    EXPECT_EQ(doc.width, 140);
    EXPECT_EQ(doc.turnTime, kNow);
    EXPECT_EQ(doc.playerCount, 0);
    EXPECT_EQ(doc.MapPath(), "Borelia.Map");

    // Players get slots in join order: SpielerA 0, SpielerB 1, SpielerC 2, SpielerD 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game->Join("Spieler" + std::string(1, static_cast<char>('A' + i)), kNow + i), i);
    // A fifth player finds no place, since maxPlayers is 4, and gets -1 rather than an exception.
    EXPECT_EQ(game->Join("Zuviel", kNow), -1);
    // A name already in the game gets its old slot back and takes no second place.
    EXPECT_EQ(game->Join("SpielerB", kNow), 1) << "a player joins once";
    EXPECT_EQ(game->SlotOf("SpielerC"), 2);
    EXPECT_EQ(game->SlotOf("Niemand"), -1);
    // A joining player starts with 225 money, and the time stamp is the time passed to Join (kNow
    // + 3 for the fourth).
    EXPECT_EQ(doc.PlayerAt(3).Money(), 225);
    EXPECT_EQ(doc.PlayerAt(3).TimeStamp(), kNow + 3);
    // An empty name and a 20-letter name are refused with an exception, unlike a full game.
    EXPECT_THROW(game->Join("", kNow), RequestRefused);
    EXPECT_THROW(game->Join(std::string(20, 'x'), kNow), RequestRefused);

    ClientSeat client(CORVANE_DATA_DIR);
    // The stream for slot 2 makes that slot the client's local player and carries all four players
    // and the same tiles as the server.
    client.Open(game->StreamFor(2));
    EXPECT_EQ(client.doc.localPlayer, 2);
    EXPECT_EQ(client.doc.playerCount, 4);
    EXPECT_TRUE(client.doc.gameOptions & opt::kServerGame);
    EXPECT_EQ(client.doc.PlayerAt(2).Name(), "SpielerC");
    EXPECT_EQ(client.doc.tiles, doc.tiles);
    // Only slots 0 to 3 hold players, so asking for slot 4 throws.
    EXPECT_THROW(game->StreamFor(4), std::out_of_range);
}

TEST(AuthoritativeGame, AnAllianceGameWaitsForItsTeamsWhoseMembersAreAllies) {
    NewGameOptions o = test::TestOptions();
    // With style 1, maxPlayers counts alliances and minPlayers the players in each, so 2 × 2 gives
    // four places.
    o.style = 1;
    o.maxPlayers = 2; // alliances
    o.minPlayers = 2; // players in each
    const auto game = AuthoritativeGame::Create(o, ShippedMap("Borelia.Map"), CORVANE_DATA_DIR, kNow, 3);
    const CCorvane95Doc& doc = game->Doc();
    EXPECT_TRUE(doc.gameOptions & game_options::kAlliance);
    for (const char* name : {"Anna", "Bernd", "Cora"})
        game->Join(name, kNow);
    // bytesB[3] counts the places still open: 1 after three joins, 0 after Dora's.
    EXPECT_EQ(doc.settings.bytesB[3], 1) << "one place open: the end of the game waits for it";
    EXPECT_EQ(game->Join("Dora", kNow), 3);
    EXPECT_EQ(doc.settings.bytesB[3], 0);
    EXPECT_EQ(game->Join("Emil", kNow), -1);
    game->SetAllied(0, 2);
    // Slot 7 holds no player, so nothing changes and the relation stays Neutral.
    game->SetAllied(1, 7); // no such player
    EXPECT_EQ(doc.PlayerAt(0).RelationTo(2), Relation::Allied);
    EXPECT_EQ(doc.PlayerAt(2).RelationTo(0), Relation::Allied);
    EXPECT_EQ(doc.PlayerAt(1).RelationTo(7), Relation::Neutral);
}

TEST(AuthoritativeGame, CreationRefusesWhatCannotBePlayed) {
    test::TempDir dir("corvane_server_creation");
    CCorvane95Map small;
    test::MakeFlatMap(small, 16, 16, 0);
    small.maxPlayers = 4;
    const std::string path = (dir.dir / "Klein.Map").string();
    SaveMapFile(small, path);
    NewGameOptions o = test::TestOptions();
    // The test options ask for more places than the 4 this map has.
    EXPECT_THROW(AuthoritativeGame::Create(o, path, CORVANE_DATA_DIR, kNow, 1), RequestRefused)
        << "6 > 4 places";
    o.maxPlayers = 4;
    EXPECT_NO_THROW(AuthoritativeGame::Create(o, path, CORVANE_DATA_DIR, kNow, 1));
    o.hours = 99;
    EXPECT_THROW(AuthoritativeGame::Create(o, path, CORVANE_DATA_DIR, kNow, 1), RequestRefused);
    o.hours = 18;
    // A missing map file raises FileAccessError, not RequestRefused.
    EXPECT_THROW(AuthoritativeGame::Create(o, (dir.dir / "Fehlt.Map").string(), CORVANE_DATA_DIR, kNow, 1),
                 FileAccessError);
}

TEST(AuthoritativeGame, ATurnEndsWhenEveryoneWhoIsWaitedForHasEndedIt) {
    ServerScene s;
    // Slot 2 has capitulated, so only slots 0 and 1 must end the turn.
    s.g.P(2).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
    AuthoritativeGame& game = s.Serve();
    EXPECT_FALSE(game.EveryLivingPlayerEnded());
    game.EndTurn(0);
    EXPECT_TRUE(game.HasEndedTurn(0));
    EXPECT_FALSE(game.EveryLivingPlayerEnded());
    game.EndTurn(1);
    EXPECT_TRUE(game.EveryLivingPlayerEnded()) << "a capitulated player is not waited for";
    game.EndTurn(9); // no such player: nothing happens
    // Starting the next turn takes the scene's turn from 10 to 11, sets turnTime and clears every
    // ended mark.
    game.StartNextTurn(kNow);
    EXPECT_EQ(s.Doc().turnNumber, 11);
    EXPECT_EQ(s.Doc().turnTime, kNow);
    EXPECT_FALSE(game.HasEndedTurn(0));
    EXPECT_FALSE(game.EveryLivingPlayerEnded());
}

TEST(AuthoritativeGame, AfterTurn255TheEconomyStillCountsTheTurnsPassed) {
    ServerScene s;
    s.g.doc.turnNumber = 255;
    s.g.P(0).SetLastTurn(254);
    AuthoritativeGame& game = s.Serve();
    game.StreamFor(0);
    game.StartNextTurn(kNow);
    // The turn number stays at 255 and LastTurn at 254, so the gap of one turn still remains for
    // the economy to run at the next fetch.
    EXPECT_EQ(s.Doc().turnNumber, 255);
    EXPECT_EQ(s.Doc().PlayerAt(0).LastTurn(), 254) << "one turn to run at the next fetch";
    const int before = s.Doc().PlayerAt(0).Money();
    game.StreamFor(0);
    EXPECT_GT(s.Doc().PlayerAt(0).Money(), before);
}

TEST(AuthoritativeGame, TakingABaseKillsItsPlayerOnlyFromTheFourthTurnOn) {
    // Turn 3 is refused and turn 4 is taken; the name in the Kill call uses the byte \xE4 for ä,
    // while the reply is compared with UTF-8 text.
    for (const int turn : {3, 4}) {
        ServerScene s;
        s.g.doc.turnNumber = static_cast<std::uint8_t>(turn);
        const auto base = s.g.AddUnit(1, kTypeBase, 10, 10).id;
        s.g.AddUnit(0, kTypeSoldier, 11, 10);
        s.g.Relate(0, 1, Relation::War);
        s.g.P(1).SetMoney(500);
        AuthoritativeGame& game = s.Serve();
        ApplyResult result;
        const auto reply = game.Kill(0, "B\xE4r", result);
        ASSERT_EQ(reply.size(), 1u);
        if (turn == 3) {
            EXPECT_FALSE(result.applied);
            EXPECT_EQ(reply[0], "Bär kann nicht aus dem Spiel genommen werden.");
            EXPECT_FALSE(s.Doc().PlayerAt(1).IsDead());
            continue;
        }
        EXPECT_TRUE(result.applied) << result.why;
        EXPECT_EQ(reply[0], "Bär wurde besiegt und scheidet aus dem Spiel aus.");
        EXPECT_TRUE(s.Doc().PlayerAt(1).IsDead());
        // Bär held 500; the winner's money is expected at 1000 + 475, and the base changes hands.
        EXPECT_EQ(s.Doc().PlayerAt(0).Money(), 1000 + 475);
        EXPECT_EQ(s.Object(base)->owner, 0);
        EXPECT_FALSE(game.ApplyLine(1, "BUYRADAR").applied) << "the dead send nothing";
    }
}

TEST(AuthoritativeGame, AClientWinningAgainstCapitulatedPlayersEndsTheGameOnTheServerToo) {
    ServerScene s;
    s.g.AddUnit(0, kTypeBase, 3, 3);
    const auto theirs = s.g.AddCity(1, 12, 12).id;
    s.g.AddUnit(2, kTypeBase, 20, 20);
    s.g.P(1).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
    s.g.P(2).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
    AuthoritativeGame& game = s.Serve();
    // Win is refused while two opponents still stand, though both have capitulated.
    EXPECT_FALSE(game.Win(0).applied) << "two opponents stand";

    ClientSeat client(CORVANE_DATA_DIR);
    client.Open(game.StreamFor(0));
    client.StartTurn(); // asks to win now (yes), kills both, and wins
    const auto sent = client.TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().line, "IWIN");
    test::ExpectAllApplied(sent, test::Deliver(game, 0, sent));
    EXPECT_TRUE(game.Finished());
    EXPECT_EQ(game.Winner(), 0);
    EXPECT_EQ(s.Object(theirs)->owner, 0);
    // After IWIN the game is over on the server with slot 0 as winner, both copies match byte for
    // byte, and further lines are refused.
    EXPECT_EQ(test::StateBytes(game.Doc()), test::StateBytes(client.doc));
    EXPECT_FALSE(game.ApplyLine(0, "BUYRADAR").applied) << "the game is over";
}

} // namespace
} // namespace corvane
