// The computer player: the levels' traits, and a turn run by the mind.
#include "game/ai/computer_player.h"

#include "game/ai/mind.h"
#include "game/ai/random_player.h"

namespace corvane {
namespace ai_mind {

// Random has no traits here; any level other than Easy or Medium, Random included, gets the hard
// traits.
const Traits& TraitsOf(AiLevel level) {
    static const Traits easy{false, false, false, false, false, 0, 0, 1, 0, 20, 2, 1, 6, 1, 0, 0, 400};
    static const Traits medium{true, true, true, false, false, 4, 4, 2, 4, 30, 3, 2, 8, 3, 40, 450, 150};
    static const Traits hard{true, true, true, true, true, 8, 12, 2, 2, 40, 4, 3, 8, 4, 80, 260, 150};
    switch (level) {
    case AiLevel::Easy:
        return easy;
    case AiLevel::Medium:
        return medium;
    default:
        return hard;
    }
}

// Marks the player automated and sends the status only when the bit is missing; a dead or
// capitulated player then plays nothing.
void Mind::Play() {
    PlayerRecord& me = Me();
    if (!me.IsAutomated()) {
        me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusAutomated));
        ctx_.SendStatus();
    }
    if (me.IsDead() || (me.Status() & kStatusCapitulated))
        return;
    // The route budget is refilled each turn; a player without a base ends the turn if FoundBase
    // fails.
    routesLeft_ = t_.routeBudget;
    if (!me.HasBase() && !FoundBase())
        return;
    enemies_ = FindEnemies(doc_, player_, t_.breakTreaties);
    if (t_.threats)
        threats_ = ThreatMap(doc_, player_, enemies_);
    {
        // The enemies must be found before the threat map, which takes them; this view lives only
        // through the city and mine management.
        const WorldView view(doc_, player_, cells_, t_.breakTreaties);
        ManageCities(view);
        ManageMines(view);
    }
    BuyUnits();
    MoveUnits();
    // A fresh view is built after buying and moving, so the peace offers see the world those steps
    // left behind.
    const WorldView after(doc_, player_, cells_, t_.breakTreaties);
    OfferPeace(after);
}

} // namespace ai_mind

// The seed sits in the high 32 bits, the player is shifted by 16, the turn fills the low bits, and
// all three are XORed before mixing; the low 32 bits of the result are returned.
std::uint32_t TurnSeed(std::uint32_t seed, int player, int turn) {
    // splitmix-style mixing, so neighbouring seeds give unrelated turns
    std::uint64_t z = (std::uint64_t(seed) << 32) ^ (std::uint64_t(player) << 16) ^ std::uint64_t(turn);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// The seed changes with player and turn, so a replay from the same seed repeats each turn's
// choices.
AiTurnReport ComputerPlayer::PlayTurn(PlaySession& ctx, std::vector<std::string>* log) const {
    const std::uint32_t seed = TurnSeed(seed_, ctx.Player(), ctx.doc.turnNumber);
    // The Random level skips the mind. A dead player still gets an actor, whose counts are
    // returned, but plays no moves.
    if (level_ == AiLevel::Random) {
        PlayerRecord& me = ctx.Me();
        if (!me.IsAutomated()) {
            me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusAutomated));
            ctx.SendStatus();
        }
        TurnActor act(ctx, log);
        SeededRandom random(seed);
        if (!me.IsDead())
            PlayRandomTurn(act, random);
        return {act.Actions(), act.Refusals()};
    }
    ai_mind::Mind mind(ctx, ai_mind::TraitsOf(level_), seed, log);
    mind.Play();
    return {mind.Actor().Actions(), mind.Actor().Refusals()};
}

} // namespace corvane
