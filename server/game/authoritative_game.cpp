// A server game: creation, seats, the game each player receives with the server's copy of his turn
// start, and the turns.
#include "server/game/authoritative_game.h"

#include "base/errors.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/game_options.h"
#include "game/rules/turn_economy.h"
#include "server/game/game_snapshot.h"
#include "server/game/referee.h"
#include "server/game/request_refused.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace corvane {
namespace {

// Builds and drives the server's copy of one game. Create and Adopt fill a fresh ServerGameState
// from a battlefield file or a game stream and then stamp the settings through ApplySettings,
// Restore fills it from a snapshot, and every later call changes that one state. Join seats
// players in order and reapplies the settings, so the open alliance places follow the player
// count. StreamFor serializes the game for one seat and then runs that seat's turn start on the
// server copy, while text lines and records go to the referee; StartNextTurn clears the per-seat
// turn flags. kLastTurnNumber is the highest value the u8 turnNumber is moved to.
constexpr std::uint8_t kLastTurnNumber = 255;

// The settings the document carries: its option bits, the minimum of players, the places an alliance
// game still has open (the end-of-game rule waits for them), and the technology limits.
void ApplySettings(CCorvane95Doc& doc, const NewGameOptions& o) {
    namespace opt = game_options;
    // Only the no-victory bit survives from the document's current options and the server-game bit
    // is always set; every other bit is rebuilt from o, so calling this again after a Join yields
    // the same bits.
    std::uint8_t bits = static_cast<std::uint8_t>(doc.gameOptions & opt::kNoVictory) | opt::kServerGame;
    if (o.style == 1)
        bits |= opt::kAlliance;
    if (o.factoriesOff)
        bits |= opt::kNoFactories;
    if (o.noTechTransfer)
        bits |= opt::kAllyTakesNoUniversity;
    if (o.noPeace)
        bits |= opt::kNoPeace;
    if (o.noTreasures)
        bits |= opt::kNoTreasure;
    doc.gameOptions = bits;
    doc.settings.bytesB[0] = static_cast<std::uint8_t>(o.minPlayers);
    // In an alliance game (style 1) the open places are the capacity minus the seated players,
    // floored at 0: capacity 6 with 4 seated gives 2, and EndOfGameRuleApplies waits until this
    // reaches 0. Other styles store 0.
    doc.settings.bytesB[3] =
        o.style == 1 ? static_cast<std::uint8_t>(std::max(0, o.Capacity() - doc.playerCount)) : 0;
    doc.lastLandUnit = static_cast<std::uint8_t>(o.lastGround);
    doc.lastNavyUnit = static_cast<std::uint8_t>(o.lastNavy);
    doc.lastAirUnit = static_cast<std::uint8_t>(o.lastAir);
}

// The alias must have at least one byte and fewer than PlayerRecord::kNameSize; bytes 0x00 to 0x1F
// and 0x7F are refused, while bytes from 0x80 up pass as Windows-1252 letters.
bool ValidAlias(std::string_view alias) {
    if (alias.empty() || alias.size() >= PlayerRecord::kNameSize)
        return false;
    for (unsigned char c : alias)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// What the client's turn start does to the game before the player acts, run on the server's copy: the
// dead mark, the economy at the first fetch of a turn, and the turn noted in the record.
void RunTurnStart(ServerGameState& s, int slot) {
    auto& doc = s.doc;
    auto& me = doc.PlayerAt(slot);
    auto& seat = s.seats[static_cast<std::size_t>(slot)];
    // A player with the first dead mark gets the second one here, unless he is automated.
    if ((me.Status() & kStatusDeadA) && !me.IsAutomated())
        me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusDeadB));
    // The economy and research run only when TurnEconomyDue says so, and the seat's research list
    // is then rebuilt from this run's completions alone.
    if (TurnEconomyDue(doc, slot)) {
        const TurnEconomy economy = ApplyTurnEconomy(doc, slot, TurnsSinceLastStart(doc, slot));
        seat.research.clear();
        for (const ResearchDelivery& d : ApplyResearchCompletion(doc, slot))
            seat.research.push_back({d.city->id, d.delivered, static_cast<std::uint8_t>(d.type),
                                     static_cast<std::int8_t>(d.firstCategory), d.firstId,
                                     static_cast<std::int8_t>(d.secondCategory), d.secondId});
        me.SetMoney(me.Money() + economy.total);
    }
    // The recorded last turn is what TurnsSinceLastStart measures from and what StartNextTurn
    // shifts down once the turn number is stuck at 255.
    me.SetLastTurn(doc.turnNumber);
    me.SetTimeStamp(doc.turnTime);
}

} // namespace

