// The computer seats of a local game, played in the rotation's order.
#include "game/ai/local_seats.h"

#include "game/ai/ai_match.h"
#include "game/ai/computer_player.h"

namespace corvane {

std::optional<AiLevel> ComputerLevelOf(const PlayerRecord& record) {
    const int stored = record.ComputerLevel();
    if (!record.IsAutomated() || stored < 1 || stored > static_cast<int>(AiLevel::Hard) + 1)
        return std::nullopt;
    return static_cast<AiLevel>(stored - 1);
}

std::uint8_t StoredComputerLevel(AiLevel level) {
    return static_cast<std::uint8_t>(static_cast<int>(level) + 1);
}

TurnOutcome PlayComputerSeats(PlaySession& ctx, TurnOutcome outcome, std::uint32_t seed,
                              const std::function<void(int player, bool done)>& progress) {
    CCorvane95Doc& doc = ctx.doc;
    // A game whose people are all gone plays on to its end; the bound only guards against a rotation
    // that never ends.
    for (int guard = kMaxMatchTurns * kPlayerSlots; guard > 0; --guard) {
        if (outcome.closeGame || outcome.victory || FinishedWinner(doc) != 0)
            break;
        const int p = doc.localPlayer;
        if (p < 0 || p >= doc.playerCount)
            break;
        const std::optional<AiLevel> level = ComputerLevelOf(doc.PlayerAt(p));
        if (!level)
            break;
        if (progress)
            progress(p, false);
        if (!doc.PlayerAt(p).IsDead())
            ComputerPlayer(*level, seed).PlayTurn(ctx);
        if (progress)
            progress(p, true);
        TurnOutcome next = EndLocalTurn(ctx);
        next.previousPlayer = outcome.previousPlayer;
        next.roundsPassed += outcome.roundsPassed;
        next.wipedOut.insert(next.wipedOut.begin(), outcome.wipedOut.begin(), outcome.wipedOut.end());
        outcome = std::move(next);
    }
    return outcome;
}

} // namespace corvane