// Options are checked before any file is read. A map whose maxPlayers is 0 skips the capacity
// check, and the seed feeds only the NewGame draws, so the same options, map, time and seed give
// the same game.
std::unique_ptr<AuthoritativeGame> AuthoritativeGame::Create(const NewGameOptions& options,
                                                             const std::string& mapPath,
                                                             const std::string& dataDir, std::uint32_t now,
                                                             std::uint32_t seed) {
    CheckNewGameOptions(options);
    std::unique_ptr<AuthoritativeGame> game(new AuthoritativeGame());
    ServerGameState& s = game->state_;
    s.options = options;
    s.doc.LoadNameFiles(dataDir);
    LoadMapFile(s.doc, mapPath);
    if (s.doc.maxPlayers != 0 && options.Capacity() > s.doc.maxPlayers)
        throw RequestRefused("Dieses Schlachtfeld bietet nur Platz für " + std::to_string(s.doc.maxPlayers) +
                             " Spieler."); // invented
    SeededRandom random(seed);
    s.doc.NewGame(now, random);
    // The stored map path is the battlefield name plus ".Map", not the mapPath argument the file
    // was read from.
    s.doc.SetMapPath(options.battlefield + ".Map");
    ApplySettings(s.doc, options);
    return game;
}

// The stream's players and objects are kept as written, after checking each object lies on the
// battlefield and belongs to a player slot; localPlayer is cleared because the server copy is no
// seat's view, and the settings then replace the stream's option bits except no-victory.
std::unique_ptr<AuthoritativeGame> AuthoritativeGame::Adopt(const NewGameOptions& options,
                                                            std::span<const std::uint8_t> gameStream,
                                                            const std::string& dataDir) {
    CheckNewGameOptions(options);
    std::unique_ptr<AuthoritativeGame> game(new AuthoritativeGame());
    ServerGameState& s = game->state_;
    s.options = options;
    s.doc.LoadNameFiles(dataDir);
    MemorySource in(gameStream);
    SerializeGame(s.doc, in);
    CheckObjectsInside(s.doc);
    s.doc.localPlayer = kNoPlayer;
    ApplySettings(s.doc, options);
    return game;
}

std::vector<std::uint8_t> AuthoritativeGame::Snapshot() {
    return WriteSnapshot(state_);
}

// Name files are loaded before ReadSnapshot fills options, seats and document; no options check
// runs here, the options being those the snapshot carried.
std::unique_ptr<AuthoritativeGame> AuthoritativeGame::Restore(std::span<const std::uint8_t> snapshot,
                                                              const std::string& dataDir) {
    std::unique_ptr<AuthoritativeGame> game(new AuthoritativeGame());
    game->state_.doc.LoadNameFiles(dataDir);
    ReadSnapshot(game->state_, snapshot);
    return game;
}

// A valid alias already seated gets its old slot back even when the game is full or over. New
// players take the next slot in order, capped by both the options' capacity and kPlayerSlots, with
// their seat memory reset alongside the player record.
int AuthoritativeGame::Join(const std::string& alias, std::uint32_t now) {
    if (!ValidAlias(alias))
        throw RequestRefused("Mit diesem Namen können Sie keinem Spiel beitreten."); // invented
    if (const int slot = SlotOf(alias); slot >= 0)
        return slot;
    auto& doc = state_.doc;
    const int capacity = std::min(state_.options.Capacity(), kPlayerSlots);
    if (Finished() || doc.playerCount >= capacity)
        return -1;
    const int slot = doc.playerCount;
    doc.PlayerAt(slot).Reset(alias, now);
    state_.seats[static_cast<std::size_t>(slot)] = SeatMemory{};
    doc.playerCount = static_cast<std::uint8_t>(slot + 1);
    ApplySettings(doc, state_.options);
    return slot;
}

// The first byte-for-byte match wins, so names differing only in case are different players.
int AuthoritativeGame::SlotOf(std::string_view alias) const {
    const auto& doc = state_.doc;
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p)
        if (doc.PlayerAt(p).Name() == alias)
            return p;
    return -1;
}

void AuthoritativeGame::SetAllied(int a, int b) {
    auto& doc = state_.doc;
    if (a == b || a < 0 || b < 0 || a >= doc.playerCount || b >= doc.playerCount)
        return;
    // Both directions are written so each side sees the other as allied, and the amount each side
    // records toward the other is reset to 0.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        doc.PlayerAt(from).SetRelationTo(to, Relation::Allied);
        doc.PlayerAt(from).SetAmountTo(to, 0);
    }
}

std::vector<std::uint8_t> AuthoritativeGame::StreamFor(int slot) {
    auto& doc = state_.doc;
    if (slot < 0 || slot >= doc.playerCount || slot >= kPlayerSlots)
        throw std::out_of_range("no player in slot " + std::to_string(slot));
    // Serializing with localPlayer set yields that player's view; it goes back to kNoPlayer right
    // after, so no later call sees a seat as local.
    doc.localPlayer = static_cast<std::uint8_t>(slot);
    MemorySink out;
    SerializeGame(doc, out);
    doc.localPlayer = kNoPlayer;
    // From here the server's copy is the one the client reads: its objects in the client's order and
    // numbered on from the same last id, so the turn start below creates what the client's creates.
    ReverseObjectList(doc);
    AlignLastObjectId(doc);
    auto& seat = state_.seats[static_cast<std::size_t>(slot)];
    // Id translations, undo and advances belong to the stream the client had before; they are
    // dropped because the client now starts from this one.
    seat.ids.clear();
    seat.undo.reset();
    seat.advances.clear();
    // The turn start runs after serialization, so the client receives the state before it and both
    // sides then apply the same turn start.
    RunTurnStart(state_, slot);
    return std::move(out.Bytes());
}

// Lines, records, KILL and IWIN pass straight to the referee, which checks the seat and the rules
// against state_.
ApplyResult AuthoritativeGame::ApplyLine(int slot, std::string_view line) {
    return referee::TakeLine(state_, slot, line);
}

ApplyResult AuthoritativeGame::ApplyRecord(int slot, std::span<const std::uint8_t> record) {
    return referee::TakeRecord(state_, slot, record);
}

std::vector<std::string> AuthoritativeGame::Kill(int slot, std::string_view victimName, ApplyResult& result) {
    return referee::Kill(state_, slot, victimName, result);
}

ApplyResult AuthoritativeGame::Win(int slot) {
    return referee::Win(state_, slot);
}

// Slots that hold no player are ignored without error.
void AuthoritativeGame::EndTurn(int slot) {
    if (slot >= 0 && slot < state_.doc.playerCount && slot < kPlayerSlots)
        state_.seats[static_cast<std::size_t>(slot)].endedTurn = true;
}

bool AuthoritativeGame::HasEndedTurn(int slot) const {
    return slot >= 0 && slot < kPlayerSlots && state_.seats[static_cast<std::size_t>(slot)].endedTurn;
}

bool AuthoritativeGame::EveryLivingPlayerEnded() const {
    const auto& doc = state_.doc;
    // A game nobody joined never counts as ended; with only dead or capitulated players the loop
    // skips everyone and the result is true.
    if (doc.playerCount == 0)
        return false;
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p) {
        const auto& player = doc.PlayerAt(p);
        // A capitulated player asked not to be waited for.
        if (!player.IsDead() && !(player.Status() & kStatusCapitulated) && !HasEndedTurn(p))
            return false;
    }
    return true;
}

void AuthoritativeGame::StartNextTurn(std::uint32_t now) {
    auto& doc = state_.doc;
    // Past 255 the turn number stays put and every last turn drops by one, floored at 0, so the
    // gap still grows: last turn 253 at turn 255 is a gap of 2, and after this call 252 gives 3,
    // as turn 256 would.
    if (doc.turnNumber < kLastTurnNumber) {
        ++doc.turnNumber;
    } else {
        for (auto& p : doc.players)
            p.SetLastTurn(static_cast<std::uint8_t>(std::max(0, p.LastTurn() - 1)));
    }
    doc.turnTime = now;
    // All ten seats are cleared, including those with no player yet.
    for (SeatMemory& seat : state_.seats) {
        seat.endedTurn = false;
        seat.advances.clear();
    }
}

bool AuthoritativeGame::Finished() const {
    return state_.winner >= 0;
}

int AuthoritativeGame::Winner() const {
    return state_.winner;
}

} // namespace corvane
